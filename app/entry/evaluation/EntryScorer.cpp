/*
 * Scores one entry by passing its measures to a shared calculator and setting a flag bit for each
 * result that was obtained. Score runs the growth, pressure and heart-risk parts over one result
 * record; Nutrition then reads that record, so it comes after scoring. The calculator's chart type
 * is shared state, so each method that queries it first opens a scope that sets the standard and
 * puts the old one back at the end. Measures that were not taken are skipped, which leaves their
 * fields and bits as they were.
 */
#include "entry/evaluation/EntryScorer.h"

#include "entry/evaluation/HeartRisk.h"
#include "entry/evaluation/NutritionStatusObj.h"
#include "entry/evaluation/ScoreCalculator.h"

#include <cmath>

namespace {

constexpr double kMonthsPerYear = 12;

// Puts the calculator into a growth standard and back into the one it found, on every way out.
class CChartTypeScope
{
public:
    // The old type is read in the initialiser list, before the body overwrites it. Scopes opened
    // one after another therefore each leave the calculator as they found it.
    CChartTypeScope(CScoreCalculator &calculator, int standard)
        : m_calculator(calculator), m_saved(calculator.GetChartType())
    {
        m_calculator.SetChartType((unsigned long)standard);
    }
    ~CChartTypeScope() { m_calculator.SetChartType(m_saved); }
    // A copy would restore the saved type a second time, possibly in the middle of another
    // scoring.
    CChartTypeScope(const CChartTypeScope &) = delete;
    CChartTypeScope &operator=(const CChartTypeScope &) = delete;

private:
    CScoreCalculator &m_calculator;
    unsigned long m_saved;
};

int SexOf(const _TAGEntryMeasures &m)
{
    return m.gender == 1 ? 1 : 2;
}

double Bmi(double weight, double height)
{
    // Centimetres to metres: 70 kg at 175 cm is 70 / 3.0625, about 22.86. Callers check that the
    // height is above 0, since 0 would divide by zero.
    const double metres = height / 100;
    return weight / (metres * metres);
}

} // namespace

int RoundWaistPercentile(double percentile)
{
    // Exactly one half goes down, unlike std::round: 84.5 gives 84 and 84.6 gives 85.
    const double whole = std::floor(percentile);
    return int(whole) + (percentile - whole > 0.5 ? 1 : 0);
}

_TAGResultdata CEntryScorer::Score(const _TAGEntryMeasures &measures, int standard, std::uint32_t flags)
{
    _TAGResultdata results;
    // The caller's bits go in first because the parts below add theirs with |=.
    results.flags = flags;
    ScoreGrowth(measures, standard, results);
    ScorePressures(measures, standard, results);
    ScoreHeartRisk(measures, results);
    return results;
}

double CEntryScorer::ScoreGrowth(const _TAGEntryMeasures &m, int standard, _TAGResultdata &r)
{
    const CChartTypeScope scope(m_calculator, standard);
    const double months = m.months;
    const int sex = SexOf(m);

    // A z-score the calculator gave is kept only when it is a number.
    auto store = [&r](double z, double &field, std::uint32_t bit) {
        // A NaN or an infinity leaves both the field and its bit untouched, so the bit vouches for
        // a usable number.
        if (std::isfinite(z)) {
            field = z;
            r.flags |= bit;
        }
    };
    // One z serves all the queries. It is stored right after a query reports success, so a value
    // left from an earlier query is not taken for a new one.
    double z = 0;
    if (m.weight > 0 && m_calculator.GetWeightZcodeForAge(z, m.weight, months, sex))
        store(z, r.wfaZ, RESULT_WFA_Z);
    if (m.height > 0 && m_calculator.GetHeightZcodeForAge(z, m.height, months, sex))
        store(z, r.hfaZ, RESULT_HFA_Z);
    double bmi = -1;
    // Under the CDC standard a child of 23 months gets no BMI, and the method returns -1.
    if (m.weight > 0 && m.height > 0 && (standard != kCDC || months >= 24)) {
        // The BMI is returned even when the calculator has no z-score for it.
        bmi = Bmi(m.weight, m.height);
        if (m_calculator.GetBMIZcodeForAge(z, bmi, months, sex))
            store(z, r.bmiZ, RESULT_BMI_Z);
    }
    if (m.weight > 0 && m.height > 0 && m_calculator.GetWeightZcodeForHeight(z, m.weight, m.height, months, sex))
        store(z, r.wfhZ, RESULT_WFH_Z);
    if (m.headCircumference > 0 && m_calculator.GetHCZcodeForAge(z, m.headCircumference, months, sex))
        store(z, r.hcZ, RESULT_HC_Z);

    if (m.waist > 0) {
        const double p = m_calculator.GetWaistPercentile(m.waist, months, m.raceCode, sex);
        // A negative answer means no percentile; 0 is kept as a real one.
        if (p >= 0) {
            r.waistPercentile = RoundWaistPercentile(p);
            r.flags |= RESULT_WAIST;
        }
    }
    return bmi;
}

void CEntryScorer::ScorePressures(const _TAGEntryMeasures &m, int standard, _TAGResultdata &r)
{
    // Written as a negation so that a NaN height is turned away too.
    if (!(m.height > 0))
        return;
    const CChartTypeScope scope(m_calculator, standard);
    const double years = m.months / kMonthsPerYear;
    // The limit is inclusive: 24 months is 2 years and uses the WHO references, 25 months is about
    // 2.08 and uses the CDC's.
    const bool who = years <= 2;
    const int sex = SexOf(m);
    // A pressure of 0 or less was not entered: the regression would still give it a tiny
    // percentile, which must not pass for a measured one.
    if (m.systolic > 0) {
        const double p = m_calculator.GetSBPPercentile(who, years, double(m.systolic), m.height, sex);
        if (p > 0) {
            r.sbpPercentile = p;
            r.flags |= RESULT_SBP;
        }
    }
    if (m.diastolic > 0) {
        const double p = m_calculator.GetDBPPercentile(who, years, double(m.diastolic), m.height, sex);
        if (p > 0) {
            r.dbpPercentile = p;
            r.flags |= RESULT_DBP;
        }
    }
}

void CEntryScorer::ScoreHeartRisk(const _TAGEntryMeasures &m, _TAGResultdata &r)
{
    // Whole years, rounded down: 239 months is 19 and is not scored, 240 months is 20 and is.
    const int age = int(m.months / kMonthsPerYear);
    if (age < 20)
        return;
    _TAGHeartRiskdata risk;
    risk.age = age;
    risk.totalCholesterol = m.totalCholesterol >= 0 ? m.totalCholesterol : 159;
    risk.hdl = m.hdl >= 0 ? m.hdl : 60;
    // Only a 1 means yes: "not answered" (3) and anything unknown count as no.
    risk.smoker = m.smoker == 1 ? 1 : 0;
    risk.treated = m.treated == 1 ? 1 : 0;
    risk.male = m.gender == 1 ? 1 : 0;
    risk.systolic = m.systolic;
    int percent = 0;
    HeartRiskPercent(risk, percent);
    r.riskPercent = percent;
    // The bit is set even for 0 percent, which tells a very low risk from an entry that was not
    // scored.
    r.flags |= RESULT_RISK;
}

_TAGEntryPercentiles CEntryScorer::Percentiles(const _TAGEntryMeasures &m, int standard, bool withWaist)
{
    return PercentilesOf(m, standard, kForAge | (withWaist ? kWaist : 0u));
}

_TAGEntryPercentiles CEntryScorer::PercentilesOf(const _TAGEntryMeasures &m, int standard, unsigned wanted)
{
    const CChartTypeScope scope(m_calculator, standard);
    const double months = m.months;
    const int sex = SexOf(m);
    // A measure or an age that was not taken has no percentile.
    const bool aged = months >= 0;
    _TAGEntryPercentiles p;
    if ((wanted & kHeightForAge) && aged && m.height > 0)
        p.heightForAge = m_calculator.GetHeightPercentileForAge(m.height, months, sex);
    if ((wanted & kWeightForAge) && aged && m.weight > 0)
        p.weightForAge = m_calculator.GetWeightPercentileForAge(m.weight, months, sex);
    if ((wanted & kHeadForAge) && aged && m.headCircumference > 0)
        p.headForAge = m_calculator.GetHCPercentileForAge(m.headCircumference, months, sex);
    if (m.height > 0 && m.weight > 0) {
        // The BMI needs no age, so it is filled in even when the age is negative and the
        // percentiles stay at -1.
        p.bmi = Bmi(m.weight, m.height);
        if ((wanted & kBmiForAge) && aged)
            p.bmiForAge = m_calculator.GetBMIPercentileForAge(p.bmi, months, sex);
    }
    if ((wanted & kWaist) && aged && m.waist > 0)
        p.waist = m_calculator.GetWaistPercentile(m.waist, months, m.raceCode, sex);
    return p;
}

_TAGNutritionTexts CEntryScorer::Nutrition(const _TAGEntryMeasures &m, double ageDays, const _TAGResultdata &r,
                                           int standard)
{
    // The scope must outlive Evaluate, which may still ask the calculator for z-scores.
    const CChartTypeScope scope(m_calculator, standard);
    CNutritionStatusObj status(m_calculator);
    status.m_age = ageDays;
    status.m_weight = m.weight;
    status.m_height = m.height;
    status.m_headCircumference = m.headCircumference;
    status.m_bmiZ = r.bmiZ;
    status.m_wfaZ = r.wfaZ;
    status.m_hfaZ = r.hfaZ;
    status.m_hcZ = r.hcZ;
    status.m_wfhZ = r.wfhZ;
    // For a bit set here the evaluator uses the z-score copied above; for a clear one it tries to
    // compute the score from the measures.
    status.m_validMask = r.flags;
    status.m_sex = m.gender; // the evaluator hands it to the calculator unchanged
    status.m_standard = standard;
    status.Evaluate();
    return {status.GetStatus(), status.GetIndicator(), status.GetCutoff(), status.GetSummary()};
}
