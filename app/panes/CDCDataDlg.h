#pragma once
// The result pane of weight, height and BMI of the CDC standard: one table row per entry and its
// tiles chosen by the current entry's age.

#include "panes/ResultTablePane.h"

class CCDCDataDlg : public CResultTablePane
{
public:
    static constexpr int kTemplateId = 173;
    explicit CCDCDataDlg(QWidget *parent = nullptr) : CResultTablePane(kTemplateId, parent, GrowthColumns(), CDCGrowthCharts) {}
};
