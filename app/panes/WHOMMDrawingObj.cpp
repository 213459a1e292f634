/*
 * Draws the motor milestone chart to the size of a tile, taking the body from the library and the
 * month axis from the shared tile road. The axis has to come before the milestone data, because it
 * yields the column pitch that places them.
 */
#include "panes/WHOMMDrawingObj.h"

#include "panes/WHOTileRoad.h"

#include <algorithm>

// Unit 1 is 2.75 + 0.25 = 3 months and unit 73 is 21; every fourth unit is a whole month.
const CWHOTileAxis &CWHOMMDrawingObj::Axis()
{
    // a unit a quarter month from 2.75 months; the ticks and labels on the whole months
    static const CWHOTileAxis axis{74, 2.75, 0.25, {1, 73, 4}, {1, 73, 4}, 2, 37, QStringLiteral("Age in months"),
                                   CWHOTileAxis::LeftEdge::None, true};
    return axis;
}

void CWHOMMDrawingObj::DrawGrowthChart(CQWDraw &dc, const CQWRect &r)
{
    m_drawRect = r;
    const CQWChartStyle style = Style();
    dc.SetTextColor(style.lineColor);
    const CQWRect plot = GetDrawingRect(r);
    double rowPitch = 0;
    CWHOGrowthChartMMObj::DrawHoriLabel(dc, style, r, plot, rowPitch);
    double columnPitch = 0;
    DrawVertLabel(dc, style, r, plot, columnPitch, rowPitch);
    DrawMMData(dc, r, plot, columnPitch);
}

void CWHOMMDrawingObj::DrawVertLabel(CQWDraw &dc, const CQWChartStyle &style, const CQWRect &area,
                                     const CQWRect &plot, double &columnPitch, double) const
{
    CQWFont label, caption;
    GetMMLabelFont(area, label, 1, 1.0, 0);
    GetMMLabelFont(area, caption, 1, 2.0, 0);
    CWHOTileRoad::DrawAxis(dc, CQWPen::SolidPen(style.lightLineColor), label, caption, Axis(), area, plot,
                           columnPitch);
}

void CWHOMMDrawingObj::GetMMLabelFont(const CQWRect &r, CQWFont &font, int bold, double scale, int rotated) const
{
    font = CQWFont();
    font.face = QStringLiteral("Arial");
    // On a tile 560 pixels wide, scale 1.0 gives 11, while the caption's 2.0 gives 22 and is held
    // to 12.
    font.height = std::clamp(QWTrunc(r.Width() * scale / 50), 10, 12);
    font.weight = bold ? 700 : 400;
    // The angle is in tenths of a degree.
    font.escapement = rotated ? 900 : 0;
}
