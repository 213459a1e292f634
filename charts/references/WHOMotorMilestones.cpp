/*
 * Compares a child's age with the WHO motor-milestone windows and reports the percentile, or the
 * pair of percentiles, it falls on. GetMMPercentileForAge walks the percentiles upwards and lets
 * TestMMPercentileForAge judge one window at a time until one gives a non-zero answer. A single
 * percentile comes back as it is; a gap between two comes back with the higher in the upper 16
 * bits and the lower in the lower 16.
 */
#include "WHOMotorMilestones.h"

#include "WHOCalculateObj.h"

namespace ngwho {

// The order pairs each entry with a row of kWindows, and the walk in GetMMPercentileForAge needs
// it ascending.
const int kMotorPercentiles[kMotorPercentileCount] = {1, 3, 5, 10, 25, 50, 75, 90, 95, 97, 99};

namespace {

// [percentile row][milestone]: lower / estimate / upper, in months.
constexpr MotorWindow kWindows[kMotorPercentileCount][kMotorMilestoneCount] = {
    {{3.7, 3.8, 3.9}, {4.7, 4.8, 5.0}, {5.0, 5.2, 5.3}, {5.8, 5.9, 6.1}, {6.7, 6.9, 7.1}, {8.0, 8.2, 8.4}},
    {{4.0, 4.1, 4.2}, {5.1, 5.2, 5.4}, {5.7, 5.8, 5.9}, {6.4, 6.6, 6.7}, {7.6, 7.7, 7.9}, {8.8, 9.0, 9.2}},
    {{4.2, 4.3, 4.4}, {5.4, 5.5, 5.6}, {6.0, 6.1, 6.3}, {6.8, 6.9, 7.0}, {8.0, 8.1, 8.3}, {9.2, 9.4, 9.6}},
    {{4.5, 4.6, 4.7}, {5.8, 5.9, 6.0}, {6.5, 6.6, 6.8}, {7.3, 7.4, 7.5}, {8.6, 8.8, 8.9}, {9.9, 10.0, 10.1}},
    {{5.1, 5.2, 5.3}, {6.5, 6.6, 6.7}, {7.3, 7.4, 7.5}, {8.1, 8.2, 8.3}, {9.6, 9.7, 9.9}, {10.8, 11.0, 11.1}},
    {{5.8, 5.9, 6.0}, {7.3, 7.4, 7.5}, {8.2, 8.3, 8.4}, {8.2, 8.3, 8.4}, {10.7, 10.8, 11.0}, {11.9, 12.0, 12.1}},
    {{6.6, 6.7, 6.8}, {8.3, 8.4, 8.5}, {9.2, 9.3, 9.5}, {9.9, 10.0, 10.1}, {11.9, 12.0, 12.2}, {13.0, 13.1, 13.3}},
    {{7.4, 7.5, 7.6}, {9.3, 9.4, 9.6}, {10.3, 10.5, 10.7}, {10.9, 11.0, 11.2}, {13.2, 13.4, 13.6}, {14.2, 14.4, 14.6}},
    {{7.9, 8.0, 8.2}, {9.9, 10.1, 10.3}, {11.1, 11.3, 11.6}, {11.6, 11.8, 12.0}, {14.1, 14.4, 14.7}, {15.0, 15.3, 15.6}},
    {{8.2, 8.4, 8.6}, {10.3, 10.5, 10.7}, {11.7, 12.0, 12.3}, {12.1, 12.4, 12.7}, {14.8, 15.2, 15.5}, {15.7, 16.0, 16.3}},
    {{8.9, 9.2, 9.4}, {11.1, 11.4, 11.7}, {13.0, 13.5, 13.9}, {13.4, 13.7, 14.1}, {16.4, 16.9, 17.4}, {17.1, 17.6, 18.0}},
};

// Row 5 belongs to the 50 in kMotorPercentiles and must move with it.
constexpr int kMedianRow = 5;

} // namespace

const MotorWindow *MotorMilestoneWindow(int percentile, int milestone)
{
    if (milestone < 0 || milestone >= kMotorMilestoneCount)
        return nullptr;
    int row = kMedianRow;
    for (int i = 0; i < kMotorPercentileCount; ++i) {
        if (kMotorPercentiles[i] == percentile)
            row = i;
    }
    return &kWindows[row][milestone];
}

} // namespace ngwho

void CWHOCalculateObj::GetBoxBoundaryForMM(int percentile, int milestone, double &lower,
                                           double &estimate, double &upper) const
{
    const ngwho::MotorWindow *window = ngwho::MotorMilestoneWindow(percentile, milestone);
    // An unknown milestone leaves the three outputs unchanged.
    if (!window)
        return;
    lower = window->lower;
    estimate = window->estimate;
    upper = window->upper;
}

unsigned long CWHOCalculateObj::TestMMPercentileForAge(int percentile, int previous, int milestone,
                                                       double ageMonths)
{
    const ngwho::MotorWindow *window = ngwho::MotorMilestoneWindow(percentile, milestone);
    if (!window)
        return 0;
    // For milestone 0 at 5.5 months, 25 is past (upper 5.3) and 50 is still ahead (lower 5.8), so
    // the result is 50 * 65536 + 25 = 3276825. Below the first window the lower half is 0.
    if (ageMonths < window->lower)
        return static_cast<unsigned long>(percentile) * 65536 + static_cast<unsigned long>(previous);
    if (ageMonths <= window->upper)
        return static_cast<unsigned long>(percentile);
    // The age is past this window: 0 makes the caller try the next percentile.
    return 0;
}

unsigned long CWHOCalculateObj::GetMMPercentileForAge(int milestone, double ageMonths) const
{
    // A negative age is the program's missing age; a milestone out of range has no windows.
    if (!(ageMonths >= 0) || milestone < 0 || milestone >= ngwho::kMotorMilestoneCount)
        return 0;
    int previous = 0;
    for (int percentile : ngwho::kMotorPercentiles) {
        if (const unsigned long band = TestMMPercentileForAge(percentile, previous, milestone, ageMonths))
            return band;
        previous = percentile;
    }
    // Older than the upper bound of the 99 window: both halves are 99, which no gap produces.
    return 99UL * 65536 + 99;
}
