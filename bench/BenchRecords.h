// The records database of the program benchmarks: 2,000 persons with 10 entries each (20,000
// entries), ages from 3 months to 40 years so that every calculator and the risk take part.
// Made once per benchmark program; every run reads it anew.
#pragma once

#include "records/HybridDatabase.h"
#include "records/RecordsSchema.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>

namespace bench {

constexpr int kPersons = 2000;
constexpr int kEntriesPerPerson = 10;

// Creates, opens and fills the database in its constructor. A constructor cannot return a result,
// so a failed creation or opening just returns early and leaves `ready` false.
struct CBenchDatabase
{
    CBenchDatabase()
    {
        path = folder.filePath(QStringLiteral("bench.db"));
        QString error;
        if (!CreateDatabaseFile(path, SchemaScriptPath(QStringLiteral(NG_TEST_DATA_DIR "..")), &error)) {
            std::fprintf(stderr, "cannot create the database: %s\n", qPrintable(error));
            return;
        }
        db.m_bUseDao = 1;
        if (!db.Open(path))
            return;
        // One transaction spans all 22,000 inserts, so they are committed together instead of one
        // by one.
        CHybridTransaction transaction(db);
        for (int p = 0; p < kPersons; ++p) {
            const int gender = p % 2 ? 1 : 0;
            // Values are bound, not pasted into the SQL, so the apostrophe in O'Last needs no
            // escaping.
            db.ExecuteSQL(QStringLiteral("insert into persons (personid, ssn_or_other_id, fname, lname, birthday, gender, "
                                         "race, gestational_age, father_height, mother_height) "
                                         "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {p, QString::number(100000 + p), QStringLiteral("First%1").arg(p),
                           QStringLiteral("O'Last%1").arg(p), QDate(2000, 1, 1).addDays(p), gender,
                           p % 3 ? QStringLiteral("Caucasian") : QStringLiteral("Hispanic"), 39.0, 178.0, 164.0});
            for (int e = 0; e < kEntriesPerPerson; ++e) {
                // Ages from 3 months to 40 years, so every calculator and the risk take part.
                const double years = 0.25 + (p % 7) * 0.5 + e * 3.7;
                // The youngest age is 0.25 years, about 91 days (p % 7 and e both 0); the largest
                // is 0.25 + 3 + 33.3 = 36.55 years. The age is stored as computed here, not
                // derived from the birthday and test date.
                const double days = years * 365.25;
                // Below 18 the measures grow with age: 15.05 years gives a height of about 157.8
                // and a weight of about 52.7. From 18 on they are fixed.
                const double height = years < 18 ? 60 + years * 6.5 : 172;
                const double weight = years < 18 ? 6 + years * 3.1 : 74;
                // Head circumference is filled below 3 years and waist from 2 years on; outside
                // those ages the column holds -1.
                db.ExecuteSQL(QStringLiteral("insert into records (personid, entryid, test_date, update_date, age, height, "
                                             "weight, sbp, dbp, head_cir, fbt, bhc, fg, tchl, waist, ac, ss, ts, status, "
                                             "notes, smoker, hyper, uimask, unitmask) values "
                                             "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              {p, e, QDate(2020, 1, 1).addDays(e), QDate(2020, 1, 2).addDays(e), days, height, weight,
                               105 + e, 65 + e % 5, years < 3 ? 45.0 + years : -1.0, 120.0, 50.0, 90.0, 180.0,
                               years >= 2 ? 50 + years * 2 : -1.0, 18.0, 8.0, 10.0, 1, QStringLiteral("note"), e % 2,
                               e % 3 ? 0 : 1, 0x900, 0});
            }
        }
        transaction.Commit();
        ready = true;
    }

    // Declared before `db` and so destroyed after it: the database object is gone before the
    // temporary folder is deleted.
    QTemporaryDir folder;
    QString path;
    CHybridDatabase db;
    // Set after the commit, so true means that every row is in; check it before using `db`.
    bool ready = false;
};

// The first call builds the database and later calls return the same object, so call it before a
// timed loop to keep the filling out of the measurement.
inline CBenchDatabase &SharedDatabase()
{
    static CBenchDatabase database;
    return database;
}

} // namespace bench
