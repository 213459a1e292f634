// The filter applied to a fixture database on the file backend and on PostgreSQL over ODBC:
// stored and computed conditions, the result list's sorting, lookup, deleting and copying,
// and the dialog. The same filters must give the same rows on both backends.
//
// The PostgreSQL server is the records tests' throw-away server when ctest's fixture has set
// it up (NG_PGTEST_DSN, ODBCINI); otherwise these tests start one of their own with the same
// script and stop it at the end.
#include "records/FilterDataListCtrl.h"
#include "records/FilterDlg.h"
#include "records/FilterDlgState.h"
#include "records/HybridDatabase.h"
#include "records/HybridRecordset.h"
#include "records/RecordsSchema.h"
#include "shell/MessageSink.h"
#include "shell/SettingsSandbox.h"
#include "shell/SharedRoutines.h"

#include "GeneralCalculateObj.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {
// The macro and the file name are joined as adjacent string literals, so the macro must expand to
// a literal that ends in a slash.
const QString kSchema = QStringLiteral(NG_TEST_DATA_DIR "schema.sql");

std::string S(const QString &s)
{
    return s.toStdString();
}

// Serves both as a test parameter and as the key under which the environment keeps its fixture
// databases.
enum class Backend { File, Server };

// The application, a settings sandbox and, when ctest has not provided one, a PostgreSQL
// server of the tests' own.
class CFilterEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // QApplication keeps a reference to argc and uses argv for its whole lifetime, so these
        // are static rather than locals of this method.
        static int argc = 1;
        static char name[] = "records_test_filter_results";
        static char *argv[] = {name, nullptr};
        // Made before the application and released after it in TearDown, so the application does
        // not outlive its sandboxed settings.
        m_sandbox = std::make_unique<CSettingsSandbox>();
        m_app = std::make_unique<QApplication>(argc, argv);
        m_calculator.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
        m_calculator.SetChartType(CGeneralCalculateObj::kCDC);
        // An empty data source name means that nobody has prepared a server. If the name is set
        // but its ini file is missing, the problem is noted instead of failing here, so the file
        // backend's tests still run and the server's tests report the reason.
        if (qEnvironmentVariable("NG_PGTEST_DSN").isEmpty())
            StartOwnServer();
        else if (!QFile::exists(qEnvironmentVariable("ODBCINI")))
            m_serverProblem = QStringLiteral("the test server's data source file is missing: records_pgtest_start failed");
    }
    void TearDown() override
    {
        // Connections are closed first, because the steps after this delete the directories
        // holding the database files and stop the server.
        m_databases.clear();
        m_dirs.clear();
        // The state directory is set before the start script runs, so the stop script is also
        // called after a start that failed halfway.
        if (!m_ownState.isEmpty())
            QProcess::execute(QStringLiteral(NG_TEST_SOURCE_DIR "tools/pgtest/stop.sh"), {m_ownState});
        m_app.reset();
        m_sandbox.reset();
    }

    QString ServerProblem() const { return m_serverProblem; }
    CGeneralCalculateObj &Calculator() { return m_calculator; }

    // Opens `db` on empty records tables of the backend; false with `why`.
    bool OpenFresh(Backend backend, CHybridDatabase &db, QString &why)
    {
        if (backend == Backend::File) {
            // A QTemporaryDir removes its directory when destroyed, so the environment keeps it
            // until TearDown; as a local it would take the database file away on return.
            m_dirs.push_back(std::make_unique<QTemporaryDir>());
            const QString path = m_dirs.back()->filePath(QStringLiteral("records.db"));
            if (!CreateDatabaseFile(path, kSchema, &why))
                return false;
            db.m_bUseDao = 1;
            const bool ok = db.Open(path);
            why = db.LastError();
            return ok;
        }
        // Reports the noted start problem at once instead of attempting a connection that cannot
        // work.
        if (!m_serverProblem.isEmpty()) {
            why = m_serverProblem;
            return false;
        }
        QString connect;
        if (!CHybridDatabase::ComposeOdbcConnectString(qEnvironmentVariable("NG_PGTEST_DSN"),
                                                      qEnvironmentVariable("NG_PGTEST_USER"),
                                                      qEnvironmentVariable("NG_PGTEST_PASSWORD"), connect, &why))
            return false;
        // The same database class serves both backends, and this switch must be set before Open: 1
        // takes a file path, 0 an ODBC connect string.
        db.m_bUseDao = 0;
        if (!db.Open(connect)) {
            why = db.LastError();
            return false;
        }
        // The server's tables outlast a single test run, so they are dropped before the schema
        // script creates them again. The list includes "records_away", the name that the
        // failing-statement test gives the records table for a while, in case a run ended before
        // renaming it back.
        try {
            for (const char *table : {"persons", "records", "contactinfo", "motor_milestones", "chart_data", "FieldDes",
                                      "records_away", "mm_away"})
                db.ExecuteSQL(QStringLiteral("drop table if exists %1").arg(QLatin1String(table)));
        } catch (const CDBException &e) {
            why = e.Message();
            return false;
        }
        return RunSchemaScript(db, kSchema, &why);
    }

    // The fixture database of a backend, made once.
    CHybridDatabase *Fixture(Backend backend, QString &why);

private:
    // Runs the start script and then publishes the server through the same environment variables
    // that ctest's fixture would set, so OpenFresh need not know who started it.
    void StartOwnServer()
    {
        m_ownState = QStringLiteral(NG_TEST_BINARY_DIR "pgtest_filter");
        const QString dsn = QStringLiteral("ngfilter_test");
        const QString user = QStringLiteral("ngfiltertester");
        // Contains characters that have a meaning in ODBC connect strings and one of QString's
        // argument markers, so connecting also exercises the quoting done when the string is
        // composed.
        const QString password = QStringLiteral("pw}f=%1;");
        QProcess start;
        // Puts the script's error output into the same stream, so that the failure message below
        // includes it.
        start.setProcessChannelMode(QProcess::MergedChannels);
        start.start(QStringLiteral(NG_TEST_SOURCE_DIR "tools/pgtest/start.sh"),
                    {m_ownState, dsn, user, password, QStringLiteral("ngfilter")});
        // Allows three minutes. The exit code has a meaning only after a normal exit, so a timeout
        // and a crash are checked before it.
        if (!start.waitForFinished(180000) || start.exitStatus() != QProcess::NormalExit || start.exitCode() != 0) {
            m_serverProblem = QStringLiteral("the PostgreSQL test server could not be started: ")
                              + QString::fromLocal8Bit(start.readAll());
            return;
        }
        // Set after a successful start and before the first connection, because the ODBC driver
        // manager finds its configuration through these variables.
        qputenv("ODBCSYSINI", QFile::encodeName(m_ownState));
        qputenv("ODBCINI", QFile::encodeName(m_ownState + QStringLiteral("/odbc.ini")));
        qputenv("NG_PGTEST_DSN", dsn.toUtf8());
        qputenv("NG_PGTEST_USER", user.toUtf8());
        qputenv("NG_PGTEST_PASSWORD", password.toUtf8());
    }

    std::unique_ptr<CSettingsSandbox> m_sandbox;
    std::unique_ptr<QApplication> m_app;
    CGeneralCalculateObj m_calculator;
    // Stays empty when ctest provided the server, and TearDown then leaves that server running.
    QString m_ownState;
    // Empty as long as no problem with the server is known; otherwise the text that each server
    // test shows as its reason.
    QString m_serverProblem;
    std::vector<std::unique_ptr<QTemporaryDir>> m_dirs;
    std::map<Backend, std::unique_ptr<CHybridDatabase>> m_databases;
};

// Registered during static initialization, before the tests run. GoogleTest owns the object and
// deletes it, so this pointer is for access only.
CFilterEnvironment *const g_env =
    static_cast<CFilterEnvironment *>(testing::AddGlobalTestEnvironment(new CFilterEnvironment));

// The id must equal the row's index in kPersons, because the tests look up an entry's person with
// kPersons[e.person].
struct PersonRow
{
    int id;
    const char *first;
    const char *last;
    QDate birthday;
    int gender;
    const char *race;
};
// Ages are in days, lengths in centimetres and weights in kilograms, as stored. A measure of -1
// means that it was not taken.
struct EntryRow
{
    int person, entry;
    QDate test;
    double age, height, weight, headCir, waist;
};

// The names are picked to tell matching rules apart. "100%_Sure" and "100abSure" differ only if
// '%' and '_' are taken literally, "smithers" begins in lower case, and "Öberg" starts with a
// letter outside A to Z.
const PersonRow kPersons[] = {
    {0, "Ann", "Smith", QDate(2015, 6, 1), 0, "White"},
    {1, "Bob", "O'Hara", QDate(2012, 1, 15), 1, "Black"},
    {2, "carl", "smithers", QDate(2018, 3, 3), 1, "White"},
    {3, "Dora", "100%_Sure", QDate(2010, 2, 2), 0, "Asian"},
    {4, "Eve", "100abSure", QDate(2011, 1, 1), 0, ""},
    {5, "Olaf", "Öberg", QDate(2014, 4, 4), 1, "White"},
};
// Listed by person and then entry, the order in which the statement returns rows, so loops over
// this table can build expected keys without sorting. The ages are whole years of 365.25 days,
// such as 1095.75 for three.
const EntryRow kEntries[] = {
    {0, 0, QDate(2018, 6, 1), 1095.75, 95, 14, 49, 50},
    {0, 1, QDate(2020, 6, 1), 1826.25, -1, 18, -1, -1},
    {1, 0, QDate(2018, 1, 15), 2191.5, 115, 12, -1, 55},
    {1, 1, QDate(2019, 1, 15), 2556.75, 120, -1, -1, -1},
    {2, 0, QDate(2020, 3, 3), 730.5, 88, 12.5, 48, -1},
    {3, 0, QDate(2020, 2, 2), 3652.5, 140, 33, -1, 60},
    {4, 0, QDate(2021, 1, 1), 3652.5, 150, 60, -1, 80},
    {5, 0, QDate(2016, 4, 4), 730.5, 86, 11, 47, -1},
};

// Binds all values as parameters, so the quote in "O'Hara" and the non-Latin name need no
// escaping. Errors leave as a CDBException for the caller to handle.
void InsertFixture(CHybridDatabase &db)
{
    for (const PersonRow &p : kPersons)
        db.ExecuteSQL(QStringLiteral("insert into persons (personid, ssn_or_other_id, fname, lname, birthday, gender, "
                                     "race) values (?, ?, ?, ?, ?, ?, ?)"),
                      {p.id, QString(), QString::fromUtf8(p.first), QString::fromUtf8(p.last), p.birthday, p.gender,
                       QString::fromUtf8(p.race)});
    for (const EntryRow &e : kEntries)
        db.ExecuteSQL(QStringLiteral("insert into records (personid, entryid, test_date, update_date, age, height, "
                                     "weight, head_cir, waist) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {e.person, e.entry, e.test, e.test, e.age, e.height, e.weight, e.headCir, e.waist});
}

// Opens and fills a backend's database on first use and hands out the same one afterwards. Tests
// share it, so a test that changes it must put it back.
CHybridDatabase *CFilterEnvironment::Fixture(Backend backend, QString &why)
{
    auto found = m_databases.find(backend);
    if (found != m_databases.end())
        return found->second.get();
    auto db = std::make_unique<CHybridDatabase>();
    if (!OpenFresh(backend, *db, why))
        return nullptr;
    try {
        InsertFixture(*db);
    } catch (const CDBException &e) {
        why = e.Message();
        return nullptr;
    }
    // Stored only once it is completely filled. A failed attempt leaves nothing in the map, and
    // the next test tries again and gets its own error text.
    return (m_databases[backend] = std::move(db)).get();
}

const char *BackendName(Backend backend)
{
    return backend == Backend::File ? "File" : "Server";
}

using Key = std::pair<long, long>;

// Runs a filter (on, with the flags character's units) and gives the result keys in order.
std::vector<Key> Keys(const CFilterResultArray &rows)
{
    // Reduces the results to person and entry pairs in list order, so one comparison checks both
    // which rows were found and how they are sorted.
    std::vector<Key> keys;
    for (const auto &row : rows)
        keys.emplace_back(row->personId, row->entryId);
    return keys;
}

QString FilterText(QChar flags, const QList<FilterCondition> &rows)
{
    // Lets the decoder split the flags character into switch and units, which are then encoded
    // again together with the rows. The braces matter: with parentheses this line would declare a
    // function.
    const CFilterDef units{QString(flags)};
    return CFilterDef::EncodeFilterString(units.m_bEnabled, units.m_nAgeUnit, units.m_nLengthUnit,
                                          units.m_nWeightUnit, rows);
}

struct FilterCase
{
    const char *name;
    // The thresholds in the rows are read in these units, although the fixture stores metric
    // values and days.
    QChar flags; // 'O' on, pounds, inches, years; '1' on, kg, cm, days
    QList<FilterCondition> rows;
    std::vector<Key> expected;
};

// Several thresholds sit right on a stored value. Five years are 1826.25 days, exactly Ann's
// second entry, so operator 2 includes equality. Forty inches are 101.6 cm, which lets 95, 88 and
// 86 through, while the missing height of -1 stays out. A BMI above 25 leaves just Eve with 60 /
// 1.5² = 26.67.
const FilterCase kCases[] = {
    {"LikeIgnoresCase", 'O', {{1, 4, "smith*"}}, {{0, 0}, {0, 1}, {2, 0}}},
    {"LikePercentIsLiteral", 'O', {{1, 4, "100%*"}}, {{3, 0}}},
    {"QuestionMarkIsOneCharacter", 'O', {{1, 4, "100?bSURE"}}, {{4, 0}}},
    {"NotLike", 'O', {{1, 5, "*s*"}}, {{1, 0}, {1, 1}, {5, 0}}},
    {"EqualIgnoresCase", 'O', {{1, 0, "o'HARA"}}, {{1, 0}, {1, 1}}},
    {"OtherLettersCompareExactly", 'O', {{1, 0, "öberg"}}, {}},
    {"OtherLettersMatchThemselves", 'O', {{1, 0, "Öberg"}}, {{5, 0}}},
    {"HostileTextMatchesNothing", 'O', {{0, 0, "x' or '1'='1"}}, {}},
    {"NamesInCodePointOrder", 'O', {{1, 1, "o"}}, {{3, 0}, {4, 0}}},
    {"HeightInInchesSkipsMissing", 'O', {{6, 1, "40"}}, {{0, 0}, {2, 0}, {5, 0}}},
    {"AgeInYears", 'O', {{5, 2, "5"}}, {{0, 1}, {1, 0}, {1, 1}, {3, 0}, {4, 0}}},
    {"Female", 'O', {{3, 7, ""}}, {{0, 0}, {0, 1}, {3, 0}, {4, 0}}},
    {"MaleWithWeightInKilograms", '1', {{3, 6, ""}, {7, 2, "12"}}, {{1, 0}, {2, 0}}},
    {"WaistNotEqualSkipsMissing", '1', {{9, 3, "55"}}, {{0, 0}, {3, 0}, {4, 0}}},
    {"BirthdayBefore", 'O', {{2, 1, "1/1/2013"}}, {{1, 0}, {1, 1}, {3, 0}, {4, 0}}},
    {"TestDateFrom", 'O', {{4, 2, "1/1/2020"}}, {{0, 1}, {2, 0}, {3, 0}, {4, 0}}},
    {"TestDateEqual", 'O', {{4, 0, "3/3/2020"}}, {{2, 0}}},
    {"BmiAbove", 'O', {{13, 2, "25"}}, {{4, 0}}},
    {"BmiNotEqualSkipsMissing", 'O', {{13, 3, "0"}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
    {"NoConditionListsAll", 'O', {}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
};

class FilterOnBackend : public testing::TestWithParam<std::tuple<Backend, FilterCase>>
{
protected:
    // Uses an expectation because GoogleTest's fatal assertions work only in functions returning
    // void. Callers must therefore assert the pointer themselves before using it.
    CHybridDatabase *Db()
    {
        QString why;
        CHybridDatabase *db = g_env->Fixture(std::get<0>(GetParam()), why);
        EXPECT_TRUE(db) << BackendName(std::get<0>(GetParam())) << ": " << S(why);
        return db;
    }
};

// Decodes into a definition of its own, so when ApplyFilter switches a failing filter off, later
// runs are not affected.
bool RunFilter(CHybridDatabase &db, const QString &text, CFilterResultArray &rows, CRecordingMessageSink &sink)
{
    CFilterDef def(text);
    return CFilterDlgState::ApplyFilter(db, g_env->Calculator(), def, rows, sink);
}

TEST_P(FilterOnBackend, ListsTheExpectedEntries)
{
    CHybridDatabase *db = Db();
    ASSERT_TRUE(db);
    const FilterCase &c = std::get<1>(GetParam());
    CFilterResultArray rows;
    CRecordingMessageSink sink;
    // Streams the sink's last message, so a failing statement shows the database's error in the
    // test log.
    ASSERT_TRUE(RunFilter(*db, FilterText(c.flags, c.rows), rows, sink)) << S(sink.Last());
    EXPECT_TRUE(sink.Texts().isEmpty());
    EXPECT_EQ(Keys(rows), c.expected);
}

// Crosses each filter with both backends. The generated name starts with the backend, as in
// "File_NotLike", which makes it easy to run one backend alone.
INSTANTIATE_TEST_SUITE_P(Filters, FilterOnBackend,
                         testing::Combine(testing::Values(Backend::File, Backend::Server), testing::ValuesIn(kCases)),
                         [](const testing::TestParamInfo<std::tuple<Backend, FilterCase>> &info) {
                             return std::string(BackendName(std::get<0>(info.param))) + "_"
                                    + std::get<1>(info.param).name;
                         });

class FilterBackend : public testing::TestWithParam<Backend>
{
protected:
    CHybridDatabase *Db()
    {
        QString why;
        CHybridDatabase *db = g_env->Fixture(GetParam(), why);
        EXPECT_TRUE(db) << BackendName(GetParam()) << ": " << S(why);
        return db;
    }
};

// The expected rows come from the calculator itself rather than from fixed numbers, so the test
// checks the filtering and not the growth tables.
TEST_P(FilterBackend, WeightForAgeBelowThreeListsOnlyWeighedEntriesAtMostThree)
{
    CHybridDatabase *db = Db();
    ASSERT_TRUE(db);
    CFilterResultArray rows;
    CRecordingMessageSink sink;
    ASSERT_TRUE(RunFilter(*db, FilterText('O', {{11, 1, "3"}}), rows, sink));
    std::vector<Key> expected;
    for (const EntryRow &e : kEntries) {
        // Persons store 1 for male and 0 for female in this fixture, whereas the calculator is
        // called with 1 and 2.
        const int sex = kPersons[e.person].gender == 1 ? 1 : 2;
        // Stored days become months by dividing by 30.4375, a twelfth of 365.25. A missing weight
        // gives -1, which the test below rejects although it is smaller than 3.
        const double p = e.weight > 0 ? g_env->Calculator().GetWeightPercentileForAge(e.weight, e.age / 30.4375, sex) : -1;
        if (p >= 0 && p <= 3)
            expected.emplace_back(e.person, e.entry);
    }
    EXPECT_EQ(Keys(rows), expected);
    // The underweight boy is there; his entry without a weight is not.
    EXPECT_NE(std::find(expected.begin(), expected.end(), Key(1, 0)), expected.end());
    for (const auto &row : rows)
        EXPECT_LE(row->weightForAge, 3.0);
}

// The percentile the calculator gives an entry (-1 for a missing measure), field 10-15.
double Computed(const EntryRow &e, int field)
{
    CGeneralCalculateObj &calc = g_env->Calculator();
    const PersonRow &p = kPersons[e.person];
    const int sex = p.gender == 1 ? 1 : 2;
    const double months = e.age / 30.4375;
    // Height is turned from centimetres into metres before squaring, so 14 kg at 95 cm gives 14 /
    // 0.9025, about 15.5. Both measures are needed.
    const double bmi = e.height > 0 && e.weight > 0 ? e.weight / (e.height / 100 * e.height / 100) : -1;
    switch (field) {
    case 10: return e.height > 0 ? calc.GetHeightPercentileForAge(e.height, months, sex) : -1;
    case 11: return e.weight > 0 ? calc.GetWeightPercentileForAge(e.weight, months, sex) : -1;
    case 12: return e.headCir > 0 ? calc.GetHCPercentileForAge(e.headCir, months, sex) : -1;
    case 13: return bmi;
    case 14: return bmi > 0 ? calc.GetBMIPercentileForAge(bmi, months, sex) : -1;
    default:
        return e.waist > 0 ? calc.GetWaistPercentile(e.waist, months, RaceCode(QString::fromUtf8(p.race)), sex) : -1;
    }
}

TEST_P(FilterBackend, ComputedConditionsFailWithoutAValue)
{
    CHybridDatabase *db = Db();
    ASSERT_TRUE(db);
    CFilterResultArray rows;
    CRecordingMessageSink sink;
    for (int field = 10; field <= 15; ++field) {
        // With "0" any entry that has a value passes, which isolates the rule about missing
        // values; "50" then checks the comparison itself.
        for (const char *threshold : {"0", "50"}) {
            // "greater than" t: the entries whose value is at least t; never one without a value.
            ASSERT_TRUE(RunFilter(*db, FilterText('O', {{field, 2, threshold}}), rows, sink));
            std::vector<Key> expected;
            for (const EntryRow &e : kEntries) {
                const double v = Computed(e, field);
                if (v >= 0 && v >= CFilterDef::ReadNumber(QLatin1String(threshold)))
                    expected.emplace_back(e.person, e.entry);
            }
            EXPECT_EQ(Keys(rows), expected) << field << " >= " << threshold;
        }
    }
    // Entries without a weight, a head circumference or a waist never pass such conditions.
    ASSERT_TRUE(RunFilter(*db, FilterText('O', {{11, 3, "-7"}}), rows, sink));
    for (const auto &row : rows)
        EXPECT_FALSE(row->personId == 1 && row->entryId == 1);
    // The first condition of a field decides.
    CFilterResultArray first;
    ASSERT_TRUE(RunFilter(*db, FilterText('O', {{14, 2, "0"}}), first, sink));
    // No percentile is below -5, so if the second condition counted, the list would be empty.
    // Equal results show that it is ignored.
    ASSERT_TRUE(RunFilter(*db, FilterText('O', {{14, 2, "0"}, {14, 1, "-5"}}), rows, sink));
    EXPECT_EQ(Keys(rows), Keys(first));
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(sink.Texts().isEmpty());
}

// Runs with a comparison on one computed field, on two, and on none, because the percentiles shown
// in a row must not depend on which fields were compared.
TEST_P(FilterBackend, ListedRowsShowEveryPercentileAndProgressCountsEveryRow)
{
    // Only BMI-for-age is compared; the listed rows still show all their percentiles.
    CHybridDatabase *db = Db();
    ASSERT_TRUE(db);
    for (const QList<FilterCondition> &conditions :
         {QList<FilterCondition>{{14, 2, "0"}}, QList<FilterCondition>{{10, 1, "100"}, {15, 2, "0"}},
          QList<FilterCondition>{}}) {
        CFilterResultArray rows;
        CRecordingMessageSink sink;
        CFilterDef def(FilterText('O', conditions));
        std::vector<std::pair<int, int>> progress;
        // The callback gets the current row, counted from 1, and the total. It is called for rows
        // that the filter then rejects as well.
        ASSERT_TRUE(CFilterDlgState::ApplyFilter(*db, g_env->Calculator(), def, rows, sink,
                                                 [&](int row, int count) { progress.emplace_back(row, count); }));
        ASSERT_FALSE(rows.empty());
        for (const auto &row : rows) {
            const EntryRow *entry = nullptr;
            for (const EntryRow &e : kEntries)
                entry = (e.person == row->personId && e.entry == row->entryId) ? &e : entry;
            ASSERT_TRUE(entry);
            // Percentiles must be identical, as both sides ask the same calculator. The BMI checks
            // below allow a few units in the last place, since it can be computed by a different
            // order of operations.
            EXPECT_EQ(row->heightForAge, Computed(*entry, 10));
            EXPECT_EQ(row->weightForAge, Computed(*entry, 11));
            EXPECT_EQ(row->headCirForAge, Computed(*entry, 12));
            EXPECT_DOUBLE_EQ(row->bmi, Computed(*entry, 13));
            EXPECT_DOUBLE_EQ(row->bmiForAge, Computed(*entry, 14));
        }
        const int count = int(std::size(kEntries));
        // Asserted before the loop, which indexes the recorded calls by entry number.
        ASSERT_EQ(int(progress.size()), count);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(progress[std::size_t(i)], std::make_pair(i + 1, count));
    }
}

TEST_P(FilterBackend, DisplayUnitsAndCells)
{
    CHybridDatabase *db = Db();
    ASSERT_TRUE(db);
    CFilterResultArray rows;
    CRecordingMessageSink sink;
    ASSERT_TRUE(RunFilter(*db, FilterText('O', {{0, 0, "ann"}}), rows, sink));
    ASSERT_EQ(rows.size(), size_t(2));
    const _TAGFILTERLISTDATA &first = *rows[0];
    EXPECT_EQ(S(first.firstName), "Ann");
    EXPECT_EQ(S(first.lastName), "Smith");
    // The results hold display units: 1095.75 days are 3 years, 95 cm are 37.40 inches and 14 kg
    // are 30.86 pounds. The BMI is still computed from the metric values.
    EXPECT_DOUBLE_EQ(first.age, 3.0);
    EXPECT_NEAR(first.height, 95 / 2.54, 1e-9);
    EXPECT_NEAR(first.weight, 14 / 0.453592, 1e-9);
    EXPECT_NEAR(first.bmi, 14 / (0.95 * 0.95), 1e-9);
    EXPECT_EQ(S(CFilterDataListCtrl::CellText(first, 2)), "3.00");
    EXPECT_EQ(S(CFilterDataListCtrl::CellText(first, 3)), "37.40");
    // Without a height: empty height, BMI and BMI-for-age.
    const _TAGFILTERLISTDATA &second = *rows[1];
    for (int column : {3, 5, 6, 9, 10})
        EXPECT_EQ(S(CFilterDataListCtrl::CellText(second, column)), "") << column;
    EXPECT_EQ(S(CFilterDataListCtrl::CellText(second, 4)), "39.68");
    // Columns run from 0 to 10; an index past the last one gives empty text.
    EXPECT_EQ(S(CFilterDataListCtrl::CellText(second, 11)), "");
}

// Takes one list through a whole session, and the steps build on each other: the sorting and the
// lookup order decide which rows are copied and deleted later.
TEST_P(FilterBackend, ResultListSortsLooksUpDeletesAndCopies)
{
    CHybridDatabase *db = Db();
    ASSERT_TRUE(db);
    CFilterDataListCtrl list;
    CRecordingMessageSink sink;
    list.SetMessageSink(&sink);
    CFilterDef &def = list.GetFilterDefinition();
    def.SetFilterString(FilterText('O', {}));
    ASSERT_TRUE(CFilterDlgState::ApplyFilter(*db, g_env->Calculator(), def, list.GetFilterResults(), sink));
    ASSERT_EQ(list.ShowFilterList(1, 1), 1);
    ASSERT_EQ(list.GetItemCount(), 8);
    EXPECT_EQ(list.columnCount(), 11);
    EXPECT_EQ(S(list.headerItem()->text(10)), "BMI for Age");
    EXPECT_TRUE(list.IsItemSelected(0));

    // Reads the ages afresh through the list on each call, so it reflects the order after the
    // latest sort.
    auto ages = [&] {
        std::vector<double> v;
        for (int r = 0; r < list.GetItemCount(); ++r)
            v.push_back(list.GetRowData(r)->age);
        return v;
    };
    list.SortByColumn(2);
    std::vector<double> a = ages();
    EXPECT_TRUE(std::is_sorted(a.begin(), a.end()));
    // Sorting by the same column a second time reverses the direction. Checking the sequence from
    // its end for ascending order proves that it descends.
    list.SortByColumn(2);
    a = ages();
    EXPECT_TRUE(std::is_sorted(a.rbegin(), a.rend()));
    // The text shown by the widget must agree with the row data behind it after the rows have
    // moved.
    EXPECT_EQ(S(list.GetItemText(0, 2)), S(list.GetCellText(0, 2)));
    list.SortByColumn(1);
    EXPECT_EQ(S(list.GetCellText(0, 1)), "100%_Sure"); // ascending, without regard to case
    EXPECT_EQ(S(list.GetCellText(7, 1)), "Öberg");

    // Puts the rows into key order for the many IsInFilter questions that follow; calling it with
    // 1 ends that phase and sorts the list for display again.
    list.OnFilterLookup(0);
    for (const EntryRow &e : kEntries)
        EXPECT_EQ(list.IsInFilter(e.person, e.entry), 1) << e.person << "," << e.entry;
    EXPECT_EQ(list.IsInFilter(0, 2), 0);
    EXPECT_EQ(list.IsInFilter(6, 0), 0);
    EXPECT_EQ(list.IsInFilter(65536, 0), 0); // person 0's key under 16-bit packing
    EXPECT_EQ(list.IsInFilter(1, 65536), 0);
    list.OnFilterLookup(1);
    EXPECT_EQ(S(list.GetCellText(0, 0)), "Olaf"); // back by first name, descending
    EXPECT_EQ(list.IsInFilter(2, 0), 1);          // still answered in this order

    // Copy two rows, then delete them from the list only.
    list.clearSelection();
    list.SetItemSelected(1, true);
    list.SetItemSelected(3, true);
    // Taken before copying, as the reference for the clipboard: each row ends with a carriage
    // return and line feed, including the last one.
    const QString expected = list.GetRowText(1) + QStringLiteral("\r\n") + list.GetRowText(3) + QStringLiteral("\r\n");
    list.CopySelection();
    EXPECT_EQ(S(QGuiApplication::clipboard()->text()), S(expected));
    // Eleven columns are separated by ten tabs.
    EXPECT_EQ(list.GetRowText(1).count(QLatin1Char('\t')), 10);
    // A copy and not a pointer, because deleting the selected rows destroys the row object that
    // the pointer would refer to.
    const _TAGFILTERLISTDATA gone = *list.GetRowData(1);
    list.DeleteSelectedRows();
    EXPECT_EQ(list.GetItemCount(), 6);
    EXPECT_EQ(list.GetFilterResults().size(), size_t(6));
    EXPECT_EQ(list.IsInFilter(gone.personId, gone.entryId), 0);
    EXPECT_TRUE(sink.Texts().isEmpty());
    CHybridRecordset count(db);
    // Asks the database itself, to show that deleting from the list left all eight stored entries
    // in place.
    count.Open(QStringLiteral("select count(*) from records"));
    EXPECT_EQ(count.GetLong(0), 8);
}

TEST_P(FilterBackend, FailingStatementIsShownAndLeavesTheFilterOff)
{
    CHybridDatabase *fixture = Db();
    ASSERT_TRUE(fixture);
    CHybridDatabase &db = *fixture;
    // Renaming the table makes the filter's statement fail on a working connection, on either
    // backend.
    db.ExecuteSQL(QStringLiteral("alter table records rename to records_away"));
    // Renames the table back in its destructor, so that an early return cannot leave the shared
    // fixture broken for the tests that follow.
    struct Restore
    {
        CHybridDatabase &db;
        ~Restore() { db.ExecuteSQL(QStringLiteral("alter table records_away rename to records")); }
    } restore{db};
    CFilterDef def(FilterText('O', {{0, 0, "Ann"}}));
    CFilterResultArray rows;
    // A leftover row from an earlier run, there to show that a failure empties the results instead
    // of leaving old ones on display.
    rows.push_back(std::make_unique<_TAGFILTERLISTDATA>());
    CRecordingMessageSink sink;
    EXPECT_FALSE(CFilterDlgState::ApplyFilter(db, g_env->Calculator(), def, rows, sink));
    EXPECT_EQ(sink.Texts().size(), 1);
    EXPECT_FALSE(sink.Last().isEmpty());
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(def.m_bEnabled, 0);
    // The switch bit is cleared in the text too, from 'O' to 'N', while the units keep their bits.
    // With the filter off, Conditions gives no rows.
    EXPECT_TRUE(def.GetFilterString().startsWith(QLatin1Char('N')));
    EXPECT_EQ(def.Conditions().size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, FilterBackend, testing::Values(Backend::File, Backend::Server),
                         [](const testing::TestParamInfo<Backend> &info) { return std::string(BackendName(info.param)); });

TEST(FilterBothBackends, SameFiltersGiveTheSameRowsAndCells)
{
    QString why;
    CHybridDatabase *file = g_env->Fixture(Backend::File, why);
    ASSERT_TRUE(file) << S(why);
    CHybridDatabase *server = g_env->Fixture(Backend::Server, why);
    ASSERT_TRUE(server) << S(why);
    std::vector<QString> texts;
    for (const FilterCase &c : kCases)
        texts.push_back(FilterText(c.flags, c.rows));
    // Adds operators 0 to 3 on each computed field, to widen the comparison beyond the fixed
    // cases.
    for (int field = 10; field <= 15; ++field)
        for (int op = 0; op <= 3; ++op)
            texts.push_back(FilterText('O', {{field, op, "50"}}));
    for (const QString &text : texts) {
        CFilterResultArray a, b;
        CRecordingMessageSink sink;
        ASSERT_TRUE(RunFilter(*file, text, a, sink)) << S(text);
        ASSERT_TRUE(RunFilter(*server, text, b, sink)) << S(text);
        // Must stop the test on a difference, since the loops below index the second result by the
        // size of the first.
        ASSERT_EQ(Keys(a), Keys(b)) << S(text);
        for (size_t r = 0; r < a.size(); ++r)
            for (int c = 0; c < 11; ++c)
                EXPECT_EQ(S(CFilterDataListCtrl::CellText(*a[r], c)), S(CFilterDataListCtrl::CellText(*b[r], c)))
                    << S(text) << " row " << r << " column " << c;
    }
}

// A switched-off filter succeeds without touching the database, and still clears old rows.
// Switched on, the same closed database gives a message and turns the filter off.
TEST(FilterApply, ClosedDatabaseAndSwitchedOffFilter)
{
    CHybridDatabase closed;
    CFilterResultArray rows;
    rows.push_back(std::make_unique<_TAGFILTERLISTDATA>());
    CRecordingMessageSink sink;
    CFilterDef off(QLatin1String(CFilterDef::kDefaultFilterString));
    EXPECT_TRUE(CFilterDlgState::ApplyFilter(closed, g_env->Calculator(), off, rows, sink));
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(sink.Texts().isEmpty());
    CFilterDef on(FilterText('O', {}));
    EXPECT_FALSE(CFilterDlgState::ApplyFilter(closed, g_env->Calculator(), on, rows, sink));
    EXPECT_EQ(S(sink.Last()), "Please connect to a database!");
    EXPECT_EQ(on.m_bEnabled, 0);
}

// ---- the result list without a database ---------------------------------------------------

std::unique_ptr<_TAGFILTERLISTDATA> Row(long person, long entry, const char *first, double age)
{
    auto row = std::make_unique<_TAGFILTERLISTDATA>();
    row->personId = person;
    row->entryId = entry;
    row->firstName = QLatin1String(first);
    row->age = age;
    return row;
}

TEST(FilterList, KeysOfLargeIdsDoNotCollide)
{
    // 65537 is 65536 + 1, so a key that kept just the low 16 bits of each number would make these
    // two persons the same.
    EXPECT_NE(CFilterDataListCtrl::RowKey(1, 0), CFilterDataListCtrl::RowKey(65537, 0));
    EXPECT_NE(CFilterDataListCtrl::RowKey(0, 1), CFilterDataListCtrl::RowKey(65536, 0));
    CFilterDataListCtrl list;
    list.GetFilterDefinition().SetFilterString(FilterText('O', {}));
    CFilterResultArray &rows = list.GetFilterResults();
    rows.push_back(Row(1, 0, "a", 1));
    rows.push_back(Row(70000, 3, "b", 2));
    // This entry number is 65536 + 4, which is why entry 4 of the same person is asked for below
    // and must not be found.
    rows.push_back(Row(5, 65540, "c", 3));
    ASSERT_EQ(list.ShowFilterList(1, 1), 1);
    list.OnFilterLookup(0);
    EXPECT_EQ(list.IsInFilter(1, 0), 1);
    EXPECT_EQ(list.IsInFilter(70000, 3), 1);
    EXPECT_EQ(list.IsInFilter(5, 65540), 1);
    EXPECT_EQ(list.IsInFilter(65537, 0), 0);
    EXPECT_EQ(list.IsInFilter(70000 - 65536, 3), 0);
    EXPECT_EQ(list.IsInFilter(5, 4), 0);
    // The row with entry 65540 comes before person 70000, so for these keys the entry number
    // weighs more than the person number.
    EXPECT_EQ(list.GetRowKey(0), CFilterDataListCtrl::RowKey(5, 65540)); // the largest first
    // A row index past the end gives key 0 rather than an error.
    EXPECT_EQ(list.GetRowKey(9), quint64(0));
    // The same through the program messages the export sends.
    list.OnFilterLookup(1);
    EXPECT_EQ(SendProgramMessage(&list, UWM_FILTERLOOKUP, 0, 0), 0);
    EXPECT_EQ(SendProgramMessage(&list, UWM_ISINFILTER, 70000, 3), 1);
    // 4464 is 70000 - 65536, the number that would remain if the message cut its parameter to 16
    // bits.
    EXPECT_EQ(SendProgramMessage(&list, UWM_ISINFILTER, 4464, 3), 0);
    EXPECT_EQ(S(list.GetCellText(0, 0)), "c"); // in key order now
    EXPECT_EQ(S(list.GetCellText(9, 0)), "");
}

// Asking to show the pane is refused with 0 while the filter is off, but hiding it is still
// carried out and answered with 1.
TEST(FilterList, SwitchedOffFilterDoesNotSwitchThePane)
{
    CFilterDataListCtrl list;
    list.GetFilterDefinition().SetFilterString(QLatin1String(CFilterDef::kDefaultFilterString));
    EXPECT_EQ(list.ShowFilterList(1, 1), 0);
    EXPECT_EQ(list.ShowFilterList(0, 0), 1);
    EXPECT_TRUE(list.isHidden());
}

TEST(FilterList, AgeSortsAscendingThenDescending)
{
    CFilterResultArray rows;
    rows.push_back(Row(0, 0, "b", 2));
    // A missing age of -1 sorts below a real age of 0 and shows as an empty cell, whereas 0 shows
    // as "0.00".
    rows.push_back(Row(1, 0, "A", -1));
    rows.push_back(Row(2, 0, "c", 0));
    CFilterDataListCtrl::SortRows(rows, 2, false);
    EXPECT_EQ(Keys(rows), (std::vector<Key>{{1, 0}, {2, 0}, {0, 0}}));
    CFilterDataListCtrl::SortRows(rows, 0, true);
    EXPECT_EQ(Keys(rows), (std::vector<Key>{{2, 0}, {0, 0}, {1, 0}}));
    EXPECT_EQ(S(CFilterDataListCtrl::CellText(*rows[2], 2)), ""); // a missing age
    EXPECT_EQ(S(CFilterDataListCtrl::CellText(*rows[0], 2)), "0.00");
}

// ---- the dialog ---------------------------------------------------------------------------

TEST(FilterDialog, OpensOnTheDefinitionAndCancelChangesNothing)
{
    CHybridDatabase closed;
    CRecordingMessageSink sink;
    // Each condition fills the dialog row at its own position. Field 57 is not among the choices,
    // so row 6 falls back to field 5 without a condition.
    CFilterDef def(FilterText('O', {{0, 4, "An*"}, {1, 8, ""}, {2, 1, "3/4/2015"}, {3, 7, ""}, {4, 8, "junk"},
                                    {11, 1, "3"}, {57, 1, "x"}}));
    const QString before = def.GetFilterString();
    CFilterResultArray rows;
    rows.push_back(Row(1, 0, "a", 1));
    CFilterDlg dialog(&def, &rows, closed, g_env->Calculator(), sink);
    EXPECT_EQ(S(dialog.SwitchBox()->text()), "Switch Filter off");
    EXPECT_EQ(dialog.OperatorCombo(0)->currentData().toInt(), 4);
    EXPECT_EQ(S(dialog.ValueEdit(0)->text()), "An*");
    EXPECT_EQ(dialog.DateEdit(2)->date(), QDate(2015, 3, 4));
    EXPECT_EQ(dialog.OperatorCombo(3)->currentData().toInt(), 7);
    EXPECT_EQ(dialog.FieldCombo(5)->currentData().toInt(), 11);
    EXPECT_EQ(dialog.FieldCombo(6)->currentData().toInt(), 5); // not offered: the first field
    EXPECT_EQ(dialog.OperatorCombo(6)->currentData().toInt(), 8);
    EXPECT_EQ(S(dialog.AgeUnitCombo()->currentText()), "Year(s)");
    EXPECT_EQ(S(dialog.WeightUnitCombo()->currentText()), "Pound");
    EXPECT_TRUE(dialog.OperatorCombo(8)->isEnabled());

    // The button names what the next click will do, so it reads "off" while the filter is on.
    // Switching off disables the operators and dates but leaves the units selectable. None of this
    // reaches the definition unless the dialog is accepted.
    dialog.SwitchBox()->click();
    EXPECT_EQ(S(dialog.SwitchBox()->text()), "Switch Filter on");
    EXPECT_FALSE(dialog.OperatorCombo(0)->isEnabled());
    EXPECT_FALSE(dialog.DateEdit(4)->isEnabled());
    EXPECT_TRUE(dialog.AgeUnitCombo()->isEnabled());
    dialog.reject();
    EXPECT_EQ(def.GetFilterString(), before);
    EXPECT_EQ(rows.size(), size_t(1));
    EXPECT_TRUE(sink.Texts().isEmpty());
}

TEST(FilterDialog, OkEncodesTheRowsAndAFailureKeepsTheDialogOpen)
{
    QString why;
    CHybridDatabase *db = g_env->Fixture(Backend::File, why);
    ASSERT_TRUE(db) << S(why);
    CRecordingMessageSink sink;
    CFilterDef def(QLatin1String(CFilterDef::kDefaultFilterString));
    CFilterResultArray rows;
    {
        CFilterDlg dialog(&def, &rows, *db, g_env->Calculator(), sink);
        EXPECT_FALSE(dialog.OperatorCombo(0)->isEnabled());
        dialog.SwitchBox()->click();
        // Finds the entry by its operator number, since a position in the combo box need not equal
        // that number.
        dialog.OperatorCombo(1)->setCurrentIndex(dialog.OperatorCombo(1)->findData(4));
        dialog.ValueEdit(1)->setText(QStringLiteral("smith*"));
        dialog.LengthUnitCombo()->setCurrentIndex(dialog.LengthUnitCombo()->findData(0));
        // Accepting encodes the rows into the definition and applies the filter at once, so the
        // results are already filled when the dialog closes.
        dialog.accept();
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    }
    EXPECT_EQ(def.m_bEnabled, 1);
    EXPECT_EQ(def.m_nLengthUnit, 0);
    EXPECT_TRUE(def.GetFilterString().contains(QLatin1String("BE16smith*")));
    // Flags of 1 + 2 + 24 = 27 give 'K'. Compared with 'O', the length bit worth 4 is missing.
    EXPECT_TRUE(def.GetFilterString().startsWith(QLatin1Char('K'))); // on, pounds, centimetres, years
    EXPECT_EQ(Keys(rows), (std::vector<Key>{{0, 0}, {0, 1}, {2, 0}}));

    CHybridDatabase closed;
    CFilterDlg dialog(&def, &rows, closed, g_env->Calculator(), sink);
    dialog.accept();
    // When the filter cannot be applied, the dialog is not accepted, so the user can correct it;
    // its switch follows the definition to off, and the old results are gone.
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(S(sink.Last()), "Please connect to a database!");
    EXPECT_EQ(def.m_bEnabled, 0);
    EXPECT_FALSE(dialog.SwitchBox()->isChecked());
    EXPECT_TRUE(rows.empty());
}

TEST(FilterDialogState, EncodedTextFitsTheSetting)
{
    CFilterDlgState state;
    state.m_bOn = true;
    for (int row = 0; row < CFilterDlgState::kRows; ++row) {
        state.m_rows[row].op = 1;
        // Far longer than a value may be, so encoding has to shorten each one to its limit and
        // keep the whole text within the 259 characters checked below.
        state.m_rows[row].value = QString(200, QLatin1Char('9'));
    }
    state.m_rows[2].value = state.m_rows[4].value = QStringLiteral("12/31/2020");
    const QString text = state.Encode();
    EXPECT_LE(text.size(), 259);
    CFilterDlgState back;
    back.Load(text);
    EXPECT_EQ(S(back.m_rows[0].value), std::string(CFilterDlgState::kMaxNameLength, '9'));
    EXPECT_EQ(S(back.m_rows[8].value), std::string(CFilterDlgState::kMaxNumberLength, '9'));
    EXPECT_EQ(S(back.m_rows[4].value), "12/31/2020");
    // The gender row takes no value, so the digits put into it are dropped.
    EXPECT_EQ(S(back.m_rows[3].value), "");
    EXPECT_EQ(S(CFilterDlgState().Encode()), CFilterDef::kDefaultFilterString);
}
} // namespace
