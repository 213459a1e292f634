/*
 * Keeps named numbers and texts in a QSettings store and hands the ODBC password to a separate
 * password store. The settings functions build a short-lived CSettingsGroup, which picks the scope
 * and enters the group, so callers give bare key names. EnsureSettingsKey and ReadSettingDword
 * share ReadNumber, so both judge a stored value by the same rule.
 */
#include "shell/SettingsStore.h"

#include "shell/PasswordStore.h"

#include <QSettings>

namespace {
// Opens the program's settings group of the user (or the machine).
class CSettingsGroup
{
public:
    explicit CSettingsGroup(int machine)
        : m_settings(machine ? QSettings::SystemScope : QSettings::UserScope, QStringLiteral("Quarrow"),
                     QStringLiteral("NGPro50"))
    {
        // The user's and the machine's settings are separate stores, as the program expects.
        m_settings.setFallbacksEnabled(false);
        m_settings.beginGroup(QStringLiteral("Settings"));
    }
    QSettings *operator->() { return &m_settings; }
    QSettings &operator*() { return m_settings; }

private:
    QSettings m_settings;
};

bool ReadNumber(QSettings &settings, const QString &name, quint32 &value)
{
    const QVariant stored = settings.value(name);
    // An invalid QVariant means the key is missing, which differs from a stored 0.
    if (!stored.isValid())
        return false;
    bool ok = false;
    const qulonglong number = stored.toULongLong(&ok);
    // A number above 32 bits is refused, not cut: 4294967296 would otherwise read as 0. Since
    // value is assigned only after this test, a failed read leaves the caller's default in place.
    if (!ok || number > 0xFFFFFFFFull)
        return false;
    value = quint32(number);
    return true;
}
} // namespace

int EnsureSettingsKey()
{
    CSettingsGroup settings(0);
    // Must be asked before the loop below, which leaves the group with keys in it.
    const bool created = settings->childKeys().isEmpty();
    const struct
    {
        const char *name;
        quint32 value;
    } defaults[] = {
        {SettingName::WinPos, kDefaultWinPos}, {SettingName::WinSize, kDefaultWinSize},
        {SettingName::WinSplit, kDefaultWinSplit}, {SettingName::Units, kDefaultUnits},
        {SettingName::OPT1, kDefaultOPT1}, {SettingName::LASTREC, kDefaultLASTREC},
    };
    for (const auto &d : defaults) {
        quint32 value = 0;
        // Only a missing or unreadable value is replaced; a stored 0 is a valid number and stays.
        if (!ReadNumber(*settings, QLatin1String(d.name), value))
            settings->setValue(QLatin1String(d.name), d.value);
    }
    settings->sync();
    return created ? 1 : 0;
}

int ReadSettingDword(const QString &name, quint32 &value, int machine)
{
    CSettingsGroup settings(machine);
    return ReadNumber(*settings, name, value) ? 1 : 0;
}

long WriteSettingDword(const QString &name, quint32 value, int machine)
{
    CSettingsGroup settings(machine);
    settings->setValue(name, value);
    settings->sync();
    // QSettings::NoError is 0, so success comes back as 0.
    return long(settings->status());
}

QString ReadSettingString(const QString &name, int machine)
{
    CSettingsGroup settings(machine);
    const QVariant stored = settings->value(name);
    return stored.isValid() ? stored.toString() : QString();
}

void WriteSettingString(const QString &name, const QString &value, int machine)
{
    CSettingsGroup settings(machine);
    settings->setValue(name, value);
    settings->sync();
}

bool StoreOdbcPassword(CPasswordStore &store, const QString &password)
{
    // No release of this program ever kept the password in the settings file; make sure no
    // clear value lingers there whatever wrote it.
    {
        CSettingsGroup settings(0);
        // The test avoids rewriting the settings file when there is nothing to remove.
        if (settings->contains(QLatin1String(SettingName::ODBCPW))) {
            settings->remove(QLatin1String(SettingName::ODBCPW));
            settings->sync();
        }
    }
    if (password.isEmpty()) {
        store.DeletePassword(QLatin1String(SettingName::ODBCPW));
        return true;
    }
    return store.StorePassword(QLatin1String(SettingName::ODBCPW), password);
}

QString ReadOdbcPassword(CPasswordStore &store)
{
    // A missing password and an empty one look the same to the caller.
    return store.ReadPassword(QLatin1String(SettingName::ODBCPW)).value_or(QString());
}
