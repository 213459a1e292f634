#pragma once
// The result pane of blood pressure (for every standard): one table row per entry.

#include "panes/ResultTablePane.h"

class CWBDataDlg : public CResultTablePane
{
public:
    static constexpr int kTemplateId = 174;
    explicit CWBDataDlg(QWidget *parent = nullptr) : CResultTablePane(kTemplateId, parent, BloodPressureColumns()) {}
};
