#pragma once
// CSpecialDataDlg: the result pane of weight, height and BMI under the Down syndrome (standard
// 4) and achondroplasia (standard 5) references. Its table lists the entries' measures with the
// z-scores and percentiles of the condition's curves; it shows the chart library's condition
// charts in tile style, chosen by the condition and the current entry's age: Down syndrome
// weight and length tiles to 36 months, weight and stature tiles to 216 months; achondroplasia
// weight, height and BMI to 192 months; none beyond.
//
// The BMI columns exist only while the condition has a BMI: they are taken away under Down
// syndrome and put back under achondroplasia when a person is loaded, so that no column is left
// that can never be filled.

#include "panes/GenericDataDlg.h"

#include <array>
#include <memory>

class CGrowthChartObj;

// A new library chart of the condition in tile style: ids 33 and 34 (Down syndrome, the length
// or stature tile when `lengthFlag` is non-zero, else the weight tile), 36, 38, 39
// (achondroplasia). Null for any other id (35 and 37 included) or when memory runs out.
std::unique_ptr<CGrowthChartObj> CreateSpecialChartObj(int chartId, int lengthFlag);

class CSpecialDataDlg : public CGenericDataDlg
{
public:
    static constexpr int kTemplateId = 173;
    explicit CSpecialDataDlg(QWidget *parent = nullptr) : CGenericDataDlg(kTemplateId, parent) {}

    // One slot of the chart choice: the chart id (0 for none) and its length flag.
    struct Slot
    {
        int chartId = 0;
        int lengthFlag = 0;
        bool operator==(const Slot &) const = default;
    };
    // The slots for chart type `chartType` and a current entry of `ageDays` (truncated); none
    // beyond the condition's ages.
    static std::vector<Slot> SlotsFor(unsigned long chartType, double ageDays);

    // The chart of a slot and the id it was made for (0 when empty).
    CGrowthChartObj *ChartAt(int slot) const;
    int ChartIdAt(int slot) const;

protected:
    // The columns of the standard in force; no charts until a person is loaded.
    void OnInitDialog() override;
    void ChooseCharts(CPersonItemData &person, CEntryItemData &current) override;
    void AddEntry(const CEntryItemData &entry, int weightFlag, int lengthFlag) override;

private:
    bool WithBmi() const;
    // Rebuilds the columns when they are not those of the standard in force (rows are empty then).
    void MatchColumns();

    std::array<int, kMaxCharts> m_chartIds{};
};
