#pragma once
// The numbers of one WHO compact tile, as data: its title line, its value grid per sex and its
// age (or length, or height) axis. The WHO tiles (WHOCurveTile.h, WHOMMDrawingObj.h) hand
// their description to one drawing road (WHOTileRoad.h); a tile class adds no numbers of its own.

#include <QString>

// Every `every`-th row (or axis unit) from `first` to `last`, both included.
struct CWHOTileRows
{
    int first = 0;
    int last = -1;
    int every = 1;

    bool Has(int k) const { return k >= first && k <= last && every > 0 && (k - first) % every == 0; }
};

// The value grid of one sex. Rows are counted from the plot's top edge (row 0, value top) down
// to its bottom edge (row Rows(), value bottom), one row being `unit`.
struct CWHOTileGridSex
{
    double top = 1;
    double bottom = 0;
    CWHOTileRows lines;  // full-width lines
    CWHOTileRows labels; // label pairs, one each side
    int widthRow = 0;    // the label whose width places this and every later label
    int titleRow = 0;    // where the turned axis title is centred
};

struct CWHOTileGrid
{
    CWHOTileGridSex boys;
    CWHOTileGridSex girls; // any sex other than 1
    double unit = 1;
    QString title;
    // The title band ends this many half label widths left of the plot (3: 1.5 widths, 4: 2).
    int titleHalfWidths = 4;
    // Pixels between a label and the frame; -1: a quarter of the label width.
    int gap = -1;

    const CWHOTileGridSex &For(long sex) const { return sex == 1 ? boys : girls; }
    int Rows(long sex) const;
    // (top - bottom) / unit as a double: the row pitch is the plot height over this, which is
    // not always a whole number (birth-to-5-years BMI: 58.99999999999999).
    double PitchDivisor(long sex) const;
    // The whole number of row k.
    int LabelValue(long sex, int k) const;
};

// The axis under the plot: `units` steps across it, unit j standing for origin + j x perUnit.
struct CWHOTileAxis
{
    enum class LeftEdge {
        None,
        PaddedMonth, // " 3 " on the left edge and "month" centred in the band left of the plot
        Plain,       // the number alone ("65") on the left edge
    };
    int units = 1;
    double origin = 0;
    double perUnit = 1;
    CWHOTileRows lines;  // full lines from the top to the bottom edge (ticks, see below)
    CWHOTileRows labels; // " %d " of the unit's number
    int labelTop = 1;    // the labels' top, pixels below the plot's bottom edge
    int captionUnit = 0;
    QString caption;
    LeftEdge leftEdge = LeftEdge::None;
    // Ticks 3 pixels high up from the bottom edge instead of full lines.
    bool ticks = false;

    int NumberAt(int unit) const;
};

struct CWHOTileDescription
{
    QString title;
    CWHOTileGrid grid;
    // The library's compact birth-to-5-years axis (CWHOGrowthChartObj::DrawVertLabelSmall)
    // instead of `axis`.
    bool libraryAxis = false;
    CWHOTileAxis axis;
};
