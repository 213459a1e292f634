/*
 * Turns an entry into a flat plot record and looks up values and texts by plot variable number.
 * MakePlotRecord() does the computing once per entry: BMI from height and weight, and percentiles
 * from z-scores through a conversion the caller supplies. GetPlotValue() then only selects a
 * field, apart from converting the age to years. Missing values travel through as -1, so code that
 * plots them has to test for that.
 */
#include "panes/PlotVariables.h"

#include "records/EntryItemData.h"

#include <array>
#include <cmath>

namespace {

struct VariableText
{
    const char *name;  // lists and the settings dialog
    const char *label; // legend
};

// The row for variable v is at index v - 1, so the order must match the PlotVariable numbers.
const std::array<VariableText, kPlotVariableCount> kTexts = {{
    {"Weight", "Weight (kg)"},
    {"Weight percentile", "Weight percentile"},
    {"Height", "Height (cm)"},
    {"Height percentile", "Height percentile"},
    {"BMI", "BMI"},
    {"BMI percentile", "BMI percentile"},
    {"Waist", "Waist (cm)"},
    {"Waist percentile", "Waist percentile"},
    {"Head circumference", "Head circ. (cm)"},
    {"HC percentile", "HC percentile"},
    {"Systolic blood pressure", "SBP (mmHg)"},
    {"Diastolic blood pressure", "DBP (mmHg)"},
    {"Fasting blood triglycerides", "FBT (mg/dL)"},
    {"Blood HDL cholesterol", "HDL chol. (mg/dL)"},
    {"Fasting glucose", "Fasting glu. (mg/dL)"},
    {"Total cholesterol", "Total chol. (mg/dL)"},
    {"Age", " "},
}};

// The percentile of a flagged z-score; missing when the flag is clear, so that a score the
// entry never had cannot be read as a percentile.
double PercentileOf(const _TAGResultdata &results, std::uint32_t flag, double z, const CPercentileFromZ &convert)
{
    // An empty conversion function is caught here, since calling it would throw.
    if (!results.Has(flag) || !convert)
        return kPlotMissing;
    const double p = convert(z);
    // A NaN, infinite or negative result is also stored as missing, so it cannot reach the plot as
    // a number.
    return std::isfinite(p) && p >= 0 ? p : kPlotMissing;
}

} // namespace

_TAGGraphdata MakePlotRecord(const CEntryItemData &entry, const CPercentileFromZ &percentileFromZ)
{
    _TAGGraphdata r;
    r.age = std::int32_t(std::trunc(entry.m_age));
    r.height = entry.m_height;
    r.weight = entry.m_weight;
    // Height is in centimetres and is divided by 100 to give metres: 70 kg at 175 cm is 70 / (1.75
    // * 1.75), about 22.86. The test on height prevents a division by zero and, with the test on
    // weight, keeps a missing -1 out of the formula.
    r.bmi = (entry.m_height > 0 && entry.m_weight >= 0)
                ? entry.m_weight / ((entry.m_height / 100) * (entry.m_height / 100))
                : kPlotMissing;
    r.systolic = entry.m_systolic;
    r.diastolic = entry.m_diastolic;
    r.headCircumference = entry.m_headCircumference;
    r.triglycerides = entry.m_triglycerides;
    r.hdl = entry.m_hdl;
    r.glucose = entry.m_glucose;
    const _TAGResultdata &results = entry.m_results;
    r.flags = results.flags;
    r.heightPercentile = PercentileOf(results, RESULT_HFA_Z, results.hfaZ, percentileFromZ);
    r.weightPercentile = PercentileOf(results, RESULT_WFA_Z, results.wfaZ, percentileFromZ);
    r.hcPercentile = PercentileOf(results, RESULT_HC_Z, results.hcZ, percentileFromZ);
    r.bmiPercentile = PercentileOf(results, RESULT_BMI_Z, results.bmiZ, percentileFromZ);
    r.totalCholesterol = entry.m_totalCholesterol;
    r.waist = entry.m_waist;
    // The entry already stores this one as a percentile, so it needs its flag but no conversion.
    r.waistPercentile = results.Has(RESULT_WAIST) ? double(results.waistPercentile) : kPlotMissing;
    return r;
}

double GetPlotValue(int variable, const _TAGGraphdata &r)
{
    switch (variable) {
    case PLOT_WEIGHT: return r.weight;
    case PLOT_WEIGHT_PERCENTILE: return r.weightPercentile;
    case PLOT_HEIGHT: return r.height;
    case PLOT_HEIGHT_PERCENTILE: return r.heightPercentile;
    case PLOT_BMI: return r.bmi;
    case PLOT_BMI_PERCENTILE: return r.bmiPercentile;
    case PLOT_WAIST: return r.waist;
    case PLOT_WAIST_PERCENTILE: return r.waistPercentile;
    case PLOT_HEAD_CIRCUMFERENCE: return r.headCircumference;
    case PLOT_HC_PERCENTILE: return r.hcPercentile;
    case PLOT_SYSTOLIC: return r.systolic;
    case PLOT_DIASTOLIC: return r.diastolic;
    case PLOT_TRIGLYCERIDES: return r.triglycerides;
    case PLOT_HDL: return r.hdl;
    case PLOT_GLUCOSE: return r.glucose;
    case PLOT_TOTAL_CHOLESTEROL: return r.totalCholesterol;
    // The record holds whole days; 1461 days become 1461 / 365.25 = 4 years.
    case PLOT_AGE: return r.age / 365.25;
    default: return 0;
    }
}

// The limit is the 16 series that can go on Y, so the age gets the blank label as well, before its
// table row is reached.
QString GetPlotVariableLabel(int variable)
{
    if (variable < 1 || variable > kPlotSeriesCount)
        return QStringLiteral(" ");
    return QLatin1String(kTexts[std::size_t(variable - 1)].label);
}

// Unlike the label, this accepts the age, because the age can be chosen for X. Other numbers give
// an empty string, not a blank.
QString GetPlotVariableName(int variable)
{
    if (!IsPlotVariable(variable))
        return QString();
    return QLatin1String(kTexts[std::size_t(variable - 1)].name);
}
