// CAchonChartHCFA0TO18Obj (chart id 37): the achondroplasia head circumference-for-age chart, birth
// to 18 years, in two panels (birth to 24 months and 2 to 18 years): mean and two-SD curves over a
// shaded band, against the normal population's; it draws a tile only with CHART_STYLE_TILE.
#pragma once

#include "qwcharts_export.h"

#include "AChCalObj.h"
#include "SpecialPlotChartObj.h"

class QWCHARTS_EXPORT CAchonChartHCFA0TO18Obj : public CSpecialPlotChartObj
{
public:
    CAchonChartHCFA0TO18Obj();
    ~CAchonChartHCFA0TO18Obj() override;

private:
    CAChCalHC018 m_headCal;
    CPlotObj m_plot;
    CPlotObj m_plot2;
};
