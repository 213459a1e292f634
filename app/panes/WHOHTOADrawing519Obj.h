#pragma once
// CWHOHTOADrawing519Obj: the compact tile of the WHO height-for-age chart, 5 to 19 years
// (pane chart kind 20), on the library's CWHOGrowthChartHTOA519Obj.

#include "WHOGrowthChartHTOA519Obj.h"
#include "panes/WHOCurveTile.h"

class CWHOHTOADrawing519Obj : public CWHOCurveTile<CWHOGrowthChartHTOA519Obj>
{
public:
    CWHOHTOADrawing519Obj();
    // Its title line, value grid and axis.
    static const CWHOTileDescription &TileLayout();
};
