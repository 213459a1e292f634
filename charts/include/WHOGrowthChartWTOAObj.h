// CWHOGrowthChartWTOAObj: the WHO weight-for-age chart, birth to 5 years (chart id 6).
#pragma once

#include "qwcharts_export.h"

#include "WHOGrowthCurveChartObj.h"

class QWCHARTS_EXPORT CWHOGrowthChartWTOAObj : public CWHOGrowthCurveChartObj
{
public:
    CWHOGrowthChartWTOAObj();

    static CWHOChartDescription MakeDescription();
    // The data painter under the name the program's tiles call.
    void DrawWeightData(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot, double unit)
    {
        DrawCurveData(dc, style, page, plot, unit);
    }
};
