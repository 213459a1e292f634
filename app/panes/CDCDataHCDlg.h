#pragma once
// The result pane of waist and head circumference of the CDC standard: one table row per entry.

#include "panes/ResultTablePane.h"

class CCDCDataHCDlg : public CResultTablePane
{
public:
    static constexpr int kTemplateId = 173;
    explicit CCDCDataHCDlg(QWidget *parent = nullptr) : CResultTablePane(kTemplateId, parent, HeadColumns()) {}
};
