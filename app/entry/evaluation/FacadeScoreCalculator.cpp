/*
 * Passes the scorer's questions on to the program's calculator facade and returns its answers
 * unchanged. Most calls go to the facade itself, which answers by the chart type last set through
 * SetChartType; the two blood-pressure calls pick the WHO or CDC calculator by an argument
 * instead. Nothing is checked here, so the caller must leave out missing measures.
 */
#include "entry/evaluation/FacadeScoreCalculator.h"

#include "GeneralCalculateObj.h"

unsigned long CFacadeScoreCalculator::GetChartType() const
{
    return m_facade.GetChartType();
}

// Changes the facade itself and not a private copy, so whoever sets a type has to put the earlier
// one back.
void CFacadeScoreCalculator::SetChartType(unsigned long type)
{
    m_facade.SetChartType(type);
}

int CFacadeScoreCalculator::GetWeightZcodeForAge(double &z, double weight, double ageMonths, int sex)
{
    return m_facade.GetWeightZcodeForAge(z, weight, ageMonths, sex);
}

int CFacadeScoreCalculator::GetHeightZcodeForAge(double &z, double height, double ageMonths, int sex)
{
    return m_facade.GetHeightZcodeForAge(z, height, ageMonths, sex);
}

int CFacadeScoreCalculator::GetHCZcodeForAge(double &z, double headCircumference, double ageMonths, int sex)
{
    return m_facade.GetHCZcodeForAge(z, headCircumference, ageMonths, sex);
}

int CFacadeScoreCalculator::GetBMIZcodeForAge(double &z, double bmi, double ageMonths, int sex)
{
    return m_facade.GetBMIZcodeForAge(z, bmi, ageMonths, sex);
}

// The z-scores come back through the first parameter; the int returned tells whether there is one,
// and callers test it before they read z.
int CFacadeScoreCalculator::GetWeightZcodeForHeight(double &z, double weight, double length, double ageMonths,
                                                    int sex)
{
    return m_facade.GetWeightZcodeForHeight(z, weight, length, ageMonths, sex);
}

double CFacadeScoreCalculator::GetPercentileFromZ(double z)
{
    return m_facade.GetPercentileFromZ(z);
}

double CFacadeScoreCalculator::GetWaistPercentile(double waist, double ageMonths, int ethnic, int sex)
{
    return m_facade.GetWaistPercentile(waist, ageMonths, ethnic, sex);
}

// Age is in years here, while the growth queries take months. The reference is chosen by `who` and
// not by the chart type, so pressures come out the same in every growth standard.
double CFacadeScoreCalculator::GetSBPPercentile(bool who, double ageYears, double systolic, double height, int sex)
{
    return who ? m_facade.GetWHOCalObj()->GetSBPPercentile(ageYears, systolic, height, sex)
               : m_facade.GetCDCCalObj()->GetSBPPercentile(ageYears, systolic, height, sex);
}

// Must choose its reference in the same way as the systolic query, or one reading would be judged
// by two references.
double CFacadeScoreCalculator::GetDBPPercentile(bool who, double ageYears, double diastolic, double height, int sex)
{
    return who ? m_facade.GetWHOCalObj()->GetDBPPercentile(ageYears, diastolic, height, sex)
               : m_facade.GetCDCCalObj()->GetDBPPercentile(ageYears, diastolic, height, sex);
}

double CFacadeScoreCalculator::GetWeightPercentileForAge(double weight, double ageMonths, int sex)
{
    return m_facade.GetWeightPercentileForAge(weight, ageMonths, sex);
}

double CFacadeScoreCalculator::GetHeightPercentileForAge(double height, double ageMonths, int sex)
{
    return m_facade.GetHeightPercentileForAge(height, ageMonths, sex);
}

double CFacadeScoreCalculator::GetHCPercentileForAge(double headCircumference, double ageMonths, int sex)
{
    return m_facade.GetHCPercentileForAge(headCircumference, ageMonths, sex);
}

double CFacadeScoreCalculator::GetBMIPercentileForAge(double bmi, double ageMonths, int sex)
{
    return m_facade.GetBMIPercentileForAge(bmi, ageMonths, sex);
}
