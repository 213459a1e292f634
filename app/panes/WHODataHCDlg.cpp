/*
 * Shows waist and head circumference as two charts, waist in slot 0 and head in slot 1, above a
 * shared table row per entry. Each choice of a person rebuilds both charts for gender, race group
 * and child mode. AddEntry depends on the slot order, since it fills the two charts differently.
 */
#include "panes/WHODataHCDlg.h"

#include "GeneralCalculateObj.h"
#include "panes/CDCDataHCDlg.h"
#include "panes/ChartWrapper.h"
#include "panes/PaneCells.h"
#include "panes/PaneChartKinds.h"
#include "records/EntryItemData.h"
#include "records/PersonItemData.h"
#include "shell/SharedRoutines.h"

void CWHODataHCDlg::OnInitDialog()
{
    SetColumns(PaneCells::HeadColumns());
    SetupCharts(1, 1, 1);
}

void CWHODataHCDlg::SetupCharts(int gender, int raceGroup, int childMode)
{
    DeleteCharts();
    auto waist = std::make_unique<CChartWrapper>(kKindWaist);
    waist->SetRaceGroup(raceGroup);
    waist->SetChildMode(childMode);
    auto head = std::make_unique<CChartWrapper>(kKindWHOHeadCir);
    if (m_calculator)
        head->SetWHOCalculator(m_calculator->GetWHOCalObj());
    const QString folder = DataPath();
    // The common settings are made through plain pointers while the two unique_ptrs still own the
    // charts; after the moves below these locals are empty.
    for (CChartWrapper *chart : {waist.get(), head.get()}) {
        chart->SetDataPath(folder);
        chart->SetGender(gender);
        chart->LoadData();
        chart->ShowPercentileLabels(m_showPercentiles);
    }
    SetChart(0, std::move(waist));
    SetChart(1, std::move(head));
    SetChartCount(2);
}

void CWHODataHCDlg::ChooseCharts(CPersonItemData &person, CEntryItemData &current)
{
    // The child mode comes from the CDC pane's own function, so both panes split the ages alike.
    SetupCharts(person.m_gender, RaceCode(person.GetRace()), CCDCDataHCDlg::ChildModeForAge(current.m_age));
}

void CWHODataHCDlg::AddEntry(const CEntryItemData &entry, int, int lengthFlag)
{
    if (CChartWrapper *waist = GetChart(0)) {
        const int index = AddEntryPoint(*waist, entry);
        // The waist chart carries its measure in the head circumference field of the point; the
        // real head circumference goes to slot 1 only.
        waist->SetHeadCir(index, float(entry.m_waist));
        waist->SetWeight(index, -1);
    }
    const int row = AppendRow(entry);
    PaneCells::FillHeadCells(*m_list, row, entry, lengthFlag, m_calculator, false);
    if (CChartWrapper *head = GetChart(1)) {
        const int index = AddEntryPoint(*head, entry);
        head->SetHeadCir(index, float(entry.m_headCircumference));
    }
}
