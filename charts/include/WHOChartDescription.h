// The numbers of one WHO curve chart, as data: its titles, value axis by sex, age or size axis,
// curve file, and the curve set and measure it hands the charts' drawing road (QWChartDesc.h).
// CWHOGrowthCurveChartObj reads it; a named WHO chart class only supplies its description.
#pragma once

#include "qwcharts_export.h"

#include "QWChartDesc.h"

#include <QString>

#include <limits>

// The axis painted under the plot, and with it the number of columns across the plot.
enum class CWHOXAxis {
    BirthTo5Years,       // 62 month columns (CWHOGrowthChartObj::DrawVertLabel)
    BirthTo2Years,       // 25 month columns (DrawVertLabel02)
    BirthTo6Months,      // 190 day columns: weeks, then months (DrawVertLabel06)
    BirthTo13Weeks,      // 95 day columns, a heavy line each week (DrawVertLabel13)
    ThreeMonthsTo5Years, // 60 month columns from 3 months: quarter years and year lines
    Size,                // a column per cm (CWHOSizeAxis) and the label strip
    FiveToTenYears,      // 62 month columns from 60 months: 60 .. 120 and a strip of 2
    FiveToNineteenYears, // 58 columns of 3 months from 60 months: 60 .. 228 and a strip of 2
};

// How the rows of a value axis are counted and which edges are theirs. The row lines stand
// at the same pixels in every order: one row height apart from the top edge to the bottom.
enum class CWHORowOrder {
    StepFirst,  // row i's line is i + 1 rows below the top edge; the last row ends on the bottom edge
    LineFirst,  // row i's line is i rows below the top edge (row 0 on it); the bottom edge is the
                // frame's: no line or label of the axis
    EdgeToEdge, // as LineFirst, with one more row, on the bottom edge, labelled like the others
};

// The value range of one sex and the row the axis caption stands on.
struct CWHOValueRange
{
    double lo = 0;
    double hi = 1;
    int captionRow = 0;
};

// The value axis: rows of rowStep from hi at the top edge down to lo at the bottom edge; every
// row line (the top edge included) whose value is a whole multiple of labelEvery is labelled on
// both sides with that value. The caption rows are counted in the axis's order.
struct QWCHARTS_EXPORT CWHOValueAxis
{
    CWHOValueRange boys;
    CWHOValueRange girls; // any sex other than 1
    double rowStep = 1;
    double labelEvery = 1;
    QString caption;
    CWHORowOrder order = CWHORowOrder::StepFirst;
    // Unlabelled row lines end a 25th of the plot width short of its right edge, where the
    // curve labels stand.
    bool shortUnlabelled = false;
    // The label width that places the labels is measured on each of the first widthLabels
    // labels; the last one measured is kept.
    int widthLabels = 1;

    const CWHOValueRange& For(long sex) const { return sex == 1 ? boys : girls; }
    int Rows(long sex) const;
    // The value of the line that ends row i (0 .. Rows - 1) counted step-first; i = -1 is the
    // top edge.
    double LineValue(long sex, int i) const;
    // True with the label's number when the line of row i (or the top edge, -1), counted
    // step-first, is labelled.
    bool Label(long sex, int i, int& label) const;
    // The step-first row of the caption.
    int CaptionLine(long sex) const;
};

// A size axis: one column per cm from first over count cm, then the label strip; a heavy line
// with its number every 5 cm, and the caption at captionAt cm from the first.
struct CWHOSizeAxis
{
    int first = 0;
    int count = 0;
    int captionAt = 0;
    QString caption;
};

// Across the chart: the painter, the values at the data rectangle's left and right edges
// (x beyond x1 lies on the right edge), and the label strip (in columns) the data rectangle
// leaves at the right for the curve labels.
struct QWCHARTS_EXPORT CWHOXRange
{
    CWHOXAxis painter = CWHOXAxis::BirthTo5Years;
    double x0 = 0;
    double x1 = 1826.25;
    double labelStrip = 2;
    CWHOSizeAxis size; // for CWHOXAxis::Size

    // The columns the painter divides the plot width into.
    int Columns() const;
};

// How the seven values of a curve-file line (percentiles 0.1, 3, 15, 50, 85, 97, 99.9) are
// kept in a row: slots 1 .. 7 of a row of 8 doubles, or slots 1, 2, 3, 4, 5, 7, 9 of a row of 10.
enum class CWHORowLayout { EightSlots, TenSlots };

// The WHO percentile curve file of each sex, in the data folder. Lines are "x,v1,..,v7"; rows are
// kept from the first line up to the first line whose x is above loadTo.
struct QWCHARTS_EXPORT CWHOCurveFile
{
    QString boysFile;
    QString girlsFile; // any sex other than 1
    CWHORowLayout layout = CWHORowLayout::EightSlots;
    double loadTo = std::numeric_limits<double>::infinity();

    const QString& FileFor(long sex) const { return sex == 1 ? boysFile : girlsFile; }
    // The row slot of a file's value column (1 .. 7).
    int SlotOf(int column) const;
};

struct QWCHARTS_EXPORT CWHOChartDescription
{
    QString boysTitle;
    QString girlsTitle;
    CWHOValueAxis valueAxis;
    CWHOXRange xRange;
    CWHOCurveFile file;
    // The road's curve set and measure (their axis and list are the chart's one of each).
    CQWCurveSetDesc curves;
    CQWMeasureDesc points;
    // The plot reaches lower by its own top band (plot top - page top).
    bool tallPlot = false;

    // The road's description for one sex: value map, row grid, columns, curves and points.
    CQWChartDesc RoadFor(long sex) const;
};

// The WHO charts' five curves (3rd, 15th, 50th, 85th, 97th) of a file layout: rows with x in
// from .. to are joined, rows outside are passed over (so no curve runs past its axis); labels
// one column right of each curve's last point, in the bold axis font.
QWCHARTS_EXPORT CQWCurveSetDesc QWWHOFiveCurves(CWHORowLayout layout, double from, double to);
// All seven curves of a file (0.1st to 99.9th), labelled with the plain numbers "0.1" .. "99.9",
// joined and labelled as the five.
QWCHARTS_EXPORT CQWCurveSetDesc QWWHOSevenCurves(CWHORowLayout layout, double from, double to);
