/*
 * Stateless arithmetic for the record list pane. Everything comes from the arguments, and the only
 * value handed back besides the results is the splitter, which ComputeLayout may replace.
 */
#include "records/list/DataDlgState.h"

#include <algorithm>

CDataDlgState::Pane CDataDlgState::PaneFor(int tab, int standard)
{
    // Standards 2 and 3 share their panes, and a standard outside 1-3 gets a special pane. The
    // arm, milestone and blood pressure tabs ignore the standard.
    switch (tab) {
    case TabGrowth:
        return standard == 1 ? CDC : (standard == 2 || standard == 3) ? WHO : Special;
    case TabHead:
        return standard == 1 ? CDCHC : (standard == 2 || standard == 3) ? WHOHC : SpecialII;
    case TabArm:
        return WHOII;
    case TabMilestone:
        return MM;
    case TabBloodPressure:
        return WB;
    default:
        return Contact;
    }
}

CDataDlgState::Layout CDataDlgState::ComputeLayout(int w, int h, int &splitter, int listViewWidth, int chartViewWidth,
                                                   int comboWidth, int checkWidth, int legendWidth, int titleWidth)
{
    // With h = 600 and splitter = -1 the splitter becomes 150, so the tree is 124 high and the
    // content runs from 199 for 399 pixels.
    if (splitter < 10)
        splitter = h / 4;
    Layout l;
    l.title = QRect(2, 2, titleWidth, 18);
    // Right-aligned, but never over the title when the pane is narrow.
    const int legendLeft = std::max(2 + titleWidth + 10, w - legendWidth - 20);
    l.legend = QRect(legendLeft, 2, std::max(0, std::min(legendWidth, w - legendLeft - 2)), 18);
    l.tree = QRect(0, 22, w, std::max(0, splitter - 26));
    l.listView = QRect(w - listViewWidth, splitter + 4, listViewWidth, 20);
    l.chartView = QRect(l.listView.left() - 4 - chartViewWidth, splitter + 4, chartViewWidth, 20);
    l.combo = QRect(2, splitter + 2, comboWidth, 20);
    // In a narrow pane the check box gives way to the radio buttons.
    const int checkLeft = l.combo.right() + 1 + 6;
    // QRect::right() is left + width - 1, hence the extra 1 in checkLeft.
    l.check = QRect(checkLeft, splitter + 4, std::max(0, std::min(checkWidth, l.chartView.left() - 4 - checkLeft)), 20);
    l.tabs = QRect(2, splitter + 24, w, 25);
    l.content = QRect(0, splitter + 49, w, std::max(0, h - splitter - 51));
    return l;
}

int CDataDlgState::ClampSplitter(int y, int h)
{
    // The lower bound wins in a pane under 100 high: h = 80 gives 50, not 30.
    return std::max(50, std::min(y, h - 50));
}

int CDataDlgState::FilterNext(int count, int lastSelected)
{
    if (count <= 0)
        return -1;
    // Wraps to the top: with 5 rows, 4 leads to 0, as does -1 (no selection).
    return (lastSelected < 0 || lastSelected + 1 >= count) ? 0 : lastSelected + 1;
}

int CDataDlgState::FilterPrevious(int count, int firstSelected)
{
    if (count <= 0)
        return -1;
    return firstSelected <= 0 ? count - 1 : firstSelected - 1;
}
