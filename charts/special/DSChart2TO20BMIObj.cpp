/*
 * Reuses the 2 to 20 years BMI chart's layout under its own titles, and clears the data where
 * reference curves would otherwise be loaded.
 */
#include "DSChart2TO20BMIObj.h"

CDSChart2TO20BMIObj::CDSChart2TO20BMIObj() = default;
CDSChart2TO20BMIObj::~CDSChart2TO20BMIObj() = default;

const CQWChartDesc& CDSChart2TO20BMIObj::Description()
{
    // Built once on first use from a copy, so the original chart's description keeps its titles.
    static const CQWChartDesc desc = [] {
        CQWChartDesc d = CGrowthChart2TO20BMIObj::Description();
        d.boysTitle = QStringLiteral("2 to 20 years: Boys with Down Syndrome\nBody mass index-for-age");
        d.girlsTitle = QStringLiteral("2 to 20 years: Girls with Down Syndrome\nBody mass index-for-age");
        return d;
    }();
    return desc;
}

void CDSChart2TO20BMIObj::DrawGrowthChart(CQWDraw& dc, const CQWRect& r)
{
    DrawDescribedChart(dc, r, Description());
}

void CDSChart2TO20BMIObj::LoadStandarCurveData()
{
    RemoveAllData();
}
