/*
 * Describes a height-for-age chart for 0 to 18 years that lays a shaded achondroplasia range and
 * the normal population's curves over one another in a single panel. The tile is a copy of the
 * page panel with its own axes, and the side strips repeat the same 30 to 190 range.
 */
#include "AchonChartHFA0TO18Obj.h"

#include "SpecialChartDesc.h"

namespace {

CSpecialChartDesc Describe()
{
    CSpecialChartDesc d;
    d.chartId = 36;
    d.road =
        SpecialPage(QStringLiteral("Birth to 18 years: Boys with Achondroplasia"),
                    QStringLiteral("Birth to 18 years: Girls with Achondroplasia"), QStringLiteral("Height-for-age"));
    d.citation = SpecialAchondroplasiaCitation();
    d.minAgeMonths = 0;
    d.maxAgeMonths = 216;
    d.listXPerMonth = 1.0 / 12;
    d.calcAgePerMonth = 1.0 / 12;
    d.measures = {{1, CSpecialMeasure::Length, 0}};

    // Fits 0, 1, 2: achondroplasia -2 SD, mean, +2 SD; fits 3, 4, 5: the normal population's.
    // Table: -2 SD, midpoint, mean, midpoint, +2 SD, then the three normal curves.
    CSpecialPanel page;
    page.axes = SpecialAxes(kSpecialPageLabels, kSpecialPageGrid, 0, 18, 3, 2, 2, 30, 190, 1, 180, 10);
    page.leftEdgeLabel = QStringLiteral("Birth");
    // The fourth number counts half-distances from the first fit towards the second, so {0, 0, 1,
    // 1} lies midway: with fits at 80 and 90 it draws 85.
    page.curves = CSpecialCurveSet{
        200, 0, 18, 1, {{0, 0}, {0, 0, 1, 1}, {0, 1}, {0, 1, 2, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}, QString(), 0};
    page.ageCaption = QStringLiteral("AGE (YEARS)");
    page.captionRows = 2;
    // Positions in the eight-entry table above: 0 to 4 span the achondroplasia curves, and
    // position 2 is their mean, fit 1. Inserting a curve shifts these indexes.
    page.bandFrom = 0;
    page.bandTo = 4;
    page.blackCurves = {5, 6, 7};
    page.sdCurves = {0, 4};
    page.meanCurves = {2};
    page.legends = {{false, 7, 180, 11.5, 160}, {true, 0.5, 180, 7, 160}};
    page.legendMarginRows = 2;
    d.page = SpecialPageView({page}, {1});

    CSpecialPanel tile = page;
    tile.axes = SpecialAxes(0x191, kSpecialTileGrid, 0, 18, 3, 2, 2, 30, 190, 1, 180, 10, 72, 4);
    d.tile = SpecialTileView({tile}, {1}, false, QStringLiteral("Birth to 18 years, Height-for-age"),
                             QStringLiteral("Height(cm)"), QStringLiteral("Height(in)"));

    d.strips = SpecialStripPair(
        {CSpecialStrip::Height, {}, 190, 30, 1, 2, 180, 72, 10, 4, 32, 0, 7, QStringLiteral("HEIGHT"), QString()});
    return d;
}

} // namespace

CAchonChartHFA0TO18Obj::CAchonChartHFA0TO18Obj()
    : CSpecialPlotChartObj(SpecialDescription<Describe>(), {&m_heightCal}, {&m_plot})
{
}

CAchonChartHFA0TO18Obj::~CAchonChartHFA0TO18Obj() = default;
