#pragma once
// The child tiles, 2 to 20 years: BMI, stature and weight for age, and weight for stature
// from 2 to 5 years, on the CDC percentile curves. Each is its description on the tile road.
// The stature and weight scale pairs are shared with the adult tiles.

#include "panes/DescribedTileObj.h"

// Kind 5.
class C2TO5WLDrawingObj : public CDescribedTileObj
{
public:
    C2TO5WLDrawingObj();
};

// Kind 6.
class C2TO20HADrawingObj : public CDescribedTileObj
{
public:
    C2TO20HADrawingObj();
};

// Kind 7.
class C2TO20WADrawingObj : public CDescribedTileObj
{
public:
    C2TO20WADrawingObj();
};

// Kind 8.
class C2TO20BMIDrawingObj : public CDescribedTileObj
{
public:
    C2TO20BMIDrawingObj();
};

// The scale pairs over stature 75 to 195 cm and weight 10 to 105 kg.
CTileScale StatureInchScale();
CTileScale StatureCentimetreScale();
CTileScale PoundScale2To20();
CTileScale KilogramScale2To20();
