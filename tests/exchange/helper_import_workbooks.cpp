/*
 * Parses a tab-separated text description into sheets of raw cell strings and turns it into
 * workbooks on disk. For .xlsx the parsed book is written cell by cell, whereas .xls hands the
 * description file itself to a Python script, so the C++ parser has no part in it. The zip
 * functions rework an archive that is already closed, and the .xlsx writer uses them itself for
 * the 1904 flag. The calls share no state but the files they leave, and the workbook writers
 * delete an old output first.
 */
#include "helper_import_workbooks.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <xlsxwriter.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>

namespace {

// Converts an A1-style reference to zero-based indexes: "A3" gives row 2, column 0. On a mismatch
// it returns false and leaves both outputs as they were.
bool ParseRef(const QString &ref, int &row, int &column)
{
    // Static, so the pattern is compiled once. Lower-case letters and "$" signs do not match.
    static const QRegularExpression re(QStringLiteral("^([A-Z]+)([0-9]+)$"));
    const QRegularExpressionMatch m = re.match(ref);
    if (!m.hasMatch())
        return false;
    // Letters are digits 1 to 26 in base 26 with no zero: "AA" gives 1, then 1 * 26 + 1 = 27, and
    // the subtraction below makes it column 26.
    column = 0;
    for (QChar c : m.captured(1))
        column = column * 26 + (c.unicode() - 'A' + 1);
    column -= 1;
    row = m.captured(2).toInt() - 1;
    return true;
}

// Day number Excel stores for a date. An invalid date gives 0, because daysTo returns 0 for it.
double Serial(const QDate &date, bool date1904)
{
    if (date1904)
        return double(QDate(1904, 1, 1).daysTo(date));
    // Excel counts a 29 February 1900 that never existed, so starting at 30 December 1899 gives
    // the right serials from 1 March 1900 on, which is 61 here as in Excel.
    return double(QDate(1899, 12, 30).daysTo(date));
}

// The python that has xlwt: the one on the path, else the system's.
QString XlwtPython()
{
    for (const QString &candidate : {QStringLiteral("python3"), QStringLiteral("/usr/bin/python3")}) {
        QProcess p;
        p.start(candidate, {QStringLiteral("-c"), QStringLiteral("import xlwt")});
        // Importing the module is the test, so an interpreter without xlwt is passed over like one
        // that cannot start or takes over 30 seconds.
        if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return candidate;
    }
    return QString();
}

} // namespace

// Reads line by line: "@" lines set options or open a sheet, and other lines become rows of the
// latest sheet. Unknown "@" words are ignored.
CTestBook ParseTestBook(const QString &text)
{
    CTestBook desc;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('@'))) {
            const QString word = line.mid(1).section(QLatin1Char(' '), 0, 0);
            // Takes everything after the first space, so "@sheet My Data" keeps the space inside
            // the name.
            const QString rest = line.mid(1).section(QLatin1Char(' '), 1).trimmed();
            if (word == QLatin1String("sheet"))
                desc.sheets.append({rest, {}, {}});
            else if (word == QLatin1String("date1904"))
                desc.date1904 = true;
            else if (word == QLatin1String("inline"))
                desc.inlineStrings = true;
            else if (word == QLatin1String("merge") && !desc.sheets.isEmpty())
                desc.sheets.last().merges.append(rest);
            continue;
        }
        // Rows ahead of any "@sheet" line need a sheet to go to, so a default one is opened.
        if (desc.sheets.isEmpty())
            desc.sheets.append({QStringLiteral("Sheet1"), {}, {}});
        // A blank line between rows still adds a row, which keeps the later rows at their row
        // numbers.
        desc.sheets.last().rows.append(line.split(QLatin1Char('\t')));
    }
    // A description ends with a line end; that is no empty row.
    for (CTestSheet &sheet : desc.sheets)
        while (!sheet.rows.isEmpty() && sheet.rows.last().join(QString()).isEmpty())
            sheet.rows.removeLast();
    return desc;
}

bool ReadTestBook(const QString &path, CTestBook &desc, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read ") + path;
        return false;
    }
    desc = ParseTestBook(QString::fromUtf8(file.readAll()));
    return true;
}

// Cells are written first, then merges, and the 1904 flag goes in once the file is closed.
bool WriteTestXlsx(const CTestBook &desc, const QString &path, QString &error)
{
    QFile::remove(path);
    lxw_workbook_options options = {};
    // In constant-memory mode libxlsxwriter writes strings inside the cells instead of in the
    // shared string table.
    options.constant_memory = desc.inlineStrings ? LXW_TRUE : LXW_FALSE;
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *book = workbook_new_opt(file.constData(), &options);
    if (!book) {
        error = QStringLiteral("libxlsxwriter cannot create ") + path;
        return false;
    }
    // Two date formats, one known only by its built-in index and one by its format string, so "d"
    // and "D" cells reach a reader in different ways.
    lxw_format *builtInDate = workbook_add_format(book);
    format_set_num_format_index(builtInDate, 14);
    lxw_format *customDate = workbook_add_format(book);
    format_set_num_format(customDate, "dd mmm yyyy");
    for (const CTestSheet &sheetDesc : desc.sheets) {
        const QByteArray name = sheetDesc.name.toUtf8();
        lxw_worksheet *sheet = workbook_add_worksheet(book, name.constData());
        for (int r = 0; r < sheetDesc.rows.size(); ++r) {
            const QStringList &cells = sheetDesc.rows[r];
            for (int c = 0; c < cells.size(); ++c) {
                const QString &cell = cells[c];
                // The cell is left out of the file, but the column index still advances.
                if (cell.isEmpty())
                    continue;
                // A single character before a colon is the type: "n:12.5" is the number 12.5.
                // Other letters fall through to text without the prefix, so "s:n:5" writes the
                // text "n:5".
                const bool typed = cell.size() > 1 && cell[1] == QLatin1Char(':');
                const QChar kind = typed ? cell[0] : QChar();
                const QString value = typed ? cell.mid(2) : cell;
                if (kind == QLatin1Char('n')) {
                    worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), value.toDouble(), nullptr);
                } else if (kind == QLatin1Char('d') || kind == QLatin1Char('D')) {
                    const QDate date = QDate::fromString(value, Qt::ISODate);
                    worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), Serial(date, desc.date1904),
                                           kind == QLatin1Char('d') ? builtInDate : customDate);
                } else if (kind == QLatin1Char('b')) {
                    worksheet_write_boolean(sheet, lxw_row_t(r), lxw_col_t(c), value == QLatin1String("1"), nullptr);
                } else {
                    const QByteArray utf8 = value.toUtf8();
                    worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), utf8.constData(), nullptr);
                }
            }
        }
        for (const QString &merge : sheetDesc.merges) {
            int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
            const QStringList ends = merge.split(QLatin1Char(':'));
            if (ends.size() != 2 || !ParseRef(ends[0], r1, c1) || !ParseRef(ends[1], r2, c2)) {
                error = QStringLiteral("bad merge ") + merge;
                workbook_close(book);
                return false;
            }
            // value() yields an empty list or string outside the described rows, so a merge may
            // reach beyond them. The text is needed because worksheet_merge_range writes the first
            // cell itself.
            const QStringList &first = sheetDesc.rows.value(r1);
            const QByteArray text = first.value(c1).toUtf8();
            worksheet_merge_range(sheet, lxw_row_t(r1), lxw_col_t(c1), lxw_row_t(r2), lxw_col_t(c2), text.constData(),
                                  nullptr);
        }
    }
    // The file is only complete after this call, which also frees the book, so the zip patch below
    // has to come later.
    if (workbook_close(book) != LXW_NO_ERROR) {
        error = QStringLiteral("libxlsxwriter cannot write ") + path;
        return false;
    }
    if (desc.date1904) {
        // libxlsxwriter writes 1900 workbooks only: the flag is set afterwards.
        QByteArray workbook = ReadZipMember(path, QStringLiteral("xl/workbook.xml"));
        // An unreadable member comes back empty and is caught here too.
        if (!workbook.contains("<workbookPr")) {
            error = QStringLiteral("no workbookPr in ") + path;
            return false;
        }
        workbook.replace("<workbookPr", "<workbookPr date1904=\"1\"");
        if (!WriteZipMember(path, QStringLiteral("xl/workbook.xml"), workbook)) {
            error = QStringLiteral("cannot patch ") + path;
            return false;
        }
    }
    return true;
}

// Passes the description path straight to the script; its error output ends up in `error`.
bool WriteTestXls(const QString &descPath, const QString &path, QString &error, bool password)
{
    const QString python = XlwtPython();
    if (python.isEmpty()) {
        error = QStringLiteral("python3 with xlwt is missing: install the Debian package python3-xlwt "
                               "(tools/setup.sh lists it)");
        return false;
    }
    QStringList arguments{QStringLiteral(NG_TEST_SOURCE_DIR "tests/exchange/make_xls.py"), descPath, path};
    if (password)
        arguments.append(QStringLiteral("--password"));
    // Removed before the run, so a failed script does not leave an earlier workbook to be mistaken
    // for its output.
    QFile::remove(path);
    QProcess p;
    p.start(python, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        error = QStringLiteral("make_xls.py failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    return true;
}

// The description stays on disk beside the workbook: "a.xls" gets "a.xls.txt".
bool WriteTestXlsFromText(const QString &descText, const QString &path, QString &error, bool password)
{
    const QString descPath = path + QStringLiteral(".txt");
    if (!WriteFileBytes(descPath, descText.toUtf8())) {
        error = QStringLiteral("cannot write ") + descPath;
        return false;
    }
    return WriteTestXls(descPath, path, error, password);
}

// An empty result means a missing archive, a missing member, a failed read or a member with no
// data; callers cannot tell them apart.
QByteArray ReadZipMember(const QString &archive, const QString &member)
{
    int code = 0;
    zip_t *zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
    if (!zip)
        return QByteArray();
    QByteArray data;
    const QByteArray name = member.toUtf8();
    zip_stat_t st;
    if (zip_stat(zip, name.constData(), 0, &st) == 0) {
        if (zip_file_t *f = zip_fopen(zip, name.constData(), 0)) {
            data.resize(qsizetype(st.size));
            const zip_int64_t n = zip_fread(f, data.data(), st.size);
            // Shrinks the buffer to what was really read; a read error gives -1 and so an empty
            // result.
            data.resize(n < 0 ? 0 : qsizetype(n));
            zip_fclose(f);
        }
    }
    zip_discard(zip);
    return data;
}

bool WriteZipMember(const QString &archive, const QString &member, const QByteArray &data)
{
    int code = 0;
    zip_t *zip = zip_open(QFile::encodeName(archive).constData(), 0, &code);
    if (!zip)
        return false;
    // libzip frees this buffer with the source (last argument 1), so it must come from malloc. The
    // extra byte avoids a zero-size allocation for empty data.
    void *copy = std::malloc(size_t(data.size()) + 1);
    std::memcpy(copy, data.constData(), size_t(data.size()));
    zip_source_t *source = zip_source_buffer(zip, copy, zip_uint64_t(data.size()), 1);
    const QByteArray name = member.toUtf8();
    // Replaces a member of that name or adds a new one. Once added, the source belongs to the
    // archive.
    bool ok = source && zip_file_add(zip, name.constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) >= 0;
    if (!ok && source)
        zip_source_free(source);
    // libzip reads the source and writes the archive only on closing, so success depends on this
    // result too.
    ok = zip_close(zip) == 0 && ok;
    if (!ok)
        zip_discard(zip);
    return ok;
}

bool DeleteZipMember(const QString &archive, const QString &member)
{
    int code = 0;
    zip_t *zip = zip_open(QFile::encodeName(archive).constData(), 0, &code);
    if (!zip)
        return false;
    // A name that is not in the archive gives a negative index, and the function returns false.
    const zip_int64_t index = zip_name_locate(zip, member.toUtf8().constData(), 0);
    const bool ok = index >= 0 && zip_delete(zip, zip_uint64_t(index)) == 0;
    // A failed close leaves the handle open, so it has to be discarded to be freed.
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        return false;
    }
    return ok;
}

// A file that cannot be opened and an empty one both give an empty array.
QByteArray ReadFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the old content; a short write counts as failure.
bool WriteFileBytes(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}
