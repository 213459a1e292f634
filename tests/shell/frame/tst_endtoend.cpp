// The program end to end, offscreen: start-up connects to a database file, the first person's
// first entry reaches the entry pane, the report tab shows the report page, and the window
// and pane settings written at close come back at the next start.
#include "tst_endtoend_fixture.h"

#include "GeneralCalculateObj.h"
#include "records/list/DataDlg.h"
#include "records/HybridRecordset.h"
#include "entry/InputCDC.h"
#include "entry/InputWnd.h"
#include "entry/RiskAnalysisDlg.h"
#include "records/FilterDlg.h"
#include "shell/frame/GettingStarted.h"
#include "shell/frame/InputWndLink.h"
#include "records/PersonItemData.h"
#include "records/VxTreeListCtrl.h"
#include "shell/frame/EntryPaneLink.h"
#include "shell/KpTaskbar.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/MainFrameState.h"
#include "shell/MessageSink.h"
#include "shell/frame/NovaGaugeApp.h"
#include "shell/frame/NovaGaugeView.h"
#include "shell/PasswordStore.h"
#include "shell/SettingsSandbox.h"
#include "shell/SettingsStore.h"

#include "shell/ZovTableListCtrl.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QComboBox>
#include <QFile>
#include <QTextBrowser>
#include <QScreen>
#include <QtTest>
#include "shell/frame/LoginDlgState.h"

class TestEndToEnd : public QObject
{
    Q_OBJECT

    struct Run
    {
        CRecordingMessageSink sink;
        CMemoryPasswordStore passwords;
        std::unique_ptr<CNovaGaugeApp> app;
        int dialogs = 0;

        CNovaGaugeView *View() const { return app->MainFrame()->View(); }
        bool Start()
        {
            app = std::make_unique<CNovaGaugeApp>(&sink, &passwords);
            app->m_runConnectDialog = [this](CLoginDlgState &) {
                ++dialogs;
                return int(IDCANCEL);
            };
            if (!app->InitInstance({QStringLiteral("NovaGauge")}))
                return false;
            return QTest::qWaitFor([this] { return View()->IsStartupDone(); }, 5000);
        }
        void Close()
        {
            app->MainFrame()->close();
            app.reset();
        }
    };

private slots:
    void init()
    {
        m_sandbox = std::make_unique<CSettingsSandbox>();
        m_dbPath = m_sandbox->Folder() + QStringLiteral("/fixture.db");
        QString error;
        QVERIFY2(MakeMainWindowFixture(m_dbPath, &error), qPrintable(error));
        EnsureSettingsKey();
        QCOMPARE(WriteSettingDword(QLatin1String(SettingName::STARTUP), PackSettingWords(1, 1)), 0L);
        WriteSettingString(QLatin1String(SettingName::DATAFILE), m_dbPath);
    }
    void cleanup() { m_sandbox.reset(); }

    void startConnectsAndLoadsTheFirstEntry()
    {
        Run run;
        QVERIFY(run.Start());
        CNovaGaugeView *view = run.View();
        QVERIFY(run.app->m_database.IsOpen());
        QCOMPARE(run.dialogs, 0);
        QVERIFY2(run.sink.Texts().isEmpty(), qPrintable(run.sink.Texts().join(QLatin1Char('|'))));
        QVERIFY(run.app->MainFrame()->windowTitle().contains(QStringLiteral("Connected to")));

        CVxTreeListCtrl *tree = view->RecordList().Tree();
        QCOMPARE(tree->topLevelItemCount(), 2);
        QTreeWidgetItem *current = tree->currentItem();
        QVERIFY(current);
        QCOMPARE(current->parent(), tree->topLevelItem(0));
        QCOMPARE(tree->topLevelItem(0)->childCount(), 2);
        QCOMPARE(view->EntryPane()->GetFirstName(), QStringLiteral("Anna"));
        QCOMPARE(view->EntryPane()->GetLastName(), QStringLiteral("Smith"));
        QCOMPARE(view->EntryPane()->GetPersonId(), 0);
        QVERIFY(view->HeaderPage()->toPlainText().contains(QStringLiteral("Anna Smith")));

        // The shown result pane lists the person's entries.
        CGenericDataDlg *pane = view->RecordList().CurrentPane();
        QVERIFY(pane);
        QCOMPARE(pane->GetTable()->GetItemCount(), 2);

        // Report tab: the page of the loaded entry.
        view->TabBar()->SetCurSel(1);
        QVERIFY(view->ReportBrowser()->isVisible());
        QVERIFY(!view->RecordList().isVisible());
        // The page written for the loaded entry, not the notice of a missing page.
        QVERIFY(QFileInfo::exists(view->EntryPane()->ReportPagePath()));
        QVERIFY2(view->ReportBrowser()->toPlainText().contains(QStringLiteral("ID: A-1")),
                 qPrintable(view->ReportBrowser()->toPlainText()));
        QVERIFY(view->ReportBrowser()->toPlainText().contains(QStringLiteral("3/1/2022")));
        bool checked = false;
        QCOMPARE(view->IsCommandEnabled(ID_FILE_SAVE, checked), view->EntryPane()->IsReportAvailable() != 0);

        // Next walks to the second entry, then to the next person.
        view->TabBar()->SetCurSel(0);
        run.app->MainFrame()->OnCommand(ID_RECORD_NEXT);
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0)->child(1));
        run.app->MainFrame()->OnCommand(ID_RECORD_NEXT);
        QCOMPARE(tree->currentItem()->parent(), tree->topLevelItem(1));
        QCOMPARE(view->EntryPane()->GetFirstName(), QStringLiteral("Ben"));

        // A new entry for Ben, typed and saved, joins his entries and shows in the report.
        CInputWnd *entryPane = static_cast<CInputWndLink *>(view->EntryPane())->Pane();
        run.app->MainFrame()->OnCommand(ID_ADD_ENTRY);
        entryPane->TestDateEdit()->setText(QStringLiteral("6/1/2024"));
        entryPane->GrowthSection()->Edit(CInputCDC::Weight)->setText(QStringLiteral("40"));  // pounds
        entryPane->GrowthSection()->Edit(CInputCDC::Height)->setText(QStringLiteral("43")); // inches
        run.sink.Clear();
        run.app->MainFrame()->OnCommand(ID_CALCULATE);
        QVERIFY2(run.sink.Texts().isEmpty(), qPrintable(run.sink.Texts().join(QLatin1Char('|'))));
        QCOMPARE(tree->topLevelItem(1)->childCount(), 2);
        QCOMPARE(tree->currentItem()->parent(), tree->topLevelItem(1));
        CHybridRecordset rs(&run.app->m_database);
        QVERIFY(rs.Open(QStringLiteral("select count(*) from records where personid = 1")));
        QCOMPARE(rs.GetLong(0), 2L);
        rs.Close();
        view->TabBar()->SetCurSel(1);
        // The page of the saved entry: Ben's, with the new test date and its weight.
        const QString report = view->ReportBrowser()->toPlainText();
        QVERIFY2(report.contains(QStringLiteral("ID: B-2")), qPrintable(report));
        QVERIFY(report.contains(QStringLiteral("6/1/2024")));
        QVERIFY(report.contains(QStringLiteral("Weight:")));
        QVERIFY(!report.contains(QStringLiteral("No report page has been written yet.")));

        // Save on the report tab replaces a file only with a complete copy; a failure is told
        // and leaves the file there as it was.
        QVERIFY(view->EntryPane()->IsReportAvailable());
        const QString target = m_sandbox->Folder() + QStringLiteral("/saved.htm");
        {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the user's old file");
        }
        QString chosen = target;
        view->m_askSaveFile = [&chosen](const QString &, const QString &) { return chosen; };
        run.sink.Clear();
        run.app->MainFrame()->OnCommand(ID_FILE_SAVE);
        QVERIFY2(run.sink.Texts().isEmpty(), qPrintable(run.sink.Texts().join(QLatin1Char('|'))));
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().contains("ID: B-2"));
        saved.close();
        QFile::remove(view->EntryPane()->ReportPagePath()); // the page vanished under the program
        {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write("the user's old file");
        }
        run.app->MainFrame()->OnCommand(ID_FILE_SAVE);
        QCOMPARE(run.sink.Texts().size(), 1);
        QVERIFY(run.sink.Last().startsWith(QStringLiteral("The report could not be saved to ")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("the user's old file"));
        saved.close();
        view->TabBar()->SetCurSel(0);

        // A screenshot of the running window for a look.
        QVERIFY(run.app->MainFrame()->grab().save(QStringLiteral(NG_TEST_BINARY_DIR "/mainwindow.png")));
        run.Close();
    }

    // With the report tab showing, "Calculate and Save" shows the page of the entry just saved,
    // a new one (read back by the record list) as much as a changed one.
    void saveWithTheReportTabShowingShowsTheSavedEntry_data()
    {
        QTest::addColumn<bool>("newEntry");
        QTest::addColumn<QString>("testDate");
        QTest::newRow("new entry") << true << QStringLiteral("7/4/2024");
        QTest::newRow("changed entry") << false << QStringLiteral("3/2/2022");
    }
    void saveWithTheReportTabShowingShowsTheSavedEntry()
    {
        QFETCH(bool, newEntry);
        QFETCH(QString, testDate);
        Run run;
        QVERIFY(run.Start());
        CNovaGaugeView *view = run.View();
        view->TabBar()->SetCurSel(1);
        QVERIFY(view->ReportBrowser()->isVisible());
        QVERIFY(view->ReportBrowser()->toPlainText().contains(QStringLiteral("3/1/2022")));

        CInputWnd *entryPane = static_cast<CInputWndLink *>(view->EntryPane())->Pane();
        if (newEntry)
            run.app->MainFrame()->OnCommand(ID_ADD_ENTRY);
        entryPane->TestDateEdit()->setText(testDate);
        entryPane->GrowthSection()->Edit(CInputCDC::Weight)->setText(QStringLiteral("62"));  // pounds
        entryPane->GrowthSection()->Edit(CInputCDC::Height)->setText(QStringLiteral("50")); // inches
        run.sink.Clear();
        run.app->MainFrame()->OnCommand(ID_CALCULATE);
        QVERIFY2(run.sink.Texts().isEmpty(), qPrintable(run.sink.Texts().join(QLatin1Char('|'))));
        QCOMPARE(view->RecordList().Tree()->topLevelItem(0)->childCount(), newEntry ? 3 : 2);

        QVERIFY(view->ReportBrowser()->isVisible());
        const QString page = view->ReportBrowser()->toPlainText();
        QVERIFY2(page.contains(testDate), qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("ID: A-1")));
        QVERIFY(!page.contains(QStringLiteral("3/1/2022")));
        QVERIFY2(page.contains(QStringLiteral("50.00 inch")), qPrintable(page));
        run.Close();
    }

    void settingsWrittenAtCloseComeBack()
    {
        QRect geometry;
        int splitter = 0;
        {
            Run run;
            QVERIFY(run.Start());
            run.app->MainFrame()->setGeometry(40, 60, 700, 500);
            CNovaGaugeView *view = run.View();
            view->SetSplitter(380);
            view->LayoutPanes();
            splitter = view->GetSplitter();
            QComboBox *combo = view->RecordList().StandardCombo();
            combo->setCurrentIndex(1);
            emit combo->activated(1);
            QCOMPARE(int(run.app->m_calculator.GetChartType()), 2);
            view->RecordList().PercentileCheck()->click();
            geometry = run.app->MainFrame()->geometry();
            run.Close();
        }
        quint32 value = 0;
        QVERIFY(ReadSettingDword(QLatin1String(SettingName::CHARTTYPE), value));
        QCOMPARE(value, 2u);
        QVERIFY(ReadSettingDword(QLatin1String(SettingName::SHOWPERC), value));
        QCOMPARE(value, 1u);
        QVERIFY(ReadSettingDword(QLatin1String(SettingName::WinSplit), value));
        QCOMPARE(int(SettingHighWord(value)), splitter);

        Run next;
        QVERIFY(next.Start());
        QCOMPARE(next.app->MainFrame()->geometry(), geometry);
        QCOMPARE(next.View()->GetSplitter(), splitter);
        QCOMPARE(int(next.app->m_calculator.GetChartType()), 2);
        QCOMPARE(next.View()->RecordList().StandardCombo()->currentData().toInt(), 2);
        QVERIFY(next.View()->RecordList().PercentileCheck()->isChecked());
        next.Close();
    }

    void firstStartWithoutChoiceAsksAndStaysUnconnected()
    {
        // The old sandbox goes first: ending after the new one began, it would restore the
        // real data folder under the new one.
        m_sandbox.reset();
        m_sandbox = std::make_unique<CSettingsSandbox>();
        Run run;
        QVERIFY(run.Start());
        QCOMPARE(run.dialogs, 1);
        QVERIFY(!run.app->m_database.IsOpen());
        // The defaults (10, 10, 1024 x 780), bounded by the largest window the screen allows.
        const QSize screen = QGuiApplication::primaryScreen()->availableVirtualSize();
        const QRect expected =
            CMainFrameState::Placement(true, kDefaultWinPos, true, kDefaultWinSize, screen.width(), screen.height());
        const QRect actual = run.app->MainFrame()->geometry();
        QCOMPARE(actual.size(), expected.size());
        // The platform keeps the window frame on the screen, which may move the window by the
        // frame's width.
        const QRect frame = run.app->MainFrame()->frameGeometry();
        QCOMPARE(actual.x(), std::max(expected.x(), actual.x() - frame.x()));
        QCOMPARE(actual.y(), std::max(expected.y(), actual.y() - frame.y()));
        // Every menu command runs without a database and without crashing.
        run.View()->m_runAnalyzer = [](CRiskAnalysisDlg &) {};
        bool filterShown = false;
        run.View()->m_runFilterDialog = [&filterShown](CFilterDlg &) {
            filterShown = true;
            return false;
        };
        for (int command : {ID_RECORD_FIRST, ID_RECORD_NEXT, ID_DELETE, ID_DELETE_ALL, ID_REFRESH, ID_FILTER,
                            ID_TOGGLE_FILTER, ID_CONVERSION, ID_ANALYZER, ID_CALCULATE, ID_ADD_ENTRY, ID_ADD_RECORD}) {
            run.app->MainFrame()->OnCommand(command);
        }
        QVERIFY(run.sink.Texts().contains(QStringLiteral("Please connect to a database.")));
        QVERIFY(filterShown);
        run.Close();
    }

private:
    std::unique_ptr<CSettingsSandbox> m_sandbox;
    QString m_dbPath;
};

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
