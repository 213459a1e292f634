/*
 * Creates, shows, updates and deletes a progress window, all directly in the calling thread
 * despite the thread-like method names. Showing, updating and hiding do nothing while there is no
 * window.
 */
#include "shell/ProgressWndThead.h"

CProgressWndThead::~CProgressWndThead()
{
    PostQuitAndWait();
}

bool CProgressWndThead::CreateThread()
{
    // A repeated call keeps the existing window instead of making a second one.
    if (IsRunning())
        return true;
    return InitInstance();
}

bool CProgressWndThead::InitInstance()
{
    m_pProgressWnd = new CWProgressDlg(m_pOwner);
    m_pProgressWnd->hide();
    return true;
}

void CProgressWndThead::PostQuitAndWait()
{
    if (IsRunning())
        ExitInstance();
}

void CProgressWndThead::ExitInstance()
{
    delete m_pProgressWnd.data();
    // Clearing the pointer leaves no reference to the deleted window for later calls.
    m_pProgressWnd.clear();
}

void CProgressWndThead::ShowAt(const QRect &screenRect)
{
    if (CWProgressDlg *window = GetProgressWnd()) {
        // The window is placed before it is shown, so it does not appear elsewhere first.
        window->setGeometry(screenRect);
        window->show();
        window->raise();
    }
}

void CProgressWndThead::SetProgress(int position, int maximum)
{
    if (CWProgressDlg *window = GetProgressWnd())
        window->SetProgress(position, maximum);
}

void CProgressWndThead::Hide()
{
    if (CWProgressDlg *window = GetProgressWnd())
        window->hide();
}
