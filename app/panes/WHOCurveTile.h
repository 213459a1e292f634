#pragma once
// CWHOCurveTile: what the program's twelve WHO curve tiles share. Each tile class derives from
// this template over its library WHO chart class and keeps everything of that chart but the
// page: curve file and loading, the person's records, the curves, points, percentile texts and
// hit test of the library's data drawing. In place of the page it draws one title line, a
// framed plot with its own value grid labelled on both sides, a compact age (or length, or
// height) axis and its own curve labels, all in fonts scaled to the tile, from the tile's
// description (WHOTileDescription.h) on the tiles' road (WHOTileRoad.h).

#include "WHOGrowthCurveChartObj.h"
#include "panes/WHOTileDescription.h"
#include "panes/WHOTileRoad.h"

template <class Library>
class CWHOCurveTile : public Library
{
public:
    // The description must outlive the tile (the tile classes keep theirs as statics).
    explicit CWHOCurveTile(const CWHOTileDescription &tile) : m_tile(tile) {}

    const CWHOTileDescription &TileDescription() const { return m_tile; }

    // Title line, value grid, axis, then the library's curves and points in the plot.
    void DrawGrowthChart(CQWDraw &dc, const CQWRect &r) override
    {
        this->m_drawRect = r;
        const CQWChartStyle style = this->Style();
        dc.SetTextColor(style.lineColor);
        CQWRect area = r;
        area.top += 2 * this->DrawSmallTopLabel(dc, r, m_tile.title);
        const CQWRect plot = this->GetDrawingRect(area);
        double rowPitch = 0;
        this->DrawHoriLabel(dc, style, area, plot, rowPitch);
        double columnPitch = 0;
        if (m_tile.libraryAxis)
            this->DrawVertLabelSmall(dc, style, area, plot, columnPitch, rowPitch);
        else
            this->DrawVertLabel(dc, style, area, plot, columnPitch, rowPitch);
        this->DrawCurveData(dc, style, area, plot, columnPitch);
    }

    // The library's value axis gives way to the tile's value grid.
    void DrawHoriLabel(CQWDraw &dc, const CQWChartStyle &style, const CQWRect &area, const CQWRect &plot,
                       double &rowPitch) const override
    {
        DrawHoriLabelSmall(dc, style, area, plot, rowPitch);
    }

    // The value grid of the current sex in the light pen; rowPitch receives the row pitch.
    virtual void DrawHoriLabelSmall(CQWDraw &dc, const CQWChartStyle &style, const CQWRect &area,
                                    const CQWRect &plot, double &rowPitch) const
    {
        CQWFont label, title;
        this->GetSmallLabelFont(area, label, 1, 1.0, 0);
        this->GetSmallLabelFont(area, title, 0, 1.5, 1);
        CWHOTileRoad::DrawValueGrid(dc, CQWPen::SolidPen(style.lightLineColor), label, title, m_tile.grid,
                                    this->GetGender(), area, plot, rowPitch);
    }

    // The tile's own axis; a tile on the library's birth-to-5-years axis keeps the library's.
    void DrawVertLabel(CQWDraw &dc, const CQWChartStyle &style, const CQWRect &area, const CQWRect &plot,
                       double &columnPitch, double rowPitch) const override
    {
        if (m_tile.libraryAxis) {
            Library::DrawVertLabel(dc, style, area, plot, columnPitch, rowPitch);
            return;
        }
        CQWFont label, caption;
        this->GetSmallLabelFont(area, label, 1, 1.0, 0);
        this->GetSmallLabelFont(area, caption, 1, 1.2, 0);
        CWHOTileRoad::DrawAxis(dc, CQWPen::SolidPen(style.lightLineColor), label, caption, m_tile.axis, area, plot,
                               columnPitch);
    }

    // Curve labels in the tile's bold label font, centred on the point.
    void DrawPercentLabel(CQWDraw &dc, const QPoint &point, const QString &text) const override
    {
        CQWFont font;
        this->GetSmallLabelFont(this->m_drawRect, font, 1, 1.0, 0);
        CWHOTileRoad::DrawCurveLabel(dc, font, point, text);
    }

private:
    const CWHOTileDescription &m_tile;
};
