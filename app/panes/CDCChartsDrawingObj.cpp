/*
 * Carries out the storing, labelling and drawing that the chart tiles share. Measurements come in
 * through AddNewData and the indexed setters; a drawing goes through DrawFramed, which stores the
 * rectangle, draws title and frame and passes the remaining plot area to the tile's own steps.
 * Those steps can call DrawMeasurementPoint, which leads through DrawPercentLabel to
 * PercentLabelText and, for computed kinds, to the calculator. DrawFramed has to run before
 * DrawPercentLabel, which sizes its font from the stored rectangle.
 */
#include "panes/CDCChartsDrawingObj.h"

#include "CalculateObj.h"
#include "GrowthChartObj.h"

#include <algorithm>
#include <cmath>

namespace {
// The calculator member behind each computed label kind.
struct PercentileSource
{
    int kind;
    double (*percentile)(const CalculateObj &calc, double value, double length, double ageMonths, int sex);
};

// PercentLabelText searches this table by kind, so a new computed kind needs a row here or its
// label stays empty. The lambdas capture nothing, which lets them convert to plain function
// pointers; the length matters to the weight-for-height row alone.
constexpr PercentileSource kPercentileSources[] = {
    {CCDCChartsDrawingObj::kLabelWeightForAge,
     [](const CalculateObj &c, double v, double, double age, int sex) { return c.GetWeightPercentileForAge(v, age, sex); }},
    {CCDCChartsDrawingObj::kLabelHeightForAge,
     [](const CalculateObj &c, double v, double, double age, int sex) { return c.GetHeightPercentileForAge(v, age, sex); }},
    {CCDCChartsDrawingObj::kLabelBMIForAge,
     [](const CalculateObj &c, double v, double, double age, int sex) { return c.GetBMIPercentileForAge(v, age, sex); }},
    {CCDCChartsDrawingObj::kLabelHCForAge,
     [](const CalculateObj &c, double v, double, double age, int sex) { return c.GetHCPercentileForAge(v, age, sex); }},
    {CCDCChartsDrawingObj::kLabelWeightForHeight,
     [](const CalculateObj &c, double v, double length, double age, int sex) {
         return c.GetWeightPercentileForHeight(v, length, age, sex);
     }},
};

int ClampMargin(int margin)
{
    return std::clamp(margin, 30, 50);
}
} // namespace

CCDCChartsDrawingObj::CCDCChartsDrawingObj() = default;

CCDCChartsDrawingObj::~CCDCChartsDrawingObj()
{
    m_data.RemoveAll();
}

void CCDCChartsDrawingObj::LoadCurveData() {}

void CCDCChartsDrawingObj::SetAgeRange(int, int) {}

bool CCDCChartsDrawingObj::GetAgeRange(int *minYears, int *maxYears) const
{
    if (minYears)
        *minYears = -1;
    if (maxYears)
        *maxYears = -1;
    return true;
}

void CCDCChartsDrawingObj::SetRaceGroup(int) {}
void CCDCChartsDrawingObj::SetChildMode(int) {}

// ------------------------------------------------------------------ measurements

int CCDCChartsDrawingObj::AddNewData()
{
    _TAGQWCommentdata record;
    // -1 marks a measure not yet given; PercentLabelText writes no text for it, so a record may be
    // filled in piece by piece.
    record.dAge = record.dHC = record.dHeight = record.dWeight = record.dPercentile = -1.0;
    record.dTestDate = 0.0;
    record.nDateStatus = 0;
    return m_data.Add(&record);
}

// An index outside the list gives a null record and is ignored, as in the setters below. Widening
// float to double keeps -1 exact, so the missing marker still compares equal later.
void CCDCChartsDrawingObj::SetAge(int i, float months)
{
    if (_TAGQWCommentdata *d = Data(i))
        d->dAge = double(months);
}

void CCDCChartsDrawingObj::SetHeadCir(int i, float value)
{
    if (_TAGQWCommentdata *d = Data(i))
        d->dHC = double(value);
}

void CCDCChartsDrawingObj::SetHeight(int i, float value)
{
    if (_TAGQWCommentdata *d = Data(i))
        d->dHeight = double(value);
}

void CCDCChartsDrawingObj::SetWeight(int i, float value)
{
    if (_TAGQWCommentdata *d = Data(i))
        d->dWeight = double(value);
}

void CCDCChartsDrawingObj::SetTestDate(int i, double date)
{
    if (_TAGQWCommentdata *d = Data(i)) {
        d->dTestDate = date;
        d->nDateStatus = 0;
    }
}

void CCDCChartsDrawingObj::RemoveAllCommData()
{
    m_data.RemoveAll();
}

void CCDCChartsDrawingObj::SetGender(int gender)
{
    // Both colours are stored along with the gender, so a change of gender has to go through here
    // to keep the three in step.
    m_gender = gender;
    const bool male = gender == 1;
    m_lineColor = male ? kMaleLineColor : kFemaleLineColor;
    m_lightLineColor = male ? kMaleLightLineColor : kFemaleLightLineColor;
}

// ------------------------------------------------------------------ geometry and styles

CQWFont CCDCChartsDrawingObj::GetLabelFont(const CQWRect &r, bool bold, double scale, bool vertical, int minHeight)
{
    // A width of 400 at scale 1.2 gives 9.6, cut to 9 and then raised to a minHeight of 10. The
    // limit of 18 is applied last, so it also wins over a larger minHeight.
    int height = QWTrunc((vertical ? r.Height() : r.Width()) * scale / 50);
    if (height < minHeight)
        height = minHeight;
    if (height > 18)
        height = 18;
    CQWFont font;
    font.face = QStringLiteral("Arial");
    font.height = height;
    font.weight = bold ? 700 : 400;
    font.escapement = vertical ? 900 : 0;
    return font;
}

CQWPen CCDCChartsDrawingObj::GetPen(int kind) const
{
    return CQWPen::SolidPen(kind == 2 ? m_lightLineColor : m_lineColor, 1);
}

void CCDCChartsDrawingObj::DrawP2P(QPoint &last, const QPoint &next, CQWDraw &dc, bool draw)
{
    if (draw)
        dc.Line(last, next);
    // Moves on even when nothing is drawn, so a caller can set a start point or leave a gap in a
    // curve.
    last = next;
}

CQWRect CCDCChartsDrawingObj::PlotRectOf(const CQWRect &drawing)
{
    // For a 600 x 400 drawing both margins are raised to 30: the sides move in by 37, the top by
    // 10 and the bottom by 30, leaving a plot of 526 x 360. The floor of 30 means a very small
    // drawing can give a plot whose right edge lies left of its left edge.
    const int m = ClampMargin(drawing.Width() / 20);
    const int v = ClampMargin(drawing.Height() / 20);
    return CQWRect(drawing.left + 5 * m / 4, drawing.top + v / 3, drawing.right - 5 * m / 4, drawing.bottom - v);
}

int CCDCChartsDrawingObj::GetPointRadius(const CQWRect &plot)
{
    return plot.Width() > 400 ? 4 : 2;
}

int CCDCChartsDrawingObj::GetTickLength(const CQWRect &plot)
{
    if (plot.Height() < 150)
        return 1;
    return plot.Height() < 250 ? 2 : 3;
}

bool CCDCChartsDrawingObj::GetValueFromStr(QString &line, double &value)
{
    return CGrowthChartObj::GetValueFromStr(line, value) != 0;
}

// ------------------------------------------------------------------ labels

QString CCDCChartsDrawingObj::PercentLabelText(double value, double length, double ageMonths, int kind) const
{
    if (!m_showPercentile)
        return {};
    double result = value;
    // The two value kinds skip the table and need no calculator: 97.256 is written as 97.26, or as
    // 97 for the whole-number kind.
    if (kind != kLabelValue && kind != kLabelWholeValue) {
        const auto source = std::find_if(std::begin(kPercentileSources), std::end(kPercentileSources),
                                         [kind](const PercentileSource &s) { return s.kind == kind; });
        if (source == std::end(kPercentileSources) || !m_calculator)
            return {};
        // Sex is passed as 1 or 2, with any gender other than 1 counted as 2, the same split
        // SetGender uses for the colours.
        result = source->percentile(*m_calculator, value, length, ageMonths, m_gender == 1 ? 1 : 2);
    }
    // -1 is both the calculators' "no percentile" and the missing measurement; a value that
    // is not a number has no text either.
    if (result == -1.0 || !std::isfinite(result))
        return {};
    if (kind == kLabelWholeValue)
        return QString::number(QWTrunc(result));
    return QString::number(result, 'f', 2);
}

void CCDCChartsDrawingObj::DrawPercentLabel(CQWDraw &dc, const QPoint &pt, double value, double length,
                                            double ageMonths, int kind) const
{
    const QString text = PercentLabelText(value, length, ageMonths, kind);
    if (text.isEmpty())
        return;
    CQWStateGuard guard(dc);
    // The font must be selected before the text is measured, or the box would be sized for another
    // font.
    dc.SelectFont(GetLabelFont(m_drawRect, false, 1.2, false, 10));
    dc.SetTextColor(QW_BLACK);
    const QSize extent = dc.GetTextExtent(text);
    // With a text height of 12 the box runs from 18 to 6 pixels above the point, which keeps the
    // label clear of the dot.
    const int top = pt.y() - 3 * extent.height() / 2;
    dc.DrawText(text, CQWRect(pt.x(), top, pt.x() + extent.width(), top + extent.height()), QW_DT_CENTER);
}

int CCDCChartsDrawingObj::DrawTitle(CQWDraw &dc, const CQWRect &r, const QString &text) const
{
    CQWStateGuard guard(dc);
    dc.SelectFont(GetLabelFont(r, true, 1.7, false, 12));
    const int cy = dc.GetTextExtent(text).height();
    dc.DrawText(text, CQWRect(r.left, r.top, r.right, r.top + 2 * cy), QW_DT_LEFT | QW_DT_TOP);
    // DrawFramed doubles this: a text 16 high returns 10 and moves the frame down by 20, 4 pixels
    // below the title.
    return cy / 2 + 2;
}

int CCDCChartsDrawingObj::DrawLabel(CQWDraw &dc, const QPoint &pt, const QString &text) const
{
    const QSize extent = dc.GetTextExtent(text);
    return dc.DrawText(text,
                       CQWRect(pt.x() - extent.width(), pt.y() - extent.height() / 2, pt.x(),
                               pt.y() + extent.height() / 2),
                       QW_DT_VCENTER);
}

// ------------------------------------------------------------------ the drawing road

void CCDCChartsDrawingObj::DrawFramed(CQWDraw &dc, const CQWRect &r, const QString &title, const PlotSteps &steps)
{
    // Stored first because GetPlotRect on the next line works from it.
    m_drawRect = r;
    CQWRect plot = GetPlotRect();
    CQWStateGuard guard(dc);
    dc.SelectPen(GetPen(2));
    dc.SetTextColor(m_lineColor);
    // The title's own guard puts its bold font back, while the light pen and line colour chosen
    // above stay selected for the frame and are still in force when the steps begin.
    plot.top += 2 * DrawTitle(dc, plot, title);
    const QPoint frame[] = {{plot.left, plot.top}, {plot.right, plot.top}, {plot.right, plot.bottom},
                            {plot.left, plot.bottom}, {plot.left, plot.top}};
    dc.Polyline(frame, 5);
    // An empty function is allowed and leaves just the title and frame.
    if (steps)
        steps(dc, plot);
}

void CCDCChartsDrawingObj::DrawMeasurementPoint(CQWDraw &dc, const CQWRect &plot, QPoint pt, int radius, double value,
                                                double length, double ageMonths, int labelKind) const
{
    // A measurement outside the axes is drawn on the plot's edge, yet its label still shows the
    // true value. std::clamp needs its lower bound not above its upper one, so the max covers a
    // plot turned inside out by a tiny drawing or a tall title.
    pt.setX(std::clamp(pt.x(), plot.left, std::max(plot.left, plot.right)));
    pt.setY(std::clamp(pt.y(), plot.top, std::max(plot.top, plot.bottom)));
    CQWStateGuard guard(dc);
    dc.SelectPen(CQWPen::SolidPen(QW_BLACK, 1));
    dc.SelectBrush(CQWBrush::SolidBrush(QW_BLACK));
    dc.Ellipse(CQWRect(pt.x() - radius, pt.y() - radius, pt.x() + radius, pt.y() + radius));
    DrawPercentLabel(dc, pt, value, length, ageMonths, labelKind);
}
