// CWHOGrowthChartBTOA519Obj: the WHO BMI-for-age chart, 5 to 19 years (chart id 18); the program's WHO tiles
// derive from it.
#pragma once

#include "qwcharts_export.h"

#include "WHOGrowthCurveChartObj.h"

class QWCHARTS_EXPORT CWHOGrowthChartBTOA519Obj : public CWHOGrowthCurveChartObj
{
public:
    CWHOGrowthChartBTOA519Obj();

    static CWHOChartDescription MakeDescription();
    // The data painter under the name the program's tiles call: page sets the fonts and the
    // marker size, unit is the pixel width of one age column (three months).
    void DrawBMIData(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot, double unit)
    {
        DrawCurveData(dc, style, page, plot, unit);
    }
};
