#pragma once
// CSpecialDataDlgII: the result pane of waist and head circumference under the Down syndrome
// and achondroplasia references. Its table is that of the CDC waist and head-circumference
// pane; its left half shows the waist tile, its right half the condition's head-circumference
// chart in tile style (Down syndrome birth to 36 months, achondroplasia birth to 18 years),
// made again when the condition or the gender changes.

#include "panes/GenericDataDlg.h"

class CGrowthChartObj;

class CSpecialDataDlgII : public CGenericDataDlg
{
public:
    static constexpr int kTemplateId = 173;
    explicit CSpecialDataDlgII(QWidget *parent = nullptr) : CGenericDataDlg(kTemplateId, parent) {}

    // The chart id of the head-circumference chart for a chart type: 35 under Down syndrome,
    // 37 otherwise.
    static int HeadChartIdFor(unsigned long chartType);

    CChartWrapper *WaistHolder() const { return GetChart(0); }
    CGrowthChartObj *HeadChart() const;
    // The id the head-circumference chart was made for (0 when none).
    int HeadChartId() const { return HeadChart() ? m_headId : 0; }

    // Screen and page alike: the waist tile in the left half, the head-circumference chart in
    // the right half, each (right - left) / 2 wide.
    std::vector<CQWRect> ScreenLayout(const CQWRect &client) const override;
    std::vector<CQWRect> PrintLayout(const CQWRect &page) const override;
    static std::vector<CQWRect> Halves(const CQWRect &r);

protected:
    // Columns only: the charts come with the first person.
    void OnInitDialog() override;
    void ChooseCharts(CPersonItemData &person, CEntryItemData &current) override;
    void AddEntry(const CEntryItemData &entry, int weightFlag, int lengthFlag) override;

private:
    int m_headId = 0;
};
