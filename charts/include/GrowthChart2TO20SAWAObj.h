// CGrowthChart2TO20SAWAObj: the full-page CDC stature-for-age and weight-for-age chart, 2 to
// 20 years: one grid with the stature curves above and the weight curves below, two-unit
// bands (cm and in, kg and lb) on both sides, the parents' statures and the measurement
// table, the person's squares (stature) and circles (weight). A description on the drawing
// road (QWChartDesc.h).
#pragma once

#include "qwcharts_export.h"

#include "QWDescribedChartObj.h"

class QWCHARTS_EXPORT CGrowthChart2TO20SAWAObj : public CQWTwoListChartObj
{
public:
    CGrowthChart2TO20SAWAObj();

    // GetCoordinator: x = (age - 24) x W / 216 (W beyond 240 months); y = (162 - kg) x H / 156
    // when axis is not 0, (197 - cm) x H / 156 when it is 0.
    static const CQWChartDesc& Description();

protected:
    void DrawTableNotes(CQWDraw& dc, const CQWChartStyle& style, const CQWChartDesc& desc,
                        const CQWChartLayout& layout) const override;
};
