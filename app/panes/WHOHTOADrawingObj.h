#pragma once
// CWHOHTOADrawingObj: the compact tile of the WHO length/height-for-age chart, birth to 5 years
// (pane chart kind 19), on the library's CWHOGrowthChartHTOAObj.

#include "WHOGrowthChartHTOAObj.h"
#include "panes/WHOCurveTile.h"

class CWHOHTOADrawingObj : public CWHOCurveTile<CWHOGrowthChartHTOAObj>
{
public:
    CWHOHTOADrawingObj();
    // Its title line, value grid and axis.
    static const CWHOTileDescription &TileLayout();
};
