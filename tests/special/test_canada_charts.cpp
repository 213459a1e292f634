// The WHO-for-Canada table charts (ids 19, 20, 21): the Canada table loader, the value maps by
// chart and sex, the points' age filters and clamps, the measurement tables (row caps, birth
// row, date rule), the one hit-test rule, the percentile texts, the curve labels, the weight
// panel's grid against its map, the page texts and the output paths.
#include "CanadaFixtures.h"
#include "GrowthChart2TO19BMICandaObj.h"
#include "GrowthChartB24MHAWLCandaObj.h"
#include "GrowthChartB24MLAWACandaObj.h"

#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

using namespace catest;

using Factory = std::function<std::unique_ptr<CCanadaTableChartObj>()>;
// Each call returns a new chart, so a case can carry the factory as its parameter and the test
// body still starts from a chart with no measurements, calculator or loaded curves. The result is
// typed as the shared base class; a test that needs a member of one concrete chart has to cast, as
// the 30-month head test does.
const Factory kBmi = [] { return std::make_unique<CGrowthChart2TO19BMICandaObj>(); };
const Factory kLawa = [] { return std::make_unique<CGrowthChartB24MLAWACandaObj>(); };
const Factory kHawl = [] { return std::make_unique<CGrowthChartB24MHAWLCandaObj>(); };

// Gives a chart that is ready to draw. Sex and folder must be set before the load, because the
// load picks the boys' or girls' file by the sex at that moment. The load runs exactly once here,
// since a second one would append the same rows again. No WHO calculator is attached, so hit tests
// answer 0 until a test sets one.
std::unique_ptr<CCanadaTableChartObj> Loaded(const Factory& make, long sex, const QString& data = kData)
{
    auto chart = make();
    chart->SetGender(sex);
    chart->SetDataPath(data);
    chart->LoadStandarCurveData();
    return chart;
}

// Copies the first `width` numbers of each row into vectors, so that EXPECT_EQ compares the
// contents and not row pointers. `width` must not exceed the length of the row's `data`; the
// loader tests pass 8, which is x and its seven values. An empty list gives an empty result, as
// the empty-file case expects.
template <typename List>
std::vector<std::vector<double>> RowsOf(const List& list, int width)
{
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < list.GetSize(); ++i)
        rows.emplace_back(list.GetAt(i)->data, list.GetAt(i)->data + width);
    return rows;
}

// ------------------------------------------------------------------ loader

struct LoaderCase
{
    // Serves both as the suffix of the test's name and as the name of its folder. It therefore has
    // to be unique in the suite and made of characters that gtest accepts in a name; two cases
    // sharing a name would also wipe each other's files.
    const char* name;
    QByteArray bytes;
    std::vector<std::vector<double>> rows; // x and the seven values
};

class CanadaLoader : public ::testing::TestWithParam<LoaderCase>
{
};

// The same bytes go into the length and the weight file, so one case checks that both tables are
// read by the same rules. No sex is set: the test counts on a new chart reading the boys' files.
TEST_P(CanadaLoader, RowsOfTheLengthAndWeightTables)
{
    const QString folder = CaseFolder(QString::fromLatin1(GetParam().name));
    WriteFile(folder + QStringLiteral("ca_lhfa_boys_p_exp.txt"), GetParam().bytes);
    WriteFile(folder + QStringLiteral("ca_wfa_boys_p_exp.txt"), GetParam().bytes);
    CGrowthChartB24MLAWACandaObj chart;
    chart.SetDataPath(folder);
    chart.LoadStandarCurveData();
    EXPECT_EQ(RowsOf(chart.LengthRows(), 8), GetParam().rows);
    EXPECT_EQ(RowsOf(chart.WeightRows(), 8), GetParam().rows);
}

// Expected to load as two rows: the eight leading fields 7, 1 .. 7, then 8, 9 .. 15 from the part
// beyond the buffer.
QByteArray LongLine()
{
    // 1023 characters fill the line buffer; the rest of the line reads as a line of its own
    QByteArray first = "7,1,2,3,4,5,6,7,";
    // `first` has 16 characters at this point, so 1007 nines bring it to 1023. They follow the
    // comma after the eighth field and so form a ninth one, which the loader ignores; without that
    // comma they would change the last value of the row.
    first += QByteArray(1023 - first.size(), '9');
    return first + "8,9,10,11,12,13,14,15\r\n";
}

// A line end counts as one character towards the length limit, whether it is CR LF or a bare LF.
// So "3,1,2" and "0.5,4" make 6 and are kept, while "1,2" makes 4 and is dropped although it holds
// an x and a value. In a kept line the last value present fills the missing ones: "12,34" becomes
// 12 and seven times 34.
INSTANTIATE_TEST_SUITE_P(Canada, CanadaLoader,
                         ::testing::Values(LoaderCase{"shortLinesRepeatTheirLastValue",
                                                      "3,1,2\n0.5,4\n",
                                                      {{3, 1, 2, 2, 2, 2, 2, 2}, {0.5, 4, 4, 4, 4, 4, 4, 4}}},
                                           // "1234" with its CR LF is 5 characters; "12,34" with it is 6
                                           LoaderCase{"crlfLinesOfFiveCharactersAreSkipped",
                                                      "1234\r\n1,2\r\n12,34\r\n",
                                                      {{12, 34, 34, 34, 34, 34, 34, 34}}},
                                           LoaderCase{"aLongLineSplitsAfter1023Characters",
                                                      LongLine(),
                                                      {{7, 1, 2, 3, 4, 5, 6, 7}, {8, 9, 10, 11, 12, 13, 14, 15}}},
                                           LoaderCase{"textReadsAsZeroAndExtraFieldsAreIgnored",
                                                      "x,1,2,3,4,5,6,7,8,9\r\n",
                                                      {{0, 1, 2, 3, 4, 5, 6, 7}}},
                                           LoaderCase{"fileOrderIsKept",
                                                      "24,2,2,2,2,2,2,2\n12,1,1,1,1,1,1,1\n",
                                                      {{24, 2, 2, 2, 2, 2, 2, 2}, {12, 1, 1, 1, 1, 1, 1, 1}}},
                                           LoaderCase{"anEmptyFileHasNoRows", "", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A BMI row in memory is wider than its line in the file, so RowsOf with eight columns would not
// fit here. Fields 0 to 5 keep their index, while field 6 moves to slot 7 and field 7 to slot 9.
// Slots 6 and 8 are not compared.
TEST(CanadaLoading, BmiRowsTakeTheirSlotsAndEveryLoadAppends)
{
    const QString folder = CaseFolder(QStringLiteral("bmiSlots"));
    WriteFile(folder + QStringLiteral("ca_bfa_girls_p_2_19_exp.txt"), "100,1,2,3,4,5,6,7\n");
    CGrowthChart2TO19BMICandaObj chart;
    chart.SetGender(2);
    chart.SetDataPath(folder);
    chart.LoadStandarCurveData();
    ASSERT_EQ(chart.CurveRows().GetSize(), 1);
    const double* row = chart.CurveRows().GetAt(0)->data;
    // 0.1st, 3rd, 15th, 50th, 85th in slots 1 to 5, the 97th in 7, the 99.9th in 9
    EXPECT_EQ(std::vector<double>({row[0], row[1], row[2], row[3], row[4], row[5], row[7], row[9]}),
              std::vector<double>({100, 1, 2, 3, 4, 5, 6, 7}));
    // Nothing is cleared before a load, so the one row of the file is now there twice. Code that
    // loads again on the same chart, for example after changing the sex, would keep the old rows
    // beside the new ones. `row` is not used after this point.
    chart.LoadStandarCurveData();
    EXPECT_EQ(chart.CurveRows().GetSize(), 2);
    // the sex picks the file at load time: a boys' chart in this folder finds nothing
    CGrowthChart2TO19BMICandaObj boys;
    // This chart keeps its initial sex, and the folder holds only the girls' file. A file that is
    // not there leaves the list empty and raises no error.
    boys.SetDataPath(folder);
    boys.LoadStandarCurveData();
    EXPECT_EQ(boys.CurveRows().GetSize(), 0);
}

// In the head and weight-for-length chart, LengthRows() holds the head circumference table: the
// three rows written to the hcfa file arrive there. The other table's file is absent, which leaves
// WeightRows() empty without keeping the first table from loading. For the generated data only a
// lower bound of 100 rows is checked, for both sexes.
TEST(CanadaLoading, EachTableOnItsOwnAndTheGeneratedOnesComplete)
{
    const QString folder = CaseFolder(QStringLiteral("oneTable"));
    WriteFile(folder + QStringLiteral("ca_hcfa_girls_p_exp.txt"), Table(3, 0, 1));
    CGrowthChartB24MHAWLCandaObj chart;
    chart.SetGender(2);
    chart.SetDataPath(folder);
    chart.LoadStandarCurveData();
    EXPECT_EQ(chart.LengthRows().GetSize(), 3);
    EXPECT_EQ(chart.WeightRows().GetSize(), 0);

    for (long sex : {1, 2}) {
        CGrowthChartB24MHAWLCandaObj generated;
        generated.SetGender(sex);
        generated.SetDataPath(kData);
        generated.LoadStandarCurveData();
        EXPECT_GT(generated.WeightRows().GetSize(), 100);
        EXPECT_GT(generated.LengthRows().GetSize(), 100);
    }
}

// ------------------------------------------------------------------ value maps

struct MapCase
{
    const char* name;
    Factory make;
    long sex;
    // Picks the measure to map. For the length and weight chart 1 is weight and 0 is length; for
    // the head chart 1 is weight for length and 0 is head circumference. The BMI cases use 1 only.
    // This is not the layer index that PlacedPoints takes, where 0 is the first measure.
    int flag;
    // `x` is an age in months, except in the weight-for-length cases, where it is a length in
    // centimetres.
    double x, value;
    CQWRect rect;
    QPoint expected;
};

class CanadaMapping : public ::testing::TestWithParam<MapCase>
{
};

// The map needs only the sex and a rectangle, so nothing is loaded or drawn first.
TEST_P(CanadaMapping, EdgesRoundingAndLimits)
{
    const MapCase& c = GetParam();
    auto chart = c.make();
    chart->SetGender(c.sex);
    QPoint p;
    chart->GetCoordinator(p, c.x, c.value, c.rect, c.flag);
    EXPECT_EQ(p, c.expected);
}

const CQWRect kAges(100, 200, 304, 262);  // 204 x 62: one pixel a month, two per BMI unit
const CQWRect kInfant(0, 0, 240, 174);    // ten pixels a month, ten per kilogram of 17.4
// Weight for length runs from 45 to 110 cm, ten pixels a centimetre, and for boys over 23.2 kg, 40
// pixels a kilogram. The head map spreads 24 months over the same 650 pixels, so 36 months lands
// at 50 + 975 = 1025, right of the panel.
const CQWRect kPanel(50, 100, 700, 1028); // 650 x 928

// The expected points follow from the scales. BMI runs from 41 to 10 for boys and from 42 to 11
// otherwise, sex 0 included: a boy's 25.5 is (41 - 25.5) x 2 = 31 pixels below the top, at 231. An
// offset of exactly half a pixel stays and 0.6 moves on by one. Ages past the end stop at the
// right edge in the BMI and the length and weight charts, but lengths and head ages in the third
// chart run on beyond it.
INSTANTIATE_TEST_SUITE_P(
    Canada, CanadaMapping,
    ::testing::Values(MapCase{"bmiBoysTopLeft", kBmi, 1, 1, 24, 41, kAges, {100, 200}},
                      MapCase{"bmiBoysBottomRight", kBmi, 1, 1, 228, 10, kAges, {304, 262}},
                      MapCase{"bmiBeyond228OnTheRightEdge", kBmi, 1, 1, 228.5, 25.5, kAges, {304, 231}},
                      MapCase{"bmiGirlsTop42", kBmi, 2, 1, 24, 42, kAges, {100, 200}},
                      MapCase{"bmiGirlsBottom11", kBmi, 0, 1, 126, 11, kAges, {202, 262}},
                      MapCase{"bmiHalfAPixelStays", kBmi, 1, 1, 24.5, 40.75, kAges, {100, 200}},
                      MapCase{"bmiMoreThanHalfMoves", kBmi, 1, 1, 24.75, 40.7, kAges, {101, 201}},
                      MapCase{"lawaWeightTop", kLawa, 1, 1, 0, 18, kInfant, {0, 0}},
                      MapCase{"lawaWeightBottomRight", kLawa, 2, 1, 24, 0.6, kInfant, {240, 174}},
                      MapCase{"lawaWeightBeyond24", kLawa, 1, 1, 24.5, 9.3, kInfant, {240, 87}},
                      MapCase{"lawaLengthTop", kLawa, 1, 0, 12, 102, kInfant, {120, 0}},
                      MapCase{"lawaLengthMiddle", kLawa, 2, 0, 6, 59.5, kInfant, {60, 87}},
                      MapCase{"hawlWflBoysCorners", kHawl, 1, 1, 45, 24.6, kPanel, {50, 100}},
                      MapCase{"hawlWflBoysBottomRight", kHawl, 1, 1, 110, 1.4, kPanel, {700, 1028}},
                      MapCase{"hawlWflGirlsTop253", kHawl, 2, 1, 45, 25.3, kPanel, {50, 100}},
                      MapCase{"hawlWflGirlsBottom14", kHawl, 2, 1, 110, 1.4, kPanel, {700, 1028}},
                      MapCase{"hawlWflLengthNotLimited", kHawl, 1, 1, 123, 24.6, kPanel, {830, 100}},
                      MapCase{"hawlHeadBoys568", kHawl, 1, 0, 0, 56.8, kPanel, {50, 100}},
                      MapCase{"hawlHeadBoys284", kHawl, 1, 0, 24, 28.4, kPanel, {700, 1028}},
                      MapCase{"hawlHeadGirls264", kHawl, 2, 0, 24, 26.4, kPanel, {700, 1028}},
                      MapCase{"hawlHeadAgeNotLimited", kHawl, 2, 0, 36, 54.8, kPanel, {1025, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ points and tables

// The entries drawn in layer `layer` of the last drawing.
std::vector<int> DrawnEntries(const CCanadaTableChartObj& chart, int layer)
{
    // PlacedPoints works from the layout that the last drawing left in the chart, so a Recorded
    // must have been made before this is called. The returned numbers are positions in the order
    // the measurements were added, starting at 0.
    std::vector<int> entries;
    for (const auto& p : chart.PlacedPoints(chart.Desc(), chart.GetLayout(), layer))
        entries.push_back(p.entry);
    return entries;
}

// The grid and the table filter separately. At the young end both drop 23 months and take 23.7; at
// the old end the grid stops at 228 while the table still lists 228.5 but not 240.5. A weight of 0
// gives no BMI to draw, yet the row stays in the table. The expected numbers are positions in the
// order of the Add calls.
TEST(CanadaBmiPoints, AgeFiltersOfTheGridAndTheTable)
{
    auto chart = Loaded(kBmi, 1);
    Add(*chart, 23, 12, 88);      // neither
    Add(*chart, 23.7f, 12, 88);   // both
    Add(*chart, 228, 60, 175);    // both, on the right edge
    Add(*chart, 228.5f, 60, 175); // listed only
    Add(*chart, 240.5f, 60, 175); // neither
    Add(*chart, 120, 0, 140);     // no weight: listed, not drawn
    const Recorded r(*chart);
    EXPECT_EQ(DrawnEntries(*chart, 0), std::vector<int>({1, 2}));
    EXPECT_EQ(chart->TableEntries(), std::vector<int>({1, 2, 3, 5}));
    const auto points = chart->PlacedPoints(chart->Desc(), chart->GetLayout(), 0);
    EXPECT_EQ(points[1].centre.x(), chart->GetLayout().plot.right);
}

// The girls' scale runs from 42 down to 11. 80 kg at 100 cm is BMI 80 and is held at the top edge;
// 5 kg at 130 cm is 5 / 1.69 = 2.96 and is held at the bottom. Points off the scale are thus moved
// to its edge and not left out.
TEST(CanadaBmiPoints, ValuesBeyondTheScaleStandOnItsEdges)
{
    auto chart = Loaded(kBmi, 2);
    Add(*chart, 60, 80, 100); // BMI 80
    Add(*chart, 60, 5, 130);  // BMI 2.96
    const Recorded r(*chart);
    const auto points = chart->PlacedPoints(chart->Desc(), chart->GetLayout(), 0);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].centre.y(), chart->GetLayout().plot.top);
    EXPECT_EQ(points[1].centre.y(), chart->GetLayout().plot.bottom);
}

struct CapCase
{
    const char* name;
    Factory make;
    float firstAge;
    int count;
    float step;
    int listed; // the first `listed` measurements, m0 ..
};

class CanadaTableCaps : public ::testing::TestWithParam<CapCase>
{
};

// Add names each measurement "m0", "m1" and so on in its comment, so one text with that name means
// one table row. The ages of all cases stay inside their chart's range (the oldest are 30 + 14 x
// 12 = 198 months for BMI and 23 for the infant charts), so only the row cap can keep a
// measurement out of the table, and the grid must still show the full count.
TEST_P(CanadaTableCaps, ListsTheFirstInListOrder)
{
    const CapCase& c = GetParam();
    auto chart = Loaded(c.make, 1);
    for (int i = 0; i < c.count; ++i)
        Add(*chart, c.firstAge + i * c.step, 10, 80, 45);
    const Recorded r(*chart);
    for (int i = 0; i < c.count; ++i)
        EXPECT_EQ(r.Count(QStringLiteral("m%1").arg(i)), i < c.listed ? 1u : 0u) << "m" << i;
    // the grid shows them all
    EXPECT_EQ(chart->PlacedPoints(chart->Desc(), chart->GetLayout(), 0).size(), std::size_t(c.count));
}

// The cap counts measurements and not rows. Starting at one month, the birth row stays empty and
// nine (or seven) measurements follow it; starting at birth, the first of the nine (or seven)
// takes the birth row. The two starting ages guard against the empty row using up a place.
INSTANTIATE_TEST_SUITE_P(Canada, CanadaTableCaps,
                         ::testing::Values(CapCase{"bmi13Of15", kBmi, 30, 15, 12, 13},
                                           CapCase{"lawa9Of12FromOneMonth", kLawa, 1, 12, 2, 9},
                                           CapCase{"lawa9Of12FromBirth", kLawa, 0, 12, 2, 9},
                                           CapCase{"hawl7Of9FromOneMonth", kHawl, 1, 9, 2, 7},
                                           CapCase{"hawl7Of9FromBirth", kHawl, 0, 9, 2, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first table entry of both infant charts is reserved for birth, and -1 marks it as empty. A
// first measurement at one month must not move up into it, so the list reads -1, 0. TableEntries
// works without a drawing, as the calls before any Recorded show.
TEST(CanadaTables, TheBirthRowHoldsOnlyAMeasurementAtBirth)
{
    for (const Factory& make : {kLawa, kHawl}) {
        auto atBirth = Loaded(make, 1);
        Add(*atBirth, 0, 3.4f, 50, 34);
        Add(*atBirth, 2, 5.5f, 58, 39);
        EXPECT_EQ(atBirth->TableEntries(), std::vector<int>({0, 1}));
        // the birth row says "Birth", not an age of 0
        const Recorded r(*atBirth);
        // The two charts write ages differently, months with one decimal and years with two, so
        // both spellings of zero are looked for.
        EXPECT_EQ(r.Count(QStringLiteral("0.0")) + r.Count(QStringLiteral("0.00")), 0u);
        auto later = Loaded(make, 1);
        Add(*later, 1, 4.4f, 54, 37);
        Add(*later, 30, 13, 92, 49); // beyond 24 months
        EXPECT_EQ(later->TableEntries(), std::vector<int>({-1, 0}));
    }
}

// No curves are loaded, as the table texts do not depend on them. Day 2 in OleDate's count is 1
// January 1900, which stands for a missing date and must leave no text; 12 July 2014 prints month
// first. The father's height is never set, so his label appears without a number.
TEST(CanadaTables, CellsDatesAgesAndParents)
{
    CGrowthChartB24MLAWACandaObj lawa;
    lawa.SetMotherStature(160.25f);
    lawa.SetGest(38);
    lawa.AddDataWithComments(6, 7.5f, 66, -1, 2, QString()); // 01/01/1900: the missing date
    lawa.AddDataWithComments(9, 8.5f, 71, -1, OleDate(2014, 7, 12), QString());
    const Recorded r(lawa);
    EXPECT_EQ(r.Count(QStringLiteral("01/01/1900")), 0u);
    EXPECT_EQ(r.Count(QStringLiteral("07/12/2014")), 1u);
    EXPECT_EQ(r.Count(QStringLiteral("6.0")), 1u); // months
    EXPECT_EQ(r.Count(QStringLiteral("Mother's HEIGHT: 160.25")), 1u);
    EXPECT_EQ(r.Count(QStringLiteral("Father's HEIGHT:")), 1u);
    EXPECT_EQ(r.Count(QStringLiteral("Age: 38        Weeks")), 1u);

    CGrowthChartB24MHAWLCandaObj hawl;
    hawl.SetGest(40);
    hawl.AddDataWithComments(18, 10.5f, 80, 46, 0, QString());
    // Must come after the measurement it names, by position, has been added. The text given here
    // replaces the computed age; the second measurement has none, so its 12 months are printed as
    // 1.00 years.
    hawl.SetAgeStr(0, QStringLiteral("1y 6m"));
    hawl.AddDataWithComments(12, 9.5f, 75, 45.5f, 0, QString());
    const Recorded h(hawl);
    EXPECT_EQ(h.Count(QStringLiteral("1y 6m")), 1u);
    EXPECT_EQ(h.Count(QStringLiteral("1.00")), 1u); // years
    EXPECT_EQ(h.Count(QStringLiteral("WEEKS: 40")), 1u);
    EXPECT_EQ(h.Count(QStringLiteral("Head Circ.(inch)")), 1u);
}

// ------------------------------------------------------------------ hit tests and percentiles

struct HitCase
{
    const char* name;
    Factory make;
    // Layer index for PlacedPoints: 0 is BMI, weight or weight for length, and 1 is length or head
    // circumference.
    int layer;
    // A value of -1 means not measured. Each case gives just what its layer needs, so exactly one
    // point is placed there.
    float age, kg, cm, head;
};

class CanadaHits : public ::testing::TestWithParam<HitCase>
{
};

// Every measure of the three charts answers only with the WHO calculator attached.
TEST_P(CanadaHits, OnlyWithTheWhoCalculator)
{
    // A hit needs three things: a drawing that has placed the points, a position near one of them,
    // and the WHO calculator. The steps add them one at a time, so an early answer other than 0
    // shows which condition is not being checked. Attaching the calculator takes effect without a
    // new drawing. Three point sizes to the right is already outside the reach of the point.
    const HitCase& c = GetParam();
    auto chart = Loaded(c.make, 1);
    EXPECT_EQ(chart->IsADataPosition(10, 10), 0); // before any drawing
    chart->AddData(c.age, c.kg, c.cm, c.head, 0);
    EXPECT_EQ(chart->IsADataPosition(10, 10), 0);
    const Recorded r(*chart);
    const auto points = chart->PlacedPoints(chart->Desc(), chart->GetLayout(), c.layer);
    ASSERT_EQ(points.size(), 1u);
    const QPoint p = points.front().centre;
    EXPECT_EQ(chart->IsADataPosition(p.x(), p.y()), 0);
    chart->SetWHOCalculateObj(&Who());
    EXPECT_EQ(chart->IsADataPosition(p.x(), p.y()), 1);
    EXPECT_EQ(chart->IsADataPosition(p.x() + 3 * chart->GetLayout().pointSize, p.y()), 0);
}

INSTANTIATE_TEST_SUITE_P(Canada, CanadaHits,
                         ::testing::Values(HitCase{"bmi", kBmi, 0, 60, 18, 108, -1},
                                           HitCase{"lawaWeight", kLawa, 0, 6, 7.9f, -1, -1},
                                           HitCase{"lawaLength", kLawa, 1, 6, -1, 67, -1},
                                           HitCase{"hawlWeightForLength", kHawl, 0, 6, 7.9f, 67, -1},
                                           HitCase{"hawlHead", kHawl, 1, 6, -1, -1, 43.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The head map does not limit the age, so it would put 30 months a quarter of the panel's width
// beyond the right edge. Only the age filter keeps the point away, and the hit test must use the
// same filter as the drawing. The search therefore goes on 40 pixels past the panel. The cast is
// valid because the chart comes from kHawl.
TEST(CanadaHitsBeyondTheFilters, AHeadAt30MonthsIsNeitherDrawnNorHit)
{
    auto chart = Loaded(kHawl, 2);
    chart->SetWHOCalculateObj(&Who());
    chart->AddData(30, -1, -1, 48, 0);
    const Recorded r(*chart);
    EXPECT_TRUE(DrawnEntries(*chart, 1).empty());
    const CQWRect head = static_cast<CGrowthChartB24MHAWLCandaObj&>(*chart).GetHcPanel();
    for (int x = head.left; x <= head.right + 40; x += 2)
        for (int y = head.top; y < head.bottom; y += 2)
            ASSERT_EQ(chart->IsADataPosition(x, y), 0);
}

class CanadaPercentiles : public ::testing::TestWithParam<Factory>
{
};

TEST_P(CanadaPercentiles, TextsOnlyForPercentilesTheCalculatorGives)
{
    auto chart = Loaded(GetParam(), 1);
    chart->SetShowPercentileFlag(1);
    // The ages cover both kinds of chart: 4 to 21 months for the infant charts, 30 and 60 for BMI.
    // The measures grow with age, for instance 7 kg, 64 cm and a head of 40.25 cm at 9 months.
    for (float months : {4.f, 9.f, 15.f, 21.f, 30.f, 60.f})
        chart->AddData(months, 4 + months / 3, 55 + months, 38 + months / 4, 0);
    // no calculator, or one that cannot score anything: no texts, in particular no "-1.00"
    const Recorded none(*chart);
    // The chart gets a pointer and uses it in later drawings, so the calculator has to outlive
    // those; the fixtures return function statics for this. Equal text counts show that a
    // calculator without tables adds no text of any kind, not only none starting with "-1.0".
    chart->SetWHOCalculateObj(&WhoWithoutTables());
    const Recorded unscored(*chart);
    EXPECT_EQ(none.NoValueTexts(), 0u);
    EXPECT_EQ(unscored.NoValueTexts(), 0u);
    EXPECT_EQ(unscored.e().texts.size(), none.e().texts.size());
    chart->SetWHOCalculateObj(&Who());
    const Recorded scored(*chart);
    EXPECT_GT(scored.e().texts.size(), none.e().texts.size());
}

INSTANTIATE_TEST_SUITE_P(Canada, CanadaPercentiles, ::testing::Values(kBmi, kLawa, kHawl));

// ------------------------------------------------------------------ curves and page

struct LabelCase
{
    const char* name;
    Factory make;
    long sex;
    std::size_t labelSets; // curve sets labelled with the generated tables
};

class CanadaCurveLabels : public ::testing::TestWithParam<LabelCase>
{
};

// A curve set gets its percentile labels at one particular row of its table. The first half finds
// that row in the generated data, with one "99.9" and one "0.1" for each labelled set.
TEST_P(CanadaCurveLabels, AtTheirRowAndNotWithoutIt)
{
    const LabelCase& c = GetParam();
    auto chart = Loaded(c.make, c.sex);
    const Recorded generated(*chart);
    EXPECT_EQ(generated.Count(QStringLiteral("99.9")), c.labelSets);
    EXPECT_EQ(generated.Count(QStringLiteral("0.1")), c.labelSets);
    // tables without the label rows (ages and lengths off 225, 23.49 and 108.5)
    const QString folder = CaseFolder(QString::fromLatin1(c.name));
    // The rows run from 20.3 below the label's place in steps of 1, so the nearest ones miss it by
    // 0.3 and 0.7: for 225 they are 224.7 and 225.7. The table reaches to both sides of the place,
    // so a label appearing here would mean that a merely close row was accepted. The file names
    // come from the chart's description and so match its sex.
    for (const CQWCurveSetDesc& set : chart->Desc().curves)
        WriteFile(folder + set.file, Table(40, set.labelAt - 20.3, 1));
    auto shifted = Loaded(c.make, c.sex, folder);
    const Recorded without(*shifted);
    EXPECT_EQ(without.Count(QStringLiteral("99.9")), 0u);
}

INSTANTIATE_TEST_SUITE_P(Canada, CanadaCurveLabels,
                         ::testing::Values(LabelCase{"bmiBoys", kBmi, 1, 1}, LabelCase{"bmiGirls", kBmi, 2, 1},
                                           LabelCase{"lawaGirls", kLawa, 2, 2}, LabelCase{"hawlBoys", kHawl, 1, 2},
                                           LabelCase{"hawlGirls", kHawl, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanadaCurves, BmiRowsFrom228OnAreNotJoined)
{
    const QString folder = CaseFolder(QStringLiteral("bmiCutoff"));
    // rows at 200, 225, 228 and 240 months: one segment per curve, from 200 to 225
    WriteFile(folder + QStringLiteral("ca_bfa_boys_p_2_19_exp.txt"),
              "200,12,13,14,15,16,17,18\n225,12,13,14,15,16,17,18\n228,12,13,14,15,16,17,18\n"
              "240,12,13,14,15,16,17,18\n");
    auto chart = Loaded(kBmi, 1, folder);
    const Recorded r(*chart);
    const COLORREF curve = chart->GetStandardLineColor();
    // Each value column is the same in all four rows, so a curve segment is a level line and can
    // be told from other strokes by colour, direction and length. Seven curves with one segment
    // each make 7.
    int segments = 0;
    for (const RecordedLine& l : r.e().lines)
        segments += l.color == QWToQColor(curve) && l.horizontal() && l.line.length() > 5;
    EXPECT_EQ(segments, 7);
}

// Compares two separate computations of the same places: the tick positions used for the grid and
// the strip, and the map that places the measurements. If one changes without the other, points
// would stand beside the wrong length. No tables are needed, and the weight of 10 passed to the
// map is arbitrary, as only x is compared.
TEST(CanadaWeightForLength, TheGridAndTheStripStandWhereTheMapPutsTheirLengths)
{
    CGrowthChartB24MHAWLCandaObj chart;
    const Recorded r(chart);
    const CQWChartLayout& l = chart.GetLayout();
    const CQWRect panel = chart.GetWflPanel();
    const auto columns =
        CGrowthChartB24MHAWLCandaObj::LowerColumns(panel, l.anchors[CGrowthChartB24MHAWLCandaObj::TwoCm]);
    // The columns are numbered from the right edge, 2 cm apart: index 0 is 110 cm and index 32 is
    // 46 cm, hence 33.
    ASSERT_EQ(columns.size(), 33u);
    for (const CQWTick& t : columns) {
        QPoint p;
        chart.GetCoordinator(p, 110 - 2 * t.index, 10, panel, 1);
        EXPECT_NEAR(t.position, p.x(), 1) << 110 - 2 * t.index << " cm";
    }
    // the strip's labels 46 .. 64 cm below the panel at the same places
    for (int cm : {46, 50, 60, 64}) {
        const auto texts = TextsNamed(r.e(), QString::number(cm));
        QPoint p;
        chart.GetCoordinator(p, cm, 10, panel, 1);
        // The same number may also be printed elsewhere on the page, so only texts below the panel
        // count. The baseline starts at the left of the text; adding half its width gives the
        // centre, which may be off by 2 pixels.
        const bool found = std::any_of(texts.begin(), texts.end(), [&](const RecordedText& t) {
            return t.baseline.y() > panel.bottom && std::abs(t.baseline.x() + t.width / 2 - p.x()) <= 2;
        });
        EXPECT_TRUE(found) << cm << " cm";
    }
}

TEST(CanadaSlants, GridLinesEndAtTheSlantedEdge)
{
    // Both functions write the two ends of the visible part of a grid line into `a` and `b`,
    // smaller one first. The lower edge falls 0.4 for each unit of x: row 30 meets it at (50 - 30)
    // / 0.4 = 50, and column 25 at 50 - 10 = 40. The upper edge is 40 - 0.4x, so row 10 starts at
    // 75 and column 75 at 10. Rows 5 and 45 miss the edge and keep the full width, as does a
    // column's full height with a default slant.
    const CQWRect plot(0, 0, 100, 50);
    int a = 0, b = 0;
    // lower edge from (0, 50) up to (100, 10)
    const CQWSlant lower{CQWSlant::Lower, 10};
    QWSlantRow(plot, lower, 5, a, b);
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(0, 100));
    QWSlantRow(plot, lower, 30, a, b);
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(0, 50));
    QWSlantColumn(plot, lower, 25, a, b);
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(0, 40));
    // upper edge from (0, 40) up to (100, 0)
    const CQWSlant upper{CQWSlant::Upper, 40};
    QWSlantRow(plot, upper, 45, a, b);
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(0, 100));
    QWSlantRow(plot, upper, 10, a, b);
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(75, 100));
    QWSlantColumn(plot, upper, 75, a, b);
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(10, 50));
    QWSlantColumn(plot, CQWSlant{}, 75, a, b);
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(0, 50));
}

struct PageCase
{
    const char* name;
    Factory make;
    long sex;
    QString titleLine;
    QString caption; // beside a band, with measurements
};

class CanadaPage : public ::testing::TestWithParam<PageCase>
{
};

// The header and title must be there on a chart without measurements; the captions are checked
// only after one is added. That one is at 12 months, an age the BMI chart neither draws nor lists,
// and its caption is still expected twice: the captions depend on there being a measurement, not
// on its being shown.
TEST_P(CanadaPage, HeaderTitleCaptionsAndSourceNote)
{
    const PageCase& c = GetParam();
    auto chart = Loaded(c.make, c.sex);
    const Recorded empty(*chart);
    EXPECT_EQ(empty.Count(QStringLiteral("WHO GROWTH CHARTS FOR CANADA")), 1u);
    EXPECT_EQ(empty.Count(c.titleLine), 1u);
    std::size_t notes = 0;
    // Both phrases must occur in the same text and below the page frame, so the header, which also
    // names Canada, is not counted as the source note.
    for (const RecordedText& t : empty.e().texts)
        notes += t.text.contains(QStringLiteral("WHO Child Growth Standards")) &&
                 t.text.contains(QStringLiteral("Canada")) && t.baseline.y() > chart->GetLayout().page.bottom;
    EXPECT_EQ(notes, 1u);
    chart->AddData(12, 9, 75, 45, 0);
    const Recorded withData(*chart);
    EXPECT_EQ(withData.Count(c.caption), 2u);
}

INSTANTIATE_TEST_SUITE_P(Canada, CanadaPage,
                         ::testing::Values(PageCase{"bmiGirls", kBmi, 2, "Body mass index-for-age", "BMI"},
                                           PageCase{"bmiBoys", kBmi, 1, "Body mass index-for-age percentiles", "BMI"},
                                           PageCase{"lawa", kLawa, 1, "Birth to 24 months: Boys", "LENGTH(Squares)"},
                                           PageCase{"hawl", kHawl, 2, "Birth to 24 months: Girls",
                                                    "HEAD CIRCUMFERENCE(Squares)"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ output

class CanadaOutput : public ::testing::TestWithParam<Factory>
{
};

// The two ages give each chart a measurement in its range: 6 months for the infant charts, 60 for
// BMI. The percentile flag and the calculator are set so that the percentile texts go through the
// output paths too. The files must be examined before `dir` goes out of scope, as it deletes its
// folder then.
TEST_P(CanadaOutput, PdfBmpAndJpeg)
{
    auto chart = Loaded(GetParam(), 2);
    chart->SetWHOCalculateObj(&Who());
    chart->SetShowPercentileFlag(1);
    Add(*chart, 6, 7.5f, 66, 43);
    Add(*chart, 60, 18, 110, 50);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("chart.pdf")));
    EXPECT_TRUE(chart->PrintOnPrinter(printer, CQWRect(0, 0, 1000, 1000)));
    chart->SaveToBMP(nullptr, dir.filePath(QStringLiteral("chart.bmp")));
    chart->SaveToJpeg(nullptr, dir.filePath(QStringLiteral("chart.jpg")));
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("chart.pdf"))).size(), 1000);
    // An image that is missing or cannot be decoded loads as a null QImage of size 0 x 0, so
    // comparing the size also checks that a readable file was written.
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("chart.bmp"))).size(), QSize(780, 1093));
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("chart.jpg"))).size(), QSize(780, 1093));
}

INSTANTIATE_TEST_SUITE_P(Canada, CanadaOutput, ::testing::Values(kBmi, kLawa, kHawl));

} // namespace
