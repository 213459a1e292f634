// CGrowthChart2TO5WSObj: the full-page CDC weight-for-stature chart, 2 to 5 years: weight
// (kg and lb bands on both sides) against stature (77 to about 122 cm, with a cm and inch
// strip beneath the grid), eight percentile curves, the measurement table and the person's
// circles. A description on the drawing road (QWChartDesc.h) plus its stature strip.
#pragma once

#include "qwcharts_export.h"

#include "QWDescribedChartObj.h"

class QWCHARTS_EXPORT CGrowthChart2TO5WSObj : public CQWOneListChartObj
{
public:
    enum Band { RightBottom, LeftBottom };
    // The rectangles the layout keeps beside the description's: the stature strip under the
    // grid and the unit cells left of it.
    enum Extra { StatureStrip, UnitCells };

    CGrowthChart2TO5WSObj();

    static const CQWChartDesc& Description();

    // GetRealGRect: the page less 17/162 of its width on each side, its bottom raised by
    // 8/105 of its height. GetCoordinator: x = (cm - 77) x W / 44.92 (W above 122 cm),
    // y = (35.4 - kg) x H / 28.6 when axis is not 0.
    void GetRightBottomRect(CQWRect& band, const CQWRect& page) const { band = BandRect(RightBottom, page); }
    void GetLeftBottomRect(CQWRect& band, const CQWRect& page) const { band = BandRect(LeftBottom, page); }


    // The marks of the stature strip as numbers: the cm columns of its upper half from the
    // strip's left edge, and the half inches of its lower half both ways from 99 cm.
    static CQWScaleLayout CentimetreMarks(const CQWRect& strip);
    static CQWScaleLayout InchMarks(const CQWRect& strip);

protected:
    void CompleteLayout(const CQWChartDesc& desc, CQWChartLayout& layout) const override;
    void DrawChartExtras(CQWDraw& dc, const CQWChartStyle& style, const CQWChartDesc& desc,
                         const CQWChartLayout& layout) const override;
};
