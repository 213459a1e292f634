// The WHO windows of achievement for six gross motor milestones, used by CWHOCalculateObj.
#pragma once

namespace ngwho {

// Milestones in the column order of the program's motor-milestone table.
enum MotorMilestone {
    kSittingWithoutSupport = 0,
    kStandingWithAssistance = 1,
    kHandsAndKneesCrawling = 2,
    kWalkingWithAssistance = 3,
    kStandingAlone = 4,
    kWalkingAlone = 5,
    kMotorMilestoneCount = 6
};

// Ages in months at which a share of children has reached a milestone, with its bounds.
struct MotorWindow
{
    double lower;
    double estimate;
    double upper;
};

inline constexpr int kMotorPercentileCount = 11;
// The percentiles of the windows, ascending.
extern const int kMotorPercentiles[kMotorPercentileCount];

// The window of one milestone (0 .. 5) at one of the eleven percentiles; any other percentile
// gives the 50th window. Null when the milestone is out of range.
const MotorWindow *MotorMilestoneWindow(int percentile, int milestone);

} // namespace ngwho
