// The nine result panes over one person: the charts each chooses by the current entry's age,
// condition and gender (a table of day boundaries per pane), holders kept while kind and gender
// stay and made anew otherwise, the cells of every table (percentiles through the global
// calculator, the cells that stay empty), and the columns of the special-condition pane
// following the standard.
#include "GeneralCalculateObj.h"
#include "GrowthChartObj.h"
#include "SpecialPlotChartObj.h"
#include "panes/BPTile.h"
#include "panes/CDCDataDlg.h"
#include "panes/CDCDataHCDlg.h"
#include "panes/ChartWrapper.h"
#include "panes/MMDataDlg.h"
#include "panes/SpecialDataDlg.h"
#include "panes/SpecialDataDlgII.h"
#include "panes/WBDataDlg.h"
#include "panes/WHODataDlg.h"
#include "panes/WHODataDlgII.h"
#include "panes/WHODataHCDlg.h"
#include "panes/WaistTile.h"
#include "records/EntryItemData.h"
#include "records/HybridDatabase.h"
#include "records/RecordsSchema.h"
#include "records/PersonItemData.h"
#include "shell/SharedRoutines.h"
#include "shell/ZovTableListCtrl.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <deque>

namespace {

// A person with entries of the given ages in days (ascending), the last one current.
struct Person
{
    CPersonItemData person;
    // A deque, because emplace_back leaves the addresses of earlier elements valid. Those
    // addresses go to AddEntrySortedByAge and into m_currentEntry, and a vector could move the
    // entries while the constructor is still adding to them.
    std::deque<CEntryItemData> entries;
    // The list must hold at least one age, since the constructor ends by taking entries.back().
    // The test date is 1 January 2020 plus the age, so ages and dates run in the same order: 400
    // days gives 4 February 2021.
    Person(int gender, std::initializer_list<int> days)
    {
        // The milestone test inserts its motor_milestones rows under this id, so the two have to
        // change together.
        person.m_id = 7;
        person.m_firstName = QStringLiteral("Mia");
        person.m_lastName = QStringLiteral("Lund");
        person.m_gender = gender;
        // The waist tile test expects this race to come out as race group 3.
        person.m_race = QStringLiteral("Hispanic");
        for (int d : days) {
            CEntryItemData &e = entries.emplace_back();
            e.m_age = d;
            e.m_gender = gender;
            e.m_testDate = QDate(2020, 1, 1).addDays(d);
            AddEntrySortedByAge(&person, &e);
        }
        person.m_currentEntry = &entries.back();
    }
    // Gender is held by the person and again by every entry, so both are changed together to keep
    // them in agreement. A pane shows the change at its next LoadPerson.
    void SetGender(int gender)
    {
        person.m_gender = gender;
        for (CEntryItemData &e : entries)
            e.m_gender = gender;
    }
    // Moves the pointer and nothing else, so the pane has to be loaded again to follow it. The
    // index counts in the order given to the constructor and is not range checked.
    void SetCurrent(int i) { person.m_currentEntry = &entries[std::size_t(i)]; }
};

// A pane of class P created on the global calculator under a standard.
template <typename P>
struct Pane
{
    // The order of these members matters. They are destroyed in reverse, so the pane goes first,
    // while the calculator whose address it was given still exists. A pane that has become a child
    // of the parent also leaves the parent's child list before the parent deletes its children.
    CGeneralCalculateObj calculator;
    QWidget parent;
    P pane;
    // Data path, standard and calculator are in place before Create, because a pane can build
    // itself by the standard: the special-condition pane has 8 columns right after creation under
    // standard 4 and 11 under standard 5.
    explicit Pane(unsigned long standard = 1)
    {
        calculator.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
        calculator.SetChartType(standard);
        pane.SetCalculator(&calculator);
        pane.Create(P::kTemplateId, &parent);
    }
    QString Cell(int row, int column) const { return pane.GetTable()->GetItemText(row, column); }
    // Lists the holder kinds in slot order. An empty slot becomes -1, so a missing holder shows up
    // as a difference in the compared lists instead of a null dereference.
    QList<int> Kinds() const
    {
        QList<int> kinds;
        for (int i = 0; i < pane.GetChartCount(); ++i)
            kinds << (pane.GetChart(i) ? pane.GetChart(i)->GetKind() : -1);
        return kinds;
    }
};

// Marks the library object a holder holds, so that a later load can tell it was kept.
void Mark(CGrowthChartObj *chart)
{
    // Outside a test slot a failing QVERIFY records the failure and returns from this helper only,
    // so the calling test carries on after it.
    QVERIFY(chart);
    chart->SetRecordIdStr(QStringLiteral("kept"));
}
// The mark travels with the object. Comparing addresses alone could mistake a new chart for the
// old one, as the allocator may hand out a freed address again. A null chart counts as not marked.
bool IsMarked(const CGrowthChartObj *chart)
{
    return chart && chart->GetRecordIdStr() == QLatin1String("kept");
}

} // namespace

// A slot with a _data twin runs once for each row of it. The class has no members, and each run
// builds its own Pane and Person, so rows and tests do not depend on one another.
class TestResultPanes : public QObject
{
    Q_OBJECT
private slots:
    // ---------------------------------------------------------------- charts by age

    void whoPaneChartsByAge_data()
    {
        // The age belongs to the current entry. The expected kinds are in slot order: weight, then
        // length or height, then weight-for-length or BMI.
        QTest::addColumn<int>("days");
        QTest::addColumn<QList<int>>("kinds");
        // Each boundary is tried on its last day and on the day after. The limits fit years of
        // 365.25 days cut to whole days: 5 years are 1826.25, so day 1826 still has the younger
        // charts and 1827 the next ones. Likewise 10 years give 3652 and 19 years 6939.
        QTest::newRow("730: weight-for-length") << 730 << QList<int>{23, 19, 26};
        QTest::newRow("731: BMI to 5 years") << 731 << QList<int>{23, 19, 16};
        QTest::newRow("1826: still to 5 years") << 1826 << QList<int>{23, 19, 16};
        QTest::newRow("1827: 5 to 10 and 5 to 19") << 1827 << QList<int>{24, 20, 17};
        QTest::newRow("3652: weight 5 to 10") << 3652 << QList<int>{24, 20, 17};
        // The slots change independently. Weight moves to kind 11 here, while height and BMI keep
        // their 5 to 19 charts until day 6940.
        QTest::newRow("3653: adult weight") << 3653 << QList<int>{11, 20, 17};
        QTest::newRow("6939: 5 to 19 kept") << 6939 << QList<int>{11, 20, 17};
        QTest::newRow("6940: adult tiles") << 6940 << QList<int>{11, 12, 13};
    }
    void whoPaneChartsByAge()
    {
        QFETCH(int, days);
        QFETCH(QList<int>, kinds);
        Pane<CWHODataDlg> p(2);
        QCOMPARE(p.Kinds(), (QList<int>{23, 19, 26})); // a boy of 36 days before any person
        // The first entry lies in the youngest range in every row, so a pane that chose by the
        // first entry would fail all rows past day 730.
        Person person(1, {100, days});
        p.pane.LoadPerson(&person.person, 0, 0);
        QCOMPARE(p.Kinds(), kinds);
        // The table has a row for each entry, whichever of them is current.
        QCOMPARE(p.pane.RowCount(), 2);
        // the charts follow the current entry, not the oldest one
        person.SetCurrent(0);
        p.pane.LoadPerson(&person.person, 0, 0);
        QCOMPARE(p.Kinds(), (QList<int>{23, 19, 26}));
    }

    void specialPaneChartsByAge_data()
    {
        QTest::addColumn<int>("standard");
        QTest::addColumn<int>("days");
        QTest::addColumn<QList<int>>("ids");
        // The same day count as elsewhere: 36 months are 1095.75 days, 18 years 6574.5 and 16
        // years exactly 5844, so the last days covered are 1095, 6574 and 5844.
        QTest::newRow("Down 1095: to 36 months") << 4 << 1095 << QList<int>{33, 33};
        QTest::newRow("Down 1096: 2 to 18 years") << 4 << 1096 << QList<int>{34, 34};
        QTest::newRow("Down 6574") << 4 << 6574 << QList<int>{34, 34};
        QTest::newRow("Down 6575: none") << 4 << 6575 << QList<int>{};
        QTest::newRow("achondroplasia 5844") << 5 << 5844 << QList<int>{39, 36, 38};
        QTest::newRow("achondroplasia 5845: none") << 5 << 5845 << QList<int>{};
    }
    void specialPaneChartsByAge()
    {
        QFETCH(int, standard);
        QFETCH(int, days);
        QFETCH(QList<int>, ids);
        Pane<CSpecialDataDlg> p(standard);
        // This pane starts without charts, unlike the WHO pane, which shows a boy's charts before
        // any person is loaded.
        QCOMPARE(p.pane.GetChartCount(), 0);
        Person person(0, {400, days});
        p.pane.LoadPerson(&person.person, 0, 0);
        QList<int> got;
        for (int i = 0; i < p.pane.GetChartCount(); ++i) {
            got << p.pane.ChartIdAt(i);
            QVERIFY(p.pane.ChartAt(i));
            QCOMPARE(p.pane.ChartAt(i)->GetGender(), 0L);
            // Both entries are plotted, including the one at 400 days, which at 1096 days or later
            // lies in the range of the other Down syndrome chart.
            QCOMPARE(p.pane.ChartAt(i)->GetDataCount(), 2L);
        }
        QCOMPARE(got, ids);
        QCOMPARE(p.pane.RowCount(), 2); // rows even without charts
        // Under Down syndrome both slots carry the same chart id, such as 33 and 33, so the list
        // of ids cannot tell weight from length. The style does.
        if (standard == 4 && !ids.isEmpty()) {
            QCOMPARE(p.pane.ChartAt(0)->GetChartStyle(), 12); // weight tile
            QCOMPARE(p.pane.ChartAt(1)->GetChartStyle(), 10); // length or stature tile
        }
    }

    void specialChartFactory()
    {
        // 35 and 37 are the head charts of the other special-condition pane and are not made by
        // this factory. 0, 32 and 40 are no ids of it either, and for all of these the result is
        // null.
        for (int id : {35, 37, 0, 32, 40})
            QVERIFY2(!CreateSpecialChartObj(id, 0), qPrintable(QString::number(id)));
        QCOMPARE(CreateSpecialChartObj(36, 1)->GetChartStyle(), 8);
        // Here 34 comes with style 10 and 33 with style 12, while the Down syndrome pane shows
        // either id in both styles. A chart's style is therefore not settled by its id alone.
        QCOMPARE(CreateSpecialChartObj(34, 1)->GetChartStyle(), 10);
        QCOMPARE(CreateSpecialChartObj(33, 0)->GetChartStyle(), 12);
    }

    // ---------------------------------------------------------------- holders kept or made anew

    void whoHoldersKeptWhileKindAndGenderStay()
    {
        Pane<CWHODataDlg> p(2);
        // Both ages are at most 730 days, so the third slot starts as weight-for-length and has a
        // boundary to cross later in the test.
        Person person(1, {100, 400});
        p.pane.LoadPerson(&person.person, 0, 0);
        CChartWrapper *held[3] = {p.pane.GetChart(0), p.pane.GetChart(1), p.pane.GetChart(2)};
        for (CChartWrapper *h : held)
            Mark(h->Chart());
        p.pane.LoadPerson(&person.person, 0, 0);
        for (int i = 0; i < 3; ++i) {
            // Holder addresses are compared for the kept case. The marks set above serve the
            // replaced case, where an address may be used again.
            QCOMPARE(p.pane.GetChart(i), held[i]);
            QCOMPARE(p.pane.GetChart(i)->Chart()->GetDataCount(), 2L); // points rebuilt, not added
        }
        // 800 days: weight and length/height stay, weight-for-length becomes BMI
        person.entries[1].m_age = 800;
        // Changing m_age reaches the pane only through a new load. At 800 days slots 0 and 1 still
        // call for kinds 23 and 19, while slot 2 goes from 26 to 16.
        p.pane.LoadPerson(&person.person, 0, 0);
        QCOMPARE(p.pane.GetChart(0), held[0]);
        QCOMPARE(p.pane.GetChart(1), held[1]);
        QCOMPARE(p.pane.GetChart(2)->GetKind(), 16);
        QVERIFY(!IsMarked(p.pane.GetChart(2)->Chart()));
        // another gender: new holders, the girls' curves
        person.SetGender(0);
        // The ages are as before, so the kinds cannot change either, and the gender alone has to
        // bring about the new holders.
        p.pane.LoadPerson(&person.person, 0, 0);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!IsMarked(p.pane.GetChart(i)->Chart()));
            QCOMPARE(p.pane.GetChart(i)->GetGender(), 0);
        }
    }

    void armPaneKeepsItsTilesForTheGender()
    {
        // The default standard is enough here, although the z-scores of this pane come from the
        // WHO references.
        Pane<CWHODataDlgII> p;
        QCOMPARE(p.pane.GetChartCount(), 3); // a boy's tiles from the start
        for (int i = 0; i < 3; ++i)
            Mark(p.pane.Tile(i));
        // The ages lie on both sides of 730 days, where the WHO growth pane changes a chart. These
        // tiles do not go by age, so the marks must survive.
        Person boy(1, {400, 900});
        p.pane.LoadPerson(&boy.person, 0, 0);
        for (int i = 0; i < 3; ++i)
            QVERIFY(IsMarked(p.pane.Tile(i)));
        Person girl(0, {400});
        p.pane.LoadPerson(&girl.person, 0, 0);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!IsMarked(p.pane.Tile(i)));
            QCOMPARE(p.pane.Tile(i)->GetGender(), 0L);
            // The boy had two entries and the girl has one, so a count of 1 also shows that none
            // of his points were carried over.
            QCOMPARE(p.pane.Tile(i)->GetDataCount(), 1L);
        }
    }

    void headPanesHolders()
    {
        // CDC: the waist holder is made once, the head-circumference holder again for a new gender
        Pane<CCDCDataHCDlg> cdc;
        // Slot 0 is the waist holder, kind 9, and slot 1 the head-circumference holder, kind 1.
        // Both exist before a person is loaded.
        QCOMPARE(cdc.Kinds(), (QList<int>{9, 1}));
        CChartWrapper *waist = cdc.pane.GetChart(0);
        CChartWrapper *head = cdc.pane.GetChart(1);
        Person boy(1, {400});
        cdc.pane.LoadPerson(&boy.person, 0, 0);
        QCOMPARE(cdc.pane.GetChart(0), waist);
        QCOMPARE(cdc.pane.GetChart(1), head);
        Person girl(0, {400});
        cdc.pane.LoadPerson(&girl.person, 0, 0);
        QCOMPARE(cdc.pane.GetChart(0), waist);
        QCOMPARE(cdc.pane.GetChart(1)->GetKind(), 1);

        // WHO: both holders made anew, curves included, on every load
        Pane<CWHODataHCDlg> who(2);
        QCOMPARE(who.Kinds(), (QList<int>{9, 18}));
        who.pane.LoadPerson(&boy.person, 0, 0);
        // The mark is set after a first load, as that load replaces the holders made at creation.
        // The second load has the same person, age and gender, so a missing mark can only come
        // from the unconditional rebuild.
        Mark(who.pane.GetChart(1)->Chart());
        who.pane.LoadPerson(&boy.person, 0, 0);
        QVERIFY(!IsMarked(who.pane.GetChart(1)->Chart()));
        QCOMPARE(who.pane.GetChart(1)->Chart()->GetDataCount(), 1L);
    }

    // Switching the standard from Down syndrome to achondroplasia swaps chart 35 for 37.
    void specialHeadChartFollowsTheCondition()
    {
        Pane<CSpecialDataDlgII> p(4);
        QCOMPARE(p.pane.GetChartCount(), 0);
        Person person(1, {300, 700});
        p.pane.LoadPerson(&person.person, 0, 0);
        QCOMPARE(p.pane.HeadChartId(), 35);
        // HeadChartId is what the pane reports, GetChartId what the object itself says it is.
        // Comparing both catches a pane that updates its number but keeps the old chart.
        QCOMPARE(dynamic_cast<CSpecialPlotChartObj *>(p.pane.HeadChart())->GetChartId(), 35);
        CChartWrapper *waist = p.pane.WaistHolder();
        QVERIFY(waist);
        Mark(p.pane.HeadChart());
        p.pane.LoadPerson(&person.person, 0, 0);
        QVERIFY(IsMarked(p.pane.HeadChart())); // same condition and gender: kept
        // Only the calculator is told of the new standard. The pane asks for it during the next
        // LoadPerson, so the swap must not be expected before that call.
        p.calculator.SetChartType(5);
        p.pane.LoadPerson(&person.person, 0, 0);
        QCOMPARE(p.pane.HeadChartId(), 37);
        QCOMPARE(dynamic_cast<CSpecialPlotChartObj *>(p.pane.HeadChart())->GetChartId(), 37);
        QVERIFY(!IsMarked(p.pane.HeadChart()));
        QCOMPARE(p.pane.HeadChart()->GetChartStyle(), 8);
        QCOMPARE(p.pane.HeadChart()->GetDataCount(), 2L);
        // The waist holder does not depend on the condition and outlives the swap of the head
        // chart beside it.
        QCOMPARE(p.pane.WaistHolder(), waist);
        // both halves switch their percentile labels together
        p.pane.ShowPercentileLabels(1);
        QCOMPARE(p.pane.HeadChart()->GetShowPercentileFlag(), 1);
        p.pane.ShowPercentileLabels(0);
        QCOMPARE(p.pane.HeadChart()->GetShowPercentileFlag(), 0);
        // Rectangles are left, top, right, bottom. A page 812 wide is cut at 406, and the two
        // halves share that edge, with the waist on the left and the head chart on the right.
        const auto halves = p.pane.PrintLayout(CQWRect(0, 0, 812, 1138));
        QCOMPARE(halves.size(), std::size_t(2));
        QCOMPARE(halves[0], CQWRect(0, 0, 406, 1138));
        QCOMPARE(halves[1], CQWRect(406, 0, 812, 1138));
    }

    // The waist tile's mode follows the current entry (child to 6570 days), its lines the
    // person's race group; the blood-pressure tiles' range likewise.
    void waistAndPressureTilesByAge_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("child");
        // 6570 is 18 times 365, which puts this limit four days before 6574, the last day of the
        // Down syndrome charts. The two limits are separate and must not be merged.
        QTest::newRow("6570: child") << 6570 << 1;
        QTest::newRow("6571: adult") << 6571 << 0;
    }
    void waistAndPressureTilesByAge()
    {
        QFETCH(int, days);
        QFETCH(int, child);
        // The first entry is a child's in both rows, so in the adult row a mode taken from any
        // entry but the current one would be wrong.
        Person person(0, {3000, days});
        Pane<CCDCDataHCDlg> cdc;
        cdc.pane.LoadPerson(&person.person, 0, 0);
        auto *waist = dynamic_cast<CWaistChartDrawingObj *>(cdc.pane.GetChart(0)->Tile());
        QVERIFY(waist);
        QCOMPARE(waist->GetChildMode(), child);
        QCOMPARE(waist->GetRaceGroup(), 3); // Hispanic
        QCOMPARE(waist->GetGender(), 0);
        // There is a point for each entry, although this test sets no waist on either.
        QCOMPARE(waist->GetDataCount(), 2);

        Pane<CSpecialDataDlgII> special(5);
        special.pane.LoadPerson(&person.person, 0, 0);
        waist = dynamic_cast<CWaistChartDrawingObj *>(special.pane.WaistHolder()->Tile());
        QVERIFY(waist);
        QCOMPARE(waist->GetChildMode(), child);

        Pane<CWBDataDlg> bp;
        bp.pane.LoadPerson(&person.person, 0, 0);
        // The two tiles are of the same class and differ by the systolic flag: slot 0 is systolic,
        // slot 1 diastolic.
        for (int slot = 0; slot < 2; ++slot) {
            auto *tile = dynamic_cast<CBPDrawingObj *>(bp.pane.GetChart(slot)->Tile());
            QVERIFY(tile);
            QCOMPARE(tile->GetChildFlag(), child);
            QCOMPARE(tile->GetSystolicFlag(), slot == 0 ? 1 : 0);
            QCOMPARE(tile->GetDataCount(), 2); // every entry, whatever the range
        }
    }

    // ---------------------------------------------------------------- cells

    void growthCells()
    {
        Pane<CCDCDataDlg> p;
        // The three entries become rows 0 to 2: both measures present, weight without height, and
        // neither measure nor a valid date.
        Person person(1, {2000, 2400, 2800});
        CEntryItemData &both = person.entries[0];
        both.m_weight = 20;
        both.m_height = 110;
        // A z-score counts only when its flag is set. The numbers are chosen by hand, so the cells
        // show that the pane copies them and does not work them out again.
        both.m_results.flags = RESULT_WFA_Z | RESULT_HFA_Z | RESULT_BMI_Z;
        both.m_results.wfaZ = 1.0;
        both.m_results.hfaZ = -0.5;
        both.m_results.bmiZ = 0.25;
        CEntryItemData &weightOnly = person.entries[1];
        weightOnly.m_weight = 21;
        weightOnly.m_results.flags = RESULT_WFA_Z | RESULT_BMI_Z; // no BMI without a height
        // 1 January 1900 stands for a missing date, the same value a NULL date column is read as,
        // so the date cell has to stay empty.
        person.entries[2].m_testDate = QDate(1900, 1, 1);
        // The two ones switch the measures to pounds and inches. With zeros, as in the other
        // tests, the table shows them as entered.
        p.pane.LoadPerson(&person.person, 1, 1);
        QCOMPARE(p.pane.GetTable()->m_nColumnCount, 11);
        // The age column is in years: 2000 days divided by 365.25 is 5.476, shown as 5.48.
        QCOMPARE(p.Cell(0, 0), QStringLiteral("5.48"));
        QCOMPARE(p.Cell(0, 1), DateText(both.m_testDate));
        // 20 kg times 2.20462 is 44.09 pounds, and below 110 cm divided by 2.54 is 43.31 inches.
        QCOMPARE(p.Cell(0, 2), QStringLiteral("44.09")); // pounds
        QCOMPARE(p.Cell(0, 3), QStringLiteral("1.00"));
        // The expected percentile comes from the same calculator the pane uses, so the test checks
        // column and format without repeating the formula.
        QCOMPARE(p.Cell(0, 4), QString::number(p.calculator.GetPercentileFromZ(1.0), 'f', 2));
        QCOMPARE(p.Cell(0, 5), QStringLiteral("43.31")); // inches
        QCOMPARE(p.Cell(0, 7), QString::number(p.calculator.GetPercentileFromZ(-0.5), 'f', 2));
        // BMI stays metric whatever the units of the other columns: 20 / 1.10² = 16.53.
        QCOMPARE(p.Cell(0, 8), QStringLiteral("16.53"));
        QCOMPARE(p.Cell(0, 9), QStringLiteral("0.25"));
        // The BMI flag is set on this entry, yet columns 8 to 10 stay empty, because a BMI needs
        // both weight and height. Columns 5 to 7 are empty for want of the height itself.
        for (int c : {5, 6, 7, 8, 9, 10})
            QCOMPARE(p.Cell(1, c), QString());
        QCOMPARE(p.Cell(2, 1), QString()); // no valid test date
        QCOMPARE(p.Cell(2, 2), QString());
    }

    void headCells_data()
    {
        QTest::addColumn<int>("pane"); // 0 CDC, 1 WHO, 2 special
        QTest::addColumn<int>("percentile");
        QTest::addColumn<QString>("cell");
        QTest::newRow("CDC 57") << 0 << 57 << QStringLiteral("57");
        // The waist flag is set in this row too, so it is the value 0 that leaves the cell empty.
        QTest::newRow("CDC 0: empty") << 0 << 0 << QString();
        QTest::newRow("special 57") << 2 << 57 << QStringLiteral("57");
        QTest::newRow("WHO never shows one") << 1 << 57 << QString();
    }
    void headCells()
    {
        QFETCH(int, pane);
        QFETCH(int, percentile);
        QFETCH(QString, cell);
        Person person(1, {300});
        CEntryItemData &e = person.entries[0];
        e.m_waist = 50;
        e.m_headCircumference = 44;
        e.m_results.flags = RESULT_WAIST | RESULT_HC_Z;
        e.m_results.waistPercentile = percentile;
        e.m_results.hcZ = 0.8;
        // All three panes are built in every row, because their types differ and the row picks one
        // by number through the common base class. Only the picked pane is loaded.
        Pane<CCDCDataHCDlg> cdc;
        Pane<CWHODataHCDlg> who(2);
        Pane<CSpecialDataDlgII> special(4);
        CGenericDataDlg *panes[3] = {&cdc.pane, &who.pane, &special.pane};
        // The percentile is checked against the calculator belonging to the picked pane, as the
        // three run under different standards.
        CGeneralCalculateObj *calculators[3] = {&cdc.calculator, &who.calculator, &special.calculator};
        CGenericDataDlg &p = *panes[pane];
        p.LoadPerson(&person.person, 0, 0);
        CZovTableListCtrl *t = p.GetTable();
        QCOMPARE(t->m_nColumnCount, 7);
        QCOMPARE(t->GetItemText(0, 2), QStringLiteral("50.00"));
        // The percentile is the one column in which the panes differ. Waist, head circumference,
        // its z-score and its percentile are expected alike in all three.
        QCOMPARE(t->GetItemText(0, 3), cell);
        QCOMPARE(t->GetItemText(0, 4), QStringLiteral("44.00"));
        QCOMPARE(t->GetItemText(0, 5), QStringLiteral("0.80"));
        QCOMPARE(t->GetItemText(0, 6), QString::number(calculators[pane]->GetPercentileFromZ(0.8), 'f', 2));
        // a waist of 0 is no waist
        e.m_waist = 0;
        // Cells are filled while loading, so the changed entry shows only after another load. The
        // table pointer taken earlier stays valid across it.
        p.LoadPerson(&person.person, 0, 0);
        QCOMPARE(t->GetItemText(0, 2), QString());
    }

    // Arm circumference and skinfolds: z-scores from the WHO references on the spot; 1 is
    // male, 0 and 3 female; a measure of 0 or less leaves its three cells empty.
    void armAndSkinfoldCells_data()
    {
        QTest::addColumn<int>("gender");
        // The calculator's sex code is not the entry's gender: female is 2 here and 0 in the
        // entry. An unknown gender, 3, is worked out as female.
        QTest::addColumn<int>("asSex");
        QTest::newRow("male") << 1 << 1;
        QTest::newRow("female 0") << 0 << 2;
        QTest::newRow("unknown 3") << 3 << 2;
    }
    void armAndSkinfoldCells()
    {
        QFETCH(int, gender);
        QFETCH(int, asSex);
        Pane<CWHODataDlgII> p;
        Person person(gender, {700, 900});
        CEntryItemData &e = person.entries[0];
        e.m_armCircumference = 15.2;
        e.m_subscapular = 0;
        e.m_triceps = 9.1;
        // The values -1 and 0 cover both sides of the rule that a measure must be above 0. In the
        // first entry the subscapular value of 0 tests it between two measures that are present.
        CEntryItemData &none = person.entries[1];
        none.m_armCircumference = -1;
        none.m_subscapular = -1;
        none.m_triceps = 0;
        p.pane.LoadPerson(&person.person, 0, 0);
        QCOMPARE(p.pane.GetTable()->m_nColumnCount, 11);
        // A month is 365.25 / 12 = 30.4375 days, so 700 days are about 23.00 months. The fraction
        // must be kept, since the z-score depends on the exact age.
        const double months = 700 / 30.4375;
        double ac = 0, ts = 0, other = 0;
        QVERIFY(p.calculator.GetACZcodeForAge(ac, 15.2, months, asSex));
        QVERIFY(p.calculator.GetTSZcodeForAge(ts, 9.1, months, asSex));
        QVERIFY(p.calculator.GetACZcodeForAge(other, 15.2, months, asSex == 1 ? 2 : 1));
        QVERIFY(qAbs(ac - other) > 0.01); // the sexes differ, so the cells show which was used
        QCOMPARE(p.Cell(0, 2), QStringLiteral("15.20"));
        QCOMPARE(p.Cell(0, 3), QString::number(ac, 'f', 2));
        QCOMPARE(p.Cell(0, 4), QString::number(p.calculator.GetPercentileFromZ(ac), 'f', 2));
        for (int c : {5, 6, 7})
            QCOMPARE(p.Cell(0, c), QString());
        QCOMPARE(p.Cell(0, 8), QStringLiteral("9.10"));
        QCOMPARE(p.Cell(0, 9), QString::number(ts, 'f', 2));
        for (int c = 2; c <= 10; ++c)
            QCOMPARE(p.Cell(1, c), QString());
        // each tile keeps its own measure
        QCOMPARE(p.pane.Tile(0)->GetArmCir(0), 15.2f);
        QCOMPARE(p.pane.Tile(2)->GetTricepsSkinfold(0), 9.1f);
        // Tile 1 received a subscapular value of 0 and reads back -1, so a measure that is absent
        // is passed on as -1 rather than as a point at 0.
        QCOMPARE(p.pane.Tile(1)->GetHeight(0), -1.0f);
    }

    void bloodPressureCells_data()
    {
        QTest::addColumn<int>("systolic");
        QTest::addColumn<double>("percentile");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("pressureCell");
        QTest::addColumn<QString>("percentileCell");
        // The percentile is cut, not rounded: 42.7 is shown as 42%, and the diastolic 75.9 further
        // down as 75%.
        QTest::newRow("42.7") << 112 << 42.7 << true << QStringLiteral("112") << QStringLiteral("42%");
        // A percentile must be above 0.5 to count at all. 0.6 passes that test but is cut to 0,
        // and a 0 leaves the cell empty, so the two rows reach the same empty cell by different
        // rules.
        QTest::newRow("0.5 is none") << 100 << 0.5 << true << QStringLiteral("100") << QString();
        QTest::newRow("0.6 truncates to 0") << 100 << 0.6 << true << QStringLiteral("100") << QString();
        QTest::newRow("flag clear") << 100 << 42.7 << false << QStringLiteral("100") << QString();
        QTest::newRow("no pressure") << 0 << 0.0 << false << QString() << QString();
    }
    void bloodPressureCells()
    {
        QFETCH(int, systolic);
        QFETCH(double, percentile);
        QFETCH(bool, present);
        QFETCH(QString, pressureCell);
        QFETCH(QString, percentileCell);
        Pane<CWBDataDlg> p;
        QCOMPARE(p.pane.GetTable()->m_nColumnCount, 6);
        QCOMPARE(p.pane.GetChartCount(), 2);
        Person person(1, {3000});
        CEntryItemData &e = person.entries[0];
        e.m_systolic = systolic;
        e.m_diastolic = 70;
        // The diastolic flag stays set in every row, so columns 4 and 5 show that a missing
        // systolic result does not affect its neighbour.
        e.m_results.flags = (present ? int(RESULT_SBP) : 0) | RESULT_DBP;
        e.m_results.sbpPercentile = percentile;
        e.m_results.dbpPercentile = 75.9;
        p.pane.LoadPerson(&person.person, 0, 0);
        QCOMPARE(p.Cell(0, 2), pressureCell);
        QCOMPARE(p.Cell(0, 3), percentileCell);
        QCOMPARE(p.Cell(0, 4), QStringLiteral("70"));
        QCOMPARE(p.Cell(0, 5), QStringLiteral("75%"));
        // the tile gets the pressure and the percentile it labels (0.6 is labelled, 0.5 is none)
        const _TAGQWCommentdata *point = p.pane.GetChart(0)->Tile()->GetData(0);
        QVERIFY(point);
        QCOMPARE(point->dHeight, float(systolic));
        // The tile stores the percentile as a float, and 42.7 has no exact float. The expected
        // value therefore goes through float as well before it is compared as a double. Anything
        // at 0.5 or below, or without its flag, arrives as -1.
        QCOMPARE(double(point->dWeight), present && percentile > 0.5 ? double(float(percentile)) : -1.0);
        QCOMPARE(p.pane.GetChart(1)->Tile()->GetData(0)->dHeight, 70.0f);
    }

    // The special-condition pane's BMI columns follow the standard in force: none can be left
    // that could never be filled.
    void specialColumnsFollowTheStandard()
    {
        Pane<CSpecialDataDlg> p(5);
        CZovTableListCtrl *t = p.pane.GetTable();
        QCOMPARE(t->m_nColumnCount, 11);
        // At 1500 days both conditions have charts, so only the standard differs between the loads
        // below.
        Person person(1, {1500});
        CEntryItemData &e = person.entries[0];
        e.m_weight = 12;
        e.m_height = 85;
        e.m_results.flags = RESULT_WFA_Z | RESULT_BMI_Z;
        e.m_results.bmiZ = 0.4;
        p.pane.LoadPerson(&person.person, 0, 0);
        // 12 / 0.85² = 16.609, shown as 16.61.
        QCOMPARE(p.Cell(0, 8), QStringLiteral("16.61"));
        QCOMPARE(p.Cell(0, 9), QStringLiteral("0.40"));

        p.calculator.SetChartType(4);
        p.pane.LoadPerson(&person.person, 0, 0);
        // The three BMI columns, 8 to 10, are gone, which leaves 8. The control's own count and
        // the header are checked separately, because they have to shrink together.
        QCOMPARE(t->m_nColumnCount, 8);
        QCOMPARE(t->GetHeaderColumnCount(), 8);
        QCOMPARE(t->headerItem()->text(7), QStringLiteral("HT percentile"));
        // Asking for a cell in a removed column gives an empty text.
        QCOMPARE(p.Cell(0, 8), QString());

        p.calculator.SetChartType(5);
        p.pane.LoadPerson(&person.person, 0, 0);
        // The columns come back with their headings and are filled again in the same load, so the
        // pane can go between the two standards any number of times.
        QCOMPARE(t->m_nColumnCount, 11);
        QCOMPARE(t->headerItem()->text(10), QStringLiteral("BMI percentile"));
        QCOMPARE(p.Cell(0, 8), QStringLiteral("16.61"));

        // a pane made under Down syndrome starts without them
        Pane<CSpecialDataDlg> down(4);
        QCOMPARE(down.pane.GetTable()->m_nColumnCount, 8);
    }

    // The milestone pane reads the person's first motor_milestones row, whichever entry is
    // selected; a closed database or a failing query leaves the ages cleared.
    void milestonesFromTheDatabase()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("records.db"));
        QString error;
        QVERIFY2(CreateDatabaseFile(path, SchemaScriptPath(QStringLiteral(NG_TEST_PROGRAM_DIR)), &error),
                 qPrintable(error));
        CHybridDatabase db;
        db.m_bUseDao = 1;
        QVERIFY(db.Open(path));
        const QString insert = QStringLiteral("insert into motor_milestones (personid, Sitting_without_support, "
                                              "Standing_with_assistance, Hands_knees_crawling, "
                                              "Walking_with_assistance, Standing_alone, Walking_alone) values "
                                              "(?, ?, ?, ?, ?, ?, ?)");
        // The id is the one every Person gets. The -1.0 for Standing_alone is a stored value that
        // has to reach the tile unchanged, next to five real ages.
        db.ExecuteSQL(insert, {7, 6.5, 8.0, 9.25, 10.0, -1.0, 12.75});
        db.ExecuteSQL(insert, {7, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}); // a second row is never read
        db.ExecuteSQL(insert, {8, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0});

        Pane<CMMDataDlg> p;
        // The table of this pane has no columns, and further down it also has no rows after a
        // load, because milestones belong to the person and not to an entry.
        QCOMPARE(p.pane.GetTable()->GetHeaderColumnCount(), 0);
        // The pane needs its database before LoadPerson, which is where the row is read.
        p.pane.SetDatabase(&db);
        Person person(1, {200, 400});
        p.pane.LoadPerson(&person.person, 0, 0);
        // All of these numbers are exact in binary, so going from double columns to float fields
        // changes none of them.
        const float expected[6] = {6.5f, 8, 9.25f, 10, -1, 12.75f};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(p.pane.Tile().GetMatorMilestone(i), expected[i]);
        person.SetCurrent(0);
        person.SetGender(0);
        p.pane.LoadPerson(&person.person, 0, 0);
        QCOMPARE(p.pane.Tile().GetMatorMilestone(2), 9.25f);
        QCOMPARE(p.pane.RowCount(), 0);
        // The rule colour stays the male one even though the person has just been made female, so
        // this pane does not colour by gender.
        QCOMPARE(p.pane.GetGenderColor(), CGenericDataDlg::kMaleRuleColor);

        // a person without a row: all six cleared
        Person other(1, {300});
        other.person.m_id = 9;
        p.pane.LoadPerson(&other.person, 0, 0);
        QCOMPARE(p.pane.Tile().GetMatorMilestone(0), -1.0f);

        // a failing query clears them too, and nothing escapes
        p.pane.LoadPerson(&person.person, 0, 0);
        // The load just before fills the tile again, so the -1 found after the table is dropped
        // shows that the failing query cleared it.
        db.ExecuteSQL(QStringLiteral("drop table motor_milestones"));
        p.pane.LoadPerson(&person.person, 0, 0);
        QCOMPARE(p.pane.Tile().GetMatorMilestone(0), -1.0f);

        // no database: cleared and nothing read
        p.pane.SetDatabase(nullptr);
        p.pane.LoadPerson(&person.person, 0, 0);
        QCOMPARE(p.pane.Tile().GetMatorMilestone(5), -1.0f);

        // the tile over the whole pane and the whole page; in List View the table only
        QCOMPARE(p.pane.ScreenLayout(CQWRect(0, 0, 500, 300)), std::vector<CQWRect>{CQWRect(0, 0, 500, 300)});
        QCOMPARE(p.pane.PrintLayout(CQWRect(0, 0, 812, 1138)), std::vector<CQWRect>{CQWRect(0, 0, 812, 1138)});
        p.pane.ShowTable(1);
        QCOMPARE(p.pane.IsTableShown(), 1);
    }

    // Printing draws the charts into the page's quarters (the special-condition head pane into
    // its halves); the BMP is the pane as shown.
    void printedAndSavedThroughTheFrame()
    {
        // Declared first so that it is destroyed last, when the printer and panes that wrote into
        // the directory are gone.
        QTemporaryDir dir;
        Person person(1, {300, 500});
        Pane<CWHODataDlg> who(2);
        who.pane.LoadPerson(&person.person, 0, 0);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("who.pdf")));
        QVERIFY(who.pane.PrintOnPrinter(printer));
        // The page is 812 by 1138, so its quarters are 406 by 569. The charts fill them left to
        // right and then down, and with three charts the lower right one stays free.
        QCOMPARE(who.pane.GetChart(0)->Chart()->GetDrawingRect(), CQWRect(0, 0, 406, 569));
        QCOMPARE(who.pane.GetChart(1)->Chart()->GetDrawingRect(), CQWRect(406, 0, 812, 569));
        QCOMPARE(who.pane.GetChart(2)->Chart()->GetDrawingRect(), CQWRect(0, 569, 406, 1138));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("who.pdf"))).size() > 0);

        Pane<CSpecialDataDlgII> special(4);
        special.pane.LoadPerson(&person.person, 0, 0);
        // The same printer is used again. A new file name is enough to start a separate document.
        printer.setOutputFileName(dir.filePath(QStringLiteral("special.pdf")));
        QVERIFY(special.pane.PrintOnPrinter(printer));
        QCOMPARE(special.pane.WaistHolder()->Tile()->GetDrawingRect(), CQWRect(0, 0, 406, 1138));
        QCOMPARE(special.pane.HeadChart()->GetDrawingRect(), CQWRect(406, 0, 812, 1138));

        // The size is fixed before saving, because the bitmap has the pane's screen layout: 600
        // wide gives two halves of 300.
        special.pane.resize(600, 300);
        const QString bmp = dir.filePath(QStringLiteral("special.bmp"));
        special.pane.SaveBitmap(bmp);
        // 180000 is one byte for each pixel, far more than headers alone, so the file must hold
        // real picture data.
        QVERIFY(QFileInfo(bmp).size() > 600 * 300);
        // Saving has laid the chart out for the screen again, replacing the page rectangle left by
        // printing.
        QCOMPARE(special.pane.HeadChart()->GetDrawingRect(), CQWRect(300, 0, 600, 300));
    }

    // Without a person or a current entry nothing changes.
    void nothingWithoutACurrentEntry()
    {
        Pane<CWHODataDlgII> p;
        Person person(1, {700});
        person.entries[0].m_armCircumference = 15;
        p.pane.LoadPerson(&person.person, 0, 0);
        person.person.m_currentEntry = nullptr;
        // This load and the next return early, so the row and the tile's point from the first load
        // have to be still there. The pane is not cleared.
        p.pane.LoadPerson(&person.person, 0, 0);
        p.pane.LoadPerson(nullptr, 0, 0);
        QCOMPARE(p.pane.RowCount(), 1);
        QCOMPARE(p.pane.Tile(0)->GetDataCount(), 1L);
    }
};

QTEST_MAIN(TestResultPanes)
#include "tst_result_panes.moc"
