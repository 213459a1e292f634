// CWHOGrowthChartWTOA013Obj: the WHO weight-for-age chart, birth to 13 weeks (chart id 23).
#pragma once

#include "qwcharts_export.h"

#include "WHOGrowthCurveChartObj.h"

class QWCHARTS_EXPORT CWHOGrowthChartWTOA013Obj : public CWHOGrowthCurveChartObj
{
public:
    CWHOGrowthChartWTOA013Obj();

    static CWHOChartDescription MakeDescription();
    // The data painter under the chart's own name.
    void DrawWeightData(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot, double unit)
    {
        DrawCurveData(dc, style, page, plot, unit);
    }
};
