// CWHOGrowthChartHTOA013Obj: the WHO length-for-age chart, birth to 13 weeks (chart id 26).
#pragma once

#include "qwcharts_export.h"

#include "WHOGrowthCurveChartObj.h"

class QWCHARTS_EXPORT CWHOGrowthChartHTOA013Obj : public CWHOGrowthCurveChartObj
{
public:
    CWHOGrowthChartHTOA013Obj();

    static CWHOChartDescription MakeDescription();
    // The data painter under the chart's own name.
    void DrawLengthData(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot, double unit)
    {
        DrawCurveData(dc, style, page, plot, unit);
    }
};
