#pragma once
// The program's main window: restores its position and size, carries the menu bar, the
// toolbar and the status bar, opens the Options and z-score dialogs, starts the help
// program and shows the status texts the view sends. Its central widget is the main view.

#include <QHash>
#include <QMainWindow>

class CNovaGaugeApp;
class CNovaGaugeView;
class QAction;
class QLabel;
class QToolBar;

class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    explicit CMainFrame(CNovaGaugeApp &app);
    ~CMainFrame() override;

    // Places the window from the stored placement, builds the bars and the view.
    bool LoadFrame();
    CNovaGaugeView *View() const { return m_view; }
    // The action of a command id (menu, toolbar and accelerators share it), or null.
    QAction *Action(int command) const { return m_actions.value(command); }
    QToolBar *ToolBar() const { return m_toolBar; }
    QString StatusText() const;
    // Asks the view for every command's enabled and ticked state.
    void UpdateCommandUI();
    // Runs a command as if chosen from the menu.
    void OnCommand(int command);
    // Writes WinPos and WinSize unless the window is maximised or minimised.
    void SavePlacement();
    void StartHelp(const QString &topic);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QAction *AddCommand(QMenu *menu, int command, const QString &text, const QString &prompt,
                        const QString &tooltip = QString(), const QKeySequence &shortcut = QKeySequence());
    void BuildMenus();
    void BuildToolBar();
    void OnOptions();
    void OnZScore();

    CNovaGaugeApp &m_app;
    CNovaGaugeView *m_view = nullptr;
    QToolBar *m_toolBar = nullptr;
    QLabel *m_message = nullptr;
    QLabel *m_caps = nullptr;
    QHash<int, QAction *> m_actions;
    bool m_placementSaved = false;
};
