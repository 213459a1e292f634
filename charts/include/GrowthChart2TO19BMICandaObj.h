// CGrowthChart2TO19BMICandaObj (chart id 19): the WHO-for-Canada body-mass-index-for-age chart,
// 2 to 19 years: a BMI grid over quarter years with a BMI band on each side (BMI 10 to 41 for
// boys, 11 to 42 for girls), the measurement table in the upper left corner, the seven WHO
// curves (0.1st to 99.9th percentile) and the person's BMI points. The grid is the page less
// 13/173 of its width on each side; GetCoordinator maps (age in months, BMI).
#pragma once

#include "qwcharts_export.h"

#include "CanadaTableChartObj.h"
#include "ReferenceLists.h"

class QWCHARTS_EXPORT CGrowthChart2TO19BMICandaObj : public CCanadaTableChartObj
{
public:
    CGrowthChart2TO19BMICandaObj();
    ~CGrowthChart2TO19BMICandaObj() override;

    // The description of each sex.
    static const CQWChartDesc& Description(long sex);

    void GetLeftTopRect(CQWRect& band, const CQWRect& page) const { band = BandRect(0, page); }
    void GetRightTopRect(CQWRect& band, const CQWRect& page) const { band = BandRect(1, page); }
    const CBMIDataList& CurveRows() const { return m_bmiData; }
    void RemoveAllData() { m_bmiData.RemoveAll(); }

protected:
    void AppendCurveTable(int list, const QString& file) override;
    const double* CurveRow(int list, int i) const override;
    void DrawTableNotes(CQWDraw& dc, const CQWChartStyle& style, const CQWChartDesc& desc,
                        const CQWChartLayout& layout) const override;

private:
    CBMIDataList m_bmiData;
};
