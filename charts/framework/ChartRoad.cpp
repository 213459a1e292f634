// The drawing road of CGrowthChartObj: one layout per drawing, computed from a chart's
// description, and the const steps that draw from it (QWChartDesc.h).
#include "GrowthChartObj.h"

#include "CalculateObj.h"
#include "WHOCalculateObj.h"

#include <algorithm>

namespace {

// Dividing by 10000 turns square centimetres into square metres: 70 kg at 175 cm is 70 / 3.0625,
// about 22.86. The height must be above zero, which both callers check first.
double BmiOf(double kg, double cm)
{
    return kg / (cm * cm / 10000);
}

// Text centred below (or above) an axis line at x.
void CentredAt(CQWDraw& dc, int x, int top, int bottom, const QString& text)
{
    // The extent depends on the font selected in dc, so callers select theirs first. An odd width
    // loses one unit to the halving, 15 giving a box 14 wide.
    const QSize e = dc.GetTextExtent(text);
    dc.DrawText(text, CQWRect(x - e.width() / 2, top, x + e.width() / 2, bottom), QW_DT_CENTER | QW_DT_NOCLIP);
}

void Frame(CQWDraw& dc, const CQWRect& r)
{
    // Four lines instead of a rectangle, so the inside is not filled and whatever is already drawn
    // there stays.
    dc.MoveTo(r.left, r.bottom);
    dc.LineTo(r.right, r.bottom);
    dc.LineTo(r.right, r.top);
    dc.LineTo(r.left, r.top);
    dc.LineTo(r.left, r.bottom);
}

// The frame of a plot with a slanted edge: its straight edge and the slant (the sides belong
// to the bands beside it).
void SlantedFrame(CQWDraw& dc, const CQWRect& r, const CQWSlant& slant)
{
    // With a lower slant the bottom edge runs from the left corner to slant.y at the right side.
    // Otherwise the top edge runs from slant.y at the left side to the right corner.
    if (slant.edge == CQWSlant::Lower) {
        dc.Line(QPoint(r.left, r.top), QPoint(r.right, r.top));
        dc.Line(QPoint(r.left, r.bottom), QPoint(r.right, slant.y));
    } else {
        dc.Line(QPoint(r.left, r.bottom), QPoint(r.right, r.bottom));
        dc.Line(QPoint(r.left, slant.y), QPoint(r.right, r.top));
    }
}

// Resolves one table edge: a reference position, plus the side band if asked for, plus an offset
// in rows, columns or table heights. With a page left of 50, a page width of 1000, a side band of
// 0.08 and 2 columns of 30.5, the edge is 50 + 80 + 61 = 191.
int EdgeValue(const CQWEdgeRule& e, const CQWChartDesc& desc, const CQWChartLayout& l, const CQWRect& table,
              int rowsTop)
{
    double v = 0;
    switch (e.ref) {
    case CQWEdgeRule::PageLeft: v = l.page.left; break;
    case CQWEdgeRule::PageTop: v = l.page.top; break;
    case CQWEdgeRule::PageRight: v = l.page.right; break;
    case CQWEdgeRule::PageBottom: v = l.page.bottom; break;
    case CQWEdgeRule::TableTop: v = table.top; break;
    case CQWEdgeRule::TableBottom: v = table.bottom; break;
    case CQWEdgeRule::RowsTop: v = rowsTop; break;
    }
    if (e.sideBand)
        v += QWTrunc(l.page.Width() * desc.sideBand);
    // The offset is added as a double and converted once at the end, so fractions of a row or
    // column are not lost before they are multiplied.
    switch (e.unit) {
    case CQWEdgeRule::NoUnit: break;
    case CQWEdgeRule::Rows: v += e.units * l.rowPitch; break;
    case CQWEdgeRule::Columns: v += e.units * l.columnWidth; break;
    case CQWEdgeRule::TableHeight: v += e.units * table.Height(); break;
    }
    return QWTrunc(v);
}

} // namespace

// ------------------------------------------------------------------ layout

QPoint CGrowthChartObj::MapPoint(const CQWChartDesc& desc, int axis, double x, double value, const CQWRect& r)
{
    // An axis number outside the list falls back to the nearest one. The description must have at
    // least one axis, since the upper limit would otherwise be -1.
    const CQWAxisDesc& a = desc.axes[std::size_t(std::clamp(axis, 0, int(desc.axes.size()) - 1))];
    return QPoint(r.left, r.top) + QWMapOffset(a, x, value, r);
}

// Builds the whole layout without drawing. The order matters: page and plot give the bands, these
// give the pitches, and the pitches give the scale ticks, grid ticks and table.
CQWChartLayout CGrowthChartObj::MakeLayout(const CQWChartDesc& desc) const
{
    CQWChartLayout l;
    l.drawing = m_drawRect;
    GetGraphRect(l.page, l.title);
    GetRealGRect(l.plot, l.page);
    for (const CQWBandDesc& b : desc.bands)
        l.bands.push_back(QWBandRect(b.rect, l.page));
    // The row pitch comes from the named band if there is one, else from the plot. A height of 700
    // with a divisor of 35 gives rows 20 apart.
    const int pitchHeight = desc.pitchBand >= 0 && desc.pitchBand < int(l.bands.size())
                                ? l.bands[std::size_t(desc.pitchBand)].Height()
                                : l.plot.Height();
    l.rowPitch = double(pitchHeight) / desc.pitchDivisor;
    // At least one division is assumed, so a description with no columns does not divide by zero
    // and gets one column as wide as the plot.
    l.columnWidth = double(l.plot.Width()) / std::max(desc.columns.divisions, 1);
    l.pointSize = GetDataSize(l.page);
    l.panels.push_back(l.plot);
    // Slots start at 0 and carry positions or pitches from one scale to a later one.
    l.anchors.assign(std::size_t(desc.slotCount), 0.0);
    // Runs once the plot, bands, pitches and zeroed slots are ready, but before any tick is
    // computed, so whatever it changes in them is taken up by the scales, rows, columns and table
    // below.
    CompleteLayout(desc, l);

    for (std::size_t b = 0; b < desc.bands.size(); ++b) {
        const CQWRect& band = l.bands[b];
        for (std::size_t k = 0; k < desc.bands[b].scales.size(); ++k) {
            const CQWScaleDesc& s = desc.bands[b].scales[k];
            // A scale starts at the top of its band unless its description names another origin.
            int start = band.top;
            // A scale that starts from a slot needs that slot filled already, by CompleteLayout or
            // by a yield of an earlier scale. Reordering bands or scales in a description can
            // therefore move the scales that depend on them.
            if (s.from == CQWScaleDesc::BandBottom)
                start = band.bottom;
            else if (s.from == CQWScaleDesc::PageTop)
                start = l.page.top;
            else if (s.from == CQWScaleDesc::Slot)
                start = QWTrunc(l.anchors[std::size_t(s.fromSlot)]);
            double pitch = l.rowPitch;
            // The row pitch is the default. A scale can instead divide its own band's height, or
            // take a pitch that was left in a slot.
            if (s.pitchFrom == CQWScaleDesc::BandHeight)
                pitch = band.Height() / s.divisor;
            else if (s.pitchFrom == CQWScaleDesc::PitchSlot)
                pitch = l.anchors[std::size_t(s.pitchSlot)];
            CQWScaleLayout sl = QWScaleTicks(s, start, pitch);
            sl.band = int(b);
            sl.scale = int(k);
            // A yield with a negative step stores the pitch itself; with any other step it stores
            // the position of that step. This happens before the next scale is read, which may
            // start from that slot.
            for (const CQWYield& y : s.yields)
                l.anchors[std::size_t(y.slot)] =
                    y.step < 0 ? pitch : QWStepPosition(start, pitch, s.skip, y.step, y.run);
            l.scales.push_back(std::move(sl));
        }
    }
    // Grid ticks are computed from the plot and pitches as CompleteLayout left them, not from the
    // values first worked out above.
    l.rows = QWRowTicks(desc.rows, l.plot.top, l.rowPitch);
    l.columns = QWColumnTicks(desc.columns, l.plot.left, l.columnWidth);

    const CQWTableDesc& t = desc.table;
    // A custom table is not computed here: l.table keeps what CompleteLayout put in it, and
    // DrawRoadTable draws from it either way.
    if (t.present && !t.custom) {
        CQWRect rect;
        // The edges are filled in this order because each is computed from the rectangle as it
        // stands. A bottom measured from the table's top needs that top set, and an offset in
        // table heights needs both.
        rect.left = EdgeValue(t.left, desc, l, rect, 0);
        rect.top = EdgeValue(t.top, desc, l, rect, 0);
        rect.right = EdgeValue(t.right, desc, l, rect, 0);
        rect.bottom = EdgeValue(t.bottom, desc, l, rect, 0);
        const int rowsTop = EdgeValue(t.rowsTop, desc, l, rect, 0);
        // Only this edge receives the real start of the rows; for the edges before it, a reference
        // to the rows' top reads 0.
        const int rowsBottom = EdgeValue(t.rowsBottom, desc, l, rect, rowsTop);
        l.table = QWTableGeometry(t, rect, rowsTop, rowsBottom, l.columnWidth);
    }
    return l;
}

// Does nothing at this level, so a layout stays as MakeLayout computes it from the description.
void CGrowthChartObj::CompleteLayout(const CQWChartDesc&, CQWChartLayout&) const {}
// Called after grid and bands but before the table, so anything drawn here that overlaps the table
// is covered by its white fill.
void CGrowthChartObj::DrawChartExtras(CQWDraw&, const CQWChartStyle&, const CQWChartDesc&,
                                      const CQWChartLayout&) const
{
}
// Called at the end of DrawRoadTable with the table's font already selected, and only when the
// chart has a table.
void CGrowthChartObj::DrawTableNotes(CQWDraw&, const CQWChartStyle&, const CQWChartDesc&, const CQWChartLayout&) const
{
}
// DrawRoadCurves asks for rows 0, 1, 2 and so on until it gets null. A row holds its x at index 0
// and the curve values at the indexes named in the percentiles. Returning null at once means no
// curves.
const double* CGrowthChartObj::CurveRow(int, int) const
{
    return nullptr;
}

std::vector<CGrowthChartObj::PlacedPoint> CGrowthChartObj::PlacedPoints(const CQWChartDesc& desc,
                                                                       const CQWChartLayout& layout, int layer) const
{
    // Both DrawRoadPoints and HitDescribedPoint take their points from here, so a click is tested
    // against exactly the positions that are drawn. A layer without a measure gives an empty list.
    std::vector<PlacedPoint> points;
    if (layer < 0 || layer >= int(desc.measures.size()))
        return points;
    const CQWMeasureDesc& m = desc.measures[std::size_t(layer)];
    // A panel number outside the list falls back to the nearest panel. MakeLayout puts the plot
    // itself in as the first.
    const CQWRect& r = layout.panels[std::size_t(std::clamp(m.panel, 0, int(layout.panels.size()) - 1))];
    for (int n = 0; n < m_data.GetSize(); ++n) {
        const _TAGQWCommentdata* d = m_data.GetAt(n);
        // The limits are compared with the scaled age, so they are in the units of the axis. With
        // a scale of 1/12, an age of 30 months becomes 2.5.
        const double age = d->dAge * m.ageScale;
        if (age < m.minAge || age > m.maxAge)
            continue;
        double value = 0;
        switch (m.value) {
        case CQWMeasureDesc::Weight: value = d->dWeight; break;
        case CQWMeasureDesc::Height: value = d->dHeight; break;
        case CQWMeasureDesc::HeadCirc: value = d->dHC; break;
        // Without a height the BMI is set to 0 instead of dividing by zero, and the test below
        // drops the entry.
        case CQWMeasureDesc::Bmi: value = d->dHeight > 0 ? BmiOf(d->dWeight, d->dHeight) : 0; break;
        case CQWMeasureDesc::ArmCirc: value = GetArmCir(n); break;
        case CQWMeasureDesc::Subscapular: value = GetSubscapularSkinfold(n); break;
        case CQWMeasureDesc::Triceps: value = GetTricepsSkinfold(n); break;
        }
        const bool needsHeight = m.value == CQWMeasureDesc::Bmi || m.xIsStature;
        const bool needsWeight = m.value == CQWMeasureDesc::Bmi;
        // Zero or less counts as not measured. Height is also required where it is the x position,
        // and both height and weight where the value is a BMI, since a negative weight or height
        // must not reach the chart.
        if (value <= 0 || (needsHeight && d->dHeight <= 0) || (needsWeight && d->dWeight <= 0))
            continue;
        PlacedPoint p;
        // The index of the entry is kept because skipped entries make the position in this list
        // differ from the one in m_data.
        p.entry = n;
        p.x = m.xIsStature ? d->dHeight : age;
        p.value = value;
        p.centre = MapPoint(desc, m.axis, p.x, value, r);
        if (m.clampX)
            p.centre.setX(std::clamp(p.centre.x(), r.left, r.right));
        // A value beyond the axis is drawn on the edge of its panel, while p.value keeps the real
        // measurement for the percentile. Sideways this is done only if the measure asks for it.
        p.centre.setY(std::clamp(p.centre.y(), r.top, r.bottom));
        points.push_back(p);
    }
    return points;
}

// Gives the entry index for each table row, in the order of m_data. An index of -1 marks a birth
// row that has no entry, so callers must test for it before they fetch data.
std::vector<int> CGrowthChartObj::TableRows(const CQWTableDesc& table) const
{
    std::vector<int> rows;
    int listed = 0;
    if (table.birthRow) {
        const _TAGQWCommentdata* first = m_data.GetAt(0);
        // Only entry 0 can fill the birth row, and only with an age of zero or less that is not
        // below the table's minimum.
        rows.push_back(first && first->dAge <= 0 && first->dAge >= table.minAge ? 0 : -1);
    }
    // A filled birth row can use up one of the allowed entries: with a maximum of 5, four others
    // follow instead of five. An empty birth row is not counted.
    if (table.birthInCap && !rows.empty() && rows.front() == 0)
        ++listed;
    // Once entry 0 stands in the birth row the search starts at 1, so it is not listed twice. With
    // an empty birth row it starts at 0.
    for (int n = rows.empty() || rows.front() < 0 ? 0 : 1; n < m_data.GetSize() && listed < table.maxEntries; ++n) {
        const double age = m_data.GetAt(n)->dAge;
        if (age >= table.minAge && age <= table.maxAge) {
            rows.push_back(n);
            ++listed;
        }
    }
    return rows;
}

// ------------------------------------------------------------------ drawing

void CGrowthChartObj::PrepareDrawing(const CQWRect& r, const CQWChartDesc& desc)
{
    // Set before MakeLayout, which copies it into the layout.
    m_drawRect = r;
    m_layout = MakeLayout(desc);
}

// Computes the layout once and passes the same one to every step, so grid, bands, table and points
// agree. It remains in m_layout afterwards, where HitDescribedPoint uses it.
void CGrowthChartObj::DrawDescribedChart(CQWDraw& dc, const CQWRect& r, const CQWChartDesc& desc)
{
    PrepareDrawing(r, desc);
    const CQWChartLayout& l = m_layout;
    const CQWChartStyle style = Style();
    // Set for the steps that follow; DrawRoadPoints switches to black for its percentile text
    // only.
    dc.SetTextColor(style.lineColor);
    DrawRoadTitle(dc, desc, l);
    const auto bands = [&] {
        for (int b = 0; b < int(desc.bands.size()); ++b)
            DrawRoadBand(dc, style, desc, l, b);
    };
    // The chart chooses whether the bands lie under or over the grid; they are drawn once in
    // either case.
    if (desc.bandsFirst)
        bands();
    DrawRoadRows(dc, style, l);
    DrawRoadColumns(dc, style, desc, l);
    if (!desc.bandsFirst)
        bands();
    DrawChartExtras(dc, style, desc, l);
    // The table is filled white over grid and bands; curves and points come last.
    DrawRoadTable(dc, style, desc, l);
    // Runs to the longer of the two lists, and each step ignores a layer it does not have. With
    // two curve sets and one measure, layer 1 draws curves only. Within a layer the points lie
    // over the curves.
    for (int layer = 0; layer < int(std::max(desc.curves.size(), desc.measures.size())); ++layer) {
        DrawRoadCurves(dc, style, desc, l, layer);
        DrawRoadPoints(dc, style, desc, l, layer);
    }
    DrawRoadFootNote(dc, desc, l);
}

void CGrowthChartObj::DrawRoadTitle(CQWDraw& dc, const CQWChartDesc& desc, const CQWChartLayout& l) const
{
    if (!desc.header.isEmpty())
        DrawBigTopLabel(dc, l.page, l.title, desc.header);
    // Only a sex of 1 selects the boys' title; any other value gives the girls' title.
    DrawTopLabel(dc, l.page, l.title, m_sex == 1 ? desc.boysTitle : desc.girlsTitle);
}

void CGrowthChartObj::DrawRoadFootNote(CQWDraw& dc, const CQWChartDesc& desc, const CQWChartLayout& l) const
{
    // Only the Canada setting selects the WHO note; every other value gets the standard one.
    if (desc.footNote == QWFootNote::Canada)
        DrawWHOFootNote(dc, l.page);
    else
        DrawFootNote(dc, l.page);
}

void CGrowthChartObj::DrawRoadRows(CQWDraw& dc, const CQWChartStyle& style, const CQWChartLayout& l) const
{
    CQWStateGuard guard(dc);
    const CQWPen linePen = CQWPen::SolidPen(style.lineColor);
    const CQWPen lightPen = CQWPen::SolidPen(style.lightLineColor);
    dc.SelectPen(linePen);
    // A slanted plot gets no side lines here, because the frames of the neighbouring bands already
    // draw them.
    if (l.slant.edge == CQWSlant::None)
        Frame(dc, l.plot);
    else
        SlantedFrame(dc, l.plot, l.slant);
    // Only major and minor ticks become grid lines across the plot; the other kinds are passed
    // over.
    for (const CQWTick& t : l.rows) {
        if (t.kind != CQWTick::Major && t.kind != CQWTick::Minor)
            continue;
        dc.SelectPen(t.kind == CQWTick::Major ? linePen : lightPen);
        int x0 = 0, x1 = 0;
        // Yields the left and right ends of the line, so that a row crossing the slanted edge can
        // stop there.
        QWSlantRow(l.plot, l.slant, t.position, x0, x1);
        dc.Line(QPoint(x0, t.position), QPoint(x1, t.position));
    }
}

void CGrowthChartObj::DrawRoadColumns(CQWDraw& dc, const CQWChartStyle& style, const CQWChartDesc& desc,
                                      const CQWChartLayout& l) const
{
    const CQWColumnsDesc& cd = desc.columns;
    // With no columns nothing is drawn here, not even the origin label or the captions.
    if (cd.count == 0)
        return;
    CQWStateGuard guard(dc);
    const CQWPen linePen = CQWPen::SolidPen(style.lineColor);
    const CQWPen lightPen = CQWPen::SolidPen(style.lightLineColor);
    const CQWRect& plot = l.plot;
    CQWFont labelFont;
    GetBigLabelFont(l.page, labelFont, 0, 0.75, 0, 10);
    CQWFont captionFont;
    GetBigLabelFont(l.page, captionFont, 1, cd.captionScale, 0, 10);
    dc.SelectFont(labelFont);
    // Measured after labelFont is selected, as the label boxes below are built from this height.
    const int h = dc.GetTextHeight();

    // Places one label at x. With a text height of 14, a plot from 100 to 800 and a pitch of 20,
    // Below gives the box 802 to 818 and Above 82 to 98. InsideTop with 2 rows gives 140 to 154.
    // The row offset has no effect on Below and Above.
    const auto label = [&](int x, QWLabelPlace place, double rows, const QString& text) {
        switch (place) {
        case QWLabelPlace::Below: CentredAt(dc, x, plot.bottom + 2, plot.bottom + h + 4, text); break;
        case QWLabelPlace::Above: CentredAt(dc, x, plot.top - h - 4, plot.top - 2, text); break;
        case QWLabelPlace::InsideTop: {
            const int top = QWTrunc(plot.top + rows * l.rowPitch);
            CentredAt(dc, x, top, top + h, text);
            break;
        }
        case QWLabelPlace::InsideBottom: {
            const int bottom = QWTrunc(plot.bottom - rows * l.rowPitch);
            CentredAt(dc, x, bottom - h, bottom, text);
            break;
        }
        }
    };
    // The origin belongs to the left edge of the plot and not to a tick, so it is drawn on its
    // own, once for each place listed.
    for (QWLabelPlace place : cd.originPlaces)
        label(plot.left, place, 0, cd.origin);

    for (const CQWTick& t : l.columns) {
        const int x = t.position;
        switch (t.kind) {
        case CQWTick::Major:
        case CQWTick::Minor: {
            dc.SelectPen(t.kind == CQWTick::Major ? linePen : lightPen);
            int y0 = 0, y1 = 0;
            // Like QWSlantRow for the rows: it yields the upper and lower ends of the line at this
            // x.
            QWSlantColumn(plot, l.slant, x, y0, y1);
            dc.Line(QPoint(x, y0), QPoint(x, y1));
            break;
        }
        case CQWTick::Short:
            dc.SelectPen(linePen);
            dc.Line(QPoint(x, plot.bottom), QPoint(x, plot.bottom - 4));
            break;
        case CQWTick::BothTicks:
            dc.SelectPen(linePen);
            dc.Line(QPoint(x, plot.top), QPoint(x, plot.top + 4));
            dc.Line(QPoint(x, plot.bottom), QPoint(x, plot.bottom - 4));
            break;
        case CQWTick::TopTick:
            dc.SelectPen(linePen);
            dc.Line(QPoint(x, plot.top), QPoint(x, plot.top + 4));
            break;
        // These kinds draw no line but still go through the label and caption steps below, so a
        // tick can exist just to carry text.
        case CQWTick::Edge:
        case CQWTick::BandTick:
            break;
        }
        // Both ends of a column range are included, and ranges may overlap. A label is drawn at
        // every place whose range holds its column, for example both below and above the plot.
        if (!t.label.isEmpty())
            for (const CQWColumnLabelPlace& p : cd.places)
                if (t.index >= p.firstColumn && t.index <= p.lastColumn)
                    label(x, p.place, p.rows, t.label);
        for (const CQWColumnCaption& c : cd.captions) {
            if (c.column != t.index)
                continue;
            // The caption font is selected inside its own guard because the labels of the
            // following columns need labelFont again.
            CQWStateGuard captionGuard(dc);
            dc.SelectFont(captionFont);
            const QSize e = dc.GetTextExtent(c.text);
            // The caption ends at x and is centred on a height counted in rows from the top or
            // bottom. With a plot bottom of 800, 3 rows of 20 and a text height of 12, the
            // reference is 740 and the box runs from 734 to 746.
            const double ref = c.fromTop ? plot.top + c.rows * l.rowPitch : plot.bottom - c.rows * l.rowPitch;
            const int bottom = QWTrunc(ref + e.height() / 2);
            dc.DrawText(c.text, CQWRect(x - e.width(), bottom - e.height(), x, bottom), QW_DT_NOCLIP);
        }
    }
}

// Uses the height of the font currently selected, so the caller selects the font first. The text
// is centred on y, half its height to each side.
void CGrowthChartObj::DrawCentredOnLine(CQWDraw& dc, int left, int right, int y, const QString& text)
{
    const int h = dc.GetTextHeight();
    dc.DrawText(text, CQWRect(left, y - h / 2, right, y + h / 2), QW_DT_CENTER | QW_DT_NOCLIP);
}

// The index b serves both desc.bands and l.bands, which MakeLayout fills in the same order.
void CGrowthChartObj::DrawRoadBand(CQWDraw& dc, const CQWChartStyle& style, const CQWChartDesc& desc,
                                   const CQWChartLayout& l, int b) const
{
    const CQWBandDesc& bd = desc.bands[std::size_t(b)];
    const CQWRect& band = l.bands[std::size_t(b)];
    const int middle = band.left + band.Width() / 2;
    CQWStateGuard guard(dc);
    const CQWPen linePen = CQWPen::SolidPen(style.lineColor);
    const CQWPen lightPen = CQWPen::SolidPen(style.lightLineColor);
    dc.SelectPen(linePen);
    Frame(dc, band);
    if (bd.middleLine)
        dc.Line(QPoint(middle, band.top), QPoint(middle, band.bottom));

    CQWFont labelFont;
    GetBigLabelFont(l.page, labelFont, 0, 0.75, 0, 10);
    CQWFont captionFont;
    GetBigLabelFont(l.page, captionFont, 1, 0.75, 0, 10);
    for (const CQWScaleLayout& sl : l.scales) {
        // The layout keeps the scales of all bands in one list, so those of other bands are
        // skipped. Each entry holds its index within its own band, which leads back to the
        // description.
        if (sl.band != b)
            continue;
        const CQWScaleDesc::Half half = bd.scales[std::size_t(sl.scale)].half;
        // Marks run from the inner side (the middle, or the right edge of a whole band) outward.
        const int inner = half == CQWScaleDesc::Whole ? band.right : middle;
        // For a band from 100 to 180 the middle is 140. A left half runs from 140 to 100 and a
        // right half from 140 to 180. A whole band runs from 180 to 100, so dir is -1 for it as
        // for the left half.
        const int outer = half == CQWScaleDesc::RightHalf ? band.right : band.left;
        const int dir = outer >= inner ? 1 : -1;
        // Text is centred in the half its scale belongs to, or across the whole band.
        const int textLeft = half == CQWScaleDesc::RightHalf ? middle : band.left;
        const int textRight = half == CQWScaleDesc::LeftHalf ? middle : band.right;
        for (const CQWTick& t : sl.ticks) {
            const int y = t.position;
            switch (t.kind) {
            case CQWTick::Major:
                dc.SelectPen(linePen);
                dc.Line(QPoint(std::min(inner, outer), y), QPoint(std::max(inner, outer), y));
                break;
            case CQWTick::Minor:
                dc.SelectPen(lightPen);
                dc.Line(QPoint(std::min(inner, outer), y), QPoint(std::max(inner, outer), y));
                break;
            case CQWTick::Short:
                dc.SelectPen(linePen);
                dc.Line(QPoint(inner, y), QPoint(inner + 4 * dir, y));
                break;
            case CQWTick::BandTick:
                dc.SelectPen(linePen);
                // A band tick is one eighth of the band's width, 10 for a band 80 wide, whereas a
                // short tick has a fixed length of 4.
                dc.Line(QPoint(inner, y), QPoint(inner + dir * (band.Width() / 8), y));
                break;
            default:
                break;
            }
        }
        dc.SelectFont(labelFont);
        // Labels get a second pass, so that they lie over all the lines of their scale and the
        // font is selected once.
        for (const CQWTick& t : sl.ticks)
            if (!t.label.isEmpty())
                DrawCentredOnLine(dc, textLeft, textRight, t.position, t.label);
        dc.SelectFont(captionFont);
        // Measured again here because the caption font is now the selected one.
        const int h = dc.GetTextHeight();
        for (const CQWScaleLayout::Caption& c : sl.captions) {
            // With a line at 300, a text height of 12 and a pitch of 20, OnLine gives 294 to 306,
            // BelowLine 300 to 312, AboveLine 288 to 300 and PitchAbove 268 to 280.
            int top = c.y - h / 2;
            switch (c.place) {
            case QWTextPlace::OnLine: break;
            case QWTextPlace::BelowLine: top = c.y; break;
            case QWTextPlace::AboveLine: top = c.y - h; break;
            case QWTextPlace::PitchAbove: top = c.y - QWTrunc(sl.pitch) - h; break;
            }
            const int bottom = c.place == QWTextPlace::OnLine ? c.y + h / 2 : top + h;
            dc.DrawText(c.text, CQWRect(textLeft, top, textRight, bottom), QW_DT_CENTER | QW_DT_NOCLIP);
        }
    }

    // A band without a plain caption gets no vertical text, even if it has one meant for charts
    // with data.
    if (!bd.caption.isEmpty()) {
        CQWFont vertical;
        GetBigLabelFont(l.page, vertical, 1, 1.0, 1, 10);
        dc.SelectFont(vertical);
        const QString text = m_data.GetSize() > 0 && !bd.captionWithData.isEmpty() ? bd.captionWithData : bd.caption;
        const QSize e = dc.GetTextExtent(text);
        // With a text height of 12 the gap is 18: the text stands 18 left of the band, or 9 right
        // of it, since half the gap is taken off there.
        const int gap = QWTrunc(1.5 * e.height());
        const int x = bd.captionLeft ? band.left - gap : band.right + gap - gap / 2;
        // The text reads upward, so it starts half its length below the middle of the band to end
        // up centred.
        dc.TextOut(x, band.top + band.Height() / 2 + e.width() / 2, text);
    }
}

void CGrowthChartObj::DrawRoadTable(CQWDraw& dc, const CQWChartStyle& style, const CQWChartDesc& desc,
                                    const CQWChartLayout& l) const
{
    const CQWTableDesc& td = desc.table;
    if (!td.present)
        return;
    const CQWTableLayout& t = l.table;
    {
        CQWStateGuard guard(dc);
        // Filled first, because grid and bands may already run through this area; the lines and
        // texts follow on white.
        dc.FillRect(t.rect, QW_WHITE);
        dc.SelectPen(CQWPen::SolidPen(style.lineColor));
        // With a hollow brush the rectangle draws only its outline.
        dc.SelectBrush(CQWBrush::HollowBrush());
        dc.Rectangle(t.rect);
        const int rows = t.rowLines.Count();
        // There is one line more than there are rows, so the last index equals the count and gives
        // the bottom of the rows.
        for (int k = 0; k <= rows; ++k)
            dc.Line(QPoint(t.rect.left, t.rowLines.At(k)), QPoint(t.rect.right, t.rowLines.At(k)));
        const int rowsBottom = t.rowLines.At(rows);
        const std::size_t columns = td.columns.size();
        // Only inner edges are drawn, as the rectangle has drawn the outer two: five edges give
        // lines at 1, 2 and 3. Writing the test as i + 1 also keeps an empty list from wrapping
        // below zero.
        for (std::size_t i = 1; i + 1 < t.edges.size(); ++i)
            dc.Line(QPoint(t.edges[i], t.headerTop), QPoint(t.edges[i], rowsBottom));
        // This line stops at the left edge of the last column, whose header reaches up to the top
        // of the table.
        if (td.header == CQWTableDesc::RowAbove && columns > 0)
            dc.Line(QPoint(t.rect.left, t.headerTop), QPoint(t.edges[columns - 1], t.headerTop));

        CQWFont font;
        GetBigLabelFont(l.page, font, 0, td.fontScale, 0, 10);
        dc.SelectFont(font);
        // Reads the edge after the column as its right side, so there must be one edge more than
        // there are columns.
        const auto cell = [&](std::size_t column, int top, int bottom, const QString& text) {
            dc.DrawText(text, CQWRect(t.edges[column], top, t.edges[column + 1], bottom),
                        QW_DT_SINGLELINE | QW_DT_CENTER | QW_DT_VCENTER);
        };
        for (std::size_t c = 0; c < columns; ++c) {
            const CQWTableColumn& col = td.columns[c];
            QString header = col.header;
            if (col.caption == CQWTableColumn::WithWeightUnit)
                header = GetWeightColLabel();
            else if (col.caption == CQWTableColumn::WithLengthUnit)
                header = GetLengthColLabel(col.header);
            // Over a row above the entries the last header stands in the whole area above them.
            const bool spans = td.header == CQWTableDesc::RowAbove && c + 1 == columns;
            cell(c, spans ? t.rect.top : t.headerTop, t.headerBottom, header);
        }

        // When the header takes the first row, the entries start one row lower.
        const int first = td.header == CQWTableDesc::FirstRow ? 1 : 0;
        const std::vector<int> entries = TableRows(td);
        // Entries beyond the last row are left out: a table of 8 rows with its header in the first
        // shows at most 7.
        for (std::size_t row = 0; row < entries.size() && first + int(row) < rows; ++row) {
            const int top = t.rowLines.At(first + int(row));
            const int bottom = t.rowLines.At(first + int(row) + 1);
            const bool birth = td.birthRow && row == 0;
            // A birth row without an entry still shows the word in its age column and leaves the
            // other cells blank. It must be handled before the entry is fetched, as -1 is no valid
            // index.
            if (entries[row] < 0) {
                for (std::size_t c = 0; c < columns; ++c)
                    if (td.columns[c].cell == CQWTableColumn::AgeMonths ||
                        td.columns[c].cell == CQWTableColumn::BirthAgeYears)
                        cell(c, top, bottom, QStringLiteral("Birth"));
                continue;
            }
            const _TAGQWCommentdata* d = m_data.GetAt(entries[row]);
            for (std::size_t c = 0; c < columns; ++c) {
                QString text;
                switch (td.columns[c].cell) {
                case CQWTableColumn::Date: text = FormatTestDate(d->dTestDate); break;
                case CQWTableColumn::DateAfter1900:
                    // day 2 is 01/01/1900, the date an entry without one carries
                    if (d->dTestDate > 2)
                        text = FormatTestDate(d->dTestDate);
                    break;
                case CQWTableColumn::BirthAgeYears:
                    // The birth row wins over the entry's own age text, and that over the computed
                    // age, where 30 months prints as 2.50. An entry with no text and no age above
                    // zero leaves the cell blank.
                    if (birth)
                        text = QStringLiteral("Birth");
                    else if (!d->strAgeText.isEmpty())
                        text = d->strAgeText;
                    else if (d->dAge > 0)
                        text = QString::number(d->dAge / 12, 'f', 2);
                    break;
                case CQWTableColumn::AgeYears:
                    // Unlike the case above, an age of zero is printed here, as 0.00.
                    text = !d->strAgeText.isEmpty() ? d->strAgeText : QString::number(d->dAge / 12, 'f', 2);
                    break;
                case CQWTableColumn::AgeMonths:
                    text = birth                      ? QStringLiteral("Birth")
                           : !d->strAgeText.isEmpty() ? d->strAgeText
                                                      : QString::number(d->dAge, 'f', 1);
                    break;
                case CQWTableColumn::Weight:
                    // A negative weight, length or head circumference means no value and leaves
                    // the cell blank, while 0 is printed. HeadCircPositive treats 0 as missing as
                    // well.
                    if (d->dWeight >= 0)
                        text = GetWeightLabel(d->dWeight);
                    break;
                case CQWTableColumn::Length:
                    if (d->dHeight >= 0)
                        text = GetLengthLabel(d->dHeight);
                    break;
                case CQWTableColumn::HeadCirc:
                    if (d->dHC >= 0)
                        text = GetLengthLabel(d->dHC);
                    break;
                case CQWTableColumn::HeadCircPositive:
                    if (d->dHC > 0)
                        text = GetLengthLabel(d->dHC);
                    break;
                case CQWTableColumn::Bmi:
                    // The height must be above zero because it is squared and divided by; a weight
                    // of 0 is accepted and gives 0.00.
                    if (d->dHeight > 0 && d->dWeight >= 0)
                        text = QString::number(BmiOf(d->dWeight, d->dHeight), 'f', 2);
                    break;
                case CQWTableColumn::Comment: text = d->strComments; break;
                }
                if (!text.isEmpty())
                    cell(c, top, bottom, text);
            }
        }
    }
    // The block above has ended its own guard, so the font is selected again for the notes.
    CQWStateGuard guard(dc);
    CQWFont font;
    GetBigLabelFont(l.page, font, 0, td.fontScale, 0, 10);
    dc.SelectFont(font);
    DrawTableNotes(dc, style, desc, l);
}

QString CGrowthChartObj::ParentStatureText(bool mother) const
{
    const float cm = mother ? m_motherStature : m_fatherStature;
    const QString caption = mother ? QStringLiteral("Mother's Stature:") : QStringLiteral("Father's Stature:");
    // A stature of -1 means none was entered, and the caption then stands alone. A mother's 165.5
    // gives "Mother's Stature: 165.50".
    return cm == -1 ? caption : caption + QLatin1Char(' ') + QString::number(cm, 'f', 2);
}

void CGrowthChartObj::DrawBmiNote(CQWDraw& dc, const CQWRect& r)
{
    dc.DrawText(QStringLiteral("*To Calculate BMI: Weight (kg) / Stature (cm) / Stature (cm) x 10,000"
                               "\nor Weight (lb) / Stature (in) / Stature (in) x 703"),
                r, QW_DT_WORDBREAK);
}

void CGrowthChartObj::DrawRoadCurves(CQWDraw& dc, const CQWChartStyle& style, const CQWChartDesc& desc,
                                     const CQWChartLayout& l, int layer) const
{
    if (layer < 0 || layer >= int(desc.curves.size()))
        return;
    const CQWCurveSetDesc& cs = desc.curves[std::size_t(layer)];
    const CQWRect& r = l.panels[std::size_t(std::clamp(cs.panel, 0, int(l.panels.size()) - 1))];
    CQWFont labelFont;
    GetBigLabelFont(l.page, labelFont, cs.labelBold ? 1 : 0, cs.labelScale, 0, 10);
    CQWStateGuard guard(dc);
    dc.SelectPen(CQWPen::SolidPen(style.standardLineColor, 1));
    // Holds the last point of each curve. It is never assigned in this method, so the averaging
    // and the labels below rely on DrawP2P moving it to the point just drawn.
    std::vector<QPoint> previous(cs.percentiles.size());
    bool started = false;
    const auto labels = [&](int shift) {
        CQWStateGuard labelGuard(dc);
        dc.SelectFont(labelFont);
        // Stops at the shorter list, so a set may have fewer labels than curves.
        for (std::size_t k = 0; k < cs.percentiles.size() && k < std::size_t(cs.labels.size()); ++k)
            DrawPercentLabel(dc, previous[k] + QPoint(shift, 0), cs.labels[int(k)]);
    };
    // The null row is the only end of this loop, so CurveRow must return one after the last row of
    // a list.
    for (int i = 0;; ++i) {
        const double* row = CurveRow(cs.list, i);
        if (!row)
            break;
        const double x = row[0];
        // With a cutoff of 36, the row at 36 is still normal if the set is inclusive and already
        // beyond if it is not.
        const bool normal = (cs.inclusive ? x <= cs.cutoff : x < cs.cutoff) && x >= cs.floor;
        // Skips the row without ending the loop, because rows below the floor can come before the
        // ones to draw.
        if (!normal && !cs.joinBeyond)
            continue;
        for (std::size_t k = 0; k < cs.percentiles.size(); ++k) {
            QPoint p = MapPoint(desc, cs.axis, x, row[cs.percentiles[k]], r);
            // Beyond the normal range each curve is flattened by moving only halfway to the new
            // height: from 100 towards 80 it goes to 90. The first point drawn has no predecessor
            // and is left as it is.
            if (!normal && started)
                p.setY((previous[k].y() + p.y()) / 2);
            // The last argument is 0 until a full row has been drawn, when there is no earlier
            // point to join to.
            DrawP2P(previous[k], p, dc, started ? 1 : 0);
        }
        started = true;
        // The label needs a row whose x equals labelAt exactly; a value between two rows draws
        // none.
        if (!cs.labelAtEnd && x == cs.labelAt)
            labels(0);
    }
    if (cs.labelAtEnd && started)
        labels(QWTrunc(cs.labelShift * l.columnWidth));
}

void CGrowthChartObj::DrawRoadPoints(CQWDraw& dc, const CQWChartStyle& style, const CQWChartDesc& desc,
                                     const CQWChartLayout& l, int layer) const
{
    if (layer < 0 || layer >= int(desc.measures.size()) || m_data.GetSize() == 0)
        return;
    const CQWMeasureDesc& m = desc.measures[std::size_t(layer)];
    CQWFont labelFont;
    GetBigLabelFont(l.page, labelFont, 0, m.textScale, 0, 10);
    CQWStateGuard guard(dc);
    const int s = l.pointSize;
    const COLORREF colour = m.bottomColour ? style.bottomColor : style.topColor;
    dc.SelectPen(CQWPen::SolidPen(colour));
    dc.SelectBrush(CQWBrush::SolidBrush(colour));
    QPoint last;
    bool havePrevious = false;
    for (const PlacedPoint& p : PlacedPoints(desc, l, layer)) {
        const QPoint c = p.centre;
        // The point size is half the side of the marker, so a size of 4 gives one 8 across.
        // HitDescribedPoint builds the same box.
        const CQWRect box(c.x() - s, c.y() - s, c.x() + s, c.y() + s);
        if (m.square)
            dc.Rectangle(box);
        else
            dc.Ellipse(box);
        if (m_joinPoints) {
            // Lines join neighbours in the placed list, so they pass straight over entries that
            // were skipped.
            if (havePrevious)
                dc.Line(last, c);
            last = c;
            havePrevious = true;
        }
        if (!m_showPercentile)
            continue;
        // The score uses the real measurement and the entry itself, not the drawn position, which
        // may have been moved to the edge of the panel.
        const double percentile = PercentileOf(m.percentile, p.value, *m_data.GetAt(p.entry));
        // A point the calculator cannot score gets no text.
        if (percentile <= 0)
            continue;
        CQWStateGuard text(dc);
        dc.SelectFont(labelFont);
        dc.SetTextColor(QW_BLACK);
        const QString label = QString::number(percentile, 'f', 2);
        const QSize e = dc.GetTextExtent(label);
        // The text starts one and a half text heights above the centre: with a height of 12 it
        // runs from 18 to 6 above, clear of the centre, with its left side at the point.
        const int top = c.y() - QWTrunc(3 * e.height() / 2.0);
        dc.DrawText(label, CQWRect(c.x(), top, c.x() + e.width(), top + e.height()), QW_DT_CENTER | QW_DT_NOCLIP);
    }
}

// Every way of having no score ends in -1, which DrawRoadPoints treats like 0 and does not print.
// Ages are passed as stored, without the scale of the chart's axis.
double CGrowthChartObj::PercentileOf(QWPercentile kind, double value, const _TAGQWCommentdata& d) const
{
    // A missing calculator is never called: no percentile.
    if (kind == QWPercentile::None || !(QWAsksWHO(kind) ? m_whoCalc != nullptr : m_calc != nullptr))
        return -1;
    const int sex = int(m_sex);
    switch (kind) {
    case QWPercentile::None: break;
    case QWPercentile::BMIForAge: return m_calc->GetBMIPercentileForAge(value, d.dAge, sex);
    case QWPercentile::WeightForAge: return m_calc->GetWeightPercentileForAge(value, d.dAge, sex);
    case QWPercentile::HeightForAge: return m_calc->GetHeightPercentileForAge(value, d.dAge, sex);
    case QWPercentile::WeightForHeight:
        // This kind ignores the value passed in and scores the entry's weight against its height;
        // the WHO counterpart below does the same.
        return m_calc->GetWeightPercentileForHeight(d.dWeight, d.dHeight, d.dAge, sex);
    case QWPercentile::HCForAge: return m_calc->GetHCPercentileForAge(value, d.dAge, sex);
    case QWPercentile::WHOWeightForAge: return m_whoCalc->GetWeightPercentileForAge(value, d.dAge, sex);
    case QWPercentile::WHOHeightForAge: return m_whoCalc->GetHeightPercentileForAge(value, d.dAge, sex);
    case QWPercentile::WHOBMIForAge: return m_whoCalc->GetBMIPercentileForAge(value, d.dAge, sex);
    case QWPercentile::WHOHCForAge: return m_whoCalc->GetHCPercentileForAge(value, d.dAge, sex);
    case QWPercentile::WHOACForAge: return m_whoCalc->GetACPercentileForAge(value, d.dAge, sex);
    case QWPercentile::WHOSSForAge: return m_whoCalc->GetSSPercentileForAge(value, d.dAge, sex);
    case QWPercentile::WHOTSForAge: return m_whoCalc->GetTSPercentileForAge(value, d.dAge, sex);
    case QWPercentile::WHOWeightForHeight:
        return m_whoCalc->GetWeightPercentileForHeight(d.dWeight, d.dHeight, d.dAge, sex);
    }
    return -1;
}

// Answers 1 if some drawn point lies under x and y and 0 if none does, without telling which. The
// position must be in the coordinates the chart was drawn in. Before a first drawing there is no
// layout, so nothing can be hit.
int CGrowthChartObj::HitDescribedPoint(const CQWChartDesc& desc, int x, int y) const
{
    // One rule for every measure of a CDC chart: its points answer only with a CDC calculator
    // attached. The WHO charts' points answer without one, unless their measure asks for it.
    if (m_data.GetSize() == 0 || m_layout.IsEmpty())
        return 0;
    const int s = m_layout.pointSize;
    for (int layer = 0; layer < int(desc.measures.size()); ++layer) {
        const CQWMeasureDesc& m = desc.measures[std::size_t(layer)];
        if (QWAsksWHO(m.percentile) ? m.hitNeedsCalculator && !m_whoCalc : !m_calc)
            continue;
        // The test uses the full square around the centre even for a round marker, so its corners
        // count as a hit too.
        for (const PlacedPoint& p : PlacedPoints(desc, m_layout, layer))
            if (CQWRect(p.centre.x() - s, p.centre.y() - s, p.centre.x() + s, p.centre.y() + s).Contains(x, y))
                return 1;
    }
    return 0;
}
