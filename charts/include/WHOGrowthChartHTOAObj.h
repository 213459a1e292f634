// CWHOGrowthChartHTOAObj: the WHO length/height-for-age chart, birth to 5 years (chart id 7).
#pragma once

#include "qwcharts_export.h"

#include "WHOGrowthCurveChartObj.h"

class QWCHARTS_EXPORT CWHOGrowthChartHTOAObj : public CWHOGrowthCurveChartObj
{
public:
    CWHOGrowthChartHTOAObj();

    static CWHOChartDescription MakeDescription();
    // The data painter under the name the program's tiles call.
    void DrawLengthData(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot, double unit)
    {
        DrawCurveData(dc, style, page, plot, unit);
    }
};
