// The WHO-for-Canada height- and weight-for-age chart (id 22) on the plot engine: its curve
// tables from the Canada percentile tables (shift, the 395-sample cut, short and missing
// tables), the plotted points and their percentiles with and without a WHO calculator, the
// measurement table, the page texts, the styles, the hit test and the output paths.
#include "CanadaFixtures.h"
#include "GrowthChart2TO19HAWACandaObj.h"

#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

using namespace catest;
using Chart = CGrowthChart2TO19HAWACandaObj;

// Reaches the protected points list and the measurements of the chart.
struct Probe : Chart
{
    // Runs the chart's own point building and copies the records out by value, so that the result
    // no longer depends on the list, which is emptied before returning. Each call builds the
    // points anew, with the calculator attached at that moment.
    std::vector<_TAGDataPointdata> Points()
    {
        CDataPointList list;
        FillDataListPoints(list);
        std::vector<_TAGDataPointdata> out;
        for (int i = 0; i < list.GetSize(); ++i)
            out.push_back(*list.GetAt(i));
        list.RemoveAll();
        return out;
    }
    // Hands out the chart's own record, not a copy, so that a test can see what the chart has
    // cached in it. n must be the index of a measurement already added.
    _TAGQWCommentdata& Entry(int n) { return *m_data.GetAt(n); }
};

// Sets style, sex and folder before loading, because the load takes no arguments and works from
// what the chart holds by then. The style matters beyond the look: it also decides whether weights
// are shifted on the axis.
void Load(Chart& chart, const QString& data, long sex = 1, int style = CHART_STYLE_PAGE)
{
    chart.SetChartStyle(style);
    chart.SetGender(sex);
    chart.SetDataPath(data);
    chart.LoadStandarCurveData();
}

// These are the boys' tables, so the tests that write their own files rely on Load's default sex
// of 1.
const QString kWeights = QStringLiteral("ca_wfa_boys_p_2_10_exp.txt");
const QString kHeights = QStringLiteral("ca_hfa_boys_p_2_19_exp.txt");

// ------------------------------------------------------------------ curve tables

TEST(CanadaPlotCurves, WeightsShiftedAndCutAfter395Rows)
{
    const QString folder = CaseFolder(QStringLiteral("longWeights"));
    WriteFile(folder + kWeights, Table(400, 24, 0.25)); // 24 .. 123.75 months
    WriteFile(folder + kHeights, Table(10, 24, 1));
    Chart chart;
    Load(chart, folder);
    const CPlotObj& plot = chart.GetPlotObj();
    ASSERT_EQ(plot.GetCurveCount(1), 7);
    // 400 rows were written, so the last five, rows 395 to 399, must be dropped.
    ASSERT_EQ(plot.GetPointCount(1), Chart::kCurvePoints);
    // row i: x in years, the weights x + 1 .. x + 7 kg standing 45 higher
    EXPECT_DOUBLE_EQ(plot.GetCurveX(0, 1), 2);
    // The first row is month 24: curve 0 holds 24 + 1 = 25 kg and is stored as 70, curve 6 holds
    // 31 kg and is stored as 76.
    EXPECT_DOUBLE_EQ(plot.GetCurveValue(0, 0, 1), 25 + 45);
    EXPECT_DOUBLE_EQ(plot.GetCurveValue(6, 0, 1), 31 + 45);
    // Row 394 is the last one kept: 24 + 98.5 = 122.5 months, about 10.21 years.
    EXPECT_DOUBLE_EQ(plot.GetCurveX(394, 1), (24 + 394 * 0.25) / 12);
    EXPECT_DOUBLE_EQ(plot.GetCurveValue(0, 394, 1), 24 + 394 * 0.25 + 1 + 45);
    EXPECT_EQ(plot.GetCurveLabel(6), QStringLiteral("99.9"));
}

TEST(CanadaPlotCurves, AShortTableEndsItsCurvesWhereItsRowsEnd)
{
    const QString folder = CaseFolder(QStringLiteral("shortHeights"));
    WriteFile(folder + kWeights, Table(300, 24, 0.25));
    WriteFile(folder + kHeights, Table(10, 24, 1));
    Chart chart;
    Load(chart, folder);
    const CPlotObj& plot = chart.GetPlotObj();
    ASSERT_EQ(plot.GetCurveCount(2), 7);
    // The table keeps its full width although the file has ten rows; the columns left over have no
    // value.
    EXPECT_EQ(plot.GetPointCount(2), Chart::kCurvePoints);
    // Heights are stored without a shift: row 9 is month 33, and curve 3 adds 4, which gives 37.
    EXPECT_DOUBLE_EQ(plot.GetCurveValue(3, 9, 2), 33 + 4);
    // The first column after the ten rows, one in the middle and the last one. -1 is the mark at
    // which the plot engine ends a curve.
    for (int point : {10, 200, Chart::kCurvePoints - 1})
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(plot.GetCurveValue(c, point, 2), -1) << point;
    // the weights reach their label sample, the heights do not: one set of labels
    const Recorded r(chart);
    EXPECT_EQ(r.Count(QStringLiteral("99.9")), 1u);
}

TEST(CanadaPlotCurves, AMissingTableLeavesItsCurvesOutAlsoOnAReload)
{
    const QString folder = CaseFolder(QStringLiteral("reload"));
    WriteFile(folder + kWeights, Table(100, 24, 1));
    WriteFile(folder + kHeights, Table(100, 24, 1));
    Chart chart;
    Load(chart, folder);
    EXPECT_EQ(chart.GetPlotObj().GetCurveCount(1), 7);
    // The same chart is loaded a second time, so the seven weight curves of the first load have to
    // go, not linger beside the heights.
    QFile::remove(folder + kWeights);
    chart.LoadStandarCurveData();
    EXPECT_EQ(chart.GetPlotObj().GetCurveCount(1), 0);
    EXPECT_EQ(chart.GetPlotObj().GetCurveCount(2), 7);
    Chart none;
    // No table is written to this folder, so both sets stay empty and the drawing must still work,
    // without percentile labels.
    Load(none, CaseFolder(QStringLiteral("noTables")));
    EXPECT_EQ(none.GetPlotObj().GetCurveCount(1), 0);
    EXPECT_EQ(none.GetPlotObj().GetCurveCount(2), 0);
    const Recorded r(none);
    EXPECT_EQ(r.Count(QStringLiteral("99.9")), 0u);
}

TEST(CanadaPlotCurves, TheGeneratedTablesLabelBothSets)
{
    for (long sex : {1, 2}) {
        Chart chart;
        Load(chart, kData, sex);
        const CPlotObj& plot = chart.GetPlotObj();
        // A curve is labelled only if it has a value at its label sample. Checking this first
        // tells a table that is too short from a fault in drawing the labels counted below.
        EXPECT_GT(plot.GetCurveValue(6, Chart::kWeightLabelPoint, 1), 0);
        EXPECT_GT(plot.GetCurveValue(6, Chart::kHeightLabelPoint, 2), 0);
        const Recorded r(chart);
        EXPECT_EQ(r.Count(QStringLiteral("99.9")), 2u);
        EXPECT_EQ(r.Count(QStringLiteral("0.1")), 2u);
    }
}

// ------------------------------------------------------------------ points

TEST(CanadaPlotPoints, AgesKindsAndTheWeightShift)
{
    Probe chart;
    Load(chart, kData);
    chart.AddData(23, 12, 88, -1, 0);    // neither plotted nor listed
    chart.AddData(23.7f, 12, 88, -1, 0); // listed only
    chart.AddData(60, 30, 110, -1, 0);   // both kinds
    chart.AddData(228, 60, 175, -1, 0);  // on the right edge
    chart.AddData(120, -1, 140, -1, 0);  // a height only
    const auto points = chart.Points();
    // The 60 and 228 month entries give a height and a weight each, the 120 month entry a height
    // alone: 2 + 2 + 1.
    ASSERT_EQ(points.size(), 5u);
    // Kind 1 is a height and kind 2 a weight; within one measurement the height comes first. x is
    // the age in years, 60 / 12 = 5.
    EXPECT_EQ(points[0].kind, 1);
    EXPECT_DOUBLE_EQ(points[0].x, 5);
    EXPECT_DOUBLE_EQ(points[0].y, 110);
    EXPECT_EQ(points[1].kind, 2);
    EXPECT_DOUBLE_EQ(points[1].y, 75); // 30 kg on the shared axis
    EXPECT_DOUBLE_EQ(points[2].x, 19);
    // The weight of -1 counts as not measured and makes no point, so the last record is the height
    // at 120 / 12 = 10 years.
    EXPECT_EQ(points[4].kind, 1);
    EXPECT_DOUBLE_EQ(points[4].x, 10);
    QPoint edge;
    // Drawn before the layout is read, since the mapping below needs the plot rectangle in use.
    const Recorded r(chart);
    const CQWRect plot = chart.GetLayout().plot;
    chart.GetPlotObj().GetCoordinator(edge, points[2].x, points[2].y, plot);
    EXPECT_EQ(edge.x(), plot.right);

    Probe weights;
    Load(weights, kData, 1, CHART_STYLE_WEIGHT);
    weights.AddData(60, 30, 110, -1, 0);
    // On the weight style the weights have the axis to themselves, so 30 kg stays 30 instead of
    // becoming 75.
    EXPECT_DOUBLE_EQ(weights.Points()[1].y, 30);
}

TEST(CanadaPlotPoints, PercentilesOnlyThroughAnAttachedWhoCalculator)
{
    Probe chart;
    Load(chart, kData);
    chart.SetShowPercentileFlag(1);
    chart.AddData(60, 18, 110, -1, 0);
    chart.AddData(96, 25, 128, -1, 0);
    // no calculator: -1 for both kinds, the height's cached as such, and no texts
    for (const auto& p : chart.Points())
        EXPECT_EQ(p.percentile, -1);
    EXPECT_EQ(chart.Entry(0).dPercentile, -1);
    const Recorded none(chart);
    // An attached calculator that has no tables must behave like none at all: no placeholder texts
    // and no additional ones.
    chart.SetWHOCalculateObj(&WhoWithoutTables());
    const Recorded unscored(chart);
    EXPECT_EQ(none.NoValueTexts() + unscored.NoValueTexts(), 0u);
    EXPECT_EQ(unscored.e().texts.size(), none.e().texts.size());

    // Scoring has to replace the -1 cached above; a cache that took -1 for a finished result would
    // keep these points unscored.
    chart.SetWHOCalculateObj(&Who());
    const auto points = chart.Points();
    ASSERT_EQ(points.size(), 4u);
    const double height = Who().GetHeightPercentileForAge(110, 60, 1);
    // Without this guard a failed lookup could return -1 on both sides and the comparisons below
    // would pass for nothing.
    ASSERT_GT(height, 0);
    EXPECT_DOUBLE_EQ(points[0].percentile, height);
    EXPECT_DOUBLE_EQ(chart.Entry(0).dPercentile, height);
    EXPECT_DOUBLE_EQ(points[1].percentile, Who().GetWeightPercentileForAge(18, 60, 1));
    const Recorded scored(chart);
    // The percentile is drawn with two decimals, once, beside its height point.
    EXPECT_EQ(scored.Count(QString::number(height, 'f', 2)), 1u);
}

TEST(CanadaPlotPoints, HitWithoutACalculator)
{
    Chart chart;
    Load(chart, kData);
    chart.AddData(96, 25, 128, -1, 0);
    const Recorded r(chart);
    QPoint p;
    // 96 months are 8 years on the x axis, and the height of 128 is used as it is.
    chart.GetPlotObj().GetCoordinator(p, 8, 128, chart.GetLayout().plot);
    EXPECT_EQ(chart.IsADataPosition(p.x(), p.y()), 1);
    // The weight point stands at its shifted place, so the test converts 25 kg in the same way as
    // the chart before mapping it.
    chart.GetPlotObj().GetCoordinator(p, 8, chart.ConvertWeight(25), chart.GetLayout().plot);
    EXPECT_EQ(chart.IsADataPosition(p.x(), p.y()), 1);
    // Four point sizes above the weight point is too far away to count as a hit.
    EXPECT_EQ(chart.IsADataPosition(p.x(), p.y() - 4 * chart.GetLayout().pointSize), 0);
}

// ------------------------------------------------------------------ page and table

TEST(CanadaPlotPage, TableLists7OfNineAndThePageTexts)
{
    Chart chart;
    Load(chart, kData, 2);
    chart.SetMotherStature(163.5f);
    // Nine visits from 30 to 174 months, two more than the table has room for.
    for (int i = 0; i < 9; ++i)
        Add(chart, 30 + 18 * i, 14 + 4 * i, 92 + 7 * i);
    const Recorded r(chart);
    // The first seven are listed and the last two are left out, rather than the oldest being
    // pushed off.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(r.Count(QStringLiteral("m%1").arg(i)), i < 7 ? 1u : 0u) << i;
    EXPECT_EQ(r.Count(QStringLiteral("WHO GROWTH CHARTS FOR CANADA")), 1u);
    EXPECT_EQ(r.Count(QStringLiteral("2 to 19 years: Girls")), 1u);
    EXPECT_EQ(r.Count(QStringLiteral("Height-for-age and Weight-for-age percentiles")), 1u);
    EXPECT_EQ(r.Count(QStringLiteral("age 10 years is not recommended")), 1u);
    // Only the mother's stature is set, so the father's caption is expected without a number.
    EXPECT_EQ(r.Count(QStringLiteral("Mother's HEIGHT: 163.50")), 1u);
    EXPECT_EQ(r.Count(QStringLiteral("Father's HEIGHT:")), 1u);
    EXPECT_EQ(r.Count(QStringLiteral("HEIGHT(Squares)")), 2u);
    EXPECT_EQ(r.Count(QStringLiteral("WEIGHT(Circles)")), 2u);
    EXPECT_EQ(r.Count(QStringLiteral("AGE (YEARS)")), 2u);
    EXPECT_EQ(r.Count(QStringLiteral("Height(inch)")), 1u);
    std::size_t notes = 0;
    // Both phrases must stand in the same text, so a title that holds just one of them is not
    // counted.
    for (const RecordedText& t : r.e().texts)
        notes +=
            t.text.contains(QStringLiteral("WHO Child Growth Standards")) && t.text.contains(QStringLiteral("Canada"));
    EXPECT_EQ(notes, 1u);
}

TEST(CanadaPlotPage, EveryStyleDrawsThePageWithItsOwnFlags)
{
    for (int style : {CHART_STYLE_PAGE, CHART_STYLE_TILE, CHART_STYLE_TILE | CHART_STYLE_LENGTH,
                      CHART_STYLE_TILE | CHART_STYLE_WEIGHT}) {
        Chart chart;
        Load(chart, kData, 1, style);
        const Recorded r(chart);
        EXPECT_EQ(r.Count(QStringLiteral("2 to 19 years: Boys")), 1u) << style;
        const int flags = chart.GetPlotObj().GetAxes().labelFlags;
        // The page style is compared as a whole value; among the tiles the length bit alone
        // chooses between 0x191 and 0x185.
        EXPECT_EQ(flags, style == CHART_STYLE_PAGE ? 0x1C0 : (style & CHART_STYLE_LENGTH) ? 0x191 : 0x185) << style;
    }
}

TEST(CanadaPlotPage, PdfBmpAndJpeg)
{
    Chart chart;
    Load(chart, kData, 1);
    chart.SetWHOCalculateObj(&Who());
    chart.SetShowPercentileFlag(1);
    Add(chart, 60, 18, 110);
    // The folder is deleted with this object, so the files have to be read back before the test
    // ends.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("chart.pdf")));
    EXPECT_TRUE(chart.PrintOnPrinter(printer, CQWRect(0, 0, 1000, 1000)));
    chart.SaveToBMP(nullptr, dir.filePath(QStringLiteral("chart.bmp")));
    chart.SaveToJpeg(nullptr, dir.filePath(QStringLiteral("chart.jpg")));
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("chart.pdf"))).size(), 1000);
    // QImage gives an empty size for a file it cannot read, so this also proves that the picture
    // was written and can be decoded.
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("chart.bmp"))).size(), QSize(780, 1093));
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("chart.jpg"))).size(), QSize(780, 1093));
}

} // namespace
