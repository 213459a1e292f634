/*
 * Keeps a sort state per column and makes Qt's single sort arrow follow it. Each change of state,
 * and each click, ends in ShowSortStates, which sets the arrow from the map; a click by itself
 * changes no state here.
 */
#include "records/VxHeaderCtrl.h"

CVxHeaderCtrl::CVxHeaderCtrl(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(false);
    setStretchLastSection(false);
    setHighlightSections(false);
    // Clicks flip Qt's indicator before our handler runs; it is put right in ShowSortStates.
    connect(this, &QHeaderView::sectionClicked, this, [this](int) { ShowSortStates(); });
}

int CVxHeaderCtrl::GetSortState(int column) const
{
    return m_sortStates.value(column, -1);
}

void CVxHeaderCtrl::SetSortState(int column, int state)
{
    // Any other value is stored as -1. The other columns keep their states, so a caller that wants
    // a single sorted column clears them first.
    if (state == 0 || state == 1)
        m_sortStates.insert(column, state);
    else
        m_sortStates.insert(column, -1);
    ShowSortStates();
}

void CVxHeaderCtrl::ClearSortStates()
{
    for (auto it = m_sortStates.begin(); it != m_sortStates.end(); ++it)
        it.value() = -1;
    ShowSortStates();
}

void CVxHeaderCtrl::ShowSortStates()
{
    int shown = -1;
    int state = -1;
    for (auto it = m_sortStates.cbegin(); it != m_sortStates.cend(); ++it) {
        if (it.value() == 0 || it.value() == 1) {
            shown = it.key();
            state = it.value();
            break;
        }
    }
    // Setting the indicator emits sortIndicatorChanged, which a connected view could take as a
    // request to sort; only the arrow is meant to change.
    const QSignalBlocker blocker(this);
    if (shown < 0) {
        setSortIndicatorShown(false);
    } else {
        setSortIndicatorShown(true);
        // State 0 is the descending order.
        setSortIndicator(shown, state == 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    viewport()->update();
}
