/*
 * Sends each call to whichever object the holder owns, a tile or a WHO chart. The constructors
 * fill at most one of the two pointers and no method changes them afterwards, so testing the tile
 * first and the chart second settles the family. Options that only one family has are dropped
 * without notice for the other, and an empty holder falls through every test.
 */
#include "panes/ChartWrapper.h"

#include "GrowthChartObj.h"
#include "panes/CDCChartsDrawingObj.h"
#include "panes/PaneChartKinds.h"

CChartWrapper::CChartWrapper(int kind) : m_kind(kind)
{
    // The range decides the factory: 9 goes to the tiles, 15 to the WHO charts, and so do 0 and
    // negative numbers. A null result from either is kept and makes the holder empty.
    if (kind >= 1 && kind <= kKindNone)
        m_tile = CreateCDCDrawingObj(kind);
    else
        m_chart = CreateWHODrawingObj(kind);
}

// No factory runs here, and the kind is stored as given. It still matters: a waist tile passed
// under another kind would ignore SetRaceGroup and SetChildMode.
CChartWrapper::CChartWrapper(int kind, std::unique_ptr<CCDCChartsDrawingObj> tile) : m_tile(std::move(tile)), m_kind(kind)
{
}

CChartWrapper::CChartWrapper(int kind, std::unique_ptr<CGrowthChartObj> chart) : m_chart(std::move(chart)), m_kind(kind)
{
}

// Defined here, where both held classes are complete; the header only declares them, and
// unique_ptr needs the full type to delete.
CChartWrapper::~CChartWrapper() = default;

void CChartWrapper::ClearData()
{
    if (m_tile)
        m_tile->RemoveAllCommData();
    else if (m_chart)
        m_chart->RemoveAllCommData();
}

void CChartWrapper::SetGender(int gender)
{
    if (m_tile)
        m_tile->SetGender(gender);
    else if (m_chart)
        m_chart->SetGender(gender);
}

int CChartWrapper::GetGender() const
{
    if (m_tile)
        return m_tile->GetGender();
    if (m_chart)
        return int(m_chart->GetGender());
    return 0;
}

void CChartWrapper::Draw(CQWDraw &dc, const CQWRect &r)
{
    if (m_tile)
        m_tile->DrawChart(dc, r);
    else if (m_chart)
        m_chart->DrawGrowthChart(dc, r);
}

void CChartWrapper::LoadData()
{
    if (m_tile)
        m_tile->LoadCurveData();
    else if (m_chart)
        m_chart->LoadStandarCurveData();
}

int CChartWrapper::AddNewData()
{
    if (m_tile)
        return m_tile->AddNewData();
    if (m_chart)
        return int(m_chart->AddNewData());
    return -1;
}

void CChartWrapper::SetAge(int i, float months)
{
    if (m_tile)
        m_tile->SetAge(i, months);
    else if (m_chart)
        m_chart->SetAge(i, months);
}

void CChartWrapper::SetTestDate(int i, double date)
{
    if (m_tile)
        m_tile->SetTestDate(i, date);
    else if (m_chart)
        m_chart->SetTestDate(i, date);
}

void CChartWrapper::SetHeadCir(int i, float value)
{
    if (m_tile)
        m_tile->SetHeadCir(i, value);
    else if (m_chart)
        m_chart->SetHeadCir(i, value);
}

void CChartWrapper::SetHeight(int i, float value)
{
    if (m_tile)
        m_tile->SetHeight(i, value);
    else if (m_chart)
        m_chart->SetHeigt(i, value);
}

void CChartWrapper::SetWeight(int i, float value)
{
    if (m_tile)
        m_tile->SetWeight(i, value);
    else if (m_chart)
        m_chart->SetWeight(i, value);
}

void CChartWrapper::SetDataPath(const QString &path)
{
    if (m_chart)
        m_chart->SetDataPath(path);
}

void CChartWrapper::SetGraphFolder(const QString &folder)
{
    if (m_tile)
        m_tile->SetGraphFolder(folder);
}

void CChartWrapper::SetRaceGroup(int group)
{
    if (m_tile && m_kind == kKindWaist)
        m_tile->SetRaceGroup(group);
}

void CChartWrapper::SetChildMode(int child)
{
    if (m_tile && m_kind == kKindWaist)
        m_tile->SetChildMode(child);
}

void CChartWrapper::ShowPercentileLabels(int show)
{
    if (m_tile)
        m_tile->SetShowPercentileFlag(show);
    else if (m_chart)
        m_chart->SetShowPercentileFlag(show);
}

void CChartWrapper::SetWHOCalculator(CWHOCalculateObj *calculator)
{
    if (m_chart)
        m_chart->SetWHOCalculateObj(calculator);
}

void CChartWrapper::SetCalculator(CalculateObj *calculator)
{
    if (m_tile)
        m_tile->SetCalculateObj(calculator);
}
