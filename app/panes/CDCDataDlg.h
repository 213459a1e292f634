#pragma once
// CCDCDataDlg: the result pane of weight, height and BMI under the CDC standard. Its table
// lists every entry with the three measures, their z-scores and percentiles; its three tiles
// (weight, length or stature, weight-for-length or BMI) are those of the current entry's age:
// infant below 24 months, 2 to 20 years below 240 months, adult from then on.

#include "panes/GenericDataDlg.h"

#include <array>

class CCDCDataDlg : public CGenericDataDlg
{
public:
    static constexpr int kTemplateId = 173;
    explicit CCDCDataDlg(QWidget *parent = nullptr) : CGenericDataDlg(kTemplateId, parent) {}

    // The tile kinds of slots 0, 1 and 2 for a current entry of `ageDays` (truncated).
    static std::array<int, 3> KindsForAge(double ageDays);

protected:
    void OnInitDialog() override;
    void ChooseCharts(CPersonItemData &person, CEntryItemData &current) override;
    void AddEntry(const CEntryItemData &entry, int weightFlag, int lengthFlag) override;
};
