/*
 * Draws blood pressure by age on one grid that carries two scales, 0 to 200 mmHg on the left and 0
 * to 100 percent on the right. A reading is kept in a record's weight field and its percentile in
 * dHC, where -1 means not scored. Drawing the data brings the percentiles up to date, then puts a
 * circle at the pressure and a square at the percentile. m_BPType picks the captions and the
 * scoring call, m_testType the age span. m_computed remembers which percentiles were stored here,
 * so that a caller's own figures are left alone.
 */
#include "BPGrowthChartObj.h"

#include "CalculateObj.h"
#include "QWScale.h"
#include "WHOAxisParts.h"
#include "WHOCalculateObj.h"

#include <algorithm>

namespace {

// The two age spans of the chart: test type 0 (adults) and 1 (children). One column per year;
// the major lines every majorEvery columns carry the year firstYear + column.
struct AgeSpan
{
    double fromMonths;
    double toMonths;
    int columns;
    int firstYear;
    int majorEvery;
    const char* title;
};
// Columns must equal the span in years: (960 - 216) / 12 = 62 and 216 / 12 = 18. The last adult
// major line is column 60, labelled 18 + 60 = 78, so the right edge at 80 has no label.
constexpr AgeSpan kSpans[2] = {
    {216, 960, 62, 18, 5, "18 to 80 years"},
    {0, 216, 18, 0, 2, "Birth to 18 years"},
};

const AgeSpan& SpanOf(int testType)
{
    // A test type other than 0 falls to the children's span, so the index stays inside the table.
    return kSpans[testType == 0 ? 0 : 1];
}

// The value scales: 200 rows of 1 mmHg; the pressure and the percentile labelled every 20 rows.
constexpr double kTopPressure = 200;
constexpr double kTopPercentile = 100;
// One row is 1 mmHg or half a percentile, so row 80 stands for 120 mmHg and for the 60th
// percentile.
constexpr int kPressureRows = 200;
constexpr int kLabelEvery = 20;
// One row below the middle of the 200; being odd, it has neither a tick nor a label of its own.
constexpr int kCaptionRow = 101;
// The percentiles are scored with the WHO tables up to this age (months), with the CDC's after.
constexpr double kLastWHOMonth = 24;

const unsigned kCentred = QW_DT_CENTER | QW_DT_SINGLELINE | QW_DT_NOCLIP;

} // namespace

CBPGrowthChartObj::CBPGrowthChartObj() = default;
CBPGrowthChartObj::~CBPGrowthChartObj() = default;

void CBPGrowthChartObj::SetType(int id)
{
    CWHOGrowthChartObj::SetType(id);
    // Only id 31 selects systolic; every other id gives a diastolic chart.
    m_BPType = id == 31 ? 1 : 0;
}

void CBPGrowthChartObj::SetSystolicBP(long n, float mmHg)
{
    // Both kinds of pressure share the weight field, so a record holds one of them, and setting
    // the other overwrites it.
    SetWeight(n, mmHg);
}

void CBPGrowthChartObj::SetDiastolicBP(long n, float mmHg)
{
    SetWeight(n, mmHg);
}

float CBPGrowthChartObj::GetSystolicBP(long n) const
{
    return GetWeight(n);
}

float CBPGrowthChartObj::GetDiastolicBP(long n) const
{
    return GetWeight(n);
}

void CBPGrowthChartObj::RemoveAllCommData()
{
    CWHOGrowthChartObj::RemoveAllCommData();
    // The entries are matched by record address, so they go together with the records; a later
    // record at a reused address could otherwise match an old entry.
    m_computed.clear();
}

QString CBPGrowthChartObj::TitleText() const
{
    return (m_BPType == 1 ? QStringLiteral("Systolic") : QStringLiteral("Diastolic")) +
           QStringLiteral(" BP-for-age ") + (m_sex == 1 ? QStringLiteral("BOYS") : QStringLiteral("GIRLS")) +
           QLatin1Char('\n') + QString::fromLatin1(SpanOf(m_testType).title) + QStringLiteral(" (percentiles)");
}

// ------------------------------------------------------------------ mapping

void CBPGrowthChartObj::GetCoordinator(QPoint& point, double ageMonths, double value, const CQWRect& r,
                                       int flag) const
{
    const AgeSpan& span = SpanOf(m_testType);
    // With flag 1 the value is a pressure, with any other flag a percentile. Both scales end at 0
    // on the bottom edge, so 120 mmHg and the 60th percentile get the same height.
    const double top = flag == 1 ? kTopPressure : kTopPercentile;
    const CQWAxisDesc axis{.x0 = span.fromMonths,
                           .xSpan = span.toMonths - span.fromMonths,
                           .xClamp = span.toMonths,
                           .yTop = top,
                           .ySpan = top,
                           .holdValue = true};
    // The clamp puts an adult of 1000 months at 960, on the right edge; the percentile is still
    // scored with the true age.
    const double age = std::clamp(ageMonths, span.fromMonths, span.toMonths);
    point = QPoint(r.left, r.top) + QWMapOffset(axis, age, value, r);
}

int CBPGrowthChartObj::GetTickLength(const CQWRect& plot)
{
    const int h = plot.Height();
    return h < 150 ? 1 : h < 250 ? 2 : 3;
}

bool CBPGrowthChartObj::InSpan(const _TAGQWCommentdata& d) const
{
    // Written as a negation so that NaN is turned away along with zero and negative values.
    if (!(d.dWeight > 0))
        return false;
    const AgeSpan& span = SpanOf(m_testType);
    // adults: every age from 18 years on (older ones stand on the right edge)
    return m_testType == 0 ? d.dAge >= span.fromMonths : d.dAge >= span.fromMonths && d.dAge <= span.toMonths;
}

const CZPCalculatorBase* CBPGrowthChartObj::CalculatorFor(double ageMonths) const
{
    // Exactly 24 months still goes to the WHO calculator. The result may be null, which
    // UpdatePercentiles checks for.
    if (ageMonths > kLastWHOMonth)
        return m_calc;
    return m_whoCalc;
}

// ------------------------------------------------------------------ drawing

void CBPGrowthChartObj::DrawGrowthChart(CQWDraw& dc, const CQWRect& r)
{
    const CQWChartStyle style = OpenPage(dc, r, TitleText());
    m_layout.pointSize = GetDataSize(m_layout.plot);
    DrawBackGround(dc, style, m_layout.page, m_layout.plot);
    DrawHoriLabel(dc, style, m_layout.plot);
    DrawVertLabel(dc, style, m_layout.plot);
    // The data goes last so that its marks lie over the grid lines.
    DrawBPData(dc, style, m_layout.page, m_layout.plot);
}

void CBPGrowthChartObj::DrawHoriLabel(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& plot) const
{
    // AxisFrame changes pen, background mode and text colour without restoring them, so the guard
    // has to be in place first.
    CQWStateGuard guard(dc);
    const qwwho::AxisFrame frame(dc, style, false);
    CQWFont font;
    GetBigLabelFont(plot, font, 1, 1.5, 0, 10);
    dc.SelectFont(font);
    const int tick = GetTickLength(plot);
    const CQWSteps rows(plot.top, plot.Height() / double(kPressureRows), kPressureRows);
    // The width of a three-digit label is the unit for all horizontal distances here: labels stand
    // a quarter of it off the plot, captions one and a half times.
    const int w = dc.GetTextExtent(QStringLiteral("180")).width();
    for (int j = 1; j <= kPressureRows; ++j) {
        const int y = rows.At(j);
        if (j % kLabelEvery == 0) {
            dc.Line(QPoint(plot.left, y), QPoint(plot.right, y));
            // Row 20 reads 180 on the left and 90 on the right, row 200 reads 0 on both. The loop
            // starts at 1, so the top line, 200 and 100, stays unlabelled.
            const QString pressure = QString::number(int(kTopPressure) - j);
            const QString percentile = QString::number(int(kTopPercentile) - j / 2);
            const int cy = dc.GetTextHeight();
            const int top = y - cy / 2;
            dc.DrawText(pressure, CQWRect(plot.left - w / 4 - w, top, plot.left - w / 4, top + cy),
                        QW_DT_LEFT | QW_DT_SINGLELINE | QW_DT_NOCLIP);
            const int cx = dc.GetTextExtent(percentile).width();
            dc.DrawText(percentile, CQWRect(plot.right + w / 4, top, plot.right + w / 4 + cx, top + cy),
                        QW_DT_LEFT | QW_DT_SINGLELINE | QW_DT_NOCLIP);
        }
        // Left edge only: a double tick every 10 mmHg, a single one on the other even rows, none
        // on odd rows.
        const int length = j % 10 == 0 ? 2 * tick : j % 2 == 0 ? tick : 0;
        if (length > 0)
            dc.Line(QPoint(plot.left, y), QPoint(plot.left + length, y));
        if (j != kCaptionRow)
            continue;
        CQWStateGuard caption(dc);
        CQWFont turned;
        GetBigLabelFont(plot, turned, 0, 2.0, 1, 10);
        dc.SelectFont(turned);
        const QString left = m_BPType == 1 ? QStringLiteral("Systolic BP (mmHg, Circles)")
                                           : QStringLiteral("Diastolic BP (mmHg, Circles)");
        const QString right = QStringLiteral("Percentile (%, Squares)");
        const QSize l = dc.GetTextExtent(left);
        const QSize r = dc.GetTextExtent(right);
        // The text is turned, so its height counts across the page and its width along it.
        // Starting half the width below the row centres it there; the left caption also backs off
        // by its own height to stay clear of the labels.
        dc.TextOut(plot.left - QWTrunc(1.5 * w) - l.height(), y + l.width() / 2, left);
        dc.TextOut(plot.right + QWTrunc(1.5 * w), y + r.width() / 2, right);
    }
}

void CBPGrowthChartObj::DrawVertLabel(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& plot) const
{
    const AgeSpan& span = SpanOf(m_testType);
    CQWStateGuard guard(dc);
    const qwwho::AxisFrame frame(dc, style, false);
    CQWFont font;
    GetBigLabelFont(plot, font, 1, 1.5, 0, 10);
    dc.SelectFont(font);
    const int tick = GetTickLength(plot);
    const int h = dc.GetTextHeight();
    // Measures with whatever font is selected at the call, so the caption below is centred by its
    // own larger font.
    const auto label = [&](int x, int top, const QString& text) {
        const int cx = dc.GetTextExtent(text).width();
        dc.DrawText(text, CQWRect(x - cx / 2, top, x - cx / 2 + cx, top + dc.GetTextHeight()), kCentred);
    };
    // The loop starts at column 1, so the year at the left edge is written here.
    label(plot.left, plot.bottom + 2, QString::number(span.firstYear));
    const CQWSteps columns(plot.left, plot.Width() / double(span.columns), span.columns);
    for (int d = 1; d <= span.columns; ++d) {
        const int x = columns.At(d);
        if (d % span.majorEvery == 0) {
            dc.Line(QPoint(x, plot.top), QPoint(x, plot.bottom));
            label(x, plot.bottom + 2, QString::number(span.firstYear + d));
        } else {
            dc.Line(QPoint(x, plot.bottom), QPoint(x, plot.bottom - tick));
            dc.Line(QPoint(x, plot.top), QPoint(x, plot.top + tick));
        }
        // True once, one column right of the middle: column 32 for adults (62 / 2 + 1), column 10
        // for children.
        if (d - 1 == span.columns / 2) {
            CQWStateGuard caption(dc);
            CQWFont regular;
            GetBigLabelFont(plot, regular, 0, 2.0, 0, 10);
            dc.SelectFont(regular);
            // h was measured with the year labels' font, so the caption starts 6 below the bottom
            // of a label-high line.
            label(x, plot.bottom + h + 6, QStringLiteral("AGE (YEARS)"));
        }
    }
}

void CBPGrowthChartObj::UpdatePercentiles()
{
    // Rebuilt on every pass from the records now present, so entries of records that are gone drop
    // out.
    std::vector<ComputedPercentile> kept;
    const int sex = m_sex == 1 ? 1 : 2;
    for (int n = 0; n < m_data.GetSize(); ++n) {
        _TAGQWCommentdata* d = m_data.GetAt(n);
        // Holds everything the score depends on, the calculator included, so a record that passes
        // 24 months is scored anew.
        ComputedPercentile now{d, d->dAge, d->dWeight, d->dHeight, sex, m_BPType, CalculatorFor(d->dAge), -1};
        const auto it = std::find_if(m_computed.begin(), m_computed.end(),
                                     [d](const ComputedPercentile& c) { return c.record == d; });
        // A percentile the chart stored stays while its inputs do; one the caller has put in its
        // place is the caller's.
        if (it != m_computed.end() && d->dHC == it->percentile) {
            if (it->SameInputs(now)) {
                kept.push_back(*it);
                continue;
            }
            // The inputs changed under a figure stored here; setting it back to -1 lets the test
            // below score it again.
            d->dHC = -1;
        }
        // Anything but -1 at this point came from the caller and is kept. Setting dHC back to -1
        // asks for a new score.
        if (d->dHC != -1 || !InSpan(*d) || !now.calculator)
            continue;
        // Records hold months, the calculators take years: 120 months is passed as 10.
        const double years = d->dAge / 12;
        const double p = m_BPType == 1 ? now.calculator->GetSBPPercentile(years, d->dWeight, d->dHeight, int(m_sex))
                                       : now.calculator->GetDBPPercentile(years, d->dWeight, d->dHeight, int(m_sex));
        d->dHC = p;
        // A failed score of -1 is not remembered, so it is tried again at the next draw.
        if (p != -1) {
            now.percentile = p;
            kept.push_back(now);
        }
    }
    m_computed = std::move(kept);
}

void CBPGrowthChartObj::DrawBPData(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page,
                                   const CQWRect& plot)
{
    // Has to run before the loop, which reads dHC to place the squares.
    UpdatePercentiles();
    if (m_data.GetSize() == 0)
        return;
    const int s = GetDataSize(plot);
    CQWStateGuard guard(dc);
    dc.SelectPen(CQWPen::SolidPen(style.topColor));
    dc.SelectBrush(CQWBrush::SolidBrush(style.topColor));
    CQWFont font;
    GetBigLabelFont(page, font, 0, 1.0, 0, 10);
    // With joined points each mark is joined to the previous one of its kind.
    const auto join = [&](QPoint& last, bool& started, const QPoint& p) {
        if (!m_joinPoints)
            return;
        if (started)
            dc.Line(last, p);
        last = p;
        started = true;
    };
    QPoint lastCircle, lastSquare;
    bool circles = false, squares = false;
    for (int n = 0; n < m_data.GetSize(); ++n) {
        const _TAGQWCommentdata* d = m_data.GetAt(n);
        if (!InSpan(*d))
            continue;
        QPoint c;
        GetCoordinator(c, d->dAge, d->dWeight, plot, 1);
        dc.Ellipse(CQWRect(c.x() - s, c.y() - s, c.x() + s, c.y() + s));
        join(lastCircle, circles, c);
        // A percentile of -1 or 0 gets no square; the circle has already been drawn.
        if (!(d->dHC > 0))
            continue;
        QPoint q;
        GetCoordinator(q, d->dAge, d->dHC, plot, 0);
        dc.Rectangle(CQWRect(q.x() - s, q.y() - s, q.x() + s, q.y() + s));
        join(lastSquare, squares, q);
        if (!m_showPercentile)
            continue;
        CQWStateGuard text(dc);
        dc.SelectFont(font);
        dc.SetTextColor(QW_BLACK);
        const QString figure = QString::number(d->dHC, 'f', 2);
        const QSize e = dc.GetTextExtent(figure);
        // The figure starts at the mark's centre and ends half a text height above it: with the
        // centre at y 100 and a height of 12 it fills 82 to 94.
        const int bottom = q.y() - e.height() / 2;
        dc.DrawText(figure, CQWRect(q.x(), bottom - e.height(), q.x() + e.width(), bottom), kCentred);
    }
}

// Draws nothing; the captions beside the plot already tell circles from squares.
void CBPGrowthChartObj::DrawLegenBox(CQWDraw&, const CQWRect&) const {}
