// CSpecialPlotChartObj: the common road of the plot-engine charts for children with a special
// condition (Down syndrome, achondroplasia). A chart holds its reference curves as polynomial
// fits in one or two curve calculators, samples them into one or two plot engines when its
// curves are loaded, and draws either the printable page (title, scale strips at both sides,
// age captions, citation line) or the compact tile of a result pane, as the chart style says
// (ChartStyle.h). Each named chart class gives its description and holds its calculators and
// engines by value; everything else happens here.
//
// Calling order: construct, SetChartStyle (it decides the axes and, on two-measure charts, the
// curves loaded), SetDataPath and SetGender, LoadStandarCurveData once, then calculator,
// colours, flags and measurements in any order, and DrawGrowthChart as often as needed.
#pragma once

#include "qwcharts_export.h"

#include "ChartStyle.h"
#include "GrowthChartObj.h"
#include "PlotObj.h"

#include <array>
#include <initializer_list>

class CChartCalObj;
struct CSpecialChartDesc;
struct CSpecialCurve;
struct CSpecialLegend;
struct CSpecialPanel;
struct CSpecialStrip;
struct CSpecialView;

class QWCHARTS_EXPORT CSpecialPlotChartObj : public CGrowthChartObj
{
public:
    ~CSpecialPlotChartObj() override;

    // Stores r, then draws the page (CHART_STYLE_PAGE) or the tile into it.
    void DrawGrowthChart(CQWDraw& dc, const CQWRect& r) override;
    // InitialPlotObj, then reads the coefficient files the style needs (from the "downs" or
    // "achon" folder beside the data path) and samples the curves into the engines. A missing
    // file leaves its curves empty.
    void LoadStandarCurveData() override;
    // Writes the engines' axes, left-edge labels and curve colour for the current style.
    void InitialPlotObj() override;
    // 1 when (x, y) lies on a listed point, mapped with the page layout of the last drawing.
    int IsADataPosition(int x, int y) override;
    // The plot: the graph rectangle less a scale strip at each side.
    void GetRealGRect(CQWRect& plot, const CQWRect& page) const override;

    int GetChartId() const;
    // Whether the current style draws anything (two charts draw a tile only with CHART_STYLE_TILE).
    bool DrawsWithStyle() const;
    int GetPanelCount() const;
    const CPlotObj& GetPlotObj(int panel = 0) const;
    // The panels of a plot rectangle: the whole plot, or two halves of width / 2.
    CQWRect GetPanelRect(const CQWRect& plot, int panel) const;
    // A weight's place on a two-measure page's shared axis; the weight itself elsewhere.
    double ConvertWeight(double kg) const;

    // The side strips of the graph rectangle: the upper (or only) and the lower strip of each side.
    void GetLeftTopRect(CQWRect& out, const CQWRect& graph) const;
    void GetRightTopRect(CQWRect& out, const CQWRect& graph) const;
    void GetLeftBottomRect(CQWRect& out, const CQWRect& graph) const;
    void GetRightBottomRect(CQWRect& out, const CQWRect& graph) const;

protected:
    CSpecialPlotChartObj(const CSpecialChartDesc& desc, std::initializer_list<CChartCalObj*> calculators,
                         std::initializer_list<CPlotObj*> engines);

    // Appends the plotted points of the measurements in list order (kind 1 before kind 2 of one
    // measurement), filling the kind 1 percentile cache.
    void FillDataListPoints(CDataPointList& points);

    // The scale strips of one measure, each with its turned caption.
    void DrawHeightLabel(CQWDraw& dc, const CQWRect& graph, double rowHeight) const;
    void DrawWeightLabel(CQWDraw& dc, const CQWRect& graph, double rowHeight) const;
    void DrawBMILabel(CQWDraw& dc, const CQWRect& graph, double rowHeight) const;
    // The age caption, once near the top and once near the bottom of r, rows rows from each; the
    // lower one centred in the left lowerShare of r's width.
    void DrawColLabels(CQWDraw& dc, const CQWRect& r, double rowHeight, const QString& caption, double rows,
                       double lowerShare = 1) const;
    // The chosen curves again, in wider pens over the engine's 1-pixel lines.
    void HigthLigthCurves(CQWDraw& dc, const CPlotObj& engine, const CQWRect& plot, const CSpecialPanel& panel) const;
    // The achondroplasia legend box and the normal population's legend box.
    void DrawLegendRect(CQWDraw& dc, const CQWRect& box, const CQWRect& plot, double margin) const;
    void DrawLegendRect2(CQWDraw& dc, const CQWRect& box, const CQWRect& plot, double margin) const;

private:
    const CSpecialView* CurrentView() const;
    const CSpecialView& LayoutView() const;
    double CurveValue(const CSpecialCurve& curve, double age) const;
    void SampleCurves(CPlotObj& engine, const CSpecialPanel& panel);
    void DrawPage(CQWDraw& dc, const CSpecialView& view);
    void DrawTile(CQWDraw& dc, const CSpecialView& view);
    void DrawPanels(CQWDraw& dc, const CSpecialView& view, const CQWRect& plot, const CQWRect& captionRect,
                    const CQWFont& font, int halfSize, const CDataPointList& points);
    void DrawPoints(CQWDraw& dc, const CSpecialView& view, const CPlotObj& engine, const CQWRect& rect,
                    const CDataPointList& points, int halfSize) const;
    void DrawLegends(CQWDraw& dc, int panel, const CQWRect& plot, double rowHeight) const;
    void DrawStrips(CQWDraw& dc, const CQWRect& graph, double rowHeight, int group) const;
    CQWRect StripRect(const CSpecialStrip& strip, const CQWRect& graph) const;
    const CSpecialStrip* FindStrip(bool right, int index) const;
    void DrawLegendBox(CQWDraw& dc, const CQWRect& box, const CQWRect& plot, double margin, bool achondroplasia) const;

    const CSpecialChartDesc& m_desc;
    std::array<CChartCalObj*, 2> m_calculators{};
    std::array<CPlotObj*, 2> m_engines{};
};
