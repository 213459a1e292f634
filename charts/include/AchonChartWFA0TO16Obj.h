// CAchonChartWFA0TO16Obj (chart id 39): the achondroplasia weight-for-age chart, birth to 16 years:
// 5th to 95th percentile curves.
#pragma once

#include "qwcharts_export.h"

#include "AChCalObj.h"
#include "SpecialPlotChartObj.h"

class QWCHARTS_EXPORT CAchonChartWFA0TO16Obj : public CSpecialPlotChartObj
{
public:
    CAchonChartWFA0TO16Obj();
    ~CAchonChartWFA0TO16Obj() override;

private:
    CAChCalWFA016 m_weightCal;
    CPlotObj m_plot;
};
