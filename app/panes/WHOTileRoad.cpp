/*
 * Turns the numbers of a tile description into a frame, grid lines, labels and captions. The grid
 * and axis routines divide the plot into equal steps, draw what the description asks for at each
 * step and hand the pitch back, which the caller needs for its further drawing. Nothing is kept
 * between calls, and changes of pen and font stay under state guards.
 */
#include "panes/WHOTileRoad.h"

#include "QWScale.h"

#include <cmath>

int CWHOTileGrid::Rows(long sex) const
{
    // Rounded, not cut: a divisor of 58.99999999999999 has to give 59 rows, or the bottom row
    // would be lost.
    return int(std::lround(PitchDivisor(sex)));
}

double CWHOTileGrid::PitchDivisor(long sex) const
{
    const CWHOTileGridSex &g = For(sex);
    return (g.top - g.bottom) / unit;
}

int CWHOTileGrid::LabelValue(long sex, int k) const
{
    // In the BMI grid row 2 is 21.4 - 0.4 = 21. Row 3, 20.8, would also round to 21, so labels
    // belong only on rows with whole values.
    return int(std::lround(For(sex).top - k * unit));
}

int CWHOTileAxis::NumberAt(int unit) const
{
    // With origin 5 and a quarter year per unit, unit 4 is 6 years.
    return int(std::lround(origin + unit * perUnit));
}

QString CWHOTileRoad::PaddedNumber(int n)
{
    return QLatin1Char(' ') + QString::number(n) + QLatin1Char(' ');
}

namespace {
// The text centred on x in a box of its own size whose top is `top`.
void CentredAt(CQWDraw &dc, int x, int top, const QString &text)
{
    const QSize e = dc.GetTextExtent(text);
    // Text 15 pixels wide at x = 100 runs from 93 to 108; the odd pixel falls to the right.
    const int left = x - e.width() / 2;
    dc.DrawText(text, CQWRect(left, top, left + e.width(), top + e.height()), QW_DT_CENTER);
}
} // namespace

void CWHOTileRoad::DrawValueGrid(CQWDraw &dc, const CQWPen &pen, const CQWFont &labelFont, const CQWFont &titleFont,
                                 const CWHOTileGrid &grid, long sex, const CQWRect &area, const CQWRect &plot,
                                 double &rowPitch)
{
    CQWStateGuard guard(dc);
    dc.SelectPen(pen);
    dc.SelectFont(labelFont);
    dc.MoveTo(plot.left, plot.bottom);
    dc.LineTo(plot.right, plot.bottom);
    dc.LineTo(plot.right, plot.top);
    dc.LineTo(plot.left, plot.top);
    dc.LineTo(plot.left, plot.bottom);

    const CWHOTileGridSex &g = grid.For(sex);
    const int rows = grid.Rows(sex);
    // The pitch uses the unrounded divisor, while the loop below counts whole rows.
    rowPitch = plot.Height() / grid.PitchDivisor(sex);
    const CQWSteps steps(plot.top, rowPitch, rows);
    // One label's width places the whole column, so that the labels line up; a label above
    // that row keeps its own width.
    const int w = dc.GetTextExtent(QString::number(grid.LabelValue(sex, g.widthRow))).width();
    for (int k = 0; k <= rows; ++k) {
        const int y = steps.At(k);
        if (g.lines.Has(k))
            dc.Line(QPoint(plot.left, y), QPoint(plot.right, y));
        if (g.labels.Has(k)) {
            const QString text = QString::number(grid.LabelValue(sex, k));
            const QSize e = dc.GetTextExtent(text);
            // For boys' arm circumference the width row is 2: "20" on row 0 uses its own width,
            // and from "19" on row 2 downwards all share one.
            const int width = k < g.widthRow ? e.width() : w;
            const int gap = grid.gap >= 0 ? grid.gap : width / 4;
            const int top = y - e.height() / 2;
            const int bottom = y + e.height() / 2;
            // Both columns are aligned left, so a shorter number starts level with the wider ones.
            dc.DrawText(text, CQWRect(plot.left - gap - width, top, plot.left - gap, bottom), QW_DT_LEFT | QW_DT_TOP);
            dc.DrawText(text, CQWRect(plot.right + gap, top, plot.right + gap + width, bottom), QW_DT_LEFT | QW_DT_TOP);
        }
        if (k == g.titleRow) {
            // Reads upwards, centred on the row and in the band between the tile's left edge
            // and the labels.
            CQWStateGuard title(dc);
            dc.SelectFont(titleFont);
            const QSize e = dc.GetTextExtent(grid.title);
            // With factor 3 and a label width of 14, the band ends 21 pixels left of the plot.
            const int band = plot.left - (grid.titleHalfWidths * w) / 2 - area.left;
            // The text is turned, so its measured height is centred across the band, and its width
            // runs up the page from half a width below the row.
            dc.TextOut(area.left + (band / 2 - e.height() / 2), y + e.width() / 2, grid.title);
        }
    }
}

void CWHOTileRoad::DrawAxis(CQWDraw &dc, const CQWPen &pen, const CQWFont &labelFont, const CQWFont &captionFont,
                            const CWHOTileAxis &axis, const CQWRect &area, const CQWRect &plot, double &columnPitch)
{
    CQWStateGuard guard(dc);
    dc.SelectPen(pen);
    dc.SelectFont(labelFont);
    // Dividing as double keeps the fraction: 300 pixels over 74 units is 4.05, where a pitch of 4
    // would end 4 pixels short of the right edge.
    columnPitch = plot.Width() / double(axis.units);
    const CQWSteps steps(plot.left, columnPitch, axis.units);
    const int top = plot.bottom + axis.labelTop;
    switch (axis.leftEdge) {
    case CWHOTileAxis::LeftEdge::PaddedMonth: {
        // The edge number is drawn apart from the loop, since the labels of such an axis begin
        // later, at unit 6 (9 months) on the one from 3 months.
        CentredAt(dc, plot.left, top, PaddedNumber(axis.NumberAt(0)));
        const QString month = QStringLiteral("month");
        dc.DrawText(month, CQWRect(area.left, top, plot.left, top + dc.GetTextExtent(month).height()), QW_DT_CENTER);
        break;
    }
    case CWHOTileAxis::LeftEdge::Plain:
        CentredAt(dc, plot.left, top, QString::number(axis.NumberAt(0)));
        break;
    case CWHOTileAxis::LeftEdge::None:
        break;
    }
    for (int j = 0; j <= axis.units; ++j) {
        const int x = steps.At(j);
        if (axis.lines.Has(j)) {
            if (axis.ticks)
                dc.Line(QPoint(x, plot.bottom), QPoint(x, plot.bottom - 3));
            else
                dc.Line(QPoint(x, plot.top), QPoint(x, plot.bottom));
        }
        if (axis.labels.Has(j))
            CentredAt(dc, x, top, PaddedNumber(axis.NumberAt(j)));
        // The caption hangs on its unit alone, whether or not that unit has a line or label.
        if (j == axis.captionUnit) {
            CQWStateGuard caption(dc);
            dc.SelectFont(captionFont);
            // The caption's top lies halfway down the margin: with the plot ending at 200 and the
            // area at 240, at 220.
            CentredAt(dc, x, plot.bottom + (area.bottom - plot.bottom) / 2, axis.caption);
        }
    }
}

void CWHOTileRoad::DrawCurveLabel(CQWDraw &dc, const CQWFont &font, const QPoint &point, const QString &text)
{
    CQWStateGuard guard(dc);
    dc.SelectFont(font);
    const QSize e = dc.GetTextExtent(text);
    // The box is built around the point in both directions, so the label covers the spot instead
    // of standing beside it.
    const int left = point.x() - e.width() / 2;
    dc.DrawText(text, CQWRect(left, point.y() - e.height() / 2, left + e.width(), point.y() + e.height() / 2),
                QW_DT_VCENTER);
}
