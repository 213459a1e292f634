#pragma once
// CWHOWTOLDrawingObj: the compact tile of the WHO weight-for-length chart, birth to 2 years
// (pane chart kind 26), on the library's CWHOGrowthChartWTOLObj.

#include "WHOGrowthChartWTOLObj.h"
#include "panes/WHOCurveTile.h"

class CWHOWTOLDrawingObj : public CWHOCurveTile<CWHOGrowthChartWTOLObj>
{
public:
    CWHOWTOLDrawingObj();
    // Its title line, value grid and axis.
    static const CWHOTileDescription &TileLayout();
};
