// The WHO short-range infant charts (birth to 13 weeks, 6 months and 2 years), as descriptions
// side by side. Their x is the age in days on every axis, the 2-year month axis included; the
// data rectangle is the whole plot, and the curve labels stand a few axis units right of each
// curve's end.
#include "WHOGrowthChartHCTOA013Obj.h"
#include "WHOGrowthChartHCTOA02Obj.h"
#include "WHOGrowthChartHTOA013Obj.h"
#include "WHOGrowthChartHTOA02Obj.h"
#include "WHOGrowthChartHTOA06Obj.h"
#include "WHOGrowthChartWTOA013Obj.h"
#include "WHOGrowthChartWTOA02Obj.h"
#include "WHOGrowthChartWTOA06Obj.h"

#include "WHODescriptionParts.h"

namespace {

using qwwho::ByAge;
using qwwho::Title;

// One age span: its painter, the x at the plot's right edge, where the curves end, how far
// right of their ends the labels stand (in axis units) and the curve files.
struct Span
{
    const char* title;
    CWHOXAxis painter;
    double xAxis;
    double curvesTo;
    double labelShift;
    const char* file; // the curve files' name after the sex
};

// 13 weeks: 95 day columns; 6 months: 190 day columns, month 6 on day 183; 2 years: 25 month
// columns of 30.4375 days, month 24 on day 730.5.
const Span kThirteenWeeks{"Birth to 13 weeks", CWHOXAxis::BirthTo13Weeks, 95, 91.5, 2, "p_exp06.txt"};
const Span kSixMonths{"Birth to 6 months", CWHOXAxis::BirthTo6Months, 190, 183, 4, "p_exp06.txt"};
const Span kTwoYears{"Birth to 2 years", CWHOXAxis::BirthTo2Years, 760.94, 730, 0.5, "p_exp02.txt"};

// The 13-week weight and length charts read the 6-month files up to this day.
constexpr double kThirteenWeeksLoad = 91.5;

CWHOChartDescription Infant(const char* measure, const Span& span, const char* stem, CWHORowLayout layout,
                            CWHOValueAxis axis, CQWMeasureDesc points)
{
    CWHOChartDescription d;
    d.boysTitle = Title(measure, "BOYS", span.title);
    d.girlsTitle = Title(measure, "GIRLS", span.title);
    d.valueAxis = std::move(axis);
    d.xRange = CWHOXRange{span.painter, 0, span.xAxis, 0, {}};
    d.file = qwwho::CurveFile(stem, span.file, layout);
    d.curves = QWWHOFiveCurves(layout, 0, span.curvesTo);
    d.curves.labelShift = span.labelShift;
    d.points = points;
    return d;
}

CWHOValueAxis WeightAxis(CWHOValueRange boys, CWHOValueRange girls)
{
    return CWHOValueAxis{boys, girls, 0.2, 1, QStringLiteral("Weight (kg)")};
}

CWHOValueAxis LengthAxis(CWHOValueRange range, CWHORowOrder order)
{
    return CWHOValueAxis{range, range, 1, 5, QStringLiteral("Length/Height (cm)"), order};
}

CWHOValueAxis HeadAxis(CWHOValueRange boys, CWHOValueRange girls, CWHORowOrder order)
{
    CWHOValueAxis axis{boys, girls, 0.5, 1, QStringLiteral("Head circumference (cm)"), order};
    axis.widthLabels = 2;
    return axis;
}

CQWMeasureDesc Weight(double toDay)
{
    return ByAge(CQWMeasureDesc::Weight, QWPercentile::WHOWeightForAge, 0, toDay);
}

CQWMeasureDesc Length(double toDay)
{
    return ByAge(CQWMeasureDesc::Height, QWPercentile::WHOHeightForAge, 0, toDay);
}

CQWMeasureDesc Head(double toDay)
{
    return ByAge(CQWMeasureDesc::HeadCirc, QWPercentile::WHOHCForAge, 0, toDay);
}

} // namespace

// ------------------------------------------------------------------ weight

CWHOChartDescription CWHOGrowthChartWTOA013Obj::MakeDescription()
{
    CWHOChartDescription d = Infant("Weight-for-age", kThirteenWeeks, "Wfa", CWHORowLayout::EightSlots,
                                    WeightAxis({1.4, 10.6, 23}, {1.4, 10.6, 23}), Weight(91));
    d.file.loadTo = kThirteenWeeksLoad;
    return d;
}

CWHOChartDescription CWHOGrowthChartWTOA06Obj::MakeDescription()
{
    return Infant("Weight-for-age", kSixMonths, "Wfa", CWHORowLayout::EightSlots,
                  WeightAxis({1.4, 10.6, 23}, {1.4, 10.6, 23}), Weight(183));
}

CWHOChartDescription CWHOGrowthChartWTOA02Obj::MakeDescription()
{
    CWHOValueAxis axis = WeightAxis({1.4, 16.6, 38}, {1.4, 15.6, 35});
    axis.shortUnlabelled = true;
    return Infant("Weight-for-age", kTwoYears, "Wfa", CWHORowLayout::EightSlots, axis, Weight(730));
}

// ------------------------------------------------------------------ length and height

CWHOChartDescription CWHOGrowthChartHTOA013Obj::MakeDescription()
{
    CWHOChartDescription d = Infant("Length-for-age", kThirteenWeeks, "lhfa", CWHORowLayout::EightSlots,
                                    LengthAxis({45, 73, 14}, CWHORowOrder::StepFirst), Length(91.5));
    d.file.loadTo = kThirteenWeeksLoad;
    return d;
}

CWHOChartDescription CWHOGrowthChartHTOA06Obj::MakeDescription()
{
    return Infant("Height-for-age", kSixMonths, "lhfa", CWHORowLayout::EightSlots,
                  LengthAxis({45, 73, 14}, CWHORowOrder::StepFirst), Length(183));
}

CWHOChartDescription CWHOGrowthChartHTOA02Obj::MakeDescription()
{
    CWHOValueAxis axis = LengthAxis({45, 95, 25}, CWHORowOrder::LineFirst);
    axis.shortUnlabelled = true;
    return Infant("Height-for-age", kTwoYears, "lhfa", CWHORowLayout::EightSlots, axis, Length(730));
}

// ------------------------------------------------------------------ head circumference

// The head-circumference files end where their axes end (day 91 and day 730): their curves
// stop there.
CWHOChartDescription CWHOGrowthChartHCTOA013Obj::MakeDescription()
{
    Span span = kThirteenWeeks;
    span.curvesTo = 91;
    span.file = "p_exp013.txt";
    CWHOChartDescription d = Infant("Head circumference-for-age", span, "Hcfa", CWHORowLayout::TenSlots,
                                    HeadAxis({31.5, 43.5, 12}, {31, 42.5, 11}, CWHORowOrder::StepFirst), Head(91));
    d.tallPlot = true;
    return d;
}

CWHOChartDescription CWHOGrowthChartHCTOA02Obj::MakeDescription()
{
    CWHOValueAxis axis = HeadAxis({31.5, 52, 21}, {30.5, 51, 21}, CWHORowOrder::LineFirst);
    axis.shortUnlabelled = true;
    return Infant("Head circumference-for-age", kTwoYears, "Hcfa", CWHORowLayout::TenSlots, axis, Head(730));
}

// ------------------------------------------------------------------ the named classes

CWHOGrowthChartWTOA013Obj::CWHOGrowthChartWTOA013Obj() : CWHOGrowthCurveChartObj(MakeDescription()) {}
CWHOGrowthChartWTOA06Obj::CWHOGrowthChartWTOA06Obj() : CWHOGrowthCurveChartObj(MakeDescription()) {}
CWHOGrowthChartWTOA02Obj::CWHOGrowthChartWTOA02Obj() : CWHOGrowthCurveChartObj(MakeDescription()) {}
CWHOGrowthChartHTOA013Obj::CWHOGrowthChartHTOA013Obj() : CWHOGrowthCurveChartObj(MakeDescription()) {}
CWHOGrowthChartHTOA06Obj::CWHOGrowthChartHTOA06Obj() : CWHOGrowthCurveChartObj(MakeDescription()) {}
CWHOGrowthChartHTOA02Obj::CWHOGrowthChartHTOA02Obj() : CWHOGrowthCurveChartObj(MakeDescription()) {}
CWHOGrowthChartHCTOA013Obj::CWHOGrowthChartHCTOA013Obj() : CWHOGrowthCurveChartObj(MakeDescription()) {}
CWHOGrowthChartHCTOA02Obj::CWHOGrowthChartHCTOA02Obj() : CWHOGrowthCurveChartObj(MakeDescription()) {}
