#pragma once
// How the program connects to its records database: automatically at start-up from the
// stored choice, or through the "Connect to a database" dialog, and the work after an open
// attempt. The main view owns one and provides the host: the dialog run, the status text
// and what the view does once a database is open.

#include <QString>

class CHybridDatabase;
class CLoginDlgState;
class CMessageSink;
class CPasswordStore;

class CConnectHost
{
public:
    virtual ~CConnectHost() = default;
    // Runs the Connect dialog modally on `state`; returns IDOK or IDCANCEL.
    virtual int RunConnectDialog(CLoginDlgState &state) = 0;
    // "Connecting to ..." in the main window's status bar.
    virtual void SetStatusText(const QString &text) = 0;
    // After a successful open: the header page, a new person in the entry pane, the record
    // list reloaded with its first person selected.
    virtual void DatabaseOpened(const QString &name) = 0;
    virtual void SetWindowTitle(const QString &title) = 0;
};

class CDatabaseConnector
{
public:
    // `programFolder` holds data/schema.sql, the template of the default database.
    CDatabaseConnector(CHybridDatabase &db, CMessageSink &sink, CPasswordStore &passwords, CConnectHost &host,
                       const QString &programFolder);

    // The automatic connection of the start-up timer; falls back to the Connect command.
    void ConnectAtStartup();
    // The Connect command (32803): runs the dialog and connects as chosen.
    void OnConnect();
    // The work after an open attempt; 1 when the database is open.
    int OnConnected(const QString &name, bool showFailure);

    // The database file used when none is chosen: the default in the user's data folder.
    QString DefaultDatabaseFile() const;

private:
    // Opens the database file; the default file is first created from the template.
    void OpenFile(const QString &path);
    // Opens the data source; false (nothing opened) when the names are refused.
    bool OpenOdbc(const QString &dsn, const QString &login, const QString &password, bool showRefusal);

    CHybridDatabase &m_db;
    CMessageSink &m_sink;
    CPasswordStore &m_passwords;
    CConnectHost &m_host;
    QString m_programFolder;
};
