/*
 * Reads .xlsx workbooks by streaming XML members out of a zip archive. Open follows the package's
 * relationships to the workbook part and collects the names and part names of its worksheets.
 * Shared strings and cell formats wait until a sheet is first read and are then kept for later
 * sheets. The reading of XML runs through ParsePart, which bounds the unpacked size and turns zip,
 * XML and content failures into one message; the callbacks given to it hold the element handling.
 * ReadSheet combines the sheet's cells with the shared strings and the date flags of the styles.
 */
#include "exchange/WorkbookXlsx.h"

#include <QFile>
#include <QIODevice>
#include <QUrl>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <functional>

namespace {

// Excel's own bounds: 1,048,576 rows and 16,384 columns (XFD).
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

// One archive member as a sequential device, unpacked as it is read and cut off at `cap`
// bytes whatever the archive's directory claims.
class CZipMemberDevice : public QIODevice
{
public:
    // Takes ownership of `file`, which the destructor closes. The archive must stay open for as
    // long as the device lives.
    CZipMemberDevice(zip_file_t *file, qint64 cap) : m_file(file), m_cap(cap) { open(QIODevice::ReadOnly); }
    ~CZipMemberDevice() override
    {
        close();
        zip_fclose(m_file);
    }
    bool isSequential() const override { return true; }
    bool TooLarge() const { return m_tooLarge; }
    QString Failure() const { return m_failure; }

protected:
    // Returns 0 at the member's end, as zip_fread does, and -1 from the first failure on. The XML
    // reader sees only that the data stop, so TooLarge and Failure keep the reason for ParsePart.
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_tooLarge || !m_failure.isEmpty())
            return -1;
        const zip_int64_t n = zip_fread(m_file, data, zip_uint64_t(maxSize));
        if (n < 0) {
            m_failure = QString::fromLocal8Bit(zip_file_strerror(m_file));
            return -1;
        }
        // Counts the bytes really unpacked: a member of exactly `cap` bytes passes, and one more
        // byte ends the reading.
        m_total += n;
        if (m_total > m_cap) {
            m_tooLarge = true;
            return -1;
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    zip_file_t *m_file;
    qint64 m_cap;
    qint64 m_total = 0;
    bool m_tooLarge = false;
    QString m_failure;
};

// Texts in the package may carry characters XML cannot hold as "_xHHHH_".
QString DecodeEscapes(const QString &text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape is seven characters: in "_x000D_" the hex digits sit at i + 2 to i + 5 and the
        // closing underscore at i + 6. The check against the size keeps these reads inside the
        // text.
        if (text[i] == QLatin1Char('_') && i + 6 < text.size() && text[i + 1] == QLatin1Char('x')
            && text[i + 6] == QLatin1Char('_')) {
            bool ok = false;
            const ushort code = text.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out.append(QChar(code));
                // With the loop's own ++i this moves past the whole escape, and decoded text is
                // not looked at again: "_x005F_x000D_" becomes the literal "_x000D_".
                i += 6;
                continue;
            }
        }
        out.append(text[i]);
    }
    return out;
}

// The text of a string item (<si> or <is>), the reader standing on its start: the <t> runs
// joined, phonetic runs left out. Leaves the reader on the item's end.
QString ReadRichText(QXmlStreamReader &xml)
{
    QString text;
    // Counts the open elements, the item itself and an r run within it; only these deliver their
    // end tags here, because readElementText and skipCurrentElement consume their own.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"t") {
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (xml.name() == u"r") {
                ++depth;
            } else {
                xml.skipCurrentElement(); // rPh, rPr, phoneticPr and the like
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return DecodeEscapes(text);
}

// "B12" to column 1, row 11; false for anything that is not a cell reference within Excel's
// bounds.
bool ParseCellReference(QStringView ref, int &row, int &column)
{
    qsizetype i = 0;
    int col = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        // Letters are base 26 digits from 1 to 26: "AA" gives 1 * 26 + 1 = 27, column 26, and
        // "XFD" gives 16384, the last column allowed. Checking inside the loop keeps a long run of
        // letters from overflowing the int.
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (col > kMaxColumns)
            return false;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    qint64 r = 0;
    for (; i < ref.size(); ++i) {
        if (!ref[i].isDigit() || ref[i].unicode() >= 128)
            return false;
        r = r * 10 + (ref[i].unicode() - '0');
        if (r > kMaxRows)
            return false;
    }
    if (r < 1)
        return false;
    // The outputs are written only here, so a refused reference leaves them as they were.
    row = int(r - 1);
    column = col - 1;
    return true;
}

// Finds a namespaced attribute by its local name, whatever its prefix. LoadWorkbook uses it for
// the relationship id of a sheet, usually written r:id; an attribute without a prefix has no
// namespace and is passed over.
QString AttributeOfNamespace(const QXmlStreamAttributes &attributes, QStringView name)
{
    for (const QXmlStreamAttribute &a : attributes)
        if (a.name() == name && !a.namespaceUri().isEmpty())
            return a.value().toString();
    return QString();
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". For a name without a slash lastIndexOf
// returns -1, so the folder part is empty and the result starts with "_rels/".
QString RelsPartOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

struct CRelationship
{
    QString type;
    QString target; // resolved part name
};

} // namespace

CWorkbookXlsx::CWorkbookXlsx(struct zip *archive, const CWorkbookLimits &limits) : m_zip(archive), m_limits(limits)
{
}

CWorkbookXlsx::~CWorkbookXlsx()
{
    if (m_zip)
        zip_discard(m_zip);
}

// Resolves a relationship's target against the folder of the part that names it:
// "worksheets/sheet1.xml" from "xl/workbook.xml" gives "xl/worksheets/sheet1.xml", while
// "/xl/styles.xml" starts from the package root. The result is a member name without a leading
// slash, and it is empty when the target climbs above the root.
QString CWorkbookXlsx::ResolvePartName(const QString &sourcePart, const QString &target)
{
    QString path = QUrl::fromPercentEncoding(target.toUtf8());
    QStringList segments;
    if (path.startsWith(QLatin1Char('/'))) {
        path.remove(0, 1);
    } else {
        const qsizetype slash = sourcePart.lastIndexOf(QLatin1Char('/'));
        if (slash >= 0)
            segments = sourcePart.left(slash).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    }
    for (const QString &segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..")) {
            if (segments.isEmpty())
                return QString();
            segments.removeLast();
            continue;
        }
        segments.append(segment);
    }
    return segments.join(QLatin1Char('/'));
}

// Decides from the cell format whether a number is shown as a date. Built-in ids are judged by
// number alone; a code is examined only from id 164, where custom formats begin. "yyyy-mm-dd" and
// "mmm" count as dates, "mm:ss" and "[h]:mm" do not.
bool CWorkbookXlsx::IsDateFormat(int numFmtId, const QString &formatCode)
{
    // Excel's built-in date formats (times of day alone, 18-21 and 45-47, stay numbers).
    if ((numFmtId >= 14 && numFmtId <= 17) || numFmtId == 22 || (numFmtId >= 27 && numFmtId <= 36)
        || (numFmtId >= 50 && numFmtId <= 58))
        return true;
    if (numFmtId < 164 || formatCode.isEmpty())
        return false;
    // The codes that count are those outside quoted text, escapes and [colour] or [$-locale]
    // brackets, in the format's first section.
    bool hasDate = false, hasMonthOrMinute = false, hasTime = false;
    for (qsizetype i = 0; i < formatCode.size(); ++i) {
        const QChar c = formatCode[i].toLower();
        if (c == QLatin1Char('"')) {
            const qsizetype end = formatCode.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0)
                break;
            i = end;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            // These three take the next character as their operand, so a d after a backslash is a
            // literal and not a day code.
            ++i;
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = formatCode.indexOf(QLatin1Char(']'), i + 1);
            if (end < 0)
                break;
            // Of the bracketed parts only elapsed time counts; "[Red]" would otherwise set hasDate
            // through its d.
            const QString inside = formatCode.mid(i + 1, end - i - 1).toLower();
            if (inside == QLatin1String("h") || inside == QLatin1String("hh") || inside == QLatin1String("m")
                || inside == QLatin1String("mm") || inside == QLatin1String("s") || inside == QLatin1String("ss"))
                hasTime = true;
            i = end;
        } else if (c == QLatin1Char(';')) {
            break;
        } else if (c == QLatin1Char('d') || c == QLatin1Char('y')) {
            hasDate = true;
        } else if (c == QLatin1Char('m')) {
            hasMonthOrMinute = true;
        } else if (c == QLatin1Char('h') || c == QLatin1Char('s')) {
            hasTime = true;
        }
    }
    // The letter m means a month unless hours or seconds stand in the same section; a d or y
    // settles the matter even beside a time, as in "d.m.yyyy hh:mm".
    return hasDate || (hasMonthOrMinute && !hasTime);
}

std::unique_ptr<CWorkbook> CWorkbookXlsx::Open(const QString &path, QString &error, const CWorkbookLimits &limits)
{
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        if (code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS) {
            error = DamagedMessage(QStringLiteral("not a complete zip archive"));
        } else {
            zip_error_t e;
            zip_error_init_with_code(&e, code);
            error = DamagedMessage(QString::fromLocal8Bit(zip_error_strerror(&e)));
            zip_error_fini(&e);
        }
        return nullptr;
    }
    // The book owns the archive from here, so a failed LoadWorkbook closes it through the
    // destructor.
    std::unique_ptr<CWorkbookXlsx> book(new CWorkbookXlsx(archive, limits));
    if (!book->LoadWorkbook(error))
        return nullptr;
    return book;
}

namespace {

// Streams one member through `parse`; a missing member is an error only when `required`.
bool ParsePart(zip_t *archive, const CWorkbookLimits &limits, const QString &part, bool required,
               const std::function<bool(QXmlStreamReader &, QString &)> &parse, QString &error, bool *found = nullptr)
{
    // Part names in a package compare without regard to case, hence ZIP_FL_NOCASE.
    const zip_int64_t index = zip_name_locate(archive, part.toUtf8().constData(), ZIP_FL_NOCASE);
    // Both an absent optional part and one read to its end return true; `found` tells them apart.
    if (found)
        *found = index >= 0;
    if (index < 0) {
        if (required)
            error = CWorkbook::DamagedMessage(QStringLiteral("the part %1 is missing").arg(part));
        return !required;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    // An early refusal by the declared size, before anything is unpacked. The size may be absent
    // or wrong, so the device counts again while reading.
    if (zip_stat_index(archive, zip_uint64_t(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)
        && st.size > zip_uint64_t(limits.maxPartBytes)) {
        error = CWorkbook::TooLargeMessage();
        return false;
    }
    zip_file_t *file = zip_fopen_index(archive, zip_uint64_t(index), 0);
    if (!file) {
        const int code = zip_error_code_zip(zip_get_error(archive));
        error = (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP)
                    ? CWorkbook::PasswordMessage()
                    : CWorkbook::DamagedMessage(QString::fromLocal8Bit(zip_strerror(archive)));
        return false;
    }
    CZipMemberDevice device(file, limits.maxPartBytes);
    QXmlStreamReader xml(&device);
    QString parseError;
    const bool parsed = parse(xml, parseError);
    // The order of these checks matters. A device that stops early also leaves an XML error, and
    // cut-off data can make `parse` refuse a value, so the deepest cause is asked first and
    // parseError last.
    if (device.TooLarge()) {
        error = CWorkbook::TooLargeMessage();
        return false;
    }
    if (!device.Failure().isEmpty()) {
        error = CWorkbook::DamagedMessage(device.Failure());
        return false;
    }
    if (xml.hasError()) {
        error = CWorkbook::DamagedMessage(QStringLiteral("%1: %2").arg(part, xml.errorString()));
        return false;
    }
    if (!parsed) {
        error = parseError;
        return false;
    }
    return true;
}

// The relationships of `part` by id.
bool ReadRelationships(zip_t *archive, const CWorkbookLimits &limits, const QString &part,
                       QHash<QString, CRelationship> &out, QString &error)
{
    // The empty part name stands for the package itself, whose relationships are in "_rels/.rels".
    const QString relsPart = part.isEmpty() ? QStringLiteral("_rels/.rels") : RelsPartOf(part);
    // A part need not have relationships, so a missing member leaves `out` empty and succeeds.
    return ParsePart(
        archive, limits, relsPart, false,
        [&](QXmlStreamReader &xml, QString &) {
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship")
                    continue;
                const QXmlStreamAttributes a = xml.attributes();
                // External targets lie outside the archive and name no member.
                if (a.value(QLatin1String("TargetMode")) == u"External")
                    continue;
                out.insert(a.value(QLatin1String("Id")).toString(),
                           {a.value(QLatin1String("Type")).toString(),
                            CWorkbookXlsx::ResolvePartName(part, a.value(QLatin1String("Target")).toString())});
            }
            // A parse error also ends the loop, through atEnd; ParsePart then reports it despite
            // the true returned here.
            return true;
        },
        error);
}

// Compares only the end of the type because the URI before it differs between the Transitional and
// Strict forms of the format. A QHash has no fixed order, so among several matches the one
// returned is not determined. Nothing found gives an empty name.
QString TargetOfType(const QHash<QString, CRelationship> &rels, QStringView typeEnd)
{
    for (const CRelationship &r : rels)
        if (r.type.endsWith(typeEnd))
            return r.target;
    return QString();
}

} // namespace

bool CWorkbookXlsx::LoadWorkbook(QString &error)
{
    QHash<QString, CRelationship> packageRels;
    if (!ReadRelationships(m_zip, m_limits, QString(), packageRels, error))
        return false;
    m_workbookPart = TargetOfType(packageRels, u"/officeDocument");
    if (m_workbookPart.isEmpty())
        m_workbookPart = QStringLiteral("xl/workbook.xml");

    // Kept aside because an id can only be resolved once the workbook's own relationships are
    // read, further down.
    QList<QPair<QString, QString>> sheets; // name, relationship id
    bool found = false;
    const bool read = ParsePart(
        m_zip, m_limits, m_workbookPart, false,
        [&](QXmlStreamReader &xml, QString &) {
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement)
                    continue;
                if (xml.name() == u"workbookPr") {
                    const QStringView v = xml.attributes().value(QLatin1String("date1904"));
                    m_date1904 = v == u"1" || v == u"true";
                } else if (xml.name() == u"sheet") {
                    sheets.append({xml.attributes().value(QLatin1String("name")).toString(),
                                   AttributeOfNamespace(xml.attributes(), u"id")});
                }
            }
            return true;
        },
        error, &found);
    if (!read)
        return false;
    // A zip archive without a workbook part is some other kind of file, not a damaged workbook,
    // which is why the part is read as optional.
    if (!found) {
        error = NotAWorkbookMessage();
        return false;
    }

    QHash<QString, CRelationship> rels;
    if (!ReadRelationships(m_zip, m_limits, m_workbookPart, rels, error))
        return false;
    for (const auto &[name, id] : sheets) {
        const auto it = rels.constFind(id);
        if (it == rels.constEnd() || it->target.isEmpty()) {
            error = DamagedMessage(QStringLiteral("the sheet \"%1\" has no part").arg(name));
            return false;
        }
        if (!it->type.endsWith(u"/worksheet"))
            continue; // chart and dialog sheets hold no cells
        // The two lists run in parallel: ReadSheet uses a name's index to find its part.
        m_sheetNames.append(name);
        m_sheetParts.append(it->target);
    }
    m_sharedStringsPart = TargetOfType(rels, u"/sharedStrings");
    m_stylesPart = TargetOfType(rels, u"/styles");
    return true;
}

bool CWorkbookXlsx::LoadSharedStrings(QString &error)
{
    if (m_sharedStringsPart.isEmpty())
        return true;
    return ParsePart(
        m_zip, m_limits, m_sharedStringsPart, false,
        [&](QXmlStreamReader &xml, QString &why) {
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"si")
                    continue;
                // Cells refer to strings by position, so an empty item must be appended as well.
                m_strings.append(ReadRichText(xml));
                if (m_strings.size() > m_limits.maxCells) {
                    why = TooLargeMessage();
                    return false;
                }
            }
            return true;
        },
        error);
}

// Fills m_dateStyles with one flag for each xf of cellXfs, in file order, which is the order the s
// attribute of a cell counts in. Formats are looked up after the parse, so the numFmt elements may
// come anywhere in the part.
bool CWorkbookXlsx::LoadStyles(QString &error)
{
    if (m_stylesPart.isEmpty())
        return true;
    QHash<int, QString> formats;
    std::vector<int> xfFormats;
    const bool ok = ParsePart(
        m_zip, m_limits, m_stylesPart, false,
        [&](QXmlStreamReader &xml, QString &why) {
            // Other lists such as cellStyleXfs also hold xf elements; counting those would shift
            // the indexes cells use.
            bool inCellXfs = false;
            while (!xml.atEnd()) {
                const QXmlStreamReader::TokenType token = xml.readNext();
                if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs")
                    inCellXfs = false;
                if (token != QXmlStreamReader::StartElement)
                    continue;
                const QXmlStreamAttributes a = xml.attributes();
                if (xml.name() == u"numFmt") {
                    formats.insert(a.value(QLatin1String("numFmtId")).toInt(),
                                   a.value(QLatin1String("formatCode")).toString());
                } else if (xml.name() == u"cellXfs") {
                    inCellXfs = true;
                } else if (inCellXfs && xml.name() == u"xf") {
                    xfFormats.push_back(a.value(QLatin1String("numFmtId")).toInt());
                    if (qint64(xfFormats.size()) > m_limits.maxCells) {
                        why = TooLargeMessage();
                        return false;
                    }
                }
            }
            return true;
        },
        error);
    if (!ok)
        return false;
    m_dateStyles.clear();
    for (int id : xfFormats)
        m_dateStyles.push_back(IsDateFormat(id, formats.value(id)));
    return true;
}

QStringList CWorkbookXlsx::SheetNames() const
{
    return m_sheetNames;
}

bool CWorkbookXlsx::ReadSheet(const QString &name, CWorksheet &sheet, QString &error)
{
    sheet.Clear();
    const qsizetype index = m_sheetNames.indexOf(name);
    if (index < 0) {
        error = NoSuchSheetMessage(name);
        return false;
    }
    if (!m_shared) {
        if (!LoadSharedStrings(error) || !LoadStyles(error))
            return false;
        m_shared = true;
    }
    // Must follow Clear, which resets the flag.
    sheet.SetUses1904Dates(m_date1904);
    const bool ok = ParsePart(
        m_zip, m_limits, m_sheetParts[index], true,
        [&](QXmlStreamReader &xml, QString &why) {
            // The position of the last row and cell seen. Both r attributes are optional, and an
            // element without one follows its predecessor: after C3 an unnumbered cell goes to D3.
            int row = -1;
            int column = -1;
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement)
                    continue;
                const QXmlStreamAttributes a = xml.attributes();
                if (xml.name() == u"row") {
                    const QStringView r = a.value(QLatin1String("r"));
                    bool numbered = false;
                    const int n = r.toInt(&numbered);
                    if (!r.isEmpty() && (!numbered || n < 1 || n > kMaxRows)) {
                        why = DamagedMessage(QStringLiteral("the row number \"%1\"").arg(r));
                        return false;
                    }
                    row = r.isEmpty() ? row + 1 : n - 1;
                    column = -1;
                    continue;
                }
                if (xml.name() == u"mergeCell") {
                    const QStringList ends = a.value(QLatin1String("ref")).toString().split(QLatin1Char(':'));
                    CWorkbookRange range;
                    // "B2:D4" gives rows 1 to 3 and columns 1 to 3. A reference that does not
                    // parse is dropped without failing the sheet, as the cells can be read without
                    // it.
                    if (ends.size() == 2 && ParseCellReference(ends[0], range.firstRow, range.firstColumn)
                        && ParseCellReference(ends[1], range.lastRow, range.lastColumn))
                        sheet.AddMergedRange(range);
                    continue;
                }
                if (xml.name() != u"c")
                    continue;
                const QStringView ref = a.value(QLatin1String("r"));
                if (ref.isEmpty()) {
                    ++column;
                } else {
                    int refRow = 0;
                    if (!ParseCellReference(ref, refRow, column)) {
                        why = DamagedMessage(QStringLiteral("the cell reference \"%1\"").arg(ref));
                        return false;
                    }
                    row = refRow;
                }
                // Catches a cell without a reference that comes before any row, and unnumbered
                // cells counted past the last column.
                if (row < 0 || column >= kMaxColumns) {
                    why = DamagedMessage(QStringLiteral("a cell outside the sheet"));
                    return false;
                }
                const QString type = a.value(QLatin1String("t")).toString();
                const int style = a.value(QLatin1String("s")).toInt();
                QString value;
                QString inlineText;
                bool hasInline = false;
                while (!xml.atEnd()) {
                    const QXmlStreamReader::TokenType token = xml.readNext();
                    if (token == QXmlStreamReader::EndElement && xml.name() == u"c")
                        break;
                    if (token != QXmlStreamReader::StartElement)
                        continue;
                    if (xml.name() == u"v") {
                        value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                    } else if (xml.name() == u"is") {
                        inlineText = ReadRichText(xml);
                        hasInline = true;
                    } else {
                        // Skips the formula among others, so the cell takes the cached result in
                        // v.
                        xml.skipCurrentElement();
                    }
                }
                CWorkbookCell cell;
                if (type == QLatin1String("s")) {
                    // Leaves the cell out and goes on with the outer loop; the inner one has ended
                    // at the cell's end tag.
                    if (value.isEmpty())
                        continue;
                    bool numbered = false;
                    const int i = value.toInt(&numbered);
                    if (!numbered || i < 0 || i >= m_strings.size()) {
                        why = DamagedMessage(QStringLiteral("the shared string %1").arg(value));
                        return false;
                    }
                    cell.type = WorkbookCellType::Text;
                    cell.text = m_strings[i];
                } else if (type == QLatin1String("inlineStr")) {
                    cell.type = WorkbookCellType::Text;
                    cell.text = hasInline ? inlineText : DecodeEscapes(value);
                } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
                    cell.type = WorkbookCellType::Text;
                    cell.text = DecodeEscapes(value);
                } else if (type == QLatin1String("b")) {
                    if (value.isEmpty())
                        continue;
                    cell.type = WorkbookCellType::Boolean;
                    cell.number = (value == QLatin1String("1") || value == QLatin1String("true")) ? 1.0 : 0.0;
                } else if (type == QLatin1String("d")) {
                    if (value.isEmpty())
                        continue;
                    const QDate date = QDate::fromString(value.left(10), Qt::ISODate);
                    if (!date.isValid()) {
                        why = DamagedMessage(QStringLiteral("the date \"%1\"").arg(value));
                        return false;
                    }
                    cell.type = WorkbookCellType::Date;
                    cell.date = date;
                    // The inverse of DateFromSerial, so a cell of type d counts its days as a
                    // formatted number does: 1 January 2024 gives 45292 in the 1900 system.
                    cell.number = double(m_date1904                          ? QDate(1904, 1, 1).daysTo(date)
                                         : date < QDate(1900, 3, 1) ? QDate(1899, 12, 31).daysTo(date)
                                                                    : QDate(1899, 12, 30).daysTo(date));
                } else {
                    if (value.isEmpty())
                        continue; // a formatted cell without a value
                    bool numbered = false;
                    cell.number = value.toDouble(&numbered);
                    if (!numbered) {
                        why = DamagedMessage(QStringLiteral("the number \"%1\"").arg(value));
                        return false;
                    }
                    cell.type = WorkbookCellType::Number;
                    // A style index outside the table leaves a plain number. So does a serial
                    // without a calendar day, such as 60 in the 1900 system; there 45292.75
                    // becomes 1 January 2024 and keeps its fraction in `number`.
                    if (style >= 0 && size_t(style) < m_dateStyles.size() && m_dateStyles[size_t(style)]) {
                        cell.date = DateFromSerial(cell.number, m_date1904);
                        if (cell.date.isValid())
                            cell.type = WorkbookCellType::Date;
                    }
                }
                // IsEmpty looks at the type alone, so a Text cell without text would be stored and
                // counted as a value.
                if (cell.type == WorkbookCellType::Text && cell.text.isEmpty())
                    continue;
                if (!sheet.SetCell(row, column, std::move(cell), m_limits.maxCells)) {
                    why = TooLargeMessage();
                    return false;
                }
            }
            return true;
        },
        error);
    // A failure part-way must not leave the caller with half a sheet.
    if (!ok)
        sheet.Clear();
    return ok;
}
