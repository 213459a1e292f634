/*
 * Draws height and weight for 2 to 19 years on one shared axis, with a measurement table in the
 * lower right of the plot. It has no calculators: the curves are read from the percentile files
 * straight into the plot object, weights in its first curve set and heights in its second. Weights
 * pass through ConvertWeight so that they fit the shared axis. The shift, the strips and the table
 * position are all tied to the same 160 rows.
 */
#include "GrowthChart2TO19HAWACandaObj.h"

#include "CanadaParts.h"
#include "CdcDescParts.h"
#include "PercentileGraphFile.h"
#include "SpecialChartDesc.h"

#include <algorithm>
#include <array>

namespace {

using Col = CQWTableColumn;
using Edge = CQWEdgeRule;
using Chart = CGrowthChart2TO19HAWACandaObj;

const QString kPercentiles = QStringLiteral("0.1;3;15;50;85;97;99.9");

// The views differ in their label and grid flags, so the rest of the panel is kept in one place.
// 17 years at four columns each give the 68 columns used for the table below.
CSpecialPanel Panel(int labelFlags, int gridFlags)
{
    CSpecialPanel p;
    // 2 to 19 years, a quarter year per column; 47 .. 207 on the shared axis, a row a unit
    p.axes = SpecialAxes(labelFlags, gridFlags, 2, 19, 4, 3, 1, 47, 207, 1, 205, 5, 80, 1);
    p.leftEdgeLabel = QStringLiteral("2");
    p.ageCaption = QStringLiteral("AGE (YEARS)");
    p.captionRows = 1;
    p.lowerCaptionShare = 0.82; // the lower caption stays clear of the table
    return p;
}

// Top and height are fractions of the plot, so strip edges are row numbers divided by 160: 132
// rows are 0.825. With fromBottom the height is measured up from the lower edge.
CQWBandRect Strip(bool left, double top, double height, bool fromBottom = false)
{
    CQWBandRect r;
    r.left = left;
    r.topFraction = top;
    r.height = height;
    r.fromBottom = fromBottom;
    return r;
}

CSpecialChartDesc Describe()
{
    CSpecialChartDesc d;
    d.chartId = 22;
    d.road = SpecialPage(QStringLiteral("2 to 19 years: Boys"), QStringLiteral("2 to 19 years: Girls"),
                         QStringLiteral("Height-for-age and Weight-for-age percentiles"));
    d.road.header = kCanadaHeader;
    d.road.footNote = QWFootNote::Canada;
    // the engine's pitches, for the table: 160 rows, 68 columns
    d.road.pitchDivisor = 160;
    d.road.columns.divisions = 68;

    CQWTableDesc& t = d.road.table;
    t.present = true;
    t.left = {Edge::PageLeft, true, 36, Edge::Columns}; // the 11-year line
    // The table takes the lowest 27 rows. Its ruled part starts six rows down, and the parents'
    // lines go in the space above.
    t.top = {Edge::PageBottom, false, -27, Edge::Rows};
    t.right = {Edge::PageRight};
    t.bottom = {Edge::PageBottom};
    t.rowsTop = {Edge::TableTop, false, 6, Edge::Rows};
    t.rows = 10;
    t.fontScale = 0.5;
    t.columns = {QWColumn(Col::DateAfter1900, QStringLiteral("Date"), 0.2),
                 QWColumn(Col::AgeYears, QStringLiteral("Age"), 0.2),
                 QWColumn(Col::Length, QStringLiteral("Height"), 0.2), QWColumn(Col::Weight, QString(), 0.2),
                 QWColumn(Col::Comment, QStringLiteral("COMMENTS"), 0)};
    // Just under 24 months, so a visit shortly before the second birthday is still listed.
    t.minAge = 23.5;
    t.maxAge = 228;
    t.maxEntries = 7;

    d.minAgeMonths = 24;
    d.maxAgeMonths = 228;
    d.listXPerMonth = 1.0 / 12;
    d.zeroAllowed = true;
    d.measures = {{1, CSpecialMeasure::Length, 0, QWPercentile::WHOHeightForAge},
                  {2, CSpecialMeasure::Weight, 0, QWPercentile::WHOWeightForAge}};
    d.kind1Shape = CPlotObj::MarkerSquare;
    // 2 kg on the axis' line 47
    d.shiftFrom = 2;
    // A weight lands at 47 + (kg - 2): 28 kg is drawn at 73 and 93 kg at 138.
    d.shiftScale = 1;
    d.shiftBase = 47;
    d.twoMeasure = true;
    d.pageOnly = true;

    // The four views are each given both kinds, 1 and 2, unlike charts that split the measures
    // between tiles.
    d.page = SpecialPageView({Panel(kSpecialPageLabels, kSpecialPageGrid)}, {1, 2}, true);
    d.lengthTile = SpecialPageView({Panel(0x191, kSpecialTileGrid)}, {1, 2}, true);
    d.tile = SpecialPageView({Panel(0x185, kSpecialTileGrid)}, {1, 2}, false);
    d.neitherTile = SpecialPageView({Panel(0x185, kSpecialTileGrid)}, {1, 2}, true);

    const QString height = QStringLiteral("HEIGHT"), heightData = QStringLiteral("HEIGHT(Squares)");
    const QString weight = QStringLiteral("WEIGHT"), weightData = QStringLiteral("WEIGHT(Circles)");
    using S = CSpecialStrip;
    // On the left, height runs from 207 to 75, which is 132 rows, and weight takes the last 26
    // rows (0.1625) from row 134, axis value 73 or 28 kg. On the right, height ends after 67 rows
    // at 140, and weight starts at row 69 (69 / 160 = 0.43125), axis value 138 or 93 kg.
    d.strips = {
        {S::Height, Strip(true, 0, 0.825), 207, 75, 1, 2, 200, 80, 5, 1, 205, 0, 7, height, heightData},
        {S::Height, Strip(false, 0, 0.41875), 207, 140, 1, 2, 200, 80, 5, 1, 205, 0, 6, height, heightData},
        {S::Weight, Strip(true, 0, 0.1625, true), 28, 2, 1, 0.4, 25, 50, 5, 10, 5, 134, 7, weight, weightData},
        {S::Weight, Strip(false, 0.43125, 0), 93, 2, 1, 0.4, 90, 200, 5, 10, 5, 69, 6, weight, weightData},
    };
    return d;
}

} // namespace

CGrowthChart2TO19HAWACandaObj::CGrowthChart2TO19HAWACandaObj()
    : CSpecialPlotChartObj(SpecialDescription<Describe>(), {}, {&m_plot})
{
}

CGrowthChart2TO19HAWACandaObj::~CGrowthChart2TO19HAWACandaObj() = default;

// Replaces both curve sets for the current sex. The two files are handled independently, so if one
// cannot be read the other measure still gets its curves.
void CGrowthChart2TO19HAWACandaObj::LoadStandarCurveData()
{
    InitialPlotObj();
    const bool boys = m_sex == 1;
    // Loaded again, a table that has gone missing leaves no curves of the earlier load behind.
    m_plot.CreateCurves(0, 0);
    m_plot.CreateCurves2(0, 0);
    std::vector<CCanadaRow> rows;
    // Feeds the rows now in the vector to one of the two setters. It captures rows by reference,
    // so it sees whatever was read last. Ages are divided by 12 to suit the year axis: month 30
    // becomes 2.5.
    const auto samples = [&](bool shifted, auto&& set) {
        // Rows beyond the curve table's size are dropped, which keeps the index within the points
        // created.
        const int n = std::min(int(rows.size()), kCurvePoints);
        for (int i = 0; i < n; ++i) {
            std::array<double, 7> values{};
            // Skips x in column 0, so value k comes from column k + 1. Only weights need the
            // shift; heights are already in axis units.
            for (std::size_t k = 0; k < values.size(); ++k)
                values[k] = shifted ? ConvertWeight(rows[std::size_t(i)][k + 1]) : rows[std::size_t(i)][k + 1];
            set(i, values, rows[std::size_t(i)][0] / 12);
        }
    };
    // A new curve table holds no values: a table of fewer rows ends its curves where it ends.
    if (ReadCanadaTable(CQWPercentileGraphFile::PathOf(m_dataPath, CanadaFile("ca_wfa_%1_p_2_10_exp.txt", boys)),
                        rows)) {
        // The table must exist before its points and labels are set.
        m_plot.CreateCurves(7, kCurvePoints);
        samples(true, [&](int i, const std::array<double, 7>& v, double x) { m_plot.SetCurvePoint(i, v, x); });
        m_plot.SetCurveLabels(kPercentiles, kWeightLabelPoint);
    }
    // ReadCanadaTable adds to the vector, so without this the height curves would begin with the
    // weight rows.
    rows.clear();
    if (ReadCanadaTable(CQWPercentileGraphFile::PathOf(m_dataPath, CanadaFile("ca_hfa_%1_p_2_19_exp.txt", boys)),
                        rows)) {
        m_plot.CreateCurves2(7, kCurvePoints);
        samples(false, [&](int i, const std::array<double, 7>& v, double x) { m_plot.SetCurvePoint2(i, v, x); });
        m_plot.SetCurveLabels2(kPercentiles, kHeightLabelPoint);
    }
}

// Writes the parents' heights in the space above the ruled part of the table, then a notice over
// the plot. Positions come from the finished layout, so they follow the page size.
void CGrowthChart2TO19HAWACandaObj::DrawTableNotes(CQWDraw& dc, const CQWChartStyle&, const CQWChartDesc&,
                                                   const CQWChartLayout& l) const
{
    const CQWTableLayout& t = l.table;
    CQWFont font;
    GetBigLabelFont(l.page, font, 0, 0.75, 0, 10);
    dc.SelectFont(font);
    const unsigned format = QW_DT_SINGLELINE | QW_DT_LEFT | QW_DT_VCENTER;
    // Splits that space into two equal lines, the mother's above and the father's below.
    const int middle = t.rect.top + (t.headerTop - t.rect.top) / 2;
    dc.DrawText(CanadaParentLine(true, m_motherStature), CQWRect(t.rect.left + 4, t.rect.top, t.rect.right, middle),
                format);
    dc.DrawText(CanadaParentLine(false, m_fatherStature), CQWRect(t.rect.left + 4, middle, t.rect.right, t.headerTop),
                format);

    // Over the plot above the table, left of the weight curves' end: white, unframed.
    const CQWRect box(t.rect.left, QWTrunc(t.headerTop - 27 * l.rowPitch), QWTrunc(t.rect.left + 24 * l.columnWidth),
                      QWTrunc(t.headerTop - 18 * l.rowPitch));
    // Filled before the text is drawn, since filling afterwards would cover it. The box is 9 rows
    // high and 24 columns wide.
    dc.FillRect(box, QW_WHITE);
    const int h = dc.GetTextHeight();
    // Centres two lines of text: in a box 60 high with lines of 20, the text starts 10 below the
    // top.
    const int top = box.top + (box.Height() - 2 * h) / 2;
    dc.DrawText(QStringLiteral("Tracking weight alone after \nage 10 years is not recommended"),
                CQWRect(box.left + 4, top, box.right, top + 2 * h), QW_DT_WORDBREAK);
}
