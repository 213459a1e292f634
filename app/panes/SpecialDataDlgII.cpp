/*
 * Fills the waist and head-circumference pane, with the waist tile in slot 0 and the head chart in
 * slot 1. ChooseCharts updates a waist tile it already holds, but replaces the head chart when its
 * id or gender no longer fits. AddEntry then sends an entry to the table and to whichever of the
 * two charts exists, so it has to follow ChooseCharts.
 */
#include "panes/SpecialDataDlgII.h"

#include "ChartStyle.h"
#include "GeneralCalculateObj.h"
#include "GrowthChartObj.h"
#include "GrowthChartObjFactory.h"
#include "panes/CDCDataHCDlg.h"
#include "panes/ChartWrapper.h"
#include "panes/PaneCells.h"
#include "panes/PaneChartKinds.h"
#include "records/EntryItemData.h"
#include "records/PersonItemData.h"
#include "shell/SharedRoutines.h"

int CSpecialDataDlgII::HeadChartIdFor(unsigned long chartType)
{
    return chartType == CGeneralCalculateObj::kDownSyndrome ? 35 : 37;
}

CGrowthChartObj *CSpecialDataDlgII::HeadChart() const
{
    CChartWrapper *held = GetChart(1);
    return held ? held->Chart() : nullptr;
}

std::vector<CQWRect> CSpecialDataDlgII::Halves(const CQWRect &r)
{
    // An odd width leaves one pixel column between the halves: for 0 to 401, hw is 200 and the
    // halves are 0 to 200 and 201 to 401.
    const int hw = r.Width() / 2;
    return {CQWRect(r.left, r.top, r.left + hw, r.bottom), CQWRect(r.right - hw, r.top, r.right, r.bottom)};
}

std::vector<CQWRect> CSpecialDataDlgII::ScreenLayout(const CQWRect &client) const
{
    return Halves(client);
}

std::vector<CQWRect> CSpecialDataDlgII::PrintLayout(const CQWRect &page) const
{
    return Halves(page);
}

void CSpecialDataDlgII::OnInitDialog()
{
    SetColumns(PaneCells::HeadColumns());
}

void CSpecialDataDlgII::ChooseCharts(CPersonItemData &person, CEntryItemData &current)
{
    const int gender = person.m_gender;
    const int race = RaceCode(person.GetRace());
    const int child = CCDCDataHCDlg::ChildModeForAge(current.m_age);
    SetChartCount(2);
    // A kept tile still carries the previous person's race group, child mode and gender, so all
    // three are set again.
    if (CChartWrapper *waist = WaistHolder()) {
        waist->SetRaceGroup(race);
        waist->SetChildMode(child);
        waist->SetGender(gender);
    } else {
        auto made = std::make_unique<CChartWrapper>(kKindWaist);
        made->SetRaceGroup(race);
        made->SetChildMode(child);
        made->SetGender(gender);
        if (m_calculator)
            made->SetCalculator(m_calculator->GetCDCCalObj());
        made->ShowPercentileLabels(m_showPercentiles);
        SetChart(0, std::move(made));
    }
    const int wanted = HeadChartIdFor(m_calculator ? m_calculator->GetChartType() : CGeneralCalculateObj::kAchondroplasia);
    // Emptying the slot lets the next test treat a replacement and a first load alike.
    if (CGrowthChartObj *head = HeadChart(); head && (m_headId != wanted || head->GetGender() != gender))
        SetChart(1, nullptr);
    if (!HeadChart()) {
        // The unique_ptr takes over the raw pointer. If the factory returns null, slot 1 stays
        // empty, HeadChartId reports 0 whatever m_headId holds, and the next call tries again.
        std::unique_ptr<CGrowthChartObj> chart(CGrowthChartObjFactory::CreateCGrowthChartObj(wanted));
        if (chart) {
            chart->SetChartStyle(CHART_STYLE_TILE);
            chart->SetDataPath(DataPath());
            chart->SetGender(gender);
            chart->LoadStandarCurveData();
            chart->SetCalculateObj(m_calculator ? m_calculator->GetCDCCalObj() : nullptr);
            chart->SetShowPercentileFlag(m_showPercentiles);
            SetChart(1, std::make_unique<CChartWrapper>(0, std::move(chart)));
            m_headId = wanted;
        }
    }
}

void CSpecialDataDlgII::AddEntry(const CEntryItemData &entry, int, int lengthFlag)
{
    if (CChartWrapper *waist = WaistHolder()) {
        const int index = AddEntryPoint(*waist, entry);
        // The waist travels in the tile's head-circumference field and its percentile in the
        // weight field, with -1 standing for a result that is not there.
        waist->SetHeadCir(index, float(entry.m_waist));
        waist->SetWeight(index, entry.m_results.Has(RESULT_WAIST) ? float(entry.m_results.waistPercentile) : -1.0f);
    }
    const int row = AppendRow(entry);
    PaneCells::FillHeadCells(*m_list, row, entry, lengthFlag, m_calculator, true);
    if (CGrowthChartObj *head = HeadChart()) {
        // The head chart numbers its own points, so the waist tile's index must not be reused
        // here.
        const long index = head->AddNewData();
        head->SetAge(index, float(AgeMonths(entry.m_age)));
        if (IsValidTestDate(entry.m_testDate))
            head->SetTestDate(index, OleDateFromDate(entry.m_testDate));
        head->SetHeadCir(index, float(entry.m_headCircumference));
    }
}
