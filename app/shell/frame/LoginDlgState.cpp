/*
 * Loads, checks and stores the values behind the connection dialog. Load leaves m_nAccessChosen as
 * the caller set it, and that choice decides which check Validate runs and whether Store may keep
 * a password.
 */
#include "shell/frame/LoginDlgState.h"

#include "records/HybridDatabase.h"
#include "shell/SettingsStore.h"

void CLoginDlgState::Load(const QString &defaultFile)
{
    m_strFile = ReadSettingString(QLatin1String(SettingName::DATAFILE));
    m_strLogin = ReadSettingString(QLatin1String(SettingName::USERID));
    m_strDataSource = ReadSettingString(QLatin1String(SettingName::ODBCDSN));
    m_strPassword.clear();
    m_bReconnect = 0;
    if (m_strFile.isEmpty())
        m_strFile = defaultFile;
}

bool CLoginDlgState::Validate(QString &error) const
{
    if (m_nAccessChosen) {
        if (m_strFile.trimmed().isEmpty()) {
            error = QStringLiteral("Please choose a database file.");
            return false;
        }
        return true;
    }
    // The composed text is discarded; composing it serves only as the check, and a failure fills
    // error.
    QString connect;
    return CHybridDatabase::ComposeOdbcConnectString(m_strDataSource, m_strLogin, m_strPassword, connect, &error);
}

bool CLoginDlgState::Store(CPasswordStore &passwords) const
{
    WriteSettingString(QLatin1String(SettingName::DATAFILE), m_strFile);
    WriteSettingString(QLatin1String(SettingName::USERID), m_strLogin);
    WriteSettingString(QLatin1String(SettingName::ODBCDSN), m_strDataSource);
    // With the file backend chosen, keep is false even if reconnecting is ticked, so an empty
    // password is passed on.
    const bool keep = m_bReconnect && !m_nAccessChosen;
    const bool kept = StoreOdbcPassword(passwords, keep ? m_strPassword : QString());
    WriteSettingDword(QLatin1String(SettingName::STARTUP), PackSettingWords(m_bReconnect ? 1 : 0, m_nAccessChosen ? 1 : 0));
    return kept;
}
