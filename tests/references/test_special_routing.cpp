// The special-condition calculator: which curve calculator and which age each query reaches,
// the reuse of a calculator, and a retry after a missing file.
#include "CurveFixtures.h"
#include "SpecialCalculateObj.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

using reftest::NormalTable;

void WriteCurves(const QString &path, double offset)
{
    // Curve i: 0.3 + 0.1 i + offset + 0.1 t, within every class's value range at every age.
    QByteArray text;
    for (int i = 0; i < 6; ++i) {
        const double c[6] = {0.3 + 0.1 * i + offset, 0.1, 0, 0, 0, 0};
        // 17 significant digits are enough for a double to read back as exactly the same value.
        for (double v : c)
            text += QByteArray::number(v, 'g', 17) + '\n';
    }
    reftest::WriteText(path, text);
}

// Paths below Data(). Both subfolders lie beside standard/, not in it, although the tests hand
// over the path of standard/. The spelling is irregular, boy13 beside girl_13, so a name cannot be
// derived from its neighbour.
const char *const kFiles[] = {
    "downs/para_head_cir_boy_0_3.txt", "downs/para_head_cir_girl_0_3.txt",
    "downs/para_hfa_2_18_boy.txt", "downs/para_hfa_2_18_girl.txt",
    "downs/para_l_for_a_boy_13.txt", "downs/para_l_for_a_girl_13.txt",
    "downs/para_wfa_2_18_boy.txt", "downs/para_wfa_2_18_girl.txt",
    "downs/para_wfa_2_18_girl_2.txt", "downs/para_w_for_a_boy13.txt",
    "downs/para_w_for_a_girl_13.txt", "achon/Para_bmi_for_a_ach_boy_0_16.txt",
    "achon/Para_bmi_for_a_ach_girl_0_16.txt", "achon/Para_h_for_a_ach_boy_0_18.txt",
    "achon/Para_h_for_a_ach_boy_0_18_2.txt", "achon/Para_h_for_a_ach_girl_0_18.txt",
    "achon/Para_h_for_a_ach_girl_0_18_2.txt", "achon/para_achon_boy_hc_0_18.txt",
    "achon/para_achon_girl_hc_0_18.txt", "achon/para_w_for_a_ach_male_0_16.txt",
    "achon/para_w_for_a_ach_male_0_16_2.txt", "achon/para_w_for_a_ach_female_0_16.txt",
    "achon/para_w_for_a_ach_female_0_16_2.txt",
};

// A data tree with a curve file for every name in kFiles. It is removed together with the object,
// so it has to live as long as a calculator may still read from it.
class SpecialFolder
{
public:
    SpecialFolder()
    {
        // The girls' curves lie 0.02 above the boys', so a median taken from one sex does not give
        // 50 when the other sex's file answers.
        for (const char *name : kFiles)
            WriteCurves(Data() + QLatin1String(name), QByteArray(name).contains("girl") ||
                                                              QByteArray(name).contains("female")
                                                          ? 0.02
                                                          : 0);
        // No file goes into standard/; it is made so that the path given to the calculators names
        // a real folder.
        QDir().mkpath(Standard());
    }
    // Ends in a slash, as Standard() does, so names are appended directly.
    QString Data() const { return m_dir.path() + QStringLiteral("/data/"); }
    QString Standard() const { return Data() + QStringLiteral("standard/"); }

private:
    QTemporaryDir m_dir;
};

enum class Measure { Weight, Height, HC, BMI, WeightForHeight };

double Ask(CSpecialCalculateObj &special, Measure m, double value, double months, int sex)
{
    switch (m) {
    case Measure::Weight: return special.GetWeightPercentileForAge(value, months, sex);
    case Measure::Height: return special.GetHeightPercentileForAge(value, months, sex);
    case Measure::HC: return special.GetHCPercentileForAge(value, months, sex);
    case Measure::BMI: return special.GetBMIPercentileForAge(value, months, sex);
    // The height is fixed at 80; both rows that use this measure expect no answer.
    case Measure::WeightForHeight: return special.GetWeightPercentileForHeight(value, 80, months, sex);
    }
    // Reached by none of the enumerators. It differs from the -1 of a query without a result, so
    // the two cannot be confused.
    return -2;
}

} // namespace

struct RouteRow {
    const char *name;
    // 4 and 5 select the two sets of calculators; the last two rows of the table show 0 and 7
    // taking the same route as 5.
    unsigned long chartType;
    Measure measure;
    double months;
    int id; // 0: no calculator answers
    // In the unit of the calculator that answers, months for some and years for others: a Down
    // weight at 35.9 months is asked at 35.9, at 36 months it is asked at 3.
    double x; // the age the calculator is asked at
};

// gtest finds this by the argument's namespace, so it must stay in the same one as RouteRow.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const RouteRow &row, std::ostream *os)
{
    *os << row.name;
}

class SpecialRouting : public testing::TestWithParam<RouteRow>
{
};

// The value on the median curve of calculator `id` at age x gives 50 only when the query
// reached that calculator at that age.
TEST_P(SpecialRouting, ReachesTheCalculatorAtItsAge)
{
    const RouteRow &row = GetParam();
    SpecialFolder folder;
    CSpecialCalculateObj special;
    special.SetDataPath(folder.Standard());
    special.SetChartType(row.chartType);
    special.SetCDCCalObj(&NormalTable());
    // One object serves both sexes in turn, so the second pass also proves that it changes from
    // the boys' calculator to the girls'.
    for (int sex : {1, 2}) {
        if (row.id == 0) {
            EXPECT_EQ(Ask(special, row.measure, 10, row.months, sex), -1);
            continue;
        }
        // A second calculator, loaded apart from the one under test, supplies the median.
        auto expected = reftest::LoadedCalObj(row.id, sex, folder.Standard());
        const double median = expected->GetCurveValue(expected->GetMedianCurve(), row.x);
        // -1 means the curve has no value at x; stopping here keeps a wrong row from looking like
        // a routing failure.
        ASSERT_NE(median, -1);
        EXPECT_EQ(Ask(special, row.measure, median, row.months, sex), 50) << "sex " << sex;
        ASSERT_NE(special.GetCurrentCalObj(), nullptr);
        EXPECT_EQ(special.GetCurrentCalObj()->GetCalculatorId(), row.id);
        EXPECT_EQ(special.GetCurrentCalObj()->GetSex(), sex);
    }
}

// The rows sit on both sides of each limit. Down weight changes from calculator 7 to 6 at 36
// months exactly and still answers at 216, which is 18 years, but not at 216.5. Down head
// circumference already ends before 36 months. With type 5, weight and BMI stop after 192 months,
// height and head circumference after 216.
INSTANTIATE_TEST_SUITE_P(
    Table, SpecialRouting,
    testing::Values(
        RouteRow{"Down_weight_1_month", 4, Measure::Weight, 1, 7, 1},
        RouteRow{"Down_weight_35_9_months", 4, Measure::Weight, 35.9, 7, 35.9},
        RouteRow{"Down_weight_36_months", 4, Measure::Weight, 36, 6, 3},
        RouteRow{"Down_weight_216_months", 4, Measure::Weight, 216, 6, 18},
        RouteRow{"Down_weight_216_5_months", 4, Measure::Weight, 216.5, 0, 0},
        RouteRow{"Down_weight_under_1_month", 4, Measure::Weight, 0.5, 0, 0},
        RouteRow{"Down_height_1_month", 4, Measure::Height, 1, 5, 1},
        RouteRow{"Down_height_100_months", 4, Measure::Height, 100, 4, 100.0 / 12},
        RouteRow{"Down_height_216_5_months", 4, Measure::Height, 216.5, 0, 0},
        RouteRow{"Down_height_under_1_month", 4, Measure::Height, 0.5, 0, 0},
        RouteRow{"Down_hc_birth", 4, Measure::HC, 0, 3, 0},
        RouteRow{"Down_hc_35_9_months", 4, Measure::HC, 35.9, 3, 35.9},
        RouteRow{"Down_hc_36_months", 4, Measure::HC, 36, 0, 0},
        RouteRow{"Down_bmi", 4, Measure::BMI, 60, 0, 0},
        RouteRow{"Down_weight_for_height", 4, Measure::WeightForHeight, 12, 0, 0},
        RouteRow{"Achon_weight_192_months", 5, Measure::Weight, 192, 11, 16},
        RouteRow{"Achon_weight_192_5_months", 5, Measure::Weight, 192.5, 0, 0},
        RouteRow{"Achon_height_216_months", 5, Measure::Height, 216, 9, 18},
        RouteRow{"Achon_height_216_5_months", 5, Measure::Height, 216.5, 0, 0},
        RouteRow{"Achon_hc_100_months", 5, Measure::HC, 100, 10, 100.0 / 12},
        RouteRow{"Achon_hc_216_5_months", 5, Measure::HC, 216.5, 0, 0},
        RouteRow{"Achon_bmi_192_months", 5, Measure::BMI, 192, 8, 16},
        RouteRow{"Achon_bmi_192_5_months", 5, Measure::BMI, 192.5, 0, 0},
        RouteRow{"Achon_weight_for_height", 5, Measure::WeightForHeight, 12, 0, 0},
        RouteRow{"Type_0_is_achon", 0, Measure::Weight, 60, 11, 5},
        RouteRow{"Type_7_is_achon", 7, Measure::Height, 60, 9, 5}),
    [](const testing::TestParamInfo<RouteRow> &info) { return std::string(info.param.name); });

TEST(SpecialCalculator, KeepsItsCalculatorForTheSameIdAndSex)
{
    SpecialFolder folder;
    CSpecialCalculateObj special;
    special.SetDataPath(folder.Standard());
    special.SetChartType(4);
    special.SetCDCCalObj(&NormalTable());
    CDownCalWFA13 boys;
    boys.LoadCurveFile(folder.Standard());
    // Index 2 is the median curve, and this calculator takes its age in months, so 12 matches the
    // query below.
    const double median = boys.GetCurveValue(2, 12);
    EXPECT_EQ(special.GetWeightPercentileForAge(median, 12, 1), 50);
    const CChartCalObj *first = special.GetCurrentCalObj();
    // The file is not read again: with it gone the kept curves still answer.
    ASSERT_TRUE(QFile::remove(folder.Data() + "downs/para_w_for_a_boy13.txt"));
    EXPECT_EQ(special.GetWeightPercentileForAge(median, 12, 1), 50);
    // The same address shows that the object was kept and not replaced by an equal one.
    EXPECT_EQ(special.GetCurrentCalObj(), first);
    // The girls' file has other curves: the boys' median is not the girls' one.
    const double girls = special.GetWeightPercentileForAge(median, 12, 2);
    // The girls' curves are higher, so the same value falls below their median. The check for more
    // than 0 rules out a -1 from a file that failed to load.
    EXPECT_NE(girls, 50);
    EXPECT_GT(girls, 0);
    EXPECT_EQ(special.GetCurrentCalObj()->GetSex(), 2);
    // Sex 0 and 3 are girls too, and keep the girls' calculator.
    const CChartCalObj *girlsCalc = special.GetCurrentCalObj();
    EXPECT_EQ(special.GetWeightPercentileForAge(median, 12, 3), girls);
    EXPECT_EQ(special.GetCurrentCalObj(), girlsCalc);
}

TEST(SpecialCalculator, TriesAMissingFileAgainOnTheNextQuery)
{
    SpecialFolder folder;
    const QString file = folder.Data() + "downs/para_hfa_2_18_boy.txt";
    const QString moved = file + ".away";
    // Moved away and not deleted, so that the same curves can come back later in the test.
    ASSERT_TRUE(QFile::rename(file, moved));
    CSpecialCalculateObj special;
    special.SetDataPath(folder.Standard());
    special.SetChartType(4);
    special.SetCDCCalObj(&NormalTable());
    CDownCalHFA218 reference;
    reference.LoadCurveFile(folder.Standard());
    // A failed load leaves the object with no curves but still usable; it is loaded again below.
    EXPECT_EQ(reference.GetCurvesLoaded(), 0);
    EXPECT_EQ(special.GetHeightPercentileForAge(110, 60, 1), -1);
    ASSERT_TRUE(QFile::rename(moved, file));
    reference.LoadCurveFile(folder.Standard());
    // This calculator counts in years, so age 5 here is the 60 months of the query.
    const double median = reference.GetCurveValue(2, 5);
    // No setter was called since the failed query, so the object itself has to try the file again.
    EXPECT_EQ(special.GetHeightPercentileForAge(median, 60, 1), 50);
}

TEST(SpecialCalculator, DataPathWithTrailingSeparators)
{
    SpecialFolder folder;
    CDownCalWFA13 boys;
    boys.LoadCurveFile(folder.Standard());
    const double median = boys.GetCurveValue(2, 12);
    // Slashes, backslashes and no separator at all must lead to the same folder. Each turn uses a
    // new calculator, since curves kept from an earlier turn could hide a path that does not work.
    for (const QString &suffix : {QString("///"), QString("\\\\"), QString()}) {
        CSpecialCalculateObj special;
        special.SetDataPath(folder.Data() + "standard" + suffix);
        special.SetChartType(4);
        special.SetCDCCalObj(&NormalTable());
        EXPECT_EQ(special.GetWeightPercentileForAge(median, 12, 1), 50) << suffix.toStdString();
    }
}

// Each object lacks just one of the two settings. Weight at 12 months is a query that calculator 7
// would otherwise answer, so the -1 comes from the missing setting and not from the age.
TEST(SpecialCalculator, NoResultWithoutNormalTableOrDataPath)
{
    SpecialFolder folder;
    CSpecialCalculateObj noTable;
    noTable.SetDataPath(folder.Standard());
    noTable.SetChartType(4);
    EXPECT_EQ(noTable.GetWeightPercentileForAge(8, 12, 1), -1);

    CSpecialCalculateObj noPath;
    noPath.SetChartType(4);
    noPath.SetCDCCalObj(&NormalTable());
    EXPECT_EQ(noPath.GetWeightPercentileForAge(8, 12, 1), -1);
    EXPECT_EQ(noPath.GetHCPercentileForAge(40, 12, 2), -1);
}
