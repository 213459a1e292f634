/*
 * Plots measurement series against age or another variable inside a movable tracker rectangle. The
 * owner window supplies the chosen variables, records and ranges afresh for every drawing; from
 * these come the two axes, then their ticks, the legend and the points of each series. All
 * positions derive from the tracker's rectangle, so moving or resizing it needs no further update.
 * Settings decide between data ranges and typed ranges, travel to the dialog and back as a
 * separate state object, and are saved behind the tracker's own fields.
 */
#include "panes/KpTrackerGraph.h"

#include "panes/PlotSettings.h"
#include "shell/MessageSink.h"

#include <QFontMetrics>
#include <QWidget>

#include <cmath>

namespace {

constexpr int kTileInset = 10;     // plot area inside the tile's rectangle
constexpr int kFrameMargin = 8;    // frame around the plot area
constexpr int kMajorTick = 4;
constexpr int kMinorTick = 2;
constexpr int kXLabelGap = 5;      // label tops below the frame
constexpr int kYLabelGap = 8;      // label ends left of the frame
constexpr int kTitleGap = 20;      // title band below the frame
constexpr int kLegendGap = 18;     // first legend entry left of the Y labels
constexpr int kLegendStep = 16;
constexpr int kMarkerHalf = 3;

// The age axis up to this many years reads in months.
constexpr double kMonthAxisYears = 3;
// When the oldest age lies above three years but below this, the axis still runs to this; an older
// age ends the axis itself.
constexpr double kChildAxisYears = 20;

bool Finite(double v)
{
    return std::isfinite(v);
}

// The switches are plain ints and are loaded as such, so other values than 0 and 1 can turn up.
bool Flag(int v)
{
    return v == 0 || v == 1;
}

// Both axes step the same way: a major mark on every second division, a label on every fourth.
CQWAxisTicks AxisTicks(const _TAGPlotAxis &axis, int start, int extent, const std::function<double(int)> &valueAt)
{
    CQWAxisTicks ticks;
    // An empty list tells DrawXAxis and DrawYAxis that there is no axis to draw.
    if (!axis.Drawable() || axis.divisions <= 0)
        return ticks;
    // The step stays fractional: 250 pixels in 24 divisions with a whole step of 10 would end 10
    // pixels short of the far edge.
    const CQWSteps steps(start, double(extent) / axis.divisions, axis.divisions);
    for (int i = 0; i <= axis.divisions; ++i) {
        CQWTick t;
        t.index = i;
        t.position = steps.At(i);
        t.kind = i % 2 == 0 ? CQWTick::Major : CQWTick::Minor;
        if (i % 4 == 0)
            t.label = QString::number(valueAt(i), 'f', 2);
        ticks.push_back(t);
    }
    return ticks;
}
} // namespace

// ---------------------------------------------------------------- settings

_TAGPlotSettings::_TAGPlotSettings()
{
    for (int i = 0; i < kColorCount; ++i)
        colors[std::size_t(i)] = CPlotSettingsState::DefaultColor(i);
}

// A COLORREF uses its low 24 bits, so anything above 0xFFFFFF is no plain colour. The order of the
// range ends is not checked: a reversed range passes here, and SeriesPoints then places no points.
bool _TAGPlotSettings::IsValid() const
{
    for (COLORREF c : colors)
        if (c > 0xFFFFFF)
            return false;
    return textColor <= 0xFFFFFF && Flag(showSymbols) && Flag(showLines) && Flag(showGrid) && Flag(useMaxX)
           && Flag(useMaxY) && Finite(yFrom) && Finite(yTo) && Finite(xFrom) && Finite(xTo);
}

double _TAGPlotAxis::LabelValue(int i) const
{
    // A month axis still holds its range in years, 0 to 3, so the label is scaled to 36 months
    // instead: the mark halfway along reads 18. Other axes interpolate, so halfway on 0 to 20
    // reads 10. The divisions must not be 0.
    if (months)
        return double(i) * 12 * kMonthAxisYears / divisions;
    return minimum + double(i) / divisions * (maximum - minimum);
}

// ---------------------------------------------------------------- texts and markers

QString CKpTrackerGraph::GetPlotAxisTitle(int variable, bool months)
{
    switch (variable) {
    case PLOT_WEIGHT: return QStringLiteral("Weight (kg)");
    case PLOT_HEIGHT: return QStringLiteral("Height (cm)");
    case PLOT_WAIST: return QStringLiteral("Waist (cm)");
    case PLOT_HEAD_CIRCUMFERENCE: return QStringLiteral("Head circumference (cm)");
    case PLOT_SYSTOLIC: return QStringLiteral("Systolic blood pressure (mmHg)");
    case PLOT_DIASTOLIC: return QStringLiteral("Diastolic blood pressure (mmHg)");
    case PLOT_TRIGLYCERIDES: return QStringLiteral("Fasting blood triglycerides (mg/dL)");
    case PLOT_HDL: return QStringLiteral("Blood HDL cholesterol (mg/dL)");
    case PLOT_GLUCOSE: return QStringLiteral("Fasting glucose (mg/dL)");
    case PLOT_TOTAL_CHOLESTEROL: return QStringLiteral("Total cholesterol (mg/dL)");
    case PLOT_AGE: return months ? QStringLiteral("AGE (MONTHS)") : QStringLiteral("AGE (YEARS)");
    default: return QStringLiteral(" ");
    }
}

CKpTrackerGraph::Marker CKpTrackerGraph::MarkerOf(int variable)
{
    // Several variables share a shape; what separates them in the plot is the colour slot, which
    // goes by variable number.
    switch (variable) {
    case 1: case 2: case 11: case 15: return MarkerCircle;
    case 3: case 4: case 12: case 16: return MarkerPlus;
    case 5: case 6: case 13: return MarkerTriangle;
    case 7: case 8: case 14: return MarkerSquare;
    case 9: case 10: return MarkerDiamond;
    default: return MarkerNone;
    }
}

// ---------------------------------------------------------------- geometry

CKpTrackerGraph::CKpTrackerGraph() = default;

CQWRect CKpTrackerGraph::GetPlotArea() const
{
    CQWRect r = m_rect.Deflated(kTileInset, kTileInset);
    // The width is taken before either side moves, so both give up the same eighth. A tile 420
    // wide starting at 0 shrinks to 10 to 410, and the plot area becomes 60 to 360.
    const int w = r.Width();
    r.left += w / 8;
    r.right -= w / 8;
    return r;
}

CQWRect CKpTrackerGraph::GetFrame() const
{
    // A negative deflation grows the rectangle, leaving 8 pixels between the frame and the
    // outermost points.
    return GetPlotArea().Deflated(-kFrameMargin, -kFrameMargin);
}

_TAGPlotAxis CKpTrackerGraph::XAxis(int xVariable, const double *seriesMin, const double *seriesMax) const
{
    _TAGPlotAxis axis;
    axis.divisions = kDivisions;
    // A typed range is used as it stands, also for age: the months flag stays off, so the axis
    // title reads in years.
    if (!m_settings.useMaxX) {
        axis.minimum = m_settings.xFrom;
        axis.maximum = m_settings.xTo;
        return axis;
    }
    const int x = PlotXVariable(xVariable);
    // Without series ranges the axis keeps its initial range, and the drawing code decides through
    // Drawable whether it can be shown.
    if (!seriesMin || !seriesMax)
        return axis;
    if (x != PLOT_AGE) {
        axis.minimum = seriesMin[x];
        axis.maximum = seriesMax[x];
        return axis;
    }
    const double oldest = seriesMax[PLOT_AGE];
    axis.minimum = 0;
    // An oldest age of 2.5 gives 0 to 3 years labelled in months, 12 gives 0 to 20 years, and 45
    // gives 0 to 45. Exactly 3 still counts as months.
    if (oldest <= kMonthAxisYears) {
        axis.maximum = kMonthAxisYears;
        axis.divisions = kMonthDivisions;
        axis.months = true;
    } else {
        axis.maximum = oldest < kChildAxisYears ? kChildAxisYears : oldest;
    }
    return axis;
}

_TAGPlotAxis CKpTrackerGraph::YAxis(double overallMin, double overallMax) const
{
    _TAGPlotAxis axis;
    axis.divisions = kDivisions;
    axis.minimum = m_settings.useMaxY ? overallMin : m_settings.yFrom;
    axis.maximum = m_settings.useMaxY ? overallMax : m_settings.yTo;
    return axis;
}

CQWAxisTicks CKpTrackerGraph::XTicks(const _TAGPlotAxis &axis) const
{
    const CQWRect area = GetPlotArea();
    return AxisTicks(axis, area.left, area.Width(), [&axis](int i) { return axis.LabelValue(i); });
}

CQWAxisTicks CKpTrackerGraph::YTicks(const _TAGPlotAxis &axis) const
{
    const CQWRect area = GetPlotArea();
    // Positions run downwards from the top while values grow upwards, so index 0 carries the
    // maximum. On 0 to 100, a quarter of the way down reads 75.
    return AxisTicks(axis, area.top, area.Height(), [&axis](int i) {
        return axis.maximum - double(i) / axis.divisions * (axis.maximum - axis.minimum);
    });
}

std::vector<_TAGPlotPoint> CKpTrackerGraph::SeriesPoints(int v, int x, const CGraphDataArray &records,
                                                         const double *seriesMin, const _TAGPlotAxis &xAxis,
                                                         const _TAGPlotAxis &yAxis) const
{
    std::vector<_TAGPlotPoint> points;
    x = PlotXVariable(x);
    // A negative value stands for no measurement, here as a series minimum and below in single
    // records. Writing the tests as !(a >= 0) also turns away NaN, which a plain a < 0 would let
    // through.
    if (!IsPlotVariable(v) || !seriesMin || !(seriesMin[v] >= 0) || !(xAxis.maximum > 0))
        return points;
    // A range without extent places no point (and would divide by zero).
    if (!(xAxis.maximum > xAxis.minimum) || !(yAxis.maximum > yAxis.minimum))
        return points;
    const CQWRect area = GetPlotArea();
    bool havePrevious = false;
    bool previousClamped = false;
    for (const _TAGGraphdata &record : records) {
        const double yValue = GetPlotValue(v, record);
        const double xValue = GetPlotValue(x, record);
        // A skipped record leaves the previous-point state alone, so the line runs straight from
        // the last plotted point to the next one.
        if (!(yValue >= 0) || !(xValue >= 0))
            continue;
        // In doubles first: a value far outside the range must not overflow an int.
        double py = area.bottom - std::trunc((yValue - yAxis.minimum) / (yAxis.maximum - yAxis.minimum) * area.Height());
        // With the area starting at 60 and 300 wide, x = 5 on an axis from 0 to 20 lands at 60 +
        // 75 = 135. Y is subtracted from the bottom because pixel rows grow downwards.
        const double px = area.left + std::trunc((xValue - xAxis.minimum) / (xAxis.maximum - xAxis.minimum) * area.Width());
        bool clamped = false;
        // A value off the Y range is held at the edge, so the line shows which way it left. A
        // point off the X range is dropped further down, since holding it would show a wrong age
        // or X value.
        if (py > area.bottom) {
            py = area.bottom;
            clamped = true;
        } else if (py < area.top) {
            py = area.top;
            clamped = true;
        }
        if (px < area.left || px > area.right)
            continue;
        _TAGPlotPoint p;
        p.at = QPoint(int(px), int(py));
        p.clamped = clamped;
        // Two held points in a row are not joined, or the line would run along the edge. For 50,
        // 150, 160, 80 on a range of 0 to 100, the first and last pairs are joined and the middle
        // pair is not. The first point is not joined, which lets DrawSeries reach back one element
        // without a check.
        p.joined = havePrevious && !(clamped && previousClamped);
        points.push_back(p);
        havePrevious = true;
        previousClamped = clamped;
    }
    return points;
}

// ---------------------------------------------------------------- drawing

CPlotDataSource *CKpTrackerGraph::Source() const
{
    // A cast across from the widget to the interface. It gives null both for no owner and for an
    // owner that does not supply plot data.
    return dynamic_cast<CPlotDataSource *>(m_owner);
}

CKpTrackerGraph::Data CKpTrackerGraph::AskOwner() const
{
    // Without a source the caller gets the initial values. The records and series ranges are
    // pointers to data held elsewhere, so they are for immediate use and not for keeping.
    Data d;
    CPlotDataSource *source = Source();
    if (!source)
        return d;
    source->OnPlotGetAxes(d.xVariable, d.yMask);
    d.records = source->OnPlotGetData();
    source->OnPlotGetSeriesRanges(d.seriesMin, d.seriesMax);
    source->OnPlotGetValueRange(d.overallMin, d.overallMax);
    return d;
}

CQWFont CKpTrackerGraph::TextFont() const
{
    CQWFont font;
    if (m_owner) {
        const QFont f = m_owner->font();
        font.face = f.family();
        font.height = QFontMetrics(f).height();
    }
    return font;
}

void CKpTrackerGraph::Draw(CQWDraw &dc)
{
    if (!Source()) {
        // With nothing to plot, the selection border and handles are still drawn, so the tile can
        // be seen and grabbed.
        DrawTrackerRect(dc);
        return;
    }
    const Data d = AskOwner();
    m_xVariable = PlotXVariable(d.xVariable);
    // The frame fills its background and therefore comes before the axes and series; the tracker's
    // border and handles come last so that they stay on top.
    DrawFrame(dc);
    const _TAGPlotAxis xAxis = XAxis(m_xVariable, d.seriesMin, d.seriesMax);
    const _TAGPlotAxis yAxis = YAxis(d.overallMin, d.overallMax);
    DrawXAxis(dc, xAxis, m_xVariable);
    // The legend starts left of the widest Y label and each further entry moves left, so the axis
    // has to be drawn first to learn where its labels end.
    int legendX = DrawYAxis(dc, yAxis, xAxis.Drawable()) - kLegendGap;
    for (int v = 1; v <= kPlotSeriesCount; ++v) {
        // Variable v owns bit v - 1: a mask of 5 selects variables 1 and 3.
        if (d.yMask & (1u << (v - 1))) {
            DrawLegendEntry(dc, v, legendX);
            legendX -= kLegendStep;
        }
    }
    if (d.records) {
        for (int v = 1; v <= kPlotVariableCount; ++v)
            if (d.yMask & (1u << (v - 1)))
                DrawSeries(dc, SeriesPoints(v, m_xVariable, *d.records, d.seriesMin, xAxis, yAxis), v);
    }
    DrawTrackerRect(dc);
}

void CKpTrackerGraph::DrawFrame(CQWDraw &dc) const
{
    CQWStateGuard guard(dc);
    const CQWRect frame = GetFrame();
    // Colour slot 0 is the background, 17 the frame and ticks, and 18 the grid; legend and series
    // colours are looked up by variable number.
    dc.FillRect(frame, m_settings.colors[0]);
    dc.SelectPen(CQWPen::SolidPen(m_settings.colors[17]));
    dc.SelectBrush(CQWBrush::HollowBrush());
    dc.Rectangle(frame);
}

void CKpTrackerGraph::DrawXAxis(CQWDraw &dc, const _TAGPlotAxis &axis, int xVariable) const
{
    const CQWAxisTicks ticks = XTicks(axis);
    if (ticks.empty())
        return;
    CQWStateGuard guard(dc);
    const CQWRect frame = GetFrame();
    const bool grid = m_settings.showGrid;
    dc.SelectFont(TextFont());
    dc.SetBkMode(QW_TRANSPARENT);
    dc.SetTextColor(m_settings.textColor);
    for (const CQWTick &t : ticks) {
        const int length = t.kind == CQWTick::Major ? kMajorTick : kMinorTick;
        // With the grid on, ticks point out of the frame, where the grid lines do not hide them;
        // without it they point inwards.
        const int out = grid ? length : -length;
        // Vertical grid lines stand at every tick, minor ones included, whereas DrawYAxis draws
        // its grid at major ticks.
        if (grid) {
            CQWStateGuard gridGuard(dc);
            dc.SelectPen(CQWPen{m_settings.colors[18], 1, CQWPen::Dot});
            dc.Line(QPoint(t.position, frame.top), QPoint(t.position, frame.bottom));
        }
        dc.SelectPen(CQWPen::SolidPen(m_settings.colors[17]));
        dc.Line(QPoint(t.position, frame.top), QPoint(t.position, frame.top - out));
        dc.Line(QPoint(t.position, frame.bottom), QPoint(t.position, frame.bottom + out));
        if (!t.label.isEmpty()) {
            const QSize extent = dc.GetTextExtent(t.label);
            dc.TextOut(t.position - extent.width() / 2, frame.bottom + kXLabelGap, t.label);
        }
    }
    // Measured while the label font is selected. The band is two lines high and the single title
    // line is centred in it.
    const int lineHeight = dc.GetTextHeight();
    const CQWRect band(frame.left, frame.bottom + kTitleGap, frame.right, frame.bottom + kTitleGap + 2 * lineHeight);
    dc.DrawText(GetPlotAxisTitle(xVariable, axis.months), band, QW_DT_CENTER | QW_DT_VCENTER | QW_DT_SINGLELINE);
}

// Returns the X position from which the caller lays out the legend.
int CKpTrackerGraph::DrawYAxis(CQWDraw &dc, const _TAGPlotAxis &axis, bool xDrawn) const
{
    const CQWAxisTicks ticks = YTicks(axis);
    const CQWRect frame = GetFrame();
    // With no Y labels to clear, the legend is placed from the right side instead: from the plot
    // area when the X axis was drawn, else from the frame.
    if (ticks.empty())
        return xDrawn ? GetPlotArea().right : frame.right;
    CQWStateGuard guard(dc);
    const bool grid = m_settings.showGrid;
    dc.SelectFont(TextFont());
    dc.SetBkMode(QW_TRANSPARENT);
    dc.SetTextColor(m_settings.textColor);
    int labelsLeft = frame.left - kYLabelGap;
    for (const CQWTick &t : ticks) {
        const int length = t.kind == CQWTick::Major ? kMajorTick : kMinorTick;
        const int out = grid ? length : -length;
        if (grid && t.kind == CQWTick::Major) {
            CQWStateGuard gridGuard(dc);
            dc.SelectPen(CQWPen{m_settings.colors[18], 1, CQWPen::Dot});
            dc.Line(QPoint(frame.left, t.position), QPoint(frame.right, t.position));
        }
        dc.SelectPen(CQWPen::SolidPen(m_settings.colors[17]));
        dc.Line(QPoint(frame.left, t.position), QPoint(frame.left - out, t.position));
        dc.Line(QPoint(frame.right, t.position), QPoint(frame.right + out, t.position));
        if (!t.label.isEmpty()) {
            const QSize extent = dc.GetTextExtent(t.label);
            const int left = frame.left - kYLabelGap - extent.width();
            dc.TextOut(left, t.position - extent.height() / 2, t.label);
            // Keeps the left edge of the widest label. With the frame at 100 and a widest label of
            // 30 this is 100 - 8 - 30 = 62, and the legend then starts at 44.
            labelsLeft = std::min(labelsLeft, left);
        }
    }
    return labelsLeft;
}

void CKpTrackerGraph::DrawLegendEntry(CQWDraw &dc, int variable, int x) const
{
    CQWStateGuard guard(dc);
    const CQWRect area = GetPlotArea();
    const int m = (area.top + area.bottom) / 2;
    // The slot is read without a limit, so the variable must be below the number of colours;
    // DrawSeries limits it instead.
    const COLORREF colour = m_settings.colors[std::size_t(variable)];
    const QString text = GetPlotVariableLabel(variable);
    CQWFont font;
    font.face = QStringLiteral("Arial");
    font.height = 12;
    font.weight = 400;
    // Tenths of a degree: the text stands upright and reads from bottom to top.
    font.escapement = 900;
    dc.SelectFont(font);
    dc.SetBkMode(QW_TRANSPARENT);
    dc.SetTextColor(colour);
    // The text runs upwards, so it starts its own width below the middle and ends at it. The
    // sample line, marker and second line continue above: the marker spans m - 31 to m - 25, clear
    // of the lines ending at m - 24 and starting at m - 34.
    dc.TextOut(x, m + dc.GetTextExtent(text).width(), text);
    dc.SelectPen(CQWPen::SolidPen(colour));
    dc.SelectBrush(CQWBrush::HollowBrush());
    dc.Line(QPoint(x + 6, m - 4), QPoint(x + 6, m - 24));
    DrawMarker(dc, variable, QPoint(x + 6, m - 28));
    dc.Line(QPoint(x + 6, m - 34), QPoint(x + 6, m - 54));
}

void CKpTrackerGraph::DrawSeries(CQWDraw &dc, const std::vector<_TAGPlotPoint> &points, int variable) const
{
    if (points.empty())
        return;
    CQWStateGuard guard(dc);
    // Variables beyond the last colour slot share that slot.
    dc.SelectPen(CQWPen::SolidPen(m_settings.colors[std::size_t(std::min(variable, _TAGPlotSettings::kColorCount - 1))]));
    dc.SelectBrush(CQWBrush::HollowBrush());
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (m_settings.showLines && points[i].joined)
            dc.Line(points[i - 1].at, points[i].at);
        // A held point gets no marker, because the edge is not its real value.
        if (m_settings.showSymbols && !points[i].clamped)
            DrawMarker(dc, variable, points[i].at);
    }
}

// Uses the pen and brush the caller has selected, so legend and plot show the same shape in the
// series colour.
void CKpTrackerGraph::DrawMarker(CQWDraw &dc, int variable, const QPoint &at) const
{
    const int x = at.x();
    const int y = at.y();
    const int h = kMarkerHalf;
    switch (MarkerOf(variable)) {
    case MarkerCircle: dc.Ellipse(CQWRect(x - h, y - h, x + h, y + h)); break;
    case MarkerPlus:
        dc.Line(QPoint(x, y - h), QPoint(x, y + h));
        dc.Line(QPoint(x - h, y), QPoint(x + h, y));
        break;
    case MarkerTriangle: {
        const QPoint corners[] = {QPoint(x, y - h), QPoint(x - h, y + h), QPoint(x + h, y + h)};
        dc.Polygon(corners, 3);
        break;
    }
    case MarkerSquare: dc.Rectangle(CQWRect(x - h, y - h, x + h, y + h)); break;
    case MarkerDiamond: {
        const QPoint corners[] = {QPoint(x, y - h), QPoint(x - h, y), QPoint(x, y + h), QPoint(x + h, y)};
        dc.Polygon(corners, 4);
        break;
    }
    case MarkerNone: break;
    }
}

// ---------------------------------------------------------------- settings dialog

CPlotSettingsState CKpTrackerGraph::MakeSettingsState(double xSeriesMin, double xSeriesMax, double overallMin,
                                                      double overallMax) const
{
    CPlotSettingsState s;
    for (int i = 0; i < _TAGPlotSettings::kColorCount; ++i)
        s.m_colors[std::size_t(i)] = m_settings.colors[std::size_t(i)];
    // The dialog keeps the text colour in the same array as the plot colours, under a slot of its
    // own; TakeSettings splits it off again.
    s.m_colors[CPlotSettingsState::kTextColorSlot] = m_settings.textColor;
    s.m_showGrid = m_settings.showGrid;
    s.m_showLines = m_settings.showLines;
    s.m_showSymbols = m_settings.showSymbols;
    s.m_useMaxX = m_settings.useMaxX;
    s.m_useMaxY = m_settings.useMaxY;
    s.m_maxYRangeMaximum = overallMax;
    s.m_maxYRangeMinimum = overallMin;
    s.m_maxXRangeMaximum = xSeriesMax;
    s.m_maxXRangeMinimum = xSeriesMin;
    // While the data range is in use, the text fields show that range and not the stored one.
    s.m_xFrom = CPlotSettingsState::RangeText(m_settings.useMaxX ? xSeriesMin : m_settings.xFrom);
    s.m_xTo = CPlotSettingsState::RangeText(m_settings.useMaxX ? xSeriesMax : m_settings.xTo);
    s.m_yFrom = CPlotSettingsState::RangeText(m_settings.useMaxY ? overallMin : m_settings.yFrom);
    s.m_yTo = CPlotSettingsState::RangeText(m_settings.useMaxY ? overallMax : m_settings.yTo);
    return s;
}

void CKpTrackerGraph::TakeSettings(const CPlotSettingsState &s)
{
    for (int i = 0; i < _TAGPlotSettings::kColorCount; ++i)
        m_settings.colors[std::size_t(i)] = s.m_colors[std::size_t(i)];
    m_settings.textColor = s.m_colors[CPlotSettingsState::kTextColorSlot];
    m_settings.showGrid = s.m_showGrid ? 1 : 0;
    m_settings.showLines = s.m_showLines ? 1 : 0;
    m_settings.showSymbols = s.m_showSymbols ? 1 : 0;
    m_settings.useMaxX = s.m_useMaxX ? 1 : 0;
    m_settings.useMaxY = s.m_useMaxY ? 1 : 0;
    // A typed range is taken over when the data range is off. Otherwise the fields hold what
    // MakeSettingsState put there: with 0 to 50 stored and data from 12 to 88, accepting the
    // dialog leaves 0 to 50 stored for later.
    if (!m_settings.useMaxX) {
        m_settings.xFrom = CPlotSettingsState::RangeNumber(s.m_xFrom);
        m_settings.xTo = CPlotSettingsState::RangeNumber(s.m_xTo);
    }
    if (!m_settings.useMaxY) {
        m_settings.yFrom = CPlotSettingsState::RangeNumber(s.m_yFrom);
        m_settings.yTo = CPlotSettingsState::RangeNumber(s.m_yTo);
    }
}

int CKpTrackerGraph::OnProperties()
{
    // The ranges are asked afresh: what the last drawing received may be gone.
    const Data d = AskOwner();
    const int x = PlotXVariable(d.xVariable);
    CPlotSettingsState state = MakeSettingsState(d.seriesMin ? d.seriesMin[x] : 0, d.seriesMax ? d.seriesMax[x] : 0,
                                                 d.overallMin, d.overallMax);
    int answer = IDCANCEL;
    // A supplied runner takes the place of the dialog; it edits the state in place and answers
    // IDOK to have it accepted.
    if (m_runSettingsDialog) {
        answer = m_runSettingsDialog(state);
    } else {
        CPlotSettings dialog(state, m_owner);
        if (dialog.exec() == QDialog::Accepted) {
            state = dialog.State();
            answer = IDOK;
        }
    }
    // The edited state is a copy, so leaving here drops the changes and the settings stay as they
    // were.
    if (answer != IDOK)
        return 2;
    // An accepted dialog counts as changed, even when the values are the same.
    TakeSettings(state);
    return 1;
}

int CKpTrackerGraph::OnDoubleClick(const QPoint &)
{
    // An unselected tile reports 2, the same answer as a cancelled dialog.
    return IsSelected() ? OnProperties() : 2;
}

// ---------------------------------------------------------------- saving

void CKpTrackerGraph::Serialize(CKpArchive &ar)
{
    CKpMFCTracker::Serialize(ar);
    // When loading, this is overwritten by the saved count. A smaller count leaves the later slots
    // as they are, and a failed read gives 0, so the loop does not run.
    std::int32_t count = _TAGPlotSettings::kColorCount;
    ar.Transfer(count);
    if (ar.IsStoring()) {
        for (COLORREF &c : m_settings.colors)
            ar.Transfer(c);
    } else {
        // Colours beyond ours are read and dropped; none keeps the current ones.
        for (std::int32_t i = 0; i < count && ar.Ok(); ++i) {
            // Read into a local even when there is no slot for it, so the stream stays in step
            // with the fields that follow.
            std::uint32_t c = 0;
            ar.Transfer(c);
            if (i < _TAGPlotSettings::kColorCount)
                m_settings.colors[std::size_t(i)] = c;
        }
    }
    // The order is the saved layout, 56 bytes from here on, with the Y range before the X range.
    // If the data ends early, the remaining fields load as 0, so the caller has to look at Ok()
    // afterwards.
    ar.TransferInt(m_settings.showSymbols);
    ar.TransferInt(m_settings.showLines);
    ar.TransferInt(m_settings.showGrid);
    ar.Transfer(m_settings.textColor);
    ar.TransferInt(m_settings.useMaxX);
    ar.TransferInt(m_settings.useMaxY);
    ar.Transfer(m_settings.yFrom);
    ar.Transfer(m_settings.yTo);
    ar.Transfer(m_settings.xFrom);
    ar.Transfer(m_settings.xTo);
}
