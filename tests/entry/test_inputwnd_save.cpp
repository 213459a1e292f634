// "Calculate and Save" on a records database: every refused input writes nothing and
// changes nothing in memory; every accepted one stores exactly the converted values.
#include "test_inputwnd_fixture.h"

#include "entry/InputWndState.h"
#include "records/EntryItemData.h"
#include "records/PersonItemData.h"
#include "shell/MessageSink.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A person (id 4) with one entry (id 2) in the database and as items, loaded into a pane
// with centimetres and kilograms.
class SaveTest : public ::testing::Test
{
protected:
    // Fills the tables and the two items with the same data by hand, then loads the pane from
    // them. A test can thus compare the database and the memory separately. Whoever changes a
    // value here has to change it in both places.
    void SetUp() override
    {
        EnsureCoreApplication();
        ASSERT_TRUE(m_data.IsReady()) << m_data.Error().toStdString();
        CHybridDatabase &db = m_data.Db();
        db.ExecuteSQL(QStringLiteral("insert into persons (personid, ssn_or_other_id, fname, lname, birthday, gender, "
                                     "race, gestational_age, father_height, mother_height) values "
                                     "(4, 'A-4', 'Ann', 'Lee', '2010-01-15', 0, 'Asian/Pacific Islander', 39, 170, 160)"));
        // The age 1826 is the number of days from 2010-01-15 to 2015-01-15. A measure that was not
        // given is -1, but a blood pressure that was not given is 0. The uimask 2304 is the 0x900
        // set on the item below.
        db.ExecuteSQL(QStringLiteral("insert into records (personid, entryid, test_date, update_date, age, height, "
                                     "weight, sbp, dbp, head_cir, fbt, bhc, fg, tchl, waist, ac, ss, ts, status, notes, "
                                     "smoker, hyper, uimask, unitmask) values (4, 2, '2015-01-15', '2015-01-16', 1826, "
                                     "105, 18, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1, 'first', 0, 3, 2304, 0)"));
        // The person id is followed by the six milestones in the order of the pane's m_texts, so 6
        // belongs to index 0 and 12.5 to index 5.
        db.ExecuteSQL(QStringLiteral("insert into motor_milestones values (4, 6, -1, -1, -1, -1, 12.5)"));
        db.ExecuteSQL(QStringLiteral("insert into chart_data (personid, entry_id, chart_id, comment) "
                                     "values (4, 2, 3, 'old')"));

        m_person.m_id = 4;
        m_person.m_identifier = QStringLiteral("A-4");
        m_person.SetFirstName(QStringLiteral("Ann"));
        m_person.SetLastName(QStringLiteral("Lee"));
        m_person.m_birthday = QDate(2010, 1, 15);
        m_person.m_gender = 0;
        m_person.m_race = QStringLiteral("Asian/Pacific Islander");
        m_person.m_fatherHeight = 170;
        m_person.m_motherHeight = 160;
        m_person.m_gestationalAge = 39;
        m_entry.m_id = 4;
        m_entry.m_entryId = 2;
        m_entry.m_gender = 0;
        m_entry.m_testDate = QDate(2015, 1, 15);
        m_entry.SetAge(1826);
        m_entry.SetHeight(105);
        m_entry.SetWeight(18);
        m_entry.m_headCircumference = -1;
        m_entry.m_waist = -1;
        m_entry.m_armCircumference = -1;
        m_entry.m_subscapular = -1;
        m_entry.m_triceps = -1;
        m_entry.m_triglycerides = m_entry.m_hdl = m_entry.m_glucose = m_entry.m_totalCholesterol = -1;
        m_entry.m_smoker = 0;
        m_entry.m_hypertension = 3;
        m_entry.m_sectionMask = 0x900;
        m_entry.m_notes = QStringLiteral("first");
        const _TAGChartComment old{3, QStringLiteral("old")};
        m_entry.AddChartComment(&old);

        // The units are chosen before loading, so that the loaded texts come out in centimetres
        // and kilograms.
        m_pane.SetUnits(0, 0);
        ASSERT_EQ(m_pane.LoadRecord(&m_entry, &m_person, m_data.Db()), 1);
    }

    int Save() { return m_pane.CalculateAndSave(m_data.Db(), m_calculator, m_sink, &m_view); }

    CInputTestDatabase m_data;
    // The fake starts with chart type 2 and counts queries made under a type other than 1. The
    // tests can therefore see both that the save switches to CDC and that it switches back.
    CFakeInputCalculator m_calculator;
    CRecordingMessageSink m_sink;
    CMessageRecorder m_view;
    CPersonItemData m_person;
    CEntryItemData m_entry;
    CInputWndState m_pane;
};

TEST_F(SaveTest, LoadRecordFillsThePane)
{
    EXPECT_EQ(m_pane.m_mode, CInputWndState::ModeUpdate);
    EXPECT_EQ(m_pane.m_firstName, QStringLiteral("Ann"));
    EXPECT_EQ(m_pane.m_birthday, QStringLiteral("1/15/2010"));
    EXPECT_EQ(m_pane.m_testDate, QStringLiteral("1/15/2015"));
    EXPECT_EQ(m_pane.m_age, QStringLiteral("5.00"));
    EXPECT_EQ(m_pane.m_cdc.m_weight, QStringLiteral("18.00"));
    // The item's -1 for the head circumference appears as an empty field, not as a number.
    EXPECT_EQ(m_pane.m_cdc.m_head, QString());
    EXPECT_EQ(m_pane.m_fatherStature, QStringLiteral("170.00"));
    EXPECT_EQ(m_pane.m_who.m_texts[0], QStringLiteral("6.00"));
    EXPECT_EQ(m_pane.m_who.m_texts[1], QString());
    EXPECT_EQ(m_pane.m_who.m_texts[5], QStringLiteral("12.50"));
    EXPECT_EQ(m_pane.GetSectionMask(), 0x900);
    EXPECT_EQ(m_pane.m_blood.GetSmokerCode(), 0);
    EXPECT_EQ(m_pane.GetChartComment(3), QStringLiteral("old"));
    // The pane already holds this entry, so loading it once more returns 0, where the call in
    // SetUp returned 1.
    EXPECT_EQ(m_pane.LoadRecord(&m_entry, &m_person, m_data.Db()), 0);
}

// One refused input: the edit is applied to the loaded pane, and message is the complete text the
// user must see, in UTF-8.
struct FailureCase
{
    const char *name;
    std::function<void(CInputWndState &)> edit;
    const char *message;
};

class SaveFailure : public SaveTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(SaveFailure, ShowsTheMessageAndWritesNothing)
{
    // The dump is taken before the edit and compared after the save. Its rows are sorted within
    // each table, so the order in which SQLite returns them does not matter.
    const QStringList before = m_data.Dump();
    GetParam().edit(m_pane);
    EXPECT_EQ(Save(), 0);
    // The whole list is compared, so a second message would fail the test as well. The save stops
    // at the first input it refuses.
    EXPECT_EQ(m_sink.Texts(), QStringList{QString::fromUtf8(GetParam().message)});
    EXPECT_EQ(m_data.Dump(), before);
    // The selected standard must survive a refusal too, whether or not the save had already
    // switched to CDC.
    EXPECT_EQ(m_calculator.m_type, 2u);
    EXPECT_EQ(m_calculator.m_queriesOutsideCDC, 0);
    EXPECT_EQ(m_view.CountOf(UWM_ENTRYSAVED), 0);
    // Memory as loaded.
    EXPECT_EQ(m_entry.GetWeight(), 18);
    EXPECT_EQ(m_entry.GetHeight(), 105);
    EXPECT_EQ(m_entry.m_notes, QStringLiteral("first"));
    EXPECT_EQ(m_entry.m_results.flags, 0u);
    EXPECT_EQ(m_person.GetFirstName(), QStringLiteral("Ann"));
    EXPECT_EQ(m_pane.m_mode, CInputWndState::ModeUpdate);
    EXPECT_EQ(m_pane.m_entryId, 2);
}

// Builds a lambda without captures around the statements. Semicolons may stand in the argument,
// and so may commas inside parentheses, as in p.SetUnits(0, 1). A bare comma at the top level
// would split the argument of the macro.
#define EDIT(body) [](CInputWndState &p) { body; }

// Limits are checked in the stored unit: 662 lb is about 300.28 kg and 118.2 in about 300.23 cm,
// both just over 300. Lab values are checked in mg/dL: 8 mmol/L of HDL times 38.7 is 309.60, and
// 11.3 mmol/L of triglycerides times 88.6 is 1001.18. The two age cases clear the test date first,
// because an age worked out from two dates takes the place of the typed one.
INSTANTIATE_TEST_SUITE_P(
    Refused, SaveFailure,
    ::testing::Values(
        FailureCase{"TestDateNotADate", EDIT(p.m_testDate = "13/45/2015"), "Invalid Test Date input!"},
        FailureCase{"BirthdayNotADate", EDIT(p.m_birthday = "abc"), "Invalid Birthday input!"},
        // 1900 and earlier would be stored as, or shown as, the program's "no date".
        FailureCase{"BirthdayIn1800", EDIT(p.m_birthday = "1/1/1800"), "Invalid Birthday input!"},
        FailureCase{"BirthdayLastDayOf1900", EDIT(p.m_birthday = "12/31/1900"), "Invalid Birthday input!"},
        FailureCase{"TestDateIn1900", EDIT(p.m_testDate = "6/1/1900"), "Invalid Test Date input!"},
        FailureCase{"TestDateYear1", EDIT(p.m_testDate = "1/1/0001"), "Invalid Test Date input!"},
        FailureCase{"AgeWithComma", EDIT(p.m_testDate.clear(); p.m_age = "1,5"), "Invalid Age input!"},
        FailureCase{"AgeTwoPoints", EDIT(p.m_testDate.clear(); p.m_age = "1.2.3"), "Invalid Age input!"},
        FailureCase{"TestDateBeforeBirthday", EDIT(p.m_testDate = "1/14/2010"), "The Test Date is before the Birthday!"},
        FailureCase{"FatherNegative", EDIT(p.m_fatherStature = "-170"), "Invalid father's stature value"},
        FailureCase{"MotherText", EDIT(p.m_motherStature = "abc"), "Invalid mother's stature value"},
        FailureCase{"GestationText", EDIT(p.m_gestationalAge = "3x"), "Invalid Gestatioanl Age value"},
        FailureCase{"NoAge", EDIT(p.m_birthday.clear(); p.m_testDate.clear(); p.m_age.clear()),
                    "Please enter Birthday and Test date, or Age"},
        FailureCase{"WeightTooHigh", EDIT(p.m_cdc.m_weight = "300.01"), "Weight is out of range (1 - 300 kg)."},
        FailureCase{"WeightTooLow", EDIT(p.m_cdc.m_weight = "0.99"), "Weight is out of range (1 - 300 kg)."},
        FailureCase{"WeightLeadingDigits", EDIT(p.m_cdc.m_weight = "12abc"), "Weight is out of range (1 - 300 kg)."},
        FailureCase{"WeightInPounds", EDIT(p.SetUnits(0, 1); p.m_cdc.m_weight = "662"),
                    "Weight is out of range (1 - 300 kg)."},
        FailureCase{"HeightInInches", EDIT(p.SetUnits(1, 0); p.m_cdc.m_height = "118.2"),
                    "Height/Length is out of range (1 - 300 cm)."},
        FailureCase{"HeadTooLarge", EDIT(p.m_cdc.m_head = "100.5"), "Head circumference is out of range (1 - 100 cm)."},
        FailureCase{"WaistTooLarge", EDIT(p.m_cdc.m_waist = "600.5"), "Waist is out of range (1 - 600 cm)."},
        FailureCase{"WaistTooSmall", EDIT(p.m_cdc.m_waist = "0.5"), "Waist is out of range (1 - 600 cm)."},
        FailureCase{"ArmText", EDIT(p.m_cdc.m_arm = "abc"), "Arm circumference is out of range (1 - 100 cm)."},
        FailureCase{"ArmTooLarge", EDIT(p.m_cdc.m_arm = "150"), "Arm circumference is out of range (1 - 100 cm)."},
        FailureCase{"SubscapularTooSmall", EDIT(p.m_cdc.m_subscapular = "0.5"),
                    "Subscapular skinfold is out of range (1 - 100 mm)."},
        FailureCase{"TricepsTooLarge", EDIT(p.m_cdc.m_triceps = "101"), "Triceps skinfold is out of range (1 - 100 mm)."},
        FailureCase{"SystolicLow", EDIT(p.m_blood.m_systolicText = "19"), "Systolic BP is out of range (20 - 250 mmHg)."},
        FailureCase{"SystolicHigh", EDIT(p.m_blood.m_systolicText = "251"),
                    "Systolic BP is out of range (20 - 250 mmHg)."},
        FailureCase{"SystolicText", EDIT(p.m_blood.m_systolicText = "12x"),
                    "Systolic BP is out of range (20 - 250 mmHg)."},
        FailureCase{"DiastolicHigh", EDIT(p.m_blood.m_diastolicText = "251"),
                    "Diastolic BP is out of range (20 - 250 mmHg)."},
        FailureCase{"HdlMmolTooHigh", EDIT(p.m_blood.SetLabUnitMask(4); p.m_blood.m_hdlText = "8"),
                    "You enter HDL cholesterol = 309.60 mg/dL, but it should be in the range of 0 - 300 mg/dL"},
        FailureCase{"HdlText", EDIT(p.m_blood.m_hdlText = "4o"), "Invalid HDL cholesterol value"},
        FailureCase{"CholesterolTooHigh", EDIT(p.m_blood.m_cholesterolText = "400"),
                    "You enter Total cholesterol = 400.00 mg/dL, but it should be in the range of 0 - 300 mg/dL"},
        FailureCase{"TriglyceridesMmol", EDIT(p.m_blood.SetLabUnitMask(1); p.m_blood.m_triglyceridesText = "11.3"),
                    "You enter Fasting triglycerides = 1001.18 mg/dL, but it should be in the range of 0 - 1000 mg/dL"},
        FailureCase{"GlucoseTooHigh", EDIT(p.m_blood.m_glucoseText = "301"),
                    "You enter Fasting glucose = 301.00 mg/dL, but it should be in the range of 0 - 300 mg/dL"},
        FailureCase{"BloodAfterValidGrowth", EDIT(p.m_cdc.m_waist = "50"; p.m_blood.m_systolicText = "300"),
                    "Systolic BP is out of range (20 - 250 mmHg)."},
        FailureCase{"MilestoneTooOld", EDIT(p.m_who.m_texts[2] = "61"),
                    "Hands/knees crawling is out of range (0 - 60 months)."},
        FailureCase{"MilestoneText", EDIT(p.m_who.m_texts[4] = "ten"),
                    "Standing alone is out of range (0 - 60 months)."}),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

TEST_F(SaveTest, ClosedDatabaseOnlyAsksForOne)
{
    m_pane.m_firstName = QStringLiteral("Changed");
    // With the database closed the save ends at once: this message is the only one, and the typed
    // name stays in the pane for another try.
    m_data.Db().Close();
    EXPECT_EQ(Save(), 0);
    EXPECT_EQ(m_sink.Texts(), QStringList{QStringLiteral("Please connect to a database!")});
    EXPECT_EQ(m_pane.m_firstName, QStringLiteral("Changed"));
    EXPECT_EQ(m_calculator.m_type, 2u);
}

TEST_F(SaveTest, FailingStatementRollsEverythingBack)
{
    // The dump covers the rows of four tables and not the schema, so the trigger created next does
    // not disturb the comparison.
    const QStringList before = m_data.Dump();
    // The last statement of the save (the chart comment) fails.
    m_data.Db().ExecuteSQL(QStringLiteral("create trigger refuse before insert on chart_data "
                                          "begin select raise(abort, 'refused'); end"));
    m_pane.m_firstName = QStringLiteral("Changed");
    m_pane.m_cdc.m_weight = QStringLiteral("19");
    // This gives the save a chart comment to insert, which is the statement the trigger refuses.
    // By then the changed person and entry have been written, so only a rollback can make the
    // second dump equal the first.
    m_pane.SetChartComment(1, QStringLiteral("new"));
    EXPECT_EQ(Save(), 0);
    ASSERT_EQ(m_sink.Texts().size(), 1);
    // The reason given by the database has to reach the user, here the text raised by the trigger.
    EXPECT_TRUE(m_sink.Last().contains(QStringLiteral("refused"))) << m_sink.Last().toStdString();
    EXPECT_EQ(m_data.Dump(), before);
    // The items follow the database only once the whole save has succeeded. If they were updated
    // earlier, they would now show 19 kg and a name that no row holds.
    EXPECT_EQ(m_entry.GetWeight(), 18);
    EXPECT_EQ(m_person.GetFirstName(), QStringLiteral("Ann"));
    EXPECT_EQ(m_calculator.m_type, 2u);
    EXPECT_EQ(m_view.CountOf(UWM_ENTRYSAVED), 0);
}

TEST_F(SaveTest, UpdateRewritesTheRowUnderTheSameIds)
{
    m_pane.m_cdc.m_weight = QStringLiteral("19.5");
    m_pane.m_cdc.m_waist = QStringLiteral("55");
    m_pane.m_notes = QStringLiteral("O'Brien's note");
    // The half is deliberate: the result checked below is 89, so the percentile is cut to a whole
    // number and not rounded up to 90.
    m_calculator.m_waistPercentile = 89.5;
    ASSERT_EQ(Save(), 1) << m_sink.Last().toStdString();
    EXPECT_TRUE(m_sink.Texts().isEmpty());
    // A count of one in both tables shows that the old rows were replaced and no second ones were
    // added.
    EXPECT_EQ(m_data.Count(QStringLiteral("select count(*) from records")), 1);
    EXPECT_EQ(m_data.Count(QStringLiteral("select count(*) from persons")), 1);
    CHybridRecordset rs(&m_data.Db());
    rs.Open(QStringLiteral("select personid, entryid, weight, waist, notes, age, test_date, update_date, uimask, "
                           "smoker from records"));
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetLong(0), 4);
    EXPECT_EQ(rs.GetLong(1), 2);
    EXPECT_DOUBLE_EQ(rs.GetDouble(2), 19.5);
    EXPECT_DOUBLE_EQ(rs.GetDouble(3), 55);
    EXPECT_EQ(rs.GetString(4), QStringLiteral("O'Brien's note"));
    // The age in days is worked out again from the two dates, which this test leaves as they were.
    EXPECT_DOUBLE_EQ(rs.GetDouble(5), 1826);
    EXPECT_EQ(rs.GetDate(6), QDate(2015, 1, 15));
    // The update date becomes the day of the save, while the test date keeps the day of the
    // measurement.
    EXPECT_EQ(rs.GetDate(7), QDate::currentDate());
    EXPECT_EQ(rs.GetLong(8), 0x900);
    EXPECT_EQ(rs.GetLong(9), 0);
    rs.Close();
    // Memory follows.
    EXPECT_EQ(m_entry.GetWeight(), 19.5);
    EXPECT_EQ(m_entry.m_results.waistPercentile, 89);
    EXPECT_TRUE(m_entry.m_results.Has(RESULT_WAIST | RESULT_WFA_Z | RESULT_BMI_Z));
    EXPECT_EQ(m_entry.m_notes, QStringLiteral("O'Brien's note"));
    EXPECT_EQ(m_calculator.m_nutritionCalls, 1);
    EXPECT_EQ(m_calculator.m_nutritionGender, 0);
    EXPECT_EQ(m_calculator.m_nutritionStandard, 2); // the standard in force, not CDC
    EXPECT_EQ(m_calculator.m_lastEthnic, 4);        // Asian
    EXPECT_EQ(m_calculator.m_type, 2u);
    ASSERT_EQ(m_view.CountOf(UWM_ENTRYSAVED), 1);
    // The message carries the addresses of the loaded items, so the view gets the very objects the
    // save has just updated.
    EXPECT_EQ(m_view.m_messages.back().wParam, WPARAM(&m_entry));
    EXPECT_EQ(m_view.m_messages.back().lParam, LPARAM(&m_person));
    // The old comment of chart 3 stays: no comment was typed.
    EXPECT_EQ(m_data.Count(QStringLiteral("select count(*) from chart_data")), 1);
    EXPECT_EQ(m_pane.m_mode, CInputWndState::ModeUpdate);
}

TEST_F(SaveTest, AddEntryKeepsThePersonAndTakesTheNextId)
{
    // What belongs to the person stays: the name, the milestones and the smoking answer. What
    // belongs to one visit is emptied: the measures, the test date, the age and the chart
    // comments.
    m_pane.AddEntry();
    EXPECT_EQ(m_pane.m_firstName, QStringLiteral("Ann"));
    EXPECT_EQ(m_pane.m_who.m_texts[0], QStringLiteral("6.00"));
    EXPECT_EQ(m_pane.m_blood.GetSmokerCode(), 0);
    EXPECT_TRUE(m_pane.m_cdc.m_weight.isEmpty());
    EXPECT_TRUE(m_pane.m_testDate.isEmpty());
    EXPECT_TRUE(m_pane.m_age.isEmpty());
    EXPECT_TRUE(m_pane.GetChartComment(3).isEmpty());
    m_pane.m_testDate = QStringLiteral("7/1/2016");
    m_pane.m_cdc.m_weight = QStringLiteral("21");
    // A milestone of 0 months is accepted and stored as 0. It differs from an empty field, which
    // is stored as -1.
    m_pane.m_who.m_texts[1] = QStringLiteral("0");
    ASSERT_EQ(Save(), 1) << m_sink.Last().toStdString();
    // The person already has entry 2, so the new one gets 3.
    EXPECT_EQ(m_pane.m_entryId, 3);
    EXPECT_EQ(m_data.Count(QStringLiteral("select count(*) from records where personid = 4")), 2);
    // Count returns the first column of the first row, here the age itself: from 2010-01-15 to
    // 2016-07-01 there are 2191 + 168 = 2359 days.
    EXPECT_EQ(m_data.Count(QStringLiteral("select age from records where entryid = 3")), 2359);
    // One milestone row for the person, rewritten with the fields as they stand.
    EXPECT_EQ(m_data.Count(QStringLiteral("select count(*) from motor_milestones")), 1);
    CHybridRecordset rs(&m_data.Db());
    rs.Open(QStringLiteral("select Sitting_without_support, Standing_with_assistance, Hands_knees_crawling, "
                           "Walking_alone from motor_milestones"));
    EXPECT_DOUBLE_EQ(rs.GetDouble(0), 6);
    EXPECT_DOUBLE_EQ(rs.GetDouble(1), 0);
    EXPECT_DOUBLE_EQ(rs.GetDouble(2), -1);
    EXPECT_DOUBLE_EQ(rs.GetDouble(3), 12.5);
    rs.Close();
    // Loading shows a 0 as empty.
    m_pane.m_who.LoadMilestones(m_data.Db(), 4);
    EXPECT_TRUE(m_pane.m_who.m_texts[1].isEmpty());
    // No entry item: the view gets the person only.
    ASSERT_EQ(m_view.CountOf(UWM_ENTRYSAVED), 1);
    // AddEntry lets go of the entry item, so the message has 0 in its place. The old item keeps
    // its 18 kg, because the new weight belongs to another row.
    EXPECT_EQ(m_view.m_messages.back().wParam, WPARAM(0));
    EXPECT_EQ(m_entry.GetWeight(), 18);
}

// A new person typed into a fresh pane on empty tables.
class NewPersonSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureCoreApplication();
        ASSERT_TRUE(m_data.IsReady()) << m_data.Error().toStdString();
        m_pane.m_firstName = QStringLiteral("Seán");
        m_pane.m_lastName = QStringLiteral("O'Brien");
        // An age alone is enough for a save; without it both the birthday and the test date would
        // be needed.
        m_pane.m_age = QStringLiteral("2");
    }
    int Save() { return m_pane.CalculateAndSave(m_data.Db(), m_calculator, m_sink, &m_view); }

    CInputTestDatabase m_data;
    CFakeInputCalculator m_calculator;
    CRecordingMessageSink m_sink;
    CMessageRecorder m_view;
    CInputWndState m_pane;
};

TEST_F(NewPersonSave, FirstPersonAndEntryGetIdZero)
{
    m_pane.m_blood.SetSmokerCode(0);
    ASSERT_EQ(Save(), 1) << m_sink.Last().toStdString();
    // On empty tables numbering begins at 0. An id of 0 is therefore a real person or entry and
    // must not be read as "none".
    EXPECT_EQ(m_pane.m_personId, 0);
    EXPECT_EQ(m_pane.m_entryId, 0);
    // The first save turns the pane to update mode. That is why saving again, at the end of this
    // test, rewrites the row and adds no second one.
    EXPECT_EQ(m_pane.m_mode, CInputWndState::ModeUpdate);
    // The sum is 0x400000 for the base, 0x80000 for the non-smoker and 0x20000 for the unanswered
    // treatment. No validity bit is set, since no measure was typed.
    EXPECT_EQ(m_pane.m_results.flags, 0x4A0000u);
    CHybridRecordset rs(&m_data.Db());
    rs.Open(QStringLiteral("select age, test_date, update_date, weight, height, sbp, dbp, fbt, status from records"));
    ASSERT_FALSE(rs.IsEOF());
    // Two years become 730 days.
    EXPECT_DOUBLE_EQ(rs.GetDouble(0), 730);
    // January 1, 1900 stands for a missing date in the table. This is why typed dates up to the
    // end of 1900 are refused.
    EXPECT_EQ(rs.GetDate(1), QDate(1900, 1, 1));
    EXPECT_EQ(rs.GetDate(2), QDate::currentDate());
    EXPECT_DOUBLE_EQ(rs.GetDouble(3), -1);
    EXPECT_DOUBLE_EQ(rs.GetDouble(4), -1);
    // A missing blood pressure is stored as 0, unlike the other measures, which get -1.
    EXPECT_EQ(rs.GetLong(5), 0);
    EXPECT_EQ(rs.GetLong(6), 0);
    EXPECT_DOUBLE_EQ(rs.GetDouble(7), -1);
    EXPECT_EQ(rs.GetLong(8), 1);
    rs.Close();
    // Saving again rewrites the same row.
    ASSERT_EQ(Save(), 1);
    EXPECT_EQ(m_data.Count(QStringLiteral("select count(*) from records")), 1);
    EXPECT_EQ(m_data.Count(QStringLiteral("select count(*) from persons")), 1);
    // This reads the entry id, not a number of rows. It must still be 0; an empty table would give
    // -1.
    EXPECT_EQ(m_data.Count(QStringLiteral("select entryid from records")), 0);
    EXPECT_EQ(m_data.Count(QStringLiteral("select count(*) from motor_milestones")), 1);
}

TEST_F(NewPersonSave, FirstDateAfter1900IsKept)
{
    // This is the day after the last refused birthday, December 31, 1900, so it marks the lower
    // edge of the accepted range.
    m_pane.m_birthday = QStringLiteral("1/1/1901");
    m_pane.m_testDate = QStringLiteral("1/1/1903");
    ASSERT_EQ(Save(), 1) << m_sink.Last().toStdString();
    CHybridRecordset rs(&m_data.Db());
    rs.Open(QStringLiteral("select birthday from persons"));
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetDate(0), QDate(1901, 1, 1));
}

// A calculator whose weight table cannot be used: a weight query notes the table.
class CDamagedTableCalculator : public CFakeInputCalculator
{
public:
    int GetWeightZcodeForAge(double &z, double weight, double months, int sex) override
    {
        if (weight > 0) // only a weight makes the table be read
            m_failed = true;
        // The fixed score is still returned, so the save goes on and succeeds although the table
        // was noted as unusable.
        return CFakeInputCalculator::GetWeightZcodeForAge(z, weight, months, sex);
    }
    // Reading the error also clears it, so one failure is handed out once. A caller can use this
    // to throw away a failure left from earlier.
    bool TakeTableError(QString &file, QString &reason) override
    {
        if (!m_failed)
            return false;
        m_failed = false;
        file = QStringLiteral("/opt/novagauge/data/standard/wtageinf.txt");
        reason = QStringLiteral("row 3 has a field that is no number");
        return true;
    }
    bool m_failed = false;
};

TEST_F(NewPersonSave, UnusableTableIsToldOnceNamingTheFile)
{
    CDamagedTableCalculator calculator;
    // The weight is needed, as only a weight above 0 makes this calculator note the table.
    m_pane.m_cdc.m_weight = QStringLiteral("12");
    calculator.m_failed = true; // a failure before this save is not this save's
    // The save returns 1: an unusable table is reported to the user but does not stop the entry
    // from being stored.
    ASSERT_EQ(m_pane.CalculateAndSave(m_data.Db(), calculator, m_sink, &m_view), 1);
    ASSERT_EQ(m_sink.Texts().size(), 1);
    EXPECT_TRUE(m_sink.Last().contains(QStringLiteral("/opt/novagauge/data/standard/wtageinf.txt")));
    EXPECT_TRUE(m_sink.Last().contains(QStringLiteral("row 3 has a field that is no number")));
    // The calculator would note the same table again here, as the weight is still in the pane. The
    // count of messages stays at one, so it is the save that holds back the repetition, not the
    // calculator.
    ASSERT_EQ(m_pane.CalculateAndSave(m_data.Db(), calculator, m_sink, &m_view), 1);
    EXPECT_EQ(m_sink.Texts().size(), 1);
}

TEST_F(NewPersonSave, UsableTablesTellNothing)
{
    CDamagedTableCalculator calculator;
    calculator.m_failed = true; // left from another window's queries
    // No weight was typed, so this save notes no failure of its own. The old one has to be
    // discarded before scoring, or the user would be told of a table this save never needed.
    ASSERT_EQ(m_pane.CalculateAndSave(m_data.Db(), calculator, m_sink, &m_view), 1);
    EXPECT_TRUE(m_sink.Texts().isEmpty()) << m_sink.Last().toStdString();
}

TEST_F(NewPersonSave, TextsAreStoredIntact)
{
    // The note has 4004 characters and ends in a quote and a word, so a text cut short or a quote
    // handled wrongly would both show at its end.
    const QString longNote = QString(4000, QChar(u'x')) + QStringLiteral("'end");
    // The quote and the semicolons must come back as part of the identifier and must not end the
    // SQL text. The other fields add double quotes and letters outside ASCII.
    m_pane.m_identifier = QStringLiteral("ID'; drop table persons; --");
    m_pane.m_race = QStringLiteral("Māori \"Ngāti\"");
    m_pane.m_notes = longNote;
    m_pane.m_comment = QStringLiteral("山田's chart"); // the edit of the selected chart (1)
    ASSERT_EQ(Save(), 1) << m_sink.Last().toStdString();
    CHybridRecordset rs(&m_data.Db());
    rs.Open(QStringLiteral("select ssn_or_other_id, fname, lname, race from persons"));
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetString(0), QStringLiteral("ID'; drop table persons; --"));
    EXPECT_EQ(rs.GetString(1), QStringLiteral("Seán"));
    EXPECT_EQ(rs.GetString(2), QStringLiteral("O'Brien"));
    EXPECT_EQ(rs.GetString(3), QStringLiteral("Māori \"Ngāti\""));
    rs.Close();
    rs.Open(QStringLiteral("select notes from records"));
    EXPECT_EQ(rs.GetString(0), longNote);
    rs.Close();
    rs.Open(QStringLiteral("select comment from chart_data"));
    EXPECT_EQ(rs.GetString(0), QStringLiteral("山田's chart"));
    rs.Close();
}

TEST_F(NewPersonSave, CommentsReplaceTheEntrysStoredOnes)
{
    // The first comment is typed into the edit for the selected chart, 1, and the second is set
    // directly for chart 5. The save has to collect both.
    m_pane.m_comment = QStringLiteral("one");
    m_pane.SetChartComment(5, QStringLiteral("five"));
    ASSERT_EQ(Save(), 1);
    EXPECT_EQ(m_data.Count(QStringLiteral("select count(*) from chart_data")), 2);
    EXPECT_EQ(m_data.Count(QStringLiteral("select count(*) from chart_data where chart_id in (1, 5)")), 2);
    // The kept comments and the edit are emptied separately. If the edit still held its text,
    // chart 1 would be saved again beside chart 3.
    m_pane.ClearChartComments();
    m_pane.m_comment.clear();
    m_pane.SetChartComment(3, QStringLiteral("three"));
    ASSERT_EQ(Save(), 1);
    EXPECT_EQ(m_data.Count(QStringLiteral("select count(*) from chart_data")), 1);
    // The query returns the chart id, not a count: the one remaining row is that of chart 3, so
    // the rows for charts 1 and 5 are gone.
    EXPECT_EQ(m_data.Count(QStringLiteral("select chart_id from chart_data")), 3);
}

// One typed value and what the named column of records must hold after the save.
struct StoredCase
{
    const char *name;
    std::function<void(CInputWndState &)> edit;
    const char *column;
    double stored;
};

class StoredValue : public NewPersonSave, public ::testing::WithParamInterface<StoredCase>
{
};

TEST_P(StoredValue, IsInTheStoredUnit)
{
    GetParam().edit(m_pane);
    ASSERT_EQ(Save(), 1) << m_sink.Last().toStdString();
    CHybridRecordset rs(&m_data.Db());
    // A column name cannot be bound as a value, so it is put into the text of the query. It comes
    // only from the fixed table of cases below.
    rs.Open(QStringLiteral("select %1 from records").arg(QString::fromLatin1(GetParam().column)));
    ASSERT_FALSE(rs.IsEOF());
    // The small tolerance allows for floating-point error in the conversions, not for a different
    // rounding.
    EXPECT_NEAR(rs.GetDouble(0), GetParam().stored, 1e-9);
    EXPECT_EQ(m_calculator.m_type, 2u);
    EXPECT_EQ(m_calculator.m_queriesOutsideCDC, 0);
}

// Converted values are stored with two decimals: 118.1 in times 2.54 is 299.974 and is kept as
// 299.97, while 661.38 lb divided by 2.2046 is 300.00 and just passes the limit. Lab values stay
// as typed beside their unit mask; only the range check converts them, so 11.2 mmol/L passes as
// 992.32 mg/dL. In AgeFromDates the 365 days between the dates replace the typed 2 years. The
// section mask ends as 0xB00 because 0x100 is already on in a fresh pane.
INSTANTIATE_TEST_SUITE_P(
    Units, StoredValue,
    ::testing::Values(
        StoredCase{"Kilograms", EDIT(p.SetUnits(0, 0); p.m_cdc.m_weight = "300"), "weight", 300},
        StoredCase{"Pounds", EDIT(p.SetUnits(0, 1); p.m_cdc.m_weight = "661.38"), "weight", 300.00},
        StoredCase{"PoundsRoundTrip", EDIT(p.SetUnits(0, 0); p.m_cdc.m_weight = "20"; p.SetUnits(0, 1)), "weight", 20},
        StoredCase{"Inches", EDIT(p.SetUnits(1, 0); p.m_cdc.m_height = "118.1"), "height", 299.97},
        StoredCase{"HeadInInches", EDIT(p.SetUnits(1, 0); p.m_cdc.m_head = "10"), "head_cir", 25.4},
        StoredCase{"WaistCentimetres", EDIT(p.SetUnits(0, 0); p.m_cdc.m_waist = "600"), "waist", 600},
        StoredCase{"ArmNeverConverted", EDIT(p.SetUnits(1, 1); p.m_cdc.m_arm = "15.5"), "ac", 15.5},
        StoredCase{"SkinfoldNeverConverted", EDIT(p.SetUnits(1, 1); p.m_cdc.m_triceps = "9"), "ts", 9},
        StoredCase{"HdlAsEnteredInMmol", EDIT(p.m_blood.SetLabUnitMask(4); p.m_blood.m_hdlText = "1.2"), "bhc", 1.2},
        StoredCase{"UnitMaskBeside", EDIT(p.m_blood.SetLabUnitMask(4); p.m_blood.m_hdlText = "1.2"), "unitmask", 4},
        StoredCase{"TriglyceridesMmolAccepted",
                   EDIT(p.m_blood.SetLabUnitMask(1); p.m_blood.m_triglyceridesText = "11.2"), "fbt", 11.2},
        StoredCase{"SystolicBounds", EDIT(p.m_blood.m_systolicText = "250"; p.m_blood.m_diastolicText = "20"), "sbp",
                   250},
        StoredCase{"AgeInDaysFromMonths", EDIT(p.m_ageUnit = 2; p.m_age = "13.14"), "age", 399},
        StoredCase{"AgeFromDates", EDIT(p.m_birthday = "01/15/2010"; p.m_testDate = "01/15/2011"), "age", 365},
        StoredCase{"SectionMask", EDIT(p.SetSectionVisible(0x800, true); p.SetSectionVisible(0x200, true)), "uimask",
                   0xB00}),
    [](const ::testing::TestParamInfo<StoredCase> &info) { return std::string(info.param.name); });

TEST_F(NewPersonSave, ParentsStaturesInCentimetres)
{
    // With inches selected the father's 70 is stored as 70 * 2.54 = 177.8 cm, so the table holds
    // centimetres whatever the pane shows.
    m_pane.SetUnits(1, 1);
    m_pane.m_fatherStature = QStringLiteral("70");
    m_pane.m_gestationalAge = QStringLiteral("38.5");
    ASSERT_EQ(Save(), 1);
    CHybridRecordset rs(&m_data.Db());
    rs.Open(QStringLiteral("select father_height, mother_height, gestational_age, gender from persons"));
    EXPECT_NEAR(rs.GetDouble(0), 177.8, 1e-9);
    // The mother's stature was left empty and is stored as -1, so it cannot be mistaken for a real
    // height.
    EXPECT_DOUBLE_EQ(rs.GetDouble(1), -1);
    EXPECT_DOUBLE_EQ(rs.GetDouble(2), 38.5);
    // No gender was chosen in this test, so this is the value a fresh pane starts with.
    EXPECT_EQ(rs.GetLong(3), 1);
}

} // namespace
