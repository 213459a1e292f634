// The WHO motor-milestone windows of CWHOCalculateObj.
#include "WHOCalculateObj.h"

#include <gtest/gtest.h>

#include <QFile>

#include <string>

namespace {

// Packs the two neighbouring percentiles of an age that lies in a gap: the higher one in the upper
// 16 bits, the lower one below. Between(3, 1) is 3 * 65536 + 1 = 196609.
constexpr unsigned long Between(unsigned long high, unsigned long low)
{
    return high * 65536 + low;
}

// The values 0 to 5 are the milestone numbers the calculator takes, so the order must not change.
enum { Sitting, StandingAssisted, Crawling, WalkingAssisted, StandingAlone, WalkingAlone };

struct BandCase
{
    const char *name;
    int milestone;
    double age;
    // A plain percentile for an age inside a window, a Between value for an age outside the
    // windows, or 0 for no result.
    unsigned long expected;
};

class MotorBands : public ::testing::TestWithParam<BandCase>
{
};

TEST_P(MotorBands, AgeFallsInTheExpectedBand)
{
    // No data path is set: the windows are built into the calculator and need no file.
    CWHOCalculateObj calc;
    EXPECT_EQ(calc.GetMMPercentileForAge(GetParam().milestone, GetParam().age), GetParam().expected);
}

// The windows include both ends, so 3.7 and 3.9 still belong to the 1st. Before the first window
// the lower half is 0, and after the last one both halves are 99. Age 0 is valid and gives
// Between(1, 0), while a slightly negative age gives 0.
INSTANTIATE_TEST_SUITE_P(
    Windows, MotorBands,
    ::testing::Values(
        BandCase{"sitting_3_8_in_1st", Sitting, 3.8, 1},
        BandCase{"sitting_3_6_before_1st", Sitting, 3.6, Between(1, 0)},
        BandCase{"sitting_3_95_between_1st_and_3rd", Sitting, 3.95, Between(3, 1)},
        BandCase{"sitting_lower_bound_belongs", Sitting, 3.7, 1},
        BandCase{"sitting_upper_bound_belongs", Sitting, 3.9, 1},
        BandCase{"sitting_at_0", Sitting, 0, Between(1, 0)},
        BandCase{"walking_alone_12_in_50th", WalkingAlone, 12.0, 50},
        BandCase{"walking_alone_18_5_after_99th", WalkingAlone, 18.5, Between(99, 99)},
        BandCase{"walking_alone_18_in_99th", WalkingAlone, 18.0, 99},
        BandCase{"standing_assisted_9_between_75th_and_90th", StandingAssisted, 9.0, Between(90, 75)},
        BandCase{"crawling_12_in_97th", Crawling, 12.0, 97},
        BandCase{"standing_alone_11_5_between_50th_and_75th", StandingAlone, 11.5, Between(75, 50)},
        BandCase{"walking_assisted_6_in_1st", WalkingAssisted, 6.0, 1},
        // Overlapping windows: the lower percentile is found first.
        BandCase{"sitting_4_2_in_3rd_before_5th", Sitting, 4.2, 3},
        BandCase{"milestone_6_no_result", 6, 10, 0},
        BandCase{"milestone_minus_1_no_result", -1, 10, 0},
        BandCase{"missing_age_no_result", Sitting, -1 / 30.4375, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MotorWindows, BoxBoundaries)
{
    CWHOCalculateObj calc;
    double lower = 0, estimate = 0, upper = 0;
    calc.GetBoxBoundaryForMM(1, Sitting, lower, estimate, upper);
    EXPECT_EQ(lower, 3.7);
    EXPECT_EQ(estimate, 3.8);
    EXPECT_EQ(upper, 3.9);
    calc.GetBoxBoundaryForMM(99, WalkingAlone, lower, estimate, upper);
    EXPECT_EQ(lower, 17.1);
    EXPECT_EQ(estimate, 17.6);
    EXPECT_EQ(upper, 18.0);

    double l50 = 0, e50 = 0, u50 = 0;
    calc.GetBoxBoundaryForMM(50, StandingAlone, l50, e50, u50);
    // 60 has no window of its own, so the call falls back to the 50th instead of failing.
    calc.GetBoxBoundaryForMM(60, StandingAlone, lower, estimate, upper);
    EXPECT_EQ(lower, l50) << "a percentile not in the table gives the 50th window";
    EXPECT_EQ(estimate, e50);
    EXPECT_EQ(upper, u50);

    // The milestones 6 and -1 lie just outside the range on either side. The call has no return
    // value to test, so outputs still at -7 are the sign that nothing was written.
    lower = estimate = upper = -7;
    calc.GetBoxBoundaryForMM(50, 6, lower, estimate, upper);
    calc.GetBoxBoundaryForMM(50, -1, lower, estimate, upper);
    EXPECT_EQ(lower, -7);
    EXPECT_EQ(estimate, -7);
    EXPECT_EQ(upper, -7);
}

TEST(MotorWindows, WindowsAreOrderedAndEstimatesFallInABand)
{
    CWHOCalculateObj calc;
    const int percentiles[] = {1, 3, 5, 10, 25, 50, 75, 90, 95, 97, 99};
    for (int m = 0; m < 6; ++m) {
        // Starts again for each milestone, because the lower bounds rise only within one
        // milestone.
        double previousLower = 0;
        for (int p : percentiles) {
            double lower = 0, estimate = 0, upper = 0;
            calc.GetBoxBoundaryForMM(p, m, lower, estimate, upper);
            EXPECT_LE(lower, estimate) << m << " " << p;
            EXPECT_LE(estimate, upper) << m << " " << p;
            EXPECT_GE(lower, previousLower) << m << " " << p;
            previousLower = lower;
            // Neighbouring windows may overlap; then the lower percentile takes the age.
            const unsigned long band = calc.GetMMPercentileForAge(m, estimate);
            // This also rules out a gap: a Between value is at least 65536 and so above any
            // percentile. The next line rules out 0, the "no result" value.
            EXPECT_LE(band, static_cast<unsigned long>(p)) << m << " " << p;
            EXPECT_GT(band, 0u);
        }
    }
}

// The WHO study's 1st and 99th percentile estimates.
TEST(MotorWindows, FirstAndNinetyNinthAgreeWithTheWhoStudy)
{
    QFile f(QStringLiteral(NG_TEST_SOURCE_DIR "../shared/validation/who_motor_milestones.csv"));
    if (!f.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "validation vectors not present";
    const QList<QByteArray> lines = f.readAll().trimmed().split('\n');
    // A heading line and one line for each of the six milestones, in the order of their numbers;
    // hence the m + 1 below.
    ASSERT_EQ(lines.size(), 7);
    CWHOCalculateObj calc;
    for (int m = 0; m < 6; ++m) {
        const QList<QByteArray> fields = lines[m + 1].trimmed().split(',');
        ASSERT_EQ(fields.size(), 3);
        double lower = 0, estimate = 0, upper = 0;
        calc.GetBoxBoundaryForMM(1, m, lower, estimate, upper);
        // Field 1 holds the 1st percentile estimate and field 2 the 99th.
        EXPECT_DOUBLE_EQ(estimate, fields[1].toDouble()) << fields[0].constData();
        calc.GetBoxBoundaryForMM(99, m, lower, estimate, upper);
        EXPECT_DOUBLE_EQ(estimate, fields[2].toDouble()) << fields[0].constData();
    }
}

} // namespace
