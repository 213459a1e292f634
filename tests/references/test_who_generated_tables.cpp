// CWHOCalculateObj on the generated data folder: values placed on a row's own curves by hand.
#include "WHOCalculateObj.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <string>

namespace {

struct Lms
{
    double l = 0, m = 0, s = 0;
};

// The row of a generated WHO table (key,L,M,S), read here without the calculator.
bool ReadRow(const char *stem, double key, Lms &out)
{
    // Reads the file directly, so the expected values do not depend on the code under test. The
    // first line with an equal key wins, and out is left unchanged when none matches.
    QFile f(QStringLiteral(NG_TEST_DATA_DIR "standard/") + stem + ".txt");
    if (!f.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(',');
        // Exact comparison works because the keys asked for are whole or half numbers, which a
        // double holds exactly. trimmed() has already removed the carriage return.
        if (fields.size() >= 4 && fields[0].toDouble() == key) {
            out = {fields[1].toDouble(), fields[2].toDouble(), fields[3].toDouble()};
            return true;
        }
    }
    return false;
}

// Inverse of the LMS formula: the measurement whose z-score is z on this row. L must not be zero,
// since it divides the exponent.
double ValueAt(double z, const Lms &r)
{
    return r.m * std::pow(1 + r.l * r.s * z, 1 / r.l);
}

struct RealCase
{
    const char *name;
    int (CWHOCalculateObj::*member)(double &, double, double, int) const;
    const char *stem;
    // Used both as the age in the query and as the key in ReadRow, so it must be a whole month
    // that the file contains. The calculator then uses that one row without interpolation.
    double ageMonths;
    int sex;
};

class WhoGeneratedTables : public ::testing::TestWithParam<RealCase>
{
protected:
    // These tests only read the generated folder, so they can share it and need no temporary copy.
    void SetUp() override { calc.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/")); }
    CWHOCalculateObj calc;
};

TEST_P(WhoGeneratedTables, MedianAndNinetySeventhPercentile)
{
    const RealCase &c = GetParam();
    Lms row;
    ASSERT_TRUE(ReadRow(c.stem, c.ageMonths, row)) << c.stem;
    double z = -99;
    ASSERT_EQ((calc.*c.member)(z, row.m, c.ageMonths, c.sex), 1);
    EXPECT_NEAR(z, 0, 1e-12);
    // 1.88 is inside 3 SD, where the plain formula applies, so the z-score must come back as it
    // was put in.
    ASSERT_EQ((calc.*c.member)(z, ValueAt(1.88, row), c.ageMonths, c.sex), 1);
    EXPECT_NEAR(z, 1.88, 1e-9);
    // Through the normal table: the area up to 1.88 is 0.4699, so 96.99.
    EXPECT_NEAR(calc.GetPercentileFromZ(z), 96.99, 0.005);
    // The lower tail mirrors the upper one: 100 - 96.99 = 3.01.
    ASSERT_EQ((calc.*c.member)(z, ValueAt(-1.88, row), c.ageMonths, c.sex), 1);
    EXPECT_NEAR(calc.GetPercentileFromZ(z), 3.01, 0.005);
}

// The ages are all past 13 weeks, so the files answer these queries and not the built-in weekly
// rows.
INSTANTIATE_TEST_SUITE_P(
    Tables, WhoGeneratedTables,
    ::testing::Values(
        RealCase{"weight_boys_6", &CWHOCalculateObj::GetWeightZcodeForAge, "Wfa_boys_0_5_percentiles", 6, 1},
        RealCase{"weight_girls_96", &CWHOCalculateObj::GetWeightZcodeForAge, "Wfa_girls_5_10_percentiles", 96, 2},
        RealCase{"length_girls_18", &CWHOCalculateObj::GetHeightZcodeForAge, "Lhfa_girls_0_2_percentiles", 18, 2},
        RealCase{"height_boys_36", &CWHOCalculateObj::GetHeightZcodeForAge, "Lhfa_boys_2_5_percentiles", 36, 1},
        RealCase{"height_boys_200", &CWHOCalculateObj::GetHeightZcodeForAge, "hfa_boys_5_19_percentiles", 200, 1},
        RealCase{"bmi_girls_12", &CWHOCalculateObj::GetBMIZcodeForAge, "Bmi_girls_0_2_percentiles", 12, 2},
        RealCase{"bmi_boys_150", &CWHOCalculateObj::GetBMIZcodeForAge, "Bmi_boys_5_19_percentiles", 150, 1},
        RealCase{"head_boys_40", &CWHOCalculateObj::GetHCZcodeForAge, "hcfa_boys_p_0_5", 40, 1},
        RealCase{"arm_girls_30", &CWHOCalculateObj::GetACZcodeForAge, "acfa_girls_p_3_5", 30, 2},
        RealCase{"subscapular_boys_10", &CWHOCalculateObj::GetSSZcodeForAge, "ssfa_boys_p_3_5", 10, 1},
        RealCase{"triceps_girls_50", &CWHOCalculateObj::GetTSZcodeForAge, "tsfa_girls_p_3_5", 50, 2}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(WhoGeneratedTablesBoundary, SixtyToSixtyOneMonthsBridgesTheTwoReferences)
{
    CWHOCalculateObj calc;
    calc.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
    Lms r60, r61;
    // Both rows come from the 5-to-19 file. The calculator must not mix row 60 of the younger
    // table with row 61 of this one.
    ASSERT_TRUE(ReadRow("hfa_girls_5_19_percentiles", 60, r60));
    ASSERT_TRUE(ReadRow("hfa_girls_5_19_percentiles", 61, r61));
    double z = -99;
    // Half-way between the 2007 curves' rows 60 and 61 (L is 1 in height tables).
    const double m = (r60.m + r61.m) / 2, s = (r60.s + r61.s) / 2;
    // With L = 1 the z-score of m * (1 + s) is ((1 + s) - 1) / s = 1.
    ASSERT_EQ(calc.GetHeightZcodeForAge(z, m * (1 + s), 60.5, 2), 1);
    EXPECT_NEAR(z, 1, 1e-9);
    // Exactly 60 months still belongs to the birth-to-5 standards.
    Lms s60;
    ASSERT_TRUE(ReadRow("Lhfa_girls_2_5_percentiles", 60, s60));
    // The 5-to-19 file has a row 60 as well, so this pins down which of the two serves the exact
    // age.
    ASSERT_EQ(calc.GetHeightZcodeForAge(z, s60.m, 60, 2), 1);
    EXPECT_NEAR(z, 0, 1e-12);
}

TEST(WhoGeneratedTablesBoundary, WeightForLengthAndHeight)
{
    CWHOCalculateObj calc;
    calc.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
    Lms wfl, wfh;
    // The same key is read from both tables, and each median is then queried on its own side of
    // the change after 24 months.
    ASSERT_TRUE(ReadRow("Wfl_girls_0_2_percentiles", 75.5, wfl));
    ASSERT_TRUE(ReadRow("Wfh_girls_2_5_percentiles", 75.5, wfh));
    double z = -99;
    ASSERT_EQ(calc.GetWeightZcodeForHeight(z, wfl.m, 75.5, 24, 2), 1);
    EXPECT_NEAR(z, 0, 1e-12);
    ASSERT_EQ(calc.GetWeightZcodeForHeight(z, wfh.m, 75.5, 24.5, 2), 1);
    EXPECT_NEAR(z, 0, 1e-12);
    EXPECT_EQ(calc.GetWeightZcodeForHeight(z, 9, 44.5, 10, 2), 0) << "below the table";
    EXPECT_EQ(calc.GetWeightZcodeForHeight(z, 30, 120.5, 30, 2), 0) << "above the table";
}

} // namespace

namespace {

TEST(WhoBloodPressure, HeightZscoreComesFromTheWhoTables)
{
    CWHOCalculateObj calc;
    calc.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
    Lms boys120, girls12;
    // 120 months is the 10 years used in the queries below.
    ASSERT_TRUE(ReadRow("hfa_boys_5_19_percentiles", 120, boys120));
    // Age 0 is replaced by 1 year, so the matching length is the one at 12 months. The regression
    // is centred on 10 years, which makes its variable 1 - 10 = -9 and gives the powers 81, 729
    // and 6561 in the expected pressure.
    ASSERT_TRUE(ReadRow("Lhfa_girls_0_2_percentiles", 12, girls12));
    // A 10-year-old boy of median WHO height at the regression's intercept: z = 0.
    EXPECT_DOUBLE_EQ(calc.GetSBPPercentile(10, 102.19768, boys120.m, 1), 50);
    // At 10 years the age terms vanish, and a median height adds nothing. The expected pressure is
    // then the intercept alone, which is the 50th percentile.
    EXPECT_DOUBLE_EQ(calc.GetDBPPercentile(10, 61.01217, boys120.m, 1), 50);
    // Age 0 is taken as 1 year: the girls' length at 12 months.
    EXPECT_DOUBLE_EQ(calc.GetSBPPercentile(0, 102.01027 - 9 * 1.94397 + 81 * 0.00598 + 729 * 0.00789
                                                 - 6561 * 0.00059,
                                           girls12.m, 2),
                     50);
    // Just over 17 years there is no result, although the pressure and the height are ordinary
    // values.
    EXPECT_EQ(calc.GetSBPPercentile(17.01, 110, 170, 1), -1);
    EXPECT_EQ(calc.GetSBPPercentile(10, 110, 0, 1), -1) << "no height z-score";
    // One day before birth, in years. Unlike age 0, a negative age is not raised to 1 year.
    EXPECT_EQ(calc.GetDBPPercentile(-1 / 365.25, 60, 50, 1), -1) << "missing age";
}

} // namespace
