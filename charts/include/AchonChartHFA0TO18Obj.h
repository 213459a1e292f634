// CAchonChartHFA0TO18Obj (chart id 36): the achondroplasia height-for-age chart, birth to 18 years:
// the mean and two-SD curves over a shaded band, against the normal population's, with two legend
// boxes.
#pragma once

#include "qwcharts_export.h"

#include "AChCalObj.h"
#include "SpecialPlotChartObj.h"

class QWCHARTS_EXPORT CAchonChartHFA0TO18Obj : public CSpecialPlotChartObj
{
public:
    CAchonChartHFA0TO18Obj();
    ~CAchonChartHFA0TO18Obj() override;

private:
    CAChCalH018 m_heightCal;
    CPlotObj m_plot;
};
