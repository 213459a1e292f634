#pragma once
// Reading Excel workbooks: the program's one road to the cells of a .xlsx or .xls file.
//
//     QString error;
//     std::unique_ptr<CWorkbook> book = CWorkbook::Open(path, error); // null: error says why
//     const QStringList names = book->SheetNames();                   // in the workbook's order
//     CWorksheet sheet;
//     if (!book->ReadSheet(names.first(), sheet, error)) ...         // error says why
//     const CWorkbookCell &cell = sheet.Cell(row, column);            // 0-based, A1 is (0, 0)
//
// The kind of file is told by its content, not its name: a zip archive is read as .xlsx
// (Office Open XML), a compound file as .xls (BIFF, through libfreexl). Cells keep their
// type: a number, a boolean, a date (a number whose cell format shows a date, counted in the
// workbook's 1900 or 1904 date system), a text (shared, inline or formula strings, and error
// values such as "#N/A"), or empty. Formulas read as their cached results.
//
// A workbook is outside input: a damaged, truncated, password-protected or empty file, a
// part or a sheet beyond CWorkbookLimits, and a sheet that is not there each give a false
// result (or null) and a message for the user. Nothing from inside a file is ever used as a
// path: archive members are looked up inside the archive only.

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

enum class WorkbookCellType { Empty, Number, Boolean, Date, Text };

struct CWorkbookCell
{
    WorkbookCellType type = WorkbookCellType::Empty;
    // Number: the value; Boolean: 1 or 0; Date: the serial day number of the workbook's
    // date system (the fraction is the time of day).
    double number = 0.0;
    QDate date;   // Date: the calendar day (the time of day dropped)
    QString text; // Text

    bool IsEmpty() const { return type == WorkbookCellType::Empty; }
};

// A block of merged cells, inclusive, 0-based; only its first cell holds the value.
struct CWorkbookRange
{
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;
};

// Bounds on what one workbook may unpack to, so that a hostile file cannot exhaust memory.
struct CWorkbookLimits
{
    qint64 maxFileBytes = qint64(512) << 20; // the workbook file itself
    qint64 maxPartBytes = qint64(256) << 20; // one unpacked XML part of a .xlsx
    qint64 maxCells = 2000000;               // cells of one sheet holding a value
};

// The cells of one sheet, held sparsely: rows in order, each row up to its last cell.
class CWorksheet
{
public:
    // One past the last row and column that hold a value (0 for an empty sheet).
    int RowCount() const { return m_rowCount; }
    int ColumnCount() const { return m_columnCount; }
    // The cell at (row, column); an empty cell outside the sheet or where none is stored.
    const CWorkbookCell &Cell(int row, int column) const;
    // The first row and column that hold a value (0 for an empty sheet).
    int FirstRow() const { return m_rows.empty() ? 0 : m_rows.front().first; }
    int FirstColumn() const { return m_cellCount ? m_firstColumn : 0; }
    // Whether the row holds a value in columns firstColumn to lastColumn.
    bool RowHasValues(int row, int firstColumn = 0, int lastColumn = 1 << 30) const;
    // The number of cells holding a value.
    qint64 CellCount() const { return m_cellCount; }
    const std::vector<CWorkbookRange> &MergedRanges() const { return m_merged; }
    bool Uses1904Dates() const { return m_date1904; }

    // For the readers: stores a cell (an empty cell is not stored); rows may come in any
    // order. False when the sheet would pass `maxCells`.
    bool SetCell(int row, int column, CWorkbookCell cell, qint64 maxCells);
    void AddMergedRange(const CWorkbookRange &range) { m_merged.push_back(range); }
    void SetUses1904Dates(bool on) { m_date1904 = on; }
    void Clear();

private:
    using Row = std::pair<int, std::vector<CWorkbookCell>>;
    const Row *FindRow(int row) const;

    std::vector<Row> m_rows; // ascending by row number
    std::vector<CWorkbookRange> m_merged;
    int m_rowCount = 0;
    int m_columnCount = 0;
    int m_firstColumn = 1 << 30;
    qint64 m_cellCount = 0;
    bool m_date1904 = false;
};

class CWorkbook
{
public:
    virtual ~CWorkbook() = default;

    // Opens the workbook at `path`; null with `error` set when it cannot be read.
    static std::unique_ptr<CWorkbook> Open(const QString &path, QString &error,
                                           const CWorkbookLimits &limits = CWorkbookLimits());

    // The worksheets' names in the workbook's order (chart sheets are not listed).
    virtual QStringList SheetNames() const = 0;
    // Reads every cell of the named sheet into `sheet` (emptied first); false with `error`.
    virtual bool ReadSheet(const QString &name, CWorksheet &sheet, QString &error) = 0;
    // Whether the workbook counts dates from 1904 (else from 1900).
    virtual bool Uses1904Dates() const = 0;

    // The calendar day of a serial day number (the time of day dropped); invalid for
    // serials before the system's first day and for the 1900 system's phantom 29 February.
    static QDate DateFromSerial(double serial, bool date1904);

    // The texts the user sees when a workbook cannot be read.
    static QString NotAWorkbookMessage();
    static QString DamagedMessage(const QString &detail);
    static QString PasswordMessage();
    static QString TooLargeMessage();
    static QString NoSuchSheetMessage(const QString &name);
};
