#pragma once
// The result pane of waist and head circumference of the CDC standard: one table row per entry and its
// tiles chosen by the current entry's age.

#include "panes/ResultTablePane.h"

class CCDCDataHCDlg : public CResultTablePane
{
public:
    static constexpr int kTemplateId = 173;
    explicit CCDCDataHCDlg(QWidget *parent = nullptr) : CResultTablePane(kTemplateId, parent, HeadColumns(), CDCHeadCharts) {}
};
