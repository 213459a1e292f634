// The four CDC charts beside the BMI chart, each a description on the drawing road: their
// mappings, band marks, table rows, curves, points and hit tests as numbers, a few pixels of
// a rendered image, the output paths, and every CDC chart once in the gallery.
#include "GrowthChart2TO20BMIObj.h"
#include "GrowthChart2TO20SAWAObj.h"
#include "GrowthChart2TO5WSObj.h"
#include "GrowthChartB36MHAWLObj.h"
#include "GrowthChartB36MLAWAObj.h"

#include "CalculateObj.h"
#include "helper_gallery.h"
#include "helper_recording.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

// The macro and the folder name are joined as adjacent string literals, so NG_TEST_DATA_DIR must
// itself be a literal that ends in a path separator; nothing is put between the two.
const QString kDataFolder = QStringLiteral(NG_TEST_DATA_DIR "standard/");

// The origin is (0, 0), which is why right and bottom can be used directly as the width and height
// of the recording device and of the test image.
const CQWRect kDrawing(0, 0, 1000, 1400);

using Factory = std::function<std::unique_ptr<CQWDescribedChartObj>()>;
// Each call of a factory builds a new chart, so no test case sees the measurements, layout or
// calculator left behind by another.
const Factory kLawa = [] { return std::make_unique<CGrowthChartB36MLAWAObj>(); };
const Factory kHawl = [] { return std::make_unique<CGrowthChartB36MHAWLObj>(); };
const Factory kSawa = [] { return std::make_unique<CGrowthChart2TO20SAWAObj>(); };
const Factory kWs = [] { return std::make_unique<CGrowthChart2TO5WSObj>(); };

double OleDate(int y, int m, int d)
{
    // Julian day 2415019 is 30 December 1899, day 0 of OLE dates. 1 January 2020 has Julian day
    // 2458850 and so becomes 43831. The time of day is not carried: the result is a whole number.
    return double(QDate(y, m, d).toJulianDay() - 2415019);
}

// Draws the chart on a recording device of the test drawing's size.
struct Recorded
{
    // Rendering happens in the constructor, so once a Recorded exists the chart's GetLayout() and
    // PlacedPoints() refer to this drawing. Tests that compare layout with recorded output must
    // therefore create it before they read the layout.
    explicit Recorded(CGrowthChartObj& chart) : device(kDrawing.right, kDrawing.bottom)
    {
        chart.Render(device, kDrawing);
    }
    // The reference points into the device held here, so it must not be kept longer than the
    // Recorded object.
    const RecordingEngine& e() const { return device.engine(); }
    RecordingDevice device;
};

// ------------------------------------------------------------------ value maps

struct MapCase
{
    const char* name;
    Factory make;
    // Selects which of the chart's value scales is used. In the cases below 1 is a weight scale
    // and 0 is the length, stature or head circumference scale.
    int axis;
    // The horizontal quantity depends on the chart and axis: months for the age charts,
    // centimetres for weight against length or stature.
    double x, value;
    CQWRect rect;
    QPoint expected;
};

class CdcMapping : public ::testing::TestWithParam<MapCase>
{
};

TEST_P(CdcMapping, EdgesAndClamps)
{
    const MapCase& c = GetParam();
    QPoint p;
    // The mapping is asked of a new chart that was never drawn: it takes its rectangle from the
    // argument, not from a stored layout. The temporary chart lives until the end of this
    // statement, which is long enough because the result is copied into p.
    c.make()->GetCoordinator(p, c.x, c.value, c.rect, c.axis);
    EXPECT_EQ(p, c.expected);
}

// Chosen so that pixels come out whole: 36 months across 720 give 20 pixels a month, 22.4 down to
// 1.4 kg across 1050 give 50 a kilogram, and 107 down to 2 cm give 10 a centimetre. 18 months is
// therefore 100 + 360 = 460.
const CQWRect kInfant(100, 50, 820, 1100);  // 720 x 1050
// 24 to 240 months across 648 give 3 pixels a month, and both 162 to 6 kg and 197 to 41 cm across
// 780 give 5 a unit. 132 months is 100 + 108 x 3 = 424.
const CQWRect kChild(100, 50, 748, 830);    // 648 x 780
// At 100 pixels a centimetre from 77 cm, the width of 4492 ends at 121.92 cm, slightly short of
// 122. That gap lets the cases below tell a value that runs past the edge from one that is clamped
// to it.
const CQWRect kStature(0, 0, 4492, 286);
// Ten pixels a centimetre from 45 to 105 cm, and ten a kilogram from 23.1 down to 0.
const CQWRect kLengthPanel(10, 20, 610, 251); // 600 x 231
// Twenty pixels a month and ten a centimetre down from 54 cm, so a head circumference of 41 cm
// lies at 130.
const CQWRect kHeadPanel(0, 0, 720, 262);

// The limits differ by chart. On the infant length and weight chart 36.5 months would fall at 830
// but is held at the right edge, 820. The two panels of the head chart do not clamp: 110 cm gives
// 10 + 650 = 660 and 37 months gives 740. On the stature chart 122 cm still maps to 4500, past the
// edge at 4492, while 122.1 cm is pulled back to 4492.
INSTANTIATE_TEST_SUITE_P(
    Cdc, CdcMapping,
    ::testing::Values(
        MapCase{"lawa_birth_top", kLawa, 1, 0, 22.4, kInfant, {100, 50}},
        MapCase{"lawa_18_months_bottom", kLawa, 1, 18, 1.4, kInfant, {460, 1100}},
        MapCase{"lawa_36_5_months_at_edge", kLawa, 0, 36.5, 107, kInfant, {820, 50}},
        MapCase{"lawa_36_6_months_at_edge", kLawa, 0, 36.6, 2, kInfant, {820, 1100}},
        MapCase{"hawl_45_cm_top", kHawl, 1, 45, 23.1, kLengthPanel, {10, 20}},
        MapCase{"hawl_105_cm_bottom", kHawl, 1, 105, 0, kLengthPanel, {610, 251}},
        MapCase{"hawl_110_cm_beyond", kHawl, 1, 110, 0, kLengthPanel, {660, 251}},
        MapCase{"hawl_head_36_months", kHawl, 0, 36, 54, kHeadPanel, {720, 0}},
        MapCase{"hawl_head_37_months_beyond", kHawl, 0, 37, 41, kHeadPanel, {740, 130}},
        MapCase{"sawa_24_months", kSawa, 1, 24, 162, kChild, {100, 50}},
        MapCase{"sawa_132_months_weight", kSawa, 1, 132, 6, kChild, {424, 830}},
        MapCase{"sawa_240_5_months_at_edge", kSawa, 0, 240.5, 41, kChild, {748, 830}},
        MapCase{"sawa_stature_top", kSawa, 0, 240, 197, kChild, {748, 50}},
        MapCase{"ws_77_cm", kWs, 1, 77, 35.4, kStature, {0, 0}},
        MapCase{"ws_122_cm_not_clamped", kWs, 1, 122, 6.8, kStature, {4500, 286}},
        MapCase{"ws_122_1_cm_at_edge", kWs, 1, 122.1, 6.8, kStature, {4492, 286}}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ bands

struct BandCase
{
    const char* name;
    Factory make;
    std::vector<std::vector<int>> labelled; // per band, per scale: the labelled marks
};

class CdcBands : public ::testing::TestWithParam<BandCase>
{
};

TEST_P(CdcBands, LabelledMarksPerScale)
{
    auto chart = GetParam().make();
    Recorded r(*chart);
    const CQWChartLayout& l = chart->GetLayout();
    // Sized from the description rather than from the layout, so a band that received no scales
    // remains as an empty row and makes the comparison fail.
    std::vector<std::vector<int>> counts(chart->Desc().bands.size());
    for (const CQWScaleLayout& s : l.scales) {
        auto& band = counts[std::size_t(s.band)];
        // The row grows as scales arrive, which relies on the scales of one band coming in rising
        // order; a lower index after a higher one would shrink the row and lose counts.
        band.resize(std::size_t(s.scale) + 1);
        for (const CQWTick& t : s.ticks)
            band[std::size_t(s.scale)] += t.label.isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(counts, GetParam().labelled);
    // every label is written where its band stands
    for (std::size_t b = 0; b < l.bands.size(); ++b)
        EXPECT_FALSE(l.bands[b].IsEmpty()) << b;
}

INSTANTIATE_TEST_SUITE_P(Cdc, CdcBands,
                         ::testing::Values(BandCase{"lawa", kLawa, {{13, 27}, {3, 7}, {10, 13}, {6, 6}}},
                                           BandCase{"hawl", kHawl, {{12, 9}, {6, 4}, {17, 21}, {11, 12}}},
                                           BandCase{"sawa", kSawa, {{17, 18}, {9, 9}, {20, 21}, {6, 6}}},
                                           BandCase{"ws", kWs, {{27, 15}, {27, 15}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The parameterised tests are registered as suite Cdc/CdcBands, so this plain TEST forms its own
// suite CdcBands and the shared name does not clash with the fixture class. The same holds for the
// plain CdcCurves and CdcPoints tests below.
TEST(CdcBands, AnchorsHandedOnBetweenBands)
{
    CGrowthChart2TO20SAWAObj chart;
    Recorded r(chart);
    const CQWChartLayout& l = chart.GetLayout();
    // The inch scale starts at the 127 cm row of the cm scale (row 70 from the band top).
    const CQWScaleLayout& cm = l.scales[0];
    const CQWScaleLayout& in = l.scales[1];
    // 127 cm is exactly 50 inches, the one place where both scales share a row. The cm scale has
    // 197 cm at the band top and one row per centimetre, so 197 - 127 = 70; its first tick is row
    // 1, hence index 69.
    EXPECT_EQ(in.ticks.front().position, cm.ticks[69].position);
    EXPECT_EQ(cm.ticks[69].position, CQWSteps(l.bands[0].top, l.rowPitch, 70).At(70));
    EXPECT_EQ(in.ticks.front().label, QStringLiteral("50"));
    // The upward walk mirrors the downward one.
    const int start = in.ticks.front().position;
    // Ticks 1 to 42 walk down from the start and the upward walk follows from index 43, so 42 + 4
    // is the fourth tick up and 4 the fourth down. Both must lie equally far from the start.
    EXPECT_EQ(start - in.ticks[42 + 4].position, in.ticks[4].position - start);
}

// ------------------------------------------------------------------ curves from fixture files

struct CurveCase
{
    const char* name;
    Factory make;
    // File name to file content; the names must match those the chart opens in its data folder.
    std::map<QString, QString> files;
    int lines;  // curve segments drawn
    int labels; // curve sets whose labels are written
};

class CdcCurves : public ::testing::TestWithParam<CurveCase>
{
};

// A boys' row of a graph file: sex, x, then the percentile fields rising from `base`.
QString Row(double x, double base, int fields, bool leading = false)
{
    // Row(50, 3, 9) gives "1,50,3.0,4.0" and so on up to "11.0", then a line end. With the leading
    // flag an extra field goes in front of the sex, which moves the other columns one to the
    // right, as the head circumference case needs.
    QStringList f;
    if (leading)
        f << QStringLiteral("7");
    f << QStringLiteral("1") << QString::number(x);
    for (int i = 0; i < fields; ++i)
        f << QString::number(base + i, 'f', 1);
    return f.join(QLatin1Char(',')) + QLatin1Char('\n');
}

QString Rows(std::initializer_list<double> xs, double base, int fields, bool leading = false)
{
    // All rows share the same base, so each curve is level and the number of segments depends
    // solely on which x values the chart accepts.
    QString text;
    for (double x : xs)
        text += Row(x, base, fields, leading);
    return text;
}

TEST_P(CdcCurves, CutOffsJoinsAndLabels)
{
    QTemporaryDir dir;
    for (const auto& [name, text] : GetParam().files) {
        // The file object belongs to one pass of the loop; its destructor closes and flushes it,
        // so the text is on disk before the chart loads it.
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toLatin1());
    }
    auto chart = GetParam().make();
    chart->SetDataPath(dir.path());
    chart->LoadStandarCurveData();
    chart->LoadStandarCurveData(); // a second load replaces the rows
    Recorded r(*chart);
    int lines = 0;
    // Curves are recognised by pure blue, the standard line colour for boys. Frame and grid lines
    // are drawn in other colours and must stay so, or they would be counted here.
    for (const auto& l : r.e().lines)
        lines += l.color == QColor(0, 0, 255) ? 1 : 0;
    EXPECT_EQ(lines, GetParam().lines);
    // The label of the 97th percentile appears once for each curve set whose labels are written,
    // so its count gives the number of labelled sets.
    EXPECT_EQ(int(TextsNamed(r.e(), QStringLiteral("97")).size()), GetParam().labels);
}

// A curve through n accepted rows has n - 1 segments. For the infant chart three weight rows lie
// below 37 months (two segments) and two length rows below 36 (one), so seven curves give 14 + 7 =
// 21. On the head chart all four head rows count, giving 7 x 3. The second load must not change
// these numbers: rows that piled up would add segments.
INSTANTIATE_TEST_SUITE_P(
    Cdc, CdcCurves,
    ::testing::Values(
        // weight rows below 37 months, length rows below 36
        CurveCase{"lawa", kLawa,
                  {{"Wtageinf_graph.txt", Rows({0, 35.5, 36.5, 37}, 3, 9)},
                   {"lengthage_graph.txt", Rows({0, 35.5, 36, 36.5}, 50, 9)}},
                  7 * 2 + 7 * 1, 2},
        // every weight-for-length row; head rows after 36 months joined at the mean
        CurveCase{"hawl", kHawl,
                  {{"Wtleninf_Graph.txt", Rows({50, 100, 102.5}, 3, 9)},
                   {"Hcageinf_Graph.txt", Rows({0, 34.5, 36, 36.5}, 35, 9, true)}},
                  7 * 2 + 7 * 3, 2},
        CurveCase{"sawa", kSawa,
                  {{"Wtage_Graph.txt", Rows({24, 238.5, 240.5, 241}, 12, 9)},
                   {"Statage_Graph.txt", Rows({24, 238.5, 241}, 90, 9)}},
                  7 * 2 + 7 * 2, 2},
        // eight curves (slot 8 holds nothing), rows below 122 cm
        CurveCase{"ws", kWs, {{"Wtstat_Graph.txt", Rows({80, 100, 118.5, 122}, 9, 10)}}, 8 * 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Worked on the 648 x 780 rectangle above: 150 cm lies at y 285 and 170 cm at 185, so the joining
// segment ends at y 235 on the right edge, x 748, since 241 months is clamped there.
TEST(CdcCurves, RowsBeyondTheCutOffJoinAtTheMeanOfTheTwoRows)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("Statage_Graph.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((Row(238.5, 150, 9) + Row(241, 170, 9)).toLatin1());
    // Closed by hand because f stays in scope until the test ends; without this the rows could
    // still sit in the buffer when the chart reads the file.
    f.close();
    CGrowthChart2TO20SAWAObj chart;
    chart.SetDataPath(dir.path());
    chart.LoadStandarCurveData();
    Recorded r(chart);
    const CQWRect plot = chart.GetLayout().plot;
    QPoint a, b;
    // The first percentile field equals the base, so 150 and 170 are the two points of the lowest
    // curve. They are mapped through the plot rectangle the drawing itself used.
    chart.GetCoordinator(a, 238.5, 150, plot, 0);
    chart.GetCoordinator(b, 241, 170, plot, 0);
    bool found = false;
    for (const auto& l : r.e().lines)
        if (l.color == QColor(0, 0, 255) && l.line.p1() == QPointF(a) && l.line.p2() == QPointF(b.x(), (a.y() + b.y()) / 2))
            found = true;
    EXPECT_TRUE(found);
}

// ------------------------------------------------------------------ points, table and hit tests

struct Visit
{
    // A value of -1 means not measured, the same mark a new measurement carries in the chart base.
    float months, kg, cm, head;
};

struct PointCase
{
    const char* name;
    Factory make;
    std::vector<Visit> visits;
    // Circles are the weight points; squares are the points of length, stature or head
    // circumference.
    int circles, squares;
    // Indices into the visits in the order they are listed; the tests on row limits show that -1
    // can appear as an empty birth row.
    std::vector<int> tableRows;
};

class CdcPoints : public ::testing::TestWithParam<PointCase>
{
};

TEST_P(CdcPoints, PlottedListedAndHit)
{
    auto chart = GetParam().make();
    int day = 1;
    for (const Visit& v : GetParam().visits)
        chart->AddData(v.months, v.kg, v.cm, v.head, OleDate(2020, 1, day++));
    // The rows are worked out from the measurements alone, so they can be asked for before the
    // first drawing.
    EXPECT_EQ(chart->TableEntries(), GetParam().tableRows);
    Recorded r(*chart);
    // Read after the drawing and used as half the side of a square. The width test below allows
    // one pixel of difference and, with the black brush, keeps other filled rectangles out of the
    // count.
    const int s = chart->GetPointSize();
    int squares = 0;
    for (const auto& rect : r.e().rects)
        squares += rect.brush == QColor(Qt::black) && std::abs(rect.rect.width() - 2 * s) <= 1 ? 1 : 0;
    EXPECT_EQ(int(r.e().ellipses.size()), GetParam().circles);
    EXPECT_EQ(squares, GetParam().squares);

    // Every drawn point answers the hit test with a calculator attached, and only then.
    const CQWChartDesc& desc = chart->Desc();
    std::vector<QPoint> drawn;
    for (int layer = 0; layer < int(desc.measures.size()); ++layer)
        for (const auto& p : chart->PlacedPoints(desc, chart->GetLayout(), layer))
            drawn.push_back(p.centre);
    // Ties the placed points to the recorded shapes; otherwise a missing point would simply not be
    // tried in the hit tests that follow.
    ASSERT_EQ(int(drawn.size()), GetParam().circles + GetParam().squares);
    // No data path is set, so the calculator has no tables to score from: a hit needs a calculator
    // attached, not a percentile.
    CalculateObj calc;
    for (const QPoint& p : drawn)
        EXPECT_EQ(chart->IsADataPosition(p.x(), p.y()), 0);
    chart->SetCalculateObj(&calc);
    for (const QPoint& p : drawn) {
        EXPECT_EQ(chart->IsADataPosition(p.x(), p.y()), 1);
        // The corner at distance s in both directions still counts, so the hit area is a square
        // box even around a circle.
        EXPECT_EQ(chart->IsADataPosition(p.x() - s, p.y() - s), 1);
    }
}

// Traced for the infant chart: weights at 0 and 36.5 months give two circles, lengths at 0, 12 and
// 36.5 months three squares. On the chart from 2 to 20 years the visit at 250 months is dropped
// and the one at 48 has no weight, which leaves 9 - 2 = 7 circles and 8 squares, while the table
// stops after seven rows.
INSTANTIATE_TEST_SUITE_P(
    Cdc, CdcPoints,
    ::testing::Values(
        // 36.6 months is neither plotted nor listed; a weight of 0 is not drawn
        PointCase{"lawa", kLawa, {{0, 3.4f, 50, 35}, {12, 0, 75, 46}, {36.5f, 14, 95, 49}, {36.6f, 14, 95, 49}},
                  2, 3, {0, 1, 2}},
        // weight for length needs both; head circumference alone gives a square
        PointCase{"hawl", kHawl, {{3, 6, 60, 40}, {6, -1, 66, 43}, {9, 8.5f, -1, -1}, {40, 15, 98, 50}}, 1, 2,
                  {0, 1, 2}},
        // height without weight: a square only; the table lists seven
        PointCase{"sawa", kSawa,
                  {{24, 12, 86, -1}, {48, -1, 103, -1}, {72, 20, 116, -1}, {96, 26, 128, -1}, {120, 32, 139, -1},
                   {144, 40, 150, -1}, {168, 52, 163, -1}, {192, 60, 172, -1}, {250, 70, 176, -1}},
                  7, 8, {0, 1, 2, 3, 4, 5, 6}},
        // older than 60 months: neither plotted nor listed; statures beyond the axis clamp
        PointCase{"ws", kWs, {{30, 13, 90, -1}, {40, 20, 130, -1}, {50, 10, 70, -1}, {61, 17, 105, -1}}, 3, 0,
                  {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CdcPoints, StaturesBeyondTheAxisStandOnTheGridEdges)
{
    CGrowthChart2TO5WSObj chart;
    chart.AddData(40, 20, 130, -1, 1);
    chart.AddData(50, 10, 70, -1, 1);
    Recorded r(chart);
    const auto points = chart.PlacedPoints(chart.Desc(), chart.GetLayout(), 0);
    ASSERT_EQ(points.size(), 2u);
    // The axis runs from 77 to 122 cm: 130 is held at the right edge and 70 at the left, so such
    // visits stay visible instead of leaving the grid.
    EXPECT_EQ(points[0].centre.x(), chart.GetLayout().plot.right);
    EXPECT_EQ(points[1].centre.x(), chart.GetLayout().plot.left);
}

TEST(CdcPoints, HeadPanelPointsBeforeTheFirstDrawingAreNotHit)
{
    CGrowthChartB36MHAWLObj chart;
    CalculateObj calc;
    chart.SetCalculateObj(&calc);
    chart.AddData(3, 6, 60, 40, 1);
    // The panels get their rectangles during a drawing. Until then the hit test must answer 0
    // although a calculator and a measurement are present, because there is no place to compare
    // the position with.
    EXPECT_TRUE(chart.GetUpperPanel().IsEmpty());
    EXPECT_EQ(chart.IsADataPosition(0, 0), 0);
}

// A weight of 0 is never hit where the drawing has no point (the bottom edge of the grid).
TEST(CdcPoints, ZeroWeightIsNotHit)
{
    CGrowthChartB36MLAWAObj chart;
    CalculateObj calc;
    calc.SetDataPath(kDataFolder);
    chart.SetCalculateObj(&calc);
    chart.AddData(12, 0, 75, -1, 1);
    Recorded r(chart);
    const CQWRect plot = chart.GetLayout().plot;
    QPoint weight, length;
    chart.GetCoordinator(weight, 12, 0, plot, 1);
    chart.GetCoordinator(length, 12, 75, plot, 0);
    // The axis ends at 1.4 kg, so a weight of 0 lies below the grid. Just the x of the mapped
    // point is used and the y is taken from the bottom edge. The length at the same visit must
    // still be hit, which shows that the missing weight does not hide the whole entry.
    EXPECT_EQ(chart.IsADataPosition(weight.x(), plot.bottom), 0);
    EXPECT_EQ(chart.IsADataPosition(length.x(), length.y()), 1);
}

// Points the calculator cannot score get no "-1.00" beside them.
TEST(CdcPoints, NoPercentileTextWithoutAPercentile)
{
    CalculateObj calc;
    calc.SetDataPath(kDataFolder);
    // Checks the assumption first: if the tables did score this visit, the missing text below
    // would prove nothing. The weights, heights and ages are those of the two visits added
    // afterwards.
    ASSERT_LE(calc.GetWeightPercentileForHeight(20, 130, 40, 1), 0); // beyond the stature table
    const double scored = calc.GetWeightPercentileForHeight(16, 100, 40, 1);
    ASSERT_GT(scored, 0);
    CGrowthChart2TO5WSObj chart;
    chart.SetCalculateObj(&calc);
    chart.SetShowPercentileFlag(1);
    chart.AddData(40, 20, 130, -1, 1);
    chart.AddData(40, 16, 100, -1, 2);
    Recorded r(chart);
    // Both visits are drawn; the lack of a percentile removes the text, not the point.
    EXPECT_EQ(r.e().ellipses.size(), 2u);
    EXPECT_TRUE(TextsNamed(r.e(), QStringLiteral("-1.00")).empty());
    EXPECT_EQ(TextsNamed(r.e(), QString::number(scored, 'f', 2)).size(), 1u);
}

// After a birth row every entry keeps one row: a second newborn entry is listed with its age.
TEST(CdcTable, OneRowPerEntryAfterTheBirthRow)
{
    CGrowthChartB36MLAWAObj chart;
    chart.SetUnit(0, 0);
    chart.AddData(0, 3.4f, 50, 35, OleDate(2020, 1, 1));
    chart.AddData(0, 3.3f, 50.5f, 35, OleDate(2020, 1, 3));
    chart.AddData(6, 7.9f, 67, 43, OleDate(2020, 7, 1));
    EXPECT_EQ(chart.TableEntries(), (std::vector<int>{0, 1, 2}));
    Recorded r(chart);
    const CQWTableLayout& t = chart.GetLayout().table;
    const auto inRow = [&](const QString& text, int row) {
        // A text belongs to a row when its baseline lies below the rule at the top of the row and
        // not below the rule at its foot; a baseline exactly on a rule counts for the row above
        // it.
        for (const auto& x : TextsNamed(r.e(), text))
            if (x.baseline.y() > t.rowLines.At(row) && x.baseline.y() <= t.rowLines.At(row + 1))
                return true;
        return false;
    };
    EXPECT_TRUE(inRow(QStringLiteral("Birth"), 0));
    EXPECT_TRUE(inRow(QStringLiteral("01/01/2020"), 0));
    EXPECT_TRUE(inRow(QStringLiteral("0.0"), 1));
    EXPECT_TRUE(inRow(QStringLiteral("01/03/2020"), 1));
    EXPECT_TRUE(inRow(QStringLiteral("6.0"), 2));
    EXPECT_TRUE(inRow(QStringLiteral("07/01/2020"), 2));
    EXPECT_EQ(TextsNamed(r.e(), QStringLiteral("Mother's Stature:")).size(), 1u);
    EXPECT_EQ(TextsNamed(r.e(), QStringLiteral("Age:            Weeks")).size(), 1u);
}

TEST(CdcTable, RowLimitsAndCaptions)
{
    CGrowthChartB36MHAWLObj head;
    // Ages 0 to 28 months all lie within the chart's range, so the five rows come from the table's
    // limit and not from the age limit.
    for (int i = 0; i < 8; ++i)
        head.AddData(float(i * 4), 5, 60, 40, 1);
    EXPECT_EQ(head.TableEntries().size(), 5u);
    CGrowthChartB36MLAWAObj infant;
    // The first visit is at one month, so the birth row has no entry and is marked -1; nine of the
    // twelve visits then fill the ten rows.
    for (int i = 0; i < 12; ++i)
        infant.AddData(float(1 + i), 5, 60, 40, 1);
    EXPECT_EQ(infant.TableEntries().size(), 10u); // an empty birth row, then nine
    EXPECT_EQ(infant.TableEntries().front(), -1);
    {
        Recorded r(infant);
        EXPECT_EQ(TextsNamed(r.e(), QStringLiteral("LENGTH(Squares)")).size(), 2u);
    }
    CGrowthChartB36MLAWAObj empty;
    // Without measurements the captions lose the "(Squares)" note that explains the point shapes.
    Recorded r(empty);
    EXPECT_EQ(TextsNamed(r.e(), QStringLiteral("LENGTH")).size(), 2u);
    EXPECT_EQ(TextsNamed(r.e(), QStringLiteral("WEIGHT")).size(), 2u);
}

// ------------------------------------------------------------------ pixels and output paths


struct GalleryCase
{
    // Serves both as the test name and as the file name in the gallery, so it must be unique and
    // made of letters, digits and underscores.
    const char* name;
    Factory make;
    bool infant;
};

class Gallery : public ::testing::TestWithParam<GalleryCase>
{
};

TEST_P(Gallery, WritesTheChartWithASamplePerson)
{
    auto chart = GetParam().make();
    chart->SetGender(1);
    chart->SetDataPath(kDataFolder);
    chart->LoadStandarCurveData();
    AddSamplePerson(*chart, GetParam().infant);
    ASSERT_TRUE(WriteToGallery(*chart, QString::fromLatin1(GetParam().name)));
    // The size comes from the default image width of 780: 780 x 143 / 102 = 1093.5, cut to 1093.
    EXPECT_EQ(QImage(GalleryFolder() + QLatin1Char('/') + QString::fromLatin1(GetParam().name) + ".png").size(),
              QSize(780, 1093));
}

class CdcOutput : public ::testing::TestWithParam<GalleryCase>
{
};

TEST_P(CdcOutput, PixelsPdfBmpAndJpeg)
{
    auto chart = GetParam().make();
    chart->SetGender(2);
    chart->SetDataPath(kDataFolder);
    chart->LoadStandarCurveData();
    AddSamplePerson(*chart, GetParam().infant);
    QImage image(kDrawing.right, kDrawing.bottom, QImage::Format_RGB32);
    // A new QImage has undefined content, so it must be filled before pixels are compared with
    // white.
    image.fill(Qt::white);
    chart->Render(image, kDrawing);
    const CQWChartLayout& l = chart->GetLayout();
    // the frame in the girls' line colour, the table white inside, a point black
    const QColor line(255, 100, 100);
    bool frame = false;
    // Accepts the line one pixel above or below the computed edge; three pixels in from the left
    // keeps the probe off the corner.
    for (int d = -1; d <= 1; ++d)
        frame = frame || image.pixelColor(l.bands[0].left + 3, l.bands[0].top + d) == line;
    EXPECT_TRUE(frame);
    const int rows = l.table.rowLines.Count();
    // Probes halfway between the last two row rules, just inside the left border, where neither a
    // rule nor the border is expected.
    EXPECT_EQ(image.pixelColor(l.table.rect.left + 3, (l.table.rowLines.At(rows - 1) + l.table.rowLines.At(rows)) / 2),
              QColor(Qt::white));
    const auto points = chart->PlacedPoints(chart->Desc(), l, 0);
    ASSERT_FALSE(points.empty());
    // The last point of the layer is taken, since a later point could be painted over an earlier
    // one.
    EXPECT_EQ(image.pixelColor(points.back().centre), QColor(Qt::black));

    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("chart.pdf")));
    EXPECT_TRUE(chart->PrintOnPrinter(printer, CQWRect(0, 0, 1000, 1000)));
    // The saved images keep the default width of 780 and do not follow the 1000-pixel rectangles
    // used for drawing and printing above.
    chart->SaveToBMP(nullptr, dir.filePath(QStringLiteral("chart.bmp")));
    chart->SaveToJpeg(nullptr, dir.filePath(QStringLiteral("chart.jpg")));
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("chart.pdf"))).size(), 1000);
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("chart.bmp"))).size(), QSize(780, 1093));
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("chart.jpg"))).size(), QSize(780, 1093));
}

// One list feeds both the gallery and the output suites, so a chart added here is covered by both.
const auto kCdcCharts = ::testing::Values(
        GalleryCase{"cdc1_length_weight_0to36m", [] { return std::make_unique<CGrowthChartB36MLAWAObj>(); }, true},
        GalleryCase{"cdc2_head_weight_length_0to36m", [] { return std::make_unique<CGrowthChartB36MHAWLObj>(); },
                    true},
        GalleryCase{"cdc3_bmi_2to20", [] { return std::make_unique<CGrowthChart2TO20BMIObj>(); }, false},
        GalleryCase{"cdc4_stature_weight_2to20", [] { return std::make_unique<CGrowthChart2TO20SAWAObj>(); }, false},
        GalleryCase{"cdc5_weight_stature_2to5", [] { return std::make_unique<CGrowthChart2TO5WSObj>(); }, false});
const auto kCaseName = [](const auto& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(Cdc, Gallery, kCdcCharts, kCaseName);
INSTANTIATE_TEST_SUITE_P(Cdc, CdcOutput, kCdcCharts, kCaseName);

} // namespace
