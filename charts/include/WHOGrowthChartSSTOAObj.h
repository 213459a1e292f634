// CWHOGrowthChartSSTOAObj: the WHO subscapular skinfold-for-age chart, 3 months to 5 years (chart id 13).
// The measure (mm) is kept in each measurement's height field and reached only through
// GetSubscapularSkinfold and SetSubscapularSkinfold: this chart has no height, so GetHeight answers -1 and
// SetHeigt does nothing here. An owner filling it must use SetSubscapularSkinfold.
#pragma once

#include "qwcharts_export.h"

#include "WHOGrowthCurveChartObj.h"

class QWCHARTS_EXPORT CWHOGrowthChartSSTOAObj : public CWHOGrowthCurveChartObj
{
public:
    CWHOGrowthChartSSTOAObj();

    static CWHOChartDescription MakeDescription();
    // The data painter under the name the program's tiles call.
    void DrawSSAData(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot, double unit)
    {
        DrawCurveData(dc, style, page, plot, unit);
    }

    float GetHeight(long n) const override;
    void SetHeigt(long n, float v) override;
    float GetSubscapularSkinfold(long n) const override;
    void SetSubscapularSkinfold(long n, float v) override;
};
