/*
 * Draws BMI-for-age for 2 to 19 years from a layout built separately for boys and girls, because
 * their scales and table sizes differ. The base class draws from the description and calls back
 * here to load the percentile file, fetch curve rows and write the note in the table. Plot rows,
 * band lines and table edges are counted on one grid of 0.2 BMI, so they must be changed together.
 */
#include "GrowthChart2TO19BMICandaObj.h"

#include "CanadaParts.h"
#include "CdcDescParts.h"

namespace {

using Tick = CQWTick;
using Col = CQWTableColumn;
using Edge = CQWEdgeRule;

constexpr double kBand = 13.0 / 173.0;

// A BMI band: 154 lines of 0.2 BMI from the top (BMI `top`), every fifth a full line, the
// others short ticks; numbers from line `firstNumber` to line 145, "BMI" on line `bmiLine` and
// the unit on line 153.
CQWBandDesc BmiBand(bool left, int top, int firstNumber, int bmiLine)
{
    CQWBandDesc b;
    b.rect = {.left = left, .width = kBand};
    b.middleLine = false;
    CQWScaleDesc s = CQWScaleDesc::On(CQWScaleDesc::Whole).Down(1, 154).Mark(5, 0, Tick::Major).Others(Tick::Short);
    s.Label(firstNumber, 145, 5, top - firstNumber / 5, -1);
    s.Caption(QStringLiteral("BMI"), bmiLine).Caption(QStringLiteral("kg/m^2"), 153);
    b.scales = {s};
    return b;
}

CQWChartDesc Describe(bool boys)
{
    CQWChartDesc d;
    d.header = kCanadaHeader;
    d.footNote = QWFootNote::Canada;
    d.boysTitle = QStringLiteral("2 to 19 years: Boys\nBody mass index-for-age percentiles");
    d.girlsTitle = QStringLiteral("2 to 19 years: Girls\nBody mass index-for-age");
    d.sideBand = kBand;
    d.pitchDivisor = 155; // 0.2 BMI per row, 31 BMI units
    // The axis spans 31 units downwards from here: 41 to 10 for boys, 42 to 11 for girls.
    const int top = boys ? 41 : 42;
    d.axes = {{.x0 = 24, .xSpan = 204, .xClamp = 228, .yTop = double(top), .ySpan = 31}};
    d.rows.count = 154;
    d.rows.marks = {{.modulus = 5, .remainder = 0, .kind = Tick::Major}};

    // a quarter year per column, 2 to 19 years
    CQWColumnsDesc& c = d.columns;
    // 204 months in 68 columns are three months a column.
    c.divisions = 68;
    c.count = 68;
    c.marks = {{.modulus = 4, .remainder = 0, .kind = Tick::Major},
               {.modulus = 2, .remainder = 0, .kind = Tick::Minor}};
    c.otherMarks = Tick::Short;
    c.labelEvery = 4;
    c.labelDivisor = 4;
    // Column 4 is labelled 4 / 4 + 2 = 3 years; the 2 at the origin is drawn separately.
    c.labelOffset = 2;
    c.places = {{QWLabelPlace::Below}};
    c.origin = QStringLiteral("2");
    c.originPlaces = {QWLabelPlace::Below};
    c.captions = {{QStringLiteral("AGE (YEARS)"), 43, false, 3}};

    // The table covers the left band's upper lines: its numbers begin below it.
    d.bands = {BmiBand(true, top, boys ? 50 : 45, boys ? 45 : 40), BmiBand(false, top, 10, 5)};

    CQWTableDesc& t = d.table;
    t.present = true;
    t.left = {Edge::PageLeft};
    t.top = {Edge::PageTop};
    // Column 44 is the 13-year line, since 44 / 4 + 2 = 13.
    t.right = {Edge::PageLeft, true, 44, Edge::Columns};
    t.bottom = {Edge::PageTop, false, boys ? 40.0 : 36.0, Edge::Rows};
    // The ruled rows stop six grid rows above the table's bottom, leaving the space that
    // DrawTableNotes writes into.
    t.rowsBottom = {Edge::PageTop, false, boys ? 34.0 : 30.0, Edge::Rows};
    t.rows = 14;
    t.fontScale = 0.7;
    t.columns = QWBmiTableColumns(Col::DateAfter1900);
    // Half a month of slack admits children recorded just before 24 months.
    t.minAge = 23.5;
    t.maxAge = 240;
    t.maxEntries = 13;

    // Labels sit at month 225, and rows from month 228 on are left out. The slots must be those
    // the BMI list is loaded with, 7 for P97 and 9 for P99.9.
    d.curves = {CanadaCurves(CanadaFile("ca_bfa_%1_p_2_19_exp.txt", boys), 0, 0, 225, 228, {1, 2, 3, 4, 5, 7, 9})};
    d.measures = {{.value = CQWMeasureDesc::Bmi, .minAge = 23.5, .maxAge = 228,
                   .percentile = QWPercentile::WHOBMIForAge, .hitNeedsCalculator = true}};
    return d;
}

} // namespace

// Sex 1 selects boys; other values give the girls' description. Both are built once and kept.
const CQWChartDesc& CGrowthChart2TO19BMICandaObj::Description(long sex)
{
    static const CQWChartDesc boys = Describe(true);
    static const CQWChartDesc girls = Describe(false);
    return sex == 1 ? boys : girls;
}

CGrowthChart2TO19BMICandaObj::CGrowthChart2TO19BMICandaObj()
    : CCanadaTableChartObj(Description(1), Description(2))
{
}

CGrowthChart2TO19BMICandaObj::~CGrowthChart2TO19BMICandaObj()
{
    RemoveAllData();
}

// There is a single curve list, so the list number is ignored.
void CGrowthChart2TO19BMICandaObj::AppendCurveTable(int, const QString& file)
{
    AppendCanadaTable(m_dataPath, file, m_bmiData);
}

const double* CGrowthChart2TO19BMICandaObj::CurveRow(int, int i) const
{
    return QWCurveRowOf(m_bmiData, i);
}

void CGrowthChart2TO19BMICandaObj::DrawTableNotes(CQWDraw& dc, const CQWChartStyle&, const CQWChartDesc&,
                                                  const CQWChartLayout& l) const
{
    const CQWRect& t = l.table.rect;
    // The last row line marks where the ruled entries end; the note starts 4 units below it and
    // may use the rest of the table.
    const int ruledBottom = l.table.rowLines.At(l.table.rowLines.Count());
    DrawBmiNote(dc, CQWRect(t.left + 4, ruledBottom + 4, t.right, t.bottom));
}
