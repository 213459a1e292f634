/*
 * Settles the table columns and chart tiles for a person, then adds entries to both. ChooseCharts
 * turns the calculator's chart type and the current age into a list of slots, and keeps or
 * rebuilds the chart of each one. AddEntry writes to the charts ChooseCharts left in place, so it
 * has to run afterwards. The slot index ties together the held wrapper, its recorded id and the
 * wanted slot.
 */
#include "panes/SpecialDataDlg.h"

#include "AchonChart0TO16BMIObj.h"
#include "AchonChartHFA0TO18Obj.h"
#include "AchonChartWFA0TO16Obj.h"
#include "ChartStyle.h"
#include "DSChart0TO36SAWAObj.h"
#include "DSChart2TO18SAWAObj.h"
#include "GeneralCalculateObj.h"
#include "panes/ChartWrapper.h"
#include "panes/PaneCells.h"
#include "records/EntryItemData.h"
#include "records/PersonItemData.h"
#include "shell/SharedRoutines.h"
#include "shell/ZovTableListCtrl.h"

#include <new>

std::unique_ptr<CGrowthChartObj> CreateSpecialChartObj(int chartId, int lengthFlag)
{
    try {
        std::unique_ptr<CGrowthChartObj> chart;
        int style = CHART_STYLE_TILE;
        switch (chartId) {
        case 33: chart = std::make_unique<CDSChart0TO36SAWAObj>(); break;
        case 34: chart = std::make_unique<CDSChart2TO18SAWAObj>(); break;
        case 36: chart = std::make_unique<CAchonChartHFA0TO18Obj>(); break;
        case 38: chart = std::make_unique<CAchonChart0TO16BMIObj>(); break;
        case 39: chart = std::make_unique<CAchonChartWFA0TO16Obj>(); break;
        default: return nullptr;
        }
        if (chartId == 33 || chartId == 34)
            style |= lengthFlag ? CHART_STYLE_LENGTH : CHART_STYLE_WEIGHT;
        chart->SetChartStyle(style);
        return chart;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

std::vector<CSpecialDataDlg::Slot> CSpecialDataDlg::SlotsFor(unsigned long chartType, double ageDays)
{
    // The age is cut to whole days first: 1095.9 days count as 1095 and give 35.98 months, still
    // id 33 under Down syndrome, while 1096 give 36.01 and move on to id 34.
    const double months = int(ageDays) / 30.4375;
    if (chartType == CGeneralCalculateObj::kDownSyndrome) {
        if (months < 36)
            return {{33, 0}, {33, 1}};
        if (months <= 216)
            return {{34, 0}, {34, 1}};
        return {};
    }
    // The limit is inclusive: 5844 days are exactly 192 months and still get charts, 5845 get
    // none.
    if (months <= 192)
        return {{39, 0}, {36, 0}, {38, 0}};
    return {};
}

CGrowthChartObj *CSpecialDataDlg::ChartAt(int slot) const
{
    CChartWrapper *held = GetChart(slot);
    return held ? held->Chart() : nullptr;
}

int CSpecialDataDlg::ChartIdAt(int slot) const
{
    // The holder decides, since m_chartIds keeps its last value after a slot is emptied. The range
    // test comes first because slot also indexes the array.
    return (slot >= 0 && slot < kMaxCharts && GetChart(slot)) ? m_chartIds[std::size_t(slot)] : 0;
}

bool CSpecialDataDlg::WithBmi() const
{
    // Without a calculator the pane acts as under achondroplasia, the same fallback ChooseCharts
    // uses, so columns and charts agree.
    return !m_calculator || m_calculator->GetChartType() != CGeneralCalculateObj::kDownSyndrome;
}

void CSpecialDataDlg::OnInitDialog()
{
    SetColumns(PaneCells::GrowthColumns(WithBmi()));
}

void CSpecialDataDlg::MatchColumns()
{
    const PaneCells::Columns wanted = PaneCells::GrowthColumns(WithBmi());
    // Comparing counts is enough because the two column sets differ by the BMI columns.
    if (m_list->m_nColumnCount == int(wanted.size()))
        return;
    while (m_list->GetHeaderColumnCount() > 0)
        m_list->DeleteColumn(m_list->GetHeaderColumnCount() - 1);
    SetColumns(wanted);
}

void CSpecialDataDlg::ChooseCharts(CPersonItemData &person, CEntryItemData &current)
{
    MatchColumns();
    SetChartCount(0);
    const unsigned long type = m_calculator ? m_calculator->GetChartType() : CGeneralCalculateObj::kAchondroplasia;
    const std::vector<Slot> wanted = SlotsFor(type, current.m_age);
    const QString folder = DataPath();
    for (int i = 0; i < int(wanted.size()); ++i) {
        const Slot &slot = wanted[std::size_t(i)];
        CGrowthChartObj *held = ChartAt(i);
        // The length flag needs no test: ids 33 and 34 have flag 0 in slot 0 and flag 1 in slot 1,
        // so the same id in the same slot means the same tile.
        if (held && m_chartIds[std::size_t(i)] == slot.chartId && held->GetGender() == person.m_gender)
            continue;
        std::unique_ptr<CGrowthChartObj> chart = CreateSpecialChartObj(slot.chartId, slot.lengthFlag);
        if (chart) {
            chart->SetDataPath(folder);
            chart->SetGender(person.m_gender);
            chart->LoadStandarCurveData();
            chart->SetCalculateObj(m_calculator ? m_calculator->GetCDCCalObj() : nullptr);
            chart->SetShowPercentileFlag(m_showPercentiles);
            SetChart(i, std::make_unique<CChartWrapper>(0, std::move(chart)));
        } else {
            SetChart(i, nullptr);
        }
        m_chartIds[std::size_t(i)] = slot.chartId;
    }
    // The count includes a slot whose chart could not be made, which is why AddEntry tests for
    // null. With no wanted slots it is 0 and entries reach the table alone.
    SetChartCount(int(wanted.size()));
}

void CSpecialDataDlg::AddEntry(const CEntryItemData &entry, int weightFlag, int lengthFlag)
{
    const float months = float(AgeMonths(entry.m_age));
    for (int slot = 0; slot < m_chartCount; ++slot) {
        CGrowthChartObj *chart = ChartAt(slot);
        if (!chart)
            continue;
        const long index = chart->AddNewData();
        chart->SetAge(index, months);
        if (IsValidTestDate(entry.m_testDate))
            chart->SetTestDate(index, OleDateFromDate(entry.m_testDate));
        // Charts get the stored measures; the unit flags affect only the table cells.
        chart->SetHeigt(index, float(entry.m_height));
        chart->SetWeight(index, float(entry.m_weight));
    }
    const int row = AppendRow(entry);
    PaneCells::FillGrowthCells(*m_list, row, entry, weightFlag, lengthFlag, m_calculator,
                               WithBmi() && m_list->m_nColumnCount > 8);
}
