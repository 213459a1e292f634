/*
 * Turns the numbers of a tile description into pixels and decides which measurements are plotted.
 * The CTileScale builders only record a scale; TileScaleTicks later places it on a plot rectangle
 * and works out the decimal labels. A builder chain starts with Walk, because MarkStart alters the
 * mark rule that Walk adds first. TilePointDrawn relies on TilePointValue giving 0 for a
 * measurement that lacks a needed value.
 */
#include "panes/TileDesc.h"

#include "ReferenceLists.h"

#include <algorithm>

QPoint CTileMap::Map(double x, double value, const CQWRect &plot) const
{
    CQWAxisDesc axis;
    axis.x0 = xLow;
    // A span wider than the range leaves part of the plot unused: with x from 0 to 20, xSpan 25
    // and a width of 500, x = 20 lands at 400.
    axis.xSpan = xSpan != 0 ? xSpan : xHigh - xLow;
    axis.yTop = yHigh;
    axis.ySpan = ySpan != 0 ? ySpan : yHigh - yLow;
    // Clamped first, so that the library's map never sees a value beyond the tile's range.
    return QPoint(plot.left, plot.top) +
           QWMapOffset(axis, std::clamp(x, xLow, xHigh), std::clamp(value, yLow, yHigh), plot);
}

// ------------------------------------------------------------------ scale builders

CTileScale CTileScale::Walk(Side side, int steps, double divisions, double span, double startOffset)
{
    CTileScale s;
    s.side = side;
    s.divisions = divisions;
    s.span = span;
    s.startOffset = startOffset;
    s.steps.Down(0, steps);
    s.steps.Mark(1, 0, CQWTick::Edge, QWRun::Both, 0, 0); // the start: its label only
    s.steps.Others(CQWTick::Short);
    return s;
}

CTileScale &CTileScale::Labelled(int modulus, int remainder)
{
    steps.Mark(modulus, remainder, CQWTick::Major);
    return *this;
}

CTileScale &CTileScale::Ticked(int modulus, int remainder)
{
    steps.Mark(modulus, remainder, CQWTick::Short);
    return *this;
}

CTileScale &CTileScale::MarkStart()
{
    // The front rule is the one Walk adds for step 0. On a scale not begun with Walk the list may
    // be empty, and front() would then be undefined.
    steps.marks.front().kind = CQWTick::Major;
    return *this;
}

CTileScale &CTileScale::OtherSteps(CQWTick::Kind kind)
{
    steps.Others(kind);
    return *this;
}

CTileScale &CTileScale::Labels(int first, int last, int every, int value, int delta)
{
    steps.Label(first, last, every, value, delta);
    return *this;
}

CTileScale &CTileScale::Caption(const QString &text, int step, CaptionPlace place)
{
    steps.Caption(text, step);
    captionPlace = place;
    return *this;
}

CTileScale &CTileScale::CaptionGap(int num, int den)
{
    captionGapNum = num;
    captionGapDen = den;
    return *this;
}

CTileScale &CTileScale::ValueLabels(int every, double first, double range, int decimals)
{
    valueEvery = every;
    valueFirst = first;
    valueRange = range;
    valueDecimals = decimals;
    return *this;
}

CTileScaleLayout TileScaleTicks(const CTileScale &scale, const CQWRect &plot)
{
    const bool bottom = scale.side == CTileScale::Bottom;
    const int extent = bottom ? plot.Width() : plot.Height();
    // Only the start is cut to a whole pixel; the pitch stays fractional. Top 10, height 400,
    // offset 0.125, span 0.75 and 10 divisions give a start of 60 and a pitch of 30.
    const int start = (bottom ? plot.left : plot.top) + QWTrunc(extent * scale.startOffset);
    const double pitch = extent * scale.span / scale.divisions;
    const CQWScaleLayout walked = QWScaleTicks(scale.steps, start, pitch);
    CTileScaleLayout out;
    out.ticks = walked.ticks;
    // A label set here replaces the walk's own, and step 0 is passed over. Side scales run
    // downwards, so falling values need a negative range: first 20, range -10 and 20 divisions
    // give 17.5 at step 5.
    if (scale.valueEvery > 0)
        for (CQWTick &t : out.ticks)
            if (t.index > 0 && t.index % scale.valueEvery == 0)
                t.label = QString::number(scale.valueFirst + t.index * scale.valueRange / scale.divisions, 'f',
                                          scale.valueDecimals);
    if (!walked.captions.empty()) {
        out.hasCaption = true;
        out.caption = walked.captions.front().text;
        out.captionAt = walked.captions.front().y;
    }
    return out;
}

// ------------------------------------------------------------------ point rules

double TilePointValue(const CTilePoints &rule, const _TAGQWCommentdata &d)
{
    switch (rule.value) {
    case CTilePoints::Weight: return d.dWeight;
    case CTilePoints::Height: return d.dHeight;
    case CTilePoints::HeadCirc: return d.dHC;
    // Dividing by 10000 turns square centimetres into square metres: 20 kg at 110 cm is 20 / 1.21,
    // about 16.5. The test for both values also prevents a division by zero.
    case CTilePoints::Bmi:
        return d.dHeight > 0 && d.dWeight > 0 ? d.dWeight / (d.dHeight * d.dHeight / 10000) : 0;
    }
    return 0;
}

bool TilePointDrawn(const CTilePoints &rule, const _TAGQWCommentdata &d)
{
    // Written as "not above 0" so that NaN is refused along with zero and negative values.
    if (!(TilePointValue(rule, d) > 0))
        return false;
    if (rule.xIsHeight && !(d.dHeight > 0))
        return false;
    // The age window applies even when x is the height, so such a point must pass both windows.
    if (d.dAge < rule.minAge || d.dAge > rule.maxAge)
        return false;
    const double x = rule.xIsHeight ? d.dHeight : d.dAge;
    return x >= rule.minX && x <= rule.maxX;
}
