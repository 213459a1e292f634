/*
 * Lays out and draws a one-page growth chart with two grids, head circumference by age above and
 * weight by length below, framed by ruler bands, a length strip and a data table. MakeDescription
 * states the constant part once as data, CompleteLayout derives panels, anchors, strip and table
 * from the band rectangles, and DrawGrowthChart paints from that layout. Anchors tie the scales
 * together: one scale yields a position or pitch and another starts from it, so lines for related
 * values line up. The layout has to be prepared before a drawing method reads it.
 */
#include "GrowthChartB36MHAWLObj.h"

#include "CdcDescParts.h"

namespace {

using Tick = CQWTick;
using Scale = CQWScaleDesc;
using Col = CQWTableColumn;
using Chart = CGrowthChartB36MHAWLObj;
constexpr QWRun kUp = QWRun::Up;
constexpr QWRun kDown = QWRun::Down;

constexpr double kStrip = 1.07 / 21.1; // the length strip's share of the page height

// A centimetre scale of 0.2 cm rows, nothing on row 1, whole centimetres in the line pen.
Scale HeadScale(Scale::Half half, int last, int lastLabel)
{
    // Row n stands for 54 - 0.2n cm. The first label, on row 10, is therefore 52, and each further
    // ten rows take off 2, so row 120 reads 30.
    return Scale::On(half).Down(1, last).Mark(1, 0, Tick::Edge, kDown, 1, 1).Mark(5, 0, Tick::Major)
        .Label(10, lastLabel, 10, 52, -2).Caption(QStringLiteral("cm"), 2);
}

// Quarter inches from the 44.4 cm row.
Scale InchScale(Scale::Half half, int down, int lastDownLabel)
{
    // Steps count outward from 44.4 cm, which is close to 17.5 inches. Two quarter inches up give
    // the label 18 and two down give 17, so whole inches fall on steps with remainder 2 modulo 4.
    return Scale::On(half).Start(Scale::Slot, Chart::Cm444).Up(0, 14).Down(0, down).Mark(4, 2, Tick::Major)
        .Mark(2, 1, Tick::BandTick).Label(2, 10, 4, 18, 1, kUp).Label(2, lastDownLabel, 4, 17, -1, kDown)
        .Caption(QStringLiteral("in"), 14, kUp);
}

// The axis spans, pitch divisors and first labels express the same scales in different forms, so a
// change to one of them needs matching changes in the others.
CQWChartDesc MakeDescription()
{
    CQWChartDesc d;
    d.boysTitle = QStringLiteral("Birth to 36 months: Boys\nHead circumference-for-age and\nWeight-for-length percentiles");
    d.girlsTitle =
        QStringLiteral("Birth to 36 months: Girls\nHead circumference-for-age and\nWeight-for-length percentiles");
    d.pitchBand = Chart::LeftTop;
    d.pitchDivisor = 131; // 0.2 cm of head circumference per row
    d.slotCount = Chart::SlotCount;
    // Axis 0 maps 0 to 36 months against 54 down to 27.8 cm; its span of 26.2 is 131 rows of 0.2
    // cm. Axis 1 maps 45 to 105 cm of length against 23.1 down to 0 kg.
    d.axes = {{.x0 = 0, .xSpan = 36, .yTop = 54, .ySpan = 26.2}, {.x0 = 45, .xSpan = 60, .yTop = 23.1, .ySpan = 23.1}};

    const QString head = QStringLiteral("HEAD CIRCUMFERENCE"), headData = QStringLiteral("HEAD CIRCUMFERENCE(Squares)");
    const QString weight = QStringLiteral("WEIGHT"), weightData = QStringLiteral("WEIGHT(Circles)");
    const QString kg = QStringLiteral("kg"), lb = QStringLiteral("lb");
    // The first band yields InchPitch for the second, and the third yields PoundPitch for the
    // fourth. The divisors follow from the axis spans: 26.2 cm / 0.635 cm = 41.2598 quarter
    // inches, and 23.1 kg / 0.453592 = 50.9268 pounds, doubled for half-pound steps. In the third
    // band kilogram row 65 is 23 - 65 * 0.2 = 10 kg, where the pound scale starts with 22. In the
    // fourth, the limit of 51 keeps pound step 52 from being marked as major although 4 divides
    // it.
    d.bands = {
        QWTwoUnitBand({.left = true, .height = 12.7 / 21.1},
                      {HeadScale(Scale::RightHalf, 130, 120).Yield(Chart::Cm444, 48),
                       InchScale(Scale::LeftHalf, 25, 22).PitchOfBand(41.2598).Yield(Chart::InchPitch, -1)},
                      head, headData, true),
        QWTwoUnitBand({.left = false, .height = 6.12 / 21.1},
                      {HeadScale(Scale::LeftHalf, 62, 60), InchScale(Scale::RightHalf, 4, 2).PitchOf(Chart::InchPitch)},
                      head, headData, false),
        QWTwoUnitBand({.left = false, .height = 14.78 / 21.1, .fromBottom = true, .stripRaise = kStrip},
                      {Scale::On(Scale::LeftHalf).Start(Scale::Slot, Chart::LowerTopRow).PitchOf(Chart::LowerPitch)
                           .Down(0, 102).Mark(5, 0, Tick::Major).Label(5, 85, 5, 22, -1).Caption(kg, 93)
                           .Yield(Chart::Kg10, 65),
                       Scale::On(Scale::RightHalf).Start(Scale::Slot, Chart::Kg10).PitchOfBand(2 * 50.92682410624526)
                           .Yield(Chart::PoundPitch, -1).Up(0, 57).Down(0, 26).Mark(4, 0, Tick::Major)
                           .Mark(2, 1, Tick::BandTick).Label(0, 56, 4, 22, 2, kUp).Label(0, 20, 4, 22, -2, kDown)
                           .Caption(lb, 25)},
                      weight, weightData, false),
        QWTwoUnitBand({.left = true, .height = 8.2 / 21.1, .fromBottom = true, .stripRaise = kStrip},
                      {Scale::On(Scale::RightHalf).Start(Scale::BandBottom).PitchOf(Chart::LowerPitch).Up(1, 59)
                           .Mark(5, 0, Tick::Major).Label(5, 55, 5, 1, 1, kUp)
                           .Caption(kg, 3, kUp, QWTextPlace::BelowLine),
                       Scale::On(Scale::LeftHalf).Start(Scale::BandBottom).PitchOf(Chart::PoundPitch).Up(0, 52)
                           .Mark(4, 0, Tick::Major, QWRun::Both, INT_MIN, 51).Mark(2, 1, Tick::BandTick)
                           .Label(4, 48, 4, 2, 2, kUp).Caption(lb, 2, kUp)},
                      weight, weightData, true),
    };

    // Only rows and columns are described here. The rectangle comes from CompleteLayout, because
    // its left edge depends on where 64 cm falls.
    CQWTableDesc& t = d.table;
    t.present = true;
    t.custom = true; // under the raised part of the length strip
    t.rows = 5;
    t.header = CQWTableDesc::AreaAbove;
    t.columns = {QWColumn(Col::Date, QStringLiteral("Date"), 0.125), QWColumn(Col::AgeMonths, QStringLiteral("Age"), 0.125),
                 QWColumn(Col::Weight, QString(), 0.125), QWColumn(Col::Length, QStringLiteral("Length"), 0.125),
                 QWColumn(Col::HeadCirc, QStringLiteral("Head Circ."), 0.1875),
                 QWColumn(Col::Comment, QStringLiteral("Comment"), 0)};
    t.maxAge = 36.5;
    t.maxEntries = 5;

    // The third argument of each curve set matches the .axis of its measure below: 1 for weight, 0
    // for head circumference.
    CQWCurveSetDesc weightCurves = QWCdcCurves(QStringLiteral("Wtleninf_Graph.txt"), 0, 1, 102.5, 241);
    weightCurves.panel = Chart::LowerPanel;
    CQWCurveSetDesc headCurves = QWCdcCurves(QStringLiteral("Hcageinf_Graph.txt"), 1, 0, 34.5, 36);
    headCurves.panel = Chart::UpperPanel;
    headCurves.inclusive = true;
    headCurves.joinBeyond = true;
    d.curves = {weightCurves, headCurves};
    // Weight is plotted against length, so xIsStature goes together with axis 1, whose x range is
    // in centimetres. Head circumference keeps age as its x value on axis 0.
    d.measures = {{.value = CQWMeasureDesc::Weight, .xIsStature = true, .maxAge = 36.5, .panel = Chart::LowerPanel,
                   .axis = 1, .bottomColour = true, .clampX = true, .percentile = QWPercentile::WeightForHeight},
                  {.value = CQWMeasureDesc::HeadCirc, .maxAge = 36.5, .panel = Chart::UpperPanel, .axis = 0,
                   .square = true, .clampX = true, .percentile = QWPercentile::HCForAge}};
    return d;
}

} // namespace

const CQWChartDesc& CGrowthChartB36MHAWLObj::Description()
{
    // Built on the first call and kept until the program ends, so the reference passed to the base
    // class stays valid and charts of this type share one description.
    static const CQWChartDesc desc = MakeDescription();
    return desc;
}

CGrowthChartB36MHAWLObj::CGrowthChartB36MHAWLObj() : CQWTwoListChartObj(Description()) {}

void CGrowthChartB36MHAWLObj::GetBottomRect(CQWRect& strip, const CQWRect& page) const
{
    // The left end is moved in by the side band while the right end stays at the page edge. The
    // height uses the same kStrip as stripRaise in the lower bands, so the two have to change
    // together.
    strip = CQWRect(QWTrunc(page.left + page.Width() * Desc().sideBand), QWTrunc(page.bottom - page.Height() * kStrip),
                    page.right, page.bottom);
}

CQWRect CGrowthChartB36MHAWLObj::GetUpperPanel() const
{
    // Before a layout exists there is nothing to index, and the caller gets a default rectangle.
    return m_layout.panels.size() > UpperPanel ? m_layout.panels[UpperPanel] : CQWRect();
}

CQWRect CGrowthChartB36MHAWLObj::GetLowerPanel() const
{
    return m_layout.panels.empty() ? CQWRect() : m_layout.panels[LowerPanel];
}

CQWAxisTicks CGrowthChartB36MHAWLObj::UpperRows(const CQWRect& panel, double pitch)
{
    CQWRowsDesc rows;
    rows.count = 130;
    rows.marks = {{1, 0, Tick::Edge, 1, 1}, {5, 0, Tick::Major}};
    return QWRowTicks(rows, panel.top, pitch);
}

CQWAxisTicks CGrowthChartB36MHAWLObj::UpperColumns(const CQWRect& panel)
{
    CQWColumnsDesc c;
    c.divisions = 72; // half a month each
    c.count = 72;
    // Column 6 fits both rules and has to come out as Major, so the rule for six stands first.
    // Majors fall every three months, minors on the other whole months, and odd columns get a top
    // tick. Column 18 is labelled 18 / 2 = 9.
    c.marks = {{6, 0, Tick::Major}, {2, 0, Tick::Minor}};
    c.otherMarks = Tick::TopTick;
    c.labelEvery = 6;
    c.labelDivisor = 2;
    return QWColumnTicks(c, panel.left, panel.Width() / 72.0);
}

CQWAxisTicks CGrowthChartB36MHAWLObj::LowerRows(const CQWRect& panel, double pitch)
{
    // Rows count up from 0 kg at the panel's bottom, 0.2 kg each: row 5 is 1 kg and row 115 is 23
    // kg.
    return QWScaleTicks(Scale::On(Scale::Whole).Up(1, 115).Mark(5, 0, Tick::Major), panel.bottom, pitch).ticks;
}

CQWAxisTicks CGrowthChartB36MHAWLObj::LowerColumns(const CQWRect& panel, double d)
{
    // 100 cm lies 5 cm (six steps of 5d/12) left of the right edge; then every 2 cm leftward.
    const int x100 = QWStepPosition(panel.right, 5 * d / 12, 0, 6, kUp);
    // Tick 27 is 100 - 27 * 2 = 46 cm. CompleteLayout takes the last tick as X46, so a different
    // count would shift the strip and the table too.
    return QWScaleTicks(Scale::On(Scale::Whole).Up(0, 27).Mark(5, 0, Tick::Major), x100, d).ticks;
}

void CGrowthChartB36MHAWLObj::CompleteLayout(const CQWChartDesc& desc, CQWChartLayout& l) const
{
    const CQWRect& lt = l.bands[LeftTop];
    const CQWRect& rt = l.bands[RightTop];
    const CQWRect& rb = l.bands[RightBottom];
    const CQWRect& lb = l.bands[LeftBottom];
    // Each panel takes its vertical extent from the taller of its two bands, the left one above
    // and the right one below. The shorter band later tells where the slanted edge ends.
    const CQWRect upper(lt.right, lt.top, rt.left, lt.bottom);
    const CQWRect lower(lb.right, rb.top, rb.left, rb.bottom);
    // Curves and measures choose a panel by its place here, so the order has to agree with
    // LowerPanel and UpperPanel.
    l.panels = {lower, upper};
    // The panel spans 23.1 kg, and 23.1 / 115.5 gives 0.2 kg per row. The kilogram scales of the
    // lower bands read this pitch from the anchors, so it has to be stored before they are
    // resolved.
    const double r = lower.Height() / 115.5;
    // 2.4 / 72 is one thirtieth, and 30 steps of 2 cm fill the 60 cm axis: a panel 600 wide gives
    // d = 20.
    const double d = 2.4 * upper.Width() / 72.0; // 2 cm of length
    l.anchors[LowerPitch] = r;
    l.anchors[LowerTopRow] = QWStepPosition(lower.bottom, r, 0, 115, kUp);
    l.anchors[TwoCm] = d;
    const int x46 = LowerColumns(lower, d).back().position;
    l.anchors[X46] = x46;
    // Half of d is 1 cm, so 18 steps to the right of 46 cm reach 64 cm.
    const int x64 = QWStepPosition(x46, d / 2, 0, 18, kDown);
    l.anchors[X64] = x64;

    CQWRect strip;
    GetBottomRect(strip, l.page);
    l.extra = {strip};
    // The table begins about half a centimetre left of 64 cm and 19 rows above the strip's bottom.
    // DrawLengthStrip uses the same two figures for the raised part, which otherwise would not sit
    // on the table. The header area takes 4 of the 19 rows, leaving 3 for each of the five
    // entries.
    const CQWRect table(x64 - QWTrunc(d / 2) / 2, QWTrunc(strip.bottom - 19 * r), strip.right, strip.bottom);
    l.table = QWTableGeometry(desc.table, table, QWTrunc(table.top + 4 * r), table.bottom, l.columnWidth);
}

void CGrowthChartB36MHAWLObj::DrawGrowthChart(CQWDraw& dc, const CQWRect& r)
{
    const CQWChartDesc& desc = Description();
    // Has to come first, since l refers to m_layout and the calls below all draw from it.
    PrepareDrawing(r, desc);
    const CQWChartLayout& l = m_layout;
    const CQWChartStyle style = Style();
    dc.SetTextColor(style.lineColor);
    DrawRoadTitle(dc, desc, l);
    DrawRoadBand(dc, style, desc, l, LeftTop);
    DrawRoadBand(dc, style, desc, l, RightTop);
    DrawUpperGrid(dc, style, l);
    DrawLowerGrid(dc, style, l);
    DrawRoadBand(dc, style, desc, l, RightBottom);
    DrawRoadBand(dc, style, desc, l, LeftBottom);
    // Follows the lower grid because its raised part is filled white; grid lines drawn later would
    // run across it.
    DrawLengthStrip(dc, style, l);
    DrawRoadTable(dc, style, desc, l);
    // Curves and points of layer 0 are finished before layer 1 starts, so layer 1 lies on top
    // where they meet.
    for (int layer = 0; layer < 2; ++layer) {
        DrawRoadCurves(dc, style, desc, l, layer);
        DrawRoadPoints(dc, style, desc, l, layer);
    }
    DrawFootNote(dc, l.page);
}

void CGrowthChartB36MHAWLObj::DrawUpperGrid(CQWDraw& dc, const CQWChartStyle& style, const CQWChartLayout& l) const
{
    CQWStateGuard guard(dc);
    const CQWPen linePen = CQWPen::SolidPen(style.lineColor);
    const CQWPen lightPen = CQWPen::SolidPen(style.lightLineColor);
    const CQWRect& p = l.panels[UpperPanel];
    const int a = l.bands[RightTop].bottom; // where the slanted lower edge meets the right edge
    // DrawRoadRows reads plot, slant and rows from a layout, so a copy carries this panel's values
    // and m_layout stays unchanged.
    CQWChartLayout upper = l;
    upper.plot = p;
    upper.slant = {CQWSlant::Lower, a};
    upper.rows = UpperRows(p, l.rowPitch);
    DrawRoadRows(dc, style, upper);

    CQWFont labelFont;
    GetBigLabelFont(l.page, labelFont, 0, 0.75, 0, 10);
    CQWFont captionFont;
    GetBigLabelFont(l.page, captionFont, 1, 1.0, 0, 10);
    dc.SelectFont(labelFont);
    const int h = dc.GetTextHeight();
    QWCentredLabel(dc, p.left, p.top - h - 2, p.top - 2, QStringLiteral("Birth"));
    for (const CQWTick& t : UpperColumns(p)) {
        const int x = t.position;
        int top = 0, diagonal = 0;
        QWSlantColumn(p, upper.slant, x, top, diagonal);
        if (t.kind == CQWTick::Major || t.kind == CQWTick::Minor) {
            dc.SelectPen(t.kind == CQWTick::Major ? linePen : lightPen);
            dc.Line(QPoint(x, p.top), QPoint(x, diagonal));
        } else if (t.kind == CQWTick::TopTick) {
            dc.SelectPen(linePen);
            dc.Line(QPoint(x, p.top), QPoint(x, p.top + 4));
        }
        if (!t.label.isEmpty())
            QWCentredLabel(dc, x, p.top - h - 4, p.top - 2, t.label);
        // Column 44 is month 22. The caption ends there, centred on row 4, and the inner guard
        // restores the label font for the remaining columns.
        if (t.index == 44) {
            CQWStateGuard caption(dc);
            dc.SelectFont(captionFont);
            const QString text = QStringLiteral("AGE (MONTHS)");
            const QSize e = dc.GetTextExtent(text);
            const int bottom = QWTrunc(p.top + 4 * l.rowPitch + e.height() / 2);
            dc.DrawText(text, CQWRect(x - e.width(), bottom - e.height(), x, bottom), QW_DT_NOCLIP);
        }
    }
}

void CGrowthChartB36MHAWLObj::DrawLowerGrid(CQWDraw& dc, const CQWChartStyle& style, const CQWChartLayout& l) const
{
    CQWStateGuard guard(dc);
    const CQWPen linePen = CQWPen::SolidPen(style.lineColor);
    const CQWPen lightPen = CQWPen::SolidPen(style.lightLineColor);
    const CQWRect& p = l.panels[LowerPanel];
    const int a = l.bands[LeftBottom].top; // where the slanted upper edge meets the left edge
    CQWChartLayout lower = l;
    lower.plot = p;
    lower.slant = {CQWSlant::Upper, a};
    lower.rows = LowerRows(p, l.anchors[LowerPitch]);
    DrawRoadRows(dc, style, lower);
    for (const CQWTick& t : LowerColumns(p, l.anchors[TwoCm])) {
        int y0 = 0, y1 = 0;
        QWSlantColumn(p, lower.slant, t.position, y0, y1);
        dc.SelectPen(t.kind == CQWTick::Major ? linePen : lightPen);
        dc.Line(QPoint(t.position, y0), QPoint(t.position, y1));
    }
    // The right band's 95th kilogram step closes the band above the panel.
    const CQWRect& band = l.bands[RightBottom];
    // Step 95 is 23 - 19 = 4 kg, or 20 rows above the panel's bottom. The strip is raised by 19
    // rows, so this line stays clear of it.
    const int y95 = QWStepPosition(QWTrunc(l.anchors[LowerTopRow]), l.anchors[LowerPitch], 0, 95, kDown);
    dc.SelectPen(linePen);
    dc.MoveTo(band.left, y95);
    dc.LineTo(band.right, y95);
    dc.LineTo(band.right, band.top);
}

void CGrowthChartB36MHAWLObj::DrawLengthStrip(CQWDraw& dc, const CQWChartStyle& style, const CQWChartLayout& l) const
{
    CQWStateGuard guard(dc);
    const CQWPen linePen = CQWPen::SolidPen(style.lineColor);
    const CQWRect& s = l.extra[0];
    const int c = l.bands[RightBottom].Width();
    const double d = l.anchors[TwoCm];
    const int lift = QWTrunc(19 * l.anchors[LowerPitch]);
    const int x46 = QWTrunc(l.anchors[X46]);
    const int k = QWTrunc(l.anchors[X64]) - QWTrunc(d / 2) / 2;
    CQWFont labelFont;
    GetBigLabelFont(l.page, labelFont, 0, 0.75, 0, 10);
    CQWFont captionFont;
    GetBigLabelFont(l.page, captionFont, 1, 0.75, 0, 10);
    const unsigned centred = QW_DT_SINGLELINE | QW_DT_CENTER | QW_DT_VCENTER;

    // the strip and its unit cells at its left end
    const int middle = s.top + s.Height() / 2;
    dc.SelectPen(linePen);
    // A hollow brush makes Rectangle draw outlines only, leaving what is already painted inside
    // visible.
    dc.SelectBrush(CQWBrush::HollowBrush());
    const int cellsLeft = s.left - QWTrunc(c / 2.0);
    dc.Rectangle(CQWRect(cellsLeft, s.top, s.right, s.bottom));
    dc.Line(QPoint(cellsLeft, middle), QPoint(s.right, middle));
    dc.Line(QPoint(s.left, s.top), QPoint(s.left, s.bottom));
    dc.SelectFont(captionFont);
    dc.DrawText(QStringLiteral("cm"), CQWRect(cellsLeft, s.top, s.left, middle), centred);
    dc.DrawText(QStringLiteral("in"), CQWRect(cellsLeft, middle, s.left, s.bottom), centred);

    // from 64 cm on the strip stands 19 rows higher, white, with its own unit cells
    const CQWRect raised(k, s.top - lift, s.right - c / 2, s.bottom - lift);
    const int raisedMiddle = middle - lift;
    dc.FillRect(raised, QW_WHITE);
    dc.Rectangle(raised);
    dc.Line(QPoint(raised.left, raisedMiddle), QPoint(raised.right, raisedMiddle));
    dc.Line(QPoint(s.right - c, raised.top), QPoint(s.right - c, raised.bottom));
    dc.DrawText(QStringLiteral("cm"), CQWRect(s.right - c, raised.top, raised.right, raisedMiddle), centred);
    dc.DrawText(QStringLiteral("in"), CQWRect(s.right - c, raisedMiddle, raised.right, raised.bottom), centred);

    dc.SelectFont(labelFont);
    // Steps are 1 cm: step 0 is 46 and step 58 is 104. Even steps get a full line, and labels end
    // at step 54 with 100.
    const CQWScaleLayout cm = QWScaleTicks(
        Scale::On(Scale::Whole).Down(0, 58).Mark(2, 0, Tick::Major).Others(Tick::Short).Label(0, 54, 2, 46, 2), x46,
        d / 2);
    int x66 = 0, x104 = 0;
    for (const CQWTick& t : cm.ticks) {
        // Step 18 is 46 + 18 = 64 cm, the first one on the raised part.
        const int up = t.index >= 18 ? lift : 0;
        const int x = t.position;
        if (t.index == 20)
            x66 = x;
        if (t.index == 58)
            x104 = x;
        if (t.kind == CQWTick::Major)
            dc.Line(QPoint(x, s.top - up), QPoint(x, middle - up));
        else
            dc.Line(QPoint(x, s.top - up), QPoint(x, s.top - up + 4));
        if (!t.label.isEmpty())
            QWCentredLabel(dc, x, s.top - up, middle - up, t.label);
    }
    // Runs leftward from 104 cm, taken as 41 inches, to 18 inches at step 46. From 66 to 104 cm is
    // close to 15 inches, hence 30 half-inch steps. The pitch comes from the tick positions found
    // above, so the centimetre loop has to run first.
    const CQWScaleLayout in = QWScaleTicks(
        Scale::On(Scale::Whole).Up(0, 46).Mark(2, 0, Tick::Major).Others(Tick::Short).Label(0, 46, 2, 41, -1, kUp),
        x104, (x104 - x66) / 30.0);
    for (const CQWTick& t : in.ticks) {
        // Indexes grow leftward here, so the test is reversed. Step 31 is 25.5 inches, about 64.8
        // cm, and is raised; step 32 is 25 inches, about 63.5 cm, and stays low.
        const int up = t.index < 32 ? lift : 0;
        const int x = t.position;
        if (t.kind == CQWTick::Major)
            dc.Line(QPoint(x, middle - up), QPoint(x, s.bottom - up));
        else
            dc.Line(QPoint(x, middle - up), QPoint(x, middle - up + 4));
        if (!t.label.isEmpty())
            QWCentredLabel(dc, x, middle - up, s.bottom - up, t.label);
    }
}
