// CWHOGrowthChartWTOLObj: the WHO weight-for-length chart over lengths 45 to 110 cm, for measurements
// from birth to 24 months (730.5 days) (chart id 11).
#pragma once

#include "qwcharts_export.h"

#include "WHOGrowthCurveChartObj.h"

class QWCHARTS_EXPORT CWHOGrowthChartWTOLObj : public CWHOGrowthCurveChartObj
{
public:
    CWHOGrowthChartWTOLObj();

    static CWHOChartDescription MakeDescription();
    // The data painter under the name the program's tiles call.
    void DrawWLData(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot, double unit)
    {
        DrawCurveData(dc, style, page, plot, unit);
    }
};
