#pragma once
// The result pane of weight, height and BMI of the WHO standards: one table row per entry.

#include "panes/ResultTablePane.h"

class CWHODataDlg : public CResultTablePane
{
public:
    static constexpr int kTemplateId = 174;
    explicit CWHODataDlg(QWidget *parent = nullptr) : CResultTablePane(kTemplateId, parent, GrowthColumns()) {}
};
