// CGrowthChart2TO20BMIObj: the full-page CDC body-mass-index-for-age chart, 2 to 20 years:
// a titled page with a BMI-against-age grid, a BMI scale band on each side, a table of the
// person's measurements, the nine percentile curves with their labels, the person's points
// (optionally joined and labelled with their percentile) and the data-source footnote. The
// chart is a description on the charts' drawing road (QWChartDesc.h).
#pragma once

#include "qwcharts_export.h"

#include "GrowthChartObj.h"
#include "QWScale.h"
#include "ReferenceLists.h"

class QWCHARTS_EXPORT CGrowthChart2TO20BMIObj : public CGrowthChartObj
{
public:
    CGrowthChart2TO20BMIObj();
    ~CGrowthChart2TO20BMIObj() override;

    void DrawGrowthChart(CQWDraw& dc, const CQWRect& r) override;
    // Reads "Bmiage_Graph.txt" of the data folder for the current sex, in place of any rows
    // read before.
    void LoadStandarCurveData() override;
    // 1 when (x, y) lies on one of the points of the last drawing (a CDC calculator attached).
    int IsADataPosition(int x, int y) override;
    // The grid: the page less a band of 13/173 of its width on each side.
    void GetRealGRect(CQWRect& plot, const CQWRect& page) const override;

    static const CQWChartDesc& Description();

    void GetLeftTopRect(CQWRect& band, const CQWRect& page) const;
    void GetRightTopRect(CQWRect& band, const CQWRect& page) const;
    // The pixel of (age in months, value) in the plot rectangle: the BMI axis (37 at the top,
    // 10 at the bottom) when axis is not 0, the stature axis (197 to 41 cm) when it is 0.
    void GetCoordinator(QPoint& point, double ageMonths, double value, const CQWRect& plot, int axis) const;
    // The grid's columns (a quarter year each, 1..72, labels 3..20 at whole years) and rows
    // (0.2 BMI each, 1..134, every fifth in the line pen).
    static CQWAxisTicks AgeTicks(const CQWRect& plot);
    static CQWAxisTicks RowTicks(int top, double rowHeight);
    // The rows of a BMI scale band: every fifth a full line, the others short ticks, with the
    // numbers (left band 27..12, right band 35..12) at their rows.
    static CQWAxisTicks BandTicks(int top, double rowHeight, bool left);

    const CBMIDataList& CurveRows() const { return m_bmiData; }
    void RemoveAllData() { m_bmiData.RemoveAll(); }

    // The rows of the measurement table: the measurements aged 23.5 to 240 months, at most 13.
    std::vector<int> TableEntries() const;

protected:
    void DrawTableNotes(CQWDraw& dc, const CQWChartStyle& style, const CQWChartDesc& desc,
                        const CQWChartLayout& layout) const override;
    const double* CurveRow(int list, int i) const override;

private:
    CBMIDataList m_bmiData;
};
