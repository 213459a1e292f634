// The chart factory: every chart id gives its class with the base defaults, draws a sample
// person headless, prints one PDF page and saves BMP and JPEG images of its page's shape; ids
// without a chart give the chart of id 1; every call gives a chart of its own.
#include "BPGrowthChartObj.h"
#include "GrowthChart2TO19BMICandaObj.h"
#include "GrowthChartB24MHAWLCandaObj.h"
#include "GrowthChartB24MLAWACandaObj.h"
#include "GrowthChartObjFactory.h"
#include "SpecialPlotChartObj.h"

#include "helper_chart_samples.h"
#include "helper_recording.h"

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <ostream>

namespace {

struct IdCase
{
    long id;
    const char* className;
    bool landscape; // the WHO page: saved images are 143 wide for 102 high
};

// Ids 31 and 32 share one class, so a class name alone does not identify a chart. The ids run from
// 1 to 39 without a gap, and the test of unknown ids relies on 0 and 40 lying just outside.
const IdCase kIds[] = {
    {1, "CGrowthChartB36MLAWAObj", false},      {2, "CGrowthChartB36MHAWLObj", false},
    {3, "CGrowthChart2TO20BMIObj", false},      {4, "CGrowthChart2TO20SAWAObj", false},
    {5, "CGrowthChart2TO5WSObj", false},        {6, "CWHOGrowthChartWTOAObj", true},
    {7, "CWHOGrowthChartHTOAObj", true},        {8, "CWHOGrowthChartBTOAObj", true},
    {9, "CWHOGrowthChartATOAObj", true},        {10, "CWHOGrowthChartHCTOAObj", true},
    {11, "CWHOGrowthChartWTOLObj", true},       {12, "CWHOGrowthChartWTOHObj", true},
    {13, "CWHOGrowthChartSSTOAObj", true},      {14, "CWHOGrowthChartTSTOAObj", true},
    {15, "CWHOGrowthChartMMObj", true},         {16, "CWHOGrowthChartWTOA510Obj", true},
    {17, "CWHOGrowthChartHTOA519Obj", true},    {18, "CWHOGrowthChartBTOA519Obj", true},
    {19, "CGrowthChart2TO19BMICandaObj", false}, {20, "CGrowthChartB24MLAWACandaObj", false},
    {21, "CGrowthChartB24MHAWLCandaObj", false}, {22, "CGrowthChart2TO19HAWACandaObj", false},
    {23, "CWHOGrowthChartWTOA013Obj", true},    {24, "CWHOGrowthChartWTOA06Obj", true},
    {25, "CWHOGrowthChartWTOA02Obj", true},     {26, "CWHOGrowthChartHTOA013Obj", true},
    {27, "CWHOGrowthChartHTOA06Obj", true},     {28, "CWHOGrowthChartHTOA02Obj", true},
    {29, "CWHOGrowthChartHCTOA013Obj", true},   {30, "CWHOGrowthChartHCTOA02Obj", true},
    {31, "CBPGrowthChartObj", true},            {32, "CBPGrowthChartObj", true},
    {33, "CDSChart0TO36SAWAObj", false},        {34, "CDSChart2TO18SAWAObj", false},
    {35, "CDSChart0TO36HCAObj", false},         {36, "CAchonChartHFA0TO18Obj", false},
    {37, "CAchonChartHCFA0TO18Obj", false},     {38, "CAchonChart0TO16BMIObj", false},
    {39, "CAchonChartWFA0TO16Obj", false},
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// IdCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const IdCase& c, std::ostream* os)
{
    *os << "id " << c.id << " (" << c.className << ")";
}

std::unique_ptr<CGrowthChartObj> Create(long id)
{
    // The factory hands over a raw pointer that the caller owns; wrapping it at once frees the
    // chart even when an assertion leaves the test early.
    return std::unique_ptr<CGrowthChartObj>(CGrowthChartObjFactory::CreateCGrowthChartObj(id));
}

// Pixels of the image that are not white.
int InkedPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Reads four bytes a pixel, so the image must have a 32-bit format. The mask in the
        // comparison drops the alpha byte, leaving red, green and blue.
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            n += (line[x] & 0xffffff) != 0xffffff;
    }
    return n;
}

QImage Draw(CGrowthChartObj& chart, int w, int h)
{
    // RGB32 is the layout InkedPixels expects, and the white fill is needed because a new QImage
    // has undefined content.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    chart.Render(image, CQWRect(0, 0, w, h));
    return image;
}

class FactoryChart : public ::testing::TestWithParam<IdCase>
{
protected:
    std::unique_ptr<CGrowthChartObj> Make() const { return Create(GetParam().id); }
};

TEST_P(FactoryChart, IsItsClassWithTheBaseDefaults)
{
    const IdCase& c = GetParam();
    auto chart = Make();
    ASSERT_TRUE(chart);
    // The factory returns the base type, so the real class is checked through its name.
    EXPECT_EQ(samples::ClassName(*chart), QString::fromLatin1(c.className));
    EXPECT_EQ(chart->GetChartStyle(), 1);
    EXPECT_EQ(chart->GetGender(), 1);
    EXPECT_EQ(chart->GetUseDefaultColor(), 1);
    EXPECT_EQ(chart->GetCalculateObj(), nullptr);
    EXPECT_EQ(chart->GetWHOCalculateObj(), nullptr);
    EXPECT_TRUE(chart->GetDataPath().isEmpty());
    EXPECT_EQ(chart->GetDataCount(), 0);
    // the blood-pressure chart learns which pressure it shows from its id
    EXPECT_EQ(chart->GetType(), c.id == 31 || c.id == 32 ? c.id : 0);
}

TEST_P(FactoryChart, DrawsASamplePersonHeadless)
{
    const IdCase& c = GetParam();
    // Declared before the chart, so it is destroyed after it and outlives the chart it is handed
    // to. The printing and saving tests keep the same order.
    samples::Calculators calcs;
    auto chart = Make();
    samples::Prepare(*chart, 1, calcs);
    // The same chart is drawn twice at the same size with no change but the added person, so a
    // difference between the images comes from the person's marks.
    const QImage empty = Draw(*chart, 850, 1100);
    samples::AddSamplePerson(*chart, c.id);
    ASSERT_EQ(chart->GetDataCount(), 10);
    const QImage withPerson = Draw(*chart, 850, 1100);
    // a page is drawn, and the person adds marks of its own to it
    EXPECT_GT(InkedPixels(empty), 850 * 1100 / 50);
    EXPECT_NE(withPerson, empty);
}

TEST_P(FactoryChart, PrintsOnePdfPage)
{
    const IdCase& c = GetParam();
    const QString path = QStringLiteral(NG_TEST_BINARY_DIR "factory_chart_%1.pdf").arg(c.id);
    // The file lies in the build folder and remains there after the run, so an old copy must go
    // first; otherwise it could pass the checks although nothing was printed.
    QFile::remove(path);
    samples::Calculators calcs;
    auto chart = Make();
    samples::Prepare(*chart, 2, calcs);
    samples::AddSamplePerson(*chart, c.id);
    {
        // The block ends the printer's life before the file is read, so the PDF is complete and
        // closed by then.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        ASSERT_TRUE(chart->PrintOnPrinter(printer, CQWRect(0, 0, 700, 1006)));
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // A PDF also contains a "/Type /Pages" node for the page tree. Requiring a line end or a space
    // after "Page" keeps that node out of the count.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);
    EXPECT_GT(pdf.size(), 5000); // more than an empty page
}

TEST_P(FactoryChart, SavesBmpAndJpegOfItsPageShape)
{
    const IdCase& c = GetParam();
    QTemporaryDir dir;
    samples::Calculators calcs;
    auto chart = Make();
    samples::Prepare(*chart, 1, calcs);
    samples::AddSamplePerson(*chart, c.id);
    // Must come before saving, since it sets the width of the saved images; the height follows
    // from the page shape and is cut to a whole number, 213.99 to 213 and 420.6 to 420.
    chart->SetImageWidth(300);
    // 300 x 300 x 1.40196 for the portrait page, 300 x 300 x 102 / 143 for the landscape one
    const QSize expected = c.landscape ? QSize(300, 213) : QSize(300, 420);
    const QString bmp = dir.filePath(QStringLiteral("chart.bmp"));
    const QString jpeg = dir.filePath(QStringLiteral("chart.jpg"));
    chart->SaveToBMP(nullptr, bmp);
    chart->SaveToJpeg(nullptr, jpeg);
    for (const QString& path : {bmp, jpeg}) {
        SCOPED_TRACE(path.toStdString());
        const QImage back(path);
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(back.size(), expected);
        // The loaded images can have other pixel formats, so they are converted to the 32-bit one
        // InkedPixels needs. JPEG is lossy and near-white pixels count as inked, so the bound of
        // 1200 is just a check against a blank image.
        EXPECT_GT(InkedPixels(back.convertToFormat(QImage::Format_RGB32)), 300 * 200 / 50);
    }
}

// The id is part of the test name because ids 31 and 32 have the same class name and GoogleTest
// requires unique names.
INSTANTIATE_TEST_SUITE_P(EveryId, FactoryChart, ::testing::ValuesIn(kIds), [](const auto& info) {
    return "id" + std::to_string(info.param.id) + "_" + info.param.className;
});

TEST(ChartFactory, IdsWithoutAChartGiveTheChartOfIdOne)
{
    // The two neighbours of the valid range, a negative id and both ends of long, so that no id
    // outside the list yields a null pointer.
    for (long id : {0L, 40L, -5L, LONG_MIN, LONG_MAX}) {
        SCOPED_TRACE(id);
        auto chart = Create(id);
        ASSERT_TRUE(chart);
        EXPECT_EQ(samples::ClassName(*chart), QStringLiteral("CGrowthChartB36MLAWAObj"));
        EXPECT_EQ(chart->GetType(), 0);
    }
}

TEST(ChartFactory, EveryCallGivesAChartOfItsOwn)
{
    auto first = Create(3);
    auto second = Create(3);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    // The first chart is changed and the second inspected: shared state between charts of one id
    // would show up as a changed sex or an extra measurement.
    first->SetGender(2);
    first->AddData(100, 30, 130, -1, 0);
    EXPECT_EQ(second->GetGender(), 1);
    EXPECT_EQ(second->GetDataCount(), 0);

    auto systolic = Create(31);
    auto diastolic = Create(32);
    EXPECT_EQ(samples::ClassName(*systolic), samples::ClassName(*diastolic));
    EXPECT_EQ(systolic->GetType(), 31);
    EXPECT_EQ(diastolic->GetType(), 32);
    // The id is turned into a pressure type that runs the other way round: 31 gives 1 and 32 gives
    // 0. The cast to a reference throws if the class is wrong, which fails the test.
    EXPECT_EQ(dynamic_cast<CBPGrowthChartObj&>(*systolic).GetBPType(), 1);
    EXPECT_EQ(dynamic_cast<CBPGrowthChartObj&>(*diastolic).GetBPType(), 0);
}

} // namespace

namespace {

// The Canada table charts come with empty curve lists (and chart 21 with empty panels until it
// is first drawn); loading the curves fills them.
TEST(ChartFactory, CanadaTableChartsStartWithEmptyCurveLists)
{
    auto bmi = Create(19);
    // The typed references point at the charts owned by the unique_ptrs, so they remain valid and
    // show the rows that Prepare loads later.
    auto& chart19 = dynamic_cast<CGrowthChart2TO19BMICandaObj&>(*bmi);
    EXPECT_EQ(chart19.CurveRows().GetSize(), 0);

    auto lawa = Create(20);
    auto& chart20 = dynamic_cast<CGrowthChartB24MLAWACandaObj&>(*lawa);
    EXPECT_EQ(chart20.WeightRows().GetSize(), 0);
    EXPECT_EQ(chart20.LengthRows().GetSize(), 0);

    auto hawl = Create(21);
    auto& chart21 = dynamic_cast<CGrowthChartB24MHAWLCandaObj&>(*hawl);
    EXPECT_EQ(chart21.WeightRows().GetSize(), 0);
    EXPECT_EQ(chart21.LengthRows().GetSize(), 0);
    // The panels get their rectangles from a drawing, so they are empty here; loading the curves
    // below is checked by the row lists alone.
    EXPECT_TRUE(chart21.GetWflPanel().IsEmpty());
    EXPECT_TRUE(chart21.GetHcPanel().IsEmpty());

    samples::Calculators calcs;
    // Prepare is what loads the curves, here for sex 2; the charts are passed as plain pointers
    // because ownership stays with the unique_ptrs above.
    for (CGrowthChartObj* chart : {bmi.get(), lawa.get(), hawl.get()})
        samples::Prepare(*chart, 2, calcs);
    EXPECT_GT(chart19.CurveRows().GetSize(), 0);
    EXPECT_GT(chart20.WeightRows().GetSize(), 0);
    EXPECT_GT(chart20.LengthRows().GetSize(), 0);
    EXPECT_GT(chart21.WeightRows().GetSize(), 0);
    EXPECT_GT(chart21.LengthRows().GetSize(), 0);
}

// The plot-engine charts (Canada's 2-to-19-year chart and the special conditions' charts):
// each knows its id and holds one engine per panel (two for the head-circumference chart of
// birth to 18 years).
TEST(ChartFactory, PlotEngineChartsKnowTheirIdAndPanels)
{
    for (long id : {22L, 33L, 34L, 35L, 36L, 37L, 38L, 39L}) {
        SCOPED_TRACE(id);
        auto chart = Create(id);
        // The pointer form of the cast gives null for another class, so the assertion reports the
        // id from the trace instead of an exception.
        auto* special = dynamic_cast<CSpecialPlotChartObj*>(chart.get());
        ASSERT_NE(special, nullptr);
        EXPECT_EQ(special->GetChartId(), id);
        EXPECT_EQ(special->GetPanelCount(), id == 37 ? 2 : 1);
    }
}

} // namespace
