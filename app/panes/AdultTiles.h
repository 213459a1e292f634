#pragma once
// The adult tiles, 20 years and over: weight, height and BMI for age with no reference curves,
// the BMI tile over the bands of the adult BMI categories. The points of successive
// measurements are joined. The age axis is fitted to the person's measurements.

#include "panes/DescribedTileObj.h"

// What the three adult tiles share: the age range in whole years and the age axis over it.
// The range follows the measurements the tile holds at each drawing, so a tile that a pane
// keeps for the next person is drawn on that person's range; a range given with SetAgeRange
// stays until SetAgeRange gives one that is not set (minimum below 0 or maximum not above it).
class C20UpTileObj : public CDescribedTileObj
{
public:
    explicit C20UpTileObj(CTileDesc measure);

    void DrawChart(CQWDraw &dc, const CQWRect &r) override;
    CTileDesc Description() const override;
    void SetAgeRange(int minYears, int maxYears) override;
    // The range of the latest drawing (or the one set); -1, -1 before either.
    bool GetAgeRange(int *minYears, int *maxYears) const override;

    // The range fitted to measurements at these ages (months): whole years of the youngest
    // less 2 (at least 0) to whole years of the oldest plus 2 (at most 200); 0 to 200 for none.
    static void FitAgeRange(const std::vector<double> &agesMonths, int &minYears, int &maxYears);

private:
    bool RangeIsSet() const { return m_minAge >= 0 && m_maxAge > m_minAge; }

    int m_minAge = -1;
    int m_maxAge = -1;
    bool m_rangeGiven = false;
};

// Kind 11.
class C20UpWADrawingObj : public C20UpTileObj
{
public:
    C20UpWADrawingObj();
};

// Kind 12.
class C20UpHADrawingObj : public C20UpTileObj
{
public:
    C20UpHADrawingObj();
};

// Kind 13.
class C20UpBMIDrawingObj : public C20UpTileObj
{
public:
    C20UpBMIDrawingObj();
};
