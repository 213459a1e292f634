/*
 * Builds the description of a BMI-for-age chart for ages 0 to 16 years and passes it to the shared
 * plotting base class with one calculator and one plot object. The full-page panel is filled first
 * and then copied for the tile, so both share curves and captions and differ in their axes.
 */
#include "AchonChart0TO16BMIObj.h"

#include "SpecialChartDesc.h"

namespace {

// The CDC BMI-for-age chart's side bands.
constexpr double kSideBand = 13.0 / 173.0;

CSpecialChartDesc Describe()
{
    CSpecialChartDesc d;
    d.chartId = 38;
    d.road = SpecialPage(QStringLiteral("Birth to 16 years: Boys with Achondroplasia"),
                         QStringLiteral("Birth to 16 years: Girls with Achondroplasia"),
                         QStringLiteral("Body mass index-for-age"), kSideBand);
    d.citation = QStringLiteral("Source: Hoover-Fong JE et al. Age-appropriate body mass index in children with "
                                "achondroplasia. Am J Clin Nutr 2008;88(2):364-71.");
    d.minAgeMonths = 0;
    d.maxAgeMonths = 192;
    // Ages arrive in months but the axis is in years: the limit of 192 months times 1/12 gives 16,
    // the right end of the axis.
    d.listXPerMonth = 1.0 / 12;
    d.calcAgePerMonth = 1.0 / 12;
    d.measures = {{1, CSpecialMeasure::Bmi, 0}};
    d.tileNeedsTileBit = true;

    CSpecialPanel page;
    page.axes = SpecialAxes(kSpecialPageLabels, kSpecialPageGrid, 0, 16, 4, 1, 1, 5, 35, 5, 34, 1);
    page.leftEdgeLabel = QStringLiteral("Birth");
    // Three fits need three labels, in the same order. The numbers 0 and 16 are a start and a
    // span, and must agree with the axis above.
    page.curves = CSpecialCurveSet{200, 0, 16, 1, SpecialFits(0, 0, 3), QStringLiteral("5;50;95"), 195};
    page.ageCaption = QStringLiteral("AGE (YEARS)");
    d.page = SpecialPageView({page}, {1});

    // Copied after the page panel is complete; a later change to page would not reach the tile.
    CSpecialPanel tile = page;
    tile.axes = SpecialAxes(0x183, kSpecialTileGrid, 0, 16, 4, 1, 1, 5, 35, 5, 34, 1);
    d.tile = SpecialTileView({tile}, {1}, false, QStringLiteral("Birth to 16 years, BMI-for-age"),
                             QStringLiteral("BMI(kg/m^2)"), QStringLiteral("BMI(kg/m^2)"));

    // One BMI scale across each strip, "BMI" near its top and "kg/m^2" mirrored near its bottom,
    // whole-number labels; no turned caption.
    d.strips = SpecialStripPair({CSpecialStrip::Bmi, {}, 35, 5, 5, 2, 34, 0, 1, 1, 34.5, 0, 12, QString(), QString()},
                                12, 12, kSideBand);
    return d;
}

} // namespace

CAchonChart0TO16BMIObj::CAchonChart0TO16BMIObj()
    : CSpecialPlotChartObj(SpecialDescription<Describe>(), {&m_bmiCal}, {&m_plot})
{
}

CAchonChart0TO16BMIObj::~CAchonChart0TO16BMIObj() = default;
