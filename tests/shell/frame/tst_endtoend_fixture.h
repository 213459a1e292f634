#pragma once
// A records database file for the main-window tests: two persons with entries, one with a
// contact row, made from the schema script of the program folder.

#include "records/HybridDatabase.h"
#include "records/RecordsSchema.h"
#include "shell/SettingsStore.h"

#include <QDate>
#include <QString>
#include <QVariantList>

inline bool MakeMainWindowFixture(const QString &path, QString *error = nullptr)
{
    if (!CreateDatabaseFile(path, SchemaScriptPath(QStringLiteral(NG_TEST_PROGRAM_DIR)), error))
        return false;
    CHybridDatabase db;
    db.m_bUseDao = 1;
    if (!db.Open(path))
        return false;
    const QString person = QStringLiteral(
        "insert into persons (personid, ssn_or_other_id, fname, lname, birthday, gender, race, gestational_age, "
        "father_height, mother_height) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString entry = QStringLiteral(
        "insert into records (personid, entryid, test_date, update_date, age, height, weight, sbp, dbp, head_cir, "
        "fbt, bhc, fg, tchl, waist, ac, ss, ts, status, notes, smoker, hyper, uimask, unitmask) values "
        "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    auto addEntry = [&](int pid, int eid, QDate birthday, QDate test, double height, double weight) {
        db.ExecuteSQL(entry, {pid, eid, test, test, double(birthday.daysTo(test)), height, weight, 100, 60, -1.0, -1.0,
                              -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, 0, QString(), 3, 3, 0x100, 0});
    };
    try {
        const QDate anna(2015, 1, 10), ben(2018, 6, 1);
        db.ExecuteSQL(person, {0, QStringLiteral("A-1"), QStringLiteral("Anna"), QStringLiteral("Smith"), anna, 0,
                               QStringLiteral("Caucasian"), 40.0, 180.0, 165.0});
        db.ExecuteSQL(person, {1, QStringLiteral("B-2"), QStringLiteral("Ben"), QStringLiteral("Jones"), ben, 1,
                               QStringLiteral("Caucasian"), 39.0, 175.0, 160.0});
        addEntry(0, 0, anna, QDate(2022, 3, 1), 125.0, 24.0);
        addEntry(0, 1, anna, QDate(2023, 3, 1), 131.0, 28.0);
        addEntry(1, 0, ben, QDate(2023, 6, 1), 104.0, 17.0);
        db.ExecuteSQL(QStringLiteral("insert into contactinfo (personid, street, city) values (?, ?, ?)"),
                      {0, QStringLiteral("1 Main Street"), QStringLiteral("Springfield")});
    } catch (const CDBException &e) {
        if (error)
            *error = e.Message();
        return false;
    }
    return true;
}

// The fixture database as "fixture.db" in folder, with the settings that make the program open
// it at start-up; the file's path, or empty (with error set) when it could not be made.
inline QString MakeStartupFixture(const QString &folder, QString *error)
{
    const QString path = folder + QStringLiteral("/fixture.db");
    if (!MakeMainWindowFixture(path, error))
        return QString();
    EnsureSettingsKey();
    WriteSettingDword(QLatin1String(SettingName::STARTUP), PackSettingWords(1, 1));
    WriteSettingString(QLatin1String(SettingName::DATAFILE), path);
    return path;
}
