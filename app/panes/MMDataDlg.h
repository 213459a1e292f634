#pragma once
// The result pane of motor milestones (for every standard): one table row per entry.

#include "panes/ResultTablePane.h"

class CMMDataDlg : public CResultTablePane
{
public:
    static constexpr int kTemplateId = 175;
    explicit CMMDataDlg(QWidget *parent = nullptr) : CResultTablePane(kTemplateId, parent, MilestoneColumns()) {}
};
