#pragma once
// The main view's rules that need no window: the command ids of the menus and the toolbar,
// when each command is enabled or ticked, where the panes go for a client size and splitter,
// and the analyzer's risk-factor mask.

#include <QRect>
#include <QString>

// Commands of the main menu, the toolbar and the accelerators.
enum : int {
    ID_CONNECT = 32803,
    ID_CALCULATE = 32804,
    ID_FILE_SAVE = 57603,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_SETUP = 57606,
    ID_APP_EXIT = 57665,
    ID_RECORD_FIRST = 32779,
    ID_RECORD_NEXT = 32780,
    ID_RECORD_PREVIOUS = 32781,
    ID_RECORD_LAST = 32782,
    ID_ADD_RECORD = 32797,
    ID_ADD_ENTRY = 57600,
    ID_DELETE = 32786,
    ID_DELETE_ALL = 32794,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
    ID_REFRESH = 32774,
    ID_SEARCH = 32800,
    ID_FILTER = 32813,
    ID_TOGGLE_FILTER = 32814,
    ID_EXPORT = 32792,
    ID_IMPORT = 32778,
    ID_CONVERSION = 32810,
    ID_ANALYZER = 32790,
    ID_ZSCORE = 32777,
    ID_OPTIONS = 32773,
    ID_APP_ABOUT = 57664,
    ID_HELP_TOPICS = 32775,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
};

class CNovaGaugeViewState
{
public:
    // What the enabling rules look at.
    struct Inputs
    {
        int tab = 0;              // selected tab of the view
        int tableView = 0;        // the record list shows tables
        int reportAvailable = 0;  // the entry pane has a report to show
        int treeItemCount = 0;    // nodes in the record tree
        int newPersonMode = 0;    // the entry pane's mode is 3
        int filterEnabled = 0;
        int filterMode = 0;
    };
    // Whether the view enables `command`; `checked` tells whether it is ticked. Commands the
    // view does not decide on are enabled and not ticked.
    static bool IsEnabled(int command, const Inputs &in, bool &checked);

    // The splitter at a layout: unset (-1) becomes the larger of width / 3 and the entry
    // pane's width e; then at least e + 20.
    static int LayoutSplitter(int splitter, int width, int entryWidth);
    struct Layout
    {
        QRect header, entry, tabs, browser, content;
    };
    static Layout ComputeLayout(int width, int height, int splitter, int entryWidth, bool browserVisible);
    // The splitter after a drag released at window x `x` (relative to the window's left edge).
    static int ReleaseSplitter(int x, int windowWidth);

    // The risk analysis dialog's factor mask.
    static int AnalyzerFactorMask(int smokerCode, bool hypertension, const QString &hdlText, bool hdlInMmol,
                                  bool ageRiskFactor);
};
