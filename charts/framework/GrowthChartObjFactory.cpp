/*
 * Turns a numeric chart id into a new chart object of the matching class. A compile-time table
 * pairs each id with a small function that builds the chart, and the lookup picks a row by
 * position, id minus one, so it needs no search. A static_assert stops the build when the ids have
 * a gap, a repeat or a wrong order, which is what keeps that indexing valid. Ids outside the table
 * fall back to its first row, and a failed allocation comes back as a null pointer.
 */
#include "GrowthChartObjFactory.h"

#include "AchonChart0TO16BMIObj.h"
#include "AchonChartHCFA0TO18Obj.h"
#include "AchonChartHFA0TO18Obj.h"
#include "AchonChartWFA0TO16Obj.h"
#include "BPGrowthChartObj.h"
#include "DSChart0TO36HCAObj.h"
#include "DSChart0TO36SAWAObj.h"
#include "DSChart2TO18SAWAObj.h"
#include "GrowthChart2TO19BMICandaObj.h"
#include "GrowthChart2TO19HAWACandaObj.h"
#include "GrowthChart2TO20BMIObj.h"
#include "GrowthChart2TO20SAWAObj.h"
#include "GrowthChart2TO5WSObj.h"
#include "GrowthChartB24MHAWLCandaObj.h"
#include "GrowthChartB24MLAWACandaObj.h"
#include "GrowthChartB36MHAWLObj.h"
#include "GrowthChartB36MLAWAObj.h"
#include "WHOGrowthChartATOAObj.h"
#include "WHOGrowthChartBTOA519Obj.h"
#include "WHOGrowthChartBTOAObj.h"
#include "WHOGrowthChartHCTOA013Obj.h"
#include "WHOGrowthChartHCTOA02Obj.h"
#include "WHOGrowthChartHCTOAObj.h"
#include "WHOGrowthChartHTOA013Obj.h"
#include "WHOGrowthChartHTOA02Obj.h"
#include "WHOGrowthChartHTOA06Obj.h"
#include "WHOGrowthChartHTOA519Obj.h"
#include "WHOGrowthChartHTOAObj.h"
#include "WHOGrowthChartMMObj.h"
#include "WHOGrowthChartSSTOAObj.h"
#include "WHOGrowthChartTSTOAObj.h"
#include "WHOGrowthChartWTOA013Obj.h"
#include "WHOGrowthChartWTOA02Obj.h"
#include "WHOGrowthChartWTOA06Obj.h"
#include "WHOGrowthChartWTOA510Obj.h"
#include "WHOGrowthChartWTOAObj.h"
#include "WHOGrowthChartWTOHObj.h"
#include "WHOGrowthChartWTOLObj.h"

#include <new>

namespace {

using Maker = CGrowthChartObj* (*)();

// Each chart class gets its own instance of this function, so that the different constructors fit
// the one Maker pointer type in the table.
template <typename Chart>
CGrowthChartObj* Make()
{
    return new Chart;
}

// The blood-pressure chart learns from its id which pressure it shows.
template <int Id>
CGrowthChartObj* MakeBloodPressure()
{
    auto* chart = new CBPGrowthChartObj;
    // The type has to be set here, before the chart leaves as a base pointer: rows 31 and 32 build
    // the same class and differ in nothing but this value.
    chart->SetType(Id);
    return chart;
}

// One row per chart id, in id order, so that a lookup is an index.
struct ChartRow
{
    long id;
    Maker make;
};

// A new chart goes in as the next row, and LastChartId must rise with it; changing only one of the
// two stops the build.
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
    {15, Make<CWHOGrowthChartMMObj>},
    {16, Make<CWHOGrowthChartWTOA510Obj>},
    {17, Make<CWHOGrowthChartHTOA519Obj>},
    {18, Make<CWHOGrowthChartBTOA519Obj>},
    {19, Make<CGrowthChart2TO19BMICandaObj>},
    {20, Make<CGrowthChartB24MLAWACandaObj>},
    {21, Make<CGrowthChartB24MHAWLCandaObj>},
    {22, Make<CGrowthChart2TO19HAWACandaObj>},
    {23, Make<CWHOGrowthChartWTOA013Obj>},
    {24, Make<CWHOGrowthChartWTOA06Obj>},
    {25, Make<CWHOGrowthChartWTOA02Obj>},
    {26, Make<CWHOGrowthChartHTOA013Obj>},
    {27, Make<CWHOGrowthChartHTOA06Obj>},
    {28, Make<CWHOGrowthChartHTOA02Obj>},
    {29, Make<CWHOGrowthChartHCTOA013Obj>},
    {30, Make<CWHOGrowthChartHCTOA02Obj>},
    {31, MakeBloodPressure<31>},
    {32, MakeBloodPressure<32>},
    {33, Make<CDSChart0TO36SAWAObj>},
    {34, Make<CDSChart2TO18SAWAObj>},
    {35, Make<CDSChart0TO36HCAObj>},
    {36, Make<CAchonChartHFA0TO18Obj>},
    {37, Make<CAchonChartHCFA0TO18Obj>},
    {38, Make<CAchonChart0TO16BMIObj>},
    {39, Make<CAchonChartWFA0TO16Obj>},
};

// The counter moves on after every matching row. The 39 rows leave it at 40, which must equal
// LastChartId + 1, so a table that is too short is caught as well as a misplaced row.
constexpr bool HoldsEveryIdInOrder()
{
    long expected = 1;
    for (const ChartRow& row : kCharts)
        if (row.id != expected++)
            return false;
    return expected == CGrowthChartObjFactory::LastChartId + 1;
}
static_assert(HoldsEveryIdInOrder(), "one row per chart id 1 to LastChartId, in order");

} // namespace

// Id 39 reads kCharts[38], while 0, -5 and 40 take kCharts[0]. No copy of the new pointer is kept
// here.
CGrowthChartObj* CGrowthChartObjFactory::CreateCGrowthChartObj(long id)
{
    // any id without a chart of its own gets the chart of id 1
    const Maker make = id >= 1 && id <= LastChartId ? kCharts[id - 1].make : kCharts[0].make;
    // Only running out of memory becomes a null result, which callers have to test for; other
    // exceptions from a chart's constructor pass through.
    try {
        return make();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
