#pragma once
// The main view: the header page above the data-entry pane on the left, a splitter, and on
// the right the tab bar with the four tabs (All Records, Individual Report, Standard Growth
// Chart, Plot). It routes the records, report and data-tool commands, answers the program
// messages of its panes, lays them out and connects to the database at start-up.

#include "panes/GraphWnd.h"
#include "panes/PlotWndFrm.h"
#include "records/list/DataDlg.h"
#include "shell/frame/DatabaseConnector.h"
#include "shell/frame/HeaderPageState.h"
#include "shell/frame/NovaGaugeViewState.h"
#include "shell/ProgramMessages.h"
#include "shell/SharedRoutines.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class CEntryPaneLink;
class CConverterDlg;
class CExportDlg;
class CFilterDlg;
class CGettingStarted;
class CImportExcDlg;
class CKpTaskbar;
class CRiskAnalysisDlg;
class CNovaGaugeApp;
class QRubberBand;
class QTextBrowser;

class CNovaGaugeView : public QWidget, public CConnectHost
{
    Q_OBJECT
public:
    static constexpr COLORREF kBoyColor = 0xE19681;
    static constexpr COLORREF kGirlColor = 0x8196E1;

    explicit CNovaGaugeView(CNovaGaugeApp &app, QWidget *parent = nullptr);
    ~CNovaGaugeView() override;

    // Creates the panes and the four tabs and starts the 10 ms start-up timer.
    void OnInitialUpdate();
    // Runs a command of the menus, the toolbar or the accelerators; false when it is not
    // the view's.
    bool OnCommand(int command);
    // Whether the view enables `command` now (and whether it is ticked).
    bool IsCommandEnabled(int command, bool &checked) const;

    void ApplyChartType(int standard);
    void RefreshUnits();
    void LayoutPanes(int width = -1, int height = -1);
    // The header page for the loaded entry.
    void FillUpdatePage();
    void ConnectAtStartup();
    int OnConnected(const QString &name);

    // CConnectHost
    int RunConnectDialog(CLoginDlgState &state) override;
    void SetStatusText(const QString &text) override;
    void DatabaseOpened(const QString &name) override;
    void SetWindowTitle(const QString &title) override;

    // Parts, for the frame and tests.
    CDataDlg &RecordList() { return m_dataDlg; }
    CGraphWnd &GraphPane() { return m_graph; }
    CPlotWndFrm &PlotPane() { return m_plot; }
    CEntryPaneLink *EntryPane() const { return m_entry.get(); }
    CKpTaskbar *TabBar() const { return m_tabs; }
    QTextBrowser *ReportBrowser() const { return m_browser; }
    CGettingStarted *HeaderPage() const { return m_header; }
    int CurrentTab() const;
    int GetSplitter() const { return m_splitter; }
    void SetSplitter(int splitter) { m_splitter = splitter; }
    bool IsInitialised() const { return m_initialised; }
    bool IsStartupDone() const { return m_startupDone; }
    COLORREF LeftColor() const { return m_leftColor; }
    // Writes WinSplit (also done when the view is destroyed).
    void SaveSettings();

    // Replace the file dialogs (tests): the chosen path, empty when cancelled.
    std::function<QString(const QString &filter, const QString &extension)> m_askSaveFile;
    std::function<QString(const QString &filter, const QString &extension)> m_askOpenFile;
    // Replaces running the filter dialog (tests): true when it closed with OK.
    std::function<bool(CFilterDlg &)> m_runFilterDialog;
    // Replaces running the risk analysis dialog (tests).
    std::function<void(CRiskAnalysisDlg &)> m_runAnalyzer;
    // Replaces running the Excel import dialog (tests); it holds the chosen workbook.
    std::function<void(CImportExcDlg &)> m_runImportDialog;
    // Replaces running the Excel export dialog (tests); it holds the chosen workbook.
    std::function<void(CExportDlg &)> m_runExportDialog;
    // Replaces running the converter dialog (tests): true when it closed with OK.
    std::function<bool(CConverterDlg &)> m_runConverter;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void OnStartTimer();
    void OnTabChanged(int index);
    LRESULT OnLoadRecord(CEntryItemData *entry, CPersonItemData *person);
    void OnEntrySaved(CEntryItemData *entry, CPersonItemData *person);
    void OnGenderColor(int gender);
    void OnSave();
    void OnPrint();
    void OnDelete();
    void OnDeleteAll();
    void OnRefresh();
    void OnSearch();
    void OnFilter();
    void OnToggleFilter();
    void OnExport();
    void OnImport();
    void OnConversion();
    void OnAnalyzer();
    QString AskSaveFile(const QString &filter, const QString &extension);
    QString AskOpenFile(const QString &filter, const QString &extension);
    CHeaderPane HeaderPane();
    // The report page in the browser, or a notice while there is none.
    void ShowReportPage();
    QString ReportPagePath() const;

    CNovaGaugeApp &m_app;
    std::unique_ptr<CEntryPaneLink> m_entry;
    CKpTaskbar *m_tabs = nullptr;
    QTextBrowser *m_browser = nullptr;
    CGraphWnd m_graph;
    CDataDlg m_dataDlg;
    CPlotWndFrm m_plot;
    CHeaderPageState m_pages;
    CGettingStarted *m_header = nullptr;
    CDatabaseConnector m_connector;
    QTimer m_startTimer;
    QRubberBand *m_dragBar = nullptr;
    bool m_initialised = false;
    bool m_startupDone = false;
    bool m_browserVisible = false;
    int m_splitter = -1;
    bool m_dragging = false;
    COLORREF m_leftColor = kBoyColor;
};
