/*
 * Supplies growth curves for the "downs" population: the classes set age and value ranges, load
 * coefficient files and tell which percentile a curve number stands for. The base class's
 * GetCurveValue turns an age into a fraction t of the age range, asks IsCurveDefined and
 * EvalCurve, and scales the resulting fraction onto the value range. Some curves leave their
 * polynomial near the ends of the age range. Sex is read both at loading and at evaluation, so it
 * must be set before LoadCurveFile, and the curves loaded again when it changes.
 */
#include "DownCalObj.h"

#include "PopulationCurves.h"

namespace {

const QString kDowns = QStringLiteral("downs");

// Percentiles rise with the curve number, so curve 3 gives 75. The 50 must stay at index 2: with
// five curves loaded GetMedianCurve answers 5 / 2 = 2, and GetValuePercentile takes that curve as
// z = 0.
double FivePercentiles(int curve)
{
    static const double p[] = {5, 25, 50, 75, 95};
    return curve >= 0 && curve < 5 ? p[curve] : 0;
}

} // namespace

double CDownCalHC018::GetCurvePercentile(int curve)
{
    return FivePercentiles(curve);
}

// ---------------------------------------------------------------- head circumference 0-3

void CDownCalHC03::LoadCurveFile(const QString &dataPath)
{
    SetAgeRange(0, 36);
    SetValueRange(25, 55);
    qwc::ReadPopulationCurves(*this, dataPath, kDowns, QStringLiteral("para_head_cir_boy_0_3.txt"),
                              QStringLiteral("para_head_cir_girl_0_3.txt"), 3);
}

double CDownCalHC03::EvalCurve(int curve, double t)
{
    if (!IsCurveDefined(curve, t))
        return -1;
    auto e = [this, curve](double x) { return BaseEval(curve, x); };
    if (IsBoy()) {
        static const double start[] = {0.147, 0.261, 0.376};
        // The limit is 0.04 * 36 = 1.44 months. The test curve <= 2 keeps the index inside start;
        // IsCurveDefined has already refused negative numbers.
        if (curve <= 2 && t < 0.04)
            return LinearStart(e, t, 0.04, start[curve]);
        return e(t);
    }
    static const double start[] = {0.142, 0.245, 0.352};
    if (curve <= 2 && t < 0.04)
        return LinearStart(e, t, 0.04, start[curve]);
    // The two outer curves are held level beyond 0.94 * 36 = 33.84 months, while the median goes
    // on along its polynomial.
    if ((curve == 0 || curve == 2) && t > 0.94)
        return e(0.94);
    return e(t);
}

double CDownCalHC03::GetCurvePercentile(int curve)
{
    // On a normal distribution these lie about two standard deviations below the median, at it,
    // and two above.
    static const double p[] = {2.28, 50, 97.72};
    return curve >= 0 && curve < 3 ? p[curve] : 0;
}

// ---------------------------------------------------------------- height 2-18 years

void CDownCalHFA218::LoadCurveFile(const QString &dataPath)
{
    SetAgeRange(2, 18);
    // GetValuePercentile answers -1 outside this range: a height of 163 is refused for girls but
    // accepted for boys.
    SetValueRange(66.04, IsBoy() ? 165.1 : 162.56);
    qwc::ReadPopulationCurves(*this, dataPath, kDowns, QStringLiteral("para_hfa_2_18_boy.txt"),
                              QStringLiteral("para_hfa_2_18_girl.txt"), 5);
}

double CDownCalHFA218::EvalCurve(int curve, double t)
{
    if (!IsCurveDefined(curve, t))
        return -1;
    auto e = [this, curve](double x) { return BaseEval(curve, x); };
    if (IsBoy())
        return e(t);
    // Only girls get this far. The limit is 2 + 0.0625 * 16 = 3 years; curves 0 and 2 follow the
    // polynomial from the start.
    if (t < 0.0625) {
        if (curve == 1)
            return LinearStart(e, t, 0.0625, 0.116);
        if (curve == 3)
            return LinearStart(e, t, 0.0625, 0.173);
        if (curve == 4)
            return LinearStart(e, t, 0.0625, 0.201);
    }
    // The top curve stays level above 2 + 0.96875 * 16 = 17.5 years.
    if (curve == 4 && t > 0.96875)
        return e(0.96875);
    return e(t);
}

double CDownCalHFA218::GetCurvePercentile(int curve)
{
    return FivePercentiles(curve);
}

// ---------------------------------------------------------------- length 1-36 months

void CDownCalLFA13::LoadCurveFile(const QString &dataPath)
{
    SetAgeRange(1, 36);
    SetValueRange(IsBoy() ? 40 : 47, 110);
    qwc::ReadPopulationCurves(*this, dataPath, kDowns, QStringLiteral("para_l_for_a_boy_13.txt"),
                              QStringLiteral("para_l_for_a_girl_13.txt"), 5);
}

double CDownCalLFA13::EvalCurve(int curve, double t)
{
    if (!IsCurveDefined(curve, t))
        return -1;
    auto e = [this, curve](double x) { return BaseEval(curve, x); };
    // The limit lies just under 3 months, as 1 + 0.0571 * 35 = 2.9985.
    if (IsBoy() && curve == 0 && t < 0.0571)
        return LinearStart(e, t, 0.0571, 0.03);
    return e(t);
}

double CDownCalLFA13::GetCurvePercentile(int curve)
{
    return FivePercentiles(curve);
}

// ---------------------------------------------------------------- weight 2-18 years

void CDownCalWFA218::LoadCurveFile(const QString &dataPath)
{
    SetAgeRange(2, 18);
    SetValueRange(0, IsBoy() ? 92.98636 : 72.57472);
    qwc::ReadPopulationCurves(*this, dataPath, kDowns, QStringLiteral("para_wfa_2_18_boy.txt"),
                              QStringLiteral("para_wfa_2_18_girl.txt"), 5);
}

bool CDownCalWFA218::IsCurveDefined(int curve, double t)
{
    if (!CChartCalObj::IsCurveDefined(curve, t))
        return false;
    // The girls' later ages exist only on the second fit: without it there is no curve.
    return IsBoy() || t <= kSecondFitFrom || HasSecondFit(curve);
}

// The comparison with kSecondFitFrom must match the one in IsCurveDefined; at exactly that t the
// main fit still answers. If they differed, SecondEval's -1 could be scaled onto the value range
// as if it were a curve fraction.
double CDownCalWFA218::W(int curve, double t) const
{
    if (!IsBoy() && t > kSecondFitFrom)
        return SecondEval(curve, t);
    return BaseEval(curve, t);
}

double CDownCalWFA218::EvalCurve(int curve, double t)
{
    if (!IsCurveDefined(curve, t))
        return -1;
    auto w = [this, curve](double x) { return W(curve, x); };
    if (!IsBoy() && t < 0.0625) {
        if (curve == 2)
            return LinearStart(w, t, 0.0625, 0.145);
        if (curve == 3)
            return LinearStart(w, t, 0.0625, 0.158);
    }
    return w(t);
}

double CDownCalWFA218::GetCurvePercentile(int curve)
{
    return FivePercentiles(curve);
}

// ---------------------------------------------------------------- weight 1-36 months

void CDownCalWFA13::LoadCurveFile(const QString &dataPath)
{
    SetAgeRange(1, 36);
    SetValueRange(2, IsBoy() ? 15 : 14);
    qwc::ReadPopulationCurves(*this, dataPath, kDowns, QStringLiteral("para_w_for_a_boy13.txt"),
                              QStringLiteral("para_w_for_a_girl_13.txt"), 5);
}

double CDownCalWFA13::GetCurvePercentile(int curve)
{
    return FivePercentiles(curve);
}
