// The results record: validity is by bit only, and the answer bits of the blood section.
#include "entry/evaluation/Resultdata.h"

#include <gtest/gtest.h>

namespace {

TEST(Resultdata, StartsZeroedWithNothingValid)
{
    const _TAGResultdata r;
    EXPECT_EQ(r.flags, 0u);
    EXPECT_EQ(r.wfaZ, 0.0);
    EXPECT_EQ(r.riskPercent, 0);
    // The nine validity bits are tried one at a time, and a failure prints the bit concerned.
    for (std::uint32_t bit : {RESULT_WFA_Z, RESULT_HFA_Z, RESULT_BMI_Z, RESULT_HC_Z, RESULT_WFH_Z, RESULT_SBP,
                              RESULT_DBP, RESULT_WAIST, RESULT_RISK})
        EXPECT_FALSE(r.Has(bit)) << bit;
}

TEST(Resultdata, ValueWithoutItsBitIsNotValid)
{
    _TAGResultdata r;
    r.bmiZ = 1.5;
    r.riskPercent = 12;
    // The fields hold 1.5 and 12, but only the risk bit is set beside weight for age. A reader
    // must therefore ask Has() first, since a filled field alone proves nothing.
    r.flags = RESULT_WFA_Z | RESULT_RISK;
    EXPECT_FALSE(r.Has(RESULT_BMI_Z));
    EXPECT_TRUE(r.Has(RESULT_RISK));
    EXPECT_TRUE(r.Has(RESULT_WFA_Z));
}

TEST(Resultdata, ZScoreBitsAreTheNutritionMaskBits)
{
    // The z-score bits together fill exactly the low five bits, which is why 0x1F can serve as a
    // mask for them.
    EXPECT_EQ(RESULT_WFA_Z | RESULT_HFA_Z | RESULT_BMI_Z | RESULT_HC_Z | RESULT_WFH_Z, 0x1Fu);
}

struct AnswerCase
{
    const char *name;
    int smoker;
    int treatment;
    std::uint32_t flags;
};

class RiskAnswerFlagsTest : public testing::TestWithParam<AnswerCase> {};
TEST_P(RiskAnswerFlagsTest, Flags)
{
    EXPECT_EQ(RiskAnswerFlags(GetParam().smoker, GetParam().treatment), GetParam().flags);
}
// 0x400000 is set in every row. Codes 0, 1 and 3 add one bit for each answer, while codes outside
// these, such as 7 and -1, add none.
INSTANTIATE_TEST_SUITE_P(
    Answers, RiskAnswerFlagsTest,
    testing::Values(AnswerCase{"nonSmokerUntreated", 0, 0, 0x400000u | 0x80000u | 0x10000u},
                    AnswerCase{"smokerTreated", 1, 1, 0x400000u | 0x40000u | 0x8000u},
                    AnswerCase{"notAnswered", 3, 3, 0x400000u | 0x100000u | 0x20000u},
                    AnswerCase{"unknownCodes", 7, -1, 0x400000u}),
    [](const auto &info) { return info.param.name; });

TEST(Resultdata, AnswerBitsAreNotValidityBits)
{
    // A non-smoker never scored for risk still carries the base and "No" bits.
    _TAGResultdata r;
    // Smoker 0 and treatment 3 give 0x400000 | 0x80000 | 0x20000, so flags is not zero although no
    // value is valid.
    r.flags = RiskAnswerFlags(0, 3);
    EXPECT_TRUE(r.Has(RESULT_BASE | RESULT_SMOKER_NO));
    EXPECT_FALSE(r.Has(RESULT_RISK));
    EXPECT_EQ(r.flags & 0x1Fu, 0u);
}

} // namespace
