// The standard-chart tab without its window: the chart lists and the sex their positions
// tell, how a person is matched to a chart and plotted on it (dates, comments, the measures
// each chart draws), the page and its zoom, scrolling and centring, and the tab's answer to a
// standard or chart that does not exist. Charts come from a recording fake source.
#include "helper_graph.h"

#include "GeneralCalculateObj.h"
#include "panes/GraphWndState.h"
#include "records/HybridDatabase.h"
#include "records/RecordsSchema.h"
#include "shell/SharedRoutines.h"

#include <QTemporaryDir>

#include <map>

#include <gtest/gtest.h>

namespace {

using State = CGraphWndState;

// Keeps order and duplicates, so a comparison also checks that the boys' and girls' entries of a
// chart stand side by side.
std::vector<long> IdsOf(const std::vector<CGraphChartEntry> &entries)
{
    std::vector<long> ids;
    for (const auto &e : entries)
        ids.push_back(e.id);
    return ids;
}

// ------------------------------------------------------------------ chart lists

struct ListCase
{
    const char *name;
    int standard;
    // In list order; a chart with an entry for each sex appears twice, boys first.
    std::vector<long> ids;
    const char *firstText;
    int selected; // -1: nothing selected, no chart made
};

class ChartLists : public ::testing::TestWithParam<ListCase>
{
};

// Checks the static list first, then a state filled with the same standard, which must select and
// load the first chart by itself.
TEST_P(ChartLists, PairBoysAndGirlsAndSelectTheFirstChart)
{
    const ListCase &c = GetParam();
    const auto entries = State::ChartEntries(c.standard);
    EXPECT_EQ(IdsOf(entries), c.ids);
    EXPECT_EQ(entries.front().text, QString::fromLatin1(c.firstText));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QString &text = entries[i].text;
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(text.contains(QStringLiteral("Canda")));
        // This entry names no sex and has no partner, so the rule of even and odd positions is not
        // checked on it.
        if (entries[i].id == State::kMilestoneChartId)
            continue;
        // Both spellings occur in the lists, and the comparison is case-sensitive.
        const bool boys = text.contains(QStringLiteral("Boys")) || text.contains(QStringLiteral("BOYS"));
        const bool girls = text.contains(QStringLiteral("Girls")) || text.contains(QStringLiteral("GIRLS"));
        // The position alone tells the sex: even for boys, odd for girls. An entry inserted
        // without its partner would shift the sex of every entry after it.
        EXPECT_EQ(boys, i % 2 == 0);
        EXPECT_EQ(girls, i % 2 == 1);
    }

    CFakeChartSource source;
    State state(source);
    state.FillChartList(c.standard);
    EXPECT_EQ(state.Selection(), c.selected);
    // With no entry selected the source must not even be asked, and the chart does not count as
    // missing, because none was chosen.
    if (c.selected < 0) {
        EXPECT_EQ(state.Chart(), nullptr);
        EXPECT_FALSE(state.IsChartMissing());
        EXPECT_TRUE(source.asked.empty());
        return;
    }
    ASSERT_NE(state.Chart(), nullptr);
    // One request and no more: filling the list loads the first chart exactly once.
    EXPECT_EQ(source.asked, std::vector<long>{State::FirstChartId(c.standard)});
    // The first entry is at position 0, a boys' position, and chart gender 1 stands for boys.
    EXPECT_EQ(state.Chart()->GetGender(), 1);
}

// Shared by standard 3 and by the two unknown standards, which fall back on the same list.
const std::vector<long> kCanadaIds{19, 19, 20, 20, 21, 21, 22, 22};

INSTANTIATE_TEST_SUITE_P(
    Standards, ChartLists,
    ::testing::Values(
        ListCase{"CDC", 1, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 31, 31},
                 "Birth to 36 months (Boys): Length-for-age and Weight-for-age percentiles", 0},
        ListCase{"WHO",
                 2,
                 {6, 6, 16, 16, 7, 7, 17, 17, 8, 8, 18, 18, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15},
                 "WHO - Weight-for-age BOYS, Birth to 5 years (percentiles)",
                 0},
        ListCase{"Canada", 3, kCanadaIds, "2 to 19 years (BOYS) Canada: BMI-for-age", 0},
        ListCase{"DownSyndrome", 4, {33, 33, 35, 35, 34, 34},
                 "1 to 36 months (Boys): Length-for-age and Weight-for-age percentiles", 0},
        ListCase{"Achondroplasia", 5, {36, 36, 37, 37, 38, 38, 39, 39}, "Birth to 18 years (Boys): Height-for-age", 0},
        // Any other standard has the Canada list, whose entries do not hold its first id 1.
        ListCase{"Unknown", 7, kCanadaIds, "2 to 19 years (BOYS) Canada: BMI-for-age", -1},
        ListCase{"Zero", 0, kCanadaIds, "2 to 19 years (BOYS) Canada: BMI-for-age", -1}),
    [](const auto &info) { return std::string(info.param.name); });

// Twelve pairs fill positions 0 to 23, so the single entry lands on 24. As an even position it
// counts as a boys' one, and the chart is shown with gender 1.
TEST(ChartLists, MilestoneChartStandsAloneAtAnEvenPosition)
{
    const auto who = State::ChartEntries(2);
    ASSERT_EQ(who.size(), 25u);
    EXPECT_EQ(who[24].id, State::kMilestoneChartId);
    EXPECT_EQ(who[24].text, QStringLiteral("WHO - Windows of achievement for six gross motor milestones Reference"));
    EXPECT_TRUE(State::IsBoysPosition(24));
    EXPECT_EQ(std::count_if(who.begin(), who.end(), [](const auto &e) { return e.id == 15; }), 1);
}

TEST(ChartLists, StandardListIsSortedByTextWithTheNumbers)
{
    // Sorted by text, the numbers run 1, 5, 4, 2, 3. A position in this list is therefore not a
    // standard number; the number has to be taken from the entry.
    const std::vector<std::pair<QString, int>> expected{{QStringLiteral("CDC Standard"), 1},
                                                        {QStringLiteral("Charts for Achondroplasia"), 5},
                                                        {QStringLiteral("Charts for Down Syndrome"), 4},
                                                        {QStringLiteral("WHO Standard"), 2},
                                                        {QStringLiteral("WHO Standard(CANADA)"), 3}};
    EXPECT_EQ(State::StandardEntries(), expected);
}

// ------------------------------------------------------------------ matching the person

struct MatchCase
{
    const char *name;
    // The person's code, which differs from the chart's: in the person 1 is male, 0 female and 3
    // unknown, while a chart has 1 for boys and 2 for girls.
    int gender;
    int position;
    bool matches;
};

class GenderMatch : public ::testing::TestWithParam<MatchCase>
{
};

// Choosing a chart plots the person only on a chart of the person's sex.
TEST_P(GenderMatch, PlotsOnlyOnTheChartOfThePersonsSex)
{
    const MatchCase &c = GetParam();
    CFakeChartSource source;
    State state(source);
    state.FillChartList(1);
    CGraphPerson p(c.gender);
    p.WithInfantVisits();
    // Without a person the selection can be put on the position first and the match checked for
    // the case of nobody.
    state.SetPerson(nullptr);
    state.SelectChart(c.position);
    EXPECT_FALSE(state.GenderMatches()); // no person
    state.SetPerson(&p.person);
    // Needed a second time because SetPerson may move the selection to the entry of the person's
    // sex. For the male on position 3 it goes to 2, and this call brings it back to 3, where
    // nothing may be plotted.
    state.SelectChart(c.position);
    EXPECT_EQ(state.GenderMatches(), c.matches);
    EXPECT_EQ(state.Selection(), c.position);
    CGrowthChartObj *chart = state.Chart();
    ASSERT_NE(chart, nullptr);
    // The chart's sex comes from the position and not from the person, so it holds for a mismatch
    // too.
    EXPECT_EQ(chart->GetGender(), c.position % 2 == 0 ? 1 : 2);
    // The helper adds five visits; on a mismatch neither points nor name may reach the chart.
    EXPECT_EQ(chart->GetDataCount(), c.matches ? 5 : 0);
    EXPECT_EQ(chart->GetFirstName(), c.matches ? p.person.m_firstName : QString());
}

// Positions 2 and 3 are the two entries of one chart, 4 and 5 those of the next. The unknown
// gender 3 matches only the girls' entry: whatever is not 1 is treated as a girl here.
INSTANTIATE_TEST_SUITE_P(Genders, GenderMatch,
                         ::testing::Values(MatchCase{"MaleOnBoys", 1, 2, true}, MatchCase{"MaleOnGirls", 1, 3, false},
                                           MatchCase{"FemaleOnBoys", 0, 2, false},
                                           MatchCase{"FemaleOnGirls", 0, 3, true},
                                           MatchCase{"UnknownOnBoys", 3, 4, false},
                                           MatchCase{"UnknownOnGirls", 3, 5, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// The view hands the tab a person of the other sex: the same chart for that sex is shown
// with the person; the milestone chart, which has no girls' entry, is shown without her.
TEST(GenderMatch, AnotherSexTakesTheSameChartForThatSex)
{
    CFakeChartSource source;
    State state(source);
    state.FillChartList(1);
    CGraphPerson girl(0), boy(1);
    girl.WithInfantVisits();
    boy.WithInfantVisits();

    state.SelectChart(2); // boys' chart 2
    // The selection moves from 2 to 3, the girls' entry of the same chart: the id stays 2, and the
    // five visits are plotted on a chart of gender 2.
    state.SetPerson(&girl.person);
    EXPECT_EQ(state.Selection(), 3);
    EXPECT_EQ(state.SelectedId(), 2);
    EXPECT_EQ(state.Chart()->GetGender(), 2);
    EXPECT_EQ(state.Chart()->GetDataCount(), 5);

    // The way back, from the odd position to the even one before it.
    state.SetPerson(&boy.person);
    EXPECT_EQ(state.Selection(), 2);
    EXPECT_EQ(state.Chart()->GetGender(), 1);
    EXPECT_EQ(state.Chart()->GetFirstName(), QStringLiteral("Sam"));

    // Taking the person away keeps the selection but must leave no points or name of the last
    // person on the chart.
    state.SetPerson(nullptr); // no person: the empty chart of the entry
    EXPECT_EQ(state.Selection(), 2);
    EXPECT_EQ(state.Chart()->GetDataCount(), 0);
    EXPECT_EQ(state.Chart()->GetFirstName(), QString());

    state.FillChartList(2);
    state.SelectChart(24);
    // Position 25 does not exist, so the selection stays at 24. The chart is for gender 1 and the
    // girl does not match it, so her name is left out.
    state.SetPerson(&girl.person);
    EXPECT_EQ(state.Selection(), 24);
    EXPECT_EQ(state.Chart()->GetGender(), 1);
    EXPECT_EQ(state.Chart()->GetFirstName(), QString());
}

// ------------------------------------------------------------------ loading and plotting

TEST(Plotting, ChartGetsUnitsSexFolderCurvesAndCalculators)
{
    CFakeChartSource source;
    CGeneralCalculateObj calculator;
    // No folder is given to the state itself, so the chart's folder below must come from this
    // calculator.
    calculator.SetDataPath(QStringLiteral("/program/data/standard/"));
    State state(source);
    state.SetCalculator(&calculator);
    state.SetUnits(0, 1);
    state.FillChartList(4);
    // Position 3 in the list 33, 33, 35, 35, 34, 34 is the girls' entry of chart 35, hence the id
    // and gender 2 below.
    state.SelectChart(3);
    auto *chart = Recording(state.Chart());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->id, 35);
    // Starts at -1, which is not among the units set here, so a GetUnit that wrote nothing would
    // be noticed.
    int length = -1, weight = -1;
    chart->GetUnit(length, weight);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(weight, 1);
    EXPECT_EQ(chart->GetGender(), 2);
    EXPECT_EQ(chart->GetDataPath(), calculator.GetCDCCalObj()->GetDataPath());
    // Filling the list had already loaded another chart. This one is a new object, so its count of
    // 1 covers its own load only.
    EXPECT_EQ(chart->curveLoads, 1);
    EXPECT_EQ(chart->GetCalculateObj(), calculator.GetCDCCalObj());
    EXPECT_EQ(chart->GetWHOCalculateObj(), calculator.GetWHOCalObj());

    // Takes the place of the calculator's folder, but is checked only on the next chart, which
    // SelectChart loads below.
    state.SetDataPath(QStringLiteral("/elsewhere/"));
    state.SetUnits(1, 0); // reaches the chart shown
    // Reads through the pointer taken before SetUnits, so the units must change on the chart in
    // place, without a new one being made.
    chart->GetUnit(length, weight);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(weight, 0);
    state.SelectChart(2);
    EXPECT_EQ(state.Chart()->GetDataPath(), QStringLiteral("/elsewhere/"));
}

TEST(Plotting, PersonsNameParentsAndEntriesInAgeOrder)
{
    CFakeChartSource source;
    State state(source);
    state.FillChartList(1);
    CGraphPerson p(1);
    // The older visit is added first on purpose: the points must follow age, not the order of
    // entry.
    p.Add(730, 12.3, 87.5, 48.5);
    p.Add(0, 3.4, 50, 34.5);
    // Set before the person, so the flag must be remembered and given to the chart when it is
    // plotted.
    state.SetShowPercentile(0);
    state.SetPerson(&p.person);
    auto *chart = Recording(state.Chart());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->GetRecordID(), 42);
    EXPECT_EQ(chart->GetLastName(), QStringLiteral("Rivera"));
    EXPECT_FLOAT_EQ(chart->GetFatherStature(), 180.5f);
    EXPECT_FLOAT_EQ(chart->GetMotherStature(), 165.25f);
    // The 38.7 weeks of the helper's person are cut to whole weeks, not rounded to 39.
    EXPECT_EQ(chart->GetGest(), 38);
    EXPECT_EQ(chart->GetShowPercentileFlag(), 0);
    ASSERT_EQ(chart->GetDataCount(), 2);
    EXPECT_FLOAT_EQ(chart->GetAge(0), 0.0f);
    // Entries hold the age in days and charts take months, at 30.4375 days a month: 730 days are
    // about 23.98 months.
    EXPECT_FLOAT_EQ(chart->GetAge(1), float(730 / 30.4375));
    // The index is the point's place in age order, so the birth visit has 0 although it was added
    // second. Within a point the order is head circumference, height, weight.
    const std::vector<CRecordedValue> expected{{"HeadCir", 0, 34.5f}, {"Height", 0, 50},  {"Weight", 0, 3.4f},
                                               {"HeadCir", 1, 48.5f}, {"Height", 1, 87.5f}, {"Weight", 1, 12.3f}};
    EXPECT_EQ(chart->values, expected);

    // The check box plots again with the flag; the old points go first.
    state.SetShowPercentile(1);
    chart = Recording(state.Chart());
    EXPECT_EQ(chart->GetShowPercentileFlag(), 1);
    EXPECT_EQ(chart->GetDataCount(), 2);
    // Two points with three measures each. Twelve would mean that the first plot had not been
    // removed, since the recorder empties this list only in RemoveAllCommData.
    EXPECT_EQ(chart->values.size(), 6u);
}

struct DateCase
{
    const char *name;
    QDate testDate;
    QDate birthday;
    // An invalid date here means that the chart must get the date value 0.
    QDate expected; // invalid: no date
};

class PointDates : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(PointDates, TestDateElseBirthdayPlusAgeElseNone)
{
    const DateCase &c = GetParam();
    CFakeChartSource source;
    State state(source);
    state.FillChartList(1);
    CGraphPerson p(1);
    p.person.m_birthday = c.birthday;
    // The entry is added without a date, and then the date of the case is written into it. The age
    // of 100 days stays the same in all cases.
    p.Add(100, 5, 60, 40, false).m_testDate = c.testDate;
    state.SetPerson(&p.person);
    CGrowthChartObj *chart = state.Chart();
    ASSERT_EQ(chart->GetDataCount(), 1);
    // The age comes from the entry alone; a missing or replaced date must not change it.
    EXPECT_FLOAT_EQ(chart->GetAge(0), float(100 / 30.4375));
    EXPECT_EQ(chart->GetTestDate(0), c.expected.isValid() ? OleDateFromDate(c.expected) : 0.0);
}

// Dates in 1900 or before count as not entered, for the test date and the birthday alike;
// 1899-12-30 is day zero of OLE dates. The fallback adds the age to the birthday: 10 January 2015
// plus 100 days is 20 April 2015.
INSTANTIATE_TEST_SUITE_P(
    Dates, PointDates,
    ::testing::Values(DateCase{"ValidTestDate", QDate(2016, 3, 4), QDate(2015, 1, 10), QDate(2016, 3, 4)},
                      DateCase{"Year1900UsesBirthday", QDate(1900, 6, 1), QDate(2015, 1, 10), QDate(2015, 4, 20)},
                      DateCase{"NoTestDateUsesBirthday", QDate(1899, 12, 30), QDate(2015, 1, 10), QDate(2015, 4, 20)},
                      DateCase{"NeitherDate", QDate(1899, 12, 30), QDate(1900, 1, 1), QDate()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Plotting, CommentShowsOnlyOnItsOwnChart)
{
    CFakeChartSource source;
    State state(source);
    state.FillChartList(1);
    CGraphPerson p(1);
    CEntryItemData &e = p.Add(200, 7, 65, 42);
    _TAGChartComment comment;
    // The comment belongs to chart 2, while filling the list has selected chart 1, so at first it
    // must not show.
    comment.chartId = 2;
    comment.comment = QStringLiteral("started solids");
    e.AddChartComment(&comment);
    state.SetPerson(&p.person);
    ASSERT_EQ(state.Chart()->GetDataCount(), 1);
    EXPECT_EQ(state.Chart()->GetComments(0), QString());
    // The argument is a position, not an id; in this list position 2 happens to hold chart 2.
    state.SelectChart(2);
    EXPECT_EQ(state.SelectedId(), 2);
    EXPECT_EQ(state.Chart()->GetComments(0), QStringLiteral("started solids"));
}

struct MeasureCase
{
    const char *name;
    long id;
    // In the order of the first call and without repeats, as the recorder's Setters() gives them.
    std::vector<QString> setters;
};

class ChartMeasures : public ::testing::TestWithParam<MeasureCase>
{
};

// Each chart gets what it draws through its own setters; a measure not entered is not given.
TEST_P(ChartMeasures, EachChartGetsWhatItDraws)
{
    const MeasureCase &c = GetParam();
    CFakeChartSource source;
    State state(source);
    // Stands in for the records, so no database is needed. The six values include a 0 and a -1,
    // both of which mean not entered.
    state.SetMilestoneReader([](int personId) {
        EXPECT_EQ(personId, 42);
        return State::Milestones{6.5, 0, -1, 10, 11.5, 12.25};
    });
    state.FillChartList(1);
    CGraphPerson p(1);
    CEntryItemData &e = p.Add(400, 10.5, 78, 46);
    e.m_armCircumference = 15.5;
    e.m_subscapular = 6.5;
    e.m_triceps = 9;
    e.m_systolic = 104;
    e.m_diastolic = 62;
    // The second point has only height and weight, so any other setter called with index 1 would
    // be passing on a value that was never entered.
    p.Add(500, 11, 80); // no head circumference, skinfolds, arm or pressures
    state.SetPerson(&p.person);
    // Loads by id, past the list and the selection. That way charts of other standards can be
    // tested, and also chart 32, which is in none of the lists above.
    state.LoadChart(c.id);
    state.PlotPerson(c.id);
    auto *chart = Recording(state.Chart());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Setters(), c.setters);
    for (const CRecordedValue &v : chart->values) {
        SCOPED_TRACE(v.setter.toStdString());
        // The values of the first entry by setter name. A setter not listed makes at() throw,
        // which fails the test.
        const std::map<QString, float> first{{"HeadCir", 46},   {"Height", 78},   {"Weight", 10.5f}, {"ArmCir", 15.5f},
                                             {"Subscapular", 6.5f}, {"Triceps", 9}, {"Systolic", 104},
                                             {"Diastolic", 62}};
        // For this setter the index is the number of the milestone and not of the point, so the
        // checks by point do not apply.
        if (v.setter == QStringLiteral("Milestone"))
            continue;
        if (v.index == 0)
            EXPECT_FLOAT_EQ(v.value, first.at(v.setter));
        else
            EXPECT_TRUE(v.setter == QStringLiteral("Height") || v.setter == QStringLiteral("Weight"));
    }
    if (c.id == State::kMilestoneChartId) {
        std::vector<CRecordedValue> milestones;
        for (const CRecordedValue &v : chart->values)
            if (v.setter == QStringLiteral("Milestone"))
                milestones.push_back(v);
        // Values 0 and -1 at numbers 1 and 2 are left out, and the others keep their own numbers
        // instead of moving up.
        const std::vector<CRecordedValue> expected{
            {"Milestone", 0, 6.5f}, {"Milestone", 3, 10}, {"Milestone", 4, 11.5f}, {"Milestone", 5, 12.25f}};
        EXPECT_EQ(milestones, expected);
    }
}

const std::vector<QString> kGrowth{"HeadCir", "Height", "Weight"};
// Works on a copy, so the shared list stays as it is. The extra name goes last because a chart's
// own measure is given after the three common ones.
std::vector<QString> GrowthAnd(const char *more)
{
    auto list = kGrowth;
    list.push_back(QString::fromLatin1(more));
    return list;
}

// Charts 31 and 32 get neither head circumference nor weight through those setters, so their lists
// are written out instead of built with GrowthAnd.
INSTANTIATE_TEST_SUITE_P(
    Charts, ChartMeasures,
    ::testing::Values(MeasureCase{"CDC1", 1, kGrowth}, MeasureCase{"WHO6", 6, kGrowth},
                      MeasureCase{"Arm9", 9, GrowthAnd("ArmCir")},
                      MeasureCase{"Subscapular13", 13, GrowthAnd("Subscapular")},
                      MeasureCase{"Triceps14", 14, GrowthAnd("Triceps")},
                      MeasureCase{"Milestones15", 15, GrowthAnd("Milestone")},
                      // The pressure chart keeps its computed percentile where head
                      // circumference would go and the pressure in the weight field.
                      MeasureCase{"Systolic31", 31, {"Height", "Systolic"}},
                      MeasureCase{"Diastolic32", 32, {"Height", "Diastolic"}}),
    [](const auto &info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ the page

struct PageCase
{
    const char *name;
    long id;
    double zoom;
    int width;
    int height;
};

class Pages : public ::testing::TestWithParam<PageCase>
{
};

TEST_P(Pages, SizeByOrientationAndZoom)
{
    const PageCase &c = GetParam();
    // The static form needs no state: id and zoom alone give the page, which starts at 0, 0.
    EXPECT_EQ(State::PageRect(c.id, c.zoom), CQWRect(0, 0, c.width, c.height));
}

// A landscape page has the two sides of a portrait one swapped, as charts 1 and 6 show at 1.2. The
// 979 at zoom 1.4 is a product cut to whole pixels: 1.4 is stored slightly too small, so 700 times
// 1.4 falls just short of 980. Id 0, nothing selected, gives a portrait page.
INSTANTIATE_TEST_SUITE_P(Pages, Pages,
                         ::testing::Values(PageCase{"CDC1At1_2", 1, 1.2, 840, 1207},
                                           PageCase{"WHO6At1_2", 6, 1.2, 1207, 840},
                                           PageCase{"WHO18Landscape", 18, 1.0, 1006, 700},
                                           PageCase{"Canada19Portrait", 19, 1.0, 700, 1006},
                                           PageCase{"Portrait22", 22, 2.0, 1400, 2012},
                                           PageCase{"ThirteenWeeks23Landscape", 23, 1.2, 1207, 840},
                                           PageCase{"Pressure32Landscape", 32, 1.4, 1408, 979},
                                           PageCase{"Down33Portrait", 33, 1.4, 979, 1408},
                                           PageCase{"NothingSelected", 0, 1.2, 840, 1207}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Zoom, StepsOfTwoTenthsStoppingExactlyAtOneAndTwo)
{
    CFakeChartSource source;
    State state(source);
    state.FillChartList(1);
    const CQWRect client(0, 0, 900, 700);
    // The zoom a new state starts with; exact equality is meant here and below.
    EXPECT_EQ(state.GetZoom(), 1.2);
    state.ZoomOut(client);
    EXPECT_EQ(state.GetZoom(), 1.0);
    state.ZoomOut(client);
    EXPECT_EQ(state.GetZoom(), 1.0);
    // Every press lands on a step, however many came before: five presses reach 2.0.
    for (double expected : {1.2, 1.4, 1.6, 1.8, 2.0}) {
        // Adding 0.2 again and again would drift: 1.4 + 0.2 gives 1.5999999999999999 in doubles,
        // which fails this exact comparison and could also miss the stop at 2.0.
        state.ZoomIn(client);
        EXPECT_EQ(state.GetZoom(), expected);
    }
    // Without arguments the page is that of the selected chart at the current zoom.
    EXPECT_EQ(state.PageRect(), CQWRect(0, 0, 1400, 2012));
    state.ZoomIn(client);
    EXPECT_EQ(state.GetZoom(), 2.0);
    state.ZoomOut(client);
    EXPECT_EQ(state.GetZoom(), 1.8);
    EXPECT_EQ(state.PageRect(), CQWRect(0, 0, 1260, 1811));
}

// Zooming keeps the same part of the page in view; a bar that is no longer needed goes with
// its position, so the page is never left shifted without a bar to bring it back.
TEST(Scrolling, ZoomKeepsTheRelativePositionAndCentresAFittingPage)
{
    CFakeChartSource source;
    State state(source);
    state.FillChartList(1);
    state.InitScrollBars();
    const CQWRect client(0, 0, 900, 700); // view area 20..880 x 30..680: 860 x 650
    state.UpdateScrollBars(client);
    // References to the state's own bars, so the checks below see each later change without
    // fetching them again.
    const auto &h = state.ScrollBar(State::Horizontal);
    const auto &v = state.ScrollBar(State::Vertical);
    EXPECT_FALSE(h.shown); // 840 < 860
    EXPECT_TRUE(v.shown);
    // A bar's range is the whole page and its page size the height of the view area, so the
    // furthest position is the difference of the two.
    EXPECT_EQ(v.maximum, 1207);
    EXPECT_EQ(v.page, 650);
    // The page is 840 wide in an area of 860, so 10 pixels are left on each side and it starts at
    // 20 + 10. Vertically it does not fit and starts at the top of the area, 30.
    EXPECT_EQ(state.ChartRect(client), CQWRect(30, 30, 870, 1237));

    state.SetScrollPosition(State::Vertical, 300);
    // Scrolling down by 300 moves the page up: the top goes from 30 to -270, and the size stays
    // the same.
    EXPECT_EQ(state.ChartRect(client), CQWRect(30, -270, 870, 937));
    state.SetScrollPosition(State::Vertical, 5000);
    // A position past the end stops where the bottom of the page meets that of the view, at 557.
    EXPECT_EQ(v.position, 1207 - 650);
    state.SetScrollPosition(State::Vertical, -3);
    EXPECT_EQ(v.position, 0);
    state.SetScrollPosition(State::Vertical, 300);

    state.ZoomIn(client); // 980 x 1408
    EXPECT_TRUE(h.shown);
    EXPECT_EQ(h.position, 0);
    // The exact figure is 300 * 1408 / 1207 = 349.96, so the position is rounded and not cut.
    EXPECT_EQ(v.position, 350); // 300 of 1207 is 350 of 1408
    state.SetScrollPosition(State::Horizontal, 100);
    state.ZoomOut(client);
    // The vertical position goes from 350 to 300 to 250. The horizontal 100 is dropped, because at
    // 1.2 and 1.0 the page fits into the width of 860.
    state.ZoomOut(client); // 700 x 1006
    EXPECT_FALSE(h.shown);
    EXPECT_EQ(h.position, 0);
    EXPECT_EQ(v.position, 250);
    EXPECT_EQ(state.ChartRect(client).left, 20 + (860 - 700) / 2);

    // A window taller than the page: no vertical bar and the page centred.
    const CQWRect tall(0, 0, 900, 1200);
    // The view is now 1150 high and the page 1006, so the spare 144 is split and the page starts
    // at 30 + 72. The zoom is still 1.0.
    state.UpdateScrollBars(tall);
    EXPECT_FALSE(v.shown);
    EXPECT_EQ(state.ChartRect(tall), CQWRect(100, 30 + (1150 - 1006) / 2, 800, 30 + (1150 - 1006) / 2 + 1006));

    // A landscape chart turns the page and its bars.
    state.FillChartList(2);
    state.UpdateScrollBars(client);
    EXPECT_TRUE(h.shown);
    EXPECT_EQ(h.maximum, 1006);
    EXPECT_TRUE(v.shown);
    EXPECT_EQ(v.maximum, 700);
}

// Before a window size is known, the bars take the page at the starting zoom, 1207 by 840 for this
// landscape chart, and a tenth of it as page size, cut to 120 and 84.
TEST(Scrolling, StartingBarsSpanThePage)
{
    CFakeChartSource source;
    State state(source);
    state.FillChartList(2);
    state.InitScrollBars();
    EXPECT_EQ(state.ScrollBar(State::Horizontal).maximum, 1207);
    EXPECT_EQ(state.ScrollBar(State::Horizontal).page, 120);
    EXPECT_EQ(state.ScrollBar(State::Vertical).maximum, 840);
    EXPECT_EQ(state.ScrollBar(State::Vertical).page, 84);
    // The margins are 20 at the left, right and bottom and 30 at the top.
    EXPECT_EQ(State::ViewArea(CQWRect(0, 0, 500, 400)), CQWRect(20, 30, 480, 380));
}

// ------------------------------------------------------------------ nothing to show

TEST(NoChart, UnknownStandardAndMissingChartsActOnNothing)
{
    CFakeChartSource source;
    // Position 2 of the WHO list is chart 16, so this is the chart that cannot be made later in
    // the test.
    source.missing = {16};
    State state(source);
    CGraphPerson p(1);
    p.WithInfantVisits();
    // The result tells whether the standard changed, so the same number a second time gives false.
    EXPECT_TRUE(state.SetStandard(9));
    EXPECT_FALSE(state.SetStandard(9));
    EXPECT_EQ(state.Selection(), -1);
    // With nothing selected these calls must neither fail nor ask the source for a chart; their
    // values are only kept.
    state.SetPerson(&p.person);
    state.SetShowPercentile(0);
    state.SetUnits(0, 0);
    EXPECT_EQ(state.Chart(), nullptr);
    EXPECT_FALSE(state.IsChartMissing());
    EXPECT_TRUE(source.asked.empty());

    state.ChooseStandard(2);
    EXPECT_EQ(state.GetStandard(), 2);
    state.SelectChart(2);
    EXPECT_EQ(state.Chart(), nullptr);
    // A chart was chosen here but the source returned none. That is a different state from nothing
    // selected, where the answer above was false.
    EXPECT_TRUE(state.IsChartMissing());
    // The message quotes the text of the selected entry, so the selection must be kept although
    // there is no chart.
    EXPECT_EQ(state.MissingChartText(),
              QStringLiteral("The chart \"WHO - Weight-for-age BOYS, 5 to 10 years (percentiles)\" is not available."));
    // Person and flag arrive while no chart exists; neither call may produce one.
    state.SetPerson(&p.person);
    state.SetShowPercentile(1);
    EXPECT_EQ(state.Chart(), nullptr);
    state.SelectChart(0);
    ASSERT_NE(state.Chart(), nullptr);
    EXPECT_FALSE(state.IsChartMissing());
    // The person set while the chart was missing is remembered and plotted on the next chart that
    // can be made.
    EXPECT_EQ(state.Chart()->GetDataCount(), 5);
}

// ------------------------------------------------------------------ milestones from the records

TEST(Milestones, ReadFromThePersonsRow)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("records.db"));
    QString error;
    // Builds the file from the program's own schema script, so the insert below depends on the
    // real column order of the table.
    ASSERT_TRUE(CreateDatabaseFile(path, SchemaScriptPath(QStringLiteral(NG_TEST_PROGRAM_DIR)), &error))
        << error.toStdString();
    CHybridDatabase db;
    db.m_bUseDao = 1;
    ASSERT_TRUE(db.Open(path));
    // The person's id comes first, then the six milestones in the order of the Milestones fields.
    db.ExecuteSQL(QStringLiteral("insert into motor_milestones values (?, ?, ?, ?, ?, ?, ?)"),
                  {7, 6.5, 0, -1, 10, 11.25, 12});
    // Reading returns 0 and -1 as they are stored; they are left out only when the chart is
    // plotted.
    EXPECT_EQ(State::ReadMilestones(db, 7), (State::Milestones{6.5, 0, -1, 10, 11.25, 12}));
    // A person without a row gets the default milestones, the same answer as from a closed
    // database below, so the caller needs no separate check.
    EXPECT_EQ(State::ReadMilestones(db, 8), (State::Milestones{}));
    db.Close();
    EXPECT_EQ(State::ReadMilestones(db, 7), (State::Milestones{}));
}

} // namespace
