#pragma once
// CTileDesc: one CDC-style tile as numbers, read by the one tile road (CDescribedTileObj).
// A tile is its title, its value map, its scales (left, right, bottom: where each walk starts,
// its pitch, which steps carry a labelled mark, a short tick or nothing, the label values and
// the caption), its curve set from a percentile graph file, straight reference lines, coloured
// bands, and the rule that says which measurements become points and what label they carry.
//
// The scales are walked by the chart library's scale engine (CQWScaleDesc, QWScaleTicks): a
// tile scale adds only where its walk starts on the plot and how it is drawn on a tile. Ticks
// and mapping are pure, so tests check them as numbers.

#include "QWChartDesc.h"
#include "QWDraw.h"
#include "QWScale.h"
#include "ReferenceLists.h"

#include <QPoint>
#include <QString>

#include <vector>

// The value map of a tile: x clamped to xLow..xHigh, the value to yLow..yHigh, then
// x = left + (x - xLow) x width / xSpan and y = top + (yHigh - value) x height / ySpan, each
// offset brought to a whole pixel by the charts' rounding rule.
struct CTileMap
{
    double xLow = 0;
    double xHigh = 1;
    double yLow = 0;
    double yHigh = 1;
    double xSpan = 0; // 0: xHigh - xLow
    double ySpan = 0; // 0: yHigh - yLow

    QPoint Map(double x, double value, const CQWRect &plot) const;
};

// One scale of a tile. Its steps 0 .. n are those of a library scale walk: step 0 is the
// walk's start, step k the k-th pitch from it. A step's mark kind says what it gets:
//   Major  a labelled mark (left: a grid line across the plot; right: a tick of twice the tick
//          length from the edge; bottom: a grid line up the plot)
//   Short  a tick of the tick length from the edge (bottom: up from the bottom edge and down
//          from the top edge)
//   Edge   nothing but its label, if it has one
struct CTileScale
{
    enum Side { Left, Right, Bottom };
    // Beside: the caption turned up beside a side scale or centred under the bottom labels;
    // InsideBottom: bold, centred over the plot's bottom edge, drawn after the points.
    enum CaptionPlace { Beside, InsideBottom };

    Side side = Left;
    double startOffset = 0; // the walk starts trunc(extent x startOffset) from the top or left
    double span = 1;        // pitch = extent x span / divisions
    double divisions = 1;
    CQWScaleDesc steps;     // Down(0, n), marks, labels and the caption's step
    int captionGapNum = 3;  // a side caption stands captionGapNum / captionGapDen first-label
    int captionGapDen = 2;  // widths beyond the plot's edge
    CaptionPlace captionPlace = Beside;
    // Labels with decimals at every valueEvery-th step after the start (0: none): the value
    // valueFirst + step x valueRange / divisions, as the walk's steps divide the range.
    int valueEvery = 0;
    double valueFirst = 0;
    double valueRange = 0;
    int valueDecimals = 1;

    // A scale of n steps; step 0 draws nothing unless a mark rule says otherwise.
    static CTileScale Walk(Side side, int steps, double divisions, double span = 1, double startOffset = 0);
    CTileScale &Labelled(int modulus, int remainder = 0);
    CTileScale &Ticked(int modulus, int remainder = 0);
    CTileScale &MarkStart();
    CTileScale &OtherSteps(CQWTick::Kind kind);
    // Labels "%d" at steps first, first + every, ... last: value, then delta more each.
    CTileScale &Labels(int first, int last, int every, int value, int delta);
    CTileScale &Caption(const QString &text, int step, CaptionPlace place = Beside);
    CTileScale &CaptionGap(int num, int den);
    CTileScale &ValueLabels(int every, double first, double range, int decimals);
};

// The ticks and caption of one scale on a plot, in pixels.
struct CTileScaleLayout
{
    CQWAxisTicks ticks;
    bool hasCaption = false;
    QString caption;
    int captionAt = 0;
};
// A scale's walk on the plot rectangle: start and pitch from the plot's height (side scales)
// or width (the bottom scale), then the library's walk.
CTileScaleLayout TileScaleTicks(const CTileScale &scale, const CQWRect &plot);

// A straight reference line from (x0, value0) to (x1, value1) with its label "%d" right-aligned
// at its end.
struct CTileLine
{
    double x0 = 0, value0 = 0;
    double x1 = 0, value1 = 0;
    QString label;
};

// A coloured band across the plot between two values (the plot's edges close the outer ones),
// its caption written at its top right.
struct CTileBand
{
    double from = -1e300;
    double to = 1e300;
    COLORREF colour = QW_WHITE;
    QString caption;
};

// Which measurements become points and what label each carries.
struct CTilePoints
{
    enum Value { Weight, Height, HeadCirc, Bmi };
    enum LabelFrom { LabelTheValue, LabelTheWeightField };
    Value value = Weight;
    bool xIsHeight = false;           // x is the height (weight-for-length), not the age
    double minAge = -1e300;           // months, inclusive
    double maxAge = 1e300;
    double minX = -1e300;             // the x window (a stature range), inclusive
    double maxX = 1e300;
    int labelKind = 0;                // a CCDCChartsDrawingObj::PercentLabelKind, 0 for none
    LabelFrom labelFrom = LabelTheValue;
    bool lengthFromHeight = false;    // the label's length is the height (weight-for-length)
    bool join = false;                // successive drawn points joined by lines
};

// Which of the library's curve lists a tile keeps its rows in.
enum class TileCurveList { None, Weight, Length, BMI };

struct CTileDesc
{
    QString title;
    CTileMap map;
    std::vector<CTileBand> bands;     // drawn first
    std::vector<CTileScale> scales;   // in drawing order
    std::vector<CTileLine> lines;
    TileCurveList curveList = TileCurveList::None;
    // The graph file and the row rules: rows below the cut-off (or at it, when inclusive) are
    // joined, later ones passed over or (joinBeyond) joined at the mean of the previous and
    // their own y; the labels stand at the points of the row whose x is labelAt.
    CQWCurveSetDesc curves;
    CTilePoints points;
};

// A placed measurement: its index in the tile's list, the mapped centre (clamped into the
// plot) and the values of its label.
struct CTilePlacedPoint
{
    int entry = 0;
    QPoint centre;
    double labelValue = 0;
    double labelLength = 0;
    double ageMonths = 0;
};

// The value of a measurement a rule plots (0 when it lacks one of the values it needs), and
// whether it becomes a point at all.
double TilePointValue(const CTilePoints &rule, const _TAGQWCommentdata &d);
bool TilePointDrawn(const CTilePoints &rule, const _TAGQWCommentdata &d);
