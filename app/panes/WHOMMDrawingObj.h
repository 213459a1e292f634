#pragma once
// CWHOMMDrawingObj: the compact tile of the WHO windows of achievement of the six gross motor
// milestones (pane chart kind 27; the motor-milestone pane holds one), on the library's
// CWHOGrowthChartMMObj. It keeps the library's milestone body (frame, bands, windows, the
// child's markers, row names) and draws it over the whole tile without a title, with its own
// compact month axis, 2.75 to 21.25 months, in fonts of at most 12 pixels.

#include "WHOGrowthChartMMObj.h"
#include "panes/WHOTileDescription.h"

class CWHOMMDrawingObj : public CWHOGrowthChartMMObj
{
public:
    CWHOMMDrawingObj() = default;

    // The milestone body and the month axis inside the tile's plot rectangle.
    void DrawGrowthChart(CQWDraw &dc, const CQWRect &r) override;
    // Ticks 3 pixels high and the months 3 .. 21 every whole month; columnPitch receives a
    // quarter month's width.
    void DrawVertLabel(CQWDraw &dc, const CQWChartStyle &style, const CQWRect &area, const CQWRect &plot,
                       double &columnPitch, double rowPitch) const override;
    // Arial of height trunc(width x scale / 50), held within 10 .. 12 (the width even when
    // turned); bold 700, else 400; turned by 90 degrees when `rotated`.
    virtual void GetMMLabelFont(const CQWRect &r, CQWFont &font, int bold, double scale, int rotated) const;

    static const CWHOTileAxis &Axis();
};
