/*
 * Hands out charts from the library's factory, checking first that the id lies between 1 and
 * LastChartId, both included.
 */
#include "panes/GraphChartSource.h"

#include "GrowthChartObj.h"
#include "GrowthChartObjFactory.h"

CGraphChartSource::~CGraphChartSource() = default;

std::unique_ptr<CGrowthChartObj> CLibraryChartSource::CreateChart(long id) const
{
    if (id < 1 || id > CGrowthChartObjFactory::LastChartId)
        return nullptr;
    return std::unique_ptr<CGrowthChartObj>(CGrowthChartObjFactory::CreateCGrowthChartObj(id));
}
