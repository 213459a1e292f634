// The downward walk of value rows that the plot engine's axes and the two-unit strip's halves
// share: row k has the value first - k x step and lies one fractional pitch below row k - 1;
// a row within a tenth of a step of the current label is labelled and the label moves on.
#pragma once

#include "QWScale.h"

#include <climits>

struct CQWValueWalk
{
    double first = 0; // value of row 0
    double step = 1;  // value step per row (> 0)
    double limit = 0; // rows continue while their value lies above it
    int start = 0;    // pixel from which the walk starts, with the fraction carried
    double carry = 0;
    int stepsBefore = 0;      // pitches stepped from start before row 0
    double pitch = 0;         // pixels per row (> 0)
    int pixelLimit = INT_MAX; // rows continue while their pixel lies above it
    double firstLabel = 0;
    double labelDelta = 1;    // subtracted from the label at each labelled row
    bool wholeLabels = false; // "%d" of the truncated value, else two decimals
    int firstIndex = 0;       // CQWTick::index of row 0
};

// The walked rows: Major with its label text for a labelled row, Minor for the others.
CQWAxisTicks QWWalkValueRows(const CQWValueWalk& walk);

// A row label: "%d" of the truncated value, or "%.2f".
QString QWRowLabel(double v, bool whole);
