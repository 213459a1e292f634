/*
 * Shows the filter results as a table, sorts them and answers whether an entry is among them. The
 * result array is the master and the tree items are only texts made from it, with row r of the
 * list standing for element r of the array. Sorting and deleting therefore change the array first
 * and then call RefreshRows to rebuild the items. An export sends a lookup message that sorts by
 * key, asks for its entries one by one, and sends a second message to return to name order.
 */
#include "records/FilterDataListCtrl.h"

#include <QHeaderView>
#include <QSet>

#include <algorithm>

namespace {
// Must equal the number of captions ColumnCaptions returns, and CellText must number its columns
// in the same order.
constexpr int kColumnCount = 11;
constexpr int kColumnWidth = 80;

QString Number(double value)
{
    return value > 0 ? QString::number(value, 'f', 2) : QString();
}

int Sign(double a, double b)
{
    // Values that cannot be ordered, such as NaN, count as equal.
    return a < b ? -1 : (a > b ? 1 : 0);
}

double ColumnValue(const _TAGFILTERLISTDATA &row, int column)
{
    switch (column) {
    case 2: return row.age;
    case 3: return row.height;
    case 4: return row.weight;
    case 5: return row.headCir;
    case 6: return row.heightForAge;
    case 7: return row.weightForAge;
    case 8: return row.headCirForAge;
    case 9: return row.bmi;
    case 10: return row.bmiForAge;
    default: return 0;
    }
}
} // namespace

CFilterDataListCtrl::CFilterDataListCtrl(QWidget *parent) : CZovTableListCtrl(parent)
{
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column); });
}

CFilterDataListCtrl::~CFilterDataListCtrl() = default;

QStringList CFilterDataListCtrl::ColumnCaptions()
{
    QStringList captions;
    // Fields without a caption are skipped, so a column number is not a field number.
    for (int field = 0; field <= CFilterDef::kWaistPercentile; ++field) {
        const QString caption = CFilterDef::GetFieldCaption(field);
        if (!caption.isEmpty())
            captions.append(caption);
    }
    return captions;
}

int CFilterDataListCtrl::ShowFilterList(int on, int rebuild)
{
    if (!on) {
        hide();
        return 1;
    }
    if (!m_filterDef.m_bEnabled)
        return 0;
    if (rebuild || GetHeaderColumnCount() == 0) {
        const QStringList captions = ColumnCaptions();
        if (captions.size() < 2)
            return 0;
        // The captions never change: columns are made once.
        if (GetHeaderColumnCount() == 0)
            for (int c = 0; c < captions.size(); ++c)
                InsertColumn(c, captions[c], LVCFMT_LEFT, kColumnWidth);
        m_nColumnCount = int(captions.size());
    }
    // RefreshRows carries the selection over, so it is cleared afterwards to leave row 0 as the
    // only selected row.
    RefreshRows();
    clearSelection();
    show();
    if (!m_results.empty()) {
        SetItemSelected(0, true);
        // NoUpdate moves the keyboard position without touching the selection just made.
        setCurrentItem(topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    }
    return 1;
}

void CFilterDataListCtrl::RefreshRows()
{
    QSet<const _TAGFILTERLISTDATA *> selected;
    for (int row : GetSelectedRows())
        if (const _TAGFILTERLISTDATA *data = GetRowData(row))
            selected.insert(data);
    QList<QTreeWidgetItem *> items;
    items.reserve(qsizetype(m_results.size()));
    for (const auto &data : m_results) {
        QStringList texts;
        for (int c = 0; c < kColumnCount; ++c)
            texts.append(CellText(*data, c));
        items.append(new QTreeWidgetItem(texts));
    }
    // Rows of a previous array must not outlive it.
    clear();
    addTopLevelItems(items);
    for (int r = 0; r < int(m_results.size()); ++r)
        if (selected.contains(m_results[size_t(r)].get()))
            SetItemSelected(r, true);
}

QString CFilterDataListCtrl::GetCellText(int row, int column) const
{
    const _TAGFILTERLISTDATA *data = GetRowData(row);
    return data ? CellText(*data, column) : QString();
}

const _TAGFILTERLISTDATA *CFilterDataListCtrl::GetRowData(int row) const
{
    // The array can be refilled before the list is refreshed, so the row has to exist in both.
    if (row < 0 || size_t(row) >= m_results.size() || row >= GetItemCount())
        return nullptr;
    return m_results[size_t(row)].get();
}

quint64 CFilterDataListCtrl::GetRowKey(int row) const
{
    const _TAGFILTERLISTDATA *data = GetRowData(row);
    return data ? RowKey(data->personId, data->entryId) : 0;
}

void CFilterDataListCtrl::DeleteSelectedRows()
{
    const QList<int> rows = GetSelectedRows();
    if (rows.isEmpty())
        return;
    QSet<int> gone(rows.begin(), rows.end());
    CFilterResultArray kept;
    kept.reserve(m_results.size());
    // The kept rows stay in their order, so m_bKeyOrder remains right after a deletion.
    for (size_t r = 0; r < m_results.size(); ++r)
        if (!gone.contains(int(r)))
            kept.push_back(std::move(m_results[r]));
    m_results = std::move(kept);
    // The selected row numbers belong to the old array. Left in place, RefreshRows would apply
    // them to the shortened one and select rows that merely moved up.
    clearSelection();
    RefreshRows();
}

void CFilterDataListCtrl::SortByColumn(int column)
{
    // One flag serves all columns. It starts at 1, so the first click sorts ascending, and a click
    // on another column flips it as well.
    m_nSortOrder = m_nSortOrder ? 0 : 1;
    Sort(column);
}

void CFilterDataListCtrl::OnFilterLookup(LPARAM lParam)
{
    m_nSortOrder = 1;
    // Both orders are descending because the flag was just set to 1; the next header click
    // therefore sorts ascending.
    Sort(lParam == 0 ? kKeyColumn : 0);
}

void CFilterDataListCtrl::Sort(int column)
{
    SortRows(m_results, column, m_nSortOrder != 0);
    // Any other sort clears the flag, which sends IsInFilter back to its row-by-row search.
    m_bKeyOrder = column == kKeyColumn && m_nSortOrder != 0;
    RefreshRows();
}

int CFilterDataListCtrl::IsInFilter(long personId, long entryId) const
{
    const quint64 key = RowKey(personId, entryId);
    if (m_bKeyOrder)
        return FindKeyDescending(m_results, key) ? 1 : 0;
    // Asked without the lookup order: look at every row rather than answer wrongly.
    for (const auto &row : m_results)
        if (RowKey(row->personId, row->entryId) == key)
            return 1;
    return 0;
}

bool CFilterDataListCtrl::AnswerFilterMessage(CProgramMessageEvent &event)
{
    switch (event.Message()) {
    case UWM_FILTERLOOKUP:
        OnFilterLookup(event.LParam());
        event.SetResult(0);
        return true;
    case UWM_ISINFILTER:
        event.SetResult(IsInFilter(long(event.WParam()), long(event.LParam())));
        return true;
    default:
        return false;
    }
}

bool CFilterDataListCtrl::event(QEvent *event)
{
    // The cast is reached only when MessageOf has recognised the event. Messages not answered here
    // go on to the base class.
    if (CProgramMessageEvent::MessageOf(event) != 0 && AnswerFilterMessage(*static_cast<CProgramMessageEvent *>(event)))
        return true;
    return CZovTableListCtrl::event(event);
}

QString CFilterDataListCtrl::CellText(const _TAGFILTERLISTDATA &row, int column)
{
    switch (column) {
    case 0: return row.firstName;
    case 1: return row.lastName;
    // Age 0 (the day of birth) is an age; only a missing one shows empty.
    case 2: return row.age >= 0 ? QString::number(row.age, 'f', 2) : QString();
    case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10:
        return Number(ColumnValue(row, column));
    default: return QString();
    }
}

quint64 CFilterDataListCtrl::RowKey(long personId, long entryId)
{
    // Entry 3 of person 7 gives 3 * 2^32 + 7 = 12884901895. Going through quint32 first keeps the
    // sign bits of a negative person id out of the entry half.
    return (quint64(quint32(entryId)) << 32) | quint64(quint32(personId));
}

int CFilterDataListCtrl::CompareRows(const _TAGFILTERLISTDATA &a, const _TAGFILTERLISTDATA &b, int column)
{
    switch (column) {
    case 0: {
        const int c = a.firstName.compare(b.firstName, Qt::CaseInsensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case 1: {
        const int c = a.lastName.compare(b.lastName, Qt::CaseInsensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case kKeyColumn: {
        const quint64 ka = RowKey(a.personId, a.entryId);
        const quint64 kb = RowKey(b.personId, b.entryId);
        return ka < kb ? -1 : (ka > kb ? 1 : 0);
    }
    default:
        // Compares the stored numbers, not the rounded texts, so two rows that both show 12.35 can
        // still differ. A missing value, shown empty, sorts by its number, and an unknown column
        // makes all rows equal.
        return (column >= 2 && column <= 10) ? Sign(ColumnValue(a, column), ColumnValue(b, column)) : 0;
    }
}

void CFilterDataListCtrl::SortRows(CFilterResultArray &rows, int column, bool descending)
{
    // Equal rows keep the order of the previous sort in both directions. Descending uses c > 0
    // rather than the opposite of c < 0, because a comparison that is true for equal rows breaks
    // the sort.
    std::stable_sort(rows.begin(), rows.end(), [column, descending](const auto &a, const auto &b) {
        const int c = CompareRows(*a, *b, column);
        return descending ? c > 0 : c < 0;
    });
}

bool CFilterDataListCtrl::FindKeyDescending(const CFilterResultArray &rows, quint64 key)
{
    // The bounds are signed because high becomes -1 for an empty array or a key above the first.
    // In keys 9, 7, 4 a search for 4 meets 7 at index 1, moves low to 2 and finds it there.
    qint64 low = 0;
    qint64 high = qint64(rows.size()) - 1;
    while (low <= high) {
        const qint64 middle = (low + high) / 2;
        const _TAGFILTERLISTDATA &row = *rows[size_t(middle)];
        const quint64 k = RowKey(row.personId, row.entryId);
        if (k == key)
            return true;
        if (k < key)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return false;
}
