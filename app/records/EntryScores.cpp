/*
 * Builds one set of measures from a stored entry and the person's gender and race, passes it to
 * the entry scorer and writes the outcome back into the entry. The two EntryMeasures overloads do
 * the conversion, so units and absent lab values are settled before scoring starts. Scores go to
 * m_results, and the nutrition texts are made from the same measures together with m_results. The
 * scores therefore have to be in the entry before its texts are built.
 */
#include "records/EntryScores.h"

#include "entry/evaluation/FacadeScoreCalculator.h"
#include "records/EntryItemData.h"
#include "shell/SharedRoutines.h"

namespace {

// 365.25 / 12, for ages stored in days: 487 days give exactly 16 months.
constexpr double kDaysPerMonth = 30.4375;
constexpr double kCholesterolMmol = 38.7; // mmol/L to mg/dL

// A stored lab value in mg/dL, or -1 when none was stored.
double LabMgdl(double stored, int labUnitMask, int bit)
{
    // The negated test also turns NaN into -1, which stored <= 0 would let through.
    if (!(stored > 0))
        return -1;
    // Each lab value has its own bit in the mask. With mask 2, a total cholesterol of 5.0 becomes
    // 193.5 while an HDL in the same entry is passed on unchanged.
    return (labUnitMask & bit) ? stored * kCholesterolMmol : stored;
}

} // namespace

_TAGEntryMeasures EntryMeasures(const CEntryItemData &entry, int gender, const QString &race)
{
    return EntryMeasures(entry, gender, RaceCode(race));
}

_TAGEntryMeasures EntryMeasures(const CEntryItemData &entry, int gender, int raceCode)
{
    _TAGEntryMeasures m;
    m.months = entry.m_age / kDaysPerMonth;
    m.gender = gender;
    m.raceCode = raceCode;
    m.weight = entry.m_weight;
    m.height = entry.m_height;
    m.headCircumference = entry.m_headCircumference;
    m.waist = entry.m_waist;
    m.systolic = entry.m_systolic;
    m.diastolic = entry.m_diastolic;
    m.totalCholesterol = LabMgdl(entry.m_totalCholesterol, entry.m_labUnitMask, 2);
    m.hdl = LabMgdl(entry.m_hdl, entry.m_labUnitMask, 4);
    m.smoker = entry.m_smoker;
    m.treated = entry.m_hypertension;
    return m;
}

void ComputeEntryScores(CGeneralCalculateObj &calculator, CEntryItemData *entry, int gender, const QString &race,
                        int standard)
{
    if (!entry)
        return;
    CFacadeScoreCalculator scoreCalculator(calculator);
    entry->m_results = CEntryScorer(scoreCalculator).Score(EntryMeasures(*entry, gender, race), standard);
}

void ScoreEntryItem(CEntryScorer &scorer, CEntryItemData &entry, int gender, int raceCode, int standard)
{
    const _TAGEntryMeasures measures = EntryMeasures(entry, gender, raceCode);
    // Nutrition reads entry.m_results below, so this assignment has to come first.
    entry.m_results = scorer.Score(measures, standard);
    // The texts read only the growth measures and the gender of the same set.
    const _TAGNutritionTexts texts = scorer.Nutrition(measures, entry.m_age, entry.m_results, standard);
    entry.SetStatusText(texts.status);
    entry.SetIndicatorText(texts.indicator);
    entry.SetCutoffText(texts.cutoff);
    entry.SetSummaryText(texts.summary);
}

// Computes no scores: the texts are built from whatever m_results already holds, so after a change
// of measures the entry must be scored again before this call.
void CEntryItemData::EvaluateNutritionStatus(CGeneralCalculateObj &calculator, CEntryItemData *entry, int gender,
                                             int standard)
{
    if (!entry)
        return;
    CFacadeScoreCalculator scoreCalculator(calculator);
    // The texts need no lab values or race: the measures of the growth section are enough.
    const _TAGNutritionTexts texts = CEntryScorer(scoreCalculator)
                                         .Nutrition(EntryMeasures(*entry, gender, QString()), entry->m_age,
                                                    entry->m_results, standard);
    entry->SetStatusText(texts.status);
    entry->SetIndicatorText(texts.indicator);
    entry->SetCutoffText(texts.cutoff);
    entry->SetSummaryText(texts.summary);
}
