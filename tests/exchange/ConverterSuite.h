/*
 * Runs one set of converter tests against whatever database TargetBackend() supplies. Each test
 * opens an empty target, writes a SQLite source file in the previous or the current layout, runs
 * the conversion through Convert(), and then reads the target tables back with plain SQL. The
 * target database, the recorded messages and the progress calls are shared between the fixture's
 * helpers and the test bodies, and they build up over repeated conversions within one test. As the
 * test bodies are defined in this header, it can be included in just one source file of a test
 * program.
 */
#pragma once
// The conversion into an open records database, on one backend. Each backend's test file
// defines TargetBackend(); the source files are SQLite files the tests make.

#include "ConverterFixtures.h"

#include "exchange/ConverterDlgState.h"
#include "shell/MessageSink.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

// The part that differs between backends. OpenFresh() is called by SetUp() and again in the middle
// of a test with the same, already used database object, so it must replace an open connection and
// leave no rows behind.
class CConverterTarget
{
public:
    virtual ~CConverterTarget() = default;
    virtual const char *Name() const = 0;
    // Opens `db` on an empty records database; false with `why` set.
    virtual bool OpenFresh(CHybridDatabase &db, QString &why) = 0;
};

// Returned by reference and used by every test, so the object behind it has to live as long as the
// test run.
CConverterTarget &TargetBackend();

class ConverterSuite : public testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on an open,
    // empty target.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QString why;
        ASSERT_TRUE(TargetBackend().OpenFresh(m_db, why)) << TargetBackend().Name() << ": " << why.toStdString();
    }

    QString Path(const QString &name) const { return m_dir.filePath(name); }

    // Called before a conversion to fix the id shift: the highest person id already present
    // decides where the converted persons start. The row goes in with bound values.
    void AddTargetPerson(long id)
    {
        m_db.ExecuteSQL(QStringLiteral("insert into persons (personid, fname, lname, birthday, gender) values (?, ?, ?, ?, ?)"),
                        {int(id), QStringLiteral("Here"), QStringLiteral("Before"), QDate(2001, 2, 3), 0});
    }
    // Table and condition are pasted into the SQL as they are, so pass constant text. count(*)
    // yields one row even for an empty table, so no end-of-rows check is needed.
    long Count(const QString &table, const QString &where = QString())
    {
        CHybridRecordset rs(&m_db);
        rs.Open(QStringLiteral("select count(*) from ") + table
                + (where.isEmpty() ? QString() : QStringLiteral(" where ") + where));
        return rs.GetLong(0);
    }
    // Distinct and sorted, so a person with several entries appears once and the result can be
    // compared with a literal list.
    std::vector<long> Ids(const QString &table)
    {
        std::vector<long> ids;
        CHybridRecordset rs(&m_db);
        rs.Open(QStringLiteral("select distinct personid from ") + table + QStringLiteral(" order by personid"));
        for (; !rs.IsEOF(); rs.MoveNext())
            ids.push_back(rs.GetLong(0));
        return ids;
    }
    // Every table's rows, to prove a failed conversion changed nothing.
    QStringList Snapshot()
    {
        // Takes the ids plus names and street, in a fixed order, so that two snapshots compare
        // equal as lists. Added, lost or renumbered rows show up; measurements are not part of it.
        QStringList all;
        all += TableRows(m_db, QStringLiteral("select personid, fname, lname from persons order by personid"), 3);
        all += TableRows(m_db, QStringLiteral("select personid, entryid from records order by personid, entryid"), 2);
        all += TableRows(m_db, QStringLiteral("select personid, street from contactinfo order by personid"), 2);
        all += TableRows(m_db, QStringLiteral("select personid from motor_milestones order by personid"), 1);
        all += TableRows(m_db, QStringLiteral("select personid, entry_id from chart_data order by personid"), 2);
        return all;
    }
    // Makes a new dialog state for each call, as a newly opened dialog would have, but on the
    // shared target and message sink. Messages and progress from an earlier call stay in place
    // unless the test clears them.
    bool Convert(const QString &path)
    {
        CConverterDlgState state(m_db, m_sink);
        state.m_strSourcePath = path;
        state.m_progress = [this](int done, int total) { m_progress.emplace_back(done, total); };
        const bool ok = state.Convert();
        // Copied out because the state ends with this function; it is set on failure as well.
        m_mode = state.m_nMode;
        return ok;
    }

    // Old persons 0, 1 and 5: person 0 with a birthday and two entries, person 1 without a
    // birthday (ages from the flag word and the value list), person 5 with one entry.
    void WritePreviousLayout(const QString &path)
    {
        // The fixture closes its connection when it goes out of scope, so the file is finished
        // before Convert() opens it.
        CPreviousLayoutFile file(path);
        // Ann's own codes (smoker 0, hypertension 1) are the opposite of those in her first
        // entry's flag word, which shows that the flag word wins. Her age of 999 is used just for
        // the entry without a test date.
        file.AddPerson(0, QStringLiteral("Ann"), QStringLiteral("1/15/2010"), 0, 0, 1, 999);
        // Bob's 777 must not turn up in the result: his entries carry their ages themselves, in
        // the flag word and in the value list.
        file.AddPerson(1, QStringLiteral("Bob"), QString(), 1, 1, 0, 777);
        file.AddPerson(5, QStringLiteral("Cy"), QStringLiteral("3/1/2012"), 1, 3, 3);
        file.AddContact(0, QStringLiteral("1 Main St"));
        file.AddContact(5, QStringLiteral("5 Elm St"));
        CPreviousLayoutFile::Entry e;
        // Written out of order: the conversion reads by person id.
        e.personId = 5;
        e.testDate = QStringLiteral("3/1/2013");
        // The fifth value is an age in days and the sixth the unit mask. Cy's flags do not ask for
        // the listed age, so his 1500 is passed over and the age comes from his dates: 3/1/2012 to
        // 3/1/2013 is 365 days.
        e.values = QStringLiteral("1&2&3&4&1500&5&");
        file.AddEntry(e);
        e.personId = 0;
        e.testDate = QStringLiteral("1/25/2010");
        e.flags = CConverterDlgState::FlagSmokerYes | CConverterDlgState::FlagHypertensionNo;
        e.values = QStringLiteral("1&2&3&4&1500&5&");
        file.AddEntry(e);
        e.personId = 1;
        e.testDate = QStringLiteral("6/30/2015");
        // The top byte 0x8C yields 12 years, expected as 12 * 365.25 = 4383 days. With the high
        // bit set the word exceeds a signed 32-bit integer, so it is stored as a positive 64-bit
        // value.
        e.flags = qint64(0x8C000000u | CConverterDlgState::FlagAgeInYears);
        e.values = QString();
        file.AddEntry(e);
        e.personId = 0;
        e.testDate = QVariant(); // no date
        e.flags = 0;
        // No "&" after the sixth value, so it does not count as complete and the unit mask is
        // expected to be 0 instead of 5.
        e.values = QStringLiteral("1&2&3&4&1500&5");
        file.AddEntry(e);
        e.personId = 1;
        e.testDate = QStringLiteral("7/1/2015");
        // This flag selects the fifth value of the list, 1500, as the age.
        e.flags = CConverterDlgState::FlagAgeInValueList;
        e.values = QStringLiteral("0&0&0&0&1500&8&");
        file.AddEntry(e);
    }

    // Three persons (0, 1, 2) with entries, contacts, milestones and chart comments.
    void WriteCurrentLayout(const QString &path)
    {
        CHybridDatabase source;
        QString why;
        // A failure here leaves this helper but not the test that called it.
        ASSERT_TRUE(MakeCurrentLayoutFile(path, source, why)) << why.toStdString();
        for (int id = 0; id < 3; ++id) {
            // Person 2 has a NULL birthday. The apostrophe in the last name would break any
            // statement that pasted the text in unescaped.
            source.ExecuteSQL(QStringLiteral("insert into persons values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              {id, QStringLiteral("S-%1").arg(id), QStringLiteral("First%1").arg(id),
                               QStringLiteral("Last'%1").arg(id), id == 2 ? QVariant() : QVariant(QDate(2010, 1, 1 + id)),
                               id % 2, QStringLiteral("Asian"), 38.5, 180.0, 165.0});
            // Test date, age and note differ between the two entries, so a mixed-up row would be
            // noticed.
            for (int entry = 0; entry < 2; ++entry)
                source.ExecuteSQL(QStringLiteral("insert into records (personid, entryid, test_date, update_date, age, "
                                                 "height, weight, sbp, dbp, head_cir, fbt, bhc, fg, tchl, waist, ac, ss, ts, "
                                                 "status, notes, smoker, hyper, uimask, unitmask) values "
                                                 "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                                  {id, entry, QDate(2015, 5, 1 + entry), QDate(2020, 1, 1), 1900.0 + entry, 110.5,
                                   19.5, 100, 60, 50.5, 1.0, 1.5, 5.0, 4.0, 60.5, 17.5, 7.25, 9.5, 1,
                                   QStringLiteral("note %1").arg(entry), 0, 1, 2304, 3});
            // field2 to field9 are left NULL and are expected back as empty texts.
            source.ExecuteSQL(QStringLiteral("insert into contactinfo (personid, street, city, state, zip, country, email, "
                                             "phone, field1, field10) values (?,?,?,?,?,?,?,?,?,?)"),
                              {id, QStringLiteral("street %1").arg(id), QStringLiteral("city"), QStringLiteral("ST"),
                               QStringLiteral("12345"), QStringLiteral("Canada"), QStringLiteral("a@b.c"),
                               QStringLiteral("555"), QStringLiteral("f1"), QStringLiteral("f10")});
            source.ExecuteSQL(QStringLiteral("insert into motor_milestones values (?, 6.5, 9.0, 8.5, 9.5, 11.0, -1)"), {id});
            source.ExecuteSQL(QStringLiteral("insert into chart_data values (?, 1, 3, ?)"),
                              {id, QStringLiteral("comment %1").arg(id)});
        }
    }

    // Declared before m_db, so it is destroyed after it: the database object is gone before the
    // folder is removed.
    QTemporaryDir m_dir;
    CHybridDatabase m_db;
    CRecordingMessageSink m_sink;
    // The (done, total) pairs in the order they were reported.
    std::vector<std::pair<int, int>> m_progress;
    // -1 until the first Convert() call.
    int m_mode = -1;
};

TEST_F(ConverterSuite, PreviousLayoutBecomesPersonsEntriesAndContacts)
{
    AddTargetPerson(41);
    WritePreviousLayout(Path(QStringLiteral("old.db")));
    ASSERT_TRUE(Convert(Path(QStringLiteral("old.db")))) << m_sink.Last().toStdString();
    EXPECT_TRUE(m_sink.Texts().isEmpty()) << m_sink.Last().toStdString();
    EXPECT_EQ(m_mode, CConverterDlgState::PreviousLayout);
    // The shift is the next free id: 0, 1, 5 become 42, 43, 47.
    EXPECT_EQ(Ids(QStringLiteral("persons")), (std::vector<long>{41, 42, 43, 47}));
    EXPECT_EQ(Ids(QStringLiteral("records")), (std::vector<long>{42, 43, 47}));
    // Person 43 is here although Bob had no contact row in the source: the conversion adds an
    // empty one.
    EXPECT_EQ(Ids(QStringLiteral("contactinfo")), (std::vector<long>{42, 43, 47}));
    ASSERT_FALSE(m_progress.empty());
    // The total counts the five entries, not the three persons.
    EXPECT_EQ(m_progress.back(), std::make_pair(5, 5));

    CHybridRecordset person(&m_db);
    person.Open(QLatin1String(RecordStatements::kPersonColumns) + QStringLiteral(" from persons where personid = 42"));
    ASSERT_FALSE(person.IsEOF());
    EXPECT_EQ(person.GetString(1), QStringLiteral("ID-0"));
    EXPECT_EQ(person.GetString(2), QStringLiteral("Ann"));
    EXPECT_EQ(person.GetString(3), QStringLiteral("O'Hara"));
    EXPECT_EQ(person.GetDate(4), QDate(2010, 1, 15));
    EXPECT_EQ(person.GetLong(5), 0);
    EXPECT_EQ(person.GetString(6), QStringLiteral("White"));
    person.Open(QLatin1String(RecordStatements::kPersonColumns) + QStringLiteral(" from persons where personid = 43"));
    EXPECT_EQ(person.GetDate(4), QDate(1900, 1, 1)); // no birthday text

    // personid, entryid, test_date, age, height, sbp, tchl, waist, smoker, hyper, unitmask
    const ConvertedEntry expected[] = {
        // Two rows of one person: entries 0 and 1, codes from the first row's flag word.
        {42, 0, QDate(2010, 1, 25), 10, 1, 0, 5},
        {42, 1, QDate(1900, 1, 1), 999, 1, 0, 0}, // no test date: the person's age; no sixth "&"
        // No birthday: ages from the flag years (0x8C: 12 years) and the value list.
        {43, 0, QDate(2015, 6, 30), 4383, 1, 0, 0},
        {43, 1, QDate(2015, 7, 1), 1500, 1, 0, 8},
        {47, 0, QDate(2013, 3, 1), 365, 3, 3, 5},
    };
    // The measurements are the ones AddEntry() writes by default, the same for all five rows. The
    // helper's own assertions end just the helper, so the macro is what stops the test here.
    ASSERT_NO_FATAL_FAILURE(ExpectConvertedRecords(m_db, expected, {100.5, 20.25, 101, 61, 48.5, 4.5, 55.0}));

    // Contact rows: the old texts by position, or empty texts where there was none.
    EXPECT_EQ(TableRows(m_db, QStringLiteral("select personid, street, city, email, field10 from contactinfo order by personid"), 5),
              (QStringList{QStringLiteral("42|1 Main St|c2|c5|c16"), QStringLiteral("43||||"),
                           QStringLiteral("47|5 Elm St|c2|c5|c16")}));
}

TEST_F(ConverterSuite, MissingOldPersonRowGivesAnUnknownPerson)
{
    {
        // The inner block closes the source file before the conversion reads it.
        CPreviousLayoutFile file(Path(QStringLiteral("old.db")));
        CPreviousLayoutFile::Entry e;
        e.personId = 7;
        e.testDate = QStringLiteral("2/2/2012");
        file.AddEntry(e);
    }
    ASSERT_TRUE(Convert(Path(QStringLiteral("old.db")))) << m_sink.Last().toStdString();
    // A row of its own keeps the id taken: the entries are not handed to the next new person.
    EXPECT_EQ(NextPersonId(m_db), 8);
    CHybridRecordset rs(&m_db);
    rs.Open(QStringLiteral("select p.gender, p.birthday, r.smoker, r.hyper, r.age from persons p, records r "
                           "where p.personid = r.personid and p.personid = 7"));
    ASSERT_FALSE(rs.IsEOF());
    // With no person row to copy from, gender, smoker and hypertension are all expected as 3. The
    // join also shows that both a person and an entry exist under id 7, unshifted because the
    // target was empty.
    EXPECT_EQ(rs.GetLong(0), 3);
    EXPECT_EQ(rs.GetDate(1), QDate(1900, 1, 1));
    EXPECT_EQ(rs.GetLong(2), 3);
    EXPECT_EQ(rs.GetLong(3), 3);
    EXPECT_DOUBLE_EQ(rs.GetDouble(4), 0.0);
}

TEST_F(ConverterSuite, CurrentLayoutIsMergedWithShiftedIdsInAllFiveTables)
{
    // Ids 0 to 9 are taken, so the source's persons 0, 1 and 2 move up by 10.
    for (long id = 0; id < 10; ++id)
        AddTargetPerson(id);
    WriteCurrentLayout(Path(QStringLiteral("other.db")));
    ASSERT_TRUE(Convert(Path(QStringLiteral("other.db")))) << m_sink.Last().toStdString();
    EXPECT_EQ(m_mode, CConverterDlgState::CurrentLayout);
    const std::vector<long> moved{10, 11, 12};
    EXPECT_EQ(Count(QStringLiteral("persons")), 13);
    for (const char *table : {"records", "contactinfo", "motor_milestones", "chart_data"})
        EXPECT_EQ(Ids(QLatin1String(table)), moved) << table;
    // Three persons with two entries each.
    EXPECT_EQ(Count(QStringLiteral("records")), 6);

    CHybridRecordset rs(&m_db);
    rs.Open(QLatin1String(RecordStatements::kPersonColumns) + QStringLiteral(" from persons where personid >= 10 order by personid"));
    EXPECT_EQ(rs.GetString(3), QStringLiteral("Last'0"));
    EXPECT_EQ(rs.GetDate(4), QDate(2010, 1, 1));
    EXPECT_DOUBLE_EQ(rs.GetDouble(9), 165.0);
    // Two steps lead from person 10 to person 12, the one without a birthday.
    rs.MoveNext();
    rs.MoveNext();
    EXPECT_EQ(rs.GetDate(4), QDate(1900, 1, 1)); // a NULL birthday
    // Every column of an entry comes along, the newer ones too.
    rs.Open(QLatin1String(RecordStatements::kEntryColumnsWhere) + QStringLiteral("personid = 11 and entryid = 1"));
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetDate(2), QDate(2015, 5, 2));
    EXPECT_EQ(rs.GetDate(3), QDate(2020, 1, 1));
    // The age is copied, not worked out again: the dates 2010-01-02 and 2015-05-02 would give 1946
    // days.
    EXPECT_DOUBLE_EQ(rs.GetDouble(4), 1901.0);
    EXPECT_DOUBLE_EQ(rs.GetDouble(15), 17.5);
    EXPECT_DOUBLE_EQ(rs.GetDouble(16), 7.25);
    EXPECT_DOUBLE_EQ(rs.GetDouble(17), 9.5);
    EXPECT_EQ(rs.GetLong(18), 1);
    EXPECT_EQ(rs.GetString(19), QStringLiteral("note 1"));
    EXPECT_EQ(rs.GetLong(20), 0);
    EXPECT_EQ(rs.GetLong(21), 1);
    EXPECT_EQ(rs.GetLong(22), 2304);
    EXPECT_EQ(rs.GetLong(23), 3);
    // Contact texts go by name, country included.
    EXPECT_EQ(TableRows(m_db, QLatin1String(RecordStatements::kContactColumns) + QStringLiteral("12"), 17),
              (QStringList{QStringLiteral("street 2|city|ST|12345|Canada|a@b.c|555|f1|||||||||f10")}));
    // Just the person id is shifted; entry and chart numbers stay as they were in the source.
    rs.Open(QStringLiteral("select entry_id, chart_id, comment from chart_data where personid = 12"));
    EXPECT_EQ(rs.GetLong(0), 1);
    EXPECT_EQ(rs.GetLong(1), 3);
    EXPECT_EQ(rs.GetString(2), QStringLiteral("comment 2"));
    rs.Open(QStringLiteral("select Hands_knees_crawling, Walking_alone from motor_milestones where personid = 10"));
    EXPECT_DOUBLE_EQ(rs.GetDouble(0), 8.5);
    // The stored -1 has to arrive as -1, not as an empty or zero value.
    EXPECT_DOUBLE_EQ(rs.GetDouble(1), -1.0);
}

// A statement the engine refuses part way through (an orphan entry of the open database
// stands where a converted entry goes): everything is rolled back and the user told why.
TEST_F(ConverterSuite, AFailedStatementRollsTheWholeConversionBack)
{
    // Both layouts run in one test, so the target is opened afresh and the messages are cleared at
    // the start of each round.
    for (const bool current : {false, true}) {
        SCOPED_TRACE(current ? "current layout" : "previous layout");
        QString why;
        ASSERT_TRUE(TargetBackend().OpenFresh(m_db, why)) << why.toStdString();
        m_sink.Clear();
        AddTargetPerson(41);
        // Person 41 makes the shift 42, so old id 1 lands on 43 and old id 5 on 47. Neither is the
        // first person of its file, so others come before the one that collides.
        const long orphan = current ? 43 : 47; // old person 1 of the current file, old 5 of the previous
        m_db.ExecuteSQL(QStringLiteral("insert into records (personid, entryid) values (?, 0)"), {int(orphan)});
        // Taken after the orphan is inserted, so the comparison expects that row to survive the
        // rollback.
        const QStringList before = Snapshot();
        const QString path = Path(current ? QStringLiteral("other.db") : QStringLiteral("old.db"));
        if (!QFile::exists(path))
            current ? WriteCurrentLayout(path) : WritePreviousLayout(path);
        EXPECT_FALSE(Convert(path));
        ASSERT_EQ(m_sink.Texts().size(), 1);
        EXPECT_TRUE(m_sink.Last().endsWith(QStringLiteral("Nothing was converted."))) << m_sink.Last().toStdString();
        EXPECT_EQ(Snapshot(), before);
        // Still 42: the failed run has used up no ids, and the orphan entry does not count because
        // it has no person row.
        EXPECT_EQ(NextPersonId(m_db), 42);
    }
}

// Person ids stay within 0 to 65535, and an old id past 32767 is still found.
TEST_F(ConverterSuite, IdsReachTheLastFreeIdAndNoFurther)
{
    {
        CPreviousLayoutFile file(Path(QStringLiteral("old.db")));
        file.AddPerson(40000, QStringLiteral("Far"), QStringLiteral("1/1/2000"), 1, 0, 0);
        CPreviousLayoutFile::Entry e;
        e.personId = 40000;
        e.testDate = QStringLiteral("1/1/2001");
        file.AddEntry(e);
        // Old person 0 has an entry but no person row, so the lowest and a very high old id are
        // converted together.
        e.personId = 0;
        file.AddEntry(e);
    }
    // The next free id is 25535, and 40000 + 25535 = 65535, exactly the upper limit.
    AddTargetPerson(25534);
    ASSERT_TRUE(Convert(Path(QStringLiteral("old.db")))) << m_sink.Last().toStdString();
    CHybridRecordset rs(&m_db);
    rs.Open(QStringLiteral("select fname, birthday from persons where personid = 65535"));
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetString(0), QStringLiteral("Far"));
    EXPECT_EQ(rs.GetDate(1), QDate(2000, 1, 1));
    rs.Open(QStringLiteral("select age from records where personid = 65535"));
    // 2000 was a leap year, so one year after the birthday is 366 days.
    EXPECT_DOUBLE_EQ(rs.GetDouble(0), 366.0);

    // Once more on top: 40000 would become 65536 and more.
    const QStringList before = Snapshot();
    EXPECT_FALSE(Convert(Path(QStringLiteral("old.db"))));
    // The sink was not cleared in between, so a single message also means that the first
    // conversion reported nothing.
    ASSERT_EQ(m_sink.Texts().size(), 1);
    EXPECT_TRUE(m_sink.Last().contains(QStringLiteral("between 0 and 65535"))) << m_sink.Last().toStdString();
    EXPECT_EQ(Snapshot(), before);
}
