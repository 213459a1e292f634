/*
 * Displays local HTML pages and puts each navigation to another object first. A page name or
 * clicked link ends up as a URL in Navigate(QUrl), which sends it out, reads the cancel flag back,
 * and only then lets m_pages map the address to a file to load.
 */
#include "shell/frame/GettingStarted.h"

#include "shell/frame/HeaderPageState.h"
#include "shell/ProgramMessages.h"

#include <QFileInfo>

CGettingStarted::CGettingStarted(const CHeaderPageState &pages, QWidget *parent)
    : QTextBrowser(parent), m_pages(pages)
{
    setObjectName(QStringLiteral("GettingStarted"));
    setWindowTitle(QStringLiteral("Test"));
    // A link is a command to the view, never a navigation of its own.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &CGettingStarted::OnAnchorClicked);
}

void CGettingStarted::OnAnchorClicked(const QUrl &url)
{
    Navigate(source().resolved(url));
}

bool CGettingStarted::Navigate(const QString &page)
{
    const QFileInfo info(page);
    return Navigate(QUrl::fromLocalFile(info.isAbsolute() ? page : m_pages.PagePath(page)));
}

bool CGettingStarted::Navigate(const QUrl &url)
{
    QObject *receiver = m_receiver ? m_receiver : parent();
    // The receiver gets the addresses of these two locals, so both pointers are valid only until
    // Navigate returns and must not be kept.
    int cancel = 0;
    const QString address = url.toString();
    if (receiver)
        SendProgramMessage(receiver, UWM_HEADERLINK, reinterpret_cast<WPARAM>(&cancel),
                           reinterpret_cast<LPARAM>(&address));
    if (cancel)
        return false;
    const QString path = m_pages.ResolveLink(url);
    if (path.isEmpty())
        return false;
    // Set before the existence check, so a missing page also becomes the current one and, with its
    // notice displayed, counts as shown.
    m_currentPage = path;
    if (!QFileInfo::exists(path)) {
        setHtml(QStringLiteral("<html><body><font face=\"Arial\" style=\"font-size:11px\">The page %1 is "
                               "missing.</font></body></html>")
                    .arg(QFileInfo(path).fileName().toHtmlEscaped()));
        return true;
    }
    const QUrl target = QUrl::fromLocalFile(path);
    // The same file may have been rewritten (the update page): load it again.
    if (source() == target)
        reload();
    else
        setSource(target);
    return true;
}
