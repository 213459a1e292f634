// CWHOGrowthChartTSTOAObj: the WHO triceps skinfold-for-age chart, 3 months to 5 years (chart id 14).
// The measure (mm) is kept in each measurement's height field and reached only through
// GetTricepsSkinfold and SetTricepsSkinfold: this chart has no height, so GetHeight answers -1 and
// SetHeigt does nothing here. An owner filling it must use SetTricepsSkinfold.
#pragma once

#include "qwcharts_export.h"

#include "WHOGrowthCurveChartObj.h"

class QWCHARTS_EXPORT CWHOGrowthChartTSTOAObj : public CWHOGrowthCurveChartObj
{
public:
    CWHOGrowthChartTSTOAObj();

    static CWHOChartDescription MakeDescription();
    // The data painter under the name the program's tiles call.
    void DrawTSAData(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot, double unit)
    {
        DrawCurveData(dc, style, page, plot, unit);
    }

    float GetHeight(long n) const override;
    void SetHeigt(long n, float v) override;
    float GetTricepsSkinfold(long n) const override;
    void SetTricepsSkinfold(long n, float v) override;
};
