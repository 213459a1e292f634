/*
 * Runs the database wrapper, its recordset and its transactions through one set of googletest
 * cases against whatever backend TestBackend() returns. Before each case the fixture opens m_db on
 * empty tables, and its helpers insert sample persons and entries. Cases that care about what was
 * really stored open a second connection and count rows there, since the writing connection would
 * also see its own uncommitted changes. Errors travel as CDBException, caught directly or turned
 * into a message by CatchDatabaseErrors. The cases are defined in this header, so one source file
 * per test program should include it.
 */
#pragma once
// The database wrapper's behaviour on one backend. Each backend's test file defines the
// environment below and instantiates the suite with INSTANTIATE_DATABASE_SUITE.

#include "records/HybridDatabase.h"
#include "records/HybridRecordset.h"
#include "records/RecordsSchema.h"
#include "shell/MessageSink.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// A backend: opens a connection on an empty records database, and a second, independent
// connection on the same database (to see what is on disk, not in one connection's cache).
class CDatabaseBackend
{
public:
    virtual ~CDatabaseBackend() = default;
    // Put in front of the reason when SetUp fails, so the log shows which backend could not be
    // opened.
    virtual const char *Name() const = 0;
    // Makes the records tables empty and opens `db` on them; false with `why` set.
    virtual bool OpenFresh(CHybridDatabase &db, QString &why) = 0;
    // Reports failure as OpenFresh does, but must leave the stored rows alone, as the tests read
    // them through this connection.
    virtual bool OpenAgain(CHybridDatabase &db, QString &why) = 0;
};

// Defined by each backend's test file.
CDatabaseBackend &TestBackend();

// googletest builds a new fixture for each test, so m_db never carries a connection over from the
// test before.
class DatabaseSuite : public testing::Test
{
protected:
    void SetUp() override
    {
        QString why;
        // A fatal failure in SetUp makes googletest skip the test body, so no case runs on a
        // database that did not open.
        ASSERT_TRUE(TestBackend().OpenFresh(m_db, why)) << TestBackend().Name() << ": " << why.toStdString();
    }

    // Other tests rely on the fixed values: birthday 1 June 2015, gestational age 39.5, father's
    // height 180.25, and -1.0 as a stored "missing" for the mother's height.
    void InsertPerson(long id, const QString &first, const QString &last = QStringLiteral("Doe"))
    {
        m_db.ExecuteSQL(QStringLiteral("insert into persons (personid, ssn_or_other_id, fname, lname, birthday, gender, "
                                       "race, gestational_age, father_height, mother_height) "
                                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {int(id), QStringLiteral("ID-") + QString::number(id), first, last, QDate(2015, 6, 1), 1,
                         QStringLiteral("White"), 39.5, 180.25, -1.0});
    }
    void InsertEntry(long person, long entry)
    {
        // The values fit InsertPerson: from the birthday, 1 June 2015, to the test date, 2 January
        // 2020, are 1676 days. Person and entry id together form the key, which the failed-save
        // test uses to provoke a refusal.
        m_db.ExecuteSQL(QStringLiteral("insert into records (personid, entryid, test_date, update_date, age, height, "
                                       "weight, sbp, dbp, status, notes) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)"),
                        {int(person), int(entry), QDate(2020, 1, 2), QDate::currentDate(), 1676.0, 110.5, 19.25, 100,
                         60, QStringLiteral("entry note")});
    }
    // The condition is pasted into the statement as text, so callers pass finished SQL, with any
    // date already turned into a literal. On a closed connection the result is -1, which no real
    // count can equal.
    long Count(CHybridDatabase &db, const QString &table, const QString &where = QString())
    {
        CHybridRecordset rs(&db);
        rs.Open(QStringLiteral("select count(*) from ") + table + (where.isEmpty() ? QString() : QStringLiteral(" where ") + where));
        return rs.GetLong(0);
    }
    std::unique_ptr<CHybridDatabase> Again()
    {
        auto db = std::make_unique<CHybridDatabase>();
        QString why;
        // EXPECT and not ASSERT, because ASSERT needs a function returning void. The caller always
        // gets an object, though it may be closed after a failure.
        EXPECT_TRUE(TestBackend().OpenAgain(*db, why)) << why.toStdString();
        return db;
    }

    CHybridDatabase m_db;
};

TEST_F(DatabaseSuite, IdentifiersStartAtZeroAndReuseTheFreedMaximum)
{
    CHybridRecordset max(&m_db);
    // An aggregate over no rows still returns one row, holding NULL, and that reads as -1. The
    // first id handed out is 0.
    max.Open(QStringLiteral("Select MAX(personid) from persons"));
    EXPECT_EQ(max.GetLong(0), -1); // NULL on an empty table
    max.Close();
    EXPECT_EQ(NextPersonId(m_db), 0);
    InsertPerson(0, QStringLiteral("Ann"));
    EXPECT_EQ(NextPersonId(m_db), 1);
    EXPECT_EQ(NextEntryId(m_db, 0), 0);
    for (long e = 0; e < 3; ++e)
        InsertEntry(0, e);
    EXPECT_EQ(NextEntryId(m_db, 0), 3);
    // Entries 0 to 2 exist and the next id is 3. Once 2 is gone the maximum is 1, so 2 is given
    // out again; ids are not unique over time.
    DeleteEntry(m_db, 0, 2);
    EXPECT_EQ(NextEntryId(m_db, 0), 2);
    EXPECT_EQ(NextEntryId(m_db, 7), 0); // ids count per person
}

TEST_F(DatabaseSuite, HostileTextsAreStoredAsTheyAre)
{
    // The list mixes quotes, statement separators, comment marks, QString::arg markers, LIKE
    // wildcards, non-Latin letters, a lone placeholder and a null string. Each must come back as
    // text and never act as SQL.
    const QStringList names = {
        QStringLiteral("O'Neil"), QStringLiteral("a;b; delete from persons;"), QStringLiteral("%1 %2"),
        QStringLiteral("100% sure_"), QStringLiteral("x'); drop table persons; --"), QStringLiteral("\"quoted\" \\ back"),
        QStringLiteral("Zoë Ångström 李"), QStringLiteral("?"), QString(),
    };
    // Last names run through the list backwards, so each text passes through both columns: with
    // nine names, person 0 gets names 0 and 8.
    for (int i = 0; i < names.size(); ++i)
        InsertPerson(i, names[i], names[names.size() - 1 - i]);
    CHybridRecordset rs(&m_db);
    rs.Open(QLatin1String(RecordStatements::kAllPersons));
    for (int i = 0; i < names.size(); ++i) {
        ASSERT_FALSE(rs.IsEOF()) << i;
        EXPECT_EQ(rs.GetLong(0), i);
        EXPECT_EQ(rs.GetString(2), names[i].isNull() ? QString(QLatin1String("")) : names[i]) << i;
        EXPECT_EQ(rs.GetString(3), names[names.size() - 1 - i]) << i;
        rs.MoveNext();
    }
    EXPECT_TRUE(rs.IsEOF());
    rs.Close();
    // A bound value used as a filter matches only itself.
    CHybridRecordset find(&m_db);
    find.Open(QStringLiteral("select personid from persons where fname = ?"), {QStringLiteral("O'Neil")});
    EXPECT_EQ(find.GetRecordCount(), 1);
    EXPECT_EQ(find.GetLong(0), 0);
    // Both percent signs reach the engine as wildcards, so the pattern means "starts with 100" and
    // finds just the one such name.
    find.Open(QStringLiteral("select personid from persons where fname like ?"), {QStringLiteral("100%%")});
    EXPECT_EQ(find.GetRecordCount(), 1);
}

TEST_F(DatabaseSuite, LongTextsSurvive)
{
    // The closing "end" sits past 20000 characters, so a text cut at a buffer limit would lose it
    // and fail.
    const QString notes = QString(20000, QLatin1Char('n')) + QStringLiteral("end");
    InsertPerson(0, QStringLiteral("Ann"));
    m_db.ExecuteSQL(QStringLiteral("insert into records (personid, entryid, notes) values (0, 0, ?)"), {notes});
    CHybridRecordset rs(&m_db);
    rs.Open(QStringLiteral("select notes from records where personid = 0"));
    EXPECT_EQ(rs.GetString(0), notes);
}

TEST_F(DatabaseSuite, NullColumnsReadAsMissingValues)
{
    m_db.ExecuteSQL(QStringLiteral("insert into persons (personid) values (5)"));
    CHybridRecordset rs(&m_db);
    rs.Open(QString::fromLatin1(RecordStatements::kPersonColumns) + QStringLiteral(" from persons where personid = 5"));
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetString(2), QString(QLatin1String("")));
    // A NULL text becomes an empty string that is not a null QString. Numbers become -1 and dates
    // 1 January 1900.
    EXPECT_FALSE(rs.GetString(2).isNull());
    EXPECT_EQ(rs.GetLong(5), -1);
    EXPECT_EQ(rs.GetDouble(7), -1.0);
    EXPECT_EQ(rs.GetDate(4), QDate(1900, 1, 1));
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(rs.GetLong(0), -1); // past the end
}

TEST_F(DatabaseSuite, ValuesKeepTheirTypes)
{
    InsertPerson(3, QStringLiteral("Ann"));
    CHybridRecordset rs(&m_db);
    // The arg call binds to the second literal only, before the texts are joined, so it cannot
    // touch the column list.
    rs.Open(QString::fromLatin1(RecordStatements::kPersonColumns) + QStringLiteral(" from persons where personid = %1").arg(3));
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetString(1), QStringLiteral("ID-3"));
    EXPECT_EQ(rs.GetDate(4), QDate(2015, 6, 1));
    EXPECT_EQ(rs.GetLong(5), 1);
    EXPECT_EQ(rs.GetString(6), QStringLiteral("White"));
    EXPECT_DOUBLE_EQ(rs.GetDouble(7), 39.5);
    EXPECT_DOUBLE_EQ(rs.GetDouble(8), 180.25);
    EXPECT_DOUBLE_EQ(rs.GetDouble(9), -1.0);
}

TEST_F(DatabaseSuite, DateLiteralsCompareWithStoredDates)
{
    InsertPerson(0, QStringLiteral("Ann"));
    // The text form is month, day, year: 6/1/2015 is 1 June.
    EXPECT_EQ(Count(m_db, QStringLiteral("persons"), QStringLiteral("birthday = ") + m_db.FormatDateLiteral(QStringLiteral("6/1/2015"))), 1);
    EXPECT_EQ(Count(m_db, QStringLiteral("persons"), QStringLiteral("birthday < ") + m_db.TodayLiteral()), 1);
    EXPECT_EQ(Count(m_db, QStringLiteral("persons"), QStringLiteral("birthday > ") + m_db.DateLiteral(QDate(2015, 5, 31))), 1);
    // With the day before as the limit the row is found, with the birthday itself it is not, so
    // stored dates carry no time of day that would make them later than their own literal.
    EXPECT_EQ(Count(m_db, QStringLiteral("persons"), QStringLiteral("birthday > ") + m_db.DateLiteral(QDate(2015, 6, 1))), 0);
    // A bound date compares the same way.
    CHybridRecordset rs(&m_db);
    rs.Open(QStringLiteral("select count(*) from persons where birthday = ?"), {QDate(2015, 6, 1)});
    EXPECT_EQ(rs.GetLong(0), 1);
}

TEST_F(DatabaseSuite, RecordCountLeavesTheCursorOnTheFirstRow)
{
    CHybridRecordset rs(&m_db);
    rs.Open(QLatin1String(RecordStatements::kAllPersons));
    EXPECT_EQ(rs.GetRecordCount(), 0);
    EXPECT_TRUE(rs.IsEOF());
    // Inserted as 4, 9, 2 but read as 2, 4, so the statement sorts by id and does not depend on
    // the order of insertion.
    for (long id : {4, 9, 2})
        InsertPerson(id, QStringLiteral("P"));
    rs.Open(QLatin1String(RecordStatements::kAllPersons));
    rs.MoveNext();
    // The cursor stood on the second row before the count. Counting sends it back to the first, so
    // a loop must not ask for the count halfway.
    EXPECT_EQ(rs.GetRecordCount(), 3);
    EXPECT_EQ(rs.GetLong(0), 2);
    rs.MoveNext();
    EXPECT_EQ(rs.GetLong(0), 4);
}

TEST_F(DatabaseSuite, MotorMilestonesGoInThePhysicalColumnOrder)
{
    // No columns are named, so the values land by position: the fourth, 8.25, must be
    // Hands_knees_crawling and the last, -1.0, Walking_alone. Reordering the table in the schema
    // would break this.
    m_db.ExecuteSQL(QStringLiteral("insert into motor_milestones values (%1, %2, %3, %4, %5, %6, %7)")
                        .arg(1).arg(6.5, 0, 'f', 2).arg(7.0, 0, 'f', 2).arg(8.25, 0, 'f', 2).arg(9.0, 0, 'f', 2)
                        .arg(11.0, 0, 'f', 2).arg(-1.0, 0, 'f', 2));
    CHybridRecordset rs(&m_db);
    rs.Open(QStringLiteral("select Sitting_without_support, Hands_knees_crawling, Walking_alone from motor_milestones "
                           "where personid = 1"));
    EXPECT_DOUBLE_EQ(rs.GetDouble(0), 6.5);
    EXPECT_DOUBLE_EQ(rs.GetDouble(1), 8.25);
    EXPECT_DOUBLE_EQ(rs.GetDouble(2), -1.0);
}

TEST_F(DatabaseSuite, DeletesRemoveEveryRowOfThePerson)
{
    for (long p : {0, 1}) {
        InsertPerson(p, QStringLiteral("P"));
        InsertEntry(p, 0);
        InsertEntry(p, 1);
        m_db.ExecuteSQL(QStringLiteral("insert into contactinfo (personid, city) values (?, ?)"), {int(p), QStringLiteral("Oslo")});
        m_db.ExecuteSQL(QStringLiteral("insert into motor_milestones (personid) values (%1)").arg(p));
        // The note belongs to entry 1, so deleting that entry below has to take it along.
        m_db.ExecuteSQL(QStringLiteral("insert into chart_data (personid, entry_id, chart_id, comment) values (?, ?, ?, ?)"),
                        {int(p), 1, 2, QStringLiteral("note")});
    }
    DeletePerson(m_db, 0);
    // Read through a second connection, so the counts show what was committed.
    auto disk = Again();
    for (const char *table : {"persons", "records", "contactinfo", "motor_milestones", "chart_data"}) {
        EXPECT_EQ(Count(*disk, QLatin1String(table), QStringLiteral("personid = 0")), 0) << table;
        EXPECT_GT(Count(*disk, QLatin1String(table), QStringLiteral("personid = 1")), 0) << table;
    }
    // Person 1 had entries 0 and 1. One record remains, and chart_data is empty, as the deleted
    // entry held the last note.
    DeleteEntry(m_db, 1, 1);
    EXPECT_EQ(Count(m_db, QStringLiteral("records")), 1);
    EXPECT_EQ(Count(m_db, QStringLiteral("chart_data")), 0);
    DeleteAllRecords(m_db);
    for (const char *table : {"persons", "records", "contactinfo", "motor_milestones", "chart_data"})
        EXPECT_EQ(Count(*disk, QLatin1String(table)), 0) << table;
}

TEST_F(DatabaseSuite, FailedDeleteLeavesEverythingAsBefore)
{
    InsertPerson(0, QStringLiteral("Ann"));
    InsertEntry(0, 0);
    // Without its milestone table, the third statement of the delete fails after the first ran.
    m_db.ExecuteSQL(QStringLiteral("alter table motor_milestones rename to mm_away"));
    CRecordingMessageSink sink;
    EXPECT_FALSE(CatchDatabaseErrors(sink, [&] { DeletePerson(m_db, 0); }));
    ASSERT_EQ(sink.Texts().size(), 1);
    EXPECT_FALSE(sink.Last().isEmpty());
    // The name is put back because OpenFresh promises to empty the tables, not to create missing
    // ones.
    m_db.ExecuteSQL(QStringLiteral("alter table mm_away rename to motor_milestones"));
    auto disk = Again();
    // The statements that had already run before the failing one must have been undone.
    EXPECT_EQ(Count(*disk, QStringLiteral("records"), QStringLiteral("personid = 0")), 1);
    EXPECT_EQ(Count(*disk, QStringLiteral("persons")), 1);
}

TEST_F(DatabaseSuite, FailedSaveWritesNothing)
{
    InsertPerson(0, QStringLiteral("Ann"));
    CRecordingMessageSink sink;
    const bool ok = CatchDatabaseErrors(sink, [&] {
        // Lives inside the lambda, so the exception from the second insert destroys it before the
        // error is caught. Ending without Commit has to undo the update and the first insert.
        CHybridTransaction transaction(m_db);
        m_db.ExecuteSQL(QStringLiteral("update persons set fname = ? where personid = 0"), {QStringLiteral("Changed")});
        InsertEntry(0, 0);
        InsertEntry(0, 0); // the same key again: refused by the engine
        transaction.Commit();
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(sink.Texts().size(), 1);
    auto disk = Again();
    EXPECT_EQ(Count(*disk, QStringLiteral("records")), 0);
    CHybridRecordset rs(disk.get());
    rs.Open(QStringLiteral("select fname from persons where personid = 0"));
    EXPECT_EQ(rs.GetString(0), QStringLiteral("Ann"));
    rs.Close();
    // The connection is usable afterwards.
    InsertEntry(0, 0);
    // The same key is accepted now, so the failed save left neither a row nor an open transaction
    // behind.
    EXPECT_EQ(Count(m_db, QStringLiteral("records")), 1);
}

TEST_F(DatabaseSuite, CommittedTransactionIsOnDisk)
{
    {
        // The inner block ends the transaction before the second connection looks.
        CHybridTransaction transaction(m_db);
        InsertPerson(0, QStringLiteral("Ann"));
        InsertEntry(0, 0);
        transaction.Commit();
    }
    auto disk = Again();
    EXPECT_EQ(Count(*disk, QStringLiteral("records")), 1);
}

TEST_F(DatabaseSuite, BadStatementThrowsTheEngineMessage)
{
    try {
        m_db.ExecuteSQL(QStringLiteral("select nothing from nowhere_table"));
        FAIL() << "no exception";
    } catch (const CDBException &e) {
        EXPECT_FALSE(e.Message().isEmpty());
    }
    CHybridRecordset rs(&m_db);
    EXPECT_THROW(rs.Open(QStringLiteral("select * from nowhere_table")), CDBException);
    // After a failed Open the recordset behaves like an empty one: at its end, with reads giving
    // missing values.
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(rs.GetLong(0), -1);
}

TEST_F(DatabaseSuite, ClosedConnectionDoesNothing)
{
    m_db.Close();
    EXPECT_FALSE(m_db.IsOpen());
    EXPECT_NO_THROW(m_db.ExecuteSQL(QStringLiteral("delete from persons")));
    CHybridRecordset rs(&m_db);
    EXPECT_EQ(rs.Open(QLatin1String(RecordStatements::kAllPersons)), 0);
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(rs.GetDouble(0), -1.0);
    // -1 and not 0, which would be the answer for an empty table, so callers can tell the two
    // apart.
    EXPECT_EQ(NextPersonId(m_db), -1);
    EXPECT_NO_THROW(DeletePerson(m_db, 0));
}

TEST_F(DatabaseSuite, FieldLabelsAndTables)
{
    EXPECT_TRUE(m_db.TableExists(QStringLiteral("FieldDes")));
    EXPECT_TRUE(m_db.FieldExists(QStringLiteral("motor_milestones"), QStringLiteral("Walking_alone")));
    EXPECT_FALSE(m_db.FieldExists(QStringLiteral("persons"), QStringLiteral("nosuchcolumn")));
    EXPECT_FALSE(m_db.TableExists(QStringLiteral("nosuchtable")));
    m_db.ExecuteSQL(QStringLiteral("insert into FieldDes (field_id, des) values (?, ?)"), {3, QStringLiteral("Doctor's name")});
    CHybridRecordset rs(&m_db);
    rs.Open(QLatin1String(RecordStatements::kFieldLabels));
    EXPECT_EQ(rs.GetLong(0), 3);
    EXPECT_EQ(rs.GetString(1), QStringLiteral("Doctor's name"));
}

TEST_F(DatabaseSuite, QuotedLiteralsWithPlaceholderCharactersStayText)
{
    // Statement text the program composes itself (quotes doubled) may hold '?' and ':' inside
    // its literals; they are not placeholders.
    m_db.ExecuteSQL(QStringLiteral("insert into persons (personid, fname, lname) values (0, 'what? O''Neil', 'a:b :c')"));
    CHybridRecordset rs(&m_db);
    rs.Open(QStringLiteral("select fname, lname from persons where fname = 'what? O''Neil' and lname = 'a:b :c'"));
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetString(0), QStringLiteral("what? O'Neil"));
    EXPECT_EQ(rs.GetString(1), QStringLiteral("a:b :c"));
    // The text is read again after counting, because the count must leave the row readable.
    EXPECT_EQ(rs.GetRecordCount(), 1);
    EXPECT_EQ(rs.GetString(1), QStringLiteral("a:b :c"));
}

TEST_F(DatabaseSuite, IdentifiersStayBelow65536)
{
    EXPECT_THROW(InsertPerson(65536, QStringLiteral("Too far")), CDBException);
    InsertPerson(65535, QStringLiteral("Last"));
    // Person 65535 exists, so the entry id alone is refused. The largest id accepted is 65535, one
    // below 2 to the power of 16.
    EXPECT_THROW(InsertEntry(65535, 65536), CDBException);
    EXPECT_EQ(Count(m_db, QStringLiteral("records")), 0);
}
