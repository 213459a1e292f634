/*
 * Describes a page on which length-for-age and weight-for-age share a single ruling of 119 rows,
 * with length in the upper area and weight in the lower, the two overlapping in the middle.
 * Describe supplies bands, axes, table and curves for each sex, and the bands pass anchor
 * positions and pitches to one another through slots. CompleteLayout then cuts the plot into the
 * two areas that the curves and measures refer to by index. The remaining methods store and fetch
 * curve rows and write the notes above the table, while the drawing sequence is inherited.
 */
#include "GrowthChartB24MLAWACandaObj.h"

#include "CanadaParts.h"
#include "CdcDescParts.h"

namespace {

using Tick = CQWTick;
using Scale = CQWScaleDesc;
using Col = CQWTableColumn;
using Edge = CQWEdgeRule;
using Chart = CGrowthChartB24MLAWACandaObj;
constexpr QWRun kUp = QWRun::Up;
constexpr QWRun kDown = QWRun::Down;

// On the common ruling line k (from the page top) stands for 102 - k cm of length and for
// 24.4 - k / 5 kg of weight; the metric halves walk these lines, the imperial halves their own
// pitch from an anchor line.
CQWChartDesc Describe(bool boys)
{
    CQWChartDesc d;
    d.header = kCanadaHeader;
    d.footNote = QWFootNote::Canada;
    d.boysTitle = QStringLiteral("Birth to 24 months: Boys\nLength-for-age and Weight-for-age percentiles");
    d.girlsTitle = QStringLiteral("Birth to 24 months: Girls\nLength-for-age and Weight-for-age percentiles");
    d.pitchBand = Chart::LeftTop;
    // The left top band spans 102 to 17 cm, so dividing it by 85 gives the row height for the
    // whole page, weight rows included.
    d.pitchDivisor = 85; // 1 cm of the left top band per row
    d.bandsFirst = true;
    d.slotCount = Chart::SlotCount;
    // axis 0: length 102 .. 17 cm in the length area; axis 1: weight 18 .. 0.6 kg in the weight area
    d.axes = {{.x0 = 0, .xSpan = 24, .xClamp = 24, .yTop = 102, .ySpan = 85},
              {.x0 = 0, .xSpan = 24, .xClamp = 24, .yTop = 18, .ySpan = 17.4}};
    d.rows.count = 119;
    d.rows.marks = {{.modulus = 5, .remainder = 2, .kind = Tick::Major}};

    CQWColumnsDesc& c = d.columns;
    c.divisions = 48; // half a month each
    c.count = 48;
    c.marks = {{.modulus = 4, .remainder = 0, .kind = Tick::Major},
               {.modulus = 2, .remainder = 0, .kind = Tick::Minor}};
    c.otherMarks = Tick::BothTicks;
    c.labelEvery = 4;
    c.labelDivisor = 2;
    // Below the plot the numbers stop at column 16, 8 months, where the table begins. From column
    // 20 on they stand inside the plot, 23 rows up, just clear of the table's 22 rows. Moving the
    // table means changing these too.
    c.places = {{QWLabelPlace::Above}, {QWLabelPlace::Below, 0, 16}, {QWLabelPlace::InsideBottom, 20, 48, 23}};
    c.origin = QStringLiteral("Birth");
    c.originPlaces = {QWLabelPlace::Above, QWLabelPlace::Below};
    c.captions = {{QStringLiteral("AGE (MONTHS)"), 34, true, 2}, {QStringLiteral("AGE (MONTHS)"), 30, false, 26}};

    const QString length = QStringLiteral("LENGTH"), lengthData = QStringLiteral("LENGTH(Squares)");
    const QString weight = QStringLiteral("WEIGHT"), weightData = QStringLiteral("WEIGHT(Circles)");
    const QString cm = QStringLiteral("cm"), in = QStringLiteral("in"), kg = QStringLiteral("kg"),
                  lb = QStringLiteral("lb");
    d.bands = {
        QWTwoUnitBand({.left = true, .height = 0.714},
                      {Scale::On(Scale::RightHalf).Down(1, 84).Mark(5, 2, Tick::Major).Label(7, 82, 5, 95, -5)
                           .Caption(cm, 2).Yield(Chart::Cm75, 27),
                       Scale::On(Scale::LeftHalf).Start(Scale::Slot, Chart::Cm75).PitchOfBand(133.856)
                           .Yield(Chart::QuarterInch, -1).Yield(Chart::Inch40, 42, kUp).Up(0, 42).Down(0, 91)
                           .Mark(4, 2, Tick::Major).Mark(2, 1, Tick::BandTick)
                           .Label(2, 38, 4, 30, 1, kUp).Label(2, 90, 4, 29, -1, kDown)
                           .Caption(in, 42, kUp, QWTextPlace::BelowLine)},
                      length, lengthData, true),
        QWTwoUnitBand({.left = false, .height = 0.253},
                      {Scale::On(Scale::LeftHalf).Down(1, 29).Mark(5, 2, Tick::Major).Label(7, 27, 5, 95, -5)
                           .Caption(cm, 2),
                       Scale::On(Scale::RightHalf).Start(Scale::Slot, Chart::Inch40).PitchOf(Chart::QuarterInch)
                           .Down(0, 45).Mark(4, 0, Tick::Major).Mark(2, 1, Tick::BandTick).Label(4, 44, 4, 39, -1)
                           .Caption(in, 0, kDown, QWTextPlace::BelowLine)},
                      length, lengthData, false),
        // Line 97 closes the band above the table.
        QWTwoUnitBand({.left = false, .topFraction = 0.27},
                      {Scale::On(Scale::LeftHalf).Start(Scale::PageTop, -1, 33).Down(0, 64).Mark(5, 4, Tick::Major)
                           .Label(4, 54, 5, 17, -1).Caption(kg, 59).Yield(Chart::Kg15, 14),
                       Scale::On(Scale::Whole).Start(Scale::PageTop, -1, 97).Down(0, 0).Mark(1, 0, Tick::Major),
                       Scale::On(Scale::RightHalf).Start(Scale::Slot, Chart::Kg15).PitchOfBand(77.532)
                           .Yield(Chart::HalfPound, -1).Up(0, 12).Down(0, 45).Mark(4, 2, Tick::Major)
                           .Mark(2, 1, Tick::BandTick).Label(2, 10, 4, 34, 2, kUp).Label(2, 38, 4, 32, -2, kDown)
                           .Caption(lb, 42)},
                      weight, weightData, false),
        QWTwoUnitBand({.left = true, .height = 0.27, .fromBottom = true},
                      {Scale::On(Scale::RightHalf).Start(Scale::PageTop, -1, 88).Down(0, 31).Mark(5, 4, Tick::Major)
                           .Label(4, 24, 5, 6, -1).Caption(kg, 29).Yield(Chart::LowerAnchor, 13),
                       Scale::On(Scale::LeftHalf).Start(Scale::Slot, Chart::LowerAnchor).PitchOf(Chart::HalfPound)
                           .Up(0, 12).Down(0, 15).Mark(4, 2, Tick::Major).Mark(2, 1, Tick::BandTick)
                           .Label(2, 10, 4, 10, 2, kUp).Label(2, 10, 4, 8, -2, kDown).Caption(lb, 14)},
                      weight, weightData, true),
    };

    CQWTableDesc& t = d.table;
    t.present = true;
    t.left = {Edge::PageLeft, true, 16, Edge::Columns}; // the 8-month line
    t.top = {Edge::PageBottom, false, -22, Edge::Rows};
    t.right = {Edge::PageRight};
    t.bottom = {Edge::PageBottom};
    // The ruling starts about 28 percent down the table; the space above it takes the header row
    // and the notes from DrawTableNotes.
    t.rowsTop = {Edge::TableTop, false, 0.2798, Edge::TableHeight};
    // The header stands above the ruling and is not counted, so the 10 rows are the birth row and
    // 9 entries.
    t.rows = 10;
    t.header = CQWTableDesc::RowAbove;
    t.columns = {QWColumn(Col::DateAfter1900, QStringLiteral("Date"), 17.0 / 90),
                 QWColumn(Col::AgeMonths, QStringLiteral("Age"), 17.0 / 90),
                 QWColumn(Col::Weight, QString(), 17.0 / 90),
                 QWColumn(Col::Length, QStringLiteral("Length"), 17.0 / 90),
                 QWColumn(Col::Comment, QStringLiteral("Comments"), 0)};
    t.maxAge = 24;
    t.maxEntries = 9;
    t.birthRow = true;
    t.birthInCap = true;

    // List 0 is weight and list 1 is length, as AppendCurveTable and CurveRow expect. The panel
    // assignments below index this list in the same order.
    d.curves = {CanadaCurves(CanadaFile("ca_wfa_%1_p_exp.txt", boys), 0, 1, 23.49, 24),
                CanadaCurves(CanadaFile("ca_lhfa_%1_p_exp.txt", boys), 1, 0, 23.49, 24)};
    d.curves[0].panel = Chart::WeightArea;
    d.curves[1].panel = Chart::LengthArea;
    d.measures = {{.value = CQWMeasureDesc::Weight, .maxAge = 24, .panel = Chart::WeightArea, .axis = 1,
                   .bottomColour = true, .percentile = QWPercentile::WHOWeightForAge, .hitNeedsCalculator = true},
                  {.value = CQWMeasureDesc::Height, .maxAge = 24, .panel = Chart::LengthArea, .axis = 0,
                   .square = true, .percentile = QWPercentile::WHOHeightForAge, .hitNeedsCalculator = true}};
    return d;
}

} // namespace

const CQWChartDesc& CGrowthChartB24MLAWACandaObj::Description(long sex)
{
    // Each description is built once, on first use, and lives as long as the program, so the base
    // class can safely be given references. Any sex other than 1 selects the girls.
    static const CQWChartDesc boys = Describe(true);
    static const CQWChartDesc girls = Describe(false);
    return sex == 1 ? boys : girls;
}

CGrowthChartB24MLAWACandaObj::CGrowthChartB24MLAWACandaObj()
    : CCanadaTableChartObj(Description(1), Description(2))
{
}

CGrowthChartB24MLAWACandaObj::~CGrowthChartB24MLAWACandaObj()
{
    RemoveAllLData();
    RemoveAllData();
}

CQWRect CGrowthChartB24MLAWACandaObj::GetWeightArea() const
{
    // Empty until CompleteLayout has run, since the panel list has no entries before that.
    return m_layout.panels.size() > LengthArea ? m_layout.panels[WeightArea] : CQWRect();
}

CQWRect CGrowthChartB24MLAWACandaObj::GetLengthArea() const
{
    return m_layout.panels.size() > LengthArea ? m_layout.panels[LengthArea] : CQWRect();
}

void CGrowthChartB24MLAWACandaObj::CompleteLayout(const CQWChartDesc&, CQWChartLayout& l) const
{
    const CQWRect& p = l.plot;
    // The weight area starts at the top of the right lower band and the length area ends at the
    // bottom of the left upper one, so both cover the rows between. The order must match
    // WeightArea and LengthArea, and the heights must keep to the 87 and 85 rows of the axes.
    l.panels = {CQWRect(p.left, l.bands[RightBottom].top, p.right, p.bottom),
                CQWRect(p.left, p.top, p.right, l.bands[LeftTop].bottom)};
}

void CGrowthChartB24MLAWACandaObj::AppendCurveTable(int list, const QString& file)
{
    // Any list other than 0 goes to the length rows. CurveRow makes the same choice, so a further
    // list would need a change in both.
    if (list == 0)
        AppendCanadaTable(m_dataPath, file, m_weightData);
    else
        AppendCanadaTable(m_dataPath, file, m_lengthData);
}

const double* CGrowthChartB24MLAWACandaObj::CurveRow(int list, int i) const
{
    return list == 0 ? QWCurveRowOf(m_weightData, i) : QWCurveRowOf(m_lengthData, i);
}

void CGrowthChartB24MLAWACandaObj::DrawTableNotes(CQWDraw& dc, const CQWChartStyle&, const CQWChartDesc&,
                                                  const CQWChartLayout& l) const
{
    // Above the header row: the parents' statures in the left half, the gestational age in the
    // right half, half a data row in from their left edges, ending one and a half rows above the
    // ruling.
    const CQWTableLayout& t = l.table;
    // The header row's height serves as the unit for the insets and gaps, so the notes scale with
    // the table.
    const int d = t.headerBottom - t.headerTop;
    // One and a half rows above the header's lower edge leaves half a row free over the header
    // text.
    const int bottom = QWTrunc(t.headerBottom - 1.5 * d);
    // Splits the space into two text lines, mother over father on the left and the two gestational
    // lines on the right.
    const int middle = t.rect.top + (bottom - t.rect.top) / 2;
    const int split = t.rect.left + t.rect.Width() / 2;
    const unsigned format = QW_DT_SINGLELINE | QW_DT_LEFT | QW_DT_VCENTER;
    const int left = t.rect.left + d / 2;
    dc.DrawText(CanadaParentLine(true, m_motherStature), CQWRect(left, t.rect.top, split, middle), format);
    dc.DrawText(CanadaParentLine(false, m_fatherStature), CQWRect(left, middle, split, bottom), format);
    dc.DrawText(QStringLiteral("Gestational"), CQWRect(split + d / 2, t.rect.top, t.rect.right, middle), format);
    // Below 1 the number is left out but the spaces stay, leaving a gap before the unit.
    const QString weeks = m_gest >= 1 ? QStringLiteral("Age: %1        Weeks").arg(m_gest)
                                      : QStringLiteral("Age:            Weeks");
    dc.DrawText(weeks, CQWRect(split + d / 2, middle, t.rect.right, bottom), format);
}
