// The record list owns the person and entry items; the entry pane and the "Standard Growth
// Chart" tab only point to them. After every command that frees items (deletes, refresh,
// import, a new connection) neither may still point to a freed one, and the tab's controls
// and the plot tab keep working on what is left.
#include "tst_endtoend_fixture.h"

#include "panes/GraphWnd.h"
#include "panes/PlotWndFrm.h"
#include "records/list/DataDlg.h"
#include "records/PersonItemData.h"
#include "records/VxTreeListCtrl.h"
#include "shell/frame/EntryPaneLink.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/NovaGaugeApp.h"
#include "shell/frame/NovaGaugeView.h"
#include "shell/KpTaskbar.h"
#include "shell/MessageSink.h"
#include "shell/PasswordStore.h"
#include "shell/ProgramMessages.h"
#include "shell/SettingsSandbox.h"
#include "shell/SettingsStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSet>
#include <QtTest>

namespace {
// The persons the record tree holds now.
QSet<const CPersonItemData *> LivePersons(CDataDlg &list)
{
    QSet<const CPersonItemData *> live;
    CVxTreeListCtrl *tree = list.Tree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (CItemData *item = CVxTreeListCtrl::ItemOf(tree->topLevelItem(i)); item && item->IsPerson())
            live.insert(static_cast<const CPersonItemData *>(item));
    return live;
}

// Selects the top-level node of the person with `firstName` (the list moves on to its first entry).
bool SelectPerson(CDataDlg &list, const QString &firstName)
{
    CVxTreeListCtrl *tree = list.Tree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *node = tree->topLevelItem(i);
        if (CItemData *item = CVxTreeListCtrl::ItemOf(node); item && item->GetFirstName() == firstName) {
            tree->setCurrentItem(node);
            return true;
        }
    }
    return false;
}
} // namespace

class TestViewItems : public QObject
{
    Q_OBJECT
private slots:
    void panesLetGoOfFreedItems_data()
    {
        QTest::addColumn<QString>("person");
        QTest::addColumn<int>("command"); // a command of the view, or 0 for UWM_DELETEALLRECORDS
        QTest::addColumn<int>("persons"); // left in the list
        QTest::addColumn<bool>("keepsPerson"); // the tab still shows the person shown before

        QTest::newRow("delete one of two entries") << "Anna" << int(ID_DELETE) << 2 << true;
        QTest::newRow("delete the only entry") << "Ben" << int(ID_DELETE) << 1 << false;
        QTest::newRow("delete all entries of the person") << "Anna" << int(ID_DELETE_ALL) << 1 << false;
        QTest::newRow("refresh") << "Ben" << int(ID_REFRESH) << 2 << false;
        QTest::newRow("connect again") << "Anna" << int(ID_CONNECT) << 2 << false;
        QTest::newRow("export and delete") << "Anna" << 0 << 0 << false;
    }

    void panesLetGoOfFreedItems()
    {
        QFETCH(QString, person);
        QFETCH(int, command);
        QFETCH(int, persons);
        QFETCH(bool, keepsPerson);

        CSettingsSandbox sandbox;
        QString error;
        const QString path = MakeStartupFixture(sandbox.Folder(), &error);
        QVERIFY2(!path.isEmpty(), qPrintable(error));

        CRecordingMessageSink sink;
        CMemoryPasswordStore passwords;
        CNovaGaugeApp app(&sink, &passwords);
        // The connect dialog answers OK with the same file.
        app.m_runConnectDialog = [](CLoginDlgState &) { return int(IDOK); };
        QVERIFY(app.InitInstance({QStringLiteral("NovaGauge")}));
        CMainFrame *frame = app.MainFrame();
        CNovaGaugeView *view = frame->View();
        QVERIFY(QTest::qWaitFor([view] { return view->IsStartupDone(); }, 5000));
        CDataDlg &list = view->RecordList();
        CGraphWnd &graph = view->GraphPane();

        QVERIFY(SelectPerson(list, person));
        view->TabBar()->SetCurSel(2);
        CPersonItemData *shown = graph.GetPerson();
        QVERIFY(shown);
        QCOMPARE(shown->GetFirstName(), person);

        sink.Clear();
        sink.QueueAnswer(IDYES);
        if (command)
            frame->OnCommand(command);
        else
            SendProgramMessage(view, UWM_DELETEALLRECORDS, 0, 0);

        const QSet<const CPersonItemData *> live = LivePersons(list);
        QCOMPARE(int(live.size()), persons);
        // Neither the tab nor the entry pane may point to a person the list no longer holds.
        QVERIFY(!graph.GetPerson() || live.contains(graph.GetPerson()));
        QVERIFY(!view->EntryPane()->GetCurrentPerson() || live.contains(view->EntryPane()->GetCurrentPerson()));
        QCOMPARE(graph.GetPerson() == shown, keepsPerson);

        // The tab's controls plot what it holds (a chart without points when nothing).
        graph.ShowPercentileBox()->click();
        graph.ChartList()->setCurrentIndex(graph.ChartList()->count() - 1);
        graph.ChartList()->setCurrentIndex(0);
        QVERIFY(!graph.GetPerson() || live.contains(graph.GetPerson()));

        // The other tabs are handed the entry pane's person, which is a live one or none.
        view->TabBar()->SetCurSel(3);
        QCOMPARE(view->PlotPane().RecordCount() > 0, view->EntryPane()->GetCurrentPerson() != nullptr);
        view->TabBar()->SetCurSel(2);
        QCOMPARE(graph.GetPerson(), view->EntryPane()->GetCurrentPerson());
        view->TabBar()->SetCurSel(0);
        frame->close();
    }
};

QTEST_MAIN(TestViewItems)
#include "tst_viewitems.moc"
