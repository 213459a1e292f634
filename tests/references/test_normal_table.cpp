/*
 * Checks how the CDC calculator converts between z-scores and percentiles with the areas it reads
 * from ndtable.txt. Most tests write a table of their own into a temporary folder, so the expected
 * numbers follow from known entries. The table is read at the first query that needs it and then
 * kept. As long as it is absent or damaged, percentiles come back as -1 and z-scores as NAN, the
 * file and the reason are noted, and a later query tries again.
 */
#include "CalculateObj.h"
#include "ReferenceFixtures.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>
#include <functional>
#include <string>

namespace {

// Entry i is i / 1024: every entry and the percentiles built from them are exact in binary.
double SyntheticArea(int i)
{
    // The areas rise and stay below one half (349 / 1024 is about 0.341), so the table is
    // accepted. They differ clearly from the true normal areas, so a match shows that the file was
    // used.
    return i / 1024.0;
}

class NormalTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Written before the first query, since that is when the table is read.
        ASSERT_TRUE(folder.Write("ndtable.txt", reftest::NormalTableText(SyntheticArea)));
        calc.SetDataPath(folder.Path());
    }
    reftest::DataFolder folder;
    CalculateObj calc;
};

struct ZCase
{
    const char *name;
    double z;
    double expected;
};

class PercentileFromZTest : public NormalTableTest, public ::testing::WithParamInterface<ZCase>
{
};

TEST_P(PercentileFromZTest, RoundsToTheTableEntry)
{
    EXPECT_NEAR(calc.GetPercentileFromZ(GetParam().z), GetParam().expected, 1e-9);
}

// Entry i stands for z = i / 100, so 1.96 reads entry 196 and gives 100 * (196 / 1024 + 0.5) =
// 69.140625; -1.96 gives the rest to 100. 0.125 falls halfway between two entries and takes the
// lower, 12, while 0.126 takes 13. Past the last entry, 3.49, the answer is fixed at 99.99 or
// 0.01.
INSTANTIATE_TEST_SUITE_P(
    Entries, PercentileFromZTest,
    ::testing::Values(
        ZCase{"zero", 0, 50}, ZCase{"positive", 1.96, 100 * (SyntheticArea(196) + 0.5)},
        ZCase{"negative", -1.96, 100 - 100 * (SyntheticArea(196) + 0.5)},
        ZCase{"exactHalfStaysLow", 0.125, 100 * (SyntheticArea(12) + 0.5)},
        ZCase{"aboveHalfMovesUp", 0.126, 100 * (SyntheticArea(13) + 0.5)},
        ZCase{"lastEntry", 3.49, 100 * (SyntheticArea(349) + 0.5)},
        ZCase{"beyondTheTable", 3.491, 99.99}, ZCase{"farBelow", -4, 0.01},
        ZCase{"infinite", INFINITY, 99.99}),
    [](const auto &info) { return std::string(info.param.name); });

struct PCase
{
    const char *name;
    double p;
    double expected;
};

class ZFromPercentileTest : public NormalTableTest, public ::testing::WithParamInterface<PCase>
{
};

TEST_P(ZFromPercentileTest, SearchesTheTable)
{
    EXPECT_NEAR(calc.GetZscorFromPercentile(GetParam().p), GetParam().expected, 1e-12);
}

// The inverse of the cases above: 69.140625 finds entry 196 and gives 1.96. This table ends near
// the 84th percentile, so 100 and 0 stop at its last entry, 3.49 and -3.49. With a table loaded
// NAN gives 0, whereas a missing table gives NAN.
INSTANTIATE_TEST_SUITE_P(
    Entries, ZFromPercentileTest,
    ::testing::Values(PCase{"median", 50, 0}, PCase{"equalEntry", 50 + 100 * SyntheticArea(196), 1.96},
                      PCase{"mirrored", 50 - 100 * SyntheticArea(196), -1.96},
                      PCase{"top", 100, 3.49}, PCase{"bottom", 0, -3.49},
                      PCase{"notANumber", NAN, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// No usable table gives no percentile at all (not 0 or 100, which downstream would show and
// classify), and the calculator notes the file and why; the file is tried again later.
TEST(NormalTable, MissingFileGivesNoResultAndIsTriedAgain)
{
    reftest::DataFolder folder;
    CalculateObj calc;
    calc.SetDataPath(folder.Path());
    // 5 and -5 lie beyond the table and would normally get the fixed 99.99 and 0.01. Without a
    // table they must give -1 too.
    for (double z : {1.0, 0.0, -1.0, 5.0, -5.0})
        EXPECT_EQ(calc.GetPercentileFromZ(z), -1) << z;
    EXPECT_TRUE(std::isnan(calc.GetZscorFromPercentile(97)));
    EXPECT_TRUE(std::isnan(calc.GetZscorFromPercentile(3)));
    EXPECT_EQ(calc.GetTableErrorFile(), QDir::cleanPath(folder.File("ndtable.txt")));
    EXPECT_FALSE(calc.GetTableErrorString().isEmpty());

    // Clears the note of the failed reads, so the empty file name checked below shows that the
    // good read adds no new one.
    calc.ClearTableError();
    ASSERT_TRUE(folder.Write("ndtable.txt", reftest::NormalTableText(SyntheticArea)));
    EXPECT_DOUBLE_EQ(calc.GetPercentileFromZ(1), 100 * (SyntheticArea(100) + 0.5));
    EXPECT_TRUE(calc.GetTableErrorFile().isEmpty());
    // Once loaded the table stays.
    ASSERT_TRUE(folder.Write("ndtable.txt", reftest::NormalTableText([](int) { return 0.0; })));
    EXPECT_DOUBLE_EQ(calc.GetPercentileFromZ(1), 100 * (SyntheticArea(100) + 0.5));
}

struct DamagedCase
{
    const char *name;
    std::function<QByteArray()> text;
};

QByteArray WithField(int index, const QByteArray &field)
{
    // Puts a marker at one index and then swaps it for the given text. The synthetic areas are
    // never negative, so the marker cannot match another entry.
    return reftest::NormalTableText([index, &field](int i) { return i == index ? -7777.0 : SyntheticArea(i); })
        .replace("-7777", field);
}

class DamagedNormalTable : public ::testing::TestWithParam<DamagedCase>
{
};

// A damaged table is treated as a missing one: z = 1 must not read 53.59 or 50.00.
TEST_P(DamagedNormalTable, GivesNoPercentileAndNamesTheFile)
{
    reftest::DataFolder folder;
    ASSERT_TRUE(folder.Write("ndtable.txt", GetParam().text()));
    CalculateObj calc;
    calc.SetDataPath(folder.Path());
    EXPECT_EQ(calc.GetPercentileFromZ(1), -1);
    EXPECT_EQ(calc.GetPercentileFromZ(-4), -1);
    EXPECT_TRUE(std::isnan(calc.GetZscorFromPercentile(84)));
    EXPECT_TRUE(calc.GetTableErrorFile().endsWith(QStringLiteral("/ndtable.txt")));
    EXPECT_FALSE(calc.GetTableErrorString().isEmpty());
    // Repaired, it is read again.
    ASSERT_TRUE(folder.Write("ndtable.txt", reftest::NormalTableText(SyntheticArea)));
    EXPECT_DOUBLE_EQ(calc.GetPercentileFromZ(1), 100 * (SyntheticArea(100) + 0.5));
}

// The cases are chosen to break one rule at a time where they can. 0.75 stands in the last entry,
// 349, so it is too large without making a later entry fall. -0.001 stands in entry 0, so the
// areas still rise. 0.01 in entry 150 lies in the valid range but follows 149 / 1024, about 0.146.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedNormalTable,
    ::testing::Values(
        DamagedCase{"empty", [] { return QByteArray(); }},
        // Two lines of ten: a table cut short.
        DamagedCase{"twentyAreas",
                    [] {
                        return QByteArray("0.0,0,0.1,0.2,0.3,0.4,0.5,0.6,0.7,0.8,0.9\r\n"
                                          "0.1,1,1.1,1.2,1.3,1.4,1.5,1.6,1.7,1.8,1.9,\r\n");
                    }},
        DamagedCase{"cutInTheLastLine", [] { return reftest::NormalTableText(SyntheticArea).chopped(30); }},
        DamagedCase{"fieldIsNoNumber", [] { return WithField(100, "abc"); }},
        DamagedCase{"fieldIsEmpty", [] { return WithField(57, ""); }},
        DamagedCase{"numberWithTrailingText", [] { return WithField(200, "0.19x"); }},
        DamagedCase{"infinite", [] { return WithField(300, "inf"); }},
        DamagedCase{"decreasing", [] { return WithField(150, "0.01"); }},
        DamagedCase{"aboveOneHalf", [] { return WithField(349, "0.75"); }},
        DamagedCase{"negative", [] { return WithField(0, "-0.001"); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(NormalTable, RepeatedAreasOfAFourDecimalTableAreAccepted)
{
    reftest::DataFolder folder;
    // Rounded to four decimals, the last areas repeat (0.4997, 0.4997, 0.4998 ...).
    ASSERT_TRUE(folder.Write("ndtable.txt", reftest::NormalTableText([](int i) {
        // The area between 0 and z under the normal curve. For z = 1 it rounds to 0.3413, which
        // gives 84.13. Equal neighbours must pass, so the check may refuse falling areas only.
        return std::round(10000 * 0.5 * std::erf(i / 100.0 / std::sqrt(2.0))) / 10000;
    })));
    CalculateObj calc;
    calc.SetDataPath(folder.Path());
    EXPECT_NEAR(calc.GetPercentileFromZ(1), 84.13, 1e-9);
    EXPECT_NEAR(calc.GetPercentileFromZ(3.45), 99.97, 1e-9);
    EXPECT_TRUE(calc.GetTableErrorFile().isEmpty());
}

TEST(NormalTable, GeneratedTableGivesTheStandardNormalPercentiles)
{
    const QString data = QStringLiteral(NG_TEST_DATA_DIR "standard/");
    if (!QFile::exists(data + "ndtable.txt"))
        GTEST_SKIP() << "no generated normal table";
    CalculateObj calc;
    calc.SetDataPath(data);
    EXPECT_NEAR(calc.GetPercentileFromZ(0), 50, 1e-9);
    EXPECT_NEAR(calc.GetPercentileFromZ(1.96), 97.5, 0.001);
    EXPECT_NEAR(calc.GetPercentileFromZ(-1.88), 3.0, 0.01);
    EXPECT_NEAR(calc.GetPercentileFromZ(1), 84.13, 0.01);
    for (double z : {-3.4, -2.0, -0.5, 0.3, 1.0, 1.88, 2.5}) {
        // The entries are 0.01 apart, so the way there and back may miss by one entry; the limit
        // leaves a little room for rounding.
        EXPECT_NEAR(calc.GetZscorFromPercentile(calc.GetPercentileFromZ(z)), z, 0.0101) << z;
        // 50 * erfc(-z / sqrt(2)) is the exact normal percentile, calculated without the table.
        EXPECT_NEAR(calc.GetPercentileFromZ(z), 50 * std::erfc(-z / std::sqrt(2.0)), 0.25) << z;
    }
    // The file separates its fields with commas, so its numbers must be read with a decimal point
    // whatever the locale. A new calculator is needed because the first one keeps the table it has
    // loaded.
    reftest::DecimalCommaLocale locale;
    if (locale.Active()) {
        CalculateObj other;
        other.SetDataPath(data);
        EXPECT_EQ(other.GetPercentileFromZ(1.96), calc.GetPercentileFromZ(1.96));
    }
}

} // namespace
