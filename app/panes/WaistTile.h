#pragma once
// CWaistChartDrawingObj: waist circumference by age, inches on the left and centimetres on the
// right. In the child range (2 to 20 years) it draws the 10th to 90th percentile lines of the
// person's sex and race group from 2 to 18 years, the lines the calculator reads the waist
// percentiles from; in the adult range (18 to 80 years) the grid and the points only. Each
// point may carry its waist percentile, kept in the measurement's weight field (the waist
// itself in the head-circumference field).

#include "panes/DescribedTileObj.h"

class CWaistChartDrawingObj : public CDescribedTileObj
{
public:
    CTileDesc Description() const override;
    // A race code (1 Caucasian, 2 African-American, 3 Hispanic, 4 Asian, 5 other); any other
    // code draws no lines.
    void SetRaceGroup(int group) override { m_raceGroup = group; }
    // Non-zero: the child range with the lines; 0: the adult range.
    void SetChildMode(int child) override { m_child = child; }
    int GetRaceGroup() const { return m_raceGroup; }
    int GetChildMode() const { return m_child; }

private:
    int m_raceGroup = 1;
    int m_child = 1;
};
