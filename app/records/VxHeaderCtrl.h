#pragma once
// The column header of the record tree: captions with their alignment, and a sort state per
// column (-1 none, 0 descending, 1 ascending) shown as the header's sort arrow.

#include <QHeaderView>
#include <QMap>

class CVxHeaderCtrl : public QHeaderView
{
    Q_OBJECT
public:
    explicit CVxHeaderCtrl(QWidget *parent = nullptr);

    // -1 for a column without a state.
    int GetSortState(int column) const;
    void SetSortState(int column, int state);
    // Every column back to -1.
    void ClearSortStates();

    // Shows the arrow of the column that carries a state, whatever a click flipped.
    void ShowSortStates();

private:
    QMap<int, int> m_sortStates;
};
