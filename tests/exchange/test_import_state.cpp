// The import dialog's state without a window: cell texts, dates and numbers, the automatic
// and typed mapping, the preview's limits, the ".def" files byte for byte, and the person
// table's matching.
#include "helper_import_workbooks.h"

#include "exchange/ImportExcState.h"
#include "exchange/PersonHashTable.h"
#include "shell/MessageSink.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the import dialog's state object and its helpers directly, mostly with tables of inputs
// and expected results. Column choices live in two forms: m_fieldTexts holds the one-based numbers
// a user types, m_fieldColumns the zero-based columns, with -1 for none; ReadMapping goes from
// text to column and ShowMapping back. The preview tests write a workbook, call ListSheets and
// then ShowPreview, which maps the headers and fills the texts. The definition tests save and read
// those texts with the male text and the unit flags. The last test covers the table that finds
// persons again while rows are imported.
CWorkbookCell Number(double v)
{
    CWorkbookCell c;
    c.type = WorkbookCellType::Number;
    c.number = v;
    return c;
}

// Builds a cell of another type. A Boolean carries its value in number, and a Date carries both
// the serial number and the calendar day.
CWorkbookCell Of(WorkbookCellType type, double number = 0, const QString &text = QString(), const QDate &date = QDate())
{
    CWorkbookCell c;
    c.type = type;
    c.number = number;
    c.text = text;
    c.date = date;
    return c;
}

TEST(ImportCells, FormatCellByType)
{
    // The date row expects the short US form, so the default locale is fixed here and set back to
    // C at the end, because it holds for the whole process and would reach later tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Whole numbers get no decimals, even 1e20, which no 64-bit integer can hold; others get
    // exactly three, so 0.0005 rounds up to 0.001. True is written as -1, text keeps its outer
    // blanks, and the .75 in the date's serial, a time of day, does not appear.
    struct
    {
        CWorkbookCell cell;
        const char *text;
    } rows[] = {
        {Number(3.0), "3"},
        {Number(2.5), "2.500"},
        {Number(-0.25), "-0.250"},
        {Number(1001), "1001"},
        {Number(-7), "-7"},
        {Number(0.0005), "0.001"},
        {Number(1e20), "100000000000000000000"},
        {Of(WorkbookCellType::Boolean, 1), "-1"},
        {Of(WorkbookCellType::Boolean, 0), "0"},
        {Of(WorkbookCellType::Text, 0, QStringLiteral(" O'Neil ")), " O'Neil "},
        {Of(WorkbookCellType::Date, 45356.75, QString(), QDate(2024, 3, 5)), "3/5/24"},
        {CWorkbookCell(), ""},
    };
    for (const auto &r : rows)
        EXPECT_EQ(FormatCell(r.cell), QString::fromUtf8(r.text)) << r.text;
    QLocale::setDefault(QLocale::c());
}

TEST(ImportCells, DateTextsNameRealDays)
{
    // Only month/day/year with a four-digit year counts, and leading zeros in month and day are
    // allowed. 2/29 passes in 2024 but not in 2023, and 13/1 is not turned round into a day and
    // month. Blanks at the ends, years of two or five digits and digits of other scripts are
    // refused.
    struct
    {
        const char *text;
        // An invalid QDate means that the text must be refused.
        QDate date;
    } rows[] = {
        {"3/5/2024", QDate(2024, 3, 5)},  {"12/25/2023", QDate(2023, 12, 25)}, {"03/05/2024", QDate(2024, 3, 5)},
        {"2/29/2024", QDate(2024, 2, 29)}, {"2/29/2023", QDate()},              {"13/1/2024", QDate()},
        {"1/32/2024", QDate()},           {"0/5/2024", QDate()},               {"2024-03-05", QDate()},
        {"3/5/24", QDate()},              {" 3/5/2024", QDate()},              {"3/5/2024 ", QDate()},
        {"1/2/3/4", QDate()},             {"a/b/cccc", QDate()},               {"", QDate()},
        {"3/5/02024", QDate()},           {"١/٢/٢٠٢٤", QDate()},
    };
    for (const auto &r : rows) {
        QDate date;
        EXPECT_EQ(IsDateText(QString::fromUtf8(r.text), &date), r.date.isValid()) << r.text;
        // The output date is compared only for accepted texts; what it holds after a refusal is
        // left open.
        if (r.date.isValid()) {
            EXPECT_EQ(date, r.date) << r.text;
        }
    }
}

TEST(ImportCells, LeadingNumbersAndWholeNumbers)
{
    // The value comes from the longest numeric start, and whole is true only if nothing but blanks
    // surrounds it. So 1e yields 1 with the e left over, 1,5 stops at the comma, and 1e999, too
    // large for a double, yields 0 and false.
    struct
    {
        const char *text;
        double value;
        bool whole;
    } rows[] = {
        {"12.7", 12.7, true}, {" 12.7 ", 12.7, true}, {"12.7 kg", 12.7, false}, {"-3", -3, true},
        {"+4.5", 4.5, true},  {".5", 0.5, true},      {"5.", 5, true},          {"abc", 0, false},
        {"1e3", 1000, true},  {"1e", 1, false},       {"", 0, false},           {"1,5", 1, false},
        {"-", 0, false},      {"1e999", 0, false},
    };
    for (const auto &r : rows) {
        // Starting from the opposite of the expected flag catches a call that never sets it.
        bool whole = !r.whole;
        EXPECT_DOUBLE_EQ(LeadingNumber(QLatin1String(r.text), &whole), r.value) << r.text;
        EXPECT_EQ(whole, r.whole) << r.text;
    }
    EXPECT_EQ(LeadingInteger(QStringLiteral(" -12abc")), -12);
    EXPECT_EQ(LeadingInteger(QStringLiteral("2.9")), 2);
    EXPECT_EQ(LeadingInteger(QStringLiteral("x")), 0);
    // Values beyond the int range stop at its limits instead of wrapping round.
    EXPECT_EQ(LeadingInteger(QStringLiteral("99999999999")), INT_MAX);
    EXPECT_EQ(LeadingInteger(QStringLiteral("-99999999999")), INT_MIN);
    EXPECT_EQ(CellName(0, 0), QStringLiteral("A1"));
    // Row and column are zero-based: row 2 is shown as 3, and column 27 follows Z (25) and AA
    // (26), which makes AB.
    EXPECT_EQ(CellName(2, 27), QStringLiteral("AB3"));
}

// Header lists and the columns the fields end up with (-1: none).
struct AutoMapCase
{
    const char *name;
    QStringList headers;
    std::vector<std::pair<int, int>> fieldColumns; // field, column
    // Columns that must not turn up in any field.
    std::vector<int> unassignedColumns;
};

class ImportAutoMap : public testing::TestWithParam<AutoMapCase>
{
};

TEST_P(ImportAutoMap, HeadersChooseTheirFields)
{
    CImportExcState state;
    // The headers go in from left to right on one state, so each call sees the fields that earlier
    // columns have taken; the order of the list is part of the case.
    for (int i = 0; i < GetParam().headers.size(); ++i)
        state.AutoMapColumn(i, GetParam().headers[i]);
    for (const auto &[field, column] : GetParam().fieldColumns)
        EXPECT_EQ(state.m_fieldColumns[size_t(field)], column) << "field " << field;
    for (int column : GetParam().unassignedColumns)
        for (int field = 0; field < CImportExcState::kFields; ++field)
            EXPECT_NE(state.m_fieldColumns[size_t(field)], column) << "field " << field;
    // No header may choose these two, not even when 35 Comment columns have used up the other 34
    // of the 36 fields.
    EXPECT_EQ(state.m_fieldColumns[ImportField::Smoker], -1);
    EXPECT_EQ(state.m_fieldColumns[ImportField::Hypertension], -1);
}

QStringList Repeated(const QString &header, int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list.append(header);
    return list;
}

// Expects column i in field i, the outcome when each header in turn takes the lowest free field.
std::vector<std::pair<int, int>> Diagonal(int n)
{
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < n; ++i)
        pairs.emplace_back(i, i);
    return pairs;
}

using namespace ImportField;
// Middle Name contains both id and name, so one column serves PersonId and LastName. With two
// Weight headers the later one keeps the field and the earlier column ends on FirstName, the
// lowest free one. Of 35 Comment columns, 0 to 33 fill the fields 0 to 33 and column 34 gets none.
INSTANTIATE_TEST_SUITE_P(
    Headers, ImportAutoMap,
    testing::Values(
        AutoMapCase{"known_words",
                    {"ID", "First Name", "Last Name", "Birth Date", "Visit Date", "Weight", "Height"},
                    {{PersonId, 0}, {FirstName, 1}, {LastName, 2}, {Birthday, 3}, {TestDate, 4}, {Weight, 5}, {Height, 6}},
                    {}},
        AutoMapCase{"patient_id_takes_only_the_id", {"Patient ID"}, {{PersonId, 0}, {FirstName, -1}}, {}},
        AutoMapCase{"second_weight_wins",
                    {"Weight", "Weight"},
                    {{Weight, 1}, {FirstName, 0}, {LastName, -1}},
                    {}},
        AutoMapCase{"other_words", {"GENDER", "race", "Systolic BP", "Diastolic BP"},
                    {{Gender, 0}, {Race, 1}, {Systolic, 2}, {Diastolic, 3}}, {}},
        AutoMapCase{"comment_takes_the_lowest_free_field", {"First Name", "Comment"}, {{FirstName, 0}, {LastName, 1}}, {}},
        AutoMapCase{"none_free_leaves_the_column_unassigned", Repeated(QStringLiteral("Comment"), 35), Diagonal(34), {34}},
        AutoMapCase{"id_inside_a_word_and_a_name", {"Middle Name"}, {{PersonId, 0}, {LastName, 0}, {FirstName, -1}}, {}}),
    [](const testing::TestParamInfo<AutoMapCase> &info) { return std::string(info.param.name); });

TEST(ImportMapping, TypedNumbersAreOneBasedColumns)
{
    // The typed text is read like LeadingInteger and lowered by one, so 3abc gives 2. Results
    // below one become -1, and a number too large stops at INT_MAX before the subtraction, giving
    // INT_MAX - 1.
    struct
    {
        const char *text;
        int column;
    } rows[] = {{"", -1}, {"0", -1}, {"3", 2}, {" 3", 2}, {"+3", 2}, {"3abc", 2}, {"abc", -1}, {"-2", -1},
                {"99999999999", INT_MAX - 1}};
    CImportExcState state;
    for (const auto &r : rows) {
        state.m_fieldTexts[ImportField::Weight] = QLatin1String(r.text);
        state.ReadMapping();
        EXPECT_EQ(state.m_fieldColumns[ImportField::Weight], r.column) << r.text;
    }
    // Now the other way round: column 4 is shown as 5. Weight still has the last typed text of the
    // loop, so its empty result proves that ShowMapping clears the texts of unmapped fields.
    state.m_fieldColumns.fill(-1);
    state.m_fieldColumns[ImportField::Age] = 4;
    state.ShowMapping();
    EXPECT_EQ(state.m_fieldTexts[ImportField::Age], QStringLiteral("5"));
    EXPECT_EQ(state.m_fieldTexts[ImportField::Weight], QString());
}

TEST(ImportState, UnitListsAndTheLaboratoryMask)
{
    CImportExcState state;
    EXPECT_EQ(state.GetAgeUnit(), 3);
    EXPECT_EQ(state.GetLabUnitMask(), 0);
    // One bit for each laboratory list, in list order. They do not overlap, so choosing mmol/L in
    // all four gives 8 + 2 + 4 + 1 = 15, while the untouched state above gives 0.
    const int bits[] = {8, 2, 4, 1};
    for (int list = 0; list < CImportExcState::kLabLists; ++list) {
        const QList<CImportComboItem> items = CImportExcState::LabUnitItems(list);
        ASSERT_EQ(items.size(), 2);
        EXPECT_EQ(items[0].text, QStringLiteral("mg/dL"));
        EXPECT_EQ(items[1].text, QStringLiteral("mmol/L"));
        EXPECT_EQ(items[1].data, bits[list]);
        state.m_labUnits[size_t(list)] = items[1].data;
    }
    EXPECT_EQ(state.GetLabUnitMask(), 15);
}

// The preview of generated sheets.
class ImportPreview : public testing::Test
{
protected:
    // Returns the path of a workbook in the fixture's temporary folder, which is deleted with the
    // fixture. EXPECT is used because GoogleTest's ASSERT macros need a function that returns
    // void. A second call with the same name writes to the same path.
    QString Book(const QString &text, const char *name = "book.xlsx")
    {
        const QString path = m_dir.filePath(QLatin1String(name));
        QString error;
        EXPECT_TRUE(WriteTestXlsx(ParseTestBook(text), path, error)) << error.toStdString();
        return path;
    }
    QTemporaryDir m_dir;
    CRecordingMessageSink m_sink;
};

// The sheet exceeds both limits, with 300 columns and 1000 data rows.
TEST_F(ImportPreview, ShowsAtMost240ColumnsAnd250Rows)
{
    QString text;
    QStringList header;
    for (int c = 0; c < 300; ++c)
        header.append(QStringLiteral("C%1").arg(c + 1));
    header[0] = QStringLiteral("Weight");
    text += header.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (int r = 0; r < 1000; ++r) {
        QStringList row;
        // With fewer than 1000 columns each cell gets its own number, so a shifted row or column
        // shows up: row 249, column 239 must read 249239.
        for (int c = 0; c < 300; ++c)
            row.append(QStringLiteral("n:%1").arg(r * 1000 + c));
        text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    CImportExcState state;
    state.m_strPath = Book(text);
    ASSERT_TRUE(state.ListSheets(m_sink)) << m_sink.Last().toStdString();
    ASSERT_TRUE(state.ShowPreview(m_sink)) << m_sink.Last().toStdString();
    EXPECT_EQ(state.ColumnCount(), 240);
    EXPECT_EQ(state.m_previewHeaders.size(), 240);
    // The number in brackets is the one-based column, the same number a user types into a field.
    EXPECT_EQ(state.m_previewHeaders[0], QStringLiteral("Weight (1)"));
    EXPECT_EQ(state.m_previewHeaders[239], QStringLiteral("C240 (240)"));
    EXPECT_EQ(state.m_previewRows.size(), 250);
    EXPECT_EQ(state.m_previewRows[249][239], QStringLiteral("249239"));
    // The row limit holds for the preview only; all 1000 data rows stay available to the import.
    EXPECT_EQ(state.DataRows().size(), 1000u);
    EXPECT_EQ(state.m_fieldTexts[ImportField::Weight], QStringLiteral("1"));
    EXPECT_TRUE(m_sink.Texts().isEmpty());
}

TEST_F(ImportPreview, AnotherSheetMapsItsOwnHeadersAfresh)
{
    CImportExcState state;
    // Sheet B is written first, so finding A in front proves the sorting and not the order in the
    // file.
    state.m_strPath = Book(QStringLiteral("@sheet B\nWeight\tHeight\nn:1\tn:2\n@sheet A\nHeight\nn:3\n"));
    ASSERT_TRUE(state.ListSheets(m_sink));
    EXPECT_EQ(state.m_sheetNames, QStringList({QStringLiteral("A"), QStringLiteral("B")})); // sorted
    EXPECT_EQ(state.m_strSheet, QStringLiteral("A"));
    state.m_strSheet = QStringLiteral("B");
    ASSERT_TRUE(state.ShowPreview(m_sink));
    state.m_fieldTexts[ImportField::Age] = QStringLiteral("2"); // typed, then a sheet change
    // Setting the name alone changes nothing on the screen side; the next ShowPreview reads the
    // sheet and maps it from nothing. Height therefore moves from column 2 to 1, and both B's
    // Weight and the typed Age are dropped.
    state.m_strSheet = QStringLiteral("A");
    ASSERT_TRUE(state.ShowPreview(m_sink));
    EXPECT_EQ(state.m_fieldTexts[ImportField::Height], QStringLiteral("1"));
    EXPECT_EQ(state.m_fieldTexts[ImportField::Weight], QString());
    EXPECT_EQ(state.m_fieldTexts[ImportField::Age], QString());
    EXPECT_EQ(state.m_previewRows, QList<QStringList>({QStringList{QStringLiteral("3")}}));
}

TEST_F(ImportPreview, UnreadableWorkbooksAreShownAndLeaveNoSheets)
{
    CImportExcState state;
    // An empty path fails without a message, whereas a path that cannot be read fails with one.
    EXPECT_FALSE(state.ListSheets(m_sink)); // no path: nothing to say
    EXPECT_TRUE(m_sink.Texts().isEmpty());
    state.m_strPath = m_dir.filePath(QStringLiteral("absent.xlsx"));
    EXPECT_FALSE(state.ListSheets(m_sink));
    // Only the start is compared, since the temporary folder differs from run to run.
    EXPECT_TRUE(m_sink.Last().startsWith(QStringLiteral("The workbook \"")));
    EXPECT_TRUE(state.m_sheetNames.isEmpty());
    // Without a sheet the preview fails too and leaves no headers behind.
    EXPECT_FALSE(state.ShowPreview(m_sink));
    EXPECT_TRUE(state.m_previewHeaders.isEmpty());
}

// The ".def" files.
TEST(ImportDefinitions, WritesTheFileByteForByte)
{
    CImportExcState state;
    state.m_fieldTexts[ImportField::FirstName] = QStringLiteral("2");
    state.m_fieldTexts[ImportField::LastName] = QStringLiteral("3");
    state.m_fieldTexts[ImportField::Weight] = QStringLiteral("5");
    // Empty fields are left out, but the four closing lines are written even with default values.
    // Each line ends in two carriage returns and a line feed, which belongs to the format and must
    // not be tidied.
    EXPECT_EQ(state.DefinitionBytes(), QByteArray("novagaugeprodefinitions\r\r\nfname=2\r\r\nlname=3\r\r\nszwt=5\r\r\n"
                                                  "row=1\r\r\nmale=M\r\r\nuwt=0\r\r\nlen=0\r\r\n"));
    // Every key in its place: the 36 fields in their order, then row, male, uwt, len.
    for (int field = 0; field < CImportExcState::kFields; ++field)
        state.m_fieldTexts[size_t(field)] = QString::number(field + 1);
    // A letter outside ASCII shows that the file is UTF-8: the ä becomes the two bytes c3 a4
    // checked below.
    state.m_strMale = QString::fromUtf8("Mä");
    state.m_nLengthUnit = 1;
    state.m_nWeightUnit = 1;
    const QByteArray bytes = state.DefinitionBytes();
    const QList<QByteArray> lines = bytes.split('\n');
    // One marker line, 36 fields and four closing lines, plus an empty last piece because the file
    // ends with a line feed. Splitting at the line feed leaves both carriage returns on each line.
    ASSERT_EQ(lines.size(), 1 + 36 + 4 + 1);
    // The position in this list is the field's index, so the order here and the order of
    // ImportField must stay in step.
    const char *const keys[] = {"fname", "lname", "gender", "race", "szbd", "sztd", "szwt", "szht", "sbp",
                                "dbp",   "szhc",  "szfg",   "tchl", "bhc",  "fbt",  "pid",  "age",  "waist",
                                "addr",  "city",  "stat",   "zip",  "email", "phone", "szf1", "szf2", "szf3",
                                "szf4",  "szf5",  "szf6",   "szf7", "szf8", "szf9", "szf10", "smoke", "htr"};
    for (int field = 0; field < 36; ++field)
        EXPECT_EQ(lines[1 + field], QByteArray(keys[field]) + '=' + QByteArray::number(field + 1) + "\r\r");
    EXPECT_EQ(lines[38], QByteArray("male=M\xc3\xa4\r\r"));
    EXPECT_EQ(lines[39], QByteArray("uwt=1\r\r"));
    EXPECT_EQ(lines[40], QByteArray("len=1\r\r"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.def"));
    ASSERT_TRUE(state.SaveDefinitions(path));
    // The file is compared as raw bytes, which would reveal any translation of line ends while
    // writing.
    EXPECT_EQ(ReadFileBytes(path), bytes);
    // A new state starts with empty fields, male text M and both flags 0, so each equality below
    // must come from the file.
    CImportExcState back;
    ASSERT_TRUE(back.LoadDefinitions(path));
    EXPECT_EQ(back.m_fieldTexts, state.m_fieldTexts);
    EXPECT_EQ(back.m_strMale, state.m_strMale);
    EXPECT_EQ(back.m_nLengthUnit, 1);
    EXPECT_EQ(back.m_nWeightUnit, 1);
    EXPECT_FALSE(back.LoadDefinitions(dir.filePath(QStringLiteral("missing.def"))));
    // Saving does not create missing folders; it returns false.
    EXPECT_FALSE(state.SaveDefinitions(dir.filePath(QStringLiteral("no/such/folder.def"))));
}

struct DefinitionReadCase
{
    const char *name;
    QByteArray file;
    // Expected afterwards, starting from every field "9", length flag 1, weight flag 0.
    std::vector<std::pair<int, const char *>> fields; // the fields that are not empty
    // True when the file contains the marker, which empties all fields before the keys are read.
    bool fieldsCleared;
    const char *male;
    int lengthFlag;
    int weightFlag;
};

class ImportDefinitionRead : public testing::TestWithParam<DefinitionReadCase>
{
};

TEST_P(ImportDefinitionRead, ReadsTheMapping)
{
    CImportExcState state;
    // The starting values differ from the defaults, except for the weight flag, so a reset can be
    // told from a value left alone: the marker turns X into M, while without it X and the nines
    // remain.
    for (QString &t : state.m_fieldTexts)
        t = QStringLiteral("9");
    state.m_strMale = QStringLiteral("X");
    state.m_nLengthUnit = 1;
    state.ReadDefinitions(GetParam().file);
    for (int field = 0; field < CImportExcState::kFields; ++field) {
        // A field not listed in the case must be empty or still 9, so a key that lands in the
        // wrong field is noticed too.
        QString expected = GetParam().fieldsCleared ? QString() : QStringLiteral("9");
        for (const auto &[f, text] : GetParam().fields)
            if (f == field)
                expected = QString::fromUtf8(text);
        EXPECT_EQ(state.m_fieldTexts[size_t(field)], expected) << "field " << field;
    }
    EXPECT_EQ(state.m_strMale, QString::fromUtf8(GetParam().male));
    EXPECT_EQ(state.m_nLengthUnit, GetParam().lengthFlag);
    EXPECT_EQ(state.m_nWeightUnit, GetParam().weightFlag);
}

// The same mapping as in the writing test, with three fields set. Its len=0 must turn the length
// flag from 1 to 0.
const QByteArray kSmall("novagaugeprodefinitions\r\r\nfname=2\r\r\nlname=3\r\r\nszwt=5\r\r\nrow=1\r\r\nmale=M\r\r\nuwt=0\r\r\n"
                        "len=0\r\r\n");
QByteArray WithLineEnd(const char *end)
{
    // QByteArray's replace works in place, so it runs on a copy and kSmall stays unchanged for the
    // other cases.
    QByteArray copy = kSmall;
    return copy.replace("\r\r\n", end);
}

// The marker may stand inside a longer line, and keys count only after it. Keys must match whole:
// szf10 sets field 33 and szf1 field 24, while xfname, agex and fname with a blank before the
// equals sign are ignored. A line is cut at its first equals sign, so male=M=1 gives M=1, and the
// blank after sbp=7 is dropped. An empty len= sets the flag to 0, but a missing one leaves it at
// 1.
INSTANTIATE_TEST_SUITE_P(
    Files, ImportDefinitionRead,
    testing::Values(
        DefinitionReadCase{"cr_cr_lf", kSmall, {{0, "2"}, {1, "3"}, {6, "5"}}, true, "M", 0, 0},
        DefinitionReadCase{"lf", WithLineEnd("\n"), {{0, "2"}, {1, "3"}, {6, "5"}}, true, "M", 0, 0},
        DefinitionReadCase{"cr_lf", WithLineEnd("\r\n"), {{0, "2"}, {1, "3"}, {6, "5"}}, true, "M", 0, 0},
        DefinitionReadCase{"cr", WithLineEnd("\r"), {{0, "2"}, {1, "3"}, {6, "5"}}, true, "M", 0, 0},
        DefinitionReadCase{"szf10_is_not_szf1", "novagaugeprodefinitions\nszf10=12\nszf1=4\n", {{33, "12"}, {24, "4"}},
                           true, "M", 1, 0},
        DefinitionReadCase{"without_marker_nothing_changes", "fname=2\nmale=F\nlen=0\n", {}, false, "X", 1, 0},
        DefinitionReadCase{"lines_before_the_marker_are_ignored", "fname=2\nnovagaugeprodefinitions\nlname=3\n",
                           {{1, "3"}}, true, "M", 1, 0},
        DefinitionReadCase{"last_line_without_line_end", "novagaugeprodefinitions\r\r\nuwt=1\r\r\nlen=0", {}, true, "M", 0,
                           1},
        DefinitionReadCase{"value_keeps_a_second_equals_sign", "novagaugeprodefinitions\nmale=M=1\n", {}, true, "M=1", 1,
                           0},
        DefinitionReadCase{"empty_value", "novagaugeprodefinitions\nage=\nuwt=\nlen=\n", {}, true, "M", 0, 0},
        DefinitionReadCase{"whole_keys_only", "novagaugeprodefinitions\nxfname=4\nfname =5\nagex=6\nsbp=7 \n",
                           {{8, "7"}}, true, "M", 1, 0},
        DefinitionReadCase{"marker_keeps_the_unit_flags", "xx novagaugeprodefinitions xx\n", {}, true, "M", 1, 0},
        DefinitionReadCase{"utf8_male_text", "novagaugeprodefinitions\nmale=\xc3\x9c\n", {}, true, "\xc3\x9c", 1, 0}),
    [](const testing::TestParamInfo<DefinitionReadCase> &info) { return std::string(info.param.name); });

// The person table.
TEST(PersonHashTable, MatchesOnIdTextAndNamesWithinTheNamesBucket)
{
    // The bucket is the sum of the UTF-16 codes of both names modulo 50: for Ann Lee 563 % 50 =
    // 13. The id has no part in it.
    EXPECT_EQ(PersonKeyHash(QStringLiteral("Ann"), QStringLiteral("Lee")),
              int((u'A' + u'n' + u'n' + u'L' + u'e' + u'e') % 50));
    // Empty keys are equal to each other and sort before any text, and letter case does not
    // matter.
    EXPECT_EQ(ComparePersonKey(QString(), QString()), 0);
    EXPECT_LT(ComparePersonKey(QString(), QStringLiteral("a")), 0);
    EXPECT_GT(ComparePersonKey(QStringLiteral("a"), QString()), 0);
    EXPECT_EQ(ComparePersonKey(QStringLiteral("O'Neil"), QStringLiteral("o'neil")), 0);
    EXPECT_NE(ComparePersonKey(QStringLiteral("Ann"), QStringLiteral("Anne")), 0);

    CPersonHashTable table;
    CPersonNode *ann = table.FindOrAdd(QStringLiteral("A1"), QStringLiteral("Ann"), QStringLiteral("O'Neil"));
    // A new person starts as not known, with no id yet (-1) and entries counted from 0.
    EXPECT_FALSE(ann->known);
    EXPECT_EQ(ann->personId, -1);
    EXPECT_EQ(ann->nextEntryId, 0);
    EXPECT_EQ(table.FindOrAdd(QStringLiteral("A1"), QStringLiteral("Ann"), QStringLiteral("O'Neil")), ann);
    // The id is compared without regard to case and does not affect the bucket, so a1 finds the
    // same node.
    EXPECT_EQ(table.FindOrAdd(QStringLiteral("a1"), QStringLiteral("Ann"), QStringLiteral("O'Neil")), ann);
    EXPECT_NE(table.FindOrAdd(QStringLiteral("A2"), QStringLiteral("Ann"), QStringLiteral("O'Neil")), ann);
    // A missing id is a key of its own and does not match A1, although the names agree.
    EXPECT_NE(table.FindOrAdd(QString(), QStringLiteral("Ann"), QStringLiteral("O'Neil")), ann);
    // "ANN" sums to another bucket: another person.
    EXPECT_NE(table.FindOrAdd(QStringLiteral("A1"), QStringLiteral("ANN"), QStringLiteral("O'Neil")), ann);
    // Ann with A1, with A2 and without an id, and ANN; the two repeated lookups added nothing.
    EXPECT_EQ(table.Count(), 4);

    // Raising to an id in use makes the next one higher by one, and a lower id never takes it
    // back, so ids may arrive in any order.
    table.RaiseNextPersonId(7);
    table.RaiseNextPersonId(3);
    EXPECT_EQ(table.NextPersonId(), 8);
    table.Clear();
    EXPECT_EQ(table.Count(), 0);
    // Clear removes the persons but keeps the id counter.
    EXPECT_EQ(table.NextPersonId(), 8);
    // Taking an id returns the current value and then moves the counter on.
    EXPECT_EQ(table.TakeNextPersonId(), 8);
    EXPECT_EQ(table.NextPersonId(), 9);
}

} // namespace
