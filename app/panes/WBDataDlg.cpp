#include "panes/WBDataDlg.h"

#include "panes/BPTile.h"
#include "panes/CDCDataHCDlg.h"
#include "panes/ChartWrapper.h"
#include "panes/PaneChartKinds.h"
#include "records/EntryItemData.h"
#include "records/PersonItemData.h"
#include "shell/ZovTableListCtrl.h"

namespace {
// "%d" of a pressure of at least 1, else empty.
QString PressureText(int mmHg)
{
    return mmHg >= 1 ? QString::number(mmHg) : QString();
}

// The truncated percentile and "%" when it is above 0, else empty.
QString PercentText(double percentile)
{
    const int whole = int(percentile);
    return whole > 0 ? QString::number(whole) + QLatin1Char('%') : QString();
}
} // namespace

double CWBDataDlg::PlottedPercentile(bool present, double percentile)
{
    return present && percentile > 0.5 ? percentile : -1;
}

void CWBDataDlg::OnInitDialog()
{
    SetColumns({{QStringLiteral("Age (Years)"), 80},
                {QStringLiteral("Test date"), 80},
                {QStringLiteral("SBP"), 60},
                {QStringLiteral("SBP percentile"), 80},
                {QStringLiteral("DBP"), 80},
                {QStringLiteral("DBP percentile"), 80}});
    SetupTiles(1, 1);
}

void CWBDataDlg::SetupTiles(int gender, int childMode)
{
    DeleteCharts();
    // Slot 0 systolic, slot 1 diastolic. The tiles read no file and take no calculator: they
    // plot the pressures and the percentiles they are given.
    for (int slot = 0; slot < 2; ++slot) {
        auto held = std::make_unique<CChartWrapper>(kKindBloodPressure, CreateCDCDrawingObj(kKindBloodPressure));
        if (auto *tile = dynamic_cast<CBPDrawingObj *>(held->Tile())) {
            tile->SetGender(gender);
            tile->SetSystolicFlag(slot == 0 ? 1 : 0);
            tile->SetChildFlag(childMode);
            tile->SetShowPercentileFlag(m_showPercentiles);
        }
        SetChart(slot, std::move(held));
    }
    SetChartCount(2);
}

void CWBDataDlg::ChooseCharts(CPersonItemData &person, CEntryItemData &current)
{
    SetupTiles(person.m_gender, CCDCDataHCDlg::ChildModeForAge(current.m_age));
}

void CWBDataDlg::AddEntry(const CEntryItemData &entry, int, int)
{
    const _TAGResultdata &r = entry.m_results;
    const double ps = PlottedPercentile(r.Has(RESULT_SBP), r.sbpPercentile);
    const double pd = PlottedPercentile(r.Has(RESULT_DBP), r.dbpPercentile);
    // The tile keeps the pressure in the height field and its percentile in the weight field.
    const float pressure[2] = {float(entry.m_systolic), float(entry.m_diastolic)};
    const float percentile[2] = {float(ps), float(pd)};
    for (int slot = 0; slot < m_chartCount && slot < 2; ++slot) {
        CChartWrapper *tile = GetChart(slot);
        if (!tile)
            continue;
        const int index = AddEntryPoint(*tile, entry);
        tile->SetHeight(index, pressure[slot]);
        tile->SetWeight(index, percentile[slot]);
    }
    const int row = AppendRow(entry);
    m_list->SetItemText(row, 2, PressureText(entry.m_systolic));
    m_list->SetItemText(row, 3, PercentText(ps));
    m_list->SetItemText(row, 4, PressureText(entry.m_diastolic));
    m_list->SetItemText(row, 5, PercentText(pd));
}
