// CWHOGrowthChartATOAObj: the WHO arm circumference-for-age chart, 3 months to 5 years (chart id 9).
// The measure (cm) is kept in each measurement's height field and reached only through
// GetArmCir and SetArmCir: this chart has no height, so GetHeight answers -1 and
// SetHeigt does nothing here. An owner filling it must use SetArmCir.
#pragma once

#include "qwcharts_export.h"

#include "WHOGrowthCurveChartObj.h"

class QWCHARTS_EXPORT CWHOGrowthChartATOAObj : public CWHOGrowthCurveChartObj
{
public:
    CWHOGrowthChartATOAObj();

    static CWHOChartDescription MakeDescription();
    // The data painter under the name the program's tiles call.
    void DrawArmData(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot, double unit)
    {
        DrawCurveData(dc, style, page, plot, unit);
    }

    float GetHeight(long n) const override;
    void SetHeigt(long n, float v) override;
    float GetArmCir(long n) const override;
    void SetArmCir(long n, float v) override;
};
