/*
 * Works out the main view's decisions from the arguments alone: whether a command is enabled or
 * ticked, where the splitter and panes go, and which risk factors are set. Nothing is kept between
 * calls. A splitter position should pass through LayoutSplitter before ComputeLayout, whose left
 * margin relies on the minimum set there.
 */
#include "shell/frame/NovaGaugeViewState.h"

#include <algorithm>

bool CNovaGaugeViewState::IsEnabled(int command, const Inputs &in, bool &checked)
{
    checked = false;
    switch (command) {
    case ID_FILE_SAVE:
    case ID_FILE_PRINT:
        switch (in.tab) {
        case 0: return in.tableView == 0;
        case 1: return in.reportAvailable != 0;
        default: return true;
        }
    case ID_RECORD_FIRST:
    case ID_RECORD_NEXT:
    case ID_RECORD_PREVIOUS:
    case ID_RECORD_LAST:
        return in.treeItemCount >= 1;
    case ID_ADD_RECORD:
        checked = in.newPersonMode != 0;
        return true;
    case ID_TOGGLE_FILTER:
        checked = in.filterMode != 0;
        return in.filterEnabled != 0;
    default:
        return true;
    }
}

int CNovaGaugeViewState::LayoutSplitter(int splitter, int width, int entryWidth)
{
    // With width 600 and entry width 300, an unset splitter becomes 300 here and 320 below; at
    // width 1200 it stays 400.
    if (splitter == -1)
        splitter = std::max(width / 3, entryWidth);
    if (splitter < entryWidth + 20)
        splitter = entryWidth + 20;
    return splitter;
}

CNovaGaugeViewState::Layout CNovaGaugeViewState::ComputeLayout(int width, int height, int splitter, int e,
                                                               bool browserVisible)
{
    Layout l;
    // Centres the entry pane; a splitter of at least e + 20 leaves 10 pixels or more on both
    // sides.
    const int x = (splitter - e) / 2;
    l.header = QRect(x, 10, e, 110);
    l.entry = QRect(x, 130, e, std::max(0, height - 140));
    l.tabs = QRect(splitter + 3, 0, std::max(0, width - splitter - 3), 25);
    const QRect content(splitter + 6, 28, std::max(0, width - splitter - 9), std::max(0, height - 31));
    l.browser = browserVisible ? content : QRect(splitter + 6, 28, 0, 0);
    l.content = content;
    return l;
}

int CNovaGaugeViewState::ReleaseSplitter(int x, int windowWidth)
{
    // The outer max wins in a window narrower than 100, giving 50.
    return std::max(50, std::min(x, windowWidth - 50));
}

int CNovaGaugeViewState::AnalyzerFactorMask(int smokerCode, bool hypertension, const QString &hdlText, bool hdlInMmol,
                                            bool ageRiskFactor)
{
    int mask = 0;
    if (smokerCode == 1)
        mask |= 1;
    if (hypertension)
        mask |= 2;
    if (!hdlText.trimmed().isEmpty()) {
        // 1.0 mmol becomes 38.7 and sets 4, 1.6 becomes 61.92 and sets 8; from 40 to below 60
        // neither bit is set.
        double hdl = hdlText.trimmed().toDouble();
        if (hdlInMmol)
            hdl *= 38.7;
        if (hdl < 40)
            mask |= 4;
        if (hdl >= 60)
            mask |= 8;
    }
    if (ageRiskFactor)
        mask |= 32;
    return mask;
}
