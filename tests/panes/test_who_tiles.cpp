// The WHO compact tiles: their value grids by sex (lines, labels, label boxes, the turned
// title), their axes, the agreement of grid and plotted points, the drawing state they leave,
// and the gallery pictures of every tile with a sample person.
#include "helper_recording.h"

#include "../framework/helper_gallery.h"

#include "QWScale.h"
#include "WHOCalculateObj.h"
#include "panes/PaneChartKinds.h"
#include "panes/WHOATOADrawingObj.h"
#include "panes/WHOBTOADrawing519Obj.h"
#include "panes/WHOBTOADrawingObj.h"
#include "panes/WHOHCTOADrawingObj.h"
#include "panes/WHOHTOADrawing519Obj.h"
#include "panes/WHOHTOADrawingObj.h"
#include "panes/WHOMMDrawingObj.h"
#include "panes/WHOSSTOADrawingObj.h"
#include "panes/WHOTSTOADrawingObj.h"
#include "panes/WHOWTOADrawing510Obj.h"
#include "panes/WHOWTOADrawingObj.h"
#include "panes/WHOWTOHDrawingObj.h"
#include "panes/WHOWTOLDrawingObj.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <typeinfo>
#include <memory>
#include <vector>

namespace {

// The macro is joined to "standard/" as adjacent string literals, so it must expand to a literal
// that ends with its own separator.
const QString kData = QStringLiteral(NG_TEST_DATA_DIR "standard/");

using TileMaker = std::function<std::unique_ptr<CWHOGrowthCurveChartObj>()>;

// Returns a recipe, not a tile: each call of the result builds a fresh object, so the parameter
// tables below construct no tile and no test sees state left in a tile by another.
template <typename Tile>
TileMaker Maker()
{
    return [] { return std::make_unique<Tile>(); };
}

// The grid drawn alone into a fixed area and plot, on the recording device.
struct DrawnGrid
{
    // The plot is 500 pixels wide and 640 high and stands inside the area, which leaves 60 pixels
    // on the left for labels and the turned title. A grid of 20 rows, for example, has a pitch of
    // 32 pixels.
    CQWRect area{0, 40, 600, 740};
    CQWRect plot{60, 50, 560, 690};
    double rowPitch = 0;
    // Shared ownership keeps the recording alive while the struct is returned by value through
    // GridCase::draw.
    std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>(600, 760);
    const RecordingEngine &engine() const { return device->engine(); }
};

// Runs only the tile's value-grid step, without curves, points or tile title, so that everything
// recorded belongs to the grid. The step reports its row pitch through the last argument, and the
// tests build their expected rows from it.
template <typename Tile>
DrawnGrid DrawGrid(long sex)
{
    Tile tile;
    tile.SetGender(sex);
    DrawnGrid g;
    // The painter keeps a raw pointer to the device until after the return value is formed. The
    // device lives on the heap behind the shared pointer, so that pointer stays valid even if g is
    // moved out.
    QPainter painter(g.device.get());
    CQWDraw dc(painter);
    tile.DrawHoriLabelSmall(dc, tile.Style(), g.area, g.plot, g.rowPitch);
    return g;
}

// Full-width horizontal lines (frame edges and grid rows), by their y.
std::vector<int> RowLines(const DrawnGrid &g)
{
    std::vector<int> ys;
    // A line counts only if both of its rounded ends meet the plot's sides; shorter or shifted
    // strokes are passed over.
    for (const RecordedLine &l : g.engine().lines)
        if (l.horizontal() && qRound(std::min(l.line.x1(), l.line.x2())) == g.plot.left &&
            qRound(std::max(l.line.x1(), l.line.x2())) == g.plot.right)
            ys.push_back(qRound(l.line.y1()));
    // Sorting makes the drawing order irrelevant, but duplicates are kept: a line drawn twice at
    // one y appears twice and must be expected twice.
    std::sort(ys.begin(), ys.end());
    return ys;
}

// The numbers written left of the plot, top to bottom.
std::vector<RecordedText> LeftLabels(const DrawnGrid &g)
{
    std::vector<RecordedText> labels;
    // The rotation test keeps out the turned title, which also stands left of the plot.
    for (const RecordedText &t : g.engine().texts)
        if (t.rotation == 0 && t.baseline.x() < g.plot.left)
            labels.push_back(t);
    std::sort(labels.begin(), labels.end(),
              [](const RecordedText &a, const RecordedText &b) { return a.baseline.y() < b.baseline.y(); });
    return labels;
}

// Text that is not a whole number becomes 0. None of the expected label lists contains 0, so such
// a text shows up as a mismatch.
std::vector<int> Values(const std::vector<RecordedText> &labels)
{
    std::vector<int> v;
    for (const RecordedText &t : labels)
        v.push_back(t.text.toInt());
    return v;
}

// Counts up or down by the sign of the step and includes the end only if a step lands on it:
// Range(28, 6, -2) gives the 12 values 28, 26 and so on to 6. The step must not be 0, or the loop
// would not advance.
std::vector<int> Range(int from, int to, int step)
{
    std::vector<int> v;
    for (int x = from; step > 0 ? x <= to : x >= to; x += step)
        v.push_back(x);
    return v;
}

// ------------------------------------------------------------------ value grids

struct GridCase
{
    const char *name;
    std::function<DrawnGrid()> draw;
    // Rows drawn by the grid itself. The two frame edges are added by the test, so an edge is
    // listed here only if the grid draws its own line on it as well.
    std::vector<int> lineRows; // rows lined (0 = top edge)
    std::vector<int> labels;   // values top to bottom
    int labelRowOfFirst;       // the row of the first label
    // The value at row 0 and the drop in value per row. A value v stands on row (top - v) / unit:
    // with top 20.5 and unit 0.5 the label 20 is on row 1 and the label 19 on row 3.
    double top, unit;
    // The number of rows between the frame edges. The bottom edge has the value top - rows * unit,
    // which is 20 - 17 * 0.5 = 11.5 for ArmBoys.
    int rows;
    // Given for each case because it is not simply half of the rows: it is 9 of 17 for ArmBoys, 10
    // of 18 for TricepsBoys and 12 of 24 for WeightBirthToFive.
    int titleRow;
};

// Carries nothing but the parameter. The instantiated tests run under the name Grids/WHOTileGrid,
// so the plain TEST cases further down that use the same suite name form a separate suite without
// parameters.
class WHOTileGrid : public ::testing::TestWithParam<GridCase>
{
};

// Compares one recorded grid with its table entry in three steps: the lines by position, the
// labels by value and by row, and the title by its turn, centre and place between the area's edge
// and the labels.
TEST_P(WHOTileGrid, LinesLabelsAndTitleStandOnTheStepperRows)
{
    const GridCase &c = GetParam();
    const DrawnGrid g = c.draw();
    // The stepper takes the pitch that the tile reported, so lines, labels and title are all held
    // to the same pitch that the caller receives.
    const CQWSteps rows(g.plot.top, g.rowPitch, c.rows);

    // the frame's two edges and one line per lined row
    std::vector<int> expected{g.plot.top, g.plot.bottom};
    // A listed row that falls on an edge adds that y a second time. ArmBoys lists rows 1 to 17 of
    // 17, so the bottom edge is expected twice, once as the frame and once as a grid line.
    for (int k : c.lineRows)
        expected.push_back(rows.At(k));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(RowLines(g), expected);

    // each label once on each side, at the row of its value, all centred alike on their rows
    const std::vector<RecordedText> left = LeftLabels(g);
    EXPECT_EQ(Values(left), c.labels);
    // Every value is written on the left and on the right, and the turned title adds one more
    // text. A label missing or doubled on the right side fails here, since the list above covers
    // only the left.
    EXPECT_EQ(int(g.engine().texts.size()), 2 * int(c.labels.size()) + 1);
    // The code below calls front(), so an empty list has to stop the test here.
    ASSERT_FALSE(left.empty());
    // The distance from a row to a text baseline depends on the font, so it is measured on the
    // first label and not computed. The loop then demands the same distance of every other label
    // within a pixel.
    const double offset = left.front().baseline.y() - rows.At(c.labelRowOfFirst);
    for (const RecordedText &t : left) {
        // Rounding is needed because the quotient of doubles may fall just short of a whole
        // number: (21.4 - 21) / 0.2 comes out slightly below 2, and cutting it off would give row
        // 1.
        const int k = qRound((c.top - t.text.toInt()) / c.unit);
        EXPECT_NEAR(t.baseline.y() - rows.At(k), offset, 1.0) << t.text.toStdString();
    }

    // the title reads upwards, centred on its row, left of the labels
    std::vector<RecordedText> turned;
    for (const RecordedText &t : g.engine().texts)
        if (t.rotation != 0)
            turned.push_back(t);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_NEAR(turned[0].rotation, 90, 0.01);
    // Upward text starts at its baseline point and runs towards smaller y, so its middle is half
    // its width above that point. The tolerance leaves room for the rounding of both the row and
    // the half width.
    EXPECT_NEAR(turned[0].baseline.y() - turned[0].width / 2, rows.At(c.titleRow), 1.5);
    EXPECT_LT(turned[0].baseline.x(), left.front().baseline.x());
    EXPECT_GT(turned[0].baseline.x(), g.area.left);
}

// Sex 1 expects the boys' grid, while the cases with 0, 2 and 3 expect the girls' one. Only the
// grids that differ by sex are listed for both. The name becomes part of the test's name, so it
// must be unique and consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Grids, WHOTileGrid,
    ::testing::Values(
        // 17 lines below the top edge, 20 on the top edge down to 12 one row above the bottom
        GridCase{"ArmBoys", [] { return DrawGrid<CWHOATOADrawingObj>(1); }, Range(1, 17, 1), Range(20, 12, -1), 0, 20,
                 0.5, 17, 9},
        // 19 lines, 20 one row below the top edge down to 11 on the bottom edge
        GridCase{"ArmGirls", [] { return DrawGrid<CWHOATOADrawingObj>(0); }, Range(1, 19, 1), Range(20, 11, -1), 1,
                 20.5, 0.5, 19, 10},
        GridCase{"ArmSexTwo", [] { return DrawGrid<CWHOATOADrawingObj>(2); }, Range(1, 19, 1), Range(20, 11, -1), 1,
                 20.5, 0.5, 19, 10},
        GridCase{"SubscapularBoys", [] { return DrawGrid<CWHOSSTOADrawingObj>(1); }, Range(1, 15, 1),
                 Range(11, 4, -1), 0, 11, 0.5, 15, 8},
        GridCase{"SubscapularGirls", [] { return DrawGrid<CWHOSSTOADrawingObj>(3); }, Range(1, 15, 1),
                 Range(11, 4, -1), 1, 11.5, 0.5, 15, 8},
        GridCase{"TricepsBoys", [] { return DrawGrid<CWHOTSTOADrawingObj>(1); }, Range(1, 18, 1), Range(13, 5, -1), 1,
                 13.5, 0.5, 18, 10},
        GridCase{"TricepsGirls", [] { return DrawGrid<CWHOTSTOADrawingObj>(0); }, Range(1, 20, 1), Range(15, 5, -1),
                 0, 15, 0.5, 20, 11},
        GridCase{"HeadBoys", [] { return DrawGrid<CWHOHCTOADrawingObj>(1); }, Range(1, 45, 4), Range(54, 32, -2), 1,
                 54.5, 0.5, 45, 23},
        GridCase{"HeadGirls", [] { return DrawGrid<CWHOHCTOADrawingObj>(0); }, Range(3, 43, 4), Range(52, 32, -2), 3,
                 53.5, 0.5, 45, 23},
        // lines only at the whole values; 21.4 and 9.6 are marked by the frame alone
        GridCase{"BMIBirthToFive", [] { return DrawGrid<CWHOBTOADrawingObj>(1); }, Range(2, 57, 5), Range(21, 10, -1),
                 2, 21.4, 0.2, 59, 30},
        GridCase{"WeightForHeightBoys", [] { return DrawGrid<CWHOWTOHDrawingObj>(1); }, Range(4, 44, 4),
                 Range(28, 6, -2), 0, 28, 0.5, 46, 24},
        GridCase{"WeightForHeightGirls", [] { return DrawGrid<CWHOWTOHDrawingObj>(0); }, Range(2, 46, 4),
                 Range(28, 6, -2), 2, 29, 0.5, 48, 24},
        GridCase{"WeightForLength", [] { return DrawGrid<CWHOWTOLDrawingObj>(0); }, Range(2, 42, 4), Range(22, 2, -2),
                 2, 23, 0.5, 44, 24},
        GridCase{"LengthHeight", [] { return DrawGrid<CWHOHTOADrawingObj>(1); }, Range(2, 77, 5), Range(120, 45, -5),
                 2, 122, 1, 79, 40},
        GridCase{"WeightBirthToFive", [] { return DrawGrid<CWHOWTOADrawingObj>(0); }, Range(1, 24, 1),
                 Range(24, 2, -2), 1, 25, 1, 24, 12},
        GridCase{"BMIFiveToNineteen", [] { return DrawGrid<CWHOBTOADrawing519Obj>(1); }, Range(0, 56, 1),
                 Range(38, 10, -2), 0, 38, 0.5, 56, 28},
        GridCase{"HeightFiveToNineteen", [] { return DrawGrid<CWHOHTOADrawing519Obj>(0); }, Range(0, 110, 2),
                 Range(200, 90, -10), 0, 200, 1, 110, 55},
        GridCase{"WeightFiveToTen", [] { return DrawGrid<CWHOWTOADrawing510Obj>(1); }, Range(0, 50, 1),
                 Range(60, 15, -5), 2, 62, 1, 50, 25}),
    [](const ::testing::TestParamInfo<GridCase> &info) { return std::string(info.param.name); });

TEST(WHOTileGrid, BirthToFiveBMIPitchUsesTheDoubleOfItsRange)
{
    const DrawnGrid g = DrawGrid<CWHOBTOADrawingObj>(1);
    EXPECT_DOUBLE_EQ(g.rowPitch, g.plot.Height() / ((21.4 - 9.6) / 0.2));
    // The quotient of the doubles is not exactly 59, so the two pitches differ in their last bits.
    // EXPECT_DOUBLE_EQ tolerates a few units in the last place and might accept 59.0 too; only
    // this exact comparison tells the two apart.
    EXPECT_NE(g.rowPitch, g.plot.Height() / 59.0);
}

// The label column is placed by one label's width: the boxes end a quarter of it off the frame
// on the left and begin as far off it on the right; a label above that row keeps its own width.
TEST(WHOTileGrid, LabelBoxesKeepTheWidthOfOneLabel)
{
    // Row 0 has the label 15, but the width that places the column is taken from the label 14 at
    // index 1.
    const DrawnGrid g = DrawGrid<CWHOTSTOADrawingObj>(0); // girls: top edge 15, w from row 2 (14)
    const std::vector<RecordedText> left = LeftLabels(g);
    ASSERT_GE(left.size(), 3u);
    const double w = left[1].width; // "14"
    // The width is cut to whole pixels before it is quartered. A width of 14.6, for example, gives
    // 14 and a gap of 3, so the label would start at 60 - 3 - 14 = 43.
    const int gap = int(w) / 4;
    EXPECT_NEAR(left[1].baseline.x(), g.plot.left - gap - int(w), 1.0);
    // the top edge's "15" is as far from the frame as the labels below it
    EXPECT_NEAR(left[0].baseline.x(), left[1].baseline.x(), 1.0);
    for (const RecordedText &t : g.engine().texts) {
        // On the right the labels are compared by their start, so their own widths do not matter.
        if (t.rotation == 0 && t.baseline.x() > g.plot.right) {
            EXPECT_NEAR(t.baseline.x(), g.plot.right + gap, 1.0) << t.text.toStdString();
        }
    }
}

// In the 5-to-19-years height grid the label box is as wide as the label 200 and ends 5 pixels
// from the frame, so the label 90 stands further from it.
TEST(WHOTileGrid, SchoolAgeLabelsFiveFromTheFrame)
{
    const DrawnGrid g = DrawGrid<CWHOHTOADrawing519Obj>(1);
    const std::vector<RecordedText> left = LeftLabels(g);
    // 200 down to 90 in steps of 10 makes 12 labels.
    ASSERT_EQ(left.size(), 12u);
    EXPECT_EQ(left.front().text, QStringLiteral("200"));
    EXPECT_EQ(left.back().text, QStringLiteral("90"));
    // The plot begins at 60, so the widest label must end at 55.
    EXPECT_NEAR(left.front().baseline.x() + left.front().width, g.plot.left - 5, 1.0);
    // Both labels start at the same x, so the box is filled from its left and a shorter number
    // leaves its spare width on the side of the frame.
    EXPECT_NEAR(left.back().baseline.x(), left.front().baseline.x(), 1.0);
    // One digit fewer must leave more than 3 further pixels free, so the label 90 ends left of 52.
    EXPECT_LT(left.back().baseline.x() + left.back().width, g.plot.left - 5 - 3);
}

// ------------------------------------------------------------------ axes

struct AxisCase
{
    const char *name;
    TileMaker make;
    // Units at which a full-height line stands, in the order of drawing from left to right.
    std::vector<int> lineUnits;
    std::vector<QString> labels; // left to right, the left-edge texts first
    // The plot's width is divided by this number, and it may exceed the last lined unit, which
    // leaves an empty strip on the right.
    int units;
    QString caption;
    // Listed separately because it is not always half of the units: it is 28 of 57 for Height, but
    // 35 of 68 for Length and 27 of 58 for FiveToNineteenYears.
    int captionUnit;
};

class WHOTileAxis : public ::testing::TestWithParam<AxisCase>
{
};

// Draws the axis alone on a tile without data or a chosen sex, then checks the reported pitch, the
// lines, the label texts and the place of the caption. The label positions are not compared, only
// their order.
TEST_P(WHOTileAxis, LinesAndLabelsOnTheStepperUnits)
{
    const AxisCase &c = GetParam();
    auto tile = c.make();
    const CQWRect area(0, 40, 620, 740);
    const CQWRect plot(60, 50, 560, 690);
    RecordingDevice device(620, 760);
    double pitch = 0;
    {
        // The block destroys the painter and so ends the painting before the recording is read.
        QPainter painter(&device);
        CQWDraw dc(painter);
        tile->DrawVertLabel(dc, tile->Style(), area, plot, pitch, 0);
    }
    EXPECT_DOUBLE_EQ(pitch, plot.Width() / double(c.units));
    const CQWSteps units(plot.left, pitch, c.units);
    std::vector<int> xs;
    for (const RecordedLine &l : device.engine().lines) {
        // Everything this step strokes must be an upright line over the full height of the plot; a
        // frame edge or a short tick would fail.
        ASSERT_TRUE(l.vertical());
        EXPECT_EQ(qRound(std::min(l.line.y1(), l.line.y2())), plot.top);
        EXPECT_EQ(qRound(std::max(l.line.y1(), l.line.y2())), plot.bottom);
        xs.push_back(qRound(l.line.x1()));
    }
    std::vector<int> expected;
    for (int j : c.lineUnits)
        expected.push_back(units.At(j));
    // The positions are not sorted here, unlike in the grid test, so the lines must also be drawn
    // from left to right.
    EXPECT_EQ(xs, expected);
    std::vector<QString> labels;
    for (const RecordedText &t : device.engine().texts)
        if (t.text != c.caption)
            labels.push_back(t.text);
    EXPECT_EQ(labels, c.labels);
    // The caption was left out of the label list by its exact text, and here it must be found
    // exactly once.
    const auto caption = TextsNamed(device.engine(), c.caption);
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_NEAR(caption[0].baseline.x() + caption[0].width / 2, units.At(c.captionUnit), 1.0);
    // The strip below the plot runs from 690 to 740, so the caption's baseline must be lower than
    // 715, in the lower half of the strip.
    EXPECT_GT(caption[0].baseline.y(), plot.bottom + (area.bottom - plot.bottom) / 2);
}

// The axes write their numbers with a blank on each side, so 9 is expected as " 9 ". The left-edge
// texts "65" and "45" have no blanks, which is why those cases add them through Then.
std::vector<QString> Padded(const std::vector<int> &numbers)
{
    std::vector<QString> v;
    for (int n : numbers)
        v.push_back(QLatin1Char(' ') + QString::number(n) + QLatin1Char(' '));
    return v;
}

// The first list is taken by value, so it can be extended and returned without changing the
// caller's list.
std::vector<QString> Then(std::vector<QString> first, const std::vector<QString> &rest)
{
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

// In ThreeMonthsToFiveYears the left edge is month 3, so unit 57 is month 60 and 60 units reach
// month 63. With 5 years at unit 0 and 19 at unit 56, FiveToNineteenYears has 4 units a year and a
// line every half year; FiveToTenYears has 12 units a year and a line every quarter.
INSTANTIATE_TEST_SUITE_P(
    Axes, WHOTileAxis,
    ::testing::Values(
        // labels its left edge 3, its last line at 60 months; the last three units stay empty
        AxisCase{"ThreeMonthsToFiveYears", Maker<CWHOATOADrawingObj>(), Range(3, 57, 3),
                 Then({QStringLiteral(" 3 "), QStringLiteral("month")}, Padded(Range(9, 57, 6))), 60,
                 QStringLiteral("Age (Months)"), 30},
        AxisCase{"Height", Maker<CWHOWTOHDrawingObj>(), Range(5, 55, 5),
                 Then({QStringLiteral("65")}, Padded(Range(70, 120, 5))), 57, QStringLiteral("Height (cm)"), 28},
        AxisCase{"Length", Maker<CWHOWTOLDrawingObj>(), Range(5, 65, 5),
                 Then({QStringLiteral("45")}, Padded(Range(50, 110, 5))), 68, QStringLiteral("Length (cm)"), 35},
        AxisCase{"FiveToNineteenYears", Maker<CWHOBTOADrawing519Obj>(), Range(0, 56, 2), Padded(Range(5, 19, 1)), 58,
                 QStringLiteral("Age (Years)"), 27},
        AxisCase{"FiveToTenYears", Maker<CWHOWTOADrawing510Obj>(), Range(0, 60, 3), Padded(Range(5, 10, 1)), 62,
                 QStringLiteral("Age (Years)"), 31}),
    [](const ::testing::TestParamInfo<AxisCase> &info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ whole tiles

struct TileCase
{
    // Used for the test's name and for the gallery file's name, so two equal names would overwrite
    // each other's pictures.
    const char *name;
    // The number from which CreateWHODrawingObj must produce the same class as make.
    int kind;
    TileMaker make;
    QString title;
    bool infant; // the sample person's visits
};

// Builds filled tiles for the parameterised tests. The tiles are given the address of m_who, so a
// tile from Filled is meant to be used and destroyed within its own test.
class WHOTile : public ::testing::TestWithParam<TileCase>
{
protected:
    // A tile of the case with curves, a sample person and percentile texts.
    std::unique_ptr<CWHOGrowthCurveChartObj> Filled(long sex)
    {
        auto tile = GetParam().make();
        tile->SetGender(sex);
        // LoadStandarCurveData takes no arguments, so what it needs must be in the tile
        // beforehand; sex and path are therefore set first.
        tile->SetDataPath(kData);
        tile->LoadStandarCurveData();
        AddSamplePerson(*tile, GetParam().infant);
        // One value for each visit of the sample person. The first two visits get -1 instead of a
        // measurement, and all three series are set on every tile, whichever of them it draws.
        const float arm[] = {-1, -1, 14.5f, 15.6f, 16, 16.3f, 16.5f};
        const float subscapular[] = {-1, -1, 7.4f, 6.9f, 6.3f, 6, 5.7f};
        const float triceps[] = {-1, -1, 9.7f, 9.5f, 9, 8.7f, 8.4f};
        // The second condition keeps the index inside the arrays of seven if the sample person has
        // more visits; with fewer visits the last values stay unused.
        for (long n = 0; n < tile->GetDataCount() && n < 7; ++n) {
            tile->SetArmCir(n, arm[n]);
            tile->SetSubscapularSkinfold(n, subscapular[n]);
            tile->SetTricepsSkinfold(n, triceps[n]);
        }
        m_who.SetDataPath(kData);
        // The address of a fixture member is passed, not that of a local object, because the tile
        // is drawn after this function has returned.
        tile->SetWHOCalculateObj(&m_who);
        tile->SetShowPercentileFlag(1);
        return tile;
    }
    static QImage Picture(CGrowthChartObj &tile, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        // A new QImage has undefined pixels. Without the fill, the comparison of two pictures
        // could fail on places the tile never paints.
        image.fill(Qt::white);
        QPainter painter(&image);
        CQWDraw dc(painter);
        tile.DrawGrowthChart(dc, CQWRect(0, 0, size.width(), size.height()));
        return image;
    }
    CWHOCalculateObj m_who;
};

TEST_P(WHOTile, TheKindMakesTheTileOnItsLibraryClass)
{
    std::unique_ptr<CGrowthChartObj> made = CreateWHODrawingObj(GetParam().kind);
    ASSERT_NE(made, nullptr);
    auto reference = GetParam().make();
    // typeid of the dereferenced pointers compares the exact dynamic classes; a dynamic_cast would
    // also accept a class derived from the expected one.
    EXPECT_EQ(typeid(*made), typeid(*reference));
    // The factory leaves sex 1 set and the data path empty, so a caller must supply the path
    // before it loads curves.
    EXPECT_EQ(made->GetGender(), 1);
    EXPECT_TRUE(made->GetDataPath().isEmpty());
}

TEST_P(WHOTile, DrawsTitleGridAxisCurvesAndPointsAndLeavesTheStateAsFound)
{
    auto tile = Filled(1);
    RecordingDevice device(480, 420);
    QPainter painter(&device);
    CQWDraw dc(painter);
    // Pen and font are deliberately unusual. A tile that put back a default instead of the
    // caller's own objects would be noticed.
    const CQWPen pen = CQWPen::SolidPen(QWRgb(1, 2, 3), 2);
    CQWFont font;
    font.height = 13;
    dc.SelectPen(pen);
    dc.SelectFont(font);
    tile->DrawGrowthChart(dc, CQWRect(0, 0, 480, 420));
    EXPECT_EQ(dc.GetPen(), pen);
    EXPECT_EQ(dc.GetFont(), font);
    // The text colour is the exception to the restored state: after drawing it is the tile's line
    // colour, so a caller must set its own before writing.
    EXPECT_EQ(dc.GetTextColor(), tile->GetLineColor());
    painter.end();
    EXPECT_EQ(TextsNamed(device.engine(), GetParam().title).size(), 1u);
    // the curves and their labels: the top one of the five curves, or of the seven
    EXPECT_EQ(TextsNamed(device.engine(), QStringLiteral("97th")).size() +
                  TextsNamed(device.engine(), QStringLiteral("99.9")).size(),
              1u);
    EXPECT_FALSE(tile->DrawnPoints().empty());
    EXPECT_FALSE(device.engine().ellipses.empty());
    EXPECT_EQ(tile->GetDrawingRect(), CQWRect(0, 0, 480, 420));
}

// Both pictures come from the same tile, so whatever the first drawing stores in it, such as the
// rectangle and the drawn points, must not alter the second.
TEST_P(WHOTile, DrawingTwiceGivesTheSamePicture)
{
    auto tile = Filled(0);
    EXPECT_EQ(Picture(*tile, QSize(400, 360)), Picture(*tile, QSize(400, 360)));
}

// Every tile with a sample boy and girl in the gallery.
TEST_P(WHOTile, GalleryPictures)
{
    for (long sex : {1L, 0L}) {
        auto tile = Filled(sex);
        const QImage image = Picture(*tile, QSize(480, 420));
        // mkpath also succeeds if the folder already exists, so repeated runs and the other cases
        // pass here.
        ASSERT_TRUE(QDir().mkpath(QStringLiteral(NG_GALLERY_DIR)));
        const QString name = QStringLiteral(NG_GALLERY_DIR "who_tile_") + QLatin1String(GetParam().name) +
                             (sex == 1 ? QStringLiteral("_boy.png") : QStringLiteral("_girl.png"));
        EXPECT_TRUE(image.save(name));
    }
}

// Kinds 15 to 26 each appear once; kind 27, the milestone tile, has its own tests below. Titles
// are matched character by character, and some have no blank after the colon. The three tiles that
// start at 5 years use the older sample person.
INSTANTIATE_TEST_SUITE_P(
    Tiles, WHOTile,
    ::testing::Values(
        TileCase{"arm", 15, Maker<CWHOATOADrawingObj>(), QStringLiteral("3 Months To 5 Years:Arm circumference for age"),
                 true},
        TileCase{"bmi", 16, Maker<CWHOBTOADrawingObj>(), QStringLiteral("0 To 5 Years: BMI for age"), true},
        TileCase{"head", 18, Maker<CWHOHCTOADrawingObj>(), QStringLiteral("0 To 5 Years: Head circumference for age"),
                 true},
        TileCase{"height", 19, Maker<CWHOHTOADrawingObj>(), QStringLiteral("0 To 5 Years: Height for age"), true},
        TileCase{"subscapular", 21, Maker<CWHOSSTOADrawingObj>(),
                 QStringLiteral("3 Months To 5 Years: Subscapular skinfold for age"), true},
        TileCase{"triceps", 22, Maker<CWHOTSTOADrawingObj>(),
                 QStringLiteral("3 Months To 5 Years: Triceps skinfold for age"), true},
        TileCase{"weight", 23, Maker<CWHOWTOADrawingObj>(), QStringLiteral("0 To 5 Years: Weight for age"), true},
        TileCase{"weight_for_height", 25, Maker<CWHOWTOHDrawingObj>(), QStringLiteral("2 To 5 Years: Weight for Height"),
                 true},
        TileCase{"weight_for_length", 26, Maker<CWHOWTOLDrawingObj>(),
                 QStringLiteral("0 To 2 Years: Weight for length"), true},
        TileCase{"bmi_5_19", 17, Maker<CWHOBTOADrawing519Obj>(), QStringLiteral("5 To 19 Years:BMI for age"), false},
        TileCase{"height_5_19", 20, Maker<CWHOHTOADrawing519Obj>(), QStringLiteral("5 To 19 Years:Height for age"),
                 false},
        TileCase{"weight_5_10", 24, Maker<CWHOWTOADrawing510Obj>(), QStringLiteral("5 To 10 Years: Weight for age"),
                 false}),
    [](const ::testing::TestParamInfo<TileCase> &info) { return std::string(info.param.name); });

// Grid and points agree: a boy's 15.5 cm arm circumference at 33 months lies on the grid's
// title row and on the axis's caption unit.
TEST(WHOTileMapping, PointsLieOnTheGridAndAxis)
{
    // The expected places follow from the boys' grid and the axis: (20 - 15.5) / 0.5 = row 9 of
    // 17, and 33 - 3 = unit 30 of 60.
    CWHOATOADrawingObj tile;
    tile.SetDataPath(kData);
    tile.LoadStandarCurveData();
    const long n = tile.AddNewData();
    tile.SetAge(n, 33);
    tile.SetArmCir(n, 15.5f);
    RecordingDevice device(620, 760);
    QPainter painter(&device);
    CQWDraw dc(painter);
    const CQWRect area(0, 40, 620, 740);
    const CQWRect plot = tile.GetDrawingRect(area);
    double rowPitch = 0, unit = 0;
    // The order matters: this step fills rowPitch, the axis step receives it and fills unit, and
    // the data step needs unit. DrawArmData is not given the row pitch, so the y of the point is
    // an independent check against the grid.
    tile.DrawHoriLabelSmall(dc, tile.Style(), area, plot, rowPitch);
    tile.DrawVertLabel(dc, tile.Style(), area, plot, unit, rowPitch);
    tile.DrawArmData(dc, tile.Style(), area, plot, unit);
    painter.end();
    const auto points = tile.DrawnPoints();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_NEAR(points[0].centre.y(), CQWSteps(plot.top, rowPitch, 17).At(9), 1);
    EXPECT_NEAR(points[0].centre.x(), CQWSteps(plot.left, unit, 60).At(30), 1);
}

// Curve labels in the tile's own bold font, centred on the curve's end both ways.
TEST(WHOTileLabels, CurveLabelCentredInTheTileFont)
{
    CWHOWTOADrawingObj tile;
    RecordingDevice device(480, 420);
    QPainter painter(&device);
    CQWDraw dc(painter);
    // The percentile label's font depends on the rectangle stored by this call, so the label
    // cannot be tested on a tile that has never been drawn.
    tile.DrawGrowthChart(dc, CQWRect(0, 0, 480, 420)); // stores the tile's rectangle
    CQWFont font;
    tile.GetSmallLabelFont(CQWRect(0, 0, 480, 420), font, 1, 1.0, 0);
    dc.SelectFont(font);
    const QSize e = dc.GetTextExtent(QStringLiteral("97th"));
    // Going back to a default font forces DrawPercentLabel to select the tile's font by itself,
    // and the check after the call shows that it puts the caller's font back.
    dc.SelectFont(CQWFont{});
    // The full drawing above has already recorded its texts, so only the growth by one shows that
    // the call wrote a single label.
    const std::size_t before = device.engine().texts.size();
    tile.DrawPercentLabel(dc, QPoint(300, 200), QStringLiteral("97th"));
    EXPECT_EQ(dc.GetFont(), CQWFont{});
    painter.end();
    ASSERT_EQ(device.engine().texts.size(), before + 1);
    const RecordedText &t = device.engine().texts.back();
    // The half width is a whole number of pixels: an extent of 31 would put the start at 300 - 15
    // = 285.
    EXPECT_NEAR(t.baseline.x(), 300 - e.width() / 2, 1);
    EXPECT_NEAR(t.width, e.width(), 1);
}

// ------------------------------------------------------------------ the motor-milestone tile

// No title: the plot is inset from the whole tile. Ticks 3 pixels high on the whole months 3 to
// 21, never full lines; fonts of at most 12 pixels whatever the tile's size.
TEST(WHOMotorMilestoneTile, TicksAndSmallFontsUnderTheLibraryBody)
{
    CWHOMMDrawingObj tile;
    const CQWRect r(0, 0, 1200, 900);
    const CQWRect plot = tile.GetDrawingRect(r);
    RecordingDevice device(1200, 900);
    double unit = 0;
    {
        QPainter painter(&device);
        CQWDraw dc(painter);
        tile.DrawVertLabel(dc, tile.Style(), r, plot, unit, 10);
    }
    EXPECT_DOUBLE_EQ(unit, plot.Width() / 74.0);
    const CQWSteps units(plot.left, unit, 74);
    std::vector<int> xs;
    for (const RecordedLine &l : device.engine().lines) {
        ASSERT_TRUE(l.vertical());
        EXPECT_EQ(qRound(std::max(l.line.y1(), l.line.y2())), plot.bottom);
        EXPECT_EQ(qRound(std::min(l.line.y1(), l.line.y2())), plot.bottom - 3);
        xs.push_back(qRound(l.line.x1()));
    }
    std::vector<int> expected;
    // Four units make a month and month 3 is at unit 1, so month m is at unit 4 * (m - 3) + 1.
    // Month 21 falls on unit 73, and the caption's unit 37 is month 12.
    for (int j = 1; j <= 73; j += 4)
        expected.push_back(units.At(j));
    EXPECT_EQ(xs, expected);
    std::vector<QString> texts;
    for (const RecordedText &t : device.engine().texts)
        if (t.text != QLatin1String("Age in months"))
            texts.push_back(t.text);
    EXPECT_EQ(texts, Padded(Range(3, 21, 1)));
    const auto caption = TextsNamed(device.engine(), QStringLiteral("Age in months"));
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_NEAR(caption[0].baseline.x() + caption[0].width / 2, units.At(37), 1.0);
    CQWFont font;
    // The large tile must stop at a height of 12. The escapement counts tenths of a degree, so 900
    // is text turned by 90 degrees.
    tile.GetMMLabelFont(r, font, 1, 2.0, 1);
    EXPECT_EQ(font.height, 12);
    EXPECT_EQ(font.escapement, 900);
    // A tile only 100 pixels wide gives the smaller height of 10, upright and in normal weight.
    tile.GetMMLabelFont(CQWRect(0, 0, 100, 900), font, 0, 1.0, 0);
    EXPECT_EQ(font.height, 10);
    EXPECT_EQ(font.weight, 400);
}

TEST(WHOMotorMilestoneTile, DrawsTheBodyWithoutATitleAndKeepsTheAges)
{
    std::unique_ptr<CGrowthChartObj> made = CreateWHODrawingObj(27);
    ASSERT_NE(dynamic_cast<CWHOMMDrawingObj *>(made.get()), nullptr);
    CWHOMMDrawingObj tile;
    const float ages[6] = {6.5f, 8, 9.5f, 10, 11.5f, 12.5f};
    for (int i = 0; i < 6; ++i)
        tile.SetMatorMilestone(i, ages[i]);
    tile.SetMatorMilestone(6, 20); // not a milestone
    RecordingDevice device(800, 500);
    QPainter painter(&device);
    CQWDraw dc(painter);
    tile.DrawGrowthChart(dc, CQWRect(0, 0, 800, 500));
    EXPECT_EQ(dc.GetTextColor(), tile.GetLineColor());
    painter.end();
    EXPECT_EQ(TextsNamed(device.engine(), QStringLiteral("Walking alone")).size(), 1u);
    EXPECT_EQ(TextsNamed(device.engine(), QStringLiteral("Age in months")).size(), 1u);
    // The exact strings matter here, including the blank before the line break: a text spelled
    // differently from the drawn one would be absent in any case and prove nothing.
    EXPECT_TRUE(TextsNamed(device.engine(), QStringLiteral("Windows of achievement for \nsix gross motor milestones Reference")).empty());
    EXPECT_TRUE(TextsNamed(device.engine(), QStringLiteral("WHO Child Growth Standards")).empty());
    const CQWRect plot = tile.GetDrawingRect(CQWRect(0, 0, 800, 500));
    // With no title above the plot, no text may have its baseline higher than the plot's top edge.
    for (const RecordedText &t : device.engine().texts)
        EXPECT_GE(t.baseline.y(), plot.top) << t.text.toStdString();
    tile.RemoveAllCommData();
    // A cleared milestone reads as -1, not 0. The ages are therefore set again below before the
    // gallery picture is drawn.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tile.GetMatorMilestone(i), -1.0f);

    // the gallery's milestone tile
    for (int i = 0; i < 6; ++i)
        tile.SetMatorMilestone(i, ages[i]);
    QImage image(800, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        CQWDraw d(p);
        tile.DrawGrowthChart(d, CQWRect(0, 0, 800, 500));
    }
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(NG_GALLERY_DIR)));
    EXPECT_TRUE(image.save(QStringLiteral(NG_GALLERY_DIR "who_tile_motor_milestones.png")));
}

} // namespace
