#include "records/EntryScores.h"

#include "GeneralCalculateObj.h"
#include "entry/evaluation/HeartRisk.h"
#include "entry/evaluation/NutritionStatusObj.h"
#include "entry/evaluation/Resultdata.h"
#include "records/EntryItemData.h"
#include "shell/SharedRoutines.h"

#include <cmath>

namespace {

constexpr double DaysPerMonth = 30.4375;
constexpr double MonthsAdultWaist = 216; // waist percentiles up to 18 years

// Restores the facade's chart type on every way out.
class CChartTypeGuard
{
public:
    CChartTypeGuard(CGeneralCalculateObj &calculator, unsigned long type)
        : m_calculator(calculator), m_saved(calculator.GetChartType())
    {
        m_calculator.SetChartType(type);
    }
    ~CChartTypeGuard() { m_calculator.SetChartType(m_saved); }
    CChartTypeGuard(const CChartTypeGuard &) = delete;
    CChartTypeGuard &operator=(const CChartTypeGuard &) = delete;

private:
    CGeneralCalculateObj &m_calculator;
    unsigned long m_saved;
};

// `cdcRules`: BMI-for-age only from 24 months. Measures of 0 or less are never asked for.
void ComputeGrowthScores(CGeneralCalculateObj &calculator, CEntryItemData *entry, int gender, bool cdcRules)
{
    _TAGResultdata &r = entry->m_results;
    r = _TAGResultdata{};
    const double months = entry->m_age / DaysPerMonth;
    const int sex = gender == 1 ? 1 : 2;
    const double weight = entry->m_weight;
    const double height = entry->m_height;
    const double head = entry->m_headCircumference;

    // Stores a z-score only when the calculator gave one that is a number.
    auto store = [&r](auto &&ask, double &field, std::uint32_t bit) {
        double z = 0;
        if (ask(z) && std::isfinite(z)) {
            field = z;
            r.flags |= bit;
        }
    };
    if (weight > 0)
        store([&](double &z) { return calculator.GetWeightZcodeForAge(z, weight, months, sex); }, r.wfaZ,
              RESULT_WFA_Z);
    if (height > 0)
        store([&](double &z) { return calculator.GetHeightZcodeForAge(z, height, months, sex); }, r.hfaZ,
              RESULT_HFA_Z);
    if (weight > 0 && height > 0 && (!cdcRules || months >= 24)) {
        const double metres = height / 100;
        const double bmi = weight / (metres * metres);
        store([&](double &z) { return calculator.GetBMIZcodeForAge(z, bmi, months, sex); }, r.bmiZ, RESULT_BMI_Z);
    }
    if (weight > 0 && height > 0)
        store([&](double &z) { return calculator.GetWeightZcodeForHeight(z, weight, height, months, sex); }, r.wfhZ,
              RESULT_WFH_Z);
    if (head > 0)
        store([&](double &z) { return calculator.GetHCZcodeForAge(z, head, months, sex); }, r.hcZ, RESULT_HC_Z);
}

} // namespace

void ComputeEntryScores(CGeneralCalculateObj &calculator, CEntryItemData *entry, int gender, const QString &race)
{
    if (!entry)
        return;
    ComputeGrowthScores(calculator, entry, gender, false);
    ComputeBloodPressurePercentiles(calculator, entry, gender);
    ComputeWaistAndRisk(calculator, entry, gender, race);
}

void ComputeEntryScoresCDC(CGeneralCalculateObj &calculator, CEntryItemData *entry, int gender, const QString &race)
{
    if (!entry)
        return;
    const CChartTypeGuard cdc(calculator, 1);
    ComputeGrowthScores(calculator, entry, gender, true);
    ComputeBloodPressurePercentiles(calculator, entry, gender);
    ComputeWaistAndRisk(calculator, entry, gender, race);
}

void ComputeEntryScoresForStandard(CGeneralCalculateObj &calculator, CEntryItemData *entry, int gender,
                                   const QString &race, int standard)
{
    if (standard == 1)
        ComputeEntryScoresCDC(calculator, entry, gender, race);
    else
        ComputeEntryScores(calculator, entry, gender, race);
}

void ComputeBloodPressurePercentiles(CGeneralCalculateObj &calculator, CEntryItemData *entry, int gender)
{
    if (!entry || !(entry->m_height > 0))
        return;
    _TAGResultdata &r = entry->m_results;
    const double years = entry->m_age / DaysPerMonth / 12;
    const int sex = gender == 1 ? 1 : 2;
    const double height = entry->m_height;
    // A pressure of 0 or less was not entered: the regression would still give it a tiny
    // percentile, which must not pass for a measured one.
    double systolic = -1;
    double diastolic = -1;
    if (years > 2) {
        CalculateObj *cdc = calculator.GetCDCCalObj();
        if (entry->m_systolic > 0)
            systolic = cdc->GetSBPPercentile(years, double(entry->m_systolic), height, sex);
        if (entry->m_diastolic > 0)
            diastolic = cdc->GetDBPPercentile(years, double(entry->m_diastolic), height, sex);
    } else {
        CWHOCalculateObj *who = calculator.GetWHOCalObj();
        if (entry->m_systolic > 0)
            systolic = who->GetSBPPercentile(years, double(entry->m_systolic), height, sex);
        if (entry->m_diastolic > 0)
            diastolic = who->GetDBPPercentile(years, double(entry->m_diastolic), height, sex);
    }
    if (systolic > 0) {
        r.sbpPercentile = systolic;
        r.flags |= RESULT_SBP;
    }
    if (diastolic > 0) {
        r.dbpPercentile = diastolic;
        r.flags |= RESULT_DBP;
    }
}

int RoundWaistPercentile(double percentile)
{
    const double whole = std::floor(percentile);
    return int(whole) + (percentile - whole > 0.5 ? 1 : 0);
}

void ComputeWaistAndRisk(CGeneralCalculateObj &calculator, CEntryItemData *entry, int gender, const QString &race)
{
    if (!entry)
        return;
    _TAGResultdata &r = entry->m_results;
    const double months = entry->m_age / DaysPerMonth;
    const int sex = gender == 1 ? 1 : 2;

    if (entry->m_waist > 0 && months <= MonthsAdultWaist) {
        const double p = calculator.GetWaistPercentile(entry->m_waist, months, RaceCode(race), sex);
        if (p >= 0) {
            r.waistPercentile = RoundWaistPercentile(p);
            r.flags |= RESULT_WAIST;
        }
    }

    const double exactYears = months / 12;
    if (!(exactYears >= 20))
        return;
    _TAGHeartRiskdata risk;
    risk.age = int(exactYears);
    risk.totalCholesterol = entry->m_totalCholesterol > 0
                                ? entry->m_totalCholesterol * ((entry->m_labUnitMask & 2) ? 38.7 : 1.0)
                                : 159;
    risk.hdl = entry->m_hdl > 0 ? entry->m_hdl * ((entry->m_labUnitMask & 4) ? 38.7 : 1.0) : 60;
    // Only a stored 1 means yes: "not available" (3) and a missing value (-1) both count as no.
    risk.smoker = entry->m_smoker == 1 ? 1 : 0;
    risk.treated = entry->m_hypertension == 1 ? 1 : 0;
    risk.male = sex == 1 ? 1 : 0;
    risk.systolic = entry->m_systolic;
    int percent = 0;
    HeartRiskPercent(risk, percent);
    r.riskPercent = percent;
    r.flags |= RESULT_RISK;
}

void CEntryItemData::EvaluateNutritionStatus(CGeneralCalculateObj &calculator, CEntryItemData *entry, int gender,
                                             int standard)
{
    if (!entry)
        return;
    CCalculatorZScoreSource<CGeneralCalculateObj> source(calculator);
    CNutritionStatusObj status(source);
    const _TAGResultdata &r = entry->m_results;
    status.m_age = entry->m_age;
    status.m_weight = entry->m_weight;
    status.m_height = entry->m_height;
    status.m_headCircumference = entry->m_headCircumference;
    status.m_bmiZ = r.bmiZ;
    status.m_wfaZ = r.wfaZ;
    status.m_hfaZ = r.hfaZ;
    status.m_hcZ = r.hcZ;
    status.m_wfhZ = r.wfhZ;
    status.m_validMask = r.flags;
    status.m_sex = gender;
    status.m_standard = standard;
    status.Evaluate();
    entry->SetStatusText(status.GetStatus());
    entry->SetIndicatorText(status.GetIndicator());
    entry->SetCutoffText(status.GetCutoff());
    entry->SetSummaryText(status.GetSummary());
}
