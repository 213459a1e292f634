// CWHOGrowthChartBTOAObj: the WHO BMI-for-age chart, birth to 5 years (chart id 8); a measurement needs
// both weight and height.
#pragma once

#include "qwcharts_export.h"

#include "WHOGrowthCurveChartObj.h"

class QWCHARTS_EXPORT CWHOGrowthChartBTOAObj : public CWHOGrowthCurveChartObj
{
public:
    CWHOGrowthChartBTOAObj();

    static CWHOChartDescription MakeDescription();
    // The data painter under the name the program's tiles call.
    void DrawBMIData(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot, double unit)
    {
        DrawCurveData(dc, style, page, plot, unit);
    }
};
