// The WHO short-range infant charts (birth to 13 weeks, 6 months, 2 years) and the 5-to-19-year
// charts: their files and titles, how much of a file they keep and draw, mappings at the edges,
// the measurement windows, value axes in their three row orders with short lines, the month
// axes from 5 years, the taller 13-week head-circumference plot, curve ends and label offsets,
// and the hit test of a tile.
#include "WHOCalculateObj.h"
#include "WHOGrowthChartBTOA519Obj.h"
#include "WHOGrowthChartHCTOA013Obj.h"
#include "WHOGrowthChartHCTOA02Obj.h"
#include "WHOGrowthChartHTOA013Obj.h"
#include "WHOGrowthChartHTOA02Obj.h"
#include "WHOGrowthChartHTOA06Obj.h"
#include "WHOGrowthChartHTOA519Obj.h"
#include "WHOGrowthChartWTOA013Obj.h"
#include "WHOGrowthChartWTOA02Obj.h"
#include "WHOGrowthChartWTOA06Obj.h"
#include "WHOGrowthChartWTOA510Obj.h"

#include "WHOCurveChartFixtures.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace whotest;

// Builds a fresh chart from its number, so the tables below can name a chart by an int. Numbers
// below 20 are the charts that start at 5 years, the rest the infant charts, and some tests choose
// their sample data by that limit. The callers use the result without a check, so a new chart
// needs a case here before its number appears in a table.
std::unique_ptr<CWHOGrowthCurveChartObj> MakeChart(int id)
{
    switch (id) {
    case 16: return std::make_unique<CWHOGrowthChartWTOA510Obj>();
    case 17: return std::make_unique<CWHOGrowthChartHTOA519Obj>();
    case 18: return std::make_unique<CWHOGrowthChartBTOA519Obj>();
    case 23: return std::make_unique<CWHOGrowthChartWTOA013Obj>();
    case 24: return std::make_unique<CWHOGrowthChartWTOA06Obj>();
    case 25: return std::make_unique<CWHOGrowthChartWTOA02Obj>();
    case 26: return std::make_unique<CWHOGrowthChartHTOA013Obj>();
    case 27: return std::make_unique<CWHOGrowthChartHTOA06Obj>();
    case 28: return std::make_unique<CWHOGrowthChartHTOA02Obj>();
    case 29: return std::make_unique<CWHOGrowthChartHCTOA013Obj>();
    case 30: return std::make_unique<CWHOGrowthChartHCTOA02Obj>();
    }
    return nullptr;
}

// The charts that the tests at the end of the file run through. Each number must have a case in
// MakeChart, and one left out here is skipped by those tests without notice.
const int kChartIds[] = {16, 17, 18, 23, 24, 25, 26, 27, 28, 29, 30};

// The middle of an unturned text: the baseline starts at its left end. For a turned caption the
// width runs along y, so the tests work that out themselves.
double CentreX(const RecordedText& t)
{
    return t.baseline.x() + t.width / 2;
}

// ------------------------------------------------------------------ files and titles

struct FileCase
{
    int id;
    const char* boysFile;
    const char* girlsFile;
    const char* boysTitle;
    // Days for the infant charts and months for the charts from 5 years, as in the files
    // themselves.
    double firstX; // of the generated file
    double lastX;  // of the rows the chart keeps
};

class WHORangeFiles : public ::testing::TestWithParam<FileCase>
{
};

TEST_P(WHORangeFiles, NamesTitlesAndTheRowsKept)
{
    const FileCase& c = GetParam();
    auto chart = MakeChart(c.id);
    chart->SetDataPath(kStandard);
    EXPECT_EQ(chart->CurveFilePath(1), kStandard + QString::fromLatin1(c.boysFile));
    EXPECT_EQ(chart->CurveFilePath(2), kStandard + QString::fromLatin1(c.girlsFile));
    const QString boys = QString::fromLatin1(c.boysTitle);
    EXPECT_EQ(chart->Description().boysTitle, boys);
    QString girls = boys;
    // replace changes the copy in place, and boys stays as it was. Only the capitalised word
    // differs between the two titles.
    EXPECT_EQ(chart->Description().girlsTitle, girls.replace(QStringLiteral("BOYS"), QStringLiteral("GIRLS")));
    // The same chart loads twice, so the second load has to replace the rows of the first;
    // appended rows would double the count.
    for (long sex : {1L, 2L}) {
        chart->SetGender(sex);
        chart->LoadStandarCurveData();
        const CBMIDataList& rows = chart->CurveRows();
        SCOPED_TRACE(sex);
        // The files have one row per day or month without gaps, so the count follows from the
        // ends: 0 to 91 gives 92 rows and 60 to 228 gives 169. It is an ASSERT because the first
        // and last rows are read next.
        ASSERT_EQ(rows.GetSize(), int(c.lastX - c.firstX) + 1);
        EXPECT_EQ(rows.GetAt(0)->data[0], c.firstX);
        EXPECT_EQ(rows.GetAt(rows.GetSize() - 1)->data[0], c.lastX);
    }
}

// Charts 23 and 24 name the same file but keep rows up to day 91 and day 183, and so do 26 and 27.
// The shorter range therefore comes from the chart's own bound and not from the end of the file.
INSTANTIATE_TEST_SUITE_P(
    Charts, WHORangeFiles,
    ::testing::Values(
        FileCase{23, "Wfa_boys_p_exp06.txt", "Wfa_girls_p_exp06.txt", "Weight-for-age BOYS\nBirth to 13 weeks (percentiles)", 0, 91},
        FileCase{24, "Wfa_boys_p_exp06.txt", "Wfa_girls_p_exp06.txt", "Weight-for-age BOYS\nBirth to 6 months (percentiles)", 0, 183},
        FileCase{25, "Wfa_boys_p_exp02.txt", "Wfa_girls_p_exp02.txt", "Weight-for-age BOYS\nBirth to 2 years (percentiles)", 0, 730},
        FileCase{26, "lhfa_boys_p_exp06.txt", "lhfa_girls_p_exp06.txt", "Length-for-age BOYS\nBirth to 13 weeks (percentiles)", 0, 91},
        FileCase{27, "lhfa_boys_p_exp06.txt", "lhfa_girls_p_exp06.txt", "Height-for-age BOYS\nBirth to 6 months (percentiles)", 0, 183},
        FileCase{28, "lhfa_boys_p_exp02.txt", "lhfa_girls_p_exp02.txt", "Height-for-age BOYS\nBirth to 2 years (percentiles)", 0, 730},
        FileCase{29, "Hcfa_boys_p_exp013.txt", "Hcfa_girls_p_exp013.txt",
                 "Head circumference-for-age BOYS\nBirth to 13 weeks (percentiles)", 0, 91},
        FileCase{30, "Hcfa_boys_p_exp02.txt", "Hcfa_girls_p_exp02.txt",
                 "Head circumference-for-age BOYS\nBirth to 2 years (percentiles)", 0, 730},
        FileCase{16, "wfa_boys_p_5_10_exp.txt", "wfa_girls_p_5_10_exp.txt", "Weight-for-age BOYS\n5 to 10 years (percentiles)", 60, 120},
        FileCase{17, "hfa_boys_p_5_19_exp.txt", "hfa_girls_p_5_19_exp.txt", "Height-for-age BOYS\n5 to 19 years (percentiles)", 60, 228},
        FileCase{18, "Bfa_boys_p_5_19_exp.txt", "Bfa_girls_p_5_19_exp.txt", "BMI-for-age BOYS\n5 to 19 years (percentiles)", 60, 228}),
    [](const auto& info) { return std::to_string(info.param.id); });

// ------------------------------------------------------------------ rows read and rows drawn

struct CutoffCase
{
    const char* name;
    int id;
    // Two limits act one after the other: the loader decides which rows are kept, and the painter
    // decides which of the kept rows are drawn.
    int rowsRead;
    int rowsDrawn;
};

class WHORangeCutoffs : public ::testing::TestWithParam<CutoffCase>
{
};

// The fixture files hold rows beyond each chart's bound (and one coming back below it after a
// row beyond 91.5 days): the 13-week charts stop reading there, every chart stops drawing at
// the end of its axis, and no curve leaves the data rectangle.
TEST_P(WHORangeCutoffs, ReadToTheLoadBoundDrawnToTheAxisEnd)
{
    const CutoffCase& c = GetParam();
    auto chart = MakeChart(c.id);
    chart->SetDataPath(kFixtures + QStringLiteral("charts/"));
    chart->LoadStandarCurveData();
    ASSERT_EQ(chart->CurveRows().GetSize(), c.rowsRead);
    // Building the Recorded object draws the chart, so the data rectangle and the lines are read
    // after this point.
    const Recorded r(*chart);
    const auto curves = r.LinesOf(QColor(0, 0, 255));
    const int perRow = int(chart->RoadDesc().curves[0].percentiles.size());
    // A curve through n rows is made of n - 1 lines. Chart 18 has seven curves and draws 3 of its
    // rows, which makes 7 * 2 = 14 lines.
    EXPECT_EQ(int(curves.size()), perRow * (c.rowsDrawn - 1));
    const CQWRect data = chart->GetDataRect();
    for (const auto& l : curves) {
        // The ends of a line may come in either order, so the smaller and the larger x are taken
        // before they are compared with the edges.
        EXPECT_GE(std::min(l.line.x1(), l.line.x2()), data.left);
        EXPECT_LE(std::max(l.line.x1(), l.line.x2()), data.right);
    }
}

// In the first three cases both numbers are equal, so no loaded row is dropped in drawing. In the
// others the painter stops earlier than the loader: chart 16 keeps 4 rows and draws the 2 that lie
// on its axis from 60 to 120 months.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, WHORangeCutoffs,
    ::testing::Values(CutoffCase{"WeightThirteenWeeksKeeps91Point5", 23, 4, 4},
                      CutoffCase{"WeightSixMonthsReadsTheWholeFile", 24, 7, 7},
                      CutoffCase{"LengthThirteenWeeksKeeps91Point5", 26, 4, 4},
                      CutoffCase{"HeadThirteenWeeksStopsAtDay91", 29, 5, 3},
                      CutoffCase{"HeadTwoYearsStopsAtDay730", 30, 4, 3},
                      CutoffCase{"WeightFiveToTenFrom60To120", 16, 4, 2},
                      CutoffCase{"HeightFiveToNineteenStopsAt228", 17, 5, 3},
                      CutoffCase{"BmiFiveToNineteenStopsAt228", 18, 4, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ mapping

class WHORangeMapping : public ::testing::TestWithParam<MappingCase>
{
};

// A data rectangle 600 x 300 at (100, 50).
TEST_P(WHORangeMapping, ValueAtXInTheDataRectangle)
{
    const MappingCase& c = GetParam();
    auto chart = MakeChart(c.id);
    EXPECT_EQ(MappedPoint(*chart, c), c.expected);
}

// Each case gives the chart, the sex, the age, the value and the expected pixel, in a rectangle
// from x 100 to 700 and y 50 to 350. The 13-week axis is 95 days long, so day 47.5 is at 400, and
// its weights run from 1.4 to 10.6, so 6 is halfway at 200. Values outside the range are held on
// the edge: the girls' 2-year scale ends at 15.6, and 16.6 lands on the same line. Ages are held
// only on the right: 50 months on the axis from 60 gives 100 - 100 = 0, left of the rectangle.
INSTANTIATE_TEST_SUITE_P(
    Edges, WHORangeMapping,
    ::testing::Values(
        MappingCase{"ThirteenWeeksTopLeft", 23, 1, 0, 10.6, {100, 50}},
        MappingCase{"ThirteenWeeksAxisEnd", 23, 2, 95, 1.4, {700, 350}},
        MappingCase{"ThirteenWeeksHalfWay", 23, 1, 47.5, 6, {400, 200}},
        MappingCase{"ThirteenWeeksBeyondIsHeld", 23, 1, 120, 12, {700, 50}},
        MappingCase{"SixMonthsHalfWay", 24, 1, 95, 6, {400, 200}},
        MappingCase{"TwoYearsBoyTop", 25, 1, 760.94, 16.6, {700, 50}},
        MappingCase{"TwoYearsGirlTopIsAKiloLower", 25, 2, 380.47, 15.6, {400, 50}},
        MappingCase{"TwoYearsGirlHeldAtHerTop", 25, 2, 0, 16.6, {100, 50}},
        MappingCase{"LengthTwoYearsMiddle", 28, 1, 380.47, 70, {400, 200}},
        MappingCase{"LengthThirteenWeeksBottom", 26, 1, 0, 45, {100, 350}},
        MappingCase{"HeadThirteenWeeksBoy", 29, 1, 0, 37.5, {100, 200}},
        MappingCase{"HeadThirteenWeeksGirlTop", 29, 2, 0, 42.5, {100, 50}},
        MappingCase{"HeadThirteenWeeksGirlBottom", 29, 2, 0, 31, {100, 350}},
        MappingCase{"HeadTwoYearsGirlBelowHerRange", 30, 2, 0, 30, {100, 350}},
        MappingCase{"WeightFiveYearsOnTheLeftEdge", 16, 1, 60, 62, {100, 50}},
        MappingCase{"WeightSevenAndAHalfYears", 16, 1, 90, 37, {400, 200}},
        MappingCase{"WeightTenYearsOnTheRightEdge", 16, 1, 120, 12, {700, 350}},
        MappingCase{"WeightBeyondTenYearsIsHeld", 16, 1, 130, 12, {700, 350}},
        MappingCase{"WeightBeforeFiveYearsIsNotHeld", 16, 1, 50, 37, {0, 200}},
        MappingCase{"HeightMiddle", 17, 2, 144, 145, {400, 200}},
        MappingCase{"HeightOf205OnTheTop", 17, 1, 228, 205, {700, 50}},
        MappingCase{"BmiOf8OnTheBottom", 18, 1, 60, 8, {100, 350}},
        MappingCase{"BmiMiddle", 18, 2, 144, 24, {400, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ measurement windows

struct PointCase
{
    // A single visit on one chart and the place where its point is expected. A measure of -1 was
    // not taken, and Where::None means that no point may appear.
    const char* name;
    int id;
    long sex;
    float months;
    float weight;
    float height;
    float head;
    Where where;
};

class WHORangePoints : public ::testing::TestWithParam<PointCase>
{
};

TEST_P(WHORangePoints, TakenAndPlacedAsTheChartSays)
{
    const PointCase& c = GetParam();
    auto chart = MakeChart(c.id);
    chart->SetGender(c.sex);
    chart->AddData(c.months, c.weight, c.height, c.head, 0);
    // Drawing places the points, so DrawnPoints and the hit test have something to answer with
    // only from here on.
    const Recorded r(*chart);
    const auto points = chart->DrawnPoints();
    const CQWRect data = chart->GetDataRect();
    if (c.where == Where::None) {
        EXPECT_TRUE(points.empty());
        EXPECT_TRUE(r.engine().ellipses.empty());
        // The hit test gives 0 for no point and otherwise the point's number counted from 1, which
        // is why the single visit below answers with 1.
        EXPECT_EQ(chart->IsADataPosition(data.left, data.top), 0);
        return;
    }
    // The first entry is read below, so the test stops here when the list has another size.
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(r.engine().ellipses.size(), 1u);
    const QPoint p = points[0].centre;
    EXPECT_EQ(chart->IsADataPosition(p.x(), p.y()), 1);
    ExpectPointWhere(p, data, c.where);
}

// Infant ages are turned into days with 30.4375 days a month: 6 months are 182.6 days and still
// within day 183, while 6.02 months are 183.2 and left out. Age and value are treated differently:
// a visit outside the age window is dropped, but a value outside the scale is kept and drawn on
// the edge, as the girl's 16 kg above her top of 15.6. A BMI is weight over height in metres
// squared, so 11.52 kg at 120 cm give 11.52 / 1.44 = 8.
INSTANTIATE_TEST_SUITE_P(
    Windows, WHORangePoints,
    ::testing::Values(
        // 13 weeks: weight and head to day 91, length to day 91.5; 3 months is 91.31 days
        PointCase{"WeightThirteenWeeksAt2Point98Months", 23, 1, 2.98f, 5.5f, -1, -1, Where::Inside},
        PointCase{"WeightThirteenWeeksNotAt3Months", 23, 1, 3, 5.5f, -1, -1, Where::None},
        PointCase{"LengthThirteenWeeksAt3Months", 26, 1, 3, -1, 60, -1, Where::Inside},
        PointCase{"LengthThirteenWeeksNotAt3Point01Months", 26, 1, 3.01f, -1, 60, -1, Where::None},
        PointCase{"HeadThirteenWeeksNotAt3Months", 29, 1, 3, -1, -1, 40, Where::None},
        PointCase{"HeadThirteenWeeksGirl31OnTheTallBottom", 29, 2, 0, -1, -1, 31, Where::BottomEdge},
        PointCase{"WeightSixMonthsAt6Months", 24, 2, 6, 7.3f, -1, -1, Where::Inside},
        PointCase{"WeightSixMonthsNotAt6Point02Months", 24, 2, 6.02f, 7.3f, -1, -1, Where::None},
        PointCase{"LengthSixMonthsAtBirthOnTheLeftEdge", 27, 1, 0, -1, 50, -1, Where::LeftEdge},
        // 2 years: day 730; 24 months is 730.5 days, 23.98 months 729.9
        PointCase{"WeightTwoYearsAt23Point98Months", 25, 1, 23.98f, 12, -1, -1, Where::Inside},
        PointCase{"WeightTwoYearsNotAt24Months", 25, 1, 24, 12, -1, -1, Where::None},
        PointCase{"LengthTwoYearsAt23Point98Months", 28, 2, 23.98f, -1, 86, -1, Where::Inside},
        PointCase{"LengthTwoYearsNotAt24Months", 28, 2, 24, -1, 86, -1, Where::None},
        PointCase{"HeadTwoYearsAt23Point98Months", 30, 1, 23.98f, -1, -1, 48, Where::Inside},
        PointCase{"HeadTwoYearsNotAt24Months", 30, 1, 24, -1, -1, 48, Where::None},
        PointCase{"WeightTwoYearsGirl16OnHerTop", 25, 2, 12, 16, -1, -1, Where::TopEdge},
        PointCase{"WeightTwoYearsBoy16Inside", 25, 1, 12, 16, -1, -1, Where::Inside},
        // 5 to 10 and 5 to 19 years, by month
        PointCase{"WeightAt60MonthsOnTheLeftEdge", 16, 1, 60, 18, -1, -1, Where::LeftEdge},
        PointCase{"WeightNotAt59Point9Months", 16, 1, 59.9f, 18, -1, -1, Where::None},
        PointCase{"WeightAt120MonthsOnTheRightEdge", 16, 1, 120, 31, -1, -1, Where::RightEdge},
        PointCase{"WeightNotAt120Point1Months", 16, 1, 120.1f, 31, -1, -1, Where::None},
        PointCase{"WeightOfZeroIsNotDrawn", 16, 1, 90, 0, -1, -1, Where::None},
        PointCase{"HeightAt228MonthsOnTheRightEdge", 17, 2, 228, -1, 163, -1, Where::RightEdge},
        PointCase{"HeightNotAt228Point1Months", 17, 2, 228.1f, -1, 163, -1, Where::None},
        PointCase{"HeightOf205OnTheTop", 17, 1, 200, -1, 205, -1, Where::TopEdge},
        PointCase{"BmiNeedsAHeight", 18, 1, 100, 20, 0, -1, Where::None},
        PointCase{"BmiNeedsAWeight", 18, 1, 100, -1, 130, -1, Where::None},
        PointCase{"BmiOf8OnTheBottom", 18, 1, 100, 11.52f, 120, -1, Where::BottomEdge},
        PointCase{"BmiInside", 18, 2, 100, 26, 130, -1, Where::Inside}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ value axes

struct AxisCase
{
    // What the value axis of one chart should look like for one sex. The sex matters because some
    // scales have another top or another number of rows for girls.
    const char* name;
    int id;
    long sex;
    int rows;
    int first; // labels, the edges included where the axis labels them
    int last;
    // Negative, since the labels are listed from the top of the plot downwards.
    int step;
    // The value on whose line the turned caption is centred.
    double captionValue;
    int shortLines;
};

class WHORangeValueAxis : public ::testing::TestWithParam<AxisCase>
{
};

TEST_P(WHORangeValueAxis, RowsLabelsCaptionAndShortLines)
{
    const AxisCase& c = GetParam();
    auto chart = MakeChart(c.id);
    chart->SetGender(c.sex);
    const CWHOValueAxis& axis = chart->Description().valueAxis;
    // The caption's position is worked out from the number of rows, so nothing further is checked
    // when it is wrong.
    ASSERT_EQ(axis.Rows(c.sex), c.rows);
    const Recorded r(*chart);
    const CQWRect plot = chart->GetLayout().plot;

    // each label once on either side of the plot, and no other number there
    std::vector<int> expected;
    // Counts down and includes the last label: 70 to 45 in steps of -5 gives 70, 65, 60, 55, 50
    // and 45.
    for (int v = c.first; v >= c.last; v += c.step)
        expected.push_back(v);
    std::vector<int> drawn;
    for (const auto& t : r.engine().texts) {
        bool isNumber = false;
        const int v = t.text.toInt(&isNumber);
        const double x = CentreX(t);
        // Keeps only the numbers of the left axis. The rotation test drops turned texts, the x
        // test drops what stands inside the plot, such as percentile labels, and the y test drops
        // what is printed further down the page.
        if (isNumber && t.rotation == 0 && x < plot.left - 2 && t.baseline.y() < plot.bottom + 30)
            drawn.push_back(v);
        // On the right each number only has to be one of the expected labels. The list from the
        // left side is compared as a whole, so there the order and the count matter too.
        if (isNumber && t.rotation == 0 && x > plot.right + 2 && t.baseline.y() < plot.bottom + 30) {
            EXPECT_NE(std::find(expected.begin(), expected.end(), v), expected.end()) << v;
        }
    }
    EXPECT_EQ(drawn, expected);

    // the caption, turned, centred on the line of its value
    const CWHOValueRange& range = axis.For(c.sex);
    // The line's number counted from the top. For chart 23 that is (10.6 - 5.8) / 0.2 = 24. The
    // quotient is rounded and not truncated, because these decimals have no exact binary form and
    // the result may fall just below the whole number.
    const int k = int(std::lround((range.hi - c.captionValue) / axis.rowStep));
    // The position is taken from the same stepping class as a line of the plot, so that its
    // rounding to whole pixels is included.
    const int y = CQWSteps(plot.top, double(plot.Height()) / c.rows, c.rows).At(k);
    const auto caption = TextsNamed(r.engine(), axis.caption);
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_NEAR(caption[0].rotation, 90, 0.01);
    // Turned by 90 degrees, the caption runs upwards from its start, so its middle is half its
    // width above the baseline point.
    EXPECT_NEAR(caption[0].baseline.y() - caption[0].width / 2, y, 2);

    // short lines end a 25th of the plot width before its right edge
    const int shortEnd = plot.right - QWTrunc(plot.Width() / 25.0);
    int shortLines = 0;
    // A short line starts on the plot's left edge and ends exactly at shortEnd. Full-width grid
    // lines and the frame end elsewhere and are not counted.
    for (const auto& l : r.engine().lines)
        if (l.horizontal() && std::min(l.line.x1(), l.line.x2()) == plot.left &&
            std::max(l.line.x1(), l.line.x2()) == shortEnd)
            ++shortLines;
    EXPECT_EQ(shortLines, c.shortLines);
}

// Only the 2-year charts, 25, 28 and 30, have short lines. Their number is the number of rows less
// the number of labels: the boys' weight chart has 76 rows and the 15 labels from 16 to 2, which
// leaves 61, and the length chart has 50 rows and 10 labels, which leaves 40. A change to the rows
// or the labels of these charts therefore changes the last number as well.
INSTANTIATE_TEST_SUITE_P(
    Charts, WHORangeValueAxis,
    ::testing::Values(AxisCase{"WeightThirteenWeeks", 23, 1, 46, 10, 2, -1, 5.8, 0},
                      AxisCase{"WeightSixMonthsGirl", 24, 2, 46, 10, 2, -1, 5.8, 0},
                      AxisCase{"WeightTwoYearsBoy", 25, 1, 76, 16, 2, -1, 8.8, 61},
                      AxisCase{"WeightTwoYearsGirl", 25, 2, 71, 15, 2, -1, 8.4, 57},
                      AxisCase{"LengthThirteenWeeks", 26, 2, 28, 70, 45, -5, 58, 0},
                      AxisCase{"LengthSixMonths", 27, 1, 28, 70, 45, -5, 58, 0},
                      // the top edge labelled 95; the bottom edge (45) is the frame's
                      AxisCase{"LengthTwoYears", 28, 1, 50, 95, 50, -5, 70, 40},
                      AxisCase{"HeadThirteenWeeksBoy", 29, 1, 24, 43, 32, -1, 37, 0},
                      AxisCase{"HeadThirteenWeeksGirl", 29, 2, 23, 42, 31, -1, 36.5, 0},
                      AxisCase{"HeadTwoYearsBoy", 30, 1, 41, 52, 32, -1, 41.5, 20},
                      AxisCase{"HeadTwoYearsGirl", 30, 2, 41, 51, 31, -1, 40.5, 20},
                      AxisCase{"WeightFiveToTen", 16, 1, 50, 60, 15, -5, 37, 0},
                      AxisCase{"HeightFiveToNineteen", 17, 2, 110, 200, 90, -10, 145, 0},
                      AxisCase{"BmiFiveToNineteen", 18, 1, 56, 38, 10, -2, 24, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ month axes from 5 years

struct SchoolAxisCase
{
    const char* name;
    int id;
    // Two columns more than the ages need, for the strip on the right that holds the curve labels.
    // From 5 to 10 years there are 60 months, so 62 columns; from 5 to 19 years there are 56
    // quarters, so 58.
    int columns;
    int lastYear;
    int quarterLabels; // each of " 3 ", " 6 ", " 9 "
    int linesInTheStrip;
};

class WHOSchoolAgeAxis : public ::testing::TestWithParam<SchoolAxisCase>
{
};

TEST_P(WHOSchoolAgeAxis, YearsMonthsAndTheLabelStrip)
{
    const SchoolAxisCase& c = GetParam();
    auto chart = MakeChart(c.id);
    const Recorded r(*chart);
    const CQWRect plot = chart->GetLayout().plot;
    EXPECT_DOUBLE_EQ(chart->GetLayout().columnWidth, double(plot.Width()) / c.columns);
    const CQWRect data = chart->GetDataRect();
    // The data rectangle leaves out the last two columns. Their common width is truncated once: on
    // a plot of 1040 pixels with 62 columns it is 33.5, cut to 33, so the data end at 1202.
    EXPECT_EQ(data, CQWRect(plot.left, plot.top, plot.right - QWTrunc(2.0 * plot.Width() / c.columns), plot.bottom));
    std::vector<int> years;
    for (const auto& t : r.engine().texts) {
        bool isNumber = false;
        const int v = t.text.toInt(&isNumber);
        // toInt ignores blanks around a number, so a month label such as " 3 " would pass as a
        // year. The leading blank is what tells the two apart. The limits on y and x leave out the
        // numbers of the value axes.
        if (isNumber && !t.text.startsWith(QLatin1Char(' ')) && t.baseline.y() > plot.bottom + 10 &&
            CentreX(t) >= plot.left - 2 && CentreX(t) <= plot.right + 2)
            years.push_back(v);
    }
    // Both ends are labelled, the year 5 on the left edge and the last year where the label strip
    // begins.
    std::vector<int> expected;
    for (int y = 5; y <= c.lastYear; ++y)
        expected.push_back(y);
    EXPECT_EQ(years, expected);
    for (int q : {3, 6, 9})
        EXPECT_EQ(TextsNamed(r.engine(), QLatin1Char(' ') + QString::number(q) + QLatin1Char(' ')).size(),
                  std::size_t(c.quarterLabels))
            << q;
    EXPECT_EQ(TextsNamed(r.engine(), QStringLiteral("Years")).size(), 1u);
    EXPECT_EQ(TextsNamed(r.engine(), QStringLiteral("month")).size(), 1u);
    EXPECT_EQ(TextsNamed(r.engine(), QStringLiteral("Age (completed months and years)")).size(), 1u);
    EXPECT_EQ(TextsNamed(r.engine(), QStringLiteral("WHO Child Growth Standards")).size(), 1u);

    // full-height lines right of the data rectangle (the frame's right edge among them), and
    // the last year line on its edge
    int inStrip = 0;
    double lastYearLine = 0;
    for (const auto& l : r.engine().lines) {
        // Ticks and other lines that do not reach from the top to the bottom of the plot are
        // passed over.
        if (!l.vertical() || std::min(l.line.y1(), l.line.y2()) != plot.top ||
            std::max(l.line.y1(), l.line.y2()) != plot.bottom)
            continue;
        // The extra pixel keeps a line on the data rectangle's own edge from being counted as part
        // of the strip.
        if (l.line.x1() > data.right + 1 && l.line.x1() <= plot.right)
            ++inStrip;
        // Year lines are told from the other upright lines by their colour, and the one furthest
        // right is the last year.
        if (l.color == QWToQColor(chart->GetLineColor()))
            lastYearLine = std::max(lastYearLine, l.line.x1());
    }
    EXPECT_EQ(inStrip, c.linesInTheStrip);
    // The line and the edge are rounded in different ways. With 62 columns the line belongs at 195
    // + 60 * 16.774 = 1201.45 while the edge is at 1202, so a pixel of difference is allowed.
    EXPECT_NEAR(lastYearLine, data.right, 1);
}

INSTANTIATE_TEST_SUITE_P(Axes, WHOSchoolAgeAxis,
                         ::testing::Values(SchoolAxisCase{"FiveToTen", 16, 62, 10, 5, 3},
                                           SchoolAxisCase{"HeightFiveToNineteen", 17, 58, 19, 14, 1},
                                           SchoolAxisCase{"BmiFiveToNineteen", 18, 58, 19, 14, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ curves, labels, plot

struct CurveEndCase
{
    const char* name;
    int id;
    long sex;
    // The x of the last row drawn, in the unit of the chart's file: days for the infant charts,
    // months from 5 years on.
    double lastX;
    double labelShift; // in axis units
};

class WHORangeCurveEnds : public ::testing::TestWithParam<CurveEndCase>
{
};

// The generated files: the curves end on their axis's last row, and each label stands the
// chart's offset right of its curve's end.
TEST_P(WHORangeCurveEnds, EndOnTheAxisAndLabelledRightOfIt)
{
    const CurveEndCase& c = GetParam();
    auto chart = MakeChart(c.id);
    chart->SetGender(c.sex);
    chart->SetDataPath(kStandard);
    chart->LoadStandarCurveData();
    const Recorded r(*chart);
    const CQWRect data = chart->GetDataRect();
    QPoint end;
    // Only the x of this point is used, so the value 0 does not matter.
    chart->GetCoordinator(end, c.lastX, 0, data);
    const QColor curve = QWToQColor(chart->GetStandardLineColor());
    // The curves are recorded as separate lines, so the end of the curves is the largest x found
    // among all their ends.
    double right = -1;
    for (const auto& l : r.LinesOf(curve))
        right = std::max({right, l.line.x1(), l.line.x2()});
    EXPECT_EQ(right, end.x());

    const CQWCurveSetDesc& set = chart->RoadDesc().curves[0];
    // The offset is counted in columns and then truncated to whole pixels, as in the drawing. One
    // column of the chart from 5 to 10 years is 16.77 pixels, so its labels stand 16 pixels to the
    // right.
    const int shift = QWTrunc(c.labelShift * chart->GetLayout().columnWidth);
    const CBMIDataList& rows = chart->CurveRows();
    // labels and percentiles run in parallel: entry k of percentiles is the place in a row's data
    // that holds the curve named by label k.
    for (int k = 0; k < set.labels.size(); ++k) {
        // the label's text centred the offset right of the curve's end
        QPoint at;
        chart->GetCoordinator(at, c.lastX, rows.GetAt(rows.GetSize() - 1)->data[set.percentiles[std::size_t(k)]], data);
        int found = 0;
        // The same text can occur elsewhere, since 50 is also a value on some axes. So only a text
        // near the expected spot counts, with a tight limit on x and a loose one on y, where the
        // baseline differs from the middle of the text.
        for (const auto& t : TextsNamed(r.engine(), set.labels[k]))
            if (std::abs(CentreX(t) - (at.x() + shift)) <= 1.5 && std::abs(t.baseline.y() - at.y()) < 20)
                ++found;
        EXPECT_EQ(found, 1) << set.labels[k].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Generated, WHORangeCurveEnds,
                         ::testing::Values(CurveEndCase{"WeightThirteenWeeks", 23, 1, 91, 2},
                                           CurveEndCase{"WeightSixMonths", 24, 2, 183, 4},
                                           CurveEndCase{"WeightTwoYears", 25, 1, 730, 0.5},
                                           CurveEndCase{"LengthThirteenWeeks", 26, 2, 91, 2},
                                           CurveEndCase{"LengthSixMonths", 27, 1, 183, 4},
                                           CurveEndCase{"LengthTwoYears", 28, 2, 730, 0.5},
                                           CurveEndCase{"HeadThirteenWeeks", 29, 1, 91, 2},
                                           CurveEndCase{"HeadTwoYears", 30, 2, 730, 0.5},
                                           CurveEndCase{"WeightFiveToTen", 16, 1, 120, 1},
                                           CurveEndCase{"HeightFiveToNineteen", 17, 2, 228, 1},
                                           CurveEndCase{"BmiFiveToNineteen", 18, 1, 228, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The short-range charts map onto the whole plot; the 13-week head chart's plot reaches lower
// by its top band, and its background, axes, points and hit test follow it.
TEST(WHORangePlot, WholePlotAndTheTallerHeadPlot)
{
    // The infant charts except 29, which is checked on its own below. Unlike the charts from 5
    // years, they set no label strip aside, so the data rectangle is the plot itself.
    for (int id : {23, 24, 25, 26, 27, 28, 30}) {
        auto chart = MakeChart(id);
        // The layout and the data rectangle are filled in by drawing, so each chart is drawn once
        // before they are read.
        const Recorded r(*chart);
        EXPECT_EQ(chart->GetLayout().plot, kPlot) << id;
        EXPECT_EQ(chart->GetDataRect(), kPlot) << id;
    }
    CWHOGrowthChartHCTOA013Obj head;
    head.SetGender(2);
    head.AddData(0, -1, -1, 20, 0); // held on the bottom edge
    QImage image(1430, 1020, QImage::Format_RGB32);
    image.fill(Qt::white);
    head.Render(image, kDrawing);
    // The top band is the 46 pixels between the page's top at 141 and the plot's top at 187. The
    // plot grows downwards by the same amount, from 842 to 888.
    const CQWRect tall(195, 187, 1235, 842 + (187 - 141));
    EXPECT_EQ(head.GetLayout().plot, tall);
    EXPECT_EQ(head.GetDataRect(), tall);
    // Two pixels that tell the tall plot from the usual one: 870 would lie below an ordinary plot,
    // and 842 would be on its frame. Both are plain white when the background and the frame have
    // followed the change.
    EXPECT_EQ(image.pixelColor(704, 870), QColor(Qt::white)); // plot, where the others have their frame
    EXPECT_EQ(image.pixelColor(704, 842), QColor(Qt::white));
    const QPoint p = head.DrawnPoints().at(0).centre;
    EXPECT_EQ(p.y(), tall.bottom);
    // One pixel above the centre still counts as a hit, so the hit test uses the lower edge too.
    EXPECT_EQ(head.IsADataPosition(p.x(), p.y() - 1), 1);
}

TEST(WHORangeCurves, SevenCurvesWithPlainLabels)
{
    CWHOGrowthChartBTOA519Obj chart;
    chart.SetDataPath(kStandard);
    chart.LoadStandarCurveData();
    const Recorded r(chart);
    // The rows from month 60 to 228 are 229 - 60 = 169, which makes 168 lines for each of the
    // seven curves.
    EXPECT_EQ(int(r.LinesOf(QColor(0, 0, 255)).size()), 7 * (229 - 60 - 1));
    // These are places in a row's data, where place 0 holds the age, and not percentile values.
    // The BMI chart skips places 6 and 8, while the weight chart takes seven in a row, so the list
    // has to fit the columns of the chart's own file.
    EXPECT_EQ(chart.RoadDesc().curves[0].percentiles, (std::vector<int>{1, 2, 3, 4, 5, 7, 9}));
    CWHOGrowthChartWTOA510Obj weight;
    EXPECT_EQ(weight.RoadDesc().curves[0].percentiles, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(weight.RoadDesc().curves[0].labels,
              (QStringList{QStringLiteral("0.1"), QStringLiteral("3"), QStringLiteral("15"), QStringLiteral("50"),
                           QStringLiteral("85"), QStringLiteral("97"), QStringLiteral("99.9")}));
    CWHOGrowthChartWTOA02Obj infant;
    EXPECT_EQ(infant.RoadDesc().curves[0].labels.size(), 5);
}

// The percentile texts of the 5-to-19-year charts ask the WHO calculator with the age in months.
TEST(WHORangeCurves, PercentileTextsByAgeInMonths)
{
    CWHOGrowthChartHTOA519Obj chart;
    CWHOCalculateObj who;
    who.SetDataPath(kStandard);
    chart.SetWHOCalculateObj(&who);
    chart.SetShowPercentileFlag(1);
    // No sex is set on the chart, and the expected score is asked for sex 1, so the test also
    // relies on a new chart starting as a boy's. The weight and the head are not needed for this
    // chart and stay at -1.
    chart.AddData(150, -1, 150, -1, 0);
    const double expected = who.GetHeightPercentileForAge(150, 150, 1);
    // Makes sure that the calculator found its table and gave a real score before its text is
    // looked for.
    ASSERT_GT(expected, 0);
    const Recorded r(chart);
    // The text shows the score with two decimals, so the expected value is formatted in the same
    // way and must appear once.
    EXPECT_EQ(TextsNamed(r.engine(), QString::number(expected, 'f', 2)).size(), 1u);
}

// A tile draws the 5-to-19-year data painter with its own rectangles: the data rectangle, the
// small markers and the hit test follow the tile.
TEST(WHORangeTile, DataPainterOnATile)
{
    CWHOGrowthChartWTOA510Obj chart;
    chart.AddData(90, 25, 125, -1, 0);
    // Not filled, as the test reads the chart's state after drawing and none of the image's
    // pixels.
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    CQWDraw dc(painter);
    const CQWRect tile(0, 0, 400, 300);
    const CQWRect plot = chart.GetDrawingRect(tile);
    // The painter is called on its own, without the axes that would otherwise work out the column
    // width, so the test supplies it: 60 months and the two columns of the label strip.
    const double unit = plot.Width() / 62.0;
    chart.DrawWeightData(dc, chart.Style(), tile, plot, unit);
    // The same rule as on the full page, with the two columns taken from the tile's plot.
    EXPECT_EQ(chart.GetDataRect(), CQWRect(plot.left, plot.top, plot.right - QWTrunc(2 * unit), plot.bottom));
    EXPECT_EQ(chart.GetLayout().pointSize, 2);
    const QPoint p = chart.DrawnPoints().at(0).centre;
    // 90 months are 30 after the left edge at 60, on an axis of 60 months, so the point is halfway
    // across the data rectangle and not across the plot.
    EXPECT_EQ(p.x(), plot.left + QWRoundPixel(30 * (chart.GetDataRect().Width()) / 60.0));
    EXPECT_EQ(chart.IsADataPosition(p.x(), p.y()), 1);
    // With the small marker two pixels to the side is already a miss, while the centre is a hit.
    EXPECT_EQ(chart.IsADataPosition(p.x() + 2, p.y()), 0);
    // This chart has no visits and was never drawn, so the same position finds nothing: the points
    // belong to each chart and are not shared.
    CWHOGrowthChartHTOA519Obj none;
    EXPECT_EQ(none.IsADataPosition(p.x(), p.y()), 0);
}

// Every chart draws with curves and a person's data for both sexes without leaving its page.
TEST(WHORangeCharts, EveryChartDrawsForBothSexes)
{
    for (int id : kChartIds) {
        for (long sex : {1L, 2L}) {
            auto chart = MakeChart(id);
            chart->SetGender(sex);
            chart->SetDataPath(kStandard);
            chart->LoadStandarCurveData();
            // One visit fits both groups by its age alone: 100 months for the charts from 5 years
            // and 1 month for the infant charts. For an infant the 20 kg and 120 cm are beyond the
            // scale, but such values are held on the edge, so one point is still expected.
            chart->AddData(id < 20 ? 100 : 1, 20, 120, 38, 0);
            const Recorded r(*chart);
            SCOPED_TRACE(testing::Message() << id << " " << sex);
            EXPECT_GT(r.LinesOf(QWToQColor(chart->GetStandardLineColor())).size(), 50u);
            EXPECT_EQ(chart->DrawnPoints().size(), 1u);
            // Checks where each text starts, not how far it reaches.
            for (const auto& t : r.engine().texts)
                EXPECT_TRUE(QRectF(0, 0, 1430, 1020).contains(t.baseline)) << t.text.toStdString();
        }
    }
}

TEST(WHORangeOutput, EveryChartPrintsToPdfAndSavesBmpAndJpeg)
{
    QTemporaryDir dir;
    for (int id : kChartIds) {
        SCOPED_TRACE(id);
        auto chart = MakeChart(id);
        chart->SetDataPath(kStandard);
        chart->LoadStandarCurveData();
        // Plausible values for either group. 2 months are about 61 days and so within even the
        // 13-week charts, and the weight, height and head are all given because the charts use
        // different ones.
        chart->AddData(id < 20 ? 100 : 2, id < 20 ? 25 : 5, id < 20 ? 128 : 58, 39, 0);
        ExpectEveryOutput(*chart, dir, id);
        // The chart has been drawn several times by now. One point is still expected, so each
        // drawing must start its list of points afresh and not add to the last one.
        EXPECT_EQ(chart->DrawnPoints().size(), 1u);
    }
}

} // namespace
