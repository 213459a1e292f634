// Writes the four WHO-for-Canada charts with a sample person into the build tree's gallery
// folder, on the generated Canada percentile tables and the WHO calculator.
#include "GrowthChart2TO19BMICandaObj.h"
#include "GrowthChart2TO19HAWACandaObj.h"
#include "GrowthChartB24MHAWLCandaObj.h"
#include "GrowthChartB24MLAWACandaObj.h"
#include "WHOCalculateObj.h"
#include "helper_gallery.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One gallery picture: the file name to write, how to build its chart, and the person to put on
// it.
struct GalleryCase
{
    const char* name;
    std::function<std::unique_ptr<CGrowthChartObj>()> make;
    // 1 for boys, 2 for girls, as the charts take it.
    long sex;
    bool infant;
};

// Returns the base pointer so that the four chart types share one signature and fit in the same
// table.
template <typename T>
std::unique_ptr<CGrowthChartObj> Make()
{
    return std::make_unique<T>();
}

TEST(CanadaGallery, EveryChartWithASamplePerson)
{
    const std::vector<GalleryCase> cases = {
        {"canada19_bmi_2to19", Make<CGrowthChart2TO19BMICandaObj>, 1, false},
        {"canada20_length_weight_0to24m", Make<CGrowthChartB24MLAWACandaObj>, 1, true},
        {"canada21_head_weight_for_length_0to24m", Make<CGrowthChartB24MHAWLCandaObj>, 2, true},
        {"canada22_height_weight_2to19", Make<CGrowthChart2TO19HAWACandaObj>, 2, false},
    };
    // Declared before the loop because the charts are handed its address, so it has to outlive
    // each of them.
    CWHOCalculateObj who;
    who.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
    for (const GalleryCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto chart = c.make();
        chart->SetGender(c.sex);
        chart->SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
        // Takes no arguments, so the sex and the folder must already be set.
        chart->LoadStandarCurveData();
        AddSamplePerson(*chart, c.infant);
        chart->SetWHOCalculateObj(&who);
        EXPECT_TRUE(WriteToGallery(*chart, QString::fromLatin1(c.name)));
    }
}

} // namespace
