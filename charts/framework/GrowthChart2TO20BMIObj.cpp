/*
 * Sets up a BMI-for-age chart for 2 to 20 years as data for the base class to work from. The
 * description is built on first use, handed to the base by the constructor and read again by the
 * tick helpers, so their marks come from the same numbers as the chart. Band 0 is the left band
 * and band 1 the right one, an order the band methods depend on. The only drawing here is the note
 * below the table's entries.
 */
#include "GrowthChart2TO20BMIObj.h"

#include "CdcDescParts.h"

namespace {

using Tick = CQWTick;
using Col = CQWTableColumn;
using Edge = CQWEdgeRule;

constexpr double kBand = 13.0 / 173.0;

// A BMI band: 134 rows of 0.2 BMI, every fifth a full line, numbers from `firstRow` to row 125
// (37 - row / 5), "BMI" on `bmiRow` and the unit on row 133.
CQWBandDesc BmiBand(bool left, int firstRow, int bmiRow)
{
    CQWBandDesc b;
    b.rect = {.left = left, .width = kBand};
    b.middleLine = false;
    CQWScaleDesc s;
    s.half = CQWScaleDesc::Whole;
    s.downFirst = 1;
    s.downLast = 134;
    s.marks = {{.modulus = 5, .remainder = 0, .kind = Tick::Major}};
    s.otherMarks = Tick::Short;
    // firstRow has to be a multiple of 5, or the integer division gives a number that does not fit
    // its row. Row 50 gives 37 - 10 = 27, and row 125 ends the column at 12.
    s.labels = {{.firstStep = firstRow, .lastStep = 125, .every = 5, .firstValue = 37 - firstRow / 5, .delta = -1}};
    s.captions = {{QStringLiteral("BMI"), bmiRow}, {QStringLiteral("kg/m^2"), 133}};
    b.scales = {s};
    return b;
}

CQWChartDesc MakeDescription()
{
    CQWChartDesc d;
    d.boysTitle = QStringLiteral("2 to 20 years: Boys\nBody mass index-for-age");
    d.girlsTitle = QStringLiteral("2 to 20 years: Girls\nBody mass index-for-age");
    d.sideBand = kBand;
    d.pitchDivisor = 135; // 0.2 BMI per row, 37 down to 10
    // axis 0: stature 197 .. 41 cm; axis 1: BMI 37 .. 10; ages 24 .. 240 months
    d.axes = {{.x0 = 24, .xSpan = 216, .xClamp = 240, .yTop = 197, .ySpan = 156},
              {.x0 = 24, .xSpan = 216, .xClamp = 240, .yTop = 37, .ySpan = 27}};
    d.rows.count = 134;
    d.rows.marks = {{.modulus = 5, .remainder = 0, .kind = Tick::Major}};

    // a quarter year per column, 2 to 20 years
    CQWColumnsDesc& c = d.columns;
    c.divisions = 72;
    c.count = 72;
    c.marks = {{.modulus = 4, .remainder = 0, .kind = Tick::Major}, {.modulus = 4, .remainder = 2, .kind = Tick::Short}};
    c.labelEvery = 4;
    c.labelDivisor = 4;
    // Column n stands for n / 4 + 2 years: column 4 is 3 and column 72 is 20. The 2 at the left
    // edge belongs to no column, so origin supplies it.
    c.labelOffset = 2;
    c.places = {{QWLabelPlace::Below}};
    c.origin = QStringLiteral("2");
    c.originPlaces = {QWLabelPlace::Below};
    c.captions = {{QStringLiteral("AGE (YEARS)"), 43, false, 3}};

    // The left numbers start at row 50 to stay below the table, which reaches 37 rows down the
    // page.
    d.bands = {BmiBand(true, 50, 45), BmiBand(false, 10, 5)};

    CQWTableDesc& t = d.table;
    t.present = true;
    t.left = {Edge::PageLeft};
    t.top = {Edge::PageTop};
    t.right = {Edge::PageLeft, true, 48, Edge::Columns};
    t.bottom = {Edge::PageTop, false, 37, Edge::Rows};
    // Ending the entries 6 rows above the table's bottom leaves the room that DrawTableNotes
    // writes in.
    t.rowsBottom = {Edge::PageTop, false, 31, Edge::Rows};
    t.rows = 14;
    t.fontScale = 0.7;
    t.columns = QWBmiTableColumns(Col::Date);
    t.minAge = 23.5;
    t.maxAge = 240;
    t.maxEntries = 13;

    CQWCurveSetDesc curves;
    curves.file = QStringLiteral("Bmiage_Graph.txt");
    curves.percentiles = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    curves.labels = QStringList{"3", "10", "25", "50", "75", "85", "90", "95", "97"};
    curves.labelAt = 225.5;
    curves.cutoff = 241;
    d.curves = {curves};
    d.measures = {{.value = CQWMeasureDesc::Bmi, .minAge = 23.5, .maxAge = 240, .percentile = QWPercentile::BMIForAge}};
    return d;
}

} // namespace

const CQWChartDesc& CGrowthChart2TO20BMIObj::Description()
{
    static const CQWChartDesc desc = MakeDescription();
    return desc;
}

CGrowthChart2TO20BMIObj::CGrowthChart2TO20BMIObj() : CQWOneListChartObj(Description()) {}

void CGrowthChart2TO20BMIObj::GetLeftTopRect(CQWRect& band, const CQWRect& page) const
{
    band = BandRect(0, page);
}

void CGrowthChart2TO20BMIObj::GetRightTopRect(CQWRect& band, const CQWRect& page) const
{
    band = BandRect(1, page);
}

CQWAxisTicks CGrowthChart2TO20BMIObj::AgeTicks(const CQWRect& plot)
{
    const CQWColumnsDesc& c = Description().columns;
    // The pitch keeps its fraction: 500 pixels give 6.94 per column, while a whole 6 would fall 68
    // pixels short after 72 columns.
    return QWColumnTicks(c, plot.left, double(plot.Width()) / c.divisions);
}

CQWAxisTicks CGrowthChart2TO20BMIObj::RowTicks(int top, double rowHeight)
{
    return QWRowTicks(Description().rows, top, rowHeight);
}

CQWAxisTicks CGrowthChart2TO20BMIObj::BandTicks(int top, double rowHeight, bool left)
{
    return QWScaleTicks(Description().bands[left ? 0 : 1].scales[0], top, rowHeight).ticks;
}

void CGrowthChart2TO20BMIObj::DrawTableNotes(CQWDraw& dc, const CQWChartStyle&, const CQWChartDesc&,
                                             const CQWChartLayout& l) const
{
    const CQWRect& t = l.table.rect;
    const int entryBottom = l.table.rowLines.At(l.table.rowLines.Count());
    DrawBmiNote(dc, CQWRect(t.left + 4, entryBottom + 4, t.right, t.bottom));
}

