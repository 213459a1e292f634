#pragma once
// The result pane of waist and head circumference of the Down syndrome and achondroplasia charts: one table row per entry.

#include "panes/ResultTablePane.h"

class CSpecialDataDlgII : public CResultTablePane
{
public:
    static constexpr int kTemplateId = 173;
    explicit CSpecialDataDlgII(QWidget *parent = nullptr) : CResultTablePane(kTemplateId, parent, HeadColumns()) {}
};
