// Nutrition-status evaluation: classes, indicators and cut-offs at the age and band edges
// of each standard, the computing of missing z-scores, the summary and the HTML texts.
#include "entry/evaluation/NutritionStatusObj.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A calculator whose percentile of z is z itself, so a case can state the percentile it
// wants as the z-score. Measure queries answer from `answers` (by validity bit) and are
// recorded; a bit without an answer gives no result.
class CFakeZScoreSource : public CZScoreSource
{
public:
    // One recorded query. `length` stays 0 except for weight-for-height, the one query that passes
    // a length as well as a weight, and `value` holds whichever measure was asked about: weight,
    // height, head circumference or BMI.
    struct Call
    {
        std::uint32_t bit;
        double value;
        double length;
        double months;
        int sex;
    };

    std::map<std::uint32_t, double> answers;
    // Kept in the order of asking, because the tests below index into it to check which measure
    // the evaluator asks about first.
    std::vector<Call> calls;

    int GetWeightZcodeForAge(double &z, double weight, double months, int sex) override
    {
        return Answer(CNutritionStatusObj::WFA, z, weight, 0, months, sex);
    }
    int GetHeightZcodeForAge(double &z, double height, double months, int sex) override
    {
        return Answer(CNutritionStatusObj::HFA, z, height, 0, months, sex);
    }
    int GetHCZcodeForAge(double &z, double hc, double months, int sex) override
    {
        return Answer(CNutritionStatusObj::HC, z, hc, 0, months, sex);
    }
    int GetBMIZcodeForAge(double &z, double bmi, double months, int sex) override
    {
        return Answer(CNutritionStatusObj::BMI, z, bmi, 0, months, sex);
    }
    int GetWeightZcodeForHeight(double &z, double weight, double length, double months, int sex) override
    {
        return Answer(CNutritionStatusObj::WFH, z, weight, length, months, sex);
    }
    double GetPercentileFromZ(double z) override { return z; }

private:
    // Shared body of the five queries. The call is recorded before the lookup, so a query that
    // finds no answer still counts; the test that expects one weight-for-age call from an empty
    // `answers` depends on this. Without an answer, z is left untouched and 0 is returned;
    // otherwise z is set and the result is 1.
    int Answer(std::uint32_t bit, double &z, double value, double length, double months, int sex)
    {
        calls.push_back({bit, value, length, months, sex});
        const auto it = answers.find(bit);
        if (it == answers.end())
            return 0;
        z = it->second;
        return 1;
    }
};

using Supplied = std::vector<std::pair<std::uint32_t, double>>;   // bit, percentile

// Fills in z-scores as a caller who already has them would: the validity bit and the matching
// field are set together, since a field without its bit would count as missing. Call it before
// Evaluate. Because the fake calculator returns z as the percentile, the number given here is also
// the percentile that gets classed. If a bit is listed twice, the later value wins.
void Supply(CNutritionStatusObj &n, const Supplied &supplied)
{
    for (auto [bit, p] : supplied) {
        n.m_validMask |= bit;
        switch (bit) {
        case CNutritionStatusObj::WFA: n.m_wfaZ = p; break;
        case CNutritionStatusObj::HFA: n.m_hfaZ = p; break;
        case CNutritionStatusObj::BMI: n.m_bmiZ = p; break;
        case CNutritionStatusObj::HC: n.m_hcZ = p; break;
        case CNutritionStatusObj::WFH: n.m_wfhZ = p; break;
        }
    }
}

// Short names for the validity bits, so that the case tables below stay readable. They are the
// evaluator's own constants, so a change of bit values there needs no change here.
constexpr std::uint32_t WFA = CNutritionStatusObj::WFA;
constexpr std::uint32_t HFA = CNutritionStatusObj::HFA;
constexpr std::uint32_t BMI = CNutritionStatusObj::BMI;
constexpr std::uint32_t HC = CNutritionStatusObj::HC;
constexpr std::uint32_t WFH = CNutritionStatusObj::WFH;

// One evaluation with its expected results. The three texts are lists joined by "|" whose entries
// belong together by position: "Normal|Short" with "WFH = 50.00|HFA = 4.00" and "< 85|< 5" means
// Normal was decided by 50 against 85 and Short by 4 against 5.
struct ClassCase
{
    // Becomes the suffix of the test name, so it must be unique within its suite and hold only
    // letters, digits and underscores. That is why 4.99 is written as 4_99.
    std::string name;
    int standard;
    double ageDays;
    Supplied supplied;
    const char *status;
    const char *indicator;
    const char *cutoff;
    // Expected overweight flag, stated separately because it doesn't simply follow the status
    // text: CDC weight-for-height at exactly 95 is "Overweight" with flag 0, while the Canada
    // rules at 97 give "Risk of overweight" with flag 1.
    int overweight;
    // The default of -1 stands for a measure that was not given. The child cases mostly leave both
    // measures out and work from the supplied percentiles alone.
    double weight = -1;   // with height 100 cm the adult BMI equals the weight
    double height = -1;
};

class NutritionClassTest : public testing::TestWithParam<ClassCase> {};

// Runs one table row through a fresh evaluator. Sex and head circumference keep their initial
// values, which can't affect the outcome because the fake answers no query. The HTML flag is also
// left alone, so the last check shows that classifying by itself produces no HTML.
TEST_P(NutritionClassTest, Texts)
{
    const ClassCase &c = GetParam();
    CFakeZScoreSource calculator;   // no answers: only the supplied z-scores count
    CNutritionStatusObj n(calculator);
    n.m_standard = c.standard;
    n.m_age = c.ageDays;
    n.m_weight = c.weight;
    n.m_height = c.height;
    Supply(n, c.supplied);
    n.Evaluate();
    EXPECT_EQ(n.GetStatus().toStdString(), c.status);
    EXPECT_EQ(n.GetIndicator().toStdString(), c.indicator);
    EXPECT_EQ(n.GetCutoff().toStdString(), c.cutoff);
    EXPECT_EQ(n.m_overweight, c.overweight);
    EXPECT_TRUE(n.GetHtml().isEmpty()) << "HTML only on request";
}

// Days in a year, matching 12 months of 30.4375 days. The literal ages in the tables are multiples
// of it: 730.5 is 2 years, 1826.25 is 5, 3652.5 is 10, 6939.75 is 19 and 7305 is 20. These values
// are exact in binary, so a case can sit precisely on an age limit.
const double kYear = 365.25;

// Age limits belong to the younger group: 730.5 days still uses weight-for-height and 7305 days is
// still a child, even with an adult BMI of 100. Percentile limits belong to the higher class: 5 is
// Normal, 85 is at risk, 95 is Overweight. The overweight flag differs by measure, since
// BMI-for-age sets it at 95 but weight-for-height only above 95. Standards 4 and 5 are expected to
// give the CDC classes.
INSTANTIATE_TEST_SUITE_P(
    CDC, NutritionClassTest,
    testing::Values(
        ClassCase{"oneYearNormal", 1, kYear, {{WFH, 50}, {HFA, 40}, {HC, 60}}, "Normal", "WFH = 50.00", "< 85", 0},
        ClassCase{"oneYearShort", 1, kYear, {{WFH, 50}, {HFA, 4}, {HC, 60}}, "Normal|Short", "WFH = 50.00|HFA = 4.00",
                  "< 85|< 5", 0},
        ClassCase{"heightAt5NotShort", 1, kYear, {{WFH, 50}, {HFA, 5}}, "Normal", "WFH = 50.00", "< 85", 0},
        ClassCase{"twoYearsExactlyUsesWFH", 1, 730.5, {{WFH, 50}, {BMI, 99}}, "Normal", "WFH = 50.00", "< 85", 0},
        ClassCase{"dayAfterTwoYearsUsesBMI", 1, 730.6, {{WFH, 50}, {BMI, 99}}, "Overweight", "BFA = 99.00", "> 95", 1},
        ClassCase{"twentyYearsExactlyIsChild", 1, 7305, {{BMI, 50}}, "Normal", "BFA = 50.00", "< 85", 0, 100, 100},
        ClassCase{"dayAfterTwentyYearsIsAdult", 1, 7306, {{BMI, 50}}, "Overweight", "BMI = 24.90", ">= 24.9", 1, 24.9,
                  100},
        ClassCase{"bmi4_99Underweight", 1, 5 * kYear, {{BMI, 4.99}}, "Underweight", "BFA = 4.99", "< 5", 0},
        ClassCase{"bmi5Normal", 1, 5 * kYear, {{BMI, 5}}, "Normal", "BFA = 5.00", "< 85", 0},
        ClassCase{"bmi85AtRisk", 1, 5 * kYear, {{BMI, 85}}, "At risk of overweight", "BFA = 85.00", ">= 85", 0},
        ClassCase{"bmi94_99AtRisk", 1, 5 * kYear, {{BMI, 94.99}}, "At risk of overweight", "BFA = 94.99", ">= 85", 0},
        ClassCase{"bmi95Overweight", 1, 5 * kYear, {{BMI, 95}}, "Overweight", "BFA = 95.00", "> 95", 1},
        ClassCase{"wfh4_99Underweight", 1, 100, {{WFH, 4.99}}, "Underweight", "WFH = 4.99", "< 5", 0},
        ClassCase{"wfh85RiskOfOverweight", 1, 100, {{WFH, 85}}, "Risk of overweight", "WFH = 85.00", ">= 85", 0},
        ClassCase{"wfh95OverweightNoFlag", 1, 100, {{WFH, 95}}, "Overweight", "WFH = 95.00", "> 95", 0},
        ClassCase{"wfh95_01Flag", 1, 100, {{WFH, 95.01}}, "Overweight", "WFH = 95.01", "> 95", 1},
        ClassCase{"headBelow5", 1, 3 * kYear, {{BMI, 50}, {HC, 4.99}}, "Normal|Development Problems",
                  "BFA = 50.00|HCFA = 4.99", "< 85|< 5", 0},
        ClassCase{"head95NoClass", 1, 3 * kYear, {{BMI, 50}, {HC, 95}}, "Normal", "BFA = 50.00", "< 85", 0},
        ClassCase{"headAbove95", 1, 3 * kYear, {{BMI, 50}, {HC, 95.01}}, "Normal|Development Problems",
                  "BFA = 50.00|HCFA = 95.01", "< 85|> 95", 0},
        ClassCase{"neverWeightForAge", 1, 3 * kYear, {{WFA, 1}}, "N/A", "", "", 0},
        ClassCase{"downSyndromeUsesCDC", 4, 100, {{WFH, 50}, {HFA, 1}}, "Normal|Short", "WFH = 50.00|HFA = 1.00",
                  "< 85|< 5", 0},
        ClassCase{"achondroplasiaUsesCDC", 5, 5 * kYear, {{BMI, 86}}, "At risk of overweight", "BFA = 86.00", ">= 85",
                  0},
        ClassCase{"nothingGiven", 1, kYear, {}, "N/A", "", "", 0}),
    [](const auto &info) { return info.param.name; });

// Here the upper percentile limits belong to the lower class: 85 is Normal and 85.01 is
// Overweight. At exactly 730.5 days BMI-for-age already applies and head circumference no longer
// counts, unlike CDC. The same percentile is named one step milder up to 5 years: 97.01 is
// Overweight at 3 years but Obese at 8. The infant flag starts at a weight-for-height of 97, where
// the class is still "Risk of overweight"; the preschool BMI flag needs more than 97.
INSTANTIATE_TEST_SUITE_P(
    WHO, NutritionClassTest,
    testing::Values(
        ClassCase{"school2_99Wasted", 2, 8 * kYear, {{BMI, 2.99}}, "Wasted", "BFA = 2.99", "< 3", 0},
        ClassCase{"school3Normal", 2, 8 * kYear, {{BMI, 3}}, "Normal", "BFA = 3.00", "<= 85", 0},
        ClassCase{"school85Normal", 2, 8 * kYear, {{BMI, 85}}, "Normal", "BFA = 85.00", "<= 85", 0},
        ClassCase{"school85_01Overweight", 2, 8 * kYear, {{BMI, 85.01}}, "Overweight", "BFA = 85.01", "> 85", 1},
        ClassCase{"school97Overweight", 2, 8 * kYear, {{BMI, 97}}, "Overweight", "BFA = 97.00", "> 85", 1},
        ClassCase{"school97_01Obese", 2, 8 * kYear, {{BMI, 97.01}}, "Obese", "BFA = 97.01", "> 97", 1},
        ClassCase{"school99_9Obese", 2, 8 * kYear, {{BMI, 99.9}}, "Obese", "BFA = 99.90", "> 97", 1},
        ClassCase{"school99_91Severe", 2, 8 * kYear, {{BMI, 99.91}}, "Severe Obesity", "BFA = 99.91", "> 99.9", 1},
        ClassCase{"preschool97RiskNoFlag", 2, 3 * kYear, {{BMI, 97}}, "Risk of overweight", "BFA = 97.00", "> 85", 0},
        ClassCase{"preschool97_01Overweight", 2, 3 * kYear, {{BMI, 97.01}}, "Overweight", "BFA = 97.01", "> 97", 1},
        ClassCase{"preschool99_91Obese", 2, 3 * kYear, {{BMI, 99.91}}, "Obese", "BFA = 99.91", "> 99.9", 1},
        ClassCase{"twoYearsExactlyBMINoHead", 2, 730.5, {{WFH, 99}, {BMI, 90}, {HC, 1}}, "Risk of overweight",
                  "BFA = 90.00", "> 85", 0},
        ClassCase{"fiveYearsExactlyPreschool", 2, 1826.25, {{BMI, 90}}, "Risk of overweight", "BFA = 90.00", "> 85", 0},
        ClassCase{"dayAfterFiveYearsSchool", 2, 1826.3, {{BMI, 90}}, "Overweight", "BFA = 90.00", "> 85", 1},
        ClassCase{"nineteenYearsExactlyIsChild", 2, 6939.75, {{BMI, 50}}, "Normal", "BFA = 50.00", "<= 85", 0, 24.9,
                  100},
        ClassCase{"adultAbove19Years", 2, 6939.8, {{BMI, 50}}, "Overweight", "BMI = 24.90", ">= 24.9", 1, 24.9, 100},
        ClassCase{"infantAllClasses", 2, kYear, {{WFA, 2}, {WFH, 97}, {HFA, 2.99}, {HC, 96}},
                  "Underweight|Risk of overweight|Stunted|Development Problems",
                  "WFA = 2.00|WFH = 97.00|HFA = 2.99|HCFA = 96.00", "< 3|> 85|< 3|> 95", 1},
        ClassCase{"infantWFH96_99NoFlag", 2, kYear, {{WFH, 96.99}}, "Risk of overweight", "WFH = 96.99", "> 85", 0},
        ClassCase{"infantWFH2_99Wasted", 2, kYear, {{WFH, 2.99}}, "Wasted", "WFH = 2.99", "< 3", 0},
        ClassCase{"weight3NoClass", 2, 8 * kYear, {{WFA, 3}, {HFA, 3}, {BMI, 50}}, "Normal", "BFA = 50.00", "<= 85",
                  0}),
    [](const auto &info) { return info.param.name; });

// Two lower limits apply, 0.1 and 3, and only the stricter class is reported: 0.05 is below both
// but gives "Severe wasting" alone, while exactly 0.1 falls through to "Wasting". Weight-for-age
// counts before 10 years and is dropped from 3652.5 days on, so a percentile of 0.01 there leaves
// no trace. Standard numbers 0 and 7 are expected to get these same rules.
INSTANTIATE_TEST_SUITE_P(
    Canada, NutritionClassTest,
    testing::Values(
        ClassCase{"wfh0_05SevereAlone", 3, kYear, {{WFH, 0.05}}, "Severe wasting", "WFH = 0.05", "< 0.1", 0},
        ClassCase{"wfh0_1Wasting", 3, kYear, {{WFH, 0.1}}, "Wasting", "WFH = 0.10", "< 3", 0},
        ClassCase{"wfh97Flag", 3, kYear, {{WFH, 97}}, "Risk of overweight", "WFH = 97.00", "> 85", 1},
        ClassCase{"twelveYearsNoWeightForAge", 3, 12 * kYear, {{WFA, 0.01}, {BMI, 50}}, "Normal", "BFA = 50.00",
                  "<= 85", 0},
        ClassCase{"tenYearsExactlyNoWeightForAge", 3, 3652.5, {{WFA, 0.01}, {BMI, 50}}, "Normal", "BFA = 50.00",
                  "<= 85", 0},
        ClassCase{"nineYearsSevereUnderweight", 3, 9 * kYear, {{WFA, 0.05}, {BMI, 50}}, "Severe underweight|Normal",
                  "WFA = 0.05|BFA = 50.00", "< 0.1|<= 85", 0},
        ClassCase{"weight0_1Underweight", 3, 3 * kYear, {{WFA, 0.1}, {BMI, 50}}, "Underweight|Normal",
                  "WFA = 0.10|BFA = 50.00", "< 3|<= 85", 0},
        ClassCase{"height0_09Severe", 3, 3 * kYear, {{BMI, 50}, {HFA, 0.09}}, "Normal|Severe stunting",
                  "BFA = 50.00|HFA = 0.09", "<= 85|< 0.1", 0},
        ClassCase{"height2_99Stunting", 3, 3 * kYear, {{BMI, 50}, {HFA, 2.99}}, "Normal|Stunting",
                  "BFA = 50.00|HFA = 2.99", "<= 85|< 3", 0},
        ClassCase{"school0_05SevereWasting", 3, 8 * kYear, {{BMI, 0.05}}, "Severe wasting", "BFA = 0.05", "< 0.1", 0},
        ClassCase{"school2_99Wasting", 3, 8 * kYear, {{BMI, 2.99}}, "Wasting", "BFA = 2.99", "< 3", 0},
        ClassCase{"school86Overweight", 3, 8 * kYear, {{BMI, 86}}, "Overweight", "BFA = 86.00", "> 85", 1},
        ClassCase{"preschool98Overweight", 3, 3 * kYear, {{BMI, 98}}, "Overweight", "BFA = 98.00", "> 97", 1},
        ClassCase{"preschool97NoFlag", 3, 3 * kYear, {{BMI, 97}}, "Risk of overweight", "BFA = 97.00", "> 85", 0},
        ClassCase{"standard0UsesCanada", 0, kYear, {{WFH, 0.05}}, "Severe wasting", "WFH = 0.05", "< 0.1", 0},
        ClassCase{"standard7UsesCanada", 7, kYear, {{WFH, 0.05}}, "Severe wasting", "WFH = 0.05", "< 0.1", 0}),
    [](const auto &info) { return info.param.name; });

// Adults are classed by the BMI itself, not by a percentile. A height of 100 cm makes the divisor
// 1, so the weight hits a limit exactly; the realistic case gives 70 / 1.75² = 22.857, shown as
// 22.86. Each limit belongs to the higher class. A supplied BMI percentile of 99 can't stand in
// for a missing height, and a weight of 0 counts as missing just as -1 does.
INSTANTIATE_TEST_SUITE_P(
    Adult, NutritionClassTest,
    testing::Values(
        ClassCase{"bmi18_49", 1, 30 * kYear, {}, "Underweight", "BMI = 18.49", "< 18.5", 0, 18.49, 100},
        ClassCase{"bmi18_5", 1, 30 * kYear, {}, "Normal", "BMI = 18.50", "< 24.9", 0, 18.5, 100},
        ClassCase{"bmi24_89", 1, 30 * kYear, {}, "Normal", "BMI = 24.89", "< 24.9", 0, 24.89, 100},
        ClassCase{"bmi24_9", 1, 30 * kYear, {}, "Overweight", "BMI = 24.90", ">= 24.9", 1, 24.9, 100},
        ClassCase{"bmi29_9", 1, 30 * kYear, {}, "Obese (Class 1)", "BMI = 29.90", ">= 29.9", 1, 29.9, 100},
        ClassCase{"bmi34_9", 1, 30 * kYear, {}, "Obese (Class 2)", "BMI = 34.90", "> =34.9", 1, 34.9, 100},
        ClassCase{"bmi39_9", 1, 30 * kYear, {}, "Obese (Class 3)", "BMI = 39.90", ">= 39.9", 1, 39.9, 100},
        ClassCase{"whoBmi24_9", 2, 30 * kYear, {}, "Overweight", "BMI = 24.90", ">= 24.9", 1, 24.9, 100},
        ClassCase{"canadaBmi24_9", 3, 30 * kYear, {}, "Overweight", "BMI = 24.90", ">= 24.9", 1, 24.9, 100},
        ClassCase{"realisticBmi", 1, 40 * kYear, {}, "Normal", "BMI = 22.86", "< 24.9", 0, 70, 175},
        ClassCase{"noHeight", 1, 30 * kYear, {{BMI, 99}}, "N/A", "", "", 0, 80, -1},
        ClassCase{"noWeight", 2, 30 * kYear, {}, "N/A", "", "", 0, 0, 170}),
    [](const auto &info) { return info.param.name; });

// ---- missing z-scores are asked of the calculator ----------------------------------

TEST(NutritionStatus, ComputesMissingZScoresWithMonthsAndBMI)
{
    // A WHO infant with every measure given and no z-score supplied, so the evaluator must ask for
    // each one that applies at this age. BMI-for-age is not among them.
    CFakeZScoreSource calculator;
    calculator.answers = {{WFA, 50}, {WFH, 60}, {HFA, 40}, {HC, 4}};
    CNutritionStatusObj n(calculator);
    n.m_standard = 2;
    n.m_sex = 0;   // handed on unchanged
    // 304.375 days / 30.4375 days per month = 10 months, the age the calculator must be asked
    // with.
    n.m_age = 304.375;
    n.m_weight = 9;
    n.m_height = 75;
    n.m_headCircumference = 44;
    n.Evaluate();

    // Fatal on failure, because the checks below index the first four calls. Their order, weight,
    // weight-for-height, height and then head, is part of what is being tested.
    ASSERT_EQ(calculator.calls.size(), 4u);
    for (const auto &call : calculator.calls) {
        EXPECT_DOUBLE_EQ(call.months, 10.0);
        EXPECT_EQ(call.sex, 0);
    }
    EXPECT_EQ(calculator.calls[0].bit, WFA);
    EXPECT_EQ(calculator.calls[0].value, 9);
    EXPECT_EQ(calculator.calls[1].bit, WFH);
    EXPECT_EQ(calculator.calls[1].value, 9);
    EXPECT_EQ(calculator.calls[1].length, 75);
    EXPECT_EQ(calculator.calls[2].bit, HFA);
    EXPECT_EQ(calculator.calls[2].value, 75);
    EXPECT_EQ(calculator.calls[3].bit, HC);
    EXPECT_EQ(calculator.calls[3].value, 44);

    // Answers are stored back into the evaluator with their validity bits, so a caller can read
    // the computed z-scores after Evaluate.
    EXPECT_EQ(n.m_validMask, WFA | WFH | HFA | HC);
    EXPECT_EQ(n.m_wfhZ, 60);
    EXPECT_EQ(n.m_hcZ, 4);
    // 60 lies between 3 and 85, which gives Normal, and a head percentile of 4 is below 5.
    // Weight-for-age at 50 and height-for-age at 40 were computed as well but add no entry, since
    // those two measures are reported only when they are low.
    EXPECT_EQ(n.GetStatus(), "Normal|Development Problems");
    EXPECT_EQ(n.GetIndicator(), "WFH = 60.00|HCFA = 4.00");
}

// The standard is left at its initial value of 1. Only the first call is examined, so further
// queries, such as height-for-age, may follow without failing the test.
TEST(NutritionStatus, BMIForAgeIsAskedWithTheBMI)
{
    CFakeZScoreSource calculator;
    calculator.answers = {{BMI, 20}};
    CNutritionStatusObj n(calculator);
    n.m_age = 10 * kYear;
    n.m_weight = 32;
    n.m_height = 140;
    n.Evaluate();
    ASSERT_FALSE(calculator.calls.empty());
    EXPECT_EQ(calculator.calls[0].bit, BMI);
    // The height must be turned from centimetres into metres before squaring: 32 / 1.96 is about
    // 16.33. The comparison allows for rounding, so the evaluator may order the arithmetic
    // differently.
    EXPECT_DOUBLE_EQ(calculator.calls[0].value, 32 / (1.4 * 1.4));
    EXPECT_EQ(n.GetStatus(), "Normal");
    EXPECT_TRUE(n.m_validMask & BMI);
}

TEST(NutritionStatus, MissingMeasuresOrNoResultLeaveClassificationsOut)
{
    CFakeZScoreSource calculator;   // answers nothing
    CNutritionStatusObj n(calculator);
    n.m_standard = 2;
    n.m_age = kYear;
    n.m_weight = 9;   // no height: only weight-for-age can be asked
    n.Evaluate();
    ASSERT_EQ(calculator.calls.size(), 1u);
    EXPECT_EQ(calculator.calls[0].bit, WFA);
    // A query that returned no result must not set its bit, or an unset z-score would be classed
    // as if it were real.
    EXPECT_EQ(n.m_validMask, 0u);
    EXPECT_EQ(n.GetSummary(), "Status: N/A; Indicator: ; Cutoff point: ");
}

TEST(NutritionStatus, SuppliedZScoreIsNeverRecomputed)
{
    CFakeZScoreSource calculator;
    // The weight-for-height answer of 99 is a trap: if the evaluator asked for it, the class would
    // become Overweight instead of Normal. Height-for-age is not supplied, so its answer of 1 is
    // expected to be used and gives Short.
    calculator.answers = {{WFH, 99}, {HFA, 1}};
    CNutritionStatusObj n(calculator);
    n.m_age = kYear;
    n.m_weight = 9;
    n.m_height = 75;
    n.m_validMask = WFH | 0x400000;   // other bits of a results flag word are ignored
    n.m_wfhZ = 50;
    n.Evaluate();
    for (const auto &call : calculator.calls)
        EXPECT_NE(call.bit, WFH);
    EXPECT_EQ(n.m_wfhZ, 50);
    EXPECT_EQ(n.GetSummary(), "Status: Normal|Short; Indicator: WFH = 50.00|HFA = 1.00; Cutoff point: < 85|< 5");
}

// Before Evaluate the status reads "Normal", whereas evaluating without usable data gives "N/A". A
// caller therefore can't tell from the status alone that nothing has been evaluated yet.
TEST(NutritionStatus, StartsAtItsInitialValues)
{
    CFakeZScoreSource calculator;
    const CNutritionStatusObj n(calculator);
    EXPECT_EQ(n.GetStatus(), "Normal");
    EXPECT_TRUE(n.GetIndicator().isEmpty());
    EXPECT_EQ(n.m_weight, -1);
    EXPECT_EQ(n.m_sex, 1);
    EXPECT_EQ(n.m_standard, 1);
    EXPECT_EQ(n.m_validMask, 0u);
}

// ---- explanatory HTML ----------------------------------------------------------------

const std::string F = "<font face=\"Arial\" style=\"font-size:10px\" ";

// Evaluates one case with HTML switched on and returns the text. The flag has to be set before
// Evaluate, as the text is expected from that call. The calculator has no answers, so only
// supplied percentiles, or an adult weight and height, can produce a paragraph.
std::string Html(int standard, double ageDays, const Supplied &supplied, double weight = -1, double height = -1)
{
    CFakeZScoreSource calculator;
    CNutritionStatusObj n(calculator);
    n.m_standard = standard;
    n.m_age = ageDays;
    n.m_weight = weight;
    n.m_height = height;
    n.m_htmlFlag = 1;
    Supply(n, supplied);
    n.Evaluate();
    return n.GetHtml().toStdString();
}

TEST(NutritionStatusHtml, AdultAt24_9HighlightsTheNormalLine)
{
    // Classed Overweight, but the highlighted bands are closed above.
    const std::string expected =
        "BMI (Body mass index) is the measurement of studying obesity. "
        "For adults over 19 years old, BMI falls into one of these categories:"
        "<li>Underweight: BMI < 18.5.</li>"
        + F + " color = \"#00FF00\"><li><u>Normal: BMI 18.5 - 24.9.</u></li></font>"
        "<li>Overweight: BMI 25.0 - 30.0.</li>"
        "<li>Obese (Class 1): BMI of 30 - 34.9</li>"
        "<li>Obese (Class 2): BMI of 35 - 39.9</li>"
        "<li>Obese (Class 3): BMI of 40 and above </li>"
        "<br><br>";
    // The whole text is compared, which also proves that the other bands stay in their plain form
    // and that just one line is highlighted.
    EXPECT_EQ(Html(1, 30 * kYear, {}, 24.9, 100), expected);
}

TEST(NutritionStatusHtml, AdultHighlightedFormsOfTheUpperBands)
{
    // A BMI of 36 highlights Class 2 and leaves the Overweight line plain. The highlighted wording
    // is a text of its own, not the plain line wrapped in tags: here it has no colon after "(Class
    // 2)", and the Overweight line ends at 29.9 when highlighted but at 30.0 when plain.
    const std::string h = Html(2, 30 * kYear, {}, 36, 100);
    EXPECT_NE(h.find("<li>Overweight: BMI 25.0 - 30.0.</li>"), std::string::npos);
    EXPECT_NE(h.find(F + " color = \"#FF0000\"><li><u>Obese (Class 2) BMI of 35 - 39.9</u></li></font>"),
              std::string::npos);
    // The position found must equal the length of the introduction plus the two plain lines before
    // it. This shows that the highlighted line replaces the plain Overweight line in its place and
    // isn't added elsewhere.
    EXPECT_EQ(Html(2, 30 * kYear, {}, 26, 100).find(F + " color = \"#FF8000\"><li><u>Overweight: BMI 25.0 - 29.9."
                                                        "</u></li></font>"),
              std::string(
                  "BMI (Body mass index) is the measurement of studying obesity. "
                  "For adults over 19 years old, BMI falls into one of these categories:"
                  "<li>Underweight: BMI < 18.5.</li><li>Normal: BMI 18.5 - 24.9.</li>")
                  .size());
    EXPECT_TRUE(Html(1, 30 * kYear, {}, -1, 100).empty()) << "no paragraph without the BMI";
}

// The status for this same input is "Overweight", as the CDC table above expects, but the
// highlighted band includes its upper limit, so 95 still marks the at-risk line.
TEST(NutritionStatusHtml, CDCBMIForAgeAt95HighlightsAtRisk)
{
    const std::string expected =
        "BMI (Body mass index) is the measurement of studying obesity. "
        "Healthcare professionals use the following established percentile"
        " cutoff points to identify underweight and overweight in children:<br><br>"
        "<li>Underweight: BMI-for-Age < 5th percentile."
        "<li>Normal: BMI-for-Age 5th percentile to 84th percentile."
        + F + " color = \"#FF8000\"><li><u>At risk of overweight: BMI-for-Age 85th percentile to 95th "
              "percentile.</u></li></font>"
              "<li>Overweight: BMI-for-age > 95th percentile."
              "<br><br>";
    EXPECT_EQ(Html(1, 5 * kYear, {{BMI, 95}}), expected);
}

TEST(NutritionStatusHtml, WHOInfantParagraphsInClassificationOrder)
{
    // Each classification adds its own paragraph: a single sentence for weight, height and head, a
    // list of bands for weight-for-height. 2.5 is below 3, 98 lies above 97 but not above 99.9,
    // and 97 is above the head limit of 95.
    const std::string weight =
        F + " color = \"#FF0000\">Weight-for-Age = 2.50 < 3 indicates Underweight.</font><br><br>";
    const std::string wfh =
        "From birth to 2 years, Weight-for-Height is used"
        " to identify underweight and overweight in children:<br><br>"
        "<li>Wasted: Weight-for-Height < 3th percentile."
        "<li>Normal: Weight-for-Height 3th percentile to 85th percentile."
        "<li>At risk of overweight: Weight-for-Height >85th percentile to 97th percentile."
        + F + " color = \"#FF0000\"><li><u>Overweight: Weight-for-Height > 97th percentile to 99.9th "
              "percentile.</u></li></font>"
              "<li>Obese: Weight-for-Height > 99.9th percentile."
              "<br><br>";
    const std::string head =
        F + " color = \"#FF0000\">Head Circumference-for-Age = 97.00 > 95 indicates Developmental Problems.</font>"
            "<br><br>";
    // Height-for-age at 50 finds no class and writes nothing.
    EXPECT_EQ(Html(2, kYear, {{WFA, 2.5}, {WFH, 98}, {HFA, 50}, {HC, 97}}), weight + wfh + head);
}

TEST(NutritionStatusHtml, CanadaSchoolAgeLinesAndMessages)
{
    // A BMI percentile of 1 is not below 0.1 but is below 3, so the second line is highlighted. At
    // 8 years weight-for-age still counts under these rules, and its message comes before the BMI
    // list, with height last, the same order as in the status text.
    const std::string bmi =
        "BMI (Body mass index) is the measurement of studying obesity. "
        "Healthcare professionals use the following established percentile"
        " cutoff points to identify underweight and overweight in children:<br><br>"
        "<li>Severe wasting: BMI-for-age < 0.1th percentile."
        + F + " color = \"#FF8000\"><li><u>Wasting: BMI-for-age < 3th percentile.</u></li></font>"
              "<li>Normal: BMI-for-age 3th percentile to 85th percentile."
              "<li>Overweight: BMI-for-age >85th percentile to 97th percentile."
              "<li>Obese: BMI-for-age > 97th percentile to 99.9th percentile."
              "<li>Severe Obesity: BMI-for-age > 99.9th percentile."
              "<br><br>";
    const std::string weight =
        F + " color = \"#FF0000\">Weight-for-Age = 0.05 < 0.1 indicates Severe underweight.</font><br><br>";
    const std::string height =
        F + " color = \"#FF0000\">Stature/Length-for-Age = 1.00 < 3 indicates Stunting.</font><br><br>";
    EXPECT_EQ(Html(3, 8 * kYear, {{WFA, 0.05}, {BMI, 1}, {HFA, 1}}), weight + bmi + height);
}

// A case whose HTML is a single message paragraph. Supplying neither BMI nor weight-for-height
// keeps the band lists out, so the message can be compared as the entire output.
struct MessageCase
{
    std::string name;
    int standard;
    double ageDays;
    Supplied supplied;
    std::string message;
};

class NutritionMessageTest : public testing::TestWithParam<MessageCase> {};
TEST_P(NutritionMessageTest, Paragraph)
{
    const MessageCase &c = GetParam();
    EXPECT_EQ(Html(c.standard, c.ageDays, c.supplied),
              F + " color = \"#FF0000\">" + c.message + "</font><br><br>");
}
INSTANTIATE_TEST_SUITE_P(
    Messages, NutritionMessageTest,
    testing::Values(
        MessageCase{"cdcShort", 1, 1000, {{HFA, 4.5}}, "Stature/Length-for-Age = 4.50 < 5 indicates Short Stature."},
        MessageCase{"whoStunted", 2, 1000, {{HFA, 2.5}}, "Stature/Length-for-Age = 2.50 < 3 indicates Stunted."},
        MessageCase{"canadaSevereStunting", 3, 1000, {{HFA, 0.05}},
                    "Stature/Length-for-Age = 0.05 < 0.1 indicates Severe stunting."},
        MessageCase{"whoUnderweight", 2, 1000, {{WFA, 1.25}}, "Weight-for-Age = 1.25 < 3 indicates Underweight."},
        MessageCase{"canadaUnderweight", 3, 1000, {{WFA, 0.1}}, "Weight-for-Age = 0.10 < 3 indicates Underweight."},
        MessageCase{"headSmall", 1, 1000, {{HC, 3}},
                    "Head Circumference-for-Age = 3.00 < 5 indicates Developmental Problems."}),
    [](const auto &info) { return info.param.name; });

TEST(NutritionStatusHtml, NoHtmlWithoutTheFlag)
{
    CFakeZScoreSource calculator;
    CNutritionStatusObj n(calculator);
    n.m_age = 5 * kYear;
    // Both values would write a paragraph if HTML were on, so the empty result is due to the flag
    // and not to a lack of findings.
    Supply(n, {{BMI, 99}, {HFA, 1}});
    n.Evaluate();
    EXPECT_TRUE(n.GetHtml().isEmpty());
}

} // namespace
