// CGrowthChartB24MHAWLCandaObj (chart id 21): the WHO-for-Canada chart for birth to 24 months
// with two panels parted by a slanted strip: head circumference for age above (its lower edge
// slanting up to the right) and weight for length below (its upper edge slanting up from left
// to right), cm/in bands beside the head panel and kg/lb bands beside the weight panel, a
// length strip under the lower panel that steps up at 68 cm over the measurement table, and
// the person's head squares and weight circles. A description on the drawing road plus the
// two panels' grids and the length strip.
#pragma once

#include "qwcharts_export.h"

#include "CanadaTableChartObj.h"
#include "ReferenceLists.h"

class QWCHARTS_EXPORT CGrowthChartB24MHAWLCandaObj : public CCanadaTableChartObj
{
public:
    enum Band { LeftTop, RightTop, RightBottom, LeftBottom };
    // Panels of the layout: the weight-for-length panel and the head-circumference panel.
    enum Panel { WflPanel, HcPanel };
    // Anchors of the layout (CQWChartLayout::anchors).
    enum Slot { Cm42, QuarterInch, WeightTopRow, WeightPitch, Kg10, HalfPound, TwoCm, X44, RaisedLeft, SlotCount };

    CGrowthChartB24MHAWLCandaObj();
    ~CGrowthChartB24MHAWLCandaObj() override;

    // The description of each sex. GetCoordinator flag 1 (weight for length):
    // x = (cm - 45) x W / 65, y = (24.6 - kg) x H / 23.2 for boys, (25.3 - kg) x H / 23.9 for
    // girls; flag 0 (head circumference): x = age x W / 24, y = (56.8 - cm) x H / 28.4 for boys,
    // (54.8 - cm) x H / 28.4 for girls; W and H of the panel, x not limited.
    static const CQWChartDesc& Description(long sex);

    void DrawGrowthChart(CQWDraw& dc, const CQWRect& r) override;

    void GetLeftTopRect(CQWRect& band, const CQWRect& page) const { band = BandRect(LeftTop, page); }
    void GetRightTopRect(CQWRect& band, const CQWRect& page) const { band = BandRect(RightTop, page); }
    void GetRightBottomRect(CQWRect& band, const CQWRect& page) const { band = BandRect(RightBottom, page); }
    void GetLeftBottomRect(CQWRect& band, const CQWRect& page) const { band = BandRect(LeftBottom, page); }
    // The length strip along the page bottom, right of the left band.
    void GetBottomRect(CQWRect& strip, const CQWRect& page) const;
    // The panels of the last drawing (empty before the first).
    CQWRect GetWflPanel() const;
    CQWRect GetHcPanel() const;

    // The weight-for-length panel's grid as numbers: rows up from its bottom (0.2 kg) and the
    // 2 cm columns leftward from its right edge.
    static CQWAxisTicks LowerRows(const CQWRect& panel, double pitch, long sex);
    static CQWAxisTicks LowerColumns(const CQWRect& panel, double twoCm);

    void RemoveAllData() { m_weightData.RemoveAll(); }
    void RemoveAllLData() { m_lengthData.RemoveAll(); }
    const CWeightDataList& WeightRows() const { return m_weightData; }
    const CLengthDataList& LengthRows() const { return m_lengthData; }

protected:
    void CompleteLayout(const CQWChartDesc& desc, CQWChartLayout& layout) const override;
    void AppendCurveTable(int list, const QString& file) override;
    const double* CurveRow(int list, int i) const override;
    void DrawTableNotes(CQWDraw& dc, const CQWChartStyle& style, const CQWChartDesc& desc,
                        const CQWChartLayout& layout) const override;

private:
    void DrawLengthStrip(CQWDraw& dc, const CQWChartStyle& style, const CQWChartLayout& l) const;

    CWeightDataList m_weightData; // weight for length
    CLengthDataList m_lengthData; // head circumference for age
};
