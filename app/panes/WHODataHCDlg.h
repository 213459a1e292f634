#pragma once
// The result pane of waist and head circumference of the WHO standards: one table row per entry.

#include "panes/ResultTablePane.h"

class CWHODataHCDlg : public CResultTablePane
{
public:
    static constexpr int kTemplateId = 174;
    explicit CWHODataHCDlg(QWidget *parent = nullptr) : CResultTablePane(kTemplateId, parent, HeadColumns()) {}
};
