// The database wrapper over ODBC against a real PostgreSQL server (psqlODBC), started by the
// test fixture. Without that server these tests fail and say why.
#include "DatabaseSuite.h"

#include "entry/InputWndCommon.h"
#include "entry/InputWndState.h"
#include "shell/MessageSink.h"

#include <QFile>
#include <QProcessEnvironment>

#include <atomic>
#include <chrono>
#include <thread>

namespace {
QString Env(const char *name)
{
    return qEnvironmentVariable(name);
}

// Why the server is not reachable, or empty when the fixture has set everything up.
QString MissingServer()
{
    if (Env("NG_PGTEST_DSN").isEmpty() || Env("ODBCINI").isEmpty())
        return QStringLiteral("the PostgreSQL test server was not set up: run these tests through ctest, "
                              "whose fixture records_pgtest_start starts it (tools/pgtest/start.sh)");
    if (!QFile::exists(Env("ODBCINI")))
        return QStringLiteral("the test server's data source file %1 is missing: records_pgtest_start failed "
                              "(see its output)").arg(Env("ODBCINI"));
    return QString();
}

bool Connect(CHybridDatabase &db, const QString &login, const QString &password, QString &why)
{
    why = MissingServer();
    if (!why.isEmpty())
        return false;
    QString connect;
    if (!CHybridDatabase::ComposeOdbcConnectString(Env("NG_PGTEST_DSN"), login, password, connect, &why))
        return false;
    db.m_bUseDao = 0;
    const bool ok = db.Open(connect);
    why = db.LastError();
    return ok;
}

class CPostgresBackend : public CDatabaseBackend
{
public:
    const char *Name() const override { return "PostgreSQL over ODBC"; }
    bool OpenFresh(CHybridDatabase &db, QString &why) override
    {
        if (!OpenAgain(db, why))
            return false;
        try {
            for (const char *table : {"persons", "records", "contactinfo", "motor_milestones", "chart_data", "FieldDes", "mm_away"})
                db.ExecuteSQL(QStringLiteral("drop table if exists %1").arg(QLatin1String(table)));
        } catch (const CDBException &e) {
            why = e.Message();
            return false;
        }
        return RunSchemaScript(db, QStringLiteral(NG_TEST_DATA_DIR "schema.sql"), &why);
    }
    bool OpenAgain(CHybridDatabase &db, QString &why) override
    {
        return Connect(db, Env("NG_PGTEST_USER"), Env("NG_PGTEST_PASSWORD"), why);
    }
};
} // namespace

CDatabaseBackend &TestBackend()
{
    static CPostgresBackend backend;
    return backend;
}

TEST(OdbcLogin, PasswordWithBracesSemicolonsAndQuotesLogsIn)
{
    CHybridDatabase admin;
    QString why;
    ASSERT_TRUE(TestBackend().OpenAgain(admin, why)) << why.toStdString();
    const QString hostile = QStringLiteral("a}b;c{d%1'e=f PWD={x}");
    QString quoted = hostile;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    // Role passwords cannot be bound parameters; this literal is the test's own.
    admin.ExecuteSQL(QStringLiteral("drop role if exists ngnurse"));
    admin.ExecuteSQL(QStringLiteral("create role ngnurse login password '") + quoted + QLatin1Char('\''));

    CHybridDatabase nurse;
    ASSERT_TRUE(Connect(nurse, QStringLiteral("ngnurse"), hostile, why)) << why.toStdString();
    CHybridRecordset rs(&nurse);
    rs.Open(QStringLiteral("select current_user"));
    EXPECT_EQ(rs.GetString(0), QStringLiteral("ngnurse"));
    rs.Close();
    nurse.Close();

    // The same text with one character changed is refused by the server.
    EXPECT_FALSE(Connect(nurse, QStringLiteral("ngnurse"), hostile.left(hostile.size() - 1), why));
    EXPECT_FALSE(nurse.IsOpen());
    EXPECT_TRUE(why.contains(QStringLiteral("password authentication failed"))) << why.toStdString();
    // Without the password part: the login alone must not be enough.
    EXPECT_FALSE(Connect(nurse, QStringLiteral("ngnurse"), QString(), why));
    admin.ExecuteSQL(QStringLiteral("drop role ngnurse"));
}

TEST(OdbcLogin, FailuresShowTheEngineMessage)
{
    const QString missing = MissingServer();
    ASSERT_TRUE(missing.isEmpty()) << missing.toStdString();
    CHybridDatabase db;
    CRecordingMessageSink sink;
    QString connect;
    ASSERT_TRUE(CHybridDatabase::ComposeOdbcConnectString(QStringLiteral("no_such_source"), QStringLiteral("x"),
                                                          QStringLiteral("y"), connect));
    db.m_bUseDao = 0;
    EXPECT_FALSE(db.Open(connect, &sink));
    EXPECT_FALSE(db.IsOpen());
    ASSERT_EQ(sink.Texts().size(), 1);
    EXPECT_TRUE(sink.Last().startsWith(QStringLiteral("Couldn't open database--Exception: ")));
    EXPECT_GT(sink.Last().size(), 40);
}

// Requery on the server's prepared statement: new values, rows written in between.
TEST_F(DatabaseSuite, RequeryOverOdbcRunsThePreparedStatementWithNewValues)
{
    InsertPerson(0, QStringLiteral("Ann"));
    InsertEntry(0, 0);
    InsertEntry(0, 1);
    CHybridRecordset rs(&m_db);
    rs.Open(QStringLiteral("select entryid from records where personid = ? order by entryid"), {0});
    EXPECT_EQ(rs.GetRecordCount(), 2);
    ASSERT_EQ(rs.Requery({1}), 1);
    EXPECT_TRUE(rs.IsEOF());
    InsertPerson(1, QStringLiteral("Bo"));
    InsertEntry(1, 4);
    ASSERT_EQ(rs.Requery({1}), 1);
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetLong(0), 4);
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
    ASSERT_EQ(rs.Requery({0}), 1);
    EXPECT_EQ(rs.GetRecordCount(), 2);
    m_db.Close();
    EXPECT_EQ(rs.Requery({0}), 0);
}

// Two workstations on one server: both read the same largest id, the later insert fails on the
// key, and the save reads the largest id again instead of failing.
TEST_F(DatabaseSuite, NewIdTakenByAnotherConnectionIsTriedAgain)
{
    InsertPerson(0, QStringLiteral("Ann"));
    CHybridDatabase other; // the second workstation
    QString why;
    ASSERT_TRUE(TestBackend().OpenAgain(other, why)) << why.toStdString();
    const QString insert = QStringLiteral("insert into persons (personid, ssn_or_other_id, fname, lname, birthday, "
                                          "gender, race, gestational_age, father_height, mother_height) values "
                                          "(?, '', ?, '', ?, 1, '', -1, -1, -1)");
    int runs = 0;
    long id = -1;
    RunWithNewIds(
        [&] {
            ++runs;
            CHybridTransaction transaction(m_db);
            id = NextPersonId(m_db);
            if (runs == 1) // the other workstation saves between our read and our insert
                other.ExecuteSQL(insert, {int(id), QStringLiteral("Other"), QDate(2020, 1, 1)});
            m_db.ExecuteSQL(insert, {int(id), QStringLiteral("Mine"), QDate(2020, 1, 1)});
            transaction.Commit();
        },
        [&] { return PersonIdExists(m_db, id); });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(id, 2);
    CHybridRecordset rs(&other);
    rs.Open(QStringLiteral("select personid, fname from persons order by personid"));
    QStringList rows;
    for (; !rs.IsEOF(); rs.MoveNext())
        rows << QString::number(rs.GetLong(0)) + QLatin1Char(' ') + rs.GetString(1);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("0 Ann"), QStringLiteral("1 Other"), QStringLiteral("2 Mine")}));

    // A failure that is not a taken id, and one that keeps coming back, are not hidden.
    runs = 0;
    EXPECT_THROW(RunWithNewIds(
                     [&] {
                         ++runs;
                         m_db.ExecuteSQL(QStringLiteral("insert into no_such_table values (1)"));
                     },
                     [&] { return PersonIdExists(m_db, 99); }),
                 CDBException);
    EXPECT_EQ(runs, 1);
    runs = 0;
    EXPECT_THROW(RunWithNewIds(
                     [&] {
                         ++runs;
                         CHybridTransaction transaction(m_db);
                         m_db.ExecuteSQL(insert, {0, QStringLiteral("Again"), QDate(2020, 1, 1)});
                         transaction.Commit();
                     },
                     [&] { return PersonIdExists(m_db, 0); }),
                 CDBException);
    EXPECT_EQ(runs, kNewIdAttempts);
}

namespace {
// Scores nothing: the save's ids are what is tested.
class CNoScores : public CInputCalculator
{
public:
    unsigned long GetChartType() const override { return m_type; }
    void SetChartType(unsigned long type) override { m_type = type; }
    int GetWeightZcodeForAge(double &, double, double, int) override { return 0; }
    int GetHeightZcodeForAge(double &, double, double, int) override { return 0; }
    int GetHCZcodeForAge(double &, double, double, int) override { return 0; }
    int GetBMIZcodeForAge(double &, double, double, int) override { return 0; }
    int GetWeightZcodeForHeight(double &, double, double, double, int) override { return 0; }
    double GetWaistPercentile(double, double, int, int) override { return -1; }
    double GetSBPPercentile(bool, double, double, double, int) override { return -1; }
    double GetDBPPercentile(bool, double, double, double, int) override { return -1; }
    void EvaluateNutritionStatus(CEntryItemData *, int, int) override {}
    unsigned long m_type = 1;
};
} // namespace

// "Calculate and Save" of a new person while another workstation's save of the same id is
// still open: the insert waits for it, fails on the key once it commits, and the save takes
// the next id.
TEST_F(DatabaseSuite, NewPersonSavedWhileAnotherWorkstationSavesTakesTheNextId)
{
    InsertPerson(0, QStringLiteral("Ann"));
    std::atomic<bool> inserted{false}, sawWait{false}, done{false};
    QString otherError;
    std::thread otherWorkstation([&] {
        // Connections of its own thread: the workstation, and a watcher outside its transaction
        // (inside one the server's activity view would not change).
        CHybridDatabase other, watcher;
        QString why;
        if (!TestBackend().OpenAgain(other, why) || !TestBackend().OpenAgain(watcher, why)) {
            otherError = why;
            inserted = done = true;
            return;
        }
        try {
            CHybridTransaction transaction(other);
            other.ExecuteSQL(QStringLiteral("insert into persons (personid, ssn_or_other_id, fname, lname, birthday, "
                                            "gender, race, gestational_age, father_height, mother_height) values "
                                            "(1, '', 'Other', '', ?, 1, '', -1, -1, -1)"),
                             {QDate(2020, 1, 1)});
            inserted = true;
            // Commit only once the first workstation's insert waits for this row.
            for (int i = 0; i < 500 && !sawWait; ++i) {
                CHybridRecordset rs(&watcher);
                rs.Open(QStringLiteral("select count(*) from pg_stat_activity where wait_event_type = 'Lock' "
                                       "and datname = current_database()"));
                sawWait = !rs.IsEOF() && rs.GetLong(0) > 0;
                rs.Close();
                if (!sawWait)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            transaction.Commit();
        } catch (const CDBException &e) {
            otherError = e.Message();
        }
        done = true;
    });
    while (!inserted)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));

    CInputWndState pane;
    pane.m_firstName = QStringLiteral("Mine");
    pane.m_age = QStringLiteral("2");
    CNoScores calculator;
    CRecordingMessageSink sink;
    const int saved = pane.CalculateAndSave(m_db, calculator, sink, nullptr);
    otherWorkstation.join();
    ASSERT_TRUE(otherError.isEmpty()) << otherError.toStdString();
    EXPECT_TRUE(sawWait) << "the save did not wait for the other workstation's row";
    EXPECT_EQ(saved, 1) << sink.Last().toStdString();
    EXPECT_TRUE(sink.Texts().isEmpty()) << sink.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pane.m_personId, 2);
    CHybridRecordset rs(&m_db);
    rs.Open(QStringLiteral("select fname from persons where personid = 2"));
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetString(0), QStringLiteral("Mine"));
    rs.Close();
    rs.Open(QStringLiteral("select count(*) from records where personid = 2"));
    EXPECT_EQ(rs.GetLong(0), 1);
}
