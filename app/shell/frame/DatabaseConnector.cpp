/*
 * Opens the records database from a file or an ODBC data source, at start-up or on command. Both
 * ways first make the open attempt, then call OnConnected, which asks the database whether it is
 * open and tells the host. When the automatic attempt fails, ConnectAtStartup goes on to the
 * dialog in OnConnect.
 */
#include "shell/frame/DatabaseConnector.h"

#include "Version.h"
#include "records/HybridDatabase.h"
#include "records/RecordsSchema.h"
#include "shell/frame/LoginDlgState.h"
#include "shell/MessageSink.h"
#include "shell/SettingsStore.h"

#include <QFileInfo>

CDatabaseConnector::CDatabaseConnector(CHybridDatabase &db, CMessageSink &sink, CPasswordStore &passwords,
                                       CConnectHost &host, const QString &programFolder)
    : m_db(db), m_sink(sink), m_passwords(passwords), m_host(host), m_programFolder(programFolder)
{
}

QString CDatabaseConnector::DefaultDatabaseFile() const
{
    return DefaultDatabasePath();
}

void CDatabaseConnector::OpenFile(const QString &path)
{
    // The current database is closed before the new attempt, so a failure below does not go back
    // to it.
    m_db.Close();
    m_db.m_bUseDao = 1;
    // Only the default database is ever made; a file the user named must exist.
    if (QFileInfo(path).absoluteFilePath() == QFileInfo(DefaultDatabaseFile()).absoluteFilePath()) {
        QString error;
        if (!EnsureDefaultDatabase(SchemaScriptPath(m_programFolder), &error)) {
            m_sink.MessageBox(QStringLiteral("Couldn't open database--Exception: ") + error, MB_OK | MB_ICONERROR);
            return;
        }
    }
    // The outcome is not returned; the caller learns it from OnConnected, which checks IsOpen.
    m_db.Open(path, &m_sink);
}

bool CDatabaseConnector::OpenOdbc(const QString &dsn, const QString &login, const QString &password, bool showRefusal)
{
    m_db.Close();
    m_db.m_bUseDao = 0;
    QString connect, error;
    if (!CHybridDatabase::ComposeOdbcConnectString(dsn, login, password, connect, &error)) {
        if (showRefusal)
            m_sink.MessageBox(error, MB_OK | MB_ICONWARNING);
        return false;
    }
    m_db.Open(connect, &m_sink);
    // True means that the names were accepted and an open was tried, not that it succeeded.
    return true;
}

void CDatabaseConnector::ConnectAtStartup()
{
    quint32 startup = 0;
    // STARTUP packs two choices: a nonzero high word asks for automatic connection, and the low
    // word picks the data source (0) or the file. 0x00010001 opens the file, 0x00010000 the data
    // source, and 0x00000001 or no stored value leads to the dialog.
    if (!ReadSettingDword(QLatin1String(SettingName::STARTUP), startup) || SettingHighWord(startup) == 0) {
        OnConnect();
        return;
    }
    if (SettingLowWord(startup) == 0) {
        const QString login = ReadSettingString(QLatin1String(SettingName::USERID));
        const QString dsn = ReadSettingString(QLatin1String(SettingName::ODBCDSN));
        const QString password = ReadOdbcPassword(m_passwords);
        // Refused names stay silent here, as the failed check below brings up the dialog anyway.
        OpenOdbc(dsn, login, password, false);
        if (!OnConnected(dsn, false))
            OnConnect();
        return;
    }
    QString path = ReadSettingString(QLatin1String(SettingName::DATAFILE));
    // A stored file that has since been moved or deleted gives way to the default file, which
    // OpenFile can create.
    if (path.isEmpty() || !QFileInfo::exists(path))
        path = DefaultDatabaseFile();
    OpenFile(path);
    if (!OnConnected(path, false))
        OnConnect();
}

void CDatabaseConnector::OnConnect()
{
    CLoginDlgState state;
    quint32 startup = 0;
    state.m_nAccessChosen = ReadSettingDword(QLatin1String(SettingName::STARTUP), startup) ? SettingLowWord(startup) : 0;
    state.Load(DefaultDatabaseFile());
    const int result = m_host.RunConnectDialog(state);
    // The dialog's closing stores the choice whichever button closed it.
    if (!state.Store(m_passwords))
        m_sink.MessageBox(QStringLiteral("The password could not be kept because no keyring answered. "
                                         "Please type it when you connect next time."),
                          MB_OK | MB_ICONINFORMATION);
    // Cancelling leaves the present connection untouched, since closing it is left to OpenFile and
    // OpenOdbc.
    if (result != IDOK)
        return;
    if (state.m_nAccessChosen) {
        m_host.SetStatusText(QStringLiteral("Connecting to ") + state.m_strFile);
        OpenFile(state.m_strFile);
        OnConnected(state.m_strFile, true);
    } else {
        m_host.SetStatusText(QStringLiteral("Connecting to ") + state.m_strDataSource);
        OpenOdbc(state.m_strDataSource, state.m_strLogin, state.m_strPassword, true);
        OnConnected(state.m_strDataSource, true);
    }
}

int CDatabaseConnector::OnConnected(const QString &name, bool showFailure)
{
    if (!m_db.IsOpen()) {
        if (showFailure)
            m_sink.MessageBox(QStringLiteral("Can not open the database - ") + name, MB_OK);
        // The 0 makes ConnectAtStartup fall back to the dialog; the host is not called, so its
        // title and panes stay as they were.
        return 0;
    }
    m_host.DatabaseOpened(name);
    m_host.SetWindowTitle(QStringLiteral(NG_PRODUCT_NAME " - Connected to ") + name);
    return 1;
}
