#pragma once
// What the header page above the entry pane shows and does: the page file for the pane's
// mode and the person's gender, the update page written from its template with the
// person's name, and the decision on every navigation of the page (a click on a link is a
// command to the pane: new person, new entry, or Calculate and Save).
//
// Templates and fixed pages are read from the program's data folder; the written update
// pages go to the user's writable data folder. No widget here: CGettingStarted shows the
// pages and the main view routes UWM_HEADERLINK to OnHeaderLinkMessage.

#include "shell/ProgramMessages.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class CMessageSink;

// What the header page needs of the entry pane; the main view fills it with the pane's
// members.
struct CHeaderPane
{
    std::function<int()> mode;             // 1 update, 2 add entry, 3 new person
    std::function<void()> addRecord;       // new-person mode
    std::function<void()> addEntry;        // add-entry mode
    std::function<int()> calculateAndSave; // the save; the mode afterwards tells its outcome
};

class CHeaderPageState
{
public:
    enum Mode { ModeUpdate = 1, ModeAddEntry = 2, ModeNewPerson = 3 };

    // Program data folder (templates, fixed pages) and writable folder (written pages).
    CHeaderPageState(const QString &templateFolder, const QString &pageFolder);

    // The user's writable data folder (QStandardPaths::AppDataLocation).
    static QString DefaultPageFolder();

    // "insertboy.htm" ... for a pane mode and a gender (1 male; any other value the girls'
    // pages). Mode 1 gives the written update page.
    static QString PageFileName(int mode, int gender);
    // The full path of a page file name: update pages from the writable folder, every
    // other page from the program's data folder.
    QString PagePath(const QString &fileName) const;
    QString PagePathForMode(int mode, int gender) const { return PagePath(PageFileName(mode, gender)); }
    // A clicked or requested address turned into a local page file ("" when it is none).
    QString ResolveLink(const QUrl &url) const;

    // The navigation decision for `url`: runs the pane's command and returns true when the
    // navigation is to be cancelled.
    bool OnHeaderLink(const QString &url, const CHeaderPane &pane);
    // The UWM_HEADERLINK handler: wParam points at the int cancel flag, lParam at the
    // QString address. Result 0.
    LRESULT OnHeaderLinkMessage(WPARAM wParam, LPARAM lParam, const CHeaderPane &pane);

    // Writes the update page of the person for pane mode 1 and disarms the link handling,
    // so that showing it is not taken for a click. Returns the page to show: the written
    // one, the old one when it cannot be written, "" outside update mode.
    QString FillUpdatePage(int mode, int gender, const QString &firstName, const QString &lastName,
                           const QString &identifier, CMessageSink *sink);

    // The name the update page shows: "First Last", "Last", or "Person <identifier>".
    static QString PersonName(const QString &firstName, const QString &lastName, const QString &identifier);
    // One template line with every placeholder replaced by the (escaped) name when its first
    // placeholder begins after byte 50; otherwise the line unchanged.
    static QByteArray FillLine(const QByteArray &line, const QByteArray &name);

    bool IsArmed() const { return m_armed != 0; }
    void Disarm() { m_armed = 0; }

private:
    QString m_templateFolder;
    QString m_pageFolder;
    int m_armed = 1;
    int m_pageShownBySave = 0; // set when an update page is written during a save by link
};
