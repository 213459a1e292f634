#pragma once
// CWHODataDlg: the result pane of weight, height and BMI under the WHO standards. Its table
// is that of the CDC pane with the z-scores and percentiles of the WHO references; its three
// charts are the WHO tiles of the current entry's age (weight and length/height to 5 years with
// weight-for-length to 24 months, then BMI; the 5-to-10 and 5-to-19-years tiles to 120 months)
// and, past the ages the WHO references cover, the adult tiles.

#include "panes/GenericDataDlg.h"

#include <array>

class CWHODataDlg : public CGenericDataDlg
{
public:
    static constexpr int kTemplateId = 174;
    explicit CWHODataDlg(QWidget *parent = nullptr) : CGenericDataDlg(kTemplateId, parent) {}

    // The chart kinds of slots 0, 1 and 2 for a current entry of `ageDays` (truncated).
    static std::array<int, 3> KindsForAge(double ageDays);

protected:
    // Columns, and the charts of a boy of 36 days until a person is loaded.
    void OnInitDialog() override;
    void ChooseCharts(CPersonItemData &person, CEntryItemData &current) override;
    void AddEntry(const CEntryItemData &entry, int weightFlag, int lengthFlag) override;

private:
    void SetupCharts(double ageDays, int gender);
};
