#include "CalculateObj.h"
#include "ReferenceFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Entry i is i / 1024: every entry and the percentiles built from them are exact in binary.
double SyntheticArea(int i)
{
    return i / 1024.0;
}

class NormalTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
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

INSTANTIATE_TEST_SUITE_P(
    Entries, ZFromPercentileTest,
    ::testing::Values(PCase{"median", 50, 0}, PCase{"equalEntry", 50 + 100 * SyntheticArea(196), 1.96},
                      PCase{"mirrored", 50 - 100 * SyntheticArea(196), -1.96},
                      PCase{"top", 100, 3.49}, PCase{"bottom", 0, -3.49},
                      PCase{"notANumber", NAN, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(NormalTable, MissingFileGivesTheFallbacksAndIsTriedAgain)
{
    reftest::DataFolder folder;
    CalculateObj calc;
    calc.SetDataPath(folder.Path());
    EXPECT_EQ(calc.GetPercentileFromZ(1), 0);
    EXPECT_EQ(calc.GetPercentileFromZ(0), 100);
    EXPECT_EQ(calc.GetPercentileFromZ(-1), 100);
    EXPECT_EQ(calc.GetPercentileFromZ(5), 99.99);
    EXPECT_NEAR(calc.GetPercentileFromZ(-5), 0.01, 1e-12);
    EXPECT_EQ(calc.GetZscorFromPercentile(97), 0);
    EXPECT_EQ(calc.GetZscorFromPercentile(3), 0);

    ASSERT_TRUE(folder.Write("ndtable.txt", reftest::NormalTableText(SyntheticArea)));
    EXPECT_DOUBLE_EQ(calc.GetPercentileFromZ(1), 100 * (SyntheticArea(100) + 0.5));
    // Once loaded the table stays.
    ASSERT_TRUE(folder.Write("ndtable.txt", reftest::NormalTableText([](int) { return 0.0; })));
    EXPECT_DOUBLE_EQ(calc.GetPercentileFromZ(1), 100 * (SyntheticArea(100) + 0.5));
}

TEST(NormalTable, ShortTableIsNotReadPastItsEnd)
{
    reftest::DataFolder folder;
    // Two lines: 20 entries, a trailing comma adding nothing, a short line skipped.
    ASSERT_TRUE(folder.Write("ndtable.txt", "0.0,0,0.1,0.2,0.3,0.4,0.5,0.6,0.7,0.8,0.9\r\n\r\n"
                                            "0.1,1,1.1,1.2,1.3,1.4,1.5,1.6,1.7,1.8,1.9,\r\n"));
    CalculateObj calc;
    calc.SetDataPath(folder.Path() + "//"); // a doubled separator is accepted
    EXPECT_NEAR(calc.GetPercentileFromZ(0.19), 100 * (1.9 + 0.5), 1e-9);
    EXPECT_NEAR(calc.GetPercentileFromZ(2.5), 100 * (1.9 + 0.5), 1e-9);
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
        EXPECT_NEAR(calc.GetZscorFromPercentile(calc.GetPercentileFromZ(z)), z, 0.0101) << z;
        EXPECT_NEAR(calc.GetPercentileFromZ(z), 50 * std::erfc(-z / std::sqrt(2.0)), 0.25) << z;
    }
    reftest::DecimalCommaLocale locale;
    if (locale.Active()) {
        CalculateObj other;
        other.SetDataPath(data);
        EXPECT_EQ(other.GetPercentileFromZ(1.96), calc.GetPercentileFromZ(1.96));
    }
}

} // namespace
