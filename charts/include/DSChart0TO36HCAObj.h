// CDSChart0TO36HCAObj (chart id 35): the Down syndrome head circumference-for-age chart, birth to
// 36 months: the 3rd to 97th percentile curves derived from the mean and the two-SD curves.
#pragma once

#include "qwcharts_export.h"

#include "DownCalObj.h"
#include "SpecialPlotChartObj.h"

class QWCHARTS_EXPORT CDSChart0TO36HCAObj : public CSpecialPlotChartObj
{
public:
    CDSChart0TO36HCAObj();
    ~CDSChart0TO36HCAObj() override;

private:
    CDownCalHC03 m_headCal;
    CPlotObj m_plot;
};
