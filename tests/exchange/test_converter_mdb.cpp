// Access files as converter sources: files of the previous layout written by the tests'
// own Jet 3 writer, read through libmdb; and files that are only a Jet header, which must
// fail with a clear message and write nothing.
#include "ConverterFixtures.h"
#include "JetFileWriter.h"

#include "exchange/ConverterDlgState.h"
#include "exchange/ConverterSource.h"
#include "shell/MessageSink.h"

#include <QFile>
#include <QDateTime>
#include <QTemporaryDir>

namespace {
// A file of `pages` zero pages whose first page has the Jet signature and engine version.
void WriteJetFile(const QString &path, int version, int pages, int size = -1)
{
    // Version 0 uses 2048-byte pages, the others 4096, so three pages make 6144 or 12288 bytes.
    const int pageSize = version == 0 ? 2048 : 4096;
    QByteArray bytes(pageSize * pages, '\0');
    bytes[1] = '\x01';
    // The explicit length keeps the closing zero byte: 15 characters plus one fill bytes 4 to 19,
    // and the version byte follows directly at 0x14 (20).
    bytes.replace(4, 16, QByteArray("Standard Jet DB\0", 16));
    bytes[0x14] = char(version);
    // Cuts the file inside its first page when a size is given; -1 keeps whole pages.
    if (size >= 0)
        bytes.truncate(size);
    QFile file(path);
    // gtest's ASSERT macros return from the function they stand in, which is why this helper is
    // void.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

// One damaged or unsupported file and the refusal it must cause.
struct JetCase
{
    // Becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char *name;
    // Engine version byte, which also picks the page size.
    int version;
    int pages;
    // Length in bytes the file is cut to, or -1 for no cut.
    int size;
    // Only the beginning of the expected message; the rest is left open.
    const char *error;
};

// Holds no state of its own; it only carries the JetCase parameter.
class AccessSource : public testing::TestWithParam<JetCase>
{
};

// Opens each file twice, first directly to get the error text, then through the converter, which
// must show that same text behind its own prefix.
TEST_P(AccessSource, HeaderOnlyFilesAreRefusedClearly)
{
    const JetCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.mdb"));
    WriteJetFile(path, c.version, c.pages, c.size);
    QString error;
    EXPECT_FALSE(OpenConverterSource(path, error));
    EXPECT_TRUE(error.startsWith(QLatin1String(c.error))) << error.toStdString();

    // Through the converter: the message, and the open database untouched.
    CHybridDatabase target;
    QString why;
    ASSERT_TRUE(MakeCurrentLayoutFile(dir.filePath(QStringLiteral("records.db")), target, why)) << why.toStdString();
    CRecordingMessageSink sink;
    CConverterDlgState state(target, sink);
    state.m_strSourcePath = path;
    EXPECT_FALSE(state.Convert());
    // Exactly one message is expected; the check comes first because the next line looks only at
    // the last one.
    ASSERT_EQ(sink.Texts().size(), 1);
    EXPECT_EQ(sink.Last(), QStringLiteral("Couldn't open database--Exception: ") + error);
    // Id 0 is still the next free one, so no person was added.
    EXPECT_EQ(NextPersonId(target), 0);
}

// The first two files have a valid header followed by zero pages, so the failure comes at the
// table list. Version 7 is refused with a different message, and the last file ends after 100
// bytes of its only page.
INSTANTIATE_TEST_SUITE_P(
    Files, AccessSource,
    testing::Values(JetCase{"Jet3HeaderOnly", 0, 3, -1, "The table list of the Access file"},
                    JetCase{"Jet4HeaderOnly", 1, 3, -1, "The table list of the Access file"},
                    JetCase{"UnknownEngineVersion", 7, 3, -1, "The file '"},
                    JetCase{"TruncatedHeader", 1, 1, 100, "The table list of the Access file"}),
    [](const testing::TestParamInfo<JetCase> &info) { return std::string(info.param.name); });

namespace {
using W = CJetFileWriter;

// The previous layout as an Access file: datatable's 24 columns, person, contactinfo.
void WritePreviousLayoutMdb(const QString &path, bool withZhcage = true)
{
    // Tables are filled through the reference AddTable returns, each before the next AddTable
    // call, and nothing reaches the disk until Write.
    W writer;
    std::vector<W::Column> data{{QStringLiteral("person_id"), W::Long}, {QStringLiteral("test_date"), W::Text}};
    for (const char *name : {"height", "weight"})
        data.push_back({QLatin1String(name), W::Double});
    data.push_back({QStringLiteral("sbp"), W::Int});
    data.push_back({QStringLiteral("dbp"), W::Int});
    // The number in a "d" name is the column's zero-based position: 0 to 5 are named above, flags
    // is 17, and vlist closes the table at 23.
    for (int i = 6; i <= 16; ++i)
        data.push_back({QStringLiteral("d%1").arg(i), W::Double});
    data.push_back({QStringLiteral("flags"), W::Long});
    for (int i = 18; i <= 21; ++i)
        data.push_back({QStringLiteral("d%1").arg(i), W::Double});
    // Only the name changes, not the position or the column count, so the file without zhcage
    // differs in that single respect.
    data.push_back({withZhcage ? QStringLiteral("zhcage") : QStringLiteral("d22"), W::Double});
    data.push_back({QStringLiteral("vlist"), W::Text});
    W::Table &datatable = writer.AddTable(QStringLiteral("datatable"), data);
    // Appends one datatable row. The values must follow the column order above; the measurements
    // are the same in every row, and only person, date, flags and vlist vary.
    auto entry = [&](int person, const QVariant &date, qint64 flags, const QString &values) {
        std::vector<QVariant> row{person, date, 104.5, 17.25, 98, 58};
        for (int i = 6; i <= 16; ++i)
            row.push_back(i == 6 ? 49.5 : 1.0 * i);
        // A Long column is signed, so a flag word with its top bit set is stored as a negative
        // number: 0x8C200000 becomes -1944059904.
        row.push_back(qlonglong(qint32(quint32(flags))));
        for (int i = 18; i <= 21; ++i)
            row.push_back(i == 19 ? 4.75 : (i == 20 ? 58.5 : 0.0));
        row.push_back(QVariant());
        row.push_back(values);
        datatable.rows.push_back(row);
    };
    // Person 40000 has two rows with person 2 between them, so a person's entries are not adjacent
    // in the file. Dates are text with the month first.
    entry(40000, QStringLiteral("5/1/2012"), 0, QStringLiteral("0&0&0&0&0&4&"));
    entry(2, QStringLiteral("6/1/2012"), qint64(0x8C200000u), QString());
    entry(40000, QVariant(), 0x40000, QStringLiteral("0&0&0&0&1500&"));

    W::Table &person = writer.AddTable(QStringLiteral("person"), {{QStringLiteral("personid"), W::Long},
                                                                  {QStringLiteral("fname"), W::Text},
                                                                  {QStringLiteral("lname"), W::Text},
                                                                  {QStringLiteral("birthday"), W::Text},
                                                                  {QStringLiteral("gender"), W::Int},
                                                                  {QStringLiteral("race"), W::Text},
                                                                  {QStringLiteral("smoker"), W::Int},
                                                                  {QStringLiteral("hyper"), W::Int},
                                                                  {QStringLiteral("idtext"), W::Text},
                                                                  {QStringLiteral("age"), W::Double}});
    // The id is above 32767, so it would not survive a signed 16-bit read. The accent and the
    // apostrophe must come through conversion unchanged.
    person.rows.push_back({40000, QString::fromUtf8("Zoé"), QStringLiteral("O'Brien"), QStringLiteral("5/1/2011"), 0,
                           QStringLiteral("Hispanic"), 0, 1, QStringLiteral("R-9"), 10.0});
    // Birthday, race, idtext and age are null here, and this person gets no contactinfo row.
    person.rows.push_back({2, QStringLiteral("Max"), QStringLiteral("Roe"), QVariant(), 1, QVariant(), 3, 3,
                           QVariant(), QVariant()});
    std::vector<W::Column> contact{{QStringLiteral("personid"), W::Long}};
    for (int i = 1; i <= 16; ++i)
        contact.push_back({QStringLiteral("t%1").arg(i), W::Text});
    W::Table &contacts = writer.AddTable(QStringLiteral("contactinfo"), contact);
    // Only t1 and t5 hold text, and they are expected back as street and email.
    std::vector<QVariant> row{40000, QStringLiteral("9 Oak")};
    for (int i = 2; i <= 16; ++i)
        row.push_back(i == 5 ? QVariant(QStringLiteral("z@o.e")) : QVariant());
    contacts.rows.push_back(row);
    ASSERT_TRUE(writer.Write(path));
}
} // namespace

// Reads a file through the source interface alone, without the converter, to check names, types
// and nulls.
TEST(AccessFile, ReadsTablesColumnsAndTypedValues)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("typed.mdb"));
    W writer;
    W::Table &t = writer.AddTable(QStringLiteral("Person"), {{QStringLiteral("personid"), W::Long},
                                                             {QStringLiteral("name"), W::Text},
                                                             {QStringLiteral("born"), W::DateTime},
                                                             {QStringLiteral("height"), W::Double},
                                                             {QStringLiteral("gender"), W::Int}});
    t.rows.push_back({40000, QString::fromUtf8("Zoé d'Arc"), QDate(2010, 3, 4), 101.5, 1});
    // The name is an empty string, while the three columns after it are null.
    t.rows.push_back({-2, QString(), QVariant(), QVariant(), QVariant()});
    writer.AddTable(QStringLiteral("other"), {{QStringLiteral("x"), W::Long}});
    ASSERT_TRUE(writer.Write(path));

    QString error;
    auto source = OpenConverterSource(path, error);
    ASSERT_TRUE(source) << error.toStdString();
    EXPECT_EQ(source->TableNames(), (QStringList{QStringLiteral("Person"), QStringLiteral("other")}));
    // Lookups ignore case, though TableNames returns the names as they were written.
    EXPECT_TRUE(source->HasColumn(QStringLiteral("PERSON"), QStringLiteral("Born")));
    EXPECT_EQ(source->ColumnNames(QStringLiteral("person")),
              (QStringList{QStringLiteral("personid"), QStringLiteral("name"), QStringLiteral("born"),
                           QStringLiteral("height"), QStringLiteral("gender")}));
    CConverterTable table;
    ASSERT_TRUE(source->ReadTable(QStringLiteral("person"), table, error)) << error.toStdString();
    ASSERT_EQ(table.m_rows.size(), 2u);
    const QVariantList &a = table.m_rows[0];
    EXPECT_EQ(SourceInteger(a, 0, -1), 40000);
    EXPECT_EQ(SourceText(a, 1), QString::fromUtf8("Zoé d'Arc"));
    // The column must arrive as a typed date and time, not as text that SourceDate would have to
    // parse.
    EXPECT_EQ(a[2].typeId(), QMetaType::QDateTime);
    EXPECT_EQ(SourceDate(a, 2), QDate(2010, 3, 4));
    EXPECT_DOUBLE_EQ(SourceDouble(a, 3, -1), 101.5);
    EXPECT_EQ(SourceInteger(a, 4, -1), 1);
    const QVariantList &b = table.m_rows[1];
    EXPECT_EQ(SourceInteger(b, 0, 0), -2);
    EXPECT_EQ(SourceText(b, 1), QString(QLatin1String("")));
    for (int i = 2; i < 5; ++i)
        EXPECT_TRUE(SourceIsNull(b, i)) << i;
    // An unknown table makes ReadTable return false.
    EXPECT_FALSE(source->ReadTable(QStringLiteral("missing"), table, error));
}

// Converts the whole previous layout into a database that already holds a person, then compares
// persons, records and contactinfo.
TEST(AccessFile, PreviousLayoutConvertsIntoTheOpenDatabase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.mdb"));
    WritePreviousLayoutMdb(path);
    CHybridDatabase target;
    QString why;
    ASSERT_TRUE(MakeCurrentLayoutFile(dir.filePath(QStringLiteral("records.db")), target, why)) << why.toStdString();
    // With id 9 taken, the old ids move up by 10: 2 becomes 12 and 40000 becomes 40010.
    target.ExecuteSQL(QStringLiteral("insert into persons (personid, fname) values (9, 'Here')"));
    CRecordingMessageSink sink;
    CConverterDlgState state(target, sink);
    state.m_strSourcePath = path;
    ASSERT_TRUE(state.Convert()) << sink.Last().toStdString();
    EXPECT_TRUE(sink.Texts().isEmpty());
    EXPECT_EQ(state.m_nMode, CConverterDlgState::PreviousLayout);

    // Old ids 2 and 40000 follow the open database's 9.
    EXPECT_EQ(TableRows(target, QStringLiteral("select personid, ssn_or_other_id, fname, lname, birthday, gender, race "
                                               "from persons order by personid"), 7),
              (QStringList{QStringLiteral("9||Here||||"), QStringLiteral("12||Max|Roe|1900-01-01|1|"),
                           QString::fromUtf8("40010|R-9|Zoé|O'Brien|2011-05-01|0|Hispanic")}));
    // The first entry of 40010 is 366 days after the birthday, since 1 May 2011 to 1 May 2012
    // includes a 29 February. Its undated row comes second, as in the file, although 1900-01-01 is
    // the earlier date.
    const ConvertedEntry expected[] = {
        {12, 0, QDate(2012, 6, 1), 4383, 3, 3, 0},
        {40010, 0, QDate(2012, 5, 1), 366, 0, 1, 4}, // the first row's flag word sets no code
        {40010, 1, QDate(1900, 1, 1), 10, 0, 1, 0},  // no test date: the person's age
    };
    // A fatal failure inside the helper ends only the helper; the wrapper makes it end this test
    // too. The listed values are the measurements that every source row shares.
    ASSERT_NO_FATAL_FAILURE(ExpectConvertedRecords(target, expected, {104.5, 17.25, 98, 58, 49.5, 4.75, 58.5}));
    // Person 12 is expected to have an empty contact row although the source has none for it.
    EXPECT_EQ(TableRows(target, QStringLiteral("select personid, street, email, field10 from contactinfo order by personid"), 4),
              (QStringList{QStringLiteral("12|||"), QStringLiteral("40010|9 Oak|z@o.e|")}));
}

// The same file with zhcage renamed to d22 is refused with a single message, and no person is
// added.
TEST(AccessFile, WithoutZhcageItIsInvalid)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("odd.mdb"));
    WritePreviousLayoutMdb(path, false);
    CHybridDatabase target;
    QString why;
    ASSERT_TRUE(MakeCurrentLayoutFile(dir.filePath(QStringLiteral("records.db")), target, why)) << why.toStdString();
    CRecordingMessageSink sink;
    CConverterDlgState state(target, sink);
    state.m_strSourcePath = path;
    EXPECT_FALSE(state.Convert());
    EXPECT_EQ(sink.Texts(), QStringList{QStringLiteral("Invalid database!")});
    EXPECT_EQ(NextPersonId(target), 0);
}
