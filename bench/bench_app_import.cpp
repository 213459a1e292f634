// The Excel import at clinic scale: a 10,000-row .xlsx workbook (2,500 persons with four
// visits each, 13 columns of names, codes, dates, measurements and addresses) imported into
// an empty records database file, from opening the workbook to the committed transaction.
#include "exchange/ImportExcState.h"
#include "records/HybridDatabase.h"
#include "records/RecordsSchema.h"
#include "shell/MessageSink.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

namespace {
// With four visits to a person, 10,000 rows make 2,500 persons; the row count also serves below as
// the success test and as the base of the reported rate.
constexpr int kRows = 10000;
constexpr int kVisits = 4;
const QString kSchema = QStringLiteral(NG_TEST_DATA_DIR "schema.sql");

// Spreadsheet dates are day counts. Counting from 30 December 1899 gives the usual serials from 1
// March 1900 (61) onwards, so 1 January 2010 becomes 40179 and 1 January 2020 becomes 43831.
double Serial(const QDate &date)
{
    return double(QDate(1899, 12, 30).daysTo(date));
}

// Row 0 takes the headers and rows 1 to kRows the visits. The library writes the finished file
// when the book is closed, so the result of that last call decides between success and failure.
bool WriteWorkbook(const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *book = workbook_new(file.constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Visits");
    lxw_format *date = workbook_add_format(book);
    // The dates go in as plain numbers; this cell format is what marks them as dates.
    format_set_num_format_index(date, 14);
    const char *const headers[] = {"ID",     "First Name", "Last Name", "Gender",   "Race",    "Birth Date", "Visit Date",
                                   "Weight", "Height",     "Systolic",  "Diastolic", "Address", "City"};
    for (int c = 0; c < 13; ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), headers[c], nullptr);
    for (int r = 1; r <= kRows; ++r) {
        // Rows 1 to 4 are person 0 with visits 0 to 3, row 5 starts person 1, and row 10,000 is
        // visit 3 of person 2499. The visits of a person therefore stand on consecutive rows and
        // repeat the same identity columns.
        const int person = (r - 1) / kVisits;
        const int visit = (r - 1) % kVisits;
        const QByteArray id = QByteArray("MRN-") + QByteArray::number(person);
        const QByteArray first = QByteArray("First") + QByteArray::number(person);
        // The apostrophe is a character that SQL text literals must escape, so the names exercise
        // that case on the way into the database.
        const QByteArray last = QByteArray("O'Last") + QByteArray::number(person);
        const QByteArray street = QByteArray::number(person) + " Elm Street";
        worksheet_write_string(sheet, lxw_row_t(r), 0, id.constData(), nullptr);
        worksheet_write_string(sheet, lxw_row_t(r), 1, first.constData(), nullptr);
        worksheet_write_string(sheet, lxw_row_t(r), 2, last.constData(), nullptr);
        worksheet_write_string(sheet, lxw_row_t(r), 3, person % 2 ? "M" : "F", nullptr);
        worksheet_write_string(sheet, lxw_row_t(r), 4, person % 3 ? "white" : "black", nullptr);
        // With 2,500 persons the remainder never wraps, so no two persons share a birth date. The
        // latest one falls in November 2016, before the first visit in January 2020.
        worksheet_write_number(sheet, lxw_row_t(r), 5, Serial(QDate(2010, 1, 1).addDays(person % 3000)), date);
        worksheet_write_number(sheet, lxw_row_t(r), 6, Serial(QDate(2020, 1, 1).addDays(90 * visit)), date);
        worksheet_write_number(sheet, lxw_row_t(r), 7, 20.0 + visit + person % 7 * 0.25, nullptr);
        worksheet_write_number(sheet, lxw_row_t(r), 8, 110.0 + visit * 2.5, nullptr);
        worksheet_write_number(sheet, lxw_row_t(r), 9, 100 + visit, nullptr);
        worksheet_write_number(sheet, lxw_row_t(r), 10, 60 + visit, nullptr);
        worksheet_write_string(sheet, lxw_row_t(r), 11, street.constData(), nullptr);
        worksheet_write_string(sheet, lxw_row_t(r), 12, "Oslo", nullptr);
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

void BM_ImportWorkbook10k(benchmark::State &state)
{
    QTemporaryDir dir;
    // The workbook is written once, before the loop, and read again by each iteration.
    const QString workbook = dir.filePath(QStringLiteral("visits.xlsx"));
    if (!WriteWorkbook(workbook)) {
        state.SkipWithError("the workbook could not be written");
        return;
    }
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new file name for each run (records0.db, records1.db and so on) keeps an import from
        // meeting the rows of the one before. Creating and opening the database happens while the
        // timer is stopped.
        const QString path = dir.filePath(QStringLiteral("records%1.db").arg(run++));
        CHybridDatabase db;
        db.m_bUseDao = 1;
        QString error;
        if (!CreateDatabaseFile(path, kSchema, &error) || !db.Open(path)) {
            state.SkipWithError("the database could not be created");
            return;
        }
        state.ResumeTiming();

        CRecordingMessageSink sink;
        CImportExcState import;
        import.m_strPath = workbook;
        if (!import.ListSheets(sink) || !import.ShowPreview(sink)) {
            state.SkipWithError(qPrintable(QStringLiteral("the workbook could not be read: ") + sink.Last()));
            return;
        }
        // The header words map all but the address columns, which the user types.
        import.m_fieldTexts[ImportField::HeadCircumference].clear();
        import.m_fieldTexts[ImportField::Glucose].clear();
        import.m_fieldTexts[ImportField::Address] = QStringLiteral("12");
        import.m_fieldTexts[ImportField::City] = QStringLiteral("13");
        // The row count is tested as well as the outcome, because the rate below credits a full
        // kRows to each iteration and a partial import would overstate it.
        if (import.RunImport(db, sink) != ImportOutcome::Imported || import.m_nImportedRows != kRows) {
            state.SkipWithError(qPrintable(QStringLiteral("the import failed: ") + sink.Last()));
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ImportWorkbook10k)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
