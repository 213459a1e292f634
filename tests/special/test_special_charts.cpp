// The Down syndrome and achondroplasia charts on fixture coefficient files of constant curves:
// curve composition, the weight shift, the listed points with their ages and percentiles, the
// panels of chart 37, the style bits, the band colour, the hit test and the output paths.
#include "AchonChart0TO16BMIObj.h"
#include "AchonChartHCFA0TO18Obj.h"
#include "AchonChartHFA0TO18Obj.h"
#include "AchonChartWFA0TO16Obj.h"
#include "DSChart0TO36HCAObj.h"
#include "DSChart0TO36SAWAObj.h"
#include "DSChart2TO20BMIObj.h"
#include "DSChart2TO18SAWAObj.h"
#include "SpecialFixtures.h"

#include <QFileInfo>
#include <QImage>
#include <QPdfWriter>
#include <QPrinter>

#include <QPainter>

#include <cmath>
#include <functional>
#include <tuple>
#include <memory>

namespace {

using spectest::Prepare;

// Reaches the protected points list of a chart.
template <typename Chart>
struct Probe : Chart
{
    // The entries are copied by value, so the result can be used after the local list is gone. The
    // explicit this-> is required: the base class depends on the template parameter, and
    // unqualified lookup would not find its members.
    std::vector<_TAGDataPointdata> Points()
    {
        CDataPointList list;
        this->FillDataListPoints(list);
        std::vector<_TAGDataPointdata> out;
        for (int i = 0; i < list.GetSize(); ++i)
            out.push_back(*list.GetAt(i));
        return out;
    }
    // Returns a reference into the chart's own record, so a test can overwrite the cached
    // percentile as well as read it.
    _TAGQWCommentdata& Entry(int n) { return *this->m_data.GetAt(n); }
};

class SpecialCharts : public ::testing::Test
{
protected:
    // GoogleTest runs this once for each suite. The parameterized fixtures below inherit it, so
    // each of their suites writes the files again before its first test.
    static void SetUpTestSuite() { spectest::WriteFixtureFiles(); }
};

// Reads one sample index across all curves, in curve order, so a comparison with the result also
// checks the order in which the chart stacks its curves.
std::vector<double> Column(const CPlotObj& plot, int point)
{
    std::vector<double> values;
    for (int c = 0; c < plot.GetCurveCount(); ++c)
        values.push_back(plot.GetCurveValue(c, point));
    return values;
}

// A failed ASSERT leaves this helper, not the test that called it. The size check has to come
// first, because the loop indexes both vectors by the size of the first.
void ExpectValues(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << "curve " << i;
}

// ------------------------------------------------------------------ curves

TEST_F(SpecialCharts, HeadCircumferenceCurvesComeFromTheHalfSpreadsOfChart35)
{
    CDSChart0TO36HCAObj chart;
    Prepare(chart, CHART_STYLE_PAGE);
    const CPlotObj& plot = chart.GetPlotObj();
    ASSERT_EQ(plot.GetCurveCount(), 5);
    ASSERT_EQ(plot.GetPointCount(), 200);
    // mean 40 cm, two SD below 38, above 42: half-spreads of 1 cm
    ExpectValues(Column(plot, 50), {40 - 1.89, 40 - 0.67, 40, 40 + 0.67, 40 + 1.89});
    // Sample i lies at i x 36 / 200 months, so sample 50 is at 50 x 0.18 = 9.
    EXPECT_DOUBLE_EQ(plot.GetCurveX(50), 9);
    EXPECT_DOUBLE_EQ(plot.GetCurveX(199), 199 * 36.0 / 200); // one step short of the axis end
    // Labels follow the curve order from lowest to highest, so the last curve, 40 + 1.89, is the
    // one marked 97.
    EXPECT_EQ(plot.GetCurveLabel(4), QStringLiteral("97"));
}

TEST_F(SpecialCharts, HeightCurvesOfChart36HoldTheMidpointsBetweenTheSdCurves)
{
    CAchonChartHFA0TO18Obj chart;
    Prepare(chart, CHART_STYLE_PAGE);
    const CPlotObj& plot = chart.GetPlotObj();
    // The steps are 5 up to 100 and 10 above it. Reversed curves or a single uniform spacing would
    // therefore not match.
    ExpectValues(Column(plot, 20), {80, 85, 90, 95, 100, 110, 120, 130});
    // This axis runs in years: sample 20 is at 20 x 0.09 = 1.8.
    EXPECT_DOUBLE_EQ(plot.GetCurveX(20), 20 * 18.0 / 200);
    EXPECT_TRUE(plot.GetCurveLabel(0).isEmpty());
}

TEST_F(SpecialCharts, HeadCurvesOfChart37InBothPanels)
{
    CAchonChartHCFA0TO18Obj chart;
    Prepare(chart, CHART_STYLE_PAGE);
    ASSERT_EQ(chart.GetPanelCount(), 2);
    // Three curves come first and then five more, so the values start again at 44 after 52. Both
    // panels expect the same column because the fixture curves are constant over age; the panels
    // differ in their x values, checked below.
    const std::vector<double> expected{42, 47, 52, 44, 46, 48, 50, 52};
    ExpectValues(Column(chart.GetPlotObj(0), 30), expected);
    ExpectValues(Column(chart.GetPlotObj(1), 30), expected);
    // With 100 samples a panel, sample 30 is at 30 x 0.02 x 12 = 7.2 months in the first panel and
    // at 2 + 30 x 0.16 = 6.8 years in the second.
    EXPECT_DOUBLE_EQ(chart.GetPlotObj(0).GetCurveX(30), 30 * 2.0 / 100 * 12); // months
    EXPECT_DOUBLE_EQ(chart.GetPlotObj(1).GetCurveX(30), 2 + 30 * 16.0 / 100); // years
    EXPECT_EQ(chart.GetPlotObj(0).GetPointCount(), 100);
}

struct TwoMeasureCase
{
    const char* name;
    int style;
    // The length of this vector also fixes the expected number of curves, since ExpectValues
    // compares the sizes first.
    std::vector<double> column; // the curves at sample 100
    // Separated by semicolons, one for each curve from the lowest up. The test compares the last
    // entry with the label of the last curve.
    QString labels;
    double yMin, yMax;
};

class TwoMeasureCurves : public SpecialCharts, public ::testing::WithParamInterface<TwoMeasureCase>
{
};

TEST_P(TwoMeasureCurves, TheStyleChoosesTheCurvesAndTheAxis)
{
    const TwoMeasureCase& c = GetParam();
    CDSChart0TO36SAWAObj chart;
    Prepare(chart, c.style);
    const CPlotObj& plot = chart.GetPlotObj();
    ExpectValues(Column(plot, 100), c.column);
    // The axis starts at 1 month, not 0, and spans 35 months: sample 100 is at 1 + 17.5 = 18.5,
    // and sample 199 at 1 + 34.825 = 35.825.
    EXPECT_DOUBLE_EQ(plot.GetCurveX(100), 1 + 100 * 35.0 / 200);
    EXPECT_DOUBLE_EQ(plot.GetCurveX(199), 35.825);
    EXPECT_EQ(plot.GetCurveLabel(plot.GetCurveCount() - 1), c.labels.split(';').back());
    // Exact comparison works here because the expected axis bounds are whole numbers, which a
    // double holds without rounding.
    EXPECT_EQ(plot.GetAxes().yMin, c.yMin);
    EXPECT_EQ(plot.GetAxes().yMax, c.yMax);
}

// The numeric styles are sums of bits: 8 for a tile, 2 for length, 4 for weight. So 14 sets both
// measures and still yields the length curves, while 8 sets neither and yields the same ten curves
// and axis as the page. On that shared axis 5 kg becomes (5 - 1) x 5 + 10 = 30. The case names
// become test names, so they must be unique and use letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Chart33, TwoMeasureCurves,
    ::testing::Values(
        // lengths 60 .. 80 cm, then weights 5 .. 9 kg moved to (kg - 1) x 5 + 10
        TwoMeasureCase{
            "page", CHART_STYLE_PAGE, {60, 65, 70, 75, 80, 30, 35, 40, 45, 50}, "5;25;50;75;95;5;25;50;75;95", 10, 105},
        TwoMeasureCase{"length_tile", 10, {60, 65, 70, 75, 80}, "5;25;50;75;95", 40, 105},
        TwoMeasureCase{"weight_tile", 12, {5, 6, 7, 8, 9}, "5;25;50;75;95", 1, 15},
        TwoMeasureCase{"length_bit_wins", 14, {60, 65, 70, 75, 80}, "5;25;50;75;95", 40, 105},
        TwoMeasureCase{"tile_with_neither_bit",
                       8,
                       {60, 65, 70, 75, 80, 30, 35, 40, 45, 50},
                       "5;25;50;75;95;5;25;50;75;95",
                       10,
                       105}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpecialCharts, AMissingCoefficientFileLeavesItsCurvesUndrawnAndShiftsNoMissingWeight)
{
    CDSChart0TO36SAWAObj chart; // the fixture has no girls' files
    Prepare(chart, CHART_STYLE_PAGE, 2);
    // Column returns lengths and weights together, so this covers both groups. The comparison is
    // strict, and a shifted missing weight, which would come out as 0, fails it.
    for (double v : Column(chart.GetPlotObj(), 100))
        EXPECT_LT(v, 0); // a missing weight stays -1 instead of becoming (-1 - 1) x 5 + 10 = 0

    RecordingDevice device(1000, 1400);
    // A measurement is added so that the render has points to handle while its curves are missing.
    chart.AddData(12, 8, 70, -1, 0);
    chart.Render(device, CQWRect(0, 0, 1000, 1400));
    for (const RecordedLine& l : device.engine().lines)
        EXPECT_NE(l.color, QColor(255, 0, 0)) << "a curve was drawn"; // the girls' curve colour
}

TEST_F(SpecialCharts, CoefficientsAreFoundBesideAStandardFolderBelowAnotherStandard)
{
    // Only the data folder's own name changes: "standard" higher up the path stays.
    const QString root = QStringLiteral(NG_TEST_BINARY_DIR "standard_install/data/");
    spectest::WriteConstantCurves(QStringLiteral("../standard_install/data/downs"),
                                  QStringLiteral("para_head_cir_boy_0_3.txt"), 25, 55, {38, 40, 42});
    CDSChart0TO36HCAObj chart;
    // The data path ends in standard/, while the file was written to the sibling folder downs.
    // Replacing each occurrence of "standard" would also alter standard_install, and the file
    // would not be found.
    Prepare(chart, CHART_STYLE_PAGE, 1, root + QStringLiteral("standard/"));
    // Curve 2 is the middle of the five, so it shows the mean, 40, of the triple 38, 40, 42
    // written above.
    EXPECT_NEAR(chart.GetPlotObj().GetCurveValue(2, 50), 40, 1e-9);
}

// ------------------------------------------------------------------ points

TEST_F(SpecialCharts, WeightsShareTheLengthAxisOfAPageAndKeepKilogramsOnAWeightTile)
{
    // No style is set on these two charts, so the conversion is checked in the state the
    // constructor leaves. For this one, 14.8 kg gives 13.8 x 5 + 10 = 79.
    CDSChart0TO36SAWAObj chart;
    EXPECT_DOUBLE_EQ(chart.ConvertWeight(1), 10);
    EXPECT_NEAR(chart.ConvertWeight(14.8), 79, 1e-12);
    CDSChart2TO18SAWAObj older;
    // Here one kilogram takes one unit of the axis, shifted by 35: 5 + 35 = 40 and 93 + 35 = 128.
    EXPECT_DOUBLE_EQ(older.ConvertWeight(5), 40);
    EXPECT_DOUBLE_EQ(older.ConvertWeight(93), 128);

    Probe<CDSChart0TO36SAWAObj> page;
    Prepare(page, CHART_STYLE_PAGE);
    // 105 cm is the top of the shared axis and 1 kg converts to 10, its bottom, so this one
    // measurement tests both ends.
    page.AddData(12, 1, 105, -1, 0);
    const auto points = page.Points();
    ASSERT_EQ(points.size(), 2u);
    // Kind 1 is the length and kind 2 the weight. The length is listed first, and the index checks
    // in the later tests rely on that order.
    EXPECT_EQ(points[0].kind, 1);
    EXPECT_EQ(points[0].y, 105);
    EXPECT_EQ(points[1].kind, 2);
    EXPECT_EQ(points[1].y, 10);

    // 1 kg lies on the bottom line of the plot, 105 cm on the top line.
    QImage image(1000, 1400, QImage::Format_RGB32);
    page.Render(image, CQWRect(0, 0, 1000, 1400));
    const CQWRect plot = page.GetLayout().plot;
    QPoint p;
    page.GetPlotObj().GetCoordinator(p, 12, points[1].y, plot);
    // The pixels are compared exactly, because a value on an axis bound has to land on the edge of
    // the plot rectangle itself.
    EXPECT_EQ(p.y(), plot.bottom);
    page.GetPlotObj().GetCoordinator(p, 12, points[0].y, plot);
    EXPECT_EQ(p.y(), plot.top);

    Probe<CDSChart0TO36SAWAObj> tile;
    // The weight tile has its own axis in kilograms, so the same 1 kg stays 1. The length is still
    // listed ahead of it, which is why the weight is again at index 1.
    Prepare(tile, CHART_STYLE_TILE | CHART_STYLE_WEIGHT);
    tile.AddData(12, 1, 105, -1, 0);
    EXPECT_EQ(tile.Points()[1].y, 1);
}

struct AgeCase
{
    const char* name;
    std::function<std::unique_ptr<CSpecialPlotChartObj>()> make;
    // A value of -1 stands for a measure that was not taken. Zero is different and depends on the
    // chart: the table below expects a point for it on chart 33 but none on charts 35 and 39.
    float months, weight, height, head;
    int listed; // points listed
};

// The object must really be a Probe<T>, because PointsOf casts back to that type without a check.
template <typename T>
std::unique_ptr<CSpecialPlotChartObj> MakeProbe()
{
    return std::make_unique<Probe<T>>();
}

// The static_cast holds only for a chart made by MakeProbe with the same T. A chart from MakeChart
// must not be passed here.
template <typename T>
std::vector<_TAGDataPointdata> PointsOf(CSpecialPlotChartObj& chart)
{
    return static_cast<Probe<T>&>(chart).Points();
}

// Recovers the concrete type from the chart id so that the cast in PointsOf matches the object.
// Chart 39 takes the default branch, so any further chart needs its own case, or it would be cast
// to the wrong type.
std::vector<_TAGDataPointdata> ListOf(CSpecialPlotChartObj& chart)
{
    switch (chart.GetChartId()) {
    case 33:
        return PointsOf<CDSChart0TO36SAWAObj>(chart);
    case 34:
        return PointsOf<CDSChart2TO18SAWAObj>(chart);
    case 35:
        return PointsOf<CDSChart0TO36HCAObj>(chart);
    case 36:
        return PointsOf<CAchonChartHFA0TO18Obj>(chart);
    case 37:
        return PointsOf<CAchonChartHCFA0TO18Obj>(chart);
    case 38:
        return PointsOf<CAchonChart0TO16BMIObj>(chart);
    default:
        return PointsOf<CAchonChartWFA0TO16Obj>(chart);
    }
}

class AcceptedPoints : public SpecialCharts, public ::testing::WithParamInterface<AgeCase>
{
};

TEST_P(AcceptedPoints, AgesAndValuesThatMakeAPoint)
{
    const AgeCase& c = GetParam();
    auto chart = c.make();
    // The curves are not loaded here: which points are listed depends on the age and the values,
    // not on coefficient files.
    chart->SetChartStyle(CHART_STYLE_PAGE);
    chart->AddData(c.months, c.weight, c.height, c.head, 0);
    EXPECT_EQ(int(ListOf(*chart).size()), c.listed);
}

// The upper limits are inclusive: 36 months gives points and 36.01 gives none, and likewise 192
// and 192.01 on chart 38. Half a month is listed on chart 33 even though its curves begin at 1
// month. Chart 33 yields up to two points for one measurement, and chart 38 needs weight and
// height together for its single one.
INSTANTIATE_TEST_SUITE_P(
    Table, AcceptedPoints,
    ::testing::Values(AgeCase{"c33_at_36_months", MakeProbe<CDSChart0TO36SAWAObj>, 36, 12, 90, -1, 2},
                      AgeCase{"c33_past_36_months", MakeProbe<CDSChart0TO36SAWAObj>, 36.01f, 12, 90, -1, 0},
                      AgeCase{"c33_half_a_month_listed", MakeProbe<CDSChart0TO36SAWAObj>, 0.5f, 4, 52, -1, 2},
                      AgeCase{"c33_length_and_weight_0", MakeProbe<CDSChart0TO36SAWAObj>, 12, 0, 0, -1, 2},
                      AgeCase{"c33_length_only", MakeProbe<CDSChart0TO36SAWAObj>, 12, -1, 70, -1, 1},
                      AgeCase{"c34_20_months", MakeProbe<CDSChart2TO18SAWAObj>, 20, 10, 80, -1, 0},
                      AgeCase{"c34_30_months", MakeProbe<CDSChart2TO18SAWAObj>, 30, 12, 85, -1, 2},
                      AgeCase{"c34_at_216_months", MakeProbe<CDSChart2TO18SAWAObj>, 216, 50, 150, -1, 2},
                      AgeCase{"c35_head_0", MakeProbe<CDSChart0TO36HCAObj>, 12, 9, 70, 0, 0},
                      AgeCase{"c35_head", MakeProbe<CDSChart0TO36HCAObj>, 12, 9, 70, 44, 1},
                      AgeCase{"c36_at_216_months", MakeProbe<CAchonChartHFA0TO18Obj>, 216, -1, 130, -1, 1},
                      AgeCase{"c36_220_months", MakeProbe<CAchonChartHFA0TO18Obj>, 220, -1, 130, -1, 0},
                      AgeCase{"c37_at_216_months", MakeProbe<CAchonChartHCFA0TO18Obj>, 216, -1, -1, 56, 1},
                      AgeCase{"c38_weight_without_height", MakeProbe<CAchonChart0TO16BMIObj>, 60, 15, -1, -1, 0},
                      AgeCase{"c38_at_192_months", MakeProbe<CAchonChart0TO16BMIObj>, 192, 40, 120, -1, 1},
                      AgeCase{"c38_past_192_months", MakeProbe<CAchonChart0TO16BMIObj>, 192.01f, 40, 120, -1, 0},
                      AgeCase{"c39_weight_0", MakeProbe<CAchonChartWFA0TO16Obj>, 60, 0, 90, -1, 0},
                      AgeCase{"c39_at_192_months", MakeProbe<CAchonChartWFA0TO16Obj>, 192, 40, -1, -1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpecialCharts, PointsCarryTheirAxisUnitsAndBmi)
{
    Probe<CAchonChart0TO16BMIObj> bmi;
    bmi.AddData(60, 20, 100, -1, 0);
    const auto b = bmi.Points();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_DOUBLE_EQ(b[0].x, 5);  // years
    EXPECT_DOUBLE_EQ(b[0].y, 20); // 20 kg / (1 m)^2

    Probe<CAchonChartHCFA0TO18Obj> head;
    // One measurement gives one listed point even though the chart has two panels; the split
    // happens when it is drawn.
    head.AddData(30, -1, -1, 50, 0);
    EXPECT_DOUBLE_EQ(head.Points()[0].x, 30); // months; the second panel divides by 12
}

TEST_F(SpecialCharts, TheFirstMeasuresPercentileIsCachedTheWeightsIsAskedEveryTime)
{
    Probe<CDSChart0TO36SAWAObj> chart;
    Prepare(chart, CHART_STYLE_PAGE);
    chart.AddData(12, 7, 70, -1, 0); // both on their median curve
    auto points = chart.Points();
    EXPECT_EQ(points[0].percentile, -1); // no CDC calculator: no percentile
    // The missing answer must leave the cache at -1. If it counted as cached, the calculator set
    // next could not fill in the percentile.
    EXPECT_EQ(chart.Entry(0).dPercentile, -1);

    chart.SetCalculateObj(&spectest::NormalTable());
    points = chart.Points();
    EXPECT_NEAR(points[0].percentile, 50, 1e-6);
    EXPECT_NEAR(points[1].percentile, 50, 1e-6); // from 7 kg, not from its shifted place (40)
    EXPECT_NEAR(chart.Entry(0).dPercentile, 50, 1e-6);

    // 33 differs from the 50 that a new calculation would give for this length, so reading 33 back
    // proves that the cached value was used.
    chart.Entry(0).dPercentile = 33; // the cache answers from now on
    chart.SetWeight(0, 9);           // the weight is asked again: the 95th curve
    points = chart.Points();
    EXPECT_EQ(points[0].percentile, 33);
    EXPECT_NEAR(points[1].percentile, 95, 1e-6);
}

// ------------------------------------------------------------------ drawing

struct Recorded
{
    // The 1000 x 1400 size matches the rectangle that the page tests render into.
    RecordingDevice device{1000, 1400};
    const RecordingEngine& engine() const { return device.engine(); }
    int Ellipses(const QColor& brush) const
    {
        int n = 0;
        for (const RecordedShape& s : engine().ellipses)
            n += s.brush == brush;
        return n;
    }
};

TEST_F(SpecialCharts, Chart37DrawsEachPointInThePanelsWhoseAgesItFallsIn)
{
    Probe<CAchonChartHCFA0TO18Obj> chart;
    Prepare(chart, CHART_STYLE_PAGE);
    // A colour of its own for the points lets the test pick them out of the recorded ellipses by
    // brush.
    chart.SetUseDefaultColor(0);
    chart.SetTopColor(QWRgb(0, 128, 0));
    // The ages sit before, on and after the border at 24 months. The middle point belongs to both
    // panels and is drawn twice, so three measurements give four ellipses.
    chart.AddData(20, -1, -1, 50, 0);
    chart.AddData(24, -1, -1, 51, 0);
    chart.AddData(30, -1, -1, 52, 0);
    Recorded r;
    chart.Render(r.device, CQWRect(0, 0, 1000, 1400));
    const CQWRect plot = chart.GetLayout().plot;
    const CQWRect first = chart.GetPanelRect(plot, 0), second = chart.GetPanelRect(plot, 1);

    std::vector<QPoint> expected;
    QPoint p;
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{20, 50}, {24, 51}}) {
        chart.GetPlotObj(0).GetCoordinator(p, x, y, first);
        expected.push_back(p);
    }
    // The second panel works in years, so 24 and 30 months become 2 and 2.5. Panel 0 is listed
    // before panel 1 because the drawn points are compared in that order.
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{2, 51}, {2.5, 52}}) {
        chart.GetPlotObj(1).GetCoordinator(p, x, y, second);
        expected.push_back(p);
    }
    std::vector<QPoint> drawn;
    for (const RecordedShape& s : r.engine().ellipses)
        if (s.brush == QColor(0, 128, 0))
            drawn.push_back(QPoint(qRound(s.rect.center().x()), qRound(s.rect.center().y())));
    ASSERT_EQ(drawn.size(), expected.size());
    // Two pixels of tolerance, x and y together, absorb the rounding of the ellipse centres.
    for (std::size_t i = 0; i < drawn.size(); ++i)
        EXPECT_LE((drawn[i] - expected[i]).manhattanLength(), 2) << i;
    EXPECT_LT(drawn[0].x(), first.right);
    EXPECT_GT(drawn[3].x(), second.left);

    // The hit test works on the same two panels.
    EXPECT_EQ(chart.IsADataPosition(expected[3].x(), expected[3].y()), 1);
    EXPECT_EQ(chart.IsADataPosition(expected[0].x(), expected[0].y()), 1);
    // Moving 40 pixels to the right leaves the marker, so the hit test has to report nothing
    // there.
    EXPECT_EQ(chart.IsADataPosition(expected[3].x() + 40, expected[3].y()), 0);
}

struct StyleCase
{
    const char* name;
    std::function<std::unique_ptr<CSpecialPlotChartObj>()> make;
    int style;
    // Read by the StyleBits tests. The Outputs tests reuse this struct and ignore the field.
    bool draws;
};

// Builds the plain chart without Probe, which is enough for tests that use public methods. ListOf
// must not be called on the result.
template <typename T>
std::unique_ptr<CSpecialPlotChartObj> MakeChart()
{
    return std::make_unique<T>();
}

class StyleBits : public SpecialCharts, public ::testing::WithParamInterface<StyleCase>
{
};

TEST_P(StyleBits, SomeChartsDrawATileOnlyWithTheTileBit)
{
    const StyleCase& c = GetParam();
    auto chart = c.make();
    Prepare(*chart, c.style);
    // At 48 months chart 33 gets no point, but the check below counts recorded lines, not points,
    // so the chart still qualifies as drawn.
    chart->AddData(48, 16, 95, 50, 0);
    Recorded r;
    const CQWRect rect(10, 10, 460, 390);
    chart->Render(r.device, rect);
    EXPECT_EQ(chart->GetDrawingRect(), rect); // stored either way
    EXPECT_EQ(chart->DrawsWithStyle(), c.draws);
    EXPECT_EQ(!r.engine().lines.empty(), c.draws);
}

// Charts 37 and 38 draw with the page bit or the tile bit and stay blank for styles 0 and 2.
// Charts 36 and 39 draw even without either bit.
INSTANTIATE_TEST_SUITE_P(Table, StyleBits,
                         ::testing::Values(StyleCase{"c37_style_2", MakeChart<CAchonChartHCFA0TO18Obj>, 2, false},
                                           StyleCase{"c37_style_8", MakeChart<CAchonChartHCFA0TO18Obj>, 8, true},
                                           StyleCase{"c37_page", MakeChart<CAchonChartHCFA0TO18Obj>, 1, true},
                                           StyleCase{"c38_style_2", MakeChart<CAchonChart0TO16BMIObj>, 2, false},
                                           StyleCase{"c38_style_0", MakeChart<CAchonChart0TO16BMIObj>, 0, false},
                                           StyleCase{"c38_style_8", MakeChart<CAchonChart0TO16BMIObj>, 8, true},
                                           StyleCase{"c36_style_2", MakeChart<CAchonChartHFA0TO18Obj>, 2, true},
                                           StyleCase{"c39_style_0", MakeChart<CAchonChartWFA0TO16Obj>, 0, true},
                                           StyleCase{"c33_style_12", MakeChart<CDSChart0TO36SAWAObj>, 12, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpecialCharts, TheShadedBandTakesTheColourOfTheSex)
{
    for (int sex : {1, 2}) {
        SCOPED_TRACE(sex);
        CAchonChartHFA0TO18Obj chart;
        Prepare(chart, CHART_STYLE_PAGE, sex);
        Recorded r;
        chart.Render(r.device, CQWRect(0, 0, 1000, 1400));
        const QColor own = sex == 1 ? QColor(200, 200, 255) : QColor(255, 200, 200);
        const QColor other = sex == 1 ? QColor(255, 200, 200) : QColor(200, 200, 255);
        int band = 0;
        for (const RecordedShape& s : r.engine().rects) {
            // Adds 1 when both brush and pen have the band colour, which leaves out rectangles
            // that have a different outline.
            band += s.brush == own && s.pen == own; // the band's quadrilaterals
            EXPECT_NE(s.brush, other);
        }
        // Each quadrilateral spans two neighbouring samples, so 200 samples give 199 of them.
        EXPECT_EQ(band, 199);
    }
}

TEST_F(SpecialCharts, TheMeasureCaptionNamesThePointShapesOnceAMeasurementIsHeld)
{
    CDSChart0TO36SAWAObj chart;
    Prepare(chart, CHART_STYLE_PAGE);
    Recorded empty;
    chart.Render(empty.device, CQWRect(0, 0, 1000, 1400));
    EXPECT_EQ(TextsNamed(empty.engine(), QStringLiteral("LENGTH")).size(), 2u);
    EXPECT_TRUE(TextsNamed(empty.engine(), QStringLiteral("LENGTH(Squares)")).empty());

    // The age lies past the 36 month limit and each measure is -1, so no point can result. The
    // caption therefore depends on a measurement being held, not on a point being drawn.
    chart.AddData(50, -1, -1, -1, 0); // held, though it yields no point
    Recorded held;
    chart.Render(held.device, CQWRect(0, 0, 1000, 1400));
    EXPECT_EQ(TextsNamed(held.engine(), QStringLiteral("LENGTH(Squares)")).size(), 2u);
    EXPECT_EQ(TextsNamed(held.engine(), QStringLiteral("WEIGHT(Circles)")).size(), 2u);
    // The absolute value accepts a caption turned either way.
    for (const RecordedText& t : TextsNamed(held.engine(), QStringLiteral("WEIGHT(Circles)")))
        EXPECT_NEAR(std::abs(t.rotation), 90, 0.5);
}

TEST_F(SpecialCharts, AgeCaptionsOfTheWeightTileStandAFifthOfARowFromTheEdges)
{
    // style, rows of the offset, rows of the tile's axis
    for (const auto& [style, rows, axisRows] :
         std::vector<std::tuple<int, double, int>>{{12, 0.2, 14}, {10, 1.0, 65}}) {
        SCOPED_TRACE(style);
        CDSChart0TO36SAWAObj chart;
        Prepare(chart, style);
        Recorded r;
        chart.Render(r.device, CQWRect(0, 0, 460, 380));
        const auto captions = TextsNamed(r.engine(), QStringLiteral("AGE (MONTHS)"));
        ASSERT_EQ(captions.size(), 2u);
        const double rowHeight = chart.GetPlotObj().GetRowHeight();
        // One row stands for one unit of the tile's axis: 1 to 15 kg makes 14 rows, and 40 to 105
        // cm makes 65.
        const int plotHeight = int(std::lround(rowHeight * axisRows));
        const int offset = QWTrunc(rowHeight * rows);
        // the caption's text height: bold, scale 1.0 of the plot, at least 10
        QImage image(10, 10, QImage::Format_RGB32);
        // The painter on this tiny image exists to measure text; nothing is drawn with it.
        QPainter painter(&image);
        CQWDraw dc(painter);
        CQWFont font;
        chart.GetBigLabelFont(CQWRect(0, 0, 100, plotHeight), font, 1, 1.0, 0, 10);
        dc.SelectFont(font);
        // upper top at plot top + offset, lower bottom at plot bottom - offset
        const double gap = captions[1].baseline.y() - captions[0].baseline.y();
        // The text height accounts for the upper caption's ascent and the lower one's descent. For
        // example, with rows of 20.5 pixels the weight tile is 287 high and the offset is 4.1 cut
        // to 4, so a text height of 15 gives a gap of 287 - 8 - 15 = 264.
        EXPECT_NEAR(gap, plotHeight - 2 * offset - dc.GetTextHeight(), 1);
    }
}

// ------------------------------------------------------------------ output

class Outputs : public SpecialCharts, public ::testing::WithParamInterface<StyleCase>
{
};

TEST_P(Outputs, PrintToPdfAndSaveBmpAndJpeg)
{
    const StyleCase& c = GetParam();
    auto chart = c.make();
    Prepare(*chart, c.style, 1, QStringLiteral(NG_TEST_DATA_DIR "standard/"));
    chart->SetCalculateObj(&spectest::NormalTable());
    // The two ages serve different charts: 12 months falls within the charts that end at 36
    // months, and 60 months within the one for 2 to 18 years.
    chart->AddData(12, 8, 70, 45, 0);
    chart->AddData(60, 16, 100, 50, 0);
    // The case name is part of the path, so the charts do not overwrite each other's files.
    const QString stem = QStringLiteral(NG_TEST_BINARY_DIR) + QString::fromLatin1(c.name);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(stem + QStringLiteral(".pdf"));
    ASSERT_TRUE(chart->PrintOnPrinter(printer, CQWRect(0, 0, 100, 100)));
    EXPECT_GT(QFileInfo(stem + QStringLiteral(".pdf")).size(), 1000);

    chart->SetImageWidth(600);
    chart->SaveToBMP(nullptr, stem + QStringLiteral(".bmp"));
    chart->SaveToJpeg(nullptr, stem + QStringLiteral(".jpg"));
    for (const char* suffix : {".bmp", ".jpg"}) {
        const QImage image(stem + QString::fromLatin1(suffix));
        ASSERT_FALSE(image.isNull()) << suffix;
        EXPECT_EQ(image.width(), 600);
        // The height follows from the width by a fixed ratio and is cut, not rounded up: 600 x
        // 1.40196 = 841.18 gives 841.
        EXPECT_EQ(image.height(), QWTrunc(600 * 1.4019607843137254));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryChart, Outputs,
                         ::testing::Values(StyleCase{"c33", MakeChart<CDSChart0TO36SAWAObj>, 1, true},
                                           StyleCase{"c34", MakeChart<CDSChart2TO18SAWAObj>, 1, true},
                                           StyleCase{"c35", MakeChart<CDSChart0TO36HCAObj>, 1, true},
                                           StyleCase{"c36", MakeChart<CAchonChartHFA0TO18Obj>, 1, true},
                                           StyleCase{"c37", MakeChart<CAchonChartHCFA0TO18Obj>, 1, true},
                                           StyleCase{"c38", MakeChart<CAchonChart0TO16BMIObj>, 1, true},
                                           StyleCase{"c39", MakeChart<CAchonChartWFA0TO16Obj>, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpecialCharts, TheHitTestMapsWithThePageLayoutEvenAfterATile)
{
    CDSChart0TO36HCAObj chart;
    Prepare(chart, CHART_STYLE_PAGE);
    chart.AddData(9, -1, -1, 40, 0);
    QImage image(1000, 1400, QImage::Format_RGB32);
    chart.Render(image, CQWRect(0, 0, 1000, 1400));
    QPoint p;
    chart.GetPlotObj().GetCoordinator(p, 9, 40, chart.GetLayout().plot);
    EXPECT_EQ(chart.IsADataPosition(p.x(), p.y()), 1);
    EXPECT_EQ(chart.IsADataPosition(p.x() + 10, p.y()), 0);

    // The tile is rendered into the same rectangle, and p still holds the pixel worked out from
    // the page above.
    CDSChart0TO36HCAObj tile;
    Prepare(tile, CHART_STYLE_TILE);
    tile.AddData(9, -1, -1, 40, 0);
    tile.Render(image, CQWRect(0, 0, 1000, 1400));
    // the tile's axes, the page's rectangles: the same pixel as on the page here, as both axes agree
    EXPECT_EQ(tile.IsADataPosition(p.x(), p.y()), 1);
}

TEST_F(SpecialCharts, TheDownSyndromeBmiPageIsTheCdcPageWithItsOwnTitleAndNoCurves)
{
    CDSChart2TO20BMIObj chart;
    chart.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/")); // the CDC BMI file is there
    chart.SetGender(2);
    chart.LoadStandarCurveData();
    // No rows may be loaded even though the data path holds a BMI file that the CDC chart could
    // use.
    EXPECT_EQ(chart.CurveRows().GetSize(), 0);
    chart.SetCalculateObj(&spectest::NormalTable());
    chart.AddData(60, 18, 108, -1, 0);
    chart.AddData(120, 30, 135, -1, 0);
    Recorded r;
    chart.Render(r.device, CQWRect(0, 0, 1000, 1400));
    bool titled = false;
    for (const RecordedText& t : r.engine().texts)
        titled = titled || t.text.contains(QStringLiteral("Girls with Down Syndrome"));
    EXPECT_TRUE(titled);
    // The exact count also shows that nothing else on this page is drawn as an ellipse.
    EXPECT_EQ(r.engine().ellipses.size(), 2u); // the points, with the CDC chart's mapping
    QPoint p;
    // The point is looked up by age in months and by BMI: 18 / 1.08² is about 15.43.
    chart.GetCoordinator(p, 60, 18 / (1.08 * 1.08), chart.GetLayout().plot, 1);
    EXPECT_EQ(chart.IsADataPosition(p.x(), p.y()), 1);
}

} // namespace
