// Children's blood-pressure percentiles by the regression model of the 2004 Fourth Report on
// high blood pressure in children and adolescents (its coefficient table, Appendix B).
#include "ZPCalculatorBase.h"

#include <cmath>

namespace {

struct BPModel
{
    double alpha;
    double beta[4];  // age terms, (age - 10)^1 .. ^4
    double gamma[4]; // height terms, zh^1 .. ^4
    double sigma;
};

// [systolic 0 / diastolic 1][boys 0 / girls 1]
constexpr BPModel kModels[2][2] = {
    {{102.19768, {1.82416, 0.12776, 0.00249, -0.00135}, {2.73157, -0.19618, -0.04659, 0.00947}, 10.7128},
     {102.01027, {1.94397, 0.00598, -0.00789, -0.00059}, {2.03526, 0.02534, -0.01884, 0.00121}, 10.4855}},
    {{61.01217, {0.68314, -0.09835, 0.01711, 0.00045}, {1.46993, -0.07849, -0.03144, 0.00967}, 11.6032},
     {60.5051, {1.01301, 0.01157, 0.00424, -0.00137}, {1.16641, 0.12795, -0.03869, -0.00079}, 10.9573}},
};

// There is no constant term, so the result is 0 at x = 0: a child of 10 with a height z-score of 0
// is expected to have exactly alpha.
double Polynomial(const double (&c)[4], double x)
{
    return c[0] * x + c[1] * x * x + c[2] * x * x * x + c[3] * x * x * x * x;
}

} // namespace

double CZPCalculatorBase::GetSBPPercentile(double ageYears, double systolic, double heightCm,
                                           int sex) const
{
    return BPPercentile(true, ageYears, systolic, heightCm, sex);
}

double CZPCalculatorBase::GetDBPPercentile(double ageYears, double diastolic, double heightCm,
                                           int sex) const
{
    return BPPercentile(false, ageYears, diastolic, heightCm, sex);
}

double CZPCalculatorBase::BPPercentile(bool systolic, double ageYears, double pressure,
                                       double heightCm, int sex) const
{
    // Done before the height look-up, so that the height is judged at 12 months as well.
    if (ageYears == 0)
        ageYears = 1;
    // Written as a negated range so that an age that is not a number fails too.
    if (!(ageYears >= 0 && ageYears <= 17) || !std::isfinite(pressure))
        return -1;
    double zh = 0;
    if (!GetHeightZscoreForBP(zh, heightCm, ageYears * 12, sex))
        return -1;
    const BPModel &model = kModels[systolic ? 0 : 1][sex == 1 ? 0 : 1];
    const double y = ageYears - 10;
    const double expected = model.alpha + Polynomial(model.beta, y);
    const double heightTerm = Polynomial(model.gamma, zh);
    // The distance from the expected pressure in units of sigma. A boy of 10 with zh = 0 and a
    // systolic pressure of 112.91048 gives (112.91048 - 102.19768) / 10.7128 = 1, about the 84th
    // percentile. Without a usable normal table the result is -1 here too.
    return GetPercentileFromZ((pressure - expected - heightTerm) / model.sigma);
}
