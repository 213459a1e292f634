/*
 * Draws a growth chart's plot area: frame, grid, axis ticks and labels, reference curves, filled
 * bands and data points. Curve samples sit in two tables, sized by CreateTable and then filled by
 * SetPoint, and a negative sample means that the curve has ended. The settings in m_axes drive
 * both the tick lists and GetCoordinator, so grid lines and curves share one scale. The tick
 * functions work out positions and label texts without drawing, and the axis functions turn these
 * into lines and text. Draw paints the axes first and the curves over them; bands and data points
 * have their own calls.
 */
#include "PlotObj.h"

#include "ValueRows.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Row and column values are computed as start +- k x step, so they never drift; a value within
// this share of a step of a limit counts as on it.
constexpr double kOnLimit = 1e-7;
// Upper bound for the loops in RightTicks and BottomTicks, so that a tiny step or a huge range
// cannot keep them running.
constexpr int kMaxSteps = 100000;
// RightTicks divides by this to turn kg into lb and multiplies by it to turn lb into kg;
// kCmPerInch serves cm and inches in the same way.
constexpr double kKgPerLb = 0.453592;
constexpr double kCmPerInch = 2.54;

// Decides whether a row or column value stands for a label, allowing a tenth of a step for
// rounding. With a step of 0.5 and a label of 10, 9.96 matches and 9.9 does not.
bool Close(double v, double label, double step)
{
    return std::abs(v - label) < 0.1 * step;
}

constexpr unsigned kCentred = QW_DT_CENTER | QW_DT_VCENTER | QW_DT_SINGLELINE | QW_DT_NOCLIP;

} // namespace

CPlotObj::CPlotObj() = default;
CPlotObj::~CPlotObj() = default;

// ------------------------------------------------------------------ curve tables

void CPlotObj::CreateTable(CurveTable& table, int curves, int points)
{
    // Negative counts become 0, which gives an empty table that the index checks elsewhere then
    // reject. The labels and the label point are left as they were.
    table.curves = std::max(0, curves);
    table.points = std::max(0, points);
    // There is one row per curve plus a last row for the x values, stored row after row. Two
    // curves of three points take 9 values, with the x row at indexes 6 to 8. The -1 marks a
    // sample as missing until SetPoint writes it.
    table.values.assign(std::size_t(table.curves + 1) * std::size_t(table.points), -1.0);
    for (int i = 0; i < table.points; ++i)
        table.values[std::size_t(table.curves) * table.points + i] = 0;
}

void CPlotObj::SetPoint(CurveTable& table, int column, std::span<const double> values, double x)
{
    // CreateTable has to come first, as it sets the size; a column outside that size is ignored.
    if (column < 0 || column >= table.points)
        return;
    // Surplus values are dropped. With too few, the remaining curves keep what they had in this
    // column, which is -1 right after CreateTable.
    const std::size_t n = std::min(values.size(), std::size_t(table.curves));
    for (std::size_t c = 0; c < n; ++c)
        table.values[c * table.points + column] = values[c];
    table.values[std::size_t(table.curves) * table.points + column] = x;
}

// The labels are one string with a semicolon between curves, in curve order. The point is the
// index of the sample at which each label is drawn; 0 or less switches the labels off, see
// DrawTableCurve.
void CPlotObj::SetCurveLabels(const QString& labels, int point)
{
    m_table1.labels = labels;
    m_table1.labelPoint = point;
}

void CPlotObj::SetCurveLabels2(const QString& labels, int point)
{
    m_table2.labels = labels;
    m_table2.labelPoint = point;
}

QString CPlotObj::LabelOf(const CurveTable& table, int n)
{
    if (n < 0 || table.labels.isEmpty())
        return {};
    // Empty parts keep their place, so in "3;;25" curve 1 has no label and curve 2 still gets
    // "25". A curve past the last part gets an empty label, which DrawCurveLabel skips.
    const QStringList parts = table.labels.split(QLatin1Char(';'));
    return n < parts.size() ? parts[n] : QString();
}

double CPlotObj::GetCurveValue(int curve, int point, int table) const
{
    // An index out of range gives the same -1 as a missing sample, so callers need just one test.
    const CurveTable& t = Table(table);
    if (curve < 0 || curve >= t.curves || point < 0 || point >= t.points)
        return -1;
    return t.At(curve, point);
}

double CPlotObj::GetCurveX(int point, int table) const
{
    const CurveTable& t = Table(table);
    if (point < 0 || point >= t.points)
        return 0;
    // The x values are stored in the row after the last curve, hence the curve count as row index.
    return t.At(t.curves, point);
}

// ------------------------------------------------------------------ mapping and ticks

double CPlotObj::RowHeightFor(const CQWRect& plot) const
{
    // An axis from 0 to 20 with 2 rows per unit has 40 rows, so a plot 400 pixels high gives 10
    // pixels a row. The result stays fractional; an empty or reversed range gives 0.
    const double rows = (m_axes.yMax - m_axes.yMin) * m_axes.rowsPerUnit;
    return rows > 0 ? plot.Height() / rows : 0;
}

double CPlotObj::ColumnWidthFor(const CQWRect& plot) const
{
    const double columns = (m_axes.xMax - m_axes.xMin) * m_axes.columnsPerUnit;
    return columns > 0 ? plot.Width() / columns : 0;
}

void CPlotObj::GetCoordinator(QPoint& out, double x, double y, const CQWRect& plot) const
{
    // An x beyond the axis is held at the right edge, so a longer curve does not run out of the
    // plot on that side.
    const int px =
        x > m_axes.xMax ? plot.Width() : CQWLinearMap(m_axes.xMin, m_axes.xMax, 0, plot.Width()).PixelOffset(x);
    // Pixels count downwards, so the map starts at yMax: on an axis from 0 to 100 that is 500
    // pixels high, the value 75 lies 125 pixels below the top.
    const int py = CQWLinearMap(m_axes.yMax, m_axes.yMin, 0, plot.Height()).PixelOffset(y);
    out = QPoint(plot.left + px, plot.top + py);
}

CQWAxisTicks CPlotObj::LeftTicks(const CQWRect& plot) const
{
    // Written as a negated test so that NaN is turned away along with 0 and negative values,
    // before the division below.
    if (!(m_axes.rowsPerUnit > 0))
        return {};
    CQWValueWalk walk;
    walk.step = 1 / m_axes.rowsPerUnit;
    // The top row is the frame itself, so the walk starts one row lower, which stepsBefore and
    // firstIndex also record. With yMax 20 and 2 rows per unit the first value is 19.5.
    walk.first = m_axes.yMax - walk.step;
    walk.limit = m_axes.yMin;
    walk.start = plot.top;
    walk.stepsBefore = 1;
    walk.pitch = RowHeightFor(plot);
    walk.firstLabel = m_axes.firstYLabel;
    walk.labelDelta = m_axes.yLabelStep;
    walk.wholeLabels = (m_axes.labelFlags & LabelWhole) != 0;
    walk.firstIndex = 1;
    return QWWalkValueRows(walk);
}

CQWAxisTicks CPlotObj::RightTicks(const CQWRect& plot) const
{
    const int flags = m_axes.labelFlags;
    // The axis limits are converted to the other unit, and rows is the number of rows in one such
    // unit: 2 means a row every half kg or half inch. If several right-hand flags are set, the
    // first one tested wins.
    double top = 0, bottom = 0, rows = 1;
    if (flags & LabelRightLb) {
        top = m_axes.yMax / kKgPerLb;
        bottom = m_axes.yMin / kKgPerLb;
        rows = 1;
    } else if (flags & LabelRightKg) {
        top = m_axes.yMax * kKgPerLb;
        bottom = m_axes.yMin * kKgPerLb;
        rows = 2;
    } else if (flags & LabelRightInch) {
        top = m_axes.yMax / kCmPerInch;
        bottom = m_axes.yMin / kCmPerInch;
        rows = 2;
    } else if (flags & LabelRightCm) {
        top = m_axes.yMax * kCmPerInch;
        bottom = m_axes.yMin * kCmPerInch;
        rows = 1;
    } else {
        return {};
    }
    if (!(top > bottom))
        return {};
    CQWValueWalk walk;
    walk.step = 1 / rows;
    walk.limit = bottom;
    // the highest row on the labels' lattice that is not above the axis' top value
    double e = m_axes.firstRightLabel;
    // The search only climbs, so firstRightLabel must not lie above top. With top 43.3, a first
    // label of 40 and a step of 0.5, it ends at 43.
    for (int k = 0; k < kMaxSteps && e + walk.step <= top; ++k)
        e += walk.step;
    walk.first = e;
    walk.pitch = plot.Height() / (rows * (top - bottom));
    // The converted top seldom falls on a row, so the first row sits a little lower. In the case
    // of 43.3 and 43 with a pitch of 7 pixels the offset is 4.2: 4 goes into the start, and 0.2 is
    // carried so that later rows do not lose it.
    const double offset = (top - e) * rows * walk.pitch;
    walk.start = plot.top + QWTrunc(offset);
    walk.carry = offset - QWTrunc(offset);
    walk.firstLabel = m_axes.firstRightLabel;
    walk.labelDelta = m_axes.rightLabelStep;
    walk.wholeLabels = (flags & LabelWhole) != 0;
    return QWWalkValueRows(walk);
}

CQWAxisTicks CPlotObj::BottomTicks(const CQWRect& plot) const
{
    CQWAxisTicks ticks;
    const double w = ColumnWidthFor(plot);
    if (w <= 0)
        return ticks;
    const double s = 1 / m_axes.columnsPerUnit;
    const bool whole = (m_axes.labelFlags & LabelWhole) != 0;
    double label = m_axes.firstXLabel;
    int x = plot.left;
    double carry = 0;
    // Column 0 is the left side of the frame, so counting starts at 1. The value is computed
    // afresh from k each time, which keeps rounding errors from adding up.
    for (int k = 1; k <= kMaxSteps; ++k) {
        const double v = m_axes.xMin + k * s;
        // This must run for each column before the limit test, because the right edge needs its
        // position too.
        QWNextLabel(x, w, QWTrunc(w), carry);
        // The last column ends the loop and yields a tick only if a label belongs there. On an
        // axis from 0 to 36 with one column per unit and labels every 3 from 3, k = 36 gives an
        // Edge tick labelled 36.
        if (v >= m_axes.xMax - kOnLimit * s) {
            if (Close(v, label, s))
                ticks.push_back(CQWTick{k, x, CQWTick::Edge, QWRowLabel(label, whole)});
            break;
        }
        CQWTick t{k, x, CQWTick::Minor, QString()};
        if (Close(v, label, s)) {
            t.kind = CQWTick::Major;
            t.label = QWRowLabel(label, whole);
            // The label moves on only after a match. The first label must therefore fall on a
            // column to the right of xMin, and the label step must be a whole number of columns,
            // or the later labels never appear.
            label += m_axes.xLabelStep;
        }
        ticks.push_back(t);
    }
    return ticks;
}

// ------------------------------------------------------------------ drawing

void CPlotObj::Draw(CQWDraw& dc, const CQWRect& plot)
{
    CQWStateGuard guard(dc);
    dc.SelectFont(m_font);
    // The axes come before the curves so that grid lines do not cover them.
    DrawLeftAxis(dc, plot);
    DrawRightAxis(dc, plot);
    DrawBottomAxis(dc, plot);
    DrawCurves(dc, plot);
}

void CPlotObj::DrawLabelLeftOf(CQWDraw& dc, int x, int y, const QString& text) const
{
    // The rectangle reaches one text height above and below y, so vertical centring puts the
    // text's middle on the tick.
    const int w = dc.GetTextExtent(text).width();
    const int cy = dc.GetTextHeight();
    dc.DrawText(text, CQWRect(x - w - 1, y - cy, x, y + cy),
                QW_DT_RIGHT | QW_DT_VCENTER | QW_DT_SINGLELINE | QW_DT_NOCLIP);
}

void CPlotObj::DrawLabelRightOf(CQWDraw& dc, int x, int y, const QString& text) const
{
    const int w = dc.GetTextExtent(text).width();
    const int cy = dc.GetTextHeight();
    dc.DrawText(text, CQWRect(x, y - cy, x + w + 1, y + cy),
                QW_DT_LEFT | QW_DT_VCENTER | QW_DT_SINGLELINE | QW_DT_NOCLIP);
}

void CPlotObj::DrawLeftAxis(CQWDraw& dc, const CQWRect& plot)
{
    CQWStateGuard guard(dc);
    dc.SelectFont(m_font);
    dc.SelectPen(m_heavyPen);
    // The whole frame is drawn here, including the right and bottom sides, so the other two axis
    // functions add only ticks, grid lines and labels.
    dc.MoveTo(plot.left, plot.bottom);
    dc.LineTo(plot.right, plot.bottom);
    dc.LineTo(plot.right, plot.top);
    dc.LineTo(plot.left, plot.top);
    dc.LineTo(plot.left, plot.bottom);
    m_rowHeight = RowHeightFor(plot);

    const int label = m_axes.labelFlags;
    const int grid = m_axes.gridFlags;
    for (const CQWTick& t : LeftTicks(plot)) {
        const int y = t.position;
        // The pen is chosen again for each tick because heavy and light lines alternate. A full
        // line across a labelled row already reaches the right side, so mirrored ticks are needed
        // only without it.
        if (t.kind == CQWTick::Major) {
            dc.SelectPen(m_heavyPen);
            if (grid & GridLabelledRows) {
                dc.Line(QPoint(plot.left, y), QPoint(plot.right, y));
            } else {
                dc.Line(QPoint(plot.left, y), QPoint(plot.left + m_axes.majorTick, y));
                if (label & LabelMirror)
                    dc.Line(QPoint(plot.right, y), QPoint(plot.right - m_axes.majorTick, y));
            }
            if (label & LabelLeft)
                DrawLabelLeftOf(dc, plot.left - m_axes.majorTick, y, t.label);
            if (label & LabelMirror)
                DrawLabelRightOf(dc, plot.right + m_axes.majorTick, y, t.label);
        } else if (grid & GridRows) {
            dc.SelectPen(m_lightPen);
            dc.Line(QPoint(plot.left, y), QPoint(plot.right, y));
        } else if (grid & GridMinorTicks) {
            dc.SelectPen(m_heavyPen);
            dc.Line(QPoint(plot.left, y), QPoint(plot.left + m_axes.minorTick, y));
            if (label & LabelMirror)
                dc.Line(QPoint(plot.right, y), QPoint(plot.right - m_axes.minorTick, y));
        }
    }
}

void CPlotObj::DrawRightAxis(CQWDraw& dc, const CQWRect& plot) const
{
    const CQWAxisTicks ticks = RightTicks(plot);
    if (ticks.empty())
        return;
    CQWStateGuard guard(dc);
    dc.SelectFont(m_font);
    dc.SelectPen(m_heavyPen);
    for (const CQWTick& t : ticks) {
        // The walk also returns unlabelled rows, but the second unit shows only its labelled ones,
        // with ticks pointing into the plot.
        if (t.kind != CQWTick::Major)
            continue;
        dc.Line(QPoint(plot.right, t.position), QPoint(plot.right - m_axes.majorTick, t.position));
        DrawLabelRightOf(dc, plot.right + m_axes.majorTick, t.position, t.label);
    }
}

void CPlotObj::DrawBottomAxis(CQWDraw& dc, const CQWRect& plot)
{
    CQWStateGuard guard(dc);
    dc.SelectFont(m_font);
    dc.SelectPen(m_lightPen);
    m_columnWidth = ColumnWidthFor(plot);
    // The text at the left edge is drawn separately, as BottomTicks starts at column 1.
    DrawXLabel(dc, plot, plot.left, m_xLabelText);

    const int grid = m_axes.gridFlags;
    for (const CQWTick& t : BottomTicks(plot)) {
        const int x = t.position;
        if (t.kind == CQWTick::Major) {
            dc.SelectPen(m_heavyPen);
            if (grid & GridLabelledColumns) {
                dc.Line(QPoint(x, plot.top), QPoint(x, plot.bottom));
            } else {
                dc.Line(QPoint(x, plot.top), QPoint(x, plot.top + m_axes.majorTick));
                dc.Line(QPoint(x, plot.bottom), QPoint(x, plot.bottom - m_axes.majorTick));
            }
        } else if (t.kind == CQWTick::Minor) {
            // Unlike the rows, unlabelled columns get short ticks at top and bottom whenever full
            // grid lines are off, with no flag of their own.
            if (grid & GridColumns) {
                dc.SelectPen(m_lightPen);
                dc.Line(QPoint(x, plot.top), QPoint(x, plot.bottom));
            } else {
                dc.SelectPen(m_heavyPen);
                dc.Line(QPoint(x, plot.top), QPoint(x, plot.top + m_axes.minorTick));
                dc.Line(QPoint(x, plot.bottom), QPoint(x, plot.bottom - m_axes.minorTick));
            }
        }
        // labelled columns and the right edge's label (the frame stands there)
        DrawXLabel(dc, plot, x, t.label);
    }
}

void CPlotObj::DrawXLabel(CQWDraw& dc, const CQWRect& plot, int x, const QString& text) const
{
    if (text.isEmpty())
        return;
    const QSize e = dc.GetTextExtent(text);
    const unsigned format = QW_DT_CENTER | QW_DT_SINGLELINE | QW_DT_NOCLIP;
    const int left = x - e.width() / 2;
    // The two flags are independent: a label can appear above, below, at both places or, with
    // neither set, not at all.
    if (m_axes.labelFlags & LabelXAbove)
        dc.DrawText(text, CQWRect(left, plot.top - 2 - e.height(), left + e.width() + 1, plot.top - 2), format);
    if (m_axes.labelFlags & LabelXBelow)
        dc.DrawText(text, CQWRect(left, plot.bottom + 2, left + e.width() + 1, plot.bottom + 2 + e.height()), format);
}

void CPlotObj::DrawCurveLabel(CQWDraw& dc, const QPoint& p, const QString& text) const
{
    if (text.isEmpty())
        return;
    CQWStateGuard guard(dc);
    dc.SelectFont(m_font);
    dc.SetTextColor(m_curveColor);
    const QSize e = dc.GetTextExtent(text);
    // Subtracting half the height from the full height keeps odd sizes whole: 13 pixels become 6
    // above the point and 7 below.
    dc.DrawText(text,
                CQWRect(p.x() - e.width() / 2 - 1, p.y() - e.height() / 2, p.x() + e.width() / 2 + 1,
                        p.y() + e.height() - e.height() / 2),
                kCentred);
}

void CPlotObj::DrawCurves(CQWDraw& dc, const CQWRect& plot) const
{
    // The second table is drawn last and so lies on top. The null pen selects a solid line, one
    // pixel wide, in the curve colour.
    for (int c = 0; c < m_table1.curves; ++c)
        DrawTableCurve(dc, m_table1, c, plot, nullptr);
    for (int c = 0; c < m_table2.curves; ++c)
        DrawTableCurve(dc, m_table2, c, plot, nullptr);
}

void CPlotObj::DrawCurve(CQWDraw& dc, int curve, const CQWRect& plot, const CQWPen* pen) const
{
    DrawTableCurve(dc, m_table1, curve, plot, pen);
}

void CPlotObj::DrawCurve2(CQWDraw& dc, int curve, const CQWRect& plot, const CQWPen* pen) const
{
    DrawTableCurve(dc, m_table2, curve, plot, pen);
}

void CPlotObj::DrawTableCurve(CQWDraw& dc, const CurveTable& table, int curve, const CQWRect& plot,
                              const CQWPen* pen) const
{
    if (curve < 0 || curve >= table.curves)
        return;
    CQWStateGuard guard(dc);
    dc.SelectPen(pen ? *pen : CQWPen::SolidPen(m_curveColor, 1));
    std::vector<QPoint> points;
    points.reserve(std::size_t(table.points));
    QPoint labelAt;
    bool reachedLabel = false;
    for (int i = 0; i < table.points; ++i) {
        const double v = table.At(curve, i);
        // The first negative sample ends the curve, even if valid ones follow, while 0 is still
        // drawn. Values that are meant to be plotted must therefore not be negative.
        if (v < 0)
            break;
        QPoint p;
        GetCoordinator(p, table.At(table.curves, i), v, plot);
        points.push_back(p);
        if (i == table.labelPoint) {
            labelAt = p;
            reachedLabel = true;
        }
    }
    dc.Polyline(points.data(), int(points.size()));
    // A curve that ends before its label sample gets no label (rather than one at the origin).
    if (table.labelPoint > 0 && reachedLabel)
        DrawCurveLabel(dc, labelAt, LabelOf(table, curve));
}

void CPlotObj::FillCurveBand(CQWDraw& dc, const CQWRect& plot, int curveA, int curveB, int sex) const
{
    const CurveTable& t = m_table1;
    if (curveA < 0 || curveB < 0 || curveA >= t.curves || curveB >= t.curves)
        return;
    CQWStateGuard guard(dc);
    const COLORREF colour = BandColor(sex);
    // The outline has the fill colour, so neighbouring pieces join without a visible seam.
    dc.SelectPen(CQWPen::SolidPen(colour, 1));
    dc.SelectBrush(CQWBrush::SolidBrush(colour));
    // Each pair of neighbouring samples gives one four-sided piece, so 10 points make 9 pieces,
    // and 0 or 1 point makes none.
    for (int i = 0; i + 1 < t.points; ++i) {
        const double a0 = t.At(curveA, i), b0 = t.At(curveB, i);
        const double a1 = t.At(curveA, i + 1), b1 = t.At(curveB, i + 1);
        // The band ends where a curve ends: missing samples must not paint a strip below the plot.
        if (a0 < 0 || b0 < 0 || a1 < 0 || b1 < 0)
            break;
        const double x0 = t.At(t.curves, i), x1 = t.At(t.curves, i + 1);
        QPoint corners[4];
        // The corners go round the piece: along the left side from A to B, then back from B to A
        // on the right. Listing A before B on both sides would make the outline cross itself.
        GetCoordinator(corners[0], x0, a0, plot);
        GetCoordinator(corners[1], x0, b0, plot);
        GetCoordinator(corners[2], x1, b1, plot);
        GetCoordinator(corners[3], x1, a1, plot);
        dc.Polygon(corners, 4);
    }
}

void CPlotObj::DrawMarker(CQWDraw& dc, const QPoint& p, int s, int shape) const
{
    // s is half the marker's size. Pen and brush come from the caller, and an unknown shape is
    // drawn as a plus sign.
    const CQWRect square(p.x() - s, p.y() - s, p.x() + s, p.y() + s);
    if (shape == MarkerCircle) {
        dc.Ellipse(square);
    } else if (shape == MarkerSquare) {
        dc.Rectangle(square);
    } else {
        dc.Line(QPoint(p.x() - s, p.y()), QPoint(p.x() + s, p.y()));
        dc.Line(QPoint(p.x(), p.y() - s), QPoint(p.x(), p.y() + s));
    }
}

void CPlotObj::DrawDataPoints(const CDataPointList& points, CQWDraw& dc, const CQWRect& plot, int kind, int shape,
                              int halfSize, COLORREF colour) const
{
    CQWStateGuard guard(dc);
    dc.SelectPen(CQWPen::SolidPen(colour, 1));
    dc.SelectBrush(CQWBrush::SolidBrush(colour));
    dc.SelectFont(m_font);
    QPoint previous;
    bool havePrevious = false;
    for (int i = 0; i < points.GetSize(); ++i) {
        const _TAGDataPointdata* d = points.GetAt(i);
        // Points on either limit are kept. A skipped point does not break the joining line, which
        // then links its drawn neighbours.
        if (d->kind != kind || d->x < m_axes.xMin || d->x > m_axes.xMax)
            continue;
        QPoint p;
        GetCoordinator(p, d->x, d->y, plot);
        DrawMarker(dc, p, halfSize, shape);
        // Points are joined in list order, so the list has to be sorted by x for a line that runs
        // from left to right.
        if (m_joinPoints && havePrevious)
            dc.Line(previous, p);
        previous = p;
        havePrevious = true;
        if (m_showPercentile && d->percentile > 0) {
            const QString text = QString::number(d->percentile, 'f', 2);
            const QSize e = dc.GetTextExtent(text);
            // Text 12 pixels high starts 18 pixels above the point and so ends 6 pixels above it,
            // leaving room for the marker.
            const int top = p.y() - QWTrunc(1.5 * e.height());
            dc.DrawText(text, CQWRect(p.x(), top, p.x() + e.width(), top + e.height()), QW_DT_CENTER | QW_DT_NOCLIP);
        }
    }
}

bool CPlotObj::IsADataPosition(const CDataPointList& points, int s, const QPoint& p, const CQWRect& plot) const
{
    // The plot rectangle must be the one used for drawing, since positions are computed again
    // rather than stored. The first point whose square contains p settles the answer.
    for (int i = 0; i < points.GetSize(); ++i) {
        const _TAGDataPointdata* d = points.GetAt(i);
        QPoint q;
        GetCoordinator(q, d->x, d->y, plot);
        if (CQWRect(q.x() - s, q.y() - s, q.x() + s, q.y() + s).Contains(p))
            return true;
    }
    return false;
}
