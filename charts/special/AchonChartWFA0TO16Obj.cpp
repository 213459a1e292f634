/*
 * Describes a weight-for-age chart for 0 to 16 years with five percentile curves from one
 * calculator. Page and tile use the same curve set, and the strips use the same 0 to 60 kg range
 * as the axes.
 */
#include "AchonChartWFA0TO16Obj.h"

#include "SpecialChartDesc.h"

namespace {

CSpecialChartDesc Describe()
{
    CSpecialChartDesc d;
    d.chartId = 39;
    d.road =
        SpecialPage(QStringLiteral("Birth to 16 years: Boys with Achondroplasia"),
                    QStringLiteral("Birth to 16 years: Girls with Achondroplasia"), QStringLiteral("Weight-for-age"));
    d.citation = QStringLiteral("Source: Hoover-Fong JE et al. Weight for age charts for children with "
                                "achondroplasia. Am J Med Genet A 2007;143A(19):2227-35.");
    d.minAgeMonths = 0;
    d.maxAgeMonths = 192;
    // Turns months into axis years, for example 30 months into 2.5.
    d.listXPerMonth = 1.0 / 12;
    d.calcAgePerMonth = 1.0 / 12;
    d.measures = {{1, CSpecialMeasure::Weight, 0}};

    CSpecialPanel page;
    page.axes = SpecialAxes(kSpecialPageLabels, kSpecialPageGrid, 0, 16, 3, 2, 2, 0, 60, 1, 58, 2);
    page.leftEdgeLabel = QStringLiteral("Birth");
    // Five fits pair with five labels by position. The labels are set near the end of the 200
    // samples: 190 of 200 is about 15.2 years.
    page.curves = CSpecialCurveSet{200, 0, 16, 1, SpecialFits(0, 0, 5), QStringLiteral("5;25;50;75;95"), 190};
    page.ageCaption = QStringLiteral("AGE (YEARS)");
    d.page = SpecialPageView({page}, {1});

    CSpecialPanel tile = page;
    // The pound numbers start at 130, about 59 kg, which still fits under the 60 kg top.
    tile.axes = SpecialAxes(0x185, kSpecialTileGrid, 0, 16, 3, 2, 2, 0, 60, 1, 58, 2, 130, 4);
    d.tile = SpecialTileView({tile}, {1}, false, QStringLiteral("Birth to 16 years, Weight-for-age"),
                             QStringLiteral("Weight(kg)"), QStringLiteral("Weight(lb)"));

    d.strips = SpecialStripPair(
        {CSpecialStrip::Weight, {}, 60, 0, 1, 0.5, 58, 130, 2, 4, 1, 0, 7, QStringLiteral("WEIGHT"), QString()});
    return d;
}

} // namespace

CAchonChartWFA0TO16Obj::CAchonChartWFA0TO16Obj()
    : CSpecialPlotChartObj(SpecialDescription<Describe>(), {&m_weightCal}, {&m_plot})
{
}

CAchonChartWFA0TO16Obj::~CAchonChartWFA0TO16Obj() = default;
