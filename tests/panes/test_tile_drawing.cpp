// The thirteen tiles drawn headless: what each puts on a recording device (title, scale
// labels and captions, curves, points, percentile labels), a few pixels of the adult BMI bands
// and the waist lines, and every tile once with a sample person in the gallery.
#include "helper_panes.h"
#include "helper_recording.h"

#include "CalculateObj.h"
#include "panes/AdultTiles.h"
#include "panes/BPTile.h"
#include "panes/ChartWrapper.h"
#include "panes/PaneChartKinds.h"
#include "panes/WaistTile.h"

#include <QDate>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kDataFolder = QStringLiteral(NG_TEST_DATA_DIR "standard/");
const CQWRect kTile(0, 0, 600, 450);

struct Visit
{
    float months, head, height, weight;
};

// Sample people by tile family: a baby, a school child, an adult; the waist and pressure
// tiles keep their measure in the head-circumference and height fields and a percentile in the
// weight field.
const std::vector<Visit> kBaby = {{0, 34.5f, 50, 3.4f},   {2, 39, 58, 5.6f},        {6, 43.5f, 67, 7.9f},
                                  {12, 46, 75.5f, 9.8f},  {18, 47.5f, 82, 11.1f},   {24, 48.5f, 87.5f, 12.3f},
                                  {33, 49.5f, 94.5f, 13.9f}};
const std::vector<Visit> kChild = {{30, -1, 91, 13.8f},  {48, -1, 103.5f, 16.9f}, {66, -1, 115, 21.5f},
                                   {90, -1, 129, 29.5f}, {120, -1, 142, 41},      {150, -1, 158, 52},
                                   {186, -1, 174, 68}};
const std::vector<Visit> kAdult = {{252, -1, 176, 71}, {300, -1, 177, 74.5f}, {372, -1, 177, 80},
                                   {444, -1, 176.5f, 86}, {516, -1, 176, 91}};
const std::vector<Visit> kWaist = {{36, 52, -1, 55}, {72, 57, -1, 60}, {120, 66, -1, 70}, {168, 76, -1, 75},
                                   {204, 82, -1, 68}};
const std::vector<Visit> kPressure = {{36, -1, 92, 40}, {84, -1, 101, 55}, {132, -1, 108, 48.5f},
                                      {180, -1, 117, 62}, {210, -1, 121, 71.25f}};

struct TileCase
{
    const char *name;
    int kind;
    int gender;
    const std::vector<Visit> *person;
    std::size_t points;    // dots drawn
    int curveLines;        // at least this many segments of curves or lines, 0: none
    const char *title;
    std::vector<const char *> texts; // further texts on the tile
};

// A holder made the way the panes make theirs, with the person's visits.
std::unique_ptr<CChartWrapper> Holder(const TileCase &c, CalculateObj &calc)
{
    auto holder = std::make_unique<CChartWrapper>(c.kind);
    holder->SetGraphFolder(kDataFolder);
    holder->SetGender(c.gender);
    holder->LoadData();
    holder->SetCalculator(&calc);
    holder->ShowPercentileLabels(1);
    const QDate born(2005, 3, 14);
    for (const Visit &v : *c.person) {
        const int i = holder->AddNewData();
        holder->SetAge(i, v.months);
        holder->SetTestDate(i, double(born.addMonths(int(v.months)).toJulianDay() - 2415019));
        holder->SetHeadCir(i, v.head);
        holder->SetHeight(i, v.height);
        holder->SetWeight(i, v.weight);
    }
    return holder;
}

class TileDrawing : public ::testing::TestWithParam<TileCase>
{
protected:
    void SetUp() override
    {
        EnsureGuiApplication();
        calc.SetDataPath(kDataFolder);
    }
    CalculateObj calc;
};

TEST_P(TileDrawing, ScalesCurvesAndPointsHeadless)
{
    const TileCase &c = GetParam();
    auto holder = Holder(c, calc);
    ASSERT_NE(holder->Tile(), nullptr);
    if (c.kind == kKindWaist)
        holder->SetRaceGroup(3);

    RecordingDevice device(kTile.Width(), kTile.Height());
    {
        QPainter painter(&device);
        CQWDraw dc(painter);
        const CQWPen pen = dc.GetPen();
        const COLORREF text = dc.GetTextColor();
        holder->Draw(dc, kTile);
        EXPECT_EQ(dc.GetPen(), pen);
        EXPECT_EQ(dc.GetTextColor(), text);
    }
    const RecordingEngine &e = device.engine();
    EXPECT_EQ(TextsNamed(e, QLatin1String(c.title)).size(), 1u);
    for (const char *t : c.texts)
        EXPECT_FALSE(TextsNamed(e, QLatin1String(t)).empty()) << t;
    EXPECT_EQ(e.ellipses.size(), c.points);
    for (const RecordedShape &dot : e.ellipses)
        EXPECT_EQ(dot.brush, QColor(Qt::black));
    // Curves and lines are drawn in the line colour; without them only the frame is.
    const QColor line = QWToQColor(holder->Tile()->GetLineColor());
    const auto inLineColour = std::count_if(e.lines.begin(), e.lines.end(), [&](const RecordedLine &l) { return l.color == line; });
    if (c.curveLines > 0) {
        EXPECT_GE(inLineColour, c.curveLines);
    } else {
        EXPECT_EQ(inLineColour, 0);
    }
    // the person's percentiles (or values) beside the dots, in black; the adult tiles have none
    const auto black = std::count_if(e.texts.begin(), e.texts.end(),
                                     [](const RecordedText &t) { return t.color == QColor(Qt::black); });
    if (c.kind <= 10) {
        EXPECT_EQ(std::size_t(black), c.points);
    }

    // The gallery: the same drawing as an image.
    QImage image(kTile.Width(), kTile.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CQWDraw dc(painter);
        holder->Draw(dc, kTile);
    }
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(NG_GALLERY_DIR)));
    EXPECT_TRUE(image.save(QStringLiteral(NG_GALLERY_DIR "tile_%1_%2.png").arg(c.kind, 2, 10, QLatin1Char('0')).arg(QLatin1String(c.name))));
}
INSTANTIATE_TEST_SUITE_P(
    Tiles, TileDrawing,
    ::testing::Values(
        TileCase{"infant_head", 1, 1, &kBaby, 7, 200, "Birth To 36 months:Head circumference for age",
                 {"Head Cir.(inch)", "Head Cir.(cm)", "AGE (MONTHS)", "97", "36"}},
        TileCase{"infant_weight_for_length", 2, 2, &kBaby, 7, 200, "Birth To 36 months: Weight for length",
                 {"Weight (lb)", "Weight (kg)", "Length (inch)", "50", "22", "40"}},
        TileCase{"infant_weight", 3, 1, &kBaby, 7, 200, "Birth To 36 months: Weight for age",
                 {"Weight (lb)", "Weight (kg)", "AGE (MONTHS)"}},
        TileCase{"infant_length", 4, 2, &kBaby, 7, 200, "Birth To 36 months: Length for age",
                 {"Length (inch)", "Length (cm)", "100"}},
        // the first visit at 30 months is the only one under 5 years
        TileCase{"child_weight_for_stature", 5, 1, &kChild, 2, 200, "2 To 5 Years: Weight for height",
                 {"Height (inch)", "Weight (kg)", "31", "47"}},
        TileCase{"child_stature", 6, 2, &kChild, 7, 200, "2 To 20 Years: Height for Age",
                 {"Height (inch)", "Length (cm)", "AGE (YEARS)", "185"}},
        TileCase{"child_weight", 7, 1, &kChild, 7, 200, "2 To 20 Years: Weight for Age",
                 {"Weight (lb)", "Weight (kg)", "230"}},
        TileCase{"child_bmi", 8, 2, &kChild, 7, 200, "2 To 20 Years: BMI for Age",
                 {"BMI (kg/m^2)", "85", "95", "AGE (YEARS)"}},
        TileCase{"waist", 9, 1, &kWaist, 5, 5, "Waist for age", {"Waist (inch)", "Waist (cm)", "AGE (YEARS)", "90", "59"}},
        TileCase{"blood_pressure", 10, 2, &kPressure, 5, 0, "Blood pressure data",
                 {"Systolic BP (mmHg)", "AGE (YEARS)", "170", "71.25"}},
        TileCase{"adult_weight", 11, 1, &kAdult, 5, 0, "Weight for Age", {"Weight (lb)", "AGE (YEARS)", "19", "45.0"}},
        TileCase{"adult_height", 12, 2, &kAdult, 5, 0, "Height for Age", {"Height (inch)", "Length (cm)"}},
        TileCase{"adult_bmi", 13, 1, &kAdult, 5, 0, "BMI for Age",
                 {"Underweight", "Normal", "Overweight", "Obese (Class 1)", "Obese (Class 2)", "Obese (Class 3)"}}),
    [](const auto &info) { return std::string(info.param.name); });

// The adult tiles join their dots in list order, leaving out what they do not plot.
TEST(TileDrawingDetails, AdultPointsAreJoinedWithoutGaps)
{
    EnsureGuiApplication();
    C20UpWADrawingObj tile;
    for (auto [age, weight] : {std::pair{260.f, 70.f}, {300.f, -1.f}, {340.f, 80.f}, {380.f, 85.f}}) {
        const int i = tile.AddNewData();
        tile.SetAge(i, age);
        tile.SetWeight(i, weight);
    }
    RecordingDevice device(kTile.Width(), kTile.Height());
    {
        QPainter painter(&device);
        CQWDraw dc(painter);
        tile.DrawChart(dc, kTile);
    }
    const RecordingEngine &e = device.engine();
    ASSERT_EQ(e.ellipses.size(), 3u);
    int joins = 0;
    for (const RecordedLine &l : e.lines)
        if (l.color == QColor(Qt::black)) {
            ++joins;
            // each join runs from one dot's centre to the next one's
            const bool fromDot = std::any_of(e.ellipses.begin(), e.ellipses.end(),
                                             [&](const RecordedShape &d) { return d.rect.contains(l.line.p1()); });
            const bool toDot = std::any_of(e.ellipses.begin(), e.ellipses.end(),
                                           [&](const RecordedShape &d) { return d.rect.contains(l.line.p2()); });
            EXPECT_TRUE(fromDot && toDot);
        }
    EXPECT_EQ(joins, 2);
}

TEST(TileDrawingDetails, BmiBandsFillThePlotBottomToTop)
{
    EnsureGuiApplication();
    C20UpBMIDrawingObj tile;
    const int i = tile.AddNewData();
    tile.SetAge(i, 300);
    tile.SetHeight(i, 150);
    tile.SetWeight(i, 112.5f); // BMI 50: on the top edge, in the top band
    QImage image(kTile.Width(), kTile.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CQWDraw dc(painter);
        tile.DrawChart(dc, kTile);
    }
    const CQWRect plot = tile.GetFramedPlot();
    EXPECT_GT(plot.top, tile.GetPlotRect().top); // below the title
    const CTileDesc desc = tile.Description();
    const int x = plot.left + 3 * plot.Width() / 10 + 2; // clear of the grid's columns
    const auto pixelAt = [&](double bmi) { return QColor(image.pixel(x, desc.map.Map(0, bmi, plot).y() - 1)); };
    EXPECT_EQ(pixelAt(15.3), QColor(255, 255, 89));
    EXPECT_EQ(pixelAt(21.3), QColor(128, 255, 0));
    EXPECT_EQ(pixelAt(27.3), QColor(128, 128, 0));
    EXPECT_EQ(pixelAt(32.3), QColor(255, 128, 0));
    EXPECT_EQ(pixelAt(37.3), QColor(255, 128, 128));
    EXPECT_EQ(pixelAt(43.3), QColor(255, 0, 0));
    // the dot: centred on the plot's top edge, in the middle of the range 23 to 27 years
    const QColor dot(image.pixel(plot.left + plot.Width() / 2, plot.top + 2));
    EXPECT_LT(dot.red() + dot.green() + dot.blue(), 100);
}
} // namespace
