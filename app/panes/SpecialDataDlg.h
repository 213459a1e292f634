#pragma once
// The result pane of weight, height and BMI of the Down syndrome and achondroplasia charts: one table row per entry.

#include "panes/ResultTablePane.h"

class CSpecialDataDlg : public CResultTablePane
{
public:
    static constexpr int kTemplateId = 173;
    explicit CSpecialDataDlg(QWidget *parent = nullptr) : CResultTablePane(kTemplateId, parent, GrowthColumns()) {}
};
