#pragma once
// CCDCDataHCDlg: the result pane of waist and head circumference under the CDC standard. Its
// table lists every entry's waist with its percentile and head circumference with its z-score
// and percentile; beside each other it shows the waist tile (child or adult mode by the current
// entry's age, the person's race group) and the head-circumference tile, birth to 36 months.

#include "panes/GenericDataDlg.h"

class CCDCDataHCDlg : public CGenericDataDlg
{
public:
    static constexpr int kTemplateId = 173;
    explicit CCDCDataHCDlg(QWidget *parent = nullptr) : CGenericDataDlg(kTemplateId, parent) {}

    // 1 (child mode) for a current entry of at most 6570 days (truncated), else 0.
    static int ChildModeForAge(double ageDays) { return int(ageDays) <= 6570 ? 1 : 0; }

protected:
    void OnInitDialog() override;
    void ChooseCharts(CPersonItemData &person, CEntryItemData &current) override;
    void AddEntry(const CEntryItemData &entry, int weightFlag, int lengthFlag) override;

private:
    // The waist holder is made once and only given new options; the head-circumference holder
    // is made again when the gender changes.
    void SetupCharts(int gender, int raceGroup, int childMode);
};
