#pragma once
// CWHOBTOADrawing519Obj: the compact tile of the WHO BMI-for-age chart, 5 to 19 years
// (pane chart kind 17), on the library's CWHOGrowthChartBTOA519Obj.

#include "WHOGrowthChartBTOA519Obj.h"
#include "panes/WHOCurveTile.h"

class CWHOBTOADrawing519Obj : public CWHOCurveTile<CWHOGrowthChartBTOA519Obj>
{
public:
    CWHOBTOADrawing519Obj();
    // Its title line, value grid and axis.
    static const CWHOTileDescription &TileLayout();
};
