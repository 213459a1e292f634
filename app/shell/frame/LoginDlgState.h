#pragma once
// The values and checks of the "Connect to a database" dialog: a local database file or an
// ODBC data source with login and password, and whether to reconnect at start-up. It reads
// its start values from the settings and writes them back when the dialog closes; the
// password goes only to the password store, and only when reconnecting to ODBC is asked.

#include <QString>

class CPasswordStore;

class CLoginDlgState
{
public:
    // The dialog's start: the file, login and data source from the settings; the password
    // empty and the reconnect box unticked every time; an empty file becomes `defaultFile`.
    void Load(const QString &defaultFile);

    // Whether the controls of each choice are enabled.
    bool FileControlsEnabled() const { return m_nAccessChosen != 0; }
    bool OdbcControlsEnabled() const { return m_nAccessChosen == 0; }

    // The check of "OK": false with `error` set when the choice cannot be used (an empty
    // file name; a data source name or login the connection text cannot hold).
    bool Validate(QString &error) const;

    // The dialog closes (whichever button): DATAFILE, USERID, ODBCDSN and STARTUP are written;
    // the password is kept in `passwords` when reconnecting to ODBC is asked, else forgotten.
    // Returns false when a password to keep could not be kept (no keyring answered).
    bool Store(CPasswordStore &passwords) const;

    QString m_strLogin;
    QString m_strPassword;
    QString m_strDataSource;
    int m_nAccessChosen = 0; // 1 = database file, 0 = ODBC data source; the caller presets it
    int m_bReconnect = 0;
    QString m_strFile;
};
