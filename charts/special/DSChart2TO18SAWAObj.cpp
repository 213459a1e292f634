/*
 * Describes a stature and weight chart for 2 to 18 years, with both measures on the page and one
 * measure in each tile. Page weights are moved onto the bottom of the stature axis, while the
 * weight tile uses plain kilograms. Kinds 1 and 2 tie the measures to the views that show them,
 * and the enum ties them to their calculators.
 */
#include "DSChart2TO18SAWAObj.h"

#include "SpecialChartDesc.h"

namespace {

// These values index the constructor's calculator list, so that list must keep weight before
// stature.
enum { kWeight = 0, kStature = 1 };

const QString kPercentiles = QStringLiteral("5;25;50;75;95");

CSpecialChartDesc Describe()
{
    CSpecialChartDesc d;
    d.chartId = 34;
    d.road = SpecialPage(QStringLiteral("2 to 18 years: Boys with Down Syndrome"),
                         QStringLiteral("2 to 18 years: Girls with Down Syndrome"),
                         QStringLiteral("Stature-for-age and Weight-for-age percentiles"));
    d.citation = SpecialDownSyndromeCitation();
    d.minAgeMonths = 24;
    d.maxAgeMonths = 216;
    // List ages become years to suit the axis: 24 months gives 2 and 216 gives 18.
    d.listXPerMonth = 1.0 / 12;
    d.calcAgePerMonth = 1.0 / 12;
    d.zeroAllowed = true;
    d.measures = {{1, CSpecialMeasure::Length, kStature}, {2, CSpecialMeasure::Weight, kWeight}};
    d.kind1Shape = CPlotObj::MarkerSquare;
    // 5 kg on the axis' bottom line (40), one row a kilogram
    d.shiftFrom = 5;
    // A weight lands at 40 + (kg - 5), so 29 kg is drawn at 64 and 93 kg at 128.
    d.shiftScale = 1;
    d.shiftBase = 40;
    d.twoMeasure = true;

    CSpecialPanel page;
    page.axes = SpecialAxes(kSpecialPageLabels, kSpecialPageGrid, 2, 18, 4, 3, 1, 40, 168, 1, 165, 5);
    page.leftEdgeLabel = QStringLiteral("2");
    // Starts at 2 and spans 16 years, ending at 18. The label string is left empty here and filled
    // on the next line, with the percentiles given twice for the two groups of five curves.
    page.curves = CSpecialCurveSet{200, 2, 16, 1, SpecialTwoMeasureFits(kStature, kWeight, 5), QString(), 195};
    page.curves.labels = kPercentiles + QLatin1Char(';') + kPercentiles;
    page.ageCaption = QStringLiteral("AGE (YEARS)");
    d.page = SpecialPageView({page}, {1, 2}, true);

    CSpecialPanel stature = page;
    stature.axes = SpecialAxes(0x191, kSpecialTileGrid, 2, 18, 4, 3, 1, 65, 168, 1, 165, 5, 66, 2);
    // The copied page panel still holds both measures' curves and ten labels, so both must be cut
    // down to the one measure.
    stature.curves.curves = SpecialFits(kStature, 0, 5);
    stature.curves.labels = kPercentiles;
    d.lengthTile = SpecialTileView({stature}, {1}, true, QStringLiteral("2 to 18 years, Stature-for-age"),
                                   QStringLiteral("Stature(cm)"), QStringLiteral("Stature(in)"));

    CSpecialPanel weight = stature;
    // The pound numbers start at 200, about 90.7 kg, under the 95 kg top.
    weight.axes = SpecialAxes(0x185, kSpecialTileGrid, 2, 18, 4, 3, 1, 5, 95, 1, 90, 5, 200, 10);
    weight.curves.curves = SpecialFits(kWeight, 0, 5);
    d.tile = SpecialTileView({weight}, {2}, false, QStringLiteral("2 to 18 years, Weight-for-age"),
                             QStringLiteral("Weight(kg)"), QStringLiteral("Weight(lb)"));
    // Uses both the page and the weight tile, so they must be complete by now.
    d.neitherTile = SpecialNeitherTile(d.page, d.tile);

    const QString statureCaption = QStringLiteral("STATURE"), statureData = QStringLiteral("STATURE(Squares)");
    const QString weightCaption = QStringLiteral("WEIGHT"), weightData = QStringLiteral("WEIGHT(Circles)");
    using S = CSpecialStrip;
    // Strip limits follow from the shift. On the left, stature stops at row 103 (168 - 103 = 65)
    // and weight starts at row 104, axis value 64, which is 29 kg. On the right, row 40 is axis
    // value 128, or 93 kg. A new shift needs new limits here.
    d.strips = {
        {S::Height, SpecialStripRect(false, 0, 103, 128), 168, 65, 1, 2, 165, 64, 5, 2, 66, 0, 7, statureCaption,
         statureData},
        {S::Height, SpecialStripRect(true, 0, 39, 128), 168, 129, 1, 2, 165, 64, 5, 2, 130, 0, 6, statureCaption,
         statureData},
        {S::Weight, SpecialStripRect(false, 104, 128, 128), 29, 5, 1, 0.5, 25, 60, 5, 10, 6, 104, 7, weightCaption,
         weightData},
        {S::Weight, SpecialStripRect(true, 40, 128, 128), 93, 5, 1, 0.5, 90, 200, 5, 10, 6, 40, 6, weightCaption,
         weightData},
    };
    return d;
}

} // namespace

CDSChart2TO18SAWAObj::CDSChart2TO18SAWAObj()
    : CSpecialPlotChartObj(SpecialDescription<Describe>(), {&m_weightCal, &m_statureCal}, {&m_plot})
{
}

CDSChart2TO18SAWAObj::~CDSChart2TO18SAWAObj() = default;
