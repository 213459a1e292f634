// The entry scorer on a recording calculator: which queries each measure gives rise to, in
// which growth standard they arrive, what is kept of the answers, the risk defaults, the
// filter's percentiles and the nutrition texts, and the standard the caller had comes back.
#include "entry/evaluation/EntryScorer.h"
#include "entry/evaluation/HeartRisk.h"
#include "entry/evaluation/NutritionStatusObj.h"
#include "entry/evaluation/ScoreCalculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Answers every z-score with `z` (or none), every percentile with fixed numbers, and notes
// each query with the chart type it arrived in.
class CRecordingCalculator : public CScoreCalculator
{
public:
    // Each query keeps its own copy of the chart type. The scorer puts the caller's type back
    // before it returns, so reading the calculator afterwards could not show which standard a
    // question was asked in.
    struct Query
    {
        std::string what;
        unsigned long chartType;
        int sex;
    };

    unsigned long GetChartType() const override { return m_type; }
    void SetChartType(unsigned long type) override { m_type = type; }

    // The measures go unnamed here and in the queries below. A test learns that a question was
    // asked, in which type and for which sex, but not with which numbers.
    int GetWeightZcodeForAge(double &z, double, double, int sex) override { return Z("wfa", z, sex); }
    int GetHeightZcodeForAge(double &z, double, double, int sex) override { return Z("hfa", z, sex); }
    int GetHCZcodeForAge(double &z, double, double, int sex) override { return Z("hc", z, sex); }
    int GetBMIZcodeForAge(double &z, double, double, int sex) override { return Z("bmi", z, sex); }
    int GetWeightZcodeForHeight(double &z, double, double, double, int sex) override { return Z("wfh", z, sex); }
    // A straight line in place of a real distribution, so expected values can be worked out by
    // hand: z 0.25 gives 50.25 and z -2.5 gives 47.5. The call is not noted and so does not appear
    // in the expected query lists.
    double GetPercentileFromZ(double z) override { return 50 + z; }
    // The ethnic code has no place in Query, so it goes into m_ethnic, where the last call wins.
    double GetWaistPercentile(double, double, int ethnic, int sex) override
    {
        Note("waist", sex);
        m_ethnic = ethnic;
        return m_waist;
    }
    // The `who` flag becomes part of the noted name, so an expected list also says which pressure
    // source was asked for.
    double GetSBPPercentile(bool who, double, double, double, int sex) override
    {
        Note(who ? "sbp who" : "sbp cdc", sex);
        return m_pressure;
    }
    double GetDBPPercentile(bool who, double, double, double, int sex) override
    {
        Note(who ? "dbp who" : "dbp cdc", sex);
        return m_pressure;
    }

    // The query is noted before the answer is decided, so a refused question still shows in the
    // list. A refusal returns 0 and leaves the caller's z as it was.
    int Z(const char *what, double &z, int sex)
    {
        Note(what, sex);
        if (!m_answer)
            return 0;
        z = m_z;
        return 1;
    }
    void Note(const char *what, int sex) { queries.push_back({what, m_type, sex}); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Query &q : queries)
            names.push_back(q.what);
        return names;
    }

    std::vector<Query> queries;
    // The type the caller had before scoring. The tests score in 1, 2 or 4, so a 3 found on a
    // query means the switch did not happen, and anything else at the end means it was not undone.
    unsigned long m_type = 3;
    bool m_answer = true;
    double m_z = 0.25;
    // Chosen so that rounding shows: it becomes 85 in a result, where cutting off the fraction
    // would give 84.
    double m_waist = 84.6;
    double m_pressure = 70;
    // Stays -1 until a waist query arrives.
    int m_ethnic = -1;
};

// A five-year-old girl with every body measure and both pressures given, the starting point that
// each case then edits. Her BMI is 18 / 1.08², about 15.43.
_TAGEntryMeasures Child()
{
    _TAGEntryMeasures m;
    m.months = 60;
    m.gender = 0;
    m.raceCode = 2;
    m.weight = 18;
    m.height = 108;
    m.headCircumference = 50;
    m.waist = 55;
    m.systolic = 100;
    m.diastolic = 60;
    return m;
}

// One edit of the child and, where needed, of the calculator's answers, with the queries and
// result bits that must follow.
struct ScoreCase
{
    std::string name;
    std::function<void(_TAGEntryMeasures &, CRecordingCalculator &)> edit;
    int standard;
    std::vector<std::string> queries;
    std::uint32_t flags; // validity bits of the result
};

// googletest finds this through the namespace of ScoreCase, so it has to stay beside the type.
// Failures then print the case's name.
void PrintTo(const ScoreCase &c, std::ostream *os)
{
    *os << c.name;
}

class ScoreQueries : public testing::TestWithParam<ScoreCase>
{
};

// Both comparisons are exact: a query too many, a changed order or an extra validity bit fails as
// surely as one that does not come.
TEST_P(ScoreQueries, AskWhatTheMeasuresAllowAndKeepWhatCameBack)
{
    CRecordingCalculator calculator;
    _TAGEntryMeasures m = Child();
    GetParam().edit(m, calculator);
    // RESULT_BASE is passed in as starting flags and must still be set in the result, which is why
    // the cases list only the bits added to it.
    const _TAGResultdata r = CEntryScorer(calculator).Score(m, GetParam().standard, RESULT_BASE);
    EXPECT_EQ(calculator.Names(), GetParam().queries);
    EXPECT_EQ(r.flags, RESULT_BASE | GetParam().flags) << std::hex << r.flags;
    for (const CRecordingCalculator::Query &q : calculator.queries) {
        EXPECT_EQ(q.chartType, static_cast<unsigned long>(GetParam().standard)) << q.what;
        EXPECT_EQ(q.sex, 2) << q.what; // gender 0 is scored as female
    }
    // The caller's type must be back even when nothing was asked.
    EXPECT_EQ(calculator.m_type, 3u);
}

constexpr std::uint32_t kGrowth = RESULT_WFA_Z | RESULT_HFA_Z | RESULT_BMI_Z | RESULT_WFH_Z | RESULT_HC_Z;
// In the order in which the scorer asks. At 60 months the pressures come from the CDC source,
// whatever the standard.
const std::vector<std::string> kAllQueries = {"wfa", "hfa", "bmi", "wfh", "hc", "waist", "sbp cdc", "dbp cdc"};

// The ages 23.9 and 24 sit on either side of two limits that treat month 24 differently. In
// standard 1 the BMI question starts at 24, while the pressures still go to the WHO source at 24.
// A height of 0 drops every question that needs a height, including BMI and both pressures, and
// leaves weight, head and waist.
INSTANTIATE_TEST_SUITE_P(
    Rules, ScoreQueries,
    testing::Values(
        ScoreCase{"EverythingMeasured", [](auto &, auto &) {}, 1, kAllQueries,
                  kGrowth | RESULT_WAIST | RESULT_SBP | RESULT_DBP},
        ScoreCase{"NothingMeasured",
                  [](_TAGEntryMeasures &m, auto &) {
                      // Body measures are marked as not given with -1, pressures with 0. Neither
                      // may lead to a question.
                      m.weight = m.height = m.headCircumference = m.waist = -1;
                      m.systolic = m.diastolic = 0;
                  },
                  1, {}, 0},
        ScoreCase{"CDCAsksNoBMIBeforeTwoYears", [](_TAGEntryMeasures &m, auto &) { m.months = 23.9; }, 1,
                  {"wfa", "hfa", "wfh", "hc", "waist", "sbp who", "dbp who"},
                  (kGrowth & ~RESULT_BMI_Z) | RESULT_WAIST | RESULT_SBP | RESULT_DBP},
        ScoreCase{"WHOAsksBMIAtAnyAge", [](_TAGEntryMeasures &m, auto &) { m.months = 23.9; }, 2,
                  {"wfa", "hfa", "bmi", "wfh", "hc", "waist", "sbp who", "dbp who"},
                  kGrowth | RESULT_WAIST | RESULT_SBP | RESULT_DBP},
        ScoreCase{"PressuresFromWHOUpToTwoYears", [](_TAGEntryMeasures &m, auto &) { m.months = 24; }, 1,
                  {"wfa", "hfa", "bmi", "wfh", "hc", "waist", "sbp who", "dbp who"},
                  kGrowth | RESULT_WAIST | RESULT_SBP | RESULT_DBP},
        ScoreCase{"NoPressurePercentileWithoutHeight",
                  [](_TAGEntryMeasures &m, auto &) { m.height = 0; }, 1, {"wfa", "hc", "waist"},
                  RESULT_WFA_Z | RESULT_HC_Z | RESULT_WAIST},
        ScoreCase{"UnansweredScoresAndPercentilesOfZeroAreNotKept",
                  [](auto &, CRecordingCalculator &c) {
                      // All questions are still asked; only the answers are refused. The z-scores
                      // fail by return code, the waist by being negative and the pressures by
                      // being 0.
                      c.m_answer = false;
                      c.m_waist = -1;
                      c.m_pressure = 0;
                  },
                  1, kAllQueries, 0},
        ScoreCase{"AZScoreThatIsNoNumberIsNotKept",
                  [](auto &, CRecordingCalculator &c) { c.m_z = std::numeric_limits<double>::quiet_NaN(); }, 4,
                  kAllQueries, RESULT_WAIST | RESULT_SBP | RESULT_DBP}),
    [](const auto &info) { return info.param.name; });

// 0.25 has an exact binary form, so the scores can be compared without a tolerance.
TEST(EntryScorer, KeepsTheAnswersAndRoundsTheWaist)
{
    CRecordingCalculator calculator;
    const _TAGResultdata r = CEntryScorer(calculator).Score(Child(), 2);
    EXPECT_EQ(r.wfaZ, 0.25);
    EXPECT_EQ(r.hcZ, 0.25);
    EXPECT_EQ(r.waistPercentile, 85);
    EXPECT_EQ(calculator.m_ethnic, 2);
    EXPECT_EQ(r.sbpPercentile, 70);
    EXPECT_EQ(r.dbpPercentile, 70);
    // 84.5 goes down to 84 while 84.51 goes up to 85, which sets this apart from rounding halves
    // up.
    for (auto [p, whole] : {std::pair{84.5, 84}, std::pair{84.51, 85}, std::pair{0.0, 0}, std::pair{99.0, 99}})
        EXPECT_EQ(RoundWaistPercentile(p), whole) << p;
}

// One result is handed through the three partial calls and collects their values and bits. At 30
// months the BMI question is allowed in standard 1 and no heart risk is due, so the flags must
// match those of a single Score call.
TEST(EntryScorer, ThePartsGiveWhatTheWholeGives)
{
    CRecordingCalculator calculator;
    CEntryScorer scorer(calculator);
    _TAGEntryMeasures m = Child();
    m.months = 30;
    _TAGResultdata parts;
    EXPECT_NEAR(scorer.ScoreGrowth(m, 1, parts), 18 / (1.08 * 1.08), 1e-12);
    scorer.ScorePressures(m, 1, parts);
    CEntryScorer::ScoreHeartRisk(m, parts);
    const _TAGResultdata whole = scorer.Score(m, 1);
    EXPECT_EQ(parts.flags, whole.flags);
    EXPECT_EQ(parts.bmiZ, whole.bmiZ);
    EXPECT_EQ(parts.waistPercentile, whole.waistPercentile);
    // Below 24 months standard 1 has no BMI score, and ScoreGrowth reports that by returning -1 in
    // place of the BMI.
    m.months = 23;
    EXPECT_EQ(scorer.ScoreGrowth(m, 1, parts), -1);
}

// ---- ten-year risk --------------------------------------------------------------------

struct RiskCase
{
    std::string name;
    std::function<void(_TAGEntryMeasures &)> edit;
    // The input the scorer should build from the measures, not the percent itself.
    _TAGHeartRiskdata expected; // age, total cholesterol, HDL, smoker, treated, male, systolic
};

void PrintTo(const RiskCase &c, std::ostream *os)
{
    *os << c.name;
}

class HeartRiskInput : public testing::TestWithParam<RiskCase>
{
};

// The expected percent is computed by HeartRiskPercent from the case's input. This keeps the test
// to how measures turn into that input; the point tables have tests of their own.
TEST_P(HeartRiskInput, ScoresTheMeasuresWithTheDefaults)
{
    _TAGEntryMeasures m;
    // 606 months are 50.5 years; the cases state the age as 50 full years.
    m.months = 50 * 12 + 6;
    m.gender = 1;
    m.systolic = 130;
    GetParam().edit(m);
    _TAGResultdata r;
    CEntryScorer::ScoreHeartRisk(m, r);
    ASSERT_TRUE(r.Has(RESULT_RISK));
    int percent = -1;
    HeartRiskPercent(GetParam().expected, percent);
    EXPECT_EQ(r.riskPercent, percent);
}

// Without lab values the scorer takes cholesterol 159 and HDL 60. For this man of 50 at 130
// untreated that makes 6 for age, 0, -1, 0 for smoking and 1 for pressure: 6 points.
INSTANTIATE_TEST_SUITE_P(
    Inputs, HeartRiskInput,
    testing::Values(RiskCase{"LabValuesNotGiven", [](auto &) {}, {50, 159, 60, 0, 0, 1, 130}},
                    RiskCase{"GivenValuesEvenZero",
                             [](_TAGEntryMeasures &m) {
                                 m.totalCholesterol = 250;
                                 // Zero is a given value. It earns 2 points, where the default of
                                 // 60 would take one off.
                                 m.hdl = 0;
                             },
                             {50, 250, 0, 0, 0, 1, 130}},
                    RiskCase{"SmokerAndTreated",
                             [](_TAGEntryMeasures &m) {
                                 m.smoker = 1;
                                 m.treated = 1;
                             },
                             {50, 159, 60, 1, 1, 1, 130}},
                    RiskCase{"OnlyAOneIsAYes",
                             [](_TAGEntryMeasures &m) {
                                 // The scorer has to reduce these codes to 0 or 1 itself, because
                                 // HeartRiskPercent takes a treatment code such as 2 as a yes. A
                                 // gender other than 1 is scored as a woman.
                                 m.smoker = 3;
                                 m.treated = -1;
                                 m.gender = 3;
                             },
                             {50, 159, 60, 0, 0, 0, 130}}),
    [](const auto &info) { return info.param.name; });

// The age alone decides: no other measure is set, and the risk still appears at exactly 240
// months.
TEST(EntryScorer, NoRiskBeforeTwentyYears)
{
    _TAGEntryMeasures m;
    m.months = 239.9;
    _TAGResultdata r;
    CEntryScorer::ScoreHeartRisk(m, r);
    EXPECT_FALSE(r.Has(RESULT_RISK));
    m.months = 240;
    CEntryScorer::ScoreHeartRisk(m, r);
    EXPECT_TRUE(r.Has(RESULT_RISK));
}

// ---- filter percentiles and nutrition -------------------------------------------------

TEST(EntryScorer, FilterPercentilesInTheStandard)
{
    CRecordingCalculator calculator;
    CEntryScorer scorer(calculator);
    // The last argument asks for the waist percentile. With false it stays at -1 although the
    // child has a waist measure.
    _TAGEntryPercentiles p = scorer.Percentiles(Child(), 2, false);
    // The default percentiles-for-age are those of the z-scores.
    EXPECT_EQ(p.heightForAge, 50.25);
    EXPECT_EQ(p.weightForAge, 50.25);
    EXPECT_EQ(p.headForAge, 50.25);
    EXPECT_NEAR(p.bmi, 18 / (1.08 * 1.08), 1e-12);
    EXPECT_EQ(p.bmiForAge, 50.25);
    EXPECT_EQ(p.waist, -1);
    for (const CRecordingCalculator::Query &q : calculator.queries)
        EXPECT_EQ(q.chartType, 2u) << q.what;
    EXPECT_EQ(calculator.m_type, 3u);

    EXPECT_EQ(scorer.Percentiles(Child(), 2, true).waist, 84.6); // unrounded
    _TAGEntryMeasures m = Child();
    // Day -1 written in months of 30.4375 days, about -0.033.
    m.months = -1 / 30.4375; // no age
    m.weight = -1;
    // The earlier calls on this calculator left their queries behind, and the emptiness check
    // below needs a fresh list.
    calculator.queries.clear();
    p = scorer.Percentiles(m, 2, true);
    EXPECT_TRUE(calculator.queries.empty());
    EXPECT_EQ(p.heightForAge, -1);
    EXPECT_EQ(p.bmi, -1);
    EXPECT_EQ(p.waist, -1);
}

// The expected texts are not written out here. A second evaluator is filled by hand with the same
// measures, and both the texts and the questions asked must agree.
TEST(EntryScorer, NutritionTextsAreTheEvaluatorsInTheStandard)
{
    CRecordingCalculator calculator;
    calculator.m_z = -2.5; // far below: percentile 47.5 by this calculator, not underweight
    CEntryScorer scorer(calculator);
    _TAGEntryMeasures m = Child();
    m.months = 120;
    _TAGResultdata r;
    r.flags = RESULT_BMI_Z;
    r.bmiZ = 45.5 - 50; // BMI-for-age percentile 45.5
    // The age is passed separately in days, 3652.5, and matches the 120 months set above.
    const _TAGNutritionTexts texts = scorer.Nutrition(m, 120 * 30.4375, r, 2);

    // A recorder of its own keeps the two query lists apart. Its type is set by hand, as the
    // scorer does this only for the calculator it was given.
    CRecordingCalculator direct;
    direct.m_z = -2.5;
    direct.SetChartType(2);
    CNutritionStatusObj status(direct);
    status.m_age = 120 * 30.4375;
    status.m_weight = m.weight;
    status.m_height = m.height;
    status.m_headCircumference = m.headCircumference;
    status.m_bmiZ = r.bmiZ;
    status.m_validMask = r.flags;
    // The gender code as entered, not the 2 under which growth queries arrive.
    status.m_sex = 0;
    status.m_standard = 2;
    // Comes after every field is set and before the texts are read.
    status.Evaluate();
    EXPECT_EQ(texts.status, status.GetStatus());
    EXPECT_EQ(texts.indicator, status.GetIndicator());
    EXPECT_EQ(texts.cutoff, status.GetCutoff());
    EXPECT_EQ(texts.summary, status.GetSummary());
    EXPECT_EQ(calculator.Names(), direct.Names());
    for (const CRecordingCalculator::Query &q : calculator.queries)
        EXPECT_EQ(q.chartType, 2u) << q.what;
    EXPECT_EQ(calculator.m_type, 3u);
}

} // namespace
