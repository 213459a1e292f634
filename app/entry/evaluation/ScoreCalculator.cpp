/*
 * Derives percentiles-for-age from z-scores: each method asks the derived calculator for the z of
 * its measure and, on a non-zero return, converts it with GetPercentileFromZ(). On 0 the z is
 * ignored and the answer is -1, outside the 0 to 100 range.
 */
#include "entry/evaluation/ScoreCalculator.h"

double CScoreCalculator::GetWeightPercentileForAge(double weight, double ageMonths, int sex)
{
    double z = 0;
    return GetWeightZcodeForAge(z, weight, ageMonths, sex) ? GetPercentileFromZ(z) : -1;
}

double CScoreCalculator::GetHeightPercentileForAge(double height, double ageMonths, int sex)
{
    double z = 0;
    return GetHeightZcodeForAge(z, height, ageMonths, sex) ? GetPercentileFromZ(z) : -1;
}

double CScoreCalculator::GetHCPercentileForAge(double headCircumference, double ageMonths, int sex)
{
    double z = 0;
    return GetHCZcodeForAge(z, headCircumference, ageMonths, sex) ? GetPercentileFromZ(z) : -1;
}

double CScoreCalculator::GetBMIPercentileForAge(double bmi, double ageMonths, int sex)
{
    double z = 0;
    return GetBMIZcodeForAge(z, bmi, ageMonths, sex) ? GetPercentileFromZ(z) : -1;
}
