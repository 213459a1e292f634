#pragma once
// CWHOTSTOADrawingObj: the compact tile of the WHO triceps skinfold-for-age chart, 3 months to 5 years
// (pane chart kind 22), on the library's CWHOGrowthChartTSTOAObj.

#include "WHOGrowthChartTSTOAObj.h"
#include "panes/WHOCurveTile.h"

class CWHOTSTOADrawingObj : public CWHOCurveTile<CWHOGrowthChartTSTOAObj>
{
public:
    CWHOTSTOADrawingObj();
    // Its title line, value grid and axis.
    static const CWHOTileDescription &TileLayout();
};
