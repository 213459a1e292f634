// The WHO charts in the gallery: each drawn once as its landscape image with a sample person,
// percentile texts and joined points (build/gallery/who_*.png).
#include "BPGrowthChartObj.h"
#include "WHOCalculateObj.h"
#include "WHOGrowthChartATOAObj.h"
#include "WHOGrowthChartBTOA519Obj.h"
#include "WHOGrowthChartBTOAObj.h"
#include "WHOGrowthChartHCTOA013Obj.h"
#include "WHOGrowthChartHCTOA02Obj.h"
#include "WHOGrowthChartHCTOAObj.h"
#include "WHOGrowthChartHTOA013Obj.h"
#include "WHOGrowthChartHTOA02Obj.h"
#include "WHOGrowthChartHTOA06Obj.h"
#include "WHOGrowthChartHTOA519Obj.h"
#include "WHOGrowthChartHTOAObj.h"
#include "WHOGrowthChartMMObj.h"
#include "WHOGrowthChartSSTOAObj.h"
#include "WHOGrowthChartTSTOAObj.h"
#include "WHOGrowthChartWTOA013Obj.h"
#include "WHOGrowthChartWTOA02Obj.h"
#include "WHOGrowthChartWTOA06Obj.h"
#include "WHOGrowthChartWTOA510Obj.h"
#include "WHOGrowthChartWTOAObj.h"
#include "WHOGrowthChartWTOHObj.h"
#include "WHOGrowthChartWTOLObj.h"

#include "helper_gallery.h"
#include "helper_recording.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One chart of the gallery. The name serves twice, as the suffix of the test's name and inside the
// PNG file name, so it must be unique and hold only letters, digits and underscores, as GoogleTest
// demands of a parameter name.
struct GalleryCase
{
    const char* name;
    // A factory instead of a finished chart: the table is built before the tests run, and each
    // test makes a fresh chart of its own.
    std::function<std::unique_ptr<CWHOGrowthCurveChartObj>()> make;
    long sex;
    bool schoolAge = false; // the sample person from 2 to 19 years, as it stands
};

class WHOGallery : public ::testing::TestWithParam<GalleryCase>
{
};

TEST_P(WHOGallery, WritesTheChartWithASamplePerson)
{
    const GalleryCase& c = GetParam();
    auto chart = c.make();
    // Boys' and girls' curves come from different files, so the sex and the folder are set before
    // the curves are loaded.
    chart->SetGender(c.sex);
    chart->SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
    chart->LoadStandarCurveData();
    AddSamplePerson(*chart, !c.schoolAge);
    // two more visits to reach 5 years, and the measures kept in the height field
    if (!c.schoolAge)
        chart->AddData(48, 16.2f, 103, 50.2f, 0);
    if (!c.schoolAge)
        chart->AddData(59, 18.1f, 109.5f, 50.8f, 0);
    // One entry per visit, in the order in which the visits were added. The -1 of the first two
    // visits stands for a measure not taken.
    const float arm[] = {-1, -1, 14.5f, 15.6f, 16, 16.3f, 16.5f, 16.6f, 16.8f};
    const float subscapular[] = {-1, -1, 7.4f, 6.9f, 6.3f, 6, 5.7f, 5.5f, 5.4f};
    const float triceps[] = {-1, -1, 9.7f, 9.5f, 9, 8.7f, 8.4f, 8.1f, 7.9f};
    // The second bound keeps n inside the nine entries of each array; a visit beyond the ninth
    // would keep the values it was added with.
    for (long n = 0; n < chart->GetDataCount() && n < 9; ++n) {
        chart->SetArmCir(n, arm[n]);
        chart->SetSubscapularSkinfold(n, subscapular[n]);
        chart->SetTricepsSkinfold(n, triceps[n]);
    }
    // The chart is handed only the address of this calculator, so it has to live until the image
    // has been rendered. Without a calculator there is nothing to work out the percentile texts
    // from.
    CWHOCalculateObj who;
    who.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
    chart->SetWHOCalculateObj(&who);
    chart->SetShowPercentileFlag(1);
    chart->SetConnDataFlag(1);
    // Only the width is given. The height follows from the page's proportions, which is why the
    // size check below expects 1020 for 1430.
    chart->SetImageWidth(1430);
    const QImage image = chart->RenderLandscapeImage();
    ASSERT_FALSE(image.isNull());
    ASSERT_TRUE(QDir().mkpath(GalleryFolder()));
    const QString path = GalleryFolder() + QStringLiteral("/who_") + QString::fromLatin1(c.name) + QStringLiteral(".png");
    ASSERT_TRUE(image.save(path));
    // The file is read back from disk, so this checks that a readable PNG was written and not just
    // that the image in memory had the right size.
    EXPECT_EQ(QImage(path).size(), QSize(1430, 1020));
    // The points are known only after rendering. At least two are needed, because a single point
    // has nothing to be joined to.
    EXPECT_GT(chart->DrawnPoints().size(), 1u);
}

// The landscape image of a chart in the gallery as who_NAME.png.
void WriteLandscape(CWHOGrowthChartObj& chart, const char* name)
{
    chart.SetImageWidth(1430);
    const QImage image = chart.RenderLandscapeImage();
    // A failed ASSERT leaves only this helper; the test that called it goes on with its next line.
    ASSERT_FALSE(image.isNull());
    ASSERT_TRUE(QDir().mkpath(GalleryFolder()));
    const QString path = GalleryFolder() + QStringLiteral("/who_") + QString::fromLatin1(name) + QStringLiteral(".png");
    ASSERT_TRUE(image.save(path));
    EXPECT_EQ(QImage(path).size(), QSize(1430, 1020));
}

TEST(WHOGalleryOthers, MotorMilestones)
{
    CWHOGrowthChartMMObj chart;
    AddSamplePerson(chart, true);
    // Ordered by milestone number, from sitting without support (0) to walking alone (5), so the
    // index is the number handed to the setter. No curve file is loaded here, as the windows come
    // from the library's own table.
    const float reached[] = {6.1f, 7.9f, 8.6f, 9.4f, 11.2f, 12.6f};
    for (long m = 0; m < 6; ++m)
        chart.SetMatorMilestone(m, reached[m]);
    WriteLandscape(chart, "motor_milestones_boy");
}

TEST(WHOGalleryOthers, BloodPressure)
{
    // What tells the two blood pressure sheets apart. The id also chooses below which readings go
    // in: 31 takes the systolic ones, 32 the diastolic ones.
    struct Sheet
    {
        int id;
        long sex;
        int testType;
        const char* name;
    };
    for (const Sheet& s : {Sheet{31, 1, 1, "systolic_bp_for_age_boy"}, Sheet{32, 2, 1, "diastolic_bp_for_age_girl"}}) {
        CBPGrowthChartObj chart;
        chart.SetType(s.id);
        chart.SetGender(s.sex);
        chart.SetTestType(s.testType);
        AddSamplePerson(chart, false);
        const float systolic[] = {92, 96, 99, 104, 109, 114, 121};
        const float diastolic[] = {52, 55, 58, 61, 64, 67, 71};
        // Readings are matched to visits by index, so this runs before the 18-month visit is added
        // and before the sort. The arrays must hold a reading for each visit of the sample person.
        // The diastolic sheet uses the same setter, with its own numbers.
        for (long n = 0; n < chart.GetDataCount(); ++n)
            chart.SetSystolicBP(n, s.id == 31 ? systolic[n] : diastolic[n]);
        // The pressure goes in the place where other charts take the weight, followed by a height
        // of 82 and no head measure.
        chart.AddData(18, s.id == 31 ? 90 : 50, 82, -1, 0); // scored with the WHO tables
        // The visit at 18 months was appended behind older ones, so the list is brought into age
        // order before it is drawn.
        chart.SortByAge(1);
        CalculateObj cdc;
        cdc.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
        CWHOCalculateObj who;
        who.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
        chart.SetCalculateObj(&cdc);
        chart.SetWHOCalculateObj(&who);
        chart.SetShowPercentileFlag(1);
        chart.SetConnDataFlag(1);
        WriteLandscape(chart, s.name);
        // The score is read from the head place. The 18-month visit was added with -1 there, so a
        // value above 0 on it must have been written afterwards.
        EXPECT_GT(chart.GetHeadCir(0), 0); // the percentiles were scored
    }
}

// Turns a chart class into a plain function that returns a new chart by its base class, which is
// the form the factory field of the table takes.
template <typename Chart>
std::unique_ptr<CWHOGrowthCurveChartObj> Make()
{
    return std::make_unique<Chart>();
}

// Sex 1 is a boy and 2 a girl, in step with the end of each name. The last three cases, which
// start at 5 years, pass true to keep the sample person as it is; the others leave the flag at
// false and so get the two extra visits at 48 and 59 months.
INSTANTIATE_TEST_SUITE_P(Charts, WHOGallery,
                         ::testing::Values(GalleryCase{"weight_for_age_boy", Make<CWHOGrowthChartWTOAObj>, 1},
                                           GalleryCase{"length_height_for_age_girl", Make<CWHOGrowthChartHTOAObj>, 2},
                                           GalleryCase{"bmi_for_age_boy", Make<CWHOGrowthChartBTOAObj>, 1},
                                           GalleryCase{"arm_circumference_for_age_girl", Make<CWHOGrowthChartATOAObj>, 2},
                                           GalleryCase{"head_circumference_for_age_boy", Make<CWHOGrowthChartHCTOAObj>, 1},
                                           GalleryCase{"weight_for_length_girl", Make<CWHOGrowthChartWTOLObj>, 2},
                                           GalleryCase{"weight_for_height_boy", Make<CWHOGrowthChartWTOHObj>, 1},
                                           GalleryCase{"subscapular_skinfold_for_age_boy", Make<CWHOGrowthChartSSTOAObj>, 1},
                                           GalleryCase{"triceps_skinfold_for_age_girl", Make<CWHOGrowthChartTSTOAObj>, 2},
                                           GalleryCase{"weight_for_age_13_weeks_boy", Make<CWHOGrowthChartWTOA013Obj>, 1},
                                           GalleryCase{"weight_for_age_6_months_girl", Make<CWHOGrowthChartWTOA06Obj>, 2},
                                           GalleryCase{"weight_for_age_2_years_girl", Make<CWHOGrowthChartWTOA02Obj>, 2},
                                           GalleryCase{"length_for_age_13_weeks_girl", Make<CWHOGrowthChartHTOA013Obj>, 2},
                                           GalleryCase{"height_for_age_6_months_boy", Make<CWHOGrowthChartHTOA06Obj>, 1},
                                           GalleryCase{"height_for_age_2_years_boy", Make<CWHOGrowthChartHTOA02Obj>, 1},
                                           GalleryCase{"head_circumference_13_weeks_girl", Make<CWHOGrowthChartHCTOA013Obj>, 2},
                                           GalleryCase{"head_circumference_2_years_boy", Make<CWHOGrowthChartHCTOA02Obj>, 1},
                                           GalleryCase{"weight_for_age_5_10_years_boy", Make<CWHOGrowthChartWTOA510Obj>, 1, true},
                                           GalleryCase{"height_for_age_5_19_years_girl", Make<CWHOGrowthChartHTOA519Obj>, 2, true},
                                           GalleryCase{"bmi_for_age_5_19_years_boy", Make<CWHOGrowthChartBTOA519Obj>, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
