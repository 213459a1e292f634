// "Calculate and Save" with the program's real calculator facade on the generated
// reference tables: the CDC z-scores land in the results, the selected standard comes back
// on every path, and the saved entry item gets its nutrition texts.
#include "test_inputwnd_fixture.h"

#include "GeneralCalculateObj.h"
#include "entry/InputWndState.h"
#include "records/EntryItemData.h"
#include "records/PersonItemData.h"
#include "records/RecordItemLoader.h"
#include "shell/MessageSink.h"
#include "shell/SettingsSandbox.h"
#include "shell/SettingsStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Runs the save through the adapter on the real facade, with WHO selected beforehand. The save has
// to score by CDC, so a standard it failed to put back would show up as a changed chart type.
class FacadeSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureCoreApplication();
        ASSERT_TRUE(m_data.IsReady());
        m_facade.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
        m_facade.SetChartType(CGeneralCalculateObj::kWHO);
        m_pane.SetUnits(0, 0);
        // These dates lie 1826 days apart, five years with one leap day. The tests below use the
        // same number for the age in days.
        m_pane.m_birthday = QStringLiteral("1/1/2015");
        m_pane.m_testDate = QStringLiteral("1/1/2020");
        m_pane.m_gender = 0;
        m_pane.m_cdc.m_weight = QStringLiteral("18");
        m_pane.m_cdc.m_height = QStringLiteral("108");
    }
    int Save() { return m_pane.CalculateAndSave(m_data.Db(), m_adapter, m_sink, &m_view); }

    CSettingsSandbox m_settings;
    CInputTestDatabase m_data;
    CGeneralCalculateObj m_facade;
    // The adapter is built on m_facade, so the facade has to be declared before it: members are
    // constructed in order of declaration.
    CInputCalculatorAdapter<CGeneralCalculateObj> m_adapter{m_facade};
    CRecordingMessageSink m_sink;
    CMessageRecorder m_view;
    CInputWndState m_pane;
};

TEST_F(FacadeSave, GrowthIsScoredAgainstCDCAndTheStandardComesBack)
{
    double whoBefore = 0;
    // 1826 / 30.4375 is about 59.99 months. This WHO score is kept so that the same query can be
    // repeated after the save. The last argument, 2, is the sex code that matches the pane's
    // gender 0.
    ASSERT_EQ(m_facade.GetWeightZcodeForAge(whoBefore, 18, 1826 / 30.4375, 2), 1);
    ASSERT_EQ(Save(), 1) << m_sink.Last().toStdString();
    EXPECT_EQ(m_facade.GetChartType(), static_cast<unsigned long>(CGeneralCalculateObj::kWHO));
    const _TAGResultdata &r = m_pane.m_results;
    ASSERT_TRUE(r.Has(RESULT_WFA_Z | RESULT_HFA_Z | RESULT_BMI_Z)) << std::hex << r.flags;

    const double months = 1826 / 30.4375;
    // A second facade, set to CDC from the start, supplies the expected scores. Asking m_facade
    // would not do, because it is back on WHO by now.
    CGeneralCalculateObj cdc;
    cdc.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
    cdc.SetChartType(CGeneralCalculateObj::kCDC);
    double z = 0;
    ASSERT_EQ(cdc.GetWeightZcodeForAge(z, 18, months, 2), 1);
    EXPECT_DOUBLE_EQ(r.wfaZ, z);
    ASSERT_EQ(cdc.GetHeightZcodeForAge(z, 108, months, 2), 1);
    EXPECT_DOUBLE_EQ(r.hfaZ, z);
    // The index takes the height in metres: 18 / (1.08 * 1.08) is about 15.43.
    ASSERT_EQ(cdc.GetBMIZcodeForAge(z, 18 / (1.08 * 1.08), months, 2), 1);
    EXPECT_DOUBLE_EQ(r.bmiZ, z);

    // The standard is the program's to store, not the save's.
    quint32 stored = 0;
    EXPECT_EQ(ReadSettingDword(QString::fromLatin1(SettingName::CHARTTYPE), stored), 0);

    // The facade still answers with the WHO references.
    double whoAfter = 0;
    // The chart type alone could be right while the tables behind it were not, so the score itself
    // is compared with the one from before the save.
    ASSERT_EQ(m_facade.GetWeightZcodeForAge(whoAfter, 18, months, 2), 1);
    EXPECT_DOUBLE_EQ(whoAfter, whoBefore);
}

TEST_F(FacadeSave, PercentilesComeFromTheFacadesNormalTable)
{
    // The adapter must hand the question on to the facade. The fake calculator does not override
    // this method, so the checks on it further down exercise the base class: z = 0 gives 50 and z
    // = 1 about 84.134.
    for (double z : {-1.88, 0.0, 0.5, 2.33})
        EXPECT_DOUBLE_EQ(m_adapter.GetPercentileFromZ(z), m_facade.GetPercentileFromZ(z)) << z;
    CFakeInputCalculator fake;
    EXPECT_NEAR(fake.GetPercentileFromZ(0), 50, 1e-12);
    EXPECT_NEAR(fake.GetPercentileFromZ(1.0), 84.134, 1e-3);
}

TEST_F(FacadeSave, RangeErrorsLeaveTheStandardSelected)
{
    // The unary plus turns each lambda into a plain function pointer. Without it the three would
    // have different types and could not share one initializer list. The edits break, in turn, the
    // head limit of 100 cm, the diastolic minimum of 20 and the number format of the glucose.
    for (auto edit : {+[](CInputWndState &p) { p.m_cdc.m_head = QStringLiteral("100.5"); },
                      +[](CInputWndState &p) { p.m_blood.m_diastolicText = QStringLiteral("10"); },
                      +[](CInputWndState &p) { p.m_blood.m_glucoseText = QStringLiteral("x"); }}) {
        // Each edit works on a copy, so that an earlier bad value cannot cause the refusal of a
        // later one.
        CInputWndState pane = m_pane;
        edit(pane);
        m_sink.Clear();
        EXPECT_EQ(pane.CalculateAndSave(m_data.Db(), m_adapter, m_sink, &m_view), 0);
        EXPECT_EQ(m_sink.Texts().size(), 1);
        EXPECT_EQ(m_facade.GetChartType(), static_cast<unsigned long>(CGeneralCalculateObj::kWHO));
    }
    EXPECT_EQ(m_data.Count(QStringLiteral("select count(*) from records")), 0);
}

TEST_F(FacadeSave, SavedEntryItemGetsItsNutritionTexts)
{
    // The first save creates the person and the entry; the ids it leaves in the pane are then
    // copied into hand-made items.
    ASSERT_EQ(Save(), 1);
    CPersonItemData person;
    person.m_id = m_pane.m_personId;
    person.m_gender = 0;
    person.m_birthday = QDate(2015, 1, 1);
    CEntryItemData entry;
    entry.m_id = person.m_id;
    entry.m_entryId = m_pane.m_entryId;
    entry.SetAge(1826);
    entry.m_testDate = QDate(2020, 1, 1);
    entry.SetHeight(108);
    entry.SetWeight(18);
    // As the record list reads a row whose other measures were not given.
    entry.m_headCircumference = entry.m_waist = entry.m_armCircumference = -1;
    entry.m_subscapular = entry.m_triceps = -1;
    entry.m_triglycerides = entry.m_hdl = entry.m_glucose = entry.m_totalCholesterol = -1;
    // Loading ties the pane to these items. The next save then updates the same row and also
    // writes the new weight and results into entry.
    ASSERT_EQ(m_pane.LoadRecord(&entry, &person, m_data.Db()), 1);
    m_pane.m_cdc.m_weight = QStringLiteral("30"); // heavy for 5 years
    ASSERT_EQ(Save(), 1) << m_sink.Last().toStdString();
    EXPECT_EQ(entry.GetWeight(), 30);
    EXPECT_FALSE(entry.GetStatusText().isEmpty());
    // With 30 kg at 108 cm the index rises to about 25.7.
    EXPECT_TRUE(entry.m_results.Has(RESULT_BMI_Z));
    EXPECT_EQ(m_facade.GetChartType(), static_cast<unsigned long>(CGeneralCalculateObj::kWHO));
    EXPECT_EQ(m_data.Count(QStringLiteral("select count(*) from records")), 1);
}

// The save scores what it writes; the record list scores the row it reads back. Both go
// through the one entry scorer, so the numbers agree (by the CDC rules the save keeps).
struct RoadCase
{
    std::string name;
    std::function<void(CInputWndState &)> edit;
    std::uint32_t expected; // validity bits both roads must give
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of RoadCase. It makes a failing case print its name instead of its raw bytes.
void PrintTo(const RoadCase &c, std::ostream *os)
{
    *os << c.name;
}

class SaveAndRecordList : public FacadeSave, public ::testing::WithParamInterface<RoadCase>
{
};

TEST_P(SaveAndRecordList, ScoreTheEntryAlike)
{
    // The edit comes before the save, and the loader then reads the entry back by the ids that the
    // save assigned.
    GetParam().edit(m_pane);
    ASSERT_EQ(Save(), 1) << m_sink.Last().toStdString();
    const _TAGResultdata &saved = m_pane.m_results;
    ASSERT_TRUE(saved.Has(GetParam().expected)) << std::hex << saved.flags;

    CRecordItemLoader loader(m_data.Db(), m_facade);
    std::unique_ptr<CPersonItemData> person(loader.LoadPerson(m_pane.m_personId));
    ASSERT_TRUE(person);
    // The standard is passed explicitly, because the facade itself is on WHO again after the save.
    // Scoring the row by WHO would give numbers that cannot be compared with the saved ones.
    std::unique_ptr<CEntryItemData> read(loader.LoadEntry(*person, m_pane.m_entryId, CGeneralCalculateObj::kCDC));
    ASSERT_TRUE(read);
    const _TAGResultdata &listed = read->m_results;
    // Only the validity bits are compared. The answer bits for smoking and treatment are left out
    // of this mask.
    constexpr std::uint32_t validity = RESULT_WFA_Z | RESULT_HFA_Z | RESULT_BMI_Z | RESULT_HC_Z | RESULT_WFH_Z |
                                       RESULT_SBP | RESULT_DBP | RESULT_WAIST | RESULT_RISK;
    EXPECT_EQ(listed.flags & validity, saved.flags & validity) << std::hex << listed.flags;
    // The comparison is exact, without a tolerance. It holds only if the stored measures read back
    // unchanged and both roads do the same arithmetic on them.
    EXPECT_EQ(listed.wfaZ, saved.wfaZ);
    EXPECT_EQ(listed.hfaZ, saved.hfaZ);
    EXPECT_EQ(listed.bmiZ, saved.bmiZ);
    EXPECT_EQ(listed.hcZ, saved.hcZ);
    EXPECT_EQ(listed.wfhZ, saved.wfhZ);
    EXPECT_EQ(listed.sbpPercentile, saved.sbpPercentile);
    EXPECT_EQ(listed.dbpPercentile, saved.dbpPercentile);
    EXPECT_EQ(listed.waistPercentile, saved.waistPercentile);
    EXPECT_EQ(listed.riskPercent, saved.riskPercent);
    EXPECT_EQ(m_facade.GetChartType(), static_cast<unsigned long>(CGeneralCalculateObj::kWHO));
}

// The expected bits are those that must at least be present; the test then requires equal validity
// bits on both roads. The infant is 273 days old and has a head circumference and weight for
// height, the child has a waist and both pressures, and the adult of 52 is checked for risk only.
// The adult's HDL of 1.05 mmol/L is about 40.6 mg/dL at the factor 38.7.
INSTANTIATE_TEST_SUITE_P(
    Entries, SaveAndRecordList,
    ::testing::Values(
        RoadCase{"Infant",
                 [](CInputWndState &p) {
                     p.m_testDate = QStringLiteral("10/1/2015");
                     p.m_cdc.m_weight = QStringLiteral("8.4");
                     p.m_cdc.m_height = QStringLiteral("70.5");
                     p.m_cdc.m_head = QStringLiteral("44.25");
                     p.m_blood.m_systolicText = QStringLiteral("90");
                 },
                 RESULT_WFA_Z | RESULT_HFA_Z | RESULT_HC_Z | RESULT_WFH_Z | RESULT_SBP},
        RoadCase{"Child",
                 [](CInputWndState &p) {
                     p.m_race = QStringLiteral("Hispanic");
                     p.m_cdc.m_waist = QStringLiteral("55.5");
                     p.m_blood.m_systolicText = QStringLiteral("104");
                     p.m_blood.m_diastolicText = QStringLiteral("66");
                 },
                 RESULT_WFA_Z | RESULT_HFA_Z | RESULT_BMI_Z | RESULT_WAIST | RESULT_SBP | RESULT_DBP},
        RoadCase{"AdultWithLabsInMmol",
                 [](CInputWndState &p) {
                     p.m_gender = 1;
                     p.m_birthday = QStringLiteral("3/15/1960");
                     p.m_testDate = QStringLiteral("6/1/2012");
                     p.m_cdc.m_weight = QStringLiteral("82");
                     p.m_cdc.m_height = QStringLiteral("178");
                     p.m_blood.SetLabUnitMask(CInput10YearsWndState::TCHL | CInput10YearsWndState::HDL);
                     p.m_blood.m_cholesterolText = QStringLiteral("6.2");
                     p.m_blood.m_hdlText = QStringLiteral("1.05");
                     p.m_blood.m_systolicText = QStringLiteral("142");
                     p.m_blood.SetSmokerCode(1);
                     p.m_blood.SetTreatmentCode(0);
                 },
                 RESULT_RISK}),
    [](const auto &info) { return info.param.name; });

} // namespace
