// CDSChart0TO36SAWAObj (chart id 33): the Down syndrome length- and weight-for-age chart, 1 to 36
// months: length and weight curves share one axis on the page (weights shifted into its lower
// part); a tile shows one measure.
#pragma once

#include "qwcharts_export.h"

#include "DownCalObj.h"
#include "SpecialPlotChartObj.h"

class QWCHARTS_EXPORT CDSChart0TO36SAWAObj : public CSpecialPlotChartObj
{
public:
    CDSChart0TO36SAWAObj();
    ~CDSChart0TO36SAWAObj() override;

private:
    CDownCalWFA13 m_weightCal;
    CDownCalLFA13 m_lengthCal;
    CPlotObj m_plot;
};
