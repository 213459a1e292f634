/*
 * Maps page names to files, writes the personalised update page and turns link addresses into pane
 * commands. A save and its page are tied together by two flags: FillUpdatePage clears m_armed, so
 * the next update-page address passes as a plain display, and sets m_pageShownBySave, which
 * OnHeaderLink reads after the save it started. OnHeaderLink can therefore be entered again while
 * its own calculateAndSave call is still running.
 */
#include "shell/frame/HeaderPageState.h"

#include "shell/MessageSink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QByteArray kPlaceholder = QByteArrayLiteral("PERSON_NAME");
constexpr int kPlaceholderColumn = 50;

// These names live in the writable folder; PagePath looks for any other name in the template
// folder. A new generated page must be added here or it will be looked up in the wrong place.
bool IsWrittenPage(const QString &fileName)
{
    const QString name = fileName.toLower();
    return name == QLatin1String("updateboy.htm") || name == QLatin1String("updategirl.htm")
           || name == QLatin1String("report.htm");
}

// The page shown when the update template is missing: the name and the save link.
QByteArray PlainUpdatePage(const QByteArray &name, int gender)
{
    const QByteArray self = gender == 1 ? "updateboy.htm" : "updategirl.htm";
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>NovaGauge Pro</title></head>\n"
           "<body><font face=\"Arial\" style=\"font-size:13px\"><b>Entry of "
           + name + "</b></font><br>\n<font face=\"Arial\" style=\"font-size:11px\"><a href=\"" + self
           + "\">Calculate and Save</a></font>\n</body></html>\n";
}

} // namespace

CHeaderPageState::CHeaderPageState(const QString &templateFolder, const QString &pageFolder)
    : m_templateFolder(templateFolder), m_pageFolder(pageFolder)
{
}

QString CHeaderPageState::DefaultPageFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString CHeaderPageState::PageFileName(int mode, int gender)
{
    const bool boy = gender == 1;
    switch (mode) {
    case ModeUpdate: return boy ? QStringLiteral("updateboy.htm") : QStringLiteral("updategirl.htm");
    case ModeAddEntry: return boy ? QStringLiteral("newrecordboy.htm") : QStringLiteral("newrecordgirl.htm");
    default: return boy ? QStringLiteral("insertboy.htm") : QStringLiteral("insertgirl.htm");
    }
}

QString CHeaderPageState::PagePath(const QString &fileName) const
{
    // The name is lowered for the path too, so on a case-sensitive file system the files must have
    // lower-case names.
    return QDir(IsWrittenPage(fileName) ? m_pageFolder : m_templateFolder).filePath(fileName.toLower());
}

QString CHeaderPageState::ResolveLink(const QUrl &url) const
{
    // A relative address has no scheme and passes; an address such as an http one gives an empty
    // path, which CGettingStarted::Navigate treats as not shown.
    if (!url.scheme().isEmpty() && !url.isLocalFile())
        return QString();
    const QString fileName = QFileInfo(url.isLocalFile() ? url.toLocalFile() : url.path()).fileName();
    if (fileName.isEmpty())
        return QString();
    return PagePath(fileName);
}

bool CHeaderPageState::OnHeaderLink(const QString &url, const CHeaderPane &pane)
{
    const QString lower = url.toLower();
    if (lower.contains(QLatin1String("insertgirl.htm")) || lower.contains(QLatin1String("insertboy.htm"))) {
        // When the pane is already in this mode the page is merely being displayed, and running
        // the command again would start another new person. The navigation goes on in both cases.
        if (pane.mode() != ModeNewPerson)
            pane.addRecord();
        return false;
    }
    if (lower.contains(QLatin1String("newrecordboy.htm")) || lower.contains(QLatin1String("newrecordgirl.htm"))) {
        if (pane.mode() != ModeAddEntry)
            pane.addEntry();
        return false;
    }
    if (lower.contains(QLatin1String("updateboy.htm")) || lower.contains(QLatin1String("updategirl.htm"))) {
        // Without this step, displaying the page that FillUpdatePage has just written would start
        // another save.
        if (!m_armed) {
            // The program's own showing of the update page, not a click.
            m_armed = 1;
            return false;
        }
        // Cleared first so that the value read below can only come from this save. If the save
        // writes a page, FillUpdatePage sets it to 1, the nested display re-arms the links, and
        // the outer navigation is then cancelled.
        m_pageShownBySave = 0;
        pane.calculateAndSave();
        // Any mode other than update after the save means it did not end on a stored entry, so the
        // current page stays.
        if (pane.mode() != ModeUpdate)
            return true;
        // The save has shown the person's own update page already; the link's target may be
        // the other gender's page (the new-person page is the boys' one) or an earlier
        // person's, so going on to it would cover the right page.
        return m_pageShownBySave != 0;
    }
    return false;
}

LRESULT CHeaderPageState::OnHeaderLinkMessage(WPARAM wParam, LPARAM lParam, const CHeaderPane &pane)
{
    int *cancel = reinterpret_cast<int *>(wParam);
    const QString *url = reinterpret_cast<const QString *>(lParam);
    const bool stop = OnHeaderLink(url ? *url : QString(), pane);
    if (cancel && stop)
        *cancel = 1;
    return 0;
}

QString CHeaderPageState::PersonName(const QString &firstName, const QString &lastName, const QString &identifier)
{
    QString name = firstName;
    if (!name.isEmpty())
        name += QLatin1Char(' ');
    name += lastName;
    if (name.isEmpty())
        name = QStringLiteral("Person %1").arg(identifier);
    return name;
}

QByteArray CHeaderPageState::FillLine(const QByteArray &line, const QByteArray &name)
{
    const qsizetype first = line.indexOf(kPlaceholder);
    // A missing placeholder gives -1 and also ends here. With the limit at 50, a placeholder
    // starting at index 50 is left alone and one at 51 is replaced, along with every other
    // placeholder in that line.
    if (first <= kPlaceholderColumn)
        return line;
    QByteArray filled = line;
    filled.replace(kPlaceholder, name);
    return filled;
}

QString CHeaderPageState::FillUpdatePage(int mode, int gender, const QString &firstName, const QString &lastName,
                                         const QString &identifier, CMessageSink *sink)
{
    if (mode != ModeUpdate)
        return QString();
    const bool boy = gender == 1;
    const QString templatePath =
        QDir(m_templateFolder).filePath(boy ? QStringLiteral("updateboytemp.htm") : QStringLiteral("updategirltemp.htm"));
    const QString pagePath = PagePath(PageFileName(ModeUpdate, gender));

    // The name is the user's text: escaped, so markup in a name stays text.
    const QByteArray name = PersonName(firstName, lastName, identifier).toHtmlEscaped().toUtf8();

    // QFile does not create missing directories, so the folder has to exist before the open.
    QDir().mkpath(QFileInfo(pagePath).absolutePath());
    QFile page(pagePath);
    if (!page.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (sink)
            sink->MessageBox(QStringLiteral("The page %1 cannot be written: %2")
                                 .arg(QDir::toNativeSeparators(pagePath), page.errorString()),
                             MB_OK | MB_ICONERROR);
    } else {
        QFile source(templatePath);
        if (source.open(QIODevice::ReadOnly)) {
            while (!source.atEnd())
                page.write(FillLine(source.readLine(), name));
        } else {
            if (sink)
                sink->MessageBox(QStringLiteral("The page template %1 is missing.")
                                     .arg(QDir::toNativeSeparators(templatePath)),
                                 MB_OK | MB_ICONWARNING);
            page.write(PlainUpdatePage(name, gender));
        }
        page.close();
    }
    // Done even when writing failed, because an older page may still exist and be displayed next.
    Disarm();
    if (!QFileInfo::exists(pagePath))
        return QString();
    m_pageShownBySave = 1;
    return pagePath;
}
