// The polynomial curve calculators on fixture coefficient files with known polynomials:
// reading, file names, evaluation with each class's end corrections and second fits, and the
// percentile of a measurement on, between and beyond the curves.
#include "CurveFixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <memory>
#include <vector>

namespace {

using reftest::MakeCalObj;
using reftest::NormalTable;
using reftest::WriteText;

using Curve = std::array<double, 6>;

// Writes one coefficient per line, constant term first, with no mark between curves, so a reader
// has to count in sixes. Seventeen significant digits bring each double back unchanged, which lets
// the tests compare with tight tolerances.
void WriteCurves(const QString &path, const std::vector<Curve> &curves)
{
    QByteArray text;
    for (const Curve &c : curves)
        for (double v : c)
            text += QByteArray::number(v, 'g', 17) + '\n';
    WriteText(path, text);
}

// Every coefficient file of the classes: folder, boys' name, girls' name.
struct CurveFiles {
    const char *folder;
    const char *boys;
    const char *girls;
};
// The spelling is irregular, as in "boy13" beside "girl_13" and "Para_" beside "para_". The names
// have to match what the classes open letter by letter, or loading fails on a case-sensitive file
// system.
const CurveFiles kFiles[] = {
    {"downs", "para_head_cir_boy_0_3.txt", "para_head_cir_girl_0_3.txt"},
    {"downs", "para_hfa_2_18_boy.txt", "para_hfa_2_18_girl.txt"},
    {"downs", "para_l_for_a_boy_13.txt", "para_l_for_a_girl_13.txt"},
    {"downs", "para_wfa_2_18_boy.txt", "para_wfa_2_18_girl.txt"},
    {"downs", "para_w_for_a_boy13.txt", "para_w_for_a_girl_13.txt"},
    {"achon", "Para_bmi_for_a_ach_boy_0_16.txt", "Para_bmi_for_a_ach_girl_0_16.txt"},
    {"achon", "Para_h_for_a_ach_boy_0_18.txt", "Para_h_for_a_ach_girl_0_18.txt"},
    {"achon", "para_achon_boy_hc_0_18.txt", "para_achon_girl_hc_0_18.txt"},
    {"achon", "para_w_for_a_ach_male_0_16.txt", "para_w_for_a_ach_female_0_16.txt"},
};

// Curve i of the main fit is E(t) = 0.1 (i + 1) + t, of the second fit S(t) = 0.05 (i + 1) + 2 t.
std::vector<Curve> MainCurves(int n = 6)
{
    // The curves are parallel and 0.1 apart, so they do not cross and a wrong curve index shows up
    // as an error of at least 0.1.
    std::vector<Curve> curves;
    for (int i = 0; i < n; ++i)
        curves.push_back({0.1 * (i + 1), 1, 0, 0, 0, 0});
    return curves;
}
std::vector<Curve> SecondCurves(int n = 6)
{
    // Slope and spacing differ from the main fit, so the result tells which fit was used: curve 0
    // at t = 0.5 is 0.6 in the main fit and 1.05 here.
    std::vector<Curve> curves;
    for (int i = 0; i < n; ++i)
        curves.push_back({0.05 * (i + 1), 2, 0, 0, 0, 0});
    return curves;
}

// A data folder "…/data/standard" with every class's files beside it in "downs" and "achon".
class CurveFolder
{
public:
    // A secondCurves below 6 writes a second-fit file that exists but is too short, a different
    // case from withSecondFits = false, where no such file is written.
    explicit CurveFolder(bool withSecondFits = true, int secondCurves = 6)
    {
        for (const CurveFiles &f : kFiles) {
            for (const char *name : {f.boys, f.girls}) {
                const QString file = Folder(f.folder) + QLatin1String(name);
                WriteCurves(file, MainCurves());
                if (withSecondFits)
                    WriteCurves(CChartCalObj::SecondFitFile(file), SecondCurves(secondCurves));
            }
        }
        // No file is put here. The folder is only the path handed to LoadCurveFile, from which the
        // classes work out the neighbouring population folder.
        QDir().mkpath(StandardPath());
    }
    QString Folder(const char *population) const
    {
        return m_dir.path() + QStringLiteral("/data/") + QLatin1String(population) + u'/';
    }
    QString StandardPath() const { return m_dir.path() + QStringLiteral("/data/standard/"); }

private:
    // Deletes the whole tree when the CurveFolder goes out of scope, so the object has to live
    // until the last load from it.
    QTemporaryDir m_dir;
};

// A plain curve calculator with five curves for the 5th to 95th percentiles.
class CFiveCurves : public CChartCalObj
{
public:
    // Indexes outside the five curves give 0 and do not read past the array.
    double GetCurvePercentile(int curve) override
    {
        static const double p[] = {5, 25, 50, 75, 95};
        return curve >= 0 && curve < 5 ? p[curve] : 0;
    }
};

} // namespace

// ---------------------------------------------------------------- reading and file names

TEST(CurveFileNames, StandardIsReplacedOnlyInTheLastFolderName)
{
    // "standard" occurs twice in this path; replacing the first one would lead out of the
    // application's folder.
    EXPECT_EQ(CChartCalObj::PopulationFile("/srv/standard/app/data/standard/", "downs", "a.txt"),
              "/srv/standard/app/data/downs/a.txt");
    EXPECT_EQ(CChartCalObj::PopulationFile("/srv/app/data/standard", "achon", "a.txt"),
              "/srv/app/data/achon/a.txt");
    // Repeated slashes at the end must not be taken for an empty last folder name.
    EXPECT_EQ(CChartCalObj::PopulationFile("/srv/app/data/standard//", "downs", "a.txt"),
              "/srv/app/data/downs/a.txt");
    // Backslashes are recognised as separators and kept, while the file name is joined with a
    // forward slash. Qt accepts such mixed paths on Windows.
    EXPECT_EQ(CChartCalObj::PopulationFile("C:\\NG\\data\\standard\\", "downs", "a.txt"),
              "C:\\NG\\data\\downs/a.txt");
    EXPECT_TRUE(CChartCalObj::PopulationFile("", "downs", "a.txt").isEmpty());
}

TEST(CurveFileNames, SecondFitReplacesOnlyTheFinalTxt)
{
    EXPECT_EQ(CChartCalObj::SecondFitFile("/d/downs/para_wfa_2_18_girl.txt"),
              "/d/downs/para_wfa_2_18_girl_2.txt");
    // The folder name contains ".txt" as well, so replacing each occurrence would change the
    // folder and not just the file name.
    EXPECT_EQ(CChartCalObj::SecondFitFile("/my.txt.files/downs/p.txt"),
              "/my.txt.files/downs/p_2.txt");
}

TEST(CurveReading, ShortCoefficientsCountAndOnlyBlankLinesAreSkipped)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/c.txt";
    // Windows line ends, blank and blank-looking lines, one-character numbers, a curve cut short.
    WriteText(file, "0\r\n-1\r\n\r\n0.25\r\n   \r\n1e-3\r\n2\r\n-0\r\n\r\n3\r\n4\r\n5\r\n");
    CFiveCurves calc;
    ASSERT_TRUE(calc.ReadCoefficients(file, 5));
    // The file holds nine numbers: six make curve 0, and the remaining 3, 4 and 5 are too few for
    // a second one.
    EXPECT_EQ(calc.GetCurvesLoaded(), 1);
    // The order shows that no short line was dropped, which would shift the later coefficients.
    // Since -0.0 == 0.0, the sign of the last one is not checked.
    EXPECT_EQ(calc.GetCoefficients(), (std::vector<double>{0, -1, 0.25, 0.001, 2, -0.0}));
    EXPECT_DOUBLE_EQ(calc.EvalCurve(0, 0), 0);
    // At t = 1 each power of t is 1, so the value is the plain sum of the coefficients, 1.251.
    EXPECT_DOUBLE_EQ(calc.EvalCurve(0, 1), 0 - 1 + 0.25 + 0.001 + 2);
    EXPECT_EQ(calc.EvalCurve(1, 0.5), -1); // the cut curve is not loaded
}

TEST(CurveReading, StopsAfterTheCurvesAskedForAndRereadsTheSame)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/c.txt";
    WriteCurves(file, MainCurves(3));
    CFiveCurves calc;
    ASSERT_TRUE(calc.ReadCoefficients(file, 2));
    EXPECT_EQ(calc.GetCurvesLoaded(), 2);
    // Kept to show that a second read replaces the coefficients: appending would leave 24 numbers
    // where two curves need 12.
    const std::vector<double> once = calc.GetCoefficients();
    ASSERT_TRUE(calc.ReadCoefficients(file, 2));
    EXPECT_EQ(calc.GetCoefficients(), once);
    EXPECT_EQ(calc.GetCurvesLoaded(), 2);
    // A file that does not open leaves the curves read before.
    EXPECT_FALSE(calc.ReadCoefficients(dir.path() + "/missing.txt", 5));
    EXPECT_EQ(calc.GetCoefficients(), once);
}

TEST(CurveReading, SecondFitBelongsToTheMainFileJustRead)
{
    CurveFolder folder;
    CAChCalH018 calc;
    // A new calculator reads the boys' files until SetSex says otherwise, so this load brings in
    // the boys' main and second fit.
    calc.LoadCurveFile(folder.StandardPath());
    EXPECT_EQ(calc.GetCurvesLoaded(), 6);
    EXPECT_EQ(calc.GetSecondFitCurves(), 6);
    // The other sex's main file without its second fit: the first second fit is not kept.
    QFile::remove(CChartCalObj::SecondFitFile(folder.Folder("achon") + "Para_h_for_a_ach_girl_0_18.txt"));
    // The sex selects the file names, so it has to be set before the curves are loaded again.
    calc.SetSex(2);
    calc.LoadCurveFile(folder.StandardPath());
    EXPECT_EQ(calc.GetCurvesLoaded(), 6);
    // Keeping the 6 from before would join the girls' main fit to the boys' second fit, and the
    // results would look plausible but be wrong.
    EXPECT_EQ(calc.GetSecondFitCurves(), 0);
}

TEST(CurveReading, ClassesWithoutFilesHaveNoCurves)
{
    CurveFolder folder;
    // These two ids stand for calculators with no entry in kFiles. Loading must leave them empty,
    // and a percentile then has to be the -1 of "no result".
    for (int id : {1, 2}) {
        auto calc = MakeCalObj(id);
        calc->LoadCurveFile(folder.StandardPath());
        EXPECT_EQ(calc->GetCurvesLoaded(), 0) << id;
        EXPECT_EQ(calc->GetValuePercentile(50, 50, &NormalTable()), -1) << id;
    }
}

// ---------------------------------------------------------------- end corrections, second fits

struct EvalRow {
    const char *name;
    // Number by which the fixture helper chooses the calculator class; the row names carry the
    // matching class, as in 9 for the H018 rows.
    int id;
    int sex;
    int curve;
    // Age scaled to 0 .. 1 over the class's age range, so 24.0 / 216 is 24 months in a range of
    // 216.
    double t;
    // Normalised curve value, worked out by hand. For HC03_boys_linear_start a = 0.147 and t0 =
    // 0.04, so E(t0) = 0.14, and t = 0.02 lies halfway: 0.147 + 0.5 * (0.14 - 0.147) = 0.1435. For
    // HC03_girls_held the curve stays at E(0.94) = 1.04 although t is 0.95.
    double expected;
};

// GoogleTest finds this overload through the namespace of EvalRow, so it has to stand beside the
// struct. Without it the parameter would be printed as raw bytes, pointers included.
void PrintTo(const EvalRow &row, std::ostream *os)
{
    *os << row.name;
}

class CurveEvaluation : public testing::TestWithParam<EvalRow>
{
};

// The second fits run on a scaled variable of their own. H018 curve 0 at t = 0.5 expects 0.925,
// which is S at (0.5 - 1/9) / (8/9) = 0.4375. Its blend at 0.285 is the midpoint between E(0.27) =
// 0.37 and the second fit at t = 0.3, which is S(0.2125) = 0.475.
TEST_P(CurveEvaluation, KnownPolynomials)
{
    const EvalRow &row = GetParam();
    CurveFolder folder;
    auto calc = reftest::LoadedCalObj(row.id, row.sex, folder.StandardPath());
    EXPECT_NEAR(calc->EvalCurve(row.curve, row.t), row.expected, 1e-12);
    // The curve value is the normalised value scaled into the class's value range.
    const double age = calc->GetAgeMin() + row.t * (calc->GetAgeMax() - calc->GetAgeMin());
    EXPECT_NEAR(calc->GetCurveValue(row.curve, age),
                calc->GetValueMin() + row.expected * (calc->GetValueMax() - calc->GetValueMin()),
                1e-9);
}

// E(c, t) = 0.1 (c + 1) + t; S(c, t) = 0.05 (c + 1) + 2 t; a linear start from a below t0 is
// a + t (E(t0) - a) / t0.
INSTANTIATE_TEST_SUITE_P(
    Classes, CurveEvaluation,
    testing::Values(
        EvalRow{"WFA13_plain_start", 7, 1, 0, 0, 0.1},
        EvalRow{"WFA13_plain_end", 7, 1, 4, 1, 1.5},
        EvalRow{"HC03_boys_linear_start", 3, 1, 0, 0.02, 0.147 + 0.5 * (0.14 - 0.147)},
        EvalRow{"HC03_boys_start_at_t0", 3, 1, 2, 0.04, 0.34},
        EvalRow{"HC03_boys_curve1_start", 3, 1, 1, 0, 0.261},
        EvalRow{"HC03_boys_not_held", 3, 1, 0, 0.95, 1.05},
        EvalRow{"HC03_girls_held", 3, 2, 0, 0.95, 1.04},
        EvalRow{"HC03_girls_curve1_not_held", 3, 2, 1, 0.95, 1.15},
        EvalRow{"HC03_girls_curve2_start", 3, 2, 2, 0.02, 0.352 + 0.5 * (0.34 - 0.352)},
        EvalRow{"HFA218_girls_curve1_start", 4, 2, 1, 0.03125, 0.116 + 0.5 * (0.2625 - 0.116)},
        EvalRow{"HFA218_girls_curve0_plain", 4, 2, 0, 0.03125, 0.13125},
        EvalRow{"HFA218_girls_curve3_start", 4, 2, 3, 0, 0.173},
        EvalRow{"HFA218_girls_curve4_held", 4, 2, 4, 0.98, 0.5 + 0.96875},
        EvalRow{"HFA218_boys_curve4_plain", 4, 1, 4, 0.98, 1.48},
        EvalRow{"LFA13_boys_start", 5, 1, 0, 0.02855, 0.03 + 0.5 * (0.1571 - 0.03)},
        EvalRow{"LFA13_girls_plain", 5, 2, 0, 0.02855, 0.12855},
        EvalRow{"WFA218_girls_main_to_0_4", 6, 2, 0, 0.4, 0.5},
        EvalRow{"WFA218_girls_second_above_0_4", 6, 2, 0, 0.41, 0.87},
        EvalRow{"WFA218_girls_curve2_start", 6, 2, 2, 0.03125, 0.145 + 0.5 * (0.3625 - 0.145)},
        EvalRow{"WFA218_boys_no_second_fit", 6, 1, 0, 0.41, 0.51},
        EvalRow{"BMI016_girls_start", 8, 2, 0, 0.0265, 0.304 + 0.5 * (0.153 - 0.304)},
        EvalRow{"BMI016_boys_plain", 8, 1, 0, 0.0265, 0.1265},
        EvalRow{"H018_curve0_first_fit", 9, 1, 0, 0.27, 0.37},
        EvalRow{"H018_curve0_blend", 9, 1, 0, 0.285, 0.37 + 0.5 * (0.475 - 0.37)},
        EvalRow{"H018_curve0_second_fit", 9, 1, 0, 0.5, 0.925},
        EvalRow{"H018_curve1_first_fit", 9, 1, 1, 0.55, 0.75},
        EvalRow{"H018_curve1_blend", 9, 1, 1, 0.575, 0.75 + 0.5 * (1.2 - 0.75)},
        EvalRow{"H018_curve1_second_fit", 9, 1, 1, 0.8, 1.65},
        EvalRow{"H018_boys_curve4_end_rise", 9, 1, 4, 1, 2.115 + 0.005},
        EvalRow{"H018_girls_curve4_end_held", 9, 2, 4, 1, 2.115},
        EvalRow{"HC018_24_months", 10, 1, 3, 24.0 / 216, 0.4 + 9.0 / 14},
        EvalRow{"HC018_6_years", 10, 1, 3, 72.0 / 216, 0.4 + 11.0 / 14},
        EvalRow{"HC018_18_years", 10, 1, 3, 1, 1.4},
        EvalRow{"WFA016_first_years", 11, 1, 0, 0.1, 0.25 * (0.1 + 1.6 / 3)},
        EvalRow{"WFA016_boys_blend", 11, 1, 0, 0.15, 0.192233378974593},
        EvalRow{"WFA016_boys_curve3_no_blend", 11, 1, 3, 0.15, 0.3},
        EvalRow{"WFA016_girls_curve1_no_blend", 11, 2, 1, 0.15, 0.25 * (0.2 + 0.8)},
        EvalRow{"WFA016_second_fit", 11, 1, 0, 0.5, 0.9071428571428571}),
    [](const testing::TestParamInfo<EvalRow> &info) { return std::string(info.param.name); });

struct MissingRow {
    const char *name;
    int id;
    int sex;
    int secondCurves; // curves in the second-fit file; -1 for no file
    int curve;
    double t;
    // True where the result must exist without the second fit, or where a short second-fit file
    // still holds this curve. With two curves in the file, index 1 is there and index 2 is not.
    bool defined;
};

void PrintTo(const MissingRow &row, std::ostream *os)
{
    *os << row.name;
}

class MissingSecondFit : public testing::TestWithParam<MissingRow>
{
};

TEST_P(MissingSecondFit, GivesNoResultWhereItIsNeeded)
{
    const MissingRow &row = GetParam();
    // The -1 for "no file" also has to be kept out of the curve count, hence the std::max.
    CurveFolder folder(row.secondCurves >= 0, std::max(row.secondCurves, 0));
    auto calc = reftest::LoadedCalObj(row.id, row.sex, folder.StandardPath());
    const double age = calc->GetAgeMin() + row.t * (calc->GetAgeMax() - calc->GetAgeMin());
    if (row.defined) {
        EXPECT_NE(calc->GetCurveValue(row.curve, age), -1);
    } else {
        EXPECT_EQ(calc->EvalCurve(row.curve, row.t), -1);
        // The -1 has to be passed on and not scaled like a curve value: in a value range of 0 ..
        // 100 scaling would turn it into -100, which no caller would take for an error.
        EXPECT_EQ(calc->GetCurveValue(row.curve, age), -1);
        // The middle of the value range is a valid measurement, so a -1 from the next call is due
        // to the curve and not to the range check.
        const double value = (calc->GetValueMin() + calc->GetValueMax()) / 2;
        EXPECT_EQ(calc->GetValuePercentile(age, value, &NormalTable()), -1);
    }
}

// The rows come in pairs around each switch. H018 curve 0 needs only the main fit at 0.27 but
// fails at 0.28, because a blend already needs the second fit for its far end. WFA016 curve 3 has
// no blend and still works at 0.18, where curve 0 fails from 0.13 on.
INSTANTIATE_TEST_SUITE_P(
    Classes, MissingSecondFit,
    testing::Values(MissingRow{"WFA218_girls_before_switch", 6, 2, -1, 2, 0.4, true},
                    MissingRow{"WFA218_girls_after_switch", 6, 2, -1, 2, 0.41, false},
                    MissingRow{"WFA218_girls_short_second", 6, 2, 2, 2, 0.6, false},
                    MissingRow{"WFA218_girls_short_second_present", 6, 2, 2, 1, 0.6, true},
                    MissingRow{"H018_curve0_first_fit", 9, 1, -1, 0, 0.27, true},
                    MissingRow{"H018_curve0_blend", 9, 1, -1, 0, 0.28, false},
                    MissingRow{"H018_curve1_second", 9, 1, -1, 1, 0.7, false},
                    MissingRow{"WFA016_before_blend", 11, 1, -1, 0, 0.12, true},
                    MissingRow{"WFA016_blend", 11, 1, -1, 0, 0.13, false},
                    MissingRow{"WFA016_unblended_curve", 11, 1, -1, 3, 0.18, true},
                    MissingRow{"WFA016_second", 11, 1, -1, 3, 0.19, false}),
    [](const testing::TestParamInfo<MissingRow> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- percentiles

class CurvePercentile : public testing::Test
{
protected:
    void SetUp() override
    {
        // Flat curves at 30, 40, 50, 55 and 60 over ages 0 .. 10, values 0 .. 100.
        WriteCurves(m_dir.path() + "/flat.txt", {{0.3, 0, 0, 0, 0, 0},
                                                 {0.4, 0, 0, 0, 0, 0},
                                                 {0.5, 0, 0, 0, 0, 0},
                                                 {0.55, 0, 0, 0, 0, 0},
                                                 {0.6, 0, 0, 0, 0, 0}});
        // Only the constant terms are set, so a curve has the same value at each age and the
        // expected percentiles can be worked out from the measurement alone.
        ASSERT_TRUE(m_calc.ReadCoefficients(m_dir.path() + "/flat.txt", 5));
        m_calc.SetAgeRange(0, 10);
        // With this range a normalised 0.3 becomes the value 30, which gives the round numbers
        // used in the tests.
        m_calc.SetValueRange(0, 100);
    }
    double Z(double p) { return NormalTable().GetZscorFromPercentile(p); }
    double P(double z) { return NormalTable().GetPercentileFromZ(z); }

    QTemporaryDir m_dir;
    CFiveCurves m_calc;
};

TEST_F(CurvePercentile, OnTheCurves)
{
    // Compared exactly: a measurement on a curve has to give that curve's percentile itself,
    // without the rounding of a trip through the normal table.
    EXPECT_EQ(m_calc.GetValuePercentile(5, 50, &NormalTable()), 50);
    EXPECT_EQ(m_calc.GetValuePercentile(5, 30, &NormalTable()), 5);
    // Age 0 is the lower end of the range and still counts as inside it.
    EXPECT_EQ(m_calc.GetValuePercentile(0, 60, &NormalTable()), 95);
}

TEST_F(CurvePercentile, BetweenTheCurves)
{
    // Interpolation runs on z-scores, not on percentiles. 45 is halfway between the curves at 40
    // and 50, so z is about (-0.674 + 0) / 2 = -0.337, near the 36.8th percentile, where averaging
    // 25 and 50 would give 37.5.
    EXPECT_DOUBLE_EQ(m_calc.GetValuePercentile(5, 45, &NormalTable()), P((Z(25) + Z(50)) / 2));
    // Just under the median curve the result has to come close to 50 without passing it, so there
    // is no jump where interpolation meets the exact case.
    const double justBelow = m_calc.GetValuePercentile(5, 49.9, &NormalTable());
    EXPECT_LE(justBelow, 50);
    EXPECT_GT(justBelow, 45);
}

TEST_F(CurvePercentile, BeyondTheOuterCurves)
{
    // The 95th curve lies 10 above the median: 15 above it is 1.5 times its z-score.
    EXPECT_DOUBLE_EQ(m_calc.GetValuePercentile(5, 65, &NormalTable()), P(1.5 * Z(95)));
    // Each side uses its own outer curve: the 5th lies 20 below the median, and 20 is 30 below it,
    // so the factor is 30 / 20 = 1.5 again.
    EXPECT_DOUBLE_EQ(m_calc.GetValuePercentile(5, 20, &NormalTable()), P(1.5 * Z(5)));
}

TEST_F(CurvePercentile, OutsideTheRangesOrWithoutNormalTable)
{
    // The limits are checked before any extrapolation; otherwise a value such as 100.5 would get a
    // percentile far out in the tail.
    EXPECT_EQ(m_calc.GetValuePercentile(-0.1, 50, &NormalTable()), -1);
    EXPECT_EQ(m_calc.GetValuePercentile(10.1, 50, &NormalTable()), -1);
    EXPECT_EQ(m_calc.GetValuePercentile(5, -1, &NormalTable()), -1);
    EXPECT_EQ(m_calc.GetValuePercentile(5, 100.5, &NormalTable()), -1);
    EXPECT_EQ(m_calc.GetValuePercentile(5, 50, nullptr), -1);
    // Five curves are loaded, so index 5 is the first one past the end.
    EXPECT_EQ(m_calc.GetCurveValue(5, 5), -1);
    EXPECT_EQ(m_calc.EvalCurve(-1, 0.5), -1);
}

TEST_F(CurvePercentile, OneCurveCannotExtrapolate)
{
    // With one curve it is its own median: beyond it there is no slope to go on (no division
    // by zero), on it the curve's percentile.
    ASSERT_TRUE(m_calc.ReadCoefficients(m_dir.path() + "/flat.txt", 1));
    EXPECT_EQ(m_calc.GetValuePercentile(5, 30, &NormalTable()), 5);
    // 40 was on a curve in the other tests. Here that curve is not loaded, so the value lies
    // beyond the only one there is.
    EXPECT_EQ(m_calc.GetValuePercentile(5, 40, &NormalTable()), -1);
    EXPECT_EQ(m_calc.GetValuePercentile(5, 20, &NormalTable()), -1);
}

TEST(CurveCount, NeverBeyondTheCurvesLoaded)
{
    QTemporaryDir dir;
    const QString standard = dir.path() + "/data/standard";
    // Head circumference uses curves 3 .. 5 with the median at 4: four curves are not enough.
    WriteCurves(dir.path() + "/data/achon/para_achon_boy_hc_0_18.txt", MainCurves(4));
    CAChCalHC018 hc;
    hc.LoadCurveFile(standard);
    // Four curves are indexes 0 .. 3, so the median at index 4 is absent. The count has to follow
    // what was loaded, or the percentile search would read past the coefficients.
    EXPECT_EQ(hc.GetCurvesLoaded(), 4);
    EXPECT_EQ(hc.GetCurveCount(), 4);
    EXPECT_EQ(hc.GetValuePercentile(1, 45, &NormalTable()), -1);
    // With all six the 3rd curve is the -2 SD curve.
    WriteCurves(dir.path() + "/data/achon/para_achon_boy_hc_0_18.txt", MainCurves(6));
    // The same object is loaded again, which shows that the count can rise from 4 to 6 and is not
    // kept from the shorter file.
    hc.LoadCurveFile(standard);
    EXPECT_EQ(hc.GetCurveCount(), 6);
    // The measurement is taken from the curve itself, so it hits the curve exactly and no
    // interpolation blurs the percentile.
    const double onMinus2 = hc.GetCurveValue(3, 1);
    // 2.28 is the rounded share of a normal distribution below -2 SD, returned as the curve's own
    // percentile.
    EXPECT_DOUBLE_EQ(hc.GetValuePercentile(1, onMinus2, &NormalTable()), 2.28);
}
