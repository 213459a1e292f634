#pragma once
// The one drawing road of the WHO compact tiles: the value grid (frame, row lines, labels on
// both sides, the turned axis title), the axis under the plot, and the curve labels, each drawn
// from a tile's description (WHOTileDescription.h). The steps are const, take the pen and fonts
// they draw with, and put the drawing layer's state back before they return. Every row and
// axis position is reached by the fractional stepper, never by multiplying.

#include "QWDraw.h"
#include "panes/WHOTileDescription.h"

class CWHOTileRoad
{
public:
    // The frame, then for each row of the sex's grid its line, its label pair ("%d") and, at
    // the title row, the turned title. rowPitch receives the plot height over the grid's
    // divisor. Labels are left- and top-aligned in boxes of one label width, `gap` pixels off
    // the frame on each side.
    static void DrawValueGrid(CQWDraw &dc, const CQWPen &pen, const CQWFont &labelFont, const CQWFont &titleFont,
                              const CWHOTileGrid &grid, long sex, const CQWRect &area, const CQWRect &plot,
                              double &rowPitch);
    // The left-edge texts, then for each unit its line (or tick), its label " %d " and, at the
    // caption unit, the caption in its own font. columnPitch receives the plot width over the
    // axis's units.
    static void DrawAxis(CQWDraw &dc, const CQWPen &pen, const CQWFont &labelFont, const CQWFont &captionFont,
                         const CWHOTileAxis &axis, const CQWRect &area, const CQWRect &plot, double &columnPitch);
    // A curve's percentile name in a box of its size centred on the point.
    static void DrawCurveLabel(CQWDraw &dc, const CQWFont &font, const QPoint &point, const QString &text);

    // " 8 ": an axis number with a blank on each side.
    static QString PaddedNumber(int n);
};
