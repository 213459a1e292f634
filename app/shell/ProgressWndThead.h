#pragma once
// The progress window of a long operation, under the interface its owners have always used.
// Widgets live on the main thread only, so there is no thread of its own any more: "starting"
// creates the window hidden, the owner moves, shows, updates and hides it while it works, and
// "stopping" destroys the window. The owner keeps this object as a member.

#include "shell/WProgressDlg.h"

#include <QPointer>

class CProgressWndThead
{
public:
    CProgressWndThead() = default;
    ~CProgressWndThead();
    CProgressWndThead(const CProgressWndThead &) = delete;
    CProgressWndThead &operator=(const CProgressWndThead &) = delete;

    // Creates the progress window, hidden, above m_pOwner (set by the owner first). True when
    // the window exists afterwards; a second call keeps the first window.
    bool CreateThread();
    // Ends in an orderly way: the window is destroyed. Returns at once; safe to call twice.
    void PostQuitAndWait();
    bool IsRunning() const { return !m_pProgressWnd.isNull(); }

    // The progress window, null before CreateThread and after PostQuitAndWait.
    CWProgressDlg *GetProgressWnd() const { return m_pProgressWnd.data(); }

    // Conveniences for the owner: place (screen rectangle) and show, report, hide.
    void ShowAt(const QRect &screenRect);
    void SetProgress(int position, int maximum);
    void Hide();

    QWidget *m_pOwner = nullptr; // the owning dialog

protected:
    bool InitInstance();
    void ExitInstance();

private:
    QPointer<CWProgressDlg> m_pProgressWnd;
};
