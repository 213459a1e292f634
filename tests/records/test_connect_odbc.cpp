// Reconnecting to an ODBC data source at start-up, against the test PostgreSQL server: the
// stored login and data source with the password from the password store.
#include "records/HybridDatabase.h"
#include "records/HybridRecordset.h"
#include "shell/frame/DatabaseConnector.h"
#include "shell/frame/LoginDlgState.h"
#include "shell/MessageSink.h"
#include "shell/PasswordStore.h"
#include "shell/SettingsSandbox.h"
#include "shell/SettingsStore.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {
// Stands in for the user and the main window: it cancels the dialog at once, so a fallback ends
// unconnected instead of waiting for input, and it keeps the reported name and title for the tests
// to compare.
class CHost : public CConnectHost
{
public:
    int RunConnectDialog(CLoginDlgState &) override { ++m_dialogRuns; return IDCANCEL; }
    void SetStatusText(const QString &) override {}
    void DatabaseOpened(const QString &name) override { m_opened = name; }
    void SetWindowTitle(const QString &title) override { m_title = title; }
    int m_dialogRuns = 0;
    QString m_opened, m_title;
};

class OdbcStartup : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp keeps GoogleTest from running the test body, so a missing
        // server shows up as this one message and not as a string of connection errors.
        ASSERT_FALSE(qEnvironmentVariable("NG_PGTEST_DSN").isEmpty())
            << "the PostgreSQL test server was not set up: run this test through ctest (fixture records_pgtest_start)";
        ASSERT_TRUE(QFile::exists(qEnvironmentVariable("ODBCINI")))
            << "the test server's data source is missing: records_pgtest_start failed (see its output)";
        WriteSettingDword(QLatin1String(SettingName::STARTUP), PackSettingWords(1, 0));
        WriteSettingString(QLatin1String(SettingName::ODBCDSN), qEnvironmentVariable("NG_PGTEST_DSN"));
        WriteSettingString(QLatin1String(SettingName::USERID), qEnvironmentVariable("NG_PGTEST_USER"));
    }
    // Members are built in this order and destroyed in reverse. The connector is handed the four
    // objects above it, so it has to stay last.
    CSettingsSandbox m_sandbox;
    CHybridDatabase m_db;
    CRecordingMessageSink m_sink;
    CMemoryPasswordStore m_passwords;
    CHost m_host;
    CDatabaseConnector m_connector{m_db, m_sink, m_passwords, m_host, QStringLiteral(NG_TEST_PROGRAM_DIR)};
};
} // namespace

TEST_F(OdbcStartup, StoredChoiceConnectsWithoutTheDialog)
{
    // The password must be stored before ConnectAtStartup; this line is the only difference in
    // set-up from the fallback test below.
    ASSERT_TRUE(StoreOdbcPassword(m_passwords, qEnvironmentVariable("NG_PGTEST_PASSWORD")));
    m_connector.ConnectAtStartup();
    EXPECT_EQ(m_host.m_dialogRuns, 0);
    ASSERT_TRUE(m_db.IsOpen()) << m_db.LastError().toStdString();
    EXPECT_EQ(m_host.m_opened, qEnvironmentVariable("NG_PGTEST_DSN"));
    EXPECT_EQ(m_host.m_title, QStringLiteral("NovaGauge Pro - Connected to ") + qEnvironmentVariable("NG_PGTEST_DSN"));
    CHybridRecordset rs(&m_db);
    // Asking the server who is logged in shows that the stored user id really reached it, which
    // the local open flag cannot.
    rs.Open(QStringLiteral("select current_user"));
    EXPECT_EQ(rs.GetString(0), qEnvironmentVariable("NG_PGTEST_USER"));
    EXPECT_TRUE(m_sink.Texts().isEmpty());
}

TEST_F(OdbcStartup, MissingPasswordFallsBackToTheDialog)
{
    // No keyring kept the password: the server refuses, and the user is asked.
    m_connector.ConnectAtStartup();
    EXPECT_FALSE(m_db.IsOpen());
    EXPECT_EQ(m_host.m_dialogRuns, 1);
    // The number of messages is left open; what matters is that none of them shows the password.
    for (const QString &text : m_sink.Texts())
        EXPECT_FALSE(text.contains(qEnvironmentVariable("NG_PGTEST_PASSWORD")));
}
