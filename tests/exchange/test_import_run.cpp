// The import run on the embedded database file: every case folder with a .xlsx and a .xls
// workbook, and the run's guards.
#include "import_case_runner.h"
#include "import_test_database.h"

namespace {

// Imports test workbooks into a new SQLite database for each test and checks what the run returns,
// reports and stores. The case tests pair each case folder with each workbook kind it has and
// leave the checking to RunImportCase. The guard tests write a small workbook from text, preview
// it, run the import themselves and query the tables. The preview fills m_fieldTexts from the
// headers, so a test that wants another mapping changes them between preview and run.
struct CaseKind
{
    QString name;
    QString kind;
};

std::vector<CaseKind> AllCases()
{
    std::vector<CaseKind> cases;
    for (const QString &name : ImportCaseNames())
        for (const QString &kind : ImportCaseKinds(name))
            cases.push_back({name, kind});
    return cases;
}

class ImportCaseOnSqlite : public testing::TestWithParam<CaseKind>
{
};

TEST_P(ImportCaseOnSqlite, ImportsAsExpected)
{
    CImportSqliteDatabase database;
    ASSERT_TRUE(database.m_ready) << database.m_error.toStdString();
    RunImportCase(GetParam().name, GetParam().kind, database.m_db, database.m_dir.path());
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportCaseOnSqlite, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<CaseKind> &info) {
                             // GoogleTest needs unique names made of ASCII letters, digits and
                             // underscores. The kind tells two workbooks of one folder apart: a
                             // folder dates with kind xlsx gives dates_xlsx.
                             return (info.param.name + QLatin1Char('_') + info.param.kind).toStdString();
                         });

TEST(ImportCases, EveryFolderHasItsFiles)
{
    // Without a lower limit an empty folder list would pass, as the loop below would check
    // nothing.
    ASSERT_GE(ImportCaseNames().size(), 10);
    for (const QString &name : ImportCaseNames()) {
        EXPECT_TRUE(QFileInfo::exists(ImportCaseFolder(name) + QStringLiteral("/sheet.txt"))) << name.toStdString();
        EXPECT_TRUE(QFileInfo::exists(ImportCaseFolder(name) + QStringLiteral("/expected.txt"))) << name.toStdString();
    }
}

class ImportRunGuards : public testing::Test
{
protected:
    // In the sheet text tabs part the cells, the first line holds the headers and n: marks a
    // number. The path must be set before ListSheets, which also chooses the sheet that
    // ShowPreview reads.
    void Prepare(const QString &sheetText)
    {
        ASSERT_TRUE(m_database.m_ready) << m_database.m_error.toStdString();
        const QString path = m_database.m_dir.filePath(QStringLiteral("book.xlsx"));
        QString error;
        ASSERT_TRUE(WriteTestXlsx(ParseTestBook(sheetText), path, error)) << error.toStdString();
        m_state.m_strPath = path;
        ASSERT_TRUE(m_state.ListSheets(m_sink));
        ASSERT_TRUE(m_state.ShowPreview(m_sink));
    }
    long Count(const char *table)
    {
        CHybridRecordset rs(&m_database.m_db);
        rs.Open(QStringLiteral("select count(*) from ") + QLatin1String(table));
        return rs.GetLong(0);
    }

    CImportSqliteDatabase m_database;
    CImportExcState m_state;
    CRecordingMessageSink m_sink;
};

TEST_F(ImportRunGuards, WithoutADatabaseNothingIsImported)
{
    Prepare(QStringLiteral("First Name\tLast Name\nAnn\tLee\n"));
    // This one is never opened; the fixture's own stays open so that Count can look for stray
    // rows.
    CHybridDatabase closed;
    EXPECT_EQ(m_state.RunImport(closed, m_sink), ImportOutcome::Failed);
    EXPECT_EQ(m_sink.Texts(), QStringList{QStringLiteral("Please connect to a database.")});
    EXPECT_EQ(Count("persons"), 0);
}

TEST_F(ImportRunGuards, ARunAfterAFailureStartsFromTheDatabaseAgain)
{
    // The word heavy has no n: and so becomes a text cell, which fails the run; the zero count
    // below shows that Ann's valid row is not kept either.
    Prepare(QStringLiteral("First Name\tLast Name\tWeight\nAnn\tLee\tn:20\nBob\tRay\theavy\n"));
    EXPECT_EQ(m_state.RunImport(m_database.m_db, m_sink), ImportOutcome::Failed);
    EXPECT_EQ(Count("persons"), 0);
    // The user types another column for the weight: the rows import from id 0 on.
    m_state.m_fieldTexts[ImportField::Weight] = QString();
    m_sink.Clear();
    EXPECT_EQ(m_state.RunImport(m_database.m_db, m_sink), ImportOutcome::Imported);
    EXPECT_TRUE(m_sink.Texts().isEmpty()) << m_sink.Last().toStdString();
    CHybridRecordset rs(&m_database.m_db);
    rs.Open(QStringLiteral("select min(personid), max(personid) from persons"));
    // A person counter carried over from the failed run would show here as higher ids.
    EXPECT_EQ(rs.GetLong(0), 0);
    EXPECT_EQ(rs.GetLong(1), 1);
    EXPECT_EQ(m_state.m_nImportedRows, 2);
}

TEST_F(ImportRunGuards, TypedColumnsBeyondTheSheetGiveNoValue)
{
    Prepare(QStringLiteral("First Name\tLast Name\tWeight\nAnn\tLee\tn:20\n"));
    // The sheet has three columns, so 9 lies beyond it, while 0 and -3 name no column; each stores
    // -1. Age reads the weight cell: 20 * 365.25 = 7305 days.
    m_state.m_fieldTexts[ImportField::Weight] = QStringLiteral("9");
    m_state.m_fieldTexts[ImportField::Height] = QStringLiteral("0");
    m_state.m_fieldTexts[ImportField::Waist] = QStringLiteral("-3");
    m_state.m_fieldTexts[ImportField::Age] = QStringLiteral("3");
    ASSERT_EQ(m_state.RunImport(m_database.m_db, m_sink), ImportOutcome::Imported);
    CHybridRecordset rs(&m_database.m_db);
    rs.Open(QStringLiteral("select weight, height, waist, age from records"));
    EXPECT_EQ(rs.GetDouble(0), -1.0);
    EXPECT_EQ(rs.GetDouble(1), -1.0);
    EXPECT_EQ(rs.GetDouble(2), -1.0);
    EXPECT_EQ(rs.GetDouble(3), 20.0 * 365.25); // the third column, in years
}

TEST_F(ImportRunGuards, OnlyTheFirst240ColumnsAreImported)
{
    QStringList header, row;
    // Each number equals its one-based column, so a stored value tells which column was read.
    for (int c = 0; c < 250; ++c) {
        header.append(QStringLiteral("Col%1").arg(c + 1));
        row.append(QStringLiteral("n:%1").arg(c + 1));
    }
    header[0] = QStringLiteral("First Name");
    row[0] = QStringLiteral("Ann");
    Prepare(header.join(QLatin1Char('\t')) + QLatin1Char('\n') + row.join(QLatin1Char('\t')) + QLatin1Char('\n'));
    // The preview also puts unknown headers such as Col2 on free fields, which would bring stray
    // numbers into them.
    for (QString &text : m_state.m_fieldTexts)
        text.clear();
    m_state.m_fieldTexts[ImportField::FirstName] = QStringLiteral("1");
    m_state.m_fieldTexts[ImportField::Weight] = QStringLiteral("240");
    m_state.m_fieldTexts[ImportField::Height] = QStringLiteral("241");
    ASSERT_EQ(m_state.RunImport(m_database.m_db, m_sink), ImportOutcome::Imported) << m_sink.Last().toStdString();
    CHybridRecordset rs(&m_database.m_db);
    rs.Open(QStringLiteral("select weight, height from records"));
    EXPECT_EQ(rs.GetDouble(0), 240.0);
    EXPECT_EQ(rs.GetDouble(1), -1.0);
}

} // namespace
