// The tile base: its geometry and style rules as numbers, the measurement list's index rules,
// the percentile label texts by kind, and a few pixels of its drawing road.
#include "helper_panes.h"

#include "CalculateObj.h"
#include "panes/CDCChartsDrawingObj.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {
using Tile = CCDCChartsDrawingObj;

// ------------------------------------------------------------------ geometry and styles

struct PlotRectCase
{
    // Returned by the suite's name generator as the test's suffix, so it must be unique in the
    // suite and hold only letters, digits and underscores.
    const char *name;
    // Both rectangles read left, top, right, bottom. The "offset" case is the small tile moved by
    // (133, 20), and its expected plot moves by the same amount: left 37 + 133 = 170, bottom 170 +
    // 20 = 190.
    CQWRect drawing;
    CQWRect plot;
};
class PlotRect : public ::testing::TestWithParam<PlotRectCase>
{
};
TEST_P(PlotRect, MarginsFollowTheTileSize)
{
    // The side margins are equal, while the top one is a third of the bottom one: a tile 900 high
    // keeps 45 below the plot and 45/3 = 15 above it.
    EXPECT_EQ(Tile::PlotRectOf(GetParam().drawing), GetParam().plot);
}
INSTANTIATE_TEST_SUITE_P(Tiles, PlotRect,
                         ::testing::Values(PlotRectCase{"small", {0, 0, 300, 200}, {37, 10, 263, 170}},
                                           PlotRectCase{"large", {0, 0, 1200, 900}, {62, 15, 1138, 855}},
                                           // margins below 30 are raised to 30 (5m/4 = 37, v/3 = 10)
                                           PlotRectCase{"tiny", {0, 0, 100, 100}, {37, 10, 63, 70}},
                                           // above 50 they are lowered to 50
                                           PlotRectCase{"huge", {0, 0, 2000, 1600}, {62, 16, 1938, 1550}},
                                           PlotRectCase{"offset", {133, 20, 433, 220}, {170, 30, 396, 190}}),
                         [](const auto &info) { return std::string(info.param.name); });

struct SizeCase
{
    const char *name;
    // The plot's width in the PointRadius cases and its height in the TickLength cases; the values
    // sit on both sides of each threshold.
    int size;
    int expected;
};
class PointRadius : public ::testing::TestWithParam<SizeCase>
{
};
TEST_P(PointRadius, ByPlotWidth)
{
    // The rectangle starts at x = 10, so a radius taken from the right edge instead of the width
    // would fail: w400 ends at 410, yet must still give 2.
    EXPECT_EQ(Tile::GetPointRadius(CQWRect(10, 0, 10 + GetParam().size, 100)), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Tiles, PointRadius,
                         ::testing::Values(SizeCase{"w400", 400, 2}, SizeCase{"w401", 401, 4}),
                         [](const auto &info) { return std::string(info.param.name); });

class TickLength : public ::testing::TestWithParam<SizeCase>
{
};
TEST_P(TickLength, ByPlotHeight)
{
    // The top is 5 for the same reason: h149 ends at 154, past the threshold of 150, but its
    // height of 149 must give 1.
    EXPECT_EQ(Tile::GetTickLength(CQWRect(0, 5, 300, 5 + GetParam().size)), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Tiles, TickLength,
                         ::testing::Values(SizeCase{"h149", 149, 1}, SizeCase{"h150", 150, 2}, SizeCase{"h249", 249, 2},
                                           SizeCase{"h250", 250, 3}),
                         [](const auto &info) { return std::string(info.param.name); });

struct FontCase
{
    const char *name;
    CQWRect rect;
    bool bold;
    double scale;
    bool vertical;
    // The lowest height the caller accepts; it wins when the scaled size is smaller, as for the
    // 300 wide title that ends at 12.
    int minHeight;
    // The expected values agree with size * scale / 50 cut to a whole number and then held between
    // minHeight and 18: 600 * 1.2 / 50 = 14.4 gives 14, and 1000 * 1.2 / 50 = 24 gives 18.
    int height;
};
class LabelFont : public ::testing::TestWithParam<FontCase>
{
};
TEST_P(LabelFont, HeightWeightAndTurn)
{
    const FontCase &c = GetParam();
    const CQWFont font = Tile::GetLabelFont(c.rect, c.bold, c.scale, c.vertical, c.minHeight);
    EXPECT_EQ(font.height, c.height);
    EXPECT_EQ(font.weight, c.bold ? 700 : 400);
    // Escapement counts tenths of a degree, so 900 is a quarter turn.
    EXPECT_EQ(font.escapement, c.vertical ? 900 : 0);
    EXPECT_EQ(font.face, QStringLiteral("Arial"));
}
INSTANTIATE_TEST_SUITE_P(
    Tiles, LabelFont,
    ::testing::Values(FontCase{"raisedToMinimum", {0, 0, 300, 200}, false, 1.2, false, 10, 10},
                      FontCase{"loweredTo18", {0, 0, 1000, 200}, false, 1.2, false, 10, 18},
                      FontCase{"inBetween", {0, 0, 600, 200}, false, 1.2, false, 10, 14},
                      FontCase{"titleOfSmallPlot", {0, 0, 300, 200}, true, 1.7, false, 12, 12},
                      // a vertical font follows the height, not the width
                      FontCase{"verticalByHeight", {0, 0, 100, 600}, false, 1.2, true, 10, 14},
                      FontCase{"verticalCaption", {0, 0, 1000, 300}, false, 2.0, true, 10, 12}),
    [](const auto &info) { return std::string(info.param.name); });

struct StepCase
{
    const char *name;
    double step;
    // The position after each call; the length of the list also sets how many calls the test
    // makes.
    std::vector<int> positions;
};
class Stepping : public ::testing::TestWithParam<StepCase>
{
};
TEST_P(Stepping, FractionsAddUpWithoutDrift)
{
    const StepCase &c = GetParam();
    int pos = 0;
    // GetNextLabel updates both pos and carry, so they must live outside the loop. A carry reset
    // on each turn would lose the fractions and leave thirds at 9 instead of 10 after three calls.
    double carry = 0;
    std::vector<int> got;
    for (std::size_t k = 0; k < c.positions.size(); ++k) {
        // The whole part of the step is passed separately from the full step. With 7.5 the first
        // call moves by 7 and keeps a half; the second has a full unit to spend and moves by 8, to
        // 15.
        Tile::GetNextLabel(pos, c.step, int(c.step), carry);
        got.push_back(pos);
    }
    EXPECT_EQ(got, c.positions);
}
INSTANTIATE_TEST_SUITE_P(Tiles, Stepping,
                         ::testing::Values(StepCase{"sevenAndAHalf", 7.5, {7, 15, 22, 30}},
                                           StepCase{"thirds", 10.0 / 3, {3, 6, 10, 13, 16, 20}},
                                           StepCase{"whole", 4.0, {4, 8, 12}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TileBase, CommaFieldsAreTakenInOrder)
{
    QString line = QStringLiteral("1,2.5,3");
    double v = 0;
    // Each call cuts the first field and its comma off the line, so repeating the same call walks
    // through the values. ASSERT stops the test early because the later checks depend on what is
    // left.
    ASSERT_TRUE(Tile::GetValueFromStr(line, v));
    EXPECT_EQ(v, 1);
    ASSERT_TRUE(Tile::GetValueFromStr(line, v));
    EXPECT_EQ(v, 2.5);
    ASSERT_TRUE(Tile::GetValueFromStr(line, v));
    EXPECT_EQ(v, 3);
    EXPECT_TRUE(line.isEmpty());
    // An exhausted line returns false and leaves v untouched, which is why v still holds 3 from
    // the previous call.
    EXPECT_FALSE(Tile::GetValueFromStr(line, v));
    EXPECT_EQ(v, 3);
    QString odd = QStringLiteral("4.5x,abc");
    ASSERT_TRUE(Tile::GetValueFromStr(odd, v));
    EXPECT_EQ(v, 4.5); // trailing text ignored
    // True means that a field was taken, not that it was a number; a caller can't tell "abc" from
    // a real 0 by the result.
    ASSERT_TRUE(Tile::GetValueFromStr(odd, v));
    EXPECT_EQ(v, 0); // not a number reads as 0
}

// ------------------------------------------------------------------ state and measurements

struct GenderCase
{
    const char *name;
    int gender;
    COLORREF line;
    COLORREF light;
};
class GenderColours : public ::testing::TestWithParam<GenderCase>
{
};
TEST_P(GenderColours, PairByGender)
{
    CSampleTile tile;
    // The code is stored unchanged, even when it is not 1 or 2; only the choice of colours treats
    // everything tested other than 1 alike.
    tile.SetGender(GetParam().gender);
    EXPECT_EQ(tile.GetGender(), GetParam().gender);
    EXPECT_EQ(tile.GetLineColor(), GetParam().line);
    EXPECT_EQ(tile.GetLightLineColor(), GetParam().light);
    // Pen 2 takes the light colour of the pair, while pens 1 and 0 both take the line colour.
    EXPECT_EQ(tile.GetPen(2).color, GetParam().light);
    EXPECT_EQ(tile.GetPen(1).color, GetParam().line);
    EXPECT_EQ(tile.GetPen(0).color, GetParam().line);
}
INSTANTIATE_TEST_SUITE_P(Tiles, GenderColours,
                         ::testing::Values(GenderCase{"male", 1, QWRgb(0, 0, 255), QWRgb(207, 216, 243)},
                                           GenderCase{"female2", 2, QWRgb(255, 0, 0), QWRgb(243, 216, 207)},
                                           GenderCase{"female0", 0, QWRgb(255, 0, 0), QWRgb(243, 216, 207)},
                                           GenderCase{"unknown3", 3, QWRgb(255, 0, 0), QWRgb(243, 216, 207)}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TileBase, ConstructedAsABoyWithNothingToPlot)
{
    CSampleTile tile;
    EXPECT_EQ(tile.GetGender(), 1);
    EXPECT_EQ(tile.GetLineColor(), QWRgb(0, 0, 255));
    EXPECT_EQ(tile.GetDataCount(), 0);
    EXPECT_EQ(tile.GetCalculateObj(), nullptr);
    EXPECT_EQ(tile.GetShowPercentileFlag(), 0);
    EXPECT_EQ(tile.GetDrawingRect(), CQWRect());
    // Starting from 0 proves that the call writes both ends: it returns true and reports -1 for
    // each.
    int lo = 0, hi = 0;
    EXPECT_TRUE(tile.GetAgeRange(&lo, &hi));
    EXPECT_EQ(lo, -1);
    EXPECT_EQ(hi, -1);
}

TEST(TileBase, NewRecordsAreMissingValues)
{
    CSampleTile tile;
    // The return value is the new record's index, which other tests pass straight to the setters.
    EXPECT_EQ(tile.AddNewData(), 0);
    EXPECT_EQ(tile.AddNewData(), 1);
    const _TAGQWCommentdata *d = tile.GetData(1);
    ASSERT_NE(d, nullptr);
    // -1 marks a measurement as missing, so a real 0, such as the age at birth, stays distinct.
    // The test date uses 0 instead.
    for (double v : {d->dAge, d->dHC, d->dHeight, d->dWeight, d->dPercentile})
        EXPECT_EQ(v, -1.0);
    EXPECT_EQ(d->dTestDate, 0.0);
    EXPECT_EQ(d->nDateStatus, 0);
    EXPECT_TRUE(d->strComments.isEmpty());
    EXPECT_TRUE(d->strAgeText.isEmpty());
    // Clearing comes last because d points to a record of this tile and must not be read
    // afterwards.
    tile.RemoveAllCommData();
    EXPECT_EQ(tile.GetDataCount(), 0);
}

// Every setter with every index: inside the list it writes its field (widened from float),
// outside it changes nothing and reads nothing.
struct SetterCase
{
    const char *name;
    std::function<void(Tile &, int)> set;
    std::function<double(const _TAGQWCommentdata &)> field;
    // Fields are double but the setters take float, so inexact values are written as
    // double(45.1f), which differs from 45.1. 12.5 and 44000 are exact in both types and need no
    // cast.
    double expected;
};
class IndexRules : public ::testing::TestWithParam<std::tuple<SetterCase, int>>
{
};
TEST_P(IndexRules, OnlyExistingRecordsChange)
{
    const auto &[setter, index] = GetParam();
    CSampleTile tile;
    ASSERT_EQ(tile.AddNewData(), 0);
    // A copy rather than a pointer, so the values from before the setter call remain available for
    // comparison.
    const _TAGQWCommentdata before = *tile.GetData(0);
    setter.set(tile, index);
    // Index 1 is the place where the next record would go; a setter must not append there, so the
    // count stays 1.
    EXPECT_EQ(tile.GetDataCount(), 1);
    EXPECT_EQ(tile.GetData(index) != nullptr, index == 0);
    // Record 0 is read whatever the index, since the others don't exist. For -1, 1 and 5 it must
    // still hold its old value.
    EXPECT_EQ(setter.field(*tile.GetData(0)), index == 0 ? setter.expected : setter.field(before));
}
INSTANTIATE_TEST_SUITE_P(
    Tiles, IndexRules,
    ::testing::Combine(
        ::testing::Values(
            SetterCase{"age", [](Tile &t, int i) { t.SetAge(i, 12.5f); }, [](const auto &d) { return d.dAge; }, 12.5},
            SetterCase{"headCir", [](Tile &t, int i) { t.SetHeadCir(i, 45.1f); }, [](const auto &d) { return d.dHC; },
                       double(45.1f)},
            SetterCase{"height", [](Tile &t, int i) { t.SetHeight(i, 80.3f); },
                       [](const auto &d) { return d.dHeight; }, double(80.3f)},
            SetterCase{"weight", [](Tile &t, int i) { t.SetWeight(i, 11.7f); },
                       [](const auto &d) { return d.dWeight; }, double(11.7f)},
            SetterCase{"testDate", [](Tile &t, int i) { t.SetTestDate(i, 44000.0); },
                       [](const auto &d) { return d.dTestDate; }, 44000.0}),
        ::testing::Values(-1, 0, 1, 5)),
    [](const auto &info) {
        // A minus sign is not allowed in a test name, so -1 is spelled out, giving names such as
        // "age_minus1".
        const int index = std::get<1>(info.param);
        return std::string(std::get<0>(info.param).name) + "_" + (index < 0 ? "minus1" : std::to_string(index));
    });

// ------------------------------------------------------------------ percentile labels

class PercentLabels : public ::testing::Test
{
protected:
    void SetUp() override { calc.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/")); }
    // Owned by the fixture and handed to the tiles by address. The tiles are locals of the test
    // bodies and are destroyed first, so the pointer stays valid for their whole life.
    CalculateObj calc;
};

struct LabelCase
{
    const char *name;
    int show;
    bool withCalculator;
    // Selects the label's source: 32 prints the value itself with two decimals, 8192 prints it cut
    // to a whole number, and 1, 2, 4, 8 and 16 ask the calculator. 64 and 0 match none of these
    // and give an empty text.
    int kind;
    double value;
    const char *text;
};
class PercentLabelTexts : public PercentLabels, public ::testing::WithParamInterface<LabelCase>
{
};
TEST_P(PercentLabelTexts, ByKindFlagAndCalculator)
{
    const LabelCase &c = GetParam();
    CSampleTile tile;
    tile.SetShowPercentileFlag(c.show);
    if (c.withCalculator)
        tile.SetCalculateObj(&calc);
    // The arguments are value, length, age and kind. Truncation goes toward zero, so 97.9 gives
    // "97" and -0.5 gives "0", whereas exactly -1 counts as missing and gives no text.
    EXPECT_EQ(tile.PercentLabelText(c.value, 0, 24, c.kind), QLatin1String(c.text));
}
INSTANTIATE_TEST_SUITE_P(
    Tiles, PercentLabelTexts,
    ::testing::Values(LabelCase{"flagOff", 0, true, 32, 12.5, ""},
                      LabelCase{"valueWithoutCalculator", 1, false, 32, 12.5, "12.50"},
                      LabelCase{"wholeValueTruncates", 1, false, 8192, 97.9, "97"},
                      LabelCase{"wholeValueTowardZero", 1, false, 8192, -0.5, "0"},
                      LabelCase{"computedWithoutCalculator", 1, false, 1, 12.0, ""},
                      LabelCase{"missingValue", 1, true, 32, -1.0, ""},
                      LabelCase{"missingWholeValue", 1, true, 8192, -1.0, ""},
                      LabelCase{"noPercentileForMissingWeight", 1, true, 1, -1.0, ""},
                      LabelCase{"unknownKind", 1, true, 64, 12.0, ""},
                      LabelCase{"kindZero", 1, true, 0, 12.0, ""}),
    [](const auto &info) { return std::string(info.param.name); });

// Each computed kind asks its own calculator member, with sex 1 for a boy and 2 otherwise.
struct ComputedCase
{
    const char *name;
    int kind;
    double value;
    double length;
    double age;
    // The lambdas repeat the value, length and age as literals, so a change to a case's numbers
    // must be made in both places or the two sides compare different people.
    std::function<double(const CalculateObj &, int sex)> expected;
};
class ComputedLabels : public PercentLabels, public ::testing::WithParamInterface<std::tuple<ComputedCase, int>>
{
};
TEST_P(ComputedLabels, FromTheMatchingCalculatorMember)
{
    const auto &[c, gender] = GetParam();
    CSampleTile tile;
    tile.SetGender(gender);
    tile.SetShowPercentileFlag(1);
    tile.SetCalculateObj(&calc);
    // Gender 0 becomes sex 2 here, so the "_girl" cases also check that the tile translates its
    // own code before asking the calculator.
    const double p = c.expected(calc, gender == 1 ? 1 : 2);
    ASSERT_GT(p, 0.0); // the tables are there
    EXPECT_EQ(tile.PercentLabelText(c.value, c.length, c.age, c.kind), QString::number(p, 'f', 2));
}
INSTANTIATE_TEST_SUITE_P(
    Tiles, ComputedLabels,
    ::testing::Combine(
        ::testing::Values(
            ComputedCase{"weightForAge", 1, 12.0, 0, 24,
                         [](const CalculateObj &c, int s) { return c.GetWeightPercentileForAge(12.0, 24, s); }},
            ComputedCase{"heightForAge", 2, 86.0, 0, 24,
                         [](const CalculateObj &c, int s) { return c.GetHeightPercentileForAge(86.0, 24, s); }},
            ComputedCase{"bmiForAge", 4, 16.5, 0, 60,
                         [](const CalculateObj &c, int s) { return c.GetBMIPercentileForAge(16.5, 60, s); }},
            ComputedCase{"headForAge", 8, 47.0, 0, 18,
                         [](const CalculateObj &c, int s) { return c.GetHCPercentileForAge(47.0, 18, s); }},
            ComputedCase{"weightForLength", 16, 10.0, 80.0, 18,
                         [](const CalculateObj &c, int s) { return c.GetWeightPercentileForHeight(10.0, 80.0, 18, s); }}),
        ::testing::Values(1, 0)),
    [](const auto &info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == 1 ? "_boy" : "_girl");
    });

// ------------------------------------------------------------------ pixels of the drawing road

QImage WhiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    // A new QImage has undefined contents, so without the fill the pixel counts would depend on
    // leftover memory.
    image.fill(Qt::white);
    return image;
}

// Counts matching pixels in the part of the area that lies inside the image. QRect's right() and
// bottom() are inclusive, hence the <=: QRect(0, 100, 300, 100) covers rows 100 to 199.
int CountPixels(const QImage &image, const QRect &area, const std::function<bool(QRgb)> &match)
{
    int n = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            n += match(image.pixel(x, y)) ? 1 : 0;
    return n;
}

bool IsDark(QRgb c)
{
    // The limit of 80 lets in nearly black pixels of smoothed edges but keeps out pure red or
    // blue, which have one channel at 255.
    return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80;
}

TEST(TileDrawing, PercentLabelSitsAboveRightOfThePoint)
{
    // Drawing text needs a running GUI application for its fonts, even when the target is only an
    // image.
    EnsureGuiApplication();
    CSampleTile tile;
    tile.SetShowPercentileFlag(1);
    QImage image = WhiteImage(300, 200);
    {
        // The inner block ends the painter before the image is inspected.
        QPainter painter(&image);
        CQWDraw dc(painter);
        // Red differs from the label's black, so the test can tell both that the label ignores the
        // current colour and that the colour is put back.
        dc.SetTextColor(QWRgb(255, 0, 0));
        tile.DrawPercentLabel(dc, QPoint(100, 100), 42.0, 0, 12, Tile::kLabelValue);
        EXPECT_EQ(dc.GetTextColor(), QWRgb(255, 0, 0)); // restored
        // A label for this point would sit just above row 180, inside the area from row 100 down
        // that must have no dark pixels.
        tile.DrawPercentLabel(dc, QPoint(100, 180), -1.0, 0, 12, Tile::kLabelValue);
    }
    EXPECT_GT(CountPixels(image, QRect(100, 80, 40, 15), IsDark), 10); // "42.00", black
    EXPECT_EQ(CountPixels(image, QRect(0, 100, 300, 100), IsDark), 0); // nothing at or below, -1 unlabelled
    EXPECT_EQ(CountPixels(image, QRect(0, 0, 99, 200), IsDark), 0);    // nothing left of the point
}

TEST(TileDrawing, FramedRoadDrawsTitleFrameAndPoints)
{
    EnsureGuiApplication();
    for (int gender : {1, 2}) {
        CSampleTile tile;
        tile.SetGender(gender);
        // AddNewData runs as the argument and supplies the index, so each SetAge fills the record
        // just made; the weights then name records 0 and 1 directly.
        tile.SetAge(tile.AddNewData(), 18.0f);
        tile.SetWeight(0, 50.0f);
        tile.SetAge(tile.AddNewData(), 40.0f); // beyond the range: kept on the right edge
        tile.SetWeight(1, 120.0f);             // and on the top edge
        QImage image = WhiteImage(300, 200);
        QPainter painter(&image);
        CQWDraw dc(painter);
        const CQWPen pen = dc.GetPen();
        tile.DrawChart(dc, CQWRect(0, 0, 300, 200));
        EXPECT_EQ(dc.GetPen(), pen);
        painter.end();

        EXPECT_EQ(tile.GetDrawingRect(), CQWRect(0, 0, 300, 200));
        // Read after DrawChart, because the checks below need the plot of this very drawing, with
        // room for the title already taken off.
        const CQWRect plot = tile.lastPlot;
        // The title moved the plot's top below it.
        EXPECT_GT(plot.top, Tile::PlotRectOf(CQWRect(0, 0, 300, 200)).top + 12);
        const QColor light = QWToQColor(tile.GetLightLineColor());
        const QColor line = QWToQColor(tile.GetLineColor());
        EXPECT_EQ(QColor(image.pixel(plot.left, (plot.top + plot.bottom) / 2)), light);
        EXPECT_EQ(QColor(image.pixel((plot.left + plot.right) / 2, plot.bottom)), light);
        // The area runs from row 10 to the row just above the plot, which leaves the frame out.
        // Only exact matches of the line colour count, so blended edge pixels of the letters do
        // not.
        const int titlePixels = CountPixels(image, QRect(plot.left, 10, plot.Width(), plot.top - 10),
                                            [&](QRgb c) { return QColor(c) == line; });
        EXPECT_GT(titlePixels, 20) << "gender " << gender;
        // The dots: (18 months, 50) in the middle, the clamped one at the top right corner.
        const int x = plot.left + plot.Width() / 2, y = plot.top + plot.Height() / 2;
        EXPECT_TRUE(IsDark(image.pixel(x, y)));
        // One pixel inside the corner, where the second dot must show although its age and weight
        // both lie beyond the scales.
        EXPECT_TRUE(IsDark(image.pixel(plot.right - 1, plot.top + 1)));
    }
}
} // namespace
