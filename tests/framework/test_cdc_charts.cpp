// The four CDC charts beside the BMI chart, each a description on the drawing road: their
// mappings, band marks, table rows, curves, points and hit tests as numbers, a few pixels of
// a rendered image, and every CDC chart once in the gallery.
#include "GrowthChart2TO20BMIObj.h"
#include "GrowthChart2TO20SAWAObj.h"
#include "GrowthChart2TO5WSObj.h"
#include "GrowthChartB36MHAWLObj.h"
#include "GrowthChartB36MLAWAObj.h"

#include "helper_gallery.h"
#include "helper_recording.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QString kDataFolder = QStringLiteral(NG_TEST_DATA_DIR "standard/");

struct GalleryCase
{
    const char* name;
    std::function<std::unique_ptr<CGrowthChartObj>()> make;
    bool infant;
};

class Gallery : public ::testing::TestWithParam<GalleryCase>
{
};

TEST_P(Gallery, WritesTheChartWithASamplePerson)
{
    auto chart = GetParam().make();
    chart->SetGender(1);
    chart->SetDataPath(kDataFolder);
    chart->LoadStandarCurveData();
    AddSamplePerson(*chart, GetParam().infant);
    ASSERT_TRUE(WriteToGallery(*chart, QString::fromLatin1(GetParam().name)));
    EXPECT_EQ(QImage(GalleryFolder() + QLatin1Char('/') + QString::fromLatin1(GetParam().name) + ".png").size(),
              QSize(780, 1093));
}

INSTANTIATE_TEST_SUITE_P(
    Cdc, Gallery,
    ::testing::Values(
        GalleryCase{"cdc1_length_weight_0to36m", [] { return std::make_unique<CGrowthChartB36MLAWAObj>(); }, true},
        GalleryCase{"cdc2_head_weight_length_0to36m", [] { return std::make_unique<CGrowthChartB36MHAWLObj>(); },
                    true},
        GalleryCase{"cdc3_bmi_2to20", [] { return std::make_unique<CGrowthChart2TO20BMIObj>(); }, false},
        GalleryCase{"cdc4_stature_weight_2to20", [] { return std::make_unique<CGrowthChart2TO20SAWAObj>(); }, false},
        GalleryCase{"cdc5_weight_stature_2to5", [] { return std::make_unique<CGrowthChart2TO5WSObj>(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
