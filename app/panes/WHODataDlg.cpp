/*
 * Chooses three growth charts by the age of the current entry and passes every entry on to them
 * and to the table. Start-up and the loading of a person both go through SetupCharts, which takes
 * its chart kinds from KindsForAge. AddEntry then gives the entry to the charts that are present
 * and adds one table row.
 */
#include "panes/WHODataDlg.h"

#include "panes/ChartWrapper.h"
#include "panes/PaneCells.h"
#include "panes/PaneChartKinds.h"
#include "records/EntryItemData.h"
#include "records/PersonItemData.h"

std::array<int, 3> CWHODataDlg::KindsForAge(double ageDays)
{
    // The age is cut to whole days before the division: 730.9 days count as 730, or 23.98 months,
    // and keep weight-for-length, while 731 days give 24.02 and move on to BMI.
    const double months = int(ageDays) / 30.4375;
    if (months <= 24)
        return {kKindWHOWeight, kKindWHOHeight, kKindWHOWeightForLength};
    if (months < 60)
        return {kKindWHOWeight, kKindWHOHeight, kKindWHOBMI};
    if (months <= 120)
        return {kKindWHOWeight510, kKindWHOHeight519, kKindWHOBMI519};
    if (months <= 228)
        return {kKindAdultWeight, kKindWHOHeight519, kKindWHOBMI519};
    return {kKindAdultWeight, kKindAdultHeight, kKindAdultBMI};
}

void CWHODataDlg::OnInitDialog()
{
    SetColumns(PaneCells::GrowthColumns(true));
    SetupCharts(36, 1);
}

void CWHODataDlg::SetupCharts(double ageDays, int gender)
{
    SetChartCount(0);
    const std::array<int, 3> kinds = KindsForAge(ageDays);
    for (int slot = 0; slot < 3; ++slot)
        EnsureChart(slot, kinds[std::size_t(slot)], gender);
    SetChartCount(3);
}

void CWHODataDlg::ChooseCharts(CPersonItemData &person, CEntryItemData &current)
{
    SetupCharts(current.m_age, person.m_gender);
}

void CWHODataDlg::AddEntry(const CEntryItemData &entry, int weightFlag, int lengthFlag)
{
    for (int slot = 0; slot < m_chartCount; ++slot) {
        CChartWrapper *chart = GetChart(slot);
        if (!chart)
            continue;
        // Each chart numbers its own points, so the index is good only for the setters of this
        // chart.
        const int index = AddEntryPoint(*chart, entry);
        chart->SetHeadCir(index, float(entry.m_headCircumference));
        chart->SetHeight(index, float(entry.m_height));
        chart->SetWeight(index, float(entry.m_weight));
    }
    const int row = AppendRow(entry);
    PaneCells::FillGrowthCells(*m_list, row, entry, weightFlag, lengthFlag, m_calculator, true);
}
