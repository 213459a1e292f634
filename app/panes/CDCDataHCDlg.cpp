/*
 * Draws waist and head circumference in slots 0 and 1 and lists them in a table. SetupCharts
 * builds both holders when the dialog opens, with 1 for every option, and ChooseCharts runs it
 * again with the person's gender and race group and the mode for the current age. AddEntry then
 * writes an entry to the waist tile, the table and the head tile.
 */
#include "panes/CDCDataHCDlg.h"

#include "GeneralCalculateObj.h"
#include "panes/ChartWrapper.h"
#include "panes/PaneCells.h"
#include "panes/PaneChartKinds.h"
#include "records/EntryItemData.h"
#include "records/PersonItemData.h"
#include "shell/SharedRoutines.h"

void CCDCDataHCDlg::OnInitDialog()
{
    SetColumns(PaneCells::HeadColumns());
    SetupCharts(1, 1, 1);
}

void CCDCDataHCDlg::SetupCharts(int gender, int raceGroup, int childMode)
{
    SetChartCount(2);
    if (CChartWrapper *waist = GetChart(0)) {
        waist->SetRaceGroup(raceGroup);
        waist->SetChildMode(childMode);
        waist->SetGender(gender);
    } else {
        // The waist tile has no reference file: no curves to load.
        auto made = std::make_unique<CChartWrapper>(kKindWaist);
        made->SetRaceGroup(raceGroup);
        made->SetChildMode(childMode);
        made->SetGender(gender);
        if (m_calculator)
            made->SetCalculator(m_calculator->GetCDCCalObj());
        made->ShowPercentileLabels(m_showPercentiles);
        SetChart(0, std::move(made));
    }
    // A head tile of another gender is dropped first, so the check below refills the slot both
    // then and on the first call, when it is still empty.
    if (CChartWrapper *head = GetChart(1); head && head->GetGender() != gender)
        SetChart(1, nullptr);
    if (!GetChart(1))
        SetChart(1, MakeChart(kKindInfantHCForAge, gender));
}

void CCDCDataHCDlg::ChooseCharts(CPersonItemData &person, CEntryItemData &current)
{
    SetupCharts(person.m_gender, RaceCode(person.GetRace()), ChildModeForAge(current.m_age));
}

void CCDCDataHCDlg::AddEntry(const CEntryItemData &entry, int, int lengthFlag)
{
    // The waist tile keeps the waist in the head-circumference field and its percentile in the
    // weight field.
    if (CChartWrapper *waist = GetChart(0)) {
        const int index = AddEntryPoint(*waist, entry);
        waist->SetHeadCir(index, float(entry.m_waist));
        // -1 marks an entry without a waist result, since 0 could be read as a percentile.
        waist->SetWeight(index, entry.m_results.Has(RESULT_WAIST) ? float(entry.m_results.waistPercentile) : -1.0f);
    }
    const int row = AppendRow(entry);
    PaneCells::FillHeadCells(*m_list, row, entry, lengthFlag, m_calculator, true);
    if (CChartWrapper *head = GetChart(1)) {
        // Indices belong to one holder, so the waist tile's index is not reused here.
        const int index = AddEntryPoint(*head, entry);
        head->SetHeadCir(index, float(entry.m_headCircumference));
    }
}
