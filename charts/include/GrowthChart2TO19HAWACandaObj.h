// CGrowthChart2TO19HAWACandaObj (chart id 22): the WHO-for-Canada height- and weight-for-age
// chart, 2 to 19 years, drawn through the plot engine on the special charts' road: the height
// curves (2 to 19 years) and the weight curves (2 to 10 years) share one axis, the weights
// shifted into its lower part (w kg stands at w + 45), with two-unit strips for both measures
// at both sides, the Canadian header and source note, a note on weight tracking and the
// measurement table with the parents' statures. The curves come from the Canada percentile
// tables, the points' percentiles from the WHO calculator (none without one). It always draws
// the full page; the chart style only changes the engine's label and grid flags.
#pragma once

#include "qwcharts_export.h"

#include "SpecialPlotChartObj.h"

class QWCHARTS_EXPORT CGrowthChart2TO19HAWACandaObj : public CSpecialPlotChartObj
{
public:
    // The engine's samples per curve, and the samples at which the weight and height curves
    // are labelled.
    static constexpr int kCurvePoints = 395;
    static constexpr int kWeightLabelPoint = 278;
    static constexpr int kHeightLabelPoint = 386;

    CGrowthChart2TO19HAWACandaObj();
    ~CGrowthChart2TO19HAWACandaObj() override;

    // InitialPlotObj, then the weight table into the engine's first curve table (weights
    // shifted) and the height table into its second, at most kCurvePoints rows each. A missing
    // table leaves that curve table empty.
    void LoadStandarCurveData() override;

protected:
    // The parents' statures above the table's ruling and the note on weight tracking.
    void DrawTableNotes(CQWDraw& dc, const CQWChartStyle& style, const CQWChartDesc& desc,
                        const CQWChartLayout& layout) const override;

private:
    CPlotObj m_plot;
};
