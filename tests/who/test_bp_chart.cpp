// The blood-pressure chart: chart ids and types, pressures in the weight field, the mapping of
// both scales and both age spans, tick lengths, which calculator scores a measurement (counting
// fakes), the computed percentile kept only while its inputs stand, the two joining chains,
// the scales' labels and captions, titles by test type, and the output paths.
#include "BPGrowthChartObj.h"
#include "CalculateObj.h"
#include "WHOCalculateObj.h"

#include "helper_recording.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The two literals are joined at compile time with no separator added, so NG_TEST_DATA_DIR has to
// end in a slash itself.
const QString kStandard = QStringLiteral(NG_TEST_DATA_DIR "standard/");
const CQWRect kDrawing(0, 0, 1430, 1020); // page (57, 141, 1374, 980), plot (195, 187, 1235, 842)
// Mapped and the marks test work out their expected points in this rectangle, so it has to equal
// the plot the chart lays out for kDrawing; LabelsAndCaptions checks that it does.
const CQWRect kPlot(195, 187, 1235, 842);

// The protected members, reached for the tests.
class BPChart : public CBPGrowthChartObj
{
public:
    using CBPGrowthChartObj::GetCoordinator;
    using CBPGrowthChartObj::GetTickLength;
};

// A calculator that counts the blood-pressure queries it is asked (each asks for one height
// z-score) and answers from the height alone, or gives no answer at all.
template <typename Base>
class Counting : public Base
{
public:
    // Base is a template parameter, so SetDataPath is found only through this->. The real
    // percentile code still runs in the fakes, with only the height z-score replaced.
    Counting() { this->SetDataPath(kStandard); }
    // Mutable because the overridden query is const. A percentile that a test asks of a fake
    // directly raises this count too, so counts have to be checked or reset around such calls.
    mutable int calls = 0;
    bool scores = true;
    double shift = 0; // added to the height z-score, so that two calculators answer apart

protected:
    // Age and sex are left unnamed because the answer ignores them. Returning 0 means no answer
    // and leaves z untouched; 1 means z has been set.
    int GetHeightZscoreForBP(double& z, double heightCm, double, int) const override
    {
        ++calls;
        if (!scores)
            return 0;
        // With no shift, 118 cm gives (118 - 120) / 20 = -0.1 and 130 cm gives 0.5. With a shift
        // of 0.5, 118 cm gives 0.4, so the two calculators differ on the same child.
        z = (heightCm - 120) / 20 + shift;
        return 1;
    }
};
using CountingCDC = Counting<CalculateObj>;
using CountingWHO = Counting<CWHOCalculateObj>;

// Making one of these draws the chart once, and that drawing is also what makes the chart ask a
// calculator and store the percentile. Tests therefore make one wherever they need a redraw, even
// if they ignore its content.
struct Recorded
{
    RecordingDevice device{1430, 1020};

    // The chart is not const because drawing can write the computed percentile into its head
    // circumference field. The painter is local, so painting has ended before the recorded lists
    // are read and before the device is destroyed.
    explicit Recorded(CBPGrowthChartObj& chart)
    {
        QPainter painter(&device);
        CQWDraw dc(painter);
        chart.DrawGrowthChart(dc, kDrawing);
    }
    const RecordingEngine& engine() const { return device.engine(); }
    // The filled squares of the percentiles (small black rectangles).
    std::vector<QPointF> Squares() const
    {
        std::vector<QPointF> out;
        // The width limit keeps larger black-filled rectangles out, so the result holds the marks
        // in drawing order.
        for (const auto& r : engine().rects)
            if (r.brush == QColor(Qt::black) && r.rect.width() < 12)
                out.push_back(r.rect.center());
        return out;
    }
    // The circles' centres (an ellipse covers left .. right - 1, as GDI's does).
    std::vector<QPointF> Circles() const
    {
        std::vector<QPointF> out;
        // A circle meant for 10 to 18 is recorded as 10 to 17 with its centre at 13.5; adding 0.5
        // gives 14, the mapped point it was drawn around.
        for (const auto& e : engine().ellipses)
            out.push_back(e.rect.center() + QPointF(0.5, 0.5));
        return out;
    }
};

// Flag 1 maps the value on the 0 to 200 mmHg scale, flag 0 on the 0 to 100 percentile scale. The
// age span comes from the chart's current test type, so set that first. The result fits a chart
// drawn in kDrawing.
QPoint Mapped(BPChart& chart, double age, double value, int flag)
{
    QPoint p;
    chart.GetCoordinator(p, age, value, kPlot, flag);
    return p;
}

// ------------------------------------------------------------------ types and pressures

TEST(BPChartTypes, ChartIdSetsSystolicOrDiastolic)
{
    CBPGrowthChartObj chart;
    EXPECT_EQ(chart.GetBPType(), 1);
    EXPECT_EQ(chart.GetTestType(), 1);
    // 31 is the systolic id; the others tried here, including 0 and ids outside the pair 31 and
    // 32, give diastolic. The id itself is kept as passed, without being corrected.
    for (int id : {31, 32, 0, 15, 33}) {
        chart.SetType(id);
        EXPECT_EQ(chart.GetType(), id);
        EXPECT_EQ(chart.GetBPType(), id == 31 ? 1 : 0) << id;
    }
}

TEST(BPChartTypes, PressuresLiveInTheWeightField)
{
    CBPGrowthChartObj chart;
    chart.AddData(60, -1, 110, -1, 0);
    // Both setters write the same slot and both getters read it, whatever the pressure type.
    // Setting the diastolic value therefore replaces the systolic one, as the 62 read back below
    // shows.
    chart.SetSystolicBP(0, 104);
    EXPECT_FLOAT_EQ(chart.GetWeight(0), 104);
    EXPECT_FLOAT_EQ(chart.GetDiastolicBP(0), 104);
    chart.SetDiastolicBP(0, 62);
    EXPECT_FLOAT_EQ(chart.GetSystolicBP(0), 62);
    // An index past the end and a negative one both read as -1, the same value that marks a
    // missing measurement.
    EXPECT_EQ(chart.GetSystolicBP(1), -1);
    EXPECT_EQ(chart.GetDiastolicBP(-1), -1);
    // A setter with an index that does not exist is ignored; it must not add a measurement, so the
    // count stays at 1.
    chart.SetSystolicBP(3, 90); // no such measurement
    EXPECT_EQ(chart.GetDataCount(), 1);
    // the base's measurement setters are unchanged
    chart.SetHeigt(0, 112);
    EXPECT_FLOAT_EQ(chart.GetHeight(0), 112);
    EXPECT_EQ(chart.IsADataPosition(300, 300), 0);
    EXPECT_EQ(chart.GetPercentileAtPosition(300, 300), -1);
}

// ------------------------------------------------------------------ mapping and ticks

struct MapCase
{
    const char* name;
    int testType;
    double age;
    double value;
    // 1 for a pressure on the 0 to 200 scale, 0 for a percentile on the 0 to 100 scale. The same
    // height on the plot is thus 100 mmHg or the 50th percentile.
    int flag;
    QPoint expected; // in a rectangle 720 x 400 at (100, 50)
};

class BPChartMapping : public ::testing::TestWithParam<MapCase>
{
};

TEST_P(BPChartMapping, AgeAndValueHeldInTheirSpans)
{
    const MapCase& c = GetParam();
    BPChart chart;
    // The test type picks the age span, so it has to be set before the point is mapped.
    chart.SetTestType(c.testType);
    QPoint p;
    chart.GetCoordinator(p, c.age, c.value, CQWRect(100, 50, 820, 450), c.flag);
    EXPECT_EQ(p, c.expected);
}

// Children span 0 to 216 months: 108 is half, so x = 100 + 360 = 460. Adults span 216 to 960: (588
// - 216) / 744 is also half. A pressure of 120 gives y = 450 - 120 / 200 * 400 = 210. Ages and
// values beyond a span are held on its edge, not drawn outside it.
INSTANTIATE_TEST_SUITE_P(
    Spans, BPChartMapping,
    ::testing::Values(MapCase{"ChildBirthAndTop", 1, 0, 200, 1, {100, 50}},
                      MapCase{"ChildEighteenYearsBottom", 1, 216, 0, 1, {820, 450}},
                      MapCase{"ChildNineYearsMiddle", 1, 108, 100, 1, {460, 250}},
                      MapCase{"ChildOlderHeldRight", 1, 300, 250, 1, {820, 50}},
                      MapCase{"ChildNegativeHeld", 1, -6, -10, 1, {100, 450}},
                      MapCase{"PercentileMiddle", 1, 108, 50, 0, {460, 250}},
                      MapCase{"PercentileHundredOnTop", 1, 0, 100, 0, {100, 50}},
                      MapCase{"PercentileBeyondHeld", 1, 0, 130, 0, {100, 50}},
                      MapCase{"AdultEighteenOnTheLeft", 0, 216, 120, 1, {100, 210}},
                      MapCase{"AdultEightyOnTheRight", 0, 960, 120, 1, {820, 210}},
                      MapCase{"AdultFortyNineYears", 0, 588, 120, 1, {460, 210}},
                      MapCase{"AdultYoungerHeldLeft", 0, 100, 120, 1, {100, 210}},
                      MapCase{"AdultOlderHeldRight", 0, 1200, 120, 1, {820, 210}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BPChartTicks, LengthByPlotHeight)
{
    // The length grows in steps with the plot height: 1 below 150, 2 from 150 to 249, 3 at 250.
    // Both sides of the two limits are tried.
    EXPECT_EQ(BPChart::GetTickLength(CQWRect(0, 0, 500, 149)), 1);
    EXPECT_EQ(BPChart::GetTickLength(CQWRect(0, 0, 500, 150)), 2);
    EXPECT_EQ(BPChart::GetTickLength(CQWRect(0, 0, 500, 249)), 2);
    EXPECT_EQ(BPChart::GetTickLength(CQWRect(0, 0, 500, 250)), 3);

    // drawn from the plot's left edge: every even mmHg row, twice as long every tenth
    for (const CQWRect& r : {kDrawing, CQWRect(0, 0, 400, 290)}) {
        BPChart chart;
        // Recorded draws in kDrawing alone, so this loop needs its own device and painter to draw
        // in the second, smaller rectangle too.
        RecordingDevice device(1430, 1020);
        {
            QPainter painter(&device);
            CQWDraw dc(painter);
            chart.DrawGrowthChart(dc, r);
        }
        // The rectangle reaches the chart through the drawing call, so the layout has to be read
        // after it.
        const CQWRect plot = chart.GetLayout().plot;
        const int tick = BPChart::GetTickLength(plot);
        int shortTicks = 0, longTicks = 0;
        for (const auto& l : device.engine().lines) {
            // Horizontal grid lines that begin at the left edge may pass this filter as well; the
            // two length comparisons below leave them out of the counts.
            if (!l.horizontal() || std::min(l.line.x1(), l.line.x2()) != plot.left)
                continue;
            const double length = std::abs(l.line.x2() - l.line.x1());
            shortTicks += length == tick ? 1 : 0;
            longTicks += length == 2 * tick ? 1 : 0;
        }
        SCOPED_TRACE(plot.Height());
        // The scale has 200 steps of 1 mmHg, which gives 100 ticks at the even rows. The 20 that
        // fall on tens are long, leaving 80 short. Counting 0 and 200 both would give 101, so one
        // end has no tick.
        EXPECT_EQ(shortTicks, 80);
        EXPECT_EQ(longTicks, 20);
    }
}

// ------------------------------------------------------------------ which calculator

struct CalculatorCase
{
    const char* name;
    float months;
    bool attachWho;
    bool attachCdc;
    // Expected number of height queries. Zero in both counts means no percentile is computed, and
    // the test then checks that none is stored or drawn.
    int whoCalls;
    int cdcCalls;
};

class BPChartCalculator : public ::testing::TestWithParam<CalculatorCase>
{
};

TEST_P(BPChartCalculator, WHOUpTo24MonthsCDCAfter)
{
    const CalculatorCase& c = GetParam();
    CBPGrowthChartObj chart;
    CountingWHO who;
    CountingCDC cdc;
    if (c.attachWho)
        chart.SetWHOCalculateObj(&who);
    if (c.attachCdc)
        chart.SetCalculateObj(&cdc);
    // The arguments are age in months, pressure, height in cm and percentile. A percentile of -1
    // means none was given, which is what lets the chart compute one.
    chart.AddData(c.months, 96, 86, -1, 0);
    const Recorded r(chart);
    EXPECT_EQ(who.calls, c.whoCalls);
    EXPECT_EQ(cdc.calls, c.cdcCalls);
    // The pressure circle does not depend on a calculator, so it is expected in the cases without
    // a percentile too.
    EXPECT_EQ(r.Circles().size(), 1u);
    if (c.whoCalls + c.cdcCalls == 0) {
        EXPECT_EQ(chart.GetHeadCir(0), -1); // nothing computed
        EXPECT_TRUE(r.Squares().empty());
        return;
    }
    const CZPCalculatorBase& used = c.whoCalls ? static_cast<const CZPCalculatorBase&>(who) : cdc;
    // This asks the fake again and raises its count, so it has to come after the two count checks.
    // The calculator takes years, hence the division by 12. The last argument is 1 because the
    // chart was left at its starting sex.
    const double expected = used.GetSBPPercentile(c.months / 12.0, 96, 86, 1);
    // The field holds a float, so the double is narrowed first; otherwise the comparison could
    // fail on digits the field cannot keep.
    EXPECT_DOUBLE_EQ(chart.GetHeadCir(0), float(expected));
    ASSERT_EQ(r.Squares().size(), 1u);
}

// 24 months still belongs to the WHO calculator and 24.1 to the CDC one. When the calculator for
// the age is not attached, the other does not step in: a child of 12 months with CDC alone gets no
// percentile.
INSTANTIATE_TEST_SUITE_P(Ages, BPChartCalculator,
                         ::testing::Values(CalculatorCase{"At24MonthsTheWHO", 24, true, true, 1, 0},
                                           CalculatorCase{"At24Point1MonthsTheCDC", 24.1f, true, true, 0, 1},
                                           CalculatorCase{"AtBirthTheWHO", 0, true, true, 1, 0},
                                           CalculatorCase{"NoWHOAttached", 12, false, true, 0, 0},
                                           CalculatorCase{"NoCDCAttached", 36, true, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BPChartPercentile, TheCallersPercentileIsDrawnAsItStands)
{
    BPChart chart;
    CountingWHO who;
    CountingCDC cdc;
    chart.SetWHOCalculateObj(&who);
    chart.SetCalculateObj(&cdc);
    chart.AddData(60, 100, 110, 50, 0);
    const Recorded r(chart);
    // A percentile of 50 was passed in, so neither calculator is asked although both are attached
    // and the age would suit the CDC one.
    EXPECT_EQ(who.calls + cdc.calls, 0);
    ASSERT_EQ(r.Squares().size(), 1u);
    EXPECT_EQ(r.Squares()[0], QPointF(Mapped(chart, 60, 50, 0)));
    EXPECT_EQ(chart.GetHeadCir(0), 50);
}

TEST(BPChartPercentile, NoAnswerIsAskedAgainAtEveryDrawing)
{
    CBPGrowthChartObj chart;
    CountingCDC cdc;
    cdc.scores = false;
    chart.SetCalculateObj(&cdc);
    chart.AddData(60, 100, 110, -1, 0);
    for (int n = 1; n <= 3; ++n) {
        const Recorded r(chart);
        // One query per drawing: a failed answer is not remembered, so a calculator that can
        // answer later gets its chance at the next drawing.
        EXPECT_EQ(cdc.calls, n);
        EXPECT_EQ(chart.GetHeadCir(0), -1);
        EXPECT_TRUE(r.Squares().empty());
        EXPECT_EQ(r.Circles().size(), 1u);
    }
    // the calculator's -1 for an age beyond its tables gives a circle without a square
    CountingCDC older;
    chart.SetCalculateObj(&older);
    chart.SetHeadCir(0, -1);
    chart.SetAge(0, 210); // 17.5 years
    const Recorded r(chart);
    EXPECT_EQ(chart.GetHeadCir(0), -1);
    EXPECT_TRUE(r.Squares().empty());
}

// ------------------------------------------------------------------ the cached percentile

// Two calculators of each kind, answering apart, so that a change of calculator shows.
struct Calculators
{
    // Without the shift a swapped calculator would return the same percentile, and the cache test
    // could not tell a recomputed value from a kept one.
    Calculators() { otherWho.shift = otherCdc.shift = 0.5; }
    CountingWHO who, otherWho;
    CountingCDC cdc, otherCdc;
    int Calls() const { return who.calls + otherWho.calls + cdc.calls + otherCdc.calls; }
};

struct CacheCase
{
    const char* name;
    float months;
    // Applied between two drawings. It gets the calculators as well, so that a case can attach the
    // other one of a pair.
    std::function<void(CBPGrowthChartObj&, Calculators&)> change;
    // Whether the redraw must ask a calculator exactly once. False covers both a value that is
    // kept and one that is dropped because its calculator has gone.
    bool recomputed;
    // the percentile expected after the change, from its inputs (null: the field's value)
    std::function<double(Calculators&)> expected;
};

class BPChartCache : public ::testing::TestWithParam<CacheCase>
{
};

// A percentile the chart computed stays while what it was computed from stands; it is computed
// again when any of its inputs changes, so switching systolic to diastolic shows the diastolic
// percentile. One the caller has put in its place stays the caller's.
TEST_P(BPChartCache, ComputedAgainWhenItsInputsChange)
{
    const CacheCase& c = GetParam();
    CBPGrowthChartObj chart;
    chart.SetType(31);
    Calculators calcs;
    chart.SetWHOCalculateObj(&calcs.who);
    chart.SetCalculateObj(&calcs.cdc);
    chart.AddData(c.months, 104, 118, -1, 0);
    { const Recorded first(chart); }
    // The cases rest on the first drawing having computed and stored one percentile, so the test
    // stops here if it did not.
    ASSERT_EQ(calcs.Calls(), 1);
    const double before = chart.GetHeadCir(0);
    ASSERT_GT(before, 0);
    { const Recorded again(chart); }
    EXPECT_EQ(calcs.Calls(), 1); // nothing changed: kept

    c.change(chart, calcs);
    // Worked out after the change, from the calculator that should now be in use. A case without a
    // function expects the value from before the change.
    const double wanted = c.expected ? c.expected(calcs) : before;
    // The expected value was computed by the same fakes and raised their counts. The reset has to
    // stand between that and the redraw, or the count below would include the test's own query.
    calcs.who.calls = calcs.otherWho.calls = calcs.cdc.calls = calcs.otherCdc.calls = 0;
    const Recorded r(chart);
    EXPECT_EQ(calcs.Calls(), c.recomputed ? 1 : 0);
    EXPECT_FLOAT_EQ(float(chart.GetHeadCir(0)), float(wanted));
    // A percentile of -1, left when the calculator is taken away, must leave no square behind from
    // the earlier value.
    EXPECT_EQ(r.Squares().size(), wanted > 0 ? 1u : 0u);
}

// Converts months to the years the calculator takes, so the cases can state the age as the chart
// does: 60 months becomes 5.
double Systolic(const CZPCalculatorBase& calc, double months, double mmHg, double cm, int sex)
{
    return calc.GetSBPPercentile(months / 12, mmHg, cm, sex);
}

// Each case changes one input, or sets the caller's own value. Going from 30 to 20 months moves
// the child from the CDC to the WHO calculator. At 60 months the WHO calculator plays no part, so
// replacing it must cause no query.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BPChartCache,
    ::testing::Values(
        CacheCase{"SystolicToDiastolic", 60, [](CBPGrowthChartObj& ch, Calculators&) { ch.SetBPType(0); }, true,
                  [](Calculators& k) { return k.cdc.GetDBPPercentile(5, 104, 118, 1); }},
        CacheCase{"TypeByChartId", 60, [](CBPGrowthChartObj& ch, Calculators&) { ch.SetType(32); }, true,
                  [](Calculators& k) { return k.cdc.GetDBPPercentile(5, 104, 118, 1); }},
        CacheCase{"Height", 60, [](CBPGrowthChartObj& ch, Calculators&) { ch.SetHeigt(0, 130); }, true,
                  [](Calculators& k) { return Systolic(k.cdc, 60, 104, 130, 1); }},
        CacheCase{"Sex", 60, [](CBPGrowthChartObj& ch, Calculators&) { ch.SetGender(2); }, true,
                  [](Calculators& k) { return Systolic(k.cdc, 60, 104, 118, 2); }},
        CacheCase{"Pressure", 60, [](CBPGrowthChartObj& ch, Calculators&) { ch.SetSystolicBP(0, 112); }, true,
                  [](Calculators& k) { return Systolic(k.cdc, 60, 112, 118, 1); }},
        CacheCase{"AgeAcross24Months", 30, [](CBPGrowthChartObj& ch, Calculators&) { ch.SetAge(0, 20); }, true,
                  [](Calculators& k) { return Systolic(k.who, 20, 104, 118, 1); }},
        CacheCase{"CDCCalculator", 60,
                  [](CBPGrowthChartObj& ch, Calculators& k) { ch.SetCalculateObj(&k.otherCdc); },
                  true, [](Calculators& k) { return Systolic(k.otherCdc, 60, 104, 118, 1); }},
        CacheCase{"WHOCalculatorOfAnInfant", 12,
                  [](CBPGrowthChartObj& ch, Calculators& k) { ch.SetWHOCalculateObj(&k.otherWho); }, true,
                  [](Calculators& k) { return Systolic(k.otherWho, 12, 104, 118, 1); }},
        CacheCase{"CalculatorTakenAway", 60, [](CBPGrowthChartObj& ch, Calculators&) { ch.SetCalculateObj(nullptr); },
                  false, [](Calculators&) { return -1.0; }},
        CacheCase{"TheOtherCalculatorDoesNotMatter", 60,
                  [](CBPGrowthChartObj& ch, Calculators& k) { ch.SetWHOCalculateObj(&k.otherWho); }, false, nullptr},
        CacheCase{"TheCallersOwnValueStays", 60, [](CBPGrowthChartObj& ch, Calculators&) { ch.SetHeadCir(0, 42); },
                  false, [](Calculators&) { return 42.0; }},
        CacheCase{"TheCallersValueStaysThroughChanges", 60,
                  [](CBPGrowthChartObj& ch, Calculators&) {
                      // The caller's value goes in first, then two inputs change. Since 42 was not
                      // computed by the chart, those changes must not clear it.
                      ch.SetHeadCir(0, 42);
                      ch.SetBPType(0);
                      ch.SetHeigt(0, 125);
                  },
                  false, [](Calculators&) { return 42.0; }},
        CacheCase{"ClearedByTheCaller", 60, [](CBPGrowthChartObj& ch, Calculators&) { ch.SetHeadCir(0, -1); }, true,
                  [](Calculators& k) { return Systolic(k.cdc, 60, 104, 118, 1); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A test type that hides the measurement does not lose what its percentile was computed from.
TEST(BPChartPercentile, ChangesWhileHiddenAreSeenWhenShownAgain)
{
    CBPGrowthChartObj chart;
    CountingCDC cdc;
    chart.SetCalculateObj(&cdc);
    chart.AddData(120, 104, 135, -1, 0);
    { const Recorded r(chart); }
    const double systolic = chart.GetHeadCir(0);
    // The adult span begins at 216 months, so this measurement at 120 months is not drawn, and the
    // pressure type changes while it is out of sight.
    chart.SetTestType(0); // hidden
    chart.SetBPType(0);
    { const Recorded r(chart); }
    chart.SetTestType(1);
    { const Recorded r(chart); }
    // The stored systolic value must not come back as the diastolic one: the chart has to compare
    // the inputs at this drawing, not merely note changes while the measurement is shown.
    EXPECT_NE(chart.GetHeadCir(0), systolic);
    EXPECT_FLOAT_EQ(float(chart.GetHeadCir(0)), float(cdc.GetDBPPercentile(10, 104, 135, 1)));
    // a new set of measurements starts afresh
    chart.RemoveAllCommData();
    // The chart is still diastolic, and the caller now passes in the very number computed earlier
    // as systolic. If the record of that computation outlived the removal, the chart would take
    // the number for its own stale result and replace it.
    chart.AddData(120, 104, 135, float(systolic), 0);
    { const Recorded r(chart); }
    EXPECT_EQ(chart.GetHeadCir(0), float(systolic));
}

// ------------------------------------------------------------------ measurements drawn

struct SpanCase
{
    const char* name;
    int testType;
    float months;
    float mmHg;
    bool drawn;
};

class BPChartSpan : public ::testing::TestWithParam<SpanCase>
{
};

TEST_P(BPChartSpan, MeasurementsOfTheTestTypesSpan)
{
    const SpanCase& c = GetParam();
    CBPGrowthChartObj chart;
    chart.SetTestType(c.testType);
    // No calculator is attached and no percentile given, so the circle alone shows whether the
    // measurement was drawn.
    chart.AddData(c.months, c.mmHg, 150, -1, 0);
    const Recorded r(chart);
    EXPECT_EQ(r.Circles().size(), c.drawn ? 1u : 0u);
}

// 216 months belongs to both spans. Adults past 80 years, here 1080 months, are still drawn; the
// mapping holds them on the right edge. A pressure of 0 or -1 counts as missing and draws nothing.
INSTANTIATE_TEST_SUITE_P(Ages, BPChartSpan,
                         ::testing::Values(SpanCase{"ChildAt216", 1, 216, 110, true},
                                           SpanCase{"AdultAt216", 0, 216, 110, true},
                                           SpanCase{"ChildNotAt217", 1, 217, 110, false},
                                           SpanCase{"AdultAt217", 0, 217, 110, true},
                                           SpanCase{"AdultAt90Years", 0, 1080, 110, true},
                                           SpanCase{"AdultNotAt215", 0, 215, 110, false},
                                           SpanCase{"ChildAtBirth", 1, 0, 70, true},
                                           SpanCase{"NoPressure", 1, 60, 0, false},
                                           SpanCase{"MissingPressure", 1, 60, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BPChartMarks, CirclesSquaresTheirChainsAndFigures)
{
    BPChart chart;
    chart.SetConnDataFlag(1);
    chart.SetShowPercentileFlag(1);
    chart.AddData(36, 96, 95, 40, 0);
    chart.AddData(60, 250, 110, -1, 0); // no calculator: no percentile, held on the top edge
    chart.AddData(84, 104, 122, 60.5f, 0);
    const Recorded r(chart);
    const auto circles = r.Circles();
    ASSERT_EQ(circles.size(), 3u);
    EXPECT_EQ(circles[0], QPointF(Mapped(chart, 36, 96, 1)));
    // 250 mmHg is above the scale's 200, so the circle sits on the plot's top edge and does not
    // disappear.
    EXPECT_EQ(circles[1].y(), kPlot.top);
    const auto squares = r.Squares();
    // The second measurement has no percentile, so it has a circle but no square, and the chain of
    // squares has to pass over it.
    ASSERT_EQ(squares.size(), 2u);
    EXPECT_EQ(squares[0], QPointF(Mapped(chart, 36, 40, 0)));
    EXPECT_EQ(squares[1], QPointF(Mapped(chart, 84, 60.5, 0)));
    EXPECT_EQ(chart.GetLayout().pointSize, 4);

    // two chains in the top colour: circle to circle, square to square
    std::vector<QLineF> chains;
    // Black tells the chains from the other lines; the last check in this test confirms that
    // without the chains no black line is left.
    for (const auto& l : r.engine().lines)
        if (l.color == QColor(Qt::black))
            chains.push_back(l.line);
    // Three circles give two links. Two squares give one, running straight from 36 to 84 months.
    // The circles' links are recorded before the squares' link, and the checks below rely on that
    // order.
    ASSERT_EQ(chains.size(), 3u);
    EXPECT_EQ(chains[0], QLineF(circles[0], circles[1]));
    EXPECT_EQ(chains[1], QLineF(circles[1], circles[2]));
    EXPECT_EQ(chains[2], QLineF(squares[0], squares[1]));

    // the figures: black, starting at the square's x, ending half a text height above it
    for (const auto& [text, square] : {std::pair{QStringLiteral("40.00"), squares[0]},
                                       std::pair{QStringLiteral("60.50"), squares[1]}}) {
        // Percentiles are printed with two decimals, so 40 appears as 40.00. The exact text keeps
        // them apart from the whole numbers of the scales.
        const auto t = TextsNamed(r.engine(), text);
        ASSERT_EQ(t.size(), 1u) << text.toStdString();
        EXPECT_EQ(t[0].color, QColor(Qt::black));
        EXPECT_NEAR(t[0].baseline.x(), square.x(), 1);
        EXPECT_LT(t[0].baseline.y(), square.y());
    }
    // The same chart is drawn again with both options off, which shows that they are read at each
    // drawing and not fixed by the first.
    chart.SetShowPercentileFlag(0);
    chart.SetConnDataFlag(0);
    const Recorded plain(chart);
    EXPECT_TRUE(TextsNamed(plain.engine(), QStringLiteral("40.00")).empty());
    int black = 0;
    for (const auto& l : plain.engine().lines)
        black += l.color == QColor(Qt::black) ? 1 : 0;
    EXPECT_EQ(black, 0);
}

// ------------------------------------------------------------------ scales and titles

struct ScaleCase
{
    const char* name;
    int bpType;
    int testType;
    int firstYear;
    int yearStep;
    int lastYear;
    // The year on the age axis under which the axis caption is centred: 10 for children, 50 for
    // adults.
    int captionYear;
    const char* leftCaption;
};

class BPChartScales : public ::testing::TestWithParam<ScaleCase>
{
};

TEST_P(BPChartScales, LabelsAndCaptions)
{
    const ScaleCase& c = GetParam();
    BPChart chart;
    chart.SetBPType(c.bpType);
    chart.SetTestType(c.testType);
    const Recorded r(chart);
    const CQWRect plot = chart.GetLayout().plot;
    EXPECT_EQ(plot, kPlot);
    // Numbers are sorted by where they stand: left of the plot are pressures, right of it
    // percentiles, below it ages. Turned texts are skipped.
    std::vector<int> ages, left, right;
    for (const auto& t : r.engine().texts) {
        bool isNumber = false;
        const int v = t.text.toInt(&isNumber);
        if (!isNumber || t.rotation != 0)
            continue;
        // The middle of the text is used, since a label's baseline start can lie on the other side
        // of a plot edge from its middle.
        const double x = t.baseline.x() + t.width / 2;
        if (x < plot.left - 2)
            left.push_back(v);
        else if (x > plot.right + 2)
            right.push_back(v);
        else if (t.baseline.y() > plot.bottom)
            ages.push_back(v);
    }
    std::vector<int> expected;
    // Children get 0, 2 up to 18, ten labels; adults get 18, 23 up to 78, thirteen. The 80 that
    // ends the adult span has no label.
    for (int y = c.firstYear; y <= c.lastYear; y += c.yearStep)
        expected.push_back(y);
    EXPECT_EQ(ages, expected);
    // The lists are compared in drawing order, top to bottom. The top values, 200 mmHg and 100
    // percent, carry no label, which leaves ten on each side.
    EXPECT_EQ(left, (std::vector<int>{180, 160, 140, 120, 100, 80, 60, 40, 20, 0}));
    EXPECT_EQ(right, (std::vector<int>{90, 80, 70, 60, 50, 40, 30, 20, 10, 0}));

    const auto age = TextsNamed(r.engine(), QStringLiteral("AGE (YEARS)"));
    ASSERT_EQ(age.size(), 1u);
    // For children, year 10 is 120 of 216 months, so the caption is centred near x = 195 + 120 /
    // 216 * 1040, about 773. The tolerance takes up rounding of the text width and position.
    EXPECT_NEAR(age[0].baseline.x() + age[0].width / 2, Mapped(chart, c.captionYear * 12.0, 0, 1).x(), 1.5);
    const auto leftCaption = TextsNamed(r.engine(), QString::fromLatin1(c.leftCaption));
    const auto rightCaption = TextsNamed(r.engine(), QStringLiteral("Percentile (%, Squares)"));
    ASSERT_EQ(leftCaption.size(), 1u);
    ASSERT_EQ(rightCaption.size(), 1u);
    EXPECT_TRUE(TextsNamed(r.engine(), QStringLiteral("Percentile (%, Sqaures)")).empty());
    // both turned and centred on the 99 mmHg row
    const int row = CQWSteps(plot.top, plot.Height() / 200.0, 200).At(101);
    // Step 101 down from 200 mmHg is 99 mmHg, hence the row above. Turned by 90 degrees, the text
    // runs upwards from its baseline start, so its middle is half a width less in y, not more in
    // x.
    for (const auto& t : {leftCaption[0], rightCaption[0]}) {
        EXPECT_NEAR(t.rotation, 90, 0.01);
        EXPECT_NEAR(t.baseline.y() - t.width / 2, row, 1.5);
    }
    EXPECT_LT(leftCaption[0].baseline.x(), plot.left);
    EXPECT_GT(rightCaption[0].baseline.x(), plot.right);
}

INSTANTIATE_TEST_SUITE_P(
    Types, BPChartScales,
    ::testing::Values(ScaleCase{"SystolicChildren", 1, 1, 0, 2, 18, 10, "Systolic BP (mmHg, Circles)"},
                      ScaleCase{"DiastolicChildren", 0, 1, 0, 2, 18, 10, "Diastolic BP (mmHg, Circles)"},
                      ScaleCase{"SystolicAdults", 1, 0, 18, 5, 78, 50, "Systolic BP (mmHg, Circles)"},
                      ScaleCase{"DiastolicAdults", 0, 0, 18, 5, 78, 50, "Diastolic BP (mmHg, Circles)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TitleCase
{
    // 1 gives the boys' title; 2 and also 3 give the girls' one.
    long sex;
    int bpType;
    int testType;
    const char* title;
};

class BPChartTitles : public ::testing::TestWithParam<TitleCase>
{
};

TEST_P(BPChartTitles, BySexPressureAndAgeSpan)
{
    const TitleCase& c = GetParam();
    CBPGrowthChartObj chart;
    chart.SetGender(c.sex);
    chart.SetBPType(c.bpType);
    chart.SetTestType(c.testType);
    EXPECT_EQ(chart.TitleText(), QString::fromLatin1(c.title));
    const Recorded r(chart);
    // Just the first line is looked for among the drawn texts, so the check holds whether the
    // title is drawn as one text or line by line.
    const QString firstLine = QString::fromLatin1(c.title).section(QLatin1Char('\n'), 0, 0);
    bool drawn = false;
    for (const auto& t : r.engine().texts)
        drawn = drawn || t.text.startsWith(firstLine);
    EXPECT_TRUE(drawn);
}

INSTANTIATE_TEST_SUITE_P(Charts, BPChartTitles,
                         ::testing::Values(TitleCase{1, 1, 1, "Systolic BP-for-age BOYS\nBirth to 18 years (percentiles)"},
                                           TitleCase{1, 0, 1, "Diastolic BP-for-age BOYS\nBirth to 18 years (percentiles)"},
                                           TitleCase{2, 1, 1, "Systolic BP-for-age GIRLS\nBirth to 18 years (percentiles)"},
                                           TitleCase{3, 0, 1, "Diastolic BP-for-age GIRLS\nBirth to 18 years (percentiles)"},
                                           TitleCase{1, 1, 0, "Systolic BP-for-age BOYS\n18 to 80 years (percentiles)"},
                                           TitleCase{2, 0, 0, "Diastolic BP-for-age GIRLS\n18 to 80 years (percentiles)"}));

TEST(BPChartOutput, PrintsToPdfAndSavesBmpAndJpeg)
{
    // The directory and its files are removed when this goes out of scope, so the outputs are read
    // back inside the test. The chart id in the file names keeps the two rounds apart.
    QTemporaryDir dir;
    for (int id : {31, 32}) {
        CBPGrowthChartObj chart;
        chart.SetType(id);
        // The percentile 45 is passed in, so circle and square are both drawn without a calculator
        // attached.
        chart.AddData(60, id == 31 ? 100 : 60, 110, 45, 0);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = dir.filePath(QStringLiteral("bp%1.pdf").arg(id));
        printer.setOutputFileName(pdf);
        EXPECT_TRUE(chart.PrintOnPrinter(printer, CQWRect(0, 0, 100, 100)));
        EXPECT_GT(QFileInfo(pdf).size(), 1000);
        // Only the width is set; the height follows the drawing's 1430 x 1020 shape: 600 * 1020 /
        // 1430 = 427.97, cut to 427.
        chart.SetImageWidth(600);
        const QString bmp = dir.filePath(QStringLiteral("bp%1.bmp").arg(id));
        chart.SaveToBMP(nullptr, bmp);
        // Reading the file back checks that it was written and can be decoded: a missing or broken
        // image loads as a null QImage, whose size is 0 x 0.
        EXPECT_EQ(QImage(bmp).size(), QSize(600, 427));
        const QString jpeg = dir.filePath(QStringLiteral("bp%1.jpg").arg(id));
        chart.SaveToJpeg(nullptr, jpeg);
        EXPECT_EQ(QImage(jpeg).size(), QSize(600, 427));
    }
}

} // namespace
