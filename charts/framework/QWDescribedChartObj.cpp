/*
 * Links charts defined by a description to the plotting helpers: drawing, hit tests and coordinate
 * mapping pass m_desc on. Two further classes supply the curve rows, from one list or from two,
 * which LoadStandarCurveData fills from percentile files.
 */
#include "QWDescribedChartObj.h"

#include "PercentileGraphFile.h"

void CQWDescribedChartObj::DrawGrowthChart(CQWDraw& dc, const CQWRect& r)
{
    DrawDescribedChart(dc, r, m_desc);
}

int CQWDescribedChartObj::IsADataPosition(int x, int y)
{
    return HitDescribedPoint(m_desc, x, y);
}

void CQWDescribedChartObj::GetRealGRect(CQWRect& plot, const CQWRect& page) const
{
    plot = QWPlotRect(m_desc, page);
}

void CQWDescribedChartObj::GetCoordinator(QPoint& point, double x, double value, const CQWRect& plot, int axis) const
{
    point = MapPoint(m_desc, axis ? 1 : 0, x, value, plot);
}

CQWRect CQWDescribedChartObj::BandRect(int band, const CQWRect& page) const
{
    // The band serves directly as the index, so it must exist in m_desc.bands.
    return QWBandRect(m_desc.bands[std::size_t(band)].rect, page);
}

std::vector<int> CQWDescribedChartObj::TableEntries() const
{
    return TableRows(m_desc.table);
}

CQWOneListChartObj::~CQWOneListChartObj()
{
    RemoveAllData();
}

void CQWOneListChartObj::LoadStandarCurveData()
{
    // Load appends, so without this a second call would leave each row in the list twice.
    RemoveAllData();
    CQWPercentileGraphFile::Load(m_dataPath, Desc().curves[0].file, m_sex, m_bmiData);
}

const double* CQWOneListChartObj::CurveRow(int, int i) const
{
    return QWCurveRowOf(m_bmiData, i);
}

CQWTwoListChartObj::~CQWTwoListChartObj()
{
    RemoveAllLData();
    RemoveAllData();
}

void CQWTwoListChartObj::LoadStandarCurveData()
{
    RemoveAllData();
    RemoveAllLData();
    // Files naming the same list are joined in description order; an unreadable one adds no rows.
    for (const CQWCurveSetDesc& c : Desc().curves) {
        if (c.list == 0)
            CQWPercentileGraphFile::Load(m_dataPath, c.file, m_sex, m_weightData);
        else
            CQWPercentileGraphFile::Load(m_dataPath, c.file, m_sex, m_lengthData);
    }
}

const double* CQWTwoListChartObj::CurveRow(int list, int i) const
{
    return list == 0 ? QWCurveRowOf(m_weightData, i) : QWCurveRowOf(m_lengthData, i);
}
