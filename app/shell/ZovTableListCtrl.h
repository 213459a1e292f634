#pragma once
// The report-style list in which the program shows result tables (the result panes and the
// record pane's contact list). The owner inserts columns and rows and sets m_nColumnCount to
// the number of columns the text operations join; the control adds a context menu to save all
// rows as text, print them, copy the selected rows and select every row.

#include "shell/MessageSink.h"

#include <QList>
#include <QString>
#include <QTreeWidget>

class QMenu;
class QPrinter;

// Commands of the list's context menu ("LogContext"), also used by the filter result list.
enum : int {
    ID_LOGCONTEXT_SELECTALL = 2803,
    ID_LOGCONTEXT_COPY = 2804,
    ID_LOGCONTEXT_SAVEAS = 2805,
    ID_LOGCONTEXT_CLEAR = 2806,
    ID_LOGCONTEXT_PRINT = 2807,
};

// Column alignment for InsertColumn.
enum : int { LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2 };

class CZovTableListCtrl : public QTreeWidget
{
    Q_OBJECT
public:
    explicit CZovTableListCtrl(QWidget *parent = nullptr);
    ~CZovTableListCtrl() override;

    // Where messages about failed saves, prints and copies go (a box by default).
    void SetMessageSink(CMessageSink *sink);
    CMessageSink *MessageSink() const { return m_sink; }

    // List operations in the terms the owners are written in (rows and columns from 0).
    int InsertColumn(int column, const QString &heading, int format = LVCFMT_LEFT, int width = -1);
    // Removes a column, heading and cells; the columns right of it move left. False for a
    // column the list does not have.
    bool DeleteColumn(int column);
    int GetHeaderColumnCount() const { return m_nHeaderColumns; }
    int InsertItem(int row, const QString &text);
    bool SetItemText(int row, int column, const QString &text);
    QString GetItemText(int row, int column) const;
    void SetItemData(int row, quintptr data);
    quintptr GetItemData(int row) const;
    int GetItemCount() const { return topLevelItemCount(); }
    bool DeleteItem(int row);
    void DeleteAllItems();
    void SetItemSelected(int row, bool selected);
    bool IsItemSelected(int row) const;
    int GetSelectedCount() const;
    QList<int> GetSelectedRows() const; // ascending

    // Columns 0 to m_nColumnCount - 1 of the row joined by tabs.
    QString GetRowText(int row) const;
    // Every row, each followed by CR LF (the saved and printed text).
    QString GetAllRowsText() const;
    // The selected rows in ascending order, each followed by CR LF (the copied text).
    QString GetSelectedRowsText() const;

    // Context-menu actions. Each tells the user when it fails.
    void SaveAllRows();
    void PrintAllRows();
    void CopySelectedRows();
    virtual void DeleteSelectedRows();
    virtual void SelectAllRows();

    // Runs the action of a context-menu command (0 does nothing).
    void OnContextCommand(int command);
    // Fills `menu` with the "LogContext" items and their enabled states.
    static void BuildContextMenu(QMenu &menu, bool hasRows, bool hasSelection);

    // Shared by the lists that export rows: write `text` to `path` (replacing it) and print
    // `text` on `printer` from memory; false with a reason when it did not work.
    static bool WriteTextFile(const QString &path, const QString &text, QString *error);
    static bool PrintText(QPrinter &printer, const QString &text, QString *error);

    int m_nFlag = 1;        // kept for the owners; the control does not read it
    int m_nColumnCount = 1; // columns joined by the text operations

protected:
    // Hooks for the dialogs, so that tests can answer them: the chosen file ("" = cancelled),
    // whether to print (the printer set up), and the command chosen from the menu (0 = none).
    virtual QString AskSaveFileName();
    virtual bool AskPrinter(QPrinter &printer);
    virtual int TrackContextMenu(QMenu &menu, const QPoint &globalPos);

    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QTreeWidgetItem *Row(int row) const { return topLevelItem(row); }

    CQtMessageSink m_boxSink;
    CMessageSink *m_sink = &m_boxSink;
    int m_nHeaderColumns = 0;
};
