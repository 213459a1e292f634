// Pieces the WHO charts' age axes are drawn with (internal to charts/who).
#pragma once

#include "QWDraw.h"
#include "GrowthChartObj.h"

namespace qwwho {

// Pens, background mode and text colour of the age axes; the caller's guard puts them back.
struct AxisFrame
{
    CQWPen heavy;
    CQWPen light;

    AxisFrame(CQWDraw& dc, const CQWChartStyle& style, bool heavyFirst)
        : heavy(CQWPen::SolidPen(style.lineColor)), light(CQWPen::SolidPen(style.lightLineColor))
    {
        dc.SelectPen(heavyFirst ? heavy : light);
        dc.SetBkMode(QW_TRANSPARENT);
        dc.SetTextColor(QW_WHITE);
    }
};

// A grid line down the plot at x.
inline void GridLine(CQWDraw& dc, const CQWPen& pen, int x, const CQWRect& plot)
{
    dc.SelectPen(pen);
    dc.Line(QPoint(x, plot.top), QPoint(x, plot.bottom));
}

} // namespace qwwho
