#pragma once
// What the trend plot plots: the seventeen plot variables (one number per quantity, used by
// the pane's lists, the range arrays, the tile's colours and labels and the settings
// dialog), the plot record that carries one entry's values, and the data source through
// which the plot tile asks for what it draws.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class CEntryItemData;

enum PlotVariable : int {
    PLOT_WEIGHT = 1,
    PLOT_WEIGHT_PERCENTILE = 2,
    PLOT_HEIGHT = 3,
    PLOT_HEIGHT_PERCENTILE = 4,
    PLOT_BMI = 5,
    PLOT_BMI_PERCENTILE = 6,
    PLOT_WAIST = 7,
    PLOT_WAIST_PERCENTILE = 8,
    PLOT_HEAD_CIRCUMFERENCE = 9,
    PLOT_HC_PERCENTILE = 10,
    PLOT_SYSTOLIC = 11,
    PLOT_DIASTOLIC = 12,
    PLOT_TRIGLYCERIDES = 13,
    PLOT_HDL = 14,
    PLOT_GLUCOSE = 15,
    PLOT_TOTAL_CHOLESTEROL = 16,
    PLOT_AGE = 17,
};

constexpr int kPlotVariableCount = 17;
// Variables 1 to 16 can be plotted on Y; bit (v - 1) of a Y mask selects variable v.
constexpr int kPlotSeriesCount = 16;
// Range arrays are indexed by the plot variable itself (index 0 unused).
constexpr int kPlotRangeCount = 18;
// A value the entry lacks or the program could not compute.
constexpr double kPlotMissing = -1;

constexpr bool IsPlotVariable(int v) { return v >= 1 && v <= kPlotVariableCount; }
// The X variable the plot uses: an unknown one (such as -1 for a list without a selection)
// falls back to the age.
constexpr int PlotXVariable(int v) { return IsPlotVariable(v) ? v : PLOT_AGE; }

// One entry's plotted values. A record starts all zero and is then filled from its entry.
struct _TAGGraphdata
{
    std::uint32_t flags = 0;          // the entry's result flags
    double weightPercentile = 0;
    double heightPercentile = 0;
    double bmiPercentile = 0;
    double hcPercentile = 0;
    double headCircumference = 0;     // cm
    double height = 0;                // cm
    double weight = 0;                // kg
    double bmi = 0;                   // kg/m2
    double waist = 0;                 // cm
    double waistPercentile = 0;
    std::int32_t systolic = 0;        // mmHg
    std::int32_t diastolic = 0;       // mmHg
    double triglycerides = 0;         // mg/dL
    double hdl = 0;                   // mg/dL
    double glucose = 0;               // mg/dL
    double totalCholesterol = 0;      // mg/dL
    std::int32_t age = 0;             // days, truncated toward zero
};

using CGraphDataArray = std::vector<_TAGGraphdata>;

// The percentile (0 to 100) of a z-score; the global calculator's normal table in the program.
using CPercentileFromZ = std::function<double(double)>;

// The record of an entry. A percentile whose z-score flag is clear, a waist percentile
// without its flag and a BMI without a height above 0 and a weight are missing (-1); the
// entry's own missing values (-1) stay as they are. Without a conversion the percentiles
// are missing too.
_TAGGraphdata MakePlotRecord(const CEntryItemData &entry, const CPercentileFromZ &percentileFromZ);

// The value of a variable in a record (the age in years); 0 for a number that is no variable.
double GetPlotValue(int variable, const _TAGGraphdata &record);

// The legend text of a variable ("Weight (kg)" ...); " " for any other number.
QString GetPlotVariableLabel(int variable);

// The name a variable has in the pane's lists and the settings dialog ("Weight",
// "Weight percentile" ... "Age"); empty for any other number.
QString GetPlotVariableName(int variable);

// What the plot tile asks for each time it draws. The Plot pane answers; the plot window
// passes the questions on to it. Pointers stay valid until the pane loads the next person.
class CPlotDataSource
{
public:
    virtual ~CPlotDataSource() = default;
    // The X variable (-1 when the pane has none selected) and the Y mask.
    virtual void OnPlotGetAxes(int &xVariable, std::uint32_t &yMask) = 0;
    virtual const CGraphDataArray *OnPlotGetData() = 0;
    // Two arrays of kPlotRangeCount doubles, indexed by variable.
    virtual void OnPlotGetSeriesRanges(const double *&minimum, const double *&maximum) = 0;
    virtual void OnPlotGetValueRange(double &minimum, double &maximum) = 0;
};
