// CGrowthChartB24MLAWACandaObj (chart id 20): the WHO-for-Canada length- and weight-for-age
// chart, birth to 24 months: one grid over half months, the length curves in its upper part
// (17 to 102 cm) and the weight curves in its lower part (0.6 to 18 kg) on one ruling, four
// two-unit bands (cm and in beside the length, kg and lb beside the weight), the measurement
// table with the parents' statures and the gestational age in the lower right corner, and the
// person's length squares and weight circles.
#pragma once

#include "qwcharts_export.h"

#include "CanadaTableChartObj.h"
#include "ReferenceLists.h"

class QWCHARTS_EXPORT CGrowthChartB24MLAWACandaObj : public CCanadaTableChartObj
{
public:
    // The description's bands, in this order.
    enum Band { LeftTop, RightTop, RightBottom, LeftBottom };
    // Panels of the layout: the weight area (lower part) and the length area (upper part).
    enum Panel { WeightArea, LengthArea };
    // Anchors of the layout (CQWChartLayout::anchors).
    enum Slot { Cm75, QuarterInch, Inch40, Kg15, HalfPound, LowerAnchor, SlotCount };

    CGrowthChartB24MLAWACandaObj();
    ~CGrowthChartB24MLAWACandaObj() override;

    // The description of each sex (they differ in their tables and titles). GetCoordinator
    // flag 1 maps a weight into the weight area, flag 0 a length into the length area.
    static const CQWChartDesc& Description(long sex);

    void GetLeftTopRect(CQWRect& band, const CQWRect& page) const { band = BandRect(LeftTop, page); }
    void GetRightTopRect(CQWRect& band, const CQWRect& page) const { band = BandRect(RightTop, page); }
    void GetRightBottomRect(CQWRect& band, const CQWRect& page) const { band = BandRect(RightBottom, page); }
    void GetLeftBottomRect(CQWRect& band, const CQWRect& page) const { band = BandRect(LeftBottom, page); }
    // The areas of the last drawing (empty before the first).
    CQWRect GetWeightArea() const;
    CQWRect GetLengthArea() const;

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
    CWeightDataList m_weightData;
    CLengthDataList m_lengthData;
};
