// The motor-milestone chart: its six ages, names and box colours, the age mapping, the windows
// drawn from the shared table (bar, eleven boxes in order, numbers and the word "Percentile"),
// the child's dotted marker (probed on an image), the month axis and the output paths.
#include "WHOCalculateObj.h"
#include "WHOGrowthChartMMObj.h"

#include "helper_recording.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const CQWRect kDrawing(0, 0, 1430, 1020); // page (57, 141, 1374, 980), plot (195, 187, 1235, 842)
// 1040 by 655 pixels. The tests below divide it into 13 rows of about 50.4 pixels and 74 columns
// of about 14.05 pixels.
const CQWRect kPlot(195, 187, 1235, 842);

// The protected members, reached for the tests.
class MilestoneChart : public CWHOGrowthChartMMObj
{
public:
    using CWHOGrowthChartMMObj::GetCoordinator;
    using CWHOGrowthChartMMObj::GetPercColor;
    using CWHOGrowthChartMMObj::GetPercLabel;
};

// Draws the chart once and hands back what was recorded. The engine belongs to the device, so the
// caller must keep the device alive as long as it reads the result.
RecordingEngine& Record(RecordingDevice& device, CWHOGrowthChartMMObj& chart)
{
    // Local on purpose: the painter is destroyed on return, so painting has ended before the
    // caller looks at the recording.
    QPainter painter(&device);
    CQWDraw dc(painter);
    chart.DrawGrowthChart(dc, kDrawing);
    return device.engine();
}

// ------------------------------------------------------------------ ages, names, colours

TEST(WHOMilestoneAges, SixAgesWithinTheirNumbers)
{
    CWHOGrowthChartMMObj chart;
    // The loop runs one step past both ends, because -1 is the answer for an age that was not set
    // as well as for a number outside 0 to 5.
    for (long m = -1; m <= 6; ++m)
        EXPECT_EQ(chart.GetMatorMilestone(m), -1) << m;
    // The last milestone is set before the first: the ages are independent and may come in any
    // order.
    chart.SetMatorMilestone(5, 12.5f);
    chart.SetMatorMilestone(0, 6);
    chart.SetMatorMilestone(6, 9);  // ignored
    chart.SetMatorMilestone(-1, 9); // ignored
    EXPECT_FLOAT_EQ(chart.GetMatorMilestone(5), 12.5f);
    EXPECT_FLOAT_EQ(chart.GetMatorMilestone(0), 6);
    EXPECT_EQ(chart.GetMatorMilestone(6), -1);
    EXPECT_EQ(chart.GetMatorMilestone(-1), -1);
    // The four milestones in between were not touched, so neither the valid nor the ignored calls
    // may have spilled into them.
    for (long m = 1; m <= 4; ++m)
        EXPECT_EQ(chart.GetMatorMilestone(m), -1) << m;

    // clearing the ages leaves the measurements alone
    chart.AddData(12, 9.5f, 75, 45, 0);
    chart.RemoveAllCommData();
    for (long m = 0; m < 6; ++m)
        EXPECT_EQ(chart.GetMatorMilestone(m), -1) << m;
    EXPECT_EQ(chart.GetDataCount(), 1);
}

TEST(WHOMilestoneNames, ByNumberAndRow)
{
    const char* names[] = {"Sitting without support", "Standing with assistance", "Hands-&-knees crawling",
                           "Walking with assistance", "Standing alone",          "Walking alone"};
    for (int m = 0; m < 6; ++m)
        EXPECT_EQ(MilestoneChart::GetPercLabel(m), QString::fromLatin1(names[m])) << m;
    // A number outside 0 to 5 gives this fallback text and not an empty one, on both sides of the
    // range.
    EXPECT_EQ(MilestoneChart::GetPercLabel(6), QStringLiteral("MM"));
    EXPECT_EQ(MilestoneChart::GetPercLabel(-1), QStringLiteral("MM"));
    // walking alone on the top row, sitting on the bottom one
    EXPECT_EQ(CWHOGrowthChartMMObj::MilestoneOfRow(0), 5);
    // Rows count from the top and milestones from the earliest, so the two run against each other:
    // row 0 holds milestone 5 and row 5 holds milestone 0.
    EXPECT_EQ(CWHOGrowthChartMMObj::MilestoneOfRow(5), 0);
}

struct ColourCase
{
    int percentile;
    COLORREF colour;
};

class WHOMilestoneColours : public ::testing::TestWithParam<ColourCase>
{
};

TEST_P(WHOMilestoneColours, ByPercentile)
{
    EXPECT_EQ(MilestoneChart::GetPercColor(GetParam().percentile), GetParam().colour);
}

// The colours mirror around the 50th percentile, so p and 100 - p share one, such as 10 and 90.
// Only the listed percentiles have a colour of their own: 2 lies between 1 and 3 and is still
// black, which shows that the match is exact and not by range.
INSTANTIATE_TEST_SUITE_P(
    Boxes, WHOMilestoneColours,
    ::testing::Values(ColourCase{1, QWRgb(255, 0, 0)}, ColourCase{99, QWRgb(255, 0, 0)},
                      ColourCase{3, QWRgb(255, 129, 0)}, ColourCase{97, QWRgb(255, 129, 0)},
                      ColourCase{5, QWRgb(255, 129, 129)}, ColourCase{95, QWRgb(255, 129, 129)},
                      ColourCase{10, QWRgb(129, 129, 255)}, ColourCase{90, QWRgb(129, 129, 255)},
                      ColourCase{25, QWRgb(0, 255, 255)}, ColourCase{75, QWRgb(0, 255, 255)},
                      ColourCase{50, QWRgb(0, 0, 255)}, ColourCase{2, QW_BLACK}, ColourCase{0, QW_BLACK},
                      ColourCase{100, QW_BLACK}),
    [](const auto& info) { return "P" + std::to_string(info.param.percentile); });

// ------------------------------------------------------------------ mapping

struct AgeCase
{
    const char* name;
    double age;
    int x; // in a plot from 100 to 840 (740 wide: 40 pixels a month)
};

// The axis runs from 2.75 to 21.25 months, which is 18.5 months or 74 quarter months. On 740
// pixels that makes 40 a month, so 12 months land at 100 + 9.25 * 40 = 470. An age past the right
// end is held there, but one before the left end is not: 1.75 months give 60, outside the plot.
class WHOMilestoneMapping : public ::testing::TestWithParam<AgeCase>
{
};

TEST_P(WHOMilestoneMapping, AgeToX)
{
    MilestoneChart chart;
    QPoint p;
    chart.GetCoordinator(p, GetParam().age, 0, CQWRect(100, 20, 840, 400));
    EXPECT_EQ(p.x(), GetParam().x);
}

// The two half-pixel cases fix the rounding: 2.7578125 months are 0.3125 pixels from the edge and
// stay at 100, while 2.765625 months are 0.625 pixels away and go to 101.
INSTANTIATE_TEST_SUITE_P(Ages, WHOMilestoneMapping,
                         ::testing::Values(AgeCase{"LeftEdge", 2.75, 100}, AgeCase{"RightEdge", 21.25, 840},
                                           AgeCase{"BeyondIsHeld", 30, 840}, AgeCase{"TwelveMonths", 12, 470},
                                           AgeCase{"UnderHalfAPixelStays", 2.7578125, 100},
                                           AgeCase{"OverHalfAPixelMoves", 2.765625, 101},
                                           AgeCase{"YoungerIsLeftOfThePlot", 1.75, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ drawn

QColor Colour(COLORREF c)
{
    return QWToQColor(c);
}

// The windows come from the library's table: the bar from the estimate of the 1st to that of
// the 99th percentile, then the eleven boxes in order, the 50th over the 25th.
TEST(WHOMilestoneDrawing, WindowsAndBoxesFromTheTable)
{
    MilestoneChart chart;
    RecordingDevice device(1430, 1020);
    const RecordingEngine& e = Record(device, chart);
    // The layout is filled in by drawing, so it can be compared only after Record.
    EXPECT_EQ(chart.GetLayout().plot, kPlot);
    const double rowHeight = kPlot.Height() / 13.0;
    EXPECT_DOUBLE_EQ(chart.GetLayout().rowPitch, rowHeight);

    std::vector<RecordedShape> boxes;
    // Picks the bars and boxes out of all recorded rectangles: filled, not white, within the
    // plot's height and narrower than the plot, which drops the backgrounds. The left limit is
    // loose because an age before 2.75 months maps to the left of the plot.
    for (const auto& r : e.rects)
        if (r.rect.left() >= kPlot.left - 200 && r.rect.top() >= kPlot.top && r.rect.bottom() <= kPlot.bottom &&
            r.brush.isValid() && r.brush != QColor(Qt::white) && r.rect.width() < kPlot.Width())
            boxes.push_back(r);
    // Six rows with one bar and eleven boxes each. The recording keeps the drawing order, so row *
    // 12 is a row's bar and the eleven entries after it are its boxes.
    ASSERT_EQ(boxes.size(), 6u * 12u);
    CWHOCalculateObj calc; // the facade's view of the same table
    // The order of drawing, which decides what covers what where neighbouring boxes overlap.
    const int order[] = {1, 3, 5, 10, 25, 50, 75, 90, 95, 97, 99};
    for (int row = 0; row < 6; ++row) {
        const int milestone = CWHOGrowthChartMMObj::MilestoneOfRow(row);
        const int y = CWHOGrowthChartMMObj::RowLine(kPlot, rowHeight, row);
        SCOPED_TRACE(milestone);
        double lo = 0, first = 0, hi = 0, last = 0;
        // The bar uses only the two estimates. lo and hi are there because the call fills three
        // values, and they are overwritten by the second call.
        calc.GetBoxBoundaryForMM(1, milestone, lo, first, hi);
        calc.GetBoxBoundaryForMM(99, milestone, lo, last, hi);
        QPoint from, to;
        chart.GetCoordinator(from, first, 0, kPlot);
        chart.GetCoordinator(to, last, 0, kPlot);
        const RecordedShape& bar = boxes[std::size_t(row * 12)];
        EXPECT_EQ(bar.brush, QColor(129, 0, 130));
        // The height is the difference of two truncated edges and not the truncated row height.
        // With a line at y = 237 and half a row of 25.19, the edges are 211 and 262, so the bar is
        // 51 pixels high although a row measures 50.38.
        EXPECT_EQ(bar.rect, QRectF(from.x(), QWTrunc(y - rowHeight / 2), to.x() - from.x(),
                                   QWTrunc(y + rowHeight / 2) - QWTrunc(y - rowHeight / 2)));
        for (int k = 0; k < 11; ++k) {
            const RecordedShape& box = boxes[std::size_t(row * 12 + 1 + k)];
            double lower = 0, estimate = 0, upper = 0;
            calc.GetBoxBoundaryForMM(order[k], milestone, lower, estimate, upper);
            QPoint l, u;
            chart.GetCoordinator(l, lower, 0, kPlot);
            chart.GetCoordinator(u, upper, 0, kPlot);
            EXPECT_EQ(box.brush, Colour(MilestoneChart::GetPercColor(order[k]))) << order[k];
            // A box hangs from the row's line down to half a row below it, so it covers only the
            // lower half of the bar.
            EXPECT_EQ(box.rect, QRectF(l.x(), y, u.x() - l.x(), QWTrunc(y + rowHeight / 2) - y)) << order[k];
        }
    }
    // numbers under the boxes, "Percentile" beside each 99, the names centred over their bars
    for (int p : order)
        EXPECT_EQ(TextsNamed(e, QString::number(p)).size(), 6u) << p;
    const auto word = TextsNamed(e, QStringLiteral("Percentile"));
    const auto nines = TextsNamed(e, QStringLiteral("99"));
    ASSERT_EQ(word.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        // Both lists have one entry per row in the same drawing order, so entry i of one belongs
        // to entry i of the other. The word must begin behind the end of its number and share its
        // baseline.
        EXPECT_GT(word[i].baseline.x(), nines[i].baseline.x() + nines[i].width);
        EXPECT_NEAR(word[i].baseline.y(), nines[i].baseline.y(), 0.5);
    }
    for (int row = 0; row < 6; ++row) {
        const auto name = TextsNamed(e, MilestoneChart::GetPercLabel(CWHOGrowthChartMMObj::MilestoneOfRow(row)));
        ASSERT_EQ(name.size(), 1u);
        const RecordedShape& bar = boxes[std::size_t(row * 12)];
        EXPECT_NEAR(name[0].baseline.x() + name[0].width / 2, bar.rect.center().x(), 1.5);
        EXPECT_LT(name[0].baseline.y(), CWHOGrowthChartMMObj::RowLine(kPlot, rowHeight, row));
        EXPECT_EQ(name[0].color, QColor(Qt::black));
    }
    const auto caption = TextsNamed(e, QStringLiteral("Motor milestone"));
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_NEAR(caption[0].rotation, 90, 0.01);
    // The caption is turned by 90 degrees and runs upwards from its baseline start, so its middle
    // lies half its width above that point.
    EXPECT_NEAR(caption[0].baseline.y() - caption[0].width / 2, CWHOGrowthChartMMObj::RowLine(kPlot, rowHeight, 3), 2);
    // The heading may be recorded as one text with a line break or line by line. The sum accepts
    // either form, but not both and not neither.
    EXPECT_EQ(TextsNamed(e, QStringLiteral("Windows of achievement for \nsix gross motor milestones Reference")).size() +
                  TextsNamed(e, QStringLiteral("six gross motor milestones Reference")).size(),
              1u);
}

// The dotted marker, probed on an image: below the top row's bar at the age's x, broken into
// dots, down to the plot's bottom edge; nothing for a fresh chart.
TEST(WHOMilestoneDrawing, MarkerProbe)
{
    // Counts the dark pixels of one column from the first y up to, but not including, the last.
    // Colours count as dark below a lightness of 60 out of 255, so the plot's light background is
    // not counted.
    const auto darkInColumn = [](const QImage& image, int x, int from, int to) {
        int dark = 0;
        for (int y = from; y < to; ++y)
            dark += image.pixelColor(x, y).lightness() < 60 ? 1 : 0;
        return dark;
    };
    MilestoneChart chart;
    QImage fresh(1430, 1020, QImage::Format_RGB32);
    fresh.fill(Qt::white);
    chart.Render(fresh, kDrawing);
    QPoint at;
    // 12 months is the middle of the axis, so the probe column is 195 + 520 = 715.
    chart.GetCoordinator(at, 12, 0, kPlot);
    const double rowHeight = kPlot.Height() / 13.0;
    // between the sitting row's numbers and the bottom edge: no marker on a fresh chart
    const int lowRow = CWHOGrowthChartMMObj::RowLine(kPlot, rowHeight, 5);
    // A full row below the lowest line is past the boxes, which end after half a row, and past the
    // numbers under them.
    const int probeFrom = lowRow + QWTrunc(rowHeight);
    // Stops short of the bottom edge, because the frame's own line would count as dark. This also
    // proves the column empty before a marker is set, so what is found later belongs to the
    // marker.
    EXPECT_EQ(darkInColumn(fresh, at.x(), probeFrom, kPlot.bottom - 1), 0);

    // Walking alone is on the top row, so its marker has to cross the whole plot and reach the
    // probed stretch at the bottom.
    chart.SetMatorMilestone(CWHOGrowthChartMMObj::WalkingAlone, 12);
    QImage marked(1430, 1020, QImage::Format_RGB32);
    marked.fill(Qt::white);
    chart.Render(marked, kDrawing);
    const int dark = darkInColumn(marked, at.x(), probeFrom, kPlot.bottom - 1);
    const int span = kPlot.bottom - 1 - probeFrom;
    // The two bounds together tell a dotted line from the alternatives: no line would give about 0
    // dark pixels and a solid one nearly the whole span.
    EXPECT_GT(dark, span / 4);     // a line
    EXPECT_LT(dark, span * 3 / 4); // of dots
    // it starts in the lower half of the top row, not in the bar's upper half
    const int top = CWHOGrowthChartMMObj::RowLine(kPlot, rowHeight, 0);
    // Three pixels to the side there is nothing, so the marker is a narrow upright line.
    EXPECT_EQ(darkInColumn(marked, at.x() + 3, probeFrom, kPlot.bottom - 1), 0);
    // A quarter of a row above the line is inside the bar's upper half. The pixel is compared with
    // the fresh image because the bar itself is coloured there.
    EXPECT_EQ(marked.pixelColor(at.x(), top - QWTrunc(rowHeight / 4)), fresh.pixelColor(at.x(), top - QWTrunc(rowHeight / 4)));

    // an age of 0 draws nothing
    chart.SetMatorMilestone(CWHOGrowthChartMMObj::WalkingAlone, 0);
    QImage zero(1430, 1020, QImage::Format_RGB32);
    zero.fill(Qt::white);
    chart.Render(zero, kDrawing);
    EXPECT_EQ(zero, fresh);
}

TEST(WHOMilestoneDrawing, MonthAxisInQuarterMonths)
{
    MilestoneChart chart;
    RecordingDevice device(1430, 1020);
    const RecordingEngine& e = Record(device, chart);
    EXPECT_DOUBLE_EQ(chart.GetLayout().columnWidth, kPlot.Width() / 74.0);
    const CQWSteps columns(kPlot.left, kPlot.Width() / 74.0, 73);
    for (int month = 3; month <= 21; ++month) {
        // The blanks around the number tell a month label from the percentile numbers under the
        // boxes, among which 3, 5 and 10 occur as well.
        const auto t = TextsNamed(e, QLatin1Char(' ') + QString::number(month) + QLatin1Char(' '));
        ASSERT_EQ(t.size(), 1u) << month;
        EXPECT_NEAR(t[0].baseline.x() + t[0].width / 2, columns.At((month - 3) * 4 + 1), 1.5) << month;
        EXPECT_GT(t[0].baseline.y(), kPlot.bottom);
    }
    EXPECT_TRUE(TextsNamed(e, QStringLiteral(" 2 ")).empty());
    EXPECT_TRUE(TextsNamed(e, QStringLiteral(" 22 ")).empty());
    const auto caption = TextsNamed(e, QStringLiteral("Age in months"));
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_NEAR(caption[0].baseline.x() + caption[0].width / 2, columns.At(37), 1.5);
    EXPECT_EQ(TextsNamed(e, QStringLiteral("WHO Child Growth Standards")).size(), 1u);
    // ticks below the plot, no vertical grid lines inside it
    int ticks = 0;
    for (const auto& l : e.lines) {
        if (!l.vertical())
            continue;
        const double top = std::min(l.line.y1(), l.line.y2());
        const double bottom = std::max(l.line.y1(), l.line.y2());
        // A tick starts exactly on the plot's bottom edge and goes down. There is one for each
        // month from 3 to 21, which makes the 19 expected below.
        if (top == kPlot.bottom && bottom > kPlot.bottom)
            ++ticks;
        // A grid line would start at the plot's top edge. An upright line that begins lower down,
        // such as a marker, is allowed.
        if (l.line.x1() > kPlot.left && l.line.x1() < kPlot.right) {
            EXPECT_GT(top, kPlot.top + 5) << "a grid line at " << l.line.x1();
        }
    }
    EXPECT_EQ(ticks, 19);
}

// The tile's milestone body on its own rectangles: the row height follows its plot.
TEST(WHOMilestoneDrawing, TileBody)
{
    // The three calls depend on each other: DrawHoriLabel fills in the row height, DrawVertLabel
    // takes it and fills in the column width, and DrawMMData takes that width. Calling them in
    // another order would pass on zeros.
    CWHOGrowthChartMMObj chart;
    chart.SetMatorMilestone(0, 7);
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CQWDraw dc(painter);
    const CQWRect tile(0, 0, 400, 300);
    const CQWRect plot = chart.GetDrawingRect(tile);
    double rowHeight = 0;
    chart.DrawHoriLabel(dc, chart.Style(), tile, plot, rowHeight);
    EXPECT_DOUBLE_EQ(rowHeight, plot.Height() / 13.0);
    double unit = 0;
    chart.DrawVertLabel(dc, chart.Style(), tile, plot, unit, rowHeight);
    EXPECT_DOUBLE_EQ(unit, plot.Width() / 74.0);
    chart.DrawMMData(dc, tile, plot, unit);
    // Painting has to end before the image's pixels are read.
    painter.end();
    // the top row's bar, in the bar colour, inside the tile's plot
    const int y = CWHOGrowthChartMMObj::RowLine(plot, rowHeight, 0) - QWTrunc(rowHeight / 2) + 1;
    bool bar = false;
    for (int x = plot.left; x < plot.right; ++x)
        bar = bar || image.pixelColor(x, y) == QColor(129, 0, 130);
    EXPECT_TRUE(bar);
}

TEST(WHOMilestoneOutput, PrintsToPdfAndSavesBmpAndJpeg)
{
    QTemporaryDir dir;
    CWHOGrowthChartMMObj chart;
    chart.SetMatorMilestone(3, 9.5f);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath(QStringLiteral("mm.pdf"));
    printer.setOutputFileName(pdf);
    EXPECT_TRUE(chart.PrintOnPrinter(printer, CQWRect(0, 0, 100, 100)));
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    chart.SetImageWidth(600);
    chart.SaveToBMP(nullptr, dir.filePath(QStringLiteral("mm.bmp")));
    // 600 * 1020 / 1430 is 427.97, and the height is truncated to 427.
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("mm.bmp"))).size(), QSize(600, 427));
    chart.SaveToJpeg(nullptr, dir.filePath(QStringLiteral("mm.jpg")));
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("mm.jpg"))).size(), QSize(600, 427));
    // The milestone age is set but no visit was added, so the hit test has no point to find.
    EXPECT_EQ(chart.IsADataPosition(300, 200), 0);
}

} // namespace
