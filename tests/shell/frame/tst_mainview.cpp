// The main view's rules: which commands are enabled or ticked, where the splitter and the
// panes go, and the analyzer's risk-factor mask; then the running view's tabs, Delete All
// and the import of a workbook into the fixture database.
#include "tst_endtoend_fixture.h"

#include "exchange/ConverterDlg.h"
#include "exchange/ExportDlg.h"
#include "exchange/ImportExcDlg.h"
#include "exchange/Workbook.h"
#include "records/HybridRecordset.h"
#include "records/list/DataDlg.h"
#include "records/VxTreeListCtrl.h"
#include "shell/frame/EntryPaneLink.h"
#include "shell/KpTaskbar.h"
#include "shell/frame/LoginDlgState.h"
#include "shell/frame/MainFrame.h"
#include "shell/MessageSink.h"
#include "shell/frame/NovaGaugeApp.h"
#include "shell/frame/NovaGaugeView.h"
#include "shell/frame/NovaGaugeViewState.h"
#include "shell/PasswordStore.h"
#include "shell/SettingsSandbox.h"
#include "shell/SettingsStore.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QToolBar>
#include <QtTest>

#include <xlsxwriter.h>

using Inputs = CNovaGaugeViewState::Inputs;
// Tests the main view in two stages. The table-driven tests call static functions of
// CNovaGaugeViewState with plain values, and the metatype declaration lets their Inputs struct
// travel through a test data column. runningView() then starts the whole application on a fixture
// database and drives it with frame commands, while lambdas and a recording message sink stand in
// for the dialogs and message boxes. Its sections share one application and build on each other's
// results, so their order matters.
Q_DECLARE_METATYPE(Inputs)

class TestMainView : public QObject
{
    Q_OBJECT
private slots:
    void enabling_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<Inputs>("in");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("checked");
        // The other input sets differ from this default only in the fields assigned to them, so a
        // row that fails points at the field that decides the command's state.
        Inputs charts;                 // tab 0, chart view
        Inputs tables = charts;
        tables.tableView = 1;
        Inputs report;
        report.tab = 1;
        Inputs reportReady = report;
        reportReady.reportAvailable = 1;
        Inputs plot;
        plot.tab = 3;
        plot.tableView = 1;
        Inputs tree;
        tree.treeItemCount = 3;
        Inputs newPerson;
        newPerson.newPersonMode = 1;
        Inputs filterOn;
        filterOn.filterEnabled = 1;
        filterOn.filterMode = 1;
        QTest::newRow("save on charts") << int(ID_FILE_SAVE) << charts << true << false;
        QTest::newRow("save on tables") << int(ID_FILE_SAVE) << tables << false << false;
        QTest::newRow("print on tables") << int(ID_FILE_PRINT) << tables << false << false;
        QTest::newRow("save without report") << int(ID_FILE_SAVE) << report << false << false;
        QTest::newRow("print with report") << int(ID_FILE_PRINT) << reportReady << true << false;
        QTest::newRow("save on plot") << int(ID_FILE_SAVE) << plot << true << false;
        QTest::newRow("first on empty tree") << int(ID_RECORD_FIRST) << charts << false << false;
        QTest::newRow("last with nodes") << int(ID_RECORD_LAST) << tree << true << false;
        // Uses the default inputs, the same ones that leave First disabled for an empty tree:
        // Delete does not depend on the number of nodes.
        QTest::newRow("delete always") << int(ID_DELETE) << charts << true << false;
        QTest::newRow("add record ticked") << int(ID_ADD_RECORD) << newPerson << true << true;
        QTest::newRow("toggle filter off") << int(ID_TOGGLE_FILTER) << charts << false << false;
        QTest::newRow("toggle filter on") << int(ID_TOGGLE_FILTER) << filterOn << true << true;
    }
    void enabling()
    {
        QFETCH(int, command);
        QFETCH(Inputs, in);
        QFETCH(bool, enabled);
        QFETCH(bool, checked);
        // Starts as the opposite of the expected tick, so the comparison below fails if IsEnabled
        // leaves the output argument unwritten.
        bool ticked = !checked;
        QCOMPARE(CNovaGaugeViewState::IsEnabled(command, in, ticked), enabled);
        QCOMPARE(ticked, checked);
    }

    void splitter_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("expected");
        // Without a stored position the splitter goes to a third of the width if that exceeds the
        // entry width, otherwise to the entry width plus 20. 900 / 3 = 300 is not above 300, which
        // gives 320; in the next row 1500 / 3 = 500 wins.
        QTest::newRow("unset, third not above e") << -1 << 900 << 300 << 320;
        QTest::newRow("unset, third wins") << -1 << 1500 << 300 << 500;
        // A stored 0 counts as unset just like -1, so this row repeats the first result.
        QTest::newRow("stored zero") << 0 << 900 << 300 << 320;
        QTest::newRow("stored kept") << 400 << 900 << 300 << 400;
    }
    void splitter()
    {
        QFETCH(int, stored);
        QFETCH(int, width);
        QFETCH(int, entry);
        QFETCH(int, expected);
        QCOMPARE(CNovaGaugeViewState::LayoutSplitter(stored, width, entry), expected);
    }

    void layoutAndRelease()
    {
        // With the splitter at 320 the tabs start 3 pixels to its right and take the rest of the
        // width, 900 - 323 = 577. The content is inset by 3 on each side below the 25 pixel tab
        // bar: 577 - 6 = 571 wide and 600 - 28 - 3 = 569 high.
        const auto l = CNovaGaugeViewState::ComputeLayout(900, 600, 320, 300, false);
        QCOMPARE(l.header, QRect(10, 10, 300, 110));
        QCOMPARE(l.entry, QRect(10, 130, 300, 460));
        QCOMPARE(l.tabs, QRect(323, 0, 577, 25));
        QCOMPARE(l.content, QRect(326, 28, 571, 569));
        QCOMPARE(l.browser.size(), QSize(0, 0));
        // A released splitter stays at least 50 pixels from either edge: 30 is raised to 50, and
        // 880 is lowered to 900 - 50 = 850.
        QCOMPARE(CNovaGaugeViewState::ReleaseSplitter(30, 900), 50);
        QCOMPARE(CNovaGaugeViewState::ReleaseSplitter(880, 900), 850);
    }

    void analyzerMask_data()
    {
        QTest::addColumn<int>("smoker");
        QTest::addColumn<bool>("hypertension");
        QTest::addColumn<QString>("hdl");
        QTest::addColumn<bool>("mmol");
        QTest::addColumn<bool>("age");
        QTest::addColumn<int>("mask");
        QTest::newRow("nothing") << 3 << false << QString() << false << false << 0;
        // The factors are separate bits combined by OR: smoking and a low HDL give 1 | 4 = 5. The
        // smoker values 0 and 3 in the other rows add nothing.
        QTest::newRow("smoker, low HDL") << 1 << false << QStringLiteral("35") << false << false << 5;
        // The unit flag decides this row: 1.6 mmol/L is about 62 mg/dL and counts as high, while
        // 1.6 read as mg/dL would be very low.
        QTest::newRow("high HDL in mmol/L") << 0 << true << QStringLiteral("1.6") << true << true << (2 | 8 | 32);
        QTest::newRow("middle HDL") << 0 << false << QStringLiteral("50") << false << false << 0;
    }
    void analyzerMask()
    {
        QFETCH(int, smoker);
        QFETCH(bool, hypertension);
        QFETCH(QString, hdl);
        QFETCH(bool, mmol);
        QFETCH(bool, age);
        QFETCH(int, mask);
        QCOMPARE(CNovaGaugeViewState::AnalyzerFactorMask(smoker, hypertension, hdl, mmol, age), mask);
    }

    void runningView()
    {
        // Declared before the application so that it is destroyed after it; the database and the
        // files written below all live in its folder.
        CSettingsSandbox sandbox;
        QString error;
        const QString path = MakeStartupFixture(sandbox.Folder(), &error);
        QVERIFY2(!path.isEmpty(), qPrintable(error));

        CRecordingMessageSink sink;
        CMemoryPasswordStore passwords;
        CNovaGaugeApp app(&sink, &passwords);
        // Answers the connect dialog with Cancel at once, because a modal dialog would block an
        // unattended run.
        app.m_runConnectDialog = [](CLoginDlgState &) { return int(IDCANCEL); };
        QVERIFY(app.InitInstance({QStringLiteral("NovaGauge")}));
        CMainFrame *frame = app.MainFrame();
        CNovaGaugeView *view = frame->View();
        // Startup finishes through the event loop, so the test has to spin it for up to five
        // seconds before it touches the list.
        QVERIFY(QTest::qWaitFor([view] { return view->IsStartupDone(); }, 5000));

        // Toolbar tooltips and the command states the frame shows.
        QStringList tips;
        for (QAction *action : frame->ToolBar()->actions())
            if (!action->isSeparator())
                tips << action->toolTip();
        QCOMPARE(tips, QStringList({"Connect", "Calculate", "New", "Add", "Delete", "Last", "Next", "Previous", "First",
                                    "Search", "Filter", "Toggle Filter", "Save", "Import", "Export", "Print",
                                    "Options"}));
        // Action states are compared only after this refresh; without it they could still reflect
        // the view before the last command or click.
        frame->UpdateCommandUI();
        QVERIFY(frame->Action(ID_FILE_SAVE)->isEnabled());
        view->RecordList().ListViewButton()->click();
        frame->UpdateCommandUI();
        QVERIFY(!frame->Action(ID_FILE_SAVE)->isEnabled());
        QVERIFY(!frame->Action(ID_FILE_PRINT)->isEnabled());
        QVERIFY(frame->Action(ID_RECORD_FIRST)->isEnabled());
        QVERIFY(!frame->Action(ID_TOGGLE_FILTER)->isEnabled());
        QVERIFY(!frame->StatusText().isEmpty());

        // The tabs show one content each.
        for (int tab : {2, 3, 0}) {
            // The sequence ends on tab 0, which leaves the record list in front for the import
            // checks below.
            view->TabBar()->SetCurSel(tab);
            QCOMPARE(view->GraphPane().isVisible(), tab == 2);
            QCOMPARE(view->PlotPane().isVisible(), tab == 3);
            QCOMPARE(view->RecordList().isVisible(), tab == 0);
            QVERIFY(!view->ReportBrowser()->isVisible());
        }
        QCOMPARE(view->PlotPane().RecordCount(), 2);

        // Import: only a workbook, .xls or .xlsx in any case, opens the dialog; the list then
        // shows what it imported.
        sink.Clear();
        QStringList importedFrom;
        view->m_runImportDialog = [&](CImportExcDlg &dialog) {
            importedFrom.append(dialog.State().m_strPath);
            // The dialog never enters its modal loop here, so its initialisation has to be called
            // by hand before the import.
            dialog.OnInitDialog();
            dialog.OnImport();
        };
        QString chosen = QStringLiteral("/tmp/book.csv");
        view->m_askOpenFile = [&](const QString &filter, const QString &) {
            // Returns a path only for the workbook filter; with another filter the view would get
            // an empty string, and the later import would fail the test. `chosen` is captured by
            // reference, so assigning it below changes the next answer.
            return filter == CImportExcDlg::WorkbookFilter() ? chosen : QString();
        };
        frame->OnCommand(ID_IMPORT);
        // The .csv choice must be dropped silently: neither the dialog nor a message may appear.
        QVERIFY(importedFrom.isEmpty());
        QVERIFY(sink.Texts().isEmpty());
        chosen = sandbox.Folder() + QStringLiteral("/visits.XLSX");
        {
            // Row 0 carries the column headings and row 1 a single person, whose last name
            // contains an apostrophe that the import has to cope with. workbook_close writes the
            // file and frees the book, so it must come before the import command.
            const QByteArray name = QFile::encodeName(chosen);
            lxw_workbook *book = workbook_new(name.constData());
            lxw_worksheet *sheet = workbook_add_worksheet(book, "Visits");
            worksheet_write_string(sheet, 0, 0, "First Name", nullptr);
            worksheet_write_string(sheet, 0, 1, "Last Name", nullptr);
            worksheet_write_string(sheet, 0, 2, "Weight", nullptr);
            worksheet_write_string(sheet, 1, 0, "Zoe", nullptr);
            worksheet_write_string(sheet, 1, 1, "O'Neil", nullptr);
            worksheet_write_number(sheet, 1, 2, 21.5, nullptr);
            QCOMPARE(workbook_close(book), LXW_NO_ERROR);
        }
        frame->OnCommand(ID_IMPORT);
        QCOMPARE(importedFrom, QStringList{chosen});
        QCOMPARE(sink.Texts(), QStringList());
        // The two persons of the fixture plus the imported one.
        QCOMPARE(view->RecordList().Tree()->topLevelItemCount(), 3);

        // Export: the save dialog asks for a .xlsx workbook, which the export dialog gets with
        // the view as the answerer of its filter messages; every entry becomes a row.
        sink.Clear();
        QStringList askedExport, opened;
        const QString workbook = sandbox.Folder() + QStringLiteral("/export.xlsx");
        view->m_askSaveFile = [&](const QString &filter, const QString &extension) {
            askedExport << filter << extension;
            return workbook;
        };
        view->m_runExportDialog = [&](CExportDlg &dialog) {
            QCOMPARE(dialog.State().m_strPath, workbook);
            QCOMPARE(dialog.State().m_pOwnerView, static_cast<QObject *>(view));
            dialog.OnInitDialog();
            // Records the path instead of launching a spreadsheet program; it has to be set before
            // the export button is clicked.
            dialog.State().m_openWorkbook = [&](const QString &written) { opened << written; };
            dialog.CheckAllButton()->click();
            dialog.ExportButton()->click();
        };
        frame->OnCommand(ID_EXPORT);
        QCOMPARE(askedExport, QStringList({"Excel Files (*.xlsx)", "xlsx"}));
        QVERIFY2(sink.Texts().isEmpty(), qPrintable(sink.Last()));
        QCOMPARE(opened, QStringList{workbook});
        {
            QString error;
            std::unique_ptr<CWorkbook> book = CWorkbook::Open(workbook, error);
            QVERIFY2(book, qPrintable(error));
            CWorksheet sheet;
            QVERIFY2(book->ReadSheet(QStringLiteral("Sheet1"), sheet, error), qPrintable(error));
            CHybridRecordset rs(&app.m_database);
            rs.Open(QStringLiteral("select count(*) from records"));
            // One heading row plus one row for each record in the database. The expected count
            // comes from a query, so it follows the fixture and the import above.
            QCOMPARE(long(sheet.RowCount()), 1 + rs.GetLong(0));
        }

        // Delete All after a "No" keeps the person; with a new person nothing is asked.
        sink.Clear();
        // The answer must be queued before the command, because the question is asked and answered
        // inside OnCommand.
        sink.QueueAnswer(IDNO);
        frame->OnCommand(ID_DELETE_ALL);
        QCOMPARE(sink.Texts(), QStringList{QStringLiteral("Are you sure you want to permanently delete all entries for "
                                                          "Anna Smith?")});
        QCOMPARE(view->RecordList().Tree()->topLevelItemCount(), 3);
        frame->OnCommand(ID_ADD_RECORD);
        frame->UpdateCommandUI();
        QVERIFY(frame->Action(ID_ADD_RECORD)->isChecked());
        sink.Clear();
        // The view is now in new-person mode, where there is nobody stored to delete, so no answer
        // is queued and the sink must stay empty.
        frame->OnCommand(ID_DELETE_ALL);
        QVERIFY(sink.Texts().isEmpty());

        // Save of tab 2 writes the chosen bitmap.
        const QString bmp = sandbox.Folder() + QStringLiteral("/chart.bmp");
        view->m_askSaveFile = [bmp](const QString &, const QString &) { return bmp; };
        view->TabBar()->SetCurSel(2);
        frame->OnCommand(ID_FILE_SAVE);
        // A missing file has size 0 and also fails here. The usual bitmap headers take 14 + 40 =
        // 54 bytes, so a larger file holds more than headers.
        QVERIFY(QFileInfo(bmp).size() > 54);

        // Conversion: after the dialog's OK the list shows what came in (here the open
        // database merged into itself).
        auto persons = [&app] {
            // Opens a new recordset on each call, so the count after the conversion is read afresh
            // from the database.
            CHybridRecordset rs(&app.m_database);
            rs.Open(QStringLiteral("select count(*) from persons"));
            return rs.GetLong(0);
        };
        const long before = persons();
        int runs = 0;
        view->m_runConverter = [&](CConverterDlg &dialog) {
            ++runs;
            // The source is the same file the application has open. Persons are added, not matched
            // by name, which is why both counts below must double.
            dialog.SourceEdit()->setText(path);
            dialog.ConvertButton()->click();
            return dialog.result() == QDialog::Accepted;
        };
        view->TabBar()->SetCurSel(0);
        sink.Clear();
        frame->OnCommand(ID_CONVERSION);
        QCOMPARE(runs, 1);
        QVERIFY2(sink.Texts().isEmpty(), qPrintable(sink.Last()));
        QCOMPARE(persons(), 2 * before);
        QCOMPARE(long(view->RecordList().Tree()->topLevelItemCount()), 2 * before);
        frame->close();
    }
};

QTEST_MAIN(TestMainView)
#include "tst_mainview.moc"
