// CQWDescribedChartObj: a full-page chart that is one description on the drawing road
// (QWChartDesc.h): it draws, hit-tests and maps through the description it is made with, so
// a chart class holds only its description, its curve lists and the hooks no description
// can say. CQWOneListChartObj adds the one curve list of a one-measure chart;
// CQWTwoListChartObj the weight and length curve lists and the four side bands of the
// two-measure charts.
#pragma once

#include "qwcharts_export.h"

#include "GrowthChartObj.h"
#include "ReferenceLists.h"

#include <vector>

class QWCHARTS_EXPORT CQWDescribedChartObj : public CGrowthChartObj
{
public:
    explicit CQWDescribedChartObj(const CQWChartDesc& desc) : m_desc(desc) {}

    void DrawGrowthChart(CQWDraw& dc, const CQWRect& r) override;
    // 1 when (x, y) lies on a point of the last drawing, with a CDC calculator attached.
    int IsADataPosition(int x, int y) override;
    // The page less the description's side bands, its bottom raised as it says.
    void GetRealGRect(CQWRect& plot, const CQWRect& page) const override;

    const CQWChartDesc& Desc() const { return m_desc; }
    // The pixel of (x, value) in the rectangle: the first value map when axis is 0, else the
    // second.
    void GetCoordinator(QPoint& point, double x, double value, const CQWRect& plot, int axis) const;
    // Side band `band` of the description on the page.
    CQWRect BandRect(int band, const CQWRect& page) const;
    // The measurements the comments table lists, in row order (-1: an empty birth row).
    std::vector<int> TableEntries() const;

private:
    const CQWChartDesc& m_desc;
};

class QWCHARTS_EXPORT CQWOneListChartObj : public CQWDescribedChartObj
{
public:
    using CQWDescribedChartObj::CQWDescribedChartObj;
    ~CQWOneListChartObj() override;

    // Reads the description's graph file for the current sex, in place of any rows read before.
    void LoadStandarCurveData() override;
    const CBMIDataList& CurveRows() const { return m_bmiData; }
    void RemoveAllData() { m_bmiData.RemoveAll(); }

protected:
    const double* CurveRow(int list, int i) const override;

    CBMIDataList m_bmiData;
};

class QWCHARTS_EXPORT CQWTwoListChartObj : public CQWDescribedChartObj
{
public:
    // The description's bands, in this order.
    enum Band { LeftTop, RightTop, RightBottom, LeftBottom };

    using CQWDescribedChartObj::CQWDescribedChartObj;
    ~CQWTwoListChartObj() override;

    void GetLeftTopRect(CQWRect& band, const CQWRect& page) const { band = BandRect(LeftTop, page); }
    void GetRightTopRect(CQWRect& band, const CQWRect& page) const { band = BandRect(RightTop, page); }
    void GetRightBottomRect(CQWRect& band, const CQWRect& page) const { band = BandRect(RightBottom, page); }
    void GetLeftBottomRect(CQWRect& band, const CQWRect& page) const { band = BandRect(LeftBottom, page); }

    // Reads the description's graph files for the current sex into the weight list (list 0)
    // and the length list (list 1), in place of any rows read before.
    void LoadStandarCurveData() override;
    void RemoveAllData() { m_weightData.RemoveAll(); }
    void RemoveAllLData() { m_lengthData.RemoveAll(); }
    const CWeightDataList& WeightRows() const { return m_weightData; }
    const CLengthDataList& LengthRows() const { return m_lengthData; }

protected:
    const double* CurveRow(int list, int i) const override;

    CWeightDataList m_weightData;
    CLengthDataList m_lengthData;
};
