// The settings store: defaults of a fresh user, packing, texts and the ODBC password.
#include "shell/PasswordStore.h"
#include "shell/SettingsSandbox.h"
#include "shell/SettingsStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

namespace {
// Writes settings through the store's free functions and reads them back, with each test working
// in its own sandboxed settings file. Numbers travel as 32-bit values whose halves can hold two
// 16-bit fields, and texts travel as strings. The ODBC password takes another route, through a
// password store object handed in by the caller, and the tests look at the raw file to see that it
// does not land there. The sandbox is a fixture member, so it is set up before a test body runs
// and lasts until that test ends.
class Settings : public testing::Test
{
protected:
    CSettingsSandbox m_sandbox;

    // Gives an empty array when the file cannot be opened, so a check that some text is absent
    // says something only once a setting has been written.
    QByteArray FileText() const
    {
        QFile file(m_sandbox.SettingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};
} // namespace

TEST_F(Settings, StayInsideTheSandbox)
{
    WriteSettingDword(QStringLiteral("CHARTTYPE"), 2);
    EXPECT_TRUE(QFile::exists(m_sandbox.SettingsFile()));
    EXPECT_TRUE(FileText().contains("[Settings]"));
}

TEST_F(Settings, FreshUserGetsTheSixDefaults)
{
    // 1 reports that the key was newly set up; a later call on the same settings reports 0.
    EXPECT_EQ(EnsureSettingsKey(), 1);
    const struct { const char *name; quint32 value; } expected[] = {
        {"WinPos", 0x000A000A}, {"WinSize", 0x030C0400}, {"WinSplit", 0x012C0000},
        {"Units", 0x00010001}, {"OPT1", 0x00010001}, {"LASTREC", 0},
    };
    for (const auto &e : expected) {
        // None of the defaults equals this start value, so a read that returns 1 without filling
        // it in fails the next comparison.
        quint32 value = 0xDEADBEEF;
        EXPECT_EQ(ReadSettingDword(QLatin1String(e.name), value), 1) << e.name;
        EXPECT_EQ(value, e.value) << e.name;
    }
    // Reads past the store's own functions to count the keys, because the loop above would not
    // notice a seventh default.
    QSettings raw(QStringLiteral("Quarrow"), QStringLiteral("NGPro50"));
    raw.beginGroup(QStringLiteral("Settings"));
    EXPECT_EQ(raw.childKeys().size(), 6);
}

TEST_F(Settings, SecondStartKeepsValuesAndRepairsBrokenOnes)
{
    EnsureSettingsKey();
    WriteSettingDword(QLatin1String(SettingName::WinPos), 0x00200030);
    // A text that does not parse as a number must be replaced by the default, while the valid
    // WinPos beside it stays. The return is still 0, since the key itself was there.
    WriteSettingString(QLatin1String(SettingName::Units), QStringLiteral("not a number"));
    EXPECT_EQ(EnsureSettingsKey(), 0);
    quint32 value = 0;
    ReadSettingDword(QLatin1String(SettingName::WinPos), value);
    EXPECT_EQ(value, 0x00200030u);
    ReadSettingDword(QLatin1String(SettingName::Units), value);
    EXPECT_EQ(value, kDefaultUnits);
}

TEST_F(Settings, MissingNumberLeavesTheCallersDefault)
{
    // A failed read must not touch the variable, which lets callers preload it with their own
    // default.
    quint32 value = 77;
    EXPECT_EQ(ReadSettingDword(QLatin1String(SettingName::STARTUP), value), 0);
    EXPECT_EQ(value, 77u);
    EXPECT_EQ(ReadSettingString(QLatin1String(SettingName::DATAFILE)), QString());
}

TEST_F(Settings, PackedHalvesRoundTrip)
{
    // A window left edge of -20 is kept as its low 16 bits.
    EXPECT_EQ(WriteSettingDword(QLatin1String(SettingName::WinPos), PackSettingWords(35, -20)), 0);
    quint32 value = 0;
    ASSERT_EQ(ReadSettingDword(QLatin1String(SettingName::WinPos), value), 1);
    EXPECT_EQ(SettingHighWord(value), 35);
    // 65536 - 20 = 65516: the low half comes back unsigned, so a caller that wants the -20 has to
    // turn it into a signed 16-bit value itself.
    EXPECT_EQ(SettingLowWord(value), 65516);
    EXPECT_EQ(PackSettingWords(1, 0), 0x00010000u);
    WriteSettingDword(QLatin1String(SettingName::PLOTGBY), 0xFFFFFFFFu);
    ReadSettingDword(QLatin1String(SettingName::PLOTGBY), value);
    EXPECT_EQ(value, 0xFFFFFFFFu);
}

TEST_F(Settings, TextsKeepTheirCharactersAndTheirFullLength)
{
    // Semicolon, percent sign, quotes and the non-ASCII letter are characters an INI file treats
    // specially or must encode.
    const QString path = QStringLiteral("/home/zoë/records; 100% \"kids\" %1/recorddata50.db");
    WriteSettingString(QLatin1String(SettingName::DATAFILE), path);
    EXPECT_EQ(ReadSettingString(QLatin1String(SettingName::DATAFILE)), path);
    // A database path deep in a folder tree, longer than the old registry's 259 characters.
    const QString deep = QStringLiteral("/srv/") + QString(300, QLatin1Char('d')) + QStringLiteral("/records.db");
    // 5 + 300 + 11 characters.
    ASSERT_EQ(deep.size(), 316);
    WriteSettingString(QLatin1String(SettingName::DATAFILE), deep);
    EXPECT_EQ(ReadSettingString(QLatin1String(SettingName::DATAFILE)), deep);
    WriteSettingString(QLatin1String(SettingName::Filter), QString(300, QLatin1Char('x')));
    EXPECT_EQ(ReadSettingString(QLatin1String(SettingName::Filter)), QString(300, QLatin1Char('x')));
}

TEST_F(Settings, MachineFlagUsesTheSystemScope)
{
    WriteSettingDword(QLatin1String(SettingName::CHARTTYPE), 4, 1);
    quint32 value = 0;
    // QSettings by default falls back from the user scope to the system scope; here a user read
    // must report the value as missing.
    EXPECT_EQ(ReadSettingDword(QLatin1String(SettingName::CHARTTYPE), value, 0), 0);
    EXPECT_EQ(ReadSettingDword(QLatin1String(SettingName::CHARTTYPE), value, 1), 1);
    EXPECT_EQ(value, 4u);
}

TEST_F(Settings, PasswordGoesToTheStoreNeverToTheFile)
{
    CMemoryPasswordStore store;
    // The brace, semicolon and equals sign have a meaning in ODBC connection strings; the password
    // must come back unchanged.
    const QString secret = QStringLiteral("s3cr}t;PWD=x");
    EXPECT_TRUE(StoreOdbcPassword(store, secret));
    EXPECT_EQ(ReadOdbcPassword(store), secret);
    // Makes sure that a settings file exists, so that the search below has text to look through.
    WriteSettingString(QLatin1String(SettingName::USERID), QStringLiteral("nurse"));
    EXPECT_FALSE(FileText().contains("s3cr"));

    // An empty password deletes the entry instead of storing an empty one.
    EXPECT_TRUE(StoreOdbcPassword(store, QString()));
    EXPECT_FALSE(store.Contains(QLatin1String(SettingName::ODBCPW)));
    EXPECT_EQ(ReadOdbcPassword(store), QString());
}

TEST_F(Settings, NoKeyringMeansNotStored)
{
    CMemoryPasswordStore store;
    store.SetAvailable(false);
    EXPECT_FALSE(StoreOdbcPassword(store, QStringLiteral("secret")));
    EXPECT_EQ(ReadOdbcPassword(store), QString());
    EXPECT_FALSE(FileText().contains("secret"));
}

TEST_F(Settings, ClearPasswordLeftInTheFileIsRemoved)
{
    // Plants a clear-text password in the file; storing a new one must also clear this entry.
    WriteSettingString(QLatin1String(SettingName::ODBCPW), QStringLiteral("cleartext"));
    CMemoryPasswordStore store;
    EXPECT_TRUE(StoreOdbcPassword(store, QStringLiteral("new")));
    EXPECT_FALSE(FileText().contains("cleartext"));
    EXPECT_EQ(ReadOdbcPassword(store), QStringLiteral("new"));
}
