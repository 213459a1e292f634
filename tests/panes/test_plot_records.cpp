// The trend plot's records and the Plot pane's data: the value of every plot variable, records
// built from entries (missing and uncomputable values stay missing), ranges, the sort by age
// and the stored choices.
#include "panes/PlotVariables.h"
#include "panes/PlotWndFrmState.h"
#include "records/EntryItemData.h"
#include "records/PersonItemData.h"
#include "shell/SettingsSandbox.h"
#include "shell/SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A record whose every field holds a different value.
_TAGGraphdata DistinctRecord()
{
    _TAGGraphdata r;
    r.weight = 1.5;
    r.weightPercentile = 2.5;
    r.height = 3.5;
    r.heightPercentile = 4.5;
    r.bmi = 5.5;
    r.bmiPercentile = 6.5;
    r.waist = 7.5;
    r.waistPercentile = 8.5;
    r.headCircumference = 9.5;
    r.hcPercentile = 10.5;
    r.systolic = 11;
    r.diastolic = 12;
    r.triglycerides = 13.5;
    r.hdl = 14.5;
    r.glucose = 15.5;
    r.totalCholesterol = 16.5;
    r.age = 3653; // days
    return r;
}

struct ValueRow
{
    const char *name;
    int variable;
    double value;
    const char *label;
};

class PlotValue : public testing::TestWithParam<ValueRow>
{
};

// A conversion that shows which z-score it was given.
double FakePercentile(double z)
{
    return 50 + 10 * z;
}

// An entry with a weight, a height and every z-score flagged.
CEntryItemData ScoredEntry()
{
    CEntryItemData e;
    e.m_age = 400.9;
    e.m_weight = 10;
    e.m_height = 80;
    e.m_headCircumference = 45;
    e.m_waist = 48;
    e.m_systolic = 95;
    e.m_diastolic = 60;
    e.m_results.flags = RESULT_WFA_Z | RESULT_HFA_Z | RESULT_BMI_Z | RESULT_HC_Z | RESULT_WAIST;
    e.m_results.wfaZ = 0.1;
    e.m_results.hfaZ = 0.2;
    e.m_results.bmiZ = 0.3;
    e.m_results.hcZ = 0.4;
    e.m_results.waistPercentile = 37;
    return e;
}

} // namespace

TEST_P(PlotValue, ReadsItsField)
{
    const ValueRow &row = GetParam();
    EXPECT_DOUBLE_EQ(GetPlotValue(row.variable, DistinctRecord()), row.value);
    EXPECT_EQ(GetPlotVariableLabel(row.variable), QLatin1String(row.label));
}

INSTANTIATE_TEST_SUITE_P(
    Variables, PlotValue,
    testing::Values(ValueRow{"weight", 1, 1.5, "Weight (kg)"}, ValueRow{"weightPercentile", 2, 2.5, "Weight percentile"},
                    ValueRow{"height", 3, 3.5, "Height (cm)"}, ValueRow{"heightPercentile", 4, 4.5, "Height percentile"},
                    ValueRow{"bmi", 5, 5.5, "BMI"}, ValueRow{"bmiPercentile", 6, 6.5, "BMI percentile"},
                    ValueRow{"waist", 7, 7.5, "Waist (cm)"}, ValueRow{"waistPercentile", 8, 8.5, "Waist percentile"},
                    ValueRow{"head", 9, 9.5, "Head circ. (cm)"}, ValueRow{"hcPercentile", 10, 10.5, "HC percentile"},
                    ValueRow{"systolic", 11, 11, "SBP (mmHg)"}, ValueRow{"diastolic", 12, 12, "DBP (mmHg)"},
                    ValueRow{"triglycerides", 13, 13.5, "FBT (mg/dL)"}, ValueRow{"hdl", 14, 14.5, "HDL chol. (mg/dL)"},
                    ValueRow{"glucose", 15, 15.5, "Fasting glu. (mg/dL)"},
                    ValueRow{"totalCholesterol", 16, 16.5, "Total chol. (mg/dL)"},
                    ValueRow{"ageInYears", 17, 3653 / 365.25, " "}, ValueRow{"zero", 0, 0, " "},
                    ValueRow{"eighteen", 18, 0, " "}, ValueRow{"minusOne", -1, 0, " "}),
    [](const testing::TestParamInfo<ValueRow> &info) { return std::string(info.param.name); });

TEST(PlotRecord, FlaggedScoresBecomePercentiles)
{
    const _TAGGraphdata r = MakePlotRecord(ScoredEntry(), FakePercentile);
    EXPECT_EQ(r.age, 400);
    EXPECT_DOUBLE_EQ(r.weightPercentile, 51);
    EXPECT_DOUBLE_EQ(r.heightPercentile, 52);
    EXPECT_DOUBLE_EQ(r.bmiPercentile, 53);
    EXPECT_DOUBLE_EQ(r.hcPercentile, 54);
    EXPECT_DOUBLE_EQ(r.waistPercentile, 37);
    EXPECT_DOUBLE_EQ(r.bmi, 10 / (0.8 * 0.8));
    EXPECT_EQ(r.flags, ScoredEntry().m_results.flags);
}

// Every value the program cannot compute is missing (-1), never 0 and never the z-score.
TEST(PlotRecord, WhatCannotBeComputedIsMissing)
{
    struct Case
    {
        const char *name;
        void (*change)(CEntryItemData &);
        double _TAGGraphdata::*field;
    } cases[] = {
        {"weight flag clear", [](CEntryItemData &e) { e.m_results.flags &= ~RESULT_WFA_Z; }, &_TAGGraphdata::weightPercentile},
        {"height flag clear", [](CEntryItemData &e) { e.m_results.flags &= ~RESULT_HFA_Z; }, &_TAGGraphdata::heightPercentile},
        {"BMI flag clear", [](CEntryItemData &e) { e.m_results.flags &= ~RESULT_BMI_Z; }, &_TAGGraphdata::bmiPercentile},
        {"HC flag clear", [](CEntryItemData &e) { e.m_results.flags &= ~RESULT_HC_Z; }, &_TAGGraphdata::hcPercentile},
        {"waist flag clear", [](CEntryItemData &e) { e.m_results.flags &= ~RESULT_WAIST; }, &_TAGGraphdata::waistPercentile},
        {"no height", [](CEntryItemData &e) { e.m_height = -1; }, &_TAGGraphdata::bmi},
        {"height 0", [](CEntryItemData &e) { e.m_height = 0; }, &_TAGGraphdata::bmi},
        {"no weight", [](CEntryItemData &e) { e.m_weight = -1; }, &_TAGGraphdata::bmi},
        {"weight missing stays", [](CEntryItemData &e) { e.m_weight = -1; }, &_TAGGraphdata::weight},
        {"no table", [](CEntryItemData &) {}, nullptr},
    };
    for (const Case &c : cases) {
        CEntryItemData e = ScoredEntry();
        c.change(e);
        if (!c.field) {
            // A calculator without its normal table answers -1; so does no calculator at all.
            const _TAGGraphdata r = MakePlotRecord(e, [](double) { return -1.0; });
            EXPECT_EQ(r.weightPercentile, -1) << c.name;
            EXPECT_EQ(MakePlotRecord(e, nullptr).hcPercentile, -1) << c.name;
            continue;
        }
        const _TAGGraphdata r = MakePlotRecord(e, FakePercentile);
        EXPECT_EQ(r.*(c.field), -1) << c.name;
    }
}

TEST(PlotVariables, UnknownXFallsBackToAge)
{
    EXPECT_EQ(PlotXVariable(-1), PLOT_AGE);
    EXPECT_EQ(PlotXVariable(0), PLOT_AGE);
    EXPECT_EQ(PlotXVariable(18), PLOT_AGE);
    EXPECT_EQ(PlotXVariable(7), PLOT_WAIST);
}

// ---------------------------------------------------------------- the pane's data

namespace {

// A person whose entries are linked in the given order (not re-sorted).
struct LinkedPerson
{
    CPersonItemData person;
    std::vector<CEntryItemData> entries;

    explicit LinkedPerson(std::vector<CEntryItemData> list) : entries(std::move(list))
    {
        person.m_firstName = QStringLiteral("Ada");
        person.m_lastName = QStringLiteral("Byron");
        person.m_gender = 0;
        person.m_birthday = QDate(2015, 3, 1);
        CItemData *last = &person;
        for (CEntryItemData &e : entries) {
            last->m_next = &e;
            last = &e;
        }
    }
};

CEntryItemData Entry(double ageDays, double weight, double height = -1)
{
    CEntryItemData e;
    e.m_age = ageDays;
    e.m_weight = weight;
    e.m_height = height;
    return e;
}

} // namespace

TEST(PlotPaneState, RangesIgnoreMissingValuesOnly)
{
    CPlotWndFrmState s;
    EXPECT_EQ(s.m_seriesMin[1], 1e11);
    EXPECT_EQ(s.m_seriesMax[1], -1);
    s.UpdateRange(PLOT_WEIGHT, -1);
    EXPECT_EQ(s.m_seriesMax[1], -1);
    s.UpdateRange(PLOT_WEIGHT, 0); // a weight of 0 is a value
    s.UpdateRange(PLOT_WEIGHT, 12);
    EXPECT_EQ(s.m_seriesMin[1], 0);
    EXPECT_EQ(s.m_seriesMax[1], 12);
    s.UpdateRange(-1, 5); // no index outside the arrays
    s.UpdateRange(18, 5);
    s.ResetRanges();
    EXPECT_EQ(s.m_seriesMin[1], 1e11);
    EXPECT_EQ(s.m_overallMin, 1e9);
    EXPECT_EQ(s.m_overallMax, -1);
}

TEST(PlotPaneState, LoadsThePersonSortedByAgeWhenXIsAge)
{
    // Out of order, two entries of the same age: the sort keeps those in list order.
    LinkedPerson p({Entry(1100, 14, 95), Entry(400, 10, 75), Entry(730, 12.5, -1), Entry(400, 10.5, 76)});
    CPlotWndFrmState s;
    ASSERT_TRUE(s.LoadPerson(&p.person, PLOT_AGE, FakePercentile));
    EXPECT_EQ(s.m_firstName, QStringLiteral("Ada"));
    EXPECT_EQ(s.m_birthday, QStringLiteral("3/1/2015"));
    EXPECT_EQ(s.m_male, 0);
    EXPECT_EQ(s.m_female, 1);
    ASSERT_EQ(s.m_records.size(), 4u);
    const double weights[] = {10, 10.5, 12.5, 14};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(s.m_records[i].weight, weights[i]) << i;
    EXPECT_DOUBLE_EQ(s.m_seriesMin[PLOT_AGE], 400 / 365.25);
    EXPECT_DOUBLE_EQ(s.m_seriesMax[PLOT_AGE], 1100 / 365.25);
    // The entry without a height has no BMI and stays out of the BMI range.
    EXPECT_EQ(s.m_records[2].bmi, -1);
    EXPECT_DOUBLE_EQ(s.m_seriesMin[PLOT_BMI], std::min({14 / (0.95 * 0.95), 10 / (0.75 * 0.75), 10.5 / (0.76 * 0.76)}));
    // Without flags no percentile enters its range.
    EXPECT_EQ(s.m_seriesMax[PLOT_HC_PERCENTILE], -1);

    // Another X keeps the person's order.
    ASSERT_TRUE(s.LoadPerson(&p.person, PLOT_WEIGHT, FakePercentile));
    EXPECT_EQ(s.m_records[0].weight, 14);

    // No person: records and ranges cleared, the header kept.
    EXPECT_FALSE(s.LoadPerson(nullptr, PLOT_AGE, FakePercentile));
    EXPECT_TRUE(s.m_records.empty());
    EXPECT_EQ(s.m_seriesMax[PLOT_WEIGHT], -1);
    EXPECT_EQ(s.m_lastName, QStringLiteral("Byron"));
}

TEST(PlotPaneState, LongAgeOrderedListsSortQuickly)
{
    // Already in age order, as entry lists arrive: a first-element pivot would be quadratic.
    std::vector<CEntryItemData> list;
    for (int i = 0; i < 50000; ++i)
        list.push_back(Entry(i / 2, i)); // pairs of equal ages
    LinkedPerson p(std::move(list));
    CPlotWndFrmState s;
    ASSERT_TRUE(s.LoadPerson(&p.person, PLOT_AGE, nullptr));
    for (std::size_t i = 1; i < s.m_records.size(); ++i)
        ASSERT_LT(s.m_records[i - 1].weight, s.m_records[i].weight) << i;
}

TEST(PlotPaneState, OverallRangeOnlyWidens)
{
    CEntryItemData e = Entry(3650, 30, 130);
    e.m_totalCholesterol = 180;
    LinkedPerson p({e});
    CPlotWndFrmState s;
    s.LoadPerson(&p.person, PLOT_AGE, nullptr);
    s.WidenOverallRange(1u << (PLOT_WEIGHT - 1));
    EXPECT_EQ(s.m_overallMin, 30);
    EXPECT_EQ(s.m_overallMax, 30);
    s.WidenOverallRange((1u << (PLOT_WEIGHT - 1)) | (1u << (PLOT_TOTAL_CHOLESTEROL - 1)));
    EXPECT_EQ(s.m_overallMax, 180);
    s.WidenOverallRange(1u << (PLOT_WEIGHT - 1)); // unchecked again: the range stays as wide
    EXPECT_EQ(s.m_overallMax, 180);
    s.LoadPerson(&p.person, PLOT_AGE, nullptr);
    EXPECT_EQ(s.m_overallMax, -1);
}

TEST(PlotPaneState, StoredChoices)
{
    CSettingsSandbox sandbox;
    EXPECT_EQ(CPlotWndFrmState::PackXSetting(PLOT_WAIST), 0x00070000u);
    EXPECT_EQ(CPlotWndFrmState::PackGenderSetting(1, 0), 0x00010000u);
    CPlotWndFrmState s;
    s.ReadSettings(); // nothing stored: the defaults stay
    EXPECT_EQ(s.m_xVariable, PLOT_AGE);
    EXPECT_EQ(s.m_yMask, 1u);
    EXPECT_EQ(s.m_male, 1);
    s.m_male = 0;
    s.m_female = 1;
    s.WriteSettings(PLOT_WAIST, 5);
    quint32 value = 0;
    ASSERT_TRUE(ReadSettingDword(QLatin1String(SettingName::PLOTGBX), value));
    EXPECT_EQ(value, 0x00070000u);
    ASSERT_TRUE(ReadSettingDword(QLatin1String(SettingName::PLOTGBY), value));
    EXPECT_EQ(value, 5u);
    ASSERT_TRUE(ReadSettingDword(QLatin1String(SettingName::PLOTGMF), value));
    EXPECT_EQ(value, 0x00010000u);
    CPlotWndFrmState again;
    again.ReadSettings();
    EXPECT_EQ(again.m_xVariable, PLOT_WAIST);
    EXPECT_EQ(again.m_yMask, 5u);
    EXPECT_EQ(again.m_female, 1);
    EXPECT_EQ(again.m_male, 0);
}
