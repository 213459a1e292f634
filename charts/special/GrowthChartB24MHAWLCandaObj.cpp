/*
 * Draws one page with two growth panels, head circumference by age above and weight by length
 * below, whose rectangles overlap and are parted by slanted edges. Describe holds the static data
 * for each sex, and CompleteLayout turns the laid-out bands into panel rectangles, anchor
 * positions and the table. DrawGrowthChart needs PrepareDrawing to run first, because every later
 * step reads m_layout. Band scales share positions and pitches through numbered slots, so a
 * changed row count or offset in one scale moves others. Curve rows are loaded into and read from
 * two lists chosen by the same list number.
 */
#include "GrowthChartB24MHAWLCandaObj.h"

#include "CanadaParts.h"
#include "CdcDescParts.h"

namespace {

using Tick = CQWTick;
using Scale = CQWScaleDesc;
using Col = CQWTableColumn;
using Chart = CGrowthChartB24MHAWLCandaObj;
constexpr QWRun kUp = QWRun::Up;
constexpr QWRun kDown = QWRun::Down;

// GetBottomRect and the stripRaise of both lower bands use this same share, so the bands end where
// the strip begins. About 0.051 of the page height.
constexpr double kStrip = 1.07 / 21.1; // the length strip's share of the page height

// The head panel rows are 0.4 cm (line k stands for 56.8 - 0.4 k cm for boys, 54.8 - 0.4 k for
// girls); the weight panel rows 0.2 kg up from its bottom (1.4 kg); the imperial halves step
// from an anchor line at their own pitch.
CQWChartDesc Describe(bool boys)
{
    CQWChartDesc d;
    d.header = kCanadaHeader;
    d.footNote = QWFootNote::Canada;
    d.boysTitle =
        QStringLiteral("Birth to 24 months: Boys\nHead circumference-for-age and\nWeight-for-length percentiles");
    d.girlsTitle =
        QStringLiteral("Birth to 24 months: Girls\nHead circumference-for-age and\nWeight-for-length percentiles");
    // One row is the left top band's height divided by 71, so the head grid and the left
    // centimetre scale stay on the same lines.
    d.pitchBand = Chart::LeftTop;
    d.pitchDivisor = 71;
    d.slotCount = Chart::SlotCount;
    // Each span must match its row count. Head: 71 rows of 0.4 cm make 28.4. Weight: 23.2 kg is
    // 116 rows of 0.2 kg for boys and 23.9 kg is 119.5 for girls, the divisors CompleteLayout
    // uses; both end at 1.4 kg. The second x axis is length, 45 to 110 cm.
    d.axes = {{.x0 = 0, .xSpan = 24, .yTop = boys ? 56.8 : 54.8, .ySpan = 28.4},
              {.x0 = 45, .xSpan = 65, .yTop = boys ? 24.6 : 25.3, .ySpan = boys ? 23.2 : 23.9}};

    // the head panel's grid (the weight panel's is LowerRows and LowerColumns)
    d.rows.count = 71;
    d.rows.marks = {{1, 0, Tick::Edge, 1, 1}, {5, 2, Tick::Major}};
    CQWColumnsDesc& c = d.columns;
    c.divisions = 48; // half a month each
    c.count = 48;
    c.marks = {{4, 0, Tick::Major}, {2, 0, Tick::Minor}};
    c.otherMarks = Tick::TopTick;
    // A label on every fourth half-month column, its number divided by 2: column 4 reads 2 months,
    // column 8 reads 4.
    c.labelEvery = 4;
    c.labelDivisor = 2;
    c.places = {{QWLabelPlace::Above}};
    c.origin = QStringLiteral("Birth");
    c.originPlaces = {QWLabelPlace::Above};
    c.captions = {{QStringLiteral("AGE (MONTHS)"), 30, true, 4}};

    const QString head = QStringLiteral("HEAD CIRCUMFERENCE"), headData = QStringLiteral("HEAD CIRCUMFERENCE(Squares)");
    const QString weight = QStringLiteral("WEIGHT"), weightData = QStringLiteral("WEIGHT(Circles)");
    const QString cm = QStringLiteral("cm"), in = QStringLiteral("in"), kg = QStringLiteral("kg"),
                  lb = QStringLiteral("lb");
    const int topCm = boys ? 54 : 52;
    // Step of the last numbered inch mark. Labels start at step 2 with 17 and rise by one inch per
    // 4 quarter-inch steps, so boys' step 18 is 21 in and the caption takes step 22.
    const int lastInch = boys ? 18 : 14; // then "in" (22 or 21 in)
    // The right inches start from the 42 cm line and the pitch of the left band instead of
    // measuring their own, shorter band, so a given inch lies at the same height on both sides.
    Scale rightInches = Scale::On(Scale::RightHalf).Start(Scale::Slot, Chart::Cm42).PitchOf(Chart::QuarterInch);
    if (boys)
        rightInches.Up(2, 23);
    else
        rightInches.Up(0, 20).Down(1, 1);
    rightInches.Mark(4, 2, Tick::Major).Mark(2, 1, Tick::BandTick).Label(2, lastInch, 4, 17, 1, kUp)
        .Caption(in, lastInch + 4, kUp);
    // the weight band's whole kilograms, counted down from the panel's top row line
    const int kgFirst = boys ? 2 : 1;
    d.bands = {
        QWTwoUnitBand({.left = true, .height = 0.4235},
                      {Scale::On(Scale::RightHalf).Down(1, 71).Mark(5, 2, Tick::Major).Label(7, 67, 5, topCm, -2)
                           .Caption(cm, 2).Yield(Chart::Cm42, boys ? 37 : 32),
                       Scale::On(Scale::LeftHalf).Start(Scale::Slot, Chart::Cm42).PitchOfBand(boys ? 44.6 : 44.48)
                           .Yield(Chart::QuarterInch, -1).Up(0, boys ? 22 : 20).Down(0, boys ? 20 : 24)
                           .Mark(4, 2, Tick::Major).Mark(2, 1, Tick::BandTick)
                           .Label(2, lastInch, 4, 17, 1, kUp).Caption(in, lastInch + 4, kUp)
                           .Label(2, boys ? 18 : 22, 4, 16, -1, kDown)},
                      head, headData, true),
        QWTwoUnitBand({.left = false, .height = 0.208},
                      {Scale::On(Scale::LeftHalf).Down(1, 34).Mark(5, 2, Tick::Major).Label(7, 32, 5, topCm, -2)
                           .Caption(cm, 2),
                       rightInches},
                      head, headData, false),
        // The 4 kg line closes the band above the table.
        QWTwoUnitBand({.left = false, .height = 0.77, .fromBottom = true, .stripRaise = kStrip},
                      {Scale::On(Scale::LeftHalf).Start(Scale::Slot, Chart::WeightTopRow).PitchOf(Chart::WeightPitch)
                           .Down(0, boys ? 114 : 118).Mark(5, kgFirst, Tick::Major)
                           .Label(kgFirst, kgFirst + (boys ? 85 : 90), 5, boys ? 24 : 25, -1)
                           .Caption(kg, boys ? 93 : 97)
                           .Yield(Chart::Kg10, boys ? 72 : 76),
                       Scale::On(Scale::Whole).Start(Scale::Slot, Chart::WeightTopRow).PitchOf(Chart::WeightPitch)
                           .Down(boys ? 102 : 106, boys ? 102 : 106).Mark(1, 0, Tick::Major),
                       Scale::On(Scale::RightHalf).Start(Scale::Slot, Chart::Kg10)
                           .PitchOfBand(boys ? 102.204 : 105.288).Yield(Chart::HalfPound, -1)
                           .Up(0, boys ? 64 : 67).Down(1, 26).Mark(4, 0, Tick::Major).Mark(2, 1, Tick::BandTick)
                           .Label(0, 64, 4, 22, 2, kUp).Label(4, 20, 4, 20, -2, kDown).Caption(lb, 24)},
                      weight, weightData, false),
        QWTwoUnitBand({.left = true, .height = 0.56, .fromBottom = true, .stripRaise = kStrip},
                      {Scale::On(Scale::RightHalf).Start(Scale::BandBottom).PitchOf(Chart::WeightPitch)
                           .Up(1, boys ? 81 : 84).Mark(5, 3, Tick::Major).Label(3, boys ? 78 : 83, 5, 2, 1, kUp)
                           .Caption(kg, 2, kUp, QWTextPlace::BelowLine),
                       Scale::On(Scale::LeftHalf).Start(Scale::BandBottom).PitchOf(Chart::HalfPound)
                           .Up(0, boys ? 72 : 75).Mark(1, 0, Tick::Major, QWRun::Both, 0, 0).Mark(4, 2, Tick::Major)
                           .Mark(2, 1, Tick::BandTick).Caption(lb, 2, kUp).Label(6, boys ? 70 : 74, 4, 6, 2, kUp)},
                      weight, weightData, true),
    };

    CQWTableDesc& t = d.table;
    t.present = true;
    // CompleteLayout builds the table's geometry itself, since its left edge depends on where 68
    // cm falls in the strip.
    t.custom = true; // under the raised part of the length strip
    t.rows = 9;      // header, birth row, 7 rows
    t.columns = {QWColumn(Col::DateAfter1900, QStringLiteral("Date"), 0.2),
                 QWColumn(Col::BirthAgeYears, QStringLiteral("Age"), 1.0 / 6),
                 QWColumn(Col::Length, QStringLiteral("Length"), 1.0 / 6), QWColumn(Col::Weight, QString(), 1.0 / 6),
                 QWColumn(Col::HeadCirc, QStringLiteral("Head Circ."), 1.0 / 6),
                 QWColumn(Col::Comment, QStringLiteral("COMMENTS"), 0)};
    t.minAge = 0;
    t.maxAge = 24;
    // Must agree with the row count: 9 rows less the header and the birth row leave 7 entries.
    t.maxEntries = 7;
    t.birthRow = true;
    t.birthInCap = true;

    // Weight-for-length is list 0 on axis 1, and head circumference is list 1 on axis 0.
    // AppendCurveTable and CurveRow rely on these list numbers.
    CQWCurveSetDesc weightCurves = CanadaCurves(CanadaFile("ca_wfl_%1_p_exp.txt", boys), 0, 1, 108.5, 241);
    weightCurves.panel = Chart::WflPanel;
    CQWCurveSetDesc headCurves = CanadaCurves(CanadaFile("ca_hcfa_%1_p_exp.txt", boys), 1, 0, 23.49, 24);
    headCurves.panel = Chart::HcPanel;
    headCurves.inclusive = true;
    d.curves = {weightCurves, headCurves};
    // The weight points take the child's length as x, so they use axis 1 with its 45 to 110 cm
    // range, while head circumference is placed by age on axis 0.
    d.measures = {{.value = CQWMeasureDesc::Weight, .xIsStature = true, .maxAge = 24, .panel = Chart::WflPanel,
                   .axis = 1, .bottomColour = true, .clampX = true, .percentile = QWPercentile::WHOWeightForHeight,
                   .hitNeedsCalculator = true},
                  {.value = CQWMeasureDesc::HeadCirc, .maxAge = 24, .panel = Chart::HcPanel, .axis = 0,
                   .square = true, .clampX = true, .percentile = QWPercentile::WHOHCForAge,
                   .hitNeedsCalculator = true}};
    return d;
}

// The weight panel's columns carry no labels: their numbers stand in the length strip.
const CQWChartDesc& LowerGrid()
{
    // Holds just the column count that DrawRoadColumns needs. The 33 matches the steps 0 to 32
    // produced by LowerColumns, so change both together.
    static const CQWChartDesc desc = [] {
        CQWChartDesc d;
        d.columns.count = 33;
        return d;
    }();
    return desc;
}

} // namespace

const CQWChartDesc& CGrowthChartB24MHAWLCandaObj::Description(long sex)
{
    // Built on first use and kept until the program ends, so the references handed to the base
    // constructor stay valid. Any sex other than 1 gets the girls' description.
    static const CQWChartDesc boys = Describe(true);
    static const CQWChartDesc girls = Describe(false);
    return sex == 1 ? boys : girls;
}

CGrowthChartB24MHAWLCandaObj::CGrowthChartB24MHAWLCandaObj()
    : CCanadaTableChartObj(Description(1), Description(2))
{
}

CGrowthChartB24MHAWLCandaObj::~CGrowthChartB24MHAWLCandaObj()
{
    RemoveAllLData();
    RemoveAllData();
}

void CGrowthChartB24MHAWLCandaObj::GetBottomRect(CQWRect& strip, const CQWRect& page) const
{
    strip = CQWRect(QWTrunc(page.left + page.Width() * Desc().sideBand), QWTrunc(page.bottom - page.Height() * kStrip),
                    page.right, page.bottom);
}

CQWRect CGrowthChartB24MHAWLCandaObj::GetWflPanel() const
{
    // Gives an empty rectangle until CompleteLayout has filled the panels. Testing against the
    // higher index covers both getters.
    return m_layout.panels.size() > HcPanel ? m_layout.panels[WflPanel] : CQWRect();
}

CQWRect CGrowthChartB24MHAWLCandaObj::GetHcPanel() const
{
    return m_layout.panels.size() > HcPanel ? m_layout.panels[HcPanel] : CQWRect();
}

CQWAxisTicks CGrowthChartB24MHAWLCandaObj::LowerRows(const CQWRect& panel, double pitch, long sex)
{
    // Starts one row above the panel's bottom at 1.4 kg, so step 3 is 2 kg and every fifth line is
    // a whole kilogram. The last step, 115 or 119, is the same line as WeightTopRow.
    return QWScaleTicks(Scale::On(Scale::Whole).Up(1, sex == 1 ? 115 : 119).Mark(5, 3, Tick::Major), panel.bottom,
                        pitch)
        .ticks;
}

// On a horizontal scale Up runs toward smaller x, so the steps go left from the panel's right
// edge. Every third one, 6 cm apart, is heavy: 110, 104, 98.
CQWAxisTicks CGrowthChartB24MHAWLCandaObj::LowerColumns(const CQWRect& panel, double twoCm)
{
    // 110 cm at the right edge, then every 2 cm leftward to 46 cm
    return QWScaleTicks(Scale::On(Scale::Whole).Up(0, 32).Mark(3, 0, Tick::Major), panel.right, twoCm).ticks;
}

void CGrowthChartB24MHAWLCandaObj::CompleteLayout(const CQWChartDesc& desc, CQWChartLayout& l) const
{
    const bool boys = m_sex == 1;
    const CQWRect& lt = l.bands[LeftTop];
    const CQWRect& rt = l.bands[RightTop];
    const CQWRect& rb = l.bands[RightBottom];
    const CQWRect& lb = l.bands[LeftBottom];
    // Both rectangles are full boxes that overlap in the middle of the page, because the left and
    // right bands differ in height. The slants set while drawing cut each grid to its own side.
    const CQWRect upper(lt.right, lt.top, rt.left, lt.bottom);
    const CQWRect lower(lb.right, rb.top, rb.left, rb.bottom);
    // This order must match the WflPanel and HcPanel indices used by the getters, curves and
    // measures.
    l.panels = {lower, upper};
    // The divisor is the weight axis span over 0.2 kg. If they disagreed, the grid would drift
    // away from the curves and points.
    const double pw = lower.Height() / (boys ? 116.0 : 119.5); // 0.2 kg
    l.anchors[WeightPitch] = pw;
    l.anchors[WeightTopRow] = QWStepPosition(lower.bottom, pw, 0, boys ? 115 : 119, kUp);
    // 2 cm of the weight panel's length map, so that its columns and the strip's marks stand
    // where the curves and points of those lengths do
    const double d = lower.Width() * 2.0 / 65;
    l.anchors[TwoCm] = d;
    // 33 steps of 2 cm left of 110 cm is 44 cm, one centimetre outside the panel. It serves as the
    // zero of the strip's centimetre scale.
    const int x44 = QWStepPosition(lower.right, d, 0, 33, kUp);
    l.anchors[X44] = x44;
    // Half a step is 1 cm, so 24 steps to the right of 44 cm reach 68 cm.
    const int x68 = QWStepPosition(x44, d / 2, 0, 24, kDown);
    // Half a centimetre left of 68 cm, then moved right by one weight row. The raised strip and
    // the table share this left edge.
    const int raisedLeft = QWTrunc(x68 - QWTrunc(d / 4) + pw);
    l.anchors[RaisedLeft] = raisedLeft;

    CQWRect strip;
    GetBottomRect(strip, l.page);
    l.extra = {strip};
    // Its top lies 21 weight rows above the page bottom, exactly where the raised strip ends. The
    // first 3 rows are kept for the gestational age line, and the ruling starts below them.
    const CQWRect table(raisedLeft, QWTrunc(l.page.bottom - 21 * pw), l.page.right, l.page.bottom);
    l.table = QWTableGeometry(desc.table, table, QWTrunc(table.top + 3 * pw), table.bottom, l.columnWidth);
}

void CGrowthChartB24MHAWLCandaObj::DrawGrowthChart(CQWDraw& dc, const CQWRect& r)
{
    const CQWChartDesc& desc = Desc();
    PrepareDrawing(r, desc);
    const CQWChartLayout& l = m_layout;
    const CQWChartStyle style = Style();
    dc.SetTextColor(style.lineColor);
    DrawRoadTitle(dc, desc, l);
    DrawRoadBand(dc, style, desc, l, LeftTop);
    DrawRoadBand(dc, style, desc, l, RightTop);

    // The head panel's grid is the description's, ending at its slanted lower edge.
    CQWChartLayout upper = l;
    // The grids are drawn from copies so that the changed plot, slant and ticks never reach
    // m_layout, which the panel getters read later.
    upper.plot = l.panels[HcPanel];
    upper.slant = {CQWSlant::Lower, l.bands[RightTop].bottom};
    DrawRoadRows(dc, style, upper);
    DrawRoadColumns(dc, style, desc, upper);

    CQWChartLayout lower = l;
    lower.plot = l.panels[WflPanel];
    lower.slant = {CQWSlant::Upper, l.bands[LeftBottom].top};
    // Replaces the head panel's rows and columns copied from the layout, which have another pitch
    // and another meaning here.
    lower.rows = LowerRows(lower.plot, l.anchors[WeightPitch], m_sex);
    lower.columns = LowerColumns(lower.plot, l.anchors[TwoCm]);
    DrawRoadRows(dc, style, lower);
    DrawRoadColumns(dc, style, LowerGrid(), lower);

    DrawRoadBand(dc, style, desc, l, RightBottom);
    DrawRoadBand(dc, style, desc, l, LeftBottom);
    // Comes after the weight grid, since the raised part paints white over it, and before the
    // table that adjoins it.
    DrawLengthStrip(dc, style, l);
    DrawRoadTable(dc, style, desc, l);
    // Each pass draws its curves first and its points on top, so points of pass 0 lie under the
    // curves of pass 1.
    for (int layer = 0; layer < 2; ++layer) {
        DrawRoadCurves(dc, style, desc, l, layer);
        DrawRoadPoints(dc, style, desc, l, layer);
    }
    DrawRoadFootNote(dc, desc, l);
}

void CGrowthChartB24MHAWLCandaObj::DrawLengthStrip(CQWDraw& dc, const CQWChartStyle& style,
                                                   const CQWChartLayout& l) const
{
    CQWStateGuard guard(dc);
    const CQWPen linePen = CQWPen::SolidPen(style.lineColor);
    const CQWPen lightPen = CQWPen::SolidPen(style.lightLineColor);
    const CQWRect& s = l.extra[0];
    const int side = l.bands[RightBottom].Width();
    const double d = l.anchors[TwoCm];
    const double pw = l.anchors[WeightPitch];
    CQWFont labelFont;
    GetBigLabelFont(l.page, labelFont, 0, 0.75, 0, 10);
    CQWFont unitFont;
    GetBigLabelFont(l.page, unitFont, 1, 0.75, 0, 10);
    const unsigned centred = QW_DT_SINGLELINE | QW_DT_CENTER | QW_DT_VCENTER;
    dc.SelectBrush(CQWBrush::HollowBrush());

    // A strip with its middle line and its "cm" and "in" box from boxLeft to boxRight.
    const auto strip = [&](const CQWRect& r, int boxLeft, int boxRight, int divider) {
        const int middle = r.top + r.Height() / 2;
        dc.SelectPen(linePen);
        dc.Rectangle(r);
        dc.Line(QPoint(r.left, middle), QPoint(r.right, middle));
        dc.Line(QPoint(divider, r.top), QPoint(divider, r.bottom));
        dc.SelectFont(unitFont);
        dc.DrawText(QStringLiteral("cm"), CQWRect(boxLeft, r.top, boxRight, middle), centred);
        dc.DrawText(QStringLiteral("in"), CQWRect(boxLeft, middle, boxRight, r.bottom), centred);
    };
    // Extends half a side band left of the strip to make room for the unit box; the scale itself
    // still begins at s.left.
    const CQWRect lowerStrip(s.left - QWTrunc(side / 2.0), s.top, s.right, s.bottom);
    strip(lowerStrip, lowerStrip.left, s.left, s.left);
    // from 68 cm the strip stands higher, white, over the table; its box at the grid's right edge
    const CQWRect raised(QWTrunc(l.anchors[RaisedLeft]), QWTrunc(s.top - 20 * pw), s.right - side / 2,
                         QWTrunc(s.bottom - 21 * pw));
    // The brush is hollow, so without this fill the grid lines drawn earlier would show through
    // the raised strip.
    dc.FillRect(raised, QW_WHITE);
    strip(raised, s.right - side, raised.right, s.right - side);

    const auto top = [&](bool up) { return up ? raised.top : s.top; };
    const auto middle = [&](bool up) {
        const CQWRect& r = up ? raised : s;
        return r.top + r.Height() / 2;
    };
    const auto bottom = [&](bool up) { return up ? raised.bottom : s.bottom; };

    // centimetres from 44 cm, one step a centimetre; nothing at 44 and 45 (left of the panel)
    dc.SelectFont(labelFont);
    // Step i stands for 44 + i cm, so steps 28 and 66 are 72 and 110 cm, the two positions that
    // later fix the inch scale.
    const CQWScaleLayout cm = QWScaleTicks(Scale::On(Scale::Whole).Down(0, 66), QWTrunc(l.anchors[X44]), d / 2);
    int x28 = 0, x66 = 0;
    for (const CQWTick& t : cm.ticks) {
        const int i = t.index;
        const int x = t.position;
        if (i == 28)
            x28 = x;
        if (i == 66)
            x66 = x;
        if (i < 2)
            continue;
        // Step 24 is 68 cm; from there on the marks belong to the raised strip.
        const bool up = i >= 24;
        if (i % 2) {
            dc.SelectPen(linePen);
            dc.Line(QPoint(x, top(up)), QPoint(x, top(up) + 4));
            continue;
        }
        dc.SelectPen(lightPen);
        dc.Line(QPoint(x, top(up)), QPoint(x, middle(up)));
        // 68 cm lies close to the raised strip's left edge and 110 cm at the panel's edge, so both
        // keep their line but get no number.
        if (i != 24 && i < 65)
            QWCentredLabel(dc, x, top(up), middle(up), QString::number(i + 44));
        // The caption ends at the 82 cm line. The inner guard restores the label font for the
        // numbers that follow.
        if (i == 38) {
            CQWStateGuard caption(dc);
            CQWFont captionFont;
            GetBigLabelFont(l.page, captionFont, 1, 1.0, 0, 10);
            dc.SelectFont(captionFont);
            const QString text = QStringLiteral("LENGTH");
            const QSize e = dc.GetTextExtent(text);
            const int captionTop = QWTrunc(s.top - 7.5 * e.height());
            dc.DrawText(text, CQWRect(x - e.width(), captionTop, x, captionTop + e.height()), QW_DT_NOCLIP);
        }
    }

    // half inches leftward from 110 cm (43.3 in); the raised strip holds the first 34 steps
    const CQWScaleLayout in = QWScaleTicks(Scale::On(Scale::Whole).Up(0, 51), x66, (x66 - x28) / 30.0);
    for (const CQWTick& t : in.ticks) {
        const int i = t.index;
        const int x = t.position;
        // Step 33 is 110 - 33 * 1.267 = 68.2 cm and still on the raised strip; step 34 is 66.9 cm
        // and falls on the lower one.
        const bool up = i < 34;
        if (i % 2) {
            dc.SelectPen(linePen);
            dc.Line(QPoint(x, middle(up)), QPoint(x, middle(up) + 4));
            continue;
        }
        dc.SelectPen(lightPen);
        dc.Line(QPoint(x, middle(up)), QPoint(x, bottom(up)));
        // Even steps are whole inches: step 2 reads 42, step 4 reads 41 and step 50 reads 18. Step
        // 0, at the right edge, has no number.
        if (i >= 2)
            QWCentredLabel(dc, x, middle(up), bottom(up), QString::number(42 - (i - 2) / 2));
    }
}

// Here m_lengthData holds the head circumference table, despite its name. CurveRow must use the
// same split, or curves would be drawn from the other table's values.
void CGrowthChartB24MHAWLCandaObj::AppendCurveTable(int list, const QString& file)
{
    if (list == 0)
        AppendCanadaTable(m_dataPath, file, m_weightData);
    else
        AppendCanadaTable(m_dataPath, file, m_lengthData);
}

const double* CGrowthChartB24MHAWLCandaObj::CurveRow(int list, int i) const
{
    return list == 0 ? QWCurveRowOf(m_weightData, i) : QWCurveRowOf(m_lengthData, i);
}

void CGrowthChartB24MHAWLCandaObj::DrawTableNotes(CQWDraw& dc, const CQWChartStyle&, const CQWChartDesc&,
                                                  const CQWChartLayout& l) const
{
    // The gestational age above the ruling, in two halves.
    const CQWTableLayout& t = l.table;
    const int split = t.rect.left + t.rect.Width() / 2;
    const unsigned format = QW_DT_SINGLELINE | QW_DT_LEFT | QW_DT_VCENTER;
    dc.DrawText(QStringLiteral("GESTATIONAL AGE BIRTH:"), CQWRect(t.rect.left + 4, t.rect.top, split, t.headerTop),
                format);
    // A value below 1 counts as not entered and leaves the label without a number.
    const QString weeks = m_gest >= 1 ? QStringLiteral("WEEKS: %1").arg(m_gest) : QStringLiteral("WEEKS:");
    dc.DrawText(weeks, CQWRect(split, t.rect.top, t.rect.right, t.headerTop), format);
}
