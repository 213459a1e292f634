// Sample people for the charts the factory makes: for every chart id the age span its axis
// covers and the measure it shows, and a person of visits spread over that span, filled
// through the chart's own setters as the program fills a chart. Shared by the factory tests,
// the gallery, the AddressSanitizer loop and the drawing benchmark. Header-only.
#pragma once

#include "CalculateObj.h"
#include "ChartStyle.h"
#include "GrowthChartObj.h"
#include "WHOCalculateObj.h"

#include <QDate>
#include <QString>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <typeinfo>
#include <vector>

namespace samples {

// What a chart shows besides weight, length and head circumference.
enum class Measure { Growth, ArmCircumference, Subscapular, Triceps, Milestones, Systolic, Diastolic };
// Whose growth the visits follow: the usual one, or the shorter, bigger-headed one of a child
// with achondroplasia.
enum class Build { Usual, Achondroplasia };

struct ChartSample
{
    long id;
    double fromMonths, toMonths; // the span the visits are spread over
    Measure measure;
    Build build;
};

using M = Measure;
inline constexpr Build U = Build::Usual;
inline constexpr Build A = Build::Achondroplasia;

// One row per chart id, in id order.
inline constexpr ChartSample kSamples[] = {
    {1, 0, 36, M::Growth, U},       {2, 0, 36, M::Growth, U},      {3, 24, 240, M::Growth, U},
    {4, 24, 240, M::Growth, U},     {5, 24, 60, M::Growth, U},     {6, 0, 60, M::Growth, U},
    {7, 0, 60, M::Growth, U},       {8, 0, 60, M::Growth, U},      {9, 3, 60, M::ArmCircumference, U},
    {10, 0, 60, M::Growth, U},      {11, 0, 24, M::Growth, U},     {12, 24, 60, M::Growth, U},
    {13, 3, 60, M::Subscapular, U}, {14, 3, 60, M::Triceps, U},    {15, 4, 18, M::Milestones, U},
    {16, 60, 120, M::Growth, U},    {17, 60, 228, M::Growth, U},   {18, 60, 228, M::Growth, U},
    {19, 24, 228, M::Growth, U},    {20, 0, 24, M::Growth, U},     {21, 0, 24, M::Growth, U},
    {22, 24, 228, M::Growth, U},    {23, 0, 2.9, M::Growth, U},    {24, 0, 6, M::Growth, U},
    {25, 0, 24, M::Growth, U},      {26, 0, 2.9, M::Growth, U},    {27, 0, 6, M::Growth, U},
    {28, 0, 24, M::Growth, U},      {29, 0, 2.9, M::Growth, U},    {30, 0, 24, M::Growth, U},
    {31, 0, 216, M::Systolic, U},   {32, 0, 216, M::Diastolic, U}, {33, 1, 36, M::Growth, U},
    {34, 24, 216, M::Growth, U},    {35, 0, 36, M::Growth, U},     {36, 0, 216, M::Growth, A},
    {37, 0, 216, M::Growth, A},     {38, 0, 192, M::Growth, A},    {39, 0, 192, M::Growth, A},
};

inline const ChartSample& SampleFor(long id)
{
    for (const ChartSample& s : kSamples)
        if (s.id == id)
            return s;
    return kSamples[0];
}

// A boy's made-up measurements by age; a girl's are scaled down a little.
struct GrowthRow
{
    double months, kg, cm, head;
    double arm, subscapular, triceps, systolic, diastolic; // cm, mm, mm, mmHg, mmHg
    double achonKg, achonCm, achonHead;
};

inline constexpr GrowthRow kGrowth[] = {
    {0, 3.4, 50, 34.5, 11, 6.5, 8, 72, 40, 3.2, 47, 36.5},
    {1, 4.4, 54.5, 37, 12.5, 7.2, 9.2, 80, 43, 4.1, 51, 38.5},
    {2, 5.5, 58, 39, 13.2, 7.5, 9.7, 83, 44, 4.8, 53.5, 40},
    {3, 6.3, 61, 40.5, 13.6, 7.5, 9.8, 85, 45, 5.2, 55, 41.5},
    {4, 6.9, 63.5, 41.5, 14, 7.5, 9.8, 86, 46, 5.8, 57, 42.5},
    {6, 7.9, 67.5, 43.5, 14.5, 7.4, 9.7, 88, 48, 6.8, 60, 44},
    {9, 8.9, 72, 45, 15.1, 7.1, 9.6, 89, 49, 7.8, 63, 46},
    {12, 9.7, 75.5, 46, 15.6, 6.9, 9.5, 90, 50, 8.5, 66, 48},
    {18, 10.9, 82, 47.5, 15.8, 6.6, 9.2, 91, 51, 9.8, 71, 50},
    {24, 12.2, 87.5, 48.3, 16, 6.3, 9, 92, 52, 10.8, 75, 51},
    {36, 14.2, 95.5, 49.5, 16.3, 6, 8.7, 94, 54, 13, 82, 52.5},
    {48, 16.3, 102.5, 50.2, 16.6, 5.7, 8.3, 96, 56, 14.5, 87, 53.3},
    {60, 18.4, 109.5, 50.7, 16.8, 5.5, 8, 97, 57, 16, 91, 54},
    {84, 23, 122, 51.5, 17.8, 5.6, 8.3, 100, 60, 20, 98, 55},
    {120, 31.5, 138, 52.5, 19.5, 6.5, 9.5, 104, 64, 28, 110, 56},
    {156, 44, 155, 54, 22, 7.5, 10, 108, 66, 36, 118, 56.6},
    {192, 61, 173, 55.5, 25, 8.5, 9.5, 112, 68, 42, 124, 57},
    {228, 69, 176.5, 56, 27, 9.5, 9.5, 116, 70, 45, 126, 57.5},
    {240, 70.5, 177, 56, 27.5, 10, 9.5, 117, 71, 46, 126, 57.5},
};

// The row at an age, each value interpolated linearly between the two rows around it.
inline GrowthRow GrowthAt(double months)
{
    const GrowthRow* hi = std::find_if(std::begin(kGrowth), std::end(kGrowth),
                                       [months](const GrowthRow& r) { return r.months >= months; });
    if (hi == std::begin(kGrowth))
        return kGrowth[0];
    if (hi == std::end(kGrowth))
        return kGrowth[std::size(kGrowth) - 1];
    const GrowthRow& lo = *(hi - 1);
    const double t = (months - lo.months) / (hi->months - lo.months);
    auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return {months,
            mix(lo.kg, hi->kg),
            mix(lo.cm, hi->cm),
            mix(lo.head, hi->head),
            mix(lo.arm, hi->arm),
            mix(lo.subscapular, hi->subscapular),
            mix(lo.triceps, hi->triceps),
            mix(lo.systolic, hi->systolic),
            mix(lo.diastolic, hi->diastolic),
            mix(lo.achonKg, hi->achonKg),
            mix(lo.achonCm, hi->achonCm),
            mix(lo.achonHead, hi->achonHead)};
}

// The child's ages, in months, at its six motor milestones (MotorMilestoneIndex order).
inline constexpr float kMilestoneAges[] = {6.2f, 8.1f, 8.6f, 9.3f, 11.4f, 12.3f};

// The ages of `visits` visits spread over the sample's span, none on its ends.
inline std::vector<double> VisitAges(const ChartSample& s, int visits)
{
    std::vector<double> ages;
    for (int k = 0; k < visits; ++k)
        ages.push_back(s.fromMonths + (s.toMonths - s.fromMonths) * (k + 0.5) / visits);
    return ages;
}

// Puts the sample person of the chart's id on the chart: name, record number, parents,
// gestation and `visits` dated visits with a few comments, through the chart's setters.
inline void AddSamplePerson(CGrowthChartObj& chart, long id, int visits = 10)
{
    const ChartSample& s = SampleFor(id);
    const bool girl = chart.GetGender() != 1;
    chart.SetFirstName(girl ? QStringLiteral("Maya") : QStringLiteral("Sam"));
    chart.SetLastName(QStringLiteral("Rivera"));
    chart.SetRecordID(girl ? 2077 : 1042);
    chart.SetMotherStature(164.5f);
    chart.SetFatherStature(178);
    chart.SetGest(39);
    const QDate born(2012, 1, 12);
    const double kg = girl ? 0.94 : 1, cm = girl ? 0.975 : 1, head = girl ? 0.98 : 1;
    const std::vector<double> ages = VisitAges(s, visits);
    for (int k = 0; k < int(ages.size()); ++k) {
        const GrowthRow g = GrowthAt(ages[k]);
        const bool achon = s.build == Build::Achondroplasia;
        const long n = chart.AddNewData();
        chart.SetAge(n, float(ages[k]));
        chart.SetTestDate(n, double(born.addDays(qint64(ages[k] * 30.4375)).toJulianDay() - 2415019));
        chart.SetHeadCir(n, float((achon ? g.achonHead : g.head) * head));
        chart.SetHeigt(n, float((achon ? g.achonCm : g.cm) * cm));
        chart.SetWeight(n, float((achon ? g.achonKg : g.kg) * kg));
        switch (s.measure) {
        case Measure::ArmCircumference: chart.SetArmCir(n, float(g.arm)); break;
        case Measure::Subscapular: chart.SetSubscapularSkinfold(n, float(g.subscapular)); break;
        case Measure::Triceps: chart.SetTricepsSkinfold(n, float(g.triceps)); break;
        case Measure::Systolic: chart.SetSystolicBP(n, float(g.systolic)); break;
        case Measure::Diastolic: chart.SetDiastolicBP(n, float(g.diastolic)); break;
        case Measure::Growth:
        case Measure::Milestones: break;
        }
        if (k == 0 || k == visits / 2 || k == visits - 1)
            chart.SetComments(n, k == 0 ? QStringLiteral("first visit")
                                        : k == visits - 1 ? QStringLiteral("follow-up") : QStringLiteral("check-up"));
    }
    if (s.measure == Measure::Milestones)
        for (long m = 0; m < long(std::size(kMilestoneAges)); ++m)
            chart.SetMatorMilestone(m, kMilestoneAges[m]);
}

// The two calculators the program gives every chart, on the generated data folder.
struct Calculators
{
    Calculators()
    {
        cdc.SetDataPath(DataFolder());
        who.SetDataPath(DataFolder());
    }
    static QString DataFolder() { return QStringLiteral(NG_TEST_DATA_DIR "standard/"); }
    CalculateObj cdc;
    CWHOCalculateObj who;
};

// The name of the chart's own class ("CGrowthChartB36MLAWAObj").
inline QString ClassName(const CGrowthChartObj& chart)
{
    const char* mangled = typeid(chart).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : mangled);
}

// Readies a chart as the program's chart window does: style, sex, data folder, curves,
// calculators (not owned), percentile texts on.
inline void Prepare(CGrowthChartObj& chart, long sex, Calculators& calcs, int style = CHART_STYLE_PAGE)
{
    chart.SetChartStyle(style);
    chart.SetGender(sex);
    chart.SetDataPath(Calculators::DataFolder());
    chart.LoadStandarCurveData();
    chart.SetCalculateObj(&calcs.cdc);
    chart.SetWHOCalculateObj(&calcs.who);
    chart.SetShowPercentileFlag(1);
}

} // namespace samples
