// The generated Down syndrome coefficient files, read by the real curve calculators, follow
// the reference percentile curves they were fitted to.
#include "CurveFixtures.h"
#include "DownsReferenceSamples.h"

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace {

// Only the Down syndrome classes (3 .. 7) have reference samples.
std::unique_ptr<CChartCalObj> MakeDownsCalObj(int id)
{
    return id >= 3 && id <= 7 ? reftest::MakeCalObj(id) : nullptr;
}

} // namespace

TEST(DownsFit, CurvesFollowTheReferenceWithinTwoPercentOfTheValueRange)
{
    std::map<std::pair<int, int>, std::unique_ptr<CChartCalObj>> calculators;
    int checked = 0;
    for (const DownsReferenceSample &s : kDownsReferenceSamples) {
        auto &calc = calculators[{s.classId, s.sex}];
        if (!calc) {
            calc = MakeDownsCalObj(s.classId);
            ASSERT_TRUE(calc) << s.classId;
            calc->SetSex(s.sex);
            calc->LoadCurveFile(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
            ASSERT_GT(calc->GetCurvesLoaded(), s.curve) << s.classId << " sex " << s.sex;
        }
        const double range = calc->GetValueMax() - calc->GetValueMin();
        const double v = calc->GetCurveValue(s.curve, s.age);
        ASSERT_NE(v, -1);
        // Where a curve starts from or ends on a fixed value the polynomial has no say.
        if (s.fixedZone)
            continue;
        EXPECT_LT(std::abs(v - s.value), 0.02 * range)
            << "class " << s.classId << " sex " << s.sex << " curve " << s.curve << " age "
            << s.age;
        ++checked;
        // The reference median reads as a middle percentile.
        if (s.curve == calc->GetMedianCurve()) {
            const double p = calc->GetValuePercentile(s.age, s.value, &reftest::NormalTable());
            EXPECT_GT(p, 35) << "class " << s.classId << " sex " << s.sex << " age " << s.age;
            EXPECT_LT(p, 65) << "class " << s.classId << " sex " << s.sex << " age " << s.age;
        }
    }
    EXPECT_GT(checked, 2000);
    EXPECT_EQ(calculators.size(), 10u);
}
