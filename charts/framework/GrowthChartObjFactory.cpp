#include "GrowthChartObjFactory.h"

#include "AchonChart0TO16BMIObj.h"
#include "AchonChartHCFA0TO18Obj.h"
#include "AchonChartHFA0TO18Obj.h"
#include "AchonChartWFA0TO16Obj.h"
#include "DSChart0TO36HCAObj.h"
#include "DSChart0TO36SAWAObj.h"
#include "DSChart2TO18SAWAObj.h"
#include "GrowthChart2TO20BMIObj.h"
#include "GrowthChart2TO20SAWAObj.h"
#include "GrowthChart2TO5WSObj.h"
#include "GrowthChartB36MHAWLObj.h"
#include "GrowthChartB36MLAWAObj.h"
#include "WHOGrowthChartATOAObj.h"
#include "WHOGrowthChartBTOAObj.h"
#include "WHOGrowthChartHCTOAObj.h"
#include "WHOGrowthChartHTOAObj.h"
#include "WHOGrowthChartSSTOAObj.h"
#include "WHOGrowthChartTSTOAObj.h"
#include "WHOGrowthChartWTOAObj.h"
#include "WHOGrowthChartWTOHObj.h"
#include "WHOGrowthChartWTOLObj.h"

#include <iterator>
#include <new>

namespace {

using Maker = CGrowthChartObj* (*)();

template <typename Chart>
CGrowthChartObj* Make()
{
    return new Chart;
}

// One row per chart id, in id order: the id is the row's place, so a lookup is an index.
struct ChartRow
{
    long id;
    Maker make;
};

constexpr ChartRow kCharts[] = {
    {1, Make<CGrowthChartB36MLAWAObj>},
    {2, Make<CGrowthChartB36MHAWLObj>},
    {3, Make<CGrowthChart2TO20BMIObj>},
    {4, Make<CGrowthChart2TO20SAWAObj>},
    {5, Make<CGrowthChart2TO5WSObj>},
    {6, Make<CWHOGrowthChartWTOAObj>},
    {7, Make<CWHOGrowthChartHTOAObj>},
    {8, Make<CWHOGrowthChartBTOAObj>},
    {9, Make<CWHOGrowthChartATOAObj>},
    {10, Make<CWHOGrowthChartHCTOAObj>},
    {11, Make<CWHOGrowthChartWTOLObj>},
    {12, Make<CWHOGrowthChartWTOHObj>},
    {13, Make<CWHOGrowthChartSSTOAObj>},
    {14, Make<CWHOGrowthChartTSTOAObj>},
    {33, Make<CDSChart0TO36SAWAObj>},
    {34, Make<CDSChart2TO18SAWAObj>},
    {35, Make<CDSChart0TO36HCAObj>},
    {36, Make<CAchonChartHFA0TO18Obj>},
    {37, Make<CAchonChartHCFA0TO18Obj>},
    {38, Make<CAchonChart0TO16BMIObj>},
    {39, Make<CAchonChartWFA0TO16Obj>},
};

} // namespace

CGrowthChartObj* CGrowthChartObjFactory::CreateCGrowthChartObj(long id)
{
    Maker make = kCharts[0].make; // any id without a chart of its own
    for (const ChartRow& row : kCharts)
        if (row.id == id)
            make = row.make;
    try {
        return make();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
