// The trend-plot tile as numbers: plot area, X and Y axes by variable, ticks and labels,
// series points with clamping and joins, the saved image of the tracker and the tile, and the
// settings dialog's state as the tile fills and takes it back.
#include "panes/KpTrackerGraph.h"
#include "panes/PlotSettingsState.h"
#include "shell/MessageSink.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

// The tile placed at a rectangle without an owner window.
class Tile : public CKpTrackerGraph
{
public:
    // Default 500 by 400 rectangle on which the pixel numbers of the tests below are worked out.
    // It is written straight into m_rect, so no window has to exist.
    explicit Tile(const CQWRect &r = CQWRect(0, 0, 500, 400)) { m_rect = r; }
    void Place(const CQWRect &r) { m_rect = r; }
};

// Range array with the same value in each slot, indexed by plot variable. Empty(1e11) as minimum
// with Empty(-1) as maximum is the state of a series without values; a test then overwrites just
// the slots it needs.
std::array<double, kPlotRangeCount> Empty(double v)
{
    std::array<double, kPlotRangeCount> a;
    a.fill(v);
    return a;
}

// Saves through an archive opened for storing (second argument true) and hands back the raw bytes,
// so that tests can check offsets and feed altered copies to Read.
QByteArray Image(CKpTracker &tracker)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CKpArchive ar(&buffer, true);
    tracker.Serialize(ar);
    return bytes;
}

// Reads the image into the tracker; false when the archive ran out.
bool Read(CKpTracker &tracker, QByteArray bytes)
{
    // The buffer works on the by-value copy of the bytes, so a caller's image can be read again or
    // altered afterwards.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CKpArchive ar(&buffer, false);
    tracker.Serialize(ar);
    return ar.Ok();
}

// Signed 32-bit little-endian value at a byte offset, not a word index. Nothing checks the offset
// here, so callers assert the image size first.
qint32 Word(const QByteArray &b, int offset)
{
    return qFromLittleEndian<qint32>(b.constData() + offset);
}

double Double(const QByteArray &b, int offset)
{
    return qFromLittleEndian<double>(b.constData() + offset);
}

// A record with just an age in days and a weight; the other fields keep the struct's defaults.
// Passing -1 for either one makes that value missing.
_TAGGraphdata Record(int ageDays, double weight)
{
    _TAGGraphdata r;
    r.age = ageDays;
    r.weight = weight;
    return r;
}

} // namespace

TEST(PlotTile, PlotAreaAndFrame)
{
    Tile tile;
    // The plot area keeps 70 pixels free at the left and right and 10 at the top and bottom,
    // leaving 360 by 380 pixels. The frame lies 8 pixels outside it, as in 70 - 8 = 62 and 430 + 8
    // = 438. Later tests compute positions from these numbers.
    EXPECT_EQ(tile.GetPlotArea(), CQWRect(70, 10, 430, 390));
    EXPECT_EQ(tile.GetFrame(), CQWRect(62, 2, 438, 398));
}

// One X axis case: the range of the series going in, then the axis expected from it. Ages are in
// years here even when months is true; months affects the title and the tick labels, not minimum
// and maximum.
struct AxisRow
{
    const char *name;
    int variable;
    double seriesMin, seriesMax;
    double minimum, maximum;
    int divisions;
    bool months;
    const char *title;
    const char *lastLabel;
};

class PlotXAxis : public testing::TestWithParam<AxisRow>
{
};

TEST_P(PlotXAxis, RangeDivisionsAndTitle)
{
    const AxisRow &row = GetParam();
    Tile tile;
    // Just the slot of the X variable gets a range, the others stay without values, so an axis
    // built from a wrong slot would show. PlotXVariable turns the -1 of the "noSelectionIsAge" row
    // into the age slot before it is used as an index.
    auto smin = Empty(1e11), smax = Empty(-1);
    smin[std::size_t(PlotXVariable(row.variable))] = row.seriesMin;
    smax[std::size_t(PlotXVariable(row.variable))] = row.seriesMax;
    const _TAGPlotAxis axis = tile.XAxis(row.variable, smin.data(), smax.data());
    EXPECT_EQ(axis.minimum, row.minimum);
    EXPECT_EQ(axis.maximum, row.maximum);
    EXPECT_EQ(axis.divisions, row.divisions);
    EXPECT_EQ(axis.months, row.months);
    EXPECT_EQ(CKpTrackerGraph::GetPlotAxisTitle(PlotXVariable(row.variable), axis.months), QLatin1String(row.title));
    const CQWAxisTicks ticks = tile.XTicks(axis);
    // Both ends of the axis carry a tick, hence one more than the divisions. The assertion stops
    // the test here on a mismatch, before front() and back() are used.
    ASSERT_EQ(int(ticks.size()), row.divisions + 1);
    // The first label is the axis minimum with two decimals, and the last one shows the unit: a
    // 3-year axis in months ends at 3 * 12 = "36.00".
    EXPECT_EQ(ticks.front().label, QStringLiteral("%1").arg(row.months ? 0.0 : row.minimum, 0, 'f', 2));
    EXPECT_EQ(ticks.back().label, QLatin1String(row.lastLabel));
    EXPECT_EQ(ticks.front().position, 70);
    EXPECT_EQ(ticks.back().position, 430);
}

// Age axes start at 0 and end at a fixed step: ages up to and including 3 years give 0 to 3 in 36
// monthly divisions, 12 years gives 0 to 20, and 25 years ends at its own maximum. Another
// variable such as waist takes the series range as it is, 50 to 70.
INSTANTIATE_TEST_SUITE_P(
    Variables, PlotXAxis,
    testing::Values(AxisRow{"age2_5Years", 17, 0.5, 2.5, 0, 3, 36, true, "AGE (MONTHS)", "36.00"},
                    AxisRow{"age12Years", 17, 1, 12, 0, 20, 40, false, "AGE (YEARS)", "20.00"},
                    AxisRow{"age25Years", 17, 2, 25, 0, 25, 40, false, "AGE (YEARS)", "25.00"},
                    AxisRow{"ageExactly3Years", 17, 0, 3, 0, 3, 36, true, "AGE (MONTHS)", "36.00"},
                    AxisRow{"noSelectionIsAge", -1, 1, 12, 0, 20, 40, false, "AGE (YEARS)", "20.00"},
                    AxisRow{"waist", 7, 50, 70, 50, 70, 40, false, "Waist (cm)", "70.00"}),
    [](const testing::TestParamInfo<AxisRow> &info) { return std::string(info.param.name); });

TEST(PlotTile, UserRangesWhenTheMaximumIsNotUsed)
{
    Tile tile;
    _TAGPlotSettings s;
    // With useMaxX and useMaxY at 0 the typed ranges win over the series ranges passed in below, 0
    // to 100 and 0 to 500. A typed age range stays in years.
    s.useMaxX = 0;
    s.xFrom = 2;
    s.xTo = 8;
    s.useMaxY = 0;
    s.yFrom = 10;
    s.yTo = 30;
    tile.SetSettings(s);
    auto smin = Empty(0), smax = Empty(100);
    const _TAGPlotAxis x = tile.XAxis(PLOT_AGE, smin.data(), smax.data());
    EXPECT_EQ(x.minimum, 2);
    EXPECT_EQ(x.maximum, 8);
    EXPECT_FALSE(x.months);
    const _TAGPlotAxis y = tile.YAxis(0, 500);
    EXPECT_EQ(y.minimum, 10);
    EXPECT_EQ(y.maximum, 30);
}

TEST(PlotTile, TicksMajorsAndLabels)
{
    Tile tile;
    _TAGPlotAxis axis;
    axis.minimum = 0;
    axis.maximum = 100;
    const CQWAxisTicks x = tile.XTicks(axis);
    const CQWAxisTicks y = tile.YTicks(axis);
    // The axis sets no divisions and gets 41 ticks, so its default is 40 steps. Every second tick
    // is major (21) and every fourth has a label (11).
    ASSERT_EQ(x.size(), 41u); // the grid's vertical lines
    ASSERT_EQ(y.size(), 41u);
    int majors = 0, labels = 0;
    for (const CQWTick &t : y) {
        majors += t.kind == CQWTick::Major;
        labels += !t.label.isEmpty();
    }
    EXPECT_EQ(majors, 21); // the grid's horizontal lines
    EXPECT_EQ(labels, 11);
    // Y ticks run from the top of the plot down, so the first one is the maximum at pixel 10 and
    // the last one the minimum at pixel 390.
    EXPECT_EQ(y.front().label, QStringLiteral("100.00"));
    EXPECT_EQ(y.back().label, QStringLiteral("0.00"));
    EXPECT_EQ(y.front().position, 10);
    EXPECT_EQ(y.back().position, 390);
    // 380 pixels in 40 steps of 9.5: the halves carried.
    EXPECT_EQ(y[1].position, 19);
    // The position is cut to a whole pixel from the exact sum: 10 + 9.5 gives 19, but 10 + 2 * 9.5
    // gives 29. Adding up rounded steps of 9 would drift to 28.
    EXPECT_EQ(y[2].position, 29);
    EXPECT_EQ(x[1].position, 79);
    // Each of the 40 steps is worth 100 / 40 = 2.5, so the fourth tick after the start reads 10.
    EXPECT_EQ(x[4].label, QStringLiteral("10.00"));
}

TEST(PlotTile, AxesWithoutExtentOrBelowZeroHaveNoTicks)
{
    Tile tile;
    // Four ranges that cannot be drawn: no extent, reversed, a minimum below 0, and 1e9 to -1,
    // which is the pane's overall range before any value has widened it.
    for (auto [lo, hi] : {std::pair{5.0, 5.0}, std::pair{8.0, 2.0}, std::pair{-1.0, 10.0}, std::pair{1e9, -1.0}}) {
        _TAGPlotAxis axis;
        axis.minimum = lo;
        axis.maximum = hi;
        EXPECT_TRUE(tile.XTicks(axis).empty()) << lo << " " << hi;
        EXPECT_TRUE(tile.YTicks(axis).empty()) << lo << " " << hi;
    }
}

TEST(PlotTile, PointsLieWhereTheirAgeFalls)
{
    Tile tile;
    // Two complete records, one without an age and one without a weight. The missing ones must
    // leave no point behind, not one at -1.
    const CGraphDataArray records = {Record(365, 15), Record(730, 20), Record(-1, 18), Record(900, -1)};
    auto smin = Empty(1e11), smax = Empty(-1);
    smin[PLOT_WEIGHT] = 15;
    smax[PLOT_WEIGHT] = 20;
    smin[PLOT_AGE] = 365 / 365.25;
    smax[PLOT_AGE] = 900 / 365.25;
    // The highest age is about 2.46 years, so this becomes the 0 to 3 year axis labelled in
    // months.
    const _TAGPlotAxis x = tile.XAxis(PLOT_AGE, smin.data(), smax.data());
    _TAGPlotAxis y;
    y.minimum = 10;
    y.maximum = 20;
    const auto points = tile.SeriesPoints(PLOT_WEIGHT, PLOT_AGE, records, smin.data(), x, y);
    ASSERT_EQ(points.size(), 2u); // no age and no weight are gaps
    // 364.75 / 365.25 of 12 months on a 36-month axis 360 pixels wide.
    EXPECT_EQ(points[0].at, QPoint(70 + int(std::trunc(365 / 365.25 / 3 * 360)), 390 - 190));
    // 730 days are 1.9986 years, and 1.9986 / 3 * 360 = 239.8 is cut to 239, so x is 309. The
    // weight equals the axis maximum and lies on the top edge, y = 10.
    EXPECT_EQ(points[1].at, QPoint(70 + int(std::trunc(730 / 365.25 / 3 * 360)), 10));
    // joined tells whether a line runs to the point from the one before it, so the first point of
    // a series has it false.
    EXPECT_FALSE(points[0].joined);
    EXPECT_TRUE(points[1].joined);
    EXPECT_EQ(tile.XTicks(x)[12].label, QStringLiteral("12.00"));
    // Twelve monthly steps of 10 pixels from 70 give 190. The point for 365 days lands at 189,
    // just left of it, because a year counts as 365.25 days.
    EXPECT_EQ(tile.XTicks(x)[12].position, 190);
}

TEST(PlotTile, ClampedPointsAreNotJoinedToEachOther)
{
    Tile tile;
    // Against the Y range 12 to 18 the weights are below, below, inside, above, above, inside. The
    // ages run from about 2.7 to 4.1 years and stay within the X axis, so no record is dropped.
    const CGraphDataArray records = {Record(1000, 10), Record(1100, 11), Record(1200, 15), Record(1300, 25),
                                     Record(1400, 30), Record(1500, 16)};
    auto smin = Empty(0);
    _TAGPlotAxis x;
    x.minimum = 0;
    x.maximum = 5;
    _TAGPlotAxis y;
    y.minimum = 12;
    y.maximum = 18;
    const auto points = tile.SeriesPoints(PLOT_WEIGHT, PLOT_AGE, records, smin.data(), x, y);
    ASSERT_EQ(points.size(), 6u);
    const bool clamped[] = {true, true, false, true, true, false};
    // A line is left out where both of its ends are clamped, as at points 1 and 4; it would run
    // along the edge of the plot. One clamped end is enough to keep it, so a curve still leaves
    // and enters the plot.
    const bool joined[] = {false, false, true, true, false, true};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(points[i].clamped, clamped[i]) << i;
        EXPECT_EQ(points[i].joined, joined[i]) << i;
    }
    // Clamped points sit on the edge they passed: the bottom at 390 for weights below the range,
    // the top at 10 for those above.
    EXPECT_EQ(points[0].at.y(), 390);
    EXPECT_EQ(points[3].at.y(), 10);
    EXPECT_EQ(points[4].at.y(), 10);
}

TEST(PlotTile, SeriesThatPlotNothing)
{
    Tile tile;
    const CGraphDataArray records = {Record(1000, 10), Record(3000, 30)};
    auto smin = Empty(10);
    _TAGPlotAxis x;
    x.minimum = 0;
    x.maximum = 10;
    _TAGPlotAxis flat;
    flat.minimum = 10;
    flat.maximum = 10;
    // A single entry with the maximum range: no extent, no point (and no division by zero).
    EXPECT_TRUE(tile.SeriesPoints(PLOT_WEIGHT, PLOT_AGE, records, smin.data(), x, flat).empty());
    // The same holds for X: an axis from 10 to 10 would divide by zero when placing the ages.
    EXPECT_TRUE(tile.SeriesPoints(PLOT_WEIGHT, PLOT_AGE, records, smin.data(), flat, x).empty());
    // A series whose minimum is below 0 is skipped.
    auto none = Empty(-1);
    EXPECT_TRUE(tile.SeriesPoints(PLOT_WEIGHT, PLOT_AGE, records, none.data(), x, x).empty());
    // Points outside a user's X range are left out.
    _TAGPlotAxis narrow;
    narrow.minimum = 0;
    narrow.maximum = 5;
    // 1000 days are 2.7 years and stay; 3000 days are 8.2 years, beyond 5, and are dropped. X
    // differs from Y here, where a value outside the range is clamped and kept.
    EXPECT_EQ(tile.SeriesPoints(PLOT_WEIGHT, PLOT_AGE, records, smin.data(), narrow, x).size(), 1u);
    // An X variable of -1 is the age.
    EXPECT_EQ(tile.SeriesPoints(PLOT_WEIGHT, -1, records, smin.data(), x, x).size(), 2u);
}

TEST(PlotTile, MarkersByVariable)
{
    using G = CKpTrackerGraph;
    // Indexed by variable number, 0 to 17. From 1 to 10 a measurement and its percentile share a
    // marker, such as circle for weight (1) and its percentile (2). From 11 to 16 the shapes are
    // used again, and age (17) has none because it is not drawn as a series.
    const G::Marker expected[] = {G::MarkerNone,     G::MarkerCircle,   G::MarkerCircle,   G::MarkerPlus,
                                  G::MarkerPlus,     G::MarkerTriangle, G::MarkerTriangle, G::MarkerSquare,
                                  G::MarkerSquare,   G::MarkerDiamond,  G::MarkerDiamond,  G::MarkerCircle,
                                  G::MarkerPlus,     G::MarkerTriangle, G::MarkerSquare,   G::MarkerCircle,
                                  G::MarkerPlus,     G::MarkerNone};
    for (int v = 0; v <= 17; ++v)
        EXPECT_EQ(G::MarkerOf(v), expected[v]) << v;
}

// ---------------------------------------------------------------- saved images

TEST(PlotTrackerImage, FortyEightBytes)
{
    CKpMFCTracker tracker;
    const QByteArray b = Image(tracker);
    ASSERT_EQ(b.size(), 48);
    // Twelve 32-bit words. Word 1 is the selected state and words 8 to 11 are the rectangle as
    // left, top, right, bottom, so the edits below at bytes 4 and 40 change the selection and the
    // right edge.
    const qint32 expected[] = {0, 0, 50, 50, 100, 100, 0, 0, 50, 50, 200, 200};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(Word(b, 4 * i), expected[i]) << i;
    CKpMFCTracker other;
    QByteArray changed = b;
    qToLittleEndian<qint32>(1, changed.data() + 4);
    qToLittleEndian<qint32>(77, changed.data() + 40);
    ASSERT_TRUE(Read(other, changed));
    EXPECT_EQ(other.IsSelected(), 1);
    EXPECT_EQ(other.GetRect(), CQWRect(50, 50, 77, 200));
    // One byte short cuts the last word, and the archive must report the failed read.
    EXPECT_FALSE(Read(other, b.left(47)));
}

TEST(PlotTileImage, OffsetsOfThe184Bytes)
{
    Tile tile(CQWRect(72, 40, 700, 500));
    tile.SetSelected(1);
    // Neighbouring fields get different values where they can, so two fields swapped in the image
    // would be noticed.
    _TAGPlotSettings s;
    s.colors[5] = 0x123456;
    s.colors[18] = 0x654321;
    s.showSymbols = 0;
    s.showLines = 1;
    s.showGrid = 0;
    s.textColor = 0x0000FF;
    s.useMaxX = 0;
    s.useMaxY = 1;
    s.yFrom = 1.25;
    s.yTo = 2.5;
    s.xFrom = 3.75;
    s.xTo = 5;
    tile.SetSettings(s);
    const QByteArray b = Image(tile);
    ASSERT_EQ(b.size(), 184);
    EXPECT_EQ(Word(b, 0), 0);
    EXPECT_EQ(Word(b, 4), 1);
    EXPECT_EQ(Word(b, 8), 50);
    EXPECT_EQ(Word(b, 20), 100);
    EXPECT_EQ(Word(b, 32), 72);
    EXPECT_EQ(Word(b, 36), 40);
    EXPECT_EQ(Word(b, 40), 700);
    EXPECT_EQ(Word(b, 44), 500);
    // The 48 tracker bytes come first, then the colour count. The 19 colours fill 52 to 127, six
    // 32-bit values follow from 128, and four doubles from 152 end the image at 184.
    EXPECT_EQ(Word(b, 48), 19);
    EXPECT_EQ(Word(b, 52), 0xFFFFFF);
    EXPECT_EQ(Word(b, 52 + 4 * 5), 0x123456);
    EXPECT_EQ(Word(b, 52 + 4 * 18), 0x654321);
    EXPECT_EQ(Word(b, 128), 0);
    EXPECT_EQ(Word(b, 132), 1);
    EXPECT_EQ(Word(b, 136), 0);
    EXPECT_EQ(Word(b, 140), 0x0000FF);
    EXPECT_EQ(Word(b, 144), 0);
    EXPECT_EQ(Word(b, 148), 1);
    // The Y range is stored before the X range. Changing this order would still round-trip but
    // would misread images saved earlier.
    EXPECT_EQ(Double(b, 152), 1.25);
    EXPECT_EQ(Double(b, 160), 2.5);
    EXPECT_EQ(Double(b, 168), 3.75);
    EXPECT_EQ(Double(b, 176), 5);

    // Starts with another rectangle and default settings, so what matches afterwards came from the
    // image.
    Tile back(CQWRect(0, 0, 10, 10));
    ASSERT_TRUE(Read(back, b));
    EXPECT_EQ(back.Settings(), s);
    EXPECT_EQ(back.GetRect(), CQWRect(72, 40, 700, 500));
    EXPECT_EQ(back.IsSelected(), 1);
}

TEST(PlotTileImage, ColourCounts)
{
    Tile source;
    _TAGPlotSettings s;
    s.colors.fill(0x010203);
    s.showGrid = 0;
    s.xTo = 9;
    source.SetSettings(s);
    const QByteArray b = Image(source);
    // Cuts the image around the count at bytes 48 to 51, which withCount writes anew. The body
    // passed to it must hold four bytes for each colour counted, otherwise the fields after it
    // shift.
    const QByteArray head = b.left(48), colours = b.mid(52, 76), rest = b.mid(128);
    auto withCount = [&](qint32 count, const QByteArray &body) {
        QByteArray c(4, 0);
        qToLittleEndian<qint32>(count, c.data());
        return head + c + body + rest;
    };
    _TAGPlotSettings mine;
    mine.colors.fill(0x0A0B0C);
    const struct
    {
        const char *name;
        QByteArray image;
        COLORREF firstColour;
    } cases[] = {
        {"none keeps the colours", withCount(0, QByteArray()), 0x0A0B0C},
        {"nineteen", withCount(19, colours), 0x010203},
        {"twenty-five drops six", withCount(25, colours + QByteArray(24, '\x7f')), 0x010203},
    };
    for (const auto &c : cases) {
        Tile tile;
        // Own colours beforehand show whether the image replaced them: a count of 0 leaves them,
        // 19 or more overwrites the first and the last slot.
        tile.SetSettings(mine);
        ASSERT_TRUE(Read(tile, c.image)) << c.name;
        EXPECT_EQ(tile.Settings().colors[0], c.firstColour) << c.name;
        EXPECT_EQ(tile.Settings().colors[18], c.firstColour) << c.name;
        EXPECT_EQ(tile.Settings().showGrid, 0) << c.name;
        EXPECT_EQ(tile.Settings().xTo, 9) << c.name;
    }
}

// ---------------------------------------------------------------- the settings dialog's state

TEST(PlotSettingsState, UseMaximumRangeAndDefaultColours)
{
    CPlotSettingsState s;
    s.m_maxXRangeMinimum = 0.5;
    s.m_maxXRangeMaximum = 12.25;
    s.m_xFrom = QStringLiteral("1");
    // Checking the box replaces the typed "1" by the series range with two decimals and locks the
    // edits.
    s.OnUseMaxX(1);
    EXPECT_EQ(s.m_xFrom, QStringLiteral("0.50"));
    EXPECT_EQ(s.m_xTo, QStringLiteral("12.25"));
    EXPECT_FALSE(s.XEditsEnabled());
    s.OnUseMaxX(0); // unchecked: the same texts, now editable
    EXPECT_EQ(s.m_xFrom, QStringLiteral("0.50"));
    EXPECT_TRUE(s.XEditsEnabled());

    s.m_colors[1] = 0x00FF00;
    s.DefaultColors();
    EXPECT_EQ(s.m_colors[0], 0xFFFFFFu);
    EXPECT_EQ(s.m_colors[1], 0x000000u);
    EXPECT_EQ(s.m_colors[15], 0xFF00FFu);
    EXPECT_EQ(s.m_colors[18], 0x808080u);
    // Slots 0 to 18 are the tile's colours, and slot 19 is the text colour, which the tile keeps
    // in a field of its own.
    EXPECT_EQ(s.m_colors[19], 0x000000u);
    // Each slot has one button.
    std::array<int, CPlotSettingsState::kColorSlots> seen{};
    for (const auto &c : CPlotSettingsState::ColorControls())
        ++seen[std::size_t(c.slot)];
    // A count of 0 would be a colour that cannot be edited, and 2 would be two buttons changing
    // the same one.
    for (int n : seen)
        EXPECT_EQ(n, 1);
}

TEST(PlotSettingsState, RangeNumbers)
{
    // The number at the start of the text counts and the rest is ignored, so "7.25cm" is 7.25 and
    // "1,5" is 1 because the comma ends it. Text without a leading number gives 0, and so does
    // "inf", which the C library's strtod would accept.
    const struct
    {
        const char *text;
        double value;
    } rows[] = {{"12.5", 12.5}, {" 3", 3}, {"7.25cm", 7.25}, {"-2", -2}, {"+4", 4}, {"abc", 0}, {"", 0},
                {"1e2", 100}, {"inf", 0}, {"1,5", 1}, {"--1", 0}};
    for (const auto &r : rows)
        EXPECT_EQ(CPlotSettingsState::RangeNumber(QLatin1String(r.text)), r.value) << r.text;
}

TEST(PlotTileSettings, OkTakesTheDialogBackAndCancelChangesNothing)
{
    Tile tile;
    _TAGPlotSettings start;
    start.useMaxY = 0;
    start.yFrom = 4;
    start.yTo = 9;
    tile.SetSettings(start);
    // The arguments are the X minimum and maximum, then the Y minimum and maximum of the series.
    // They are kept as the maximum ranges even for Y, whose edits show the user's 4 to 9.
    const CPlotSettingsState filled = tile.MakeSettingsState(0.5, 12, 3, 40);
    EXPECT_EQ(filled.m_xFrom, QStringLiteral("0.50")); // maximum X range in use: the series range
    EXPECT_EQ(filled.m_xTo, QStringLiteral("12.00"));
    EXPECT_EQ(filled.m_yFrom, QStringLiteral("4.00")); // the user's Y range
    EXPECT_EQ(filled.m_maxYRangeMaximum, 40);
    EXPECT_EQ(filled.m_maxXRangeMinimum, 0.5);
    EXPECT_EQ(filled.m_colors[19], start.textColor);

    int runs = 0;
    // Stands in for the modal dialog: it edits the state and returns the button code. The edits
    // before IDCANCEL prove that the tile works on a copy until OK.
    tile.m_runSettingsDialog = [&runs](CPlotSettingsState &s) {
        ++runs;
        s.m_colors[1] = 0x0000FF;
        s.m_yFrom = QStringLiteral("not a number");
        s.m_showGrid = 0;
        return int(IDCANCEL);
    };
    EXPECT_EQ(tile.OnProperties(), 2);
    EXPECT_EQ(tile.Settings(), start);
    EXPECT_EQ(tile.OnDoubleClick(QPoint(100, 100)), 2); // not selected: no dialog
    // A double click on an unselected tile returns the same 2 as a cancelled dialog, so the run
    // count is what shows that no dialog was opened.
    EXPECT_EQ(runs, 1);

    tile.m_runSettingsDialog = [](CPlotSettingsState &s) {
        s.m_colors[1] = 0x0000FF;
        s.m_colors[19] = 0x00FF00;
        s.m_yFrom = QStringLiteral("not a number");
        s.m_yTo = QStringLiteral("55.5");
        s.m_xFrom = QStringLiteral("1"); // X keeps the maximum range: its texts are not taken
        s.m_showGrid = 0;
        return int(IDOK);
    };
    // A double click opens the dialog just on a selected tile, here at a point inside its
    // rectangle.
    tile.SetSelected(1);
    EXPECT_EQ(tile.OnDoubleClick(QPoint(100, 100)), 1);
    EXPECT_EQ(tile.Settings().colors[1], 0x0000FFu);
    EXPECT_EQ(tile.Settings().textColor, 0x00FF00u);
    // Unreadable text becomes 0 and replaces the earlier 4; it does not keep the old value.
    EXPECT_EQ(tile.Settings().yFrom, 0);
    EXPECT_EQ(tile.Settings().yTo, 55.5);
    // Still the stored 0, not the typed 1, because the maximum X range is in use.
    EXPECT_EQ(tile.Settings().xFrom, 0);
    EXPECT_EQ(tile.Settings().showGrid, 0);
}
