#pragma once
// The filter result list of the record pane: one row per entry that met the filter, with
// names, age, measures, BMI and percentiles. It owns the program's filter definition and
// the result array the filter dialog fills. Rows sort by a click on a column header (the
// order flips each click); the context menu saves, prints and copies rows; delete removes
// rows from the list only. The export asks through OnFilterLookup and IsInFilter whether an
// entry is among the results.
//
// The row texts, ordering and lookup are static so that they can be used without a window.

#include "records/FilterDef.h"
#include "shell/ProgramMessages.h"
#include "shell/ZovTableListCtrl.h"

class CFilterDataListCtrl : public CZovTableListCtrl
{
    Q_OBJECT
public:
    // The sort column that orders by the lookup key.
    static constexpr int kKeyColumn = 20;

    explicit CFilterDataListCtrl(QWidget *parent = nullptr);
    ~CFilterDataListCtrl() override;

    CFilterDef &GetFilterDefinition() { return m_filterDef; }
    CFilterResultArray &GetFilterResults() { return m_results; }

    // Off: hides the list, 1. On: (re)builds the columns when asked, shows the rows of the
    // result array and selects row 0; 1. Returns 0, changing nothing, when the filter is
    // switched off (nothing to show) or fewer than two columns have a caption.
    int ShowFilterList(int on, int rebuild);
    // Shows the result array's rows again (after the array changed), keeping the selection.
    void RefreshRows();

    QString GetCellText(int row, int column) const;
    const _TAGFILTERLISTDATA *GetRowData(int row) const;
    quint64 GetRowKey(int row) const;

    // Removes the selected rows from the results (the database keeps them).
    void DeleteSelectedRows() override;
    // Flips the order flag and sorts by the column (0-10, or kKeyColumn).
    void SortByColumn(int column);
    // Before (lParam 0) an export's lookups: descending by key; after: by first name.
    void OnFilterLookup(LPARAM lParam);
    // 1 when the entry is among the results, else 0.
    int IsInFilter(long personId, long entryId) const;
    // Answers UWM_FILTERLOOKUP (lParam as OnFilterLookup) and UWM_ISINFILTER (wParam person
    // id, lParam entry id; result IsInFilter) in `event`; false for any other message. The
    // record pane can pass these two messages on with this; the list answers them itself too.
    bool AnswerFilterMessage(CProgramMessageEvent &event);

    void CopySelection() { CopySelectedRows(); }
    void PrintList() { PrintAllRows(); }
    void SaveListAs() { SaveAllRows(); }
    void SelectAll() { SelectAllRows(); }

    // The texts of a row's cells: 0 first name, 1 last name, 2 age, 3 height, 4 weight,
    // 5 head circumference, 6 height-, 7 weight-, 8 head circumference-for-age, 9 BMI,
    // 10 BMI-for-age; measures and percentiles "%.2f" when above 0, else empty.
    static QString CellText(const _TAGFILTERLISTDATA &row, int column);
    static QStringList ColumnCaptions();
    // The lookup key of an entry: entry id in the high, person id in the low 32 bits.
    static quint64 RowKey(long personId, long entryId);
    // -1, 0 or 1 by the column's values (names without regard to case).
    static int CompareRows(const _TAGFILTERLISTDATA &a, const _TAGFILTERLISTDATA &b, int column);
    static void SortRows(CFilterResultArray &rows, int column, bool descending);
    // Binary search of the key in rows sorted by key in descending order.
    static bool FindKeyDescending(const CFilterResultArray &rows, quint64 key);

    int m_nSortOrder = 1; // 1 descending, 0 ascending

protected:
    bool event(QEvent *event) override;

private:
    void Sort(int column);

    CFilterDef m_filterDef;
    CFilterResultArray m_results;
    bool m_bKeyOrder = false; // the rows are in descending key order
};
