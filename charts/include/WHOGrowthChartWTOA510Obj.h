// CWHOGrowthChartWTOA510Obj: the WHO weight-for-age chart, 5 to 10 years (chart id 16); the program's WHO tiles
// derive from it.
#pragma once

#include "qwcharts_export.h"

#include "WHOGrowthCurveChartObj.h"

class QWCHARTS_EXPORT CWHOGrowthChartWTOA510Obj : public CWHOGrowthCurveChartObj
{
public:
    CWHOGrowthChartWTOA510Obj();

    static CWHOChartDescription MakeDescription();
    // The data painter under the name the program's tiles call: page sets the fonts and the
    // marker size, unit is the pixel width of one age column (one month).
    void DrawWeightData(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot, double unit)
    {
        DrawCurveData(dc, style, page, plot, unit);
    }
};
