#include "panes/GraphChartSource.h"

#include "GrowthChartObj.h"

CGraphChartSource::~CGraphChartSource() = default;

std::unique_ptr<CGrowthChartObj> CLibraryChartSource::CreateChart(long) const
{
    return nullptr;
}
