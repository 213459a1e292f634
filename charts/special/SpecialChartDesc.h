// The description of a special-condition plot chart: everything that makes one chart differ
// from another (axes, curve recipes, accepted ages, measures, scale strips, texts, legends),
// read by the one drawing road of CSpecialPlotChartObj. Each chart's source file holds its
// description; the class itself only adds its calculators and engines.
#pragma once

#include "PlotObj.h"
#include "QWChartDesc.h"

#include <QString>

#include <vector>

// One drawn curve: fit fitA of calculator calc; with fitB, fitA + factor x (fitB - fitA) / 2
// (factor 1 gives the midpoint, factor 1.89 a percentile from a two-SD half-spread). A sample
// where a fit has no value stays without one. shifted: a weight moved onto the length axis.
struct CSpecialCurve
{
    int calc = 0;
    int fitA = 0;
    int fitB = -1;
    double factor = 0;
    bool shifted = false;
};

// The curves of one engine table: samples at start + i x span / samples (calculator age unit),
// stored with x = age x xPerAge (the axis unit).
struct CSpecialCurveSet
{
    int samples = 200;
    double start = 0;
    double span = 1;
    double xPerAge = 1;
    std::vector<CSpecialCurve> curves;
    QString labels;
    int labelPoint = 0;
};

// A legend box in data coordinates: the achondroplasia box (band sample, curve colour) or the
// normal population's box (black lines).
struct CSpecialLegend
{
    bool achondroplasia = true;
    double left = 0, top = 0, right = 0, bottom = 0;
    // The top-left corner is in the previous panel's coordinates (a box across the panel border).
    bool startsInPreviousPanel = false;
    // A line down the panel's right edge, dividing it from the next one.
    bool divider = false;
};

// One plot engine's part of a chart: its axes, curves, caption and extras.
struct CSpecialPanel
{
    CPlotAxes axes;
    QString leftEdgeLabel;
    CSpecialCurveSet curves;
    double xFromList = 1; // a listed point's x on this panel = its x x this
    QString ageCaption;
    double captionRows = 1; // the caption's distance from the top and bottom edge, in rows
    // The lower caption centres in this share of the width, from the left.
    double lowerCaptionShare = 1;
    int bandFrom = -1;      // curves whose area is shaded (-1: none)
    int bandTo = -1;
    std::vector<int> blackCurves; // highlighted in black
    std::vector<int> sdCurves;    // highlighted in the curve colour
    std::vector<int> meanCurves;  // highlighted one pixel wider
    std::vector<CSpecialLegend> legends;
    double legendMarginRows = 0;
};

// What one chart style draws: the panels, the point kinds, and a tile's texts and font.
struct CSpecialView
{
    std::vector<CSpecialPanel> panels;
    std::vector<int> kinds;
    bool shiftWeights = false;
    QString shortTitle;
    QString leftCaption;
    QString rightCaption;
    bool boldFont = false;
    double fontScale = 0.75;
};

// One scale strip at the side of the page, in the rectangle the chart road gives its bands.
// The group names the measure and with it the units: cm and inch, kg and lb, or one BMI scale
// (whose ticks are as long as the marker half-size).
struct CSpecialStrip
{
    enum Group { Height, Weight, Bmi };
    Group group = Height;
    CQWBandRect rect;
    double rangeTop = 0, rangeBottom = 0;
    double rowsPerMajor = 1, rowsPerMinor = 2;
    double firstMajor = 0, firstMinor = 0;
    double majorStep = 1, minorStep = 1;
    double mark = 0;
    int initialRows = 0;
    int style = 7;
    QString caption;         // turned beside the strip; empty for none
    QString captionWithData; // instead, while the chart holds a measurement
};

struct CSpecialMeasure
{
    enum Field { Length, Weight, HeadCir, Bmi };
    int kind = 1;
    Field field = Length;
    int calc = 0;
    // A percentile of the WHO calculator instead of curve calculator calc (none without it).
    QWPercentile who = QWPercentile::None;
};

struct CSpecialChartDesc
{
    int chartId = 0;
    // The page as the chart road lays it out: the two-line titles and the side bands' width.
    CQWChartDesc road;
    QString citation;
    double minAgeMonths = 0, maxAgeMonths = 0;
    double listXPerMonth = 1;              // x of a listed point per month of age
    double calcAgePerMonth = 1;            // the calculators' age unit per month
    bool zeroAllowed = false;              // a measure of 0 is plotted (two-measure charts)
    std::vector<CSpecialMeasure> measures; // the kind 1 measure first
    int kind1Shape = CPlotObj::MarkerCircle;
    // ConvertWeight: (kg - shiftFrom) x shiftScale + shiftBase; identity when shiftScale is 0.
    double shiftFrom = 0, shiftScale = 0, shiftBase = 0;
    bool tileNeedsTileBit = false;
    bool pageOnly = false; // the page whatever the style (the style still picks the view)
    bool legendsBeforePoints = false;
    bool twoMeasure = false;
    // The page's header, titles, footnote and measurement table (DrawTableNotes adds its notes)
    // are those of `road` above.
    CSpecialView page;
    CSpecialView tile;        // the weight tile of a two-measure chart
    CSpecialView lengthTile;  // two-measure charts only
    CSpecialView neitherTile; // two-measure charts only: a tile with neither measure bit
    std::vector<CSpecialStrip> strips;
};

// A page view and a tile view.
inline CSpecialView SpecialPageView(std::vector<CSpecialPanel> panels, std::vector<int> kinds,
                                    bool shiftWeights = false)
{
    CSpecialView v;
    v.panels = std::move(panels);
    v.kinds = std::move(kinds);
    v.shiftWeights = shiftWeights;
    return v;
}

inline CSpecialView SpecialTileView(std::vector<CSpecialPanel> panels, std::vector<int> kinds, bool shiftWeights,
                                    const QString& shortTitle, const QString& leftCaption, const QString& rightCaption,
                                    bool boldFont = false, double fontScale = 0.75)
{
    CSpecialView v = SpecialPageView(std::move(panels), std::move(kinds), shiftWeights);
    v.shortTitle = shortTitle;
    v.leftCaption = leftCaption;
    v.rightCaption = rightCaption;
    v.boldFont = boldFont;
    v.fontScale = fontScale;
    return v;
}

// A side strip of the graph rectangle: from top + h x from / of down to top + h x to / of
// (to == of: the bottom), of the given share of the width.
inline CQWBandRect SpecialStripRect(bool right, int from, int to, int of, double width = 17.0 / 162.0)
{
    CQWBandRect r;
    r.left = !right;
    r.width = width;
    r.topFraction = double(from) / of;
    r.height = to == of ? 0 : double(to - from) / of;
    return r;
}

// The same strip down the whole height of the left side (metric half on the right) and of the
// right side (metric half on the left), or in the styles given.
inline std::vector<CSpecialStrip> SpecialStripPair(CSpecialStrip strip, int leftStyle = 7, int rightStyle = 6,
                                                   double width = 17.0 / 162.0)
{
    CSpecialStrip right = strip;
    strip.rect = SpecialStripRect(false, 0, 1, 1, width);
    strip.style = leftStyle;
    right.rect = SpecialStripRect(true, 0, 1, 1, width);
    right.style = rightStyle;
    return {strip, right};
}

// The one description of a chart class, made once.
template <CSpecialChartDesc (*Describe)()>
const CSpecialChartDesc& SpecialDescription()
{
    static const CSpecialChartDesc desc = Describe();
    return desc;
}

// The road's page description of a chart: its boys' and girls' title over the second line.
inline CQWChartDesc SpecialPage(const QString& boys, const QString& girls, const QString& second,
                                double sideBand = 17.0 / 162.0)
{
    CQWChartDesc page;
    page.boysTitle = boys + QLatin1Char('\n') + second;
    page.girlsTitle = girls + QLatin1Char('\n') + second;
    page.sideBand = sideBand;
    return page;
}

// Axes in the order the chart tables give them.
inline CPlotAxes SpecialAxes(int labelFlags, int gridFlags, double xMin, double xMax, double columnsPerUnit,
                             double firstX, double xStep, double yMin, double yMax, double rowsPerUnit, double firstY,
                             double yStep, double firstRight = 5, double rightStep = 1)
{
    CPlotAxes a;
    a.labelFlags = labelFlags;
    a.gridFlags = gridFlags;
    a.xMin = xMin;
    a.xMax = xMax;
    a.columnsPerUnit = columnsPerUnit;
    a.firstXLabel = firstX;
    a.xLabelStep = xStep;
    a.yMin = yMin;
    a.yMax = yMax;
    a.rowsPerUnit = rowsPerUnit;
    a.firstYLabel = firstY;
    a.yLabelStep = yStep;
    a.firstRightLabel = firstRight;
    a.rightLabelStep = rightStep;
    return a;
}

// Fits first .. first + count - 1 of a calculator, in order.
inline std::vector<CSpecialCurve> SpecialFits(int calc, int first, int count, bool shifted = false)
{
    std::vector<CSpecialCurve> curves;
    for (int k = first; k < first + count; ++k)
        curves.push_back(CSpecialCurve{calc, k, -1, 0, shifted});
    return curves;
}

// A two-measure page's curves: fits 0 .. count - 1 of the length calculator, then those of the
// weight calculator, shifted onto the length axis.
inline std::vector<CSpecialCurve> SpecialTwoMeasureFits(int lengthCalc, int weightCalc, int count)
{
    std::vector<CSpecialCurve> curves = SpecialFits(lengthCalc, 0, count);
    for (const CSpecialCurve& c : SpecialFits(weightCalc, 0, count, true))
        curves.push_back(c);
    return curves;
}

// The page and tile label and grid flags every special chart uses.
inline constexpr int kSpecialPageLabels = 0x1C0;
inline constexpr int kSpecialPageGrid = 15;
inline constexpr int kSpecialTileGrid = 5;

// The shared parts of the two-measure charts' tiles: the tile with neither measure bit uses
// the page's axis, curves and shifted weights with the weight tile's texts.
CSpecialView SpecialNeitherTile(const CSpecialView& page, const CSpecialView& weightTile);

// Citation lines shared by more than one chart.
QString SpecialDownSyndromeCitation();
QString SpecialAchondroplasiaCitation();
