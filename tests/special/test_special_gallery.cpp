// Writes every Down syndrome and achondroplasia chart, page and tile, with a sample person
// into the build tree's gallery folder, so anyone can look at them. The Down syndrome charts
// use the generated coefficients; the achondroplasia charts have none (no published ones).
#include "AchonChart0TO16BMIObj.h"
#include "AchonChartHCFA0TO18Obj.h"
#include "AchonChartHFA0TO18Obj.h"
#include "AchonChartWFA0TO16Obj.h"
#include "DSChart0TO36HCAObj.h"
#include "DSChart0TO36SAWAObj.h"
#include "DSChart2TO18SAWAObj.h"
#include "DSChart2TO20BMIObj.h"
#include "SpecialFixtures.h"
#include "helper_gallery.h"

#include <QDir>
#include <QImage>

#include <functional>
#include <memory>

namespace {

// The fields stand in the order in which Fill hands them to AddData.
struct Visit
{
    float months, weight, height, head;
};

struct GalleryCase
{
    const char* name;
    // A factory rather than a chart, because the page and each tile are drawn by a new object.
    std::function<std::unique_ptr<CSpecialPlotChartObj>()> make;
    int sex;
    std::vector<Visit> visits;
};

template <typename T>
std::unique_ptr<CSpecialPlotChartObj> Make()
{
    return std::make_unique<T>();
}

// The ages end at 36 months, the inclusive limit of charts 33 and 35, so the last visit still
// shows.
const std::vector<Visit> kInfant = {{3, 5.0f, 56.5f, 38.5f}, {6, 6.4f, 62, 41},   {12, 8.2f, 69.5f, 43.8f},
                                    {18, 9.4f, 74.5f, 45},   {24, 10.6f, 79, 46}, {36, 12.6f, 87, 47.4f}};
const std::vector<Visit> kChild = {
    {36, 13, 87, 47.5f}, {72, 18.5f, 104, 49.5f}, {120, 29, 125, 51}, {168, 47, 146, 53}, {204, 57, 154, 54}};
// The visits at 20, 24 and 30 months lie around the border between the two panels of chart 37, and
// the one at 24 appears in both. The last, at 180 months, stays below the 192 month limit of
// charts 38 and 39.
const std::vector<Visit> kAchon = {{3, 5.2f, 55, 41.5f}, {12, 8.5f, 66, 48}, {20, 10, 72, 50},   {24, 10.8f, 75, 51},
                                   {30, 11.8f, 79, 52},  {60, 16, 91, 54},   {120, 28, 110, 56}, {180, 40, 122, 57}};

// Each name becomes the stem of the image files, so two equal names would overwrite each other's
// pictures.
std::vector<GalleryCase> Cases()
{
    return {
        {"ds33_length_weight_1to36m", Make<CDSChart0TO36SAWAObj>, 1, kInfant},
        {"ds34_stature_weight_2to18", Make<CDSChart2TO18SAWAObj>, 2, kChild},
        {"ds35_head_0to36m", Make<CDSChart0TO36HCAObj>, 1, kInfant},
        {"achon36_height_0to18", Make<CAchonChartHFA0TO18Obj>, 1, kAchon},
        {"achon37_head_0to18", Make<CAchonChartHCFA0TO18Obj>, 2, kAchon},
        {"achon38_bmi_0to16", Make<CAchonChart0TO16BMIObj>, 1, kAchon},
        {"achon39_weight_0to16", Make<CAchonChartWFA0TO16Obj>, 2, kAchon},
    };
}

// Expects a chart that Prepare has already given its style, sex and curves; this adds the person,
// the percentile calculator and the visits. Page and tiles go through the same call, so they show
// the same data.
void Fill(CSpecialPlotChartObj& chart, const GalleryCase& c)
{
    chart.SetFirstName(QStringLiteral("Sam"));
    chart.SetLastName(QStringLiteral("Sample"));
    chart.SetRecordID(1021);
    chart.SetCalculateObj(&spectest::NormalTable());
    chart.SetShowPercentileFlag(1);
    chart.SetConnDataFlag(1);
    for (const Visit& v : c.visits)
        chart.AddData(v.months, v.weight, v.height, v.head, 0);
}

TEST(SpecialGallery, EveryChartAsPageAndTile)
{
    const QString data = QStringLiteral(NG_TEST_DATA_DIR "standard/");
    // The folder must exist before the first save, because QImage does not create missing
    // directories.
    ASSERT_TRUE(QDir().mkpath(GalleryFolder()));
    for (const GalleryCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        auto page = c.make();
        spectest::Prepare(*page, CHART_STYLE_PAGE, c.sex, data);
        Fill(*page, c);
        const QImage image = page->RenderImage();
        // A failure here ends the whole test, so the cases after it write no pictures. The save
        // checks use EXPECT and let the loop go on.
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(
            image.save(GalleryFolder() + QLatin1Char('/') + QString::fromLatin1(c.name) + QStringLiteral(".png")));

        // The panes' tiles: the two-measure charts show one measure per tile.
        const bool twoMeasure = page->GetChartId() == 33 || page->GetChartId() == 34;
        // Charts 33 and 34 produce two tiles, told apart by their suffix, and the others one.
        // Together with the page that makes three or two images a chart.
        const std::vector<std::pair<int, const char*>> tiles =
            twoMeasure
                ? std::vector<std::pair<int, const char*>>{{CHART_STYLE_TILE | CHART_STYLE_LENGTH, "_tile_length"},
                                                           {CHART_STYLE_TILE | CHART_STYLE_WEIGHT, "_tile_weight"}}
                : std::vector<std::pair<int, const char*>>{{CHART_STYLE_TILE, "_tile"}};
        for (const auto& [style, suffix] : tiles) {
            // A new chart for each tile keeps the style and layout of the page from carrying over.
            auto tile = c.make();
            spectest::Prepare(*tile, style, c.sex, data);
            Fill(*tile, c);
            QImage small(460, 380, QImage::Format_RGB32);
            // A QImage created from a size has undefined pixels, so whatever the chart leaves
            // unpainted would otherwise show garbage.
            small.fill(Qt::white);
            tile->Render(small, CQWRect(0, 0, small.width(), small.height()));
            EXPECT_TRUE(small.save(GalleryFolder() + QLatin1Char('/') + QString::fromLatin1(c.name) +
                                   QString::fromLatin1(suffix) + QStringLiteral(".png")));
        }
    }
}

TEST(SpecialGallery, DownSyndromeBmiPage)
{
    // Kept apart from the table above: this chart is set up by hand and written as a page alone,
    // with no tile.
    CDSChart2TO20BMIObj chart;
    chart.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
    chart.SetGender(1);
    chart.LoadStandarCurveData();
    AddSamplePerson(chart, false);
    EXPECT_TRUE(WriteToGallery(chart, QStringLiteral("ds_bmi_2to20")));
}

} // namespace
