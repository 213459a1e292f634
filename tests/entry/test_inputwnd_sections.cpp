// The entry pane's state without a database: unit switches, age logic, the sections'
// scores and their chart-type discipline, comments, colours and the analyzer inputs.
#include "test_inputwnd_fixture.h"

#include "entry/evaluation/HeartRisk.h"
#include "entry/InputWndState.h"
#include "records/EntryItemData.h"
#include "records/PersonItemData.h"
#include "shell/MessageSink.h"
#include "shell/SettingsSandbox.h"
#include "shell/SettingsStore.h"

#include <gtest/gtest.h>

namespace {

// SetUnits takes the length unit first and the weight unit second, and rewrites a text when its
// unit changes. 20 kg / 0.453592 gives 44.0925, kept as 44.092; the way back gives 19.9998, which
// rounds to 20.000. The value survives the round trip, but the spelling "20" does not.
TEST(InputUnits, WeightRoundTrip)
{
    CInputCDCState s;
    s.SetUnits(0, 0);
    s.m_weight = QStringLiteral("20");
    s.SetUnits(0, 1);
    EXPECT_EQ(s.m_weight, QStringLiteral("44.092"));
    EXPECT_EQ(s.WeightLabel(), QStringLiteral("&Weight (lb):"));
    s.SetUnits(0, 0);
    EXPECT_EQ(s.m_weight, QStringLiteral("20.000"));
    EXPECT_EQ(s.WeightLabel(), QStringLiteral("&Weight (kg):"));
}

// Height, head and waist are divided by 2.54 when the length unit goes from 0 (cm) to 1 (inch), so
// 254 becomes 100.000. The arm and the two skinfold texts are not tied to the unit and must keep
// their exact spelling, without added decimals.
TEST(InputUnits, LengthConvertsOnlyTheLengths)
{
    CInputCDCState s;
    s.SetUnits(0, 0);
    s.m_height = QStringLiteral("254");
    s.m_head = QStringLiteral("50.8");
    s.m_waist = QStringLiteral("25.4");
    s.m_arm = QStringLiteral("15");
    s.m_subscapular = QStringLiteral("7");
    s.m_triceps = QStringLiteral("8");
    s.m_weight = QStringLiteral("abc"); // no number: left for the check
    s.SetUnits(1, 0);
    EXPECT_EQ(s.m_height, QStringLiteral("100.000"));
    EXPECT_EQ(s.m_head, QStringLiteral("20.000"));
    EXPECT_EQ(s.m_waist, QStringLiteral("10.000"));
    EXPECT_EQ(s.m_arm, QStringLiteral("15"));
    EXPECT_EQ(s.m_subscapular, QStringLiteral("7"));
    EXPECT_EQ(s.m_triceps, QStringLiteral("8"));
    EXPECT_EQ(s.m_weight, QStringLiteral("abc"));
    EXPECT_EQ(s.HeightLabel(), QStringLiteral("&Height/Length (inch):"));
    // Setting the unit it already has changes nothing.
    s.SetUnits(1, 0);
    EXPECT_EQ(s.m_height, QStringLiteral("100.000"));
    s.SetUnits(0, 0);
    EXPECT_EQ(s.m_height, QStringLiteral("254.000"));
    EXPECT_EQ(s.HeadLabel(), QStringLiteral("Head circumference (cm):"));
}

// Lab texts keep two decimals, so a round trip can lose precision: 50 / 38.7 = 1.29, and 1.29 *
// 38.7 = 49.92 rather than 50. Each value has its own bit in the mask (HDL is 4), and switching
// glucose (90 / 18 = 5.00) must not touch the HDL text again.
TEST(InputUnits, LabUnitRoundTrip)
{
    CInput10YearsWndState s;
    s.m_hdlText = QStringLiteral("50");
    s.SetValueUnit(CInput10YearsWndState::HDL, true);
    EXPECT_EQ(s.m_hdlText, QStringLiteral("1.29"));
    EXPECT_EQ(s.GetLabUnitMask(), 4);
    s.SetValueUnit(CInput10YearsWndState::HDL, false);
    EXPECT_EQ(s.m_hdlText, QStringLiteral("49.92"));
    EXPECT_EQ(s.GetLabUnitMask(), 0);
    s.m_glucoseText = QStringLiteral("90");
    s.SetValueUnit(CInput10YearsWndState::GLUCOSE, true);
    EXPECT_EQ(s.m_glucoseText, QStringLiteral("5.00"));
    EXPECT_EQ(s.m_hdlText, QStringLiteral("49.92"));
}

TEST(InputUnits, LabUnitStateLeavesTheSettingsAlone)
{
    // Only the section's widget remembers the units (at its destruction).
    CSettingsSandbox sandbox;
    // The state is changed directly, with no widget around it, so nothing may reach the settings
    // store.
    CInput10YearsWndState s;
    s.SetValueUnit(CInput10YearsWndState::TG, true);
    // 99 is a marker. A read that finds no value returns 0 and leaves its argument alone, so the
    // two checks together show that no mask was stored under BDUNIT.
    quint32 mask = 99;
    EXPECT_EQ(ReadSettingDword(QString::fromLatin1(SettingName::BDUNIT), mask), 0);
    EXPECT_EQ(mask, 99u);
}

// The pane formats with two decimals where the CDC section uses three: 70 inch * 2.54 = 177.80.
// The Format functions take cm or kg whatever unit is shown and convert on output, so 254 reads
// 254.00 or 100.00. A negative number means "no value" and gives an empty text.
TEST(InputUnits, PaneStaturesFollowTheLengthUnit)
{
    CInputWndState p;
    p.SetUnits(1, 1);
    p.m_fatherStature = QStringLiteral("70");
    p.SetUnits(0, 1);
    EXPECT_EQ(p.m_fatherStature, QStringLiteral("177.80"));
    EXPECT_EQ(p.FormatLengthText(254), QStringLiteral("254.00"));
    p.SetUnits(1, 1);
    EXPECT_EQ(p.FormatLengthText(254), QStringLiteral("100.00"));
    EXPECT_EQ(p.FormatWeightText(-1), QString());
    EXPECT_EQ(p.FormatWeightText(0.453592), QStringLiteral("1.00"));
}

// Unit codes are 1 for days, 2 for months and 3 for years, and a new pane starts in years. One
// year is 365.25 days, shown as whole days: 365. From there 365 / 30.4375 = 11.99 months, not 12,
// because the conversion starts from the whole days.
TEST(InputAge, UnitSwitches)
{
    CInputWndState p;
    p.m_age = QStringLiteral("1");
    p.ChangeAgeUnit(1);
    EXPECT_EQ(p.m_age, QStringLiteral("365"));
    p.ChangeAgeUnit(2);
    EXPECT_EQ(p.m_age, QStringLiteral("11.99"));
    EXPECT_EQ(p.GetAgeText(), QStringLiteral("11.99 months"));
}

TEST(InputAge, LoadedAgeConvertsTheStoredDays)
{
    CInputWndState p;
    CEntryItemData entry;
    CPersonItemData person;
    entry.SetAge(400);
    // Test date and birthday are the same day, so their difference says nothing about the age; the
    // 400 days stored in the entry have to be used instead.
    entry.m_testDate = QDate(1900, 1, 1);
    person.m_birthday = QDate(1900, 1, 1);
    p.m_ageUnit = 2;
    p.m_entry = &entry;
    p.m_person = &person;
    // 400 / 30.4375 = 13.14 months, and after the switch 400 / 365.25 = 1.10 years.
    p.LoadPersonFields();
    EXPECT_EQ(p.m_age, QStringLiteral("13.14"));
    p.ChangeAgeUnit(3);
    EXPECT_EQ(p.m_age, QStringLiteral("1.10"));
    EXPECT_EQ(p.GetAgeText(), QStringLiteral("1.10 years"));
    double months = 0;
    ASSERT_EQ(p.GetAgeInMonths(months), 1);
    // The exact quotient shows that the age comes from the stored days and not from the rounded
    // text: 1.10 years would give about 13.2 months.
    EXPECT_DOUBLE_EQ(months, 400 / 30.4375);
    // The unit is set directly, without ChangeAgeUnit, so m_age still holds "1.10". GetAgeText has
    // to build its answer from the stored days to give 400.
    p.m_ageUnit = 1;
    EXPECT_EQ(p.GetAgeText(), QStringLiteral("400 days"));
}

TEST(InputAge, DatesWinOverTheText)
{
    CInputWndState p;
    p.m_birthday = QStringLiteral("01/15/2010");
    p.m_testDate = QStringLiteral("01/15/2011");
    // This text contradicts the dates on purpose. The dates are 365 days apart, so the result must
    // be 365 / 30.4375 = 11.99 months, with no trace of the 7.
    p.m_age = QStringLiteral("7");
    double months = 0, years = 0;
    ASSERT_EQ(p.GetAgeInMonths(months), 1);
    EXPECT_EQ(InputText::Fixed(months, 2), QStringLiteral("11.99"));
    EXPECT_DOUBLE_EQ(months * 30.4375, 365);
    ASSERT_EQ(p.GetAgeInYears(years), 1);
    EXPECT_DOUBLE_EQ(years, 365 / 365.25);
    // With the dates gone the text is the only source left. An empty or malformed text then makes
    // the function return 0, meaning that no age is known.
    p.m_birthday.clear();
    p.m_testDate.clear();
    p.m_age.clear();
    EXPECT_EQ(p.GetAgeInMonths(months), 0);
    EXPECT_EQ(p.GetAgeText(), QString());
    p.m_age = QStringLiteral("2x");
    EXPECT_EQ(p.GetAgeInMonths(months), 0);
}

// ReadNumber ignores blanks around the number but takes only plain decimals with a point: a comma,
// an exponent, trailing letters and the words nan and inf are refused. ReadDate expects
// month/day/year and checks the calendar, so February 29 passes in 2012, a leap year, and fails in
// 2011.
TEST(InputText, StrictNumbers)
{
    double v = 0;
    EXPECT_TRUE(InputText::ReadNumber(QStringLiteral(" 12.5 "), v));
    EXPECT_EQ(v, 12.5);
    for (const char *bad : {"", "12abc", "1,5", "abc", "nan", "inf", "1e3", "1.2.3", "--1"})
        EXPECT_FALSE(InputText::ReadNumber(QString::fromLatin1(bad), v)) << bad;
    EXPECT_TRUE(InputText::ReadDate(QStringLiteral("2/29/2012")).isValid());
    EXPECT_FALSE(InputText::ReadDate(QStringLiteral("2/29/2011")).isValid());
    EXPECT_FALSE(InputText::ReadDate(QStringLiteral("2012-02-01")).isValid());
}

// ---------------------------------------------------------------- growth section scores

class GrowthScores : public ::testing::Test
{
protected:
    // The results are cleared before each run, so a flag seen afterwards was set by that run. The
    // state and the calculator carry over, which lets a test change one text and compute again.
    // The final 2 is the ethnic code that the fake reports back as m_lastEthnic.
    int Compute(double months)
    {
        m_results = _TAGResultdata{};
        return m_state.ValidateAndCompute(m_calculator, m_sink, months, 1, m_results, 2);
    }
    CInputCDCState m_state;
    CFakeInputCalculator m_calculator;
    CRecordingMessageSink m_sink;
    _TAGResultdata m_results;
};

// The limit of 24 months is inclusive. At 23.9 the BMI stays at -1 and the calculator is not even
// asked for it, while the weight and height scores are still set; at 24 the BMI is 12 / 0.86² =
// 16.22.
TEST_F(GrowthScores, BmiFromTwoYears)
{
    m_state.SetUnits(0, 0);
    m_state.m_weight = QStringLiteral("12");
    m_state.m_height = QStringLiteral("86");
    ASSERT_EQ(Compute(23.9), 1);
    EXPECT_EQ(m_state.m_bmi, -1);
    EXPECT_FALSE(m_results.Has(RESULT_BMI_Z));
    EXPECT_EQ(m_calculator.m_bmiQueries, 0);
    EXPECT_TRUE(m_results.Has(RESULT_WFA_Z | RESULT_HFA_Z | RESULT_WFH_Z));
    ASSERT_EQ(Compute(24), 1);
    EXPECT_NEAR(m_state.m_bmi, 12 / (0.86 * 0.86), 1e-12);
    EXPECT_TRUE(m_results.Has(RESULT_BMI_Z));
    EXPECT_EQ(m_results.bmiZ, 0.4);
    // The section switches the calculator to CDC for its queries and has to put the former type
    // back: the type reads 2 after the call, yet no query ran outside CDC.
    EXPECT_EQ(m_calculator.m_type, 2u);
    EXPECT_EQ(m_calculator.m_queriesOutsideCDC, 0);
}

// The stored percentile is a whole number, and an exact half goes down: 89.5 becomes 89 while
// 89.51 becomes 90. Zero is a valid percentile and sets the flag; a negative answer means no
// result and leaves the flag clear.
TEST_F(GrowthScores, WaistPercentileRounding)
{
    m_state.SetUnits(0, 0);
    m_state.m_waist = QStringLiteral("60");
    for (auto [p, stored] : {std::pair{89.5, 89}, std::pair{89.51, 90}, std::pair{0.0, 0}}) {
        m_calculator.m_waistPercentile = p;
        ASSERT_EQ(Compute(60), 1);
        EXPECT_TRUE(m_results.Has(RESULT_WAIST));
        EXPECT_EQ(m_results.waistPercentile, stored) << p;
    }
    m_calculator.m_waistPercentile = -1;
    ASSERT_EQ(Compute(60), 1);
    EXPECT_FALSE(m_results.Has(RESULT_WAIST));
    EXPECT_EQ(m_calculator.m_lastEthnic, 2);
}

TEST_F(GrowthScores, RangeErrorRestoresTheStandardAndKeepsEarlierValues)
{
    m_state.SetUnits(0, 0);
    m_state.m_weight = QStringLiteral("20");
    m_state.m_height = QStringLiteral("301");
    // Weight is checked before height, so the 20 kg already accepted stays in the state while the
    // height remains -1. The early return must also restore the calculator's type.
    EXPECT_EQ(Compute(60), 0);
    EXPECT_EQ(m_sink.Texts(), QStringList{QStringLiteral("Height/Length is out of range (1 - 300 cm).")});
    EXPECT_EQ(m_state.m_weightKg, 20);
    EXPECT_EQ(m_state.m_heightCm, -1);
    EXPECT_EQ(m_calculator.m_type, 2u);
    // With no scores at all the flags stay clear.
    m_calculator.m_answer = false;
    m_state.m_height = QStringLiteral("110");
    // A calculator without answers is no input error: the call still returns 1.
    ASSERT_EQ(Compute(60), 1);
    EXPECT_EQ(m_results.flags, 0u);
}

// ---------------------------------------------------------------- blood section

class BloodScores : public ::testing::Test
{
protected:
    // The default height lets the pressure percentiles be computed, and passing -1 stands for an
    // unknown height.
    int Compute(double months, double height = 120, int gender = 1)
    {
        m_results = _TAGResultdata{};
        return m_state.ValidateAndCompute(m_calculator, m_sink, months, 20, height, -1, gender, m_results);
    }
    CInput10YearsWndState m_state;
    CFakeInputCalculator m_calculator;
    CRecordingMessageSink m_sink;
    _TAGResultdata m_results;
};

// WHO is the pressure source up to and including 24 months; 24.1 already uses the other one.
TEST_F(BloodScores, PercentilesFromWhoUpToTwoYears)
{
    m_state.m_systolicText = QStringLiteral("100");
    m_state.m_diastolicText = QStringLiteral("60");
    ASSERT_EQ(Compute(24), 1);
    EXPECT_TRUE(m_calculator.m_lastBPFromWHO);
    EXPECT_TRUE(m_results.Has(RESULT_SBP | RESULT_DBP));
    EXPECT_EQ(m_results.sbpPercentile, 70);
    ASSERT_EQ(Compute(24.1), 1);
    EXPECT_FALSE(m_calculator.m_lastBPFromWHO);
    // The count is remembered because a run without height must make no pressure query at all,
    // rather than make one and drop its answer.
    const int queries = m_calculator.m_bpQueries;
    ASSERT_EQ(Compute(24.1, -1), 1);
    EXPECT_EQ(m_calculator.m_bpQueries, queries);
    EXPECT_FALSE(m_results.Has(RESULT_SBP));
    EXPECT_EQ(m_calculator.m_type, 2u);
    EXPECT_EQ(m_calculator.m_queriesOutsideCDC, 0);
}

// 240 months is 20 years, the first age with a risk score. Missing lab values are replaced for the
// score only, with 159 for total cholesterol and 60 for HDL. The expected percentage comes from
// HeartRiskPercent itself, so the test checks the inputs chosen, not the formula.
TEST_F(BloodScores, RiskFromTwentyYearsWithDefaults)
{
    ASSERT_EQ(Compute(239.9), 1);
    EXPECT_FALSE(m_results.Has(RESULT_RISK));
    ASSERT_EQ(Compute(240), 1);
    EXPECT_TRUE(m_results.Has(RESULT_RISK));
    _TAGHeartRiskdata expected;
    expected.age = 20;
    expected.totalCholesterol = 159;
    expected.hdl = 60;
    expected.male = 1;
    int percent = -1;
    HeartRiskPercent(expected, percent);
    EXPECT_EQ(m_results.riskPercent, percent);
    // The substitutes must not leak into the stored values, which still say that nothing was
    // entered.
    EXPECT_EQ(m_state.m_hdl, -1);
    EXPECT_EQ(m_state.m_systolic, 0);
}

TEST_F(BloodScores, MmolValuesAreCheckedInMgdlAndStoredAsEntered)
{
    // Bits 4 and 1 put HDL and triglycerides in mmol/L. HDL 1.2 is 46.44 mg/dL for the range
    // check, but the member keeps 1.2.
    m_state.SetLabUnitMask(4 | 1);
    m_state.m_hdlText = QStringLiteral("1.2");
    m_state.m_triglyceridesText = QStringLiteral("11.2");
    ASSERT_EQ(Compute(300), 1);
    EXPECT_EQ(m_state.m_hdl, 1.2);
    EXPECT_EQ(m_state.m_triglycerides, 11.2);
    // Empty pressures store 0 after a calculation with pressures.
    m_state.m_systolicText = QStringLiteral("120");
    ASSERT_EQ(Compute(300), 1);
    EXPECT_EQ(m_state.m_systolic, 120);
    // Clearing the text must reset the member to 0; otherwise the 120 of the previous run would
    // remain.
    m_state.m_systolicText.clear();
    ASSERT_EQ(Compute(300), 1);
    EXPECT_EQ(m_state.m_systolic, 0);
}

// ---------------------------------------------------------------- pane logic

TEST(InputPane, CommentsFollowTheChartSelection)
{
    CInputWndState p;
    p.SelectCommentChart(3);
    p.m_comment = QStringLiteral("bmi note");
    // Changing the selection first files the current text under chart 3 and then loads the text of
    // chart 5, which is still empty.
    p.SelectCommentChart(5);
    EXPECT_TRUE(p.m_comment.isEmpty());
    p.SelectCommentChart(3);
    EXPECT_EQ(p.m_comment, QStringLiteral("bmi note"));
    EXPECT_EQ(p.GetChartComment(3), QStringLiteral("bmi note"));
    // Chart 9 has no slot, so the call must neither add one nor overwrite another.
    p.SetChartComment(9, QStringLiteral("ignored"));
    EXPECT_EQ(p.m_chartComments[4].chartId, 5);
}

// Only gender 0 has a colour of its own; 3 shares the default one but keeps its number as the
// parameter. With colouring by gender off, a girl gets the default colour and parameter 1.
TEST(InputPane, GenderColours)
{
    CInputWndState p;
    p.m_gender = 0;
    EXPECT_EQ(p.GenderColor(), 0xCFD8F3u);
    EXPECT_EQ(p.GenderColorParam(), 0);
    p.m_gender = 3;
    EXPECT_EQ(p.GenderColor(), 0xF3D8CFu);
    EXPECT_EQ(p.GenderColorParam(), 3);
    p.m_gender = 0;
    p.m_colorByGender = 0;
    EXPECT_EQ(p.GenderColor(), 0xF3D8CFu);
    EXPECT_EQ(p.GenderColorParam(), 1);
}

// Both limits must be reached, 140 systolic and 90 diastolic, so 139/95 and 150/89 do not count,
// nor does a missing diastolic value. Treatment code 1 is enough by itself, even at 100/60.
TEST(InputPane, Hypertension)
{
    CInputWndState p;
    auto with = [&](const char *s, const char *d, int treatment) {
        p.m_blood.m_systolicText = QString::fromLatin1(s);
        p.m_blood.m_diastolicText = QString::fromLatin1(d);
        p.m_blood.SetTreatmentCode(treatment);
        return p.HasHypertension();
    };
    EXPECT_EQ(with("140", "90", 0), 1);
    EXPECT_EQ(with("139", "95", 0), 0);
    EXPECT_EQ(with("150", "89", 0), 0);
    EXPECT_EQ(with("150", "", 3), 0);
    EXPECT_EQ(with("100", "60", 1), 1);
}

// Age counts as a risk factor for a man at 45 and for a woman at 55. An unknown gender or an empty
// age never meets it here.
TEST(InputPane, AgeRiskFactorAndAnalyzer)
{
    CInputWndState p;
    p.m_ageUnit = 3;
    p.m_age = QStringLiteral("45");
    p.m_gender = 1;
    EXPECT_EQ(p.IsAgeRiskFactor(), 1);
    p.m_gender = 0;
    EXPECT_EQ(p.IsAgeRiskFactor(), 0);
    p.m_age = QStringLiteral("55");
    EXPECT_EQ(p.IsAgeRiskFactor(), 1);
    p.m_gender = 3;
    EXPECT_EQ(p.IsAgeRiskFactor(), 0);
    p.m_age.clear();
    EXPECT_EQ(p.IsAgeRiskFactor(), 0);

    // The marker -5 shows that a refused call, here below 20 years, leaves the output argument
    // unchanged.
    int risk = -5;
    p.m_age = QStringLiteral("19.9");
    EXPECT_EQ(p.GetAnalyzerRisk(risk), 0);
    EXPECT_EQ(risk, -5);
    p.m_age = QStringLiteral("50");
    p.m_gender = 1;
    p.m_blood.SetLabUnitMask(4);
    p.m_blood.m_hdlText = QStringLiteral("1.2");
    ASSERT_EQ(p.GetAnalyzerRisk(risk), 1);
    _TAGHeartRiskdata expected;
    expected.age = 50;
    expected.totalCholesterol = 159;
    // HDL is entered in mmol/L and has to reach the formula as 1.2 * 38.7 = 46.44 mg/dL. The empty
    // cholesterol and systolic texts are replaced by 159 and 120.
    expected.hdl = 1.2 * 38.7;
    expected.male = 1;
    expected.systolic = 120;
    int percent = -1;
    HeartRiskPercent(expected, percent);
    EXPECT_EQ(risk, percent);
}

TEST(InputPane, RiskFlags)
{
    CInputWndState p;
    p.m_blood.SetSmokerCode(0);
    p.m_blood.SetTreatmentCode(3);
    // 0x4A0000 is 0x400000 | 0x80000 | 0x20000. The highest bit is also there with the second pair
    // of codes, while the two lower ones give way to 0x40000 and 0x8000.
    EXPECT_EQ(p.GetRiskFlags(), 0x4A0000u);
    EXPECT_EQ(p.m_smoker, 0);
    p.m_blood.SetSmokerCode(1);
    p.m_blood.SetTreatmentCode(1);
    EXPECT_EQ(p.GetRiskFlags(), 0x400000u | 0x40000u | 0x8000u);
}

TEST(InputPane, AddRecordKeepsParentsAndEmptiesThePerson)
{
    CInputWndState p;
    p.m_firstName = QStringLiteral("A");
    p.m_identifier = QStringLiteral("7");
    p.m_fatherStature = QStringLiteral("70");
    p.m_gender = 0;
    p.m_race = QStringLiteral("Hispanic");
    p.m_who.m_texts[0] = QStringLiteral("6");
    p.m_cdc.m_weight = QStringLiteral("20");
    // AddRecord works in place: it empties the identity and the texts of both growth sections and
    // changes the mode, but leaves the father's stature, gender and race as they were.
    p.AddRecord();
    EXPECT_EQ(p.m_mode, CInputWndState::ModeNewPerson);
    EXPECT_TRUE(p.m_firstName.isEmpty());
    EXPECT_TRUE(p.m_identifier.isEmpty());
    EXPECT_TRUE(p.m_who.m_texts[0].isEmpty());
    EXPECT_TRUE(p.m_cdc.m_weight.isEmpty());
    EXPECT_EQ(p.m_fatherStature, QStringLiteral("70"));
    EXPECT_EQ(p.m_gender, 0);
    EXPECT_EQ(p.m_race, QStringLiteral("Hispanic"));
}

} // namespace
