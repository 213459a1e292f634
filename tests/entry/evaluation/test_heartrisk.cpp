// ATP III point scoring: every band edge of every factor by sex, the point-sum table at
// both ends, whole scorings, and the independent published vectors.
#include "entry/evaluation/HeartRisk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Shared by the age, cholesterol, HDL and smoking tests. Each reads only the fields its factor
// depends on and leaves the others at 0.
struct PointCase
{
    std::string name;
    int male;
    int age;
    double value;   // the factor's measure (unused for age and smoking)
    int points;
};

// googletest accepts only letters, digits and underscores in these names and wants them unique
// within a suite, hence spellings such as hdl39_99.
std::string CaseName(const testing::TestParamInfo<PointCase> &info) { return info.param.name; }

// ---- age ----------------------------------------------------------------------------

class AgePointsTest : public testing::TestWithParam<PointCase> {};
TEST_P(AgePointsTest, Points)
{
    EXPECT_EQ(AgePoints(GetParam().male, GetParam().age), GetParam().points);
}

// Each pair holds an age and the index of its band, so `bandPoints` must have ten entries,
// youngest band first; the index is not checked. For men, age 34 takes entry 0 and expects -9,
// while 35 takes entry 1 and expects -4.
std::vector<PointCase> AgeCases(int male, const std::vector<int> &bandPoints)
{
    // Five-year bands from 35; below 35 takes the youngest band, 75 and above the oldest.
    const std::vector<std::pair<int, int>> ends = {{19, 0}, {20, 0}, {34, 0}, {35, 1}, {39, 1}, {40, 2},
                                                   {44, 2}, {45, 3}, {49, 3}, {50, 4}, {54, 4}, {55, 5},
                                                   {59, 5}, {60, 6}, {64, 6}, {65, 7}, {69, 7}, {70, 8},
                                                   {74, 8}, {75, 9}, {79, 9}, {85, 9}, {110, 9}};
    std::vector<PointCase> cases;
    for (auto [age, band] : ends)
        cases.push_back({"age" + std::to_string(age), male, age, 0, bandPoints[band]});
    return cases;
}
INSTANTIATE_TEST_SUITE_P(Men, AgePointsTest,
                         testing::ValuesIn(AgeCases(1, {-9, -4, 0, 3, 6, 8, 10, 11, 12, 13})), CaseName);
// The same ages with the women's points, which pass the men's from 65 on: 12 against 11, and 16
// against 13 in the oldest band.
INSTANTIATE_TEST_SUITE_P(Women, AgePointsTest,
                         testing::ValuesIn(AgeCases(0, {-7, -3, 0, 3, 6, 8, 10, 12, 14, 16})), CaseName);

// ---- total cholesterol --------------------------------------------------------------

class CholesterolPointsTest : public testing::TestWithParam<PointCase> {};
TEST_P(CholesterolPointsTest, Points)
{
    const PointCase &c = GetParam();
    EXPECT_EQ(TotalCholesterolPoints(c.male, c.age, c.value), c.points);
}

using Matrix = std::vector<std::vector<int>>;   // [cholesterol band][age column]

// Crosses ten ages with ten cholesterol values, 100 cases for each sex, so every cell of the 5 by
// 5 matrix is met at both ends of its age column and of its value band. Age 59 with 240 reads row
// 3, column 2: 4 points for men.
std::vector<PointCase> CholesterolCases(int male, const Matrix &m)
{
    const std::vector<std::pair<int, int>> ages = {{20, 0}, {39, 0}, {40, 1}, {49, 1}, {50, 2},
                                                   {59, 2}, {60, 3}, {69, 3}, {70, 4}, {85, 4}};
    // Each band is tried at its first value and just below the next band, since the measure is a
    // double: 199.9 must still score as 160 to 199 and 200 must not.
    const std::vector<std::pair<double, int>> values = {{0, 0},      {159.9, 0}, {160, 1}, {199.9, 1},
                                                        {200, 2},    {239.9, 2}, {240, 3}, {279.9, 3},
                                                        {280, 4},    {600, 4}};
    std::vector<PointCase> cases;
    for (auto [age, column] : ages)
        for (auto [value, row] : values) {
            // Written in tenths because a decimal point is not allowed in a test name: 160 becomes
            // 1600.
            std::string v = std::to_string(static_cast<int>(value * 10));
            cases.push_back({"age" + std::to_string(age) + "_tc" + v + "tenths", male, age, value, m[row][column]});
        }
    return cases;
}
// Rows are cholesterol bands, columns age groups. Read downwards, men in their fifties get 0, 2,
// 3, 4 and 5 points.
INSTANTIATE_TEST_SUITE_P(Men, CholesterolPointsTest,
                         testing::ValuesIn(CholesterolCases(1, {{0, 0, 0, 0, 0},
                                                                {4, 3, 2, 1, 0},
                                                                {7, 5, 3, 1, 0},
                                                                {9, 6, 4, 2, 1},
                                                                {11, 8, 5, 3, 1}})),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Women, CholesterolPointsTest,
                         testing::ValuesIn(CholesterolCases(0, {{0, 0, 0, 0, 0},
                                                                {4, 3, 2, 1, 1},
                                                                {8, 6, 4, 2, 1},
                                                                {11, 8, 5, 3, 2},
                                                                {13, 10, 7, 4, 2}})),
                         CaseName);

// ---- HDL (one table for both sexes) -------------------------------------------------

class HDLPointsTest : public testing::TestWithParam<PointCase> {};
TEST_P(HDLPointsTest, Points)
{
    EXPECT_EQ(HDLPoints(GetParam().value), GetParam().points);
}
// Sex and age are 0 throughout because HDLPoints takes the measure alone. The points fall as HDL
// rises, from 2 below 40 to -1 from 60 on, so a high value lowers the sum.
INSTANTIATE_TEST_SUITE_P(BothSexes, HDLPointsTest,
                         testing::Values(PointCase{"hdl0", 0, 0, 0, 2}, PointCase{"hdl39_99", 0, 0, 39.99, 2},
                                         PointCase{"hdl40", 0, 0, 40, 1}, PointCase{"hdl49_99", 0, 0, 49.99, 1},
                                         PointCase{"hdl50", 0, 0, 50, 0}, PointCase{"hdl59_99", 0, 0, 59.99, 0},
                                         PointCase{"hdl60", 0, 0, 60, -1}, PointCase{"hdl250", 0, 0, 250, -1}),
                         CaseName);

// ---- smoking -----------------------------------------------------------------------

class SmokerPointsTest : public testing::TestWithParam<PointCase> {};
// SmokerPoints assumes a smoker. That a non-smoker gets 0 is settled by whoever calls it.
TEST_P(SmokerPointsTest, Points)
{
    EXPECT_EQ(SmokerPoints(GetParam().male, GetParam().age), GetParam().points);
}

// `columns` needs five entries, for the ages up to 39, the forties, fifties and sixties, and 70
// on.
std::vector<PointCase> SmokerCases(int male, const std::vector<int> &columns)
{
    const std::vector<std::pair<int, int>> ages = {{20, 0}, {39, 0}, {40, 1}, {49, 1}, {50, 2},
                                                   {59, 2}, {60, 3}, {65, 3}, {69, 3}, {70, 4}, {85, 4}};
    std::vector<PointCase> cases;
    for (auto [age, column] : ages)
        cases.push_back({"age" + std::to_string(age), male, age, 0, columns[column]});
    return cases;
}
// Men get 1 point both in their sixties and from 70 on, so the step at 70 shows only in the
// women's cases, where 2 becomes 1.
INSTANTIATE_TEST_SUITE_P(Men, SmokerPointsTest, testing::ValuesIn(SmokerCases(1, {8, 5, 3, 1, 1})), CaseName);
INSTANTIATE_TEST_SUITE_P(Women, SmokerPointsTest, testing::ValuesIn(SmokerCases(0, {9, 7, 4, 2, 1})), CaseName);

// ---- systolic pressure -------------------------------------------------------------

struct SystolicCase
{
    std::string name;
    int male;
    int systolic;
    // Both tables use the same pressure bands, so one case checks a pressure with and without
    // treatment.
    int untreated;
    int treated;
};

class SystolicPointsTest : public testing::TestWithParam<SystolicCase> {};
TEST_P(SystolicPointsTest, Points)
{
    const SystolicCase &c = GetParam();
    EXPECT_EQ(SystolicPointsUntreated(c.male, c.systolic), c.untreated);
    EXPECT_EQ(SystolicPointsTreated(c.male, c.systolic), c.treated);
}

// `row` picks the same entry from both lists. For women, 140 is row 3 and expects 3 points
// untreated and 5 treated.
std::vector<SystolicCase> SystolicCases(int male, const std::vector<int> &untreated, const std::vector<int> &treated)
{
    const std::vector<std::pair<int, int>> values = {{0, 0},    {119, 0}, {120, 1}, {129, 1}, {130, 2},
                                                     {139, 2},  {140, 3}, {159, 3}, {160, 4}, {250, 4}};
    std::vector<SystolicCase> cases;
    for (auto [sbp, row] : values)
        cases.push_back({"sbp" + std::to_string(sbp), male, sbp, untreated[row], treated[row]});
    return cases;
}
// Rows 2 and 3 are equal for men in both lists, so a wrong limit at 140 would not show here. The
// women's points rise at every step and cover it.
INSTANTIATE_TEST_SUITE_P(Men, SystolicPointsTest,
                         testing::ValuesIn(SystolicCases(1, {0, 0, 1, 1, 2}, {0, 1, 2, 2, 3})),
                         [](const auto &info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Women, SystolicPointsTest,
                         testing::ValuesIn(SystolicCases(0, {0, 1, 2, 3, 4}, {0, 3, 4, 5, 6})),
                         [](const auto &info) { return info.param.name; });

// ---- point sum to percent, both ends -----------------------------------------------

struct PercentCase
{
    std::string name;
    int male;
    int points;
    int percent;
};

class PointsToPercentTest : public testing::TestWithParam<PercentCase> {};
TEST_P(PointsToPercentTest, Percent)
{
    EXPECT_EQ(PointsToRiskPercent(GetParam().male, GetParam().points), GetParam().percent);
}
// 0 means below one percent and 30 means thirty or more. Men reach 1 percent at 0 points and the
// top at 17; sums far outside the table, such as -40 and 80, must stay at its ends.
INSTANTIATE_TEST_SUITE_P(
    Men, PointsToPercentTest,
    testing::Values(PercentCase{"minus40", 1, -40, 0}, PercentCase{"minus1", 1, -1, 0}, PercentCase{"p0", 1, 0, 1},
                    PercentCase{"p4", 1, 4, 1}, PercentCase{"p5", 1, 5, 2}, PercentCase{"p11", 1, 11, 8},
                    PercentCase{"p15", 1, 15, 20}, PercentCase{"p16", 1, 16, 25}, PercentCase{"p17", 1, 17, 30},
                    PercentCase{"p24", 1, 24, 30}, PercentCase{"p80", 1, 80, 30}),
    [](const auto &info) { return info.param.name; });
// Women need 9 points for 1 percent and 25 for the top, where men need 0 and 17. The pair 24 and
// 25 shows the last step, from 27 to 30.
INSTANTIATE_TEST_SUITE_P(
    Women, PointsToPercentTest,
    testing::Values(PercentCase{"minus40", 0, -40, 0}, PercentCase{"p8", 0, 8, 0}, PercentCase{"p9", 0, 9, 1},
                    PercentCase{"p12", 0, 12, 1}, PercentCase{"p13", 0, 13, 2}, PercentCase{"p20", 0, 20, 11},
                    PercentCase{"p23", 0, 23, 22}, PercentCase{"p24", 0, 24, 27}, PercentCase{"p25", 0, 25, 30},
                    PercentCase{"p80", 0, 80, 30}),
    [](const auto &info) { return info.param.name; });

// ---- whole scorings ----------------------------------------------------------------

struct ScoreCase
{
    std::string name;
    _TAGHeartRiskdata data;
    int percent;
};

class HeartRiskPercentTest : public testing::TestWithParam<ScoreCase> {};
// Scores the same data twice, so that a total carried over from the first call would change the
// second answer.
TEST_P(HeartRiskPercentTest, Percent)
{
    // No scoring yields -1, so a call that returned 1 without writing its result would be noticed.
    int percent = -1;
    EXPECT_EQ(HeartRiskPercent(GetParam().data, percent), 1);
    EXPECT_EQ(percent, GetParam().percent);
    int again = -1;
    HeartRiskPercent(GetParam().data, again);
    EXPECT_EQ(again, percent) << "scoring keeps no state";
}
// Fields: age, total cholesterol, HDL, smoker, treated, male, systolic.
INSTANTIATE_TEST_SUITE_P(
    Scores, HeartRiskPercentTest,
    testing::Values(
        // -9 age, 0 cholesterol, -1 HDL, no smoking, 0 pressure: -10 points.
        ScoreCase{"youngManLowRisk", {20, 150, 65, 0, 0, 1, 110}, 0},
        // 8 + 3 + 2 + 3 (smoker 50s) + 1 (untreated 140s) = 17 points.
        ScoreCase{"manSmoker55", {55, 210, 38, 1, 0, 1, 145}, 30},
        // The same man not smoking loses his 3 smoking points: 14.
        ScoreCase{"manNonSmoker55", {55, 210, 38, 0, 0, 1, 145}, 16},
        // 6 + 2 + 0 + 0 untreated at 125: 8 points; treated adds 1: 9 points.
        ScoreCase{"manUntreated50", {50, 190, 55, 0, 0, 1, 125}, 4},
        ScoreCase{"manTreated50", {50, 190, 55, 0, 1, 1, 125}, 5},
        // Any non-zero answer counts as yes.
        ScoreCase{"manTreatedCode2", {50, 190, 55, 0, 2, 1, 125}, 5},
        // 12 + 3 + 1 + 2 (smoker 60s) + 5 (treated 140s) = 23 points.
        ScoreCase{"womanSmoker65", {65, 250, 45, 1, 1, 0, 150}, 22},
        // Woman 40: 0 age, 0 cholesterol, 0 HDL, 1 untreated at 120: 1 point, below 9.
        ScoreCase{"woman40", {40, 150, 55, 0, 0, 0, 120}, 0},
        // Woman 85 scored as 75-79 and 70-79: 16 + 2 + 1 + 1 + 4 = 24 points.
        ScoreCase{"woman85", {85, 300, 45, 1, 0, 0, 170}, 27}),
    [](const auto &info) { return info.param.name; });

// ---- independent vectors ----------------------------------------------------------

std::vector<std::vector<std::string>> ReadCsv(const std::string &name)
{
    // The independent ATP III vectors (NCEP ATP III point scores and ten-year risk) beside the repository.
    std::ifstream in(std::string(NG_TEST_SOURCE_DIR) + "../shared/validation/" + name);
    // If the file cannot be opened, the reads below fail at once and the result is empty. The
    // callers' checks on the number of rows turn that into a failure.
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line);   // header
    while (std::getline(in, line)) {
        // Files with CRLF line ends keep the carriage return after getline. Left in place it would
        // cling to the last field, and a percent of "<1" would no longer compare equal.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Tested after the carriage return is gone, so a line holding nothing else also counts as
        // blank and does not upset the row count.
        if (line.empty())
            continue;
        std::vector<std::string> fields;
        std::stringstream s(line);
        std::string f;
        // Splits at every comma and knows no quoting, so a field must not contain one.
        while (std::getline(s, f, ','))
            fields.push_back(f);
        // getline gives no empty field after a final comma: "a,b," yields two. Adding the third
        // keeps the column count right.
        if (line.back() == ',')
            fields.emplace_back();
        rows.push_back(fields);
    }
    return rows;
}

// Both ends of a printed band: "a-b", "<a", ">=a"; `below` and `above` stand in for the
// open ends.
std::vector<double> BandEnds(const std::string &band, double below, double above)
{
    // rfind with position 0 looks only at the start of the string. With 1000 as `above`, ">=280"
    // becomes 280 and 1000.
    if (band.rfind(">=", 0) == 0)
        return {std::stod(band.substr(2)), above};
    // The printed limit is excluded, so the upper end lies just under it: "<160" becomes `below`
    // and 159.99. Cast to int for a pressure, 119.99 becomes 119, the last value of its band.
    if (band.rfind('<', 0) == 0)
        return {below, std::stod(band.substr(1)) - 0.01};
    // The search starts at the second character so that a leading minus sign is not taken for the
    // dash between two ends.
    const auto dash = band.find('-', 1);
    // A lone number is both ends of its band and is returned once.
    if (dash == std::string::npos)
        return {std::stod(band)};
    return {std::stod(band.substr(0, dash)), std::stod(band.substr(dash + 1))};
}

TEST(HeartRiskVectors, PointsAgreeWithPublishedTable)
{
    const auto rows = ReadCsv("atp3_points.csv");
    // The exact count keeps a file that was not found or was cut short from passing with few or no
    // comparisons. The columns are sex, factor, age band, level and points.
    ASSERT_EQ(rows.size(), 118u);
    for (const auto &r : rows) {
        ASSERT_EQ(r.size(), 5u);
        const int male = r[0] == "1" ? 1 : 0;
        const std::string &factor = r[1];
        const int expected = std::stoi(r[4]);
        // A row without an age band gets the single age 45, which makes no difference to HDL and
        // pressure, as their functions take no age. Age bands are read as closed, "a-b": both
        // open-end values passed are 0.
        const std::vector<double> ages = r[2].empty() ? std::vector<double>{45} : BandEnds(r[2], 0, 0);
        for (double a : ages) {
            const int age = static_cast<int>(a);
            // Lasts to the end of this pass, so any failure below names its row and age.
            SCOPED_TRACE(factor + " sex " + r[0] + " age " + std::to_string(age) + " " + r[3]);
            if (factor == "age") {
                EXPECT_EQ(AgePoints(male, age), expected);
            } else if (factor == "smoker") {
                // The level is a word here, not a number, which is why smoking is handled before
                // BandEnds is called on that column.
                EXPECT_EQ(r[3] == "smoker" ? SmokerPoints(male, age) : 0, expected);
            } else {
                // Both ends of the printed band must give the same points. A factor name that is
                // not known fails outright, so a renamed one cannot slip through unchecked.
                for (double v : BandEnds(r[3], 0, 1000)) {
                    SCOPED_TRACE(v);
                    if (factor == "total_cholesterol_mgdl")
                        EXPECT_EQ(TotalCholesterolPoints(male, age, v), expected);
                    else if (factor == "hdl_mgdl")
                        EXPECT_EQ(HDLPoints(v), expected);
                    else if (factor == "sbp_untreated_mmhg")
                        EXPECT_EQ(SystolicPointsUntreated(male, static_cast<int>(v)), expected);
                    else if (factor == "sbp_treated_mmhg")
                        EXPECT_EQ(SystolicPointsTreated(male, static_cast<int>(v)), expected);
                    else
                        ADD_FAILURE() << "unknown factor " << factor;
                }
            }
        }
    }
}

TEST(HeartRiskVectors, PercentAgreesWithPublishedTable)
{
    const auto rows = ReadCsv("atp3_risk.csv");
    // Pinned for the same reason as in the points test. The columns are sex, point total and
    // percent.
    ASSERT_EQ(rows.size(), 37u);
    for (const auto &r : rows) {
        ASSERT_EQ(r.size(), 3u);
        const int male = r[0] == "1" ? 1 : 0;
        // "<1" is kept as 0 and ">=30" as 30.
        const int expected = r[2] == "<1" ? 0 : r[2] == ">=30" ? 30 : std::stoi(r[2]);
        // An open total is tried at its edge and far beyond it: "<9" gives 8 and -50, ">=25" gives
        // 25 and 60. The far value checks that the percent stays level past the end of the table.
        std::vector<int> totals;
        if (r[1].rfind('<', 0) == 0)
            totals = {std::stoi(r[1].substr(1)) - 1, -50};
        else if (r[1].rfind(">=", 0) == 0)
            totals = {std::stoi(r[1].substr(2)), 60};
        else
            totals = {std::stoi(r[1])};
        for (int t : totals)
            EXPECT_EQ(PointsToRiskPercent(male, t), expected) << "sex " << r[0] << " total " << t;
    }
}

} // namespace
