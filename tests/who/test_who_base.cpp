// The WHO chart base: the landscape page and plot rectangles, the tile helpers, the age axes
// counted on a recording device, and the landscape image.
#include "WHOGrowthChartObj.h"

#include "helper_recording.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The base is abstract in use (no chart of its own); a bare derived chart draws nothing.
class BareWHOChart : public CWHOGrowthChartObj
{
public:
    // Gives the test a way to set the base's m_drawRect directly, so a layout can be computed
    // without a painter or a drawing pass.
    void SetDrawingRect(const CQWRect& r) { m_drawRect = r; }
};

// One input rectangle and the three rectangles expected from it, all written as left, top, right,
// bottom. In the cases below the title's bottom equals the page's top, so the two meet without a
// gap.
struct LayoutCase
{
    const char* name;
    CQWRect drawing;
    CQWRect title;
    CQWRect page;
    CQWRect plot;
};

class WHOPageLayout : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(WHOPageLayout, RectanglesFromTheDrawingRectangle)
{
    const LayoutCase& c = GetParam();
    BareWHOChart chart;
    chart.SetDrawingRect(c.drawing);
    CQWRect page, title, plot;
    // The order matters: GetGraphRect derives the page and title from the drawing rectangle, and
    // GetRealGRect then needs that finished page to place the plot inside it.
    chart.GetGraphRect(page, title);
    chart.GetRealGRect(plot, page);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(page, c.page);
    EXPECT_EQ(plot, c.plot);
}

// TooHigh traced: 1000 less an inset of 40 on both sides leaves 920, and 920 * 102 / 143 gives a
// height of 656. The 344 pixels left over are split in two, so the title starts at 172 and the
// page ends at 828.
INSTANTIATE_TEST_SUITE_P(
    Cases, WHOPageLayout,
    ::testing::Values(
        // too wide for 102/143: the width shrinks to 1317 and is centred
        LayoutCase{"TooWide", {0, 0, 1430, 1020}, {57, 40, 1374, 141}, {57, 141, 1374, 980}, {195, 187, 1235, 842}},
        // too high: the height shrinks to 656 and is centred
        LayoutCase{"TooHigh", {0, 0, 1000, 1000}, {40, 172, 960, 242}, {40, 242, 960, 828}, {136, 274, 863, 732}},
        // 780 wide: the inset is 5 % (39), below 40
        LayoutCase{"NarrowInset", {0, 0, 780, 556}, {55, 39, 725, 90}, {55, 90, 725, 517}, {125, 113, 654, 447}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WHOAgeAxis, UnitIsThePlotWidthOverSixtyTwoMonths)
{
    BareWHOChart chart;
    RecordingDevice device(1430, 1020);
    QPainter painter(&device);
    CQWDraw dc(painter);
    double unit = 0;
    // The unit is an output argument. The plot runs from 195 to 1235, which is 1040 pixels, so one
    // month is about 16.77 pixels wide; it stays a double so that rounding does not add up over
    // sixty months.
    chart.DrawVertLabel(dc, chart.Style(), CQWRect(57, 141, 1374, 980), CQWRect(195, 187, 1235, 842), unit, 0);
    EXPECT_DOUBLE_EQ(unit, 1040.0 / 62);
}

// Texts the axis wrote, in drawing order.
std::vector<QString> Written(const RecordingEngine& e)
{
    std::vector<QString> out;
    for (const auto& t : e.texts)
        out.push_back(t.text);
    return out;
}

// Compares whole strings, blanks included. The padded month label " 2 " is therefore not confused
// with "2 years" or with a bare "2".
int Count(const std::vector<QString>& texts, const QString& t)
{
    return int(std::count(texts.begin(), texts.end(), t));
}

TEST(WHOAgeAxis, BirthToFiveYearsLabelsAndLines)
{
    BareWHOChart chart;
    RecordingDevice device(1430, 1020);
    QPainter painter(&device);
    CQWDraw dc(painter);
    double unit = 0;
    const CQWRect plot(195, 187, 1235, 842);
    chart.DrawVertLabel(dc, chart.Style(), CQWRect(57, 141, 1374, 980), plot, unit, 0);
    // The painter is ended before the record is read, so the drawing is complete when texts and
    // lines are counted.
    painter.end();
    const auto texts = Written(device.engine());
    EXPECT_EQ(Count(texts, QStringLiteral("Birth")), 1);
    EXPECT_EQ(Count(texts, QStringLiteral("1 year")), 1);
    // Starts at 2 because the first year has its own singular label, checked above.
    for (int y = 2; y <= 5; ++y)
        EXPECT_EQ(Count(texts, QString::number(y) + QStringLiteral(" years")), 1) << y;
    // the even months within each of the five years: 2, 4 .. 10
    EXPECT_EQ(Count(texts, QStringLiteral(" 2 ")), 5);
    EXPECT_EQ(Count(texts, QStringLiteral(" 10 ")), 5);
    // Month 0 of a year carries the birth or year label instead of a number, so a padded zero
    // would mean two labels at the same place.
    EXPECT_EQ(Count(texts, QStringLiteral(" 0 ")), 0);
    EXPECT_EQ(Count(texts, QStringLiteral("Age (completed months and years)")), 1);
    EXPECT_EQ(Count(texts, QStringLiteral("WHO Child Growth Standards")), 1);
    // one line per month, none at birth (the frame stands there)
    int vertical = 0;
    for (const auto& l : device.engine().lines)
        vertical += l.vertical() ? 1 : 0;
    // Twelve lines in each of five years make 60; a line drawn at birth as well would give 61.
    EXPECT_EQ(vertical, 60);
    // the year-5 line lies 60 units right of the plot's left edge
    const auto fifth = TextsNamed(device.engine(), QStringLiteral("5 years"));
    // Must stop the test on failure, because the next line reads element 0.
    ASSERT_EQ(fifth.size(), 1u);
    // Baseline start plus half the width is the middle of the text. With a unit of 1040 / 62 the
    // line lies near 195 + 1006.5 = 1201.5; two pixels are allowed for whole-pixel placement.
    EXPECT_NEAR(fifth[0].baseline.x() + fifth[0].width / 2, plot.left + 60 * unit, 2);
}

TEST(WHOAgeAxis, SixMonthsShowsWeeksThenMonths)
{
    BareWHOChart chart;
    RecordingDevice device(1430, 1020);
    QPainter painter(&device);
    CQWDraw dc(painter);
    double unit = 0;
    chart.DrawVertLabel06(dc, chart.Style(), CQWRect(57, 141, 1374, 980), CQWRect(195, 187, 1235, 842), unit, 0);
    painter.end();
    // The unit is a day here, not a month: 1040 / 190 is about 5.47 pixels.
    EXPECT_DOUBLE_EQ(unit, 1040.0 / 190);
    const auto texts = Written(device.engine());
    // Weeks are written with a blank on both sides and months without, which lets the exact
    // comparison tell week 3 from month 3.
    for (int w = 0; w <= 13; ++w)
        EXPECT_EQ(Count(texts, QLatin1Char(' ') + QString::number(w) + QLatin1Char(' ')), 1) << w;
    for (int m = 3; m <= 6; ++m)
        EXPECT_EQ(Count(texts, QString::number(m)), 1) << m;
    // Months 1 and 2 fall in the part of the axis numbered in weeks, so they must not appear as
    // bare numbers.
    EXPECT_EQ(Count(texts, QStringLiteral("1")), 0);
    EXPECT_EQ(Count(texts, QStringLiteral("2")), 0);
    EXPECT_EQ(Count(texts, QStringLiteral("Weeks")), 1);
    EXPECT_EQ(Count(texts, QStringLiteral("Months")), 1);
}

TEST(WHOAgeAxis, TwoYearsAndThirteenWeeks)
{
    BareWHOChart chart;
    RecordingDevice device(1430, 1020);
    QPainter painter(&device);
    CQWDraw dc(painter);
    double unit = 0;
    const CQWRect page(57, 141, 1374, 980), plot(195, 187, 1235, 842);
    chart.DrawVertLabel02(dc, chart.Style(), page, plot, unit, 0);
    // Checked before the next call, because the second axis writes its own unit into the same
    // variable.
    EXPECT_DOUBLE_EQ(unit, 1040.0 / 25);
    chart.DrawVertLabel13(dc, chart.Style(), page, plot, unit, 0);
    EXPECT_DOUBLE_EQ(unit, 1040.0 / 95);
    painter.end();
    const auto texts = Written(device.engine());
    EXPECT_EQ(Count(texts, QStringLiteral("2 years")), 1);
    EXPECT_EQ(Count(texts, QStringLiteral("Age (weeks)")), 1);
    EXPECT_EQ(Count(texts, QStringLiteral(" 13 ")), 1); // week 13 at day 91
    EXPECT_EQ(Count(texts, QStringLiteral(" 14 ")), 0);
    int vertical = 0;
    for (const auto& l : device.engine().lines)
        vertical += l.vertical() ? 1 : 0;
    // Both axes were drawn on one device, so their vertical lines add up to 116.
    EXPECT_EQ(vertical, 25 + 91);
}

// The margins grow with the tile between fixed limits. The side margin goes from 30 at 400 wide to
// 50 at 1200 and stays there at 3000; the top goes 10, 15, 16 and the bottom 30, 45, 50.
TEST(WHOTile, DrawingRectMargins)
{
    BareWHOChart chart;
    EXPECT_EQ(chart.GetDrawingRect(CQWRect(0, 0, 400, 300)), CQWRect(30, 10, 370, 270));
    EXPECT_EQ(chart.GetDrawingRect(CQWRect(0, 0, 1200, 900)), CQWRect(50, 15, 1150, 855));
    EXPECT_EQ(chart.GetDrawingRect(CQWRect(0, 0, 3000, 3000)), CQWRect(50, 16, 2950, 2950));
}

TEST(WHOTile, SmallLabelFontHeights)
{
    BareWHOChart chart;
    CQWFont font;
    // A fiftieth of the width times the factor: 100 / 50 * 1.7 is 3.4, cut to 3 and then raised to
    // the lower limit.
    chart.GetSmallLabelFont(CQWRect(0, 0, 100, 600), font, 1, 1.7, 0);
    EXPECT_EQ(font.height, 10); // 3 raised to 10
    EXPECT_EQ(font.weight, 700);
    // Reuses the font filled above, so this also shows that the bold weight of 700 is overwritten
    // and not left behind.
    chart.GetSmallLabelFont(CQWRect(0, 0, 2000, 100), font, 0, 1.7, 0);
    EXPECT_EQ(font.height, 28); // 68 lowered to 28
    EXPECT_EQ(font.weight, 400);
    // A last argument of 1 asks for upright text: the size then comes from the height instead of
    // the width, and the escapement is 900 tenths of a degree, a quarter turn.
    chart.GetSmallLabelFont(CQWRect(0, 0, 2000, 600), font, 1, 1.0, 1);
    EXPECT_EQ(font.height, 12); // the height's 600 / 50
    EXPECT_EQ(font.escapement, 900);
    EXPECT_EQ(font.face, QStringLiteral("Arial"));
}

TEST(WHOTile, SmallTopLabelReturnsHalfItsHeightPlusTwo)
{
    BareWHOChart chart;
    QImage image(600, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    CQWDraw dc(painter);
    const CQWRect tile(0, 0, 600, 400);
    CQWFont font;
    chart.GetSmallLabelFont(CQWRect(30, 0, 570, 400), font, 1, 1.7, 0);
    dc.SelectFont(font);
    // Text height depends on the fonts installed, so the expected value is measured with the same
    // font settings instead of being written as a number.
    const int cy = dc.GetTextExtent(QStringLiteral("Weight-for-age")).height();
    EXPECT_EQ(chart.DrawSmallTopLabel(dc, tile, QStringLiteral("Weight-for-age")), cy / 2 + 2);
}

TEST(WHOTile, CompactAxisLabelsEveryEightMonths)
{
    BareWHOChart chart;
    RecordingDevice device(600, 400);
    QPainter painter(&device);
    CQWDraw dc(painter);
    const CQWRect tile(0, 0, 600, 400);
    double unit = 0;
    chart.DrawVertLabelSmall(dc, chart.Style(), tile, chart.GetDrawingRect(tile), unit, 0);
    painter.end();
    // The tile's side margins of 30 leave 540 of its 600 pixels, divided into the same 62 months
    // as on the full page.
    EXPECT_DOUBLE_EQ(unit, 540.0 / 62);
    const auto texts = Written(device.engine());
    for (int m = 8; m <= 56; m += 8)
        EXPECT_EQ(Count(texts, QLatin1Char(' ') + QString::number(m) + QLatin1Char(' ')), 1) << m;
    EXPECT_EQ(Count(texts, QStringLiteral("Age (Months)")), 1);
    EXPECT_EQ(Count(texts, QStringLiteral("WHO Child Growth Standards")), 0);
    int vertical = 0;
    for (const auto& l : device.engine().lines)
        vertical += l.vertical() ? 1 : 0;
    // There are seven numbers but 15 lines, so some lines stand without a label.
    EXPECT_EQ(vertical, 15);
}

TEST(WHOTitle, RecordWithoutIdDrawsOnlyItsRule)
{
    BareWHOChart chart;
    chart.SetLastName(QStringLiteral("Lind"));
    chart.SetFirstName(QStringLiteral("Ada"));
    RecordingDevice device(1430, 1020);
    QPainter painter(&device);
    CQWDraw dc(painter);
    chart.DrawTopLabel(dc, CQWRect(57, 141, 1374, 980), CQWRect(57, 40, 1374, 141), QStringLiteral("Title\nline"));
    painter.end();
    const auto texts = Written(device.engine());
    EXPECT_EQ(Count(texts, QStringLiteral("Lind, Ada")), 1);
    EXPECT_EQ(Count(texts, QStringLiteral("RECORD # ")), 1);
    // No record id was set; its absence must leave the field blank and not print -1 as a number.
    EXPECT_EQ(Count(texts, QStringLiteral("-1")), 0);
    EXPECT_EQ(device.engine().lines.size(), 2u); // the two rules
}

TEST(WHOPercentLabel, CentredOnThePoint)
{
    BareWHOChart chart;
    RecordingDevice device(400, 400);
    QPainter painter(&device);
    CQWDraw dc(painter);
    dc.SetBkMode(QW_TRANSPARENT);
    const QString text = QStringLiteral("50th");
    // Measured on the same painter before the label is drawn, so the width belongs to the font the
    // label is expected to use.
    const QSize e = dc.GetTextExtent(text);
    chart.DrawPercentLabel(dc, QPoint(200, 100), text);
    painter.end();
    const auto drawn = TextsNamed(device.engine(), text);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].baseline.x(), 200 - e.width() / 2, 1);
}

TEST(WHOImage, LandscapeBitmapWithTheChartInset)
{
    // records the rectangle the image hands the chart
    class Probe : public BareWHOChart
    {
    public:
        // Replaces the chart's drawing entirely, so the test sees which rectangle is handed over
        // and does not depend on what a chart paints.
        void DrawGrowthChart(CQWDraw&, const CQWRect& r) override { seen = r; }
        CQWRect seen;
    } chart;
    const QImage image = chart.RenderLandscapeImage();
    EXPECT_EQ(image.size(), QSize(780, 556));
    // The chart gets the 780 x 556 image less 15 pixels at the left and right and 22 at the top
    // and bottom.
    EXPECT_EQ(chart.seen, CQWRect(15, 22, 765, 534));

    QTemporaryDir dir;
    const QString bmp = dir.filePath(QStringLiteral("who.bmp"));
    chart.SaveToBMP(nullptr, bmp);
    // A file that is missing or cannot be read loads as a null image of size 0 x 0, so the size
    // check also proves that the file was written.
    EXPECT_EQ(QImage(bmp).size(), QSize(780, 556));
    const QString jpeg = dir.filePath(QStringLiteral("who.jpg"));
    chart.SaveToJpeg(nullptr, jpeg);
    EXPECT_EQ(QImage(jpeg).size(), QSize(780, 556));
}

} // namespace
