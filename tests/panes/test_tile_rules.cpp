// The thirteen CDC-style tiles as numbers: every scale's labels and caption, the walks' start
// and pitch, the value maps with their rounding, which measurements become points and where,
// the curve rows each tile keeps and joins, the waist lines and the adult tiles' fitted ages.
#include "helper_panes.h"

#include "CalculateObj.h"
#include "panes/AdultTiles.h"
#include "panes/BPTile.h"
#include "panes/ChartWrapper.h"
#include "panes/ChildTiles.h"
#include "panes/InfantTiles.h"
#include "panes/PaneChartKinds.h"
#include "panes/WaistTile.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The trailing slash matters: RowsOfSex appends the bare file name to this string, so without it
// the path would run into the folder's name.
const QString kDataFolder = QStringLiteral(NG_TEST_DATA_DIR "standard/");
// Y grows downward on this rectangle, so larger measurements have smaller y values: the top of a
// scale is at 50 and its bottom at 550.
const CQWRect kPlot(100, 50, 700, 550); // 600 x 500

// A tile of the kind in the range variant: waist and blood pressure in their child range
// (adult when adult is set).
std::unique_ptr<CDescribedTileObj> TileOf(int kind, bool adult = false)
{
    // Ownership stays with the factory's pointer until the cast has succeeded. If the object is
    // not a described tile, the early return lets that pointer delete it and the caller gets null.
    std::unique_ptr<CCDCChartsDrawingObj> made = CreateCDCDrawingObj(kind);
    auto *tile = dynamic_cast<CDescribedTileObj *>(made.get());
    if (!tile)
        return nullptr;
    // Released before the second unique_ptr takes the same object, so that two owners never delete
    // it. The pointer returned by release() can be ignored because tile already holds the address.
    made.release();
    std::unique_ptr<CDescribedTileObj> owned(tile);
    // The variant is chosen by the object's class and not by its kind number, so for the other
    // tiles the adult argument has no effect.
    if (auto *waist = dynamic_cast<CWaistChartDrawingObj *>(tile))
        waist->SetChildMode(adult ? 0 : 1);
    if (auto *bp = dynamic_cast<CBPDrawingObj *>(tile))
        bp->SetChildFlag(adult ? 0 : 1);
    return owned;
}

// "a,b,...": first, first + step, ... through last.
std::string Seq(int first, int last, int step)
{
    // The sign of the step picks the comparison, so a falling sequence works too: Seq(20, 12, -1)
    // gives "20,19,...,12". The last value appears only if the steps hit it exactly. A step of 0
    // with first at or above last would loop without end.
    std::string s;
    for (int v = first; step > 0 ? v <= last : v >= last; v += step)
        s += (s.empty() ? "" : ",") + std::to_string(v);
    return s;
}

// Joins the non-empty labels in the order of the walk, with the same comma format as Seq, so that
// the two strings can be compared directly. Steps without a label leave no trace here; TileWalks
// looks at those.
std::string LabelsOf(const CTileScaleLayout &layout)
{
    std::string s;
    for (const CQWTick &t : layout.ticks)
        if (!t.label.isEmpty())
            s += (s.empty() ? "" : ",") + t.label.toStdString();
    return s;
}

// ------------------------------------------------------------------ kinds

TEST(TileKinds, EveryTileKindMakesItsClass)
{
    for (int kind = 1; kind <= 13; ++kind) {
        EXPECT_TRUE(PaneChartKindIsBuilt(kind)) << kind;
        const auto tile = TileOf(kind);
        // ASSERT and not EXPECT, because typeid below dereferences the tile, which throws for a
        // null pointer.
        ASSERT_NE(tile, nullptr) << kind;
        const std::string name = PaneChartKindClassName(kind).toStdString();
        // The standard leaves the spelling of typeid's name to the implementation, and it may
        // carry extra characters around the class name. The test therefore searches for the name,
        // less its first character, inside it instead of comparing the two for equality.
        EXPECT_NE(std::string(typeid(*tile).name()).find(name.substr(1)), std::string::npos) << name;
        // The wrapper has to arrive at a tile from the kind number alone, so this covers its
        // constructor separately from the factory used by TileOf.
        CChartWrapper holder(kind);
        EXPECT_NE(holder.Tile(), nullptr) << kind;
    }
}

// ------------------------------------------------------------------ scales

struct ScaleCase
{
    // Becomes the suffix of the test's name, so it must be unique within the suite and use only
    // letters, digits and underscores. The same holds for the name field of the other case
    // structs.
    const char *name;
    int kind;
    bool adult;
    // Index into the description's scales. The order differs by tile: the age scale is number 2
    // for kind 9 but number 1 for kind 10, so an index cannot be carried over from one kind to
    // another.
    std::size_t scale;
    std::string labels;
    const char *caption;
};
class TileScales : public ::testing::TestWithParam<ScaleCase>
{
};
TEST_P(TileScales, LabelsAndCaption)
{
    const ScaleCase &c = GetParam();
    const auto tile = TileOf(c.kind, c.adult);
    const CTileDesc desc = tile->Description();
    // Stops the case before the indexing below could read past the end of the scales.
    ASSERT_LT(c.scale, desc.scales.size());
    const CTileScaleLayout layout = TileScaleTicks(desc.scales[c.scale], kPlot);
    EXPECT_EQ(LabelsOf(layout), c.labels);
    EXPECT_EQ(layout.caption, QLatin1String(c.caption));
    // Every labelled step carries its mark, except the walk's start.
    for (const CQWTick &t : layout.ticks) {
        // Step 0 is exempt because it can be labelled and still have the Edge mark, as
        // hcCentimetresStart in TileWalks shows. Other tiles do have a line at their start, see
        // wfsInchesStart.
        if (!t.label.isEmpty() && t.index > 0) {
            EXPECT_EQ(t.kind, CQWTick::Major) << "step " << t.index;
        }
    }
}
// Vertical scales are walked from the top down, so their expected labels fall, while the
// horizontal ones rise from left to right. The whole string is compared, so a missing, extra or
// reordered label fails the case.
INSTANTIATE_TEST_SUITE_P(
    Tiles, TileScales,
    ::testing::Values(
        ScaleCase{"hcInches", 1, false, 0, Seq(20, 12, -1), "Head Cir.(inch)"},
        ScaleCase{"hcCentimetres", 1, false, 1, Seq(52, 32, -2), "Head Cir.(cm)"},
        ScaleCase{"hcMonths", 1, false, 2, Seq(0, 36, 3), "AGE (MONTHS)"},
        ScaleCase{"wflPounds", 2, false, 0, Seq(50, 2, -4), "Weight (lb)"},
        ScaleCase{"wflKilograms", 2, false, 1, Seq(22, 2, -2), "Weight (kg)"},
        ScaleCase{"wflInches", 2, false, 2, Seq(18, 40, 2), "Length (inch)"},
        ScaleCase{"wfaPounds", 3, false, 0, Seq(38, 6, -2), "Weight (lb)"},
        ScaleCase{"wfaKilograms", 3, false, 1, Seq(17, 2, -1), "Weight (kg)"},
        ScaleCase{"lfaInches", 4, false, 0, Seq(40, 16, -2), "Length (inch)"},
        ScaleCase{"lfaCentimetres", 4, false, 1, Seq(100, 40, -5), "Length (cm)"},
        ScaleCase{"lfaMonths", 4, false, 2, Seq(0, 36, 3), "AGE (MONTHS)"},
        ScaleCase{"wfsPounds", 5, false, 0, Seq(68, 20, -4), "Weight (lb)"},
        ScaleCase{"wfsKilograms", 5, false, 1, Seq(31, 9, -2), "Weight (kg)"},
        ScaleCase{"wfsInches", 5, false, 2, Seq(31, 47, 2), "Height (inch)"},
        ScaleCase{"statureInches", 6, false, 0, Seq(76, 32, -4), "Height (inch)"},
        ScaleCase{"statureCentimetres", 6, false, 1, Seq(185, 75, -10), "Length (cm)"},
        ScaleCase{"statureYears", 6, false, 2, Seq(2, 20, 1), "AGE (YEARS)"},
        ScaleCase{"weightPounds", 7, false, 0, Seq(230, 30, -20), "Weight (lb)"},
        ScaleCase{"weightKilograms", 7, false, 1, Seq(95, 15, -10), "Weight (kg)"},
        ScaleCase{"bmiLeft", 8, false, 0, Seq(36, 14, -2), "BMI (kg/m^2)"},
        ScaleCase{"bmiRight", 8, false, 1, Seq(36, 14, -2), "BMI (kg/m^2)"},
        ScaleCase{"waistInches", 9, false, 0, Seq(59, 19, -4), "Waist (inch)"},
        ScaleCase{"waistCentimetres", 9, false, 1, Seq(140, 40, -10), "Waist (cm)"},
        ScaleCase{"waistChildYears", 9, false, 2, Seq(2, 20, 2), "AGE (YEARS)"},
        ScaleCase{"waistAdultYears", 9, true, 2, Seq(18, 78, 4), "AGE (YEARS)"},
        ScaleCase{"bpPressure", 10, false, 0, Seq(170, 20, -10), "Systolic BP (mmHg)"},
        ScaleCase{"bpChildYears", 10, false, 1, Seq(0, 18, 2), "AGE (YEARS)"},
        ScaleCase{"bpAdultYears", 10, true, 1, Seq(18, 78, 5), "AGE (YEARS)"},
        ScaleCase{"adultPounds", 11, false, 0, Seq(230, 30, -20), "Weight (lb)"},
        ScaleCase{"adultKilograms", 11, false, 1, Seq(95, 15, -10), "Weight (kg)"},
        ScaleCase{"adultInches", 12, false, 0, Seq(76, 32, -4), "Height (inch)"},
        ScaleCase{"adultCentimetres", 12, false, 1, Seq(185, 75, -10), "Length (cm)"},
        ScaleCase{"adultBmiLeft", 13, false, 0, Seq(46, 14, -2), "BMI (kg/m^2)"},
        ScaleCase{"adultBmiRight", 13, false, 1, Seq(46, 14, -2), "BMI (kg/m^2)"}),
    [](const auto &info) { return std::string(info.param.name); });

// Where walks start, how far they step, what the unlabelled steps get and where the caption
// stands, on the 600 x 500 plot at (100, 50).
struct WalkCase
{
    const char *name;
    int kind;
    bool adult;
    std::size_t scale;
    // Position in the walk counted from 0, unlabelled steps included. It is the index into the
    // ticks and is also expected as the tick's own index.
    int step;
    // Absolute pixel for kPlot, a y for vertical scales and an x for horizontal ones. The cases
    // write it as the start plus the distance walked.
    int position;
    CQWTick::Kind mark;
};
class TileWalks : public ::testing::TestWithParam<WalkCase>
{
};
TEST_P(TileWalks, StepPixelsAndMarks)
{
    const WalkCase &c = GetParam();
    // The tile and its description are temporaries that are gone after this statement. The layout
    // is kept by value, so the checks below do not depend on them.
    const CTileScaleLayout layout = TileScaleTicks(TileOf(c.kind, c.adult)->Description().scales[c.scale], kPlot);
    ASSERT_LT(std::size_t(c.step), layout.ticks.size());
    const CQWTick &t = layout.ticks[std::size_t(c.step)];
    EXPECT_EQ(t.index, c.step);
    EXPECT_EQ(t.position, c.position);
    EXPECT_EQ(t.kind, c.mark);
}
// For hcCentimetres the offset is 7, so the walk starts at 50 + 7 = 57. Its 22 steps cover 500 x
// 0.96238 = 481.19 pixels and end at 57 + 481 = 538, short of the bottom at 550. The distance is
// taken from the unrounded pitch of about 21.87; adding up whole-pixel steps of 22 would give 484
// and miss the expected value.
INSTANTIATE_TEST_SUITE_P(
    Tiles, TileWalks,
    ::testing::Values(
        // start offset trunc(500 x 0.014873) = 7, pitch 500 x 0.96238 / 22
        WalkCase{"hcCentimetresStart", 1, false, 1, 0, 57, CQWTick::Edge},
        WalkCase{"hcCentimetresLast", 1, false, 1, 22, 57 + 481, CQWTick::Short},
        // 34 steps of 500 x 0.993125 / 35 from trunc(500 x 0.0184) = 9
        WalkCase{"wfaPoundsLast", 3, false, 0, 34, 59 + 482, CQWTick::Short},
        WalkCase{"wfaKilogramsBottom", 3, false, 1, 32, 550, CQWTick::Major},
        // trunc(600 x 0.0122) = 7 from the left, 22 steps of 600 x 0.9471 / 22
        WalkCase{"wflInchesStart", 2, false, 2, 0, 107, CQWTick::Edge},
        WalkCase{"wflInchesLast", 2, false, 2, 22, 107 + 568, CQWTick::Major},
        // the stature-in-inches bottom scale has a line at its start
        WalkCase{"wfsInchesStart", 5, false, 2, 0, 100 + 23, CQWTick::Major},
        WalkCase{"statureInchesStart", 6, false, 0, 0, 58, CQWTick::Edge},
        WalkCase{"statureInchesLast", 6, false, 0, 46, 58 + 486, CQWTick::Short},
        // pounds 2-20: ticks on every 4th row only
        WalkCase{"poundsTicked", 7, false, 0, 4, 53 + 9, CQWTick::Short},
        WalkCase{"poundsBare", 7, false, 0, 5, 53 + 11, CQWTick::Edge},
        WalkCase{"kilogramsBare", 7, false, 1, 3, 50 + 15, CQWTick::Edge},
        WalkCase{"kilogramsTicked", 7, false, 1, 4, 50 + 21, CQWTick::Short},
        WalkCase{"waistInchesLast", 9, false, 0, 43, 53 + 496, CQWTick::Short},
        WalkCase{"bpPressureBottom", 10, false, 0, 80, 550, CQWTick::Major},
        WalkCase{"bpAdultLastColumn", 10, true, 1, 62, 700, CQWTick::Short}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TileWalks, CaptionsStandAtTheirSteps)
{
    // The blood-pressure caption at the 41st of 80 rows of 500/80; the age caption after column
    // 18 / 2 + 1 of 600 / 18.
    const CTileDesc bp = TileOf(10)->Description();
    // 41 rows of 6.25 pixels are 256.25, so the caption stands 256 pixels below the top. For the
    // age caption, 10 columns of 33.33 pixels give 333.
    EXPECT_EQ(TileScaleTicks(bp.scales[0], kPlot).captionAt, 50 + 256);
    EXPECT_EQ(TileScaleTicks(bp.scales[1], kPlot).captionAt, 100 + 333);
    auto diastolic = TileOf(10);
    // The static cast is unchecked and relies on kind 10 being made as a CBPDrawingObj. The flag
    // has to be cleared before Description() is called, because the caption is read from the
    // description built after it.
    static_cast<CBPDrawingObj &>(*diastolic).SetSystolicFlag(0);
    EXPECT_EQ(TileScaleTicks(diastolic->Description().scales[0], kPlot).caption, QStringLiteral("Diastolic BP (mmHg)"));
    // The waist's age caption sits inside the plot, drawn after the points.
    EXPECT_EQ(TileOf(9)->Description().scales[2].captionPlace, CTileScale::InsideBottom);
}

// ------------------------------------------------------------------ value maps

struct MapCase
{
    const char *name;
    int kind;
    bool adult;
    // The horizontal measure in the tile's own unit: months for the tiles with an age axis,
    // centimetres of length or stature for kinds 2 and 5.
    double x;
    double value;
    QPoint offset; // from the plot's top left
};
class TileMaps : public ::testing::TestWithParam<MapCase>
{
};
TEST_P(TileMaps, ClampedAndRoundedToPixels)
{
    const MapCase &c = GetParam();
    // At 360 pixels across, one month on a 36-month axis is 10 pixels, which makes the rounding
    // cases easy to follow. The plot does not start at (0, 0), so a map that forgot the plot's
    // origin would fail as well.
    const CQWRect plot(10, 20, 370, 250); // 360 x 230
    // Map() clamps both coordinates and still returns a pixel for input outside the axis. Whether
    // such a measurement is drawn at all is decided elsewhere: an age of 40 months maps to the
    // right edge here, yet TilePoints expects the infant tiles to leave out anything past 36.5.
    const QPoint p = TileOf(c.kind, c.adult)->Description().map.Map(c.x, c.value, plot);
    EXPECT_EQ(p - QPoint(10, 20), c.offset);
}
// On kind 1, 1.25 months is 12.5 pixels and stays at 12, while 1.251 months is 12.51 and becomes
// 13. Ordinary rounding of halves upward would give 13 for both. Values outside the scale end on
// its border: 60 goes to offset 0 and 25 to offset 230, the plot's full height.
INSTANTIATE_TEST_SUITE_P(
    Tiles, TileMaps,
    ::testing::Values(
        // age x 360 / 36: an exact half stays down, anything above goes up
        MapCase{"halfStaysDown", 1, false, 1.25, 53.34, {12, 0}},
        MapCase{"aboveHalfGoesUp", 1, false, 1.251, 53.34, {13, 0}},
        MapCase{"headAboveRangeOnTop", 1, false, 12, 60, {120, 0}},
        MapCase{"headBelowRangeOnBottom", 1, false, 12, 25, {120, 230}},
        MapCase{"ageBeyond36OnRight", 1, false, 40, 40, {360, 134}},
        MapCase{"lengthBelow45OnLeft", 2, false, 40, 22.7, {0, 0}},
        MapCase{"weightForAgeMiddle", 3, false, 18, 10, {180, 115}},
        MapCase{"lengthForAgeBottom", 4, false, 36, 40, {360, 230}},
        MapCase{"statureRangeLeft", 5, false, 77, 8, {0, 230}},
        MapCase{"weight40OnTop", 5, false, 121.5, 40, {360, 0}},
        MapCase{"bmi40OnTop", 8, false, 240, 40, {360, 0}},
        MapCase{"childAgeFrom24", 6, false, 23.5, 195, {0, 0}},
        MapCase{"waistChildFrom24", 9, false, 23.95, 150, {0, 0}},
        MapCase{"waist160OnTop", 9, false, 240, 160, {360, 0}},
        MapCase{"waistAdultPast960", 9, true, 1000, 95, {360, 115}},
        MapCase{"bp200OnTop", 10, false, 216, 200, {360, 0}},
        MapCase{"bp10OnBottom", 10, false, 0, 10, {0, 230}},
        MapCase{"bpAdult216OnLeft", 10, true, 216, 100, {0, 115}}),
    [](const auto &info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ points

enum class Where { Nowhere, Inside, LeftEdge, RightEdge, TopEdge, BottomEdge };

// One measurement and the place it is expected to take. A value of -1 in head, height or weight
// stands for a measurement that was not taken. The waist tile takes its waist from head and the
// pressure tile its pressure from height.
struct PointCase
{
    const char *name;
    int kind;
    bool adult;
    float age, head, height, weight;
    Where where;
};
class TilePoints : public ::testing::TestWithParam<PointCase>
{
};
TEST_P(TilePoints, DrawnOrLeftOut)
{
    const PointCase &c = GetParam();
    auto tile = TileOf(c.kind, c.adult);
    // A range given here fixes the axis at 240 to 480 months. PlacedPoints is called without
    // drawing, so the fitting that a draw performs does not take place in this test.
    if (c.kind >= 11) // the adult tiles fit their ages first: 20 to 40 years
        tile->SetAgeRange(20, 40);
    // The returned index ties the four setters to the same measurement.
    const int i = tile->AddNewData();
    tile->SetAge(i, c.age);
    tile->SetHeadCir(i, c.head);
    tile->SetHeight(i, c.height);
    tile->SetWeight(i, c.weight);
    const auto points = tile->PlacedPoints(tile->Description(), kPlot);
    // Returns early because front() on an empty vector is undefined. The size check below does the
    // same duty for the cases that expect a point.
    if (c.where == Where::Nowhere) {
        EXPECT_TRUE(points.empty());
        return;
    }
    ASSERT_EQ(points.size(), 1u);
    const QPoint p = points.front().centre;
    switch (c.where) {
    case Where::LeftEdge: EXPECT_EQ(p.x(), kPlot.left); break;
    case Where::RightEdge: EXPECT_EQ(p.x(), kPlot.right); break;
    case Where::TopEdge: EXPECT_EQ(p.y(), kPlot.top); break;
    case Where::BottomEdge: EXPECT_EQ(p.y(), kPlot.bottom); break;
    // Inside checks x strictly between the borders and leaves y unchecked, so a point on the top
    // or bottom border would still pass as Inside.
    default:
        EXPECT_GT(p.x(), kPlot.left);
        EXPECT_LT(p.x(), kPlot.right);
        break;
    }
}
// Being accepted and being clamped are separate steps. A BMI at 23.5 months is accepted and then
// moved to the left edge of an axis that starts at 24, while 23.4 months is left out altogether.
// BMI is weight over height in metres squared, so 90 kg at 150 cm is 90 / 2.25 = 40 and 112.5 kg
// is 50, both on the top edge of their tile. Limits such as 36.5 and 121.5 are exact in a float
// and are tested directly; 23.9 is not, so its cases stand at 23.85 and 23.95.
INSTANTIATE_TEST_SUITE_P(
    Tiles, TilePoints,
    ::testing::Values(
        // infant tiles: up to 36.5 months
        PointCase{"hcAt36_5", 1, false, 36.5f, 45, -1, -1, Where::RightEdge},
        PointCase{"hcAt36_6", 1, false, 36.6f, 45, -1, -1, Where::Nowhere},
        PointCase{"hcAt36_2OnRight", 1, false, 36.2f, 45, -1, -1, Where::RightEdge},
        PointCase{"hc60OnTop", 1, false, 12, 60, -1, -1, Where::TopEdge},
        PointCase{"hc25OnBottom", 1, false, 12, 25, -1, -1, Where::BottomEdge},
        PointCase{"hcMissing", 1, false, 12, -1, 75, 10, Where::Nowhere},
        PointCase{"wflWithoutLength", 2, false, 12, -1, -1, 10, Where::Nowhere},
        PointCase{"wflWithLength", 2, false, 12, -1, 75, 10, Where::Inside},
        PointCase{"wfaAt36_6", 3, false, 36.6f, -1, -1, 14, Where::Nowhere},
        PointCase{"lfa", 4, false, 20, -1, 85, -1, Where::Inside},
        // child tiles: 23.5 to 240 months
        PointCase{"bmiAt23_4", 8, false, 23.4f, -1, 90, 13, Where::Nowhere},
        PointCase{"bmiAt23_5OnLeft", 8, false, 23.5f, -1, 90, 13, Where::LeftEdge},
        PointCase{"bmiAt240OnRight", 8, false, 240, -1, 170, 60, Where::RightEdge},
        PointCase{"bmiAt240_1", 8, false, 240.1f, -1, 170, 60, Where::Nowhere},
        PointCase{"bmi40OnTop", 8, false, 120, -1, 150, 90, Where::TopEdge},
        PointCase{"bmiWithoutHeight", 8, false, 120, -1, -1, 40, Where::Nowhere},
        PointCase{"statureAt240_1", 6, false, 240.1f, -1, 170, -1, Where::Nowhere},
        PointCase{"weightAt23_5", 7, false, 23.5f, -1, -1, 12, Where::LeftEdge},
        // weight for stature: 23.5 to 60 months, 77 to 121.5 cm
        PointCase{"wfsAt77cm", 5, false, 30, -1, 77, 10, Where::LeftEdge},
        PointCase{"wfsAt121_5cm", 5, false, 30, -1, 121.5f, 20, Where::RightEdge},
        PointCase{"wfsBelow77cm", 5, false, 30, -1, 76.9f, 10, Where::Nowhere},
        PointCase{"wfsAbove121_5cm", 5, false, 30, -1, 121.6f, 20, Where::Nowhere},
        PointCase{"wfs40kgOnTop", 5, false, 50, -1, 110, 40, Where::TopEdge},
        PointCase{"wfsAt60_1", 5, false, 60.1f, -1, 110, 20, Where::Nowhere},
        PointCase{"wfsAt23_4", 5, false, 23.4f, -1, 90, 13, Where::Nowhere},
        // waist: 23.9 to 240 months (child), from 216 (adult)
        PointCase{"waistAt23_85", 9, false, 23.85f, 50, -1, -1, Where::Nowhere},
        PointCase{"waistAt23_95OnLeft", 9, false, 23.95f, 50, -1, -1, Where::LeftEdge},
        PointCase{"waistAt240OnRight", 9, false, 240, 70, -1, -1, Where::RightEdge},
        PointCase{"waistAt240_1", 9, false, 240.1f, 70, -1, -1, Where::Nowhere},
        PointCase{"waist160OnTop", 9, false, 120, 160, -1, -1, Where::TopEdge},
        PointCase{"waistZero", 9, false, 120, 0, -1, -1, Where::Nowhere},
        PointCase{"waistMissing", 9, false, 120, -1, -1, -1, Where::Nowhere},
        PointCase{"waistAdultAt216OnLeft", 9, true, 216, 90, -1, -1, Where::LeftEdge},
        PointCase{"waistAdultPast960OnRight", 9, true, 1000, 90, -1, -1, Where::RightEdge},
        PointCase{"waistAdultAt215", 9, true, 215, 90, -1, -1, Where::Nowhere},
        // blood pressure (in the height field): 0 to 216 months (child), from 216 (adult)
        PointCase{"bpChildAt216OnRight", 10, false, 216, -1, 110, -1, Where::RightEdge},
        PointCase{"bpAdultAt216OnLeft", 10, true, 216, -1, 110, -1, Where::LeftEdge},
        PointCase{"bpChildAt217", 10, false, 217, -1, 110, -1, Where::Nowhere},
        PointCase{"bpChildBeforeBirth", 10, false, -1, -1, 110, -1, Where::Nowhere},
        PointCase{"bp200OnTop", 10, false, 100, -1, 200, -1, Where::TopEdge},
        PointCase{"bp10OnBottom", 10, false, 100, -1, 10, -1, Where::BottomEdge},
        PointCase{"bpZero", 10, false, 100, -1, 0, -1, Where::Nowhere},
        PointCase{"bpMinusOne", 10, false, 100, -1, -1, -1, Where::Nowhere},
        // adult tiles on 20 to 40 years: ages 239 to 480 months
        PointCase{"adultWeightAt239OnLeft", 11, false, 239, -1, -1, 70, Where::LeftEdge},
        PointCase{"adultWeightAt238", 11, false, 238, -1, -1, 70, Where::Nowhere},
        PointCase{"adultWeightAt481", 11, false, 481, -1, -1, 70, Where::Nowhere},
        PointCase{"adultHeightWithoutHeight", 12, false, 300, -1, -1, 70, Where::Nowhere},
        PointCase{"adultBmi50OnTop", 13, false, 300, -1, 150, 112.5f, Where::TopEdge}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TilePointLabels, EachTileLabelsWithItsKindAndField)
{
    struct Expect
    {
        // The tile's kind, used to build it. It is a different number from the label kind below,
        // which the description hands on with the points.
        int kind;
        int labelKind;
        // The value the label is made from, which need not be the value that places the point, and
        // a length that is non-zero only for kinds 2 and 5.
        double value, length;
    };
    // A measurement at 30 months: head 48, height 92, weight 13.5 (percentile-like fields for the
    // waist and pressure tiles read the weight field).
    const Expect table[] = {{1, 8, 48, 0},         {2, 16, 13.5, 92},  {3, 1, 13.5, 0},    {4, 2, 92, 0},
                            {5, 16, 13.5, 92},     {6, 2, 92, 0},      {7, 1, 13.5, 0},
                            {8, 4, 13.5 / (0.92 * 0.92), 0}, {9, 8192, 13.5, 0}, {10, 32, 13.5, 0}};
    for (const Expect &e : table) {
        auto tile = TileOf(e.kind);
        const int i = tile->AddNewData();
        // Thirty months lies within the age limits of all ten tiles, and a height of 92 within the
        // 77 to 121.5 cm of kind 5. Each tile therefore places exactly one point.
        tile->SetAge(i, 30);
        tile->SetHeadCir(i, 48);
        tile->SetHeight(i, 92);
        tile->SetWeight(i, 13.5f);
        const CTileDesc desc = tile->Description();
        EXPECT_EQ(desc.points.labelKind, e.labelKind) << e.kind;
        const auto points = tile->PlacedPoints(desc, kPlot);
        ASSERT_EQ(points.size(), 1u) << e.kind;
        // A tolerance is needed for the BMI: height and weight pass through floats before the
        // division, 13.5 / 0.8464 = 15.95. The length is a whole number that a float holds
        // exactly, so it is compared for equality.
        EXPECT_NEAR(points[0].labelValue, e.value, 1e-4) << e.kind;
        EXPECT_EQ(points[0].labelLength, e.length) << e.kind;
        EXPECT_EQ(points[0].ageMonths, 30) << e.kind;
    }
    // The adult tiles differ in what the description says about points: the label kind is 0 and
    // the points are joined. No measurement or age range is needed to read these two fields.
    for (int kind : {11, 12, 13}) {
        const CTileDesc desc = TileOf(kind)->Description();
        EXPECT_EQ(desc.points.labelKind, 0) << kind;
        EXPECT_TRUE(desc.points.join) << kind;
    }
}

// ------------------------------------------------------------------ curves from the data folder

// Rows of one sex in a graph file, by its leading sex field (after the ignored field of the
// head-circumference file).
int RowsOfSex(const QString &file, int sex, bool leadingField)
{
    QFile f(kDataFolder + file);
    // A file that cannot be opened gives -1, which the caller's check for more than 10 rows turns
    // into a failure. Returning 0 would look the same as a file without rows of that sex.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    int n = 0;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // readLine drops the line end, and the + 1 counts it again. Lines of up to four visible
        // characters, such as an empty one, are therefore not counted as rows.
        if (line.size() + 1 <= 5)
            continue;
        const QStringList fields = line.split(QLatin1Char(','));
        // The size is checked before the field is read, since a line may have no second field. The
        // conversion cuts off decimals, so "1.9" counts as sex 1, and text that is no number
        // becomes 0 and matches neither sex.
        if (fields.size() > (leadingField ? 1 : 0) && int(fields[leadingField ? 1 : 0].toDouble()) == sex)
            ++n;
    }
    return n;
}

struct CurveFileCase
{
    const char *name;
    int kind;
    const char *file;
    // Number of percentile curves the tile draws, which is smaller than the number of value
    // columns in its file.
    std::size_t curves;
};
class TileCurveFiles : public ::testing::TestWithParam<CurveFileCase>
{
};
TEST_P(TileCurveFiles, RowsOfTheGenderOnceHoweverOftenLoaded)
{
    const CurveFileCase &c = GetParam();
    for (int gender : {1, 2}) {
        auto tile = TileOf(c.kind);
        tile->SetGraphFolder(kDataFolder);
        tile->SetGender(gender);
        // Folder and gender must be set before loading, because the rows of the other sex are
        // dropped while the file is read.
        tile->LoadCurveData();
        const int rows = RowsOfSex(QLatin1String(c.file), gender, c.kind == 1);
        // Guards the comparison below: with an unreadable file or a wrong sex column, two empty
        // results could otherwise agree.
        ASSERT_GT(rows, 10);
        EXPECT_EQ(tile->GetCurveRowCount(), rows);
        // Loading again replaces the rows: the curves never run back to their start.
        tile->LoadCurveData();
        EXPECT_EQ(tile->GetCurveRowCount(), rows);
        const CTileDesc desc = tile->Description();
        EXPECT_EQ(desc.curves.file, QLatin1String(c.file));
        const auto layout = tile->Curves(desc, kPlot);
        ASSERT_EQ(layout.polylines.size(), c.curves);
        // X may stay the same from one row to the next, since close ages can share a pixel and
        // late ones are clamped to the right edge, but it must not go back. Rows appended by a
        // second load would break this at the point where the second copy starts.
        for (const auto &line : layout.polylines)
            for (std::size_t k = 1; k < line.size(); ++k)
                ASSERT_GE(line[k].x(), line[k - 1].x());
        // the data folder's files hold the label rows: one label per curve
        EXPECT_EQ(layout.labelPoints.size(), c.curves);
        // curves rise with their percentile (up the screen) where they are labelled
        for (std::size_t k = 1; k < layout.labelPoints.size(); ++k)
            EXPECT_LE(layout.labelPoints[k].y(), layout.labelPoints[k - 1].y());
    }
}
// The file names must match in upper and lower case too, because the check compares them exactly:
// some end in "_Graph.txt" and others in "_graph.txt". BMI is the one tile here with nine curves.
INSTANTIATE_TEST_SUITE_P(Tiles, TileCurveFiles,
                         ::testing::Values(CurveFileCase{"head", 1, "Hcageinf_Graph.txt", 7},
                                           CurveFileCase{"weightForLength", 2, "Wtleninf_Graph.txt", 7},
                                           CurveFileCase{"infantWeight", 3, "Wtageinf_graph.txt", 7},
                                           CurveFileCase{"infantLength", 4, "lengthage_graph.txt", 7},
                                           CurveFileCase{"weightForStature", 5, "Wtstat_Graph.txt", 7},
                                           CurveFileCase{"stature", 6, "Statage_Graph.txt", 7},
                                           CurveFileCase{"weight", 7, "Wtage_Graph.txt", 7},
                                           CurveFileCase{"bmi", 8, "Bmiage_Graph.txt", 9}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TileCurveFiles, TilesWithoutCurvesReadNothing)
{
    // These tiles are given a valid folder, so a count of 0 shows that the tile itself has no
    // curve file and not that reading failed.
    for (int kind : {9, 10, 11, 12, 13}) {
        auto tile = TileOf(kind);
        tile->SetGraphFolder(kDataFolder);
        tile->LoadCurveData();
        EXPECT_EQ(tile->GetCurveRowCount(), 0) << kind;
    }
    auto missing = TileOf(8);
    // A folder that does not exist must leave the tile with no rows and must not stop the program.
    missing->SetGraphFolder(QStringLiteral("/nonexistent/folder"));
    missing->LoadCurveData();
    EXPECT_EQ(missing->GetCurveRowCount(), 0);
}

// ------------------------------------------------------------------ curve row rules on small files

class TileCurveRows : public ::testing::Test
{
protected:
    void Write(const char *name, const char *content)
    {
        QFile f(dir.filePath(QLatin1String(name)));
        // ASSERT needs a function returning void, and on failure it leaves only this helper. The
        // calling test goes on and then fails on its own checks. The file object closes at the end
        // of the helper, so the content is on disk before a tile reads it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        f.write(content);
    }
    std::unique_ptr<CDescribedTileObj> Loaded(int kind, int gender = 1)
    {
        auto tile = TileOf(kind);
        // This path has no trailing slash while kDataFolder has one, so the tile has to find its
        // files with either form.
        tile->SetGraphFolder(dir.path());
        tile->SetGender(gender);
        tile->LoadCurveData();
        return tile;
    }
    // GoogleTest builds a fresh fixture for each test, so files written by one test are not seen
    // by another. The folder is removed when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(TileCurveRows, StatureStopsAt240WhileBmiJoinsBeyondOnTheEdge)
{
    Write("Statage_Graph.txt", "1,239.5,150,151,152,153,154,155,156,157,158\n"
                               "1,240,150,151,152,153,154,155,156,157,158\n"
                               "1,240.5,150,151,152,153,154,155,156,157,158\n");
    Write("Bmiage_Graph.txt", "1,239.5,20,21,22,23,24,25,26,27,28,29\n"
                              "1,240.5,20,21,22,23,24,25,26,27,28,29\n"
                              "1,241,20,21,22,23,24,25,26,27,28,29\n");
    auto stature = Loaded(6);
    // All three rows are loaded, yet the curve has two points: the limit at 240 is applied when
    // the curves are laid out and not when the file is read.
    EXPECT_EQ(stature->GetCurveRowCount(), 3);
    EXPECT_EQ(stature->Curves(stature->Description(), kPlot).polylines[0].size(), 2u);
    auto bmi = Loaded(8);
    const auto lines = bmi->Curves(bmi->Description(), kPlot).polylines;
    ASSERT_EQ(lines[0].size(), 2u); // 241 is not below 241
    // The row at 240.5 is kept, but its x is clamped, so the curve reaches the border of the plot
    // instead of stopping short of it.
    EXPECT_EQ(lines[0][1].x(), kPlot.right);
}

TEST_F(TileCurveRows, LengthStopsBefore36AndHeadJoinsLateRowsHalfway)
{
    Write("lengthage_graph.txt", "1,34.5,90,91,92,93,94,95,96,97,98\n"
                                 "1,35.5,90,91,92,93,94,95,96,97,98\n"
                                 "1,36,90,91,92,93,94,95,96,97,98\n");
    auto length = Loaded(4);
    const auto layout = length->Curves(length->Description(), kPlot);
    EXPECT_EQ(layout.polylines[0].size(), 2u);
    // Seven label points for seven curves: the label row survives although the row at 36 is
    // dropped from the curves.
    EXPECT_EQ(layout.labelPoints.size(), 7u);

    // head: the row at 241 months keeps the right edge and half the rise from the previous point
    Write("Hcageinf_Graph.txt", "9,1,240,40,41,42,43,44,45,46,47,48\n"
                                "9,1,241,50,51,52,53,54,55,56,57,58\n");
    // The rows written for this tile start with an extra field, 9, that is ignored. The sex is the
    // second field and the age the third.
    auto head = Loaded(1);
    const auto lines = head->Curves(head->Description(), kPlot).polylines;
    ASSERT_EQ(lines[0].size(), 2u);
    const CTileMap &map = head->Description().map;
    EXPECT_EQ(lines[0][1].x(), kPlot.right);
    // Both y values are pixels already when they are averaged, so the division is a whole-number
    // one. Averaging the measurements 40 and 50 first and mapping the result could differ by a
    // pixel.
    EXPECT_EQ(lines[0][1].y(), (map.Map(241, 50, kPlot).y() + lines[0][0].y()) / 2);
}

TEST_F(TileCurveRows, LabelsOnlyAtTheExactLabelRow)
{
    Write("Wtage_Graph.txt", "1,234.5,60,61,62,63,64,65,66,67,68\n"
                             "1,235.4,60,61,62,63,64,65,66,67,68\n");
    auto without = Loaded(7);
    // A row at 235.4 does not count as a label row by being near it: the match is exact, and a
    // file without that row gives curves without labels.
    EXPECT_TRUE(without->Curves(without->Description(), kPlot).labelPoints.empty());
    Write("Wtleninf_Graph.txt", "1,102,15,16,17,18,19,20,21,22,23\n"
                                "1,102.5,15,16,17,18,19,20,21,22,23\n"
                                "1,103,15,16,17,18,19,20,21,22,23\n");
    auto wfl = Loaded(2);
    const auto layout = wfl->Curves(wfl->Description(), kPlot);
    ASSERT_EQ(layout.labelPoints.size(), 7u);
    // The labels stand on the second row written, so the label row of this tile is the one at
    // 102.5, and each label point coincides with a point of its curve.
    EXPECT_EQ(layout.labelPoints[0], layout.polylines[0][1]);
}

TEST_F(TileCurveRows, AGirlsTileKeepsOnlyRowsOfSexTwo)
{
    Write("Wtage_Graph.txt", "1,100,30,31,32,33,34,35,36,37,38\n"
                             "1.9,110,30,31,32,33,34,35,36,37,38\n"
                             "2,120,29,30,31,32,33,34,35,36,37\n"
                             "\n"
                             "2,1\n"
                             "2.5,130,29,30,31,32,33,34,35,36,37\n");
    auto girls = Loaded(7, 2);
    // The rows at 120 and 130 remain, the latter because 2.5 is cut to 2. The line "2,1" has the
    // right sex but is too short to count as a row.
    ASSERT_EQ(girls->GetCurveRowCount(), 2); // the 5-character line is skipped
    EXPECT_EQ(girls->GetCurveRow(0)[0], 120);
    EXPECT_EQ(girls->GetCurveRow(1)[0], 130);
    auto boys = Loaded(7, 1);
    ASSERT_EQ(boys->GetCurveRowCount(), 2); // 1.9 counts as 1
    EXPECT_EQ(boys->GetCurveRow(1)[0], 110);
}

TEST_F(TileCurveRows, AShortBmiRowRepeatsItsLastValue)
{
    Write("Bmiage_Graph.txt", "1,100,15,16,17\n");
    auto bmi = Loaded(8);
    // A row with too few fields is still accepted, so the slots it does not fill need a defined
    // value; otherwise the upper curves would be drawn from whatever the array held.
    ASSERT_EQ(bmi->GetCurveRowCount(), 1);
    const double *row = bmi->GetCurveRow(0);
    EXPECT_EQ(row[0], 100);
    EXPECT_EQ(row[1], 15); // P3; P5 (16) is not kept
    // Slot 0 is the age and slots 1 to 9 are the curves. The third value, 17, lands in slot 2, and
    // slots 3 to 9 repeat it because the line ends there.
    for (int k = 2; k <= 9; ++k)
        EXPECT_EQ(row[k], 17) << k;
}

TEST_F(TileCurveRows, WeightForStatureKeepsItsSevenCurves)
{
    // sex, stature, P3, P5, P10, P25, P50, P75, P85, P90, P95, P97
    Write("Wtstat_Graph.txt", "1,100,3,5,10,25,50,75,85,90,95,97\n");
    auto wfs = Loaded(5);
    const CTileDesc desc = wfs->Description();
    std::vector<double> kept;
    // The description lists slots of the stored row, not percentile numbers. Since each value in
    // the file equals its own percentile, the collected values show which columns were chosen: 5,
    // 85 and 95 are left out.
    for (int slot : desc.curves.percentiles)
        kept.push_back(wfs->GetCurveRow(0)[slot]);
    EXPECT_EQ(kept, (std::vector<double>{3, 10, 25, 50, 75, 90, 97}));
}

// ------------------------------------------------------------------ waist lines

TEST(WaistLines, FromTheCalculatorsTableBySexAndRaceGroup)
{
    // Gender and mode are left at their defaults, which the checks below rely on: the lines match
    // those of sex 1 and are present without a call to SetChildMode.
    CWaistChartDrawingObj boy;
    boy.SetRaceGroup(2);
    const CTileDesc desc = boy.Description();
    // ASSERT, because the fifth line is read by index straight after.
    ASSERT_EQ(desc.lines.size(), 5u);
    const CTileLine &p90 = desc.lines[4];
    EXPECT_EQ(p90.label, QStringLiteral("90"));
    EXPECT_EQ(p90.x0, 24);
    EXPECT_EQ(p90.x1, 216);
    EXPECT_NEAR(p90.value0, 50.00, 1e-9);
    // The line is given by its two ends, here 50.00 at 24 months and 101.36 at 216, a rise of
    // 0.2675 a month. It stops at 216 although the child axis goes on to 240.
    EXPECT_NEAR(p90.value1, 101.36, 1e-9);
    QStringList labels;
    for (const CTileLine &l : desc.lines)
        labels << l.label;
    EXPECT_EQ(labels, (QStringList{"10", "25", "50", "75", "90"}));
    // The lines are those the percentiles are read from: a waist on the 90th line is the 90th.
    CalculateObj calc;
    EXPECT_NEAR(calc.GetWaistPercentile(p90.value1, 216, 2, 1), 90, 1e-6);

    CWaistChartDrawingObj girl;
    girl.SetGender(2);
    girl.SetRaceGroup(2);
    // Race group and mode are the same as for the boy, so a difference can come only from the sex.
    // p90 refers to the local copy of the description, which later changes to the boy do not
    // touch.
    EXPECT_NE(girl.Description().lines[4].value1, p90.value1);
    // The lambda is called on the spot and builds a new tile for each group, so no state carries
    // over. Together with group 2 above, these are the groups 1 to 5; the loop below takes values
    // outside that span, which must give no lines instead of a failure.
    for (int group : {1, 5, 3, 4})
        EXPECT_EQ(([&] { CWaistChartDrawingObj t; t.SetRaceGroup(group); return t.Description().lines.size(); })(), 5u);
    for (int group : {0, 6, -1}) {
        CWaistChartDrawingObj none;
        none.SetRaceGroup(group);
        EXPECT_TRUE(none.Description().lines.empty()) << group;
    }
    boy.SetChildMode(0);
    EXPECT_TRUE(boy.Description().lines.empty()); // no lines in the adult range
}

// ------------------------------------------------------------------ adult age ranges

struct RangeCase
{
    const char *name;
    // Ages in months, in any order, while the expected bounds are whole years.
    std::vector<double> ages;
    int minYears, maxYears;
};
class AdultRanges : public ::testing::TestWithParam<RangeCase>
{
};
TEST_P(AdultRanges, FittedToTheMeasurements)
{
    // Both start at -5, a value the fit does not produce in any case here, so a bound it forgot to
    // write is noticed.
    int lo = -5, hi = -5;
    C20UpTileObj::FitAgeRange(GetParam().ages, lo, hi);
    EXPECT_EQ(lo, GetParam().minYears);
    EXPECT_EQ(hi, GetParam().maxYears);
}
// Ages are cut to whole years and widened by two on each side. For 250 and 400 months that is 20 -
// 2 = 18 and 33 + 2 = 35. The lower bound is held between 0 and 199 and the upper one at 200 at
// most, so 2500 months, year 208, gives 199 to 200 and the range keeps a width. An unset age of -1
// is not skipped: it pulls the lower bound to 0.
INSTANTIATE_TEST_SUITE_P(Tiles, AdultRanges,
                         ::testing::Values(RangeCase{"twoAges", {400, 250}, 18, 35},
                                           RangeCase{"cappedAt200", {300, 2400}, 23, 200},
                                           RangeCase{"none", {}, 0, 200},
                                           RangeCase{"youngRaisedTo0", {10, 30}, 0, 4},
                                           RangeCase{"unsetAge", {-1, 260}, 0, 23},
                                           RangeCase{"beyondTheAxis", {2500}, 199, 200}),
                         [](const auto &info) { return std::string(info.param.name); });

void DrawOnce(CChartWrapper &holder)
{
    QImage image(600, 450, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Declared after the image so that it is destroyed first; a painter must not outlive the
    // device it paints on.
    QPainter painter(&image);
    CQWDraw dc(painter);
    // The fitting of the age range happens during the draw, so the tests call this for that effect
    // and do not look at the picture.
    holder.Draw(dc, CQWRect(0, 0, 600, 450));
}

void AddAges(CChartWrapper &holder, std::initializer_list<float> ages)
{
    for (float age : ages) {
        const int i = holder.AddNewData();
        // Ages are in months. Weight and height are both filled in so that the same people serve
        // all three adult kinds.
        holder.SetAge(i, age);
        holder.SetWeight(i, 70);
        holder.SetHeight(i, 175);
    }
}

std::pair<int, int> RangeOf(const CChartWrapper &holder)
{
    int lo = 0, hi = 0;
    holder.Tile()->GetAgeRange(&lo, &hi);
    return {lo, hi};
}

TEST(AdultRanges, LabelsRunInTenthsOfTheRange)
{
    C20UpWADrawingObj tile;
    tile.SetAgeRange(18, 35);
    const CTileDesc desc = tile.Description();
    // The age scale is the last one in the description, whatever number of vertical scales
    // precedes it.
    const CTileScaleLayout age = TileScaleTicks(desc.scales.back(), kPlot);
    // The range of 17 years is split into 100 steps with a label at each tenth one, so the labels
    // are 1.7 years apart. The first is written as a whole number and the others with one decimal,
    // hence "35.0" at the end.
    EXPECT_EQ(LabelsOf(age), "18,19.7,21.4,23.1,24.8,26.5,28.2,29.9,31.6,33.3,35.0");
    EXPECT_EQ(age.caption, QStringLiteral("AGE (YEARS)"));
    EXPECT_EQ(age.ticks[5].kind, CQWTick::Short);  // the other multiples of 5: two ticks
    EXPECT_EQ(age.ticks[7].kind, CQWTick::Edge);   // the rest: nothing
    EXPECT_EQ(age.ticks[100].position, kPlot.right);
    // The map works in months: 18 x 12 = 216 and 35 x 12 = 420.
    EXPECT_EQ(desc.map.xLow, 216);
    EXPECT_EQ(desc.map.xHigh, 420);
}

// Every adult kind is refitted to the person it is drawn for, also when a pane keeps the tile
// for the next person (before, the next person was drawn on the first one's range).
class AdultRangeReuse : public ::testing::TestWithParam<int>
{
};
TEST_P(AdultRangeReuse, RefittedForTheNextPerson)
{
    // Drawing text with Qt needs a GUI application object, so it has to exist before the first
    // draw.
    EnsureGuiApplication();
    CChartWrapper holder(GetParam());
    DrawOnce(holder); // drawn before any person: 0 to 200
    // The fallback range from a draw without data must not be taken for a range the caller gave,
    // or the next draw would keep 0 to 200.
    EXPECT_EQ(RangeOf(holder), std::make_pair(0, 200));
    AddAges(holder, {250, 400});
    DrawOnce(holder);
    EXPECT_EQ(RangeOf(holder), std::make_pair(18, 35));
    // Without clearing, the earlier age of 250 months would still be the lowest and hold the lower
    // bound at 18. With 600 and 700 months alone the fit is 50 - 2 = 48 and 58 + 2 = 60.
    holder.ClearData();
    AddAges(holder, {600, 700});
    DrawOnce(holder);
    EXPECT_EQ(RangeOf(holder), std::make_pair(48, 60));
    holder.ClearData();
    DrawOnce(holder);
    EXPECT_EQ(RangeOf(holder), std::make_pair(0, 200));
}
INSTANTIATE_TEST_SUITE_P(Tiles, AdultRangeReuse, ::testing::Values(11, 12, 13));

TEST(AdultRanges, AGivenRangeStaysAnUnsetOneIsRefitted)
{
    EnsureGuiApplication();
    CChartWrapper holder(kKindAdultHeight);
    holder.Tile()->SetAgeRange(30, 60);
    AddAges(holder, {250, 400});
    DrawOnce(holder);
    // The same ages would fit to 18 and 35, so the unchanged bounds show that the draw respects a
    // range set by the caller.
    EXPECT_EQ(RangeOf(holder), std::make_pair(30, 60));
    // Equal bounds have no width and count as not set. The next draw fits the range to the ages
    // still held, without them being added again.
    holder.Tile()->SetAgeRange(30, 30);
    DrawOnce(holder);
    EXPECT_EQ(RangeOf(holder), std::make_pair(18, 35));
}
} // namespace
