// CWHOGrowthChartHCTOA013Obj: the WHO head-circumference-for-age chart, birth to 13 weeks (chart id 29); its plot
// reaches lower than the others' by its top band.
#pragma once

#include "qwcharts_export.h"

#include "WHOGrowthCurveChartObj.h"

class QWCHARTS_EXPORT CWHOGrowthChartHCTOA013Obj : public CWHOGrowthCurveChartObj
{
public:
    CWHOGrowthChartHCTOA013Obj();

    static CWHOChartDescription MakeDescription();
    // The data painter under the chart's own name.
    void DrawHCData(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot, double unit)
    {
        DrawCurveData(dc, style, page, plot, unit);
    }
};
