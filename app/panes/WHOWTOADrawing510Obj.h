#pragma once
// CWHOWTOADrawing510Obj: the compact tile of the WHO weight-for-age chart, 5 to 10 years
// (pane chart kind 24), on the library's CWHOGrowthChartWTOA510Obj.

#include "WHOGrowthChartWTOA510Obj.h"
#include "panes/WHOCurveTile.h"

class CWHOWTOADrawing510Obj : public CWHOCurveTile<CWHOGrowthChartWTOA510Obj>
{
public:
    CWHOWTOADrawing510Obj();
    // Its title line, value grid and axis.
    static const CWHOTileDescription &TileLayout();
};
