#pragma once
// CWHOSSTOADrawingObj: the compact tile of the WHO subscapular skinfold-for-age chart, 3 months to 5 years
// (pane chart kind 21), on the library's CWHOGrowthChartSSTOAObj.

#include "WHOGrowthChartSSTOAObj.h"
#include "panes/WHOCurveTile.h"

class CWHOSSTOADrawingObj : public CWHOCurveTile<CWHOGrowthChartSSTOAObj>
{
public:
    CWHOSSTOADrawingObj();
    // Its title line, value grid and axis.
    static const CWHOTileDescription &TileLayout();
};
