// CWHOGrowthChartMMObj: the WHO windows of achievement of six gross motor milestones on one
// page (chart id 15): for each milestone the window bar, eleven coloured percentile boxes with
// their numbers, and a dotted marker at the age at which this child reached it. The windows
// are the library's built-in WHO table, read directly; the chart keeps six achievement ages
// of its own instead of measurements. The program's milestone tile derives from it and draws
// itself with DrawHoriLabel and DrawVertLabel on its own rectangles.
#pragma once

#include "qwcharts_export.h"

#include "WHOGrowthChartObj.h"

class QWCHARTS_EXPORT CWHOGrowthChartMMObj : public CWHOGrowthChartObj
{
public:
    // Milestone numbers, as the program's milestone table orders them.
    enum MotorMilestoneIndex {
        SittingWithoutSupport = 0,
        StandingWithAssistance = 1,
        HandsAndKneesCrawling = 2,
        WalkingWithAssistance = 3,
        StandingAlone = 4,
        WalkingAlone = 5,
        MilestoneCount = 6,
    };

    CWHOGrowthChartMMObj();
    ~CWHOGrowthChartMMObj() override;

    // Sets the six ages to -1 (not reached or not recorded); measurements are not touched.
    void RemoveAllCommData() override;
    // The age in months at which the milestone was reached; -1 for a number outside 0 .. 5.
    float GetMatorMilestone(long milestone) const override;
    // A number outside 0 .. 5 is ignored.
    void SetMatorMilestone(long milestone, float ageMonths) override;

    // Title, frame, the milestone body and the month axis.
    void DrawGrowthChart(CQWDraw& dc, const CQWRect& r) override;
    // The whole milestone body: frame, the six rows with windows, boxes, markers and names, and
    // the turned caption; rowHeight receives the height of one of the plot's 13 rows.
    void DrawHoriLabel(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot,
                       double& rowHeight) const;
    // The month axis, 2.75 to 21.25 months in quarter months (unit receives a quarter month's
    // width), ticks and numbers by the row height DrawHoriLabel gave, and the source line.
    void DrawVertLabel(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot,
                       double& unit, double rowHeight) const override;
    // Nothing: everything is drawn by DrawHoriLabel. The tile calls it all the same.
    void DrawMMData(CQWDraw& dc, const CQWRect& page, const CQWRect& plot, double unit) const;

    // The milestone drawn on row `row` (0 at the top .. 5).
    static int MilestoneOfRow(int row) { return WalkingAlone - row; }
    // The row line of a milestone row: 1, 3, 5 .. 11 row heights below the plot's top edge.
    static int RowLine(const CQWRect& plot, double rowHeight, int row);

protected:
    // Only x is used: an age above 21.25 months lies on the right edge; 2.75 months on the left
    // edge, younger ages left of it (not held).
    void GetCoordinator(QPoint& point, double ageMonths, double value, const CQWRect& plot, int mode = 0) const;
    // The window bar, from the estimate of the 1st to that of the 99th percentile, a row high
    // around the row line y; returns its rectangle.
    CQWRect DrawBigPercentileBox(CQWDraw& dc, const CQWRect& plot, int y, double rowHeight, int milestone) const;
    // The box of one percentile in the lower half-row, its estimate's tick and number below it.
    void DrawPercentileBox(CQWDraw& dc, const CQWRect& plot, int y, double rowHeight, int milestone,
                           int percentile) const;
    // The dotted line at the child's age from the lower half-row down to the plot's bottom edge;
    // nothing when the milestone's age is 0 or less.
    void DrawMMMarkers(CQWDraw& dc, const CQWRect& plot, int y, double rowHeight, int milestone) const;
    static COLORREF GetPercColor(int percentile);
    // "Walking alone" and its siblings; "MM" for any other number.
    static QString GetPercLabel(int milestone);

    float m_milestones[MilestoneCount];
};
