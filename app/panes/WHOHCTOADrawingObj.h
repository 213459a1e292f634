#pragma once
// CWHOHCTOADrawingObj: the compact tile of the WHO head circumference-for-age chart, birth to 5 years
// (pane chart kind 18), on the library's CWHOGrowthChartHCTOAObj.

#include "WHOGrowthChartHCTOAObj.h"
#include "panes/WHOCurveTile.h"

class CWHOHCTOADrawingObj : public CWHOCurveTile<CWHOGrowthChartHCTOAObj>
{
public:
    CWHOHCTOADrawingObj();
    // Its title line, value grid and axis.
    static const CWHOTileDescription &TileLayout();
};
