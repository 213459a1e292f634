// CWHOGrowthChartHTOA06Obj: the WHO length/height-for-age chart, birth to 6 months (chart id 27).
#pragma once

#include "qwcharts_export.h"

#include "WHOGrowthCurveChartObj.h"

class QWCHARTS_EXPORT CWHOGrowthChartHTOA06Obj : public CWHOGrowthCurveChartObj
{
public:
    CWHOGrowthChartHTOA06Obj();

    static CWHOChartDescription MakeDescription();
    // The data painter under the chart's own name.
    void DrawLengthData(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot, double unit)
    {
        DrawCurveData(dc, style, page, plot, unit);
    }
};
