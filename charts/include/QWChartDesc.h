// The chart descriptions and the one drawing road that reads them.
//
// A full-page chart is a CQWChartDesc: value maps (axes), a row grid and a column grid, side
// bands made of one or two scales (the metric and the converted unit), data layers (a curve
// set from a graph file and the person's measure drawn over it) and a comments table. Every
// number of a chart lives in its description; CGrowthChartObj walks it:
//
//   CQWChartLayout layout = MakeLayout(desc);   // once per drawing: rectangles, pitches, ticks
//   DrawDescribedChart(dc, desc, layout);      // const steps: title, grid, bands, table, layers
//   HitDescribedPoint(desc, layout, x, y);     // the same point filter and mapping as drawing
//
// A chart class returns its description and overrides only the hooks of CGrowthChartObj for
// what a description cannot say (CompleteLayout for panels and extra anchors, DrawChartExtras,
// DrawTableNotes, CurveRow for its typed curve lists). Another family (a landscape page, its
// own background or age axes) overrides GetGraphRect/GetRealGRect and the step it draws
// differently, and keeps the rest of the road.
//
// Stepping and rounding follow the drawing layer: fractional pitches are walked with
// QWNextLabel (CQWSteps); an upward walk mirrors the downward one about its anchor.
#pragma once

#include "qwcharts_export.h"

#include "QWDraw.h"
#include "QWScale.h"

#include <QString>
#include <QStringList>

#include <climits>
#include <vector>

// ------------------------------------------------------------------ value maps

// The two value maps of one measure: x = (x - x0) x width / xSpan (the full width when x lies
// above xClamp), y = (yTop - v) x height / ySpan; each offset rounded with QWRoundPixel.
struct CQWAxisDesc
{
    double x0 = 0;
    double xSpan = 1;
    double xClamp = 1e300;
    double yTop = 1;
    double ySpan = 1;
    bool holdValue = false; // values beyond yTop .. yTop - ySpan are held at the nearer end
};

// ------------------------------------------------------------------ stepped marks

// Which walk of a scale a rule or a mark belongs to.
enum class QWRun { Down, Up, Both };

// A mark kind for steps s with s % modulus == remainder (within firstStep..lastStep and the
// run); the first matching rule of a list wins.
struct CQWMarkRule
{
    int modulus = 1;
    int remainder = 0;
    CQWTick::Kind kind = CQWTick::Major;
    int firstStep = INT_MIN;
    int lastStep = INT_MAX;
    QWRun run = QWRun::Both;
};

// Labels "%d" at steps firstStep, firstStep + every, ... up to lastStep: firstValue, then
// delta more per label; values outside minValue..maxValue are not written.
struct CQWLabelRule
{
    int firstStep = 0;
    int lastStep = -1;
    int every = 1;
    int firstValue = 0;
    int delta = 0;
    QWRun run = QWRun::Both;
    int minValue = INT_MIN;
    int maxValue = INT_MAX;
};

// Where a caption stands against the line of its step.
enum class QWTextPlace {
    OnLine,      // centred on the line
    BelowLine,   // from the line down one text height
    AboveLine,   // from one text height above the line down to it
    PitchAbove,  // one (truncated) pitch higher than AboveLine
};

struct CQWScaleCaption
{
    QString text;
    int step = 0;
    QWRun run = QWRun::Down;
    QWTextPlace place = QWTextPlace::OnLine;
};

// A step whose pixel row (or, with step < 0, the scale's pitch) later scales or hooks read
// from layout slot `slot`.
struct CQWYield
{
    int slot = 0;
    int step = 0;
    QWRun run = QWRun::Down;
};

// One scale of a side band: where its walk starts, its pitch, the steps walked down and up,
// their marks, labels and captions.
struct CQWScaleDesc
{
    enum Half { LeftHalf, RightHalf, Whole };
    enum From { BandTop, BandBottom, PageTop, Slot };
    enum PitchFrom { RowPitch, BandHeight, PitchSlot };

    Half half = Whole;
    From from = BandTop;
    int fromSlot = -1;
    int skip = 0; // steps walked from the start before step 0 (drawing nothing)
    PitchFrom pitchFrom = RowPitch;
    double divisor = 1;    // BandHeight: pitch = band height / divisor
    int pitchSlot = -1;    // PitchSlot: the pitch another scale yielded
    int downFirst = 0, downLast = -1;
    int upFirst = 0, upLast = -1;
    std::vector<CQWMarkRule> marks;
    CQWTick::Kind otherMarks = CQWTick::Minor;
    std::vector<CQWLabelRule> labels;
    std::vector<CQWScaleCaption> captions;
    std::vector<CQWYield> yields;

    // Builders, so that a scale reads as one line of its chart's description.
    static CQWScaleDesc On(Half h)
    {
        CQWScaleDesc s;
        s.half = h;
        return s;
    }
    CQWScaleDesc& Start(From f, int slot = -1, int skipSteps = 0)
    {
        from = f;
        fromSlot = slot;
        skip = skipSteps;
        return *this;
    }
    CQWScaleDesc& PitchOfBand(double d)
    {
        pitchFrom = BandHeight;
        divisor = d;
        return *this;
    }
    CQWScaleDesc& PitchOf(int slot)
    {
        pitchFrom = PitchSlot;
        pitchSlot = slot;
        return *this;
    }
    CQWScaleDesc& Down(int first, int last)
    {
        downFirst = first;
        downLast = last;
        return *this;
    }
    CQWScaleDesc& Up(int first, int last)
    {
        upFirst = first;
        upLast = last;
        return *this;
    }
    CQWScaleDesc& Mark(int modulus, int remainder, CQWTick::Kind kind, QWRun run = QWRun::Both, int first = INT_MIN,
                       int last = INT_MAX)
    {
        marks.push_back({modulus, remainder, kind, first, last, run});
        return *this;
    }
    CQWScaleDesc& Others(CQWTick::Kind kind)
    {
        otherMarks = kind;
        return *this;
    }
    CQWScaleDesc& Label(int first, int last, int every, int value, int delta, QWRun run = QWRun::Both,
                        int minValue = INT_MIN, int maxValue = INT_MAX)
    {
        labels.push_back({first, last, every, value, delta, run, minValue, maxValue});
        return *this;
    }
    CQWScaleDesc& Caption(const QString& text, int step, QWRun run = QWRun::Down,
                          QWTextPlace place = QWTextPlace::OnLine)
    {
        captions.push_back({text, step, run, place});
        return *this;
    }
    // step < 0 yields the pitch.
    CQWScaleDesc& Yield(int slot, int step, QWRun run = QWRun::Down)
    {
        yields.push_back({slot, step, run});
        return *this;
    }
};

// A band rectangle at the left or right side of the page: width fraction of the page width;
// top = trunc(page top + topFraction x H) or, fromBottom, trunc(page bottom - height x H);
// bottom = trunc(top + height x H) (height 0: the page bottom) less trunc(raise x H), or with
// stripRaise trunc(page bottom - stripRaise x H) (the top of a strip along the page bottom).
struct CQWBandRect
{
    bool left = true;
    double width = 17.0 / 162.0;
    double topFraction = 0;
    double height = 0;
    bool fromBottom = false;
    double raise = 0;
    double stripRaise = 0;
};

// A side band: its rectangle, its scales (a middle line parts two halves), and the vertical
// caption beside it ("LENGTH", or "LENGTH(Squares)" once the chart holds measurements).
struct CQWBandDesc
{
    CQWBandRect rect;
    std::vector<CQWScaleDesc> scales;
    bool middleLine = true;
    QString caption;
    QString captionWithData;
    bool captionLeft = true;
};

// ------------------------------------------------------------------ grid

// Horizontal grid lines: `count` steps of the row pitch down from the plot top, kinds by rule.
struct CQWRowsDesc
{
    int count = 0;
    std::vector<CQWMarkRule> marks;
    CQWTick::Kind otherMarks = CQWTick::Minor;
};

// Where an axis label stands against the plot: below or above it, or inside it with its top
// (or bottom) at trunc(plot top + rows x P) (trunc(plot bottom - rows x P)).
enum class QWLabelPlace { Below, Above, InsideTop, InsideBottom };

struct CQWColumnLabelPlace
{
    QWLabelPlace place = QWLabelPlace::Below;
    int firstColumn = 0;
    int lastColumn = INT_MAX;
    double rows = 0;
};

// A caption right-aligned against a column line, its bottom at trunc(plot top (or bottom) +
// rows x P + h/2).
struct CQWColumnCaption
{
    QString text;
    int column = 0;
    bool fromTop = false;
    double rows = 0;
};

// Vertical grid lines: `count` of `divisions` columns stepped from the plot's left edge; the
// label "%d" of column / labelDivisor + labelOffset at every labelEvery-th column, written at
// each place whose column range holds it; origin texts stand at the left edge.
struct CQWColumnsDesc
{
    int divisions = 1;
    int count = 0;
    std::vector<CQWMarkRule> marks;
    CQWTick::Kind otherMarks = CQWTick::Minor;
    bool lastIsEdge = true; // a major line at the last division is the frame's
    int labelEvery = 0;
    int labelDivisor = 1;
    int labelOffset = 0;
    std::vector<CQWColumnLabelPlace> places;
    QString origin;
    std::vector<QWLabelPlace> originPlaces;
    std::vector<CQWColumnCaption> captions;
    double captionScale = 1.0;
};

// ------------------------------------------------------------------ data layers

// The percentile member a measure asks: of the CDC calculator (the points of such a measure
// answer hit tests only with a CDC calculator attached), or of the WHO calculator (WHO..., no
// calculator needed for a hit).
enum class QWPercentile {
    None, BMIForAge, WeightForAge, HeightForAge, WeightForHeight, HCForAge,
    WHOWeightForAge, WHOHeightForAge, WHOBMIForAge, WHOHCForAge, WHOACForAge, WHOSSForAge, WHOTSForAge,
    WHOWeightForHeight,
};
constexpr bool QWAsksWHO(QWPercentile p)
{
    return p >= QWPercentile::WHOWeightForAge;
}

// A set of curves from one graph file: rows with x below the cut-off (or at it, when
// inclusive) are joined; later rows are passed over, or, with joinBeyond, joined at their x and
// the mean of the previous and their own y. The labels stand at the row whose x is labelAt.
struct CQWCurveSetDesc
{
    QString file;
    int list = 0;
    int panel = 0;
    int axis = 1;
    std::vector<int> percentiles; // the record slots of the curves
    QStringList labels;
    double labelAt = 0;
    double cutoff = 0;
    bool inclusive = false;
    bool joinBeyond = false;
    double floor = -1e300;   // rows with x below it are passed over as well
    bool labelAtEnd = false; // labels at each curve's last joined point instead of at labelAt,
    double labelShift = 0;   // moved right by trunc(labelShift x column width)
    double labelScale = 0.75;
    bool labelBold = false;
};

// The person's points of one measure: measurements with every value the measure needs above
// 0 and minAge <= age <= maxAge, drawn as circles or squares; x clamped when clampX, y always.
struct CQWMeasureDesc
{
    // ArmCirc, Subscapular and Triceps are read through the chart's own accessors.
    enum Value { Weight, Height, HeadCirc, Bmi, ArmCirc, Subscapular, Triceps };
    Value value = Weight;
    bool xIsStature = false;
    double minAge = -1e300;
    double maxAge = 1e300;
    int panel = 0;
    int axis = 1;
    bool square = false;
    bool bottomColour = false;
    bool clampX = false;
    QWPercentile percentile = QWPercentile::None;
    double ageScale = 1;     // ages are windowed and placed as age in months x ageScale
    double textScale = 0.75; // the percentile text's font
    // A WHO measure whose points answer hit tests only with the WHO calculator attached.
    bool hitNeedsCalculator = false;
};

// ------------------------------------------------------------------ comments table

// One table edge or row line: trunc(reference + the page's side band when sideBand + units x
// unit), the unit being the row pitch, the column width or the table's height.
struct CQWEdgeRule
{
    enum Ref { PageLeft, PageTop, PageRight, PageBottom, TableTop, TableBottom, RowsTop };
    enum Unit { NoUnit, Rows, Columns, TableHeight };
    Ref ref = PageLeft;
    bool sideBand = false;
    double units = 0;
    Unit unit = NoUnit;
};

struct CQWTableColumn
{
    // DateAfter1900: the date only when it is later than 01/01/1900 (the missing date);
    // BirthAgeYears: "Birth" in the birth row, nothing for an age of 0 or less, else the age
    // text or the years.
    enum Cell {
        Date, AgeYears, AgeMonths, Weight, Length, HeadCirc, HeadCircPositive, Bmi, Comment, DateAfter1900,
        BirthAgeYears,
    };
    enum Caption { Plain, WithWeightUnit, WithLengthUnit };
    Cell cell = Date;
    QString header;
    Caption caption = Plain;
    double width = 0;         // in column widths, or a fraction of the table width
    bool inColumns = false;   // the last column takes what is left
};

// The comments table: its edges, the stepped rows (the header is their first row, a row of one
// truncated pitch above them, or the area above them), the columns and the entries listed.
struct CQWTableDesc
{
    enum Header { FirstRow, RowAbove, AreaAbove };
    bool present = false;
    bool custom = false; // CompleteLayout sets the table rectangle
    CQWEdgeRule left, top, right, bottom;
    CQWEdgeRule rowsTop{CQWEdgeRule::TableTop};
    CQWEdgeRule rowsBottom{CQWEdgeRule::TableBottom};
    int rows = 1;
    Header header = FirstRow;
    double fontScale = 0.75;
    std::vector<CQWTableColumn> columns;
    double minAge = -1e300;
    double maxAge = 1e300;
    int maxEntries = 0;
    bool birthRow = false; // the first row under the header is the birth row
    bool birthInCap = false; // a measurement in the birth row counts toward maxEntries
};

// ------------------------------------------------------------------ chart

// The note under the page: the CDC source line, or the source note of the WHO charts for
// Canada (CGrowthChartObj::DrawWHOFootNote).
enum class QWFootNote { Cdc, Canada };

struct CQWChartDesc
{
    QString boysTitle;
    QString girlsTitle;
    QString header; // a bold line above the title (DrawBigTopLabel), when set
    QWFootNote footNote = QWFootNote::Cdc;
    double sideBand = 17.0 / 162.0; // the plot's side bands, a fraction of the page width
    double bottomRaise = 0;         // the plot's bottom raised by trunc(fraction x page height)
    // The row pitch P: the plot's height, or band pitchBand's height, over pitchDivisor.
    int pitchBand = -1;
    double pitchDivisor = 1;
    bool bandsFirst = false; // bands before the grid (else after it)
    std::vector<CQWAxisDesc> axes;
    CQWRowsDesc rows;
    CQWColumnsDesc columns;
    std::vector<CQWBandDesc> bands;
    CQWTableDesc table;
    std::vector<CQWCurveSetDesc> curves; // layer i: curves[i], then measures[i]
    std::vector<CQWMeasureDesc> measures;
    int slotCount = 0;
};

// ------------------------------------------------------------------ layout

// The ticks and captions of one scale, in pixels.
struct CQWScaleLayout
{
    int band = 0;
    int scale = 0;
    double pitch = 0;
    CQWAxisTicks ticks;
    struct Caption
    {
        QString text;
        int y = 0;
        QWTextPlace place = QWTextPlace::OnLine;
    };
    std::vector<Caption> captions;
};

// The table's geometry: its rectangle, the stepped row lines, the header row and the column
// edges (columns.size() + 1 of them).
struct CQWTableLayout
{
    CQWRect rect;
    CQWSteps rowLines{0, 0, 0};
    int headerTop = 0;
    int headerBottom = 0;
    std::vector<int> edges;
};

// A plot with one slanted edge: its lower edge runs from the bottom-left corner up to
// (right, y), or its upper edge from (left, y) up to the top-right corner. The frame is then the
// opposite straight edge and the slant; grid lines end at the slant.
struct CQWSlant
{
    enum Edge { None, Lower, Upper };
    Edge edge = None;
    int y = 0;
};

// Everything a drawing of a chart computes before it draws, shared with its hit test.
struct CQWChartLayout
{
    CQWRect drawing, page, title, plot;
    double rowPitch = 0;
    double columnWidth = 0;
    int pointSize = 0;
    std::vector<CQWRect> bands;
    std::vector<CQWRect> panels; // [0] is the plot unless the chart sets its own
    std::vector<CQWRect> extra;  // rectangles a chart's hooks keep
    std::vector<double> anchors; // the rows and pitches scales yield, by slot
    std::vector<CQWScaleLayout> scales;
    CQWAxisTicks rows, columns;
    CQWTableLayout table;
    CQWSlant slant; // of the plot the grid steps draw in
    bool IsEmpty() const { return page.IsEmpty(); }
};

// ------------------------------------------------------------------ pure computations

// The kind the first matching rule gives a step, else otherKind.
QWCHARTS_EXPORT CQWTick::Kind QWMarkKind(const std::vector<CQWMarkRule>& rules, CQWTick::Kind otherKind, int step,
                                        QWRun run);
// The label text of a step ("" for none).
QWCHARTS_EXPORT QString QWStepLabel(const std::vector<CQWLabelRule>& rules, int step, QWRun run);
// Grid rows 1..count from top at the pitch.
QWCHARTS_EXPORT CQWAxisTicks QWRowTicks(const CQWRowsDesc& rows, int top, double pitch);
// Grid columns 1..count from left at the width, with their labels.
QWCHARTS_EXPORT CQWAxisTicks QWColumnTicks(const CQWColumnsDesc& columns, int left, double width);
// A scale's ticks from its start pixel at its pitch: the downward walk, then the upward one
// (CQWTick::index is the step of its walk); its captions placed at their rows.
QWCHARTS_EXPORT CQWScaleLayout QWScaleTicks(const CQWScaleDesc& scale, int start, double pitch);
// The pixel of one step of a walk from start (skip steps walked first).
QWCHARTS_EXPORT int QWStepPosition(int start, double pitch, int skip, int step, QWRun run);
// A band's rectangle on the page.
QWCHARTS_EXPORT CQWRect QWBandRect(const CQWBandRect& band, const CQWRect& page);
// The table's row lines, header row and column edges inside its rectangle, with the stepped
// rows from rowsTop to rowsBottom.
QWCHARTS_EXPORT CQWTableLayout QWTableGeometry(const CQWTableDesc& table, const CQWRect& rect, int rowsTop,
                                              int rowsBottom, double columnWidth);
// The plot rectangle of a description: the page less its side bands, its bottom raised.
QWCHARTS_EXPORT CQWRect QWPlotRect(const CQWChartDesc& desc, const CQWRect& page);
// The span [x0, x1] of a row line at y of a plot with a slanted edge (the whole width without
// one), and the ends [y0, y1] of a column line at x.
QWCHARTS_EXPORT void QWSlantRow(const CQWRect& plot, const CQWSlant& slant, int y, int& x0, int& x1);
QWCHARTS_EXPORT void QWSlantColumn(const CQWRect& plot, const CQWSlant& slant, int x, int& y0, int& y1);
// A value map's pixel offset from the rectangle's left and top edges.
QWCHARTS_EXPORT QPoint QWMapOffset(const CQWAxisDesc& axis, double x, double value, const CQWRect& r);
