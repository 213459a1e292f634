// CWHOGrowthChartObj: the base of every WHO chart and of the blood-pressure chart. It gives them
// one look: a landscape page (102 high for 143 wide) framed in the chart's line colour around a
// white plot, white axis labels on that frame, the title block, curve labels centred on their
// points, four age axes (birth to 5 years, to 2 years, to 6 months, to 13 weeks) and the WHO
// source line; the compact-tile helpers with which the program's WHO tiles draw a small version
// of the same charts; and landscape BMP and JPEG images. DrawGrowthChart is the derived chart's.
#pragma once

#include "qwcharts_export.h"

#include "GrowthChartObj.h"

class QImage;

class QWCHARTS_EXPORT CWHOGrowthChartObj : public CGrowthChartObj
{
public:
    CWHOGrowthChartObj();
    ~CWHOGrowthChartObj() override;

    // W x (W x 102 / 143) pixels, the chart drawn in it less 2 % at the sides, 4 % at top and bottom.
    void SaveToBMP(QPaintDevice* reference, const QString& path) override;
    void SaveToJpeg(QPaintDevice* reference, const QString& path) override;
    QImage RenderLandscapeImage();

    // The drawing rectangle less min(5 % of its width, 40) all round, cut to the landscape
    // proportion and centred; the title is its top 1/13 of the width, the page the rest.
    void GetGraphRect(CQWRect& page, CQWRect& title) const override;
    // The page less a side band of 17/162 of its width on each side, one side band at the
    // bottom and a third of one at the top.
    void GetRealGRect(CQWRect& plot, const CQWRect& page) const override;
    void DrawTopLabel(CQWDraw& dc, const CQWRect& page, CQWRect title, const QString& text) const override;
    // The text centred on the point both ways, in the drawing layer's current font.
    void DrawPercentLabel(CQWDraw& dc, const QPoint& point, const QString& text) const override;

    // The frame in the line colour over the page, the plot white.
    virtual void DrawBackGround(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page,
                                const CQWRect& plot) const;
    // The age axes under the plot, each ending with the WHO source line under the page. unit
    // receives the pixel width of one age unit (a month, or a day on the 6-month and 13-week
    // axes); the row height is not used.
    virtual void DrawVertLabel(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot,
                               double& unit, double rowHeight) const;
    virtual void DrawVertLabel02(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page,
                                 const CQWRect& plot, double& unit, double rowHeight) const;
    virtual void DrawVertLabel06(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page,
                                 const CQWRect& plot, double& unit, double rowHeight) const;
    virtual void DrawVertLabel13(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page,
                                 const CQWRect& plot, double& unit, double rowHeight) const;

    // The data rectangle of the last drawing (full page or tile): where curves and points lie.
    const CQWRect& GetDataRect() const { return m_dataRect; }

    // ---- compact tiles (the program's WHO tiles derive from the WHO charts)
    using CGrowthChartObj::GetDrawingRect;
    // The tile's plot rectangle: the tile less a twentieth of its width at each side and a
    // twentieth of its height at the bottom (a third of that at the top), each within 30 .. 50.
    CQWRect GetDrawingRect(const CQWRect& tile) const;
    // Arial of height (width, or height when vertical) x scale / 50, within 10 .. 28.
    void GetSmallLabelFont(const CQWRect& r, CQWFont& font, int bold, double scale, int vertical) const;
    // The compact birth-to-5-years axis: a line every 4 months, labels 8 .. 56 every 8.
    void DrawVertLabelSmall(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& tile, const CQWRect& plot,
                            double& unit, double rowHeight) const;
    // The tile's title one text height below its top; returns half that height plus 2.
    int DrawSmallTopLabel(CQWDraw& dc, const CQWRect& tile, const QString& title) const;

protected:
    // Starts a page drawn without the road: a fresh layout for r, the title block, the plot
    // rectangle; returns the style the rest of the page draws with.
    CQWChartStyle OpenPage(CQWDraw& dc, const CQWRect& r, const QString& title);
    // Where an age-axis label goes: row 1 and 2 under the plot, the caption row half-way down
    // the bottom band.
    enum class AxisRow { First, Second, Caption };
    // A label centred at x on one of the rows (in the selected font), or in the left band.
    static void DrawAxisLabel(CQWDraw& dc, const CQWRect& page, const CQWRect& plot, int x, AxisRow row,
                              const QString& text);
    static void DrawLeftBandLabel(CQWDraw& dc, const CQWRect& page, const CQWRect& plot, AxisRow row,
                                  const QString& text);
    // The month axes from birth: units columns over the plot, lines and labels for months 1 .. months.
    void DrawMonthAxis(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page, const CQWRect& plot, int units,
                       int months, int captionAt) const;
    // "WHO Child Growth Standards" right-aligned under the page.
    void DrawSourceLine(CQWDraw& dc, const CQWRect& page) const;
    // The four fonts of the axes: A (bold, 1.0), B (bold, 1.5), C (bold, 2.0, the caption).
    CQWFont AxisFont(const CQWRect& page, double scale) const;
    // " 6 ": the axes' numbers with their blanks; "1 year", "2 years".
    static QString PaddedNumber(int n);
    static QString YearText(int years);

    CQWRect m_dataRect;
};
