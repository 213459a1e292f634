// CGrowthChartB36MHAWLObj: the full-page CDC chart for birth to 36 months with two
// interlocking panels: head circumference for age above (its lower edge slanting up to the
// right) and weight for length below (its upper edge slanting up from left to right), with
// cm/in and kg/lb bands, a length strip under the lower panel that steps up at 64 cm, the
// measurement table and the person's squares (head) and circles (weight). A description on
// the drawing road (QWChartDesc.h) plus the slanted panel grids and the length strip.
#pragma once

#include "qwcharts_export.h"

#include "QWDescribedChartObj.h"

class QWCHARTS_EXPORT CGrowthChartB36MHAWLObj : public CQWTwoListChartObj
{
public:
    // Panels of the layout: the weight-for-length panel and the head-circumference panel.
    enum Panel { LowerPanel, UpperPanel };
    // Anchors of the layout (CQWChartLayout::anchors).
    enum Slot { Cm444, InchPitch, LowerTopRow, LowerPitch, Kg10, PoundPitch, TwoCm, X46, X64, SlotCount };

    CGrowthChartB36MHAWLObj();

    // GetCoordinator: axis not 0 (weight for length): x = (cm - 45) x W / 60,
    // y = (23.1 - kg) x H / 23.1; axis 0 (head circumference): x = age x W / 36,
    // y = (54 - cm) x H / 26.2; W and H of the panel, x not limited at the right.
    static const CQWChartDesc& Description();

    void DrawGrowthChart(CQWDraw& dc, const CQWRect& r) override;

    // The length strip along the page bottom, right of the left band.
    void GetBottomRect(CQWRect& strip, const CQWRect& page) const;
    // The panels of the last drawing (empty before the first).
    CQWRect GetUpperPanel() const;
    CQWRect GetLowerPanel() const;

    // The grids of the two panels as numbers: rows and columns with their kinds and labels.
    static CQWAxisTicks UpperRows(const CQWRect& panel, double pitch);
    static CQWAxisTicks UpperColumns(const CQWRect& panel);
    static CQWAxisTicks LowerRows(const CQWRect& panel, double pitch);
    // The lower panel's length lines (100 cm leftward to 46 cm) for 2 cm of width d.
    static CQWAxisTicks LowerColumns(const CQWRect& panel, double d);

protected:
    void CompleteLayout(const CQWChartDesc& desc, CQWChartLayout& layout) const override;

private:
    void DrawUpperGrid(CQWDraw& dc, const CQWChartStyle& style, const CQWChartLayout& l) const;
    void DrawLowerGrid(CQWDraw& dc, const CQWChartStyle& style, const CQWChartLayout& l) const;
    void DrawLengthStrip(CQWDraw& dc, const CQWChartStyle& style, const CQWChartLayout& l) const;
};
