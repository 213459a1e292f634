#pragma once
// CWHOWTOADrawingObj: the compact tile of the WHO weight-for-age chart, birth to 5 years
// (pane chart kind 23), on the library's CWHOGrowthChartWTOAObj.

#include "WHOGrowthChartWTOAObj.h"
#include "panes/WHOCurveTile.h"

class CWHOWTOADrawingObj : public CWHOCurveTile<CWHOGrowthChartWTOAObj>
{
public:
    CWHOWTOADrawingObj();
    // Its title line, value grid and axis.
    static const CWHOTileDescription &TileLayout();
};
