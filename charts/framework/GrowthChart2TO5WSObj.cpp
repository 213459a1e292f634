/*
 * Describes a weight-for-stature chart for 2 to 5 years, where the horizontal axis is stature
 * instead of age, and adds a ruler strip below the plot. The description goes to the base class,
 * with bands whose pound scales hang on a kilogram row through slots. CompleteLayout derives the
 * strip and its unit cells from the finished plot and band rectangles, and DrawChartExtras then
 * draws into them. The inch marks are placed from the centimetre marks, so the two halves of the
 * strip stay aligned.
 */
#include "GrowthChart2TO5WSObj.h"


namespace {

using Tick = CQWTick;
using Scale = CQWScaleDesc;
using Col = CQWTableColumn;
using Edge = CQWEdgeRule;
constexpr QWRun kUp = QWRun::Up;
constexpr QWRun kDown = QWRun::Down;

constexpr double kStrip = 8.0 / 105; // the stature strip's share of the page height

// The right band fills both slots and the left band reads them, so the right band has to come
// first in d.bands.
enum Slot { Kg186, PoundPitch, SlotCount };

// A kg scale of 142 rows of 0.2 kg, whole kilograms in the line pen.
Scale KgScale(Scale::Half half)
{
    return Scale::On(half).Down(1, 142).Mark(5, 2, Tick::Major);
}

// The half pounds from the 18.6 kg row.
Scale PoundScale(Scale::Half half)
{
    // Row 84 is 35.4 - 84 * 0.2 = 18.6 kg, about 41 lb, and a step is half a pound. As 41 is no
    // multiple of 4, the labelled steps differ by direction: up step 6 is 41 + 3 = 44, down step 2
    // is 41 - 1 = 40.
    return Scale::On(half).Start(Scale::Slot, Kg186).PitchOf(PoundPitch).Up(0, 73).Down(0, 51)
        .Mark(8, 6, Tick::Major, kUp).Mark(8, 2, Tick::Major, kDown).Mark(2, 1, Tick::BandTick)
        .Label(6, 70, 8, 44, 4, kUp).Label(2, 42, 8, 40, -4, kDown)
        .Caption(QStringLiteral("lb"), 72, kUp).Caption(QStringLiteral("lb"), 50, kDown);
}

CQWChartDesc MakeDescription()
{
    CQWChartDesc d;
    d.boysTitle = QStringLiteral("2 to 5 years: Boys\nWeight-for-Stature percentiles");
    d.girlsTitle = QStringLiteral("2 to 5 years: Girls\nWeight-for-Stature percentiles");
    // The bands below are raised by the same share; if the values differed, plot and bands would
    // no longer end level above the strip.
    d.bottomRaise = kStrip;
    d.pitchDivisor = 143; // 0.2 kg per row
    d.slotCount = SlotCount;
    d.axes = {{.x0 = 77, .xSpan = 44.92, .xClamp = 122, .yTop = 197, .ySpan = 156},
              {.x0 = 77, .xSpan = 44.92, .xClamp = 122, .yTop = 35.4, .ySpan = 35.4 - 6.8}};
    d.rows.count = 142;
    d.rows.marks = {{.modulus = 5, .remainder = 2, .kind = Tick::Major}};
    CQWColumnsDesc& c = d.columns;
    c.divisions = 45; // about 1 cm each
    c.count = 44;
    // Column 3 is about 77 + 3 = 80 cm, so remainder 3 puts the full lines on multiples of 5 cm.
    c.marks = {{.modulus = 5, .remainder = 3, .kind = Tick::Major}};
    c.captions = {{QStringLiteral("STATURE"), 24, false, 3}};
    c.captionScale = 0.75;

    const QString kg = QStringLiteral("kg");
    CQWBandDesc right, left;
    right.rect = {.left = false, .raise = kStrip};
    // This pound scale sets its own pitch because it is the one that fills the PoundPitch slot:
    // the band's 28.6 kg / 125.9912 = 0.227 kg, about half a pound.
    right.scales = {KgScale(Scale::LeftHalf).Label(7, 137, 5, 34, -1).Caption(kg, 2).Caption(kg, 141)
                        .Yield(Kg186, 84),
                    PoundScale(Scale::RightHalf).PitchOfBand(125.9912).Yield(PoundPitch, -1)};
    left.rect = {.left = true, .raise = kStrip};
    // The numbers skip row 42, which would be 27 kg, to make room for the "kg" caption there; they
    // go on at row 47 with 35.4 - 9.4 = 26.
    left.scales = {KgScale(Scale::RightHalf).Label(2, 37, 5, 35, -1).Label(47, 137, 5, 26, -1).Caption(kg, 42)
                       .Caption(kg, 142),
                   PoundScale(Scale::LeftHalf)};
    d.bands = {right, left};

    CQWTableDesc& t = d.table;
    t.present = true;
    t.left = {Edge::PageLeft};
    t.top = {Edge::PageTop};
    t.right = {Edge::PageLeft, true, 23.5, Edge::Columns};
    t.bottom = {Edge::PageTop, false, 40, Edge::Rows};
    t.rows = 14;
    const double sixth = 1.0 / 6;
    t.columns = {{Col::Date, QStringLiteral("Date"), Col::Plain, sixth},
                 {Col::AgeYears, QStringLiteral("Age"), Col::Plain, sixth},
                 {Col::Weight, QString(), Col::WithWeightUnit, sixth},
                 {Col::Length, QStringLiteral("Stature"), Col::WithLengthUnit, sixth},
                 {Col::Comment, QStringLiteral("Comments")}};
    // The ages only choose which measurements belong on the chart; the horizontal position comes
    // from the stature.
    t.minAge = 23.5;
    t.maxAge = 60;
    t.maxEntries = 13;

    CQWCurveSetDesc curves;
    curves.file = QStringLiteral("Wtstat_Graph.txt");
    curves.percentiles = {1, 2, 3, 4, 5, 6, 7, 9}; // slot 8 holds nothing
    curves.labels = QStringList{"3", "10", "25", "50", "75", "85", "90", "97"};
    curves.labelAt = 118.5;
    curves.cutoff = 122;
    d.curves = {curves};
    d.measures = {{.value = CQWMeasureDesc::Weight, .xIsStature = true, .minAge = 23.5, .maxAge = 60, .clampX = true,
                   .percentile = QWPercentile::WeightForHeight}};
    return d;
}

} // namespace

const CQWChartDesc& CGrowthChart2TO5WSObj::Description()
{
    static const CQWChartDesc desc = MakeDescription();
    return desc;
}

CGrowthChart2TO5WSObj::CGrowthChart2TO5WSObj() : CQWOneListChartObj(Description()) {}

CQWScaleLayout CGrowthChart2TO5WSObj::CentimetreMarks(const CQWRect& strip)
{
    // columns 1..44 of 1 cm from 77 cm; the labelled ones at 80, 85, .. 120
    const Scale cm = Scale::On(Scale::Whole).Down(1, 44).Mark(5, 3, Tick::Major).Label(3, 43, 5, 80, 5);
    // The scale helper is used sideways here: the start is an x position and "down" runs to the
    // right. Dividing by 45.0 keeps the fraction of a pixel in the pitch.
    return QWScaleTicks(cm, strip.left, strip.Width() / 45.0);
}

CQWScaleLayout CGrowthChart2TO5WSObj::InchMarks(const CQWRect& strip)
{
    const CQWScaleLayout cm = CentimetreMarks(strip);
    // The marks begin at step 1, so index 21 is step 22, 77 + 22 = 99 cm or about 39 in, and index
    // 42 is step 43, 120 cm. A change to the range in CentimetreMarks would shift both.
    const int x99 = cm.ticks[21].position;
    const int x120 = cm.ticks[42].position;
    // Half-inch steps both ways from 39 in: 17 to the right reach 47.5 in (120.7 cm) and 17 to the
    // left 30.5 in (77.5 cm), both still inside the strip.
    const Scale in = Scale::On(Scale::Whole).Down(0, 17).Up(0, 17).Mark(2, 0, Tick::Major).Others(Tick::Short)
                         .Label(0, 16, 2, 39, 1, kDown).Label(0, 16, 2, 39, -1, kUp);
    // From the strip's left edge to 120 cm is 43 cm, and 43 / 33.858 = 1.27 cm, half an inch.
    return QWScaleTicks(in, x99, (x120 - strip.left) / 33.858);
}

void CGrowthChart2TO5WSObj::CompleteLayout(const CQWChartDesc&, CQWChartLayout& l) const
{
    const CQWRect strip(l.plot.left, l.plot.bottom, l.plot.right, l.page.bottom);
    const CQWRect& band = l.bands[LeftBottom];
    // The order has to match the StatureStrip and UnitCells indices used when drawing. The cells
    // sit under the inner half of the left band and end where the strip begins.
    l.extra = {strip, CQWRect(band.left + band.Width() / 2, l.plot.bottom, l.plot.left, l.page.bottom)};
}

void CGrowthChart2TO5WSObj::DrawChartExtras(CQWDraw& dc, const CQWChartStyle& style, const CQWChartDesc&,
                                            const CQWChartLayout& l) const
{
    CQWStateGuard guard(dc);
    const CQWPen linePen = CQWPen::SolidPen(style.lineColor);
    const CQWPen lightPen = CQWPen::SolidPen(style.lightLineColor);
    CQWFont labelFont;
    GetBigLabelFont(l.page, labelFont, 0, 0.75, 0, 10);
    CQWFont captionFont;
    GetBigLabelFont(l.page, captionFont, 1, 0.75, 0, 10);
    const unsigned centred = QW_DT_SINGLELINE | QW_DT_CENTER | QW_DT_VCENTER;

    // the unit cells: cm above in
    const CQWRect& cells = l.extra[UnitCells];
    // Cells and strip have the same top and bottom, so this line meets the strip's own middle
    // line.
    const int cellsMiddle = cells.top + cells.Height() / 2;
    dc.SelectPen(linePen);
    dc.SelectBrush(CQWBrush::HollowBrush());
    dc.SelectFont(captionFont);
    dc.Rectangle(CQWRect(cells.left, cells.top, cells.right, cellsMiddle));
    dc.Rectangle(CQWRect(cells.left, cellsMiddle, cells.right, cells.bottom));
    dc.DrawText(QStringLiteral("cm"), CQWRect(cells.left, cells.top, cells.right, cellsMiddle), centred);
    dc.DrawText(QStringLiteral("in"), CQWRect(cells.left, cellsMiddle, cells.right, cells.bottom), centred);

    // the stature strip: centimetres in its upper half, inches in its lower half
    const CQWRect& strip = l.extra[StatureStrip];
    const int middle = strip.top + strip.Height() / 2;
    // Selected before the loops because GetTextExtent measures the labels that are centred on
    // their marks.
    dc.SelectFont(labelFont);
    dc.Line(QPoint(strip.left, middle), QPoint(strip.right, middle));
    dc.Line(QPoint(strip.right, strip.top), QPoint(strip.right, strip.bottom));
    dc.Line(QPoint(strip.left, strip.bottom), QPoint(strip.right, strip.bottom));
    for (const CQWTick& t : CentimetreMarks(strip).ticks) {
        dc.SelectPen(t.kind == CQWTick::Major ? linePen : lightPen);
        dc.Line(QPoint(t.position, strip.top), QPoint(t.position, middle));
        if (!t.label.isEmpty()) {
            const int w = dc.GetTextExtent(t.label).width();
            dc.DrawText(t.label, CQWRect(t.position - w / 2, strip.top, t.position + w / 2, middle),
                        QW_DT_SINGLELINE | QW_DT_CENTER);
        }
    }
    // The last centimetre mark, step 44, is a light one, so the line pen has to be selected again
    // for the inches.
    dc.SelectPen(linePen);
    for (const CQWTick& t : InchMarks(strip).ticks) {
        if (t.kind == CQWTick::Major)
            dc.Line(QPoint(t.position, middle), QPoint(t.position, strip.bottom));
        else
            dc.Line(QPoint(t.position, strip.bottom), QPoint(t.position, strip.bottom - 4));
        if (!t.label.isEmpty()) {
            const int w = dc.GetTextExtent(t.label).width();
            dc.DrawText(t.label, CQWRect(t.position - w / 2, middle, t.position + w / 2, strip.bottom), centred);
        }
    }
}
