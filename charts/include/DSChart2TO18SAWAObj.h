// CDSChart2TO18SAWAObj (chart id 34): the Down syndrome stature- and weight-for-age chart, 2 to 18
// years: stature and weight curves share one axis on the page (weights shifted into its lower
// part); a tile shows one measure.
#pragma once

#include "qwcharts_export.h"

#include "DownCalObj.h"
#include "SpecialPlotChartObj.h"

class QWCHARTS_EXPORT CDSChart2TO18SAWAObj : public CSpecialPlotChartObj
{
public:
    CDSChart2TO18SAWAObj();
    ~CDSChart2TO18SAWAObj() override;

private:
    CDownCalWFA218 m_weightCal;
    CDownCalHFA218 m_statureCal;
    CPlotObj m_plot;
};
