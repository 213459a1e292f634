#pragma once
// CDescribedTileObj: the one road of the CDC-style tiles. A tile kind is a description
// (TileDesc.h); this class reads its curves through the chart library's graph-file loader and
// draws it on the tile base's frame: bands, scales, reference lines, curves with their
// labels, band captions, the person's points, and captions that sit over the points.
//
// A named tile class gives its description to the constructor, or overrides Description()
// when the description follows the tile's own options (range, race group, fitted ages).

#include "panes/CDCChartsDrawingObj.h"
#include "panes/TileDesc.h"

#include <vector>

class CDescribedTileObj : public CCDCChartsDrawingObj
{
public:
    explicit CDescribedTileObj(CTileDesc desc = {});
    ~CDescribedTileObj() override;

    void DrawChart(CQWDraw &dc, const CQWRect &r) override;
    // Reads the rows of the tile's gender from its graph file in the graph folder, replacing
    // the rows held: loading again never doubles them. A missing file leaves no rows.
    void LoadCurveData() override;

    // The description as the tile draws it now.
    virtual CTileDesc Description() const { return m_desc; }

    // The plot rectangle of the latest drawing, below the title.
    const CQWRect &GetFramedPlot() const { return m_framedPlot; }

    // The curve rows held: x, then the record's values, in file order.
    int GetCurveRowCount() const;
    const double *GetCurveRow(int i) const;

    // The curves of a description on a plot: one polyline per curve, and the points the curve
    // labels stand at (empty when no row sits exactly at the label position).
    struct CurveLayout
    {
        std::vector<std::vector<QPoint>> polylines;
        std::vector<QPoint> labelPoints;
    };
    CurveLayout Curves(const CTileDesc &desc, const CQWRect &plot) const;
    // The measurements that become points, in list order, placed on the plot.
    std::vector<CTilePlacedPoint> PlacedPoints(const CTileDesc &desc, const CQWRect &plot) const;

protected:
    void DrawDescribed(CQWDraw &dc, const CQWRect &r, const CTileDesc &desc);

private:
    void DrawBands(CQWDraw &dc, const CQWRect &plot, const CTileDesc &desc) const;
    void DrawScale(CQWDraw &dc, const CQWRect &plot, const CTileScale &scale) const;
    void DrawInsideCaption(CQWDraw &dc, const CQWRect &plot, const CTileScale &scale) const;
    void DrawLines(CQWDraw &dc, const CQWRect &plot, const CTileDesc &desc) const;
    void DrawCurves(CQWDraw &dc, const CQWRect &plot, const CTileDesc &desc) const;
    void DrawBandCaptions(CQWDraw &dc, const CQWRect &plot, const CTileDesc &desc) const;
    void DrawPoints(CQWDraw &dc, const CQWRect &plot, const CTileDesc &desc) const;

    CTileDesc m_desc;
    CQWRect m_framedPlot;
    // One list is used, the one the description names.
    CWeightDataList m_weightRows;
    CLengthDataList m_lengthRows;
    CBMIDataList m_bmiRows;
};
