/*
 * Checks the blood-pressure and waist percentiles of CalculateObj. The blood-pressure fixture
 * writes flat height tables and a normal table into a temporary folder, so a test can pick a
 * height z-score and pass the matching height in cm. Results are compared with hand-picked
 * pressures, with CSV vectors from the shared validation folder, and loosely with the generated
 * tables; the last two are skipped when their files are absent. The waist cases are a parameter
 * list run on a calculator that has no data folder.
 */
#include "CalculateObj.h"
#include "ReferenceFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Height tables with M 100, L 1, S 0.1 at every age: a height of 100 + 10 zh cm has the
// height z-score zh.
class BloodPressure : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With L 1 the LMS formula is linear, z = (height / 100 - 1) / 0.1, so a height of 110
        // gives exactly 1 at whatever age the calculator looks up.
        auto flat = [](double x, int sex) { return reftest::CdcRow{x, sex, 100, 1, 0.1}; };
        ASSERT_TRUE(folder.WriteCdc("lenageinf", reftest::CdcRows(0, 35.5, flat)));
        ASSERT_TRUE(folder.WriteCdc("statage", reftest::CdcRows(24, 240, flat)));
        // Entry i is the area under the normal curve from 0 to z = i / 100, so entry 128 is about
        // 0.3997 and the percentile at z 1.28 about 89.97.
        ASSERT_TRUE(folder.Write("ndtable.txt", reftest::NormalTableText([](int i) {
            return 0.5 * std::erf(i / 100.0 / std::sqrt(2.0));
        })));
        calc.SetDataPath(folder.Path());
    }
    static double Height(double zh) { return 100 + 10 * zh; }
    // z of a percentile by the standard normal (the inverse of the normal table's rounding).
    static double ZOf(double percentile)
    {
        // Bisection: 50 * erfc(-mid / sqrt 2) is the percentile at mid, so the half that holds the
        // wanted z is kept. A percentile of 50 closes in on 0; one of 0 or less runs down to the
        // lower end, -5.
        double lo = -5, hi = 5;
        for (int i = 0; i < 100; ++i) {
            const double mid = (lo + hi) / 2;
            (50 * std::erfc(-mid / std::sqrt(2.0)) < percentile ? lo : hi) = mid;
        }
        return (lo + hi) / 2;
    }
    // Declared before calc, so the temporary folder is removed after the calculator is destroyed.
    reftest::DataFolder folder;
    CalculateObj calc;
};

// At age 10 and height z 0 the model's age and height terms vanish and the expected pressure is
// the intercept alone. Sex 0 is expected to be handled as a girl, like sex 2.
TEST_F(BloodPressure, TenYearOldBoyOfMedianHeightAtTheInterceptIsAtTheMedian)
{
    EXPECT_NEAR(calc.GetSBPPercentile(10, 102.19768, Height(0), 1), 50, 1e-9);
    EXPECT_NEAR(calc.GetDBPPercentile(10, 61.01217, Height(0), 1), 50, 1e-9);
    EXPECT_NEAR(calc.GetSBPPercentile(10, 102.01027, Height(0), 2), 50, 1e-9);
    EXPECT_NEAR(calc.GetDBPPercentile(10, 60.5051, Height(0), 0), 50, 1e-9);
}

TEST_F(BloodPressure, AgeLimitsAndMissingHeight)
{
    // Age 0 is accepted and gives the same percentile as age 1. At the other end 17 is still in
    // range and 17.01 is not.
    EXPECT_EQ(calc.GetSBPPercentile(0, 95, Height(0.5), 1), calc.GetSBPPercentile(1, 95, Height(0.5), 1));
    EXPECT_GE(calc.GetSBPPercentile(17, 120, Height(0), 2), 0);
    EXPECT_EQ(calc.GetSBPPercentile(17.01, 120, Height(0), 2), -1);
    EXPECT_EQ(calc.GetDBPPercentile(-1, 60, Height(0), 1), -1); // the program's missing age
    EXPECT_EQ(calc.GetDBPPercentile(-0.01, 60, Height(0), 1), -1);
    EXPECT_EQ(calc.GetSBPPercentile(NAN, 100, Height(0), 1), -1);
    EXPECT_EQ(calc.GetSBPPercentile(10, 100, 0, 1), -1); // no height z-score
    EXPECT_EQ(calc.GetDBPPercentile(10, 60, -1, 2), -1);
    EXPECT_EQ(calc.GetSBPPercentile(10, NAN, Height(0), 1), -1);

    // Without height tables there is no height z-score, so a pressure and age that are otherwise
    // in range still give -1.
    CalculateObj noTables;
    noTables.SetDataPath(folder.Path() + "/absent");
    EXPECT_EQ(noTables.GetSBPPercentile(10, 100, 140, 1), -1);
}

TEST_F(BloodPressure, WorkedExampleOfTheReport)
{
    const auto rows = reftest::ReadCsv(reftest::ValidationFile("bp_fourth_report_example.csv"));
    // ReadCsv returns no rows for a file it cannot open, so a missing file is reported as skipped,
    // not passed by an empty loop.
    if (rows.empty())
        GTEST_SKIP() << "no validation vectors";
    for (const auto &r : rows) {
        const double p = calc.GetSBPPercentile(std::stod(r.at("age_years")),
                                               std::stod(r.at("observed_mmhg")),
                                               Height(std::stod(r.at("height_z"))),
                                               std::stoi(r.at("sex")));
        EXPECT_NEAR(p, std::stod(r.at("exp_percentile")), 0.1);
    }
}

// The printed tables hold floor(BP + 0.01) of the model's pressure at the blood-pressure
// percentile's z; so the percentile of a printed pressure lies a little below that z.
TEST_F(BloodPressure, PrintedTablesOfTheReport)
{
    const auto rows = reftest::ReadCsv(reftest::ValidationFile("bp_fourth_report_tables.csv"));
    if (rows.empty())
        GTEST_SKIP() << "no validation vectors";
    const std::pair<const char *, double> heights[] = {
        {"p5", -1.645}, {"p10", -1.28}, {"p25", -0.674}, {"p50", 0},
        {"p75", 0.674}, {"p90", 1.28},  {"p95", 1.645}};
    // Keyed by the file's bp_percentile; a percentile not listed here makes at() throw and the
    // test fail.
    const std::map<int, double> bpZ = {{50, 0}, {90, 1.28}, {95, 1.645}, {99, 2.326}};
    int checked = 0;
    for (const auto &r : rows) {
        const int sex = std::stoi(r.at("sex"));
        const double age = std::stod(r.at("age_years"));
        const double zbp = bpZ.at(std::stoi(r.at("bp_percentile")));
        for (const auto &[column, zh] : heights) {
            for (const bool systolic : {true, false}) {
                const double printed =
                    std::stod(r.at(std::string(systolic ? "sbp_ht_" : "dbp_ht_") + column));
                const double p = systolic ? calc.GetSBPPercentile(age, printed, Height(zh), sex)
                                          : calc.GetDBPPercentile(age, printed, Height(zh), sex);
                // A result of -1 would become z = -5 in ZOf and hide the real cause, so it stops
                // the test here.
                ASSERT_GT(p, 0);
                const double z = ZOf(p);
                // sigma is above 10 mmHg: one mmHg is less than 0.1 z; the table rounds z to 0.01.
                EXPECT_LE(z, zbp + 0.001 + 0.0051)
                    << (systolic ? "SBP" : "DBP") << " sex " << sex << " age " << age << " " << column;
                // Rounding down can take off up to 0.99 mmHg, hence 0.1 z here. The 0.01 added
                // before it can lift a value by at most 0.01 mmHg, hence 0.001 above: 119.995
                // prints as 120. The 0.0051 is half a table step plus a margin. For z 1.28 the
                // accepted range is 1.1749 to 1.2861.
                EXPECT_GE(z, zbp - 0.1 - 0.0051)
                    << (systolic ? "SBP" : "DBP") << " sex " << sex << " age " << age << " " << column;
                ++checked;
            }
        }
    }
    // Guards against a shortened file: 136 rows (2 sexes x 17 ages x 4 percentiles) with 7 heights
    // and 2 pressures each make 1904 checks.
    EXPECT_EQ(checked, 136 * 14);
}

// Age 12 is 144 months, which needs the stature table, so that file and the normal table are the
// ones looked for. The bounds are wide because the real tables give no round expected value.
TEST(BloodPressureTables, GeneratedTablesGiveAPercentile)
{
    const QString data = QStringLiteral(NG_TEST_DATA_DIR "standard/");
    if (!QFile::exists(data + "statage.txt") || !QFile::exists(data + "ndtable.txt"))
        GTEST_SKIP() << "no generated tables";
    CalculateObj calc;
    calc.SetDataPath(data);
    const double p = calc.GetSBPPercentile(12, 120, 155, 1);
    EXPECT_GT(p, 50);
    EXPECT_LT(p, 99.99);
}

struct WaistCase
{
    const char *name;
    double waist;
    // In months, while the lines in the cases are written per year: 120 months puts 10 into 42.94
    // + 2.08 * 10. Ages 24 to 216 are covered; 23 and 217 give -1.
    double ageMonths;
    int ethnic;
    int sex;
    // Linear between neighbouring lines: 59.54 is halfway from 57.3 (10th) to 61.78 (25th), giving
    // 17.5. Below the 10th line it runs from 0 at zero waist, so half of 57.3 gives 5; above the
    // top line it stays at 99.
    double expected;
};

class WaistTest : public ::testing::TestWithParam<WaistCase>
{
};

TEST_P(WaistTest, PercentileFromTheLines)
{
    const WaistCase &c = GetParam();
    CalculateObj calc; // the waist lines need no table
    EXPECT_NEAR(calc.GetWaistPercentile(c.waist, c.ageMonths, c.ethnic, c.sex), c.expected, 1e-9);
}

// Line values: codes 1 and 5 boys at 10 years: 10th 57.3, 25th 61.78, 50th 63.74, 99 line 121.56.
INSTANTIATE_TEST_SUITE_P(
    Lines, WaistTest,
    ::testing::Values(
        WaistCase{"atThe50thLine", 42.94 + 2.08 * 10, 120, 1, 1, 50},
        WaistCase{"otherIsTheFirstSet", 42.94 + 2.08 * 10, 120, 5, 1, 50},
        WaistCase{"between10thAnd25th", (57.3 + 61.78) / 2, 120, 1, 1, 17.5},
        WaistCase{"zeroWaist", 0, 120, 1, 1, 0},
        WaistCase{"belowThe10thLine", 57.3 / 2, 120, 1, 1, 5},
        WaistCase{"atThe99Line", 87.66 + 3.39 * 10, 120, 1, 1, 99},
        WaistCase{"aboveThe99Line", 130, 120, 1, 1, 99},
        WaistCase{"secondSetGirlsAt2Years", 41.18 + 1.71 * 2, 24, 2, 2, 25},
        WaistCase{"thirdSetBoysAt18Years", 46.24 + 3.48 * 18, 216, 3, 1, 90},
        WaistCase{"asianGirls", 44.8 + 2.6 * 7, 84, 4, 0, 75},
        WaistCase{"past18Years", 70, 217, 1, 1, -1},
        WaistCase{"before2Years", 45, 23, 1, 1, -1},
        WaistCase{"negativeAge", 45, -1, 1, 1, -1},
        WaistCase{"ethnicZero", 60, 120, 0, 1, -1},
        WaistCase{"ethnicSix", 60, 120, 6, 2, -1},
        WaistCase{"negativeWaist", -1, 120, 1, 1, -1},
        WaistCase{"waistNotANumber", NAN, 120, 1, 1, -1}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
