// Checks of the CDC calculator on the generated CDC tables and against independent vectors.
#include "CalculateObj.h"
#include "ReferenceFixtures.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <string>

namespace {

// The literals are joined with no separator, so NG_TEST_DATA_DIR has to end in a slash itself. The
// slash after "standard" matters too, because file names are appended directly, as in kData +
// "wtage" + ".txt".
const QString kData = QStringLiteral(NG_TEST_DATA_DIR "standard/");

// One absent table counts as all absent: the tests share this check and do not sort out which
// table each of them needs.
bool TablesPresent()
{
    for (const char *stem : {"ndtable", "wtageinf", "wtage", "lenageinf", "statage", "bmiage",
                             "hcageinf", "wtleninf", "wtstat"}) {
        if (!QFile::exists(kData + stem + ".txt"))
            return false;
    }
    return true;
}

class CdcTables : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so a build without
        // the generated tables reports skips and not failures.
        if (!TablesPresent())
            GTEST_SKIP() << "the generated CDC tables are not there";
        calc.SetDataPath(kData);
    }
    CalculateObj calc;
};

// The value at z of an LMS row.
double ValueAt(const _TAGAGLMSdata &row, double z)
{
    // Inverse of the LMS formula z = ((x / M)^L - 1) / (L S). With L = 1, M = 10, S = 0.1 and z =
    // 2 it gives 10 * (1 + 0.2) = 12. L = 0 needs the exponential, the limit of the power form, as
    // 1 / L would divide by zero.
    return row.L == 0 ? row.M * std::exp(row.S * z) : row.M * std::pow(1 + row.L * row.S * z, 1 / row.L);
}

// Round trip through the tables: a row is read directly, a measurement is built from its L, M and
// S, and the calculator has to find the same row and return the z-score that went in.
TEST_F(CdcTables, MedianAndP97OfTableRowsGiveTheirZ)
{
    struct Probe
    {
        const char *stem;
        double x;
        int sex;
    };
    const double z97 = 1.880793608; // the 97th percentile of the standard normal
    // Each x is the exact x of a table row, so no interpolation enters the result. The weight and
    // height probes also stay on the side of 24.5 months where the calculator reads the table
    // named in the probe.
    for (const Probe &p : {Probe{"wtageinf", 0, 1}, Probe{"wtageinf", 12.5, 2}, Probe{"wtage", 120.5, 1},
                           Probe{"wtage", 240, 2}, Probe{"lenageinf", 6.5, 1}, Probe{"statage", 180.5, 2},
                           Probe{"bmiage", 24, 1}, Probe{"bmiage", 200.5, 2}, Probe{"hcageinf", 36, 1},
                           Probe{"wtleninf", 45, 2}, Probe{"wtleninf", 80.5, 1}, Probe{"wtstat", 121.5, 2}}) {
        CAGLMSDataList table;
        ASSERT_TRUE(table.LoadDataFromFile(kData + p.stem + ".txt"));
        const _TAGAGLMSdata *row = table.FindLMSData(p.x, p.sex);
        ASSERT_NE(row, nullptr) << p.stem << " " << p.x;
        const std::string stem = p.stem;
        // Sends a measurement to the method that reads the probe's table. The return value is the
        // calculator's status, 1 for success, and the z-score comes back through the reference.
        auto query = [&](double value, double &z) {
            if (stem == "wtageinf" || stem == "wtage")
                return calc.GetWeightZcodeForAge(z, value, p.x, p.sex);
            if (stem == "lenageinf" || stem == "statage")
                return calc.GetHeightZcodeForAge(z, value, p.x, p.sex);
            if (stem == "bmiage")
                return calc.GetBMIZcodeForAge(z, value, p.x, p.sex);
            if (stem == "hcageinf")
                return calc.GetHCZcodeForAge(z, value, p.x, p.sex);
            // Both weight-for-height tables are reached through one method. The argument 12 leads
            // it to the length table and 60 to the stature table, while p.x is the length or
            // stature itself.
            return calc.GetWeightZcodeForHeight(z, value, p.x, stem == "wtleninf" ? 12 : 60, p.sex);
        };
        // Starts far from both expected values, so a call that reports success without setting z
        // still fails.
        double z = 9;
        // At the median (M / M)^L - 1 is 0, so z is 0 whatever L and S are.
        ASSERT_EQ(query(row->M, z), 1) << p.stem << " " << p.x;
        EXPECT_NEAR(z, 0, 1e-12) << p.stem << " " << p.x;
        ASSERT_EQ(query(ValueAt(*row, z97), z), 1);
        EXPECT_NEAR(z, z97, 1e-9) << p.stem << " " << p.x;
    }
    EXPECT_NEAR(calc.GetPercentileFromZ(z97), 97, 0.02);
}

// Table choice of the calculator for a chart of the vector file; false where the calculator
// reads another table than the chart's (the infant charts past 24 months, the 2-to-20-year
// charts before 24.5), so the published value does not apply.
bool Applies(const std::string &chart, double x)
{
    // The limit is 24.5 and not 24: an infant row at x = 24 is compared, one at 24.5 is left out,
    // and for the 2-to-20-year charts it is the other way round.
    if (chart == "weight_for_age_infant" || chart == "length_for_age_infant")
        return x < 24.5;
    if (chart == "weight_for_age_2_20" || chart == "stature_for_age_2_20")
        return x >= 24.5;
    return true;
}

TEST_F(CdcTables, PublishedPercentileValuesAtTheTableRows)
{
    const auto rows = reftest::ReadCsv(reftest::ValidationFile("cdc2000_lms_percentile_nodes.csv"));
    if (rows.empty())
        GTEST_SKIP() << "no validation vectors";
    int checked = 0;
    for (const auto &r : rows) {
        const std::string chart = r.at("chart");
        const double x = std::stod(r.at("x"));
        const int sex = std::stoi(r.at("sex"));
        const double value = std::stod(r.at("value"));
        const double expected = std::stod(r.at("exp_z"));
        if (!Applies(chart, x))
            continue;
        double z = 99;
        int ok = 0;
        // rfind with position 0 is a prefix test. It takes the infant and the 2-to-20-year weight
        // chart alike, since the calculator picks the table from x.
        if (chart.rfind("weight_for_age", 0) == 0)
            ok = calc.GetWeightZcodeForAge(z, value, x, sex);
        else if (chart == "length_for_age_infant" || chart == "stature_for_age_2_20")
            ok = calc.GetHeightZcodeForAge(z, value, x, sex);
        else if (chart == "bmi_for_age_2_20")
            ok = calc.GetBMIZcodeForAge(z, value, x, sex);
        else if (chart == "headc_for_age_infant")
            ok = calc.GetHCZcodeForAge(z, value, x, sex);
        else if (chart == "weight_for_length_infant")
            ok = calc.GetWeightZcodeForHeight(z, value, x, 12, sex);
        else if (chart == "weight_for_stature")
            ok = calc.GetWeightZcodeForHeight(z, value, x, 60, sex);
        else
            ADD_FAILURE() << "unknown chart " << chart;
        // An unknown chart leaves ok at 0, so after the non-fatal failure above the test stops
        // here with the chart's name.
        ASSERT_EQ(ok, 1) << chart << " " << x;
        EXPECT_NEAR(z, expected, 1e-4) << chart << " x " << x << " sex " << sex;
        ++checked;
    }
    // Guards against a pass in which Applies filtered out nearly every row and little was
    // compared.
    EXPECT_GT(checked, 350);
}

TEST_F(CdcTables, InfantWeightBetweenRowsMatchesAnIndependentImplementation)
{
    const auto rows = reftest::ReadCsv(reftest::ValidationFile("cdc2000_infant_wfa_mchtoolbox.csv"));
    if (rows.empty())
        GTEST_SKIP() << "no validation vectors";
    int checked = 0;
    for (const auto &r : rows) {
        const double age = std::stod(r.at("age_months"));
        if (age >= 24.5) // the calculator turns to the 2-to-20-year table there
            continue;
        double z = 99;
        // The assertion on the status is fatal, so z is compared only after a successful call.
        ASSERT_EQ(calc.GetWeightZcodeForAge(z, std::stod(r.at("weight_kg")), age,
                                            std::stoi(r.at("sex"))),
                  1);
        EXPECT_NEAR(z, std::stod(r.at("exp_waz")), 1e-4) << "cid " << r.at("cid");
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

TEST_F(CdcTables, WeightHeightAndBmiMatchCdcanthroWhereTheMethodsAgree)
{
    const auto rows = reftest::ReadCsv(reftest::ValidationFile("cdc2000_wt_ht_bmi_cdcanthro.csv"));
    if (rows.empty())
        GTEST_SKIP() << "no validation vectors";
    for (const auto &r : rows) {
        const double age = std::stod(r.at("agemos"));
        const int sex = std::stoi(r.at("sex"));
        double z = 99;
        // An empty cell means there is no reference value for this measure. It has to be tested
        // first, because std::stod throws on an empty string.
        if (!r.at("waz").empty()) {
            ASSERT_EQ(calc.GetWeightZcodeForAge(z, std::stod(r.at("weight_kg")), age, sex), 1);
            EXPECT_NEAR(z, std::stod(r.at("waz")), 1e-4) << "waz at " << age;
        }
        if (!r.at("haz").empty() && age >= 24.5) { // below, the length table applies here
            ASSERT_EQ(calc.GetHeightZcodeForAge(z, std::stod(r.at("height_cm")), age, sex), 1);
            EXPECT_NEAR(z, std::stod(r.at("haz")), 1e-4) << "haz at " << age;
        }
        // orig_bmiz is the column compared, as it holds the plain LMS z-score that
        // GetBMIZcodeForAge is checked for.
        if (!r.at("orig_bmiz").empty()) {
            ASSERT_EQ(calc.GetBMIZcodeForAge(z, std::stod(r.at("bmi")), age, sex), 1);
            EXPECT_NEAR(z, std::stod(r.at("orig_bmiz")), 1e-4) << "bmiz at " << age;
        }
    }
}

TEST_F(CdcTables, ChildrenOfTheRcpchValidationSet)
{
    const auto rows = reftest::ReadCsv(reftest::ValidationFile("cdc2000_rcpch_cdcanthro.csv"));
    if (rows.empty())
        GTEST_SKIP() << "no validation vectors";
    for (const auto &r : rows) {
        const std::string measure = r.at("measure");
        const double age = std::stod(r.at("age_months"));
        const double value = std::stod(r.at("value"));
        const int sex = std::stoi(r.at("sex"));
        double z = 99;
        int ok = 0;
        // For BMI the plain LMS z-score (the expected bmiz switches method above the 95th).
        std::string expected = r.at("exp_z");
        if (measure == "weight_kg")
            ok = calc.GetWeightZcodeForAge(z, value, age, sex);
        else if (measure == "height_cm")
            ok = calc.GetHeightZcodeForAge(z, value, age, sex);
        else {
            // Any measure other than the two named above is taken as BMI, and the expected column
            // changes together with the method.
            ok = calc.GetBMIZcodeForAge(z, value, age, sex);
            expected = r.at("exp_orig_bmiz");
        }
        ASSERT_EQ(ok, 1) << "case " << r.at("case_id") << " " << measure;
        EXPECT_NEAR(z, std::stod(expected), 1e-3) << "case " << r.at("case_id") << " " << measure;
    }
}

} // namespace
