#pragma once
// CWHODataHCDlg: the result pane of waist and head circumference under the WHO standards: the
// waist tile (without percentiles: the WHO references have none for the waist) beside the WHO
// head circumference-for-age tile, birth to 5 years. Both are made anew for every person.

#include "panes/GenericDataDlg.h"

class CWHODataHCDlg : public CGenericDataDlg
{
public:
    static constexpr int kTemplateId = 174;
    explicit CWHODataHCDlg(QWidget *parent = nullptr) : CGenericDataDlg(kTemplateId, parent) {}

protected:
    void OnInitDialog() override;
    void ChooseCharts(CPersonItemData &person, CEntryItemData &current) override;
    void AddEntry(const CEntryItemData &entry, int weightFlag, int lengthFlag) override;

private:
    void SetupCharts(int gender, int raceGroup, int childMode);
};
