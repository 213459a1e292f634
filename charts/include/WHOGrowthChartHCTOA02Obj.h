// CWHOGrowthChartHCTOA02Obj: the WHO head-circumference-for-age chart, birth to 2 years (chart id 30).
#pragma once

#include "qwcharts_export.h"

#include "WHOGrowthCurveChartObj.h"

class QWCHARTS_EXPORT CWHOGrowthChartHCTOA02Obj : public CWHOGrowthCurveChartObj
{
public:
    CWHOGrowthChartHCTOA02Obj();

    static CWHOChartDescription MakeDescription();
    // The data painter under the chart's own name.
    void DrawHCData(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot, double unit)
    {
        DrawCurveData(dc, style, page, plot, unit);
    }
};
