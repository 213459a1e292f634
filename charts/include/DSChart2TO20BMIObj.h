// CDSChart2TO20BMIObj: the Down syndrome body-mass-index-for-age page, 2 to 20 years. It is laid
// out and drawn as the CDC BMI-for-age chart (grid, scale bands, comments table, the person's
// points with their CDC percentiles, the CDC footnote) under its own title, and it holds no
// reference curves. The chart factory does not make it.
#pragma once

#include "qwcharts_export.h"

#include "GrowthChart2TO20BMIObj.h"

class QWCHARTS_EXPORT CDSChart2TO20BMIObj : public CGrowthChart2TO20BMIObj
{
public:
    CDSChart2TO20BMIObj();
    ~CDSChart2TO20BMIObj() override;

    void DrawGrowthChart(CQWDraw& dc, const CQWRect& r) override;
    // Reads nothing: there are no curves of this chart; rows read before are dropped.
    void LoadStandarCurveData() override;

    // The CDC BMI chart's description under the Down syndrome titles.
    static const CQWChartDesc& Description();
};
