/*
 * Opens a .xls file with libfreexl in two passes and copies a sheet's values into a CWorksheet.
 * Open first uses an info-only handle to turn away password-protected files and sheets with
 * oversized declared dimensions, closes it, and only then opens the file in full. The full handle
 * belongs to the CWorkbookXls object until its destructor closes it, and the sheet names are
 * stored at libfreexl's own sheet indexes. ReadSheet relies on that match to select a sheet, then
 * walks its declared rectangle cell by cell.
 */
#include "exchange/WorkbookXls.h"

#include <QFile>
#include <QTime>

#include <freexl.h>

namespace {

// A sheet's declared rectangle may hold this many cells per cell with a value: sheets are
// sparse, but not without bound.
constexpr qint64 kDeclaredCellsPerCell = 4;

// Codes without a case of their own keep their number in the message, so that the cause can still
// be looked up.
QString FreexlMessage(int code)
{
    switch (code) {
    case FREEXL_INSUFFICIENT_MEMORY:
        return CWorkbook::TooLargeMessage();
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_CFBF_INVALID_SECTOR_SIZE:
        return CWorkbook::DamagedMessage(QStringLiteral("its file header is not valid"));
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR:
        return CWorkbook::DamagedMessage(QStringLiteral("it ends before its data do"));
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return CWorkbook::NotAWorkbookMessage();
    case FREEXL_CRAFTED_FILE:
        return CWorkbook::DamagedMessage(QStringLiteral("its structure is inconsistent"));
    default:
        return CWorkbook::DamagedMessage(QStringLiteral("error %1 of the .xls reader").arg(code));
    }
}

// A compound file that holds an encrypted Office Open XML package names these streams.
bool IsEncryptedPackage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The names are stored as UTF-16, so the search is for the 32 bytes of the 16 characters;
    // fromRawData wraps the literal without copying it.
    const QByteArray name = QByteArray::fromRawData(reinterpret_cast<const char *>(u"EncryptedPackage"), 32);
    // The stream names sit in the directory sectors; reading in overlapping blocks finds them
    // without loading a large file whole.
    constexpr qint64 kBlock = 1 << 20;
    QByteArray previous;
    while (!file.atEnd()) {
        const QByteArray block = previous + file.read(kBlock);
        if (block.contains(name))
            return true;
        // Carries the last 32 bytes over, so a name split between two reads, say 10 bytes in one
        // and 22 in the next, is still found whole.
        previous = block.right(name.size());
    }
    return false;
}

} // namespace

CWorkbookXls::~CWorkbookXls()
{
    if (m_handle)
        freexl_close(m_handle);
}

std::unique_ptr<CWorkbook> CWorkbookXls::Open(const QString &path, QString &error, const CWorkbookLimits &limits)
{
    const QByteArray name = QFile::encodeName(path);
    // A first, shallow pass measures every sheet before the reader allocates its cells.
    const void *info = nullptr;
    int code = freexl_open_info(name.constData(), &info);
    if (code != FREEXL_OK) {
        if (info)
            freexl_close(info);
        // An encrypted .xlsx is itself a compound file, so CWorkbook::Open sends it here, where
        // libfreexl finds no workbook in it; the stream name tells it from a damaged .xls.
        error = IsEncryptedPackage(path) ? PasswordMessage() : FreexlMessage(code);
        return nullptr;
    }
    unsigned int value = 0;
    if (freexl_get_info(info, FREEXL_BIFF_PASSWORD, &value) == FREEXL_OK && value == FREEXL_BIFF_OBFUSCATED) {
        freexl_close(info);
        error = PasswordMessage();
        return nullptr;
    }
    // The full open allocates every cell of every sheet's declared dimensions.
    unsigned int sheetCount = 0;
    freexl_get_info(info, FREEXL_BIFF_SHEET_COUNT, &sheetCount);
    // libfreexl takes the sheet index as an unsigned short, so 65535 is the last index that
    // survives the cast.
    for (unsigned int i = 0; i < sheetCount && i < 65536; ++i) {
        unsigned int rows = 0;
        unsigned short columns = 0;
        // With the default limits the bound is 4 * 2000000 = 8000000 cells: 65536 rows by 100
        // columns (6553600) pass, by 256 columns (16777216) do not. The product is taken in qint64
        // because it can exceed 32 bits.
        if (freexl_select_active_worksheet(info, (unsigned short)i) == FREEXL_OK
            && freexl_worksheet_dimensions(info, &rows, &columns) == FREEXL_OK
            && qint64(rows) * columns > kDeclaredCellsPerCell * limits.maxCells) {
            freexl_close(info);
            error = TooLargeMessage();
            return nullptr;
        }
    }
    freexl_close(info);

    const void *handle = nullptr;
    code = freexl_open(name.constData(), &handle);
    if (code != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        error = FreexlMessage(code);
        return nullptr;
    }
    // From here on the destructor closes the handle.
    std::unique_ptr<CWorkbookXls> book(new CWorkbookXls(handle, limits));
    if (freexl_get_info(handle, FREEXL_BIFF_DATEMODE, &value) == FREEXL_OK)
        book->m_date1904 = value == FREEXL_BIFF_DATEMODE_1904;
    unsigned int sheets = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    // A sheet whose name cannot be read still gets an empty entry; leaving it out would shift the
    // index of each sheet after it.
    for (unsigned int i = 0; i < sheets && i < 65536; ++i) {
        const char *sheetName = nullptr;
        if (freexl_get_worksheet_name(handle, (unsigned short)i, &sheetName) == FREEXL_OK && sheetName)
            book->m_sheetNames.append(QString::fromUtf8(sheetName));
        else
            book->m_sheetNames.append(QString());
    }
    return book;
}

bool CWorkbookXls::ReadSheet(const QString &name, CWorksheet &sheet, QString &error)
{
    sheet.Clear();
    const qsizetype index = m_sheetNames.indexOf(name);
    // The empty name stands for sheets without a readable name, so it selects none.
    if (index < 0 || name.isEmpty()) {
        error = NoSuchSheetMessage(name);
        return false;
    }
    int code = freexl_select_active_worksheet(m_handle, (unsigned short)index);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (code == FREEXL_OK)
        code = freexl_worksheet_dimensions(m_handle, &rows, &columns);
    if (code != FREEXL_OK) {
        error = FreexlMessage(code);
        return false;
    }
    sheet.SetUses1904Dates(m_date1904);
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(m_handle, r, c, &v) != FREEXL_OK)
                continue;
            CWorkbookCell cell;
            switch (v.type) {
            case FREEXL_CELL_INT:
                cell.type = WorkbookCellType::Number;
                cell.number = v.value.int_value;
                break;
            case FREEXL_CELL_DOUBLE:
                cell.type = WorkbookCellType::Number;
                cell.number = v.value.double_value;
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                cell.text = QString::fromUtf8(v.value.text_value);
                // An empty text leaves the type Empty, and SetCell then stores nothing.
                if (!cell.text.isEmpty())
                    cell.type = WorkbookCellType::Text;
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME: {
                // The reader gives "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS".
                const QString text = QString::fromLatin1(v.value.text_value);
                cell.date = QDate::fromString(text.left(10), Qt::ISODate);
                if (cell.date.isValid()) {
                    cell.type = WorkbookCellType::Date;
                    // Turns the day back into the serial that DateFromSerial would read: 1 January
                    // 2000 is 36526 in the 1900 system and 35064 in the 1904 one.
                    const QDate epoch = m_date1904                     ? QDate(1904, 1, 1)
                                        : cell.date < QDate(1900, 3, 1) ? QDate(1899, 12, 31)
                                                                        : QDate(1899, 12, 30);
                    cell.number = double(epoch.daysTo(cell.date));
                    // A text without a time is 10 characters long, so mid(11) is empty, the time
                    // is invalid and the serial stays whole; 18:00:00 adds 0.75.
                    const QTime time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss"));
                    if (time.isValid())
                        cell.number += time.msecsSinceStartOfDay() / 86400000.0;
                }
                break;
            }
            case FREEXL_CELL_TIME: {
                const QTime time = QTime::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("HH:mm:ss"));
                if (time.isValid()) {
                    // A time of day without a date stays a number, a fraction of a day: 06:00:00
                    // gives 0.25.
                    cell.type = WorkbookCellType::Number;
                    cell.number = time.msecsSinceStartOfDay() / 86400000.0;
                }
                break;
            }
            default:
                break;
            }
            if (!sheet.SetCell(int(r), int(c), std::move(cell), m_limits.maxCells)) {
                sheet.Clear();
                error = TooLargeMessage();
                return false;
            }
        }
    }
    return true;
}
