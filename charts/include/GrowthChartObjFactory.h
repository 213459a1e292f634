// CGrowthChartObjFactory: turns a chart id, the number by which the program names its charts,
// into a new full-page chart. The program's chart window and chart tiles create every library
// chart they show through it.
#pragma once

#include "qwcharts_export.h"

class CGrowthChartObj;

class QWCHARTS_EXPORT CGrowthChartObjFactory
{
public:
    // The highest chart id; ids 1 to LastChartId name a chart each.
    static constexpr long LastChartId = 39;

    // A new chart for the id with the base defaults (page style, boy, default colours, no
    // calculators, no data folder, no measurements), owned by the caller, who deletes it through
    // the base's virtual destructor. An id outside 1 to LastChartId gives the chart of id 1.
    // Null when memory runs out. The factory holds no state.
    static CGrowthChartObj* CreateCGrowthChartObj(long id);
};
