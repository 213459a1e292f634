#pragma once
// CBPDrawingObj: a person's systolic or diastolic blood pressures by age, over birth to 18
// years (child range) or 18 to 80 years (adult range), on a fixed pressure grid from 20 to
// 180 mmHg. No reference curves; each point may carry its percentile, kept in the
// measurement's weight field (the pressure itself in the height field).

#include "panes/DescribedTileObj.h"

class CBPDrawingObj : public CDescribedTileObj
{
public:
    CTileDesc Description() const override;
    // 1: systolic (the pressure axis's caption), 0: diastolic.
    void SetSystolicFlag(int systolic) { m_systolic = systolic; }
    // Non-zero: birth to 216 months; 0: 216 to 960 months.
    void SetChildFlag(int child) { m_child = child; }
    int GetSystolicFlag() const { return m_systolic; }
    int GetChildFlag() const { return m_child; }

private:
    int m_systolic = 1;
    int m_child = 1;
};
