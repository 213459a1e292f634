/*
 * Answers percentile and z-score queries by passing them to one of three member calculators, CDC,
 * WHO or special. For weight, height, head circumference, BMI and weight for height the chart type
 * decides, through CurrentRoute; the remaining measurements go to one fixed calculator whatever
 * the type. The special calculator is asked for percentiles only, so its z-scores are worked out
 * here from the percentile with the CDC calculator's normal table. SetDataPath must therefore
 * reach the CDC calculator even when only special charts are used.
 */
#include "GeneralCalculateObj.h"

#include <cmath>

// Passes on the initial chart type, so that the special calculator agrees with this object before
// SetChartType is first called.
CGeneralCalculateObj::CGeneralCalculateObj()
{
    m_specialCalculator.SetChartType(m_dwChartType);
    // Handed over here as well as in SetDataPath, so that an early query finds a normal table
    // object (and gives no result for want of files) instead of none at all.
    m_specialCalculator.SetCDCCalObj(&m_cdcCalculator);
}

CGeneralCalculateObj::~CGeneralCalculateObj() = default;

// All three calculators get the path at once, so a later change of chart type needs no new call
// here.
void CGeneralCalculateObj::SetDataPath(const QString &path)
{
    m_whoCalculator.SetDataPath(path);
    m_cdcCalculator.SetDataPath(path);
    m_specialCalculator.SetDataPath(path);
    m_specialCalculator.SetCDCCalObj(&m_cdcCalculator);
}

// Has no effect on waist, blood pressure, AC, SS, TS or milestone queries, which do not look at
// the type.
void CGeneralCalculateObj::SetChartType(unsigned long type)
{
    m_dwChartType = type;
    m_specialCalculator.SetChartType(type);
}

// Not const, because the default branch updates the special calculator. Both WHO types share one
// route, and nothing here tells the WHO calculator which of the two is set. Any type not listed
// counts as special.
CGeneralCalculateObj::Route CGeneralCalculateObj::CurrentRoute()
{
    switch (m_dwChartType) {
    case kCDC:
        return Route::CDC;
    case kWHO:
    case kWHOCanada:
        return Route::WHO;
    default:
        // The field may have been written directly: the special calculator follows it.
        m_specialCalculator.SetChartType(m_dwChartType);
        return Route::Special;
    }
}

// Returns 1 and writes z on success; returns 0 and leaves z as the caller had it on failure. A
// percentile of -1 means no result and stops here, while 0 is a valid input and goes on to the
// conversion.
int CGeneralCalculateObj::SpecialZcode(double &z, double percentile)
{
    if (percentile < 0)
        return 0;
    // Kept in a local until it is known to be a number, so that a NaN never reaches the caller's
    // z.
    const double converted = m_cdcCalculator.GetZscorFromPercentile(percentile);
    if (std::isnan(converted))
        return 0; // no normal table
    z = converted;
    return 1;
}

// The special route breaks out of the switch to the call at the end, as in the queries below. A
// Route value added without its own case would also land there and be answered by the special
// calculator.
double CGeneralCalculateObj::GetWeightPercentileForAge(double weight, double months, int sex)
{
    switch (CurrentRoute()) {
    case Route::CDC: return m_cdcCalculator.GetWeightPercentileForAge(weight, months, sex);
    case Route::WHO: return m_whoCalculator.GetWeightPercentileForAge(weight, months, sex);
    case Route::Special: break;
    }
    return m_specialCalculator.GetWeightPercentileForAge(weight, months, sex);
}

double CGeneralCalculateObj::GetHeightPercentileForAge(double height, double months, int sex)
{
    switch (CurrentRoute()) {
    case Route::CDC: return m_cdcCalculator.GetHeightPercentileForAge(height, months, sex);
    case Route::WHO: return m_whoCalculator.GetHeightPercentileForAge(height, months, sex);
    case Route::Special: break;
    }
    return m_specialCalculator.GetHeightPercentileForAge(height, months, sex);
}

double CGeneralCalculateObj::GetHCPercentileForAge(double hc, double months, int sex)
{
    switch (CurrentRoute()) {
    case Route::CDC: return m_cdcCalculator.GetHCPercentileForAge(hc, months, sex);
    case Route::WHO: return m_whoCalculator.GetHCPercentileForAge(hc, months, sex);
    case Route::Special: break;
    }
    return m_specialCalculator.GetHCPercentileForAge(hc, months, sex);
}

double CGeneralCalculateObj::GetBMIPercentileForAge(double bmi, double months, int sex)
{
    switch (CurrentRoute()) {
    case Route::CDC: return m_cdcCalculator.GetBMIPercentileForAge(bmi, months, sex);
    case Route::WHO: return m_whoCalculator.GetBMIPercentileForAge(bmi, months, sex);
    case Route::Special: break;
    }
    return m_specialCalculator.GetBMIPercentileForAge(bmi, months, sex);
}

// The special route has no weight for height, so it answers -1, the same value that stands for no
// result elsewhere.
double CGeneralCalculateObj::GetWeightPercentileForHeight(double weight, double length,
                                                          double months, int sex)
{
    switch (CurrentRoute()) {
    case Route::CDC:
        return m_cdcCalculator.GetWeightPercentileForHeight(weight, length, months, sex);
    case Route::WHO:
        return m_whoCalculator.GetWeightPercentileForHeight(weight, length, months, sex);
    case Route::Special: break;
    }
    return -1;
}

// CDC and WHO work out z themselves; only the special route goes through a percentile first. A
// special percentile of 50, for example, becomes a z of about 0 with a return of 1, and one of -1
// gives a return of 0.
int CGeneralCalculateObj::GetWeightZcodeForAge(double &z, double weight, double months, int sex)
{
    switch (CurrentRoute()) {
    case Route::CDC: return m_cdcCalculator.GetWeightZcodeForAge(z, weight, months, sex);
    case Route::WHO: return m_whoCalculator.GetWeightZcodeForAge(z, weight, months, sex);
    case Route::Special: break;
    }
    return SpecialZcode(z, m_specialCalculator.GetWeightPercentileForAge(weight, months, sex));
}

int CGeneralCalculateObj::GetHeightZcodeForAge(double &z, double height, double months, int sex)
{
    switch (CurrentRoute()) {
    case Route::CDC: return m_cdcCalculator.GetHeightZcodeForAge(z, height, months, sex);
    case Route::WHO: return m_whoCalculator.GetHeightZcodeForAge(z, height, months, sex);
    case Route::Special: break;
    }
    return SpecialZcode(z, m_specialCalculator.GetHeightPercentileForAge(height, months, sex));
}

int CGeneralCalculateObj::GetHCZcodeForAge(double &z, double hc, double months, int sex)
{
    switch (CurrentRoute()) {
    case Route::CDC: return m_cdcCalculator.GetHCZcodeForAge(z, hc, months, sex);
    case Route::WHO: return m_whoCalculator.GetHCZcodeForAge(z, hc, months, sex);
    case Route::Special: break;
    }
    return SpecialZcode(z, m_specialCalculator.GetHCPercentileForAge(hc, months, sex));
}

int CGeneralCalculateObj::GetBMIZcodeForAge(double &z, double bmi, double months, int sex)
{
    switch (CurrentRoute()) {
    case Route::CDC: return m_cdcCalculator.GetBMIZcodeForAge(z, bmi, months, sex);
    case Route::WHO: return m_whoCalculator.GetBMIZcodeForAge(z, bmi, months, sex);
    case Route::Special: break;
    }
    return SpecialZcode(z, m_specialCalculator.GetBMIPercentileForAge(bmi, months, sex));
}

// On the special route this returns 0 without touching z, matching the -1 of
// GetWeightPercentileForHeight.
int CGeneralCalculateObj::GetWeightZcodeForHeight(double &z, double weight, double length,
                                                  double months, int sex)
{
    switch (CurrentRoute()) {
    case Route::CDC:
        return m_cdcCalculator.GetWeightZcodeForHeight(z, weight, length, months, sex);
    case Route::WHO:
        return m_whoCalculator.GetWeightZcodeForHeight(z, weight, length, months, sex);
    case Route::Special: break;
    }
    return 0;
}

// The conversions between z and percentile use the CDC calculator for every chart type, the same
// source SpecialZcode uses, so results stay consistent across routes.
double CGeneralCalculateObj::GetPercentileFromZ(double z)
{
    return m_cdcCalculator.GetPercentileFromZ(z);
}

double CGeneralCalculateObj::GetZscorFromPercentile(double p)
{
    return m_cdcCalculator.GetZscorFromPercentile(p);
}

// The CDC calculator's error comes first; one from the WHO calculator shows only while CDC has
// none.
QString CGeneralCalculateObj::GetTableErrorFile() const
{
    const QString cdc = m_cdcCalculator.GetTableErrorFile();
    return cdc.isEmpty() ? m_whoCalculator.GetTableErrorFile() : cdc;
}

QString CGeneralCalculateObj::GetTableErrorString() const
{
    // The choice is made on the error file, not on the text, just as in GetTableErrorFile, so that
    // the file and the message come from the same calculator.
    return m_cdcCalculator.GetTableErrorFile().isEmpty() ? m_whoCalculator.GetTableErrorString()
                                                         : m_cdcCalculator.GetTableErrorString();
}

// Both must be cleared: with only the CDC error gone, an older WHO error would come to the front
// in its place.
void CGeneralCalculateObj::ClearTableError()
{
    m_cdcCalculator.ClearTableError();
    m_whoCalculator.ClearTableError();
}

double CGeneralCalculateObj::GetWaistPercentile(double waist, double months, int ethnic, int sex)
{
    return m_cdcCalculator.GetWaistPercentile(waist, months, ethnic, sex);
}

// Age is in years here and comes before the measured value, unlike the queries above, which take
// the measurement first and the age in months.
double CGeneralCalculateObj::GetSBPPercentile(double years, double systolic, double height,
                                              int sex)
{
    return m_cdcCalculator.GetSBPPercentile(years, systolic, height, sex);
}

double CGeneralCalculateObj::GetDBPPercentile(double years, double diastolic, double height,
                                              int sex)
{
    return m_cdcCalculator.GetDBPPercentile(years, diastolic, height, sex);
}

// This and the AC, SS and TS queries below go to the WHO calculator even when the chart type is
// CDC or special.
double CGeneralCalculateObj::GetACPercentileForAge(double ac, double months, int sex)
{
    return m_whoCalculator.GetACPercentileForAge(ac, months, sex);
}

double CGeneralCalculateObj::GetSSPercentileForAge(double ss, double months, int sex)
{
    return m_whoCalculator.GetSSPercentileForAge(ss, months, sex);
}

double CGeneralCalculateObj::GetTSPercentileForAge(double ts, double months, int sex)
{
    return m_whoCalculator.GetTSPercentileForAge(ts, months, sex);
}

int CGeneralCalculateObj::GetACZcodeForAge(double &z, double ac, double months, int sex)
{
    return m_whoCalculator.GetACZcodeForAge(z, ac, months, sex);
}

int CGeneralCalculateObj::GetSSZcodeForAge(double &z, double ss, double months, int sex)
{
    return m_whoCalculator.GetSSZcodeForAge(z, ss, months, sex);
}

int CGeneralCalculateObj::GetTSZcodeForAge(double &z, double ts, double months, int sex)
{
    return m_whoCalculator.GetTSZcodeForAge(z, ts, months, sex);
}

// The three results come back through the reference arguments; there is no return value to test.
void CGeneralCalculateObj::GetBoxBoundaryForMM(int percentile, int milestone, double &lower,
                                               double &estimate, double &upper)
{
    m_whoCalculator.GetBoxBoundaryForMM(percentile, milestone, lower, estimate, upper);
}

unsigned long CGeneralCalculateObj::GetMMPercentileForAge(int milestone, double months)
{
    return m_whoCalculator.GetMMPercentileForAge(milestone, months);
}
