// The record list pane on the fixture database: the pane chosen by tab and standard,
// loading persons, selection moving to the first entry, navigation with wrap-around,
// deletes, the contact tab, search, the standard change and the splitter bounds.
#include "tst_endtoend_fixture.h"

#include "GeneralCalculateObj.h"
#include "records/list/DataDlg.h"
#include "records/EntryItemData.h"
#include "records/HybridRecordset.h"
#include "records/PersonItemData.h"
#include "records/VxTreeListCtrl.h"
#include "shell/KpTaskbar.h"
#include "shell/MessageSink.h"
#include "shell/ProgramMessages.h"
#include "shell/SettingsSandbox.h"
#include "shell/SettingsStore.h"
#include "shell/ZovTableListCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QtTest>

// Stands in for the main view: answers UWM_LOADRECORD and records the standard changes.
class CFakeView : public QWidget
{
public:
    int loads = 0;
    int standard = 0;
    CEntryItemData *lastEntry = nullptr;

protected:
    // Program messages arrive as Qt events, so they are caught here before QWidget sees them.
    // Everything else has to go on to QWidget::event, or the view would no longer show, resize or
    // paint.
    bool event(QEvent *event) override
    {
        auto *m = static_cast<CProgramMessageEvent *>(event);
        switch (CProgramMessageEvent::MessageOf(event)) {
        case UWM_LOADRECORD:
            ++loads;
            // The entry is kept as a bare pointer for comparison. It belongs to the record list
            // and must not be used after the list reloads.
            lastEntry = reinterpret_cast<CEntryItemData *>(m->WParam());
            // The answer is written into the event, where the sender can read it after delivery.
            m->SetResult(1);
            return true;
        case UWM_STANDARDCHANGED:
            standard = int(m->LParam());
            return true;
        default:
            return QWidget::event(event);
        }
    }
};

// Qt Test runs the private slots as tests in the order of declaration, with init before and
// cleanup after each one, and again for each data row. The slot ending in _data just supplies the
// rows for the test of the same name.
class TestDataDlg : public QObject
{
    Q_OBJECT
private slots:
    // On tabs 0 and 1 the pane depends on the standard: 1 gives the CDC pane, 2 and 3 a WHO pane,
    // 4 and 5 a special one. Tabs 2 to 5 have one pane each, so a single standard stands for the
    // rest.
    void paneForTabAndStandard_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("standard");
        QTest::addColumn<int>("pane");
        QTest::newRow("growth CDC") << 0 << 1 << int(CDataDlgState::CDC);
        QTest::newRow("growth WHO Canada") << 0 << 3 << int(CDataDlgState::WHO);
        QTest::newRow("growth Down") << 0 << 4 << int(CDataDlgState::Special);
        QTest::newRow("head CDC") << 1 << 1 << int(CDataDlgState::CDCHC);
        QTest::newRow("head WHO") << 1 << 2 << int(CDataDlgState::WHOHC);
        QTest::newRow("head achondroplasia") << 1 << 5 << int(CDataDlgState::SpecialII);
        QTest::newRow("arm any") << 2 << 4 << int(CDataDlgState::WHOII);
        QTest::newRow("milestones any") << 3 << 1 << int(CDataDlgState::MM);
        QTest::newRow("blood pressure any") << 4 << 5 << int(CDataDlgState::WB);
        QTest::newRow("contact") << 5 << 2 << int(CDataDlgState::Contact);
    }
    void paneForTabAndStandard()
    {
        QFETCH(int, tab);
        QFETCH(int, standard);
        QFETCH(int, pane);
        QCOMPARE(int(CDataDlgState::PaneFor(tab, standard)), pane);
    }

    void boundsAndFilterRows()
    {
        // The splitter keeps 50 pixels from either edge: in a height of 600, 10 is raised to 50
        // and 590 lowered to 550.
        QCOMPARE(CDataDlgState::ClampSplitter(10, 600), 50);
        QCOMPARE(CDataDlgState::ClampSplitter(590, 600), 550);
        // A negative position means none is set yet. ComputeLayout takes the variable by reference
        // and writes back the position it used.
        int splitter = -1;
        const auto l = CDataDlgState::ComputeLayout(800, 600, splitter, 80, 90, 200, 150, 300, 70);
        QCOMPARE(splitter, 150);
        // The tree runs from 22 to 146, which is 4 above the splitter at 150, and the content from
        // 199 to 598, which is 2 above the bottom.
        QCOMPARE(l.tree, QRect(0, 22, 800, 124));
        QCOMPARE(l.content, QRect(0, 199, 800, 399));
        // The buttons are placed from the right edge: the list button takes 720 to 800, and the
        // chart button ends at 716, leaving a gap of 4.
        QCOMPARE(l.listView, QRect(720, 154, 80, 20));
        QCOMPARE(l.chartView, QRect(626, 154, 90, 20));
        // Row 2 is the last of three, so the next one wraps to 0. With no row selected (-1) the
        // search also starts at 0.
        QCOMPARE(CDataDlgState::FilterNext(3, 2), 0);
        QCOMPARE(CDataDlgState::FilterNext(3, -1), 0);
        QCOMPARE(CDataDlgState::FilterPrevious(3, 0), 2);
        QCOMPARE(CDataDlgState::FilterPrevious(3, 2), 1);
    }

    void init()
    {
        // The sandbox comes first, as the fixture file is created in its folder and the pane must
        // find the sandbox's settings, not the user's.
        m_sandbox = std::make_unique<CSettingsSandbox>();
        const QString path = m_sandbox->Folder() + QStringLiteral("/fixture.db");
        QString error;
        // A failed check here returns from init, and Qt Test then doesn't run the test itself.
        QVERIFY2(MakeMainWindowFixture(path, &error), qPrintable(error));
        m_db = std::make_unique<CHybridDatabase>();
        m_db->m_bUseDao = 1;
        QVERIFY(m_db->Open(path));
        m_calculator = std::make_unique<CGeneralCalculateObj>();
        m_calculator->SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
        m_view = std::make_unique<CFakeView>();
        m_view->resize(900, 700);
        m_pane = std::make_unique<CDataDlg>(*m_db, *m_calculator, m_sink);
        QVERIFY(m_pane->Create(m_view.get()));
        m_pane->resize(900, 700);
        m_view->show();
    }
    // Tears down in reverse order of use. The pane goes before the view, because a parent widget
    // deletes the children it still has and the unique_ptr would delete the pane again. The
    // sandbox goes last, after the database file in it is closed.
    void cleanup()
    {
        m_pane.reset();
        m_view.reset();
        m_db.reset();
        m_sandbox.reset();
    }

    void selectingAPersonMovesToItsFirstEntry()
    {
        QCOMPARE(m_pane->LoadPersons(), 1);
        CVxTreeListCtrl *tree = m_pane->Tree();
        QCOMPARE(tree->topLevelItemCount(), 2);
        // GoFirst doesn't stop at the person's node but moves on to the first entry below it.
        m_pane->GoFirst();
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0)->child(0));
        // One load, so passing over the person's node sends no message of its own.
        QCOMPARE(m_view->loads, 1);
        // Top-level items carry person data and their children entry data, so the cast depends on
        // the level of the node.
        auto *person = static_cast<CPersonItemData *>(CVxTreeListCtrl::ItemOf(tree->topLevelItem(0)));
        QCOMPARE(person->m_currentEntry, m_view->lastEntry);
        QCOMPARE(m_pane->CurrentPane()->GetTable()->GetItemCount(), 2);
        // The panes' charts read the global calculator's folder and use its members.
        QCOMPARE(m_pane->CurrentPane()->Calculator(), m_calculator.get());
        QCOMPARE(m_pane->CurrentPane()->DataPath(), QStringLiteral(NG_TEST_DATA_DIR "standard/"));
        QVERIFY(m_sink.Texts().isEmpty());
    }

    void navigationWraps()
    {
        m_pane->LoadPersons();
        CVxTreeListCtrl *tree = m_pane->Tree();
        // Last means the last person, again at the first entry. That person has a single entry, so
        // the next step wraps to the top of the list.
        m_pane->GoLast();
        QCOMPARE(tree->currentItem(), tree->topLevelItem(1)->child(0));
        m_pane->GoNext();
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0)->child(0));
        m_pane->GoPrevious();
        QCOMPARE(tree->currentItem(), tree->topLevelItem(1)->child(0));
        // From a person's first entry to the person before, which moves to its first entry.
        m_pane->GoPrevious();
        // The item just above in the tree is the second entry of the person before, but stepping
        // back lands on the first.
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0)->child(0));
    }

    void deletingTheOnlyEntryAsksForThePerson()
    {
        m_pane->LoadPersons();
        CVxTreeListCtrl *tree = m_pane->Tree();
        m_pane->GoLast();
        // A result of 1 means the entry is the person's only one and the person has to be deleted
        // instead. The test calls DeleteSelectedPerson itself, in place of a user who agrees.
        QCOMPARE(m_pane->DeleteSelectedEntry(), 1);
        m_pane->DeleteSelectedPerson();
        QCOMPARE(tree->topLevelItemCount(), 1);
        CHybridRecordset rs(m_db.get());
        // Counts in the database, as an empty tree branch alone wouldn't show that the records
        // went with the person.
        QVERIFY(rs.Open(QStringLiteral("select count(*) from records where personid = 1")));
        QCOMPARE(rs.GetLong(0), 0L);

        // An entry of a person with two goes alone; the person reloads with one.
        m_pane->GoFirst();
        QCOMPARE(m_pane->DeleteSelectedEntry(), 0);
        QCOMPARE(tree->topLevelItem(0)->childCount(), 1);
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0)->child(0));
    }

    void contactTabAndSearch()
    {
        m_pane->LoadPersons();
        // The names are given in another case than the stored ones, so the match has to ignore
        // case.
        m_pane->SelectPersonByName(QStringLiteral("ben"), QStringLiteral("JONES"));
        CVxTreeListCtrl *tree = m_pane->Tree();
        QCOMPARE(tree->currentItem()->parent(), tree->topLevelItem(1));
        m_pane->TabBar()->SetCurSel(5);
        CZovTableListCtrl *contact = m_pane->ContactList();
        QVERIFY(contact->isVisible());
        QCOMPARE(contact->GetItemCount(), 17);
        // Row 16 is the last of the 17, counted from 0.
        QCOMPARE(contact->GetItemText(16, 0), QStringLiteral("Field 10"));
        QCOMPARE(contact->GetItemText(0, 1), QString());
        // The contact tab stays open while the person changes, so the list has to refill itself.
        // The address was blank for the person before, so these texts can't be left over.
        m_pane->SelectPersonByName(QStringLiteral("Anna"), QStringLiteral("Smith"));
        QCOMPARE(contact->GetItemText(0, 1), QStringLiteral("1 Main Street"));
        QCOMPARE(contact->GetItemText(1, 1), QStringLiteral("Springfield"));
    }

    void standardChangeMarksOthersStale()
    {
        m_pane->LoadPersons();
        CVxTreeListCtrl *tree = m_pane->Tree();
        // Visits both persons, so both have been loaded under the old standard before it changes.
        m_pane->GoLast();
        m_pane->GoFirst();
        QComboBox *combo = m_pane->StandardCombo();
        combo->setCurrentIndex(1);
        // QComboBox sends activated for a user's choice but not for setCurrentIndex, so the signal
        // is sent by hand. Index 1 is standard 2.
        emit combo->activated(1);
        QCOMPARE(m_view->standard, 2);
        QCOMPARE(m_pane->GetStandard(), 2);
        auto *first = static_cast<CPersonItemData *>(CVxTreeListCtrl::ItemOf(tree->topLevelItem(0)));
        auto *second = static_cast<CPersonItemData *>(CVxTreeListCtrl::ItemOf(tree->topLevelItem(1)));
        // The selected person is brought up to date at once. The other one is just marked and
        // catches up when it is selected, as the last check shows.
        QCOMPARE(first->m_scoresStale, 0);
        QCOMPARE(second->m_scoresStale, 1);
        QVERIFY(m_pane->CurrentPane() == m_pane->Pane(CDataDlgState::WHO));
        m_pane->GoLast();
        QCOMPARE(second->m_scoresStale, 0);
    }

    void viewButtonsAndSettings()
    {
        m_pane->LoadPersons();
        m_pane->GoFirst();
        m_pane->ListViewButton()->click();
        QCOMPARE(m_pane->IsTableView(), 1);
        QVERIFY(m_pane->CurrentPane()->GetTable()->isVisible());
        m_pane->ChartViewButton()->click();
        QVERIFY(!m_pane->CurrentPane()->GetTable()->isVisible());
        m_pane->PercentileCheck()->click();
        // Destroys the pane before the settings are read, so the values checked are those that
        // outlive it. The reset in cleanup then finds a null pointer and does nothing.
        m_pane.reset();
        quint32 value = 0;
        QVERIFY(ReadSettingDword(QLatin1String(SettingName::SHOWPERC), value));
        QCOMPARE(value, 1u);
        QVERIFY(ReadSettingDword(QLatin1String(SettingName::CHARTTYPE), value));
        QCOMPARE(value, 1u);
    }

    void emptyDatabaseLoadsNothing()
    {
        int paneLoads = 0;
        m_pane->m_onPaneLoaded = [&paneLoads](CGenericDataDlg &, CPersonItemData *) { ++paneLoads; };
        // With persons, a tab change loads the pane shown.
        QCOMPARE(m_pane->LoadPersons(), 1);
        m_pane->TabBar()->SetCurSel(1);
        QVERIFY(paneLoads > 0);

        m_db->ExecuteSQL(QStringLiteral("delete from records"));
        m_db->ExecuteSQL(QStringLiteral("delete from persons"));
        QCOMPARE(m_pane->LoadPersons(), 0);
        QCOMPARE(m_pane->GetTreeItemCount(), 0);
        // The count has to restart here, as the tab change with persons loaded has already raised
        // it.
        paneLoads = 0;
        // Tab 1 is still selected, so both calls are real changes of tab.
        m_pane->TabBar()->SetCurSel(0);
        m_pane->TabBar()->SetCurSel(2);
        m_pane->GoNext();
        m_pane->GoFirst();
        QCOMPARE(paneLoads, 0);
        // A closed database gives the same result as an empty one, not an error.
        m_db->Close();
        QCOMPARE(m_pane->LoadPersons(), 0);
    }

    // An entry saved for a listed person stands where it would after reloading (age order).
    void savedEntryIsInsertedInAgeOrder()
    {
        QCOMPARE(m_pane->LoadPersons(), 1);
        CVxTreeListCtrl *tree = m_pane->Tree();
        m_pane->GoFirst();
        QTreeWidgetItem *personNode = tree->topLevelItem(0);
        auto *person = static_cast<CPersonItemData *>(CVxTreeListCtrl::ItemOf(personNode));
        QCOMPARE(personNode->childCount(), 2);
        // Works for entry nodes alone, as a top-level node carries a person.
        auto ageOf = [](QTreeWidgetItem *node) {
            return static_cast<CEntryItemData *>(CVxTreeListCtrl::ItemOf(node))->m_age;
        };
        // A new entry between the two loaded ones, as the entry pane would have saved it.
        const double between = (ageOf(personNode->child(0)) + ageOf(personNode->child(1))) / 2;
        // Takes the highest entry number of this person plus one, so the new row can't clash with
        // a loaded one.
        CHybridRecordset ids(m_db.get());
        QVERIFY(ids.Open(QStringLiteral("select max(entryid) from records where personid = %1").arg(person->m_id)));
        const int entryId = int(ids.GetLong(0)) + 1;
        ids.Close();
        m_db->ExecuteSQL(QStringLiteral("insert into records (personid, entryid, test_date, update_date, age, height, "
                                        "weight, sbp, dbp, head_cir, fbt, bhc, fg, tchl, waist, ac, ss, ts, status, "
                                        "notes, smoker, hyper, uimask, unitmask) values (?, ?, '2020-01-01', "
                                        "'2020-01-01', ?, 80, 10, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1, '', 0, "
                                        "3, 256, 0)"),
                         {person->m_id, entryId, between});
        // The row is already in the database and the call passes its numbers, so the pane has to
        // fetch the entry, place it and select it.
        m_pane->OnEntrySaved(person->m_id, entryId, nullptr, person);
        QCOMPARE(personNode->childCount(), 3);
        QCOMPARE(ageOf(tree->currentItem()), between);
        // The mean of the two ages belongs between them, at index 1. QCOMPARE allows doubles a
        // tiny relative difference, so the age needn't come back from the database bit for bit.
        QCOMPARE(ageOf(personNode->child(1)), between);
        // Ages are copied out as values, because LoadPersons rebuilds the tree and the old nodes
        // can't be used after it. That is also why personNode is fetched again below.
        QList<double> shown;
        for (int i = 0; i < personNode->childCount(); ++i)
            shown << ageOf(personNode->child(i));
        // As the loader orders them.
        m_pane->LoadPersons();
        m_pane->GoFirst();
        personNode = tree->topLevelItem(0);
        QList<double> loaded;
        for (int i = 0; i < personNode->childCount(); ++i)
            loaded << ageOf(personNode->child(i));
        QCOMPARE(shown, loaded);
    }

private:
    std::unique_ptr<CSettingsSandbox> m_sandbox;
    std::unique_ptr<CHybridDatabase> m_db;
    std::unique_ptr<CGeneralCalculateObj> m_calculator;
    // Neither init nor cleanup renews the sink, so messages add up from test to test.
    CRecordingMessageSink m_sink;
    std::unique_ptr<CFakeView> m_view;
    std::unique_ptr<CDataDlg> m_pane;
};

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestDataDlg)
#include "tst_datadlg.moc"
