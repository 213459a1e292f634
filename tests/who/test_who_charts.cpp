// The nine WHO curve charts from birth (or 3 months) to 5 years: their curve files, mappings at
// the edges, value axes, which measurements they plot, the measure-in-height accessors, the hit
// test, percentile texts, curve probes on a recording device, and the output paths.
#include "WHOCalculateObj.h"
#include "WHOGrowthChartATOAObj.h"
#include "WHOGrowthChartBTOAObj.h"
#include "WHOGrowthChartHCTOAObj.h"
#include "WHOGrowthChartHTOAObj.h"
#include "WHOGrowthChartSSTOAObj.h"
#include "WHOGrowthChartTSTOAObj.h"
#include "WHOGrowthChartWTOAObj.h"
#include "WHOGrowthChartWTOHObj.h"
#include "WHOGrowthChartWTOLObj.h"

#include "WHOCurveChartFixtures.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using namespace whotest;

// Maps a chart id from the test tables to a new chart owned by the caller. The ids run from 6 to
// 14.
std::unique_ptr<CWHOGrowthCurveChartObj> MakeChart(int id)
{
    switch (id) {
    case 6: return std::make_unique<CWHOGrowthChartWTOAObj>();
    case 7: return std::make_unique<CWHOGrowthChartHTOAObj>();
    case 8: return std::make_unique<CWHOGrowthChartBTOAObj>();
    case 9: return std::make_unique<CWHOGrowthChartATOAObj>();
    case 10: return std::make_unique<CWHOGrowthChartHCTOAObj>();
    case 11: return std::make_unique<CWHOGrowthChartWTOLObj>();
    case 12: return std::make_unique<CWHOGrowthChartWTOHObj>();
    case 13: return std::make_unique<CWHOGrowthChartSSTOAObj>();
    case 14: return std::make_unique<CWHOGrowthChartTSTOAObj>();
    }
    // An id outside the switch gives null, and the tests use the result without checking it, so a
    // new id in a table needs its case here first.
    return nullptr;
}

// The ids the sweeping tests run over; keep it in step with the cases of MakeChart.
const int kChartIds[] = {6, 7, 8, 9, 10, 11, 12, 13, 14};

// ------------------------------------------------------------------ curve files

struct LoaderCase
{
    const char* name;
    const char* file;
    CWHORowLayout layout;
    // The largest x kept, itself included: with 91.5 the row at 91.5 stays and reading ends at the
    // first one beyond.
    double loadTo;
    std::vector<std::vector<double>> rows; // slots 0 .. 9 of each row kept
};

class WHOCurveFileLoader : public ::testing::TestWithParam<LoaderCase>
{
};

TEST_P(WHOCurveFileLoader, RowsAsTheFileDescriptionKeepsThem)
{
    const LoaderCase& c = GetParam();
    CWHOCurveFile file;
    file.layout = c.layout;
    file.loadTo = c.loadTo;
    CBMIDataList rows;
    ASSERT_TRUE(CWHOGrowthCurveChartObj::ReadCurveFile(kFixtures + QStringLiteral("curves/") + QString::fromLatin1(c.file),
                                                       file, rows));
    // Stops on a wrong row count, since the loops below index the expected rows by the number of
    // rows read.
    ASSERT_EQ(rows.GetSize(), int(c.rows.size()));
    // Compares ten slots in both layouts, so slots a layout leaves unused must be zero and not
    // hold leftovers.
    for (int r = 0; r < rows.GetSize(); ++r)
        for (int k = 0; k < 10; ++k)
            EXPECT_DOUBLE_EQ(rows.GetAt(r)->data[k], c.rows[std::size_t(r)][std::size_t(k)]) << "row " << r << " slot " << k;
}

// No x is greater than infinity, so this limit reads a file to its end.
constexpr double kAll = std::numeric_limits<double>::infinity();

// The first two cases read the same file. Slot 0 holds x in both; the eight-slot layout fills
// slots 1 to 7 in order, while the ten-slot layout puts 4.4 in slot 7 and 4.9 in slot 9 and leaves
// 6 and 8 at zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, WHOCurveFileLoader,
    ::testing::Values(
        LoaderCase{"EightSlots", "model.txt", CWHORowLayout::EightSlots, kAll, {{0, 2.0, 2.4, 2.9, 3.3, 3.9, 4.4, 4.9, 0, 0}}},
        LoaderCase{"TenSlots", "model.txt", CWHORowLayout::TenSlots, kAll, {{0, 2.0, 2.4, 2.9, 3.3, 3.9, 0, 4.4, 0, 4.9}}},
        LoaderCase{"ShortLineRepeatsItsLastValue", "short.txt", CWHORowLayout::EightSlots, kAll,
                   {{10, 5.5, 5.5, 5.5, 5.5, 5.5, 5.5, 5.5, 0, 0}}},
        LoaderCase{"FiveCharactersSkippedLettersZero", "skipped.txt", CWHORowLayout::EightSlots, kAll,
                   {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
        LoaderCase{"StopsAtTheFirstLineBeyondLoadTo", "loadto.txt", CWHORowLayout::EightSlots, 91.5,
                   {{90, 1, 2, 3, 4, 5, 6, 7, 0, 0}, {91, 1, 2, 3, 4, 5, 6, 7, 0, 0}, {91.5, 1, 2, 3, 4, 5, 6, 7, 0, 0}}},
        LoaderCase{"CrLfBlanksAndTrailingText", "crlf.txt", CWHORowLayout::EightSlots, kAll,
                   {{5, 1, 2, 3, 4, 5, 6, 7, 0, 0}, {6, 1.5, 2, 2, 2, 2, 2, 2, 0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WHOCurveLoading, MissingFileLeavesNoCurvesAndLoadingTwiceNeverDoubles)
{
    CWHOGrowthChartWTOAObj chart;
    chart.SetDataPath(kFixtures + QStringLiteral("none"));
    chart.LoadStandarCurveData();
    EXPECT_EQ(chart.CurveRows().GetSize(), 0);
    CBMIDataList rows;
    // The chart's own loading reports nothing here and just ends with no rows; calling the reader
    // directly shows that it returns false for the missing file.
    EXPECT_FALSE(CWHOGrowthCurveChartObj::ReadCurveFile(chart.CurveFilePath(1), chart.Description().file, rows));

    chart.SetDataPath(kFixtures + QStringLiteral("charts/"));
    chart.LoadStandarCurveData();
    // A second load must replace the rows of the first. If it appended them, the count below would
    // be 8 instead of 4.
    chart.LoadStandarCurveData();
    EXPECT_EQ(chart.CurveRows().GetSize(), 4);
    EXPECT_EQ(chart.CurveFilePath(1), kFixtures + QStringLiteral("charts/Wfa_boys_p_exp.txt"));
    // Sex 3 is used on purpose: a value that is neither 1 nor 2 takes the girls' file.
    EXPECT_EQ(chart.CurveFilePath(3), kFixtures + QStringLiteral("charts/Wfa_girls_p_exp.txt"));
}

// Every chart finds its generated files, for both sexes, with rows only over its axis.
TEST(WHOCurveLoading, GeneratedFilesOfEveryChart)
{
    for (int id : kChartIds) {
        for (long sex : {1L, 2L}) {
            // A new chart for each sex, so rows loaded for one cannot hide a missing file for the
            // other.
            auto chart = MakeChart(id);
            chart->SetGender(sex);
            chart->SetDataPath(kStandard);
            chart->LoadStandarCurveData();
            const CBMIDataList& rows = chart->CurveRows();
            SCOPED_TRACE(testing::Message() << "chart " << id << " sex " << sex);
            ASSERT_GT(rows.GetSize(), 500);
            const CWHOXRange& x = chart->Description().xRange;
            // Compared exactly: a file has to begin on the axis's first value, not merely near it.
            EXPECT_EQ(rows.GetAt(0)->data[0], x.x0);
            EXPECT_LE(rows.GetAt(rows.GetSize() - 1)->data[0], x.x1);
            // Together with the line above, the last row must lie less than one unit of x short of
            // the axis's end. For an axis ending at day 1826.25, day 1826 passes and day 1825 does
            // not.
            EXPECT_GT(rows.GetAt(rows.GetSize() - 1)->data[0], x.x1 - 1);
        }
    }
}

// ------------------------------------------------------------------ mapping

class WHOMapping : public ::testing::TestWithParam<MappingCase>
{
};

// A data rectangle 600 x 300 at (100, 50).
TEST_P(WHOMapping, ValueAtXInTheDataRectangle)
{
    const MappingCase& c = GetParam();
    auto chart = MakeChart(c.id);
    EXPECT_EQ(MappedPoint(*chart, c), c.expected);
}

// WeightOneMonthIsTenPixels traced: 30.4375 of 1826.25 days is a sixtieth of 600 pixels, and 13 is
// halfway between 1 and 25, which gives (110, 200). LengthLeftOfTheData shows that x is not held
// on the left: 40 cm lies 5 of 65 cm before the edge, 46 pixels, hence 54. The id is added to the
// test name because HeightMiddle occurs twice and parameter names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Edges, WHOMapping,
    ::testing::Values(
        MappingCase{"WeightTopLeft", 6, 1, 0, 25, {100, 50}},
        MappingCase{"WeightBottomRight", 6, 1, 1826.25, 1, {700, 350}},
        MappingCase{"WeightOneMonthIsTenPixels", 6, 1, 30.4375, 13, {110, 200}},
        MappingCase{"WeightBeyondBothEdgesIsHeld", 6, 1, 2000, 30, {700, 50}},
        MappingCase{"WeightBelowTheRange", 6, 2, 0, 0.2, {100, 350}},
        MappingCase{"HeightMiddle", 7, 1, 913.125, 82.5, {400, 200}},
        MappingCase{"HeightTop", 7, 2, 0, 122, {100, 50}},
        MappingCase{"BmiMiddle", 8, 1, 0, 15.5, {100, 200}},
        MappingCase{"BmiBottom", 8, 2, 0, 9.6, {100, 350}},
        MappingCase{"HeadBoyBelowHisRange", 10, 1, 0, 31.5, {100, 350}},
        MappingCase{"HeadBoyTop", 10, 1, 0, 54.5, {100, 50}},
        MappingCase{"HeadGirlBottom", 10, 2, 0, 31, {100, 350}},
        MappingCase{"HeadGirlTopIsOneCentimetreLower", 10, 2, 0, 53.5, {100, 50}},
        MappingCase{"LengthLeftOfTheData", 11, 1, 40, 12, {54, 200}},
        MappingCase{"LengthRightEdgeAndBeyond", 11, 1, 115, 0.5, {700, 350}},
        MappingCase{"LengthAt110", 11, 2, 110, 23, {700, 50}},
        MappingCase{"HeightBoyTop28", 12, 1, 65, 29, {100, 50}},
        MappingCase{"HeightGirlTop29", 12, 2, 65, 29, {100, 50}},
        MappingCase{"HeightMiddle", 12, 1, 92.5, 16.5, {400, 200}},
        MappingCase{"ArmFromThreeMonths", 9, 1, 91, 20, {100, 50}},
        MappingCase{"ArmBoy21OnTheTop", 9, 1, 1826.25, 21, {700, 50}},
        MappingCase{"ArmGirl20AndAHalfOnTheTop", 9, 2, 1826.25, 20.5, {700, 50}},
        MappingCase{"ArmGirlMiddle", 9, 2, 958.625, 15.75, {400, 200}},
        MappingCase{"SubscapularBoyBottom", 13, 1, 91, 3.5, {100, 350}},
        MappingCase{"SubscapularGirlMiddle", 13, 2, 958.625, 7.75, {400, 200}},
        MappingCase{"TricepsBoyMiddle", 14, 1, 958.625, 9, {400, 200}},
        MappingCase{"TricepsGirlMiddle", 14, 2, 958.625, 10, {400, 200}}),
    [](const auto& info) { return std::string(info.param.name) + "_" + std::to_string(info.param.id); });

// ------------------------------------------------------------------ value axes

struct AxisCase
{
    const char* name;
    int id;
    long sex;
    // Number of row lines below the top edge, the one on the bottom edge included.
    int rows;
    // Whether the top edge carries a number itself, asked for as row -1.
    bool topLabelled;
    int first; // the first label, top edge included
    int last;
    // Negative when labels go down the axis, as they do in the table below.
    int step;
    // The row at which the upright caption is placed.
    int captionRow;
};

class WHOValueAxis : public ::testing::TestWithParam<AxisCase>
{
};

TEST_P(WHOValueAxis, RowsLabelsAndCaption)
{
    const AxisCase& c = GetParam();
    auto chart = MakeChart(c.id);
    const CWHOValueAxis& axis = chart->Description().valueAxis;
    ASSERT_EQ(axis.Rows(c.sex), c.rows);
    std::vector<int> labels;
    int value = 0;
    EXPECT_EQ(axis.Label(c.sex, -1, value), c.topLabelled);
    // Row -1 is the top edge, so the labels are gathered from top to bottom. Label writes the
    // value for the rows where it returns true, and the others are passed over.
    for (int i = -1; i < c.rows; ++i)
        if (axis.Label(c.sex, i, value))
            labels.push_back(value);
    std::vector<int> expected;
    // Runs in the direction of the step, so a table entry with a positive step would work too.
    for (int v = c.first; c.step < 0 ? v >= c.last : v <= c.last; v += c.step)
        expected.push_back(v);
    EXPECT_EQ(labels, expected);
    EXPECT_EQ(axis.For(c.sex).captionRow, c.captionRow);
    // the last row line lies on the bottom edge: its value is the range's low end
    EXPECT_NEAR(axis.LineValue(c.sex, c.rows - 1), axis.For(c.sex).lo, 1e-9);

    // drawn: each label on both sides, in white, and the caption turned upward
    chart->SetGender(c.sex);
    const Recorded r(*chart);
    for (int v : expected)
        EXPECT_EQ(TextsNamed(r.engine(), QString::number(v)).size(), 2u) << v;
    const auto caption = TextsNamed(r.engine(), axis.caption);
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_NEAR(caption[0].rotation, 90, 0.01);
}

// The sexes can differ in row count and top label. Weight for height has 46 half-kilo rows from 28
// down to 5 for boys, so the even 28 is labelled on the edge; girls have 48 rows from 29, and 29
// gets no label.
INSTANTIATE_TEST_SUITE_P(
    Charts, WHOValueAxis,
    ::testing::Values(AxisCase{"Weight", 6, 1, 24, false, 24, 2, -2, 11},
                      AxisCase{"Height", 7, 2, 79, false, 120, 45, -5, 39},
                      AxisCase{"Bmi", 8, 1, 59, false, 21, 10, -1, 29},
                      AxisCase{"HeadBoy", 10, 1, 45, false, 54, 32, -2, 22},
                      AxisCase{"HeadGirl", 10, 2, 45, false, 52, 32, -2, 22},
                      AxisCase{"WeightForLength", 11, 1, 44, false, 22, 2, -2, 23},
                      AxisCase{"WeightForHeightBoy", 12, 1, 46, true, 28, 6, -2, 23},
                      AxisCase{"WeightForHeightGirl", 12, 2, 48, false, 28, 6, -2, 23},
                      AxisCase{"ArmBoy", 9, 1, 17, true, 20, 12, -1, 8},
                      AxisCase{"ArmGirl", 9, 2, 19, false, 20, 11, -1, 9},
                      AxisCase{"SubscapularBoy", 13, 1, 15, true, 11, 4, -1, 7},
                      AxisCase{"SubscapularGirl", 13, 2, 15, false, 11, 4, -1, 7},
                      AxisCase{"TricepsBoy", 14, 1, 18, false, 13, 5, -1, 9},
                      AxisCase{"TricepsGirl", 14, 2, 20, true, 15, 5, -1, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// The 3-months axis: 3, 6, 9, the year label, 3, 6, 9 ... to the year label for 5.
TEST(WHOAxes, ThreeMonthsToFiveYears)
{
    CWHOGrowthChartATOAObj chart;
    const Recorded r(chart);
    // The three quarter labels come once in each of the five years.
    for (int q : {3, 6, 9})
        EXPECT_EQ(TextsNamed(r.engine(), QLatin1Char(' ') + QString::number(q) + QLatin1Char(' ')).size(), 5u) << q;
    EXPECT_EQ(TextsNamed(r.engine(), QStringLiteral("1 year")).size(), 1u);
    EXPECT_EQ(TextsNamed(r.engine(), QStringLiteral("5 years")).size(), 1u);
    EXPECT_EQ(TextsNamed(r.engine(), QStringLiteral("Age (completed months and years)")).size(), 1u);
    EXPECT_DOUBLE_EQ(chart.GetLayout().columnWidth, 1040.0 / 60);
}

TEST(WHOAxes, LengthAndHeight)
{
    CWHOGrowthChartWTOLObj length;
    const Recorded l(length);
    // The first label on this axis has no blanks around it while the later ones do, so the two
    // forms are searched for separately.
    EXPECT_EQ(TextsNamed(l.engine(), QStringLiteral("45")).size(), 1u);
    EXPECT_EQ(TextsNamed(l.engine(), QStringLiteral(" 110 ")).size(), 1u);
    EXPECT_EQ(TextsNamed(l.engine(), QStringLiteral(" 115 ")).size(), 0u);
    EXPECT_EQ(TextsNamed(l.engine(), QStringLiteral("Length (cm)")).size(), 1u);
    // The data runs from 45 to 110 cm, 65 columns of 1 cm; the other three of the 68 are the strip
    // at the right for the curve labels.
    EXPECT_DOUBLE_EQ(length.GetLayout().columnWidth, 1040.0 / 68);

    CWHOGrowthChartWTOHObj height;
    const Recorded h(height);
    EXPECT_EQ(TextsNamed(h.engine(), QStringLiteral("65")).size(), 1u);
    EXPECT_EQ(TextsNamed(h.engine(), QStringLiteral(" 120 ")).size(), 1u);
    EXPECT_EQ(TextsNamed(h.engine(), QStringLiteral("Height (cm)")).size(), 1u);
    // From 65 to 120 cm is 55 columns, and two more are kept for the curve labels.
    EXPECT_DOUBLE_EQ(height.GetLayout().columnWidth, 1040.0 / 57);
}

// ------------------------------------------------------------------ which points are drawn

struct PointCase
{
    const char* name;
    int id;
    long sex;
    float months;
    // In these cases -1 stands for a measurement that was not taken.
    float weight;
    float height;
    float head;
    float measure; // arm circumference or skinfold, through the chart's own setter
    Where where;
};

class WHOPoints : public ::testing::TestWithParam<PointCase>
{
};

TEST_P(WHOPoints, TakenAndPlacedAsTheChartSays)
{
    const PointCase& c = GetParam();
    auto chart = MakeChart(c.id);
    chart->SetGender(c.sex);
    chart->AddData(c.months, c.weight, c.height, c.head, 0);
    // The three setters are called on every chart to keep the table simple; a setter that does not
    // belong to the chart changes nothing, as the measure-in-height test shows.
    chart->SetArmCir(0, c.measure);
    chart->SetSubscapularSkinfold(0, c.measure);
    chart->SetTricepsSkinfold(0, c.measure);
    const Recorded r(*chart);
    // The list of points is filled by drawing, so it is read after the recording above.
    const auto points = chart->DrawnPoints();
    const CQWRect data = chart->GetDataRect();
    // The data rectangle is the plot less the label strip, cut to whole pixels. For weight for
    // age, two columns of 1040 / 62 are 33.5 pixels, so the right edge moves in by 33.
    ASSERT_EQ(data, CQWRect(kPlot.left, kPlot.top, kPlot.right - QWTrunc(chart->Description().xRange.labelStrip *
                                                                           chart->GetLayout().columnWidth),
                            kPlot.bottom));
    // A rejected measurement must be missing both from the chart's list, which the hit test relies
    // on, and from the picture.
    if (c.where == Where::None) {
        EXPECT_TRUE(points.empty());
        EXPECT_TRUE(r.engine().ellipses.empty());
        return;
    }
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(r.engine().ellipses.size(), 1u);
    ExpectPointWhere(points[0].centre, data, c.where);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WHOPoints,
    ::testing::Values(
        PointCase{"WeightAtFiveYearsOnTheRightEdge", 6, 1, 60, 18, -1, -1, 0, Where::RightEdge},
        PointCase{"WeightJustPastFiveYears", 6, 1, 60.01f, 18, -1, -1, 0, Where::None},
        PointCase{"WeightOf25OnTheTop", 6, 1, 30, 25, -1, -1, 0, Where::TopEdge},
        PointCase{"WeightOf30OnTheTop", 6, 1, 30, 30, -1, -1, 0, Where::TopEdge},
        PointCase{"WeightOfZeroIsNotDrawn", 6, 1, 30, 0, -1, -1, 0, Where::None},
        PointCase{"HeightAtBirthOnTheLeftEdge", 7, 2, 0, -1, 50, -1, 0, Where::LeftEdge},
        PointCase{"BmiNeedsAHeight", 8, 1, 30, 12, 0, -1, 0, Where::None},
        PointCase{"BmiWithBoth", 8, 1, 30, 12, 88, -1, 0, Where::Inside},
        PointCase{"HeadGirl31OnTheBottom", 10, 2, 6, -1, -1, 31, 0, Where::BottomEdge},
        PointCase{"HeadBoy31AndAHalfOnTheBottom", 10, 1, 6, -1, -1, 31.5f, 0, Where::BottomEdge},
        PointCase{"LengthChartAt24Months", 11, 1, 24, 11, 80, -1, 0, Where::Inside},
        PointCase{"LengthChartAt23Point9Months", 11, 1, 23.9f, 11, 80, -1, 0, Where::Inside},
        PointCase{"LengthChartNotAt24Point1Months", 11, 1, 24.1f, 11, 80, -1, 0, Where::None},
        PointCase{"LengthChartNeedsALength", 11, 1, 12, 9, 0, -1, 0, Where::None},
        PointCase{"LengthOf110OnTheRightEdge", 11, 2, 12, 9, 110, -1, 0, Where::RightEdge},
        PointCase{"LengthOf115OnTheRightEdge", 11, 2, 12, 9, 115, -1, 0, Where::RightEdge},
        PointCase{"LengthHalfAKiloOnTheBottom", 11, 2, 1, 0.5f, 50, -1, 0, Where::BottomEdge},
        PointCase{"HeightChartAt24Months", 12, 1, 24, 12, 86, -1, 0, Where::Inside},
        PointCase{"HeightChartAt24Point1Months", 12, 1, 24.1f, 12, 86, -1, 0, Where::Inside},
        PointCase{"HeightChartNotAt23Point9Months", 12, 1, 23.9f, 12, 86, -1, 0, Where::None},
        PointCase{"ArmAt2Point99MonthsOnTheLeftEdge", 9, 1, 2.99f, -1, -1, -1, 14, Where::LeftEdge},
        PointCase{"ArmNotAt2Point98Months", 9, 1, 2.98f, -1, -1, -1, 14, Where::None},
        PointCase{"ArmBoy21OnTheTop", 9, 1, 30, -1, -1, -1, 21, Where::TopEdge},
        PointCase{"ArmGirl20AndAHalfOnTheTop", 9, 2, 30, -1, -1, -1, 20.5f, Where::TopEdge},
        PointCase{"SubscapularInside", 13, 2, 30, -1, -1, -1, 7, Where::Inside},
        PointCase{"TricepsOfZeroIsNotDrawn", 14, 1, 30, -1, -1, -1, 0, Where::None}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ measure in the height field

TEST(WHOMeasureInHeight, EachChartReachesOnlyItsOwnMeasure)
{
    CWHOGrowthChartATOAObj arm;
    CWHOGrowthChartSSTOAObj subscapular;
    CWHOGrowthChartTSTOAObj triceps;
    // Goes through the base class pointer, so the overrides of each chart are what is tested.
    for (CGrowthChartObj* c : std::initializer_list<CGrowthChartObj*>{&arm, &subscapular, &triceps}) {
        c->AddData(12, 9, -1, -1, 0);
        c->SetHeigt(0, 80); // does nothing on these charts
        EXPECT_EQ(c->GetHeight(0), -1);
    }
    arm.SetArmCir(0, 15.5f);
    EXPECT_FLOAT_EQ(arm.GetArmCir(0), 15.5f);
    EXPECT_EQ(arm.GetHeight(0), -1);
    // The same field holds this chart's arm value, but asking for another measure must give -1 and
    // not the arm circumference under a wrong name.
    EXPECT_EQ(arm.GetSubscapularSkinfold(0), -1);
    arm.SetSubscapularSkinfold(0, 7); // not this chart's measure: nothing happens
    EXPECT_FLOAT_EQ(arm.GetArmCir(0), 15.5f);

    subscapular.SetSubscapularSkinfold(0, 6.5f);
    EXPECT_FLOAT_EQ(subscapular.GetSubscapularSkinfold(0), 6.5f);
    EXPECT_EQ(subscapular.GetArmCir(0), -1);
    EXPECT_EQ(subscapular.GetTricepsSkinfold(0), -1);
    triceps.SetTricepsSkinfold(0, 8);
    EXPECT_FLOAT_EQ(triceps.GetTricepsSkinfold(0), 8);
    EXPECT_EQ(triceps.GetSubscapularSkinfold(0), -1);
    // out of range
    EXPECT_EQ(arm.GetArmCir(1), -1);
    // Writing at a negative index must be ignored and must not add a measurement either.
    arm.SetArmCir(-1, 3);
    EXPECT_EQ(arm.GetDataCount(), 1);
    // the weight chart keeps its height
    CWHOGrowthChartWTOAObj weight;
    weight.AddData(12, 9, 75, -1, 0);
    // The height field holds 75 here, and it must not be handed out as an arm circumference.
    EXPECT_EQ(weight.GetArmCir(0), -1);
    EXPECT_EQ(weight.GetHeight(0), 75);
}

// ------------------------------------------------------------------ hit test

TEST(WHOHitTest, MarkerSquareLeftAndTopInsideRightAndBottomOutside)
{
    CWHOGrowthChartWTOAObj chart;
    EXPECT_EQ(chart.IsADataPosition(600, 500), 0); // no measurements
    chart.AddData(24, 12, 87, -1, 0);
    chart.AddData(36, 0, 95, -1, 0); // no weight: neither drawn nor hit
    const Recorded r(chart);
    const auto points = chart.DrawnPoints();
    // Two measurements were added but the one without a weight leaves no point, so element 0 is
    // the first measurement.
    ASSERT_EQ(points.size(), 1u);
    const QPoint p = points[0].centre;
    const int s = chart.GetLayout().pointSize;
    EXPECT_EQ(s, 4);
    // no calculator attached: the WHO charts' points answer all the same
    EXPECT_EQ(chart.IsADataPosition(p.x(), p.y()), 1);
    // With a size of 4 the square covers offsets -4 to +3 in both directions: the left and top
    // edges count as a hit, the right and bottom ones do not.
    EXPECT_EQ(chart.IsADataPosition(p.x() - s, p.y() - s), 1);
    EXPECT_EQ(chart.IsADataPosition(p.x() + s, p.y()), 0);
    EXPECT_EQ(chart.IsADataPosition(p.x(), p.y() + s), 0);
    EXPECT_EQ(chart.IsADataPosition(p.x() + s - 1, p.y() + s - 1), 1);
}

// A tile draws with its own rectangles: the hit test finds the point where the tile drew it,
// with the tile's marker size.
TEST(WHOHitTest, FollowsTheLastTile)
{
    CWHOGrowthChartWTOAObj chart;
    chart.AddData(24, 12, 87, -1, 0);
    // Drawn on the full page first, so the tile below has an earlier layout to replace.
    const Recorded full(chart);
    const QPoint onPage = chart.DrawnPoints().at(0).centre;

    QImage image(400, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    CQWDraw dc(painter);
    const CQWRect tile(0, 0, 400, 300);
    const CQWRect plot = chart.GetDrawingRect(tile);
    double unit = 0;
    // Must come before DrawWeightData, which takes the unit computed here to place its points.
    chart.DrawVertLabelSmall(dc, chart.Style(), tile, plot, unit, 0);
    chart.DrawWeightData(dc, chart.Style(), tile, plot, unit);
    // The 400 x 300 tile gives a plot from 30 to 370, so the unit is 340 / 62, about 5.48. Two
    // units are 10.97, cut to 10, and the data ends at 360.
    EXPECT_EQ(chart.GetDataRect(), CQWRect(plot.left, plot.top, plot.right - QWTrunc(2 * unit), plot.bottom));
    EXPECT_EQ(chart.GetLayout().pointSize, 2);
    const QPoint onTile = chart.DrawnPoints().at(0).centre;
    EXPECT_EQ(chart.IsADataPosition(onTile.x(), onTile.y()), 1);
    EXPECT_EQ(chart.IsADataPosition(onTile.x() + 2, onTile.y()), 0);
    // The page's point is forgotten once the tile is drawn; a chart answers for its latest
    // drawing.
    EXPECT_EQ(chart.IsADataPosition(onPage.x(), onPage.y()), 0);
}

// ------------------------------------------------------------------ percentile texts

TEST(WHOPercentileText, WrittenOnlyWhereTheCalculatorGivesOne)
{
    CWHOGrowthChartWTOAObj chart;
    chart.SetShowPercentileFlag(1);
    chart.AddData(24, 12.2f, 87, -1, 0);
    chart.AddData(36, 14.3f, 95, -1, 0);
    {
        const Recorded none(chart); // no calculator: no texts
        // Percentiles are written with two decimals, while the titles and axis labels of this
        // chart have no full stop, so a full stop in a text gives a percentile away.
        for (const auto& t : none.engine().texts)
            EXPECT_FALSE(t.text.contains(QLatin1Char('.'))) << t.text.toStdString();
    }
    CWHOCalculateObj empty; // its tables are missing: every percentile is -1
    empty.SetDataPath(kFixtures + QStringLiteral("none"));
    chart.SetWHOCalculateObj(&empty);
    {
        const Recorded r(chart);
        for (const auto& t : r.engine().texts) {
            EXPECT_NE(t.text, QStringLiteral("-1.00"));
            EXPECT_FALSE(t.text.contains(QLatin1Char('.'))) << t.text.toStdString();
        }
    }
    CWHOCalculateObj who;
    // The chart is handed a pointer, so the calculator has to exist for as long as the chart is
    // drawn with it.
    who.SetDataPath(kStandard);
    chart.SetWHOCalculateObj(&who);
    // The expected text is asked from the calculator with the same weight, age and sex, so the
    // test holds whatever the tables contain. The chart's sex was not set; 1 is what it starts
    // with.
    const QString first = QString::number(who.GetWeightPercentileForAge(12.2f, 24, 1), 'f', 2);
    const Recorded r(chart);
    const auto drawn = TextsNamed(r.engine(), first);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].color, QColor(Qt::black));
    // it starts at the point and ends half a text height above it
    const QPoint p = chart.DrawnPoints().at(0).centre;
    EXPECT_NEAR(drawn[0].baseline.x(), p.x(), 1);
    EXPECT_LT(drawn[0].baseline.y(), p.y());
    // The calculator is still attached, so this shows that the flag alone is enough to hide the
    // texts.
    chart.SetShowPercentileFlag(0);
    const Recorded off(chart);
    EXPECT_TRUE(TextsNamed(off.engine(), first).empty());
}

// The weight-for-length percentile takes the length as well as the weight.
TEST(WHOPercentileText, WeightForLengthAsksByLength)
{
    CWHOGrowthChartWTOLObj chart;
    CWHOCalculateObj who;
    who.SetDataPath(kStandard);
    chart.SetWHOCalculateObj(&who);
    chart.SetShowPercentileFlag(1);
    chart.AddData(12, 9.6f, 75, -1, 0);
    // The arguments are weight, length, age in months and sex.
    const double expected = who.GetWeightPercentileForHeight(9.6f, 75, 12, 1);
    // A calculator without an answer gives -1, and the chart writes no text for it. Stopping here
    // makes such a failure point at the tables and not at the drawing.
    ASSERT_GT(expected, 0);
    const Recorded r(chart);
    EXPECT_EQ(TextsNamed(r.engine(), QString::number(expected, 'f', 2)).size(), 1u);
}

// ------------------------------------------------------------------ curves

const QColor kBoysCurve(0, 0, 255);

// Rows beyond the axis end the curves instead of running along its edge; the labels stand one
// column right of each curve's last point.
TEST(WHOCurves, StopAtTheAxisAndLabelTheirEnds)
{
    CWHOGrowthChartWTOAObj chart; // fixture rows at 0, 900, 1826.25 and 2000 days
    chart.SetDataPath(kFixtures + QStringLiteral("charts/"));
    chart.LoadStandarCurveData();
    const Recorded r(chart);
    // The three rows up to 1826.25 days give two segments for each of the five curves, 10 in all.
    // If the row at 2000 days were drawn along the edge, there would be 15.
    EXPECT_EQ(int(r.LinesOf(kBoysCurve).size()), 5 * 2);
    const CQWRect data = chart.GetDataRect();
    for (const auto& l : r.engine().lines) {
        if (l.color == kBoysCurve) {
            EXPECT_LE(std::max(l.line.x1(), l.line.x2()), data.right);
        }
    }
    // One column of 1040 / 62 is 16.77 pixels, cut to 16.
    const int shift = QWTrunc(chart.GetLayout().columnWidth);
    for (const char* label : {"3rd", "15th", "50th", "85th", "97th"}) {
        const auto t = TextsNamed(r.engine(), QString::fromLatin1(label));
        ASSERT_EQ(t.size(), 1u) << label;
        EXPECT_NEAR(t[0].baseline.x() + t[0].width / 2, data.right + shift, 1.5) << label;
    }
    // the 50th percentile (slot 4) ends at 19 kg on the right edge
    QPoint end;
    // On a scale from 1 to 25, 19 kg lies a quarter of the way down from the top.
    chart.GetCoordinator(end, 1826.25, 19, data);
    const auto fifty = TextsNamed(r.engine(), QStringLiteral("50th"));
    // The tolerance is wide because the baseline is compared with the point's height, and the
    // offset between them depends on the font.
    EXPECT_NEAR(fifty[0].baseline.y(), end.y(), 12);
}

TEST(WHOCurves, SizeChartsPassOverRowsOffTheirAxis)
{
    CWHOGrowthChartWTOLObj chart; // fixture rows at 44, 45, 80, 110 and 115 cm
    chart.SetDataPath(kFixtures + QStringLiteral("charts/"));
    chart.LoadStandarCurveData();
    // Loading keeps the two rows off the axis; it is the drawing that passes over them.
    ASSERT_EQ(chart.CurveRows().GetSize(), 5);
    const Recorded r(chart);
    // The rows at 45, 80 and 110 cm remain, two segments for each of five curves.
    EXPECT_EQ(int(r.LinesOf(kBoysCurve).size()), 5 * 2);
    const CQWRect data = chart.GetDataRect();
    for (const auto& l : r.engine().lines) {
        if (l.color != kBoysCurve)
            continue;
        // Needed because the mapping does not hold x at the left edge: the row at 44 cm would
        // otherwise start a line outside the data rectangle.
        EXPECT_GE(std::min(l.line.x1(), l.line.x2()), data.left);
        EXPECT_LE(std::max(l.line.x1(), l.line.x2()), data.right);
    }
}

TEST(WHOCurves, NoFileNoCurvesNoLabels)
{
    CWHOGrowthChartHTOAObj chart;
    chart.SetDataPath(kFixtures + QStringLiteral("none"));
    chart.LoadStandarCurveData();
    chart.AddData(12, -1, 75, -1, 0);
    const Recorded r(chart);
    EXPECT_EQ(int(r.LinesOf(kBoysCurve).size()), 0);
    EXPECT_TRUE(TextsNamed(r.engine(), QStringLiteral("50th")).empty());
    // The measurement is still plotted although there are no curves to compare it with.
    EXPECT_EQ(r.engine().ellipses.size(), 1u);
    bool titled = false;
    for (const auto& t : r.engine().texts)
        titled = titled || t.text.startsWith(QStringLiteral("Height-for-age BOYS"));
    EXPECT_TRUE(titled);
}

// The value range follows the sex when the chart is drawn; so do the curves.
TEST(WHOCurves, FollowTheSexOfTheDrawing)
{
    CWHOGrowthChartHCTOAObj chart;
    chart.SetDataPath(kFixtures + QStringLiteral("charts/"));
    chart.LoadStandarCurveData(); // a boy's rows: 2 of them
    ASSERT_EQ(chart.CurveRows().GetSize(), 2);
    // Nothing is reloaded by hand after the change; the drawing has to notice that the loaded rows
    // belong to the other sex.
    chart.SetGender(2);
    const Recorded r(chart);
    ASSERT_EQ(chart.CurveRows().GetSize(), 3); // the girls' file
    EXPECT_EQ(chart.CurveRows().GetAt(0)->data[1], 31);
    // Three rows give two segments for each of five curves, in red for girls.
    EXPECT_EQ(int(r.LinesOf(QColor(255, 0, 0)).size()), 5 * 2);
    // a chart never loaded is not loaded by drawing
    CWHOGrowthChartHCTOAObj bare;
    bare.SetDataPath(kFixtures + QStringLiteral("charts/"));
    bare.SetGender(2);
    const Recorded b(bare);
    // Reloading at drawing time is for charts that were loaded before. Without a first load the
    // chart stays empty, even with a valid data path.
    EXPECT_EQ(bare.CurveRows().GetSize(), 0);
}

// ------------------------------------------------------------------ drawing and output

// A few pixels: the frame in the line colour, the plot white, a curve pixel in the curve colour.
TEST(WHOPixels, FrameWhitePlotAndCurves)
{
    CWHOGrowthChartWTOAObj chart;
    chart.SetDataPath(kStandard);
    chart.LoadStandarCurveData();
    QImage image(1430, 1020, QImage::Format_RGB32);
    image.fill(Qt::white);
    chart.Render(image, kDrawing);
    // In the 1430 x 1020 layout the page starts at 57 and the plot at 195, so x = 70 falls in the
    // band between them.
    EXPECT_EQ(image.pixelColor(70, 300), QWToQColor(chart.GetLineColor()));  // left band
    EXPECT_EQ(image.pixelColor(1300, 200), QWToQColor(chart.GetLineColor())); // right band
    EXPECT_EQ(image.pixelColor(700, 200), QColor(Qt::white));                  // empty plot corner
    QPoint p;
    // Uses the row number as the day, which holds as long as the file has one row per day from day
    // 0. Slot 4 is the 50th percentile.
    chart.GetCoordinator(p, 913, chart.CurveRows().GetAt(913)->data[4], chart.GetDataRect());
    bool curve = false;
    // Looks two pixels up and down, since rounding of the line can put it slightly off the mapped
    // point.
    for (int dy = -2; dy <= 2; ++dy)
        curve = curve || image.pixelColor(p.x(), p.y() + dy) == QColor(0, 0, 255);
    EXPECT_TRUE(curve);
}

TEST(WHOOutput, EveryChartPrintsToPdfAndSavesBmpAndJpeg)
{
    // The directory and the files written to it are removed when the test ends.
    QTemporaryDir dir;
    for (int id : kChartIds) {
        SCOPED_TRACE(id);
        auto chart = MakeChart(id);
        chart->SetDataPath(kStandard);
        chart->LoadStandarCurveData();
        // At 30 months this lies past the window of the weight-for-length chart, so that chart is
        // put out without a point and must still give its files.
        chart->AddData(30, 13, 90, 48, 0);
        ExpectEveryOutput(*chart, dir, id);
    }
}

} // namespace
