/*
 * Draws the ages at which six motor milestones are reached as horizontal bars over an age axis in
 * months, with the person's own ages as dotted lines. The six ages live in a fixed array where -1
 * means not set. DrawHoriLabel does most of the work: row by row it paints the bar, the percentile
 * boxes, the marker and the name. It also yields the row height, which the age axis needs for its
 * ticks, so it has to run before DrawVertLabel.
 */
#include "WHOGrowthChartMMObj.h"

#include "QWScale.h"
#include "WHOMotorMilestones.h"

#include <algorithm>

namespace {

// The age axis: 2.75 to 21.25 months across the plot, in 74 columns of a quarter month; the
// plot is 13 rows high, a milestone on every other row line from the first.
const CQWAxisDesc kAgeAxis{.x0 = 2.75, .xSpan = 18.5, .xClamp = 21.25};
// 18.5 months / 0.25 = 74, so the first column line falls on 2.75 + 0.25 = 3 months.
constexpr int kQuarterColumns = 74;
constexpr int kFirstMonth = 3;  // the month of the first tick, a column in
// The last step lands on 2.75 + 73 * 0.25 = 21 months, one column before the right edge.
constexpr int kTicks = 73;      // quarter-month steps walked, to 21 months
constexpr int kRows = 13;
constexpr int kMilestoneRows = 6;

constexpr COLORREF kBarColour = QWRgb(129, 0, 130);

struct BoxColour
{
    int percentile;
    COLORREF colour;
};
// Percentiles equally far from the median share a colour, such as 3 and 97.
constexpr BoxColour kBoxColours[] = {
    {1, QWRgb(255, 0, 0)},       {99, QWRgb(255, 0, 0)},     {3, QWRgb(255, 129, 0)},
    {97, QWRgb(255, 129, 0)},    {5, QWRgb(255, 129, 129)},  {95, QWRgb(255, 129, 129)},
    {10, QWRgb(129, 129, 255)},  {90, QWRgb(129, 129, 255)}, {25, QWRgb(0, 255, 255)},
    {75, QWRgb(0, 255, 255)},    {50, QWRgb(0, 0, 255)},
};

const unsigned kCentred = QW_DT_CENTER | QW_DT_SINGLELINE | QW_DT_NOCLIP;

void FramePlot(CQWDraw& dc, const CQWRect& r)
{
    dc.MoveTo(r.left, r.bottom);
    dc.LineTo(r.right, r.bottom);
    dc.LineTo(r.right, r.top);
    dc.LineTo(r.left, r.top);
    dc.LineTo(r.left, r.bottom);
}

} // namespace

CWHOGrowthChartMMObj::CWHOGrowthChartMMObj()
{
    // -1 stands for an age not entered, and DrawMMMarkers draws nothing for it.
    std::fill(std::begin(m_milestones), std::end(m_milestones), -1.0f);
}

CWHOGrowthChartMMObj::~CWHOGrowthChartMMObj() = default;

// ------------------------------------------------------------------ the six ages

void CWHOGrowthChartMMObj::RemoveAllCommData()
{
    std::fill(std::begin(m_milestones), std::end(m_milestones), -1.0f);
}

float CWHOGrowthChartMMObj::GetMatorMilestone(long milestone) const
{
    // An index out of range reads as not set, so a caller cannot tell it from an empty milestone.
    return milestone >= 0 && milestone < MilestoneCount ? m_milestones[milestone] : -1.0f;
}

void CWHOGrowthChartMMObj::SetMatorMilestone(long milestone, float ageMonths)
{
    // An index out of range is ignored without notice.
    if (milestone >= 0 && milestone < MilestoneCount)
        m_milestones[milestone] = ageMonths;
}

// ------------------------------------------------------------------ names, colours, mapping

QString CWHOGrowthChartMMObj::GetPercLabel(int milestone)
{
    switch (milestone) {
    case SittingWithoutSupport: return QStringLiteral("Sitting without support");
    case StandingWithAssistance: return QStringLiteral("Standing with assistance");
    case HandsAndKneesCrawling: return QStringLiteral("Hands-&-knees crawling");
    case WalkingWithAssistance: return QStringLiteral("Walking with assistance");
    case StandingAlone: return QStringLiteral("Standing alone");
    case WalkingAlone: return QStringLiteral("Walking alone");
    }
    return QStringLiteral("MM");
}

COLORREF CWHOGrowthChartMMObj::GetPercColor(int percentile)
{
    for (const BoxColour& c : kBoxColours)
        if (c.percentile == percentile)
            return c.colour;
    // A percentile missing from the table is drawn black.
    return QW_BLACK;
}

void CWHOGrowthChartMMObj::GetCoordinator(QPoint& point, double ageMonths, double, const CQWRect& plot, int) const
{
    // Only the x of the mapping is used; y is the plot's top whatever value is passed, and callers
    // take their y from the row line.
    point = QPoint(plot.left + QWMapOffset(kAgeAxis, ageMonths, kAgeAxis.yTop, plot).x(), plot.top);
}

int CWHOGrowthChartMMObj::RowLine(const CQWRect& plot, double rowHeight, int row)
{
    return CQWSteps(plot.top, rowHeight, 2 * row + 1).At(2 * row + 1);
}

// ------------------------------------------------------------------ drawing

void CWHOGrowthChartMMObj::DrawGrowthChart(CQWDraw& dc, const CQWRect& r)
{
    const CQWChartStyle style =
        OpenPage(dc, r, QStringLiteral("Windows of achievement for \nsix gross motor milestones Reference"));
    m_layout.pointSize = GetDataSize(m_layout.page);
    DrawBackGround(dc, style, m_layout.page, m_layout.plot);
    double rowHeight = 0;
    // Fills rowHeight, which is 0 until then; called the other way round, DrawVertLabel would draw
    // ticks of no length.
    DrawHoriLabel(dc, style, m_layout.page, m_layout.plot, rowHeight);
    m_layout.rowPitch = rowHeight;
    double unit = 0;
    DrawVertLabel(dc, style, m_layout.page, m_layout.plot, unit, rowHeight);
    m_layout.columnWidth = unit;
}

void CWHOGrowthChartMMObj::DrawHoriLabel(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page,
                                         const CQWRect& plot, double& rowHeight) const
{
    CQWStateGuard guard(dc);
    const CQWPen light = CQWPen::SolidPen(style.lightLineColor);
    dc.SelectPen(light);
    CQWFont font;
    GetBigLabelFont(page, font, 1, 1.0, 0, 10);
    dc.SelectFont(font);
    dc.SetTextColor(QW_WHITE);
    dc.SetBkMode(QW_TRANSPARENT);
    FramePlot(dc, plot);

    rowHeight = plot.Height() / double(kRows);
    for (int row = 0; row < kMilestoneRows; ++row) {
        const int y = RowLine(plot, rowHeight, row);
        const int milestone = MilestoneOfRow(row);
        dc.SelectPen(light);
        dc.Line(QPoint(plot.left, y), QPoint(plot.right, y));
        // The order of painting matters: the bar fills the whole row height, the percentile boxes
        // then cover parts of its lower half, and the name is written on the upper half.
        const CQWRect bar = DrawBigPercentileBox(dc, plot, y, rowHeight, milestone);
        for (int p : ngwho::kMotorPercentiles)
            DrawPercentileBox(dc, plot, y, rowHeight, milestone, p);
        DrawMMMarkers(dc, plot, y, rowHeight, milestone);
        {
            CQWStateGuard name(dc);
            dc.SetTextColor(QW_BLACK);
            const int h = dc.GetTextHeight();
            // Centres the name in the upper half of the bar: with y 100, a row height of 40 and
            // text 12 high, the half starts at 80 and the text at 84.
            const int top = QWTrunc(y - rowHeight / 2 + (rowHeight / 2 - h) / 2);
            dc.DrawText(GetPercLabel(milestone), CQWRect(bar.left, top, bar.right, top + h), kCentred);
        }
        if (row == 3) {
            // the caption, turned, centred on the fourth milestone row in the left band
            CQWStateGuard caption(dc);
            CQWFont turned;
            GetBigLabelFont(page, turned, 1, 2.0, 1, 10);
            dc.SelectFont(turned);
            const QString text = QStringLiteral("Motor milestone");
            const QSize e = dc.GetTextExtent(text);
            // Turned text swaps its extents, so height is used across the band and width along the
            // page.
            dc.TextOut(page.left + (plot.left - page.left) / 2 - e.height() / 2, y + e.width() / 2, text);
        }
    }
}

CQWRect CWHOGrowthChartMMObj::DrawBigPercentileBox(CQWDraw& dc, const CQWRect& plot, int y, double rowHeight,
                                                  int milestone) const
{
    // The bar runs from the estimate of the 1st percentile to that of the 99th, so both must
    // exist; otherwise nothing is filled and the returned rectangle is empty.
    const ngwho::MotorWindow* first = ngwho::MotorMilestoneWindow(1, milestone);
    const ngwho::MotorWindow* last = ngwho::MotorMilestoneWindow(99, milestone);
    if (!first || !last)
        return CQWRect();
    QPoint from, to;
    GetCoordinator(from, first->estimate, 0, plot);
    GetCoordinator(to, last->estimate, 0, plot);
    const CQWRect bar(from.x(), QWTrunc(y - rowHeight / 2), to.x(), QWTrunc(y + rowHeight / 2));
    dc.FillRect(bar, kBarColour);
    return bar;
}

void CWHOGrowthChartMMObj::DrawPercentileBox(CQWDraw& dc, const CQWRect& plot, int y, double rowHeight,
                                             int milestone, int percentile) const
{
    const ngwho::MotorWindow* w = ngwho::MotorMilestoneWindow(percentile, milestone);
    if (!w)
        return;
    QPoint lower, estimate, upper;
    GetCoordinator(lower, w->lower, 0, plot);
    GetCoordinator(estimate, w->estimate, 0, plot);
    GetCoordinator(upper, w->upper, 0, plot);
    // The box spans lower to upper in the lower half of the row. Where boxes overlap, the one
    // drawn later covers the earlier.
    const CQWRect box(lower.x(), y, upper.x(), QWTrunc(y + rowHeight / 2));
    dc.FillRect(box, GetPercColor(percentile));

    CQWStateGuard guard(dc);
    dc.SelectPen(CQWPen::SolidPen(QW_BLACK));
    CQWFont font;
    GetBigLabelFont(plot, font, 1, 1.2, 0, 10);
    dc.SelectFont(font);
    dc.SetTextColor(QW_BLACK);
    const QString text = QString::number(percentile);
    const QSize e = dc.GetTextExtent(text);
    const int x = estimate.x();
    // The figure starts a quarter of its height below the bar, in the free row, and a short line
    // at the estimate fills that gap.
    const int b = QWTrunc(y + rowHeight / 2 + e.height() / 4.0);
    dc.Line(QPoint(x, box.bottom), QPoint(x, b));
    const int left = x - e.width() / 2;
    dc.DrawText(text, CQWRect(left, b, left + e.width(), b + e.height()), kCentred);
    // The word is written once per row, after the rightmost figure. It starts one word width to
    // the right of that figure's left edge.
    if (percentile == 99) {
        const QString word = QStringLiteral("Percentile");
        const int width = dc.GetTextExtent(word).width();
        dc.DrawText(word, CQWRect(left + width, b, left + 2 * width, b + e.height()), kCentred);
    }
}

void CWHOGrowthChartMMObj::DrawMMMarkers(CQWDraw& dc, const CQWRect& plot, int y, double rowHeight,
                                         int milestone) const
{
    const float age = GetMatorMilestone(milestone);
    // Skips ages not set, zero and NaN alike.
    if (!(age > 0))
        return;
    QPoint p;
    GetCoordinator(p, age, 0, plot);
    CQWStateGuard guard(dc);
    dc.SelectPen(CQWPen{QW_BLACK, 1, CQWPen::Dot});
    // Runs from the bottom of the milestone's bar down to the age axis, so the age can be read off
    // there, and crosses the rows in between.
    dc.Line(QPoint(p.x(), QWTrunc(y + rowHeight / 2)), QPoint(p.x(), plot.bottom));
}

void CWHOGrowthChartMMObj::DrawVertLabel(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page,
                                         const CQWRect& plot, double& unit, double rowHeight) const
{
    {
        // The inner block ends the guard before the source line is drawn, so the axis font, pen
        // and colours do not carry over to it.
        CQWStateGuard guard(dc);
        dc.SelectPen(CQWPen::SolidPen(style.lightLineColor));
        const CQWFont a = AxisFont(page, 1.0);
        dc.SelectFont(a);
        dc.SetTextColor(QW_WHITE);
        dc.SetBkMode(QW_TRANSPARENT);
        unit = plot.Width() / double(kQuarterColumns);
        const CQWSteps columns(plot.left, unit, kTicks);
        // Ticks and labels scale with the rows: at a row height of 40 the tick is 10 long and the
        // month starts 15 below the plot.
        const int tick = QWTrunc(rowHeight / 4);
        const int labelTop = plot.bottom + QWTrunc(rowHeight * 3 / 8);
        // Four quarter-month columns make a month: i = 0 is column 1 and month 3, i = 72 is column
        // 73 and month 21.
        for (int i = 0; i < kTicks; i += 4) {
            const int x = columns.At(i + 1);
            dc.Line(QPoint(x, plot.bottom), QPoint(x, plot.bottom + tick));
            const QString month = PaddedNumber(kFirstMonth + i / 4);
            const QSize e = dc.GetTextExtent(month);
            dc.DrawText(month, CQWRect(x - e.width() / 2, labelTop, x - e.width() / 2 + e.width(), labelTop + e.height()),
                        kCentred);
            // i = 36 is month 3 + 9 = 12, the tenth of the 19 ticks, so the caption is placed at
            // the middle of the axis.
            if (i == 36) {
                CQWStateGuard caption(dc);
                dc.SelectFont(AxisFont(page, 2.0));
                DrawAxisLabel(dc, page, plot, x, AxisRow::Caption, QStringLiteral("Age in months"));
            }
        }
    }
    DrawSourceLine(dc, page);
}

// Left empty because the person's ages are already drawn row by row by DrawMMMarkers, called from
// DrawHoriLabel.
void CWHOGrowthChartMMObj::DrawMMData(CQWDraw&, const CQWRect&, const CQWRect&, double) const {}
