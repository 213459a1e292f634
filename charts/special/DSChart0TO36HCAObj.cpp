/*
 * Describes a head circumference chart for 0 to 36 months whose five percentile curves are worked
 * out from three fits, a mean and the curves two SD on either side. The page panel is completed
 * first and copied for the tile. Ages stay in months throughout, so no month-to-year factors are
 * set here.
 */
#include "DSChart0TO36HCAObj.h"

#include "SpecialChartDesc.h"

namespace {

CSpecialChartDesc Describe()
{
    CSpecialChartDesc d;
    d.chartId = 35;
    d.road = SpecialPage(QStringLiteral("Birth to 36 months: Boys with Down Syndrome"),
                         QStringLiteral("Birth to 36 months: Girls with Down Syndrome"),
                         QStringLiteral("Head circumference-for-age"));
    d.citation = QStringLiteral("Source: Zemel BS et al., Pediatrics 2015;136(5):e1204-11, head circumference "
                                "as corrected in its erratum.");
    d.minAgeMonths = 0;
    d.maxAgeMonths = 36;
    d.measures = {{1, CSpecialMeasure::HeadCir, 0}};

    // The fits are the mean (1) and the curves two SD below (0) and above (2) it; the drawn
    // curves are the 3rd, 25th, 50th, 75th and 97th percentiles from those half-spreads.
    CSpecialPanel page;
    // 30 cm at two rows a centimetre make 60 rows, and 36 months at one column each make 36
    // columns.
    page.axes = SpecialAxes(kSpecialPageLabels, kSpecialPageGrid, 0, 36, 1, 3, 3, 25, 55, 2, 54, 1);
    page.leftEdgeLabel = QStringLiteral("Birth");
    // Each entry with four numbers starts at the mean and moves by that many half-spreads towards
    // the outer fit. With a mean of 48 and a lower fit of 45 the half-spread is 1.5, so the 3rd
    // percentile is 48 - 1.89 x 1.5 = 45.165. The order must match the labels below.
    page.curves = CSpecialCurveSet{200,
                                   0,
                                   36,
                                   1,
                                   {{0, 1, 0, 1.89}, {0, 1, 0, 0.67}, {0, 1}, {0, 1, 2, 0.67}, {0, 1, 2, 1.89}},
                                   QStringLiteral("3;25;50;75;97"),
                                   195};
    page.ageCaption = QStringLiteral("AGE (MONTHS)");
    d.page = SpecialPageView({page}, {1});

    CSpecialPanel tile = page;
    // Inch numbers start at 21, about 53.3 cm, within the 55 cm top.
    tile.axes = SpecialAxes(0x191, kSpecialTileGrid, 0, 36, 1, 3, 3, 25, 55, 2, 54, 1, 21, 1);
    d.tile = SpecialTileView({tile}, {1}, false, QStringLiteral("Birth to 36 months, Head circumference-for-age"),
                             QStringLiteral("Head circumference(cm)"), QStringLiteral("Head circumference(in)"));

    d.strips = SpecialStripPair({CSpecialStrip::Height,
                                 {},
                                 55,
                                 25,
                                 2,
                                 4,
                                 54,
                                 21,
                                 1,
                                 1,
                                 25.5,
                                 0,
                                 7,
                                 QStringLiteral("Head Circumference"),
                                 QString()});
    return d;
}

} // namespace

CDSChart0TO36HCAObj::CDSChart0TO36HCAObj()
    : CSpecialPlotChartObj(SpecialDescription<Describe>(), {&m_headCal}, {&m_plot})
{
}

CDSChart0TO36HCAObj::~CDSChart0TO36HCAObj() = default;
