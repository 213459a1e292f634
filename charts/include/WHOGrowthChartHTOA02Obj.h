// CWHOGrowthChartHTOA02Obj: the WHO length/height-for-age chart, birth to 2 years (chart id 28).
#pragma once

#include "qwcharts_export.h"

#include "WHOGrowthCurveChartObj.h"

class QWCHARTS_EXPORT CWHOGrowthChartHTOA02Obj : public CWHOGrowthCurveChartObj
{
public:
    CWHOGrowthChartHTOA02Obj();

    static CWHOChartDescription MakeDescription();
    // The data painter under the chart's own name.
    void DrawLengthData(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot, double unit)
    {
        DrawCurveData(dc, style, page, plot, unit);
    }
};
