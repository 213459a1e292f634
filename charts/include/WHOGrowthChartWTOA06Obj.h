// CWHOGrowthChartWTOA06Obj: the WHO weight-for-age chart, birth to 6 months (chart id 24).
#pragma once

#include "qwcharts_export.h"

#include "WHOGrowthCurveChartObj.h"

class QWCHARTS_EXPORT CWHOGrowthChartWTOA06Obj : public CWHOGrowthCurveChartObj
{
public:
    CWHOGrowthChartWTOA06Obj();

    static CWHOChartDescription MakeDescription();
    // The data painter under the chart's own name.
    void DrawWeightData(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot, double unit)
    {
        DrawCurveData(dc, style, page, plot, unit);
    }
};
