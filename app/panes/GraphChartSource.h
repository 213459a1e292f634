#pragma once
// CGraphChartSource: where the standard-chart tab gets its full-page charts. The tab asks for
// a chart by its library chart id; the program's source is the chart library's factory, and
// tests hand the tab a source of recording charts instead.

#include <memory>

class CGrowthChartObj;

class CGraphChartSource
{
public:
    virtual ~CGraphChartSource();
    // A new chart of the id, owned by the caller; null when the library has no chart of it
    // (or memory ran out).
    virtual std::unique_ptr<CGrowthChartObj> CreateChart(long id) const = 0;
};

// The chart library's factory. The factory answers an id outside its range with the chart of
// id 1; this source answers such an id with null, so the tab never shows a wrong chart.
class CLibraryChartSource : public CGraphChartSource
{
public:
    std::unique_ptr<CGrowthChartObj> CreateChart(long id) const override;
};
