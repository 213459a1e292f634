// The Excel export on the embedded database file: the values of the computed columns, the
// filter through the view's messages, persons without contact data, the written workbook
// read back, and what a failed export leaves behind (the target, the opener and the
// calculator's growth standard).
#include "FakeFilterView.h"
#include "helper_import_workbooks.h"
#include "import_test_database.h"

#include "exchange/ExportDlgState.h"
#include "exchange/Workbook.h"
#include "records/HybridDatabase.h"
#include "shell/MessageSink.h"
#include "shell/ProgramMessages.h"

#include "GeneralCalculateObj.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the global namespace
// like QString itself and not in the unnamed one below. It lets a failed comparison show the text
// in readable form.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using namespace ExportColumn;

// The filter messages are events: they need an application object.
class CApplicationEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // QCoreApplication keeps a reference to argc and uses argv for its whole life, so all
        // three are static and outlive this call. The null ends the argument list as it does for
        // main.
        static int argc = 1;
        static char name[] = "exchange_test_export";
        static char *argv[] = {name, nullptr};
        m_app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The application is destroyed here, at the end of the test run, and not later during the
    // destruction of static objects.
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QCoreApplication> m_app;
};
// The initialiser registers the environment before main runs, which is early enough for
// RUN_ALL_TESTS. GoogleTest takes ownership of the object, so nothing here deletes it; the
// variable exists only to make the call happen.
testing::Environment *const kApplication = testing::AddGlobalTestEnvironment(new CApplicationEnvironment);

// One stored entry with its person; -1 is a value not entered.
struct TestEntry
{
    long personId = 1;
    long entryId = 0;
    QString idText = QStringLiteral("A-1");
    QString firstName = QStringLiteral("Ann");
    QString lastName = QStringLiteral("Lee");
    QDate birthday = QDate(2020, 1, 15);
    int gender = 2;
    QString race = QStringLiteral("Asian");
    QDate testDate = QDate(2021, 2, 18);
    // In days, and in step with the two dates: 15 January 2020 to 18 February 2021 is 366 + 34 =
    // 400. The export takes the age from this field, so a test can change it without touching the
    // dates.
    double age = 400;
    double height = 80;
    double weight = 12;
    double waist = -1;
    // Unlike the measurements, a blood pressure that was not entered is 0.
    int systolic = 0;
    int diastolic = 0;
    double head = 46;
    double triglycerides = -1;
    double hdl = -1;
    double glucose = -1;
    double totalCholesterol = -1;
    // 3 means not answered and is exported as a blank; 0 and 1 are real answers.
    int smoker = 3;
    int hypertension = 3;
    // A set bit means the stored lab value is in mmol/L, a clear one mg/dL: 1 is triglycerides, 2
    // total cholesterol, 4 HDL and 8 glucose.
    int unitMask = 0;
};

void InsertPerson(CHybridDatabase &db, const TestEntry &e)
{
    db.ExecuteSQL(QStringLiteral("insert into persons (personid, ssn_or_other_id, fname, lname, birthday, gender, "
                                 "race) values (?, ?, ?, ?, ?, ?, ?)"),
                  {int(e.personId), e.idText, e.firstName, e.lastName, e.birthday, e.gender, e.race});
}

// Values not entered are stored as -1 or 0 as they stand in the entry, not as nulls. The order is
// the table's and not the struct's, so a new column has to be added in the same place in the
// column list, the placeholders and the values.
void InsertEntry(CHybridDatabase &db, const TestEntry &e)
{
    db.ExecuteSQL(QStringLiteral("insert into records (personid, entryid, test_date, age, height, weight, sbp, dbp, "
                                 "head_cir, fbt, bhc, fg, tchl, waist, smoker, hyper, unitmask) "
                                 "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {int(e.personId), int(e.entryId), e.testDate, e.age, e.height, e.weight, e.systolic, e.diastolic,
                   e.head, e.triglycerides, e.hdl, e.glucose, e.totalCholesterol, e.waist, e.smoker, e.hypertension,
                   e.unitMask});
}

// Only the street and the first custom field vary; the rest of the row is fixed. A person for whom
// this is not called has no contact row, which the export must cope with.
void InsertContact(CHybridDatabase &db, long personId, const QString &street, const QString &field1 = QString())
{
    db.ExecuteSQL(QStringLiteral("insert into contactinfo (personid, street, city, state, zip, country, email, phone, "
                                 "field1) values (?, ?, 'Springfield', 'IL', '62701', 'USA', 'a@b.org', '555', ?)"),
                  {int(personId), street, field1});
}

// The application's calculator, a fresh database and an export state on them.
class ExportTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_database.m_ready) << m_database.m_error.toStdString();
        m_calculator.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
        m_calculator.SetChartType(CGeneralCalculateObj::kCDC);
        // Records the path instead of starting a program with the workbook, so a test can tell
        // whether and with what the opener was called.
        m_state.m_openWorkbook = [this](const QString &path) { m_opened.append(path); };
    }
    CHybridDatabase &Db() { return m_database.m_db; }
    void Store(const TestEntry &e)
    {
        InsertPerson(Db(), e);
        InsertEntry(Db(), e);
    }
    // Every column checked, the rows staged.
    void StageAll()
    {
        // The table has to be prepared before columns can be checked, and staging takes the
        // columns checked at that moment. A failed ASSERT here returns only to the caller, so
        // callers look at the staged rows again.
        m_state.PrepareExportTable();
        m_state.CheckAll();
        ASSERT_TRUE(m_state.StageRows()) << m_sink.Last().toStdString();
    }
    QString Target(const char *name) const { return m_database.m_dir.filePath(QLatin1String(name)); }

    CImportSqliteDatabase m_database;
    CGeneralCalculateObj m_calculator;
    CRecordingMessageSink m_sink;
    // Built from the database, the calculator and the sink, so it has to be declared after them;
    // members are created in this order and destroyed in the reverse one.
    CExportDlgState m_state{m_database.m_db, m_calculator, m_sink};
    QStringList m_opened;
};

// ---- The values of one entry, by column -------------------------------------------------

struct ValueCase
{
    // The entry's unitMask says how a lab value is stored, labMask how it is wanted in the export.
    // A conversion happens only where the two differ in the bit of that lab value.
    const char *name;
    TestEntry entry;
    int lengthUnit; // 1 inch
    int weightUnit; // 1 pound
    // 1 is days, 2 months and 3 years.
    int ageUnit;
    int labMask;
    int column;
    const char *expected;
};

// Takes a plain function pointer, which a lambda without captures converts to, so that a case in
// the table can change a few fields of the default entry in place.
TestEntry With(void (*change)(TestEntry &))
{
    TestEntry e;
    change(e);
    return e;
}

const ValueCase kValueCases[] = {
    {"HeightInInches", {}, 1, 1, 3, 0, Height, "31.496"},
    {"WeightInPounds", {}, 1, 1, 3, 0, Weight, "26.455"},
    {"HeightInCentimetres", {}, 0, 0, 3, 0, Height, "80.000"},
    {"WeightInKilograms", {}, 0, 0, 3, 0, Weight, "12.000"},
    {"HeadInInches", {}, 1, 1, 3, 0, HeadCircumference, "18.110"},
    {"BmiWhateverTheUnits", {}, 1, 1, 3, 0, Bmi, "18.750"},
    {"AgeInDays", {}, 1, 1, 1, 0, Age, "400.00"},
    {"AgeInMonths", {}, 1, 1, 2, 0, Age, "13.14"},
    {"AgeInYears", {}, 1, 1, 3, 0, Age, "1.10"},
    {"AgeTruncatedToDays", With([](TestEntry &e) { e.age = 400.9; }), 1, 1, 1, 0, Age, "400.00"},
    {"AgeZeroBlank", With([](TestEntry &e) { e.age = 0; }), 1, 1, 1, 0, Age, ""},
    {"WeightMissingBlank", With([](TestEntry &e) { e.weight = -1; }), 1, 1, 3, 0, Weight, ""},
    {"WeightMissingBmiBlank", With([](TestEntry &e) { e.weight = -1; }), 1, 1, 3, 0, Bmi, ""},
    {"WeightMissingZBlank", With([](TestEntry &e) { e.weight = -1; }), 1, 1, 3, 0, WeightZ, ""},
    {"WeightMissingPercentileBlank", With([](TestEntry &e) { e.weight = -1; }), 1, 1, 3, 0, WeightPercentile, ""},
    {"WeightMissingWfhBlank", With([](TestEntry &e) { e.weight = -1; }), 1, 1, 3, 0, WeightForHeightZ, ""},
    {"TriglyceridesMmolToMgdl", With([](TestEntry &e) { e.triglycerides = 2.0, e.unitMask = 1; }), 1, 1, 3, 0,
     Triglycerides, "177.200"},
    {"TriglyceridesStayMmol", With([](TestEntry &e) { e.triglycerides = 2.0, e.unitMask = 1; }), 1, 1, 3, 1,
     Triglycerides, "2.000"},
    {"HdlMgdlToMmol", With([](TestEntry &e) { e.hdl = 77.4; }), 1, 1, 3, 4, Hdl, "2.000"},
    {"GlucoseMmolToMgdl", With([](TestEntry &e) { e.glucose = 5, e.unitMask = 8; }), 1, 1, 3, 0, Glucose, "90.000"},
    {"CholesterolMmolToMgdl", With([](TestEntry &e) { e.totalCholesterol = 4, e.unitMask = 2; }), 1, 1, 3, 0,
     TotalCholesterol, "154.800"},
    {"OtherBitsDoNotConvert", With([](TestEntry &e) { e.glucose = 5, e.unitMask = 7; }), 1, 1, 3, 7, Glucose,
     "5.000"},
    {"LabMissingBlank", {}, 1, 1, 3, 0, Triglycerides, ""},
    {"SystolicZeroBlank", {}, 1, 1, 3, 0, Systolic, ""},
    {"SystolicWhole", With([](TestEntry &e) { e.systolic = 104; }), 1, 1, 3, 0, Systolic, "104"},
    {"SmokerNotAnsweredBlank", {}, 1, 1, 3, 0, Smoker, ""},
    {"SmokerYes", With([](TestEntry &e) { e.smoker = 1; }), 1, 1, 3, 0, Smoker, "1"},
    {"NotTreated", With([](TestEntry &e) { e.hypertension = 0; }), 1, 1, 3, 0, Hypertension, "0"},
    {"IdText", {}, 1, 1, 3, 0, Id, "A-1"},
    {"IdApostropheKept", With([](TestEntry &e) { e.idText = QStringLiteral("O'Neil"); }), 1, 1, 3, 0, Id, "O'Neil"},
    {"IdEmptyGivesNumber", With([](TestEntry &e) { e.idText.clear(), e.personId = 17; }), 1, 1, 3, 0, Id, "17"},
    {"BirthdayMonthDayYear", {}, 1, 1, 3, 0, Birthday, "1/15/2020"},
    {"BirthdayMissingBlank", With([](TestEntry &e) { e.birthday = QDate(1900, 1, 1); }), 1, 1, 3, 0, Birthday, ""},
    {"TestDate", {}, 1, 1, 3, 0, TestDate, "2/18/2021"},
    {"GenderNumber", {}, 1, 1, 3, 0, Gender, "2"},
    {"RaceText", {}, 1, 1, 3, 0, Race, "Asian"},
    {"NoContactRowBlank", {}, 1, 1, 3, 0, Street, ""},
};

class ExportValues : public ExportTest, public testing::WithParamInterface<ValueCase>
{
};

TEST_P(ExportValues, StagedAsTheColumnSays)
{
    const ValueCase &c = GetParam();
    Store(c.entry);
    // Units are set before staging because the staged rows already hold the converted texts.
    m_state.m_nLengthUnit = c.lengthUnit;
    m_state.m_nWeightUnit = c.weightUnit;
    m_state.m_nAgeUnit = c.ageUnit;
    // The order of the four places is glucose, total cholesterol, HDL, triglycerides, which is not
    // the order of the mask's bits.
    m_state.m_labUnits = {c.labMask & 8, c.labMask & 2, c.labMask & 4, c.labMask & 1};
    StageAll();
    // Stops here when staging failed, before the row is indexed below.
    ASSERT_EQ(m_state.StagedRows().size(), 1u);
    ASSERT_EQ(m_state.StagedRows()[0].size(), CExportDlgState::kColumns);
    EXPECT_EQ(m_state.StagedRows()[0][c.column], QLatin1String(c.expected));
    EXPECT_TRUE(m_sink.Texts().isEmpty()) << m_sink.Last().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Columns, ExportValues, testing::ValuesIn(kValueCases),
                         [](const testing::TestParamInfo<ValueCase> &info) { return std::string(info.param.name); });

// The computed columns are the entry scorer's numbers in the chosen standard: a z-score and
// its percentile, or both blank where the standard gives none.
TEST_F(ExportTest, ComputedColumnsFollowTheChosenStandard)
{
    TestEntry e;
    e.waist = 50;
    e.systolic = 95;
    e.diastolic = 60;
    Store(e);
    // The scorer takes ages in months: 400 days are about 13.14, below the 24 months at which some
    // of the standards change.
    const double months = 400 / 30.4375;
    for (int standard : {1, 2}) {
        m_state.m_nStandard = standard;
        StageAll();
        const QStringList &row = m_state.StagedRows().at(0);
        // The expected numbers come from the same calculator, so it is switched only after
        // staging. It goes back to CDC at the end of each round, so that the next staging has to
        // select its own standard.
        m_calculator.SetChartType(standard);
        double z = 0;
        ASSERT_TRUE(m_calculator.GetHeightZcodeForAge(z, 80, months, 2));
        EXPECT_EQ(row[HeightZ], QString::number(z, 'f', 3)) << standard;
        EXPECT_EQ(row[HeightPercentile], QString::number(m_calculator.GetPercentileFromZ(z), 'f', 3)) << standard;
        ASSERT_TRUE(m_calculator.GetWeightZcodeForHeight(z, 12, 80, months, 2));
        EXPECT_EQ(row[WeightForHeightZ], QString::number(z, 'f', 3)) << standard;
        ASSERT_TRUE(m_calculator.GetHCZcodeForAge(z, 46, months, 2));
        EXPECT_EQ(row[HeadZ], QString::number(z, 'f', 3)) << standard;
        // Up to 24 months the blood pressures are the WHO member's.
        const double sbp = m_calculator.GetWHOCalObj()->GetSBPPercentile(months / 12, 95, 80, 2);
        // A percentile that is not above 0 means there is no result, and the cell must then be
        // blank.
        EXPECT_EQ(row[SystolicPercentile], sbp > 0 ? QString::number(sbp, 'f', 3) : QString()) << standard;
        EXPECT_FALSE(row[Nutrition].isEmpty());
        m_calculator.SetChartType(CGeneralCalculateObj::kCDC);
    }
    // The CDC's BMI-for-age starts at 24 months; the WHO's at birth.
    m_state.m_nStandard = 1;
    StageAll();
    EXPECT_EQ(m_state.StagedRows().at(0)[BmiZ], QString());
    m_state.m_nStandard = 2;
    StageAll();
    EXPECT_FALSE(m_state.StagedRows().at(0)[BmiZ].isEmpty());

    // The waist percentile of an older child is a whole number, truncated.
    TestEntry older;
    // A second person keeps the first row in place, so this one is staged at index 1.
    older.personId = 2;
    older.age = 3000;
    older.height = 130;
    older.weight = 27;
    older.waist = 61.3;
    Store(older);
    StageAll();
    // The chosen standard is still 2 here, yet the expected waist percentile comes from the
    // calculator's CDC member. The age is 3000 / 30.4375, about 98.6 months.
    const double waist = m_calculator.GetCDCCalObj()->GetWaistPercentile(61.3, 3000 / 30.4375, 4, 2);
    // These two checks guard the comparison below: with a whole number, cutting and keeping the
    // decimals could not be told apart.
    ASSERT_GT(waist, 1);
    ASSERT_NE(waist, std::floor(waist));
    EXPECT_EQ(m_state.StagedRows().at(1)[WaistPercentile], QString::number(long(waist)));
}

// A z-score of exactly -1 is a result like any other: it and its percentile are written.
TEST_F(ExportTest, ZScoreOfMinusOneIsAValue)
{
    const double months = 400 / 30.4375;
    m_calculator.SetChartType(CGeneralCalculateObj::kWHO);
    // Uses EXPECT because ASSERT cannot return from a function with a result. The answer depends
    // on the chart type set just above.
    auto zOf = [&](double weight) {
        double z = 0;
        EXPECT_TRUE(m_calculator.GetWeightZcodeForAge(z, weight, months, 2));
        return z;
    };
    // The search needs a weight on each side of -1, and a z-score that rises with weight.
    double low = 5, high = 15;
    ASSERT_LT(zOf(low), -1);
    ASSERT_GT(zOf(high), -1);
    // Each round halves the interval and keeps low below -1 and high at or above it. From a width
    // of 10, 80 halvings go past the precision of a double, so high ends as the smallest weight
    // found that reaches -1.
    for (int i = 0; i < 80; ++i) {
        const double middle = (low + high) / 2;
        (zOf(middle) < -1 ? low : high) = middle;
    }
    const double z = zOf(high);
    const double percentile = m_calculator.GetPercentileFromZ(z);
    // Back to CDC, so that the export itself has to switch to WHO to arrive at the same number.
    m_calculator.SetChartType(CGeneralCalculateObj::kCDC);
    ASSERT_EQ(QString::number(z, 'f', 3), QStringLiteral("-1.000"));

    TestEntry e;
    e.weight = high;
    // Without a height the height columns must be blank, in the same row in which -1.000 is
    // written as a value. This keeps the result -1 apart from the -1 for not entered.
    e.height = -1;
    Store(e);
    m_state.m_nStandard = CGeneralCalculateObj::kWHO;
    StageAll();
    const QStringList &row = m_state.StagedRows().at(0);
    EXPECT_EQ(row[WeightZ], QStringLiteral("-1.000"));
    EXPECT_EQ(row[WeightPercentile], QString::number(percentile, 'f', 3));
    EXPECT_EQ(row[HeightZ], QString());
}

// ---- Rows ----------------------------------------------------------------------------------

class ExportRows : public ExportTest
{
protected:
    void SetUp() override
    {
        // The base makes the database, the calculator and the opener ready, so it has to run
        // before anything is stored.
        ExportTest::SetUp();
        // Two persons with two and three entries; the second has no contact row.
        for (long person : {1, 2}) {
            TestEntry e;
            e.personId = person;
            e.idText = QStringLiteral("P%1").arg(person);
            InsertPerson(Db(), e);
            // Person 1 gets entries 0 and 1, person 2 entries 0 to 2, five in all. Their ages of
            // 400, 430 and 460 days tell the entries apart in the joined rows.
            for (long entry = 0; entry < person + 1; ++entry) {
                e.entryId = entry;
                e.age = 400 + 30 * double(entry);
                InsertEntry(Db(), e);
            }
        }
        InsertContact(Db(), 1, QStringLiteral("1 Main St"));
        m_state.PrepareExportTable();
        // Three columns keep the expected rows short: an id, a value of the entry, and the street,
        // which shows the missing contact row as a blank.
        m_state.SetChecked(Id, true);
        m_state.SetChecked(Age, true);
        m_state.SetChecked(Street, true);
        m_state.m_nAgeUnit = 1;
        m_state.m_pOwnerView = &m_view;
        // Collects each report as a pair of rows staged and source rows in total.
        m_state.m_progress = [this](int staged, int total) { m_progress.append({staged, total}); };
    }
    QStringList Rows() const
    {
        QStringList rows;
        // A blank last column leaves a bar at the end, as in "P2|400.00|", so a blank can be told
        // from a column that is not there.
        for (const QStringList &row : m_state.StagedRows())
            rows.append(row.join(QLatin1Char('|')));
        return rows;
    }

    CFakeFilterView m_view;
    QList<QPair<int, int>> m_progress;
};

TEST_F(ExportRows, AllRecordsWithAndWithoutContactRow)
{
    // The data source keeps its default here, which takes all records although a view is set.
    ASSERT_TRUE(m_state.StageRows());
    EXPECT_EQ(Rows(), QStringList({"P1|400.00|1 Main St", "P1|430.00|1 Main St", "P2|400.00|", "P2|430.00|",
                                   "P2|460.00|"}));
    // All records ask the view nothing.
    EXPECT_TRUE(m_view.m_lookups.isEmpty());
    EXPECT_EQ(m_view.m_questions, 0);
    EXPECT_EQ(m_progress.last(), qMakePair(5, 5));
}

TEST_F(ExportRows, FilterKeepsTheViewsPairsAndEndsItsLookup)
{
    // The pair {3, 0} has no stored entry and must not add a row; the other three pairs do.
    m_view.m_inFilter = {{1, 1}, {2, 0}, {2, 2}, {3, 0}};
    m_state.m_nDataSource = 1;
    ASSERT_TRUE(m_state.StageRows());
    EXPECT_EQ(Rows(), QStringList({"P1|430.00|1 Main St", "P2|400.00|", "P2|460.00|"}));
    // 0 begins the view's lookup and 1 ends it. Each has to be sent once, around the five
    // questions, one for each source row.
    EXPECT_EQ(m_view.m_lookups, QList<LPARAM>({0, 1}));
    EXPECT_EQ(m_view.m_questions, 5);
    // The progress counts the staged rows against every source row.
    EXPECT_EQ(m_progress.first(), qMakePair(0, 5));
    EXPECT_EQ(m_progress.last(), qMakePair(3, 5));

    // The lookup ends also when the database fails midway.
    m_view.m_lookups.clear();
    Db().ExecuteSQL(QStringLiteral("drop table contactinfo"));
    EXPECT_FALSE(m_state.StageRows());
    EXPECT_EQ(m_view.m_lookups, QList<LPARAM>({0, 1}));
    EXPECT_EQ(m_sink.Texts().size(), 1);
}

// ---- The workbook ------------------------------------------------------------------------

std::optional<CWorksheet> ReadBack(const QString &path)
{
    QString error;
    std::unique_ptr<CWorkbook> book = CWorkbook::Open(path, error);
    // EXPECT and a separate test, because ASSERT cannot be used in a function that returns a
    // value. The caller gets nullopt and stops on its own ASSERT.
    EXPECT_TRUE(book) << error.toStdString();
    if (!book)
        return std::nullopt;
    EXPECT_EQ(book->SheetNames(), QStringList{QStringLiteral("Sheet1")});
    CWorksheet sheet;
    EXPECT_TRUE(book->ReadSheet(QStringLiteral("Sheet1"), sheet, error)) << error.toStdString();
    return sheet;
}

QStringList RowTexts(const CWorksheet &sheet, int row, int columns)
{
    QStringList texts;
    for (int column = 0; column < columns; ++column) {
        const CWorkbookCell &cell = sheet.Cell(row, column);
        // Numbers are written as texts too, so a cell of another type is an error; the position is
        // added to the message.
        EXPECT_TRUE(cell.type == WorkbookCellType::Text || cell.IsEmpty()) << row << "," << column;
        texts.append(cell.text);
    }
    return texts;
}

TEST_F(ExportTest, WorkbookReadsBackWithHeaderAndRows)
{
    // field_id counts from 0, so id 0 labels Custom1. The labels try a usable text, one that
    // matches the Weight column apart from case, an empty one, and one that is the fifth custom
    // column's own name. That fifth column has no label row.
    Db().ExecuteSQL(QStringLiteral("insert into FieldDes (field_id, des) values (0, 'Insurance'), (1, 'weight'), "
                                   "(2, ''), (3, 'Field5')"));
    TestEntry ann;
    ann.idText = QStringLiteral("O'Neil");
    Store(ann);
    InsertContact(Db(), 1, QStringLiteral("1 Main St"), QStringLiteral("Acme Health"));
    TestEntry bob;
    bob.personId = 2;
    // Without an id text the export falls back to the person number, hence the "2" expected below.
    bob.idText.clear();
    bob.firstName = QStringLiteral("Bob");
    bob.weight = -1;
    Store(bob);

    m_state.m_strPath = Target("out.xlsx");
    m_state.PrepareExportTable();
    m_state.CheckAll();
    ASSERT_EQ(m_state.OnExport(), ExportOutcome::Written) << m_sink.Last().toStdString();
    EXPECT_EQ(m_opened, QStringList{m_state.m_strPath});
    EXPECT_TRUE(m_sink.Texts().isEmpty()) << m_sink.Last().toStdString();

    const std::optional<CWorksheet> sheet = ReadBack(m_state.m_strPath);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->RowCount(), 3);
    const QStringList header = RowTexts(*sheet, 0, CExportDlgState::kColumns);
    EXPECT_EQ(header.mid(0, 3), QStringList({"ID", "First Name", "Last Name"}));
    EXPECT_EQ(header.mid(Weight, 3), QStringList({"Weight", "Weight Percentile", "Weight Z"}));
    // Labels name the custom columns; one another column has already, or none, leaves the name.
    EXPECT_EQ(header.mid(Custom1, 5), QStringList({"Insurance", "Field2", "Field3", "Field4", "Field5"}));
    // A set drops repeated names, so its size equals the column count only if no two headers are
    // the same.
    EXPECT_EQ(QSet<QString>(header.cbegin(), header.cend()).size(), CExportDlgState::kColumns);

    const QStringList first = RowTexts(*sheet, 1, CExportDlgState::kColumns);
    EXPECT_EQ(first.mid(0, 3), QStringList({"O'Neil", "Ann", "Lee"}));
    EXPECT_EQ(first[Height], QStringLiteral("31.496"));
    EXPECT_EQ(first[Street], QStringLiteral("1 Main St"));
    EXPECT_EQ(first[Custom1], QStringLiteral("Acme Health"));
    const QStringList second = RowTexts(*sheet, 2, CExportDlgState::kColumns);
    EXPECT_EQ(second.mid(0, 2), QStringList({"2", "Bob"}));
    EXPECT_EQ(second[Weight], QString());
    // RowTexts also accepts a text cell holding an empty string; this checks that the missing
    // weight is an empty cell.
    EXPECT_TRUE(sheet->Cell(2, Weight).IsEmpty());
    EXPECT_EQ(second[Street], QString());

    // Exporting again to the same file asks first; a few columns give a narrower sheet.
    m_state.SetChecked(Height, false);
    // Together with the line above this unchecks Height and all columns after it. The columns 0 to
    // Height - 1 remain, so the sheet is Height columns wide and ends with Age.
    for (int column = Height + 1; column < CExportDlgState::kColumns; ++column)
        m_state.SetChecked(column, false);
    ASSERT_EQ(m_state.OnExport(), ExportOutcome::Written);
    // The first export asked nothing, so this is the only message so far. With no answer queued
    // the sink lets the replacement go on.
    EXPECT_EQ(m_sink.Texts(), QStringList{QStringLiteral("File %1 already exist. Do you want to replace it?")
                                              .arg(m_state.m_strPath)});
    const std::optional<CWorksheet> again = ReadBack(m_state.m_strPath);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ColumnCount(), Height);
    EXPECT_EQ(RowTexts(*again, 0, Height).last(), QStringLiteral("Age"));
}

// ---- Failures ------------------------------------------------------------------------------

enum class Fault { None, DeclineReplace, DatabaseFails, TooLongText, FolderIsAFile };

// messageStart is compared with the last message only, and an empty one means that no message at
// all may appear.
struct FaultCase
{
    const char *name;
    Fault fault;
    bool targetExists;
    ExportOutcome outcome;
    const char *messageStart; // of the last message
};

// "File " begins both the question whether to replace and the two write errors. Replaced and
// ReplaceDeclined therefore end on the question itself, while the failures are told apart further
// by the check at the end of the test.
const FaultCase kFaultCases[] = {
    {"Written", Fault::None, false, ExportOutcome::Written, ""},
    {"Replaced", Fault::None, true, ExportOutcome::Written, "File "},
    {"ReplaceDeclined", Fault::DeclineReplace, true, ExportOutcome::Declined, "File "},
    {"DatabaseFails", Fault::DatabaseFails, true, ExportOutcome::Failed, "no such table"},
    {"CellTooLongReplacing", Fault::TooLongText, true, ExportOutcome::Failed, "File "},
    {"CellTooLongNewFile", Fault::TooLongText, false, ExportOutcome::Failed, "File "},
    {"UnwritableTarget", Fault::FolderIsAFile, false, ExportOutcome::Failed, "File "},
};

class ExportFaults : public ExportTest, public testing::WithParamInterface<FaultCase>
{
};

TEST_P(ExportFaults, TargetOpenerAndStandard)
{
    const FaultCase &c = GetParam();
    TestEntry e;
    Store(e);
    // An Excel cell holds at most 32767 characters, so 40000 make the writing of the workbook fail
    // while the staging still works.
    InsertContact(Db(), 1, c.fault == Fault::TooLongText ? QString(40000, QLatin1Char('x')) : QStringLiteral("Main"));
    // Not a workbook on purpose: the bytes only have to be recognised again afterwards.
    const QByteArray before("an older file");
    QString target = Target("target.xlsx");
    if (c.fault == Fault::FolderIsAFile) {
        // An ordinary file stands where the target's folder would have to be, so the target cannot
        // be created whatever rights the tests run with.
        WriteFileBytes(Target("folder"), before);
        target = Target("folder/target.xlsx");
    }
    if (c.targetExists) {
        ASSERT_TRUE(WriteFileBytes(target, before));
    }
    // The answer has to be queued before the export, because the question comes up inside
    // OnExport.
    if (c.fault == Fault::DeclineReplace)
        m_sink.QueueAnswer(IDNO);
    if (c.fault == Fault::DatabaseFails)
        Db().ExecuteSQL(QStringLiteral("drop table contactinfo"));

    // The program's standard and that of the export differ, so a standard left behind by the
    // export would show in the check below.
    m_calculator.SetChartType(CGeneralCalculateObj::kWHO);
    m_state.m_nStandard = CGeneralCalculateObj::kDownSyndrome;
    m_state.m_strPath = target;
    m_state.PrepareExportTable();
    m_state.CheckAll();
    EXPECT_EQ(m_state.OnExport(), c.outcome) << m_sink.Last().toStdString();

    // The growth standard the program had is kept on every way out.
    EXPECT_EQ(m_calculator.GetChartType(), CGeneralCalculateObj::kWHO);
    if (*c.messageStart) {
        EXPECT_TRUE(m_sink.Last().startsWith(QLatin1String(c.messageStart))) << m_sink.Last().toStdString();
    } else {
        EXPECT_TRUE(m_sink.Texts().isEmpty()) << m_sink.Last().toStdString();
    }
    if (c.outcome == ExportOutcome::Written) {
        EXPECT_EQ(m_opened, QStringList{target});
        EXPECT_TRUE(ReadBack(target));
        return;
    }
    // After an error or a "No" nothing is opened and the target is as it was.
    EXPECT_TRUE(m_opened.isEmpty());
    // An existing target must keep its old bytes, and where there was none no partly written file
    // may stay behind.
    if (c.targetExists) {
        EXPECT_EQ(ReadFileBytes(target), before);
    } else {
        EXPECT_FALSE(QFile::exists(target));
    }
    // The wording depends on whether there was a target to replace. The database failure is left
    // out because its message is the database's own, checked by its start above.
    if (c.outcome == ExportOutcome::Failed && c.fault != Fault::DatabaseFails) {
        const char *said = c.targetExists ? "can not be replaced" : "can not be written";
        EXPECT_TRUE(m_sink.Last().contains(QLatin1String(said))) << m_sink.Last().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, ExportFaults, testing::ValuesIn(kFaultCases),
                         [](const testing::TestParamInfo<FaultCase> &info) { return std::string(info.param.name); });

TEST_F(ExportTest, NothingHappensWithoutDatabaseColumnsOrTarget)
{
    Store(TestEntry());
    m_state.m_strPath = Target("out.xlsx");
    m_state.PrepareExportTable();
    // With no column checked the export ends without a message; the list of messages compared
    // below therefore holds only the one about the missing target.
    EXPECT_EQ(m_state.OnExport(), ExportOutcome::NothingToDo); // nothing checked
    m_state.CheckAll();
    m_state.m_strPath.clear();
    EXPECT_EQ(m_state.OnExport(), ExportOutcome::NothingToDo);
    EXPECT_EQ(m_sink.Texts(), QStringList{QStringLiteral("Please enter the target file.")});

    // This database is never opened, so there are no columns to offer and CheckAll finds nothing
    // to check. The export ends before it creates a file, although a target is set.
    CHybridDatabase closed;
    CExportDlgState state(closed, m_calculator, m_sink);
    state.PrepareExportTable();
    EXPECT_TRUE(state.ColumnNames().isEmpty());
    state.CheckAll();
    state.m_strPath = Target("out.xlsx");
    EXPECT_EQ(state.OnExport(), ExportOutcome::NothingToDo);
    EXPECT_FALSE(QFile::exists(state.m_strPath));
    EXPECT_TRUE(m_opened.isEmpty());
}

} // namespace
