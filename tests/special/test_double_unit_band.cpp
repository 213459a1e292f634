// The two-unit scale strip: its rows as numbers (pitches, first rows, labels), its pitch at a
// second size, the halves and the mirrored caption, and that it draws inside its rectangle.
#include "DoubleUnitBand.h"

#include "helper_recording.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QStringList Labels(const CQWAxisTicks& rows)
{
    QStringList labels;
    for (const CQWTick& t : rows)
        if (t.kind == CQWTick::Major)
            labels << t.label;
    return labels;
}

CDoubleUnitBand Band()
{
    CDoubleUnitBand band;
    CQWFont label;
    label.height = 12;
    CQWFont caption = label;
    caption.weight = 700;
    band.SetFonts(label, caption);
    band.SetPens(CQWPen::SolidPen(QWRgb(50, 50, 255)), CQWPen::SolidPen(QWRgb(207, 216, 243)));
    return band;
}

TEST(DoubleUnitBand, DefaultsGiveFourPixelsARowOnA400PixelStrip)
{
    const CDoubleUnitBand band = Band(); // 150 .. 50, one row a unit, first label 150
    const CQWRect half(0, 0, 30, 400);
    EXPECT_DOUBLE_EQ(band.RowDistance(half), 4);
    const CQWAxisTicks rows = band.MajorRows(half);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().position, 4); // the row of 149: one row below the top
    EXPECT_EQ(rows.back().position, 4 * 99);
    EXPECT_EQ(rows.size(), 99u);
    // The first label, 150, is the top edge's value and no row carries it: no label is ever
    // reached, so none is drawn.
    EXPECT_TRUE(Labels(rows).isEmpty());
}

TEST(DoubleUnitBand, LabelledRowsStepByTheLabelDelta)
{
    CDoubleUnitBand band = Band();
    band.SetBegLabel(145, 60);
    const CQWAxisTicks rows = band.MajorRows(CQWRect(0, 0, 30, 400));
    const QStringList labels = Labels(rows);
    ASSERT_EQ(labels.size(), 19);
    EXPECT_EQ(labels.front(), QStringLiteral("145"));
    EXPECT_EQ(labels.back(), QStringLiteral("55"));
    EXPECT_EQ(rows[4].position, 20); // 145: five rows down
    EXPECT_EQ(rows[4].kind, CQWTick::Major);

    band.SetBandStyle(CDoubleUnitBand::LightRows); // two decimals without WholeLabels
    EXPECT_EQ(Labels(band.MajorRows(CQWRect(0, 0, 30, 400))).front(), QStringLiteral("145.00"));
}

TEST(DoubleUnitBand, RowDistanceFollowsTheStripWhenItIsDrawnAtAnotherSize)
{
    CDoubleUnitBand band = Band();
    band.SetBegLabel(145, 58);
    EXPECT_DOUBLE_EQ(band.RowDistance(CQWRect(0, 0, 30, 400)), 4);
    // A pitch kept from the first draw would lay the rows of a 200-pixel strip 4 pixels apart
    // and run past its bottom.
    EXPECT_DOUBLE_EQ(band.RowDistance(CQWRect(0, 0, 30, 200)), 2);
    EXPECT_DOUBLE_EQ(band.MinorRowDistance(CQWRect(0, 0, 30, 200)), 2 * 2.54 / 0.5);

    RecordingDevice device(200, 700);
    {
        QPainter painter(&device);
        CQWDraw dc(painter);
        band.DrawBand(dc, CQWRect(0, 0, 60, 400));
        device.engine().lines.clear();
        band.DrawBand(dc, CQWRect(100, 450, 160, 650));
    }
    int rows = 0;
    for (const RecordedLine& l : device.engine().lines) {
        EXPECT_GE(l.line.y1(), 450);
        EXPECT_LE(l.line.y1(), 650);
        rows += l.horizontal() && l.line.x1() >= 100 && l.line.y1() > 450 && l.line.y1() < 650;
    }
    EXPECT_EQ(rows, 99 + 20); // every metric row (150 .. 50) and converted one (58 .. 20 in) inside the strip
}

TEST(DoubleUnitBand, AnExplicitDistanceSetsBothPitches)
{
    CDoubleUnitBand band = Band();
    band.SetDistancePerRow(3.5);
    band.SetRowsPerMajor(5);
    band.SetRowsPerMinor(2);
    band.SetUnitFlag(true); // kg and lb
    EXPECT_DOUBLE_EQ(band.RowDistance(CQWRect(0, 0, 30, 100)), 3.5);
    // five rows a kilogram, two a pound: a pound row is 3.5 x 5 x 0.453592 / 2 pixels
    EXPECT_DOUBLE_EQ(band.MinorRowDistance(CQWRect(0, 0, 30, 100)), 3.5 * 5 * 0.453592 / 2);
    // the same pitch whatever the strip's height
    EXPECT_DOUBLE_EQ(band.MinorRowDistance(CQWRect(0, 0, 30, 900)), 3.5 * 5 * 0.453592 / 2);
}

TEST(DoubleUnitBand, ConvertedRowsStartAtTheHighestRowOfTheLabelLattice)
{
    CDoubleUnitBand band = Band(); // inches: 59.06 .. 19.69, rows of 2 inches
    const CQWRect half(30, 0, 60, 400);
    const double pitch = band.MinorRowDistance(half);
    EXPECT_NEAR(pitch, 400 / ((150 - 50) / 2.54 * 0.5), 1e-9);

    band.SetBegLabel(150, 10); // 10, 12, ... 58: the first row is 58
    CQWAxisTicks rows = band.MinorRows(half);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().position, QWTrunc((150 / 2.54 - 58) * 0.5 * pitch));
    EXPECT_EQ(rows.size(), 20u);         // 58 down to 20
    EXPECT_TRUE(Labels(rows).isEmpty()); // label 10 is never near a row value above 19.69

    band.SetBegLabel(150, 60); // above 59.06: 60 stays the first row, above the strip's top
    rows = band.MinorRows(half);
    EXPECT_LT(rows.front().position, half.top);
    EXPECT_EQ(Labels(rows), (QStringList{"60", "50", "40", "30", "20"}));

    band.SetAdjustValue(5);
    EXPECT_EQ(band.MinorRows(half).front().position, rows.front().position + 5);
}

TEST(DoubleUnitBand, InitialRowsPlaceTheFirstRowOnTheGridsRows)
{
    CDoubleUnitBand band = Band();
    band.SetRange(6, 1);
    band.SetRowsPerMajor(5);
    band.SetDistancePerRow(7.3);
    band.SetBegLabel(5, 12);
    band.SetInitialRows(70, 100); // the strip begins 70 grid rows below pixel 100
    const CQWAxisTicks rows = band.MajorRows(CQWRect(0, 611, 30, 800));
    ASSERT_FALSE(rows.empty());
    const CQWSteps grid(100, 7.3, 95);
    EXPECT_EQ(rows.front().position, grid.At(71)); // 5.8 kg
    EXPECT_EQ(rows[4].position, grid.At(75));      // 5 kg, the first label
    EXPECT_EQ(rows[4].label, QStringLiteral("5"));
}

TEST(DoubleUnitBand, HalvesByStyle)
{
    CDoubleUnitBand band = Band();
    const CQWRect r(10, 0, 71, 100);
    CQWRect metric, converted;
    band.SetBandStyle(7); // metric on the right
    band.GetHalves(r, metric, converted);
    EXPECT_EQ(metric, CQWRect(40, 0, 71, 100));
    EXPECT_EQ(converted, CQWRect(10, 0, 40, 100));
    band.SetBandStyle(6);
    band.GetHalves(r, metric, converted);
    EXPECT_EQ(metric, CQWRect(10, 0, 40, 100));
    band.SetBandStyle(12); // metric alone
    band.GetHalves(r, metric, converted);
    EXPECT_EQ(metric, r);
    EXPECT_TRUE(converted.IsEmpty());
}

TEST(DoubleUnitBand, MetricAloneMirrorsTheConvertedCaptionAndDrawsNoMiddleLine)
{
    CDoubleUnitBand band = Band();
    band.SetRange(35, 5);
    band.SetRowsPerMajor(5);
    band.SetBegLabel(34, 0);
    band.SetLabelDelta(1);
    band.SetMajorMarkValue(34.5);
    band.SetBandStyle(12);
    band.SetUnitLabel(QStringLiteral("BMI"), QStringLiteral("kg/m^2"));
    const CQWRect r(100, 50, 160, 350);
    EXPECT_EQ(band.CaptionY(r), 55);
    EXPECT_EQ(band.MirroredCaptionY(r), 345);

    RecordingDevice device(300, 400);
    {
        QPainter painter(&device);
        CQWDraw dc(painter);
        band.DrawBand(dc, r);
    }
    const auto bmi = TextsNamed(device.engine(), QStringLiteral("BMI"));
    const auto unit = TextsNamed(device.engine(), QStringLiteral("kg/m^2"));
    ASSERT_EQ(bmi.size(), 1u);
    ASSERT_EQ(unit.size(), 1u);
    EXPECT_NEAR(bmi[0].baseline.y(), 55, 10);
    EXPECT_NEAR(unit[0].baseline.y(), 345, 10);
    EXPECT_NEAR(bmi[0].baseline.x() + bmi[0].width / 2, 130, 2); // centred across the whole strip
    for (const RecordedLine& l : device.engine().lines)
        EXPECT_FALSE(l.vertical() && l.line.x1() == 130) << "middle line";
    EXPECT_EQ(Labels(band.MajorRows(r)).front(), QStringLiteral("34"));
}

TEST(DoubleUnitBand, DrawsNothingOutsideItsRectangleAndFrame)
{
    CDoubleUnitBand band = Band(); // first converted row above the top, captions near the bottom
    band.SetUnitLabel(QStringLiteral("cm"), QStringLiteral("in"));
    band.SetBegLabel(148, 60);
    band.SetMajorMarkValue(49); // the captions reach past the bottom edge
    QImage image(200, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    const CQWRect r(50, 40, 110, 440);
    {
        QPainter painter(&image);
        CQWDraw dc(painter);
        band.DrawBand(dc, r);
    }
    int inside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == Qt::white)
                continue;
            const bool within = x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
            ASSERT_TRUE(within) << x << "," << y;
            ++inside;
        }
    EXPECT_GT(inside, 1000);
}

} // namespace
