/*
 * Connects a pair of chart descriptions, one for each sex, to the drawing, loading, mapping and
 * hit-testing calls of the chart base. The overrides ask Desc() at the time of the call, so layout
 * and curves come from the same description.
 */
#include "CanadaTableChartObj.h"

CCanadaTableChartObj::CCanadaTableChartObj(const CQWChartDesc& boys, const CQWChartDesc& girls)
    : m_boys(boys), m_girls(girls)
{
}

void CCanadaTableChartObj::DrawGrowthChart(CQWDraw& dc, const CQWRect& r)
{
    DrawDescribedChart(dc, r, Desc());
}

void CCanadaTableChartObj::LoadStandarCurveData()
{
    for (const CQWCurveSetDesc& c : Desc().curves)
        AppendCurveTable(c.list, c.file);
}

int CCanadaTableChartObj::IsADataPosition(int x, int y)
{
    return HitDescribedPoint(Desc(), x, y);
}

void CCanadaTableChartObj::GetRealGRect(CQWRect& plot, const CQWRect& page) const
{
    plot = QWPlotRect(Desc(), page);
}

// A nonzero flag selects the second axis, which the description must then have.
void CCanadaTableChartObj::GetCoordinator(QPoint& point, double x, double value, const CQWRect& area, int flag) const
{
    point = MapPoint(Desc(), flag ? 1 : 0, x, value, area);
}

// The band number is used unchecked as an index into the bands.
CQWRect CCanadaTableChartObj::BandRect(int band, const CQWRect& page) const
{
    return QWBandRect(Desc().bands[std::size_t(band)].rect, page);
}

std::vector<int> CCanadaTableChartObj::TableEntries() const
{
    return TableRows(Desc().table);
}
