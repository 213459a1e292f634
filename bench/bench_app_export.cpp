// The Excel export at clinic scale: 10,000 entries (2,500 persons with four visits each, from
// infants to young adults, with every measure, laboratory values and a contact row) exported
// with all 52 columns in the WHO standard, from reading the database to the replaced .xlsx.
#include "exchange/ExportDlgState.h"
#include "records/HybridDatabase.h"
#include "records/RecordsSchema.h"
#include "shell/MessageSink.h"

#include "GeneralCalculateObj.h"

#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {
constexpr int kPersons = 2500;
constexpr int kVisits = 4;
const QString kSchema = QStringLiteral(NG_TEST_DATA_DIR "schema.sql");

// Fills persons, contact rows and entries in one transaction. A CDBException from any insert skips
// the commit and becomes false, which the benchmark reports as an error.
bool FillDatabase(CHybridDatabase &db)
{
    try {
        CHybridTransaction transaction(db);
        for (int person = 0; person < kPersons; ++person) {
            // Ages from a few weeks to about 20 years: every calculator road is taken.
            const int startDays = 20 + (person * 577) % 7300;
            // 577 and 7300 share no factor, so the 2,500 persons all get different start ages,
            // scattered from 20 to at most 7319 days. Person 13, for example, gets 20 + 7501 %
            // 7300 = 221.
            db.ExecuteSQL(QStringLiteral("insert into persons (personid, ssn_or_other_id, fname, lname, birthday, "
                                         "gender, race) values (?, ?, ?, ?, ?, ?, ?)"),
                          {person, QStringLiteral("MRN-%1").arg(person), QStringLiteral("First%1").arg(person),
                           QStringLiteral("O'Last%1").arg(person), QDate(1980, 1, 1).addDays(person % 9000),
                           person % 2 ? 1 : 2, person % 3 ? QStringLiteral("White") : QStringLiteral("Hispanic")});
            db.ExecuteSQL(QStringLiteral("insert into contactinfo (personid, street, city, state, zip, country, email, "
                                         "phone, field1, field2) values (?, ?, 'Oslo', 'OS', '0150', 'Norway', "
                                         "'someone@example.org', '555-0100', 'Clinic A', 'Plan B')"),
                          {person, QStringLiteral("%1 Elm Street").arg(person)});
            for (int visit = 0; visit < kVisits; ++visit) {
                // Visits are 91 days apart in both age and test date, so the fourth comes 273 days
                // after the first.
                const double days = startDays + 91 * visit;
                const double years = days / 365.25;
                // Growth stops at 17 years, with a height of 169 and a weight of 61.3; from 18 on
                // the fixed adult values apply.
                const double height = years < 18 ? 50 + std::min(years, 17.0) * 7 : 170;
                const double weight = years < 18 ? 3.5 + std::min(years, 17.0) * 3.4 : 72;
                // Odd visits get a different unit mask from even ones, so both kinds of row occur
                // for every person.
                db.ExecuteSQL(QStringLiteral("insert into records (personid, entryid, test_date, age, height, weight, "
                                             "sbp, dbp, head_cir, fbt, bhc, fg, tchl, waist, smoker, hyper, unitmask) "
                                             "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              {person, visit, QDate(2020, 1, 1).addDays(91 * visit), days, height, weight,
                               95 + visit * 3, 55 + visit * 2, years < 3 ? 35 + years * 5 : -1.0, 1.2 + visit * 0.1,
                               45.0, 5.1, 4.8, years >= 2 ? 45 + years * 2 : -1.0, visit % 2, 0, visit % 2 ? 11 : 0});
            }
        }
        transaction.Commit();
    } catch (const CDBException &) {
        return false;
    }
    return true;
}

void BM_ExportAllColumns10k(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("records.db"));
    CHybridDatabase db;
    db.m_bUseDao = 1;
    QString error;
    // The order matters: the file must exist before it is opened, and be open before it is filled.
    // The first failure stops the chain.
    if (!CreateDatabaseFile(path, kSchema, &error) || !db.Open(path) || !FillDatabase(db)) {
        state.SkipWithError("the database could not be made");
        return;
    }
    CGeneralCalculateObj calculator;
    calculator.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
    calculator.SetChartType(CGeneralCalculateObj::kWHO);
    CRecordingMessageSink sink;
    // Declared after the database, calculator and sink it is given, so it is destroyed before
    // them.
    CExportDlgState exporter(db, calculator, sink);
    exporter.m_strPath = dir.filePath(QStringLiteral("export.xlsx"));
    // The column table is prepared and every column ticked once, ahead of the loop, so the timing
    // covers OnExport alone.
    exporter.PrepareExportTable();
    exporter.CheckAll();
    // Every iteration writes to the same path, so from the second on an existing workbook is
    // replaced.
    for (auto _ : state) {
        // SkipWithError only marks the run as failed and does not leave the function, so the
        // return is needed.
        if (exporter.OnExport() != ExportOutcome::Written) {
            state.SkipWithError(qPrintable(QStringLiteral("the export failed: ") + sink.Last()));
            return;
        }
    }
    // Guards against a fast but incomplete export: the rows staged by the last run must number
    // 2,500 * 4 = 10,000.
    if (exporter.StagedRows().size() != size_t(kPersons * kVisits)) {
        state.SkipWithError("not every entry was exported");
        return;
    }
    state.counters["workbook_bytes"] = double(QFileInfo(exporter.m_strPath).size());
    // Counts entries over all iterations, so the reported rate is entries per second, not
    // workbooks.
    state.SetItemsProcessed(state.iterations() * kPersons * kVisits);
}
BENCHMARK(BM_ExportAllColumns10k)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
