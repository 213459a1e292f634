// CWHOGrowthChartHCTOAObj: the WHO head circumference-for-age chart, birth to 5 years (chart id 10); its
// value range is the current sex's, and so are its curves (they are read again when the sex changes).
#pragma once

#include "qwcharts_export.h"

#include "WHOGrowthCurveChartObj.h"

class QWCHARTS_EXPORT CWHOGrowthChartHCTOAObj : public CWHOGrowthCurveChartObj
{
public:
    CWHOGrowthChartHCTOAObj();

    static CWHOChartDescription MakeDescription();
    // The data painter under the name the program's tiles call.
    void DrawHCData(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot, double unit)
    {
        DrawCurveData(dc, style, page, plot, unit);
    }
};
