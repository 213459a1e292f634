#pragma once
// The record tree: persons as top-level nodes with their measurement entries as children,
// each row showing the columns of its item (name or nutrition status, indicator, cut-off,
// age, weight, height, BMI). Every node owns its item and deletes it with itself.

#include <QIcon>
#include <QList>
#include <QTreeWidget>

#include "records/ItemData.h"

class CVxHeaderCtrl;
class QFontMetrics;

// Holds a widget's updates back for a scope; an inner scope leaves them as it found them.
class CUpdatesSuspended
{
public:
    explicit CUpdatesSuspended(QWidget &widget) : m_widget(widget), m_wasEnabled(widget.updatesEnabled())
    {
        if (m_wasEnabled)
            m_widget.setUpdatesEnabled(false);
    }
    ~CUpdatesSuspended()
    {
        if (m_wasEnabled)
            m_widget.setUpdatesEnabled(true);
    }
    CUpdatesSuspended(const CUpdatesSuspended &) = delete;
    CUpdatesSuspended &operator=(const CUpdatesSuspended &) = delete;

private:
    QWidget &m_widget;
    bool m_wasEnabled;
};

class CVxTreeListCtrl : public QTreeWidget
{
    Q_OBJECT
public:
    enum Alignment { AlignLeft = 0, AlignRight = 1, AlignCentre = 2 };
    enum Column { ColName = 0, ColIndicator, ColCutoff, ColAge, ColWeight, ColHeight, ColBmi };
    static constexpr int DefaultColumnWidth = 100;

    explicit CVxTreeListCtrl(QWidget *parent = nullptr);
    ~CVxTreeListCtrl() override;

    // Adds a column at `index`; width -1 takes the default. The first column added carries
    // sort state 0. Returns the column's index.
    int AddColumn(int index, const QString &caption, int alignment = AlignLeft, int width = -1,
                  int subItem = -1);
    int GetColumnCount() const { return m_columnCount; }
    int GetTotalWidth() const;
    int GetColumnAlignment(int column) const;

    // Appends a node under `parent` (null: a person at the top level) that takes ownership of
    // `item`; the icon follows the item's kind and gender.
    QTreeWidgetItem *InsertTreeItem(const QString &text, CItemData *item, QTreeWidgetItem *parent = nullptr);
    // Appends one node per item in one batch, with the view's updates held back meanwhile:
    // under `parent` in the order of the current sort (equal keys keep the given order, as
    // SortChildren would leave them), or at the top level as given. Each node takes ownership
    // of its item; its text is a person's first name, or for an entry its parent's.
    void InsertTreeItems(const QList<CItemData *> &items, QTreeWidgetItem *parent = nullptr);
    // Deletes every node with its item.
    void DeleteAllNodes();
    // Deletes the children of `node` with their items.
    void DeleteChildren(QTreeWidgetItem *node);
    // Deletes `node`, its children and their items.
    void DeleteNode(QTreeWidgetItem *node);
    // Nodes inserted since the tree was last emptied.
    int GetNodeCount() const { return m_nodeCount; }

    // Orders the children of `node` by the sort column: descending when its state is 0,
    // ascending otherwise. Equal keys keep their order.
    void SortChildren(QTreeWidgetItem *node);
    // SortChildren for every top-level node.
    void SortAllChildren();
    // A click on a column header: columns Age, Weight, Height and BMI sort by what they show.
    void OnHeaderClicked(int column);
    int GetSortColumn() const { return m_sortColumn; }
    static bool IsSortableColumn(int column) { return column >= ColAge && column <= ColBmi; }
    // The sort key of an item for a column; every item has the same key in other columns.
    static double SortKey(const CItemData *item, int column);

    QString GetCellText(const QTreeWidgetItem *node, int column) const;
    static CItemData *ItemOf(const QTreeWidgetItem *node);

    void SetWeightUnit(int unit);
    void SetLengthUnit(int unit);
    int GetWeightUnit() const { return m_weightUnit; }
    int GetLengthUnit() const { return m_lengthUnit; }
    void SetTextColor(const QColor &color);
    QColor GetTextColor() const { return m_textColor; }

    // The four node icons: male person, other person, male entry, other entry.
    void SetImageList(const QList<QIcon> &icons);
    QIcon IconFor(const CItemData *item) const;

    CVxHeaderCtrl *GetHeaderCtrl() const { return m_header; }

    // A text for a band of `bandWidth` pixels: whole when it fits in bandWidth - 8, else cut
    // from its end until it fits, one more character dropped, and "..." appended.
    static QString FitText(const QString &text, const QFontMetrics &metrics, int bandWidth);

    // True while nodes are deleted or reordered; selection changes are not reported then.
    bool IsRebuilding() const { return m_rebuilding > 0; }

signals:
    // The current node changed (not sent while nodes are deleted or sorted).
    void NodeSelected(QTreeWidgetItem *node, CItemData *item);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    static QList<QIcon> DefaultIcons();
    // Orders sibling nodes by the sort column as SortChildren does.
    void SortNodes(QList<QTreeWidgetItem *> &nodes) const;

    int m_columnCount = 0;
    int m_nodeCount = 0;
    int m_weightUnit = 1;
    int m_lengthUnit = 1;
    int m_sortColumn = ColAge;
    int m_rebuilding = 0;
    QColor m_textColor = Qt::black;
    QList<int> m_alignments;
    QList<QIcon> m_icons;
    CVxHeaderCtrl *m_header;
};
