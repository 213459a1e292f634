#pragma once
// CWHOBTOADrawingObj: the compact tile of the WHO BMI-for-age chart, birth to 5 years
// (pane chart kind 16), on the library's CWHOGrowthChartBTOAObj.

#include "WHOGrowthChartBTOAObj.h"
#include "panes/WHOCurveTile.h"

class CWHOBTOADrawingObj : public CWHOCurveTile<CWHOGrowthChartBTOAObj>
{
public:
    CWHOBTOADrawingObj();
    // Its title line, value grid and axis.
    static const CWHOTileDescription &TileLayout();
};
