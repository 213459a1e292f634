// CGrowthChart2TO20BMIObj: the full-page CDC body-mass-index-for-age chart, 2 to 20 years:
// a titled page with a BMI-against-age grid, a BMI scale band on each side, a table of the
// person's measurements, the nine percentile curves with their labels, the person's points
// (optionally joined and labelled with their percentile) and the data-source footnote. The
// chart is a description on the charts' drawing road (QWChartDesc.h).
#pragma once

#include "qwcharts_export.h"

#include "QWDescribedChartObj.h"
#include "QWScale.h"
#include "ReferenceLists.h"

class QWCHARTS_EXPORT CGrowthChart2TO20BMIObj : public CQWOneListChartObj
{
public:
    CGrowthChart2TO20BMIObj();


    // The grid (GetRealGRect) is the page less a band of 13/173 of its width on each side;
    // GetCoordinator maps (age in months, value) with the stature axis (197 to 41 cm) when
    // axis is 0, else the BMI axis (37 at the top, 10 at the bottom).
    static const CQWChartDesc& Description();

    void GetLeftTopRect(CQWRect& band, const CQWRect& page) const;
    void GetRightTopRect(CQWRect& band, const CQWRect& page) const;
    // The grid's columns (a quarter year each, 1..72, labels 3..20 at whole years) and rows
    // (0.2 BMI each, 1..134, every fifth in the line pen).
    static CQWAxisTicks AgeTicks(const CQWRect& plot);
    static CQWAxisTicks RowTicks(int top, double rowHeight);
    // The rows of a BMI scale band: every fifth a full line, the others short ticks, with the
    // numbers (left band 27..12, right band 35..12) at their rows.
    static CQWAxisTicks BandTicks(int top, double rowHeight, bool left);


protected:
    void DrawTableNotes(CQWDraw& dc, const CQWChartStyle& style, const CQWChartDesc& desc,
                        const CQWChartLayout& layout) const override;
};
