// CWHOGrowthChartWTOA02Obj: the WHO weight-for-age chart, birth to 2 years (chart id 25).
#pragma once

#include "qwcharts_export.h"

#include "WHOGrowthCurveChartObj.h"

class QWCHARTS_EXPORT CWHOGrowthChartWTOA02Obj : public CWHOGrowthCurveChartObj
{
public:
    CWHOGrowthChartWTOA02Obj();

    static CWHOChartDescription MakeDescription();
    // The data painter under the chart's own name.
    void DrawWeightData(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot, double unit)
    {
        DrawCurveData(dc, style, page, plot, unit);
    }
};
