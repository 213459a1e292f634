#pragma once
// CWHOWTOHDrawingObj: the compact tile of the WHO weight-for-height chart, 2 to 5 years
// (pane chart kind 25), on the library's CWHOGrowthChartWTOHObj.

#include "WHOGrowthChartWTOHObj.h"
#include "panes/WHOCurveTile.h"

class CWHOWTOHDrawingObj : public CWHOCurveTile<CWHOGrowthChartWTOHObj>
{
public:
    CWHOWTOHDrawingObj();
    // Its title line, value grid and axis.
    static const CWHOTileDescription &TileLayout();
};
