#pragma once
// CWHOATOADrawingObj: the compact tile of the WHO arm circumference-for-age chart, 3 months to 5 years
// (pane chart kind 15), on the library's CWHOGrowthChartATOAObj.

#include "WHOGrowthChartATOAObj.h"
#include "panes/WHOCurveTile.h"

class CWHOATOADrawingObj : public CWHOCurveTile<CWHOGrowthChartATOAObj>
{
public:
    CWHOATOADrawingObj();
    // Its title line, value grid and axis.
    static const CWHOTileDescription &TileLayout();
};
