/*
 * Gives each test a records database of its own, filled through plain SQL so that the loader reads
 * rows it did not write. The constructor creates the file and opens it, and IsReady must be
 * checked before rows are added. A test then fills a CItemsEntryRow, whose defaults stand for
 * missing values, and passes it to AddEntry together with the id of a person made by AddPerson.
 * The loader under test works on the same open database through Db.
 */
#pragma once
// A records database made from the shipped schema in a temporary folder, for the item,
// loader and contact tests, with writers for persons and entries.

#include "records/HybridDatabase.h"
#include "records/RecordsSchema.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

// A test sets just the columns it cares about. Missing is -1 for measures and laboratory values, 0
// for blood pressure and 3 for smoker and hyper.
struct CItemsEntryRow
{
    int personId = 0;
    int entryId = 0;
    double age = -1;
    double weight = -1;
    double height = -1;
    int sbp = 0;
    int dbp = 0;
    double head = -1;
    double fbt = -1;
    double bhc = -1;
    double fg = -1;
    double tchl = -1;
    double waist = -1;
    double ac = -1;
    double ss = -1;
    double ts = -1;
    QVariant smoker = 3;   // a null QVariant stores NULL
    QVariant hyper = 3;
    int uimask = 0x100;
    int unitmask = 0;
    QString notes;
    QDate testDate = QDate(2020, 5, 4);
    // One day later than testDate, so that mixing up the two date columns is noticed.
    QDate updateDate = QDate(2020, 5, 5);
};

class CItemsFixtureDatabase
{
public:
    CItemsFixtureDatabase()
    {
        m_path = m_folder.filePath(QStringLiteral("records.db"));
        m_created = CreateDatabaseFile(m_path, SchemaScriptPath(QStringLiteral(NG_TEST_PROGRAM_DIR)), &m_error);
        m_db.m_bUseDao = 1;
        // Open is tried after a successful creation and not otherwise, so m_error keeps the
        // creation message if that step failed and takes LastError if opening did.
        m_open = m_created && m_db.Open(m_path);
        if (m_created && !m_open)
            m_error = m_db.LastError();
    }

    bool IsReady() const { return m_open; }
    QString Error() const { return m_error; }
    CHybridDatabase &Db() { return m_db; }
    QString Path() const { return m_path; }

    void AddPerson(int id, const QString &first, const QString &last, int gender = 1,
                   const QString &race = QStringLiteral("Caucasian"), const QDate &birthday = QDate(2010, 1, 2))
    {
        // Bound values let names with quotes or non-Latin letters arrive unchanged. The identifier
        // follows from the id, as in ID-2 for person 2, and the last three values are fixed
        // numbers that the loading test expects back.
        m_db.ExecuteSQL(QStringLiteral("insert into persons (personid, ssn_or_other_id, fname, lname, birthday, gender, "
                                       "race, gestational_age, father_height, mother_height) "
                                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {id, QStringLiteral("ID-%1").arg(id), first, last, birthday, gender, race, 39.5, 180.0, 165.0});
    }

    void AddEntry(const CItemsEntryRow &r)
    {
        // The values bind by position, so both lists must keep the same order; height comes before
        // weight here, unlike in the struct. Status is 1 for each row.
        m_db.ExecuteSQL(QStringLiteral("insert into records (personid, entryid, test_date, update_date, age, height, "
                                       "weight, sbp, dbp, head_cir, fbt, bhc, fg, tchl, waist, ac, ss, ts, status, "
                                       "notes, smoker, hyper, uimask, unitmask) values "
                                       "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {r.personId, r.entryId, r.testDate, r.updateDate, r.age, r.height, r.weight, r.sbp, r.dbp,
                         r.head, r.fbt, r.bhc, r.fg, r.tchl, r.waist, r.ac, r.ss, r.ts, 1, r.notes, r.smoker,
                         r.hyper, r.uimask, r.unitmask});
    }

private:
    // Declared before m_db, so it is destroyed after it: the database object is gone before the
    // folder and its file are removed.
    QTemporaryDir m_folder;
    QString m_path;
    QString m_error;
    CHybridDatabase m_db;
    bool m_created = false;
    bool m_open = false;
};
