// CWHOGrowthChartWTOHObj: the WHO weight-for-height chart over heights 65 to 120 cm, for measurements
// from 729.5 days to 5 years (chart id 12).
#pragma once

#include "qwcharts_export.h"

#include "WHOGrowthCurveChartObj.h"

class QWCHARTS_EXPORT CWHOGrowthChartWTOHObj : public CWHOGrowthCurveChartObj
{
public:
    CWHOGrowthChartWTOHObj();

    static CWHOChartDescription MakeDescription();
    // The data painter under the name the program's tiles call.
    void DrawWLData(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot, double unit)
    {
        DrawCurveData(dc, style, page, plot, unit);
    }
};
