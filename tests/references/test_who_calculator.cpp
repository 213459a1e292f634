// CWHOCalculateObj on small tables with chosen L, M, S in a temporary folder.
#include "WHOCalculateObj.h"
#include "WHOWeeklyTables.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <string>
#include <vector>

namespace {

// One line of a table file, in column order. The key is the age in months, or the length for the
// weight-for-length and weight-for-height tables.
struct Row
{
    double key, l, m, s;
};

// LMS z-score, ((x/M)^L - 1) / (L*S). It has no branch for L = 0, so L and S must both be nonzero.
// With x 11, L 1, M 10 and S 0.1 it gives 1.
double PlainZ(double x, double l, double m, double s)
{
    return (std::pow(x / m, l) - 1) / (l * s);
}

// Inverse of PlainZ, used to place a test value at a chosen z-score. For z 3, L -0.5, M 2.5 and S
// 0.1 the base is 0.85, its power -2 is 1.384, and the value is 3.46. The base 1 + L*S*z must stay
// positive.
double ValueAtZ(double z, double l, double m, double s)
{
    return m * std::pow(1 + l * s * z, 1 / l);
}

// googletest builds a new fixture object for each test, so the folder, its files and the tables
// the calculator has read do not carry over from one test to the next.
class WhoFixture : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so no test goes on without its folder
    // or the normal table.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // This is the one file taken from the test data. The L, M, S tables are written by the
        // tests themselves, so a query cannot be served by a table the test did not set up.
        ASSERT_TRUE(QFile::copy(QStringLiteral(NG_TEST_DATA_DIR "standard/ndtable.txt"),
                                dir.filePath("ndtable.txt")));
        // The separator the program puts at the end of its data path is accepted.
        calc.SetDataPath(dir.path() + "/");
    }

    // Replaces the whole file, with one CRLF line per row. Seventeen significant digits bring a
    // double back unchanged, which the tolerances of 1e-12 depend on.
    void Write(const QString &stem, const std::vector<Row> &rows)
    {
        QFile f(dir.filePath(stem + ".txt"));
        // A failed ASSERT in a helper leaves only the helper. The calling test goes on, already
        // marked as failed.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const Row &r : rows)
            f.write(QStringLiteral("%1,%2,%3,%4\r\n")
                        .arg(r.key, 0, 'g', 17)
                        .arg(r.l, 0, 'g', 17)
                        .arg(r.m, 0, 'g', 17)
                        .arg(r.s, 0, 'g', 17)
                        .toLatin1());
    }

    // Rows 0 .. last with L 1, S 0.1 and M = base + month, so the row used shows in the z-score.
    void WriteLinear(const QString &stem, int first, int last, double base)
    {
        // M grows by 1 per month while L and S stay constant, so interpolation gives M = base +
        // age at any age between the rows. With base 100, age 40.25 falls between M 140 and 141
        // and gets 140.25.
        std::vector<Row> rows;
        for (int k = first; k <= last; ++k)
            rows.push_back({double(k), 1, base + k, 0.1});
        Write(stem, rows);
    }

    QTemporaryDir dir;
    CWHOCalculateObj calc;
};

// ---- which table and which rows ---------------------------------------------------------------

struct TableCase
{
    // Becomes part of the googletest test name, so it may hold only letters, digits and
    // underscores and must be unique within the list.
    const char *name;
    int measure; // 0 weight, 1 length/height, 2 BMI
    double age;
    // 1 selects the boys' table. The cases below expect the girls' table for 0, 2 and 3.
    int sex;
    const char *stem;
};

// WhoFixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class WhoTableChoice : public WhoFixture, public ::testing::WithParamInterface<TableCase>
{
};

// Passes on the member's own result: 1 when z was set, 0 when there is none. A measure other than
// 0 or 1 goes to BMI.
int AgeZ(CWHOCalculateObj &c, int measure, double &z, double x, double age, int sex)
{
    switch (measure) {
    case 0: return c.GetWeightZcodeForAge(z, x, age, sex);
    case 1: return c.GetHeightZcodeForAge(z, x, age, sex);
    default: return c.GetBMIZcodeForAge(z, x, age, sex);
    }
}

TEST_P(WhoTableChoice, ReadsOnlyTheExpectedFile)
{
    const TableCase &tc = GetParam();
    // This is the only L, M, S file in the folder, so a result proves that the query read it. Keys
    // up to 240 cover each listed age and the row above it.
    WriteLinear(tc.stem, 0, 240, 100);
    double z = -99;
    // The median of the interpolated row: M = 100 + age.
    ASSERT_EQ(AgeZ(calc, tc.measure, z, 100 + tc.age, tc.age, tc.sex), 1);
    EXPECT_NEAR(z, 0, 1e-12);
    // The median alone would not show a wrong S, because z is 0 there whatever S is. Ten units
    // above it, S counts: at 24 months z is 10 / 12.4, about 0.81.
    EXPECT_EQ(AgeZ(calc, tc.measure, z, 110 + tc.age, tc.age, tc.sex), 1);
    EXPECT_NEAR(z, PlainZ(110 + tc.age, 1, 100 + tc.age, 0.1), 1e-12);
    // With that file gone, nothing else serves the query.
    QFile::remove(dir.filePath(QString(tc.stem) + ".txt"));
    // The table was already read by the calls above, so this also shows that a table held in
    // memory does not outlive its file.
    EXPECT_EQ(AgeZ(calc, tc.measure, z, 100 + tc.age, tc.age, tc.sex), 0);
}

// The ages sit on both sides of each change of table. Exactly 24 and exactly 60 months still
// belong to the younger table, and anything later belongs to the next. 3.0 months is just past 13
// weeks (2.9897 months), so it already needs the monthly file.
INSTANTIATE_TEST_SUITE_P(
    Ages, WhoTableChoice,
    ::testing::Values(
        TableCase{"weight_3_0_months_monthly_row", 0, 3.0, 1, "Wfa_boys_0_5_percentiles"},
        TableCase{"weight_girls_40_months", 0, 40.25, 2, "Wfa_girls_0_5_percentiles"},
        TableCase{"weight_60_5_months", 0, 60.5, 1, "Wfa_boys_5_10_percentiles"},
        TableCase{"weight_120_months", 0, 120, 2, "Wfa_girls_5_10_percentiles"},
        TableCase{"length_24_months", 1, 24, 1, "Lhfa_boys_0_2_percentiles"},
        TableCase{"length_24_5_months", 1, 24.5, 1, "Lhfa_boys_2_5_percentiles"},
        TableCase{"height_girls_60_months", 1, 60, 2, "Lhfa_girls_2_5_percentiles"},
        TableCase{"height_60_5_months", 1, 60.5, 1, "hfa_boys_5_19_percentiles"},
        TableCase{"height_girls_228_months", 1, 228, 2, "hfa_girls_5_19_percentiles"},
        TableCase{"bmi_girls_24_months", 2, 24, 2, "Bmi_girls_0_2_percentiles"},
        TableCase{"bmi_25_months", 2, 25, 1, "Bmi_boys_2_5_percentiles"},
        TableCase{"bmi_girls_100_months", 2, 100.7, 2, "Bmi_girls_5_19_percentiles"},
        TableCase{"sex_0_is_girls", 2, 30, 0, "Bmi_girls_2_5_percentiles"},
        TableCase{"sex_3_is_girls", 0, 30, 3, "Wfa_girls_0_5_percentiles"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(WhoFixture, OtherMeasuresUseOneTableAtEveryAge)
{
    const struct
    {
        // The members share one signature, with z as the output, then value, age and sex, so a
        // member pointer lets one loop run them all.
        int (CWHOCalculateObj::*member)(double &, double, double, int) const;
        const char *boys;
        const char *girls;
    } measures[] = {
        {&CWHOCalculateObj::GetHCZcodeForAge, "hcfa_boys_p_0_5", "hcfa_girls_p_0_5"},
        {&CWHOCalculateObj::GetACZcodeForAge, "acfa_boys_p_3_5", "acfa_girls_p_3_5"},
        {&CWHOCalculateObj::GetSSZcodeForAge, "ssfa_boys_p_3_5", "ssfa_girls_p_3_5"},
        {&CWHOCalculateObj::GetTSZcodeForAge, "tsfa_boys_p_3_5", "tsfa_girls_p_3_5"},
    };
    for (const auto &m : measures) {
        // Both files exist before the first query and their medians differ by 100. A mix-up of the
        // sexes would therefore give a z-score far from 0.
        WriteLinear(m.boys, 3, 300, 100);
        WriteLinear(m.girls, 3, 300, 200);
        // The ages lie on both sides of 24 and 60 months, where weight, height or BMI change
        // files. They start at 3.5 because head circumference uses weekly rows up to 13 weeks and
        // the files begin at row 3.
        for (double age : {3.5, 24.0, 59.5, 250.0}) {
            double z = -99;
            ASSERT_EQ((calc.*m.member)(z, 100 + age, age, 1), 1) << m.boys << " " << age;
            EXPECT_NEAR(z, 0, 1e-12);
            ASSERT_EQ((calc.*m.member)(z, 200 + age, age, 2), 1) << m.girls << " " << age;
            EXPECT_NEAR(z, 0, 1e-12);
        }
    }
}

TEST_F(WhoFixture, MonthlyRowsAreInterpolatedAndMustBothExist)
{
    // L, M and S all change between rows 30 and 31, so each column's interpolation is checked. At
    // 30.25 they become 0.5 - 0.25 = 0.25, 10 + 0.5 = 10.5 and 0.10 + 0.01 = 0.11. Row 32 is left
    // out on purpose.
    Write("Wfa_boys_0_5_percentiles", {{30, 0.5, 10, 0.10}, {31, -0.5, 12, 0.14}, {33, 1, 15, 0.1}});
    double z = -99;
    // 30.25 months: a quarter of the way from row 30 to row 31, each of L, M, S on its own.
    ASSERT_EQ(calc.GetWeightZcodeForAge(z, 11, 30.25, 1), 1);
    EXPECT_NEAR(z, PlainZ(11, 0.25, 10.5, 0.11), 1e-12);
    // A whole month uses its own row alone. It succeeds although row 32, the next one, does not
    // exist.
    ASSERT_EQ(calc.GetWeightZcodeForAge(z, 11, 31, 1), 1);
    EXPECT_NEAR(z, PlainZ(11, -0.5, 12, 0.14), 1e-12);
    // Reset to the marker value, so that the last check can tell whether the two failing calls
    // wrote to z.
    z = -99;
    EXPECT_EQ(calc.GetWeightZcodeForAge(z, 11, 31.5, 1), 0) << "row 32 is missing";
    EXPECT_EQ(calc.GetWeightZcodeForAge(z, 11, 32, 1), 0);
    EXPECT_EQ(z, -99) << "no result leaves the z-score alone";
}

// A WHO table with one damaged row is unusable as a whole (the weekly rows still serve).
TEST_F(WhoFixture, DamagedTableGivesNoResultAndIsNamed)
{
    // M of row 30 in the table written below, which has base 10.
    const double median = 10 + 30;
    // In turn: text in place of M, S of zero, L not a number, a key that falls back from 29 to 20,
    // and a line with only three fields.
    for (const QByteArray &damaged : {QByteArray("30,1,abc,0.1"), QByteArray("30,1,40,0"), QByteArray("30,nan,40,0.1"),
                                      QByteArray("20,1,40,0.1"), QByteArray("30,1,40")}) {
        WriteLinear("Wfa_boys_0_5_percentiles", 0, 60, 10);
        QFile f(dir.filePath("Wfa_boys_0_5_percentiles.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = f.readAll().split('\n');
        f.close();
        // The keys start at 0 with one row per line, so index 30 is the row for month 30.
        // Splitting at the line feed left a carriage return on the other lines, so the replacement
        // needs one too.
        lines[30] = damaged + '\r';
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lines.join('\n'));
        f.close();
        // Without this, the file name recorded in an earlier pass could satisfy the check below.
        calc.ClearTableError();
        double z = -99;
        EXPECT_EQ(calc.GetWeightZcodeForAge(z, median, 30, 1), 0) << damaged.constData();
        // Row 50 itself is intact. Getting -1 here shows that the whole table is refused, not just
        // the damaged row.
        EXPECT_EQ(calc.GetWeightPercentileForAge(median + 10, 50, 1), -1) << damaged.constData();
        EXPECT_TRUE(calc.GetTableErrorFile().endsWith(QStringLiteral("/Wfa_boys_0_5_percentiles.txt")));
        EXPECT_EQ(calc.GetWeightZcodeForAge(z, 4, 1, 1), 1) << "weekly rows need no file";
    }
}

// ---- the weekly tables ------------------------------------------------------------------------

double WeeklyZ(const ngwho::WeeklyLMS (&t)[ngwho::kWeeklyRows], double x, double weeks)
{
    // The cast cuts off the fraction, so weeks must not be negative, and w and f split the age
    // into a row and the share of the way to the next.
    const int w = static_cast<int>(weeks);
    const double f = weeks - w;
    // A whole week takes its row directly. This also keeps week 13, the last row, from reading an
    // element past the end of the table.
    if (f == 0)
        return PlainZ(x, t[w].L, t[w].M, t[w].S);
    auto lerp = [f](double a, double b) { return a + f * (b - a); };
    return PlainZ(x, lerp(t[w].L, t[w + 1].L), lerp(t[w].M, t[w + 1].M), lerp(t[w].S, t[w + 1].S));
}

TEST(WhoWeekly, FirstThirteenWeeksNeedNoFile)
{
    CWHOCalculateObj calc; // no data path at all
    // 91 days in months of 30.4375 days, about 2.98973: the oldest age that the weekly rows still
    // serve.
    const double weeks13 = 13 * 7 / 30.4375;
    const struct
    {
        const char *name;
        int (CWHOCalculateObj::*member)(double &, double, double, int) const;
        int sex;
        // A reference to the whole array keeps its length in the type, as WeeklyZ requires, and
        // copies nothing.
        const ngwho::WeeklyLMS (&table)[ngwho::kWeeklyRows];
    } cases[] = {
        {"boys weight", &CWHOCalculateObj::GetWeightZcodeForAge, 1, ngwho::kBoyWeightByWeek},
        {"girls weight", &CWHOCalculateObj::GetWeightZcodeForAge, 2, ngwho::kGirlWeightByWeek},
        {"boys length", &CWHOCalculateObj::GetHeightZcodeForAge, 1, ngwho::kBoyHeightByWeek},
        {"girls length", &CWHOCalculateObj::GetHeightZcodeForAge, 0, ngwho::kGirlHeightByWeek},
        {"boys BMI", &CWHOCalculateObj::GetBMIZcodeForAge, 1, ngwho::kBoyBMIByWeek},
        {"girls BMI", &CWHOCalculateObj::GetBMIZcodeForAge, 2, ngwho::kGirlBMIByWeek},
        {"boys head", &CWHOCalculateObj::GetHCZcodeForAge, 1, ngwho::kBoyHCByWeek},
        {"girls head", &CWHOCalculateObj::GetHCZcodeForAge, 2, ngwho::kGirlHCByWeek},
    };
    for (const auto &c : cases) {
        // The median of week 6 lies within 3 SD of every week's median.
        const double x = c.table[6].M;
        // Birth, two ages between weeks (1 month is 4.35 weeks, 2.9 months is 12.61), the last
        // weekly row, and exactly one week.
        for (double age : {0.0, 1.0, 2.9, weeks13, 7 / 30.4375}) {
            const double weeks = age * 30.4375 / 7;
            double z = -99;
            ASSERT_EQ((calc.*c.member)(z, x, age, c.sex), 1) << c.name << " at " << age;
            // Converting weeks to months and back can miss a whole number by a rounding error.
            // Rounding to nine decimals restores it, so WeeklyZ takes the single row and does not
            // step beyond week 13.
            EXPECT_NEAR(z, WeeklyZ(c.table, x, std::round(weeks * 1e9) / 1e9), 1e-9)
                << c.name << " at " << age;
        }
        double z = -99;
        EXPECT_EQ((calc.*c.member)(z, x, 3.0, c.sex), 0) << c.name << ": 13.04 weeks needs the file";
    }
}

TEST_F(WhoFixture, ThirteenWeeksExactlyIsTheLastWeeklyRow)
{
    // The file's medians are 100 and more, so a weight of 6 can match the expected z-score only if
    // the weekly row was used.
    WriteLinear("Wfa_boys_0_5_percentiles", 0, 60, 100);
    const ngwho::WeeklyLMS &w13 = ngwho::kBoyWeightByWeek[13];
    double z = -99;
    ASSERT_EQ(calc.GetWeightZcodeForAge(z, 6, 13 * 7 / 30.4375, 1), 1);
    EXPECT_NEAR(z, PlainZ(6, w13.L, w13.M, w13.S), 1e-12);
    // Just past it the monthly rows 2 and 3 of the file apply.
    const double age = 13.01 * 7 / 30.4375;
    ASSERT_EQ(calc.GetWeightZcodeForAge(z, 100 + age, age, 1), 1);
    EXPECT_NEAR(z, 0, 1e-12);
}

TEST_F(WhoFixture, WeeklyRowsServeOnlyTheirTables)
{
    // Arm circumference has no weekly rows: at 2 months it reads its file (which starts at 3).
    WriteLinear("acfa_boys_p_3_5", 3, 60, 100);
    double z = -99;
    EXPECT_EQ(calc.GetACZcodeForAge(z, 102, 2, 1), 0);
    // Row 2 now exists with M 102, and the same query succeeds. The 0 before it came from the
    // missing row and not from a lower age limit.
    WriteLinear("acfa_boys_p_3_5", 0, 60, 100);
    ASSERT_EQ(calc.GetACZcodeForAge(z, 102, 2, 1), 1);
    EXPECT_NEAR(z, 0, 1e-12);
}

// ---- limits and bad input ---------------------------------------------------------------------

TEST_F(WhoFixture, AgeLimitsPerMeasure)
{
    // The rows run on to 240, well past the limits for weight and for height and BMI. A 0 beyond
    // 120 or 228 months therefore comes from the limit and not from a missing row.
    WriteLinear("Wfa_boys_5_10_percentiles", 60, 240, 100);
    WriteLinear("hfa_boys_5_19_percentiles", 60, 240, 100);
    WriteLinear("Bmi_boys_5_19_percentiles", 60, 240, 100);
    WriteLinear("hcfa_boys_p_0_5", 0, 240, 100);
    double z = 0;
    EXPECT_EQ(calc.GetWeightZcodeForAge(z, 200, 120, 1), 1);
    EXPECT_EQ(calc.GetWeightZcodeForAge(z, 200, 120.5, 1), 0);
    EXPECT_EQ(calc.GetHeightZcodeForAge(z, 300, 228, 1), 1);
    EXPECT_EQ(calc.GetHeightZcodeForAge(z, 300, 228.1, 1), 0);
    EXPECT_EQ(calc.GetBMIZcodeForAge(z, 300, 228, 1), 1);
    EXPECT_EQ(calc.GetBMIZcodeForAge(z, 300, 228.1, 1), 0);
    EXPECT_EQ(calc.GetHCZcodeForAge(z, 300, 239.5, 1), 1) << "head circumference has no age limit";
}

TEST_F(WhoFixture, NegativeAgeGivesNoResultInEveryMember)
{
    // The tables start at row 0 on purpose: cutting -0.5 to an integer gives 0, so a calculator
    // that looked up the row without checking the sign would find one.
    for (const char *stem : {"Wfa_boys_0_5_percentiles", "Lhfa_boys_0_2_percentiles",
                             "Bmi_boys_0_2_percentiles", "hcfa_boys_p_0_5", "acfa_boys_p_3_5",
                             "ssfa_boys_p_3_5", "tsfa_boys_p_3_5"})
        WriteLinear(stem, 0, 60, 10);
    Write("Wfl_boys_0_2_percentiles", {{45, 1, 2.5, 0.1}, {45.5, 1, 2.6, 0.1}, {46, 1, 2.7, 0.1}});
    // One day before birth, fractions and whole months, and a very large negative age.
    for (double age : {-1 / 30.4375, -0.5, -1.0, -7.0, -1e9}) {
        double z = -99;
        EXPECT_EQ(calc.GetWeightZcodeForAge(z, 3, age, 1), 0) << age;
        EXPECT_EQ(calc.GetHeightZcodeForAge(z, 50, age, 1), 0) << age;
        EXPECT_EQ(calc.GetBMIZcodeForAge(z, 13, age, 1), 0) << age;
        EXPECT_EQ(calc.GetHCZcodeForAge(z, 34, age, 1), 0) << age;
        EXPECT_EQ(calc.GetACZcodeForAge(z, 12, age, 1), 0) << age;
        EXPECT_EQ(calc.GetSSZcodeForAge(z, 7, age, 1), 0) << age;
        EXPECT_EQ(calc.GetTSZcodeForAge(z, 9, age, 1), 0) << age;
        EXPECT_EQ(calc.GetWeightZcodeForHeight(z, 2.5, 45.2, age, 1), 0) << age;
        EXPECT_EQ(z, -99);
        // The percentile members have no separate status. They return -1 where the z-score members
        // return 0 and leave z alone.
        EXPECT_EQ(calc.GetWeightPercentileForAge(3, age, 1), -1);
        EXPECT_EQ(calc.GetHeightPercentileForAge(50, age, 1), -1);
        EXPECT_EQ(calc.GetBMIPercentileForAge(13, age, 1), -1);
        EXPECT_EQ(calc.GetHCPercentileForAge(34, age, 1), -1);
        EXPECT_EQ(calc.GetACPercentileForAge(12, age, 1), -1);
        EXPECT_EQ(calc.GetSSPercentileForAge(7, age, 1), -1);
        EXPECT_EQ(calc.GetTSPercentileForAge(9, age, 1), -1);
        EXPECT_EQ(calc.GetWeightPercentileForHeight(2.5, 45.2, age, 1), -1);
        // The blood pressure members take the age in years, hence the division by 12.
        EXPECT_EQ(calc.GetSBPPercentile(age / 12, 100, 50, 1), -1);
        EXPECT_EQ(calc.GetDBPPercentile(age / 12, 60, 50, 1), -1);
        EXPECT_EQ(calc.GetMMPercentileForAge(0, age), 0u);
    }
    // The same weight and length at a valid age do give a percentile, so the -1 above was due to
    // the age.
    EXPECT_EQ(calc.GetWeightPercentileForHeight(2.5, 45.2, 10, 1) >= 0, true);
}

TEST_F(WhoFixture, NotANumberOrZeroValueGivesNoResult)
{
    WriteLinear("Wfa_boys_0_5_percentiles", 0, 60, 10);
    double z = -99;
    EXPECT_EQ(calc.GetWeightZcodeForAge(z, 0, 20, 1), 0);
    EXPECT_EQ(calc.GetWeightZcodeForAge(z, -3, 20, 1), 0);
    // NaN compares false with every number, so a test such as x <= 0 would let it through. It
    // needs a case of its own, for the value and for the age.
    EXPECT_EQ(calc.GetWeightZcodeForAge(z, NAN, 20, 1), 0);
    EXPECT_EQ(calc.GetWeightZcodeForAge(z, 30, NAN, 1), 0);
    EXPECT_EQ(z, -99);
}

TEST_F(WhoFixture, RowWithLOrSZeroGivesNoResult)
{
    Write("Wfa_boys_0_5_percentiles", {{20, 0, 10, 0.1}, {21, 0.5, 10, 0}, {22, -0.5, 10, 0.1}});
    double z = -99;
    EXPECT_EQ(calc.GetWeightZcodeForAge(z, 11, 20, 1), 0) << "no logarithmic form here";
    EXPECT_EQ(calc.GetWeightZcodeForAge(z, 11, 21, 1), 0);
    // Half-way between L 0.5 and L -0.5 the interpolated L is 0 as well.
    Write("Wfa_boys_0_5_percentiles", {{21, 0.5, 10, 0.1}, {22, -0.5, 10, 0.1}});
    // Both rows have a usable L, but 0.5 + 0.5 * (-1) is 0. The check must therefore look at the
    // interpolated L, or the formula would divide by zero.
    EXPECT_EQ(calc.GetWeightZcodeForAge(z, 11, 21.5, 1), 0);
    EXPECT_EQ(z, -99);
}

// ---- beyond three standard deviations ---------------------------------------------------------

TEST_F(WhoFixture, RestrictedRuleBeyondThreeSD)
{
    // Beyond 3 SD, z is counted in steps as wide as the distance from 2 to 3 SD: z = 3 + (x - sd3)
    // / (sd3 - sd2), and mirrored below -3. Here sd2 is about 13.92 and sd3 about 16.90, so one
    // step is about 2.98.
    const double l = -0.6, m = 10, s = 0.15;
    // One row is enough, because the queries use exactly 30 months and need no neighbour.
    Write("Bmi_boys_2_5_percentiles", {{30, l, m, s}});
    const double sd3 = ValueAtZ(3, l, m, s), sd2 = ValueAtZ(2, l, m, s);
    const double sd3n = ValueAtZ(-3, l, m, s), sd2n = ValueAtZ(-2, l, m, s);
    const struct
    {
        double x, expected;
    } cases[] = {
        {sd3 + 0.5 * (sd3 - sd2), 3.5},      // half a 2-to-3 SD step above +3 SD
        {sd3 + 2 * (sd3 - sd2), 5},          // far above
        {sd3n - 0.5 * (sd2n - sd3n), -3.5},  // half a step below -3 SD
        {ValueAtZ(2.9, l, m, s), 2.9},       // inside: the plain z-score
        {ValueAtZ(-2.9, l, m, s), -2.9},
        {sd3, 3},
    };
    for (const auto &c : cases) {
        double z = -99;
        ASSERT_EQ(calc.GetBMIZcodeForAge(z, c.x, 30, 1), 1);
        EXPECT_NEAR(z, c.expected, 1e-9) << c.x;
    }
    // The plain z-score differs out there, so the rule did apply.
    EXPECT_GT(std::fabs(PlainZ(sd3 + 2 * (sd3 - sd2), l, m, s) - 5), 0.05);
}

TEST_F(WhoFixture, RestrictedRuleAppliesInTheWeeklyRangeToo)
{
    const ngwho::WeeklyLMS &w = ngwho::kGirlWeightByWeek[4];
    const double sd3n = ValueAtZ(-3, w.L, w.M, w.S), sd2n = ValueAtZ(-2, w.L, w.M, w.S);
    double z = -99;
    // The weight lies one full step below -3 SD, so z is -3 - 1 = -4. 28 days is exactly week 4,
    // so row 4 applies without interpolation.
    ASSERT_EQ(calc.GetWeightZcodeForAge(z, sd3n - (sd2n - sd3n), 28 / 30.4375, 2), 1);
    EXPECT_NEAR(z, -4, 1e-9);
}

// ---- weight-for-length and weight-for-height -----------------------------------------------

struct LengthCase
{
    const char *name;
    double age, length;
    // The file that must serve the query. The test also derives the sex from it.
    const char *stem;
    double l, m, s; // the interpolated row
};

class WhoLengthRows : public WhoFixture, public ::testing::WithParamInterface<LengthCase>
{
};

TEST_P(WhoLengthRows, RowsAndInterpolation)
{
    const LengthCase &c = GetParam();
    // Rows are half a unit apart. L changes direction and sign from row to row, so a wrong
    // neighbour or a wrong fraction shows in the result.
    const std::vector<Row> rows = {{65, 0.2, 7.0, 0.08}, {65.5, -0.2, 7.2, 0.09}, {66, 0.4, 7.6, 0.10},
                                   {66.5, 1, 8, 0.1}};
    for (const char *stem : {"Wfl_boys_0_2_percentiles", "Wfh_boys_2_5_percentiles",
                             "Wfl_girls_0_2_percentiles", "Wfh_girls_2_5_percentiles"}) {
        std::vector<Row> own = rows;
        // All four files exist and would answer the query, so the wrong ones are given a doubled M
        // to tell them apart.
        if (std::string(stem) != c.stem) {
            for (Row &r : own)
                r.m *= 2; // any other table would show in the result
        }
        Write(stem, own);
    }
    double z = -99;
    // The fifth character of the stem is 'b' or 'g'. The comparison adds 0 or 1, which gives sex 1
    // for boys and 2 for girls.
    ASSERT_EQ(calc.GetWeightZcodeForHeight(z, 7.3, c.length, c.age, 1 + (c.stem[4] == 'g')), 1);
    EXPECT_NEAR(z, PlainZ(7.3, c.l, c.m, c.s), 1e-12);
}

// For 65.3 the fraction is 0.3 / 0.5 = 0.6, so L = 0.2 - 0.24 = -0.04, M = 7.0 + 0.12 = 7.12 and S
// = 0.08 + 0.006 = 0.086. The table changes after 24 months as it does for age, and 240 months is
// the last age accepted.
INSTANTIATE_TEST_SUITE_P(
    Lengths, WhoLengthRows,
    ::testing::Values(
        // 65.3 at 24 months: rows 65 and 65.5 of weight-for-length, 60 % of the way.
        LengthCase{"length_65_3_at_24_months", 24, 65.3, "Wfl_boys_0_2_percentiles", -0.04, 7.12, 0.086},
        LengthCase{"height_65_3_at_24_5_months", 24.5, 65.3, "Wfh_boys_2_5_percentiles", -0.04, 7.12, 0.086},
        LengthCase{"upper_half_65_75", 10, 65.75, "Wfl_boys_0_2_percentiles", 0.1, 7.4, 0.095},
        LengthCase{"exact_half_row", 10, 65.5, "Wfl_boys_0_2_percentiles", -0.2, 7.2, 0.09},
        LengthCase{"exact_whole_row_girls", 30, 66, "Wfh_girls_2_5_percentiles", 0.4, 7.6, 0.10},
        LengthCase{"height_240_months", 240, 65.0, "Wfh_boys_2_5_percentiles", 0.2, 7.0, 0.08}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(WhoFixture, WeightForLengthEdges)
{
    Write("Wfl_boys_0_2_percentiles", {{45, -0.5, 2.5, 0.1}, {45.5, -0.5, 2.6, 0.1}});
    Write("Wfh_boys_2_5_percentiles", {{65, -0.5, 7, 0.1}});
    double z = -99;
    EXPECT_EQ(calc.GetWeightZcodeForHeight(z, 0, 45.2, 10, 1), 0) << "weight 0";
    EXPECT_EQ(calc.GetWeightZcodeForHeight(z, -2, 45.2, 10, 1), 0) << "negative weight";
    EXPECT_EQ(calc.GetWeightZcodeForHeight(z, 2.5, 45.7, 10, 1), 0) << "row 46 missing";
    EXPECT_EQ(calc.GetWeightZcodeForHeight(z, 2.5, 44.9, 10, 1), 0) << "below the table";
    // Row 65 exists in the weight-for-height file, so only the age can be the reason for this 0.
    EXPECT_EQ(calc.GetWeightZcodeForHeight(z, 7, 65, 240.1, 1), 0) << "older than 240 months";
    EXPECT_EQ(z, -99);
    EXPECT_EQ(calc.GetWeightPercentileForHeight(0, 45.2, 10, 1), -1);
    // No restricted rule here: far above +3 SD the plain z-score stands.
    const double heavy = ValueAtZ(3, -0.5, 2.5, 0.1) * 1.5;
    // The weight is about 5.19, for which the plain formula gives about 6.12. The restricted rule
    // would give about 7.63, so the two cannot be confused.
    ASSERT_EQ(calc.GetWeightZcodeForHeight(z, heavy, 45, 10, 1), 1);
    EXPECT_NEAR(z, PlainZ(heavy, -0.5, 2.5, 0.1), 1e-12);
}

// ---- files --------------------------------------------------------------------------------------

TEST_F(WhoFixture, MissingFileIsRetriedAndChangedFileIsReadAgain)
{
    double z = -99;
    EXPECT_EQ(calc.GetWeightZcodeForAge(z, 10, 20, 1), 0);
    // The failed lookup above must not be remembered: the file is found as soon as it exists.
    Write("Wfa_boys_0_5_percentiles", {{20, 1, 10, 0.1}});
    ASSERT_EQ(calc.GetWeightZcodeForAge(z, 10, 20, 1), 1);
    EXPECT_NEAR(z, 0, 1e-12);
    // Same size, new contents and time.
    QThread::msleep(20);
    Write("Wfa_boys_0_5_percentiles", {{20, 1, 11, 0.1}});
    QFile f(dir.filePath("Wfa_boys_0_5_percentiles.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The new contents have the same size, so the time is what tells the versions apart. Moving it
    // five seconds ahead makes it differ even where file times are coarse. setFileTime needs the
    // file to be open.
    f.setFileTime(QFileInfo(f).lastModified().addSecs(5), QFileDevice::FileModificationTime);
    f.close();
    ASSERT_EQ(calc.GetWeightZcodeForAge(z, 11, 20, 1), 1);
    EXPECT_NEAR(z, 0, 1e-12);
    QFile::remove(dir.filePath("Wfa_boys_0_5_percentiles.txt"));
    // The table read a moment ago no longer counts once its file has been removed.
    EXPECT_EQ(calc.GetWeightZcodeForAge(z, 11, 20, 1), 0);
}

TEST_F(WhoFixture, ShortLinesAreSkippedAndTrailingColumnsIgnored)
{
    QFile f(dir.filePath("Wfa_boys_0_5_percentiles.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written by hand, because Write can only produce full rows of four columns. The text in the
    // sixth column shows that extra columns are not parsed as numbers.
    f.write("\r\n1,2\r\n20,1,10,0.1,99,extra\r\n");
    f.close();
    double z = -99;
    ASSERT_EQ(calc.GetWeightZcodeForAge(z, 11, 20, 1), 1);
    EXPECT_NEAR(z, 1, 1e-12);
    EXPECT_EQ(calc.GetWeightZcodeForAge(z, 11, 1, 1), 1) << "weekly rows, not the short line";
}

TEST_F(WhoFixture, PercentilesGoThroughTheNormalTable)
{
    Write("Wfa_boys_0_5_percentiles", {{20, 1, 10, 0.1}});
    EXPECT_DOUBLE_EQ(calc.GetWeightPercentileForAge(10, 20, 1), 50);
    // The z-score is (11/10 - 1) / 0.1 = 1, so both ways must give the same percentile.
    EXPECT_DOUBLE_EQ(calc.GetWeightPercentileForAge(11, 20, 1), calc.GetPercentileFromZ(1));
    EXPECT_NEAR(calc.GetWeightPercentileForAge(11, 20, 1), 84.13, 0.01);
    // Row 21 does not exist, and the missing z-score comes out as -1.
    EXPECT_EQ(calc.GetWeightPercentileForAge(11, 21, 1), -1);
}

TEST_F(WhoFixture, CopyKeepsTheFolderAndReadsItsOwnTables)
{
    Write("Wfa_boys_0_5_percentiles", {{20, 1, 10, 0.1}});
    double z = -99;
    ASSERT_EQ(calc.GetWeightZcodeForAge(z, 11, 20, 1), 1);
    // Copied after the original has read its table, which is when a copy could take over stale
    // data.
    CWHOCalculateObj copy(calc);
    ASSERT_EQ(copy.GetWeightZcodeForAge(z, 11, 20, 1), 1);
    EXPECT_NEAR(z, 1, 1e-12);
    CWHOCalculateObj assigned;
    assigned = calc;
    QFile::remove(dir.filePath("Wfa_boys_0_5_percentiles.txt"));
    // This object has not been queried before, so a table taken over from calc in the assignment
    // would show as a result here.
    EXPECT_EQ(assigned.GetWeightZcodeForAge(z, 11, 20, 1), 0);
    EXPECT_EQ(copy.GetWeightZcodeForAge(z, 11, 20, 1), 0);
}

} // namespace
