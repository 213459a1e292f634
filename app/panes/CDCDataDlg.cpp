/*
 * Fills the weight, height and BMI pane: ChooseCharts sets three tiles by the current entry's age
 * and the person's gender, then AddEntry puts one entry into each tile and into a table row.
 */
#include "panes/CDCDataDlg.h"

#include "panes/ChartWrapper.h"
#include "panes/PaneCells.h"
#include "panes/PaneChartKinds.h"
#include "records/EntryItemData.h"
#include "records/PersonItemData.h"

std::array<int, 3> CCDCDataDlg::KindsForAge(double ageDays)
{
    // Days are truncated before the division, so day 730 gives 23.98 months and the infant tiles,
    // day 731 gives 24.02 and the child tiles, and day 7305 is exactly 240 and adult.
    const double months = int(ageDays) / 30.4375;
    if (months < 24)
        return {kKindInfantWeightForAge, kKindInfantLengthForAge, kKindInfantWeightForLength};
    if (months < 240)
        return {kKindWeightForAge, kKindStatureForAge, kKindBMIForAge};
    return {kKindAdultWeight, kKindAdultHeight, kKindAdultBMI};
}

void CCDCDataDlg::OnInitDialog()
{
    SetColumns(PaneCells::GrowthColumns(true));
}

void CCDCDataDlg::ChooseCharts(CPersonItemData &person, CEntryItemData &current)
{
    SetChartCount(0);
    const std::array<int, 3> kinds = KindsForAge(current.m_age);
    for (int slot = 0; slot < 3; ++slot)
        EnsureChart(slot, kinds[std::size_t(slot)], person.m_gender);
    SetChartCount(3);
}

void CCDCDataDlg::AddEntry(const CEntryItemData &entry, int weightFlag, int lengthFlag)
{
    for (int slot = 0; slot < m_chartCount; ++slot) {
        CChartWrapper *chart = GetChart(slot);
        if (!chart)
            continue;
        const int index = AddEntryPoint(*chart, entry);
        // Each tile gets both measures, whichever it plots.
        chart->SetHeight(index, float(entry.m_height));
        chart->SetWeight(index, float(entry.m_weight));
    }
    const int row = AppendRow(entry);
    PaneCells::FillGrowthCells(*m_list, row, entry, weightFlag, lengthFlag, m_calculator, true);
}
