/*
 * Draws a tile from its description: LoadCurveData reads the percentile rows into one of three
 * lists, and DrawChart passes the description through DrawDescribed to the drawing steps. Curves
 * and PlacedPoints only work out positions, through the description's map, and DrawCurves and
 * DrawPoints put them on the canvas. The gender and the graph folder are used here only while
 * loading, so both have to be set before LoadCurveData, and a later change of gender needs another
 * load. Without loaded rows the tile still shows its bands, scales, lines and points.
 */
#include "panes/DescribedTileObj.h"

#include "PercentileGraphFile.h"

#include <algorithm>
#include <utility>

namespace {
// A bound this far out stands for the plot's edge.
constexpr double kOpenBound = 1e299;

// Whether a curve row is drawn, and whether its y is the mean of the previous and its own.
enum class RowUse { Skip, Join, JoinAveraged };

// Rows below the floor are skipped. With a cutoff of 241, x 240.5 is joined and 241 is not, unless
// inclusive is set; rows past the cutoff are either dropped or, with joinBeyond, joined with a
// smoothed y.
RowUse UseOfRow(const CQWCurveSetDesc &c, double x)
{
    if (x < c.floor)
        return RowUse::Skip;
    if (x < c.cutoff || (c.inclusive && x == c.cutoff))
        return RowUse::Join;
    return c.joinBeyond ? RowUse::JoinAveraged : RowUse::Skip;
}

int BandEdge(const CTileMap &map, const CQWRect &plot, double value)
{
    // Open bounds return the plot's edge directly, because a value that large cannot be turned
    // into an int pixel position.
    if (value <= -kOpenBound)
        return plot.bottom;
    if (value >= kOpenBound)
        return plot.top;
    return map.Map(map.xLow, value, plot).y();
}
} // namespace

CDescribedTileObj::CDescribedTileObj(CTileDesc desc) : m_desc(std::move(desc)) {}

CDescribedTileObj::~CDescribedTileObj()
{
    m_weightRows.RemoveAll();
    m_lengthRows.RemoveAll();
    m_bmiRows.RemoveAll();
}

// ------------------------------------------------------------------ curves

void CDescribedTileObj::LoadCurveData()
{
    // All three lists are emptied first, so loading again replaces the rows, and a description
    // without a file leaves none behind.
    m_weightRows.RemoveAll();
    m_lengthRows.RemoveAll();
    m_bmiRows.RemoveAll();
    const CTileDesc desc = Description();
    if (desc.curves.file.isEmpty())
        return;
    // Only 1 selects sex 1; every other gender value, 0 included, loads the rows of sex 2.
    const long sex = GetGender() == 1 ? 1 : 2;
    switch (desc.curveList) {
    case TileCurveList::None: break;
    case TileCurveList::Weight: CQWPercentileGraphFile::Load(GetGraphFolder(), desc.curves.file, sex, m_weightRows); break;
    case TileCurveList::Length: CQWPercentileGraphFile::Load(GetGraphFolder(), desc.curves.file, sex, m_lengthRows); break;
    case TileCurveList::BMI: CQWPercentileGraphFile::Load(GetGraphFolder(), desc.curves.file, sex, m_bmiRows); break;
    }
}

int CDescribedTileObj::GetCurveRowCount() const
{
    return m_weightRows.GetSize() + m_lengthRows.GetSize() + m_bmiRows.GetSize();
}

// The same index is tried on each list in turn, which works because LoadCurveData fills at most
// one of them. With two filled, the rows of the earlier list would hide those of the later one.
const double *CDescribedTileObj::GetCurveRow(int i) const
{
    if (const auto *r = m_weightRows.GetAt(i))
        return r->data;
    if (const auto *r = m_lengthRows.GetAt(i))
        return r->data;
    if (const auto *r = m_bmiRows.GetAt(i))
        return r->data;
    return nullptr;
}

CDescribedTileObj::CurveLayout CDescribedTileObj::Curves(const CTileDesc &desc, const CQWRect &plot) const
{
    CurveLayout out;
    const std::vector<int> &curveSlots = desc.curves.percentiles;
    out.polylines.resize(curveSlots.size());
    for (int i = 0; i < GetCurveRowCount(); ++i) {
        const double *row = GetCurveRow(i);
        const RowUse use = UseOfRow(desc.curves, row[0]);
        if (use == RowUse::Skip)
            continue;
        for (std::size_t c = 0; c < curveSlots.size(); ++c) {
            QPoint pt = desc.map.Map(row[0], row[curveSlots[c]], plot);
            std::vector<QPoint> &line = out.polylines[c];
            // Averages with the y already stored, so the smoothing carries on from row to row:
            // after a y of 100, rows at 110 and 115 give 105 and then 110. The first point of a
            // line has nothing before it and stays as it is.
            if (use == RowUse::JoinAveraged && !line.empty())
                pt.setY((pt.y() + line.back().y()) / 2);
            line.push_back(pt);
        }
        // The x value must match exactly. Each line has just received a point for this row, so
        // back() is valid; a skipped row never gets here, and a later match replaces an earlier
        // one.
        if (row[0] == desc.curves.labelAt && !desc.curves.labels.isEmpty()) {
            out.labelPoints.clear();
            for (const auto &line : out.polylines)
                out.labelPoints.push_back(line.back());
        }
    }
    return out;
}

// ------------------------------------------------------------------ points

std::vector<CTilePlacedPoint> CDescribedTileObj::PlacedPoints(const CTileDesc &desc, const CQWRect &plot) const
{
    std::vector<CTilePlacedPoint> points;
    const CTilePoints &rule = desc.points;
    for (int n = 0; n < GetDataCount(); ++n) {
        const _TAGQWCommentdata &d = *GetData(n);
        if (!TilePointDrawn(rule, d))
            continue;
        const double value = TilePointValue(rule, d);
        CTilePlacedPoint p;
        // Index into the tile's own data, which differs from the position in points once an entry
        // is left out.
        p.entry = n;
        p.centre = desc.map.Map(rule.xIsHeight ? d.dHeight : d.dAge, value, plot);
        // Points outside the plot are held at its edge. std::clamp needs its lower limit not above
        // its upper one, hence the max for a plot whose edges have crossed.
        p.centre.setX(std::clamp(p.centre.x(), plot.left, std::max(plot.left, plot.right)));
        p.centre.setY(std::clamp(p.centre.y(), plot.top, std::max(plot.top, plot.bottom)));
        p.labelValue = rule.labelFrom == CTilePoints::LabelTheWeightField ? d.dWeight : value;
        p.labelLength = rule.lengthFromHeight ? d.dHeight : 0;
        p.ageMonths = d.dAge;
        points.push_back(p);
    }
    return points;
}

// ------------------------------------------------------------------ the road

void CDescribedTileObj::DrawChart(CQWDraw &dc, const CQWRect &r)
{
    DrawDescribed(dc, r, Description());
}

void CDescribedTileObj::DrawDescribed(CQWDraw &dc, const CQWRect &r, const CTileDesc &desc)
{
    // The order sets what covers what: bands are filled first so that grid, curves and points stay
    // visible, and inside captions come last, over the points. The lambda holds desc by reference,
    // so it has to run before this call returns.
    DrawFramed(dc, r, desc.title, [this, &desc](CQWDraw &dc, const CQWRect &plot) {
        m_framedPlot = plot;
        DrawBands(dc, plot, desc);
        for (const CTileScale &scale : desc.scales)
            DrawScale(dc, plot, scale);
        DrawLines(dc, plot, desc);
        DrawCurves(dc, plot, desc);
        DrawBandCaptions(dc, plot, desc);
        DrawPoints(dc, plot, desc);
        for (const CTileScale &scale : desc.scales)
            DrawInsideCaption(dc, plot, scale);
    });
}

void CDescribedTileObj::DrawBands(CQWDraw &dc, const CQWRect &plot, const CTileDesc &desc) const
{
    for (const CTileBand &band : desc.bands) {
        const int lower = BandEdge(desc.map, plot, band.from);
        const int upper = BandEdge(desc.map, plot, band.to);
        dc.FillRect(CQWRect(plot.left, upper, plot.right, lower), band.colour);
    }
}

void CDescribedTileObj::DrawScale(CQWDraw &dc, const CQWRect &plot, const CTileScale &scale) const
{
    CQWStateGuard guard(dc);
    dc.SelectPen(GetPen(2));
    dc.SelectFont(GetLabelFont(plot, false, 1.2, false, 10));
    const int t = GetTickLength(plot);
    const CTileScaleLayout layout = TileScaleTicks(scale, plot);

    // Labels stand in boxes as wide as the scale's first label; bottom labels as high as it.
    QSize first;
    for (const CQWTick &tick : layout.ticks)
        if (!tick.label.isEmpty()) {
            first = dc.GetTextExtent(tick.label);
            break;
        }
    const int w = first.width();
    for (const CQWTick &tick : layout.ticks) {
        const int p = tick.position;
        // A left Major tick runs across the whole plot as a grid line, while a right one is only
        // two tick lengths long, so the two units do not lay two grids over each other. Kinds
        // other than Major and Short draw no line but may still have a label.
        switch (scale.side) {
        case CTileScale::Left:
            if (tick.kind == CQWTick::Major)
                dc.Line(QPoint(plot.left, p), QPoint(plot.right, p));
            else if (tick.kind == CQWTick::Short)
                dc.Line(QPoint(plot.left, p), QPoint(plot.left + t, p));
            break;
        case CTileScale::Right:
            if (tick.kind == CQWTick::Major)
                dc.Line(QPoint(plot.right, p), QPoint(plot.right - 2 * t, p));
            else if (tick.kind == CQWTick::Short)
                dc.Line(QPoint(plot.right, p), QPoint(plot.right - t, p));
            break;
        case CTileScale::Bottom:
            if (tick.kind == CQWTick::Major) {
                dc.Line(QPoint(p, plot.bottom), QPoint(p, plot.top));
            } else if (tick.kind == CQWTick::Short) {
                dc.Line(QPoint(p, plot.bottom), QPoint(p, plot.bottom - t));
                dc.Line(QPoint(p, plot.top), QPoint(p, plot.top + t));
            }
            break;
        }
        if (tick.label.isEmpty())
            continue;
        const QSize e = dc.GetTextExtent(tick.label);
        CQWRect box;
        switch (scale.side) {
        case CTileScale::Left:
            box = CQWRect(plot.left - w / 4 - w, p - e.height() / 2, plot.left - w / 4, p + e.height() / 2);
            break;
        case CTileScale::Right:
            box = CQWRect(plot.right + w / 4, p - e.height() / 2, plot.right + w / 4 + w, p + e.height() / 2);
            break;
        case CTileScale::Bottom:
            box = CQWRect(p - e.width() / 2, plot.bottom + 2, p + e.width() / 2, plot.bottom + 2 + first.height());
            break;
        }
        dc.DrawText(tick.label, box, QW_DT_LEFT | QW_DT_TOP);
    }

    if (!layout.hasCaption || scale.captionPlace != CTileScale::Beside)
        return;
    // Multiplied before dividing to keep the fraction: 20 by 3/2 gives 30, not 20.
    const int gap = w * scale.captionGapNum / scale.captionGapDen;
    if (scale.side == CTileScale::Bottom) {
        dc.SelectFont(GetLabelFont(plot, false, 2.0, false, 10));
        const QSize e = dc.GetTextExtent(layout.caption);
        const int left = layout.captionAt - e.width() / 2;
        const int top = plot.bottom + first.height() + 6;
        dc.DrawText(layout.caption, CQWRect(left, top, left + e.width(), top + e.height()), QW_DT_LEFT | QW_DT_TOP);
        return;
    }
    // Turned text reads upward from its start: centred on the caption's step.
    dc.SelectFont(GetLabelFont(plot, false, 2.0, true, 10));
    const QSize e = dc.GetTextExtent(layout.caption);
    // The text's height becomes its width once turned. A left caption is moved out by that much so
    // that it ends at the gap; lengthwise, a caption 60 long at position 200 starts at 230 and
    // ends at 170.
    const int x = scale.side == CTileScale::Left ? plot.left - gap - e.height() : plot.right + gap;
    dc.TextOut(x, layout.captionAt + e.width() / 2, layout.caption);
}

void CDescribedTileObj::DrawInsideCaption(CQWDraw &dc, const CQWRect &plot, const CTileScale &scale) const
{
    if (scale.captionPlace != CTileScale::InsideBottom || scale.steps.captions.empty())
        return;
    const QString &text = scale.steps.captions.front().text;
    CQWStateGuard guard(dc);
    dc.SelectFont(GetLabelFont(plot, true, 1.0, false, 12));
    const int cy = dc.GetTextExtent(text).height();
    // Leaves half a line below the text: 16 high, it takes the space from 24 to 8 above the plot's
    // bottom.
    const int bottom = plot.bottom - cy / 2;
    dc.DrawText(text, CQWRect(plot.left, bottom - cy, plot.right, bottom), QW_DT_CENTER | QW_DT_TOP);
}

void CDescribedTileObj::DrawLines(CQWDraw &dc, const CQWRect &plot, const CTileDesc &desc) const
{
    if (desc.lines.empty())
        return;
    CQWStateGuard guard(dc);
    dc.SelectPen(GetPen(3));
    dc.SelectFont(GetLabelFont(plot, false, 0.75, false, 10));
    for (const CTileLine &line : desc.lines) {
        const QPoint from = desc.map.Map(line.x0, line.value0, plot);
        const QPoint to = desc.map.Map(line.x1, line.value1, plot);
        dc.Line(from, to);
        DrawLabel(dc, to, line.label);
    }
}

void CDescribedTileObj::DrawCurves(CQWDraw &dc, const CQWRect &plot, const CTileDesc &desc) const
{
    if (desc.curves.percentiles.empty() || GetCurveRowCount() == 0)
        return;
    const CurveLayout layout = Curves(desc, plot);
    CQWStateGuard guard(dc);
    dc.SelectPen(GetPen(3));
    for (const std::vector<QPoint> &line : layout.polylines) {
        if (line.empty())
            continue;
        QPoint last = line.front();
        // The loop does not move last on itself, so joining point to point relies on DrawP2P
        // advancing it.
        for (std::size_t k = 1; k < line.size(); ++k)
            DrawP2P(last, line[k], dc, true);
    }
    if (layout.labelPoints.empty())
        return;
    dc.SelectFont(GetLabelFont(plot, desc.curves.labelBold, desc.curves.labelScale, false, 10));
    // Stops at the shorter list, so a curve without a label, or a label without a curve, is passed
    // over.
    for (std::size_t c = 0; c < layout.labelPoints.size() && c < std::size_t(desc.curves.labels.size()); ++c)
        DrawLabel(dc, layout.labelPoints[c], desc.curves.labels[int(c)]);
}

void CDescribedTileObj::DrawBandCaptions(CQWDraw &dc, const CQWRect &plot, const CTileDesc &desc) const
{
    if (desc.bands.empty())
        return;
    CQWStateGuard guard(dc);
    dc.SelectFont(GetLabelFont(plot, false, 1.5, false, 10));
    dc.SetTextColor(QW_BLACK);
    dc.SetBkMode(QW_TRANSPARENT); // the band's colour stays behind its caption
    for (const CTileBand &band : desc.bands) {
        if (band.caption.isEmpty())
            continue;
        const QSize e = dc.GetTextExtent(band.caption);
        // One text height below the band's upper edge: with the edge at 100 and text 12 high, the
        // caption takes 112 to 124.
        const int top = BandEdge(desc.map, plot, band.to) + e.height();
        const int right = plot.right - 5;
        dc.DrawText(band.caption, CQWRect(right - e.width(), top, right, top + e.height()), QW_DT_LEFT | QW_DT_TOP);
    }
}

void CDescribedTileObj::DrawPoints(CQWDraw &dc, const CQWRect &plot, const CTileDesc &desc) const
{
    const int radius = GetPointRadius(plot);
    const std::vector<CTilePlacedPoint> points = PlacedPoints(desc, plot);
    for (std::size_t k = 0; k < points.size(); ++k) {
        const CTilePlacedPoint &p = points[k];
        DrawMeasurementPoint(dc, plot, p.centre, radius, p.labelValue, p.labelLength, p.ageMonths,
                             desc.points.labelKind);
        // Joins centres in entry order, bridging entries that were left out: if entry 1 is not
        // drawn, 0 links to 2.
        if (desc.points.join && k > 0) {
            CQWStateGuard guard(dc);
            dc.SelectPen(CQWPen::SolidPen(QW_BLACK, 1));
            dc.Line(points[k - 1].centre, p.centre);
        }
    }
}
