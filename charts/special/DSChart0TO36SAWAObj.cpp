/*
 * Describes a chart that shows length and weight together on one page but in separate tiles. On
 * the page the weights are shifted onto the lower part of the length axis; the weight tile has a
 * real kilogram axis instead. The panels are derived from one another by copying, page to length
 * to weight, so the order in which fields are set matters.
 */
#include "DSChart0TO36SAWAObj.h"

#include "SpecialChartDesc.h"

namespace {

// Positions in the calculator list given to the constructor: weight first, length second.
// Reordering either one alone would swap the measures' curves.
enum { kWeight = 0, kLength = 1 };

const QString kPercentiles = QStringLiteral("5;25;50;75;95");

CSpecialChartDesc Describe()
{
    CSpecialChartDesc d;
    d.chartId = 33;
    d.road = SpecialPage(QStringLiteral("1 to 36 months: Boys with Down Syndrome"),
                         QStringLiteral("1 to 36 months: Girls with Down Syndrome"),
                         QStringLiteral("Length-for-age and Weight-for-age percentiles"));
    d.citation = SpecialDownSyndromeCitation();
    d.minAgeMonths = 0;
    d.maxAgeMonths = 36;
    d.zeroAllowed = true;
    d.measures = {{1, CSpecialMeasure::Length, kLength}, {2, CSpecialMeasure::Weight, kWeight}};
    d.kind1Shape = CPlotObj::MarkerSquare;
    // 1 kg on the axis' bottom line (10), five rows a kilogram
    d.shiftFrom = 1;
    // A weight lands at 10 + (kg - 1) x 5, so 6 kg is drawn at 35 on the length axis.
    d.shiftScale = 5;
    d.shiftBase = 10;
    d.twoMeasure = true;

    // The second and third numbers are start and span: 1 + 35 reaches month 36.
    CSpecialCurveSet curves{200, 1, 35, 1, {}, QString(), 195};
    CSpecialPanel page;
    page.axes = SpecialAxes(kSpecialPageLabels, kSpecialPageGrid, 1, 36, 1, 3, 3, 10, 105, 1, 100, 5);
    page.leftEdgeLabel = QStringLiteral("1");
    page.curves = curves;
    page.curves.curves = SpecialTwoMeasureFits(kLength, kWeight, 5);
    // Both measures' curves share one label string, so the five percentiles are listed twice for
    // ten curves.
    page.curves.labels = kPercentiles + QLatin1Char(';') + kPercentiles;
    page.ageCaption = QStringLiteral("AGE (MONTHS)");
    d.page = SpecialPageView({page}, {1, 2}, true);

    CSpecialPanel length = page;
    length.axes = SpecialAxes(0x191, kSpecialTileGrid, 1, 36, 1, 3, 3, 40, 105, 1, 100, 5, 41, 1);
    length.curves.curves = SpecialFits(kLength, 0, 5);
    length.curves.labels = kPercentiles;
    d.lengthTile = SpecialTileView({length}, {1}, true, QStringLiteral("1 to 36 months, Length-for-age"),
                                   QStringLiteral("Length(cm)"), QStringLiteral("Length(in)"), true, 1.0);

    CSpecialPanel weight = length;
    // Unshifted kilograms: 1 to 15 at one row each.
    weight.axes = SpecialAxes(0x185, kSpecialTileGrid, 1, 36, 1, 3, 3, 1, 15, 1, 14, 1, 32, 1);
    weight.curves.curves = SpecialFits(kWeight, 0, 5);
    // the weight tile has only 14 rows
    weight.captionRows = 0.2;
    d.tile = SpecialTileView({weight}, {2}, false, QStringLiteral("1 to 36 months, Weight-for-age"),
                             QStringLiteral("Weight(kg)"), QStringLiteral("Weight(lb)"), true, 1.0);
    // Takes the finished page and tile, so it has to follow both.
    d.neitherTile = SpecialNeitherTile(d.page, d.tile);

    const QString lengthCaption = QStringLiteral("LENGTH"), lengthData = QStringLiteral("LENGTH(Squares)");
    const QString weightCaption = QStringLiteral("WEIGHT"), weightData = QStringLiteral("WEIGHT(Circles)");
    using S = CSpecialStrip;
    // The strips share the 95 rows without overlapping. On the left, length ends at row 69 (105 -
    // 69 = 36) and weight begins at row 70, axis value 35, which is 6 kg. On the right, row 26 is
    // axis value 79, or 14.8 kg.
    d.strips = {
        {S::Height, SpecialStripRect(false, 0, 69, 95), 105, 36, 1, 2, 100, 40, 5, 1, 103.5, 0, 7, lengthCaption,
         lengthData},
        {S::Height, SpecialStripRect(true, 0, 25, 95), 105, 80, 1, 2, 100, 40, 5, 1, 103.5, 0, 6, lengthCaption,
         lengthData},
        {S::Weight, SpecialStripRect(false, 70, 95, 95), 6, 1, 5, 2, 5, 12, 1, 1, 5.7, 70, 7, weightCaption,
         weightData},
        {S::Weight, SpecialStripRect(true, 26, 95, 95), 14.8, 1, 5, 2, 14, 31, 1, 1, 14.4, 26, 6, weightCaption,
         weightData},
    };
    return d;
}

} // namespace

CDSChart0TO36SAWAObj::CDSChart0TO36SAWAObj()
    : CSpecialPlotChartObj(SpecialDescription<Describe>(), {&m_weightCal, &m_lengthCal}, {&m_plot})
{
}

CDSChart0TO36SAWAObj::~CDSChart0TO36SAWAObj() = default;
