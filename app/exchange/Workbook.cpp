/*
 * Keeps the cells of one sheet in ascending rows and picks the reader for a workbook file. A
 * reader empties a sheet and fills it through SetCell, which keeps the row order, the padding and
 * the counts right; the lookups then find a row by binary search. Open looks at the first bytes of
 * the file and hands the path to the .xlsx or the .xls reader. Both readers report failures
 * through the message texts here, and the .xlsx reader turns serials into days with
 * DateFromSerial.
 */
#include "exchange/Workbook.h"

#include "exchange/WorkbookXls.h"
#include "exchange/WorkbookXlsx.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {
// Cell returns a reference, so an empty result needs an object that outlives the call.
const CWorkbookCell kEmptyCell;

// The largest serial day Excel shows as a date (31 December 9999 in the 1900 system).
constexpr double kLastSerial = 2958465.0;
} // namespace

const CWorksheet::Row *CWorksheet::FindRow(int row) const
{
    auto it = std::lower_bound(m_rows.begin(), m_rows.end(), row,
                               [](const Row &r, int wanted) { return r.first < wanted; });
    return it != m_rows.end() && it->first == row ? &*it : nullptr;
}

// The reference points into the row's storage; a later SetCell or Clear on the sheet may
// invalidate it.
const CWorkbookCell &CWorksheet::Cell(int row, int column) const
{
    if (column < 0)
        return kEmptyCell;
    const Row *r = FindRow(row);
    if (!r || column >= int(r->second.size()))
        return kEmptyCell;
    return r->second[size_t(column)];
}

bool CWorksheet::RowHasValues(int row, int firstColumn, int lastColumn) const
{
    const Row *r = FindRow(row);
    if (!r)
        return false;
    // The default lastColumn of 1 << 30 shrinks here to the row's last slot: a row of 3 slots is
    // searched up to column 2.
    const int end = std::min(lastColumn, int(r->second.size()) - 1);
    for (int c = std::max(firstColumn, 0); c <= end; ++c)
        if (!r->second[size_t(c)].IsEmpty())
            return true;
    return false;
}

bool CWorksheet::SetCell(int row, int column, CWorkbookCell cell, qint64 maxCells)
{
    if (row < 0 || column < 0 || cell.IsEmpty())
        return true;
    // Readers deliver rows in order almost always: look at the last row first.
    std::vector<CWorkbookCell> *cells = nullptr;
    if (!m_rows.empty() && m_rows.back().first == row) {
        cells = &m_rows.back().second;
    } else if (m_rows.empty() || m_rows.back().first < row) {
        m_rows.emplace_back(row, std::vector<CWorkbookCell>());
        cells = &m_rows.back().second;
    } else {
        auto it = std::lower_bound(m_rows.begin(), m_rows.end(), row,
                                   [](const Row &r, int wanted) { return r.first < wanted; });
        if (it == m_rows.end() || it->first != row)
            it = m_rows.emplace(it, row, std::vector<CWorkbookCell>());
        cells = &it->second;
    }
    // Slots up to the column are padded with empty cells: column 5 in a new row makes six slots.
    if (column >= int(cells->size()))
        cells->resize(size_t(column) + 1);
    CWorkbookCell &slot = (*cells)[size_t(column)];
    // Only a slot that was empty counts against maxCells, so writing a cell twice costs nothing. A
    // sheet may hold exactly maxCells values.
    if (slot.IsEmpty()) {
        if (m_cellCount >= maxCells)
            return false;
        ++m_cellCount;
    }
    slot = std::move(cell);
    m_rowCount = std::max(m_rowCount, row + 1);
    m_columnCount = std::max(m_columnCount, column + 1);
    m_firstColumn = std::min(m_firstColumn, column);
    return true;
}

void CWorksheet::Clear()
{
    m_rows.clear();
    m_merged.clear();
    m_rowCount = 0;
    m_columnCount = 0;
    // Starts above the columns the readers deliver, so that the first std::min in SetCell takes
    // the cell's own column.
    m_firstColumn = 1 << 30;
    m_cellCount = 0;
    m_date1904 = false;
}

QDate CWorkbook::DateFromSerial(double serial, bool date1904)
{
    // Checked before the conversion to qint64, which is undefined for NaN, infinity and values out
    // of its range.
    if (!std::isfinite(serial) || serial > kLastSerial)
        return QDate();
    const double day = std::floor(serial);
    if (date1904)
        return day < 0 ? QDate() : QDate(1904, 1, 1).addDays(qint64(day));
    // The 1900 system counts a 29 February 1900 that never was (serial 60).
    if (day < 1 || day == 60)
        return QDate();
    // Serial 59 is 28 February 1900 and serial 61 is 1 March; past the phantom day the base moves
    // back one day, so 45292 gives 1 January 2024.
    return day < 60 ? QDate(1899, 12, 31).addDays(qint64(day)) : QDate(1899, 12, 30).addDays(qint64(day));
}

QString CWorkbook::NotAWorkbookMessage()
{
    return QStringLiteral("The file is not an Excel workbook (.xlsx or .xls).");
}

QString CWorkbook::DamagedMessage(const QString &detail)
{
    return QStringLiteral("The workbook is damaged and cannot be read (%1).").arg(detail);
}

QString CWorkbook::PasswordMessage()
{
    return QStringLiteral("The workbook is protected by a password. Save it without a password and try again.");
}

QString CWorkbook::TooLargeMessage()
{
    return QStringLiteral("The workbook is too large to be imported.");
}

QString CWorkbook::NoSuchSheetMessage(const QString &name)
{
    return QStringLiteral("The workbook has no sheet \"%1\".").arg(name);
}

std::unique_ptr<CWorkbook> CWorkbook::Open(const QString &path, QString &error, const CWorkbookLimits &limits)
{
    QFile file(path);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("The workbook \"%1\" cannot be opened.").arg(path);
        return nullptr;
    }
    if (file.size() == 0) {
        error = QStringLiteral("The workbook file is empty.");
        return nullptr;
    }
    if (file.size() > limits.maxFileBytes) {
        error = TooLargeMessage();
        return nullptr;
    }
    const QByteArray head = file.read(8);
    file.close();
    if (head.startsWith("PK"))
        return CWorkbookXlsx::Open(path, error, limits);
    if (head == QByteArray::fromHex("D0CF11E0A1B11AE1"))
        return CWorkbookXls::Open(path, error, limits);
    error = NotAWorkbookMessage();
    return nullptr;
}
