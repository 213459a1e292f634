#pragma once
// The record list pane's choices that need no window: which result pane serves a lower tab
// under a growth standard, where the controls go for a pane size and splitter, how the
// splitter is bounded, and which filter-list row the navigation commands select.

#include <QRect>

class CDataDlgState
{
public:
    // The result panes, in the order the record list holds them.
    enum Pane { CDC, WHO, WHOII, MM, WB, CDCHC, WHOHC, Special, SpecialII, Contact };
    enum Tab { TabGrowth, TabHead, TabArm, TabMilestone, TabBloodPressure, TabContact };

    // The pane for a lower tab (0-5) and standard (1-5); Contact for the contact tab.
    static Pane PaneFor(int tab, int standard);

    struct Layout
    {
        QRect tree;      // tree frame and filter list
        QRect listView;  // "&List View"
        QRect chartView; // "&Chart View"
        QRect combo;
        QRect check;
        QRect tabs;
        QRect content;   // result panes and contact list
        QRect legend;
        QRect title;
    };
    // `splitter` below 10 becomes h / 4 (written back). Widths are the controls' own widths.
    static Layout ComputeLayout(int w, int h, int &splitter, int listViewWidth, int chartViewWidth,
                                int comboWidth, int checkWidth, int legendWidth, int titleWidth);
    // The splitter after a drag released at `y` in a pane of height `h`.
    static int ClampSplitter(int y, int h);
    // Whether `y` lies in the band that starts a splitter drag.
    static bool InSplitterBand(int y, int splitter) { return y >= splitter - 2 && y <= splitter + 2; }

    // Filter-list navigation: the row to select, given the row count and the first and last
    // selected rows (-1 when none).
    static int FilterFirst(int count) { return count > 0 ? 0 : -1; }
    static int FilterNext(int count, int lastSelected);
    static int FilterPrevious(int count, int firstSelected);
    static int FilterLast(int count) { return count - 1; }
};
