// CWHOGrowthCurveChartObj: a WHO chart that draws a child's measurements over the WHO
// percentile curves of one measure, entirely from its description (WHOChartDescription.h). The
// layout, the curves, the points with their percentile texts and the hit test are the charts'
// drawing road (QWChartDesc.h); the WHO family adds its landscape page, frame, value axis with
// labels in the frame, and its age or size axes. The named WHO chart classes derive from it and
// only hand over their description.
#pragma once

#include "qwcharts_export.h"

#include "ReferenceLists.h"
#include "WHOChartDescription.h"
#include "WHOGrowthChartObj.h"

class QWCHARTS_EXPORT CWHOGrowthCurveChartObj : public CWHOGrowthChartObj
{
public:
    explicit CWHOGrowthCurveChartObj(const CWHOChartDescription& description);
    ~CWHOGrowthCurveChartObj() override;

    // Reads the curve file of the current sex from the data folder in place of any curves held
    // (loading twice never doubles them). A missing file leaves no curves.
    void LoadStandarCurveData() override;
    // Title, frame, value axis, the description's axis, then curves and points.
    void DrawGrowthChart(CQWDraw& dc, const CQWRect& r) override;
    // 1 when (x, y) lies on the marker of a point of the last drawing (full page or tile); no
    // calculator is needed.
    int IsADataPosition(int x, int y) override;
    // The base's plot, reaching lower by its top band when the description says so.
    void GetRealGRect(CQWRect& plot, const CQWRect& page) const override;
    // The description's axis when it is the 3-months-to-5-years, a 5-to-10 or 5-to-19-year
    // month axis or a size axis; otherwise the birth-to-5-years axis of the WHO base.
    void DrawVertLabel(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot,
                       double& unit, double rowHeight) const override;

    // The value axis: frame, row lines, labels on both sides and the turned caption; returns
    // the row height. Virtual, so that a chart whose rows the description cannot say draws its own.
    virtual void DrawHoriLabel(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot,
                       double& rowHeight) const;
    // The pixel of (x, value) in the data rectangle: x beyond the range's end lies on the right
    // edge (before its start it is not held), the value is held within the current sex's range.
    // Every caller passes the chart's one mode; it selects nothing.
    void GetCoordinator(QPoint& point, double x, double value, const CQWRect& data, int mode = 1) const;
    // The data painter: keeps the data rectangle (the plot less the label strip) and the marker
    // size for the hit test, and draws the curves, their labels and the points into it. A tile
    // calls it with its own rectangles and its axis unit. Curves held for another sex than the
    // current one are read again first, so that curves and value range always agree.
    void DrawCurveData(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot,
                       double unit);
    // Empties the curve list.
    void RemoveAllData();

    const CWHOChartDescription& Description() const { return m_desc; }
    // The road's description for the current sex.
    const CQWChartDesc& RoadDesc() const { return m_roads[m_sex == 1 ? 0 : 1]; }
    const CBMIDataList& CurveRows() const { return m_curves; }
    // The data rectangle the painter makes of a plot rectangle and the axis unit.
    CQWRect DataRectOf(const CQWRect& plot, double unit) const;
    // The points of the last drawing as they were placed.
    std::vector<PlacedPoint> DrawnPoints() const { return PlacedPoints(RoadDesc(), m_layout, 0); }
    // "folder/stem_boys_p_exp.txt" or the girls' file.
    QString CurveFilePath(long sex) const;
    // The rows of a curve file appended as the file description keeps them; false when it
    // cannot be read.
    static bool ReadCurveFile(const QString& path, const CWHOCurveFile& file, CBMIDataList& rows);

protected:
    void CompleteLayout(const CQWChartDesc& desc, CQWChartLayout& layout) const override;
    const double* CurveRow(int list, int i) const override;
    void DrawThreeMonthAxis(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot,
                            double& unit) const;
    void DrawSizeAxis(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot,
                      double& unit) const;
    // The month axes from 60 months: a column a month to 122 months, or three months to 234.
    void DrawSchoolAgeAxis(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot,
                           double& unit) const;

private:
    CWHOChartDescription m_desc;
    CQWChartDesc m_roads[2]; // boys, girls
    CBMIDataList m_curves;
    long m_curveSex = 0; // 1 or 2: the sex the curves were read for; 0 before any reading
};
