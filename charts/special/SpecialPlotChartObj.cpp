/*
 * Turns a chart description into loaded curves, a drawing and a hit test. The style bits choose
 * one view, and panel p of that view always works with engine p. Loading gives the engines the
 * view's axes, loads the calculators its curves use and samples those curves; drawing sets fonts
 * and pens but not axes, so it relies on a load made for the same style. Drawing and hit testing
 * each rebuild their points from m_data through one method, and the hit test reads the rectangle
 * kept by the last drawing.
 */
#include "SpecialPlotChartObj.h"

#include "ChartCalObj.h"
#include "DoubleUnitBand.h"
#include "SpecialChartDesc.h"

#include <algorithm>

namespace {

// A copy of the list with every x multiplied (a panel whose axis counts years).
CDataPointList ScaledX(const CDataPointList& points, double factor)
{
    // The list stays in its own unit because each panel may need another one: with a factor of
    // 0.5, a point listed at x = 30 lands at 15.
    CDataPointList scaled = points;
    if (factor != 1)
        for (int i = 0; i < scaled.GetSize(); ++i)
            scaled.GetAt(i)->x *= factor;
    return scaled;
}

// A result of -1 means there is nothing to plot. FillDataListPoints drops it even where zero is
// allowed, since it accepts no negative value.
double MeasureOf(const _TAGQWCommentdata& d, CSpecialMeasure::Field field)
{
    switch (field) {
    case CSpecialMeasure::Length:
        return d.dHeight;
    case CSpecialMeasure::Weight:
        return d.dWeight;
    case CSpecialMeasure::HeadCir:
        return d.dHC;
    case CSpecialMeasure::Bmi:
        // The height is in cm, so dividing its square by 10000 gives square metres: 18 kg at 120
        // cm is 18 / 1.44 = 12.5. Testing both numbers first also keeps a height of 0 out of the
        // division.
        return d.dWeight > 0 && d.dHeight > 0 ? d.dWeight / (d.dHeight * d.dHeight / 10000) : -1;
    }
    return -1;
}

} // namespace

// The order of both lists matters: a curve or measure picks its calculator by position, and a
// panel its engine. Entries beyond the size of the member arrays are dropped.
CSpecialPlotChartObj::CSpecialPlotChartObj(const CSpecialChartDesc& desc,
                                           std::initializer_list<CChartCalObj*> calculators,
                                           std::initializer_list<CPlotObj*> engines)
    : m_desc(desc)
{
    std::copy_n(calculators.begin(), std::min(calculators.size(), m_calculators.size()), m_calculators.begin());
    std::copy_n(engines.begin(), std::min(engines.size(), m_engines.size()), m_engines.begin());
}

CSpecialPlotChartObj::~CSpecialPlotChartObj() = default;

int CSpecialPlotChartObj::GetChartId() const
{
    return m_desc.chartId;
}

// ------------------------------------------------------------------ styles and views

const CSpecialView* CSpecialPlotChartObj::CurrentView() const
{
    // The page bit is tested first, so it wins over any tile, length or weight bit set with it.
    if (m_chartStyle & CHART_STYLE_PAGE)
        return &m_desc.page;
    // Null tells DrawGrowthChart to draw nothing for this style.
    if (m_desc.tileNeedsTileBit && !(m_chartStyle & CHART_STYLE_TILE))
        return nullptr;
    // With both measure bits set the length tile is chosen. The weight bit alone falls through to
    // the ordinary tile below.
    if (m_desc.twoMeasure) {
        if (m_chartStyle & CHART_STYLE_LENGTH)
            return &m_desc.lengthTile;
        if (!(m_chartStyle & CHART_STYLE_WEIGHT))
            return &m_desc.neitherTile;
    }
    return &m_desc.tile;
}

// Loading, hit testing and panel lookup need a view even for a style that draws nothing; they get
// the tile's then.
const CSpecialView& CSpecialPlotChartObj::LayoutView() const
{
    const CSpecialView* view = CurrentView();
    return view ? *view : m_desc.tile;
}

bool CSpecialPlotChartObj::DrawsWithStyle() const
{
    return CurrentView() != nullptr;
}

int CSpecialPlotChartObj::GetPanelCount() const
{
    return int(LayoutView().panels.size());
}

const CPlotObj& CSpecialPlotChartObj::GetPlotObj(int panel) const
{
    // An index out of range goes to the nearest panel, so 5 on a two-panel view gives panel 1. The
    // view must have at least one panel for the limits to make sense.
    return *m_engines[std::size_t(std::clamp(panel, 0, GetPanelCount() - 1))];
}

CQWRect CSpecialPlotChartObj::GetPanelRect(const CQWRect& plot, int panel) const
{
    if (GetPanelCount() < 2)
        return plot;
    // Both halves get the same width so that the panels match: a plot 101 pixels wide gives two of
    // 50, with the odd column left between them.
    const int half = plot.Width() / 2;
    return panel == 0 ? CQWRect(plot.left, plot.top, plot.left + half, plot.bottom)
                      : CQWRect(plot.right - half, plot.top, plot.right, plot.bottom);
}

double CSpecialPlotChartObj::ConvertWeight(double kg) const
{
    // A scale of 0 marks a chart without a shift. Otherwise, with shiftFrom 10, shiftScale 2 and
    // shiftBase 50, a weight of 15 kg is plotted at (15 - 10) x 2 + 50 = 60.
    if (m_desc.shiftScale == 0)
        return kg;
    return (kg - m_desc.shiftFrom) * m_desc.shiftScale + m_desc.shiftBase;
}

// ------------------------------------------------------------------ curves

void CSpecialPlotChartObj::InitialPlotObj()
{
    // The same engines serve the page and the tiles, so after a change of style they hold the
    // former view's axes until this runs again.
    const CSpecialView& view = LayoutView();
    for (std::size_t p = 0; p < view.panels.size(); ++p) {
        CPlotObj& engine = *m_engines[p];
        engine.SetAxes(view.panels[p].axes);
        engine.SetXLabelText(view.panels[p].leftEdgeLabel);
        engine.SetCurveColor(m_standardLineColor);
    }
}

// Returns the curve's height on the plot axis at an age, or -1 for no value. curve.calc must be
// the position of a calculator given to the constructor.
double CSpecialPlotChartObj::CurveValue(const CSpecialCurve& curve, double age) const
{
    CChartCalObj* calc = m_calculators[std::size_t(curve.calc)];
    double v = calc->GetCurveValue(curve.fitA, age);
    // The test comes before any mixing or shifting, as a negative marker taken into the sums could
    // come out as an ordinary value.
    if (v < 0)
        return -1;
    // With fit A at 10 and fit B at 14, factor 1 gives 10 + 4 / 2 = 12 and factor 1.89 gives
    // 13.78. One missing fit makes the whole sample missing.
    if (curve.fitB >= 0) {
        const double b = calc->GetCurveValue(curve.fitB, age);
        if (b < 0)
            return -1;
        v += curve.factor * (b - v) / 2;
    }
    // A missing weight stays missing: shifted, it would turn into a value and draw a line
    // below the plot.
    return curve.shifted ? ConvertWeight(v) : v;
}

// Needs the calculators loaded already, since each sample is read from them through CurveValue.
void CSpecialPlotChartObj::SampleCurves(CPlotObj& engine, const CSpecialPanel& panel)
{
    const CSpecialCurveSet& set = panel.curves;
    const int count = int(set.curves.size());
    engine.CreateCurves(count, set.samples);
    // One buffer serves all samples. Every pass overwrites each of its entries, so no value
    // carries over from the age before.
    std::vector<double> values(std::size_t(count), -1.0);
    for (int i = 0; i < set.samples; ++i) {
        // The end of the span is not itself a sample: a start of 0, a span of 12 and 4 samples
        // give the ages 0, 3, 6 and 9.
        const double age = set.start + i * set.span / set.samples;
        for (int c = 0; c < count; ++c)
            values[std::size_t(c)] = CurveValue(set.curves[std::size_t(c)], age);
        // The calculators were asked with the age in their own unit; only the stored x is turned
        // into the axis unit, and all curves of the set share it.
        engine.SetCurvePoint(i, values, age * set.xPerAge);
    }
    engine.SetCurveLabels(set.labels, set.labelPoint);
}

void CSpecialPlotChartObj::LoadStandarCurveData()
{
    InitialPlotObj();
    const CSpecialView& view = LayoutView();
    // A curve's calc must be 0 or 1, the two places here. Marking them first loads a calculator
    // once, however many curves or panels use it.
    std::array<bool, 2> used{};
    for (const CSpecialPanel& panel : view.panels)
        for (const CSpecialCurve& curve : panel.curves.curves)
            used[std::size_t(curve.calc)] = true;
    for (std::size_t c = 0; c < used.size(); ++c) {
        if (!used[c] || !m_calculators[c])
            continue;
        m_calculators[c]->SetSex(int(m_sex));
        m_calculators[c]->LoadCurveFile(m_dataPath);
    }
    // Sampling waits until all calculators are loaded, because the curves of one panel may come
    // from both.
    for (std::size_t p = 0; p < view.panels.size(); ++p)
        SampleCurves(*m_engines[p], view.panels[p]);
}

// ------------------------------------------------------------------ points

void CSpecialPlotChartObj::FillDataListPoints(CDataPointList& points)
{
    // The view decides whether weights move onto the length axis, so the same records can give
    // different y values from one style to another.
    const bool shift = LayoutView().shiftWeights;
    for (int n = 0; n < m_data.GetSize(); ++n) {
        _TAGQWCommentdata* d = m_data.GetAt(n);
        // Both age limits are inclusive: a record exactly at the minimum or maximum age is
        // plotted.
        if (d->dAge < m_desc.minAgeMonths || d->dAge > m_desc.maxAgeMonths)
            continue;
        // Two scales are kept apart: x is for the axis and calcAge for the calculators. With
        // listXPerMonth 1 and calcAgePerMonth 0.5, an age of 24 is plotted at 24 but looked up at
        // 12.
        const double x = d->dAge * m_desc.listXPerMonth;
        const double calcAge = d->dAge * m_desc.calcAgePerMonth;
        for (const CSpecialMeasure& measure : m_desc.measures) {
            const double v = MeasureOf(*d, measure.field);
            // The tests are written as negations so that a value that is not a number is skipped
            // too, as it fails every comparison.
            if (m_desc.zeroAllowed ? !(v >= 0) : !(v > 0))
                continue;
            CChartCalObj* calc = m_calculators[std::size_t(measure.calc)];
            // Kept as a function so that the lookup runs only when its result is needed. A measure
            // with neither a WHO percentile nor a calculator gets -1.
            const auto percentile = [&] {
                if (measure.who != QWPercentile::None)
                    return PercentileOf(measure.who, v, *d);
                return calc ? calc->GetValuePercentile(calcAge, v, m_calc) : -1.0;
            };
            _TAGDataPointdata point{measure.kind, -1, x, v};
            if (measure.kind == 1) {
                // The kind 1 percentile is stored in the record itself, with -1 meaning not yet
                // worked out. Later drawings and hit tests reuse it, so whoever changes a record's
                // measures must set it back to -1. Other kinds are worked out each time.
                if (d->dPercentile == -1)
                    d->dPercentile = percentile();
                point.percentile = d->dPercentile;
            } else {
                point.percentile = percentile();
                // Only the plotted height moves. The percentile above was taken from the unshifted
                // weight, which is what the calculators expect.
                if (shift)
                    point.y = ConvertWeight(v);
            }
            points.Add(&point);
        }
    }
}

int CSpecialPlotChartObj::IsADataPosition(int x, int y)
{
    // The page layout of the stored rectangle, whatever the style last drawn.
    const CQWChartLayout layout = MakeLayout(m_desc.road);
    CDataPointList points;
    FillDataListPoints(points);
    // The panels follow the current style although the layout is the page's, so the engines must
    // still hold this view's axes.
    const CSpecialView& view = LayoutView();
    int hit = 0;
    // The search ends at the first panel with a hit. The result is only 1 or 0 and does not tell
    // which point or panel it was.
    for (std::size_t p = 0; p < view.panels.size() && !hit; ++p) {
        const CDataPointList panelPoints = ScaledX(points, view.panels[p].xFromList);
        if (m_engines[p]->IsADataPosition(panelPoints, layout.pointSize, QPoint(x, y),
                                          GetPanelRect(layout.plot, int(p))))
            hit = 1;
    }
    points.RemoveAll();
    return hit;
}

// ------------------------------------------------------------------ layout

void CSpecialPlotChartObj::GetRealGRect(CQWRect& plot, const CQWRect& page) const
{
    plot = QWPlotRect(m_desc.road, page);
}

CQWRect CSpecialPlotChartObj::StripRect(const CSpecialStrip& strip, const CQWRect& graph) const
{
    return QWBandRect(strip.rect, graph);
}

// The index counts only strips on the wanted side, in the order of the description. With strips
// listed left, right, left, index 1 on the left finds the third.
const CSpecialStrip* CSpecialPlotChartObj::FindStrip(bool right, int index) const
{
    int seen = 0;
    for (const CSpecialStrip& strip : m_desc.strips) {
        // The flag says left while the argument says right, so equal values mean the strip is on
        // the other side.
        if (strip.rect.left == right)
            continue;
        if (seen++ == index)
            return &strip;
    }
    return nullptr;
}

// This and the three methods below take the first strip listed on a side as the top one and the
// second as the bottom one, without looking at their positions. A side without such a strip gets a
// default rectangle.
void CSpecialPlotChartObj::GetLeftTopRect(CQWRect& out, const CQWRect& graph) const
{
    const CSpecialStrip* strip = FindStrip(false, 0);
    out = strip ? StripRect(*strip, graph) : CQWRect();
}

void CSpecialPlotChartObj::GetRightTopRect(CQWRect& out, const CQWRect& graph) const
{
    const CSpecialStrip* strip = FindStrip(true, 0);
    out = strip ? StripRect(*strip, graph) : CQWRect();
}

void CSpecialPlotChartObj::GetLeftBottomRect(CQWRect& out, const CQWRect& graph) const
{
    const CSpecialStrip* strip = FindStrip(false, 1);
    out = strip ? StripRect(*strip, graph) : CQWRect();
}

void CSpecialPlotChartObj::GetRightBottomRect(CQWRect& out, const CQWRect& graph) const
{
    const CSpecialStrip* strip = FindStrip(true, 1);
    out = strip ? StripRect(*strip, graph) : CQWRect();
}

// ------------------------------------------------------------------ drawing

void CSpecialPlotChartObj::DrawGrowthChart(CQWDraw& dc, const CQWRect& r)
{
    // The page layout is kept whatever the style: the hit test works on it.
    PrepareDrawing(r, m_desc.road);
    const CSpecialView* view = CurrentView();
    if (!view)
        return;
    // A page-only chart reaches the page drawing with a tile style as well; the view passed on is
    // then still the one the style picked.
    if ((m_chartStyle & CHART_STYLE_PAGE) || m_desc.pageOnly)
        DrawPage(dc, *view);
    else
        DrawTile(dc, *view);
}

void CSpecialPlotChartObj::DrawPage(CQWDraw& dc, const CSpecialView& view)
{
    CQWStateGuard guard(dc);
    const CQWChartLayout& layout = GetLayout();
    const CQWRect& graph = layout.page;
    dc.SetTextColor(m_lineColor);
    DrawRoadTitle(dc, m_desc.road, layout);

    CQWFont font;
    GetBigLabelFont(graph, font, 0, 0.75, 0, 10);
    CDataPointList points;
    FillDataListPoints(points);
    // One panel's captions centre on the graph rectangle, two panels' on their own halves.
    DrawPanels(dc, view, layout.plot, view.panels.size() == 1 ? graph : layout.plot, font, layout.pointSize, points);

    // The strips are ruled with the row height of the last panel's engine, read once the panels
    // are drawn, so that their rows follow the plot's.
    const double rowHeight = m_engines[view.panels.size() - 1]->GetRowHeight();
    // Each of the three calls draws only the strips of its own measure and does nothing when the
    // description has none.
    DrawHeightLabel(dc, graph, rowHeight);
    DrawWeightLabel(dc, graph, rowHeight);
    DrawBMILabel(dc, graph, rowHeight);
    if (m_desc.road.table.present)
        DrawRoadTable(dc, Style(), m_desc.road, layout);
    // The CDC footnote takes its source line from the chart's citation; any other kind is left to
    // the page description.
    if (m_desc.road.footNote == QWFootNote::Cdc)
        DrawFootNote(dc, graph, m_desc.citation);
    else
        DrawRoadFootNote(dc, m_desc.road, layout);
    points.RemoveAll();
}

// A tile has the panels, a short title and two side captions, but no strips, table or footnote.
void CSpecialPlotChartObj::DrawTile(CQWDraw& dc, const CSpecialView& view)
{
    CQWStateGuard guard(dc);
    const CQWRect tile = GetCustomizedGraphRect(m_drawRect);
    dc.SetTextColor(m_lineColor);
    CQWRect plot = tile;
    // The title reports the height it used, and the plot starts below it. The font and marker size
    // are then taken from this smaller rectangle.
    plot.top += DrawSmallTopLabel(dc, tile, view.shortTitle);

    CQWFont font;
    GetBigLabelFont(plot, font, view.boldFont ? 1 : 0, view.fontScale, 0, 10);
    CDataPointList points;
    FillDataListPoints(points);
    DrawPanels(dc, view, plot, plot, font, GetDataSize(plot), points);
    DrawVerticalLabel(dc, plot, view.leftCaption, 1);
    DrawVerticalLabel(dc, plot, view.rightCaption, 0);
    points.RemoveAll();
}

void CSpecialPlotChartObj::DrawPanels(CQWDraw& dc, const CSpecialView& view, const CQWRect& plot,
                                      const CQWRect& captionRect, const CQWFont& font, int halfSize,
                                      const CDataPointList& points)
{
    for (std::size_t p = 0; p < view.panels.size(); ++p) {
        const CSpecialPanel& panel = view.panels[p];
        CPlotObj& engine = *m_engines[p];
        const CQWRect rect = GetPanelRect(plot, int(p));
        engine.SetFont(font);
        engine.SetPens(GetPen(3), GetPen(2));
        engine.SetXLabelText(panel.leftEdgeLabel);
        engine.SetShowPercentile(m_showPercentile != 0);
        engine.SetJoinPoints(m_joinPoints != 0);

        // The band is filled before the engine draws, so that the grid and curves lie on top of it
        // and are not painted over. The highlighted curves follow for the same reason.
        if (panel.bandFrom >= 0)
            engine.FillCurveBand(dc, rect, panel.bandFrom, panel.bandTo, int(m_sex));
        engine.Draw(dc, rect);
        HigthLigthCurves(dc, engine, rect, panel);

        const double rowHeight = engine.GetRowHeight();
        const CDataPointList panelPoints = ScaledX(points, panel.xFromList);
        const CQWRect captions = view.panels.size() == 1 ? captionRect : rect;
        // The order matters because a legend box is filled with white. Drawn last, it covers
        // points lying under it; drawn before the points, it leaves them visible.
        if (m_desc.legendsBeforePoints) {
            DrawColLabels(dc, captions, rowHeight, panel.ageCaption, panel.captionRows, panel.lowerCaptionShare);
            DrawLegends(dc, int(p), plot, rowHeight);
            DrawPoints(dc, view, engine, rect, panelPoints, halfSize);
        } else {
            DrawPoints(dc, view, engine, rect, panelPoints, halfSize);
            DrawColLabels(dc, captions, rowHeight, panel.ageCaption, panel.captionRows, panel.lowerCaptionShare);
            DrawLegends(dc, int(p), plot, rowHeight);
        }
    }
}

void CSpecialPlotChartObj::DrawPoints(CQWDraw& dc, const CSpecialView& view, const CPlotObj& engine,
                                      const CQWRect& rect, const CDataPointList& points, int halfSize) const
{
    // Kinds are drawn in the order the view lists them, so a later kind covers an earlier one
    // where markers overlap. A kind in the points but not in the view is not asked for.
    for (int kind : view.kinds) {
        if (kind == 1)
            engine.DrawDataPoints(points, dc, rect, 1, m_desc.kind1Shape, halfSize, m_topColor);
        else
            engine.DrawDataPoints(points, dc, rect, kind, CPlotObj::MarkerCircle, halfSize, m_bottomColor);
    }
}

void CSpecialPlotChartObj::DrawColLabels(CQWDraw& dc, const CQWRect& r, double rowHeight, const QString& caption,
                                         double rows, double lowerShare) const
{
    if (caption.isEmpty())
        return;
    CQWStateGuard guard(dc);
    CQWFont font;
    GetBigLabelFont(r, font, 1, 1.0, 0, 10);
    dc.SelectFont(font);
    // The height is read after the font is selected, because it depends on that font.
    const int cy = dc.GetTextHeight();
    const int offset = QWTrunc(rowHeight * rows);
    const unsigned format = QW_DT_CENTER | QW_DT_SINGLELINE | QW_DT_NOCLIP;
    const int top = r.top + offset;
    dc.DrawText(caption, CQWRect(r.left, top, r.right, top + cy), format);
    const int bottom = r.bottom - offset;
    // Only the lower caption is narrowed. In a width of 400 a share of 0.75 leaves 300, so the
    // text centres 150 from the left instead of 200.
    const int right = lowerShare < 1 ? r.left + QWTrunc(r.Width() * lowerShare) : r.right;
    dc.DrawText(caption, CQWRect(r.left, bottom - cy, right, bottom), format);
}

void CSpecialPlotChartObj::HigthLigthCurves(CQWDraw& dc, const CPlotObj& engine, const CQWRect& plot,
                                            const CSpecialPanel& panel) const
{
    // In a tile the SD curves are 1 pixel wide and the mean 2; elsewhere they are 2 and 3. The
    // mean curves are drawn last and stay on top where curves meet.
    const int width = (m_chartStyle & CHART_STYLE_TILE) ? 1 : 2;
    const CQWPen sdPen = CQWPen::SolidPen(m_standardLineColor, width);
    const CQWPen meanPen = CQWPen::SolidPen(m_standardLineColor, width + 1);
    const CQWPen blackPen = CQWPen::SolidPen(QW_BLACK, 1);
    for (int c : panel.blackCurves)
        engine.DrawCurve(dc, c, plot, &blackPen);
    for (int c : panel.sdCurves)
        engine.DrawCurve(dc, c, plot, &sdPen);
    for (int c : panel.meanCurves)
        engine.DrawCurve(dc, c, plot, &meanPen);
}

// ------------------------------------------------------------------ legends

void CSpecialPlotChartObj::DrawLegends(CQWDraw& dc, int panel, const CQWRect& plot, double rowHeight) const
{
    const CSpecialPanel& desc = LayoutView().panels[std::size_t(panel)];
    const CQWRect rect = GetPanelRect(plot, panel);
    const CPlotObj& engine = *m_engines[std::size_t(panel)];
    const double margin = desc.legendMarginRows * rowHeight;
    for (const CSpecialLegend& legend : desc.legends) {
        QPoint topLeft, bottomRight;
        // A box across the border has its top-left corner on the previous panel's axes, so that
        // panel's engine converts it, in a rectangle one panel width to the left. The bottom-right
        // corner always belongs to this panel. On the first panel the flag has no effect.
        if (legend.startsInPreviousPanel && panel > 0)
            m_engines[std::size_t(panel - 1)]->GetCoordinator(topLeft, legend.left, legend.top,
                                                              rect.Offset(-rect.Width(), 0));
        else
            engine.GetCoordinator(topLeft, legend.left, legend.top, rect);
        engine.GetCoordinator(bottomRight, legend.right, legend.bottom, rect);
        const CQWRect box(topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y());
        if (legend.achondroplasia)
            DrawLegendRect(dc, box, rect, margin);
        else
            DrawLegendRect2(dc, box, rect, margin);
        if (legend.divider) {
            CQWStateGuard guard(dc);
            dc.SelectPen(CQWPen::SolidPen(m_standardLineColor, 2));
            dc.Line(QPoint(rect.right, rect.top), QPoint(rect.right, rect.bottom));
        }
    }
}

void CSpecialPlotChartObj::DrawLegendRect(CQWDraw& dc, const CQWRect& box, const CQWRect& plot, double margin) const
{
    DrawLegendBox(dc, box, plot, margin, true);
}

void CSpecialPlotChartObj::DrawLegendRect2(CQWDraw& dc, const CQWRect& box, const CQWRect& plot, double margin) const
{
    DrawLegendBox(dc, box, plot, margin, false);
}

void CSpecialPlotChartObj::DrawLegendBox(CQWDraw& dc, const CQWRect& box, const CQWRect& plot, double m,
                                         bool achondroplasia) const
{
    CQWStateGuard guard(dc);
    const COLORREF curve = m_standardLineColor;
    dc.SetTextColor(achondroplasia ? curve : QW_BLACK);
    CQWFont font;
    GetBigLabelFont(plot, font, 1, 1.0, 0, 10);
    dc.SelectFont(font);
    // The white fill hides the grid and curves under the box, so it must come before the box's own
    // lines and text.
    dc.FillRect(box, QW_WHITE);
    // The two boxes meet along an edge that neither draws.
    dc.SelectPen(CQWPen::SolidPen(curve, 1));
    dc.Line(QPoint(box.left, box.top), QPoint(box.right, box.top));
    dc.Line(QPoint(box.left, box.bottom), QPoint(box.right, box.bottom));
    // The achondroplasia box draws its left side and the normal box its right side.
    const int side = achondroplasia ? box.left : box.right;
    dc.Line(QPoint(side, box.top), QPoint(side, box.bottom));

    const int cy = dc.GetTextHeight();
    const CQWRect inner = box.Deflated(QWTrunc(m), QWTrunc(m));
    // The sample starts one text line and a margin below the top and is four margins high. With
    // inner.top 100, cy 12 and m 6, the lines lie at 118, 124, 130, 136 and 142.
    const int s = QWTrunc(inner.top + cy + m);
    const int t = QWTrunc(s + 4 * m);
    const int middle = s + (t - s) / 2;
    // The sample lines take the left half and their labels the right half.
    const int halfX = inner.left + inner.Width() / 2;
    const auto line = [&](int y, int width) {
        dc.SelectPen(CQWPen::SolidPen(achondroplasia ? curve : QW_BLACK, width));
        dc.Line(QPoint(inner.left, y), QPoint(halfX, y));
    };
    if (achondroplasia) {
        // a sample of the page's band and curves: +2 SD, midpoint, mean, midpoint, -2 SD
        dc.SelectBrush(CQWBrush::SolidBrush(CPlotObj::BandColor(int(m_sex))));
        // The filled rectangle goes first, or it would cover the sample lines.
        dc.Rectangle(CQWRect(inner.left, s, halfX, t));
        line(s, 2);
        line(QWTrunc(s + m), 1);
        line(middle, 3);
        line(QWTrunc(t - m), 1);
        line(t, 2);
    } else {
        for (int y : {s, middle, t})
            line(y, 1);
    }

    dc.DrawText(achondroplasia ? QStringLiteral("ACHONDROPLASIA") : QStringLiteral("NORMAL"),
                CQWRect(inner.left, inner.top, inner.right, inner.top + cy),
                QW_DT_LEFT | QW_DT_SINGLELINE | QW_DT_NOCLIP);
    // The label is centred on its line, and an odd text height keeps its last pixel: with cy 13
    // the box runs from y - 6 to y + 7. The midpoint lines get no label.
    const auto label = [&](int y, const QString& text) {
        dc.DrawText(text, CQWRect(halfX, y - cy / 2, inner.right, y + cy - cy / 2),
                    QW_DT_CENTER | QW_DT_VCENTER | QW_DT_SINGLELINE | QW_DT_NOCLIP);
    };
    label(s, QStringLiteral("+2 SD"));
    label(middle, QStringLiteral("MEAN"));
    label(t, QStringLiteral("-2 SD"));
}

// ------------------------------------------------------------------ scale strips

void CSpecialPlotChartObj::DrawHeightLabel(CQWDraw& dc, const CQWRect& graph, double rowHeight) const
{
    DrawStrips(dc, graph, rowHeight, CSpecialStrip::Height);
}

void CSpecialPlotChartObj::DrawWeightLabel(CQWDraw& dc, const CQWRect& graph, double rowHeight) const
{
    DrawStrips(dc, graph, rowHeight, CSpecialStrip::Weight);
}

void CSpecialPlotChartObj::DrawBMILabel(CQWDraw& dc, const CQWRect& graph, double rowHeight) const
{
    DrawStrips(dc, graph, rowHeight, CSpecialStrip::Bmi);
}

void CSpecialPlotChartObj::DrawStrips(CQWDraw& dc, const CQWRect& graph, double rowHeight, int group) const
{
    CQWFont labelFont, captionFont, turnedFont;
    GetBigLabelFont(graph, labelFont, 0, 0.75, 0, 10);
    GetBigLabelFont(graph, captionFont, 1, 0.75, 0, 10);
    GetBigLabelFont(graph, turnedFont, 1, 1.0, 1, 10);
    // One strip object serves every strip of the measure, as its settings change from strip to strip.
    CDoubleUnitBand band;
    band.SetFonts(labelFont, captionFont);
    band.SetPens(GetPen(3), GetPen(2));
    band.SetDistancePerRow(rowHeight);
    // Whether the chart holds data is asked once, as it decides the caption of every strip in the
    // same way.
    const bool holdsData = GetDataCount() > 0;
    for (const CSpecialStrip& strip : m_desc.strips) {
        if (strip.group != group)
            continue;
        const CQWRect r = StripRect(strip, graph);
        // Because the band object is shared, every setting must be given again for each strip; one
        // left out would keep the value of the strip before.
        band.SetRange(strip.rangeTop, strip.rangeBottom);
        band.SetRowsPerMajor(strip.rowsPerMajor);
        band.SetRowsPerMinor(strip.rowsPerMinor);
        band.SetBegLabel(strip.firstMajor, strip.firstMinor);
        band.SetLabelDelta(strip.majorStep);
        band.SetMinorLabelDelta(strip.minorStep);
        band.SetMajorMarkValue(strip.mark);
        switch (strip.group) {
        case CSpecialStrip::Height:
            band.SetUnitLabel(QStringLiteral("cm"), QStringLiteral("in"));
            break;
        case CSpecialStrip::Weight:
            band.SetUnitLabel(QStringLiteral("kg"), QStringLiteral("lb"));
            break;
        case CSpecialStrip::Bmi:
            band.SetUnitLabel(QStringLiteral("BMI"), QStringLiteral("kg/m^2"));
            break;
        }
        band.SetUnitFlag(strip.group == CSpecialStrip::Weight);
        band.SetBandStyle(strip.style);
        band.SetInitialRows(strip.initialRows, graph.top);
        band.SetTickLength(strip.group == CSpecialStrip::Bmi ? GetDataSize(graph) : 3);
        band.DrawBand(dc, r);

        // The caption for a chart with data replaces the ordinary one only if it has text, so a
        // strip without one shows the same caption either way.
        const QString caption = holdsData && !strip.captionWithData.isEmpty() ? strip.captionWithData : strip.caption;
        if (caption.isEmpty())
            continue;
        CQWStateGuard guard(dc);
        dc.SelectFont(turnedFont);
        const QSize e = dc.GetTextExtent(caption);
        const int cy = e.height();
        // The caption stands outside the strip. With a text height of 16 it is placed 12 pixels
        // beyond the right edge, or 24 before the left edge.
        const int x = !strip.rect.left ? r.right + cy - (cy - cy / 2) / 2 : r.left - QWTrunc(1.5 * cy);
        // The turned text runs upwards from its start, so it begins half its length below the
        // middle. A strip from 100 to 400 and a text 80 long give 290, and the text ends at 210.
        const int y = r.top + r.Height() / 2 + e.width() / 2;
        dc.TextOut(x, y, caption);
    }
}

// ------------------------------------------------------------------ shared description parts

CSpecialView SpecialNeitherTile(const CSpecialView& page, const CSpecialView& weightTile)
{
    // Starting from a copy keeps the weight tile's x axis, texts, font and point kinds. Both views
    // must have a panel, and only the first one is changed.
    CSpecialView view = weightTile;
    view.shiftWeights = true;
    CSpecialPanel& panel = view.panels.front();
    const CSpecialPanel& pagePanel = page.panels.front();
    panel.curves = pagePanel.curves;
    CPlotAxes& axes = panel.axes;
    // The y range must come from the page together with its curves, since weights shifted onto the
    // length axis would not fit the tile's own weight range.
    axes.yMin = pagePanel.axes.yMin;
    axes.yMax = pagePanel.axes.yMax;
    axes.rowsPerUnit = pagePanel.axes.rowsPerUnit;
    axes.firstYLabel = pagePanel.axes.firstYLabel;
    axes.yLabelStep = pagePanel.axes.yLabelStep;
    // The right edge repeats the left edge's numbers, as both measures now share one axis.
    axes.firstRightLabel = pagePanel.axes.firstYLabel;
    axes.rightLabelStep = pagePanel.axes.yLabelStep;
    axes.labelFlags = 0x185;
    return view;
}

QString SpecialDownSyndromeCitation()
{
    return QStringLiteral("Source: Zemel BS et al. Growth charts for children with Down syndrome in the "
                          "United States. Pediatrics 2015;136(5):e1204-11.");
}

QString SpecialAchondroplasiaCitation()
{
    return QStringLiteral("Source: Horton WA, Rotter JI, Rimoin DL, Scott CI, Hall JG. Standard growth curves "
                          "for achondroplasia. J Pediatr 1978;93(3):435-8.");
}
