// The drawing layer: pixel rules, rectangles, colours, steps and maps as numbers; pens, text
// background, rotated text and the state guard on real pixels.
#include "QWDraw.h"
#include "QWScale.h"

#include "helper_recording.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// One input with the results of both rules, so that the cases where they differ, such as 12.51,
// stand out in the list.
struct RoundCase
{
    const char* name;
    double value;
    int truncated;
    int pixel;
};

class PixelRule : public ::testing::TestWithParam<RoundCase>
{
};

// The two functions part only for positive values with a fraction above a half. Exactly 12.5 stays
// at 12, and -3.9 gives -3 in both, where qRound would give 13 and -4. Replacing them with a
// common rounding call would move chart lines by a pixel.
TEST_P(PixelRule, TruncatesTowardZeroAndRoundsOnlyAboveAHalf)
{
    const auto& c = GetParam();
    EXPECT_EQ(QWTrunc(c.value), c.truncated);
    EXPECT_EQ(QWRoundPixel(c.value), c.pixel);
}

INSTANTIATE_TEST_SUITE_P(Values, PixelRule,
                         ::testing::Values(RoundCase{"whole", 12.0, 12, 12}, RoundCase{"below_half", 12.49, 12, 12},
                                           RoundCase{"exact_half", 12.5, 12, 12},
                                           RoundCase{"above_half", 12.51, 12, 13},
                                           RoundCase{"negative_small", -0.7, 0, 0},
                                           RoundCase{"negative_half", -3.5, -3, -3},
                                           RoundCase{"negative_large", -3.9, -3, -3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NextLabel, CarriesFractionsIntoWholePixels)
{
    // Position and carry live outside the loop because each call goes on from what the last one
    // left. With a pitch of 12.5 and a whole step of 12, the half pixel left by the first call is
    // paid out in the second, so the steps alternate between 12 and 13.
    int position = 0;
    double carry = 0;
    std::vector<int> seen;
    for (int k = 0; k < 4; ++k) {
        QWNextLabel(position, 12.5, 12, carry);
        seen.push_back(position);
    }
    EXPECT_EQ(seen, (std::vector<int>{12, 25, 37, 50}));

    // Four steps have five positions, since the start itself is included, but Count gives the
    // steps. The offsets from 100 are the same 12, 25, 37 and 50 as above.
    const CQWSteps steps(100, 12.5, 4);
    EXPECT_EQ(steps.Positions(), (std::vector<int>{100, 112, 125, 137, 150}));
    EXPECT_EQ(steps.Count(), 4);
}

TEST(NextLabel, StepsOfAPitchNeverDriftMoreThanAPixel)
{
    // About 8.096 pixels a step. Dropping the fraction each time would lose nearly 13 pixels over
    // 134 steps, which the one-pixel limit below would catch.
    const double pitch = 1093.0 / 135;
    const CQWSteps steps(7, pitch, 134);
    for (int k = 1; k <= 134; ++k) {
        EXPECT_LE(std::abs(steps.At(k) - (7 + k * pitch)), 1.0) << k;
        // Positions must strictly rise, or two neighbouring lines would fall on the same pixel.
        EXPECT_GT(steps.At(k), steps.At(k - 1));
    }
}

TEST(LinearMap, MapsWithTheChartRounding)
{
    // The arguments are the two ends of the value range, then the first pixel and the length. Here
    // 216 months cover 216 pixels, so an offset in months is also an offset in pixels.
    const CQWLinearMap ages(24, 240, 100, 216);
    EXPECT_EQ(ages.ToPixel(24), 100);
    EXPECT_EQ(ages.ToPixel(240), 316);
    EXPECT_EQ(ages.ToPixel(24.5), 100);  // offset 0.5 stays
    EXPECT_EQ(ages.ToPixel(24.51), 101); // 0.51 moves on
    EXPECT_EQ(ages.ToPixel(23.5), 100);  // -0.5 truncates
    // The range may run downward, which puts the high values at the top: 27 units over 270 pixels
    // make 10 pixels a unit, so 36.95 is 0.5 pixel below the top edge.
    const CQWLinearMap bmi(37, 10, 0, 270);
    EXPECT_EQ(bmi.ToPixel(37), 0);
    EXPECT_EQ(bmi.ToPixel(10), 270);
    EXPECT_EQ(bmi.ToPixel(36.95), 0);  // 0.5 stays
    EXPECT_EQ(bmi.ToPixel(36.949), 1); // 0.51 moves on
}

TEST(Rect, RightAndBottomAreOutside)
{
    const CQWRect r(10, 20, 30, 50);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 30);
    EXPECT_TRUE(r.Contains(10, 20));
    EXPECT_TRUE(r.Contains(29, 49));
    EXPECT_FALSE(r.Contains(30, 30));
    EXPECT_FALSE(r.Contains(15, 50));
    EXPECT_EQ(r.ToQRect(), QRect(10, 20, 20, 30));
    // Qt's right() is left + width - 1, here 10 + 20 - 1. Conversions therefore have to go through
    // width and height; copying right() and bottom() back would lose a pixel each way.
    EXPECT_EQ(r.ToQRect().right(), 29); // Qt's inclusive edge
    EXPECT_EQ(CQWRect::FromQRect(r.ToQRect()), r);
    // The first number is taken off both left and right, the second off both top and bottom, so
    // the size drops by twice each amount.
    EXPECT_EQ(r.Deflated(2, 3), CQWRect(12, 23, 28, 47));
}

TEST(Colour, ColorrefIsBlueGreenRed)
{
    // The lowest byte is red: CF is 207, D8 is 216 and F3, the highest, is 243 for blue. Reading
    // the constant as the usual RRGGBB would swap red and blue.
    const COLORREF c = 0xF3D8CF;
    EXPECT_EQ(QWRedOf(c), 207);
    EXPECT_EQ(QWGreenOf(c), 216);
    EXPECT_EQ(QWBlueOf(c), 243);
    EXPECT_EQ(QWRgb(207, 216, 243), c);
    EXPECT_EQ(QWToQColor(c), QColor(207, 216, 243));
    EXPECT_EQ(QWFromQColor(QColor(207, 216, 243)), c);
}

TEST(Isotropic, ScalesUniformlyByTheSmallerRatioAndMovesTheOrigin)
{
    // The ratios are 4.8 across and 6.3 down, and the smaller one is used for both so that the
    // whole extent fits. The origin is in device units and is added unscaled: x 100 becomes 282 +
    // 480.
    const QTransform t = QWIsotropicTransform(QSize(1000, 1000), QSize(4800, 6300), QPoint(282, 357));
    EXPECT_DOUBLE_EQ(t.m11(), 4.8);
    EXPECT_DOUBLE_EQ(t.m22(), 4.8);
    EXPECT_EQ(t.map(QPointF(0, 0)), QPointF(282, 357));
    EXPECT_EQ(t.map(QPointF(100, 200)), QPointF(282 + 480, 357 + 960));
    const QTransform wide = QWIsotropicTransform(QSize(1000, 1000), QSize(9000, 3000), QPoint());
    EXPECT_DOUBLE_EQ(wide.m11(), 3.0);
    EXPECT_DOUBLE_EQ(wide.m22(), 3.0);
}

class Pixels : public ::testing::Test
{
protected:
    // A new QImage has undefined pixels, so the white fill is needed before any test can compare
    // what was left untouched.
    Pixels() : image(200, 120, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
    }
    QColor At(int x, int y) const { return image.pixelColor(x, y); }
    QImage image;
};

TEST_F(Pixels, RectangleAndFillKeepRightAndBottomOutside)
{
    {
        // The inner block ends the painter before the pixels are read, so all drawing is finished
        // by then.
        QPainter p(&image);
        CQWDraw dc(p);
        dc.FillRect(CQWRect(10, 10, 20, 20), QWRgb(255, 0, 0));
        dc.SelectPen(CQWPen::SolidPen(QWRgb(0, 0, 255)));
        dc.SelectBrush(CQWBrush::SolidBrush(QWRgb(0, 255, 0)));
        dc.Rectangle(CQWRect(40, 10, 60, 30));
    }
    EXPECT_EQ(At(10, 10), QColor(255, 0, 0));
    EXPECT_EQ(At(19, 19), QColor(255, 0, 0));
    EXPECT_EQ(At(20, 19), QColor(Qt::white));
    EXPECT_EQ(At(19, 20), QColor(Qt::white));
    EXPECT_EQ(At(40, 10), QColor(0, 0, 255)); // outline on the outermost pixels
    EXPECT_EQ(At(59, 29), QColor(0, 0, 255));
    EXPECT_EQ(At(60, 29), QColor(Qt::white));
    EXPECT_EQ(At(50, 20), QColor(0, 255, 0));
}

TEST_F(Pixels, TextSitsOnAnOpaqueWhiteBoxUnlessTransparent)
{
    CQWFont font;
    font.height = 20;
    QSize extent;
    {
        QPainter p(&image);
        CQWDraw dc(p);
        // The red ground makes the two modes tell apart: an opaque text box shows white on it,
        // while a transparent one leaves it red.
        dc.FillRect(CQWRect(0, 0, 200, 120), QWRgb(255, 0, 0));
        dc.SelectFont(font);
        extent = dc.GetTextExtent(QStringLiteral("W"));
        dc.TextOut(10, 10, QStringLiteral("W"));
        dc.SetBkMode(QW_TRANSPARENT);
        dc.TextOut(110, 10, QStringLiteral("W"));
    }
    EXPECT_EQ(extent.height(), 20); // the font is given by its cell height
    // The cell's bottom corner holds no glyph: background there.
    EXPECT_EQ(At(10, 10 + extent.height() - 1), QColor(Qt::white));
    EXPECT_EQ(At(110, 10 + extent.height() - 1), QColor(255, 0, 0));
}

TEST_F(Pixels, PolygonClipAndMeasure)
{
    CQWRect measured;
    {
        QPainter p(&image);
        CQWDraw dc(p);
        {
            // Clip, pen and brush last until this block closes. The polyline below is then drawn
            // with the pen that was selected before, and its black pixel is checked at the middle
            // point.
            CQWStateGuard guard(dc);
            dc.SetClipRect(CQWRect(0, 0, 100, 120));
            dc.SelectPen(CQWPen::SolidPen(QWRgb(0, 0, 0)));
            dc.SelectBrush(CQWBrush::SolidBrush(QWRgb(0, 128, 0)));
            // The long side runs where x + y is 150. Both (90, 20) and (105, 12) lie inside the
            // triangle, so the second can be white just because the clip ends at x 100.
            const QPoint triangle[3] = {QPoint(80, 10), QPoint(140, 10), QPoint(80, 70)};
            dc.Polygon(triangle, 3);
        }
        const QPoint zigzag[3] = {QPoint(10, 100), QPoint(20, 110), QPoint(30, 100)};
        dc.Polyline(zigzag, 3);
        CQWFont f;
        f.height = 20;
        dc.SelectFont(f);
        measured = dc.MeasureText(QStringLiteral("one\ntwo"), CQWRect(0, 0, 200, 100), QW_DT_LEFT);
    }
    EXPECT_EQ(At(90, 20), QColor(0, 128, 0));
    EXPECT_EQ(At(105, 12), QColor(Qt::white)); // clipped away
    EXPECT_EQ(At(20, 110), QColor(Qt::black));
    EXPECT_EQ(measured.top, 0);
    EXPECT_NEAR(measured.Height(), 40, 2); // two lines of a 20-pixel cell
}

TEST(Font, CellHeightIsAscentPlusDescent)
{
    for (int h : {10, 14, 23, 48}) {
        CQWFont f;
        f.height = h;
        // The height given is that of the cell, while Qt's pixel size is that of the em, which is
        // smaller. A height of 20 gives 17.892 and so a pixel size of 18; passing 20 straight on
        // would make the text too tall.
        const QFontMetricsF fm(QWToQFont(f));
        EXPECT_NEAR(fm.ascent() + fm.descent(), h, 1.0) << h;
        EXPECT_EQ(QWToQFont(f).pixelSize(), qRound(h * 0.8946)) << h; // Arial's em share
    }
}

TEST(Font, RotatedTextReadsUpwardFromTheCellCorner)
{
    RecordingDevice device(400, 400);
    {
        QPainter p(&device);
        CQWDraw dc(p);
        CQWFont f;
        f.height = 20;
        // Given in tenths of a degree, counter-clockwise, so 900 is the quarter turn checked
        // below.
        f.escapement = 900;
        dc.SelectFont(f);
        dc.SetBkMode(QW_TRANSPARENT);
        dc.TextOut(100, 300, QStringLiteral("AGE"));
    }
    const auto texts = TextsNamed(device.engine(), QStringLiteral("AGE"));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(texts[0].rotation, 90, 0.01);
    // The baseline runs upward from y 300, ascent to the right of x 100.
    EXPECT_NEAR(texts[0].baseline.y(), 300, 1);
    // Turned upward, the ascent points left from the baseline, so the baseline lies that far right
    // of the cell's corner: more than half of the 20-pixel cell, but less than all of it.
    EXPECT_GT(texts[0].baseline.x(), 110);
    EXPECT_LT(texts[0].baseline.x(), 120);
}

TEST(Guard, RestoresLayerAndPainterState)
{
    QImage image(50, 50, QImage::Format_RGB32);
    QPainter p(&image);
    CQWDraw dc(p);
    // Kept as a copy to compare with later. The other values are checked against the layer's
    // starting state, which this test therefore fixes as well: a font height of 16 and black text
    // on opaque white.
    const CQWPen pen = dc.GetPen();
    {
        CQWStateGuard guard(dc);
        dc.SelectPen(CQWPen::SolidPen(QWRgb(1, 2, 3), 3));
        CQWFont f;
        f.height = 30;
        dc.SelectFont(f);
        dc.SetTextColor(QWRgb(9, 9, 9));
        dc.SetBkMode(QW_TRANSPARENT);
        // This changes the painter's own transform and not just the layer's fields, so the guard
        // has to restore both sides for the identity check to hold.
        dc.SetIsotropicMapping(QSize(10, 10), QSize(50, 50), QPoint(3, 3));
    }
    EXPECT_EQ(dc.GetPen(), pen);
    EXPECT_EQ(dc.GetFont().height, 16);
    EXPECT_EQ(dc.GetTextColor(), QW_BLACK);
    EXPECT_EQ(dc.GetBkMode(), QW_OPAQUE);
    EXPECT_EQ(dc.GetBkColor(), QW_WHITE);
    EXPECT_TRUE(dc.GetTransform().isIdentity());
}

} // namespace
