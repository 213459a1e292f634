#pragma once
// The results of one calculation of a measurement entry: five growth z-scores, the
// blood-pressure and waist percentiles and the ten-year heart-attack risk, with one flag
// word that says which of them hold a value and carries the blood section's answers.
// The entry pane keeps one, every entry item a copy, the report writer points to one.

#include <cstdint>
#include <type_traits>

// Validity bits: a value whose bit is clear holds nothing, whatever its field contains.
// The nutrition-status evaluator takes the low five bits as its z-score mask unchanged.
enum : std::uint32_t {
    RESULT_WFA_Z = 0x1,           // weight-for-age z
    RESULT_HFA_Z = 0x2,           // height-for-age z
    RESULT_BMI_Z = 0x4,           // BMI-for-age z
    RESULT_HC_Z = 0x8,            // head-circumference-for-age z
    RESULT_WFH_Z = 0x10,          // weight-for-height z
    RESULT_SBP = 0x40,            // systolic percentile
    RESULT_DBP = 0x200,           // diastolic percentile
    RESULT_REPORT_AVAILABLE = 0x800, // the report page was written for this entry (Save/Print act)
    RESULT_HEARTRISK_NOTES = 0x1000, // the report wrote its heart-risk notes (entry's copy)
    RESULT_WAIST = 0x2000,        // waist percentile
    RESULT_RISK = 0x4000,         // ten-year risk percent
};

// Answer bits of the blood section: they describe what was chosen, not validity.
enum : std::uint32_t {
    RESULT_TREATED = 0x8000,
    RESULT_UNTREATED = 0x10000,
    RESULT_TREATMENT_NA = 0x20000,
    RESULT_SMOKER_YES = 0x40000,
    RESULT_SMOKER_NO = 0x80000,
    RESULT_SMOKER_NA = 0x100000,
    RESULT_BASE = 0x400000,       // present in the flags of every calculation
};

struct _TAGResultdata
{
    std::uint32_t flags = 0;
    double wfaZ = 0;              // RESULT_WFA_Z
    double hfaZ = 0;              // RESULT_HFA_Z
    double bmiZ = 0;              // RESULT_BMI_Z
    double hcZ = 0;               // RESULT_HC_Z
    double wfhZ = 0;              // RESULT_WFH_Z
    double sbpPercentile = 0;     // RESULT_SBP
    double dbpPercentile = 0;     // RESULT_DBP
    std::int32_t waistPercentile = 0; // whole percentile; RESULT_WAIST
    std::int32_t riskPercent = 0;     // RESULT_RISK

    bool Has(std::uint32_t bit) const { return (flags & bit) == bit; }
};

static_assert(std::is_standard_layout_v<_TAGResultdata> && std::is_trivially_copyable_v<_TAGResultdata>);

// The flag word a calculation starts from, given the blood section's smoker and
// treatment codes (1 yes/treated, 0 no/untreated, 3 not answered). Codes outside
// those three add no answer bit.
constexpr std::uint32_t RiskAnswerFlags(int smokerCode, int treatmentCode)
{
    std::uint32_t flags = RESULT_BASE;
    switch (smokerCode) {
    case 1: flags |= RESULT_SMOKER_YES; break;
    case 0: flags |= RESULT_SMOKER_NO; break;
    case 3: flags |= RESULT_SMOKER_NA; break;
    default: break;
    }
    switch (treatmentCode) {
    case 1: flags |= RESULT_TREATED; break;
    case 0: flags |= RESULT_UNTREATED; break;
    case 3: flags |= RESULT_TREATMENT_NA; break;
    default: break;
    }
    return flags;
}
