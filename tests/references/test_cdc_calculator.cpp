/*
 * Checks the z-scores and percentiles CalculateObj takes from CDC LMS tables. Fixture tables with
 * a different median curve for each file are written to a temporary folder, and the tests work out
 * the expected median themselves, so a wrong table, row or sex shows up as a wrong z. Query and
 * Percentile map one enum to the calculator's methods, which lets the same parameterized tests
 * cover the five measures. The remaining tests write their own tables to cover L = 0, missing or
 * damaged rows, files that change between queries, line ends, locale and copied calculators.
 */
#include "CalculateObj.h"
#include "ReferenceFixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <map>
#include <string>
#include <thread>

namespace {

// Selects the measure in Query and Percentile, so a case can name it as plain data.
enum Member { kWeightForAge, kHeightForAge, kBMIForAge, kHCForAge, kWeightForHeight };

// Each fixture table has a median curve of its own, bent so that interpolating between other
// rows than the right ones gives another median: M = base + x^2 / 100 (+5 for girls).
const std::map<std::string, double> kBase = {
    {"wtageinf", 3},   {"wtage", 30},  {"lenageinf", 50}, {"statage", 90},
    {"bmiage", 14},    {"hcageinf", 35}, {"wtleninf", 2}, {"wtstat", 8},
};

// For example wtageinf for boys is 3.9025 at 9.5 months and 4.1025 at 10.5. An unknown stem makes
// at() throw.
double FixtureM(const std::string &stem, double x, int sex)
{
    return kBase.at(stem) + x * x / 100 + (sex == 2 ? 5 : 0);
}

// The range of keys CdcKeys builds for a file. A last key such as 35.5 ends on a half row; 36 or
// 240 adds a whole-number row after the last half one.
struct TableSpan
{
    const char *stem;
    double first;
    double last;
};

// The infant and child tables overlap, as wtageinf and wtage do from 24 to 36, so in that range a
// result tells which of the two was read.
const TableSpan kSpans[] = {
    {"wtageinf", 0, 36}, {"wtage", 24, 240},   {"lenageinf", 0, 35.5}, {"statage", 24, 240},
    {"bmiage", 24, 240}, {"hcageinf", 0, 36}, {"wtleninf", 45, 103.5}, {"wtstat", 77, 121.5},
};

// Returns void because ASSERT_TRUE can be used only in void functions.
void WriteFixtureTables(const reftest::DataFolder &folder)
{
    for (const TableSpan &span : kSpans) {
        const std::string stem = span.stem;
        ASSERT_TRUE(folder.WriteCdc(QString::fromStdString(stem),
                                    reftest::CdcRows(span.first, span.last, [&](double x, int sex) {
                                        // L and S are the same everywhere, so a wrong row can show
                                        // only through its median.
                                        return reftest::CdcRow{x, sex, FixtureM(stem, x, sex), 0.5, 0.1};
                                    })));
    }
    // Areas from 0 to z = i / 100; needed for the percentiles, not for the z-scores.
    ASSERT_TRUE(folder.Write("ndtable.txt", reftest::NormalTableText([](int i) {
        return 0.5 * std::erf(i / 100.0 / std::sqrt(2.0));
    })));
}

// Passes on the calculator's return value, 1 for a result and 0 for none, and lets it write z. The
// length is used by weight-for-height alone.
int Query(const CalculateObj &calc, Member member, double &z, double value, double age,
          double length, int sex)
{
    switch (member) {
    case kWeightForAge: return calc.GetWeightZcodeForAge(z, value, age, sex);
    case kHeightForAge: return calc.GetHeightZcodeForAge(z, value, age, sex);
    case kBMIForAge: return calc.GetBMIZcodeForAge(z, value, age, sex);
    case kHCForAge: return calc.GetHCZcodeForAge(z, value, age, sex);
    case kWeightForHeight: return calc.GetWeightZcodeForHeight(z, value, length, age, sex);
    }
    // Reached only for a value outside the enum, and reads as no result.
    return 0;
}

// Counterpart of Query for the percentile methods, where -1 stands for no result.
double Percentile(const CalculateObj &calc, Member member, double value, double age,
                  double length, int sex)
{
    switch (member) {
    case kWeightForAge: return calc.GetWeightPercentileForAge(value, age, sex);
    case kHeightForAge: return calc.GetHeightPercentileForAge(value, age, sex);
    case kBMIForAge: return calc.GetBMIPercentileForAge(value, age, sex);
    case kHCForAge: return calc.GetHCPercentileForAge(value, age, sex);
    case kWeightForHeight: return calc.GetWeightPercentileForHeight(value, length, age, sex);
    }
    return -1;
}

class CdcFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteFixtureTables(folder);
        // The trailing slash is deliberate variety: other tests pass the folder without one, and
        // both forms must find the files.
        calc.SetDataPath(folder.Path() + "/");
    }
    // Must stay before calc, so that the folder still exists for as long as the calculator does.
    reftest::DataFolder folder;
    CalculateObj calc;
};

// Row choice: the query must use exactly the rows x0 and x1 of the named table.
struct RowCase
{
    const char *name;
    Member member;
    // In months. For weight-for-height it is not the table key but decides between the length and
    // the stature table.
    double age;
    double length; // weight-for-height only
    int sex;
    const char *stem;
    double x0;
    double x1; // equal to x0 for an exact row
};

// Joins the fixture with the parameter interface, so every case gets freshly written tables and a
// new calculator.
class CdcRowChoiceTest : public CdcFixture, public ::testing::WithParamInterface<RowCase>
{
};

// Rebuilds the median from the two named rows and expects z 0 for it. For weightBelowHalf, age
// 10.2 lies 0.7 of the way from 9.5 to 10.5, so the median is 3.9025 + 0.7 * 0.2 = 4.0425. The
// curve itself is 4.0404 there, so the check also tells interpolation from a direct reading.
TEST_P(CdcRowChoiceTest, MedianOfTheNamedRowsGivesZeroZ)
{
    const RowCase &c = GetParam();
    const double x = c.member == kWeightForHeight ? c.length : c.age;
    // Any sex other than 1 is expected to read the rows of sex 2.
    const int tableSex = c.sex == 1 ? 1 : 2;
    const double m0 = FixtureM(c.stem, c.x0, tableSex);
    const double m1 = FixtureM(c.stem, c.x1, tableSex);
    // An exact row is taken as it is; the interpolation would divide by zero there.
    const double median = c.x0 == c.x1 ? m0 : m0 + (x - c.x0) / (c.x1 - c.x0) * (m1 - m0);
    // A start value far from 0, so a call that returned 1 without setting z would fail the next
    // check.
    double z = 99;
    ASSERT_EQ(Query(calc, c.member, z, median, c.age, c.length, c.sex), 1);
    EXPECT_NEAR(z, 0, 1e-12);
    // The result is an LMS z-score with L 0.5 and S 0.1.
    ASSERT_EQ(Query(calc, c.member, z, median * std::pow(1 + 0.5 * 0.1 * 1.5, 2), c.age,
                    c.length, c.sex),
              1);
    // The value above inverts the LMS formula: 1.075 squared is 1.155625 times the median, and
    // (sqrt(1.155625) - 1) / 0.05 is 1.5 again.
    EXPECT_NEAR(z, 1.5, 1e-9);
    EXPECT_NEAR(Percentile(calc, c.member, median, c.age, c.length, c.sex), 50, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CdcRowChoiceTest,
    ::testing::Values(
        RowCase{"weightFirstRow", kWeightForAge, 0, 0, 1, "wtageinf", 0, 0},
        RowCase{"weightNearBirth", kWeightForAge, 0.3, 0, 1, "wtageinf", 0, 0.5},
        RowCase{"weightBelowHalf", kWeightForAge, 10.2, 0, 1, "wtageinf", 9.5, 10.5},
        RowCase{"weightAboveHalf", kWeightForAge, 10.7, 0, 2, "wtageinf", 10.5, 11.5},
        RowCase{"weightInfantAt24_4", kWeightForAge, 24.4, 0, 1, "wtageinf", 23.5, 24.5},
        RowCase{"weightChildAt24_5", kWeightForAge, 24.5, 0, 1, "wtage", 24.5, 24.5},
        RowCase{"weightChild", kWeightForAge, 120.2, 0, 2, "wtage", 119.5, 120.5},
        RowCase{"weightNear240", kWeightForAge, 239.7, 0, 1, "wtage", 239.5, 240},
        RowCase{"weightAt240", kWeightForAge, 240, 0, 2, "wtage", 240, 240},
        RowCase{"lengthInfant", kHeightForAge, 12, 0, 1, "lenageinf", 11.5, 12.5},
        RowCase{"lengthAt24", kHeightForAge, 24, 0, 2, "lenageinf", 23.5, 24.5},
        RowCase{"statureAt24_5", kHeightForAge, 24.5, 0, 1, "statage", 24.5, 24.5},
        RowCase{"stature", kHeightForAge, 150.9, 0, 2, "statage", 150.5, 151.5},
        RowCase{"bmiFirstRow", kBMIForAge, 24, 0, 1, "bmiage", 24, 24},
        RowCase{"bmiAt24_2", kBMIForAge, 24.2, 0, 1, "bmiage", 24, 24.5},
        RowCase{"bmi", kBMIForAge, 30.1, 0, 2, "bmiage", 29.5, 30.5},
        RowCase{"bmiNear240", kBMIForAge, 239.9, 0, 1, "bmiage", 239.5, 240},
        RowCase{"headNearBirth", kHCForAge, 0.2, 0, 2, "hcageinf", 0, 0.5},
        RowCase{"headNear36", kHCForAge, 35.8, 0, 1, "hcageinf", 35.5, 36},
        RowCase{"headAt36", kHCForAge, 36, 0, 2, "hcageinf", 36, 36},
        RowCase{"weightForLength45_2", kWeightForHeight, 24, 45.2, 1, "wtleninf", 45, 45.5},
        RowCase{"weightForLength", kWeightForHeight, 6, 60.7, 2, "wtleninf", 60.5, 61.5},
        RowCase{"weightForLengthLastRow", kWeightForHeight, 0, 103.5, 1, "wtleninf", 103.5, 103.5},
        RowCase{"weightForStature77_3", kWeightForHeight, 24.1, 77.3, 1, "wtstat", 77, 77.5},
        RowCase{"weightForStature", kWeightForHeight, 100, 100, 2, "wtstat", 99.5, 100.5},
        RowCase{"sexZeroIsGirl", kWeightForAge, 10.2, 0, 0, "wtageinf", 9.5, 10.5},
        RowCase{"sexThreeIsGirl", kHeightForAge, 150.9, 0, 3, "statage", 150.5, 151.5}),
    [](const auto &info) { return std::string(info.param.name); });

// Queries that give no result: 0 with z untouched, and -1 from the percentile member.
struct RejectCase
{
    // Shown as the test's name by the generator at the end of the list, so it must be unique and
    // made of letters, digits or underscores.
    const char *name;
    Member member;
    double value;
    double age;
    double length;
};

class CdcRejectTest : public CdcFixture, public ::testing::WithParamInterface<RejectCase>
{
};

// Asks for a boy's z-score and a girl's percentile, so both sexes and both kinds of method are
// covered by one case.
TEST_P(CdcRejectTest, GivesNoResult)
{
    const RejectCase &c = GetParam();
    // A marker value: the calculator must leave z alone when it returns 0, and a caller may rely
    // on that.
    double z = 42;
    EXPECT_EQ(Query(calc, c.member, z, c.value, c.age, c.length, 1), 0);
    EXPECT_EQ(z, 42);
    EXPECT_EQ(Percentile(calc, c.member, c.value, c.age, c.length, 2), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, CdcRejectTest,
    ::testing::Values(RejectCase{"weightPast240", kWeightForAge, 60, 240.1, 0},
                      RejectCase{"weightNegativeAge", kWeightForAge, 3, -1, 0},
                      RejectCase{"weightJustBelowZeroAge", kWeightForAge, 3, -0.01, 0},
                      RejectCase{"weightZero", kWeightForAge, 0, 12, 0},
                      RejectCase{"weightNegative", kWeightForAge, -4, 12, 0},
                      RejectCase{"weightNotANumber", kWeightForAge, NAN, 12, 0},
                      RejectCase{"ageNotANumber", kWeightForAge, 10, NAN, 0},
                      RejectCase{"weightInfinite", kWeightForAge, INFINITY, 12, 0},
                      RejectCase{"heightPast240", kHeightForAge, 170, 240.1, 0},
                      RejectCase{"heightNegativeAge", kHeightForAge, 50, -1, 0},
                      RejectCase{"heightZero", kHeightForAge, 0, 12, 0},
                      RejectCase{"bmiBefore24", kBMIForAge, 16, 23.9, 0},
                      RejectCase{"bmiPast240", kBMIForAge, 16, 240.1, 0},
                      RejectCase{"bmiZero", kBMIForAge, 0, 100, 0},
                      RejectCase{"headPast36", kHCForAge, 48, 36.2, 0},
                      RejectCase{"headNegativeAge", kHCForAge, 35, -1, 0},
                      RejectCase{"headZero", kHCForAge, 0, 6, 0},
                      RejectCase{"wflPast240", kWeightForHeight, 20, 240.1, 110},
                      RejectCase{"wflNegativeAge", kWeightForHeight, 5, -1, 60},
                      RejectCase{"wflShort", kWeightForHeight, 3, 24, 44.9},
                      RejectCase{"wflLong", kWeightForHeight, 17, 24, 103.6},
                      RejectCase{"wfsShort", kWeightForHeight, 10, 24.1, 76.9},
                      RejectCase{"wfsLong", kWeightForHeight, 25, 30, 121.6},
                      RejectCase{"wflZeroWeight", kWeightForHeight, 0, 12, 70},
                      RejectCase{"wfsNegativeWeight", kWeightForHeight, -3, 48, 100},
                      RejectCase{"wflLengthNotANumber", kWeightForHeight, 8, 12, NAN}),
    [](const auto &info) { return std::string(info.param.name); });

// The power form of LMS divides by L, so L = 0 needs z = ln(value / M) / S instead.
TEST(CdcCalculator, LogFormWhereLIsZero)
{
    reftest::DataFolder folder;
    // L runs from -0.5 at 9.5 months to 0.5 at 10.5: it is exactly 0 at 10 months.
    ASSERT_TRUE(folder.WriteCdc("hcageinf", reftest::CdcRows(0, 36, [](double x, int sex) {
        // At 10 months the neighbouring rows have medians 49.5 and 50.5 and L -0.5 and 0.5, which
        // interpolate to M 50 and L 0. A weighting that is not exactly half would miss the log
        // form.
        return reftest::CdcRow{x, sex, 40 + x, x - 10, 0.04};
    })));
    CalculateObj calc;
    calc.SetDataPath(folder.Path());
    double z = 0;
    ASSERT_EQ(calc.GetHCZcodeForAge(z, 50 * std::exp(0.04 * 1.25), 10, 1), 1);
    EXPECT_NEAR(z, 1.25, 1e-12);
    // An exact row with L = 0.
    ASSERT_EQ(calc.GetHCZcodeForAge(z, 50.5 * std::exp(-0.04 * 2), 10.5, 2), 1);
    // At 10.5 months the row has M 50.5 and L 0.5, so the power form is expected: about -1.96,
    // where the log form would give -2.
    EXPECT_NEAR(z, ((std::pow(std::exp(-0.08), 0.5) - 1) / (0.5 * 0.04)), 1e-12);
}

// Absent rows take away only the queries that need them; the rest of the table stays usable.
TEST(CdcCalculator, MissingRowsGiveNoResult)
{
    reftest::DataFolder folder;
    // Boys only.
    std::vector<reftest::CdcRow> rows;
    for (double x : reftest::CdcKeys(0, 36))
        rows.push_back({x, 1, 10, 1, 0.1});
    ASSERT_TRUE(folder.WriteCdc("wtageinf", rows));
    CalculateObj calc;
    calc.SetDataPath(folder.Path());
    double z = 7;
    EXPECT_EQ(calc.GetWeightZcodeForAge(z, 10, 6, 1), 1);
    // The value equals the median of 10, so z is exactly 0 and the old 7 must have been
    // overwritten.
    EXPECT_EQ(z, 0);
    z = 7;
    EXPECT_EQ(calc.GetWeightZcodeForAge(z, 10, 6, 2), 0); // no girls' rows
    EXPECT_EQ(z, 7);
    // One of the two bracketing rows missing.
    rows.erase(rows.begin() + 5); // the 4.5-month row
    // The shorter file must be noticed by the same calculator. Age 4.2 needs the rows 3.5 and 4.5
    // and fails; 3.2 needs 2.5 and 3.5 and still works.
    ASSERT_TRUE(folder.WriteCdc("wtageinf", rows));
    EXPECT_EQ(calc.GetWeightZcodeForAge(z, 10, 4.2, 1), 0);
    EXPECT_EQ(calc.GetWeightZcodeForAge(z, 10, 3.2, 1), 1);
    // Missing rows are no damage.
    EXPECT_TRUE(calc.GetTableErrorFile().isEmpty());
}

// One damaged row makes the whole table unusable, as if it were missing: a median child
// must not get z = 3.80 or -0.34 from an M read as 0 or an S of 0.
struct DamagedRow
{
    const char *name;
    int row;         // the line to change (0-based)
    int field;       // 0 x, 1 sex, 2 M, 3 L, 4 S; -1 cuts the line after its M
    // Replaces the chosen field; not used when field is -1.
    const char *text;
};

class DamagedCdcTable : public ::testing::TestWithParam<DamagedRow>
{
};

// Writes a good table with one line changed, then queries both sexes at 20 months, away from the
// change.
TEST_P(DamagedCdcTable, GivesNoResultAndNamesTheFile)
{
    const DamagedRow &c = GetParam();
    // Gives 38 lines for boys, 0 to 37, followed by 38 for girls. Row 40 is therefore a girls'
    // line, and the others used in the cases are boys' lines.
    const auto rows = reftest::CdcRows(0, 36, [](double x, int sex) { return reftest::CdcRow{x, sex, 10, 1, 0.1}; });
    // The text ends with a newline, so the split leaves an empty last item and the later join
    // restores that newline.
    QList<QByteArray> lines = reftest::CdcText(rows).split('\n');
    QList<QByteArray> fields = lines[c.row].split(',');
    if (c.field < 0)
        fields = fields.mid(0, 3);
    else
        fields[c.field] = c.text;
    lines[c.row] = fields.join(',');
    reftest::DataFolder folder;
    ASSERT_TRUE(folder.Write("wtageinf.txt", lines.join('\n')));
    CalculateObj calc;
    calc.SetDataPath(folder.Path());
    double z = 7;
    // Far from the damaged row too.
    EXPECT_EQ(calc.GetWeightZcodeForAge(z, 10, 20, 1), 0);
    // The damage is in the rows of one sex, yet the other sex must get no result either.
    EXPECT_EQ(calc.GetWeightZcodeForAge(z, 10, 20, 2), 0);
    EXPECT_EQ(z, 7);
    EXPECT_EQ(calc.GetWeightPercentileForAge(10, 20, 1), -1);
    // The error names the file with its folder, so only the end of the path can be compared.
    EXPECT_TRUE(calc.GetTableErrorFile().endsWith(QStringLiteral("/wtageinf.txt")));
    EXPECT_FALSE(calc.GetTableErrorString().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DamagedCdcTable,
    ::testing::Values(DamagedRow{"mIsNoNumber", 4, 2, "abc"}, DamagedRow{"lIsNoNumber", 4, 3, "abc"},
                      DamagedRow{"sIsNoNumber", 40, 4, "x0.1"}, DamagedRow{"sexIsNoNumber", 3, 1, "m"},
                      DamagedRow{"keyIsNoNumber", 3, 0, ""}, DamagedRow{"sIsZero", 4, 4, "0"},
                      DamagedRow{"mIsZero", 4, 2, "0"}, DamagedRow{"sIsNegative", 4, 4, "-0.1"},
                      DamagedRow{"keyOutOfOrder", 6, 0, "2.5"}, DamagedRow{"keyRepeated", 6, 0, "4.5"},
                      DamagedRow{"lineCutShort", 10, -1, ""}),
    [](const auto &info) { return std::string(info.param.name); });

// One calculator is used throughout, so each step depends on what it kept from the step before. A
// failed lookup must not be remembered, and a table in memory must not outlive a change to its
// file.
TEST(CdcCalculator, MissingFileIsTriedAgainAndChangedFileIsReadAgain)
{
    reftest::DataFolder folder;
    CalculateObj calc;
    double z = 5;
    EXPECT_EQ(calc.GetWeightZcodeForAge(z, 10, 6, 1), 0); // no data folder yet
    calc.SetDataPath(folder.Path());
    EXPECT_EQ(calc.GetWeightZcodeForAge(z, 10, 6, 1), 0); // no file
    auto rows = [](double m) {
        return reftest::CdcRows(0, 36, [m](double x, int sex) {
            return reftest::CdcRow{x, sex, m, 1, 0.1};
        });
    };
    ASSERT_TRUE(folder.WriteCdc("wtageinf", rows(10)));
    ASSERT_EQ(calc.GetWeightZcodeForAge(z, 10, 6, 1), 1);
    EXPECT_NEAR(z, 0, 1e-12);

    // Another size.
    ASSERT_TRUE(folder.WriteCdc("wtageinf", rows(12.5)));
    // The medians grow from "10" to "12.5" in the text, so the file size differs. With the old
    // table this weight would give z = 2.5.
    ASSERT_EQ(calc.GetWeightZcodeForAge(z, 12.5, 6, 1), 1);
    EXPECT_NEAR(z, 0, 1e-12);

    // The same size, another modification time.
    ASSERT_TRUE(folder.WriteCdc("wtageinf", rows(11.5)));
    // 11.5 takes as many characters as 12.5, so the size stays the same and only the time can show
    // the change. It is set an hour back because two quick writes may get the same time stamp; an
    // older time must count as a change too. The old median would give z = -0.8.
    QFile file(folder.File("wtageinf.txt"));
    // setFileTime works only on an open file.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
    file.close();
    ASSERT_EQ(calc.GetWeightZcodeForAge(z, 11.5, 6, 1), 1);
    EXPECT_NEAR(z, 0, 1e-12);

    // Gone again: no result, not the table kept in memory.
    ASSERT_TRUE(QFile::remove(folder.File("wtageinf.txt")));
    EXPECT_EQ(calc.GetWeightZcodeForAge(z, 11.5, 6, 1), 0);
}

TEST(CdcCalculator, LineEndsAndALocaleWithDecimalCommasChangeNothing)
{
    reftest::DataFolder lf, crlf, cr;
    // x / 3 and x / 1000 give long decimals, so a difference in how the digits are read would show
    // in z.
    const auto rows = reftest::CdcRows(24, 240, [](double x, int sex) {
        return reftest::CdcRow{x, sex, 100 + x / 3, -0.25 + x / 1000, 0.045};
    });
    ASSERT_TRUE(lf.Write("statage.txt", reftest::CdcText(rows, "\n")));
    ASSERT_TRUE(crlf.Write("statage.txt", reftest::CdcText(rows, "\r\n")));
    ASSERT_TRUE(cr.Write("statage.txt", reftest::CdcText(rows, "\r")));
    CalculateObj a, b, c;
    a.SetDataPath(lf.Path());
    // A trailing backslash in the folder path must be accepted as well.
    b.SetDataPath(crlf.Path() + "\\");
    c.SetDataPath(cr.Path());
    double za = 0, zb = 0, zc = 0;
    ASSERT_EQ(a.GetHeightZcodeForAge(za, 140.3, 100.2, 2), 1);
    ASSERT_EQ(b.GetHeightZcodeForAge(zb, 140.3, 100.2, 2), 1);
    ASSERT_EQ(c.GetHeightZcodeForAge(zc, 140.3, 100.2, 2), 1);
    // Exact equality is meant: the same digits must be read to the same doubles whatever ends the
    // line.
    EXPECT_EQ(za, zb);
    EXPECT_EQ(za, zc);

    // Set after the files are written, so only reading is affected, and put back when the test
    // ends. A reader that followed the locale could stop at the point and take 0.045 as 0.
    reftest::DecimalCommaLocale locale;
    if (!locale.Active())
        GTEST_SKIP() << "no decimal-comma locale installed";
    // A new calculator, because the earlier ones may answer from tables read before the locale
    // changed.
    CalculateObj d;
    d.SetDataPath(lf.Path());
    double zd = 0;
    ASSERT_EQ(d.GetHeightZcodeForAge(zd, 140.3, 100.2, 2), 1);
    EXPECT_EQ(zd, za);
}

// Covers copy construction and assignment, both from a calculator that has already read a table.
// The z is far from 0, as the median here is about 50, so equal results are not just two untouched
// zeros.
TEST(CdcCalculator, CopiesReadTheSameTables)
{
    reftest::DataFolder folder;
    WriteFixtureTables(folder);
    CalculateObj calc;
    calc.SetDataPath(folder.Path());
    double z1 = 0, z2 = 0;
    ASSERT_EQ(calc.GetBMIZcodeForAge(z1, 17, 60, 1), 1);
    CalculateObj copy = calc;
    ASSERT_EQ(copy.GetBMIZcodeForAge(z2, 17, 60, 1), 1);
    EXPECT_EQ(z1, z2);
    CalculateObj assigned;
    assigned = calc;
    ASSERT_EQ(assigned.GetBMIZcodeForAge(z2, 17, 60, 1), 1);
    EXPECT_EQ(z1, z2);
}

// Each kind of unusable file must end in a plain no result. z is checked once at the end: it must
// keep its 3 through all the failed queries.
TEST(CdcCalculator, EmptyJunkOrUnreadableTablesGiveNoResult)
{
    reftest::DataFolder folder;
    CalculateObj calc;
    calc.SetDataPath(folder.Path());
    double z = 3;
    ASSERT_TRUE(folder.Write("wtageinf.txt", ""));
    EXPECT_EQ(calc.GetWeightZcodeForAge(z, 10, 6, 1), 0);
    // Looks like a header line followed by text; neither line holds a row of numbers.
    ASSERT_TRUE(folder.Write("wtageinf.txt", "Sex,Agemos,L,M,S\r\nnot a table at all\r\n"));
    EXPECT_EQ(calc.GetWeightZcodeForAge(z, 10, 6, 1), 0);
    // The name exists but cannot be read as a file, so a test for existence alone would not be
    // enough.
    ASSERT_TRUE(QDir(folder.Path()).mkdir("statage.txt")); // a folder where the file belongs
    EXPECT_EQ(calc.GetHeightZcodeForAge(z, 140, 120, 1), 0);
    EXPECT_EQ(calc.GetHeightPercentileForAge(140, 120, 1), -1);
    EXPECT_EQ(z, 3);
}

} // namespace
