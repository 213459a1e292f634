/*
 * Builds the panes of the main window, arranges them around a movable splitter and carries out the
 * commands and messages that concern them. OnInitialUpdate creates the panes, and a short timer
 * then sets the chart standard and connects to the database. Child panes report through program
 * messages, which event() hands to the matching handler, while menu commands pass the enabled
 * check in OnCommand first. The record list, report browser, chart and plot share one content
 * area, of which OnTabChanged shows one at a time. m_splitter and m_browserVisible feed every
 * layout, and m_initialised holds layout back until the panes exist.
 */
#include "shell/frame/NovaGaugeView.h"

#include "Version.h"
#include "records/EntryItemData.h"
#include "records/HybridDatabase.h"
#include "records/PersonItemData.h"
#include "records/VxTreeListCtrl.h"
#include "records/FilterDlg.h"
#include "entry/RiskAnalysisDlg.h"
#include "exchange/ConverterDlg.h"
#include "exchange/ExportDlg.h"
#include "exchange/ImportExcDlg.h"
#include "shell/frame/GettingStarted.h"
#include "entry/InputWnd.h"
#include "shell/frame/InputWndLink.h"
#include "shell/KpTaskbar.h"
#include "shell/frame/LoginDlg.h"
#include "shell/MessageSink.h"
#include "shell/frame/NovaGaugeApp.h"
#include "shell/SearchDlg.h"
#include "shell/SettingsStore.h"
#include "shell/SharedRoutines.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRubberBand>
#include <QStandardPaths>
#include <QTextBrowser>

// Only members are set up here. The child panes wait for OnInitialUpdate, which is why handlers
// that may run earlier test m_entry, m_tabs, m_browser or m_initialised before using a pane.
CNovaGaugeView::CNovaGaugeView(CNovaGaugeApp &app, QWidget *parent)
    : QWidget(parent), m_app(app), m_dataDlg(app.m_database, app.m_calculator, app.Sink()),
      m_pages(app.m_strAppFolder + QStringLiteral("data/"), CHeaderPageState::DefaultPageFolder()),
      m_connector(app.m_database, app.Sink(), app.Passwords(), *this, app.m_strAppFolder)
{
    // Strong focus lets the view receive the F5 key. Mouse tracking delivers moves without a
    // pressed button, which mouseMoveEvent needs to show the resize cursor over the splitter.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    m_startTimer.setSingleShot(true);
    m_startTimer.setInterval(10);
    connect(&m_startTimer, &QTimer::timeout, this, &CNovaGaugeView::OnStartTimer);
}

CNovaGaugeView::~CNovaGaugeView()
{
    // A view whose panes were never built has not read the stored splitter positions, so saving
    // then would overwrite them with starting values.
    if (m_initialised)
        SaveSettings();
}

QString CNovaGaugeView::ReportPagePath() const
{
    // The program folder is read-only once installed: the entry pane writes the report page
    // into the user's data folder.
    return m_entry ? m_entry->ReportPagePath() : QString();
}

void CNovaGaugeView::OnInitialUpdate()
{
    // Set before the entry pane is made, because that pane can report its gender colour during its
    // construction and this default must not replace the reported one.
    m_leftColor = kBoyColor;
    m_entry = std::make_unique<CInputWndLink>(m_app.m_database, m_app.m_calculator, m_app.Sink(), m_app.m_strAppFolder,
                                              this);
    m_entry->Widget()->show();

    m_browser = new QTextBrowser(this);
    // Clicking a link in the report must not make the browser leave the page by itself.
    m_browser->setOpenLinks(false);
    m_browser->hide();
    m_browserVisible = false;
    // The chart and the plot receive their sink, calculator and folders before Create, so that
    // nothing they do while being created finds these unset.
    m_graph.SetMessageSink(&m_app.Sink());
    m_graph.SetCalculator(&m_app.m_calculator);
    m_graph.SetDataPath(m_app.m_strAppFolder + QStringLiteral("data/standard/"));
    m_graph.SetDatabase(&m_app.m_database);
    m_graph.Create(this);
    m_plot.SetMessageSink(&m_app.Sink());
    m_plot.SetPercentileFromZ([this](double z) { return m_app.m_calculator.GetPercentileFromZ(z); });
    m_plot.SetProgramFolder(m_app.m_strAppFolder);
    m_plot.Create(this);
    m_dataDlg.Create(this);
    // The entry pane and the standard-chart tab keep the record list's items; before the list
    // frees them they let go (the plot pane keeps copies). The entry pane is handed the next
    // record by the list itself, the tab its person when it is shown again.
    m_dataDlg.m_onItemsFreeing = [this](const CPersonItemData *person, bool entriesOnly) {
        // A null person stands for all persons. The entry pane lets go in either case, since its
        // entry is among the freed items; when only entries are freed the person object survives,
        // so the chart may keep it.
        const CPersonItemData *shown = m_entry->GetCurrentPerson();
        if (shown && (!person || shown == person))
            m_entry->AddRecord();
        if (!entriesOnly && (!person || m_graph.GetPerson() == person))
            m_graph.SetPerson(nullptr);
    };

    // The high word is this view's splitter and the low word the one inside the record list, the
    // same order SaveSettings packs them in.
    quint32 split = 0;
    if (ReadSettingDword(QLatin1String(SettingName::WinSplit), split)) {
        m_splitter = SettingHighWord(split);
        m_dataDlg.SetSplitter(SettingLowWord(split));
    }

    m_header = new CGettingStarted(m_pages, this);
    m_header->setWindowTitle(QStringLiteral("Test"));
    m_header->SetLinkReceiver(this);
    m_header->hide();

    m_tabs = new CKpTaskbar(this);
    m_tabs->show();
    for (const char *caption : {"All Records", "Individual Report", "Standard Growth Chart", "Plot"})
        m_tabs->AddTab(QLatin1String(caption));
    // AddTab makes the last tab current without telling; selecting tab 0 tells the view.
    m_tabs->SetCurSel(0);

    // Set only now that all panes exist: the tab selection above already ran OnTabChanged, which
    // leaves out the layout while this is false, as resizeEvent does. LayoutPanes then makes up
    // for it.
    m_initialised = true;
    LayoutPanes();
    RefreshUnits();
    // The rest of the start-up runs from the event loop, so that a database question or a slow
    // connection does not hold up building the window.
    m_startTimer.start();
}

void CNovaGaugeView::OnStartTimer()
{
    m_startTimer.stop();
    m_header->show();
    m_header->Navigate(QStringLiteral("insertboy.htm"));
    quint32 standard = 1;
    ReadSettingDword(QLatin1String(SettingName::CHARTTYPE), standard);
    // A stored standard outside 1 to 5 falls back to 1, so both 0 and 9 open with standard 1.
    if (standard < 1 || standard > 5)
        standard = 1;
    ApplyChartType(int(standard));
    // Connecting comes after the chart standard is applied, because opening a database can load
    // records at once and they should meet the chosen standard. m_startupDone is set only after
    // the attempt has returned.
    ConnectAtStartup();
    m_startupDone = true;
}

void CNovaGaugeView::ShowReportPage()
{
    if (!m_browser)
        return;
    const QString path = ReportPagePath();
    if (!QFileInfo::exists(path)) {
        m_browser->setPlainText(QStringLiteral("No report page has been written yet."));
        return;
    }
    m_browser->setSource(QUrl::fromLocalFile(path));
    // The report is rewritten under the same path, and setSource does not read a document again
    // when its address is unchanged. Without the reload the browser would keep showing the
    // previous report.
    m_browser->reload();
}

CHeaderPane CNovaGaugeView::HeaderPane()
{
    CHeaderPane pane;
    // The cast is unchecked and relies on OnInitialUpdate making m_entry as a CInputWndLink. The
    // callbacks below hold plain pointers to the pane and the view, so the returned structure must
    // not outlive either; event() uses it for a single call.
    auto *wnd = static_cast<CInputWndLink *>(m_entry.get())->Pane();
    pane.mode = [wnd] { return wnd->State().m_mode; };
    pane.addRecord = [this] { m_entry->AddRecord(); };
    pane.addEntry = [this] { m_entry->AddEntry(); };
    pane.calculateAndSave = [this] { return m_entry->CalculateAndSave(); };
    return pane;
}

void CNovaGaugeView::ConnectAtStartup()
{
    m_connector.ConnectAtStartup();
}

int CNovaGaugeView::OnConnected(const QString &name)
{
    return m_connector.OnConnected(name, true);
}

int CNovaGaugeView::RunConnectDialog(CLoginDlgState &state)
{
    // A replacement set in the application answers instead of the dialog and must return IDOK or
    // IDCANCEL as the dialog path does.
    if (m_app.m_runConnectDialog)
        return m_app.m_runConnectDialog(state);
    CLoginDlg dialog(state, window(), &m_app.Sink());
    return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CNovaGaugeView::SetStatusText(const QString &text)
{
    // The message carries the address of the text, not a copy, so the receiver must read it before
    // this call returns.
    SendProgramMessage(window(), UWM_SETSTATUSTEXT, reinterpret_cast<WPARAM>(&text), 0);
}

void CNovaGaugeView::DatabaseOpened(const QString &)
{
    // The entry pane lets go of what it showed before the list is loaded. If LoadPersons then
    // reports false, the pane and the header stay on the new-person page; otherwise GoFirst moves
    // to the first record.
    m_entry->AddRecord();
    if (m_header)
        m_header->Navigate(CHeaderPageState::PageFileName(CHeaderPageState::ModeNewPerson,
                                                          static_cast<CInputWndLink *>(m_entry.get())->Pane()->State().m_gender));
    if (m_dataDlg.LoadPersons())
        m_dataDlg.GoFirst();
}

void CNovaGaugeView::SetWindowTitle(const QString &title)
{
    window()->setWindowTitle(title);
}

void CNovaGaugeView::ApplyChartType(int standard)
{
    // The calculator, the chart and the record list must agree on the standard, so changes go
    // through here instead of to one of them. OnTabChanged and OnEntrySaved later read it back
    // from the calculator for the report.
    m_app.m_calculator.SetChartType(standard);
    m_graph.SetStandard(standard);
    m_dataDlg.SelectStandard(standard);
}

void CNovaGaugeView::RefreshUnits()
{
    if (!m_entry)
        return;
    // The entry pane is the source of the units: it reads the settings, and the chart and record
    // list are then given what it holds. Calling this again after a settings change brings all
    // three in line.
    m_entry->LoadUnitSettings();
    int lengthUnit = 1, weightUnit = 1;
    m_entry->GetUnits(lengthUnit, weightUnit);
    m_graph.SetUnits(lengthUnit, weightUnit);
    m_dataDlg.SetDisplayUnits(lengthUnit, weightUnit);
}

int CNovaGaugeView::CurrentTab() const
{
    // Before the tabs exist the answer is 0, the record list's tab.
    return m_tabs ? m_tabs->GetCurSel() : 0;
}

void CNovaGaugeView::LayoutPanes(int width, int height)
{
    if (!m_entry)
        return;
    // A negative width or height stands for the view's present size, which suits callers that
    // changed the splitter or the tab but not the window.
    if (width < 0 || height < 0) {
        width = this->width();
        height = this->height();
    }
    const int e = m_entry->Widget()->width();
    // The adjusted position is written back to m_splitter, because paintEvent and the mouse
    // handlers read it and must agree with where the panes really end up.
    m_splitter = CNovaGaugeViewState::LayoutSplitter(m_splitter, width, e);
    const auto l = CNovaGaugeViewState::ComputeLayout(width, height, m_splitter, e, m_browserVisible);
    if (m_header)
        m_header->setGeometry(l.header);
    m_entry->Widget()->setGeometry(l.entry);
    if (m_tabs)
        m_tabs->setGeometry(l.tabs);
    if (m_browser) {
        m_browser->setGeometry(l.browser);
        // OnTabChanged only sets the flag; the browser appears or disappears here, together with
        // the layout that depends on the same flag.
        m_browser->setVisible(m_browserVisible);
    }
    // These three take the same rectangle whether visible or not, so a tab change needs no
    // separate placement for the pane it shows.
    m_dataDlg.setGeometry(l.content);
    m_graph.setGeometry(l.content);
    m_plot.setGeometry(l.content);
    m_dataDlg.update();
    update();
}

void CNovaGaugeView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_initialised)
        LayoutPanes(width(), height());
}

void CNovaGaugeView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A negative splitter means no position yet, and a third of the width is used: 900 pixels give
    // 300. The left colour then covers x 0 to 296, the bar 297 to 302 and white starts at 303.
    const int s = m_splitter < 0 ? width() / 3 : m_splitter;
    painter.fillRect(QRect(0, 0, std::max(0, s - 3), height()), QColor::fromRgb(ColorRefToRgb(m_leftColor)));
    painter.fillRect(QRect(s + 3, 0, std::max(0, width() - s - 3), height()), Qt::white);
    // COLORREF values hold blue in the high byte, so 0xD7EBEB is red 235, green 235 and blue 215
    // and has to be converted for QColor.
    painter.fillRect(QRect(s - 3, 0, 6, height()), QColor::fromRgb(ColorRefToRgb(0xD7EBEB)));
    // Painted after the bar because it lies on the bar's last column, x 302 for a splitter at 300.
    painter.fillRect(QRect(s + 2, 0, 1, height()), QColor::fromRgb(ColorRefToRgb(0x9F9F9F)));
    if (!m_tabs)
        return;
    const QColor frame = QColor::fromRgb(ColorRefToRgb(m_tabs->GetTabColor(m_tabs->GetCurSel())));
    const int right = width(), bottom = height();
    // The four strips form a border three pixels thick around the content area, from 25 pixels
    // down to the bottom edge, in the colour of the current tab.
    painter.fillRect(QRect(s + 3, 25, 3, bottom - 25), frame);
    painter.fillRect(QRect(right - 3, 25, 3, bottom - 25), frame);
    painter.fillRect(QRect(s + 3, 25, right - s - 3, 3), frame);
    painter.fillRect(QRect(s + 3, bottom - 3, right - s - 3, 3), frame);
}

void CNovaGaugeView::mousePressEvent(QMouseEvent *event)
{
    const int x = int(event->position().x());
    // The grip is four pixels wide: with the splitter at 300, x 298 to 301 starts a drag. The
    // mouse is grabbed so that moves and the release reach the view even over a child pane.
    if (event->button() == Qt::LeftButton && x >= m_splitter - 2 && x < m_splitter + 2) {
        m_dragging = true;
        grabMouse();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CNovaGaugeView::mouseMoveEvent(QMouseEvent *event)
{
    const int x = int(event->position().x());
    if (m_dragging) {
        // The bar follows only between the 50 pixel margins and otherwise stays where it was: at a
        // width of 900, x 51 to 849. m_splitter is untouched during the drag, so the panes move
        // once, on release.
        if (x > 50 && x < width() - 50) {
            // Made at the first drag and then reused; the view owns it as its parent.
            if (!m_dragBar)
                m_dragBar = new QRubberBand(QRubberBand::Line, this);
            m_dragBar->setGeometry(x - 2, 0, 4, height());
            m_dragBar->show();
            m_dragBar->raise();
        }
        return;
    }
    if (x >= m_splitter - 2 && x < m_splitter + 2)
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();
}

void CNovaGaugeView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    releaseMouse();
    if (m_dragBar)
        m_dragBar->hide();
    // The release point can lie outside the range the bar was held to, so the raw position goes
    // through ReleaseSplitter with the width before LayoutPanes uses it.
    m_splitter = CNovaGaugeViewState::ReleaseSplitter(int(event->position().x()), width());
    LayoutPanes();
}

void CNovaGaugeView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        OnRefresh();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CNovaGaugeView::event(QEvent *event)
{
    // Ordinary Qt events give 0 here and go to the base class, which calls the paint, mouse and
    // key handlers. Only a non-zero number makes the cast below valid.
    const int message = CProgramMessageEvent::MessageOf(event);
    if (!message)
        return QWidget::event(event);
    auto *m = static_cast<CProgramMessageEvent *>(event);
    // WParam and LParam carry numbers or item addresses depending on the message. Messages whose
    // sender expects an answer store it with SetResult, and unknown ones fall through to the base
    // class.
    switch (message) {
    case UWM_TABCHANGED:
        OnTabChanged(int(m->LParam()));
        break;
    case UWM_LOADRECORD:
        m->SetResult(OnLoadRecord(reinterpret_cast<CEntryItemData *>(m->WParam()),
                                  reinterpret_cast<CPersonItemData *>(m->LParam())));
        break;
    case UWM_ENTRYSAVED:
        OnEntrySaved(reinterpret_cast<CEntryItemData *>(m->WParam()), reinterpret_cast<CPersonItemData *>(m->LParam()));
        break;
    case UWM_GENDERCOLOR:
        OnGenderColor(int(m->LParam()));
        break;
    case UWM_STANDARDCHANGED:
        ApplyChartType(int(m->LParam()));
        break;
    case UWM_DELETEALLRECORDS:
        m_dataDlg.DeleteAllRecords();
        break;
    case UWM_FILTERLOOKUP:
        m_dataDlg.OnFilterLookup(m->LParam());
        break;
    case UWM_HEADERLINK:
        m->SetResult(m_pages.OnHeaderLinkMessage(m->WParam(), m->LParam(), HeaderPane()));
        break;
    case UWM_ISINFILTER:
        m->SetResult(m_dataDlg.IsInFilter(m->WParam(), m->LParam()));
        break;
    default:
        return QWidget::event(event);
    }
    return true;
}

void CNovaGaugeView::OnTabChanged(int index)
{
    const int standard = int(m_app.m_calculator.m_dwChartType);
    switch (index) {
    case 0:
        m_graph.hide();
        m_plot.hide();
        m_browserVisible = false;
        m_dataDlg.show();
        break;
    case 1:
        m_graph.hide();
        m_plot.hide();
        m_dataDlg.hide();
        // The report page must be written before the browser loads it, so FillReport comes first.
        // The standard is the one the calculator holds at this moment.
        m_entry->FillReport(standard);
        ShowReportPage();
        m_browserVisible = true;
        break;
    case 2:
        m_browserVisible = false;
        m_dataDlg.hide();
        m_plot.hide();
        // The person is fetched anew whenever this tab is chosen, since the pointer may have been
        // cleared while the list freed its items.
        m_graph.SetPerson(m_entry->GetCurrentPerson());
        m_graph.show();
        break;
    case 3:
        m_browserVisible = false;
        m_dataDlg.hide();
        m_graph.hide();
        m_plot.LoadPerson(m_entry->GetCurrentPerson());
        m_plot.show();
        break;
    default:
        break;
    }
    if (m_initialised)
        LayoutPanes();
}

LRESULT CNovaGaugeView::OnLoadRecord(CEntryItemData *entry, CPersonItemData *person)
{
    // A refused record returns 0 to the sender and leaves the header page and the status text as
    // they were.
    if (!m_entry->LoadRecord(entry, person))
        return 0;
    FillUpdatePage();
    // A person without an entry gives an empty summary, which is sent as well so that the status
    // bar does not keep the previous entry's text.
    const QString summary = entry ? entry->GetSummaryText() : QString();
    SendProgramMessage(window(), UWM_SETSTATUSTEXT, reinterpret_cast<WPARAM>(&summary), 0);
    return 1;
}

void CNovaGaugeView::FillUpdatePage()
{
    const CInputWndState &state = static_cast<CInputWndLink *>(m_entry.get())->Pane()->State();
    const QString page = m_pages.FillUpdatePage(state.m_mode, state.m_gender, m_entry->GetFirstName(),
                                                m_entry->GetLastName(), state.m_identifier, &m_app.Sink());
    // An empty name means there is no page to show, and the header keeps its present one.
    if (!page.isEmpty() && m_header)
        m_header->Navigate(page);
}

void CNovaGaugeView::OnEntrySaved(CEntryItemData *entry, CPersonItemData *person)
{
    m_dataDlg.OnEntrySaved(m_entry->GetPersonId(), m_entry->GetEntryId(), entry, person);
    // The page is otherwise written only when the report tab is chosen: with the tab showing,
    // it is written now for the saved entry (a new one is the pane's again once the record
    // list has read it back), so that the browser does not show the previous entry's page.
    if (m_browserVisible)
        m_entry->FillReport(int(m_app.m_calculator.m_dwChartType));
    ShowReportPage();
}

void CNovaGaugeView::OnGenderColor(int gender)
{
    // Any non-zero gender selects the boy colour and zero the girl colour, here and for the record
    // list's pane below.
    m_leftColor = gender ? kBoyColor : kGirlColor;
    m_dataDlg.SetPaneColor(gender ? MakeColorRef(207, 216, 243) : MakeColorRef(243, 216, 207));
    if (m_tabs) {
        m_tabs->SetGenderFlag(gender);
        m_tabs->update();
    }
    // The entry pane tells its colour while it is being made, before the view holds it.
    if (m_entry)
        m_entry->Widget()->update();
    update();
}

bool CNovaGaugeView::IsCommandEnabled(int command, bool &checked) const
{
    CNovaGaugeViewState::Inputs in;
    in.tab = CurrentTab();
    // IsTableView is not a const method, hence the cast in this const query.
    in.tableView = const_cast<CDataDlg &>(m_dataDlg).IsTableView();
    in.reportAvailable = m_entry ? m_entry->IsReportAvailable() : 0;
    in.treeItemCount = m_dataDlg.GetTreeItemCount();
    in.newPersonMode = m_entry ? m_entry->IsNewPersonMode() : 0;
    in.filterEnabled = m_dataDlg.IsFilterEnabled();
    in.filterMode = m_dataDlg.IsFilterMode();
    return CNovaGaugeViewState::IsEnabled(command, in, checked);
}

bool CNovaGaugeView::OnCommand(int command)
{
    if (!m_entry)
        return false;
    // A disabled command counts as handled and returns true without doing anything, so a shortcut
    // cannot run what the menu has greyed out. False is left for commands without a case below and
    // for calls before the entry pane exists.
    bool checked = false;
    if (!IsCommandEnabled(command, checked))
        return true;
    switch (command) {
    case ID_CONNECT: m_connector.OnConnect(); break;
    case ID_CALCULATE: m_entry->CalculateAndSave(); break;
    case ID_FILE_SAVE: OnSave(); break;
    case ID_FILE_PRINT: OnPrint(); break;
    case ID_RECORD_FIRST: m_dataDlg.GoFirst(); break;
    case ID_RECORD_NEXT: m_dataDlg.GoNext(); break;
    case ID_RECORD_PREVIOUS: m_dataDlg.GoPrevious(); break;
    case ID_RECORD_LAST: m_dataDlg.GoLast(); break;
    case ID_ADD_RECORD: m_entry->AddRecord(); break;
    case ID_ADD_ENTRY: m_entry->AddEntry(); break;
    case ID_DELETE: OnDelete(); break;
    case ID_DELETE_ALL: OnDeleteAll(); break;
    case ID_REFRESH: OnRefresh(); break;
    case ID_SEARCH: OnSearch(); break;
    case ID_FILTER: OnFilter(); break;
    case ID_TOGGLE_FILTER: OnToggleFilter(); break;
    case ID_EXPORT: OnExport(); break;
    case ID_IMPORT: OnImport(); break;
    case ID_CONVERSION: OnConversion(); break;
    case ID_ANALYZER: OnAnalyzer(); break;
    case ID_NEXT_PANE: focusNextChild(); break;
    case ID_PREV_PANE: focusPreviousChild(); break;
    default: return false;
    }
    return true;
}

QString CNovaGaugeView::AskSaveFile(const QString &filter, const QString &extension)
{
    // When set, this function stands in for the dialog; like the dialog path it must return an
    // empty string for a cancelled choice, which callers take as the sign to stop.
    if (m_askSaveFile)
        return m_askSaveFile(filter, extension);
    QFileDialog dialog(window(), QString(), QStringLiteral("*.") + extension, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets this one: growth becomes growth.htm when a report is
    // saved.
    dialog.setDefaultSuffix(extension);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                    : QString();
}

QString CNovaGaugeView::AskOpenFile(const QString &filter, const QString &extension)
{
    if (m_askOpenFile)
        return m_askOpenFile(filter, extension);
    QFileDialog dialog(window(), QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(extension);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                    : QString();
}

void CNovaGaugeView::OnSave()
{
    const QString bitmaps = QStringLiteral("Bitmap Files (*.bmp)");
    switch (CurrentTab()) {
    case 0: {
        const QString path = AskSaveFile(bitmaps, QStringLiteral("bmp"));
        if (!path.isEmpty())
            m_dataDlg.SavePaneBitmap(path);
        break;
    }
    case 1: {
        // Without an available report there is no page to copy, so no file name is asked for.
        if (!m_entry->IsReportAvailable())
            break;
        const QString path = AskSaveFile(QStringLiteral("Web Page (*.htm)"), QStringLiteral("htm"));
        if (path.isEmpty())
            break;
        // An existing file is replaced only by a complete copy; a failure is told.
        QString error;
        if (!CopyFileReplacing(ReportPagePath(), path, &error))
            m_app.Sink().MessageBox(QStringLiteral("The report could not be saved to %1: %2")
                                        .arg(QDir::toNativeSeparators(path), error),
                                    MB_OK | MB_ICONERROR);
        break;
    }
    case 2: {
        const QString path = AskSaveFile(bitmaps, QStringLiteral("bmp"));
        if (!path.isEmpty())
            m_graph.SaveBitmap(path);
        break;
    }
    case 3: {
        const QString path = AskSaveFile(bitmaps, QStringLiteral("bmp"));
        if (!path.isEmpty())
            m_plot.SaveBitmap(path);
        break;
    }
    default:
        break;
    }
}

void CNovaGaugeView::OnPrint()
{
    switch (CurrentTab()) {
    case 0: m_dataDlg.PrintPaneCharts(); break;
    case 1: {
        QPrinter printer;
        QPrintDialog dialog(&printer, window());
        // Prints the document the browser has loaded; the report is not written again first.
        if (dialog.exec() == QDialog::Accepted)
            m_browser->print(&printer);
        break;
    }
    case 2: m_graph.PrintChart(); break;
    case 3: m_plot.PrintPlot(); break;
    default: break;
    }
}

void CNovaGaugeView::OnDelete()
{
    if (m_app.Sink().MessageBox(QStringLiteral("Are you sure you want to permanently delete the selected item?"),
                                MB_YESNO | MB_ICONQUESTION, QStringLiteral(NG_PRODUCT_NAME)) != IDYES)
        return;
    // A result of 1 from deleting the entry leads on to deleting the person; with any other result
    // the person is left alone.
    if (m_dataDlg.DeleteSelectedEntry() == 1)
        m_dataDlg.DeleteSelectedPerson();
}

void CNovaGaugeView::OnDeleteAll()
{
    const QString first = m_entry->GetFirstName(), last = m_entry->GetLastName();
    // One name is enough to continue; with both empty the question would have nobody to name.
    if (first.isEmpty() && last.isEmpty())
        return;
    const QString text = QStringLiteral("Are you sure you want to permanently delete all entries for ") + first +
                         QLatin1Char(' ') + last + QLatin1Char('?');
    if (m_app.Sink().MessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES)
        m_dataDlg.DeleteSelectedPerson();
}

void CNovaGaugeView::OnRefresh()
{
    if (m_dataDlg.LoadPersons())
        m_dataDlg.GoFirst();
}

void CNovaGaugeView::OnSearch()
{
    CSearchDlg dialog(window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_dataDlg.SelectPersonByName(dialog.State().m_strFirstName, dialog.State().m_strLastName);
}

void CNovaGaugeView::OnFilter()
{
    // The dialog is given the addresses of the list's own filter definition and results, so after
    // acceptance the list only has to be switched to showing them.
    CFilterDlg dialog(&m_dataDlg.GetFilterDefinition(), &m_dataDlg.GetFilterResults(), m_app.m_database,
                      m_app.m_calculator, m_app.Sink(), window());
    if (m_runFilterDialog ? m_runFilterDialog(dialog) : dialog.exec() == QDialog::Accepted)
        m_dataDlg.ShowFilterResults(1, 1);
}

void CNovaGaugeView::OnToggleFilter()
{
    // No filter is run here: the list changes between all its records and the results it already
    // holds.
    if (m_dataDlg.IsFilterMode())
        m_dataDlg.ShowFilterResults(0, 0);
    else
        m_dataDlg.ShowFilterResults(1, 0);
}

void CNovaGaugeView::OnExport()
{
    const QString path = AskSaveFile(CExportDlg::WorkbookFilter(), CExportDlg::WorkbookExtension());
    if (path.isEmpty())
        return;
    CExportDlg dialog(m_app.m_database, m_app.m_calculator, m_app.Sink(), window());
    dialog.State().m_strPath = path;
    dialog.SetOwnerView(this);
    if (m_runExportDialog)
        m_runExportDialog(dialog);
    else
        dialog.exec();
}

void CNovaGaugeView::OnImport()
{
    const QString path = AskOpenFile(CImportExcDlg::WorkbookFilter(), QStringLiteral("xls"));
    if (path.isEmpty())
        return;
    // Only workbooks open the import, whatever the case of their extension.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("xls"), Qt::CaseInsensitive) != 0
        && suffix.compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0)
        return;
    CImportExcDlg dialog(m_app.m_database, m_app.Sink(), window());
    dialog.State().m_strPath = path;
    if (m_runImportDialog)
        m_runImportDialog(dialog);
    else
        dialog.exec();
    // Whatever the dialog ended with, the list shows what the database holds now.
    OnRefresh();
}

void CNovaGaugeView::OnConversion()
{
    if (!m_app.m_database.IsOpen()) {
        m_app.Sink().MessageBox(QStringLiteral("Please connect to a database."), MB_OK);
        return;
    }
    CConverterDlg dialog(m_app.m_database, m_app.Sink(), window());
    // The list is read again only after an accepted conversion, unlike OnImport, which refreshes
    // however its dialog ended.
    if (m_runConverter ? m_runConverter(dialog) : dialog.exec() == QDialog::Accepted)
        OnRefresh();
}

void CNovaGaugeView::OnAnalyzer()
{
    CRiskAnalysisDlg dialog(window(), m_app.m_strAppFolder);
    int risk = 0;
    // When the entry pane cannot supply a risk the score is 0, whatever the call left in the
    // variable.
    dialog.State().m_riskScore = m_entry->GetAnalyzerRisk(risk) ? risk : 0;
    dialog.State().m_factorMask = std::uint32_t(CNovaGaugeViewState::AnalyzerFactorMask(
        m_entry->GetSmokerCode(), m_entry->HasHypertension() != 0, m_entry->GetHDLText(), m_entry->IsHDLInMmol() != 0,
        m_entry->IsAgeRiskFactor() != 0));
    if (m_runAnalyzer)
        m_runAnalyzer(dialog);
    else
        dialog.exec();
}

void CNovaGaugeView::SaveSettings()
{
    // Both splitters share one setting: 300 here and 200 in the record list are stored as 300 *
    // 65536 + 200 = 19661000, which OnInitialUpdate splits again.
    WriteSettingDword(QLatin1String(SettingName::WinSplit), PackSettingWords(m_splitter, m_dataDlg.GetSplitter()));
}
