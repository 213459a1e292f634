// The chart base: its data model, options, colours, page layout, fonts and label texts.
#include "GrowthChartObj.h"

#include "helper_recording.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A chart that draws only its title block, to see the base's label members at work.
class TitleChart : public CGrowthChartObj
{
public:
    void DrawGrowthChart(CQWDraw& dc, const CQWRect& r) override
    {
        // The rectangle must be stored before GetGraphRect, which derives the page and title
        // rectangles from it. Because it stays stored, tests can call GetGraphRect again after
        // Render and get the same result.
        m_drawRect = r;
        CQWRect page, title;
        GetGraphRect(page, title);
        DrawTopLabel(dc, page, title, QStringLiteral("Title"));
    }
};

TEST(ChartData, NewChartAndNewMeasurement)
{
    CGrowthChartObj chart;
    EXPECT_EQ(chart.GetDataCount(), 0);
    EXPECT_EQ(chart.GetWeight(0), -1);
    // AddNewData returns the index of the new entry, unlike AddData further down. The new entry
    // holds -1 for each value tested here and 0 for the date.
    EXPECT_EQ(chart.AddNewData(), 0);
    EXPECT_EQ(chart.AddNewData(), 1);
    EXPECT_EQ(chart.GetDataCount(), 2);
    EXPECT_EQ(chart.GetWeight(0), -1);
    EXPECT_EQ(chart.GetAge(1), -1);
    EXPECT_EQ(chart.GetTestDate(0), 0);
    // Indices outside the list are tolerated: the getters answer -1 or an empty string, and the
    // setters leave the data as it was.
    EXPECT_EQ(chart.GetComments(-1), QString());
    EXPECT_EQ(chart.GetAgeStr(5), QString());

    chart.SetWeight(1, 20.5f);
    chart.SetHeigt(1, 110);
    chart.SetHeadCir(1, 50);
    chart.SetAge(1, 60);
    chart.SetTestDate(1, 40000);
    chart.SetComments(1, QStringLiteral("well"));
    chart.SetAgeStr(1, QStringLiteral("5y"));
    chart.SetWeight(7, 3); // outside: ignored
    EXPECT_FLOAT_EQ(chart.GetWeight(1), 20.5f);
    EXPECT_FLOAT_EQ(chart.GetHeight(1), 110);
    EXPECT_FLOAT_EQ(chart.GetHeadCir(1), 50);
    EXPECT_FLOAT_EQ(chart.GetAge(1), 60);
    EXPECT_EQ(chart.GetTestDate(1), 40000);
    EXPECT_EQ(chart.GetComments(1), QStringLiteral("well"));
    EXPECT_EQ(chart.GetAgeStr(1), QStringLiteral("5y"));
    EXPECT_EQ(chart.GetArmCir(1), -1);
    EXPECT_EQ(chart.GetSystolicBP(1), -1);

    EXPECT_EQ(chart.AddData(30, 12, 90, 48, 39000), 0); // 0, not the index
    EXPECT_EQ(chart.AddDataWithComments(40, 14, 98, 49, 39100, QStringLiteral("c")), 0);
    EXPECT_EQ(chart.GetDataCount(), 4);
    EXPECT_EQ(chart.GetComments(3), QStringLiteral("c"));

    // The sort is ascending: ages -1, 60, 30 and 40 become -1, 30, 40 and 60. An entry without an
    // age therefore moves to the front, and indices taken before the sort no longer fit.
    chart.SortByAge(1);
    EXPECT_FLOAT_EQ(chart.GetAge(0), -1);
    EXPECT_FLOAT_EQ(chart.GetAge(3), 60);
    chart.RemoveAllCommData();
    EXPECT_EQ(chart.GetDataCount(), 0);
}

TEST(ChartOptions, ImageWidthAndPointSizeAreClamped)
{
    CGrowthChartObj chart;
    EXPECT_EQ(chart.GetImageWidth(), 780);
    // Values outside 100 to 2000 are moved to the nearer limit, not refused.
    chart.SetImageWidth(50);
    EXPECT_EQ(chart.GetImageWidth(), 100);
    chart.SetImageWidth(5000);
    EXPECT_EQ(chart.GetImageWidth(), 2000);

    // As long as no point size is set, the size follows the drawing width: up to 400 pixels gives
    // 2, anything wider tried here gives 4.
    EXPECT_EQ(chart.GetDataSize(CQWRect(0, 0, 400, 10)), 2);
    EXPECT_EQ(chart.GetDataSize(CQWRect(0, 0, 401, 10)), 4);
    chart.SetPointSize(3);
    // Zero leaves the earlier 3 in place, while 25 is cut to 10. Once set, the size is used
    // whatever the width.
    chart.SetPointSize(0); // ignored
    EXPECT_EQ(chart.GetDataSize(CQWRect(0, 0, 1000, 10)), 3);
    chart.SetPointSize(25);
    EXPECT_EQ(chart.GetDataSize(CQWRect(0, 0, 1000, 10)), 10);
    EXPECT_EQ(chart.GetPointSize(), 10);
}

TEST(ChartColours, FollowTheSexWhileDefaultColoursAreOn)
{
    CGrowthChartObj chart;
    EXPECT_EQ(chart.GetLineColor(), QWRgb(50, 50, 255));
    chart.SetTopColor(QWRgb(1, 2, 3));
    // Changing the sex while default colours are on assigns the whole colour set, so the top
    // colour set just before ends up black again.
    chart.SetGender(2);
    EXPECT_EQ(chart.GetLineColor(), QWRgb(255, 100, 100));
    EXPECT_EQ(chart.GetLightLineColor(), QWRgb(243, 216, 207));
    EXPECT_EQ(chart.GetStandardLineColor(), QWRgb(255, 0, 0));
    EXPECT_EQ(chart.GetTopColor(), QW_BLACK);
    // Switching default colours on applies a set of its own: for girls the line becomes (255, 50,
    // 50), not the (255, 100, 100) that SetGender assigned. The order of the two calls thus
    // decides which red is seen.
    chart.SetUseDefaultColor(1);
    EXPECT_EQ(chart.GetLineColor(), QWRgb(255, 50, 50));
    // Has no effect while default colours are on; the same call after they are switched off takes
    // hold.
    chart.SetLineColor(QWRgb(9, 9, 9));
    EXPECT_EQ(chart.GetLineColor(), QWRgb(255, 50, 50));
    chart.SetUseDefaultColor(0);
    chart.SetLineColor(QWRgb(9, 9, 9));
    chart.SetLightLineColor(QWRgb(8, 8, 8));
    EXPECT_EQ(chart.GetLineColor(), QWRgb(9, 9, 9));
    EXPECT_EQ(chart.GetLightLineColor(), QWRgb(8, 8, 8));
    chart.SetGender(0); // colours stay while default colours are off
    EXPECT_EQ(chart.GetLineColor(), QWRgb(9, 9, 9));
    // Pen 2 takes the light line colour and pen 1 the normal one.
    EXPECT_EQ(chart.GetPen(2).color, QWRgb(8, 8, 8));
    EXPECT_EQ(chart.GetPen(1).color, QWRgb(9, 9, 9));
}

struct PageCase
{
    const char* name;
    CQWRect drawing;
    // The page starts where the title ends and stops half a title height above the foot of the
    // fitted area. For "square" that area ends at 40 + 920 = 960 and the title is 70 high, so the
    // page ends at 960 - 35 = 925.
    CQWRect page;
    CQWRect title;
};

class PageLayout : public ::testing::TestWithParam<PageCase>
{
};

TEST_P(PageLayout, PageAndTitleFromTheDrawingRectangle)
{
    TitleChart chart;
    // Larger than each drawing rectangle in the cases, so the results depend on the rectangle
    // passed to Render and not on the device.
    RecordingDevice device(2000, 2000);
    chart.Render(device, GetParam().drawing);
    CQWRect page, title;
    chart.GetGraphRect(page, title);
    EXPECT_EQ(page, GetParam().page);
    EXPECT_EQ(title, GetParam().title);
}

// 1000 x 1000: inset 40, 920 x 920 is too wide, width 656 centred at 40 + 460 - 328; title 70.
// 300 high: inset 15, width 192 centred. 400 wide: height 448 centred. The chart rectangle of
// a saved 780-pixel image: inset 40, height 894 centred.
INSTANTIATE_TEST_SUITE_P(Rects, PageLayout,
                         ::testing::Values(PageCase{"square", {0, 0, 1000, 1000}, {172, 110, 828, 925},
                                                    {172, 40, 828, 110}},
                                           PageCase{"short", {0, 0, 1000, 300}, {404, 35, 596, 275},
                                                    {404, 15, 596, 35}},
                                           PageCase{"tall", {0, 0, 400, 1000}, {40, 310, 360, 707},
                                                    {40, 276, 360, 310}},
                                           PageCase{"image", {31, 21, 749, 1072}, {71, 167, 709, 959},
                                                    {71, 99, 709, 167}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Layout, PlotCompactAndFontRules)
{
    CGrowthChartObj chart;
    CQWRect plot;
    chart.GetRealGRect(plot, CQWRect(100, 10, 424, 500));
    EXPECT_EQ(plot, CQWRect(134, 10, 390, 500)); // 324 x 17/162 = 34

    // The margins grow more slowly than the rectangle: 45 at each side, 10 above and 30 below for
    // 400 x 300, against 75, 16 and 50 for 2000 x 1200.
    EXPECT_EQ(chart.GetCustomizedGraphRect(CQWRect(0, 0, 400, 300)), CQWRect(45, 10, 355, 270));
    EXPECT_EQ(chart.GetCustomizedGraphRect(CQWRect(0, 0, 2000, 1200)), CQWRect(75, 16, 1925, 1150));

    CQWFont font;
    // The height is the factor times a fiftieth of the rectangle's height: 3000 / 50 x 1.2 = 72,
    // which the cap of 48 cuts. The escapement counts tenths of a degree, so 900 is text turned by
    // 90 degrees.
    chart.GetBigLabelFont(CQWRect(0, 0, 10, 3000), font, 1, 1.2, 1, 10);
    EXPECT_EQ(font.height, 48); // 72 asked
    EXPECT_EQ(font.weight, 700);
    EXPECT_EQ(font.escapement, 900);
    EXPECT_EQ(font.face, QStringLiteral("Arial"));
    // 100 / 50 x 1.2 is 2.4, so the minimum of 10 applies.
    chart.GetBigLabelFont(CQWRect(0, 0, 10, 100), font, 0, 1.2, 0, 10);
    EXPECT_EQ(font.height, 10);
    EXPECT_EQ(font.weight, 400);
    EXPECT_EQ(font.escapement, 0);
    chart.GetBigLabelFont(CQWRect(0, 0, 10, 100), font, 0, 1.0, 0, 60);
    EXPECT_EQ(font.height, 48); // 48 wins over a larger minimum
}

TEST(Labels, ValueTextsFollowTheUnits)
{
    CGrowthChartObj chart;
    EXPECT_EQ(chart.GetWeightColLabel(), QStringLiteral("Weight(lb)"));
    EXPECT_EQ(chart.GetLengthColLabel(QStringLiteral("Stature")), QStringLiteral("Stature(inch)"));
    // Measurements are kept in kilograms and centimetres and converted for display: 10 kg is 22.05
    // lb and 100 cm is 39.37 inches.
    EXPECT_EQ(chart.GetWeightLabel(10), QStringLiteral("22.05"));
    EXPECT_EQ(chart.GetLengthLabel(100), QStringLiteral("39.37"));
    // The length unit comes first, the weight unit second, and the codes are not shared: 0 means
    // centimetres for length, while 2 means kilograms for weight.
    chart.SetUnit(0, 2);
    EXPECT_EQ(chart.GetWeightColLabel(), QStringLiteral("Weight(kg)"));
    EXPECT_EQ(chart.GetLengthColLabel(QStringLiteral("Stature")), QStringLiteral("Stature(cm)"));
    EXPECT_EQ(chart.GetWeightLabel(10), QStringLiteral("10.00"));
    EXPECT_EQ(chart.GetLengthLabel(100.456), QStringLiteral("100.46"));
    int l = 0, w = 0;
    chart.GetUnit(l, w);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(w, 2);
}

TEST(Labels, NameLabel)
{
    CGrowthChartObj chart;
    EXPECT_EQ(chart.GetNameLabel(), QString());
    chart.SetFirstName(QStringLiteral("Ann"));
    EXPECT_EQ(chart.GetNameLabel(), QStringLiteral("Ann"));
    chart.SetLastName(QStringLiteral("Lee"));
    EXPECT_EQ(chart.GetNameLabel(), QStringLiteral("Lee, Ann"));
    // The separator depends on the last name alone, so a missing first name leaves "Lee, " with
    // its comma and space.
    chart.SetFirstName(QString());
    EXPECT_EQ(chart.GetNameLabel(), QStringLiteral("Lee, "));
}

TEST(Labels, ValueFromStrTakesFieldsOffTheFront)
{
    QString text = QStringLiteral("1,2.5");
    double v = -7;
    // Takes the text by reference and cuts off the field with its comma, so repeated calls walk
    // along a row of a data file. The result is 1 when a field was taken.
    EXPECT_EQ(CGrowthChartObj::GetValueFromStr(text, v), 1);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(text, QStringLiteral("2.5"));
    EXPECT_EQ(CGrowthChartObj::GetValueFromStr(text, v), 1);
    EXPECT_EQ(v, 2.5);
    EXPECT_TRUE(text.isEmpty());
    // On an empty text the result is 0 and the value stays as it was, so callers must look at the
    // result before using the value.
    EXPECT_EQ(CGrowthChartObj::GetValueFromStr(text, v), 0);
    EXPECT_EQ(v, 2.5);
    text = QStringLiteral(" 12.7\r\n");
    CGrowthChartObj::GetValueFromStr(text, v);
    EXPECT_EQ(v, 12.7);
    // A field that is not a number is read as 0 and cannot be told from a real 0 by its value.
    text = QStringLiteral("x,3");
    CGrowthChartObj::GetValueFromStr(text, v);
    EXPECT_EQ(v, 0);
}

TEST(Labels, TestDateText)
{
    // Day 0 is 30 December 1899, which makes 2 the first day of 1900. The fraction in the next
    // case is the time of day and is dropped.
    EXPECT_EQ(CGrowthChartObj::FormatTestDate(2), QStringLiteral("01/01/1900"));
    EXPECT_EQ(CGrowthChartObj::FormatTestDate(45000.75), QStringLiteral("03/15/2023"));
}

TEST(TitleBlock, NameAndRecordLinesWithTheirRules)
{
    TitleChart chart;
    chart.SetFirstName(QStringLiteral("Ann"));
    chart.SetLastName(QStringLiteral("Lee"));
    RecordingDevice device(1000, 1000);
    chart.Render(device, CQWRect(0, 0, 1000, 1000));
    const RecordingEngine& e = device.engine();
    // Asserted rather than expected because the code below calls front() on this result, which
    // needs at least one entry.
    ASSERT_EQ(TextsNamed(e, QStringLiteral("NAME ")).size(), 1u);
    ASSERT_EQ(TextsNamed(e, QStringLiteral("RECORD # ")).size(), 1u);
    EXPECT_EQ(TextsNamed(e, QStringLiteral("Lee, Ann")).size(), 1u);
    // Record id -1 with no id text: an empty value after "RECORD # ".
    for (const auto& t : e.texts)
        EXPECT_NE(t.text, QStringLiteral("-1"));
    // The title rectangle (172, 40, 828, 110); the labels start at 17/27 of its width.
    const int left = 172 + int(656 * 0.6296296296296297);
    EXPECT_NEAR(TextsNamed(e, QStringLiteral("NAME ")).front().baseline.x(), left, 1);
    int rules = 0;
    for (const auto& l : e.lines)
        if (l.horizontal() && qAbs(l.line.x2() - 828) < 1 && l.color == QColor(50, 50, 255))
            ++rules;
    EXPECT_EQ(rules, 2);

    // Zero is a real record id and is written; -1 is the value that means no id, in which case the
    // id text is used instead.
    chart.SetRecordID(0);
    // Each drawing gets a new device, so texts recorded from an earlier drawing cannot satisfy the
    // counts.
    RecordingDevice again(1000, 1000);
    chart.Render(again, CQWRect(0, 0, 1000, 1000));
    EXPECT_EQ(TextsNamed(again.engine(), QStringLiteral("0")).size(), 1u);
    chart.SetRecordID(-1);
    chart.SetRecordIdStr(QStringLiteral("A-17"));
    RecordingDevice third(1000, 1000);
    chart.Render(third, CQWRect(0, 0, 1000, 1000));
    EXPECT_EQ(TextsNamed(third.engine(), QStringLiteral("A-17")).size(), 1u);
}

} // namespace
