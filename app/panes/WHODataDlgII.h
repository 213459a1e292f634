#pragma once
// CWHODataDlgII: the result pane of arm circumference and the subscapular and triceps
// skinfolds (WHO references, under every standard). Its table lists the three measures with
// z-scores and percentiles computed from the WHO references as the rows are made; its three
// WHO tiles (kinds 15, 21, 22) are kept while the person's gender stays.

#include "panes/GenericDataDlg.h"

class CGrowthChartObj;

class CWHODataDlgII : public CGenericDataDlg
{
public:
    static constexpr int kTemplateId = 174;
    explicit CWHODataDlgII(QWidget *parent = nullptr) : CGenericDataDlg(kTemplateId, parent) {}

    // The WHO tile of a slot (0 arm circumference, 1 subscapular, 2 triceps), or null.
    CGrowthChartObj *Tile(int slot) const;

protected:
    void OnInitDialog() override;
    void ChooseCharts(CPersonItemData &person, CEntryItemData &current) override;
    void AddEntry(const CEntryItemData &entry, int weightFlag, int lengthFlag) override;

private:
    void SetupTiles(int gender);

    int m_gender = 1; // the person's, as stored
};
