// Connecting: the Connect dialog's state and widget, the start-up rules and the work after
// an open attempt, on database files in a sandbox (settings and data folder).
#include "records/HybridDatabase.h"
#include "records/RecordsSchema.h"
#include "shell/frame/DatabaseConnector.h"
#include "shell/frame/LoginDlg.h"
#include "shell/frame/LoginDlgState.h"
#include "shell/MessageSink.h"
#include "shell/PasswordStore.h"
#include "shell/SettingsSandbox.h"
#include "shell/SettingsStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

namespace {
// Takes the main window's place for the connector. A dialog run is answered by m_dialog, which
// edits the state in place and returns the button code, while the status, title and opened names
// are kept for the tests to compare.
class CFakeHost : public CConnectHost
{
public:
    int RunConnectDialog(CLoginDlgState &state) override
    {
        ++m_dialogRuns;
        // Copied before m_dialog edits the state, so m_seen holds what the connector offered, not
        // what the test answered.
        m_seen = state;
        // A test that sets no m_dialog gets a cancelled dialog.
        return m_dialog ? m_dialog(state) : IDCANCEL;
    }
    void SetStatusText(const QString &text) override { m_status = text; }
    // Names are appended, so a second open would show as a second element, while status and title
    // keep just the last text.
    void DatabaseOpened(const QString &name) override { m_opened.append(name); }
    void SetWindowTitle(const QString &title) override { m_title = title; }

    std::function<int(CLoginDlgState &)> m_dialog;
    int m_dialogRuns = 0;
    CLoginDlgState m_seen;
    QString m_status, m_title;
    QStringList m_opened;
};

// Google Test builds a new fixture object for each test, so the sandbox, database, sink, passwords
// and host start fresh. The QApplication is shared by the whole suite.
class Connecting : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // QApplication keeps references to argc and argv for its whole life, so they have to be
        // static. The object is left alive until the process ends.
        static int argc = 1;
        static char name[] = "test_connect";
        static char *argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("Quarrow"));
        QCoreApplication::setApplicationName(QStringLiteral("NovaGauge Pro"));
    }
    QString MakeDatabase(const QString &name)
    {
        const QString path = m_sandbox.Folder() + QLatin1Char('/') + name;
        // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
        // function that returns one. On failure the path still comes back and the test goes on.
        EXPECT_TRUE(CreateDatabaseFile(path, QStringLiteral(NG_TEST_DATA_DIR "schema.sql")));
        return path;
    }
    // Reads the raw start-up setting: the reconnect choice is in the high word and the access kind
    // (0 ODBC, 1 file) in the low word. Reconnecting to a file is thus 0x00010001.
    quint32 Startup()
    {
        // A start value no test expects, so a read that leaves v untouched can't pass for a stored
        // 0.
        quint32 v = 0xDEAD;
        ReadSettingDword(QLatin1String(SettingName::STARTUP), v);
        return v;
    }

    // Declared first, so it is built before the other members and destroyed after them. The
    // database files the tests open lie in its folder.
    CSettingsSandbox m_sandbox;
    CHybridDatabase m_db;
    CRecordingMessageSink m_sink;
    CMemoryPasswordStore m_passwords;
    CFakeHost m_host;
    // Has to stay below the members its initializer takes, as members are built in the order of
    // declaration.
    CDatabaseConnector m_connector{m_db, m_sink, m_passwords, m_host, QStringLiteral(NG_TEST_PROGRAM_DIR)};
};
} // namespace

TEST_F(Connecting, FirstRunOpensTheDialogAndCancelStillStoresTheChoice)
{
    // The new sandbox holds no start-up setting, so the connector has to ask. The host then
    // cancels, as m_dialog is not set.
    m_connector.ConnectAtStartup();
    EXPECT_EQ(m_host.m_dialogRuns, 1);
    EXPECT_EQ(m_host.m_seen.m_nAccessChosen, 0);
    EXPECT_TRUE(m_host.m_seen.OdbcControlsEnabled());
    EXPECT_EQ(m_host.m_seen.m_strFile, DefaultDatabasePath());
    EXPECT_FALSE(m_db.IsOpen());
    EXPECT_EQ(Startup(), 0u);
    EXPECT_EQ(ReadSettingString(QLatin1String(SettingName::DATAFILE)), DefaultDatabasePath());
    EXPECT_TRUE(m_sink.Texts().isEmpty());
}

TEST_F(Connecting, ReconnectToAFileOpensItAtTheNextStart)
{
    // The name holds characters that matter in connection texts, SQL quoting and QString::arg, and
    // the path still has to reach the status, the title and the opened name unchanged.
    const QString path = MakeDatabase(QStringLiteral("clinic; 100% 'kids' %1.db"));
    m_host.m_dialog = [&](CLoginDlgState &s) {
        s.m_nAccessChosen = 1;
        s.m_bReconnect = 1;
        s.m_strFile = path;
        return int(IDOK);
    };
    m_connector.OnConnect();
    ASSERT_TRUE(m_db.IsOpen());
    EXPECT_EQ(m_host.m_status, QStringLiteral("Connecting to ") + path);
    EXPECT_EQ(m_host.m_title, QStringLiteral("NovaGauge Pro - Connected to ") + path);
    EXPECT_EQ(m_host.m_opened, QStringList{path});
    EXPECT_EQ(Startup(), 0x00010001u);

    // A second database, host and connector play the next program start. The stored settings carry
    // the choice over, as nothing in this test hands the path to them.
    CHybridDatabase next;
    CFakeHost nextHost;
    CDatabaseConnector startup(next, m_sink, m_passwords, nextHost, QStringLiteral(NG_TEST_PROGRAM_DIR));
    startup.ConnectAtStartup();
    EXPECT_EQ(nextHost.m_dialogRuns, 0);
    EXPECT_TRUE(next.IsOpen());
    EXPECT_EQ(nextHost.m_title, QStringLiteral("NovaGauge Pro - Connected to ") + path);
    EXPECT_TRUE(m_sink.Texts().isEmpty());
}

TEST_F(Connecting, StoredFileGoneFallsBackToTheDefaultDatabase)
{
    WriteSettingDword(QLatin1String(SettingName::STARTUP), 0x00010001);
    WriteSettingString(QLatin1String(SettingName::DATAFILE), m_sandbox.Folder() + QStringLiteral("/gone.db"));
    m_connector.ConnectAtStartup();
    // A stored file that is gone is replaced without asking, unlike a missing file named in the
    // dialog, which is reported as an error.
    EXPECT_EQ(m_host.m_dialogRuns, 0);
    ASSERT_TRUE(m_db.IsOpen());
    EXPECT_TRUE(QFileInfo(DefaultDatabasePath()).isFile());
    // Keeps the test honest about where it writes: the database created here must land in the
    // sandbox, not in the user's own data folder.
    EXPECT_TRUE(DefaultDatabasePath().startsWith(m_sandbox.Folder()));
    EXPECT_EQ(m_host.m_opened, QStringList{DefaultDatabasePath()});
    EXPECT_FALSE(QFileInfo::exists(m_sandbox.Folder() + QStringLiteral("/gone.db")));
}

TEST_F(Connecting, ANamedMissingFileIsNotCreated)
{
    const QString path = m_sandbox.Folder() + QStringLiteral("/typo.db");
    m_host.m_dialog = [&](CLoginDlgState &s) {
        s.m_nAccessChosen = 1;
        s.m_strFile = path;
        return int(IDOK);
    };
    m_connector.OnConnect();
    EXPECT_FALSE(m_db.IsOpen());
    EXPECT_FALSE(QFileInfo::exists(path));
    // The order counts: first the reason from the open attempt, then the summary naming the path.
    ASSERT_EQ(m_sink.Texts().size(), 2);
    EXPECT_TRUE(m_sink.Texts()[0].startsWith(QStringLiteral("Couldn't open database--Exception: ")));
    EXPECT_EQ(m_sink.Texts()[1], QStringLiteral("Can not open the database - ") + path);
    EXPECT_TRUE(m_host.m_title.isEmpty());
}

TEST_F(Connecting, ANewChoiceClosesTheOpenDatabaseFirst)
{
    const QString good = MakeDatabase(QStringLiteral("good.db"));
    m_host.m_dialog = [&](CLoginDlgState &s) {
        s.m_nAccessChosen = 1;
        s.m_strFile = good;
        return int(IDOK);
    };
    m_connector.OnConnect();
    ASSERT_TRUE(m_db.IsOpen());
    // The second choice is bound to fail, as missing.db is never created. A closed database
    // afterwards shows that good.db was given up before the new attempt and isn't restored when it
    // fails.
    m_host.m_dialog = [&](CLoginDlgState &s) {
        s.m_nAccessChosen = 1;
        s.m_strFile = m_sandbox.Folder() + QStringLiteral("/missing.db");
        return int(IDOK);
    };
    m_connector.OnConnect();
    EXPECT_FALSE(m_db.IsOpen());
    // Cancel leaves the connection as it was.
    m_host.m_dialog = nullptr;
    m_connector.OnConnect();
    EXPECT_FALSE(m_db.IsOpen());
}

TEST_F(Connecting, PasswordIsKeptOnlyForReconnectingToOdbc)
{
    // Answered with IDCANCEL, so no ODBC connection is tried, yet the choices are stored as after
    // OK.
    m_host.m_dialog = [&](CLoginDlgState &s) {
        s.m_nAccessChosen = 0;
        s.m_bReconnect = 1;
        s.m_strDataSource = QStringLiteral("clinic");
        s.m_strLogin = QStringLiteral("nurse");
        // A closing brace and a semicolon have a meaning in connection texts. The password store
        // has to give them back as typed, without any escaping.
        s.m_strPassword = QStringLiteral("p}w;d");
        return int(IDCANCEL);
    };
    m_connector.OnConnect();
    EXPECT_EQ(Startup(), 0x00010000u);
    EXPECT_EQ(ReadOdbcPassword(m_passwords), QStringLiteral("p}w;d"));
    EXPECT_EQ(ReadSettingString(QLatin1String(SettingName::ODBCDSN)), QStringLiteral("clinic"));
    EXPECT_EQ(ReadSettingString(QLatin1String(SettingName::USERID)), QStringLiteral("nurse"));

    m_host.m_dialog = [&](CLoginDlgState &s) {
        EXPECT_TRUE(s.m_strPassword.isEmpty()); // the dialog never shows a stored password
        // The reconnect box starts cleared although the run before stored it as set.
        EXPECT_EQ(s.m_bReconnect, 0);
        s.m_strPassword = QStringLiteral("typed");
        return int(IDCANCEL);
    };
    // Reconnect stays 0 this time, so the typed password isn't stored and the one from the first
    // run is removed as well.
    m_connector.OnConnect();
    EXPECT_EQ(Startup(), 0x00000000u);
    EXPECT_FALSE(m_passwords.Contains(QLatin1String(SettingName::ODBCPW)));
}

TEST_F(Connecting, NoKeyringTellsTheUserThePasswordWasNotKept)
{
    // Makes the store refuse to keep passwords, as on a system without a keyring.
    m_passwords.SetAvailable(false);
    m_host.m_dialog = [&](CLoginDlgState &s) {
        s.m_nAccessChosen = 0;
        s.m_bReconnect = 1;
        s.m_strDataSource = QStringLiteral("clinic");
        s.m_strPassword = QStringLiteral("secret");
        return int(IDCANCEL);
    };
    m_connector.OnConnect();
    ASSERT_EQ(m_sink.Texts().size(), 1);
    // The message must not repeat the password it failed to keep.
    EXPECT_FALSE(m_sink.Last().contains(QStringLiteral("secret")));
    // The reconnect choice is stored even though the password could not be.
    EXPECT_EQ(Startup(), 0x00010000u);
}

TEST_F(Connecting, RefusedDataSourceNameIsNotConnected)
{
    m_host.m_dialog = [&](CLoginDlgState &s) {
        s.m_nAccessChosen = 0;
        // A semicolon ends a value in an ODBC connection text, so the rest of this name would
        // count as a keyword of its own.
        s.m_strDataSource = QStringLiteral("clinic;DRIVER={x}");
        return int(IDOK);
    };
    m_connector.OnConnect();
    EXPECT_FALSE(m_db.IsOpen());
    ASSERT_EQ(m_sink.Texts().size(), 2);
    EXPECT_TRUE(m_sink.Texts()[0].contains(QStringLiteral("data source name")));
    EXPECT_EQ(m_sink.Texts()[1], QStringLiteral("Can not open the database - clinic;DRIVER={x}"));
}

TEST_F(Connecting, FailedOdbcStartupOpensTheDialogWithoutTheViewsMessage)
{
    WriteSettingDword(QLatin1String(SettingName::STARTUP), 0x00010000);
    WriteSettingString(QLatin1String(SettingName::ODBCDSN), QStringLiteral("no_such_source_anywhere"));
    m_connector.ConnectAtStartup();
    // A failed ODBC start falls back to the dialog, where a missing file falls back to the default
    // database.
    EXPECT_EQ(m_host.m_dialogRuns, 1);
    EXPECT_FALSE(m_db.IsOpen());
    // Other messages may appear here. Just the summary that follows an attempt made from the
    // dialog is ruled out.
    for (const QString &text : m_sink.Texts())
        EXPECT_FALSE(text.startsWith(QStringLiteral("Can not open the database")));
}

// A null expected text means the input has to be refused with an error message.
struct ComposeCase { const char *name; const char *dsn; const char *login; const char *password; const char *expected; };
class ComposeOdbc : public testing::TestWithParam<ComposeCase> {};
TEST_P(ComposeOdbc, ConnectionText)
{
    const ComposeCase &c = GetParam();
    QString connect, error;
    const bool ok = CHybridDatabase::ComposeOdbcConnectString(QString::fromUtf8(c.dsn), QString::fromUtf8(c.login),
                                                              QString::fromUtf8(c.password), connect, &error);
    if (c.expected) {
        EXPECT_TRUE(ok) << error.toStdString();
        EXPECT_EQ(connect, QString::fromUtf8(c.expected));
    } else {
        EXPECT_FALSE(ok);
        EXPECT_FALSE(error.isEmpty());
    }
}
// The password is wrapped in braces and a closing brace in it is doubled, so a}b{c becomes
// {a}}b{c}, while a semicolon inside needs no change. The data source and login are not wrapped,
// so the semicolons, brace and blank edge shown are refused. The case names become test names and
// must stay unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Texts, ComposeOdbc,
    testing::Values(
        ComposeCase{"plain", "clinic", "nurse", "pw", "DSN=clinic;UID=nurse;PWD={pw};"},
        ComposeCase{"passwordBraceDoubled", "clinic", "nurse", "a}b{c", "DSN=clinic;UID=nurse;PWD={a}}b{c};"},
        ComposeCase{"passwordSemicolonStaysInside", "clinic", "nurse", "x;UID=admin", "DSN=clinic;UID=nurse;PWD={x;UID=admin};"},
        ComposeCase{"emptyLoginAndPassword", "clinic", "", "", "DSN=clinic;UID=;PWD={};"},
        ComposeCase{"percentAndQuotes", "clinic", "o'neil", "%1 100%", "DSN=clinic;UID=o'neil;PWD={%1 100%};"},
        ComposeCase{"dsnSemicolon", "clinic;DRIVER=x", "nurse", "pw", nullptr},
        ComposeCase{"dsnBrace", "cli}nic", "nurse", "pw", nullptr},
        ComposeCase{"loginSemicolon", "clinic", "nurse;PWD=x", "pw", nullptr},
        ComposeCase{"loginBlankEdge", "clinic", " nurse", "pw", nullptr},
        ComposeCase{"emptyDsn", "", "nurse", "pw", nullptr},
        ComposeCase{"fileDsnText", "clinic", "nurse", "my.dsn", nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Connecting, DialogWidgetFollowsItsState)
{
    CLoginDlgState state;
    state.m_nAccessChosen = 0;
    // The sandbox has no stored file, so the default path passed in ends up in the file field.
    state.Load(QStringLiteral("/data/default.db"));
    CLoginDlg dlg(state, nullptr, &m_sink);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Connect to a database"));
    EXPECT_TRUE(dlg.m_odbcRadio->isChecked());
    EXPECT_TRUE(dlg.m_odbcGroup->isEnabled());
    EXPECT_FALSE(dlg.m_fileGroup->isEnabled());
    EXPECT_EQ(dlg.m_fileEdit->text(), QStringLiteral("/data/default.db"));
    EXPECT_EQ(dlg.m_passwordEdit->echoMode(), QLineEdit::Password);

    // A click on a radio button reaches the state at once, before the dialog is accepted.
    dlg.m_fileRadio->click();
    EXPECT_EQ(state.m_nAccessChosen, 1);
    EXPECT_TRUE(dlg.m_fileGroup->isEnabled());
    EXPECT_FALSE(dlg.m_odbcGroup->isEnabled());

    // Replaces the file picker, which would otherwise wait for a user.
    dlg.m_browse = [](QWidget *, const QString &) { return QStringLiteral("/picked/records.db"); };
    dlg.m_browseButton->click();
    EXPECT_EQ(dlg.m_fileEdit->text(), QStringLiteral("/picked/records.db"));

    dlg.m_odbcRadio->click();
    dlg.m_dataSourceEdit->setText(QStringLiteral("bad;name"));
    dlg.m_reconnect->setChecked(true);
    // Called directly, as exec would block. The result stays 0 until the input is accepted.
    dlg.accept();
    EXPECT_EQ(dlg.result(), 0); // refused: the dialog stays open
    EXPECT_EQ(m_sink.Texts().size(), 1);
    dlg.m_dataSourceEdit->setText(QStringLiteral("clinic"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(state.m_strDataSource, QStringLiteral("clinic"));
    EXPECT_EQ(state.m_bReconnect, 1);
    // The picked file is carried into the state even though ODBC is the chosen access.
    EXPECT_EQ(state.m_strFile, QStringLiteral("/picked/records.db"));
}
