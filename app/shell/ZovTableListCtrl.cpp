/*
 * Turns a flat QTreeWidget into a report list addressed by row and column numbers, with text
 * export on top. Column and row calls edit the header item and the top-level items directly, and
 * GetRowText builds the tab-joined line that saving, printing and copying share. A right click or
 * the menu key builds the menu, gets a command id from it and passes that to OnContextCommand,
 * which runs the action. The dialogs and the menu run behind virtual hooks, and failures are
 * reported through the current message sink.
 */
#include "shell/ZovTableListCtrl.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>

#include <algorithm>

namespace {
// The role under which SetItemData keeps a row's number, in column 0. InsertColumn and
// DeleteColumn move text and alignment but not this role, so the number stays with its row when
// columns shift.
constexpr int ItemDataRole = Qt::UserRole + 1;
const QString kLineEnd = QStringLiteral("\r\n");

Qt::Alignment AlignmentOf(int format)
{
    switch (format) {
    case LVCFMT_RIGHT:
        return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
} // namespace

CZovTableListCtrl::CZovTableListCtrl(QWidget *parent)
    : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Lets the view take one row's height for the whole list instead of measuring each row, which
    // keeps long tables quick.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Otherwise Qt would widen the last column to fill the view and override the width given to
    // InsertColumn.
    header()->setStretchLastSection(false);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

CZovTableListCtrl::~CZovTableListCtrl() = default;

void CZovTableListCtrl::SetMessageSink(CMessageSink *sink)
{
    // Null goes back to the list's own message box, so m_sink can be used without a null check.
    m_sink = sink ? sink : &m_boxSink;
}

int CZovTableListCtrl::InsertColumn(int column, const QString &heading, int format, int width)
{
    // An index out of range is moved to the nearest end: -1 inserts at the front, 99 appends. The
    // index really used is returned.
    column = std::clamp(column, 0, m_nHeaderColumns);
    const int count = m_nHeaderColumns + 1;
    QTreeWidgetItem *head = headerItem();
    // The count grows first so that the last target column exists. The copy then runs from right
    // to left, so a column is read before it is overwritten: inserting at 1 among three columns
    // copies 2 to 3, then 1 to 2.
    setColumnCount(count);
    // Move the columns right of the new one over by one, heading and cells alike.
    for (int c = count - 1; c > column; --c) {
        head->setText(c, head->text(c - 1));
        head->setTextAlignment(c, Qt::Alignment(head->textAlignment(c - 1)));
        header()->resizeSection(c, header()->sectionSize(c - 1));
        for (int r = 0; r < topLevelItemCount(); ++r) {
            QTreeWidgetItem *item = topLevelItem(r);
            item->setText(c, item->text(c - 1));
            item->setTextAlignment(c, Qt::Alignment(item->textAlignment(c - 1)));
        }
    }
    head->setText(column, heading);
    head->setTextAlignment(column, AlignmentOf(format));
    // After the shift these cells still hold what has moved one column right, so they are emptied
    // and given the new alignment.
    for (int r = 0; r < topLevelItemCount(); ++r) {
        topLevelItem(r)->setText(column, QString());
        topLevelItem(r)->setTextAlignment(column, AlignmentOf(format));
    }
    // A negative width, the default, leaves the section at the size it has.
    if (width >= 0)
        header()->resizeSection(column, width);
    m_nHeaderColumns = count;
    return column;
}

bool CZovTableListCtrl::DeleteColumn(int column)
{
    if (column < 0 || column >= m_nHeaderColumns)
        return false;
    // The reverse of InsertColumn, running from left to right for the same reason: deleting column
    // 1 of four copies 2 to 1, then 3 to 2, and the last column is dropped afterwards.
    const int count = m_nHeaderColumns - 1;
    QTreeWidgetItem *head = headerItem();
    for (int c = column; c < count; ++c) {
        head->setText(c, head->text(c + 1));
        head->setTextAlignment(c, Qt::Alignment(head->textAlignment(c + 1)));
        header()->resizeSection(c, header()->sectionSize(c + 1));
        for (int r = 0; r < topLevelItemCount(); ++r) {
            QTreeWidgetItem *item = topLevelItem(r);
            item->setText(c, item->text(c + 1));
            item->setTextAlignment(c, Qt::Alignment(item->textAlignment(c + 1)));
        }
    }
    // One Qt column is kept even when the list has none left, with its heading blanked.
    // m_nHeaderColumns holds the true count of 0, so the next InsertColumn takes over that column
    // instead of adding a second one.
    setColumnCount(std::max(count, 1));
    if (count == 0)
        head->setText(0, QString());
    m_nHeaderColumns = count;
    return true;
}

int CZovTableListCtrl::InsertItem(int row, const QString &text)
{
    // Row 99 in a list of three becomes row 3. Callers should use the returned row for SetItemText
    // and SetItemData, as it can differ from the one they asked for.
    row = std::clamp(row, 0, topLevelItemCount());
    auto *item = new QTreeWidgetItem;
    item->setText(0, text);
    // Alignment is stored per cell, so a new row has to copy it from the headings; InsertColumn
    // covers the rows that already exist.
    for (int c = 0; c < m_nHeaderColumns; ++c)
        item->setTextAlignment(c, Qt::Alignment(headerItem()->textAlignment(c)));
    // The tree takes ownership of the item here.
    insertTopLevelItem(row, item);
    return row;
}

bool CZovTableListCtrl::SetItemText(int row, int column, const QString &text)
{
    QTreeWidgetItem *item = Row(row);
    // Column 0 is accepted even before a column has been inserted, as InsertItem writes its text
    // there too.
    if (!item || column < 0 || column >= std::max(1, m_nHeaderColumns))
        return false;
    item->setText(column, text);
    return true;
}

QString CZovTableListCtrl::GetItemText(int row, int column) const
{
    const QTreeWidgetItem *item = Row(row);
    return (item && column >= 0) ? item->text(column) : QString();
}

void CZovTableListCtrl::SetItemData(int row, quintptr data)
{
    if (QTreeWidgetItem *item = Row(row))
        item->setData(0, ItemDataRole, QVariant::fromValue<quintptr>(data));
}

quintptr CZovTableListCtrl::GetItemData(int row) const
{
    const QTreeWidgetItem *item = Row(row);
    // A row that does not exist and a row without stored data both give 0, so 0 cannot tell the
    // two apart.
    return item ? item->data(0, ItemDataRole).value<quintptr>() : 0;
}

bool CZovTableListCtrl::DeleteItem(int row)
{
    QTreeWidgetItem *item = Row(row);
    // Destroying an item also takes it out of its tree, and the rows below move up by one. For a
    // row that does not exist the pointer is null and the delete does nothing.
    delete item;
    return item != nullptr;
}

void CZovTableListCtrl::DeleteAllItems()
{
    clear();
}

void CZovTableListCtrl::SetItemSelected(int row, bool selected)
{
    if (QTreeWidgetItem *item = Row(row))
        item->setSelected(selected);
}

bool CZovTableListCtrl::IsItemSelected(int row) const
{
    const QTreeWidgetItem *item = Row(row);
    return item && item->isSelected();
}

int CZovTableListCtrl::GetSelectedCount() const
{
    return int(selectedItems().size());
}

QList<int> CZovTableListCtrl::GetSelectedRows() const
{
    QList<int> rows;
    // Walks the rows from the top because selectedItems() promises no row order, while the export
    // and the deletion rely on ascending rows.
    for (int r = 0; r < topLevelItemCount(); ++r)
        if (topLevelItem(r)->isSelected())
            rows.append(r);
    return rows;
}

QString CZovTableListCtrl::GetRowText(int row) const
{
    QString text;
    // The owner sets m_nColumnCount separately from the inserted columns. With 3 a row reads "a",
    // tab, "b", tab, "c"; a column the list lacks adds its tab and no text.
    for (int c = 0; c < m_nColumnCount; ++c) {
        if (c > 0)
            text += QLatin1Char('\t');
        text += GetItemText(row, c);
    }
    return text;
}

QString CZovTableListCtrl::GetAllRowsText() const
{
    QString text;
    for (int r = 0; r < GetItemCount(); ++r)
        text += GetRowText(r) + kLineEnd;
    return text;
}

QString CZovTableListCtrl::GetSelectedRowsText() const
{
    QString text;
    for (int r : GetSelectedRows())
        text += GetRowText(r) + kLineEnd;
    return text;
}

void CZovTableListCtrl::SaveAllRows()
{
    const QString path = AskSaveFileName();
    // An empty path means the user cancelled, so nothing is written and no message appears.
    if (path.isEmpty())
        return;
    QString error;
    if (!WriteTextFile(path, GetAllRowsText(), &error))
        m_sink->MessageBox(QStringLiteral("Couldn't save the rows to \"%1\": %2").arg(path, error),
                           MB_OK | MB_ICONERROR);
}

void CZovTableListCtrl::PrintAllRows()
{
    QPrinter printer;
    if (!AskPrinter(printer))
        return;
    QString error;
    if (!PrintText(printer, GetAllRowsText(), &error))
        m_sink->MessageBox(QStringLiteral("Couldn't print the rows: %1").arg(error), MB_OK | MB_ICONERROR);
}

void CZovTableListCtrl::CopySelectedRows()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        m_sink->MessageBox(QStringLiteral("Cannot open the Clipboard"));
        return;
    }
    // Clearing comes before the selection check, so a copy with nothing selected leaves the
    // clipboard empty.
    clipboard->clear();
    if (GetSelectedCount() == 0)
        return;
    const QString text = GetSelectedRowsText();
    clipboard->setText(text);
    // The platform may refuse the data; say so rather than leave the user pasting nothing.
    if (clipboard->text() != text)
        m_sink->MessageBox(QStringLiteral("Couldn't copy the rows to the Clipboard."), MB_OK | MB_ICONERROR);
}

void CZovTableListCtrl::DeleteSelectedRows()
{
    // Always the first selected row, until none is left.
    for (;;) {
        // The rows are looked up again after each deletion because the indexes shift: with 2 and 4
        // selected, deleting 2 turns 4 into 3.
        const QList<int> rows = GetSelectedRows();
        if (rows.isEmpty())
            break;
        DeleteItem(rows.first());
    }
}

void CZovTableListCtrl::SelectAllRows()
{
    selectAll();
}

void CZovTableListCtrl::OnContextCommand(int command)
{
    switch (command) {
    case ID_LOGCONTEXT_SAVEAS:
        SaveAllRows();
        break;
    case ID_LOGCONTEXT_CLEAR:
        DeleteSelectedRows();
        break;
    case ID_LOGCONTEXT_PRINT:
        PrintAllRows();
        break;
    case ID_LOGCONTEXT_COPY:
        CopySelectedRows();
        break;
    case ID_LOGCONTEXT_SELECTALL:
        SelectAllRows();
        break;
    default:
        break;
    }
}

void CZovTableListCtrl::BuildContextMenu(QMenu &menu, bool hasRows, bool hasSelection)
{
    auto add = [&menu](int id, const QString &text, bool enabled) {
        QAction *action = menu.addAction(text);
        // The id travels in the action's data, from which TrackContextMenu reads the user's
        // choice.
        action->setData(id);
        action->setEnabled(enabled);
    };
    add(ID_LOGCONTEXT_SAVEAS, QStringLiteral("&Save as"), hasRows);
    // Shown but disabled whatever the list holds; DeleteSelectedRows runs when OnContextCommand
    // receives this id by another route.
    add(ID_LOGCONTEXT_CLEAR, QStringLiteral("&Clear"), false);
    menu.addSeparator();
    add(ID_LOGCONTEXT_PRINT, QStringLiteral("&Print"), hasRows);
    add(ID_LOGCONTEXT_COPY, QStringLiteral("Cop&y"), hasSelection);
    add(ID_LOGCONTEXT_SELECTALL, QStringLiteral("Select &All"), true);
}

bool CZovTableListCtrl::WriteTextFile(const QString &path, const QString &text, QString *error)
{
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed save
    // leaves an existing file as it was. Without the Text flag the CR LF line ends go out
    // unchanged.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Uses the system's local 8-bit encoding, and characters it cannot represent are lost. The
    // write is checked against the byte count, which can differ from the number of characters.
    const QByteArray bytes = text.toLocal8Bit();
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

bool CZovTableListCtrl::PrintText(QPrinter &printer, const QString &text, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!printer.isValid())
        return fail(QStringLiteral("the printer is not available"));

    QTextDocument document;
    document.setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    document.setDocumentMargin(0);
    // Lays the text out with the printer's resolution instead of the screen's, so that line breaks
    // and page heights match the paper.
    document.documentLayout()->setPaintDevice(&printer);
    document.setPlainText(text);

    QPainter painter;
    if (!painter.begin(&printer))
        return fail(QStringLiteral("the printer could not be opened"));
    // The printable area in printer pixels; setting it as the page size is what splits the
    // document into pages. An empty text still gives one blank page.
    const QSizeF page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    document.setPageSize(page);
    const int pages = std::max(1, document.pageCount());
    for (int i = 0; i < pages; ++i) {
        // Opening the painter has already started the first page, so a new one is requested from
        // the second page on.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return fail(QStringLiteral("a new page could not be started"));
        }
        // The document is one tall strip of pages. With a height of 1000, page index 2 covers 2000
        // to 3000 and is moved up by 2000 to land at the top of the sheet.
        const QRectF clip(0, i * page.height(), page.width(), page.height());
        painter.setTransform(QTransform::fromTranslate(0, -clip.top()));
        document.drawContents(&painter, clip);
    }
    // Some failures appear when the job is closed, so the printer's state is read after the end of
    // painting.
    if (!painter.end() || printer.printerState() == QPrinter::Error
        || printer.printerState() == QPrinter::Aborted)
        return fail(QStringLiteral("the print job did not complete"));
    return true;
}

QString CZovTableListCtrl::AskSaveFileName()
{
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QStringLiteral("Text Files (*.txt)"), QStringLiteral("All files (*)")});
    // Added when the typed name has no extension: "rows" becomes "rows.txt".
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

bool CZovTableListCtrl::AskPrinter(QPrinter &printer)
{
    QPrintDialog dialog(&printer, this);
    return dialog.exec() == QDialog::Accepted;
}

int CZovTableListCtrl::TrackContextMenu(QMenu &menu, const QPoint &globalPos)
{
    const QAction *chosen = menu.exec(globalPos);
    // Null means the menu was dismissed; the 0 returned for it matches no command.
    return chosen ? chosen->data().toInt() : 0;
}

void CZovTableListCtrl::contextMenuEvent(QContextMenuEvent *event)
{
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // From the keyboard: the first selected row's top-left corner, else the list's.
        const QList<int> rows = GetSelectedRows();
        QPoint local(0, 0);
        if (!rows.isEmpty())
            local = visualItemRect(topLevelItem(rows.first())).topLeft();
        // Item rectangles are relative to the viewport, which starts below the header, so mapping
        // from the list itself would put the menu too high.
        at = viewport()->mapToGlobal(local);
    }
    QMenu menu(this);
    BuildContextMenu(menu, GetItemCount() > 0, GetSelectedCount() > 0);
    const int command = TrackContextMenu(menu, at);
    OnContextCommand(command);
    event->accept();
}
