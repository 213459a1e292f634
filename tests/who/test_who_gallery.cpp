// The WHO charts in the gallery: each drawn once as its landscape image with a sample person,
// percentile texts and joined points (build/gallery/who_*.png).
#include "WHOCalculateObj.h"
#include "WHOGrowthChartATOAObj.h"
#include "WHOGrowthChartBTOAObj.h"
#include "WHOGrowthChartHCTOAObj.h"
#include "WHOGrowthChartHTOAObj.h"
#include "WHOGrowthChartSSTOAObj.h"
#include "WHOGrowthChartTSTOAObj.h"
#include "WHOGrowthChartWTOAObj.h"
#include "WHOGrowthChartWTOHObj.h"
#include "WHOGrowthChartWTOLObj.h"

#include "helper_gallery.h"
#include "helper_recording.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct GalleryCase
{
    const char* name;
    std::function<std::unique_ptr<CWHOGrowthCurveChartObj>()> make;
    long sex;
};

class WHOGallery : public ::testing::TestWithParam<GalleryCase>
{
};

TEST_P(WHOGallery, WritesTheChartWithASamplePerson)
{
    const GalleryCase& c = GetParam();
    auto chart = c.make();
    chart->SetGender(c.sex);
    chart->SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
    chart->LoadStandarCurveData();
    AddSamplePerson(*chart, true);
    // two more visits to reach 5 years, and the measures kept in the height field
    chart->AddData(48, 16.2f, 103, 50.2f, 0);
    chart->AddData(59, 18.1f, 109.5f, 50.8f, 0);
    const float arm[] = {-1, -1, 14.5f, 15.6f, 16, 16.3f, 16.5f, 16.6f, 16.8f};
    const float subscapular[] = {-1, -1, 7.4f, 6.9f, 6.3f, 6, 5.7f, 5.5f, 5.4f};
    const float triceps[] = {-1, -1, 9.7f, 9.5f, 9, 8.7f, 8.4f, 8.1f, 7.9f};
    for (long n = 0; n < chart->GetDataCount() && n < 9; ++n) {
        chart->SetArmCir(n, arm[n]);
        chart->SetSubscapularSkinfold(n, subscapular[n]);
        chart->SetTricepsSkinfold(n, triceps[n]);
    }
    CWHOCalculateObj who;
    who.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
    chart->SetWHOCalculateObj(&who);
    chart->SetShowPercentileFlag(1);
    chart->SetConnDataFlag(1);
    chart->SetImageWidth(1430);
    const QImage image = chart->RenderLandscapeImage();
    ASSERT_FALSE(image.isNull());
    ASSERT_TRUE(QDir().mkpath(GalleryFolder()));
    const QString path = GalleryFolder() + QStringLiteral("/who_") + QString::fromLatin1(c.name) + QStringLiteral(".png");
    ASSERT_TRUE(image.save(path));
    EXPECT_EQ(QImage(path).size(), QSize(1430, 1020));
    EXPECT_GT(chart->DrawnPoints().size(), 1u);
}

template <typename Chart>
std::unique_ptr<CWHOGrowthCurveChartObj> Make()
{
    return std::make_unique<Chart>();
}

INSTANTIATE_TEST_SUITE_P(Charts, WHOGallery,
                         ::testing::Values(GalleryCase{"weight_for_age_boy", Make<CWHOGrowthChartWTOAObj>, 1},
                                           GalleryCase{"length_height_for_age_girl", Make<CWHOGrowthChartHTOAObj>, 2},
                                           GalleryCase{"bmi_for_age_boy", Make<CWHOGrowthChartBTOAObj>, 1},
                                           GalleryCase{"arm_circumference_for_age_girl", Make<CWHOGrowthChartATOAObj>, 2},
                                           GalleryCase{"head_circumference_for_age_boy", Make<CWHOGrowthChartHCTOAObj>, 1},
                                           GalleryCase{"weight_for_length_girl", Make<CWHOGrowthChartWTOLObj>, 2},
                                           GalleryCase{"weight_for_height_boy", Make<CWHOGrowthChartWTOHObj>, 1},
                                           GalleryCase{"subscapular_skinfold_for_age_boy", Make<CWHOGrowthChartSSTOAObj>, 1},
                                           GalleryCase{"triceps_skinfold_for_age_girl", Make<CWHOGrowthChartTSTOAObj>, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
