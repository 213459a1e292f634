// The database wrapper over ODBC against a real PostgreSQL server (psqlODBC), started by the
// test fixture. Without that server these tests fail and say why.
#include "DatabaseSuite.h"

#include <QFile>
#include <QProcessEnvironment>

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
