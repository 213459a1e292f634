// CAchonChart0TO16BMIObj (chart id 38): the achondroplasia BMI-for-age chart, birth to 16 years:
// 5th, 50th and 95th percentile curves, one BMI scale across each side strip; it draws a tile only
// with CHART_STYLE_TILE.
#pragma once

#include "qwcharts_export.h"

#include "AChCalObj.h"
#include "SpecialPlotChartObj.h"

class QWCHARTS_EXPORT CAchonChart0TO16BMIObj : public CSpecialPlotChartObj
{
public:
    CAchonChart0TO16BMIObj();
    ~CAchonChart0TO16BMIObj() override;

private:
    CAChCalBMI016 m_bmiCal;
    CPlotObj m_plot;
};
