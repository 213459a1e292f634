// The database wrapper on the embedded database file, and what only the file backend does:
// opening by name never creates a file, the default database comes from the schema script.
#include "DatabaseSuite.h"

#include "shell/SettingsSandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
// The two literals are joined as they stand, so NG_TEST_DATA_DIR has to end with a path separator.
const QString kSchema = QStringLiteral(NG_TEST_DATA_DIR "schema.sql");

class CSqliteBackend : public CDatabaseBackend
{
public:
    const char *Name() const override { return "SQLite file"; }
    bool OpenFresh(CHybridDatabase &db, QString &why) override
    {
        // The assignment deletes the previous QTemporaryDir and with it the old folder, so each
        // fresh open starts from a new path without rows from an earlier test.
        m_dir = std::make_unique<QTemporaryDir>();
        m_path = m_dir->filePath(QStringLiteral("records.db"));
        if (!CreateDatabaseFile(m_path, kSchema, &why))
            return false;
        // Going through OpenAgain means that a fresh open and a second connection use the same
        // flag and the same path. OpenAgain therefore needs an OpenFresh before it, which sets
        // m_path.
        return OpenAgain(db, why);
    }
    bool OpenAgain(CHybridDatabase &db, QString &why) override
    {
        // The flag picks the engine and must be set before Open: 1 for the database file, 0 for
        // ODBC.
        db.m_bUseDao = 1;
        const bool ok = db.Open(m_path);
        // The text is copied after success as well, so callers must go by the return value and not
        // by whether why is empty.
        why = db.LastError();
        return ok;
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};
} // namespace

// The ODBC test file defines the same function, so a test program can link only one of the two
// backends. The static object keeps its temporary folder until the next OpenFresh or the end of
// the program.
CDatabaseBackend &TestBackend()
{
    static CSqliteBackend backend;
    return backend;
}

class DatabaseFile : public testing::Test
{
protected:
    // Declared before m_db, so the database is destroyed first and the folder is removed after it.
    QTemporaryDir m_dir;
    CRecordingMessageSink m_sink;
    CHybridDatabase m_db;
};

TEST_F(DatabaseFile, OpeningAMissingFileDoesNotCreateIt)
{
    const QString path = m_dir.filePath(QStringLiteral("typo.db"));
    m_db.m_bUseDao = 1;
    // SQLite by default creates a file that is not there, and a mistyped name would then open as
    // an empty database; hence the check below that nothing appeared on disk.
    EXPECT_FALSE(m_db.Open(path, &m_sink));
    EXPECT_FALSE(m_db.IsOpen());
    EXPECT_FALSE(QFileInfo::exists(path));
    ASSERT_EQ(m_sink.Texts().size(), 1);
    EXPECT_TRUE(m_sink.Last().startsWith(QStringLiteral("Couldn't open database--Exception: ")));
    EXPECT_TRUE(m_sink.Last().contains(path));
}

TEST_F(DatabaseFile, FileThatIsNoRecordsDatabaseIsRefused)
{
    const QString text = m_dir.filePath(QStringLiteral("notes.db"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // These bytes lack the SQLite file header. The size check after the refused open shows that
    // the file was neither replaced nor extended.
    file.write(QByteArray(4096, 'x'));
    file.close();
    m_db.m_bUseDao = 1;
    EXPECT_FALSE(m_db.Open(text, &m_sink));
    EXPECT_FALSE(m_db.IsOpen());
    EXPECT_TRUE(m_sink.Last().startsWith(QStringLiteral("Couldn't open database--Exception: ")));
    EXPECT_EQ(QFileInfo(text).size(), 4096);

    // An empty file (a database without tables to the engine) is no records database either.
    const QString empty = m_dir.filePath(QStringLiteral("empty.db"));
    // The temporary QFile closes at the end of the statement and leaves a file of zero bytes.
    // SQLite takes that as a valid empty database, so the refusal has to come from looking for the
    // persons table, which the message names.
    QFile(empty).open(QIODevice::WriteOnly);
    EXPECT_FALSE(m_db.Open(empty, &m_sink));
    EXPECT_TRUE(m_sink.Last().contains(QStringLiteral("persons")));
    EXPECT_FALSE(m_db.Open(m_dir.path(), &m_sink)); // a folder
}

TEST_F(DatabaseFile, PathsWithUriCharactersOpenTheRightFile)
{
    // In an SQLite URI, ? starts the parameters, # starts the fragment and %20 means a blank. A
    // path passed on unescaped would be cut at the first ? or decoded into another name.
    const QString folder = m_dir.filePath(QStringLiteral("a dir?x=1#frag%20;'"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/rec%3F ords?.db");
    ASSERT_TRUE(CreateDatabaseFile(path, kSchema));
    m_db.m_bUseDao = 1;
    ASSERT_TRUE(m_db.Open(path, &m_sink)) << m_db.LastError().toStdString();
    m_db.ExecuteSQL(QStringLiteral("insert into persons (personid) values (1)"));
    m_db.Close();
    // Exactly one file under the literal name: %3F was not decoded to ?, and no stray or side file
    // remains after Close.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("rec%3F ords?.db")});
    EXPECT_TRUE(m_sink.Texts().isEmpty());
}

TEST_F(DatabaseFile, CreatingRefusesAnExistingFileAndABrokenScript)
{
    const QString path = m_dir.filePath(QStringLiteral("x.db"));
    ASSERT_TRUE(CreateDatabaseFile(path, kSchema));
    const qint64 size = QFileInfo(path).size();
    QString error;
    EXPECT_FALSE(CreateDatabaseFile(path, kSchema, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QFileInfo(path).size(), size);

    const QString script = m_dir.filePath(QStringLiteral("broken.sql"));
    QFile broken(script);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The first statement is valid and the second is not, so the script fails when a table already
    // exists. Even then neither the target nor a file with the .creating suffix may remain.
    broken.write("CREATE TABLE persons (personid INTEGER);\nCREATE TABLE oops oops;\n");
    broken.close();
    const QString other = m_dir.filePath(QStringLiteral("y.db"));
    EXPECT_FALSE(CreateDatabaseFile(other, script, &error));
    EXPECT_FALSE(QFileInfo::exists(other));
    EXPECT_FALSE(QFileInfo::exists(other + QStringLiteral(".creating")));
    EXPECT_FALSE(CreateDatabaseFile(other, m_dir.filePath(QStringLiteral("none.sql")), &error));
}

TEST(DefaultDatabase, IsCreatedOnceInTheUsersDataFolder)
{
    CSettingsSandbox sandbox;
    // Qt derives per-application data folders from these two process-wide names, so they are set
    // before the path is asked for.
    QCoreApplication::setOrganizationName(QStringLiteral("Quarrow"));
    QCoreApplication::setApplicationName(QStringLiteral("NovaGauge Pro"));
    const QString path = DefaultDatabasePath();
    EXPECT_TRUE(path.startsWith(sandbox.Folder())) << path.toStdString();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/recorddata50.db")));
    EXPECT_FALSE(QFileInfo::exists(path));
    QString error;
    ASSERT_TRUE(EnsureDefaultDatabase(kSchema, &error)) << error.toStdString();
    CHybridDatabase db;
    db.m_bUseDao = 1;
    ASSERT_TRUE(db.Open(path));
    // This row is the marker: if the second EnsureDefaultDatabase made the file anew, the select
    // at the end would not find it.
    db.ExecuteSQL(QStringLiteral("insert into persons (personid, fname) values (0, 'Kept')"));
    db.Close();
    ASSERT_TRUE(EnsureDefaultDatabase(kSchema, &error)); // a second start keeps the data
    ASSERT_TRUE(db.Open(path));
    CHybridRecordset rs(&db);
    rs.Open(QStringLiteral("select fname from persons"));
    EXPECT_EQ(rs.GetString(0), QStringLiteral("Kept"));
}

// One screen text with the literal expected for the database file and the one expected for ODBC.
struct LiteralCase { const char *name; const char *text; const char *file; const char *odbc; };
class DateLiteral : public testing::TestWithParam<LiteralCase> {};
TEST_P(DateLiteral, FromScreenText)
{
    // The database is never opened, as the form of the literal depends on the flag alone.
    CHybridDatabase db;
    db.m_bUseDao = 1;
    EXPECT_EQ(db.FormatDateLiteral(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().file));
    db.m_bUseDao = 0;
    EXPECT_EQ(db.FormatDateLiteral(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().odbc));
}
// Screen dates are month first: 3/5/2024 is 5 March and gives '2024-03-05' for the file and
// '20240305' for ODBC. Any other shape, or a day that does not exist such as 2/30/2024, gives 1
// January 1900. The text with a quote ends the same way, so none of its characters get into the
// SQL.
INSTANTIATE_TEST_SUITE_P(Texts, DateLiteral,
    testing::Values(LiteralCase{"shortMonthDay", "3/5/2024", "'2024-03-05'", "'20240305'"},
                    LiteralCase{"christmas", "12/25/2023", "'2023-12-25'", "'20231225'"},
                    LiteralCase{"empty", "", "'1900-01-01'", "'19000101'"},
                    LiteralCase{"isoText", "2024-03-05", "'1900-01-01'", "'19000101'"},
                    LiteralCase{"threeSlashes", "1/2/3/4", "'1900-01-01'", "'19000101'"},
                    LiteralCase{"notADate", "2/30/2024", "'1900-01-01'", "'19000101'"},
                    LiteralCase{"injection", "1/1/2000'; delete from persons; --", "'1900-01-01'", "'19000101'"},
                    LiteralCase{"signs", "+1/-1/2000", "'1900-01-01'", "'19000101'"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DateLiteralToday, IsTodaysDate)
{
    CHybridDatabase db;
    db.m_bUseDao = 1;
    EXPECT_EQ(db.TodayLiteral(), QLatin1Char('\'') + QDate::currentDate().toString(Qt::ISODate) + QLatin1Char('\''));
}

// Requery runs the statement prepared by the last bound Open again with new values.
TEST_F(DatabaseSuite, RequeryRunsThePreparedStatementWithNewValues)
{
    InsertPerson(0, QStringLiteral("Ann"));
    // Person 1 is left out on purpose, so that a Requery for 1 first finds no rows and later finds
    // those added in between.
    InsertPerson(2, QStringLiteral("Cy"));
    for (long e = 0; e < 3; ++e)
        InsertEntry(0, e);
    InsertEntry(2, 5);
    // Reads from the current row to the end without moving to the start, so the result also shows
    // that Requery put the cursor on the first row.
    auto entryIds = [](CHybridRecordset &rs) {
        QList<long> ids;
        for (; !rs.IsEOF(); rs.MoveNext())
            ids.append(rs.GetLong(0));
        return ids;
    };
    CHybridRecordset rs(&m_db);
    EXPECT_EQ(rs.Requery({0}), 0); // nothing prepared yet
    EXPECT_FALSE(rs.IsOpen());
    rs.Open(QStringLiteral("select entryid from records"));
    EXPECT_EQ(rs.Requery({0}), 0); // a statement without values is not kept prepared
    // A Requery that returns 0 also closes the rows left by the plain Open above.
    EXPECT_FALSE(rs.IsOpen());

    rs.Open(QStringLiteral("select entryid from records where personid = ? order by entryid"), {0});
    EXPECT_EQ(rs.GetLong(0), 0);
    rs.MoveNext(); // in the middle of the rows: starts afresh
    ASSERT_EQ(rs.Requery({2}), 1);
    EXPECT_EQ(entryIds(rs), QList<long>({5}));
    // No rows is still a success: the result is 1 with an open recordset at its end, unlike the 0
    // and closed recordset of a failure.
    ASSERT_EQ(rs.Requery({1}), 1);
    EXPECT_TRUE(rs.IsOpen());
    EXPECT_TRUE(rs.IsEOF());
    // Rows written since are seen; the count uses the new values.
    InsertPerson(1, QStringLiteral("Bo"));
    InsertEntry(1, 7);
    InsertEntry(1, 8);
    ASSERT_EQ(rs.Requery({1}), 1);
    // Counting must not move the cursor: the next line still reads both 7 and 8.
    EXPECT_EQ(rs.GetRecordCount(), 2);
    EXPECT_EQ(entryIds(rs), QList<long>({7, 8}));
    ASSERT_EQ(rs.Requery({0}), 1);
    EXPECT_EQ(entryIds(rs), QList<long>({0, 1, 2}));
    // A finished cursor leaves the tables free for writing.
    DeleteEntry(m_db, 0, 2);
    ASSERT_EQ(rs.Requery({0}), 1);
    EXPECT_EQ(entryIds(rs), QList<long>({0, 1}));

    m_db.Close();
    // The recordset outlives the connection its statement was prepared on, so this must fail with
    // 0 and not run the old statement.
    EXPECT_EQ(rs.Requery({0}), 0);
    EXPECT_FALSE(rs.IsOpen());
}

// Dates as the file keeps them: ISO text, perhaps with a time after it or blanks around it;
// anything that is no date reads as the missing date.
struct StoredDate
{
    const char *name;
    const char *text;
    // The expected result; 1 January 1900 stands for the missing date.
    QDate date;
};

class StoredDateText : public testing::TestWithParam<StoredDate>
{
};

TEST_P(StoredDateText, ReadsAsTheIsoDate)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dates.db"));
    ASSERT_TRUE(CreateDatabaseFile(path, kSchema));
    CHybridDatabase db;
    db.m_bUseDao = 1;
    ASSERT_TRUE(db.Open(path));
    // The value is bound as text and not as a QDate, so malformed dates can reach the column too.
    db.ExecuteSQL(QStringLiteral("insert into records (personid, entryid, test_date) values (1, 1, ?)"),
                  {QString::fromLatin1(GetParam().text)});
    CHybridRecordset rs(&db);
    rs.Open(QStringLiteral("select test_date from records where personid = ?"), {1});
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetDate(0), GetParam().date);
}

// The date must fill the fixed yyyy-mm-dd positions, though / may separate them. So 2024-3-05
// fails for its one-digit month and 12024-03-05 for its fifth year digit, while a time after the
// date is ignored. Year 0001 is accepted, but 0000 is not, as QDate has no year zero.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoredDateText,
    testing::Values(StoredDate{"Plain", "2024-03-05", QDate(2024, 3, 5)},
                    StoredDate{"WithTime", "2024-03-05 10:30:00", QDate(2024, 3, 5)},
                    StoredDate{"WithBlanks", " 2024-03-05 ", QDate(2024, 3, 5)},
                    StoredDate{"OtherSeparators", "2024/03/05", QDate(2024, 3, 5)},
                    StoredDate{"FirstYear", "0001-01-01", QDate(1, 1, 1)},
                    StoredDate{"YearZero", "0000-01-01", QDate(1900, 1, 1)},
                    StoredDate{"NoSuchDay", "2024-02-30", QDate(1900, 1, 1)},
                    StoredDate{"ShortFields", "2024-3-05", QDate(1900, 1, 1)},
                    StoredDate{"FiveDigitYear", "12024-03-05", QDate(1900, 1, 1)},
                    StoredDate{"NotADate", "2024-03-0x", QDate(1900, 1, 1)}),
    [](const auto &info) { return std::string(info.param.name); });
