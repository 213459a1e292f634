// Persons and entries read from a records database into items and the record tree, with
// their scores, percentiles, risk and nutrition texts computed by the calculator facade.
#include "test_items_fixture.h"

#include "GeneralCalculateObj.h"
#include "entry/evaluation/HeartRisk.h"
#include "entry/evaluation/NutritionStatusObj.h"
#include "records/EntryItemData.h"
#include "records/EntryScores.h"
#include "records/PersonItemData.h"
#include "records/RecordItemLoader.h"
#include "records/VxTreeListCtrl.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Ages are stored in days. This equals 12 months of 30.4375 days, the month length used elsewhere
// in these tests, so whole years give whole months.
constexpr double DaysPerYear = 365.25;

// GoogleTest builds a new fixture object for each test, so database, calculator and tree start
// fresh every time. The application object is the one thing the tests share.
class ItemsLoading : public ::testing::Test
{
protected:
    // A widget needs an existing QApplication, and m_tree is a widget member. This function runs
    // before the first fixture object is constructed, which SetUp would not. The argument
    // variables are static because QApplication keeps referring to them for as long as it lives.
    static void SetUpTestSuite()
    {
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_items_loading";
            static char *argv[] = {name, nullptr};
            s_app = std::make_unique<QApplication>(argc, argv);
        }
    }
    // Destroys the application if this suite created it; when another one already existed, s_app
    // is empty and nothing happens.
    static void TearDownTestSuite() { s_app.reset(); }

    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so no test runs on a database that did not
        // open.
        ASSERT_TRUE(m_fixture.IsReady()) << m_fixture.Error().toStdString();
        m_calculator.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
        // Seven columns, 0 to 6; the tree text test reads cells up to column 6.
        m_tree.AddColumn(0, QStringLiteral("Name/Status"), 0, 200);
        for (int i = 1; i < 7; ++i)
            m_tree.AddColumn(i, QStringLiteral("c"), 1, 60);
    }

    CEntryItemData *EntryAt(QTreeWidgetItem *person, int index)
    {
        // The cast relies on the children of a person node being entries. The pointer is borrowed
        // and must be fetched again after entries are reloaded.
        return static_cast<CEntryItemData *>(CVxTreeListCtrl::ItemOf(person->child(index)));
    }

    // One entry of person 1 (male, Caucasian), loaded under `standard`.
    CEntryItemData *LoadOne(const CItemsEntryRow &row, int standard, int gender = 1)
    {
        // The person id is fixed at 1, so the row must carry personId 1 and a test can call this
        // once. The checks below are EXPECT because the ASSERT macros need a function that returns
        // void.
        m_fixture.AddPerson(1, QStringLiteral("A"), QStringLiteral("B"), gender);
        m_fixture.AddEntry(row);
        CRecordItemLoader loader(m_fixture.Db(), m_calculator);
        EXPECT_EQ(loader.LoadPersons(m_tree), 1);
        EXPECT_EQ(loader.LoadEntries(m_tree, m_tree.topLevelItem(0), standard), 1);
        return EntryAt(m_tree.topLevelItem(0), 0);
    }

    static std::unique_ptr<QApplication> s_app;
    CItemsFixtureDatabase m_fixture;
    CGeneralCalculateObj m_calculator;
    CVxTreeListCtrl m_tree;
};
std::unique_ptr<QApplication> ItemsLoading::s_app;

TEST_F(ItemsLoading, PersonsInIdOrderWithQuotesAndNonLatinNames)
{
    // Inserted as 7, 2, 4, 9 so that insertion order differs from the id order the loader must
    // give.
    m_fixture.AddPerson(7, QString::fromUtf8("Zoë"), QStringLiteral("O'Neil"), 0, QStringLiteral("Hispanic"));
    m_fixture.AddPerson(2, QString::fromUtf8("Юлия"), QString::fromUtf8("山田 \"Yamada\""), 1);
    m_fixture.AddPerson(4, QString(), QString(), 3);
    // All columns but the id are left out, to test how the loader reads NULL.
    m_fixture.Db().ExecuteSQL(QStringLiteral("insert into persons (personid) values (9)"));

    CRecordItemLoader loader(m_fixture.Db(), m_calculator);
    ASSERT_EQ(loader.LoadPersons(m_tree), 4);
    ASSERT_EQ(m_tree.topLevelItemCount(), 4);
    std::vector<int> ids;
    for (int i = 0; i < 4; ++i)
        ids.push_back(CVxTreeListCtrl::ItemOf(m_tree.topLevelItem(i))->m_id);
    EXPECT_EQ(ids, (std::vector<int>{2, 4, 7, 9}));

    auto *yamada = static_cast<CPersonItemData *>(CVxTreeListCtrl::ItemOf(m_tree.topLevelItem(0)));
    EXPECT_EQ(yamada->GetFirstName(), QString::fromUtf8("Юлия"));
    EXPECT_EQ(m_tree.GetCellText(m_tree.topLevelItem(0), 0), QString::fromUtf8("Юлия 山田 \"Yamada\""));
    EXPECT_EQ(yamada->GetIdentifier(), QStringLiteral("ID-2"));
    EXPECT_EQ(yamada->m_birthday, QDate(2010, 1, 2));
    EXPECT_EQ(yamada->m_gestationalAge, 39.5);
    EXPECT_EQ(yamada->m_fatherHeight, 180.0);
    EXPECT_EQ(yamada->m_motherHeight, 165.0);
    EXPECT_EQ(yamada->m_entriesNotLoaded, 1);
    // A person with neither first nor last name is shown by the id.
    EXPECT_EQ(m_tree.GetCellText(m_tree.topLevelItem(1), 0), QStringLiteral("4"));
    auto *zoe = static_cast<CPersonItemData *>(CVxTreeListCtrl::ItemOf(m_tree.topLevelItem(2)));
    EXPECT_EQ(zoe->GetLastName(), QStringLiteral("O'Neil"));
    EXPECT_EQ(zoe->GetRace(), QStringLiteral("Hispanic"));
    EXPECT_EQ(zoe->m_gender, 0);

    // A row of NULLs reads as the missing values.
    auto *empty = static_cast<CPersonItemData *>(CVxTreeListCtrl::ItemOf(m_tree.topLevelItem(3)));
    // This differs from the 1 that a newly made person item holds, so the loader has to set it for
    // a NULL gender instead of leaving the initial value.
    EXPECT_EQ(empty->m_gender, -1);
    EXPECT_EQ(empty->m_birthday, QDate(1900, 1, 1));
    EXPECT_EQ(empty->m_fatherHeight, -1.0);
    EXPECT_TRUE(empty->GetFirstName().isEmpty());

    // The caller owns the returned item, hence the unique_ptr. An id that is not in the table
    // gives null, as for 8 below.
    std::unique_ptr<CPersonItemData> one(loader.LoadPerson(7));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->GetLastName(), QStringLiteral("O'Neil"));
    EXPECT_EQ(loader.LoadPerson(8), nullptr);
}

TEST_F(ItemsLoading, EntriesInAgeOrderWithEveryColumn)
{
    m_fixture.AddPerson(3, QStringLiteral("Ann"), QStringLiteral("Lee"), 0);
    CItemsEntryRow row;
    row.personId = 3;
    // Entries 0 and 2 share an age and the order is mixed, so both sorting and the rule for equal
    // ages are put to the test.
    const double ages[] = {400, 100, 400, 50};
    for (int i = 0; i < 4; ++i) {
        row.entryId = i;
        row.age = ages[i];
        row.weight = 8 + i;
        row.height = 70 + i;
        // The quote and the SQL words must be stored as plain text. arg replaces %1 alone, so the
        // literal %2 stays and shows that the note is not used as a format string later.
        row.notes = QStringLiteral("note '%1'; DROP TABLE records; %2").arg(i);
        m_fixture.AddEntry(row);
    }
    // The measures all differ from each other, so a column read into the wrong field fails a check
    // below.
    CItemsEntryRow full;
    full.personId = 3;
    full.entryId = 9;
    full.age = 4000;
    full.weight = 30.5;
    full.height = 135.25;
    full.sbp = 104;
    full.dbp = 66;
    full.head = 52.5;
    full.fbt = 1.1;
    full.bhc = 1.3;
    full.fg = 5.2;
    full.tchl = 4.4;
    full.waist = 61;
    full.ac = 20.5;
    full.ss = 7.5;
    full.ts = 9.5;
    full.smoker = 0;
    full.hyper = 1;
    full.uimask = 0x900;
    full.unitmask = 15;
    full.notes = QString::fromUtf8("Größe «gut»");
    m_fixture.AddEntry(full);
    m_fixture.AddPerson(4, QStringLiteral("Other"), QString());
    // Reuses entry id 0, which person 3 also has: entries are told apart by person and entry id
    // together.
    row.personId = 4;
    row.entryId = 0;
    m_fixture.AddEntry(row);

    CRecordItemLoader loader(m_fixture.Db(), m_calculator);
    ASSERT_EQ(loader.LoadPersons(m_tree), 2);
    QTreeWidgetItem *node = m_tree.topLevelItem(0);
    auto *person = static_cast<CPersonItemData *>(CVxTreeListCtrl::ItemOf(node));
    // Set by hand to show that LoadEntries clears it, since freshly loaded entries get fresh
    // scores.
    person->m_scoresStale = 1;
    ASSERT_EQ(loader.LoadEntries(m_tree, node, 1), 5);
    EXPECT_EQ(person->m_entriesNotLoaded, 0);
    EXPECT_EQ(person->m_scoresStale, 0);

    // The list: ascending age, the later-read of equal ages first; the tree: ascending age.
    std::vector<int> listed;
    for (CItemData *item = person->m_next; item; item = item->m_next)
        listed.push_back(static_cast<CEntryItemData *>(item)->m_entryId);
    // By age this is entry 3 (50), 1 (100), 2 and 0 (both 400), 9 (4000). Entry 2 is read after
    // entry 0 and so stands before it.
    EXPECT_EQ(listed, (std::vector<int>{3, 1, 2, 0, 9}));
    ASSERT_EQ(node->childCount(), 5);
    std::vector<double> treeAges;
    for (int i = 0; i < 5; ++i)
        treeAges.push_back(EntryAt(node, i)->GetAge());
    // Ages alone are compared, so the tree's order between the two entries of 400 days is left
    // open.
    EXPECT_EQ(treeAges, (std::vector<double>{50, 100, 400, 400, 4000}));

    // The highest age, 4000 days, puts the fully filled row last, at index 4.
    const CEntryItemData *e = EntryAt(node, 4);
    EXPECT_EQ(e->m_id, 3);
    EXPECT_EQ(e->m_gender, 0);
    EXPECT_EQ(e->m_entryId, 9);
    EXPECT_EQ(e->m_testDate, QDate(2020, 5, 4));
    EXPECT_EQ(e->m_updateDate, QDate(2020, 5, 5));
    EXPECT_EQ(e->GetWeight(), 30.5);
    EXPECT_EQ(e->GetHeight(), 135.25);
    EXPECT_EQ(e->m_systolic, 104);
    EXPECT_EQ(e->m_diastolic, 66);
    EXPECT_EQ(e->m_headCircumference, 52.5);
    EXPECT_EQ(e->m_triglycerides, 1.1);
    EXPECT_EQ(e->m_hdl, 1.3);
    EXPECT_EQ(e->m_glucose, 5.2);
    EXPECT_EQ(e->m_totalCholesterol, 4.4);
    EXPECT_EQ(e->m_waist, 61);
    EXPECT_EQ(e->m_armCircumference, 20.5);
    EXPECT_EQ(e->m_subscapular, 7.5);
    EXPECT_EQ(e->m_triceps, 9.5);
    EXPECT_EQ(e->m_status, 1);
    EXPECT_EQ(e->GetNotes(), QString::fromUtf8("Größe «gut»"));
    EXPECT_EQ(e->m_smoker, 0);
    EXPECT_EQ(e->m_hypertension, 1);
    EXPECT_EQ(e->m_sectionMask, 0x900);
    EXPECT_EQ(e->m_labUnitMask, 15);
    // Index 0 is the youngest entry, age 50, which was written with i = 3.
    EXPECT_EQ(EntryAt(node, 0)->GetNotes(), QStringLiteral("note '3'; DROP TABLE records; %2"));

    // The other person's entries stay unread; the one-entry read finds its row.
    EXPECT_EQ(m_tree.topLevelItem(1)->childCount(), 0);
    // The caller owns this item too. Id 5 below belongs to no row of this person and gives null.
    std::unique_ptr<CEntryItemData> single(loader.LoadEntry(*person, 9, 2));
    ASSERT_TRUE(single);
    EXPECT_EQ(single->m_labUnitMask, 15);
    EXPECT_EQ(loader.LoadEntry(*person, 5, 2), nullptr);

    // Reading all persons' entries at once gives the same.
    ASSERT_EQ(loader.LoadAllEntries(m_tree, 1), 6);
    ASSERT_EQ(node->childCount(), 5);
    EXPECT_EQ(m_tree.topLevelItem(1)->childCount(), 1);
    // The items are taken from the tree again and not through e, because this read has replaced
    // them.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(EntryAt(node, i)->GetAge(), treeAges[size_t(i)]);
    listed.clear();
    for (CItemData *item = person->m_next; item; item = item->m_next)
        listed.push_back(static_cast<CEntryItemData *>(item)->m_entryId);
    EXPECT_EQ(listed, (std::vector<int>{3, 1, 2, 0, 9}));

    // Reading again replaces the entries.
    ASSERT_EQ(loader.LoadEntries(m_tree, node, 2), 5);
    EXPECT_EQ(node->childCount(), 5);
    // The count covers every node inserted so far: two persons, then 5, 6 and 5 entries from the
    // three reads, 18 in all. Removing nodes does not lower it; the tree itself holds 8 at this
    // point.
    EXPECT_EQ(m_tree.GetNodeCount(), 2 + 5 + 6 + 5);
}

TEST_F(ItemsLoading, GrowthScoresFollowTheStandard)
{
    CItemsEntryRow row;
    row.personId = 1;
    row.age = 18 * 30.4375; // 18 months
    row.weight = 11;
    row.height = 82;
    row.head = 47;
    // Type 2 is WHO while the load below asks for standard 1, CDC. The loader therefore has to
    // switch the facade and switch it back.
    m_calculator.SetChartType(2);
    CEntryItemData *cdc = LoadOne(row, 1);
    const double months = 18;
    double z = 0;

    // CDC: no BMI-for-age below 24 months; the facade's chart type is left as it was.
    EXPECT_EQ(m_calculator.GetChartType(), 2u);
    const _TAGResultdata &r = cdc->m_results;
    EXPECT_FALSE(r.Has(RESULT_BMI_Z));
    // The expected scores come from the same facade, so it must be set to CDC before they are
    // asked for.
    m_calculator.SetChartType(1);
    ASSERT_TRUE(r.Has(RESULT_WFA_Z));
    // A return value of 1 means a score was found. The last arguments are the age in months and
    // the sex. Each call overwrites z, so it must be compared before the next one.
    ASSERT_EQ(m_calculator.GetWeightZcodeForAge(z, 11, months, 1), 1);
    EXPECT_DOUBLE_EQ(r.wfaZ, z);
    ASSERT_TRUE(r.Has(RESULT_HFA_Z));
    ASSERT_EQ(m_calculator.GetHeightZcodeForAge(z, 82, months, 1), 1);
    EXPECT_DOUBLE_EQ(r.hfaZ, z);
    ASSERT_TRUE(r.Has(RESULT_HC_Z));
    ASSERT_EQ(m_calculator.GetHCZcodeForAge(z, 47, months, 1), 1);
    EXPECT_DOUBLE_EQ(r.hcZ, z);
    ASSERT_TRUE(r.Has(RESULT_WFH_Z));
    ASSERT_EQ(m_calculator.GetWeightZcodeForHeight(z, 11, 82, months, 1), 1);
    EXPECT_DOUBLE_EQ(r.wfhZ, z);

    // WHO: BMI-for-age is asked at any age.
    m_calculator.SetChartType(1);
    // This time the facade starts on CDC and the load asks for WHO, so restoring is tested in the
    // other direction.
    CVxTreeListCtrl &tree = m_tree;
    CRecordItemLoader loader(m_fixture.Db(), m_calculator);
    ASSERT_EQ(loader.LoadEntries(tree, tree.topLevelItem(0), 2), 1);
    // The second load replaced the entry, so r and cdc are not used from here on.
    const _TAGResultdata &w = EntryAt(tree.topLevelItem(0), 0)->m_results;
    EXPECT_EQ(m_calculator.GetChartType(), 1u);
    m_calculator.SetChartType(2);
    // BMI takes the height in metres: 11 / (0.82 * 0.82) is about 16.36.
    ASSERT_EQ(m_calculator.GetBMIZcodeForAge(z, 11 / (0.82 * 0.82), months, 1), 1);
    ASSERT_TRUE(w.Has(RESULT_BMI_Z));
    EXPECT_DOUBLE_EQ(w.bmiZ, z);
    ASSERT_EQ(m_calculator.GetWeightZcodeForAge(z, 11, months, 1), 1);
    EXPECT_DOUBLE_EQ(w.wfaZ, z);
}

TEST_F(ItemsLoading, MissingMeasuresLeaveTheirScoresOut)
{
    CItemsEntryRow row;
    row.personId = 1;
    row.age = 5 * DaysPerYear;
    row.weight = 18;
    row.height = -1;
    // 0 counts as missing for the head circumference, just like the default -1.
    row.head = 0;
    // Blood pressure is entered here, but its percentile depends on height, so the missing height
    // must leave out both percentiles as well.
    row.sbp = 100;
    row.dbp = 60;
    const _TAGResultdata &r = LoadOne(row, 1)->m_results;
    EXPECT_TRUE(r.Has(RESULT_WFA_Z));
    // Weight-for-age is the one growth score that needs neither height nor head circumference; the
    // rest must have no flag.
    EXPECT_EQ(r.flags & (RESULT_HFA_Z | RESULT_BMI_Z | RESULT_WFH_Z | RESULT_HC_Z | RESULT_SBP | RESULT_DBP), 0u);
    // A score that was left out reads 0, which is also a possible score. Code must therefore test
    // the flag with Has before it uses the number.
    EXPECT_EQ(r.hfaZ, 0);
    EXPECT_EQ(r.sbpPercentile, 0);
}

TEST_F(ItemsLoading, BloodPressureFromWhoUpToTwoYearsThenCdc)
{
    struct Case { double days; bool who; };
    // 730.5 days are exactly 24 months of 30.4375 days, so the limit itself still belongs to WHO.
    // One day more goes to CDC, although all three are loaded under standard 1.
    const Case cases[] = {{730.5, true}, {731.5, false}, {3652.5, false}};
    int entryId = 0;
    m_fixture.AddPerson(1, QStringLiteral("A"), QStringLiteral("B"), 0);
    for (const Case &c : cases) {
        CItemsEntryRow row;
        row.personId = 1;
        row.entryId = entryId++;
        row.age = c.days;
        row.height = c.days < 1000 ? 82 : 138;
        row.weight = c.days < 1000 ? 12 : 32;
        row.sbp = 101;
        row.dbp = 0; // not entered
        m_fixture.AddEntry(row);
    }
    CRecordItemLoader loader(m_fixture.Db(), m_calculator);
    loader.LoadPersons(m_tree);
    ASSERT_EQ(loader.LoadEntries(m_tree, m_tree.topLevelItem(0), 1), 3);
    // The cases are in ascending age, the order of the tree, so index i fits both.
    for (int i = 0; i < 3; ++i) {
        const CEntryItemData *entry = EntryAt(m_tree.topLevelItem(0), i);
        // Days to months to years: 730.5 / 30.4375 / 12 gives 2.
        const double years = entry->GetAge() / 30.4375 / 12;
        const double height = entry->GetHeight();
        // The person's gender 0 is passed to the calculators as 2, while gender 1 stays 1.
        const double who = m_calculator.GetWHOCalObj()->GetSBPPercentile(years, 101, height, 2);
        const double cdc = m_calculator.GetCDCCalObj()->GetSBPPercentile(years, 101, height, 2);
        // Both results must be real percentiles, or the comparison between them would prove
        // nothing.
        ASSERT_GT(who, 0);
        ASSERT_GT(cdc, 0);
        // The members differ in their height z-score, so the routing shows.
        EXPECT_NE(who, cdc) << i;
        ASSERT_TRUE(entry->m_results.Has(RESULT_SBP)) << i;
        EXPECT_DOUBLE_EQ(entry->m_results.sbpPercentile, cases[i].who ? who : cdc) << i;
        EXPECT_FALSE(entry->m_results.Has(RESULT_DBP)) << i;
    }
}

// Exactly one half goes down: 84.5 gives 84, where std::round would give 85. Replacing the
// function with a standard rounding call would change stored percentiles.
TEST(ItemsScores, WaistPercentileRoundsUpOnlyAboveOneHalf)
{
    EXPECT_EQ(RoundWaistPercentile(84.5), 84);
    EXPECT_EQ(RoundWaistPercentile(84.6), 85);
    EXPECT_EQ(RoundWaistPercentile(84.0), 84);
    EXPECT_EQ(RoundWaistPercentile(0.4), 0);
    EXPECT_EQ(RoundWaistPercentile(99.0), 99);
}

TEST_F(ItemsLoading, WaistPercentileUpToEighteenYears)
{
    m_fixture.AddPerson(1, QStringLiteral("A"), QStringLiteral("B"), 1, QStringLiteral("African-American"));
    // One age within the limit and one above it; both rows have a waist, so age alone decides.
    const double ages[] = {10 * DaysPerYear, 19 * DaysPerYear};
    for (int i = 0; i < 2; ++i) {
        CItemsEntryRow row;
        row.personId = 1;
        row.entryId = i;
        row.age = ages[i];
        row.waist = 63.3;
        m_fixture.AddEntry(row);
    }
    CRecordItemLoader loader(m_fixture.Db(), m_calculator);
    loader.LoadPersons(m_tree);
    ASSERT_EQ(loader.LoadEntries(m_tree, m_tree.topLevelItem(0), 1), 2);
    const CEntryItemData *child = EntryAt(m_tree.topLevelItem(0), 0);
    // 10 years are 120 months. The person is African-American and male, passed here as 2 and 1.
    const double p = m_calculator.GetWaistPercentile(63.3, 120, 2, 1);
    ASSERT_GE(p, 0);
    ASSERT_TRUE(child->m_results.Has(RESULT_WAIST));
    // The item keeps the rounded percentile, not the calculator's raw value.
    EXPECT_EQ(child->m_results.waistPercentile, RoundWaistPercentile(p));
    EXPECT_FALSE(EntryAt(m_tree.topLevelItem(0), 1)->m_results.Has(RESULT_WAIST));
}

TEST_F(ItemsLoading, RiskFromTwentyYearsWithDefaultsAndUnits)
{
    m_fixture.AddPerson(1, QStringLiteral("A"), QStringLiteral("B"), 1);
    // smoker and hyper are QVariant so that a case can store NULL as well as a number.
    struct Case { double years; double tchl; double hdl; int unitmask; QVariant smoker; QVariant hyper; };
    // Ordered by age, so case i is also child i of the person node. Mask 6 marks both cholesterols
    // as mmol/L, while mask 0 leaves 230 and 38 as mg/dL.
    const Case cases[] = {
        {19.9, -1, -1, 0, 1, 0},          // too young: no risk
        {20.0, -1, -1, 0, 3, 3},          // defaults 159 and 60; not available counts as no
        {45.0, 5.0, 1.2, 6, 1, 1},        // mmol/L for both cholesterols
        {52.0, 230, 38, 0, QVariant(), QVariant()}, // NULL smoker and treatment count as no
    };
    for (int i = 0; i < 4; ++i) {
        CItemsEntryRow row;
        row.personId = 1;
        row.entryId = i;
        row.age = cases[i].years * DaysPerYear;
        row.sbp = 135;
        row.tchl = cases[i].tchl;
        row.bhc = cases[i].hdl;
        row.unitmask = cases[i].unitmask;
        row.smoker = cases[i].smoker;
        row.hyper = cases[i].hyper;
        m_fixture.AddEntry(row);
    }
    CRecordItemLoader loader(m_fixture.Db(), m_calculator);
    loader.LoadPersons(m_tree);
    ASSERT_EQ(loader.LoadEntries(m_tree, m_tree.topLevelItem(0), 1), 4);
    QTreeWidgetItem *node = m_tree.topLevelItem(0);
    EXPECT_FALSE(EntryAt(node, 0)->m_results.Has(RESULT_RISK));

    // What the loader must hand to the risk function. Cholesterol is in mg/dL after multiplying by
    // 38.7: 5.0 becomes 193.5 and 1.2 becomes 46.44. The first row has the defaults 159 and 60 in
    // place of the missing values.
    const _TAGHeartRiskdata expected[] = {
        {20, 159, 60, 0, 0, 1, 135},
        {45, 5.0 * 38.7, 1.2 * 38.7, 1, 1, 1, 135},
        {52, 230, 38, 0, 0, 1, 135},
    };
    // The first case has no risk and no expected row, so expected[i] belongs to entry i + 1.
    for (int i = 0; i < 3; ++i) {
        // Starts at -1 so that a call that wrote nothing could not pass for a risk of 0.
        int percent = -1;
        HeartRiskPercent(expected[i], percent);
        const _TAGResultdata &r = EntryAt(node, i + 1)->m_results;
        ASSERT_TRUE(r.Has(RESULT_RISK)) << i;
        EXPECT_EQ(r.riskPercent, percent) << i;
    }
}

TEST_F(ItemsLoading, NutritionTextsAndTreeTexts)
{
    CItemsEntryRow row;
    row.personId = 1;
    row.age = 8 * DaysPerYear;
    row.weight = 45;
    row.height = 128;
    CEntryItemData *entry = LoadOne(row, 1, 0);

    // The same evaluation made by hand.
    m_calculator.SetChartType(1);
    CCalculatorZScoreSource<CGeneralCalculateObj> source(m_calculator);
    CNutritionStatusObj status(source);
    status.m_age = row.age;
    status.m_weight = 45;
    status.m_height = 128;
    status.m_headCircumference = -1;
    // The item's own scores are used again, together with their flags as the valid mask. This
    // compares the texts alone; the scores are checked in the growth test.
    status.m_bmiZ = entry->m_results.bmiZ;
    status.m_wfaZ = entry->m_results.wfaZ;
    status.m_hfaZ = entry->m_results.hfaZ;
    status.m_hcZ = entry->m_results.hcZ;
    status.m_wfhZ = entry->m_results.wfhZ;
    status.m_validMask = entry->m_results.flags;
    status.m_sex = 0;
    status.m_standard = 1;
    status.Evaluate();
    // Rules out that the comparisons below pass because both texts are empty.
    EXPECT_FALSE(status.GetStatus().isEmpty());
    EXPECT_EQ(entry->GetStatusText(), status.GetStatus());
    EXPECT_EQ(entry->GetIndicatorText(), status.GetIndicator());
    EXPECT_EQ(entry->GetCutoffText(), status.GetCutoff());
    EXPECT_EQ(entry->GetSummaryText(), status.GetSummary());
    EXPECT_TRUE(entry->GetSummaryText().startsWith(QStringLiteral("Status: ")));

    QTreeWidgetItem *node = m_tree.topLevelItem(0)->child(0);
    // The two units are set differently to show that weight and length follow separate flags.
    m_tree.SetWeightUnit(0);
    m_tree.SetLengthUnit(1);
    // An entry whose status text is empty is shown as Normal.
    EXPECT_EQ(m_tree.GetCellText(node, 0), entry->GetStatusText().isEmpty() ? QStringLiteral("Normal")
                                                                             : entry->GetStatusText());
    // The age column shows years: 8 * 365.25 days give 8.00.
    EXPECT_EQ(m_tree.GetCellText(node, 3), QStringLiteral("8.00"));
    EXPECT_EQ(m_tree.GetCellText(node, 4), QStringLiteral("45.00"));
    // 128 cm / 2.54 gives 50.39 inches.
    EXPECT_EQ(m_tree.GetCellText(node, 5), QStringLiteral("50.39"));
    // BMI stays in kilograms per square metre whatever the length unit is: 45 / (1.28 * 1.28) is
    // 27.47.
    EXPECT_EQ(m_tree.GetCellText(node, 6), QStringLiteral("27.47"));
}

TEST_F(ItemsLoading, StaleScoresAreRecomputedUnderTheNewStandard)
{
    CItemsEntryRow row;
    row.personId = 1;
    row.age = 3 * DaysPerYear;
    row.weight = 14;
    row.height = 95;
    CEntryItemData *entry = LoadOne(row, 1);
    // Copied before recomputing, because the new score is written into the same item.
    const double cdcZ = entry->m_results.wfaZ;
    auto *person = static_cast<CPersonItemData *>(CVxTreeListCtrl::ItemOf(m_tree.topLevelItem(0)));
    person->m_scoresStale = 1;
    CRecordItemLoader loader(m_fixture.Db(), m_calculator);
    // Recomputing keeps the existing items, so entry stays valid here, unlike after LoadEntries.
    // The standard is passed in and the stale mark is cleared afterwards.
    loader.RecomputeScores(*person, 2);
    EXPECT_EQ(person->m_scoresStale, 0);
    double whoZ = 0;
    m_calculator.SetChartType(2);
    // Three years of 365.25 days are 36 months.
    ASSERT_EQ(m_calculator.GetWeightZcodeForAge(whoZ, 14, 36, 1), 1);
    EXPECT_DOUBLE_EQ(entry->m_results.wfaZ, whoZ);
    // Shows that the two standards differ for this child; otherwise a recompute that did nothing
    // could pass.
    EXPECT_NE(entry->m_results.wfaZ, cdcZ);
}

TEST_F(ItemsLoading, ChartCommentsAtMostSeven)
{
    CItemsEntryRow row;
    row.personId = 1;
    row.entryId = 2;
    row.age = 100;
    CEntryItemData *entry = LoadOne(row, 1);
    // Nine rows for entry 2, two more than an item holds, with chart ids 1 to 5 and then 1 to 4.
    for (int i = 0; i < 9; ++i)
        m_fixture.Db().ExecuteSQL(QStringLiteral("insert into chart_data (personid, entry_id, chart_id, comment) "
                                                 "values (?, ?, ?, ?)"),
                                  {1, 2, i % 5 + 1, QString::fromUtf8("it's «%1»").arg(i)});
    // The same person and chart id but entry 3, so it must not be read for entry 2.
    m_fixture.Db().ExecuteSQL(QStringLiteral("insert into chart_data (personid, entry_id, chart_id, comment) "
                                             "values (1, 3, 1, 'other entry')"));
    CRecordItemLoader loader(m_fixture.Db(), m_calculator);
    EXPECT_EQ(loader.LoadChartComments(*entry), 7);
    // A second read reports seven again, so the comments from the first one do not take up the
    // room.
    EXPECT_EQ(loader.LoadChartComments(*entry), 7);
    ASSERT_NE(entry->FindChartComment(1), nullptr);
    // Chart id 1 belongs to the rows of i = 0 and i = 5. Comparing just the common start keeps the
    // check free of the order in which rows are read.
    EXPECT_EQ(entry->FindChartComment(1)->comment.left(4), QStringLiteral("it's"));
}

TEST_F(ItemsLoading, ClosedDatabaseReadsNothing)
{
    m_fixture.AddPerson(1, QStringLiteral("A"), QStringLiteral("B"));
    // Never opened. The person added above is in the fixture's database, which this loader does
    // not use.
    CHybridDatabase closed;
    CRecordItemLoader loader(closed, m_calculator);
    // Puts a node in the tree first, to show that LoadPersons empties it even when there is
    // nothing to read.
    m_tree.InsertTreeItem(QStringLiteral("x"), new CPersonItemData);
    EXPECT_EQ(loader.LoadPersons(m_tree), 0);
    EXPECT_EQ(m_tree.topLevelItemCount(), 0);
    EXPECT_EQ(loader.LoadPerson(1), nullptr);
}

} // namespace
