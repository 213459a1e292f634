// CBPGrowthChartObj: a person's systolic or diastolic blood pressures against age on one WHO
// page (chart ids 31 and 32): each measurement as a filled circle on a 0 to 200 mmHg scale and
// its blood-pressure percentile as a filled square on a 0 to 100 scale, from birth to 18 years
// or from 18 to 80 years. A measurement keeps its pressure in the weight field, its height in
// the height field, and its percentile in the head-circumference field: -1 there asks the
// chart to compute it (the WHO calculator up to 24 months, the CDC calculator after), any other
// value is the caller's percentile and is drawn as it stands. A percentile the chart computed is
// computed again when what it was computed from changes (pressure, age, height, sex, systolic or
// diastolic, the calculator).
#pragma once

#include "qwcharts_export.h"

#include "WHOGrowthChartObj.h"

#include <vector>

class CZPCalculatorBase;

class QWCHARTS_EXPORT CBPGrowthChartObj : public CWHOGrowthChartObj
{
public:
    CBPGrowthChartObj();
    ~CBPGrowthChartObj() override;

    // The chart id: 31 the systolic chart, any other the diastolic one.
    void SetType(int id) override;
    // 1 systolic (the default), 0 diastolic.
    void SetBPType(int type) { m_BPType = type; }
    int GetBPType() const { return m_BPType; }
    // 1 birth to 18 years (the default), 0 18 to 80 years.
    void SetTestType(int type) { m_testType = type; }
    int GetTestType() const { return m_testType; }
    // The pressure of measurement n, kept in its weight field.
    void SetSystolicBP(long n, float mmHg) override;
    void SetDiastolicBP(long n, float mmHg) override;
    float GetSystolicBP(long n) const override;
    float GetDiastolicBP(long n) const override;
    void RemoveAllCommData() override;

    // Title, frame, the two value scales, the age scale, then the measurements.
    void DrawGrowthChart(CQWDraw& dc, const CQWRect& r) override;
    // "Systolic BP-for-age BOYS\nBirth to 18 years (percentiles)" and its siblings.
    QString TitleText() const;

    using CWHOGrowthChartObj::DrawVertLabel;

protected:
    // The pixel of (age in months, value): flag 1 a pressure (0 .. 200 mmHg), 0 a percentile
    // (0 .. 100); age and value held within their spans.
    void GetCoordinator(QPoint& point, double ageMonths, double value, const CQWRect& r, int flag) const;
    // 1 pixel for a plot under 150 pixels high, 2 under 250, else 3.
    static int GetTickLength(const CQWRect& plot);
    // The pressure scale on the left, the percentile scale on the right, their captions.
    void DrawHoriLabel(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& plot) const;
    // The age scale in years under the plot.
    void DrawVertLabel(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& plot) const;
    // Computes the percentiles still missing (or computed from other inputs), then draws the
    // circles, the squares, their joining lines and the percentile figures.
    void DrawBPData(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot);
    void DrawLegenBox(CQWDraw& dc, const CQWRect& r) const;
    // True when the measurement is drawn on the current test type's age span.
    bool InSpan(const _TAGQWCommentdata& d) const;
    // The calculator that scores a measurement of this age; null when it is not attached.
    const CZPCalculatorBase* CalculatorFor(double ageMonths) const;
    void UpdatePercentiles();

    int m_BPType = 1;
    int m_testType = 1;

    // What a percentile the chart stored was computed from.
    struct ComputedPercentile
    {
        const _TAGQWCommentdata* record = nullptr;
        double age = 0;
        double pressure = 0;
        double height = 0;
        int sex = 0;
        int bpType = 0;
        const CZPCalculatorBase* calculator = nullptr;
        double percentile = -1;
        bool SameInputs(const ComputedPercentile& o) const
        {
            return age == o.age && pressure == o.pressure && height == o.height && sex == o.sex &&
                   bpType == o.bpType && calculator == o.calculator;
        }
    };
    std::vector<ComputedPercentile> m_computed;
};
