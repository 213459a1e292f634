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
    // Band indices of the description.
    enum Band { LeftTop, RightTop, RightBottom, LeftBottom };

    CGrowthChart2TO20SAWAObj();

    static const CQWChartDesc& Description();

    // GetCoordinator: x = (age - 24) x W / 216 (W beyond 240 months); y = (162 - kg) x H / 156
    // when axis is not 0, (197 - cm) x H / 156 when it is 0.
    void GetLeftTopRect(CQWRect& band, const CQWRect& page) const { band = BandRect(LeftTop, page); }
    void GetRightTopRect(CQWRect& band, const CQWRect& page) const { band = BandRect(RightTop, page); }
    void GetRightBottomRect(CQWRect& band, const CQWRect& page) const { band = BandRect(RightBottom, page); }
    void GetLeftBottomRect(CQWRect& band, const CQWRect& page) const { band = BandRect(LeftBottom, page); }

protected:
    void DrawTableNotes(CQWDraw& dc, const CQWChartStyle& style, const CQWChartDesc& desc,
                        const CQWChartLayout& layout) const override;
};
