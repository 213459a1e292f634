// The Individual Report writer: the rows at the age edges, units and lipid units, the
// metabolic criteria by sex, the standards' percentile sources, one full page compared
// byte for byte, escaping of the user's texts and the missing-template and unwritable-page
// paths.
#include "entry/ReportCDCObj.h"
#include "entry/ReportWHOObj.h"
#include "entry/evaluation/ZScoreSource.h"
#include "GeneralCalculateObj.h"
#include "shell/MessageSink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Percentiles from the normal distribution; the weight-for-height z is "computed" as 0.5
// (a z the results record may lack), every other measure query has no result.
class CFakeCalculator : public CZScoreSource
{
public:
    // Returning 0 says "no result" and leaves z untouched, so the report can take these scores
    // only from the results record.
    int GetWeightZcodeForAge(double &, double, double, int) override { return 0; }
    int GetHeightZcodeForAge(double &, double, double, int) override { return 0; }
    int GetHCZcodeForAge(double &, double, double, int) override { return 0; }
    int GetBMIZcodeForAge(double &, double, double, int) override { return 0; }
    int GetWeightZcodeForHeight(double &z, double, double, double, int) override
    {
        // This z turns into the 69.15 expected in the WHO case below, and its absence from the
        // page in the CDC case shows that the CDC report does not ask for it.
        z = 0.5;
        return 1;
    }
    // 50 * erfc(-z / √2) is the normal distribution in percent: z = 0 gives 50.00, 1 gives 84.13,
    // -1 gives 15.87 and 0.5 gives 69.15. The cases below expect these numbers.
    double GetPercentileFromZ(double z) override { return 50.0 * std::erfc(-z / std::sqrt(2.0)); }
};

// The macro is joined to the literal by the preprocessor, so it must expand to a string literal
// that ends in a slash.
const QString kTemplates = QStringLiteral(NG_TEST_FIXTURE_DIR "report/templates/");

// The inputs of one report, by default a 60-month-old boy under CDC with nothing measured. -1
// means "not given", whereas 0 is a value and can produce a row. Body measures are in cm and kg
// even when inches or pounds are shown, but lab values are in the unit that labMask names: a set
// bit means mmol/L, with 1 for triglycerides and 4 for HDL. Standard 2 is WHO and 3 is WHO Canada;
// sex 0 is a girl and 3 is unknown.
struct Input
{
    int standard = 1;
    int sex = 1;
    double months = 60;
    double weight = -1, height = -1, head = -1, waist = -1;
    double tg = -1, hdl = -1, glucose = -1, tc = -1;
    int systolic = -1, diastolic = -1;
    int lengthUnit = 0, weightUnit = 0, labMask = 0, showZ = 0;
    _TAGResultdata results;
};

// Writes one report into `dir` and returns the page.
std::string Write(Input &in, const QString &dir, CMessageSink *sink = nullptr, const QString &templates = kTemplates)
{
    CFakeCalculator calculator;
    // NewReportObj hands over ownership, and the calculator is declared first so that it outlives
    // the report using it.
    std::unique_ptr<CReportObj> report(NewReportObj(in.standard, calculator));
    report->SetTemplateFolder(templates);
    report->SetPagePath(QDir(dir).filePath(QStringLiteral("report.htm")));
    report->SetMessageSink(sink);
    report->SetLabValues(in.tg, in.hdl, in.glucose, in.tc, in.systolic, in.diastolic);
    report->SetGrowthValues(in.weight, in.height, in.head, in.waist);
    report->m_labUnitMask = in.labMask;
    report->m_lengthUnit = in.lengthUnit;
    report->m_weightUnit = in.weightUnit;
    report->m_showZ = in.showZ;
    // The report works on the caller's record and not on a copy: it may add flags to it while
    // writing. That is why `in` is not const and why a test can inspect in.results afterwards.
    report->m_results = &in.results;
    // Folder, path and sink have to be set by now, since opening reads the template, creates the
    // page and reports failures. The sex selects the template. An empty string tells the caller
    // that no page was opened.
    if (!report->OpenReport(in.sex))
        return std::string();
    report->WritePersonalInformation(QStringLiteral("A-17"));
    report->WritePersonalDetails(QStringLiteral("5.00 years"), QStringLiteral("Doe"), QStringLiteral("Jane"),
                                 QStringLiteral("2019-03-01"), QStringLiteral("2024-03-01"), QStringLiteral("White"), 0, 0);
    // The age in months drives the choice of rows and criteria, so it must be set before
    // WriteBody. The age text passed above is only printed and is not read back.
    report->m_months = in.months;
    report->WriteBody();
    EXPECT_TRUE(report->IsWritten());
    // The page is read while the report object still exists, so WriteBody must already have
    // finished the file; the destructor comes too late for that.
    QFile page(report->GetPagePath());
    EXPECT_TRUE(page.open(QIODevice::ReadOnly));
    return page.readAll().toStdString();
}

// The heading of the criteria section. Looking for it tells whether the section was written at
// all, whichever criteria it holds.
const char *const kCriteria = "According to the Adult Treatment Panel III criteria";

// One row of the table below: `setup` changes a default Input, then each text in `present` must
// occur in the page and each one in `absent` must not. The texts include markup where the same
// words could also appear elsewhere or without highlighting.
struct Case
{
    const char *name;
    std::function<void(Input &)> setup;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

// GoogleTest finds this overload through the namespace of Case and uses it to print the parameter.
// Without it a failure would show the raw bytes of the object.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class ReportRows : public ::testing::TestWithParam<Case>
{
};

TEST_P(ReportRows, HoldsAndLacks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Input in;
    GetParam().setup(in);
    const std::string page = Write(in, dir.path());
    // An empty page would pass each "absent" check, so the test has to stop here.
    ASSERT_FALSE(page.empty());
    for (const std::string &text : GetParam().present)
        EXPECT_NE(page.find(text), std::string::npos) << "missing: " << text;
    for (const std::string &text : GetParam().absent)
        EXPECT_EQ(page.find(text), std::string::npos) << "unexpected: " << text;
}

// The name of a case becomes part of the test name, so it must be unique and use only letters,
// digits and underscores, hence "23_9". In the criteria, <u> marks one that is met; an unmet one
// is a plain <li>. HDL 1.2 mmol/L is 46.44 mg/dL, which is below the women's limit of 50 but not
// below the men's 40, so the same value is underlined for sex 0 only. Sex 3 gets the boy template
// and meets neither limit that depends on sex.
INSTANTIATE_TEST_SUITE_P(
    Edges, ReportRows,
    ::testing::Values(
        Case{"Exactly24Months",
             [](Input &in) {
                 // 24 months falls on both sides: the measure is still called length, while the
                 // BMI row (12 / 0.86² = 16.22) and the criteria already appear. hfaZ = 0 is a
                 // real score because its flag is set, and it gives 50.00.
                 in.months = 24; in.weight = 12; in.height = 86;
                 in.results.flags = RESULT_HFA_Z; in.results.hfaZ = 0;
                 in.results.flags |= RESULT_WAIST; in.results.waistPercentile = 95; in.waist = 50;
             },
             {"Length:</font></td><td><font face=\"Arial\" style=\"font-size:10px\">86.00 cm </font>",
              "Length-for-age percentile:</font></td><td><font face=\"Arial\" style=\"font-size:10px\">50.00</font>",
              "BMI</font></td><td><font face=\"Arial\" style=\"font-size:10px\">16.22 kg/m^2<font></td></tr>\r\n",
              kCriteria, "<u>Overweight: Waist greater than or equal 90th Percentile</u>",
              "Waist Percentile:</font></td><td><font face=\"Arial\" style=\"font-size:10px\">95%</font>"},
             {"Height:"}},
        Case{"Months23_9",
             [](Input &in) {
                 // A tenth of a month less removes the BMI row and the whole criteria section,
                 // even with a waist percentile of 95 that would meet the limit.
                 in.months = 23.9; in.weight = 12; in.height = 86;
                 in.results.flags = RESULT_WAIST; in.results.waistPercentile = 95; in.waist = 50;
             },
             {"Length:"},
             {"<td><font face=\"Arial\" style=\"font-size:10px\">BMI</font>", kCriteria}},
        Case{"Above24Height",
             [](Input &in) {
                 // Past 24 months the label changes to height, for the measure and for its
                 // percentile, so the word "Length" may not appear anywhere in the page.
                 in.months = 24.5; in.height = 90; in.results.flags = RESULT_HFA_Z; in.results.hfaZ = 1;
             },
             {"Height:", "Height-for-age percentile:</font></td><td><font face=\"Arial\" style=\"font-size:10px\">84.13</font>"},
             {"Length"}},
        Case{"Adult240MonthsGetsAdultCriteria",
             [](Input &in) {
                 // From 240 months the adult list replaces the percentile-based one. 104 cm / 2.54
                 // = 40.9 inches is above 40, and glucose 110 is above 100, so both are
                 // underlined; triglycerides were not given and stay plain.
                 in.months = 240; in.waist = 104; in.glucose = 110; in.sex = 1;
             },
             {kCriteria,
              "<font face=\"Arial\" style=\"font-size:10px\"  color = \"#FF8000\"><li><u>Waist circumference: greater than 40 inches",
              "<li><u>Fasting glucose greater than or equal to 100 mg/dL.</li></u></font>",
              "<li>Fasting blood triglycerides greater than or equal to 150 mg/dL.</li>"},
             {"Overweight: Waist greater than or equal 90th", "Overweight."}},
        Case{"AdultWithoutWaistUsesBMI",
             [](Input &in) { in.months = 300; in.weight = 90; in.height = 180; },
             {"<li><u>Overweight: BMI greater than or equal to 25.0</u></li>"},
             {"Waist circumference"}},
        Case{"ZeroWeightStillARowSmallHeadAndWaistNone",
             [](Input &in) { in.weight = 0; in.head = 0.5; in.waist = 0.9; },
             {"Weight:</font></td><td><font face=\"Arial\" style=\"font-size:10px\">0.00 kg</font>"},
             {"Head circumference", "Waist:"}},
        Case{"PoundsAndInches",
             [](Input &in) {
                 // Inputs stay metric and only the output is converted: 45.36 / 0.453592 = 100.00
                 // lb, and 254, 127 and 50.8 cm become 100, 50 and 20 inches. No metric unit may
                 // remain on the page.
                 in.weightUnit = 1; in.lengthUnit = 1; in.weight = 45.36; in.height = 254; in.waist = 127; in.head = 50.8;
             },
             {"100.00 lb</font>", "100.00 inch </font>", "Waist:</font></td><td><font face=\"Arial\" style=\"font-size:10px\">50.00 inch<tr>",
              "Head circumference:</font></td><td><font face=\"Arial\" style=\"font-size:10px\">20.00 inch"},
             {" kg<", " cm"}},
        Case{"HDLOneMmolIsShownButAbsentFromCriteria",
             [](Input &in) { in.months = 300; in.hdl = 1.0; in.labMask = 4; in.sex = 0; },
             {"Blood HDL cholesterol:</font></td><td><font face=\"Arial\" style=\"font-size:10px\">1.00 (mmol/L)"},
             {kCriteria}},
        Case{"HDL1_2MmolMetForWoman",
             [](Input &in) { in.months = 300; in.hdl = 1.2; in.labMask = 4; in.sex = 0; },
             {"1.20 (mmol/L)", "<li><u>Blood HDL cholesterol: less than 40 mg/dL (men)"},
             {}},
        Case{"HDL1_2MmolNotMetForMan",
             [](Input &in) { in.months = 300; in.hdl = 1.2; in.labMask = 4; in.sex = 1; },
             {kCriteria, "<li>Blood HDL cholesterol: less than 40 mg/dL (men) or less than 50 mg/dL (women).</li>"},
             {"<u>Blood HDL"}},
        Case{"UnknownSexMeetsNoSexCriterion",
             [](Input &in) { in.months = 300; in.hdl = 30; in.waist = 120; in.sex = 3; },
             {"<title>boy head</title>", "Gender: Unknown", "<li>Blood HDL cholesterol: less than 40",
              "<li>Waist circumference: greater than 40"},
             {"<u>"}},
        Case{"GirlTemplate",
             [](Input &in) { in.sex = 0; },
             {"<title>girl head</title>", "Gender: Female"},
             {"boy head"}},
        Case{"LipidUnitsFollowTheMask",
             [](Input &in) {
                 // Bit 4 is left out, so HDL is the one value still labelled mg/dL. The limits are
                 // in mg/dL, which means the other values must be converted before they are
                 // compared, though they are printed as entered.
                 in.months = 300; in.tg = 2; in.tc = 5.5; in.glucose = 6; in.hdl = 50; in.labMask = 1 | 2 | 8;
             },
             {"Fasting blood triglycerides:</font></td><td><font face=\"Arial\" style=\"font-size:10px\">2.00 (mmol/L)",
              "Total cholesterol:</font></td><td><font face=\"Arial\" style=\"font-size:10px\">5.50 (mmol/L)",
              "Blood HDL cholesterol:</font></td><td><font face=\"Arial\" style=\"font-size:10px\">50.00 (mg/dL)",
              "Fasting glucose:</font></td><td><font face=\"Arial\" style=\"font-size:10px\">6.00 (mmol/L)",
              // 2 mmol/L = 177.2 mg/dL, 6 mmol/L = 108 mg/dL
              "<li><u>Fasting blood triglycerides greater", "<li><u>Fasting glucose greater"},
             {}},
        Case{"RiskRowThenNotes",
             [](Input &in) {
                 // The score is printed with a footnote that explains it.
                 in.months = 600; in.results.flags = RESULT_RISK; in.results.riskPercent = 12;
                 in.systolic = 130; in.diastolic = 85;
                 // The percentile is cut to a whole number, not rounded: 91.7 prints as 91. The
                 // diastolic flag stays clear, so that percentile has no row although the pressure
                 // of 85 was given.
                 in.results.flags |= RESULT_SBP; in.results.sbpPercentile = 91.7;
             },
             {"10-year risk of having a heart attack*:</font></td><td><font face=\"Arial\" style=\"font-size:10px\">12%</font>",
              "<tr><td><font face=\"Arial\" style=\"font-size:10px\">*The Risk Score was calculated",
              "Systolic BP:</font></td><td><font face=\"Arial\" style=\"font-size:10px\"> 130 mmHg",
              "Systolic BP percentile:</font></td><td><font face=\"Arial\" style=\"font-size:10px\">91</font>",
              "<li><u>Blood pressure greater than or equal to systolic 130"},
             {"Diastolic BP percentile"}},
        Case{"WHOUsesComputedZ",
             [](Input &in) { in.standard = 2; in.months = 18; in.weight = 13; in.height = 90; },
             {"Weight-for-height percentile:</font></td><td><font face=\"Arial\" style=\"font-size:10px\">69.15</td></tr>",
              "<b>WHO standards</b>: "},
             {}},
        Case{"WHOCanadaHeading",
             [](Input &in) { in.standard = 3; },
             {"<b>WHO standards(CANADA)</b>: "},
             {}},
        Case{"CDCIgnoresComputedZ",
             [](Input &in) { in.standard = 1; in.months = 18; in.weight = 13; in.height = 90; },
             {"<b>CDC standards</b>: "},
             {"Weight-for-height percentile"}},
        Case{"ShowZ",
             [](Input &in) {
                 // showZ appends the score to the percentile taken from it, so one row shows both
                 // 84.13 and z = 1.00. The flags decide which rows exist; a z stored without its
                 // flag is ignored, as the last case checks.
                 in.showZ = 1; in.weight = 20; in.head = 50;
                 in.results.flags = RESULT_WFA_Z | RESULT_HC_Z; in.results.wfaZ = 1; in.results.hcZ = -1;
             },
             {"Weight-for-age percentile:</font></td><td><font face=\"Arial\" style=\"font-size:10px\">84.13 (z score = 1.00)</font>",
              "HC Percentile:</font></td><td><font face=\"Arial\" style=\"font-size:10px\">15.87 (z score = -1.00)</font>"},
             {}},
        Case{"InvalidZGivesNoPercentileRow",
             [](Input &in) { in.weight = 20; in.results.wfaZ = 1; },
             {"Weight:"},
             {"Weight-for-age percentile"}}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// A file that cannot be opened and an empty file both give an empty string, so a caller that
// searches for missing text should first make sure that it has a page.
std::string ReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::string();
    return file.readAll().toStdString();
}

// A full report of a nine-year-old with every row: compared byte for byte.
TEST(Report, GoldenFullReport)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Input in;
    // 110.4 months is 9.2 years, which is past the BMI limit and below the adult criteria. The
    // personal texts are constants in Write, so nothing in the page depends on the day of the run.
    in.standard = 1; in.sex = 1; in.months = 110.4;
    in.weight = 38.5; in.height = 138.2; in.head = 53.1; in.waist = 74;
    in.tg = 160; in.hdl = 38; in.glucose = 102; in.tc = 190; in.systolic = 124; in.diastolic = 86;
    in.results.flags = std::uint32_t(RESULT_BASE) | RESULT_WFA_Z | RESULT_HFA_Z | RESULT_BMI_Z | RESULT_HC_Z | RESULT_WFH_Z | RESULT_SBP
                       | RESULT_DBP | RESULT_WAIST | RESULT_RISK;
    in.results.wfaZ = 1.64; in.results.hfaZ = 0.42; in.results.bmiZ = 1.73; in.results.hcZ = 0.1; in.results.wfhZ = 1.5;
    in.results.sbpPercentile = 93.6; in.results.dbpPercentile = 97.2; in.results.waistPercentile = 91;
    in.results.riskPercent = 2;
    const std::string page = Write(in, dir.path());
    const QString goldenPath = QStringLiteral(NG_TEST_FIXTURE_DIR "report/golden_full.htm");
    // NG_UPDATE_GOLDEN=1 rewrites the golden page after a deliberate change (review the diff).
    if (qEnvironmentVariableIsSet("NG_UPDATE_GOLDEN")) {
        QFile out(goldenPath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(page.data(), qint64(page.size()));
    }
    const std::string golden = ReadFile(goldenPath);
    // A missing fixture reads as an empty string; stopping here separates that from a real
    // difference in the page.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(page, golden);
    // Writing the risk row with its notes sets this flag in the caller's record; it was not among
    // the flags set above.
    EXPECT_TRUE(in.results.Has(RESULT_HEARTRISK_NOTES));
}

TEST(Report, EscapesTheUsersTexts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CFakeCalculator calculator;
    _TAGResultdata results;
    // The report is built by hand because Write uses fixed, harmless personal texts.
    CReportCDCObj report(calculator);
    report.SetTemplateFolder(kTemplates);
    report.SetPagePath(QDir(dir.path()).filePath(QStringLiteral("report.htm")));
    report.m_results = &results;
    ASSERT_EQ(report.OpenReport(0), 1);
    // Each user text carries characters that mean something in HTML. They must come out as
    // entities: < as &lt;, > as &gt;, & as &amp; and a double quote as &quot;.
    report.WritePersonalInformation(QStringLiteral("<script>alert(1)</script>"));
    report.WritePersonalDetails(QStringLiteral("3 <b>days</b>"), QStringLiteral("<i>Doe</i>"), QStringLiteral("Zoë"),
                                QStringLiteral("\"born\" & <raised>"), QStringLiteral("<today>"),
                                QString::fromUtf8("Ελληνικά <img src=x>"), 1, 1);
    report.WriteBody();
    const std::string page = ReadFile(report.GetPagePath());
    // These searches cover the complete page, so the template may not contain such tags either.
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_EQ(page.find("<img"), std::string::npos);
    EXPECT_EQ(page.find("<today>"), std::string::npos);
    EXPECT_NE(page.find("(ID: &lt;script&gt;alert(1)&lt;/script&gt;)"), std::string::npos);
    EXPECT_NE(page.find("Birthday: &quot;born&quot; &amp; &lt;raised&gt;"), std::string::npos);
    EXPECT_NE(page.find("Age: 3 &lt;b&gt;days&lt;/b&gt;"), std::string::npos);
    // The bytes are the UTF-8 form of the Greek word. Letters outside ASCII are written as they
    // are, and only the markup after them is escaped.
    EXPECT_NE(page.find("Race: \xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC &lt;img"), std::string::npos);
    // The last two arguments of WritePersonalDetails are the smoker and treatment answers, and 1
    // prints as "yes".
    EXPECT_NE(page.find("Smoker: yes"), std::string::npos);
    EXPECT_NE(page.find("Treatment for Hypertension: yes"), std::string::npos);
    // The names are not printed.
    EXPECT_EQ(page.find("Doe"), std::string::npos);
}

// The standard tables of the build with or without the normal table, and the page a CDC
// report of an overweight 5-year-old boy gets from the real calculators over them.
std::string PageWithTables(bool normalTable, QString *tableError)
{
    QTemporaryDir tables;
    QTemporaryDir dir;
    const QDir data(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
    // The tables are copied to a temporary folder so that one can be left out without touching the
    // real data.
    for (const QString &name : data.entryList(QDir::Files)) {
        if (normalTable || name != QStringLiteral("ndtable.txt")) {
            EXPECT_TRUE(QFile::copy(data.filePath(name), QDir(tables.path()).filePath(name)));
        }
    }
    CGeneralCalculateObj facade;
    facade.SetDataPath(tables.path() + QLatin1Char('/'));
    // The adapter lets the real calculators stand behind the same interface as the fake above.
    CCalculatorZScoreSource<CGeneralCalculateObj> source(facade);
    _TAGResultdata results;
    // A flag is set only if the calculator returned a score, because the report trusts the flags
    // and not the numbers. 24 kg at 110 cm gives a BMI of 24 / 1.21 = 19.8.
    if (facade.GetWeightZcodeForAge(results.wfaZ, 24, 60, 1))
        results.flags |= RESULT_WFA_Z;
    if (facade.GetBMIZcodeForAge(results.bmiZ, 24 / (1.1 * 1.1), 60, 1))
        results.flags |= RESULT_BMI_Z;
    // Both scores must exist with and without the normal table. Any difference between the two
    // pages then comes from turning z into a percentile.
    EXPECT_EQ(results.flags, RESULT_WFA_Z | RESULT_BMI_Z) << "z-scores need no normal table";
    CReportCDCObj report(source);
    report.SetTemplateFolder(kTemplates);
    report.SetPagePath(QDir(dir.path()).filePath(QStringLiteral("report.htm")));
    report.SetGrowthValues(24, 110, -1, -1);
    report.m_results = &results;
    EXPECT_EQ(report.OpenReport(1), 1);
    report.m_months = 60;
    // The name of the failed table is taken after the body is written, so it also covers a table
    // first needed while looking up percentiles.
    report.WriteBody();
    *tableError = facade.GetTableErrorFile();
    return ReadFile(report.GetPagePath());
}

// Without a usable normal table no percentile is shown and nothing is classified from one
// (the page once said "Weight-for-age percentile 100.00" and highlighted "Overweight").
TEST(Report, NoNormalTableShowsNoPercentileAndNoClass)
{
    QString error;
    // The complete tables come first, to show that this child does get a percentile and an
    // underlined class. Without that, the missing texts below would prove nothing.
    const std::string with = PageWithTables(true, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_NE(with.find("Weight-for-age percentile:"), std::string::npos);
    EXPECT_NE(with.find("<u>Overweight"), std::string::npos);

    const std::string without = PageWithTables(false, &error);
    EXPECT_TRUE(error.endsWith(QStringLiteral("/ndtable.txt"))) << error.toStdString();
    // The measured weight needs no table, so its row must stay while the percentile rows
    // disappear.
    EXPECT_NE(without.find("Weight:"), std::string::npos);
    EXPECT_EQ(without.find("percentile:"), std::string::npos);
    // Neither a false 100.00 nor a -1.00 standing for "no result" may be printed. The inputs
    // matter here: 24.00 and 110.00 do not contain either text, so other measures must be chosen
    // with that in mind.
    EXPECT_EQ(without.find("100.00"), std::string::npos);
    EXPECT_EQ(without.find("<u>"), std::string::npos);
    EXPECT_EQ(without.find("-1.00"), std::string::npos);
}

TEST(Report, MissingTemplateIsReportedAndReplacesTheOldPage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pagePath = QDir(dir.path()).filePath(QStringLiteral("report.htm"));
    {
        // The inner block closes the file before the report opens the same path, so the old text
        // is really on disk.
        QFile old(pagePath);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("<html><body>OLD PERSON");
    }
    CRecordingMessageSink sink;
    Input in;
    // A missing template does not stop the report: opening still succeeds and a built-in page
    // start is used. Otherwise the old person's page would stay in place and could be taken for
    // the new one.
    const std::string page = Write(in, dir.path(), &sink, dir.filePath(QStringLiteral("no-such-folder")));
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page.find("OLD PERSON"), std::string::npos);
    // rfind with position 0 tests only the start of the string, so the page must begin with the
    // doctype.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.find("</body></html>"), std::string::npos);
    ASSERT_EQ(sink.Texts().size(), 1u);
    // Input defaults to sex 1, so the message names the boys' template.
    EXPECT_TRUE(sink.Texts().front().contains(QStringLiteral("boyh.htm")));
}

TEST(Report, UnwritablePageFailsToOpenWithAMessage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CRecordingMessageSink sink;
    CFakeCalculator calculator;
    _TAGResultdata results;
    // With this flag a written body would set RESULT_HEARTRISK_NOTES, which makes the check after
    // WriteBody meaningful.
    results.flags = RESULT_RISK;
    CReportCDCObj report(calculator);
    report.SetTemplateFolder(kTemplates);
    // A folder where the page should be: it cannot be opened as a file.
    report.SetPagePath(dir.path());
    report.SetMessageSink(&sink);
    report.m_results = &results;
    EXPECT_EQ(report.OpenReport(1), 0);
    // Calling this after a failed open must do nothing: no page, no change to the results and no
    // second message.
    report.WriteBody();
    EXPECT_FALSE(report.IsWritten());
    EXPECT_FALSE(results.Has(RESULT_HEARTRISK_NOTES));
    EXPECT_EQ(sink.Texts().size(), 1u);
}

TEST(Report, CreateByStandard)
{
    CFakeCalculator calculator;
    // Only 2 and 3 give the WHO class. Other numbers, including 0 and 9, still give a usable
    // object and not null, and it keeps the number it was asked for in m_standard.
    for (int standard : {1, 2, 3, 4, 5, 0, 9}) {
        std::unique_ptr<CReportObj> report(NewReportObj(standard, calculator));
        EXPECT_EQ(report->m_standard, standard);
        EXPECT_EQ(dynamic_cast<CReportWHOObj *>(report.get()) != nullptr, standard == 2 || standard == 3) << standard;
    }
}

} // namespace
