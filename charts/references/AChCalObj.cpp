/*
 * Evaluates growth curves for BMI, height, head circumference and weight, with one class per
 * measure. Each loader sets the age and value ranges and hands its boy and girl files to
 * ReadPopulationCurves. EvalCurve takes t, the age as a fraction of that age range, joins the fits
 * of a curve where it has two, and returns -1 where IsCurveDefined finds no curve.
 */
#include "AChCalObj.h"

#include "PopulationCurves.h"

#include <algorithm>

namespace {

const QString kAchon = QStringLiteral("achon");

// The shares of a normal distribution below -2, 0 and +2 standard deviations; an index outside 0
// .. 2, negative ones included, gives 0.
double SdPercentile(int index)
{
    static const double p[] = {2.28, 50, 97.72};
    return index >= 0 && index < 3 ? p[index] : 0;
}

} // namespace

// ---------------------------------------------------------------- BMI 0-16 years

void CAChCalBMI016::LoadCurveFile(const QString &dataPath)
{
    SetAgeRange(0, 16);
    SetValueRange(5, 35);
    qwc::ReadPopulationCurves(*this, dataPath, kAchon,
                              QStringLiteral("Para_bmi_for_a_ach_boy_0_16.txt"),
                              QStringLiteral("Para_bmi_for_a_ach_girl_0_16.txt"), 3);
}

double CAChCalBMI016::EvalCurve(int curve, double t)
{
    if (!IsCurveDefined(curve, t))
        return -1;
    auto e = [this, curve](double x) { return BaseEval(curve, x); };
    // Only the girls' 5th percentile has its start replaced, up to 0.053 x 16 = 0.85 years.
    if (!IsBoy() && curve == 0 && t < 0.053)
        return LinearStart(e, t, 0.053, 0.304);
    return e(t);
}

double CAChCalBMI016::GetCurvePercentile(int curve)
{
    static const double p[] = {5, 50, 95};
    return curve >= 0 && curve < 3 ? p[curve] : 0;
}

// ---------------------------------------------------------------- height 0-18 years

void CAChCalH018::LoadCurveFile(const QString &dataPath)
{
    SetAgeRange(0, 18);
    SetValueRange(30, 200);
    qwc::ReadPopulationCurves(*this, dataPath, kAchon,
                              QStringLiteral("Para_h_for_a_ach_boy_0_18.txt"),
                              QStringLiteral("Para_h_for_a_ach_girl_0_18.txt"), 6);
}

bool CAChCalH018::IsCurveDefined(int curve, double t)
{
    if (!CChartCalObj::IsCurveDefined(curve, t))
        return false;
    // Past the first fit's span the curve is the second fit's, or none at all.
    const double firstFitEnd = curve == 0 ? 0.27 : 0.55;
    // These limits must stay equal to those in EvalCurve, which reads SecondEval as soon as t
    // passes them, the bridge included.
    return t <= firstFitEnd || HasSecondFit(curve);
}

double CAChCalH018::EvalCurve(int curve, double t)
{
    if (!IsCurveDefined(curve, t))
        return -1;
    const double u = (18 * t - 2) * 0.0625; // the age in years over 2 .. 18
    if (curve == 0) {
        if (t <= 0.27)
            return BaseEval(0, t);
        // A straight bridge avoids a step between the fits: it leaves the first at t = 0.27 and
        // meets the second at t = 0.3, where u = (5.4 - 2) / 16 = 0.2125.
        if (t <= 0.3) {
            const double e = BaseEval(0, 0.27);
            return e + (SecondEval(0, 0.2125) - e) * (t - 0.27) / 0.03;
        }
        return SecondEval(0, u);
    }
    if (t <= 0.55)
        return BaseEval(curve, t);
    if (t <= 0.6) {
        const double e = BaseEval(curve, 0.55);
        return e + (SecondEval(curve, 0.55) - e) * (t - 0.55) / 0.05;
    }
    // The end of these two curves is not the fit's: past u = 0.9325 (t = 0.94) girls stay level
    // and boys rise in a straight line, by 0.005 at u = 1.
    if ((curve == 4 || curve == 5) && u > 0.9325) {
        const double end = SecondEval(curve, 0.9325);
        return IsBoy() ? end + (u - 0.9325) * 0.005 / 0.0675 : end;
    }
    return SecondEval(curve, u);
}

double CAChCalH018::GetCurvePercentile(int curve)
{
    return SdPercentile(curve);
}

int CAChCalH018::GetCurveCount()
{
    return std::min(3, m_curvesLoaded);
}

// ---------------------------------------------------------------- head circumference 0-18

void CAChCalHC018::LoadCurveFile(const QString &dataPath)
{
    SetAgeRange(0, 18);
    SetValueRange(25, 70);
    qwc::ReadPopulationCurves(*this, dataPath, kAchon, QStringLiteral("para_achon_boy_hc_0_18.txt"),
                              QStringLiteral("para_achon_girl_hc_0_18.txt"), 6);
}

// Maps age to the fit's axis, which gives the early years more room: 0 to 24 months take 9/14 of
// it, 24 to 72 take 2/14, 72 to 216 the last 3/14. At t = 0.5, m = 108 and the result is 11/14 +
// 0.25 x 3/14 = 0.839.
double CAChCalHC018::MapAge(double t)
{
    const double m = t * 18 * 12;
    if (m <= 24)
        return m / 24 * 9.0 / 14.0;
    if (m <= 72)
        return 9.0 / 14.0 + (m - 24) / 48 / 7.0;
    return 9.0 / 14.0 + 1.0 / 7.0 + (m - 72) / 144 * 3.0 / 14.0;
}

double CAChCalHC018::EvalCurve(int curve, double t)
{
    if (!IsCurveDefined(curve, t))
        return -1;
    return BaseEval(curve, MapAge(t));
}

double CAChCalHC018::GetCurvePercentile(int curve)
{
    // Curves 3 to 5 carry the percentiles here; 0 to 2 become negative indexes and give 0.
    return SdPercentile(curve - 3);
}

int CAChCalHC018::GetCurveCount()
{
    return std::min(6, m_curvesLoaded);
}

// ---------------------------------------------------------------- weight 0-16 years

void CAChCalWFA016::LoadCurveFile(const QString &dataPath)
{
    SetAgeRange(0, 16);
    SetValueRange(0, 60);
    qwc::ReadPopulationCurves(*this, dataPath, kAchon,
                              QStringLiteral("para_w_for_a_ach_male_0_16.txt"),
                              QStringLiteral("para_w_for_a_ach_female_0_16.txt"), 5);
}

bool CAChCalWFA016::Blends(int curve) const
{
    return IsBoy() ? curve != 3 : (curve != 1 && curve != 2);
}

bool CAChCalWFA016::IsCurveDefined(int curve, double t)
{
    if (!CChartCalObj::IsCurveDefined(curve, t))
        return false;
    // The far end of the blend, T at 0.1876, already lies on the second fit, so a blending curve
    // needs that fit from just past 2 years, the others from 3.
    const bool needsSecond = t >= 0.1875 || (Blends(curve) && t > 0.125 && t < 0.1876);
    return !needsSecond || HasSecondFit(curve);
}

double CAChCalWFA016::T(int curve, double t) const
{
    if (t < 0.1875)
        return 0.25 * BaseEval(curve, 16 * t / 3); // the first 3 years on a quarter of the range
    return SecondEval(curve, (16 * t - 2) / 14);    // 2 .. 16 years
}

double CAChCalWFA016::EvalCurve(int curve, double t)
{
    if (!IsCurveDefined(curve, t))
        return -1;
    if (Blends(curve) && t > 0.125 && t < 0.1876) {
        const double from = T(curve, 0.125);
        const double to = T(curve, 0.1876);
        return from + (to - from) * (t - 0.125) / (0.1876 - 0.125);
    }
    return T(curve, t);
}

double CAChCalWFA016::GetCurvePercentile(int curve)
{
    static const double p[] = {5, 25, 50, 75, 95};
    return curve >= 0 && curve < 5 ? p[curve] : 0;
}
