// The WHO curve charts from birth (or 3 months) to 5 years, as descriptions side by side: what
// differs between them is only these numbers. The measure-in-height charts add their accessors.
#include "WHOGrowthChartATOAObj.h"
#include "WHOGrowthChartBTOAObj.h"
#include "WHOGrowthChartHCTOAObj.h"
#include "WHOGrowthChartHTOAObj.h"
#include "WHOGrowthChartSSTOAObj.h"
#include "WHOGrowthChartTSTOAObj.h"
#include "WHOGrowthChartWTOAObj.h"
#include "WHOGrowthChartWTOHObj.h"
#include "WHOGrowthChartWTOLObj.h"

#include "WHODescriptionParts.h"

namespace {

using qwwho::ByAge;
using qwwho::Title;

// 5 * 365.25, which is also 60 months of 30.4375 days, so an age of exactly 60 months still falls
// inside the range.
constexpr double kFiveYears = 1826.25; // days
// Slightly below 3 * 30.4375 = 91.3125, so an age of exactly 3 months passes the lower limit.
constexpr double kThreeMonths = 91;    // days

// A chart over ages from x0 to 5 years; the value axis and the measure are the caller's.
CWHOChartDescription OverAge(const char* measure, const char* span, const char* stem, CWHORowLayout layout,
                             CWHOXAxis painter, double x0, double strip, CWHOValueAxis axis, CQWMeasureDesc points)
{
    CWHOChartDescription d;
    d.boysTitle = Title(measure, "BOYS", span);
    d.girlsTitle = Title(measure, "GIRLS", span);
    d.valueAxis = std::move(axis);
    // The last member describes a size axis and stays empty here, since CWHOXRange::Columns reads
    // it for the Size painter only.
    d.xRange = CWHOXRange{painter, x0, kFiveYears, strip, {}};
    d.file = qwwho::CurveFile(stem, "p_exp.txt", layout);
    // The curves get the same limits as the axis, so they begin and end with the age range of the
    // plot.
    d.curves = QWWHOFiveCurves(layout, x0, kFiveYears);
    d.points = points;
    return d;
}

// Birth to 5 years on the month axis, two months of label strip.
CWHOChartDescription BirthToFive(const char* measure, const char* stem, CWHORowLayout layout, CWHOValueAxis axis,
                                 CQWMeasureDesc::Value value, QWPercentile percentile)
{
    // The strip of 2 agrees with the 62 columns that CWHOXRange::Columns returns for this painter:
    // 60 months and 2 for the labels. Change one and the other must follow.
    return OverAge(measure, "Birth to 5 years", stem, layout, CWHOXAxis::BirthTo5Years, 0, 2, std::move(axis),
                   ByAge(value, percentile, 0, kFiveYears));
}

// 3 months to 5 years, three months of label strip; half-unit rows, labels every whole unit.
CWHOChartDescription ThreeMonthsToFive(const char* measure, const char* stem, CWHOValueRange boys,
                                       CWHOValueRange girls, const char* caption, CQWMeasureDesc::Value value,
                                       QWPercentile percentile)
{
    // Here the fixed count is 60 columns: the 57 months from 3 to 60 and a strip of 3.
    return OverAge(measure, "3 months to 5 years", stem, CWHORowLayout::TenSlots, CWHOXAxis::ThreeMonthsTo5Years,
                   kThreeMonths, 3, CWHOValueAxis{boys, girls, 0.5, 1, QString::fromLatin1(caption)},
                   ByAge(value, percentile, kThreeMonths, kFiveYears));
}

// Weight over length or height: a column per cm, x = the measurement's height field, taken
// when the age in days lies in ageFrom .. ageTo.
CWHOChartDescription WeightForSize(const char* measure, const char* span, const char* stem, CWHOSizeAxis size,
                                   double strip, CWHOValueRange boys, CWHOValueRange girls, double ageFrom,
                                   double ageTo)
{
    CWHOChartDescription d;
    d.boysTitle = Title(measure, "BOYS", span);
    d.girlsTitle = Title(measure, "GIRLS", span);
    d.valueAxis = CWHOValueAxis{boys, girls, 0.5, 2, QStringLiteral("Weight (kg)")};
    // The x axis runs in cm, from first over count columns; ageFrom and ageTo only decide which
    // measurements are taken and do not touch the axis.
    const double x0 = size.first;
    const double x1 = size.first + size.count;
    d.xRange = CWHOXRange{CWHOXAxis::Size, x0, x1, strip, size};
    d.file = qwwho::CurveFile(stem, "p_exp.txt", CWHORowLayout::TenSlots);
    d.curves = QWWHOFiveCurves(CWHORowLayout::TenSlots, x0, x1);
    d.points = ByAge(CQWMeasureDesc::Weight, QWPercentile::WHOWeightForHeight, ageFrom, ageTo);
    // Set after ByAge, which returns a fresh description with an age-based x. Without it the
    // points would be placed by age in days on an axis of cm.
    d.points.xIsStature = true;
    return d;
}

} // namespace

// ------------------------------------------------------------------ by age, birth to 5 years

CWHOChartDescription CWHOGrowthChartWTOAObj::MakeDescription()
{
    // Each range is low, high and caption row. From 1 to 25 in steps of 1 gives 24 rows, and the
    // even values from 24 down to 2 are labelled.
    return BirthToFive("Weight-for-age", "Wfa", CWHORowLayout::EightSlots,
                       CWHOValueAxis{{1, 25, 11}, {1, 25, 11}, 1, 2, QStringLiteral("Weight (kg)")},
                       CQWMeasureDesc::Weight, QWPercentile::WHOWeightForAge);
}

CWHOChartDescription CWHOGrowthChartHTOAObj::MakeDescription()
{
    // 122 - 43 gives 79 rows of 1 cm, labelled at the multiples of 5 from 120 down to 45.
    return BirthToFive("Height-for-age", "lhfa", CWHORowLayout::EightSlots,
                       CWHOValueAxis{{43, 122, 39}, {43, 122, 39}, 1, 5, QStringLiteral("Length/Height (cm)")},
                       CQWMeasureDesc::Height, QWPercentile::WHOHeightForAge);
}

CWHOChartDescription CWHOGrowthChartBTOAObj::MakeDescription()
{
    // (21.4 - 9.6) / 0.2 gives 59 rows. The second line down is 21.4 - 0.4 = 21, the first to get
    // a label.
    return BirthToFive("BMI-for-age", "Bfa", CWHORowLayout::TenSlots,
                       CWHOValueAxis{{9.6, 21.4, 29}, {9.6, 21.4, 29}, 0.2, 1, QStringLiteral("BMI (kg/m2)")},
                       CQWMeasureDesc::Bmi, QWPercentile::WHOBMIForAge);
}

CWHOChartDescription CWHOGrowthChartHCTOAObj::MakeDescription()
{
    // The girls' range is the boys' moved down by 1 cm; both give 45 rows, so the row height is
    // the same for either sex.
    return BirthToFive("Head circumference-for-age", "Hcfa", CWHORowLayout::TenSlots,
                       CWHOValueAxis{{32, 54.5, 22}, {31, 53.5, 22}, 0.5, 2, QStringLiteral("Head circumference (cm)")},
                       CQWMeasureDesc::HeadCirc, QWPercentile::WHOHCForAge);
}

// ------------------------------------------------------------------ by size

CWHOChartDescription CWHOGrowthChartWTOLObj::MakeDescription()
{
    // The axis covers 45 to 45 + 65 = 110 cm in 65 columns, with 3 more for the labels. The age
    // limit of 730.5 days is 24 months of 30.4375 days and is included.
    return WeightForSize("Weight-for-length", "Birth to 2 years", "Wfl",
                         CWHOSizeAxis{45, 65, 35, QStringLiteral("Length (cm)")}, 3, {1, 23, 23}, {1, 23, 23}, 0,
                         730.5);
}

CWHOChartDescription CWHOGrowthChartWTOHObj::MakeDescription()
{
    // The ages start at 729.5 days, one day before the weight-for-length chart stops, so a
    // measurement at exactly 24 months is taken by both. The axis covers 65 to 120 cm. Boys get 46
    // rows up to 28 kg, girls 48 up to 29 kg.
    return WeightForSize("Weight-for-height", "2 to 5 years", "Wfh",
                         CWHOSizeAxis{65, 55, 28, QStringLiteral("Height (cm)")}, 2, {5, 28, 23}, {5, 29, 23},
                         729.5, kFiveYears);
}

// ------------------------------------------------------------------ by age, 3 months to 5 years

CWHOChartDescription CWHOGrowthChartATOAObj::MakeDescription()
{
    // Steps of 0.5 give boys 17 rows (11.5 to 20) and girls 19 (11 to 20.5), so row height and
    // caption row differ by sex.
    return ThreeMonthsToFive("Arm circumference-for-age", "Acfa", {11.5, 20, 8}, {11, 20.5, 9},
                             "Arm circumference (cm)", CQWMeasureDesc::ArmCirc, QWPercentile::WHOACForAge);
}

CWHOChartDescription CWHOGrowthChartSSTOAObj::MakeDescription()
{
    // Both sexes get 15 rows, the girls' range lying 0.5 mm higher, so one caption row does for
    // both.
    return ThreeMonthsToFive("Subscapular skinfold-for-age", "Ssfa", {3.5, 11, 7}, {4, 11.5, 7},
                             "Subscapular skinfold (mm)", CQWMeasureDesc::Subscapular, QWPercentile::WHOSSForAge);
}

CWHOChartDescription CWHOGrowthChartTSTOAObj::MakeDescription()
{
    // Boys get 18 rows (4.5 to 13.5) and girls 20 (5 to 15); the caption row moves from 9 to 10 to
    // stay at the middle.
    return ThreeMonthsToFive("Triceps skinfold-for-age", "Tsfa", {4.5, 13.5, 9}, {5, 15, 10}, "Triceps skinfold (mm)",
                             CQWMeasureDesc::Triceps, QWPercentile::WHOTSForAge);
}

// ------------------------------------------------------------------ the named classes

CWHOGrowthChartWTOAObj::CWHOGrowthChartWTOAObj() : CWHOGrowthCurveChartObj(MakeDescription()) {}
// In these constructors MakeDescription runs before the base class exists, so it must not use any
// state of the object.
CWHOGrowthChartHTOAObj::CWHOGrowthChartHTOAObj() : CWHOGrowthCurveChartObj(MakeDescription()) {}
CWHOGrowthChartBTOAObj::CWHOGrowthChartBTOAObj() : CWHOGrowthCurveChartObj(MakeDescription()) {}
CWHOGrowthChartHCTOAObj::CWHOGrowthChartHCTOAObj() : CWHOGrowthCurveChartObj(MakeDescription()) {}
CWHOGrowthChartWTOLObj::CWHOGrowthChartWTOLObj() : CWHOGrowthCurveChartObj(MakeDescription()) {}
CWHOGrowthChartWTOHObj::CWHOGrowthChartWTOHObj() : CWHOGrowthCurveChartObj(MakeDescription()) {}
CWHOGrowthChartATOAObj::CWHOGrowthChartATOAObj() : CWHOGrowthCurveChartObj(MakeDescription()) {}
CWHOGrowthChartSSTOAObj::CWHOGrowthChartSSTOAObj() : CWHOGrowthCurveChartObj(MakeDescription()) {}
CWHOGrowthChartTSTOAObj::CWHOGrowthChartTSTOAObj() : CWHOGrowthCurveChartObj(MakeDescription()) {}

// The measure-in-height charts: the height field holds their own measure.
#define QW_MEASURE_IN_HEIGHT(Class, Measure)                                                                       \
    float Class::GetHeight(long) const { return -1; }                                                              \
    void Class::SetHeigt(long, float) {}                                                                           \
    float Class::Get##Measure(long n) const { return CGrowthChartObj::GetHeight(n); }                              \
    void Class::Set##Measure(long n, float v) { CGrowthChartObj::SetHeigt(n, v); }

// In these classes GetHeight answers -1 and SetHeigt ignores its value, so the measure cannot be
// read or overwritten as a height. The named accessors call CGrowthChartObj explicitly; an
// unqualified call would end in these overrides and lose the value.
QW_MEASURE_IN_HEIGHT(CWHOGrowthChartATOAObj, ArmCir)
QW_MEASURE_IN_HEIGHT(CWHOGrowthChartSSTOAObj, SubscapularSkinfold)
QW_MEASURE_IN_HEIGHT(CWHOGrowthChartTSTOAObj, TricepsSkinfold)

#undef QW_MEASURE_IN_HEIGHT
