// The result panes, the standard-chart pane and the plot pane as the record list and the
// view use them: rows per entry in the chosen units, table and chart view, saving only in
// chart view, the standard and chart lists, and the plot's settings.
#include "GeneralCalculateObj.h"
#include "panes/CDCDataDlg.h"
#include "panes/GraphWnd.h"
#include "panes/MMDataDlg.h"
#include "panes/PlotWndFrm.h"
#include "panes/WBDataDlg.h"
#include "records/EntryItemData.h"
#include "records/PersonItemData.h"
#include "shell/MessageSink.h"
#include "shell/SettingsSandbox.h"
#include "shell/SettingsStore.h"
#include "shell/ZovTableListCtrl.h"

#include <QComboBox>
#include <QPrinter>
#include <QTreeWidget>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A person with two entries linked in age order (the items are owned by the fixture).
struct Person
{
    CPersonItemData person;
    // The person's list and m_currentEntry point at these two members, so a copied Person would
    // still refer to the entries of the one it was copied from.
    CEntryItemData young, old;
    Person()
    {
        person.m_firstName = QStringLiteral("Anna");
        person.m_lastName = QStringLiteral("Smith");
        person.m_gender = 0;
        person.m_birthday = QDate(2015, 1, 10);
        young.m_testDate = QDate(2022, 3, 1);
        // Ages are in days: 10 January 2015 to 1 March 2022 is 2607, and one year more gives 2972
        // for the other entry.
        young.m_age = 2607;
        young.m_weight = 24.0;
        young.m_height = 125.0;
        young.m_systolic = 100;
        // Only the results named in the flags count as present, which is why the height-for-age
        // cell stays empty in the table test.
        young.m_results.flags = RESULT_WFA_Z | RESULT_SBP;
        young.m_results.wfaZ = 0.0;
        young.m_results.sbpPercentile = 42.5;
        // The copy brings along height, systolic and results, so both rows show the same
        // percentile; it is taken before either entry is linked.
        old = young;
        old.m_testDate = QDate(2023, 3, 1);
        old.m_age = 2972;
        old.m_weight = 28.0;
        // The older entry goes in first on purpose: row 0 can show the 2022 visit only if the
        // insertion sorts by age.
        AddEntrySortedByAge(&person, &old);
        AddEntrySortedByAge(&person, &young);
        person.m_currentEntry = &young; // as the record list sets it on selection
    }
};
} // namespace

// Each test builds its own person, parent and pane, so no state passes between them and they can
// run in any order.
class TestPanes : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs this table with the test of the same name and runs that once per row; 24 kg
    // times 2.2046 gives 52.91 pounds.
    void rowsFollowTheUnits_data()
    {
        QTest::addColumn<int>("weightFlag");
        QTest::addColumn<QString>("weight");
        QTest::newRow("kilograms") << 0 << QStringLiteral("24.00");
        QTest::newRow("pounds") << 1 << QStringLiteral("52.91");
    }
    void rowsFollowTheUnits()
    {
        QFETCH(int, weightFlag);
        QFETCH(QString, weight);
        Person p;
        QWidget parent;
        CGeneralCalculateObj calculator;
        calculator.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
        CCDCDataDlg pane;
        pane.SetCalculator(&calculator);
        QVERIFY(pane.Create(CCDCDataDlg::kTemplateId, &parent));
        pane.LoadPerson(&p.person, weightFlag, 0);
        CZovTableListCtrl *table = pane.GetTable();
        QCOMPARE(table->GetItemCount(), 2);
        QCOMPARE(table->GetItemText(0, 1), QStringLiteral("3/1/2022"));
        QCOMPARE(table->GetItemText(0, 2), weight);
        QCOMPARE(table->GetItemText(0, 3), QStringLiteral("0.00"));  // z = 0
        QCOMPARE(table->GetItemText(0, 4), QStringLiteral("50.00")); // its percentile
        QCOMPARE(table->GetItemText(0, 6), QString());               // no height-for-age z
        // A null person leaves the rows already loaded in place instead of emptying the table.
        pane.LoadPerson(nullptr, 0, 0);
        QCOMPARE(table->GetItemCount(), 2);
    }

    void tableAndChartViewAndSaving()
    {
        Person p;
        QTemporaryDir dir;
        QWidget parent;
        parent.resize(400, 300);
        CWBDataDlg pane;
        pane.Create(CWBDataDlg::kTemplateId, &parent);
        pane.setGeometry(0, 0, 400, 300);
        parent.show();
        pane.show();
        pane.LoadPerson(&p.person, 1, 1);
        // Row 1 is the older entry with its copied 42.5, shown without the fraction and not
        // rounded up to 43.
        QCOMPARE(pane.GetTable()->GetItemText(1, 3), QStringLiteral("42%"));
        pane.ShowTable(1);
        QVERIFY(pane.GetTable()->isVisible());
        QCOMPARE(pane.GetTable()->size(), QSize(400, 300));
        const QString path = dir.filePath(QStringLiteral("pane.bmp"));
        pane.SaveBitmap(path);
        QVERIFY(!QFileInfo::exists(path));
        pane.ShowTable(0);
        QVERIFY(!pane.GetTable()->isVisible());
        pane.SaveBitmap(path);
        // A BMP file's two headers take 14 + 40 = 54 bytes, so a larger file also holds pixels.
        QVERIFY(QFileInfo(path).size() > 54);

        CRecordingMessageSink sink;
        CMMDataDlg milestones;
        milestones.SetMessageSink(&sink);
        int asked = 0;
        // The comma expression counts the call, then returns false, which stands for a cancelled
        // dialog.
        milestones.m_askPrinter = [&](QPrinter &) { return ++asked, false; };
        milestones.PrintCharts(); // cancelled: nothing printed, nothing said
        QCOMPARE(asked, 1);
        QVERIFY(sink.Texts().isEmpty());
    }

    void graphPaneStandards()
    {
        // Declared before the pane so that it is destroyed after it; the other way round, the
        // parent would delete a child that lives on the stack.
        QWidget parent;
        CGraphWnd graph;
        QVERIFY(graph.Create(&parent));
        QCOMPARE(graph.GetStandard(), 1);
        QCOMPARE(graph.ChartList()->count(), 12);
        graph.SetStandard(4);
        QCOMPARE(graph.StandardList()->currentData().toInt(), 4);
        QCOMPARE(graph.ChartList()->count(), 6);
        // Moves off entry 0, where a newly filled list starts, so that a needless refill by the
        // next call would show.
        graph.ChartList()->setCurrentIndex(2);
        graph.SetStandard(4); // the current standard: nothing changes
        QCOMPARE(graph.ChartList()->currentIndex(), 2);
        graph.SetUnits(0, 1);
        QCOMPARE(graph.GetLengthUnit(), 0);
        QCOMPARE(graph.GetWeightUnit(), 1);
        Person p;
        graph.SetPerson(&p.person);
        QCOMPARE(graph.GetPerson(), &p.person);
        // The pane keeps the bare pointer and outlives p, which was declared later, so it must let
        // go of the person here.
        graph.SetPerson(nullptr);
    }

    void plotPaneRecordsAndSettings()
    {
        CSettingsSandbox sandbox;
        QTemporaryDir dir;
        // The value is a bit mask over the Y list: 5 = 1 + 4 checks items 0 and 2.
        WriteSettingDword(QLatin1String(SettingName::PLOTGBY), 5);
        Person p;
        {
            QWidget parent;
            CPlotWndFrm plot;
            plot.PlotWindow().SetSettingsFolders(dir.path(), dir.path());
            QVERIFY(plot.Create(&parent));
            QCOMPARE(plot.CheckedMask(), 5u);
            QCOMPARE(plot.SelectedXVariable(), 17); // kDefaultPLOTGBX
            plot.LoadPerson(&p.person);
            QCOMPARE(plot.RecordCount(), 2);
            QVERIFY(plot.PersonText().contains(QStringLiteral("Anna Smith")));
            QVERIFY(plot.PersonText().endsWith(QStringLiteral("F")));
            // Clearing bit 2 and setting bit 3 turns 5 into 5 - 4 + 8 = 9, the value read back
            // below.
            plot.YList()->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
            plot.YList()->topLevelItem(3)->setCheckState(0, Qt::Checked);
        }
        // The inner block has destroyed the pane by now, so the checks see what is left in the
        // settings, not the pane's own state.
        quint32 value = 0;
        QVERIFY(ReadSettingDword(QLatin1String(SettingName::PLOTGBY), value));
        QCOMPARE(value, 9u);
        // The test never writes this setting, so a successful read means the pane stored its
        // default selection itself.
        QVERIFY(ReadSettingDword(QLatin1String(SettingName::PLOTGBX), value));
        QCOMPARE(value, kDefaultPLOTGBX);
    }
};

QTEST_MAIN(TestPanes)
#include "tst_panes.moc"
