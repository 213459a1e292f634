// The calculator facade: every query goes to the calculator of the chart type, the fixed
// routes stay fixed, and nothing answers before the data folder is set.
#include "GeneralCalculateObj.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

const QString kStandard = QStringLiteral(NG_TEST_DATA_DIR "standard/");

// One growth query, asked of the facade, of a member calculator or of the special calculator.
struct GrowthQuery {
    // Becomes the last part of the test name, so it must be unique and hold just letters, digits
    // and underscores, as gtest requires.
    const char *name;
    // The callables of a row carry the same measurements, age and sex, so a difference in the
    // answers can come only from the calculator that was asked.
    std::function<double(CGeneralCalculateObj &)> facade;
    std::function<double(CalculateObj &)> cdc;
    std::function<double(CWHOCalculateObj &)> who;
    std::function<double(CSpecialCalculateObj &)> special; // null: no special answer
    // Picks the "no result" value in Expected (NAN for a z-score, -1 for a percentile) and whether
    // the special percentile must still be turned into a z-score.
    bool zscore;
};

// z-score queries report their result as the z-score, or NAN for "no result".
template <typename Calc, typename Member>
std::function<double(Calc &)> Z(Member member, double a, double b, int sex)
{
    // Captures by value, because the returned function runs long after the parameters of this
    // helper are gone. The member returns nonzero on success and writes the score to z; a return
    // of 0 becomes NAN whatever z holds.
    return [=](Calc &c) {
        double z = NAN;
        return (c.*member)(z, a, b, sex) ? z : NAN;
    };
}
template <typename Calc, typename Member>
std::function<double(Calc &)> ZH(Member member, double w, double l, double m, int sex)
{
    // The same as Z for members that take one more argument, as weight-for-height needs a length
    // besides the weight and the age.
    return [=](Calc &c) {
        double z = NAN;
        return (c.*member)(z, w, l, m, sex) ? z : NAN;
    };
}
template <typename Calc, typename Member>
std::function<double(Calc &)> P(Member member, double a, double b, int sex)
{
    // Passes the percentile through unchanged, so a -1 for "no result" reaches the comparison as
    // it is.
    return [=](Calc &c) { return (c.*member)(a, b, sex); };
}

using G = CGeneralCalculateObj;
using C = CalculateObj;
using W = CWHOCalculateObj;
using S = CSpecialCalculateObj;

// In the z-score rows the special column still asks for a percentile through P, because Expected
// derives the special z-score from it. The inputs must make CDC and WHO give different answers, or
// the closing check of the routing test cannot tell the two routes apart.
const GrowthQuery kQueries[] = {
    {"weight_percentile", P<G>(&G::GetWeightPercentileForAge, 9.5, 18, 1),
     P<C>(&C::GetWeightPercentileForAge, 9.5, 18, 1), P<W>(&W::GetWeightPercentileForAge, 9.5, 18, 1),
     P<S>(&S::GetWeightPercentileForAge, 9.5, 18, 1), false},
    {"height_percentile", P<G>(&G::GetHeightPercentileForAge, 78, 18, 2),
     P<C>(&C::GetHeightPercentileForAge, 78, 18, 2), P<W>(&W::GetHeightPercentileForAge, 78, 18, 2),
     P<S>(&S::GetHeightPercentileForAge, 78, 18, 2), false},
    {"hc_percentile", P<G>(&G::GetHCPercentileForAge, 45, 18, 1),
     P<C>(&C::GetHCPercentileForAge, 45, 18, 1), P<W>(&W::GetHCPercentileForAge, 45, 18, 1),
     P<S>(&S::GetHCPercentileForAge, 45, 18, 1), false},
    {"bmi_percentile", P<G>(&G::GetBMIPercentileForAge, 16.5, 30, 2),
     P<C>(&C::GetBMIPercentileForAge, 16.5, 30, 2), P<W>(&W::GetBMIPercentileForAge, 16.5, 30, 2),
     P<S>(&S::GetBMIPercentileForAge, 16.5, 30, 2), false},
    {"weight_for_height_percentile",
     [](G &g) { return g.GetWeightPercentileForHeight(11, 80, 18, 1); },
     [](C &c) { return c.GetWeightPercentileForHeight(11, 80, 18, 1); },
     [](W &w) { return w.GetWeightPercentileForHeight(11, 80, 18, 1); }, nullptr, false},
    {"weight_z", Z<G>(&G::GetWeightZcodeForAge, 9.5, 18, 1), Z<C>(&C::GetWeightZcodeForAge, 9.5, 18, 1),
     Z<W>(&W::GetWeightZcodeForAge, 9.5, 18, 1), P<S>(&S::GetWeightPercentileForAge, 9.5, 18, 1), true},
    {"height_z", Z<G>(&G::GetHeightZcodeForAge, 78, 18, 2), Z<C>(&C::GetHeightZcodeForAge, 78, 18, 2),
     Z<W>(&W::GetHeightZcodeForAge, 78, 18, 2), P<S>(&S::GetHeightPercentileForAge, 78, 18, 2), true},
    {"hc_z", Z<G>(&G::GetHCZcodeForAge, 45, 18, 1), Z<C>(&C::GetHCZcodeForAge, 45, 18, 1),
     Z<W>(&W::GetHCZcodeForAge, 45, 18, 1), P<S>(&S::GetHCPercentileForAge, 45, 18, 1), true},
    {"bmi_z", Z<G>(&G::GetBMIZcodeForAge, 16.5, 30, 2), Z<C>(&C::GetBMIZcodeForAge, 16.5, 30, 2),
     Z<W>(&W::GetBMIZcodeForAge, 16.5, 30, 2), P<S>(&S::GetBMIPercentileForAge, 16.5, 30, 2), true},
    {"weight_for_height_z", ZH<G>(&G::GetWeightZcodeForHeight, 11, 80, 18, 1),
     ZH<C>(&C::GetWeightZcodeForHeight, 11, 80, 18, 1), ZH<W>(&W::GetWeightZcodeForHeight, 11, 80, 18, 1),
     nullptr, true},
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of GrowthQuery.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const GrowthQuery &q, std::ostream *os)
{
    *os << q.name;
}

// What the facade must answer for a query under a chart type.
double Expected(const GrowthQuery &q, unsigned long type)
{
    // Builds new calculators on each call, so the expected answer shares no state with the facade
    // under test.
    if (type == 1) {
        CalculateObj cdc;
        cdc.SetDataPath(kStandard);
        return q.cdc(cdc);
    }
    // Chart types 2 and 3 are both answered by the WHO calculator.
    if (type == 2 || type == 3) {
        CWHOCalculateObj who;
        who.SetDataPath(kStandard);
        return q.who(who);
    }
    // Any other type goes to the special calculator, including 0 and 7. The weight-for-height rows
    // have a null function here and so expect "no result" for these types.
    const double none = q.zscore ? NAN : -1;
    if (!q.special)
        return none;
    // Declared before the special calculator, which is given its address, so it is destroyed after
    // it.
    CalculateObj cdc;
    cdc.SetDataPath(kStandard);
    CSpecialCalculateObj special;
    special.SetDataPath(kStandard);
    special.SetChartType(type);
    special.SetCDCCalObj(&cdc);
    const double p = q.special(special);
    if (!q.zscore)
        return p;
    // The z-score is looked up from the percentile in the CDC calculator's normal table. A
    // percentile of -1 must not enter that lookup, so it becomes NAN here.
    return p >= 0 ? cdc.GetZscorFromPercentile(p) : NAN;
}

// NAN compares unequal to itself, so an expected "no result" needs its own test. Other values are
// compared with the few-ulp tolerance of EXPECT_DOUBLE_EQ.
void ExpectSame(double got, double want, const std::string &what)
{
    if (std::isnan(want))
        EXPECT_TRUE(std::isnan(got)) << what << ": " << got;
    else
        EXPECT_DOUBLE_EQ(got, want) << what;
}

} // namespace

class FacadeRouting : public testing::TestWithParam<GrowthQuery>
{
};

TEST_P(FacadeRouting, EveryChartTypeReachesItsCalculator)
{
    const GrowthQuery &q = GetParam();
    CGeneralCalculateObj facade;
    facade.SetDataPath(kStandard);
    // One facade lives through the whole loop, so each step also tests switching away from the
    // type before it. 0 and 7 come last and must be answered like the special types, not with what
    // CDC or WHO would say.
    for (unsigned long type : {1ul, 2ul, 3ul, 4ul, 5ul, 0ul, 7ul}) {
        facade.SetChartType(type);
        EXPECT_EQ(facade.GetChartType(), type);
        ExpectSame(q.facade(facade), Expected(q, type), "chart type " + std::to_string(type));
    }
    // The routes can be told apart: CDC and WHO answer differently.
    EXPECT_NE(Expected(q, 1), Expected(q, 2));
}

INSTANTIATE_TEST_SUITE_P(
    Queries, FacadeRouting, testing::ValuesIn(kQueries),
    [](const testing::TestParamInfo<GrowthQuery> &info) { return std::string(info.param.name); });

TEST(Facade, DownSyndromeAnswersFromItsOwnCurves)
{
    CGeneralCalculateObj facade;
    facade.SetDataPath(kStandard);
    facade.SetChartType(4);
    const double p = facade.GetWeightPercentileForAge(9.5, 18, 1);
    EXPECT_GT(p, 0);
    EXPECT_LT(p, 100);
    // A start value that no real answer gives, so the equality below shows that the call wrote z.
    double z = 99;
    EXPECT_EQ(facade.GetWeightZcodeForAge(z, 9.5, 18, 1), 1);
    // Exact equality holds because the z-score is the table lookup of this same percentile, not a
    // separate calculation.
    EXPECT_EQ(z, facade.GetZscorFromPercentile(p));
    // Down syndrome has no BMI and no weight-for-height curves.
    z = 99;
    // A query without a result returns 0 and leaves z alone; the check for 99 below covers this
    // call and the next one.
    EXPECT_EQ(facade.GetBMIZcodeForAge(z, 16, 60, 1), 0);
    EXPECT_EQ(facade.GetWeightZcodeForHeight(z, 11, 80, 18, 1), 0);
    EXPECT_EQ(z, 99);
    EXPECT_EQ(facade.GetWeightPercentileForHeight(11, 80, 18, 1), -1);
}

TEST(Facade, ChartTypeWrittenDirectlyTakesEffect)
{
    CGeneralCalculateObj facade;
    facade.SetDataPath(kStandard);
    facade.SetChartType(5);
    EXPECT_EQ(facade.GetWeightPercentileForAge(9.5, 18, 1), -1); // no achondroplasia curves
    // Writes the public field without SetChartType. The query must follow the field as it stands
    // at the time of the call: the same weight that gave -1 under type 5 now gets a percentile.
    facade.m_dwChartType = 4;
    EXPECT_EQ(facade.GetChartType(), 4ul);
    EXPECT_GT(facade.GetWeightPercentileForAge(9.5, 18, 1), 0);
}

TEST(Facade, FixedRoutesWhateverTheChartType)
{
    CGeneralCalculateObj facade;
    facade.SetDataPath(kStandard);
    CalculateObj cdc;
    cdc.SetDataPath(kStandard);
    CWHOCalculateObj who;
    who.SetDataPath(kStandard);
    for (unsigned long type : {1ul, 2ul, 4ul, 5ul}) {
        facade.SetChartType(type);
        SCOPED_TRACE(type);
        EXPECT_EQ(facade.GetPercentileFromZ(1.25), cdc.GetPercentileFromZ(1.25));
        EXPECT_EQ(facade.GetZscorFromPercentile(80), cdc.GetZscorFromPercentile(80));
        EXPECT_EQ(facade.GetWaistPercentile(60, 120, 1, 1), cdc.GetWaistPercentile(60, 120, 1, 1));
        EXPECT_EQ(facade.GetSBPPercentile(8, 105, 128, 2), cdc.GetSBPPercentile(8, 105, 128, 2));
        EXPECT_EQ(facade.GetDBPPercentile(8, 65, 128, 2), cdc.GetDBPPercentile(8, 65, 128, 2));
        EXPECT_EQ(facade.GetACPercentileForAge(15, 24, 1), who.GetACPercentileForAge(15, 24, 1));
        EXPECT_EQ(facade.GetSSPercentileForAge(6, 24, 2), who.GetSSPercentileForAge(6, 24, 2));
        EXPECT_EQ(facade.GetTSPercentileForAge(8, 24, 2), who.GetTSPercentileForAge(8, 24, 2));
        // Both start as NAN, which equals nothing, so the first comparison of z1 and z2 passes
        // only if both calculators wrote a score.
        double z1 = NAN, z2 = NAN;
        EXPECT_EQ(facade.GetACZcodeForAge(z1, 15, 24, 1), who.GetACZcodeForAge(z2, 15, 24, 1));
        EXPECT_EQ(z1, z2);
        EXPECT_EQ(facade.GetSSZcodeForAge(z1, 6, 24, 2), who.GetSSZcodeForAge(z2, 6, 24, 2));
        EXPECT_EQ(z1, z2);
        EXPECT_EQ(facade.GetTSZcodeForAge(z1, 8, 24, 2), who.GetTSZcodeForAge(z2, 8, 24, 2));
        EXPECT_EQ(z1, z2);
        EXPECT_EQ(facade.GetMMPercentileForAge(5, 12.0), who.GetMMPercentileForAge(5, 12.0));
        // The two sets of outputs start equal, and std::tie compares the three bounds in one step.
        double a1 = 0, b1 = 0, c1 = 0, a2 = 0, b2 = 0, c2 = 0;
        facade.GetBoxBoundaryForMM(50, 0, a1, b1, c1);
        who.GetBoxBoundaryForMM(50, 0, a2, b2, c2);
        EXPECT_EQ(std::tie(a1, b1, c1), std::tie(a2, b2, c2));
    }
    // The members the program reaches directly are the facade's own.
    EXPECT_EQ(facade.GetCDCCalObj()->GetDataPath(), cdc.GetDataPath());
    EXPECT_NE(facade.GetWHOCalObj(), nullptr);
}

TEST(Facade, NoResultBeforeTheDataPathIsSet)
{
    CGeneralCalculateObj facade;
    // A facade on which no type was set uses CDC.
    EXPECT_EQ(facade.GetChartType(), 1ul);
    for (unsigned long type : {1ul, 2ul, 3ul, 4ul, 5ul}) {
        facade.SetChartType(type);
        SCOPED_TRACE(type);
        // Ages past the WHO weekly tables, which need no file.
        EXPECT_EQ(facade.GetWeightPercentileForAge(10, 18, 1), -1);
        EXPECT_EQ(facade.GetHeightPercentileForAge(80, 18, 2), -1);
        EXPECT_EQ(facade.GetHCPercentileForAge(46, 18, 1), -1);
        EXPECT_EQ(facade.GetBMIPercentileForAge(16, 30, 2), -1);
        EXPECT_EQ(facade.GetWeightPercentileForHeight(11, 80, 18, 1), -1);
        // Stays 42 through the five z-score queries below; a query that fails must not touch the
        // caller's variable.
        double z = 42;
        EXPECT_EQ(facade.GetWeightZcodeForAge(z, 10, 18, 1), 0);
        EXPECT_EQ(facade.GetHeightZcodeForAge(z, 80, 18, 1), 0);
        EXPECT_EQ(facade.GetHCZcodeForAge(z, 46, 18, 1), 0);
        EXPECT_EQ(facade.GetBMIZcodeForAge(z, 16, 30, 1), 0);
        EXPECT_EQ(facade.GetWeightZcodeForHeight(z, 11, 80, 18, 1), 0);
        EXPECT_EQ(z, 42);
    }
}

TEST(Facade, AchondroplasiaMedianHeightIsZeroZ)
{
    // A data folder of its own: the normal table, and flat height curves in "achon".
    QTemporaryDir dir;
    const QString data = dir.path() + "/data/";
    QDir().mkpath(data + "standard");
    QDir().mkpath(data + "achon");
    ASSERT_TRUE(QFile::copy(kStandard + "ndtable.txt", data + "standard/ndtable.txt"));
    // Both files get the same content, so the answer does not depend on which of them serves an
    // age.
    for (const char *name : {"Para_h_for_a_ach_boy_0_18.txt", "Para_h_for_a_ach_boy_0_18_2.txt"}) {
        QFile f(data + "achon/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Writes six curves of six coefficients. The first is 0.3, 0.4 and so on up to 0.8, and
        // the other five are 0, so a curve has the same height at every age.
        for (int i = 0; i < 6; ++i)
            f.write(QByteArray::number(0.3 + 0.1 * i) + "\n0\n0\n0\n0\n0\n");
    }
    CGeneralCalculateObj facade;
    // The facade is given the "standard" folder only; "achon" is found as its sibling, so the two
    // must share a parent.
    facade.SetDataPath(data + "standard/");
    facade.SetChartType(5);
    // The curve with i = 1 has the constant 0.4. Scaled to a span of 170 above 30 this is a height
    // of 98, which lies on the median curve.
    const double median = 30 + 0.4 * 170;
    for (double months : {6.0, 60.0, 200.0}) {
        double z = 42;
        EXPECT_EQ(facade.GetHeightZcodeForAge(z, median, months, 1), 1) << months;
        // Exactly 0, and exactly 50 below: a value on the median curve must come out without
        // rounding noise.
        EXPECT_EQ(z, 0) << months;
        EXPECT_EQ(facade.GetHeightPercentileForAge(median, months, 1), 50);
    }
    // Girls have no files here: no result.
    double z = 42;
    EXPECT_EQ(facade.GetHeightZcodeForAge(z, median, 60, 2), 0);
}
