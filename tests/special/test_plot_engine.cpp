// The plot engine: its mapping as numbers, its curve tables, its axis rows and columns as
// numbers, and what it draws on a recording device (curves, labels, points, bands).
#include "PlotObj.h"

#include "helper_recording.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Sets only the four limits. Grid flags, label flags, steps and first labels keep the defaults of
// CPlotAxes, which several tests count on; the others change them on the returned copy.
CPlotAxes Axes(double xMin, double xMax, double yMin, double yMax)
{
    CPlotAxes a;
    a.xMin = xMin;
    a.xMax = xMax;
    a.yMin = yMin;
    a.yMax = yMax;
    return a;
}

// ------------------------------------------------------------------ mapping

struct MapCase
{
    const char* name;
    double xMin, xMax, yMin, yMax;
    // Width and height alike. The corner is away from the origin, and left and top differ, so a
    // mapping that forgets or swaps them fails.
    int size; // square plot at (10, 20)
    double x, y;
    // Pixel y grows downwards, so yMax lies at offset 0.
    int px, py; // expected offsets from the plot's top-left corner
};

class PlotMapping : public ::testing::TestWithParam<MapCase>
{
};

// A fraction of exactly one half stays on the lower pixel and only a larger one moves on. With 64
// pixels for 16 units, 6.375 gives 25.5 and stays at 25, while 6.38 gives 25.52 and becomes 26.
TEST_P(PlotMapping, RoundsUpOnlyPastAHalfAndClampsOnlyAboveXMax)
{
    const MapCase& c = GetParam();
    CPlotObj plot;
    plot.SetAxes(Axes(c.xMin, c.xMax, c.yMin, c.yMax));
    const CQWRect r(10, 20, 10 + c.size, 20 + c.size);
    QPoint p;
    plot.GetCoordinator(p, c.x, c.y, r);
    EXPECT_EQ(p, QPoint(10 + c.px, 20 + c.py));
}

// The half cases use 4 pixels a unit, so that 25.5 is exact in binary and rounding noise cannot
// decide the result. Only x above xMax is clamped: 12 on 0 .. 10 lands on 100, but y = 20 on 0 ..
// 16 gives (16 - 20) * 4 = -16. Negative offsets lose their fraction towards zero: (1 - 10) * 95 /
// 26 = -34.6 would not fit, the range being 10 .. 36 wide 26.
INSTANTIATE_TEST_SUITE_P(Table, PlotMapping,
                         ::testing::Values(MapCase{"quarter_pixel_drops", 0, 10, 0, 10, 100, 2.525, 10, 25, 0},
                                           MapCase{"three_quarters_rounds_up", 0, 10, 0, 10, 100, 2.575, 10, 26, 0},
                                           MapCase{"exact_half_stays_on_the_lower_pixel", 0, 16, 0, 16, 64, 6.375,
                                                   9.625, 25, 25},
                                           MapCase{"just_past_a_half_moves_on", 0, 16, 0, 16, 64, 6.38, 9.62, 26, 26},
                                           MapCase{"above_x_max_at_the_right_edge", 0, 10, 0, 10, 100, 12, 0, 100, 100},
                                           MapCase{"x_max_itself", 0, 10, 0, 10, 100, 10, 10, 100, 0},
                                           MapCase{"below_x_min_not_clamped", 0, 16, 0, 16, 64, -1, 0, -4, 64},
                                           MapCase{"y_outside_its_range_not_clamped", 0, 16, 0, 16, 64, 0, 20, 0, -16},
                                           MapCase{"y_below_its_range", 10, 36, 10, 105, 95, 1, -1, -32, 106}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ curve tables

TEST(PlotCurves, TablesAreOwnedReplacedAndReadWithinTheirSize)
{
    CPlotObj plot;
    plot.CreateCurves(3, 4);
    EXPECT_EQ(plot.GetCurveCount(), 3);
    EXPECT_EQ(plot.GetPointCount(), 4);
    EXPECT_EQ(plot.GetCurveValue(1, 2), -1); // no value until set

    const double three[] = {1, 2, 3};
    // One call fills one column: one value for each curve, and a single x shared by all of them.
    plot.SetCurvePoint(0, three, 0.5);
    EXPECT_EQ(plot.GetCurveValue(2, 0), 3);
    EXPECT_EQ(plot.GetCurveX(0), 0.5);

    plot.SetCurvePoint(4, three, 9); // column == point count: ignored
    plot.SetCurvePoint(-1, three, 9);
    // Column 3 was never set, so its x is still the initial 0; a write clamped to the last column
    // would have left 9 here.
    EXPECT_EQ(plot.GetCurveX(3), 0);

    const double one[] = {7};
    plot.SetCurvePoint(1, one, 1.5); // fewer values: the other curves keep theirs
    // The length of the array limits the copy, so curve 0 takes the 7 and the others keep -1.
    EXPECT_EQ(plot.GetCurveValue(0, 1), 7);
    EXPECT_EQ(plot.GetCurveValue(1, 1), -1);
    const double five[] = {1, 2, 3, 4, 5}; // more values than curves: the rest is not read
    plot.SetCurvePoint(2, five, 2.5);
    EXPECT_EQ(plot.GetCurveValue(2, 2), 3);

    plot.CreateCurves(2, 2); // made again: the old table is gone
    EXPECT_EQ(plot.GetCurveCount(), 2);
    EXPECT_EQ(plot.GetPointCount(), 2);
    EXPECT_EQ(plot.GetCurveValue(0, 0), -1);
    // Reading outside the table gives the same -1 as a sample without a value, so callers need
    // only one test for both.
    EXPECT_EQ(plot.GetCurveValue(2, 0), -1); // outside the table

    // The second set has its own size; making it leaves the first, which is also the default of
    // the getters, untouched.
    plot.CreateCurves2(1, 3);
    EXPECT_EQ(plot.GetCurveCount(2), 1);
    EXPECT_EQ(plot.GetPointCount(2), 3);
    EXPECT_EQ(plot.GetCurveCount(1), 2);
}

TEST(PlotCurves, LabelsAreTheSemicolonSeparatedParts)
{
    CPlotObj plot;
    // The second argument is the sample at which the labels are drawn and plays no part in
    // splitting the text.
    plot.SetCurveLabels(QStringLiteral("5;50;95"), 3);
    EXPECT_EQ(plot.GetCurveLabel(0), QStringLiteral("5"));
    EXPECT_EQ(plot.GetCurveLabel(1), QStringLiteral("50"));
    EXPECT_EQ(plot.GetCurveLabel(2), QStringLiteral("95"));
    EXPECT_TRUE(plot.GetCurveLabel(3).isEmpty());
    EXPECT_TRUE(plot.GetCurveLabel(-1).isEmpty());
    // The second curve set has labels of its own, still empty here.
    EXPECT_TRUE(plot.GetCurveLabel2(0).isEmpty());
}

// ------------------------------------------------------------------ ticks as numbers

TEST(PlotTicks, DefaultsLabelTheLeftAxisAndTheColumnsBelowWithoutARightAxis)
{
    CPlotObj plot; // label flags 0x81, x and y 0 .. 10, first labels 9, steps 1
    // 200 pixels for 10 units make 20 pixels a unit on both axes.
    const CQWRect r(100, 50, 300, 250);
    const CQWAxisTicks rows = plot.LeftTicks(r);
    // The rows run from 9 down to 1; the values 10 and 0 lie on the frame and get no row.
    ASSERT_EQ(rows.size(), 9u);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // Row k = 0 is the value 9, one unit below the top: 50 + 20 = 70.
        EXPECT_EQ(rows[k].position, 50 + 20 * int(k + 1));
        EXPECT_EQ(rows[k].kind, CQWTick::Major);
        EXPECT_EQ(rows[k].label, QString::number(9.0 - k, 'f', 2));
    }
    EXPECT_TRUE(plot.RightTicks(r).empty());

    const CQWAxisTicks columns = plot.BottomTicks(r);
    // Nine inner columns, 1 to 9, and the right edge as a tenth entry.
    ASSERT_EQ(columns.size(), 10u);
    EXPECT_EQ(columns[0].kind, CQWTick::Minor); // 1: the labels begin at 9
    EXPECT_EQ(columns[8].kind, CQWTick::Major);
    EXPECT_EQ(columns[8].label, QStringLiteral("9.00"));
    EXPECT_EQ(columns[9].kind, CQWTick::Edge); // the next label falls on the right edge
    EXPECT_EQ(columns[9].position, 300);
    EXPECT_EQ(columns[9].label, QStringLiteral("10.00"));

    RecordingDevice device(400, 300);
    {
        // The painter lives in a block of its own so that painting has ended before the recorded
        // texts are read.
        QPainter painter(&device);
        CQWDraw dc(painter);
        plot.Draw(dc, r);
    }
    // Texts are sorted by where their baseline starts; anything neither left of the plot nor below
    // it would be a stray label.
    int left = 0, below = 0, elsewhere = 0;
    for (const RecordedText& t : device.engine().texts) {
        if (t.baseline.x() < r.left)
            ++left;
        else if (t.baseline.y() > r.bottom)
            ++below;
        else
            ++elsewhere;
    }
    EXPECT_EQ(left, 9);
    EXPECT_EQ(below, 2); // "9.00" and "10.00"; the left-edge text is empty
    EXPECT_EQ(elsewhere, 0);
    // The pitches are read after drawing: 200 pixels over 10 rows, and over 10 columns.
    EXPECT_DOUBLE_EQ(plot.GetRowHeight(), 20);
    EXPECT_DOUBLE_EQ(plot.GetColumnWidth(), 20);
}

struct RightAxisCase
{
    const char* name;
    int labelFlags;
    double yMin, yMax, firstRight, rightStep;
    int height;
    // Includes the rows without a label, so it can exceed the number of labels.
    int rows;            // rows walked
    QString first, last; // first and last label
    int labels;
    // Negative when the first row lies above the plot.
    int firstOffset; // pixel of the first row below the top
};

class PlotRightAxis : public ::testing::TestWithParam<RightAxisCase>
{
};

// The y range is metric while the ticks count in the converted unit, pounds or inches as the label
// flags choose. Rows, labels and the first pixel are checked apart, since a wrong start can still
// give the right number of rows.
TEST_P(PlotRightAxis, ConvertedRowsAndLabels)
{
    const RightAxisCase& c = GetParam();
    CPlotObj plot;
    CPlotAxes a = Axes(0, 16, c.yMin, c.yMax);
    a.labelFlags = c.labelFlags;
    a.firstRightLabel = c.firstRight;
    a.rightLabelStep = c.rightStep;
    plot.SetAxes(a);
    const CQWRect r(0, 100, 300, 100 + c.height);
    const CQWAxisTicks ticks = plot.RightTicks(r);
    ASSERT_EQ(int(ticks.size()), c.rows);
    QStringList labels;
    for (const CQWTick& t : ticks)
        if (t.kind == CQWTick::Major)
            labels << t.label;
    ASSERT_EQ(labels.size(), c.labels);
    EXPECT_EQ(labels.front(), c.first);
    EXPECT_EQ(labels.back(), c.last);
    EXPECT_EQ(ticks.front().position - r.top, c.firstOffset);
}

// Pounds: 60 / 0.453592 = 132.28, so the first row, 132, lies 0.28 lb or one whole pixel below the
// top, and labels from 130 to 2 in steps of 4 make 33. Inches: from 41 to 16 there are 25 inches
// in half-inch rows, 25 * 2 + 1 = 51. Starting at 42 adds two rows and one label, and the first
// offset becomes -16.
INSTANTIATE_TEST_SUITE_P(Table, PlotRightAxis,
                         ::testing::Values(
                             // 0 .. 60 kg: 132.28 lb; rows of 1 lb from 132 down to 1, labels 130, 126, ... 2
                             RightAxisCase{"pounds_from_kilograms", 0x185, 0, 60, 130, 4, 600, 132, "130", "2", 33,
                                           int(std::trunc((60 / 0.453592 - 132) * 600 / (60 / 0.453592)))},
                             // 40 .. 105 cm: 41.34 .. 15.75 in; half-inch rows from 41 down to 16
                             RightAxisCase{"inches_from_centimetres", 0x191, 40, 105, 41, 1, 650, 51, "41", "16", 26,
                                           int(std::trunc((105 / 2.54 - 41) * 2 * 650 / (2 * 65 / 2.54)))},
                             // a first label above the axis' top stays the first row value, above the plot
                             RightAxisCase{"first_label_above_the_top", 0x191, 40, 105, 42, 1, 650, 53, "42", "16", 27,
                                           int(std::trunc((105 / 2.54 - 42) * 2 * 650 / (2 * 65 / 2.54)))}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlotTicks, WholeNumberLabelsAndFractionalColumns)
{
    CPlotObj plot;
    CPlotAxes a = Axes(2, 18, 25, 70);
    // With these flags the labels are whole numbers, unlike the two decimals of the default flags.
    a.labelFlags = 0x190;
    // 16 units make 24 columns of 10 pixels. The label 6 falls on column (6 - 2) * 1.5 = 6, and
    // each step of 4 is 6 columns, so the labels meet the columns although a unit does not.
    a.columnsPerUnit = 1.5; // two-thirds of a year per column
    a.firstXLabel = 6;
    a.xLabelStep = 4;
    plot.SetAxes(a);
    QStringList labels;
    // Includes the right edge, where the last label, 18, stands.
    for (const CQWTick& t : plot.BottomTicks(CQWRect(0, 0, 240, 100)))
        if (!t.label.isEmpty())
            labels << t.label;
    EXPECT_EQ(labels, (QStringList{"6", "10", "14", "18"}));
}

// ------------------------------------------------------------------ drawing

struct Drawn
{
    RecordingDevice device{600, 600};
    // Takes any callable that draws on a CQWDraw. The painter is local to the constructor, so the
    // recording is complete once the object exists.
    template <typename F>
    explicit Drawn(F draw)
    {
        QPainter painter(&device);
        CQWDraw dc(painter);
        draw(dc);
    }
    const RecordingEngine& engine() const { return device.engine(); }
    // Counting by pen colour separates a curve or a joining line from grid and frame lines drawn
    // in other colours.
    int LinesIn(const QColor& colour) const
    {
        int n = 0;
        for (const RecordedLine& l : engine().lines)
            n += l.color == colour;
        return n;
    }
};

// One curve at a constant 5 whose x equals its sample number, which ends after sample 149 because
// the rest are -1. labelPoint is the sample to carry the label, so the callers can place it before
// or after that end.
CPlotObj CurvePlot(int labelPoint)
{
    CPlotObj plot;
    plot.SetAxes(Axes(0, 200, 0, 10));
    plot.SetCurveColor(QWRgb(0, 0, 255));
    plot.CreateCurves(1, 200);
    for (int i = 0; i < 200; ++i) {
        const double v[] = {i < 150 ? 5.0 : -1.0};
        plot.SetCurvePoint(i, v, i);
    }
    plot.SetCurveLabels(QStringLiteral("50"), labelPoint);
    return plot;
}

TEST(PlotDrawing, ACurveStopsAtItsFirstNegativeValueAndIsLabelledOnlyWhereItReaches)
{
    const CQWRect r(0, 0, 400, 100);
    const QColor blue(0, 0, 255);
    {
        const CPlotObj plot = CurvePlot(100);
        Drawn d([&](CQWDraw& dc) { plot.DrawCurves(dc, r); });
        EXPECT_EQ(d.LinesIn(blue), 149); // 150 samples joined
        const auto labels = TextsNamed(d.engine(), QStringLiteral("50"));
        ASSERT_EQ(labels.size(), 1u);
        // Sample 100 lies at 100 * 400 / 200 = 200 pixels.
        EXPECT_NEAR(labels[0].baseline.x() + labels[0].width / 2, 200, 2); // centred on sample 100
        EXPECT_EQ(labels[0].color, blue);
    }
    {
        // The curve ended at sample 150, before its label sample: no label (not one at the origin).
        const CPlotObj plot = CurvePlot(180);
        Drawn d([&](CQWDraw& dc) { plot.DrawCurves(dc, r); });
        EXPECT_EQ(d.LinesIn(blue), 149);
        EXPECT_TRUE(TextsNamed(d.engine(), QStringLiteral("50")).empty());
    }
    {
        // Sample 0 has a value here, so the missing label shows that 0 means no label rather than
        // the first sample.
        const CPlotObj plot = CurvePlot(0); // label point 0: none
        Drawn d([&](CQWDraw& dc) { plot.DrawCurves(dc, r); });
        EXPECT_TRUE(TextsNamed(d.engine(), QStringLiteral("50")).empty());
    }
}

TEST(PlotDrawing, PointsOfOneKindInsideTheXRangeWithTheirPercentilesAboveZero)
{
    CPlotObj plot;
    plot.SetAxes(Axes(0, 10, 0, 10));
    CDataPointList points;
    // Each record is kind, percentile, x, y. Four of kind 1 lie within 0 .. 10, one lies at 12,
    // and one is of another kind.
    const _TAGDataPointdata records[] = {
        {1, 50, 2, 5}, {1, 0, 4, 5}, {1, -1, 6, 5}, {1, 25, 12, 5}, {2, 30, 3, 3}, {1, 75.5, 8, 5},
    };
    for (const auto& p : records)
        points.Add(&p);
    const CQWRect r(0, 0, 100, 100);
    const QColor green(0, 128, 0);
    Drawn d([&](CQWDraw& dc) { plot.DrawDataPoints(points, dc, r, 1, CPlotObj::MarkerCircle, 3, QWRgb(0, 128, 0)); });
    EXPECT_EQ(d.engine().ellipses.size(), 4u); // kind 1 within 0 .. 10
    // Four points give three lines: the skipped records between x = 6 and x = 8 do not break the
    // chain.
    EXPECT_EQ(d.LinesIn(green), 3);            // joined in list order
    EXPECT_EQ(TextsNamed(d.engine(), QStringLiteral("50.00")).size(), 1u);
    EXPECT_EQ(TextsNamed(d.engine(), QStringLiteral("75.50")).size(), 1u);
    EXPECT_TRUE(TextsNamed(d.engine(), QStringLiteral("0.00")).empty());
    EXPECT_TRUE(TextsNamed(d.engine(), QStringLiteral("-1.00")).empty());
    EXPECT_TRUE(TextsNamed(d.engine(), QStringLiteral("25.00")).empty()); // outside the x range
    const auto text = TextsNamed(d.engine(), QStringLiteral("50.00")).front();
    // The point at (2, 5) maps to pixel (20, 50).
    EXPECT_GE(text.baseline.x(), 20); // the text starts at the point's x
    EXPECT_LT(text.baseline.y(), 50); // and stands above it

    // Lines and texts are switched off separately from the markers, which must remain.
    plot.SetJoinPoints(false);
    plot.SetShowPercentile(false);
    Drawn plain(
        [&](CQWDraw& dc) { plot.DrawDataPoints(points, dc, r, 1, CPlotObj::MarkerSquare, 3, QWRgb(0, 128, 0)); });
    EXPECT_EQ(plain.LinesIn(green), 0);
    EXPECT_TRUE(plain.engine().texts.empty());
    int squares = 0; // outlined in the colour (the fill is recorded apart)
    // Only shapes with a green outline count, so that a square whose fill is recorded as a second
    // shape is not counted twice.
    for (const RecordedShape& s : plain.engine().rects)
        squares += s.pen == green;
    EXPECT_EQ(squares, 4);
}

TEST(PlotDrawing, HitTestCoversEveryKindAndEveryX)
{
    CPlotObj plot;
    plot.SetAxes(Axes(0, 10, 0, 10));
    const CQWRect r(0, 0, 100, 100);
    CDataPointList points;
    EXPECT_FALSE(plot.IsADataPosition(points, 4, QPoint(0, 0), r));
    // x = -1 maps to pixel -10 and is not clamped, so the hit square of size 4 spans -14 .. -6 and
    // 46 .. 54.
    const _TAGDataPointdata outside{2, -1, -1, 5}; // left of the plot, still hit
    points.Add(&outside);
    EXPECT_TRUE(plot.IsADataPosition(points, 4, QPoint(-10, 50), r));
    EXPECT_TRUE(plot.IsADataPosition(points, 4, QPoint(-14, 46), r));
    EXPECT_FALSE(plot.IsADataPosition(points, 4, QPoint(-6, 50), r)); // the square's right edge lies outside
    // A point clamped to the left edge of the plot would be hit here.
    EXPECT_FALSE(plot.IsADataPosition(points, 4, QPoint(0, 50), r));
}

TEST(PlotDrawing, BandBetweenTwoCurvesInTheColourOfTheSexAndOnlyWhereBothHaveValues)
{
    CPlotObj plot;
    plot.SetAxes(Axes(0, 10, 0, 10));
    plot.CreateCurves(2, 11);
    for (int i = 0; i <= 10; ++i) {
        // The lower curve runs through all 11 samples, the upper one ends at sample 7.
        const double v[] = {2.0, i < 8 ? 6.0 : -1.0};
        plot.SetCurvePoint(i, v, i);
    }
    const CQWRect r(0, 0, 100, 100);
    for (int sex : {1, 2}) {
        SCOPED_TRACE(sex);
        const QColor colour = sex == 1 ? QColor(200, 200, 255) : QColor(255, 200, 200);
        Drawn d([&](CQWDraw& dc) { plot.FillCurveBand(dc, r, 0, 1, sex); });
        int quads = 0;
        for (const RecordedShape& s : d.engine().rects) {
            EXPECT_EQ(s.brush, colour);
            EXPECT_EQ(s.pen, colour);
            // Sample 7 is at pixel 70; the one pixel more leaves room for the outline.
            EXPECT_LE(s.rect.right(), 71); // ends with the curve that ends at 7
            ++quads;
        }
        // Eight samples have both values, which makes seven pieces between neighbours.
        EXPECT_EQ(quads, 7);
    }
    // An index past the last curve must draw nothing instead of filling against missing values.
    Drawn none([&](CQWDraw& dc) { plot.FillCurveBand(dc, r, 0, 2, 1); }); // no curve 2
    EXPECT_TRUE(none.engine().rects.empty());
}

struct GridCase
{
    const char* name;
    int gridFlags;
    int fullRows;    // horizontal lines across the whole plot, frame not counted
    int fullColumns; // vertical lines across the whole plot, frame not counted
};

class PlotGrid : public ::testing::TestWithParam<GridCase>
{
};

// Draws only the two axes and counts the lines that cross the whole plot. Ticks are shorter and
// the frame lies on the edges, so neither is counted.
TEST_P(PlotGrid, FlagsChooseFullLinesOrTicks)
{
    const GridCase& c = GetParam();
    CPlotObj plot;
    CPlotAxes a = Axes(0, 10, 0, 10);
    a.gridFlags = c.gridFlags;
    // Two rows a unit are 10 pixels apart: 20 steps in 200 pixels, hence 19 rows inside the frame.
    a.rowsPerUnit = 2;    // 19 rows: 9 labelled (9 .. 1), 10 not
    a.columnsPerUnit = 2; // 19 inner columns: 9 labelled, 10 not
    // Starts the column labels at 1 so that columns 1 to 9 are all labelled; with the default of 9
    // only one inner column would be.
    a.firstXLabel = 1;
    plot.SetAxes(a);
    const CQWRect r(50, 50, 250, 250);
    Drawn d([&](CQWDraw& dc) {
        plot.DrawLeftAxis(dc, r);
        plot.DrawBottomAxis(dc, r);
    });
    int rows = 0, columns = 0;
    for (const RecordedLine& l : d.engine().lines) {
        const QLineF& f = l.line;
        if (l.horizontal() && std::abs(f.dx()) == 200 && f.y1() > r.top && f.y1() < r.bottom)
            ++rows;
        if (l.vertical() && std::abs(f.dy()) == 200 && f.x1() > r.left && f.x1() < r.right)
            ++columns;
    }
    EXPECT_EQ(rows, c.fullRows);
    EXPECT_EQ(columns, c.fullColumns);
}

// The counts tell the lines apart: 9 means the labelled ones, 10 the unlabelled ones and 19 both.
// Flag 2 therefore draws full rows only between the labels, and flag 5 only at them.
INSTANTIATE_TEST_SUITE_P(Table, PlotGrid,
                         ::testing::Values(GridCase{"tile_grid_5", 5, 9, 9}, GridCase{"page_grid_15", 15, 19, 19},
                                           GridCase{"ticks_only_0", 0, 0, 0}, GridCase{"light_rows_only_2", 2, 10, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
