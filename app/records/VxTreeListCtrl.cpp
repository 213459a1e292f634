/*
 * Shows persons and their entries as a two-level tree whose cells are computed on each paint, not
 * stored. The view asks a node for its data, the node asks the tree for GetCellText, and the
 * delegate cuts the result to its cell. Inserting, deleting and sorting share two pieces of state:
 * m_sortColumn with the header's sort state, which fixes the order of entries, and the
 * m_rebuilding counter, which silences NodeSelected while nodes move or go. Whatever changes
 * sibling order or frees nodes has to work inside that counter. Columns have to be added before
 * cells can show alignment and captions.
 */
#include "records/VxTreeListCtrl.h"

#include "records/ItemData.h"
#include "records/VxHeaderCtrl.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

namespace {

// A tree node that owns its item and takes its column texts from it on every paint.
class CVxTreeNode : public QTreeWidgetItem
{
public:
    // UserType + 1 marks the nodes of this class; ItemOf tests the same number before it casts, so
    // the two must change together.
    CVxTreeNode(const QString &text, CItemData *item) : QTreeWidgetItem(UserType + 1), m_text(text), m_item(item) {}
    ~CVxTreeNode() override { delete m_item; }

    QVariant data(int column, int role) const override
    {
        const auto *tree = qobject_cast<const CVxTreeListCtrl *>(treeWidget());
        // A node outside a tree has no tree to format its cells, so it answers with its stored
        // text for column 0 and Qt's stored data for the rest.
        if (!tree)
            return role == Qt::DisplayRole && column == 0 ? QVariant(m_text) : QTreeWidgetItem::data(column, role);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return tree->GetCellText(this, column);
        case Qt::TextAlignmentRole:
            // The stored column alignment is horizontal only, so vertical centring is added here
            // for each cell.
            return QVariant::fromValue(Qt::Alignment(tree->GetColumnAlignment(column) | Qt::AlignVCenter));
        case Qt::DecorationRole:
            return column == 0 ? QVariant(tree->IconFor(m_item)) : QVariant();
        case Qt::ForegroundRole:
            return tree->GetTextColor();
        default:
            return QTreeWidgetItem::data(column, role);
        }
    }

    QString m_text;
    CItemData *m_item;
};

// Draws each cell's text cut to its band with the tree's own ellipsis rule.
class CVxCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // A copy is filled by initStyleOption, which pulls text, icon, colour and alignment out of
        // CVxTreeNode::data; the caller's option stays untouched.
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : nullptr;
        if (!style) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        int band;
        // In column 0 the icon takes part of the cell, so the style is asked how much is left for
        // text. Other columns use the whole cell: 60 pixels wide gives a band of 56, of which
        // FitText leaves 48 for the text.
        if (index.column() == 0)
            band = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).width() - 2;
        else
            band = opt.rect.width() - 4;
        opt.text = CVxTreeListCtrl::FitText(opt.text, opt.fontMetrics, band);
        // The text already carries its own dots, so the style must not shorten it a second time.
        opt.textElideMode = Qt::ElideNone;
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }
};

QString TwoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

CVxTreeListCtrl::CVxTreeListCtrl(QWidget *parent) : QTreeWidget(parent), m_header(new CVxHeaderCtrl(this))
{
    setObjectName(QStringLiteral("recordTree"));
    setHeader(m_header);
    // A QTreeWidget starts with one column of its own; zero makes its count agree with
    // m_columnCount, from which AddColumn goes on.
    setColumnCount(0);
    setHeaderHidden(false);
    // Our own sorting: Qt's would reorder persons too. Turning it off also made the header
    // unclickable, so that comes after.
    setSortingEnabled(false);
    m_header->setSectionsClickable(true);
    setRootIsDecorated(true);
    setItemsExpandable(true);
    setExpandsOnDoubleClick(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    horizontalScrollBar()->setSingleStep(6);
    setItemDelegate(new CVxCellDelegate(this));
    m_icons = DefaultIcons();

    connect(m_header, &QHeaderView::sectionClicked, this, &CVxTreeListCtrl::OnHeaderClicked);
    // Every change of the current node passes here, by mouse, keys or setCurrentItem. Deletes and
    // sorts raise m_rebuilding first, so receivers never get a node that is about to go. With no
    // current node, both arguments are null.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current, QTreeWidgetItem *) {
        if (!IsRebuilding())
            emit NodeSelected(current, ItemOf(current));
    });
}

CVxTreeListCtrl::~CVxTreeListCtrl()
{
    // The nodes delete their items; nothing may be reported while they go.
    ++m_rebuilding;
    // Clearing here, and not in the base destructor, lets the nodes go while this class and its
    // counter still exist.
    clear();
}

int CVxTreeListCtrl::AddColumn(int index, const QString &caption, int alignment, int width, int subItem)
{
    Q_UNUSED(subItem);
    // An index outside 0 to m_columnCount means append; with 3 columns, both -1 and 9 become 3.
    if (index < 0 || index > m_columnCount)
        index = m_columnCount;
    ++m_columnCount;
    setColumnCount(m_columnCount);
    if (m_alignments.size() < m_columnCount)
        m_alignments.resize(m_columnCount);
    // Alignment values other than right and centre fall back to left.
    Qt::Alignment align = Qt::AlignLeft;
    if (alignment == AlignRight)
        align = Qt::AlignRight;
    else if (alignment == AlignCentre)
        align = Qt::AlignHCenter;
    m_alignments[index] = int(align);
    QTreeWidgetItem *head = headerItem();
    head->setText(index, caption);
    head->setTextAlignment(index, align | Qt::AlignVCenter);
    // Only a negative width takes the default; 0 stays 0.
    m_header->resizeSection(index, width < 0 ? DefaultColumnWidth : width);
    if (m_columnCount == 1)
        m_header->SetSortState(index, 0);
    return index;
}

int CVxTreeListCtrl::GetTotalWidth() const
{
    return m_header->length();
}

int CVxTreeListCtrl::GetColumnAlignment(int column) const
{
    // An unknown column is reported as left-aligned, so a paint cannot read past the list.
    return column >= 0 && column < m_alignments.size() ? m_alignments[column] : int(Qt::AlignLeft);
}

QTreeWidgetItem *CVxTreeListCtrl::InsertTreeItem(const QString &text, CItemData *item, QTreeWidgetItem *parent)
{
    auto *node = new CVxTreeNode(text, item);
    if (parent)
        parent->addChild(node);
    else
        addTopLevelItem(node);
    ++m_nodeCount;
    return node;
}

void CVxTreeListCtrl::InsertTreeItems(const QList<CItemData *> &items, QTreeWidgetItem *parent)
{
    if (items.isEmpty())
        return;
    const CUpdatesSuspended suspended(*this);
    QList<QTreeWidgetItem *> nodes;
    nodes.reserve(items.size());
    // The cast needs `parent` to be a node made by this class, since the text is read from its own
    // member and not through Qt.
    const QString parentText = parent ? static_cast<const CVxTreeNode *>(parent)->m_text : QString();
    for (CItemData *item : items)
        nodes.append(new CVxTreeNode(parent ? parentText : item->GetFirstName(), item));
    m_nodeCount += int(nodes.size());
    if (!parent) {
        addTopLevelItems(nodes);
        return;
    }
    // With no children yet, the new nodes can be ordered before they join the tree, which spares
    // taking them out again. Otherwise they are appended and sorted together with the old ones;
    // because the sort is stable, new entries land after old ones with the same key.
    if (parent->childCount() == 0) {
        SortNodes(nodes);
        parent->addChildren(nodes);
        return;
    }
    parent->addChildren(nodes);
    SortChildren(parent);
}

void CVxTreeListCtrl::SortNodes(QList<QTreeWidgetItem *> &nodes) const
{
    const int column = m_sortColumn;
    // The direction lives in the header, not in this class: state 0 on the sort column is
    // descending, anything else ascending.
    const bool descending = m_header->GetSortState(column) == 0;
    // A strict weak ordering (equal keys compare equal), so equal entries keep their order.
    std::stable_sort(nodes.begin(), nodes.end(), [column, descending](QTreeWidgetItem *a, QTreeWidgetItem *b) {
        const double ka = SortKey(ItemOf(a), column);
        const double kb = SortKey(ItemOf(b), column);
        return descending ? kb < ka : ka < kb;
    });
}

void CVxTreeListCtrl::DeleteAllNodes()
{
    // A counter rather than a flag, so a guarded operation can run inside another without ending
    // the outer one's silence too early.
    ++m_rebuilding;
    clear();
    m_nodeCount = 0;
    --m_rebuilding;
}

void CVxTreeListCtrl::DeleteChildren(QTreeWidgetItem *node)
{
    if (!node)
        return;
    ++m_rebuilding;
    // The children are detached before they are deleted; each node's destructor then deletes its
    // item.
    const QList<QTreeWidgetItem *> children = node->takeChildren();
    qDeleteAll(children);
    // The person's entry list linked the deleted entries.
    if (CItemData *item = ItemOf(node); item && item->IsPerson()) {
        // Both pointers led to entries that no longer exist, and following either would read freed
        // memory.
        item->m_next = nullptr;
        item->m_currentEntry = nullptr;
    }
    --m_rebuilding;
}

void CVxTreeListCtrl::DeleteNode(QTreeWidgetItem *node)
{
    if (!node)
        return;
    ++m_rebuilding;
    if (QTreeWidgetItem *parent = node->parent()) {
        // Only an entry has a parent node and so a list to leave. A person's node skips this, and
        // its entries go together with it.
        CItemData *owner = ItemOf(parent);
        CItemData *gone = ItemOf(node);
        if (owner && gone) {
            // Unlink the entry from its person's list before it is deleted.
            for (CItemData **link = &owner->m_next; *link; link = &(*link)->m_next) {
                // `link` points at the pointer that leads to the entry, so the first entry needs
                // no special case. For person -> A -> B -> C and B deleted, `link` is A's m_next
                // and receives C.
                if (*link == gone) {
                    *link = gone->m_next;
                    break;
                }
            }
            if (owner->m_currentEntry == gone)
                owner->m_currentEntry = nullptr;
        }
    }
    // A QTreeWidgetItem removes itself from its tree and deletes its children, and every node
    // takes its item along.
    delete node;
    --m_rebuilding;
}

double CVxTreeListCtrl::SortKey(const CItemData *item, int column)
{
    if (!item)
        return 0;
    double key = 0;
    switch (column) {
    case ColAge:
        key = item->GetAge();
        break;
    case ColWeight:
        key = item->GetWeight();
        break;
    case ColHeight:
        key = item->GetHeight();
        break;
    case ColBmi: {
        const double weight = item->GetWeight();
        const double height = item->GetHeight();
        // Weight 70 and height 175 give 70 / (1.75 * 1.75), about 22.86. Without both values the
        // key is -1, which ranks below every real BMI and also avoids a division by zero.
        // GetCellText uses the same formula and must keep agreeing with it.
        key = (weight > 0 && height > 0) ? weight / ((height / 100) * (height / 100)) : -1;
        break;
    }
    default:
        // A constant key makes the stable sort leave the order as it was.
        return 0;
    }
    // NaN compares false with everything, which would break the ordering std::stable_sort relies
    // on, so it is ranked as a missing value.
    return std::isnan(key) ? -1 : key;
}

void CVxTreeListCtrl::SortChildren(QTreeWidgetItem *node)
{
    if (!node || node->childCount() < 2)
        return;
    // Taking the children out makes the tree lose its current node and the parent's expanded
    // state, so both are noted first and restored afterwards.
    QTreeWidgetItem *current = currentItem();
    const bool currentIsChild = current && current->parent() == node;
    const bool expanded = node->isExpanded();

    ++m_rebuilding;
    QList<QTreeWidgetItem *> children = node->takeChildren();
    SortNodes(children);
    node->addChildren(children);
    node->setExpanded(expanded);
    // Still inside the rebuilding scope, so putting the old current node back does not report it
    // as a new selection.
    if (currentIsChild)
        setCurrentItem(current);
    --m_rebuilding;
}

void CVxTreeListCtrl::SortAllChildren()
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        SortChildren(topLevelItem(i));
}

void CVxTreeListCtrl::OnHeaderClicked(int column)
{
    if (!IsSortableColumn(column)) {
        m_header->ShowSortStates();
        return;
    }
    // State 0 turns into 1 and any other state into 0, so repeated clicks on one column alternate
    // between descending and ascending. It has to be read before ClearSortStates wipes it.
    const int state = m_header->GetSortState(column) == 0 ? 1 : 0;
    m_header->ClearSortStates();
    m_header->SetSortState(column, state);
    // SortNodes reads both m_sortColumn and the header's state, so both are set before the sort
    // starts.
    m_sortColumn = column;
    SortAllChildren();
}

CItemData *CVxTreeListCtrl::ItemOf(const QTreeWidgetItem *node)
{
    // Rejects null and nodes of other types, for which the cast would be invalid; callers test for
    // null.
    if (!node || node->type() != QTreeWidgetItem::UserType + 1)
        return nullptr;
    return static_cast<const CVxTreeNode *>(node)->m_item;
}

QString CVxTreeListCtrl::GetCellText(const QTreeWidgetItem *node, int column) const
{
    const CItemData *item = ItemOf(node);
    if (!item)
        return {};
    if (item->IsPerson()) {
        // A person's row fills the name column only; the measurements belong to its entries.
        if (column != ColName)
            return {};
        const QString first = item->GetFirstName();
        const QString last = item->GetLastName();
        // A person with neither name shows its id, so the row is never blank. If just one name is
        // missing, the joining space remains.
        if (first.isEmpty() && last.isEmpty())
            return QString::number(item->m_id);
        return first + QLatin1Char(' ') + last;
    }
    switch (column) {
    case ColName: {
        const QString status = item->GetStatusText();
        return status.isEmpty() ? QStringLiteral("Normal") : status;
    }
    case ColIndicator:
        return item->GetIndicatorText();
    case ColCutoff:
        return item->GetCutoffText();
    case ColAge: {
        const double age = item->GetAge();
        // The age is held in days: 3652.5 shows as 10.00. A negative age counts as unknown and
        // leaves the cell empty.
        return age >= 0 ? TwoDecimals(age / 365.25) : QString();
    }
    case ColWeight:
        return item->GetWeightText(m_weightUnit);
    case ColHeight:
        return item->GetHeightText(m_lengthUnit);
    case ColBmi: {
        const double weight = item->GetWeight();
        const double height = item->GetHeight();
        if (weight > 0 && height > 0)
            return TwoDecimals(weight / ((height / 100) * (height / 100)));
        return {};
    }
    default:
        return {};
    }
}

void CVxTreeListCtrl::SetWeightUnit(int unit)
{
    m_weightUnit = unit;
    // No node keeps a formatted text, so a repaint is enough to show the new unit in every row.
    viewport()->update();
}

void CVxTreeListCtrl::SetLengthUnit(int unit)
{
    m_lengthUnit = unit;
    viewport()->update();
}

void CVxTreeListCtrl::SetTextColor(const QColor &color)
{
    m_textColor = color;
    viewport()->update();
}

void CVxTreeListCtrl::SetImageList(const QList<QIcon> &icons)
{
    // IconFor picks by index from 0 to 3, so a shorter list is replaced as a whole by the drawn
    // icons.
    m_icons = icons.size() >= 4 ? icons : DefaultIcons();
    viewport()->update();
}

QIcon CVxTreeListCtrl::IconFor(const CItemData *item) const
{
    if (!item || m_icons.size() < 4)
        return {};
    // The kind gives 0 or 2 and the gender adds 0 or 1: a male person is 0, another person 1, a
    // male entry 2, another entry 3.
    const int image = (item->IsPerson() ? 0 : 2) + (item->m_gender == 1 ? 0 : 1);
    return m_icons[image];
}

QString CVxTreeListCtrl::FitText(const QString &text, const QFontMetrics &metrics, int bandWidth)
{
    const int room = bandWidth - 8;
    if (metrics.horizontalAdvance(text) <= room)
        return text;
    QString cut = text;
    while (!cut.isEmpty() && metrics.horizontalAdvance(cut) > room)
        cut.chop(1);
    // One more character makes way for the dots, whose width is not measured. With 10-pixel
    // characters and a band of 58, the room is 50: "ABCDEFG" is cut to "ABCDE" and ends as
    // "ABCD...". When nothing fits, only the dots are left.
    cut.chop(1);
    return cut + QStringLiteral("...");
}

void CVxTreeListCtrl::keyPressEvent(QKeyEvent *event)
{
    // Enter and Escape stay in the tree, so they never close the pane that holds it.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QTreeWidget::keyPressEvent(event);
    }
}

QList<QIcon> CVxTreeListCtrl::DefaultIcons()
{
    // Drawn once: a head-and-shoulders for persons, a small sheet for entries; blue for
    // male, rose for the others.
    QList<QIcon> icons;
    const QColor colours[2] = {QColor(49, 99, 181), QColor(206, 77, 125)};
    // Kind outside and colour inside yields the order that IconFor's index expects.
    for (int kind = 0; kind < 2; ++kind) {
        for (const QColor &colour : colours) {
            QPixmap pixmap(16, 16);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            if (kind == 0) {
                painter.drawEllipse(QRectF(5, 1, 6, 6));
                painter.drawRoundedRect(QRectF(2, 8, 12, 7), 3, 3);
            } else {
                painter.drawRect(QRectF(3, 2, 10, 12));
                painter.setBrush(Qt::white);
                painter.drawRect(QRectF(5, 5, 6, 1.5));
                painter.drawRect(QRectF(5, 8, 6, 1.5));
                painter.drawRect(QRectF(5, 11, 4, 1.5));
            }
            // Painting must end before the pixmap is copied into the icon.
            painter.end();
            icons.append(QIcon(pixmap));
        }
    }
    return icons;
}
