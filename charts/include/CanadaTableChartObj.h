// CCanadaTableChartObj: the base of the three WHO-for-Canada table charts (ids 19, 20, 21). A
// chart is a description on the charts' drawing road (QWChartDesc.h) for each sex, since their
// scales differ by sex: the "WHO GROWTH CHARTS FOR CANADA" header over the title, grids,
// two-unit bands, the measurement table, the WHO curves from the Canada percentile tables of
// the data folder and the person's points with their WHO percentiles, and the Canadian source
// note. The sex picks the tables when the curves are loaded; later it changes scales and
// colours, not curves. Loading appends to the curve lists: nothing empties them but the
// destructor.
#pragma once

#include "qwcharts_export.h"

#include "GrowthChartObj.h"

#include <vector>

class QWCHARTS_EXPORT CCanadaTableChartObj : public CGrowthChartObj
{
public:
    void DrawGrowthChart(CQWDraw& dc, const CQWRect& r) override;
    // Appends the rows of the current sex's tables to the curve lists.
    void LoadStandarCurveData() override;
    // 1 when (x, y) lies on a point of the last drawing and a WHO calculator is attached.
    int IsADataPosition(int x, int y) override;
    // The page less the description's side bands.
    void GetRealGRect(CQWRect& plot, const CQWRect& page) const override;

    // The description the current sex draws with.
    const CQWChartDesc& Desc() const { return m_sex == 1 ? m_boys : m_girls; }
    // The pixel of (x, value) in the rectangle on the value map `flag` (1 the weight or BMI map,
    // 0 the length or head-circumference map).
    void GetCoordinator(QPoint& point, double x, double value, const CQWRect& area, int flag) const;
    // Side band `band` of the description on the page.
    CQWRect BandRect(int band, const CQWRect& page) const;
    // The measurements the table lists, in row order (-1: an empty birth row).
    std::vector<int> TableEntries() const;

protected:
    CCanadaTableChartObj(const CQWChartDesc& boys, const CQWChartDesc& girls);
    // Appends the table "data folder/file" to curve list `list`.
    virtual void AppendCurveTable(int list, const QString& file) = 0;

private:
    const CQWChartDesc& m_boys;
    const CQWChartDesc& m_girls;
};
