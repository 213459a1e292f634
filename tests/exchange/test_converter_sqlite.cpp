// The converter writing into a records database file, and what the source files themselves
// decide: their layout, and whether they open at all.
#include "ConverterSuite.h"

#include "exchange/ConverterSource.h"

#include <QDir>
#include <QFile>

namespace {
// Gives each test that asks for it a database file in a new temporary folder. Assigning the new
// folder destroys the one before, and QTemporaryDir then removes it with its contents. Path()
// dereferences m_dir, so OpenFresh has to run first.
class CSqliteTarget : public CConverterTarget
{
public:
    const char *Name() const override { return "SQLite file"; }
    bool OpenFresh(CHybridDatabase &db, QString &why) override
    {
        m_dir = std::make_unique<QTemporaryDir>();
        return MakeCurrentLayoutFile(Path(), db, why);
    }
    QString Path() const { return m_dir->filePath(QStringLiteral("records.db")); }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};
} // namespace

// Every call returns the same static object, so a test can ask it afterwards for the path that
// OpenFresh chose. The ODBC tests define this function too, so a program can link only one of the
// two.
CConverterTarget &TargetBackend()
{
    static CSqliteTarget target;
    return target;
}

// What a source file looks like, and what the converter makes of it.
struct LayoutCase
{
    const char *name;
    // Makes the file at the given path; null leaves the path without a file.
    std::function<void(const QString &path)> write;
    bool detected;
    // 0 is the previous layout and 1 the current one. It is compared with the state only where
    // detected is true.
    int mode;
    const char *message; // the one message shown, or empty
};

// ConverterSuite already brings testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second copy of that base.
class ConverterLayout : public ConverterSuite, public testing::WithParamInterface<LayoutCase>
{
};

TEST_P(ConverterLayout, DetectionDecidesWhatHappens)
{
    const LayoutCase &c = GetParam();
    const QString path = Path(QStringLiteral("source.db"));
    if (c.write)
        c.write(path);
    // A person already in the target gives the snapshot something that a refused conversion could
    // change.
    AddTargetPerson(3);
    const QStringList before = Snapshot();
    CConverterDlgState state(m_db, m_sink);
    state.m_strSourcePath = path;
    state.m_nMode = 1 - c.mode; // the radios' choice is replaced by what the file shows
    const bool opened = state.OpenSource();
    // Detection is not tried when the file does not open, so both kinds of refusal count as not
    // detected.
    EXPECT_EQ(opened && state.DetectSourceLayout(), c.detected);
    if (c.detected) {
        EXPECT_EQ(state.m_nMode, c.mode);
    }
    // The direct calls above may have left messages; without clearing them the count below would
    // not be that of Convert alone.
    m_sink.Clear();
    // Detection alone is not enough: a file of a known layout that lacks a table or a column still
    // fails, with a message.
    EXPECT_EQ(Convert(path), c.detected && !*c.message);
    if (*c.message) {
        ASSERT_EQ(m_sink.Texts().size(), 1);
        EXPECT_TRUE(m_sink.Last().startsWith(QLatin1String(c.message))) << m_sink.Last().toStdString();
        EXPECT_EQ(Snapshot(), before);
    } else {
        EXPECT_TRUE(m_sink.Texts().isEmpty()) << m_sink.Last().toStdString();
    }
}

namespace {
// The smallest file of the previous layout that converts: one person and one entry. Both use
// person id 0, which is an ordinary id and not a sign of a missing one.
void PreviousFile(const QString &path)
{
    CPreviousLayoutFile file(path);
    file.AddPerson(0, QStringLiteral("Ann"), QString(), 0, 0, 0);
    CPreviousLayoutFile::Entry e;
    e.personId = 0;
    file.AddEntry(e);
}
void CurrentFile(const QString &path)
{
    CHybridDatabase db;
    QString why;
    // A failed ASSERT leaves only this function; the test that called it goes on and fails on its
    // own checks.
    ASSERT_TRUE(MakeCurrentLayoutFile(path, db, why)) << why.toStdString();
    db.ExecuteSQL(QStringLiteral("insert into persons (personid, fname) values (0, 'Zed')"));
}
} // namespace

// The cases run from files that convert, through layouts not recognised and files that do not
// open, to recognised files that lack something. As the messages show, the previous layout is
// checked by the number of columns (2 found, 17 needed) and the current one by column name. The
// lambdas may use ASSERT because they return void.
INSTANTIATE_TEST_SUITE_P(
    Files, ConverterLayout,
    testing::Values(
        LayoutCase{"PreviousLayout", PreviousFile, true, 0, ""},
        LayoutCase{"CurrentLayout", CurrentFile, true, 1, ""},
        LayoutCase{"DatatableWithoutZhcage", [](const QString &p) { CPreviousLayoutFile file(p, false); }, false, 0,
                   "Invalid database!"},
        // datatable decides, whatever else the file holds.
        LayoutCase{"DatatableWithoutZhcageBesideRecords",
                   [](const QString &p) {
                       // This file alone would be detected as mode 1; the datatable added next is
                       // what makes it invalid.
                       CurrentFile(p);
                       CFixtureFile(p).Exec(QStringLiteral("create table datatable (person_id integer, x text)"));
                   },
                   false, 0, "Invalid database!"},
        LayoutCase{"RecordsWithoutHeadCir",
                   [](const QString &p) {
                       CFixtureFile(p).Exec(QStringLiteral("create table records (personid integer, weight double)"));
                   },
                   false, 0, "Invalid database!"},
        LayoutCase{"EmptyDatabase", [](const QString &p) { CFixtureFile(p).Exec(QStringLiteral("create table t (x)")); },
                   false, 0, "Invalid database!"},
        LayoutCase{"MissingFile", nullptr, false, 0, "Couldn't open database--Exception: Could not find file"},
        LayoutCase{"NotADatabase",
                   [](const QString &p) {
                       QFile f(p);
                       ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                       f.write("name,weight\nAnn,20\n");
                   },
                   false, 0, "Couldn't open database--Exception: The file"},
        LayoutCase{"CorruptSqlite",
                   [](const QString &p) {
                       QFile f(p);
                       ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                       // The explicit length of 16 keeps the zero byte that ends the SQLite
                       // signature. With the signature intact, the refusal has to come from the
                       // filler after it.
                       f.write(QByteArray("SQLite format 3\0", 16) + QByteArray(600, '\x7f'));
                   },
                   false, 0, "Couldn't open database--Exception: "},
        // The layout is right but a table or a column the conversion reads is not there.
        LayoutCase{"PreviousLayoutWithoutPersonTable",
                   [](const QString &p) {
                       PreviousFile(p);
                       // The layout is still recognised without this table, so its absence is
                       // reported only by the conversion.
                       CFixtureFile(p).Exec(QStringLiteral("drop table person"));
                   },
                   true, 0, "The source database has no table 'person'"},
        LayoutCase{"PreviousLayoutWithTooFewColumns",
                   [](const QString &p) {
                       PreviousFile(p);
                       CFixtureFile f(p);
                       f.Exec(QStringLiteral("drop table contactinfo"));
                       f.Exec(QStringLiteral("create table contactinfo (personid integer, street text)"));
                   },
                   true, 0, "The table 'contactinfo' of the source database has 2 columns; 17 are needed"},
        LayoutCase{"CurrentLayoutWithoutChartData",
                   [](const QString &p) {
                       CurrentFile(p);
                       CFixtureFile(p).Exec(QStringLiteral("drop table chart_data"));
                   },
                   true, 1, "The source database has no table 'chart_data'"},
        LayoutCase{"CurrentLayoutWithoutAColumn",
                   [](const QString &p) {
                       CurrentFile(p);
                       CFixtureFile f(p);
                       f.Exec(QStringLiteral("drop table motor_milestones"));
                       // The first of the expected columns is present, so the message names the
                       // next one.
                       f.Exec(QStringLiteral("create table motor_milestones (personid integer, Sitting_without_support double)"));
                   },
                   true, 1, "The table 'motor_milestones' of the source database has no column 'Standing_with_assistance'"}),
    [](const testing::TestParamInfo<LayoutCase> &info) { return std::string(info.param.name); });

TEST(ConverterSource, SqliteSourcesAreReadOnlyAndTyped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("typed.db"));
    {
        CFixtureFile file(path);
        file.Exec(QStringLiteral("create table Person (personid integer, name text, height double, born text)"));
        // 40000 does not fit into a signed 16-bit integer, the doubled quote is SQL for one
        // apostrophe, and the second row is null throughout.
        file.Exec(QStringLiteral("insert into Person values (40000, 'O''Neil', 101.5, '3/4/2010'), (NULL, NULL, NULL, NULL)"));
    }
    // Read after the block above has ended the fixture file's life, so these are the bytes of the
    // finished file.
    const QByteArray bytes = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    QString error;
    auto source = OpenConverterSource(path, error);
    ASSERT_TRUE(source) << error.toStdString();
    // Table names are matched without regard to case, while TableName gives back the spelling
    // stored in the file.
    EXPECT_TRUE(source->HasTable(QStringLiteral("person")));
    EXPECT_EQ(source->TableName(QStringLiteral("PERSON")), QStringLiteral("Person"));
    EXPECT_EQ(source->ColumnNames(QStringLiteral("person")),
              (QStringList{QStringLiteral("personid"), QStringLiteral("name"), QStringLiteral("height"), QStringLiteral("born")}));
    EXPECT_TRUE(source->ColumnNames(QStringLiteral("nothing")).isEmpty());
    CConverterTable table;
    ASSERT_TRUE(source->ReadTable(QStringLiteral("person"), table, error)) << error.toStdString();
    ASSERT_EQ(table.m_rows.size(), 2u);
    EXPECT_EQ(SourceInteger(table.m_rows[0], 0, -1), 40000);
    EXPECT_EQ(SourceText(table.m_rows[0], 1), QStringLiteral("O'Neil"));
    EXPECT_DOUBLE_EQ(SourceDouble(table.m_rows[0], 2, -1), 101.5);
    EXPECT_EQ(SourceDate(table.m_rows[0], 3), QDate(2010, 3, 4));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(SourceIsNull(table.m_rows[1], i)) << i;
    // A null gives the caller's default as a number and an empty string as text.
    EXPECT_EQ(SourceInteger(table.m_rows[1], 0, -7), -7);
    EXPECT_EQ(SourceText(table.m_rows[1], 1), QString(QLatin1String("")));
    EXPECT_FALSE(source->ReadTable(QStringLiteral("nothing"), table, error));
    // The source is released before the file is read again, so anything written on closing would
    // show in the comparison.
    source.reset();
    // Reading changed nothing in the file.
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
    // A folder is no database file either.
    EXPECT_FALSE(OpenConverterSource(dir.path(), error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Could not find file"))) << error.toStdString();
}

// The open database's own file as the source: read whole before the first write, so its
// persons are copied once, beside themselves.
TEST_F(ConverterSuite, TheOpenDatabaseMergedIntoItselfIsCopiedOnce)
{
    // The cast holds because TargetBackend in this program returns a CSqliteTarget; its path is
    // that of the database the fixture opened last.
    const QString path = static_cast<CSqliteTarget &>(TargetBackend()).Path();
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    AddTargetPerson(0);
    AddTargetPerson(1);
    m_db.ExecuteSQL(QStringLiteral("insert into records (personid, entryid, test_date) values (1, 0, ?)"), {QDate(2020, 2, 2)});
    ASSERT_TRUE(Convert(path)) << m_sink.Last().toStdString();
    // Persons 0 and 1 come back as 2 and 3, and the record of person 1 appears a second time under
    // 3. Rows met again while writing would add further ids.
    EXPECT_EQ(Ids(QStringLiteral("persons")), (std::vector<long>{0, 1, 2, 3}));
    EXPECT_EQ(Ids(QStringLiteral("records")), (std::vector<long>{1, 3}));
}
