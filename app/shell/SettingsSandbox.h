#pragma once
// For tests: points the settings (user and system scope) and the writable data folders at a
// fresh temporary folder for the sandbox's lifetime, so a test never reads or changes the
// real user's settings or databases.

#include <QByteArray>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

class CSettingsSandbox
{
public:
    CSettingsSandbox()
        : m_oldConfig(qgetenv("XDG_CONFIG_HOME")), m_oldData(qgetenv("XDG_DATA_HOME")),
          m_hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")),
          m_hadData(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("config"));
        QDir(m_dir.path()).mkpath(QStringLiteral("system"));
        QDir(m_dir.path()).mkpath(QStringLiteral("data"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(ConfigFolder()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("data"))));
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, ConfigFolder());
            QSettings::setPath(format, QSettings::SystemScope, m_dir.filePath(QStringLiteral("system")));
        }
    }
    ~CSettingsSandbox()
    {
        if (m_hadConfig) qputenv("XDG_CONFIG_HOME", m_oldConfig); else qunsetenv("XDG_CONFIG_HOME");
        if (m_hadData) qputenv("XDG_DATA_HOME", m_oldData); else qunsetenv("XDG_DATA_HOME");
    }
    CSettingsSandbox(const CSettingsSandbox &) = delete;
    CSettingsSandbox &operator=(const CSettingsSandbox &) = delete;

    QString Folder() const { return m_dir.path(); }
    QString ConfigFolder() const { return m_dir.filePath(QStringLiteral("config")); }
    // The file the user's settings go to.
    QString SettingsFile() const { return ConfigFolder() + QStringLiteral("/Quarrow/NGPro50.conf"); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldConfig, m_oldData;
    bool m_hadConfig, m_hadData;
};
