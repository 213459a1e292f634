/*
 * Builds the main window and routes its commands. Menu, toolbar and shortcut triggers meet in
 * OnCommand, which handles the frame's own commands and passes the rest to the view. One QAction
 * per command, held in m_actions, serves menu and toolbar together, and UpdateCommandUI refreshes
 * its state from the view. LoadFrame must run before the window is used, since it creates the
 * view, the actions and the status label. Window placement is read there and written back on
 * closing.
 */
#include "shell/frame/MainFrame.h"

#include "Version.h"
#include "shell/frame/MainFrameState.h"
#include "shell/MessageSink.h"
#include "shell/frame/NovaGaugeApp.h"
#include "shell/frame/NovaGaugeView.h"
#include "shell/ProgramMessages.h"
#include "shell/ProgramOpt.h"
#include "shell/SettingsStore.h"
#include "shell/SharedRoutines.h"
#include "shell/ZcodeToPercentileDlg.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

CMainFrame::CMainFrame(CNovaGaugeApp &app) : m_app(app)
{
    setWindowTitle(QStringLiteral(NG_PRODUCT_NAME));
}

// Covers a frame destroyed without a close event; after closeEvent the flag prevents a second
// write.
CMainFrame::~CMainFrame()
{
    if (!m_placementSaved)
        SavePlacement();
}

bool CMainFrame::LoadFrame()
{
    quint32 pos = 0, size = 0;
    // The two flags let Placement tell a missing setting from a stored 0.
    const bool hasPos = ReadSettingDword(QLatin1String(SettingName::WinPos), pos);
    const bool hasSize = ReadSettingDword(QLatin1String(SettingName::WinSize), size);
    // Used only when there is no primary screen; otherwise the limit is the available area of the
    // whole virtual desktop, so a window on a second monitor counts as within it.
    QSize maxTrack(1920, 1080);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        maxTrack = screen->availableVirtualSize();
    setGeometry(CMainFrameState::Placement(hasPos, pos, hasSize, size, maxTrack.width(), maxTrack.height()));

    m_view = new CNovaGaugeView(m_app, this);
    setCentralWidget(m_view);
    BuildMenus();
    BuildToolBar();
    // event() writes status texts into this label, so it is created before OnInitialUpdate sets
    // the view going.
    m_message = new QLabel(this);
    m_caps = new QLabel(QStringLiteral("CAP"), this);
    statusBar()->addWidget(m_message, 1);
    statusBar()->addPermanentWidget(m_caps);
    m_caps->setEnabled(false);
    statusBar()->setObjectName(QStringLiteral("statusBar59393"));

    // Command states are polled four times a second, so a change in the view reaches the menus and
    // toolbar without the view having to announce it. The timer is a child of the frame and ends
    // with it.
    auto *idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, &CMainFrame::UpdateCommandUI);
    idle->start(250);

    m_view->OnInitialUpdate();
    UpdateCommandUI();
    return true;
}

// Creates the action for a command, ties its trigger to OnCommand and registers it in m_actions,
// where Action and UpdateCommandUI find it. Each command number must be added only once, as a
// second insert would replace the first action in the map.
QAction *CMainFrame::AddCommand(QMenu *menu, int command, const QString &text, const QString &prompt,
                                const QString &tooltip, const QKeySequence &shortcut)
{
    auto *action = new QAction(text, this);
    action->setData(command);
    action->setStatusTip(prompt);
    // Without a tooltip one is made from the menu text: "&Refresh\tF5" loses its ampersand and
    // everything from the tab on, leaving "Refresh".
    action->setToolTip(tooltip.isEmpty() ? QString(text).remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0)
                                         : tooltip);
    // The key named after a tab in the text is only a label; the shortcut works through this call.
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
    // A shortcut fires only if its action belongs to a widget, so an action without a menu is
    // attached to the frame.
    if (menu)
        menu->addAction(action);
    else
        addAction(action);
    m_actions.insert(command, action);
    return action;
}

// Must run before BuildToolBar, which looks up the actions created here.
void CMainFrame::BuildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar59398"));
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    AddCommand(file, ID_CONNECT, QStringLiteral("&Connect..."), QStringLiteral("Connect to database file"),
               QStringLiteral("Connect"));
    AddCommand(file, ID_CALCULATE, QStringLiteral("C&alculate"), QStringLiteral("Calculate and Save Data"),
               QStringLiteral("Calculate"));
    file->addSeparator();
    AddCommand(file, ID_FILE_SAVE, QStringLiteral("&Save\tCtrl+S"), QStringLiteral("Save the active document"),
               QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    AddCommand(file, ID_FILE_PRINT, QStringLiteral("&Print...\tCtrl+P"), QStringLiteral("Print the active document"),
               QStringLiteral("Print"), QKeySequence(Qt::CTRL | Qt::Key_P));
    AddCommand(file, ID_FILE_PRINT_SETUP, QStringLiteral("P&rint Setup..."),
               QStringLiteral("Change the printer and printing options"));
    file->addSeparator();
    AddCommand(file, ID_APP_EXIT, QStringLiteral("E&xit"), QStringLiteral("Quit the application; prompts to save documents"));

    QMenu *records = bar->addMenu(QStringLiteral("&Records"));
    AddCommand(records, ID_RECORD_FIRST, QStringLiteral("&First"), QStringLiteral("First record"), QStringLiteral("First"));
    AddCommand(records, ID_RECORD_NEXT, QStringLiteral("&Next"), QStringLiteral("Next record"), QStringLiteral("Next"));
    AddCommand(records, ID_RECORD_PREVIOUS, QStringLiteral("&Previous"), QStringLiteral("Previous record"),
               QStringLiteral("Previous"));
    AddCommand(records, ID_RECORD_LAST, QStringLiteral("&Last"), QStringLiteral("Last record"), QStringLiteral("Last"));
    records->addSeparator();
    // Checkable because UpdateCommandUI sets its tick from what the view reports, as it does for
    // the filter toggle.
    AddCommand(records, ID_ADD_RECORD, QStringLiteral("Add Record"), QStringLiteral("Add a new Record"),
               QStringLiteral("New"))
        ->setCheckable(true);
    AddCommand(records, ID_ADD_ENTRY, QStringLiteral("&Add Entry"), QStringLiteral("Add a new Entry"),
               QStringLiteral("Add"), QKeySequence(Qt::CTRL | Qt::Key_N));
    AddCommand(records, ID_DELETE, QStringLiteral("&Delete"), QStringLiteral("Delete a record"), QStringLiteral("Delete"));
    AddCommand(records, ID_DELETE_ALL, QStringLiteral("Delete All"), QStringLiteral("Delete all records"),
               QStringLiteral("Delete all"));

    QMenu *view = bar->addMenu(QStringLiteral("&View"));
    QAction *toolbar = AddCommand(view, ID_VIEW_TOOLBAR, QStringLiteral("&Toolbar"),
                                  QStringLiteral("Show or hide the toolbar"));
    toolbar->setCheckable(true);
    toolbar->setChecked(true);
    QAction *status = AddCommand(view, ID_VIEW_STATUS_BAR, QStringLiteral("Status &Bar"),
                                 QStringLiteral("Show or hide the status bar"));
    status->setCheckable(true);
    status->setChecked(true);
    view->addSeparator();
    AddCommand(view, ID_REFRESH, QStringLiteral("&Refresh\tF5"), QString());
    AddCommand(view, ID_SEARCH, QStringLiteral("&Search"), QStringLiteral("Find a person"), QStringLiteral("Search"));
    AddCommand(view, ID_FILTER, QStringLiteral("&Filter"), QStringLiteral("Limits a view of data"), QStringLiteral("Filter"));
    AddCommand(view, ID_TOGGLE_FILTER, QStringLiteral("&Toggle Filter"), QStringLiteral("Switch on or off a Filter"),
               QStringLiteral("Toggle Filter"))
        ->setCheckable(true);

    QMenu *tools = bar->addMenu(QStringLiteral("&Tools"));
    AddCommand(tools, ID_EXPORT, QStringLiteral("Export"), QStringLiteral("Export data"), QStringLiteral("Export"));
    AddCommand(tools, ID_IMPORT, QStringLiteral("&Import"), QStringLiteral("Import data"), QStringLiteral("Import"));
    AddCommand(tools, ID_CONVERSION, QStringLiteral("Data conversion..."), QString());
    tools->addSeparator();
    AddCommand(tools, ID_ANALYZER, QStringLiteral("&Analyzer"), QStringLiteral("Analyzer of heart attack risk"),
               QStringLiteral("Analyzer"));
    AddCommand(tools, ID_ZSCORE, QStringLiteral("&Z score to Percentile"), QString());
    tools->addSeparator();
    AddCommand(tools, ID_OPTIONS, QStringLiteral("Options..."), QStringLiteral("Program options"),
               QStringLiteral("Options"));

    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    AddCommand(help, ID_HELP_TOPICS, QStringLiteral("&Help Topics"), QString());
    help->addSeparator();
    AddCommand(help, ID_APP_ABOUT, QStringLiteral("&About NovaGauge Pro..."),
               QStringLiteral("Display program information, version number and copyright"));

    // Refreshes the states as a menu opens, so it does not show values left from the last timer
    // pass.
    for (QMenu *menu : {file, records, view, tools, help})
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);

    // Keys without a menu item of their own.
    AddCommand(nullptr, ID_NEXT_PANE, QString(), QString(), QString(), QKeySequence(Qt::Key_F6));
    AddCommand(nullptr, ID_PREV_PANE, QString(), QString(), QString(), QKeySequence(Qt::SHIFT | Qt::Key_F6));
    Action(ID_REFRESH)->setShortcut(QKeySequence(Qt::Key_F5));
    // Kept out of m_actions, so UpdateCommandUI never asks the view about F1 and cannot disable
    // it. It opens the same topic as the WhatsThis event.
    auto *helpKey = new QAction(this);
    helpKey->setShortcut(QKeySequence(Qt::Key_F1));
    connect(helpKey, &QAction::triggered, this, [this] { StartHelp(QStringLiteral("-2")); });
    addAction(helpKey);
}

void CMainFrame::BuildToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("Standard"));
    m_toolBar->setObjectName(QStringLiteral("toolBar59392"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setMovable(false);
    QStyle *s = style();
    // Row order is the order on the toolbar, and separatorBefore starts a new group. Every command
    // listed must already have an action from BuildMenus.
    const struct
    {
        int command;
        QStyle::StandardPixmap icon;
        bool separatorBefore;
    } buttons[] = {
        {ID_CONNECT, QStyle::SP_DriveNetIcon, false},
        {ID_CALCULATE, QStyle::SP_DialogApplyButton, false},
        {ID_ADD_RECORD, QStyle::SP_FileIcon, false},
        {ID_ADD_ENTRY, QStyle::SP_FileDialogNewFolder, true},
        {ID_DELETE, QStyle::SP_TrashIcon, false},
        {ID_RECORD_LAST, QStyle::SP_MediaSkipForward, false},
        {ID_RECORD_NEXT, QStyle::SP_MediaSeekForward, false},
        {ID_RECORD_PREVIOUS, QStyle::SP_MediaSeekBackward, false},
        {ID_RECORD_FIRST, QStyle::SP_MediaSkipBackward, false},
        {ID_SEARCH, QStyle::SP_FileDialogContentsView, false},
        {ID_FILTER, QStyle::SP_FileDialogDetailedView, true},
        {ID_TOGGLE_FILTER, QStyle::SP_BrowserReload, false},
        {ID_FILE_SAVE, QStyle::SP_DialogSaveButton, true},
        {ID_IMPORT, QStyle::SP_ArrowDown, false},
        {ID_EXPORT, QStyle::SP_ArrowUp, false},
        {ID_FILE_PRINT, QStyle::SP_ComputerIcon, true},
        {ID_OPTIONS, QStyle::SP_FileDialogInfoView, false},
    };
    for (const auto &b : buttons) {
        if (b.separatorBefore)
            m_toolBar->addSeparator();
        // The menu's own action is reused, so its enabled state, tick and tooltip are the same in
        // both places.
        QAction *action = Action(b.command);
        action->setIcon(s->standardIcon(b.icon));
        m_toolBar->addAction(action);
    }
}

void CMainFrame::UpdateCommandUI()
{
    // Without a view there is nobody to ask, so all states stay as they are.
    if (!m_view)
        return;
    for (auto it = m_actions.constBegin(); it != m_actions.constEnd(); ++it) {
        const int command = it.key();
        // The view is not asked about these two; their ticks come from the bars' real visibility
        // below.
        if (command == ID_VIEW_TOOLBAR || command == ID_VIEW_STATUS_BAR)
            continue;
        // Starts as false for every command, so a tick cannot carry over from the previous one.
        // setChecked does not emit triggered, so this refresh never runs a command.
        bool checked = false;
        it.value()->setEnabled(m_view->IsCommandEnabled(command, checked));
        if (it.value()->isCheckable())
            it.value()->setChecked(checked);
    }
    // isVisible() is false while the frame itself is hidden, so a pass at that time clears both
    // ticks and a pass after showing restores them.
    m_actions.value(ID_VIEW_TOOLBAR)->setChecked(m_toolBar && m_toolBar->isVisible());
    m_actions.value(ID_VIEW_STATUS_BAR)->setChecked(statusBar()->isVisible());
}

void CMainFrame::OnCommand(int command)
{
    switch (command) {
    case ID_OPTIONS: OnOptions(); return;
    case ID_ZSCORE: OnZScore(); return;
    case ID_HELP_TOPICS: StartHelp(QStringLiteral("-6")); return;
    case ID_APP_ABOUT: m_app.OnAppAbout(); return;
    // Goes through closeEvent, so leaving by the menu saves the same settings as closing the
    // window.
    case ID_APP_EXIT: close(); return;
    // Clicking has already flipped the action's tick. The new state is taken from the toolbar
    // itself, and UpdateCommandUI then brings the tick into line.
    case ID_VIEW_TOOLBAR: m_toolBar->setVisible(!m_toolBar->isVisible()); UpdateCommandUI(); return;
    case ID_VIEW_STATUS_BAR: statusBar()->setVisible(!statusBar()->isVisible()); UpdateCommandUI(); return;
    case ID_FILE_PRINT_SETUP:
        m_app.Sink().MessageBox(QStringLiteral("Print setup is chosen in the print dialog of each print."),
                                MB_OK | MB_ICONINFORMATION);
        return;
    default:
        break;
    }
    if (m_view)
        m_view->OnCommand(command);
    // Commands can change the record or mode, so the states are refreshed now and not at the next
    // timer pass.
    UpdateCommandUI();
}

void CMainFrame::OnOptions()
{
    CProgramOpt dialog(this, &m_app.Sink());
    // Units are refreshed only after OK; a cancelled dialog leaves the view untouched.
    if (dialog.exec() == QDialog::Accepted && m_view)
        m_view->RefreshUnits();
}

void CMainFrame::OnZScore()
{
    // The dialog gets the conversion as a function, so it needs no knowledge of the application
    // object. The captured frame outlives this local dialog.
    CZcodeToPercentileDlg dialog([this](double z) { return m_app.m_calculator.GetPercentileFromZ(z); }, this,
                                 &m_app.Sink());
    dialog.exec();
}

// The member hides the global function of the same name, so the leading :: is required.
void CMainFrame::StartHelp(const QString &topic)
{
    ::StartHelp(topic, m_app.Sink(), m_app.m_strAppFolder);
}

QString CMainFrame::StatusText() const
{
    return m_message ? m_message->text() : QString();
}

// Takes status texts and help requests, and leaves every other event to QMainWindow.
bool CMainFrame::event(QEvent *event)
{
    if (CProgramMessageEvent::MessageOf(event) == UWM_SETSTATUSTEXT) {
        // The cast is valid only because MessageOf has matched the message. WParam carries a
        // pointer to the sender's QString, which is copied into the label during this call; a null
        // pointer leaves the old text.
        auto *m = static_cast<CProgramMessageEvent *>(event);
        // Shown in the message pane: the indicator pane would show it only with Caps Lock on.
        if (const auto *text = reinterpret_cast<const QString *>(m->WParam()))
            m_message->setText(*text);
        m->SetResult(0);
        return true;
    }
    if (event->type() == QEvent::WhatsThis) {
        StartHelp(QStringLiteral("-2"));
        return true;
    }
    return QMainWindow::event(event);
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    SavePlacement();
    // Set even if SavePlacement skipped a maximised window, so the destructor does not try again.
    m_placementSaved = true;
    if (m_view)
        m_view->SaveSettings();
    QMainWindow::closeEvent(event);
}

void CMainFrame::SavePlacement()
{
    // In these states the geometry is not the normal window's, so the values stored earlier are
    // kept.
    if (isMaximized() || isMinimized() || isFullScreen())
        return;
    // geometry() leaves out the window frame, as setGeometry in LoadFrame does, so the window does
    // not drift by the title bar's height from one run to the next.
    const QRect r = geometry();
    WriteSettingDword(QLatin1String(SettingName::WinPos), CMainFrameState::PackPosition(r));
    WriteSettingDword(QLatin1String(SettingName::WinSize), CMainFrameState::PackSize(r));
}
