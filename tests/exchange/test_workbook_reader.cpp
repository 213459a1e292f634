// The workbook reader on .xlsx files written by libxlsxwriter and .xls files written by
// python3-xlwt from the same description, and on damaged, truncated, protected, empty and
// oversized files of both kinds.
#include "helper_import_workbooks.h"

#include "exchange/Workbook.h"
#include "exchange/WorkbookXlsx.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two sheets: numbers, dates in a built-in and a custom format, booleans, shared texts in
// several scripts, empty cells in the middle and a lone far cell.
const char kBook[] = "@sheet Visits\n"
                     "ID\tFirst Name\tBirth Date\tWeight\tSmoker\tNote\n"
                     "n:1001\tZoë\td:2015-06-01\tn:20.25\tb:1\tO'Neil\n"
                     "n:1002\t李小龍\tD:1999-12-31\tn:-0.25\tb:0\t\n"
                     "\t\t\t\t\t\n"
                     "n:3\tАнна\td:1904-01-02\tn:3\t\tt:n:not a number\n"
                     "\t\t\t\t\t\t\t\t\tfar\n"
                     "@sheet Second\n"
                     "only\n";

// The suffix picks the directive that Write puts in front of the shared text: Xlsx1904 and Xls1904
// get @date1904, XlsxInline gets @inline, and the plain kinds get the text unchanged.
enum class Kind { Xlsx, XlsxInline, Xlsx1904, Xls, Xls1904 };

// One parameter set per generated test; the name becomes part of the test's name and the kind
// decides which writer runs and which expectations differ.
struct ReadCase
{
    const char *name;
    Kind kind;
};

class WorkbookRead : public testing::TestWithParam<ReadCase>
{
protected:
    // Writes kBook in the parameter's format and returns the path even when writing failed,
    // because the ASSERT macros cannot be used in a function that returns a value. A failed write
    // is recorded here, and the caller's ASSERT on Open then stops the test.
    QString Write()
    {
        QString text = QString::fromUtf8(kBook);
        const Kind kind = GetParam().kind;
        if (kind == Kind::XlsxInline)
            text.prepend(QStringLiteral("@inline\n"));
        if (kind == Kind::Xlsx1904 || kind == Kind::Xls1904)
            text.prepend(QStringLiteral("@date1904\n"));
        QString error;
        const bool xls = kind == Kind::Xls || kind == Kind::Xls1904;
        const QString path = m_dir.filePath(xls ? QStringLiteral("book.xls") : QStringLiteral("book.xlsx"));
        // The .xls writer takes the raw text with its directives, whereas the .xlsx writer takes
        // the parsed form. Both start from the same string, so one set of expected values serves
        // both formats.
        const bool written = xls ? WriteTestXlsFromText(text, path, error) : WriteTestXlsx(ParseTestBook(text), path, error);
        EXPECT_TRUE(written) << error.toStdString();
        return path;
    }
    bool IsXls() const { return GetParam().kind == Kind::Xls || GetParam().kind == Kind::Xls1904; }

    // Googletest builds a new fixture for each test, so the fixed file names cannot collide, and
    // the directory is deleted together with the fixture.
    QTemporaryDir m_dir;
};

TEST_P(WorkbookRead, CellsKeepTheirTypesAndValues)
{
    const QString path = Write();
    QString error;
    std::unique_ptr<CWorkbook> book = CWorkbook::Open(path, error);
    ASSERT_TRUE(book) << error.toStdString();
    EXPECT_EQ(book->SheetNames(), QStringList({QStringLiteral("Visits"), QStringLiteral("Second")}));
    const bool date1904 = GetParam().kind == Kind::Xlsx1904 || GetParam().kind == Kind::Xls1904;
    EXPECT_EQ(book->Uses1904Dates(), date1904);

    CWorksheet sheet;
    ASSERT_TRUE(book->ReadSheet(QStringLiteral("Visits"), sheet, error)) << error.toStdString();
    EXPECT_EQ(sheet.Uses1904Dates(), date1904);
    // Six rows count the header and the blank row 3. The nine tabs before "far" put that text in
    // column 9, which alone raises the width from 6 to 10.
    EXPECT_EQ(sheet.RowCount(), 6);
    EXPECT_EQ(sheet.ColumnCount(), 10);
    EXPECT_EQ(sheet.FirstRow(), 0);
    EXPECT_EQ(sheet.FirstColumn(), 0);

    // Checks the type before handing back the text, so a cell that arrives as a number or date is
    // reported with its row and column. It uses EXPECT because a lambda that returns a value
    // cannot contain ASSERT.
    auto text = [&](int r, int c) {
        const CWorkbookCell &cell = sheet.Cell(r, c);
        EXPECT_EQ(cell.type, WorkbookCellType::Text) << r << "," << c;
        return cell.text;
    };
    EXPECT_EQ(text(0, 0), QStringLiteral("ID"));
    EXPECT_EQ(text(0, 2), QStringLiteral("Birth Date"));
    EXPECT_EQ(text(1, 1), QString::fromUtf8("Zoë"));
    EXPECT_EQ(text(2, 1), QString::fromUtf8("李小龍"));
    EXPECT_EQ(text(4, 1), QString::fromUtf8("Анна"));
    EXPECT_EQ(text(1, 5), QStringLiteral("O'Neil"));
    // The source cell is "t:n:not a number": the t: prefix marks it as text and is dropped, and
    // the n: behind it has to survive as content instead of being taken for a number prefix.
    EXPECT_EQ(text(4, 5), QStringLiteral("n:not a number"));
    EXPECT_EQ(text(5, 9), QStringLiteral("far"));

    EXPECT_EQ(sheet.Cell(1, 0).type, WorkbookCellType::Number);
    EXPECT_EQ(sheet.Cell(1, 0).number, 1001.0);
    // Exact comparison is sound here because -0.25 and 20.25 are sums of powers of two and have
    // exact binary forms.
    EXPECT_EQ(sheet.Cell(2, 3).number, -0.25);
    EXPECT_EQ(sheet.Cell(1, 3).number, 20.25);

    struct
    {
        int row;
        QDate date;
    } dates[] = {{1, QDate(2015, 6, 1)}, {2, QDate(1999, 12, 31)}, {4, QDate(1904, 1, 2)}};
    // Row 3 is missing from the table because it is the blank row; the serials behind these dates
    // differ between the two date systems, the dates themselves do not.
    for (const auto &d : dates) {
        const CWorkbookCell &cell = sheet.Cell(d.row, 2);
        EXPECT_EQ(cell.type, WorkbookCellType::Date) << d.row;
        EXPECT_EQ(cell.date, d.date) << d.row;
        // A date cell keeps its raw serial in number, and that serial means something only
        // together with the book's date system. 2015-06-01 is 42156 in the 1900 system and 40694
        // in the 1904 system, so a wrong flag would shift the result by 1462 days.
        EXPECT_EQ(CWorkbook::DateFromSerial(cell.number, date1904), d.date) << d.row;
    }

    // libfreexl reads booleans as the numbers 1 and 0.
    const WorkbookCellType boolean = IsXls() ? WorkbookCellType::Number : WorkbookCellType::Boolean;
    EXPECT_EQ(sheet.Cell(1, 4).type, boolean);
    // Whichever type the format yields, the value is in number, so code that reads number need not
    // tell the two formats apart.
    EXPECT_EQ(sheet.Cell(1, 4).number, 1.0);
    EXPECT_EQ(sheet.Cell(2, 4).type, boolean);
    EXPECT_EQ(sheet.Cell(2, 4).number, 0.0);

    // Empty cells, an empty row and cells beyond the sheet.
    EXPECT_TRUE(sheet.Cell(2, 5).IsEmpty());
    EXPECT_TRUE(sheet.Cell(4, 4).IsEmpty());
    EXPECT_FALSE(sheet.RowHasValues(3));
    EXPECT_TRUE(sheet.RowHasValues(5));
    // The single value of row 5 stands in column 9, so a search bounded by columns 0 and 8 has to
    // miss it, although the unbounded call above finds it.
    EXPECT_FALSE(sheet.RowHasValues(5, 0, 8));
    // Positions past the end and negative ones give an empty cell, so callers may probe without
    // checking the bounds first.
    EXPECT_TRUE(sheet.Cell(99, 0).IsEmpty());
    EXPECT_TRUE(sheet.Cell(0, 99).IsEmpty());
    EXPECT_TRUE(sheet.Cell(-1, -1).IsEmpty());

    CWorksheet second;
    ASSERT_TRUE(book->ReadSheet(QStringLiteral("Second"), second, error)) << error.toStdString();
    EXPECT_EQ(second.RowCount(), 1);
    EXPECT_EQ(second.Cell(0, 0).text, QStringLiteral("only"));

    EXPECT_FALSE(book->ReadSheet(QStringLiteral("Missing"), second, error));
    EXPECT_EQ(error, CWorkbook::NoSuchSheetMessage(QStringLiteral("Missing")));
    // The sheet object still held the one row of "Second" before this call. A failed read must
    // clear it, or a caller would go on working with the cells of the previous sheet.
    EXPECT_EQ(second.RowCount(), 0);
}

// The last argument turns the case name into the test name suffix. Googletest accepts letters,
// digits and underscores there and needs the names to be unique, so new cases must follow that.
INSTANTIATE_TEST_SUITE_P(Kinds, WorkbookRead,
                         testing::Values(ReadCase{"xlsx", Kind::Xlsx}, ReadCase{"xlsx_inline_strings", Kind::XlsxInline},
                                         ReadCase{"xlsx_1904", Kind::Xlsx1904}, ReadCase{"xls", Kind::Xls},
                                         ReadCase{"xls_1904", Kind::Xls1904}),
                         [](const testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

TEST(WorkbookXlsx, MergedBlocksAreReported)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("merged.xlsx"));
    QString error;
    ASSERT_TRUE(WriteTestXlsx(ParseTestBook(QStringLiteral("Name\tWeight\nAnn\tn:20\n\tn:21\n@merge A2:A3\n")), path,
                              error))
        << error.toStdString();
    std::unique_ptr<CWorkbook> book = CWorkbook::Open(path, error);
    ASSERT_TRUE(book) << error.toStdString();
    CWorksheet sheet;
    // The text has no @sheet line, so the test asks the book for the sheet's name instead of
    // assuming one.
    ASSERT_TRUE(book->ReadSheet(book->SheetNames().first(), sheet, error));
    // This has to be an ASSERT, since front() on an empty list is undefined.
    ASSERT_EQ(sheet.MergedRanges().size(), 1u);
    const CWorkbookRange &range = sheet.MergedRanges().front();
    // Ranges count from zero and include their last row and column: A2:A3 becomes rows 1 to 2 of
    // column 0.
    EXPECT_EQ(range.firstRow, 1);
    EXPECT_EQ(range.firstColumn, 0);
    EXPECT_EQ(range.lastRow, 2);
    EXPECT_EQ(range.lastColumn, 0);
    EXPECT_EQ(sheet.Cell(1, 0).text, QStringLiteral("Ann"));
    // A merged block keeps its value in the top left cell; the reader does not copy it down, so
    // code that wants it in row 2 must use the reported range.
    EXPECT_TRUE(sheet.Cell(2, 0).IsEmpty());
}

// Files a reader must refuse, each with the message the user then reads.
struct BadFileCase
{
    const char *name;
    // Writes the file into `dir`, returns its path; `limits` may be tightened.
    QString (*make)(const QTemporaryDir &dir, CWorkbookLimits &limits);
    // Compared as a prefix of the error, so it may stop before a variable part. The missing_file
    // case ends at the opening quote and leaves what follows unchecked.
    QString expected;
    bool atSheet = false; // the workbook opens; reading its sheet fails
};

// Extra rows are appended to the end of kBook and therefore land on sheet "Second", below "only",
// not on "Visits".
QString GoodXlsx(const QTemporaryDir &dir, int extraRows = 0)
{
    QString text = QString::fromUtf8(kBook);
    // The marker %1 occurs twice and a single arg() call fills both, so i = 7 gives the number 7
    // and the text "name 7".
    for (int i = 0; i < extraRows; ++i)
        text += QStringLiteral("n:%1\tname %1\n").arg(i);
    QString error;
    const QString path = dir.filePath(QStringLiteral("good.xlsx"));
    EXPECT_TRUE(WriteTestXlsx(ParseTestBook(text), path, error)) << error.toStdString();
    return path;
}

QString GoodXls(const QTemporaryDir &dir, bool password = false)
{
    QString error;
    const QString path = dir.filePath(QStringLiteral("good.xls"));
    EXPECT_TRUE(WriteTestXlsFromText(QString::fromUtf8(kBook), path, error, password)) << error.toStdString();
    return path;
}

// Keeps the leading fraction of the file, rounded down, in a copy beside the original: 1001 bytes
// at 0.5 leave 500. The copy ends in .cut, so the message expected for it cannot depend on an
// .xlsx or .xls ending.
QString Cut(const QString &path, double fraction)
{
    QByteArray bytes = ReadFileBytes(path);
    bytes.truncate(qsizetype(bytes.size() * fraction));
    const QString cut = path + QStringLiteral(".cut");
    WriteFileBytes(cut, bytes);
    return cut;
}

QString Written(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QLatin1String(name));
    WriteFileBytes(path, bytes);
    return path;
}

const QString kDamaged = QStringLiteral("The workbook is damaged and cannot be read");

// Adds nothing to the base class but the parameter type; the directory and the limits are local to
// the test body.
class WorkbookBadFile : public testing::TestWithParam<BadFileCase>
{
};

TEST_P(WorkbookBadFile, IsRefusedWithAClearMessage)
{
    QTemporaryDir dir;
    CWorkbookLimits limits;
    // Must run before Open, because a case may lower the limits as well as write the file. Cases
    // that leave them alone run with the defaults.
    const QString path = GetParam().make(dir, limits);
    QString error;
    std::unique_ptr<CWorkbook> book = CWorkbook::Open(path, error, limits);
    if (GetParam().atSheet) {
        ASSERT_TRUE(book) << error.toStdString();
        // One of its sheets cannot be read, and leaves no cells behind.
        bool failed = false;
        // It is enough that one sheet fails, whichever it is, since a case may damage or enlarge a
        // sheet other than the first. Stopping at the first failure also keeps its message in
        // error for the check at the end.
        for (const QString &name : book->SheetNames()) {
            CWorksheet sheet;
            if (!book->ReadSheet(name, sheet, error)) {
                EXPECT_EQ(sheet.CellCount(), 0);
                failed = true;
                break;
            }
        }
        EXPECT_TRUE(failed);
    } else {
        EXPECT_FALSE(book);
    }
    EXPECT_TRUE(error.startsWith(GetParam().expected)) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, WorkbookBadFile,
    testing::Values(
        BadFileCase{"missing_file", [](const QTemporaryDir &dir, CWorkbookLimits &) { return dir.filePath("none.xlsx"); },
                    QStringLiteral("The workbook \"")},
        BadFileCase{"empty_file", [](const QTemporaryDir &dir, CWorkbookLimits &) { return Written(dir, "e.xlsx", {}); },
                    QStringLiteral("The workbook file is empty.")},
        BadFileCase{"text_file",
                    [](const QTemporaryDir &dir, CWorkbookLimits &) { return Written(dir, "t.xls", "Name,Weight\n"); },
                    CWorkbook::NotAWorkbookMessage()},
        BadFileCase{"truncated_xlsx",
                    [](const QTemporaryDir &dir, CWorkbookLimits &) { return Cut(GoodXlsx(dir), 0.5); }, kDamaged},
        BadFileCase{"corrupt_xlsx",
                    [](const QTemporaryDir &dir, CWorkbookLimits &) {
                        // Garbage in the packed data of the sheet, behind its member header.
                        const QString path = GoodXlsx(dir);
                        QByteArray bytes = ReadFileBytes(path);
                        // The first occurrence of the name is the one in the member's own header;
                        // the archive's directory, which repeats it, comes at the end. The name is
                        // 24 bytes long, so an offset of 30 starts behind it.
                        const qsizetype at = bytes.indexOf("xl/worksheets/sheet1.xml");
                        // XOR with a nonzero value changes every one of the 60 bytes, whatever
                        // they held. The other parts stay intact, so the workbook opens and the
                        // failure shows up when the sheet is read.
                        for (qsizetype i = at + 30; i < at + 90 && i < bytes.size(); ++i)
                            bytes[i] = char(bytes[i] ^ 0x5A);
                        return Written(dir, "corrupt.xlsx", bytes);
                    },
                    kDamaged, true},
        BadFileCase{"truncated_xls", [](const QTemporaryDir &dir, CWorkbookLimits &) { return Cut(GoodXls(dir), 0.4); },
                    kDamaged},
        BadFileCase{"corrupt_xls",
                    [](const QTemporaryDir &dir, CWorkbookLimits &) {
                        QByteArray bytes = ReadFileBytes(GoodXls(dir));
                        // Starts at 8 to keep the compound file signature, so the file is still
                        // taken for an .xls and reported as damaged, not as something that is no
                        // workbook. The rest of the 512-byte header is overwritten.
                        for (int i = 8; i < 512 && i < bytes.size(); ++i)
                            bytes[i] = char(0xEE);
                        return Written(dir, "corrupt.xls", bytes);
                    },
                    kDamaged},
        BadFileCase{"password_xls", [](const QTemporaryDir &dir, CWorkbookLimits &) { return GoodXls(dir, true); },
                    CWorkbook::PasswordMessage()},
        BadFileCase{"password_xlsx",
                    [](const QTemporaryDir &dir, CWorkbookLimits &) {
                        // An encrypted package is a compound file with these streams.
                        QByteArray bytes = QByteArray::fromHex("D0CF11E0A1B11AE1");
                        // With the 8 signature bytes this makes 1024, so the stream names begin at
                        // offset 1024.
                        bytes.append(QByteArray(1016, '\0'));
                        // The names go in as raw UTF-16 without a terminator, two bytes per
                        // character: 28 bytes for EncryptionInfo and 32 for EncryptedPackage.
                        for (const char16_t *name : {u"EncryptionInfo", u"EncryptedPackage"})
                            bytes.append(reinterpret_cast<const char *>(name),
                                         qsizetype(std::char_traits<char16_t>::length(name) * 2));
                        bytes.append(QByteArray(1024, '\0'));
                        return Written(dir, "locked.xlsx", bytes);
                    },
                    CWorkbook::PasswordMessage()},
        BadFileCase{"zip_that_is_no_workbook",
                    [](const QTemporaryDir &dir, CWorkbookLimits &) {
                        const QString path = GoodXlsx(dir);
                        // The result is still a valid zip, so the expected message is that it is
                        // not a workbook, rather than that it is damaged.
                        DeleteZipMember(path, QStringLiteral("xl/workbook.xml"));
                        return path;
                    },
                    CWorkbook::NotAWorkbookMessage()},
        BadFileCase{"sheet_part_missing",
                    [](const QTemporaryDir &dir, CWorkbookLimits &) {
                        const QString path = GoodXlsx(dir);
                        // The workbook part still lists the sheet, so Open succeeds and the gap is
                        // noticed by ReadSheet.
                        DeleteZipMember(path, QStringLiteral("xl/worksheets/sheet1.xml"));
                        return path;
                    },
                    kDamaged, true},
        BadFileCase{"target_outside_the_archive",
                    [](const QTemporaryDir &dir, CWorkbookLimits &) {
                        // A relationship that climbs out of the package names no member.
                        const QString path = GoodXlsx(dir);
                        QByteArray rels = ReadZipMember(path, QStringLiteral("xl/_rels/workbook.xml.rels"));
                        // Here atSheet stays false: a target that leaves the package has to be
                        // refused by Open itself, unlike a sheet part that is merely absent.
                        rels.replace("worksheets/sheet1.xml", "../../../../../../etc/passwd");
                        WriteZipMember(path, QStringLiteral("xl/_rels/workbook.xml.rels"), rels);
                        return path;
                    },
                    kDamaged},
        BadFileCase{"shared_string_out_of_range",
                    [](const QTemporaryDir &dir, CWorkbookLimits &) {
                        const QString path = GoodXlsx(dir);
                        QByteArray sheet = ReadZipMember(path, QStringLiteral("xl/worksheets/sheet1.xml"));
                        // Redirects the reference to the first shared string to an index far
                        // beyond the table. The pattern must match the writer's output exactly;
                        // otherwise the sheet stays readable and the case fails.
                        sheet.replace("t=\"s\"><v>0</v>", "t=\"s\"><v>99999</v>");
                        WriteZipMember(path, QStringLiteral("xl/worksheets/sheet1.xml"), sheet);
                        return path;
                    },
                    kDamaged, true},
        BadFileCase{"part_beyond_the_size_limit",
                    [](const QTemporaryDir &dir, CWorkbookLimits &limits) {
                        // Every part but the sheet's stays below the limit.
                        limits.maxPartBytes = 8000;
                        return GoodXlsx(dir, 400);
                    },
                    CWorkbook::TooLargeMessage(), true},
        BadFileCase{"cells_beyond_the_limit",
                    [](const QTemporaryDir &dir, CWorkbookLimits &limits) {
                        // "Visits" has 23 filled cells, and its first two rows already hold 12, so
                        // a limit of 10 is passed early while the workbook itself still opens.
                        limits.maxCells = 10;
                        return GoodXlsx(dir);
                    },
                    CWorkbook::TooLargeMessage(), true},
        BadFileCase{"xls_cells_beyond_the_limit",
                    [](const QTemporaryDir &dir, CWorkbookLimits &limits) {
                        // The same limit is expected to fail in Open for .xls, so atSheet is not
                        // set, whereas the .xlsx case above fails in ReadSheet.
                        limits.maxCells = 10;
                        return GoodXls(dir);
                    },
                    CWorkbook::TooLargeMessage()},
        BadFileCase{"file_beyond_the_limit",
                    [](const QTemporaryDir &dir, CWorkbookLimits &limits) {
                        limits.maxFileBytes = 1000;
                        return GoodXlsx(dir);
                    },
                    CWorkbook::TooLargeMessage()}),
    [](const testing::TestParamInfo<BadFileCase> &info) { return std::string(info.param.name); });

TEST(WorkbookXlsx, PartNamesStayInsideTheArchive)
{
    struct
    {
        // A relative target starts in the folder of the source part and a leading slash starts at
        // the package root; results carry no leading slash. From xl/, "../../etc/passwd" uses its
        // first ".." to reach the root and has nothing left for the second, so the result is
        // empty. Percent escapes are decoded, %20 to a space.
        const char *source, *target, *expected;
    } rows[] = {
        {"xl/workbook.xml", "worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"xl/workbook.xml", "/xl/worksheets/sheet2.xml", "xl/worksheets/sheet2.xml"},
        {"xl/workbook.xml", "./worksheets/../worksheets/s.xml", "xl/worksheets/s.xml"},
        {"xl/workbook.xml", "../docProps/app.xml", "docProps/app.xml"},
        {"xl/workbook.xml", "../../etc/passwd", ""},
        {"", "xl/workbook.xml", "xl/workbook.xml"},
        {"xl/workbook.xml", "worksheets/sheet%201.xml", "xl/worksheets/sheet 1.xml"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(CWorkbookXlsx::ResolvePartName(QLatin1String(r.source), QLatin1String(r.target)),
                  QLatin1String(r.expected))
            << r.target;
}

TEST(WorkbookXlsx, DateFormatsAreToldByTheirCodes)
{
    // With an empty code the id alone decides: 14 and 22 contain a date, 20 and 45 only a time.
    // Ids from 164 up are custom and are judged by their code, which needs a day, month or year.
    // Letters in quotes or brackets do not count, so the d of [Red] and of "days" is ignored, and
    // the m in h:mm means minutes.
    struct
    {
        int id;
        const char *code;
        bool date;
    } rows[] = {
        {0, "", false},           {14, "", true},         {22, "", true},          {20, "", false},
        {45, "", false},          {164, "dd mmm yyyy", true}, {164, "m/d/yy", true}, {164, "mmm", true},
        {164, "h:mm", false},     {164, "[h]:mm:ss", false}, {164, "0.00", false},   {164, "\"days\" 0", false},
        {164, "[Red]0.00", false}, {164, "[$-409]d-mmm", true}, {164, "0;[Red]-0;\"dd\"", false},
    };
    for (const auto &r : rows)
        EXPECT_EQ(CWorkbookXlsx::IsDateFormat(r.id, QLatin1String(r.code)), r.date) << r.id << " " << r.code;
}

TEST(Workbook, SerialDaysOfBothDateSystems)
{
    // The 1900 system counts a 29 February 1900 that never existed. Serial 60 therefore has no
    // date, and 59 and 61 are neighbouring days. The fraction is the time of day and is dropped,
    // so 45356.75 is still 5 March 2024. Serial 0 is valid in the 1904 system alone, and 2958465
    // is the last day accepted in the 1900 system.
    struct
    {
        double serial;
        bool date1904;
        QDate date;
    } rows[] = {
        {1, false, QDate(1900, 1, 1)},       {59, false, QDate(1900, 2, 28)}, {60, false, QDate()},
        {61, false, QDate(1900, 3, 1)},      {45356.75, false, QDate(2024, 3, 5)}, {0, false, QDate()},
        {0, true, QDate(1904, 1, 1)},        {43894, true, QDate(2024, 3, 5)}, {-1, true, QDate()},
        {2958465, false, QDate(9999, 12, 31)}, {2958466, false, QDate()},
    };
    for (const auto &r : rows)
        EXPECT_EQ(CWorkbook::DateFromSerial(r.serial, r.date1904), r.date) << r.serial << " " << r.date1904;
}

} // namespace
