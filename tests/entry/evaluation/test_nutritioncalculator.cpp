// The nutrition-status evaluator on the calculator facade with small fixture tables: the
// z-scores it lacks come from the LMS tables of the facade's chart type, and its thresholds
// meet the normal table's percentiles.
#include "entry/evaluation/NutritionStatusObj.h"

#include "GeneralCalculateObj.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// LMS rows "x,sex,M,L,S" with L = 1 and S = 0.1, so a value v at median M has z = (v/M - 1) * 10.
void WriteTable(const QDir &dir, const char *stem, const QByteArray &rows)
{
    QFile f(dir.filePath(QString::fromLatin1(stem) + ".txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(rows);
}

class NutritionOnCalculator : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath("standard"));
        const QDir dir(m_dir.filePath("standard"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(NG_TEST_DATA_DIR "standard/ndtable.txt"), dir.filePath("ndtable.txt")));
        // One-year-olds at exactly 12.5 months, 75.5 cm long; girls only for head circumference.
        WriteTable(dir, "wtleninf", "75.5,1,10,1,0.1\n75.5,2,10,1,0.1\n");
        WriteTable(dir, "lenageinf", "12.5,1,100,1,0.1\n12.5,2,100,1,0.1\n");
        WriteTable(dir, "hcageinf", "12.5,2,46,1,0.1\n");
        WriteTable(dir, "bmiage", "60.5,1,16,1,0.1\n");
        m_calculator.SetDataPath(m_dir.filePath("standard") + "/");
        m_calculator.SetChartType(CGeneralCalculateObj::kCDC);
    }

    QTemporaryDir m_dir;
    CGeneralCalculateObj m_calculator;
};

constexpr double kDaysPerMonth = 30.4375;

TEST_F(NutritionOnCalculator, InfantScoresComeFromTheTables)
{
    CNutritionStatusObj n(m_calculator);
    n.m_age = 12.5 * kDaysPerMonth;
    n.m_weight = 10;     // median weight for length: z 0
    n.m_height = 75.5;   // z -2.45 for age
    n.m_headCircumference = 46;
    n.m_sex = 0;         // looked up as a girl
    n.Evaluate();

    EXPECT_EQ(n.m_validMask, unsigned(CNutritionStatusObj::WFH | CNutritionStatusObj::HFA | CNutritionStatusObj::HC));
    EXPECT_NEAR(n.m_wfhZ, 0, 1e-12);
    EXPECT_NEAR(n.m_hfaZ, -2.45, 1e-9);
    EXPECT_NEAR(n.m_hcZ, 0, 1e-12);
    const double p = m_calculator.GetPercentileFromZ(n.m_hfaZ);
    ASSERT_LT(p, 5);
    EXPECT_EQ(n.GetStatus(), "Normal|Short");
    EXPECT_EQ(n.GetIndicator(), "WFH = " + QString::number(m_calculator.GetPercentileFromZ(0), 'f', 2) + "|HFA = "
                                    + QString::number(p, 'f', 2));
    EXPECT_EQ(n.GetCutoff(), "< 85|< 5");
}

TEST_F(NutritionOnCalculator, MissingRowLeavesThatClassificationOut)
{
    CNutritionStatusObj n(m_calculator);
    n.m_age = 12.5 * kDaysPerMonth;
    n.m_weight = 10;
    n.m_height = 75.5;
    n.m_headCircumference = 30;   // far below the median, but boys have no head rows here
    n.m_sex = 1;
    n.Evaluate();
    EXPECT_FALSE(n.m_validMask & CNutritionStatusObj::HC);
    EXPECT_EQ(n.GetStatus(), "Normal|Short");
}

TEST_F(NutritionOnCalculator, ChildBMIForAgeFromWeightAndHeight)
{
    CNutritionStatusObj n(m_calculator);
    n.m_age = 60.5 * kDaysPerMonth;
    n.m_height = 100;
    n.m_weight = 20;   // BMI 20 against a median of 16: z 2.5
    n.Evaluate();
    EXPECT_NEAR(n.m_bmiZ, 2.5, 1e-9);
    EXPECT_EQ(n.GetStatus(), "Overweight");
    EXPECT_EQ(n.GetCutoff(), "> 95");
    EXPECT_EQ(n.m_overweight, 1);
}

TEST_F(NutritionOnCalculator, RulesOfTheStandardScoresOfTheChartType)
{
    // Canada rules on the CDC tables: the evaluator keeps the facade's chart type.
    CNutritionStatusObj n(m_calculator);
    n.m_standard = 3;
    n.m_age = 12.5 * kDaysPerMonth;
    n.m_weight = 10;
    n.m_height = 75.5;
    n.m_sex = 2;
    n.Evaluate();
    EXPECT_EQ(m_calculator.GetChartType(), unsigned(CGeneralCalculateObj::kCDC));
    EXPECT_EQ(n.GetStatus(), "Normal|Stunting");
    EXPECT_EQ(n.GetCutoff(), "<= 85|< 3");
}

TEST_F(NutritionOnCalculator, SpecialPopulationWithoutBMIGivesNoStatus)
{
    // The Down syndrome calculator has no BMI-for-age (and here no curve files at all).
    m_calculator.SetChartType(CGeneralCalculateObj::kDownSyndrome);
    CNutritionStatusObj n(m_calculator);
    n.m_standard = 4;
    n.m_age = 60.5 * kDaysPerMonth;
    n.m_height = 100;
    n.m_weight = 20;
    n.Evaluate();
    EXPECT_EQ(m_calculator.GetChartType(), unsigned(CGeneralCalculateObj::kDownSyndrome));
    EXPECT_FALSE(n.m_validMask & CNutritionStatusObj::BMI);
    EXPECT_EQ(n.GetSummary(), "Status: N/A; Indicator: ; Cutoff point: ");
}

} // namespace
