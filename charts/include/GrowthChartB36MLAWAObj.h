// CGrowthChartB36MLAWAObj: the full-page CDC length-for-age and weight-for-age chart, birth
// to 36 months: one grid with the length curves above and the weight curves below, two-unit
// bands (cm and in, kg and lb) on both sides, the measurement table with its birth row, the
// parents' statures and the gestational age, the person's squares (length) and circles
// (weight). A description on the drawing road (QWChartDesc.h).
#pragma once

#include "qwcharts_export.h"

#include "QWDescribedChartObj.h"

class QWCHARTS_EXPORT CGrowthChartB36MLAWAObj : public CQWTwoListChartObj
{
public:
    CGrowthChartB36MLAWAObj();

    // GetCoordinator: x = age x W / 36 (W beyond 36 months); y = (22.4 - kg) x H / 21 when
    // axis is not 0, (107 - cm) x H / 105 when it is 0.
    static const CQWChartDesc& Description();

protected:
    void DrawTableNotes(CQWDraw& dc, const CQWChartStyle& style, const CQWChartDesc& desc,
                        const CQWChartLayout& layout) const override;
};
