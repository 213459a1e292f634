// The WHO 5-to-19-year charts, as descriptions side by side. Their x is the age in months from
// 60 on; they draw all seven curves of their file with plain numeric labels, and their value
// axes run from the top edge to the bottom edge.
#include "WHOGrowthChartBTOA519Obj.h"
#include "WHOGrowthChartHTOA519Obj.h"
#include "WHOGrowthChartWTOA510Obj.h"

#include "WHODescriptionParts.h"

namespace {

constexpr double kFiveYears = 60; // months

// A chart from 5 years to `to` months on its month axis, two columns of label strip; the curves
// stop where the axis ends.
CWHOChartDescription SchoolAge(const char* measure, const char* span, CWHOXAxis painter, double to,
                               const char* stem, const char* file, CWHORowLayout layout, CWHOValueAxis axis,
                               CQWMeasureDesc::Value value, QWPercentile percentile)
{
    CWHOChartDescription d;
    d.boysTitle = qwwho::Title(measure, "BOYS", span);
    d.girlsTitle = qwwho::Title(measure, "GIRLS", span);
    axis.order = CWHORowOrder::EdgeToEdge;
    d.valueAxis = std::move(axis);
    d.xRange = CWHOXRange{painter, kFiveYears, to, 2, {}};
    d.file = qwwho::CurveFile(stem, file, layout);
    d.curves = QWWHOSevenCurves(layout, kFiveYears, to);
    d.points = qwwho::ByAge(value, percentile, kFiveYears, to, 1);
    return d;
}

} // namespace

CWHOChartDescription CWHOGrowthChartWTOA510Obj::MakeDescription()
{
    return SchoolAge("Weight-for-age", "5 to 10 years", CWHOXAxis::FiveToTenYears, 120, "wfa", "p_5_10_exp.txt",
                     CWHORowLayout::EightSlots, CWHOValueAxis{{12, 62, 25}, {12, 62, 25}, 1, 5, QStringLiteral("Weight (kg)")},
                     CQWMeasureDesc::Weight, QWPercentile::WHOWeightForAge);
}

CWHOChartDescription CWHOGrowthChartHTOA519Obj::MakeDescription()
{
    return SchoolAge("Height-for-age", "5 to 19 years", CWHOXAxis::FiveToNineteenYears, 228, "hfa", "p_5_19_exp.txt",
                     CWHORowLayout::EightSlots,
                     CWHOValueAxis{{90, 200, 55}, {90, 200, 55}, 1, 10, QStringLiteral("Height (cm)")},
                     CQWMeasureDesc::Height, QWPercentile::WHOHeightForAge);
}

CWHOChartDescription CWHOGrowthChartBTOA519Obj::MakeDescription()
{
    return SchoolAge("BMI-for-age", "5 to 19 years", CWHOXAxis::FiveToNineteenYears, 228, "Bfa", "p_5_19_exp.txt",
                     CWHORowLayout::TenSlots,
                     CWHOValueAxis{{10, 38, 28}, {10, 38, 28}, 0.5, 2, QStringLiteral("BMI (kg/m2)")},
                     CQWMeasureDesc::Bmi, QWPercentile::WHOBMIForAge);
}

CWHOGrowthChartWTOA510Obj::CWHOGrowthChartWTOA510Obj() : CWHOGrowthCurveChartObj(MakeDescription()) {}
CWHOGrowthChartHTOA519Obj::CWHOGrowthChartHTOA519Obj() : CWHOGrowthCurveChartObj(MakeDescription()) {}
CWHOGrowthChartBTOA519Obj::CWHOGrowthChartBTOA519Obj() : CWHOGrowthCurveChartObj(MakeDescription()) {}
