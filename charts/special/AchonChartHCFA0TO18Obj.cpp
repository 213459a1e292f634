/*
 * Describes a head circumference chart that splits its age range over two panels, 0 to 24 months
 * and then 2 to 18 years. Both panels draw the same table of eight curves, so the band, colour and
 * mean indexes set on the first hold for the second. The plotted list stays in months, and the
 * second panel converts it itself.
 */
#include "AchonChartHCFA0TO18Obj.h"

#include "SpecialChartDesc.h"

namespace {

CSpecialChartDesc Describe()
{
    CSpecialChartDesc d;
    d.chartId = 37;
    d.road = SpecialPage(QStringLiteral("Birth to 18 years: Boys with Achondroplasia"),
                         QStringLiteral("Birth to 18 years: Girls with Achondroplasia"),
                         QStringLiteral("Head Circumference-for-age"));
    d.citation = SpecialAchondroplasiaCitation();
    d.minAgeMonths = 0;
    d.maxAgeMonths = 216;
    d.listXPerMonth = 1; // months; the second panel divides by 12
    d.calcAgePerMonth = 1.0 / 12;
    d.measures = {{1, CSpecialMeasure::HeadCir, 0}};
    d.tileNeedsTileBit = true;
    d.legendsBeforePoints = true;

    // Fits 0, 1, 2: the normal population's -2 SD, mean, +2 SD; fits 3, 4, 5: achondroplasia's.
    // Table: the three normal curves, then -2 SD, midpoint, mean, midpoint, +2 SD.
    const std::vector<CSpecialCurve> curves = {{0, 0},       {0, 1}, {0, 2},       {0, 3},
                                               {0, 3, 4, 1}, {0, 4}, {0, 4, 5, 1}, {0, 5}};
    CSpecialPanel first;
    first.axes = SpecialAxes(kSpecialPageLabels, kSpecialPageGrid, 0, 24, 1, 6, 6, 25, 70, 1, 65, 5);
    first.leftEdgeLabel = QStringLiteral("Birth");
    // The fits take years while this axis is in months, so the span of 2 is stretched by 12 to
    // reach 24.
    first.curves = CSpecialCurveSet{100, 0, 2, 12, curves, QString(), 0};
    first.ageCaption = QStringLiteral("AGE(MONTHS)");
    first.captionRows = 0.5;
    // Band, black, SD and mean settings are positions in the curves table, not fit numbers:
    // position 3 is fit 3, but position 7 is fit 5 because the two midpoints are counted.
    first.bandFrom = 3;
    first.bandTo = 7;
    first.blackCurves = {0, 1, 2};
    first.sdCurves = {3, 7};
    first.meanCurves = {5};
    first.legendMarginRows = 0.5;
    first.legends = {{true, 1, 68, 16, 63, false, true}};

    CSpecialPanel second = first;
    // 16 years at 1.5 columns a year give 24 columns, as many as the first panel has for its 24
    // months.
    second.axes = SpecialAxes(kSpecialPageLabels, kSpecialPageGrid, 2, 18, 1.5, 6, 4, 25, 70, 1, 65, 5);
    second.leftEdgeLabel = QString();
    second.curves = CSpecialCurveSet{100, 2, 16, 1, curves, QString(), 0};
    // Brings list months onto this panel's year axis: 216 / 12 = 18.
    second.xFromList = 1.0 / 12;
    second.ageCaption = QStringLiteral("AGE(YEARS)");
    // The normal box reaches back across the panel border to 16 months.
    second.legends = {{false, 16, 68, 6.6667, 63, true, false}};
    d.page = SpecialPageView({first, second}, {1});

    CSpecialPanel firstTile = first, secondTile = second;
    firstTile.axes = SpecialAxes(0x181, kSpecialTileGrid, 0, 24, 1, 6, 6, 25, 70, 1, 65, 5);
    // The inch numbers, 26 downwards in steps of 2, go on the second tile, which forms the
    // right-hand edge of the pair.
    secondTile.axes = SpecialAxes(0x190, kSpecialTileGrid, 2, 18, 1.5, 6, 4, 25, 70, 1, 65, 5, 26, 2);
    d.tile = SpecialTileView({firstTile, secondTile}, {1}, false,
                             QStringLiteral("Birth to 18 years, Head circumference-for-age"),
                             QStringLiteral("Head circumference(cm)"), QStringLiteral("Head circumference(in)"));

    // The range and the first numbers, 65 and 26 with steps 5 and 2, repeat those of the axes;
    // change them together.
    d.strips = SpecialStripPair({CSpecialStrip::Height,
                                 {},
                                 70,
                                 25,
                                 1,
                                 2,
                                 65,
                                 26,
                                 5,
                                 2,
                                 26,
                                 0,
                                 7,
                                 QStringLiteral("Head Circumference"),
                                 QString()});
    return d;
}

} // namespace

// One plot object for each panel, in panel order.
CAchonChartHCFA0TO18Obj::CAchonChartHCFA0TO18Obj()
    : CSpecialPlotChartObj(SpecialDescription<Describe>(), {&m_headCal}, {&m_plot, &m_plot2})
{
}

CAchonChartHCFA0TO18Obj::~CAchonChartHCFA0TO18Obj() = default;
