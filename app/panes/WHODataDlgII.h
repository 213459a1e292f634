#pragma once
// The result pane of arm circumference and skinfolds (WHO, for every standard): one table row per entry.

#include "panes/ResultTablePane.h"

class CWHODataDlgII : public CResultTablePane
{
public:
    static constexpr int kTemplateId = 174;
    explicit CWHODataDlgII(QWidget *parent = nullptr) : CResultTablePane(kTemplateId, parent, ArmColumns()) {}
};
