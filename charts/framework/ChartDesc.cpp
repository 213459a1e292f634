// The pure half of the drawing road: ticks, band rectangles and value maps as numbers.
#include "QWChartDesc.h"

#include <algorithm>

namespace {

bool RunMatches(QWRun rule, QWRun run)
{
    return rule == QWRun::Both || rule == run;
}

// Step s of a walk from start: downward, or mirrored about start for the upward walk.
int Position(const CQWSteps& steps, int start, int skip, int step, QWRun run)
{
    // The upward position mirrors the downward one, so both walks keep the same pixel distances
    // after rounding: from start 100, a step that lies at 130 going down lies at 70 going up.
    const int down = steps.At(skip + step);
    return run == QWRun::Up ? start - (down - start) : down;
}

} // namespace

// The first rule that fits wins, so narrower rules must stand before broader ones. A step that no
// rule takes gets otherKind. The modulus must not be 0.
CQWTick::Kind QWMarkKind(const std::vector<CQWMarkRule>& rules, CQWTick::Kind otherKind, int step, QWRun run)
{
    for (const CQWMarkRule& r : rules) {
        if (step < r.firstStep || step > r.lastStep || !RunMatches(r.run, run))
            continue;
        if (step % r.modulus == r.remainder)
            return r.kind;
    }
    return otherKind;
}

// With firstStep 2, every 5, firstValue 10 and delta 10, step 12 gives 30 and step 13 gives
// nothing from that rule. An empty string means no label.
QString QWStepLabel(const std::vector<CQWLabelRule>& rules, int step, QWRun run)
{
    for (const CQWLabelRule& r : rules) {
        if (!RunMatches(r.run, run) || step < r.firstStep || step > r.lastStep || (step - r.firstStep) % r.every)
            continue;
        const int value = r.firstValue + (step - r.firstStep) / r.every * r.delta;
        // A value outside the limits does not end the search; a later rule may still label the
        // step.
        if (value >= r.minValue && value <= r.maxValue)
            return QString::number(value);
    }
    return QString();
}

int QWStepPosition(int start, double pitch, int skip, int step, QWRun run)
{
    // The step table has to reach skip + step, the index that Position asks for.
    const CQWSteps steps(start, pitch, skip + step);
    return Position(steps, start, skip, step, run);
}

CQWAxisTicks QWRowTicks(const CQWRowsDesc& rows, int top, double pitch)
{
    const CQWSteps steps(top, pitch, rows.count);
    CQWAxisTicks ticks;
    // Counting starts at 1, so the top edge itself gets no tick. Marks are looked up for the
    // downward run, and rules meant only for the upward run never apply.
    for (int r = 1; r <= rows.count; ++r)
        ticks.push_back(CQWTick{r, steps.At(r), QWMarkKind(rows.marks, rows.otherMarks, r, QWRun::Down), QString()});
    return ticks;
}

CQWAxisTicks QWColumnTicks(const CQWColumnsDesc& columns, int left, double width)
{
    const CQWSteps steps(left, width, columns.count);
    CQWAxisTicks ticks;
    for (int c = 1; c <= columns.count; ++c) {
        CQWTick t;
        t.index = c;
        t.position = steps.At(c);
        t.kind = QWMarkKind(columns.marks, columns.otherMarks, c, QWRun::Down);
        // Only a tick already ranked Major is turned into an edge, and only at the last division.
        if (t.kind == CQWTick::Major && c == columns.divisions && columns.lastIsEdge)
            t.kind = CQWTick::Edge;
        // A labelEvery of 0 turns the labels off; testing it first also avoids a remainder by
        // zero.
        if (columns.labelEvery > 0 && c % columns.labelEvery == 0)
            t.label = QString::number(c / columns.labelDivisor + columns.labelOffset);
        ticks.push_back(t);
    }
    return ticks;
}

CQWScaleLayout QWScaleTicks(const CQWScaleDesc& scale, int start, double pitch)
{
    CQWScaleLayout out;
    out.pitch = pitch;
    // One step table serves both walks and the captions, so it must reach the farthest of them:
    // with downLast 40, upLast 12, a caption at step 45 and a skip of 3 it needs 48 steps.
    const int last = std::max({scale.downLast, scale.upLast, 0});
    int captionLast = 0;
    for (const CQWScaleCaption& c : scale.captions)
        captionLast = std::max(captionLast, c.step);
    const CQWSteps steps(start, pitch, scale.skip + std::max(last, captionLast));
    const auto walk = [&](int first, int lastStep, QWRun run) {
        for (int s = first; s <= lastStep; ++s)
            out.ticks.push_back(CQWTick{s, Position(steps, start, scale.skip, s, run),
                                        QWMarkKind(scale.marks, scale.otherMarks, s, run),
                                        QWStepLabel(scale.labels, s, run)});
    };
    // The downward ticks come before the upward ones in the list. A walk whose last step lies
    // below its first adds nothing.
    walk(scale.downFirst, scale.downLast, QWRun::Down);
    walk(scale.upFirst, scale.upLast, QWRun::Up);
    for (const CQWScaleCaption& c : scale.captions)
        out.captions.push_back({c.text, Position(steps, start, scale.skip, c.step, c.run), c.place});
    return out;
}

// Starts from the whole page and moves only the edges that the band limits. A band hung from the
// top without a height therefore runs down to the page bottom, before any raise.
CQWRect QWBandRect(const CQWBandRect& band, const CQWRect& page)
{
    const int w = page.Width();
    const int h = page.Height();
    CQWRect r = page;
    if (band.left)
        r.right = QWTrunc(page.left + w * band.width);
    else
        r.left = QWTrunc(page.right - w * band.width);
    if (band.fromBottom) {
        r.top = QWTrunc(page.bottom - h * band.height);
    } else {
        r.top = QWTrunc(page.top + h * band.topFraction);
        if (band.height > 0)
            r.bottom = QWTrunc(r.top + h * band.height);
    }
    // The raise lifts the bottom found so far, whereas stripRaise discards it and measures from
    // the page bottom: 0.25 on a page from 0 to 1100 puts the bottom at 825.
    r.bottom -= QWTrunc(band.raise * h);
    if (band.stripRaise > 0)
        r.bottom = QWTrunc(page.bottom - band.stripRaise * h);
    return r;
}

// The result is relative to the top left corner of r, which the caller still has to add. Values
// grow upwards: with yTop 100, ySpan 80 and a height of 400, the value 60 lies 200 pixels down.
QPoint QWMapOffset(const CQWAxisDesc& axis, double x, double value, const CQWRect& r)
{
    const int w = r.Width();
    const int h = r.Height();
    // An x beyond xClamp is pinned to the right edge; there is no such limit on the left.
    const int dx = x > axis.xClamp ? w : QWRoundPixel((x - axis.x0) * w / axis.xSpan);
    if (axis.holdValue)
        value = std::clamp(value, axis.yTop - axis.ySpan, axis.yTop);
    const int dy = QWRoundPixel((axis.yTop - value) * h / axis.ySpan);
    return QPoint(dx, dy);
}

CQWTableLayout QWTableGeometry(const CQWTableDesc& table, const CQWRect& rect, int rowsTop, int rowsBottom,
                               double columnWidth)
{
    CQWTableLayout t;
    t.rect = rect;
    // At least one row, so that the row height is never a division by zero.
    const int rows = std::max(table.rows, 1);
    t.rowLines = CQWSteps(rowsTop, double(rowsBottom - rowsTop) / rows, rows);
    switch (table.header) {
    case CQWTableDesc::FirstRow:
        t.headerTop = t.rowLines.At(0);
        t.headerBottom = t.rowLines.At(std::min(1, rows));
        break;
    case CQWTableDesc::RowAbove:
        // The header gets the height of one row above the rows: five rows from 300 to 400 put it
        // at 280 to 300.
        t.headerTop = rowsTop - QWTrunc(double(rowsBottom - rowsTop) / rows);
        t.headerBottom = rowsTop;
        break;
    case CQWTableDesc::AreaAbove:
        t.headerTop = rect.top;
        t.headerBottom = rowsTop;
        break;
    }
    t.edges.push_back(rect.left);
    // The last column is left out: it takes what remains up to the right edge, which also absorbs
    // the pixels lost by truncating the other widths. Writing i + 1 keeps an empty column list
    // from wrapping the unsigned size.
    for (std::size_t i = 0; i + 1 < table.columns.size(); ++i) {
        const CQWTableColumn& c = table.columns[i];
        t.edges.push_back(t.edges.back() + QWTrunc(c.width * (c.inColumns ? columnWidth : rect.Width())));
    }
    t.edges.push_back(rect.right);
    return t;
}

// Takes the same share off the left and right and lifts the bottom; the top stays at the page's. A
// page from 0 to 800 with a sideBand of 0.125 leaves 100 to 700.
CQWRect QWPlotRect(const CQWChartDesc& desc, const CQWRect& page)
{
    CQWRect plot = page;
    plot.left = QWTrunc(page.left + page.Width() * desc.sideBand);
    plot.right = QWTrunc(page.right - page.Width() * desc.sideBand);
    plot.bottom -= QWTrunc(desc.bottomRaise * page.Height());
    return plot;
}

void QWSlantRow(const CQWRect& plot, const CQWSlant& slant, int y, int& x0, int& x1)
{
    x0 = plot.left;
    x1 = plot.right;
    const int w = plot.Width();
    // The lower cut runs from the right edge at slant.y to the left edge at the bottom. In a plot
    // 100 wide and 200 high with slant.y 100, row 150 ends at x 50. The strict comparison keeps
    // the divisor above zero for rows inside the plot.
    if (slant.edge == CQWSlant::Lower && y > slant.y)
        x1 = plot.left + QWTrunc(double(w) / (plot.bottom - slant.y) * (plot.bottom - y));
    else if (slant.edge == CQWSlant::Upper && y < slant.y)
        x0 = plot.right - QWTrunc(double(w) / (slant.y - plot.top) * (y - plot.top));
}

// The same slanted edges as in QWSlantRow, solved for y. In the plot of that example, column 50
// ends at y 150, so the two must be changed together.
void QWSlantColumn(const CQWRect& plot, const CQWSlant& slant, int x, int& y0, int& y1)
{
    y0 = plot.top;
    y1 = plot.bottom;
    // A plot without width would otherwise divide by zero.
    const int w = std::max(plot.Width(), 1);
    if (slant.edge == CQWSlant::Lower)
        y1 = plot.bottom - QWTrunc(double(plot.bottom - slant.y) / w * (x - plot.left));
    else if (slant.edge == CQWSlant::Upper)
        y0 = plot.top + QWTrunc(double(slant.y - plot.top) / w * (plot.right - x));
}
