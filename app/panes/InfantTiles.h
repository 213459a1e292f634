#pragma once
// The infant tiles, birth to 36 months: head circumference for age, weight for length, weight
// for age and length for age on the CDC percentile curves. Each is its description on the
// tile road; the classes exist so that the kinds keep their names.

#include "panes/DescribedTileObj.h"

// Kind 1.
class CB36MHCADrawingObj : public CDescribedTileObj
{
public:
    CB36MHCADrawingObj();
};

// Kind 2.
class CB36MWLDrawingObj : public CDescribedTileObj
{
public:
    CB36MWLDrawingObj();
};

// Kind 3.
class CB36MWADrawingObj : public CDescribedTileObj
{
public:
    CB36MWADrawingObj();
};

// Kind 4.
class CB36MLADrawingObj : public CDescribedTileObj
{
public:
    CB36MLADrawingObj();
};
