// The header page: page names by mode and gender, the update page written from its template
// (placeholder column rule, names, escaping, a missing template), the link decisions with
// the armed flag, and the browser turning clicks into UWM_HEADERLINK commands; every page
// loads in the browser and prints to PDF.
#include "shell/frame/GettingStarted.h"
#include "shell/frame/HeaderPageState.h"
#include "shell/MessageSink.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <functional>

namespace {

// An entry pane stand-in: records the commands; a save succeeds when `saveSucceeds`.
struct CFakePane
{
    // The pane starts in new-person mode, so a test that sets nothing else sees an insert link run
    // no command and a save link run the save.
    int mode = CHeaderPageState::ModeNewPerson;
    bool saveSucceeds = true;
    QStringList calls;
    // What the view does inside a successful save (writes and shows the update page).
    std::function<void()> afterSave;

    // Each call builds a new set of callbacks, but all of them capture this and so work on the
    // same mode and calls. The fake must stay in place for as long as a returned pane is used.
    CHeaderPane Pane()
    {
        CHeaderPane pane;
        pane.mode = [this] { return mode; };
        pane.addRecord = [this] { calls << QStringLiteral("AddRecord"); mode = CHeaderPageState::ModeNewPerson; };
        pane.addEntry = [this] { calls << QStringLiteral("AddEntry"); mode = CHeaderPageState::ModeAddEntry; };
        // A failed save is still recorded in calls but leaves the mode alone; the view's real save
        // reports in the same way, as 1 or 0.
        pane.calculateAndSave = [this] {
            calls << QStringLiteral("CalculateAndSave");
            if (saveSucceeds)
                mode = CHeaderPageState::ModeUpdate;
            // Runs after the mode change because the callback reads the mode: FillUpdatePage
            // returns an empty path for a mode other than update.
            if (saveSucceeds && afterSave)
                afterSave();
            return saveSucceeds ? 1 : 0;
        };
        return pane;
    }
};

// The main view stand-in: answers UWM_HEADERLINK through the state, as the view does.
class CLinkReceiver : public QObject
{
public:
    // Keeps references only, so the state and the pane have to be declared before the receiver and
    // outlive it.
    CLinkReceiver(CHeaderPageState &state, CFakePane &pane) : m_state(state), m_pane(pane) {}
    QStringList urls;

protected:
    bool event(QEvent *event) override
    {
        // The cast below is valid only once the message number has matched; other events go on to
        // QObject.
        if (CProgramMessageEvent::MessageOf(event) == UWM_HEADERLINK) {
            auto *message = static_cast<CProgramMessageEvent *>(event);
            // LParam is the address of the sender's string, so the text is copied here while the
            // sender is still waiting for the result.
            urls << *reinterpret_cast<const QString *>(message->LParam());
            // WParam is passed on untouched: it is the address of the sender's cancel variable,
            // which the state sets when the navigation must not happen.
            message->SetResult(m_state.OnHeaderLinkMessage(message->WParam(), message->LParam(), m_pane.Pane()));
            return true;
        }
        return QObject::event(event);
    }

private:
    CHeaderPageState &m_state;
    CFakePane &m_pane;
};

// Gives an empty array when the file can't be opened. A check that some text is absent would then
// pass, so callers pair such checks with one for text that must be present.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Used as a plain prefix, as in kData + "insertboy.htm", so the folder in the macro must end with
// a slash.
const QString kData = QStringLiteral(NG_TEST_DATA_DIR);

} // namespace

// Each test builds its own state, and its own temporary folder where pages are written, so the
// tests don't depend on each other's order.
class TestHeaderPage : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test takes a slot ending in _data as the row source of the test with the same name;
    // rename both together.
    void pageNames_data();
    void pageNames();
    void fillLine_data();
    void fillLine();
    void personName();
    void links_data();
    void links();
    void fillUpdatePageEscapesAndArrivesDisarmed();
    void fillUpdatePageMissingTemplate();
    void fillUpdatePageOutsideUpdateMode();
    void clicksBecomeCommands();
    void saveShowsThePersonsOwnPage_data();
    void saveShowsThePersonsOwnPage();
    void pagesLoadAndPrint_data();
    void pagesLoadAndPrint();
};

// Modes are 1 update, 2 add entry and 3 new person; gender is 1 for the boys' page and 0 for the
// girls'. "written" tells whether the page is expected in the user folder instead of the program
// folder.
void TestHeaderPage::pageNames_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("gender");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("written");
    QTest::newRow("new person boy") << 3 << 1 << "insertboy.htm" << false;
    QTest::newRow("new person girl") << 3 << 0 << "insertgirl.htm" << false;
    // Gender 3 is neither value and takes the girls' page, so that one is the fallback.
    QTest::newRow("new person unknown") << 3 << 3 << "insertgirl.htm" << false;
    QTest::newRow("add entry boy") << 2 << 1 << "newrecordboy.htm" << false;
    QTest::newRow("add entry girl") << 2 << 0 << "newrecordgirl.htm" << false;
    QTest::newRow("update boy") << 1 << 1 << "updateboy.htm" << true;
    QTest::newRow("update girl") << 1 << 0 << "updategirl.htm" << true;
}

void TestHeaderPage::pageNames()
{
    QFETCH(int, mode);
    QFETCH(int, gender);
    QFETCH(QString, file);
    QFETCH(bool, written);
    // Both folders come without a trailing slash, so the state must add it: mode 1 with gender 0
    // gives /user/data/updategirl.htm.
    CHeaderPageState state(QStringLiteral("/program/data"), QStringLiteral("/user/data"));
    QCOMPARE(CHeaderPageState::PageFileName(mode, gender), file);
    QCOMPARE(state.PagePathForMode(mode, gender),
             (written ? QStringLiteral("/user/data/") : QStringLiteral("/program/data/")) + file);
}

// Pins the edge of the column rule, counted from 0: a placeholder at 50 stays as text, one at 51
// is replaced. In the replaced row the second placeholder starts at 51 + 11 + 5 = 67, so both lie
// beyond the limit.
void TestHeaderPage::fillLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray pad10(10, ' '), pad50(50, ' '), pad51(51, ' ');
    QTest::newRow("at 10 kept") << pad10 + "PERSON_NAME x" << pad10 + "PERSON_NAME x";
    QTest::newRow("at 50 kept") << pad50 + "PERSON_NAME" << pad50 + "PERSON_NAME";
    QTest::newRow("at 51 replaced, all") << pad51 + "PERSON_NAME and PERSON_NAME\n" << pad51 + "Ann Lee and Ann Lee\n";
    // A line without the placeholder must come back byte for byte, newline included.
    QTest::newRow("none") << QByteArray("<p>plain</p>\n") << QByteArray("<p>plain</p>\n");
}

void TestHeaderPage::fillLine()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, expected);
    QCOMPARE(CHeaderPageState::FillLine(line, "Ann Lee"), expected);
}

void TestHeaderPage::personName()
{
    QCOMPARE(CHeaderPageState::PersonName(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("7")), QStringLiteral("Ann Lee"));
    QCOMPARE(CHeaderPageState::PersonName(QString(), QStringLiteral("Lee"), QStringLiteral("7")), QStringLiteral("Lee"));
    // The separating space follows the first name even when no last name comes after it, hence the
    // trailing blank; without a first name there is no leading one.
    QCOMPARE(CHeaderPageState::PersonName(QStringLiteral("Ann"), QString(), QStringLiteral("7")), QStringLiteral("Ann "));
    QCOMPARE(CHeaderPageState::PersonName(QString(), QString(), QStringLiteral("A-7")), QStringLiteral("Person A-7"));
}

// "calls" holds the recorded commands joined by commas, so an empty string means the link ran
// nothing.
void TestHeaderPage::links_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("saveSucceeds");
    QTest::addColumn<QString>("calls");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<int>("modeAfter");
    // The folder and the letter case of the URL don't matter; only the file name picks the
    // command.
    QTest::newRow("insert from update") << "file:///d/InsertBoy.htm" << 1 << true << "AddRecord" << false << 3;
    // The pane is already in the mode the link leads to, so AddRecord must not run a second time.
    QTest::newRow("insert while new person") << "insertgirl.htm" << 3 << true << "" << false << 3;
    QTest::newRow("new entry from update") << "newrecordgirl.htm" << 1 << true << "AddEntry" << false << 2;
    QTest::newRow("new entry while adding") << "newrecordboy.htm" << 2 << true << "" << false << 2;
    QTest::newRow("save succeeds") << "updateboy.htm" << 3 << true << "CalculateAndSave" << false << 1;
    QTest::newRow("save fails from new person") << "updategirl.htm" << 3 << false << "CalculateAndSave" << true << 3;
    QTest::newRow("save fails from add entry") << "updateboy.htm" << 2 << false << "CalculateAndSave" << true << 2;
    // A failed save cancels the link from modes 3 and 2, but not from mode 1, where the pane is
    // already in the mode the update page belongs to.
    QTest::newRow("save fails in update mode") << "updateboy.htm" << 1 << false << "CalculateAndSave" << false << 1;
    QTest::newRow("other page") << "help.htm" << 1 << true << "" << false << 1;
}

void TestHeaderPage::links()
{
    QFETCH(QString, url);
    QFETCH(int, mode);
    QFETCH(bool, saveSucceeds);
    QFETCH(QString, calls);
    QFETCH(bool, cancelled);
    QFETCH(int, modeAfter);
    CHeaderPageState state(QStringLiteral("/p"), QStringLiteral("/u"));
    CFakePane pane;
    pane.mode = mode;
    pane.saveSucceeds = saveSucceeds;
    int cancel = 0;
    // The result is 0 in every row, so cancelling shows only in the variable whose address travels
    // in WParam.
    QCOMPARE(state.OnHeaderLinkMessage(reinterpret_cast<WPARAM>(&cancel), reinterpret_cast<LPARAM>(&url), pane.Pane()), LRESULT(0));
    QCOMPARE(pane.calls.join(QLatin1Char(',')), calls);
    QCOMPARE(cancel != 0, cancelled);
    QCOMPARE(pane.mode, modeAfter);
}

void TestHeaderPage::fillUpdatePageEscapesAndArrivesDisarmed()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CHeaderPageState state(kData, dir.path());
    CRecordingMessageSink sink;
    // The markup characters in both names must reach the page as entities, while the apostrophe
    // and the UTF-8 letter stay as they are. The id "9" plays no part because names are given.
    const QString page = state.FillUpdatePage(1, 1, QString::fromUtf8("Zoë <b>"), QStringLiteral("O'Neil & Co"),
                                              QStringLiteral("9"), &sink);
    QCOMPARE(page, dir.filePath(QStringLiteral("updateboy.htm")));
    QVERIFY(sink.Texts().isEmpty());
    const QByteArray html = ReadAll(page);
    QVERIFY(html.contains(QString::fromUtf8("Zoë &lt;b&gt; O'Neil &amp; Co").toUtf8()));
    QVERIFY(!html.contains("PERSON_NAME"));
    QVERIFY(!html.contains("<b> O'Neil"));
    QVERIFY(html.contains("charset=\"utf-8\""));

    // Showing the written page is no click: no save, and the flag is armed again.
    QVERIFY(!state.IsArmed());
    CFakePane pane;
    pane.mode = 1;
    QVERIFY(!state.OnHeaderLink(QUrl::fromLocalFile(page).toString(), pane.Pane()));
    QVERIFY(pane.calls.isEmpty());
    QVERIFY(state.IsArmed());
    // The same URL now counts as a click and saves: one fill lets just one navigation pass.
    QVERIFY(!state.OnHeaderLink(QUrl::fromLocalFile(page).toString(), pane.Pane()));
    QCOMPARE(pane.calls, QStringList{QStringLiteral("CalculateAndSave")});
}

void TestHeaderPage::fillUpdatePageMissingTemplate()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    {
        // An earlier person's page under the same name. If the missing template merely stopped the
        // writing, this page would be shown for the wrong person.
        QFile old(dir.filePath(QStringLiteral("updategirl.htm")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("OLD PERSON");
    }
    CHeaderPageState state(dir.filePath(QStringLiteral("none")), dir.path());
    CRecordingMessageSink sink;
    // With both names empty the name is built from the id, so "<7>" also checks that this path is
    // escaped.
    const QString page = state.FillUpdatePage(1, 0, QString(), QString(), QStringLiteral("<7>"), &sink);
    QCOMPARE(sink.Texts().size(), 1);
    QVERIFY(sink.Texts().front().contains(QStringLiteral("updategirltemp.htm")));
    const QByteArray html = ReadAll(page);
    QVERIFY(!html.contains("OLD PERSON"));
    QVERIFY(html.contains("Person &lt;7&gt;"));
    // The replacement page must still offer the link that runs the save.
    QVERIFY(html.contains("href=\"updategirl.htm\""));
}

void TestHeaderPage::fillUpdatePageOutsideUpdateMode()
{
    QTemporaryDir dir;
    CHeaderPageState state(kData, dir.path());
    QVERIFY(state.FillUpdatePage(2, 1, QStringLiteral("A"), QStringLiteral("B"), QString(), nullptr).isEmpty());
    // Nothing was written, so no navigation will follow to arm the flag again; disarming here
    // would swallow the user's next click.
    QVERIFY(state.IsArmed());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("updateboy.htm"))));
}

void TestHeaderPage::clicksBecomeCommands()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CHeaderPageState state(kData, dir.path());
    CFakePane pane;
    CLinkReceiver receiver(state, pane);
    CGettingStarted browser(state);
    browser.SetLinkReceiver(&receiver);
    // With openLinks on, QTextBrowser would follow a clicked link by itself, and a failed save
    // could not keep the page.
    QVERIFY(!browser.openLinks());

    // Start-up: the new-person page; a program navigation to a fixed page runs nothing.
    QVERIFY(browser.Navigate(CHeaderPageState::PageFileName(3, 1)));
    QCOMPARE(browser.CurrentPage(), kData + QStringLiteral("insertboy.htm"));
    QVERIFY(pane.calls.isEmpty());
    QVERIFY(browser.toPlainText().contains(QStringLiteral("New person")));

    // A click on "Calculate and Save" whose save fails: cancelled, the page stays.
    pane.saveSucceeds = false;
    // Emitting the signal stands in for the mouse click.
    emit browser.anchorClicked(QUrl(QStringLiteral("updateboy.htm")));
    QCOMPARE(pane.calls, QStringList{QStringLiteral("CalculateAndSave")});
    QCOMPARE(browser.CurrentPage(), kData + QStringLiteral("insertboy.htm"));

    // A successful save, then the view writes the update page and shows it.
    pane.saveSucceeds = true;
    // afterSave is not set in this test, so the click only saves; the page is written and shown by
    // the steps that follow.
    emit browser.anchorClicked(QUrl(QStringLiteral("updateboy.htm")));
    QCOMPARE(pane.mode, 1);
    const QString page = state.FillUpdatePage(pane.mode, 1, QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), nullptr);
    QVERIFY(browser.Navigate(page));
    // Still two calls, the failed save and the successful one: showing the page just written adds
    // none, because FillUpdatePage had disarmed the flag.
    QCOMPARE(pane.calls.size(), 2);
    QCOMPARE(browser.CurrentPage(), dir.filePath(QStringLiteral("updateboy.htm")));
    QVERIFY(browser.toPlainText().contains(QStringLiteral("Entry of Ann Lee")));

    // "New entry" on the update page: the pane's AddEntry and the add-entry page.
    emit browser.anchorClicked(QUrl(QStringLiteral("newrecordboy.htm")));
    QCOMPARE(pane.calls.last(), QStringLiteral("AddEntry"));
    QCOMPARE(browser.CurrentPage(), kData + QStringLiteral("newrecordboy.htm"));
    // No external navigation.
    QVERIFY(!browser.Navigate(QUrl(QStringLiteral("https://example.org/"))));
}

void TestHeaderPage::saveShowsThePersonsOwnPage_data()
{
    QTest::addColumn<int>("gender");
    QTest::addColumn<QString>("page");
    // The new-person page is the boys' one until a link changes it, so a girl is saved
    // through the boys' update link.
    QTest::newRow("girl saved from the boys' page") << 0 << "updategirl.htm";
    // Here the right page has the same file name as the leftover one, so only the text check can
    // tell a rewritten page from the old one.
    QTest::newRow("boy saved from the boys' page") << 1 << "updateboy.htm";
}

void TestHeaderPage::saveShowsThePersonsOwnPage()
{
    QFETCH(int, gender);
    QFETCH(QString, page);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    {
        // A page left by an earlier person: it must not be shown for the one just saved.
        QFile old(dir.filePath(QStringLiteral("updateboy.htm")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("<html><body>Entry of Old Boy</body></html>");
    }
    CHeaderPageState state(kData, dir.path());
    CFakePane pane;
    CLinkReceiver receiver(state, pane);
    CGettingStarted browser(state);
    browser.SetLinkReceiver(&receiver);
    // As the view does: the save loads the entry, which writes and shows the update page.
    pane.afterSave = [&] {
        // Reads the mode when the save calls it, by which time it is update.
        browser.Navigate(state.FillUpdatePage(pane.mode, gender, QStringLiteral("Ann"), QStringLiteral("Lee"),
                                              QString(), nullptr));
    };
    QVERIFY(browser.Navigate(CHeaderPageState::PageFileName(3, 1)));

    // The callback shows the person's page while this click is still being handled. That page must
    // remain, even where the link itself names the boys' file.
    emit browser.anchorClicked(QUrl(QStringLiteral("updateboy.htm")));
    // Exactly one save: if the nested navigation counted as a click, it would save again and come
    // back into the callback.
    QCOMPARE(pane.calls, QStringList{QStringLiteral("CalculateAndSave")});
    QCOMPARE(browser.CurrentPage(), dir.filePath(page));
    QVERIFY2(browser.toPlainText().contains(QStringLiteral("Entry of Ann Lee")), qPrintable(browser.toPlainText()));
    QVERIFY(state.IsArmed());
}

// The update pages are represented by their templates, since the finished ones exist only in the
// user folder.
void TestHeaderPage::pagesLoadAndPrint_data()
{
    QTest::addColumn<QString>("file");
    for (const char *name : {"insertboy.htm", "insertgirl.htm", "newrecordboy.htm", "newrecordgirl.htm",
                             "updateboytemp.htm", "updategirltemp.htm", "boyh.htm", "girlh.htm"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestHeaderPage::pagesLoadAndPrint()
{
    QFETCH(QString, file);
    const QString path = kData + file;
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QTextBrowser browser;
    // A plain QTextBrowser loads the page without any link handling, so this checks the HTML
    // alone.
    browser.setSource(QUrl::fromLocalFile(path));
    QVERIFY(!browser.toPlainText().trimmed().isEmpty());
    // The product name is demanded only of boyh.htm and girlh.htm; the other names in the list are
    // let through by their prefix.
    QVERIFY(browser.toPlainText().contains(QStringLiteral("NovaGauge Pro")) || file.startsWith(QLatin1String("insert"))
            || file.startsWith(QLatin1String("newrecord")) || file.startsWith(QLatin1String("update")));
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    // PDF output goes to a file, so the test needs no installed printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
    browser.document()->print(&printer);
    QVERIFY(ReadAll(dir.filePath(QStringLiteral("page.pdf"))).startsWith("%PDF"));
}

// Supplies the application object that the browser widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestHeaderPage)
#include "tst_headerpage.moc"
