// The CDC BMI-for-age chart: its mapping as numbers, its grid and labels on a recording
// device, a few pixels of a rendered image, the person's points, table and hit test.
#include "GrowthChart2TO20BMIObj.h"

#include "CalculateObj.h"
#include "helper_recording.h"

#include <QDate>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Literal concatenation adds no separator, so the macro has to end with one.
const QString kDataFolder = QStringLiteral(NG_TEST_DATA_DIR "standard/");
const CQWRect kDrawing(0, 0, 1000, 1400);

// OLE automation date of a calendar day.
double OleDate(int y, int m, int d)
{
    // 2415019 is the Julian day of 30 December 1899, day 0 of OLE dates; 1 January 1900 therefore
    // gives 2.
    return double(QDate(y, m, d).toJulianDay() - 2415019);
}

// Asks the chart itself for its rectangles, so expected positions follow its layout. GetGraphRect
// comes first because the other three calls divide the page it returns. It is given no size, and
// the tests build a Geometry only after rendering; keep that order.
struct Geometry
{
    CQWRect page, title, plot, left, right;
    double rowHeight = 0, columnWidth = 0;

    explicit Geometry(const CGrowthChart2TO20BMIObj& chart)
    {
        chart.GetGraphRect(page, title);
        chart.GetRealGRect(plot, page);
        chart.GetLeftTopRect(left, page);
        chart.GetRightTopRect(right, page);
        // BMI 10 to 37 in steps of 0.2 makes 27 * 5 = 135 rows; ages 2 to 20 in quarter years make
        // 18 * 4 = 72 columns.
        rowHeight = plot.Height() / 135.0;
        columnWidth = plot.Width() / 72.0;
    }
    // Rows count down from BMI 37, so row r stands at 37 - r / 5: row 50 is BMI 27. Column c
    // stands at 2 + c / 4 years: column 4 is age 3.
    int Row(int r) const { return CQWSteps(plot.top, rowHeight, 134).At(r); }
    int Column(int c) const { return CQWSteps(plot.left, columnWidth, 72).At(c); }
};

bool Near(double a, double b, double tolerance = 1.0)
{
    return std::abs(a - b) <= tolerance;
}

// A colour within one pixel of (x, y).
bool ColourNear(const QImage& image, int x, int y, const QColor& colour)
{
    // The colour must match exactly; only the position has slack, for lines whose rounding may
    // differ by a pixel. Callers keep (x, y) at least one pixel inside the image.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.pixelColor(x + dx, y + dy) == colour)
                return true;
    return false;
}

TEST(BmiMapping, AgeAndValueToPixels)
{
    CGrowthChart2TO20BMIObj chart;
    // The size gives easy numbers: 216 months over 216 pixels is one pixel per month, and 27 BMI
    // units over 54 pixels is two pixels per unit. Age 24.51 is then 0.51 pixels from the left,
    // and BMI 36.745 is 0.51 from the top.
    const CQWRect plot(100, 50, 316, 104); // 216 wide, 54 high
    QPoint p;
    chart.GetCoordinator(p, 24, 37, plot, 1);
    EXPECT_EQ(p, QPoint(100, 50));
    chart.GetCoordinator(p, 240, 10, plot, 1);
    EXPECT_EQ(p, QPoint(316, 104));
    chart.GetCoordinator(p, 240.5, 10, plot, 1); // beyond 240: the right edge
    EXPECT_EQ(p.x(), 316);
    chart.GetCoordinator(p, 24.5, 36.75, plot, 1); // both offsets exactly 0.5: lower pixel
    EXPECT_EQ(p, QPoint(100, 50));
    chart.GetCoordinator(p, 24.51, 36.745, plot, 1); // 0.51: next pixel
    EXPECT_EQ(p, QPoint(101, 51));
    // The age offset of -0.5 becomes 0, so x stays at 100; BMI 40 is 3 units above the top, giving
    // 50 - 6 = 44.
    chart.GetCoordinator(p, 23.5, 40, plot, 1); // negative offsets truncate, y is not clamped
    EXPECT_EQ(p, QPoint(100, 44));
    // A last argument of 0 selects a vertical scale with 197 at the top and 156 units over the
    // height. Ten pixels down is 50 + 10 = 60, while x is still 100 + (60 - 24) = 136.
    chart.GetCoordinator(p, 60, 197 - 156.0 / 54 * 10, plot, 0); // the stature axis
    EXPECT_EQ(p, QPoint(136, 60));
    const CQWRect wide(0, 0, 648, 270);
    // Three pixels per month: half a month before 24 is -1.5, which is cut towards zero to -1, not
    // rounded down to -2.
    chart.GetCoordinator(p, 23.5, 10, wide, 1);
    EXPECT_EQ(p.x(), -1); // a pixel or so left of the grid edge
}

TEST(BmiGeometry, BandsAndGrid)
{
    CGrowthChart2TO20BMIObj chart;
    // A width of 1730 makes each of the page's 173 parts ten pixels: the side bands take 13 parts
    // each and the plot the remaining 147. Top and bottom pass through unchanged.
    const CQWRect page(0, 100, 1730, 1000);
    CQWRect plot, left, right;
    chart.GetRealGRect(plot, page);
    chart.GetLeftTopRect(left, page);
    chart.GetRightTopRect(right, page);
    EXPECT_EQ(plot, CQWRect(130, 100, 1600, 1000));
    EXPECT_EQ(left, CQWRect(0, 100, 130, 1000));
    EXPECT_EQ(right, CQWRect(1600, 100, 1730, 1000));
}

TEST(BmiTicks, ColumnsRowsAndBandLabelsAsNumbers)
{
    const CQWRect plot(100, 0, 748, 1080); // 9 pixels per column, 8 per row
    const CQWAxisTicks ages = CGrowthChart2TO20BMIObj::AgeTicks(plot);
    ASSERT_EQ(ages.size(), 72u);
    // Indexed directly by the tick kind, so the kinds must have values 0 to 3.
    int count[4] = {};
    QStringList labels;
    for (const auto& t : ages) {
        ++count[t.kind];
        EXPECT_EQ(t.position, 100 + 9 * t.index);
        if (!t.label.isEmpty())
            labels << t.label;
    }
    // The four counts add up to all 72 columns: 36 odd quarter years, 17 whole years from 3 to 19,
    // 18 half years and the right edge.
    EXPECT_EQ(count[CQWTick::Minor], 36);
    EXPECT_EQ(count[CQWTick::Major], 17);
    EXPECT_EQ(count[CQWTick::Short], 18);
    EXPECT_EQ(count[CQWTick::Edge], 1);
    EXPECT_EQ(ages.back().kind, CQWTick::Edge);
    // Ages 3 to 20 are labelled, 18 in all; age 2 lies on the left edge, which is not among these
    // ticks.
    EXPECT_EQ(labels.size(), 18);
    EXPECT_EQ(labels.front(), QStringLiteral("3"));
    EXPECT_EQ(labels.back(), QStringLiteral("20"));

    const CQWAxisTicks rows = CGrowthChart2TO20BMIObj::RowTicks(0, 1080 / 135.0);
    ASSERT_EQ(rows.size(), 134u);
    // Element i describes row i + 1, so rows[4] is row 5, a multiple of five, and rows[133] is row
    // 134.
    EXPECT_EQ(rows[4].kind, CQWTick::Major);
    EXPECT_EQ(rows[5].kind, CQWTick::Minor);
    EXPECT_EQ(rows[133].position, 134 * 8);

    const CQWAxisTicks left = CGrowthChart2TO20BMIObj::BandTicks(0, 8, true);
    const CQWAxisTicks right = CGrowthChart2TO20BMIObj::BandTicks(0, 8, false);
    // left[44] is row 45, where the left band carries its caption instead of a number. left[49] is
    // row 50, so 37 - 50 / 5 = 27, and left[124] is row 125, so 12. Row 130 would be 11 and stays
    // blank.
    EXPECT_EQ(left[44].label, QString());
    EXPECT_EQ(left[49].label, QStringLiteral("27"));
    EXPECT_EQ(left[124].label, QStringLiteral("12"));
    EXPECT_EQ(left[129].label, QString());
    EXPECT_EQ(right[9].label, QStringLiteral("35"));
    EXPECT_EQ(right[1].kind, CQWTick::Short);
}

class BmiDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        chart.SetGender(1);
        chart.SetUnit(0, 0); // cm and kg
    }
    RecordingEngine& Record()
    {
        // The device is a member so that the returned engine outlives this call. Recording again
        // replaces the device and leaves earlier references dangling. kDrawing starts at (0, 0),
        // so its right and bottom serve as width and height.
        device = std::make_unique<RecordingDevice>(kDrawing.right, kDrawing.bottom);
        chart.Render(*device, kDrawing);
        return device->engine();
    }
    CGrowthChart2TO20BMIObj chart;
    std::unique_ptr<RecordingDevice> device;
};

TEST_F(BmiDrawing, GridRowsColumnsAndTicks)
{
    const RecordingEngine& e = Record();
    const Geometry g(chart);
    const QColor line(100, 100, 255), light(207, 216, 243);
    int lightRows = 0, lineRows = 0, lightColumns = 0, lineColumns = 0, ticks = 0, bandRows = 0, bandTicks = 0;
    for (const auto& l : e.lines) {
        // Sorting the ends makes the checks independent of the direction in which a line was
        // drawn.
        const double x0 = std::min(l.line.x1(), l.line.x2()), x1 = std::max(l.line.x1(), l.line.x2());
        const double y0 = std::min(l.line.y1(), l.line.y2()), y1 = std::max(l.line.y1(), l.line.y2());
        // Whatever is not light counts as a main line, which is why the frame's top and bottom
        // join the 26 fifth rows.
        if (l.horizontal() && x0 == g.plot.left && x1 == g.plot.right)
            (l.color == light ? lightRows : lineRows) += 1;
        // The strict limits on x leave out the frame's sides, so only the inner columns are
        // counted.
        if (l.vertical() && y0 == g.plot.top && y1 == g.plot.bottom && x0 > g.plot.left && x0 < g.plot.right)
            (l.color == light ? lightColumns : lineColumns) += 1;
        if (l.vertical() && y1 == g.plot.bottom && y0 == g.plot.bottom - 4)
            ++ticks;
        if (l.horizontal() && ((x0 == g.left.left && x1 == g.left.right) || (x0 == g.right.left && x1 == g.right.right)))
            ++bandRows;
        // Short ticks are four pixels long and end at the right side of their band, in the left
        // band as well as the right one.
        if (l.horizontal() && x1 - x0 == 4 && (x1 == g.left.right || x1 == g.right.right))
            ++bandTicks;
    }
    EXPECT_EQ(lightRows, 108);     // rows 1..134 not a multiple of 5
    EXPECT_EQ(lineRows, 26 + 2);   // every fifth row, and the frame's top and bottom
    EXPECT_EQ(lightColumns, 36);   // odd quarter years
    EXPECT_EQ(lineColumns, 17);    // whole years 3 .. 19 (the frame stands at 20)
    EXPECT_EQ(ticks, 18);          // half years
    EXPECT_EQ(bandRows, 2 * (26 + 2));
    EXPECT_EQ(bandTicks, 2 * 108);
}

TEST_F(BmiDrawing, ScaleLabelsStandOnTheirRows)
{
    const RecordingEngine& e = Record();
    const Geometry g(chart);
    // The middle of the text decides, so a label belongs to a band even if its ends come close to
    // the edge.
    const auto inBand = [](const RecordedText& t, const CQWRect& band) {
        const double centre = t.baseline.x() + t.width / 2;
        return centre > band.left && centre < band.right;
    };
    // Gives the baseline of the first match in the band, or -1 if there is none. The band matters
    // because numbers repeat: 12 is also an age below the plot.
    const auto rowOfLabel = [&](const QString& text, const CQWRect& band) -> double {
        for (const auto& t : TextsNamed(e, text))
            if (inBand(t, band))
                return t.baseline.y();
        return -1;
    };
    // Left: 27 at row 50 down to 12 at row 125; right: 35 at row 10 down to 12.
    for (int r = 10; r <= 125; r += 5) {
        const QString label = QString::number(37 - r / 5);
        const double y = rowOfLabel(label, g.right);
        // A missing label gives -1 and fails here. The baseline has to lie below its row line, by
        // less than two and a half rows.
        ASSERT_GT(y, g.Row(r)) << label.toStdString();
        EXPECT_LT(y, g.Row(r) + g.rowHeight * 5 / 2) << label.toStdString();
        if (r >= 50) {
            EXPECT_TRUE(Near(rowOfLabel(label, g.left), y)) << label.toStdString();
        } else {
            // Above row 50 the left band has no numbers, so -1 is the expected answer.
            EXPECT_EQ(rowOfLabel(label, g.left), -1) << label.toStdString();
        }
    }
    // The captions: BMI on rows 45 (left) and 5 (right); kg/m^2 on row 133 of both.
    EXPECT_GT(rowOfLabel(QStringLiteral("BMI"), g.left), g.Row(45));
    EXPECT_LT(rowOfLabel(QStringLiteral("BMI"), g.left), g.Row(46) + g.rowHeight * 2);
    EXPECT_GT(rowOfLabel(QStringLiteral("BMI"), g.right), g.Row(5));
    EXPECT_LT(rowOfLabel(QStringLiteral("BMI"), g.right), g.Row(6) + g.rowHeight * 2);
    EXPECT_TRUE(Near(rowOfLabel(QStringLiteral("kg/m^2"), g.left), rowOfLabel(QStringLiteral("kg/m^2"), g.right)));

    // Ages 2 .. 20 centred below their columns.
    for (int year = 2; year <= 20; ++year) {
        // Age 2 is the plot's left edge; age 20 gives column (20 - 2) * 4 = 72, the right edge.
        const int x = year == 2 ? g.plot.left : g.Column((year - 2) * 4);
        bool found = false;
        for (const auto& t : TextsNamed(e, QString::number(year)))
            if (t.baseline.y() > g.plot.bottom && Near(t.baseline.x() + t.width / 2, x, 1.5))
                found = true;
        EXPECT_TRUE(found) << year;
    }
    ASSERT_EQ(TextsNamed(e, QStringLiteral("AGE (YEARS)")).size(), 1u);
    const auto age = TextsNamed(e, QStringLiteral("AGE (YEARS)")).front();
    // The caption is right-aligned: its end, not its start or middle, meets column 43.
    EXPECT_TRUE(Near(age.baseline.x() + age.width, g.Column(43), 1.5));
    EXPECT_EQ(TextsNamed(e, QStringLiteral("2 to 20 years: Boys")).size(), 1u);
    EXPECT_EQ(TextsNamed(e, QStringLiteral("Body mass index-for-age")).size(), 1u);
    EXPECT_EQ(TextsNamed(e, QStringLiteral("Data Source: CDC, published May 30, 2000 (modified 11/21/00).")).size(),
              1u);
    EXPECT_EQ(TextsNamed(e, QStringLiteral("Stature(cm)")).size(), 1u);
    EXPECT_EQ(TextsNamed(e, QStringLiteral("Weight(kg)")).size(), 1u);
}

TEST_F(BmiDrawing, GirlsTitleAndColoursForAnySexButOne)
{
    chart.SetGender(0);
    const RecordingEngine& e = Record();
    EXPECT_EQ(TextsNamed(e, QStringLiteral("2 to 20 years: Girls")).size(), 1u);
    EXPECT_EQ(TextsNamed(e, QStringLiteral("2 to 20 years: Girls")).front().color, QColor(255, 100, 100));
}

TEST_F(BmiDrawing, CurvesFromTheGraphFileWithTheirLabelsAt225AndAHalf)
{
    // The folder has to be set before loading, and the curves loaded before Record(), or there is
    // nothing to draw.
    chart.SetDataPath(kDataFolder);
    chart.LoadStandarCurveData();
    ASSERT_EQ(chart.CurveRows().GetSize(), 219);
    const RecordingEngine& e = Record();
    const Geometry g(chart);
    const QColor standard(0, 0, 255);
    int curveLines = 0;
    double rightmost = 0;
    for (const auto& l : e.lines)
        if (l.color == standard) {
            ++curveLines;
            rightmost = std::max({rightmost, l.line.x1(), l.line.x2()});
        }
    // Nine curves through 219 rows give 218 segments each, because the recording engine splits
    // polylines into single lines.
    EXPECT_EQ(curveLines, 9 * 218);
    EXPECT_EQ(rightmost, g.plot.right); // the 240.5 row is drawn at the right edge

    const _TAGqwbmidata* labelRow = nullptr;
    // An exact comparison works because 225.5 has an exact binary form.
    for (int i = 0; i < chart.CurveRows().GetSize(); ++i)
        if (chart.CurveRows().GetAt(i)->data[0] == 225.5)
            labelRow = chart.CurveRows().GetAt(i);
    ASSERT_NE(labelRow, nullptr);
    QPoint p;
    // data[0] is the age in months and data[6] the value of the curve labelled 85.
    chart.GetCoordinator(p, 225.5, labelRow->data[6], g.plot, 1);
    const auto labels = TextsNamed(e, QStringLiteral("85"));
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_TRUE(Near(labels[0].baseline.x() + labels[0].width, p.x(), 1.5)); // ends at the point
}

TEST_F(BmiDrawing, PointsTableAndHitTest)
{
    // The order of these calls fixes the indices 0 to 5 that the expected table entries refer to.
    // A measurement of -1 means it was not taken. The age limits are inclusive at 23.5 and 240.
    chart.AddDataWithComments(240, 60, 180, -1, OleDate(2020, 5, 1), QStringLiteral("last"));
    chart.AddData(240.5f, 60, 180, -1, OleDate(2020, 6, 1)); // beyond: neither plotted nor listed
    chart.AddData(23.5f, 12, 85, -1, OleDate(2002, 1, 15));
    chart.AddData(23.4f, 12, 85, -1, OleDate(2002, 1, 10)); // before: neither
    chart.AddData(100, 30, -1, -1, OleDate(2008, 3, 3));    // no height: listed, not plotted
    chart.AddData(120, 80, 140, -1, OleDate(2010, 3, 3));   // BMI 40.8: on the top edge
    EXPECT_EQ(chart.TableEntries(), (std::vector<int>{0, 2, 4, 5}));

    const RecordingEngine& e = Record();
    const Geometry g(chart);
    // Entries 0, 2 and 5 are plotted, in that order; entry 4 has no height and so no BMI.
    // ellipses[2] is therefore the one with 80 / 1.4^2 = 40.8, held at the top edge.
    ASSERT_EQ(e.ellipses.size(), 3u);
    // Half the width of a point's marker in pixels; the hit square reaches equally far.
    const int s = 4;
    EXPECT_TRUE(Near(e.ellipses[0].rect.center().x(), g.plot.right));
    EXPECT_TRUE(Near(e.ellipses[0].rect.width(), 2 * s));
    EXPECT_TRUE(Near(e.ellipses[2].rect.center().y(), g.plot.top));
    EXPECT_EQ(e.ellipses[0].brush, QColor(Qt::black));

    EXPECT_EQ(TextsNamed(e, QStringLiteral("05/01/2020")).size(), 1u);
    EXPECT_EQ(TextsNamed(e, QStringLiteral("06/01/2020")).size(), 0u);
    EXPECT_EQ(TextsNamed(e, QStringLiteral("01/10/2002")).size(), 0u);
    EXPECT_EQ(TextsNamed(e, QStringLiteral("8.33")).size(), 1u);    // 100 months in years
    EXPECT_EQ(TextsNamed(e, QStringLiteral("30.00")).size(), 1u);   // its weight, no BMI
    EXPECT_EQ(TextsNamed(e, QStringLiteral("18.52")).size(), 1u);   // 60 / 1.8^2
    EXPECT_EQ(TextsNamed(e, QStringLiteral("last")).size(), 1u);
    EXPECT_EQ(TextsNamed(e, QStringLiteral("BMI*")).size(), 1u);

    // The hit test needs a calculator; the square's right and bottom edges lie outside.
    QPoint p;
    chart.GetCoordinator(p, 23.5, 12 / (0.85 * 0.85), g.plot, 1);
    // At this stage no calculator is set, so even the exact centre of a point is no hit.
    EXPECT_EQ(chart.IsADataPosition(p.x(), p.y()), 0);
    CalculateObj calc;
    calc.SetDataPath(kDataFolder);
    chart.SetCalculateObj(&calc);
    EXPECT_EQ(chart.IsADataPosition(p.x(), p.y()), 1);
    // With s = 4 the square runs from p - 4, included, to p + 4, excluded.
    EXPECT_EQ(chart.IsADataPosition(p.x() - s, p.y() - s), 1);
    EXPECT_EQ(chart.IsADataPosition(p.x() + s, p.y()), 0);
    EXPECT_EQ(chart.IsADataPosition(p.x(), p.y() + s), 0);
    chart.GetCoordinator(p, 120, 80 / (1.4 * 1.4), g.plot, 1); // clamped to the top edge
    EXPECT_EQ(chart.IsADataPosition(p.x(), g.plot.top), 1);
    // GetCoordinator does not clamp y: 40.8 is 3.8 units, about 19 rows, above the plot. The hit
    // square follows the marker on the top edge, so the unclamped position misses.
    EXPECT_EQ(chart.IsADataPosition(p.x(), p.y()), 0);
}

TEST_F(BmiDrawing, TableListsTheFirstThirteenInRange)
{
    // Entry i is dated January i + 1, so the thirteenth and last one listed, index 12, shows
    // January 13 and January 14 must be absent. The limit holds for the table alone, not for the
    // points.
    for (int i = 0; i < 20; ++i)
        chart.AddData(30 + i, 15, 95, -1, OleDate(2003, 1, 1 + i));
    const auto entries = chart.TableEntries();
    ASSERT_EQ(entries.size(), 13u);
    EXPECT_EQ(entries.front(), 0);
    EXPECT_EQ(entries.back(), 12);
    const RecordingEngine& e = Record();
    EXPECT_EQ(TextsNamed(e, QStringLiteral("01/13/2003")).size(), 1u);
    EXPECT_EQ(TextsNamed(e, QStringLiteral("01/14/2003")).size(), 0u);
    EXPECT_EQ(e.ellipses.size(), 20u); // every one is plotted
}

TEST_F(BmiDrawing, PercentileTextsAboveThePoints)
{
    CalculateObj calc;
    calc.SetDataPath(kDataFolder);
    chart.SetCalculateObj(&calc);
    chart.SetShowPercentileFlag(1);
    chart.SetConnDataFlag(1);
    chart.AddData(60, 18, 108, -1, OleDate(2010, 1, 1));
    chart.AddData(120, 32, 138, -1, OleDate(2015, 1, 1));
    // Taken from the same calculator the chart uses, with BMI 18 / 1.08^2 = 15.43 and sex 1 as in
    // SetUp. The test thus checks the text's format and place, not the percentile itself.
    const double expected = calc.GetBMIPercentileForAge(18 / (1.08 * 1.08), 60, 1);
    ASSERT_GT(expected, 0);
    const RecordingEngine& e = Record();
    const auto texts = TextsNamed(e, QString::number(expected, 'f', 2));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].color, QColor(Qt::black));
    const Geometry g(chart);
    QPoint p;
    chart.GetCoordinator(p, 60, 18 / (1.08 * 1.08), g.plot, 1);
    EXPECT_TRUE(Near(texts[0].baseline.x(), p.x(), 1.5));
    // Device y grows downwards, so above means smaller.
    EXPECT_LT(texts[0].baseline.y(), p.y());
    int joins = 0;
    for (const auto& l : e.lines)
        if (l.color == QColor(Qt::black))
            ++joins;
    // Two points need one joining line; it is the only black line in the drawing.
    EXPECT_EQ(joins, 1);
}

TEST(BmiPixels, GridTableCurvesAndPointsOnAnImage)
{
    CGrowthChart2TO20BMIObj chart;
    chart.SetGender(1);
    chart.SetDataPath(kDataFolder);
    chart.LoadStandarCurveData();
    chart.AddData(120, 35, 140, -1, 40000);
    QImage image(kDrawing.right, kDrawing.bottom, QImage::Format_RGB32);
    // A new QImage has undefined contents, and the checks below expect white between the lines.
    image.fill(Qt::white);
    chart.Render(image, kDrawing);
    const Geometry g(chart);
    const QColor line(100, 100, 255), light(207, 216, 243), standard(0, 0, 255);

    // Right of the table and away from the curves (BMI 14 to 15 at 18 to 19 years).
    const int x = (g.Column(66) + g.Column(67)) / 2;
    // Row 110 is BMI 15, a multiple of five and so a main line; row 111 is a light one.
    EXPECT_TRUE(ColourNear(image, x, g.Row(110), line));
    EXPECT_TRUE(ColourNear(image, x, g.Row(111), light));
    EXPECT_EQ(image.pixelColor(x, (g.Row(111) + g.Row(112)) / 2), QColor(Qt::white));
    // Column 68 is age 19, a whole year; column 69 is a quarter year later and light. Sampling
    // between two rows avoids the horizontal lines.
    EXPECT_TRUE(ColourNear(image, g.Column(68), (g.Row(111) + g.Row(112)) / 2, line));
    EXPECT_TRUE(ColourNear(image, g.Column(69), (g.Row(111) + g.Row(112)) / 2, light));

    // The table covers the grid: row 25 is white inside it, line-coloured right of it.
    const int tableRight = int(g.page.left + int(g.page.Width() * 13.0 / 173) + 48 * g.columnWidth);
    EXPECT_EQ(image.pixelColor(tableRight - 5, g.Row(25)), QColor(Qt::white));
    EXPECT_TRUE(ColourNear(image, tableRight + 5, g.Row(25), line));
    EXPECT_TRUE(ColourNear(image, tableRight, g.Row(20), line)); // its frame

    // The 50th percentile at 15.5 years and the person's point.
    const _TAGqwbmidata* row = nullptr;
    for (int i = 0; i < chart.CurveRows().GetSize(); ++i)
        if (chart.CurveRows().GetAt(i)->data[0] == 186.5)
            row = chart.CurveRows().GetAt(i);
    ASSERT_NE(row, nullptr);
    QPoint p;
    // data[4] is the 50th percentile, at 186.5 months, about 15.5 years.
    chart.GetCoordinator(p, 186.5, row->data[4], g.plot, 1);
    EXPECT_TRUE(ColourNear(image, p.x(), p.y(), standard));
    chart.GetCoordinator(p, 120, 35 / (1.4 * 1.4), g.plot, 1);
    EXPECT_EQ(image.pixelColor(p), QColor(Qt::black));
    // Three pixels from the centre is still inside a marker of radius 4, so this shows that the
    // marker is filled.
    EXPECT_EQ(image.pixelColor(p.x() + 3, p.y()), QColor(Qt::black));
}

} // namespace
