#pragma once
// Source files for the converter tests, made by the tests themselves: SQLite files of the
// previous layout (datatable, person, contactinfo, read by position) and of the current
// layout (the program's own schema).

#include "records/HybridDatabase.h"
#include "records/HybridRecordset.h"
#include "records/RecordsSchema.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <gtest/gtest.h>

#include <span>

inline const QString kConverterSchema = QStringLiteral(NG_TEST_DATA_DIR "schema.sql");

// A plain SQLite file the test writes as it likes (no checks of the program's own).
class CFixtureFile
{
public:
    explicit CFixtureFile(const QString &path) : m_name(QStringLiteral("fixture-") + path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    }
    ~CFixtureFile()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    void Exec(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        ASSERT_TRUE(query.prepare(sql)) << sql.toStdString() << ": " << query.lastError().text().toStdString();
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values[i]);
        ASSERT_TRUE(query.exec()) << sql.toStdString() << ": " << query.lastError().text().toStdString();
    }

private:
    QString m_name;
};

// The previous layout: datatable's 24 columns (zhcage among the unused ones), person's ten,
// contactinfo's seventeen.
class CPreviousLayoutFile : public CFixtureFile
{
public:
    explicit CPreviousLayoutFile(const QString &path, bool withZhcage = true) : CFixtureFile(path)
    {
        Exec(QStringLiteral("create table datatable (person_id integer, test_date text, height double, weight double, "
                            "sbp integer, dbp integer, head_cir double, fbt double, bhc double, fg double, "
                            "x10 double, x11 double, x12 double, x13 double, x14 double, x15 double, x16 double, "
                            "flags integer, x18 double, tchl double, waist double, %1 double, x22 double, vlist text)")
                 .arg(withZhcage ? QStringLiteral("zhcage") : QStringLiteral("x21")));
        Exec(QStringLiteral("create table person (personid integer, fname text, lname text, birthday text, "
                            "gender integer, race text, smoker integer, hyper integer, idtext text, age double)"));
        QString contact = QStringLiteral("create table contactinfo (personid integer");
        for (int i = 1; i <= 16; ++i)
            contact += QStringLiteral(", t%1 text").arg(i);
        Exec(contact + QLatin1Char(')'));
    }

    struct Entry
    {
        QVariant personId;
        QVariant testDate;
        double height = 100.5;
        double weight = 20.25;
        int sbp = 101;
        int dbp = 61;
        qint64 flags = 0;
        QString values;
        double tchl = 4.5;
        double waist = 55.0;
    };
    void AddEntry(const Entry &e)
    {
        QVariantList row{e.personId, e.testDate, e.height, e.weight, e.sbp, e.dbp, 48.5, 1.1, 1.2, 5.3};
        for (int i = 10; i <= 16; ++i)
            row.append(0.0);
        row << e.flags << 0.0 << e.tchl << e.waist << 0.0 << 0.0 << e.values;
        Exec(QStringLiteral("insert into datatable values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"), row);
    }
    void AddPerson(qint64 id, const QString &first, const QString &birthday, int gender, int smoker, int hyper,
                   double age = 0.0)
    {
        Exec(QStringLiteral("insert into person values (?,?,?,?,?,?,?,?,?,?)"),
             {id, first, QStringLiteral("O'Hara"), birthday, gender, QStringLiteral("White"), smoker, hyper,
              QStringLiteral("ID-%1").arg(id), age});
    }
    void AddContact(qint64 id, const QString &street)
    {
        QVariantList row{id, street};
        for (int i = 2; i <= 16; ++i)
            row.append(QStringLiteral("c%1").arg(i));
        Exec(QStringLiteral("insert into contactinfo values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"), row);
    }
};

// A records database of the current layout, made from the program's schema script.
inline bool MakeCurrentLayoutFile(const QString &path, CHybridDatabase &db, QString &why)
{
    if (!CreateDatabaseFile(path, kConverterSchema, &why))
        return false;
    db.m_bUseDao = 1;
    const bool ok = db.Open(path);
    why = db.LastError();
    return ok;
}

// Rows of a table, columns as text, for comparing whole tables.
inline QStringList TableRows(CHybridDatabase &db, const QString &select, int columns)
{
    QStringList rows;
    CHybridRecordset rs(&db);
    rs.Open(select);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        QStringList row;
        for (int i = 0; i < columns; ++i)
            row.append(rs.GetString(i));
        rows.append(row.join(QLatin1Char('|')));
    }
    return rows;
}

// One converted records row: its ids, test date, age and the codes from the flag words.
struct ConvertedEntry
{
    long person, entry;
    QDate test;
    double age;
    long smoker, hyper, unitmask;
};
// The measurements every converted row of a case carries.
struct ConvertedMeasures
{
    double height, weight;
    long sbp, dbp;
    double headCircumference, tchl, waist;
};

// The records table, in person and entry order, is `expected` row by row, each row with the
// measurements `m`. Fatal where a row is missing: call through ASSERT_NO_FATAL_FAILURE.
inline void ExpectConvertedRecords(CHybridDatabase &db, std::span<const ConvertedEntry> expected,
                                   const ConvertedMeasures &m)
{
    CHybridRecordset rs(&db);
    rs.Open(QStringLiteral("select personid, entryid, test_date, age, height, weight, sbp, dbp, head_cir, tchl, waist, "
                           "smoker, hyper, unitmask from records order by personid, entryid"));
    for (const ConvertedEntry &e : expected) {
        ASSERT_FALSE(rs.IsEOF());
        SCOPED_TRACE(testing::Message() << e.person << "/" << e.entry);
        EXPECT_EQ(rs.GetLong(0), e.person);
        EXPECT_EQ(rs.GetLong(1), e.entry);
        EXPECT_EQ(rs.GetDate(2), e.test);
        EXPECT_DOUBLE_EQ(rs.GetDouble(3), e.age);
        EXPECT_DOUBLE_EQ(rs.GetDouble(4), m.height);
        EXPECT_DOUBLE_EQ(rs.GetDouble(5), m.weight);
        EXPECT_EQ(rs.GetLong(6), m.sbp);
        EXPECT_EQ(rs.GetLong(7), m.dbp);
        EXPECT_DOUBLE_EQ(rs.GetDouble(8), m.headCircumference);
        EXPECT_DOUBLE_EQ(rs.GetDouble(9), m.tchl);
        EXPECT_DOUBLE_EQ(rs.GetDouble(10), m.waist);
        EXPECT_EQ(rs.GetLong(11), e.smoker);
        EXPECT_EQ(rs.GetLong(12), e.hyper);
        EXPECT_EQ(rs.GetLong(13), e.unitmask);
        rs.MoveNext();
    }
    EXPECT_TRUE(rs.IsEOF());
}
