#pragma once
// The trend plot: a rectangle tracker that draws, inside its rectangle, a framed plot of the
// selected quantities of a person's entries against the chosen X quantity, with axes, tick
// labels, a vertical legend and one coloured series per quantity. It owns no data: at every
// drawing it asks its owner window (a CPlotDataSource) for the axes, records and ranges. It
// keeps the plot's look, edits it through the "Plot Settings" dialog and saves it with the
// tracker's fields.

#include "panes/KpTracker.h"
#include "panes/PlotSettingsState.h"
#include "panes/PlotVariables.h"

#include "QWScale.h"

#include <array>
#include <functional>
#include <vector>

// The plot's look: what the settings dialog edits and the settings file keeps.
struct _TAGPlotSettings
{
    static constexpr int kColorCount = 19;
    // [0] plot background, [1] to [16] plot variables 1 to 16, [17] border, [18] grid lines.
    std::array<COLORREF, kColorCount> colors{};
    int showSymbols = 1;
    int showLines = 1;
    int showGrid = 1;
    COLORREF textColor = QW_BLACK;
    int useMaxX = 1;
    int useMaxY = 1;
    double yFrom = 0;
    double yTo = 0;
    double xFrom = 0;
    double xTo = 0;

    _TAGPlotSettings();
    // Flags 0 or 1, colours within 0x00FFFFFF, finite ranges.
    bool IsValid() const;
    bool operator==(const _TAGPlotSettings &) const = default;
};

// One axis: its value range and the number of divisions it is split into.
struct _TAGPlotAxis
{
    double minimum = 0;
    double maximum = 0;
    int divisions = 40;
    // The age axis up to 3 years: values in years, labels in months (0 to 36).
    bool months = false;

    // Ticks and labels need both ends at 0 or above and some extent.
    bool Drawable() const { return minimum >= 0 && maximum >= 0 && maximum > minimum; }
    // The label value at tick i.
    double LabelValue(int i) const;
};

// One plotted point of a series and whether a line joins it to the point before.
struct _TAGPlotPoint
{
    QPoint at;
    bool clamped = false;
    bool joined = false;
};

class CKpTrackerGraph : public CKpMFCTracker
{
public:
    static constexpr int kDivisions = 40;
    static constexpr int kMonthDivisions = 36;

    enum Marker { MarkerNone, MarkerCircle, MarkerPlus, MarkerTriangle, MarkerSquare, MarkerDiamond };

    CKpTrackerGraph();

    void Draw(CQWDraw &dc) override;
    void Serialize(CKpArchive &ar) override;
    // Runs the settings dialog: 1 after OK (the settings taken over), 2 after Cancel.
    int OnProperties() override;
    // The settings when the tile is selected, else 2.
    int OnDoubleClick(const QPoint &point) override;

    const _TAGPlotSettings &Settings() const { return m_settings; }
    void SetSettings(const _TAGPlotSettings &settings) { m_settings = settings; }
    // The X variable received at the last drawing.
    int GetXVariable() const { return m_xVariable; }

    // Geometry and values of a drawing, computed before anything is drawn.
    // The tile's rectangle less 10 pixels, then an eighth of its width off each side.
    CQWRect GetPlotArea() const;
    // The plot area grown by 8 pixels.
    CQWRect GetFrame() const;
    _TAGPlotAxis XAxis(int xVariable, const double *seriesMin, const double *seriesMax) const;
    _TAGPlotAxis YAxis(double overallMin, double overallMax) const;
    // Ticks 0 to the axis's divisions: major at even steps, labelled at every fourth. X runs
    // left to right, Y from the top.
    CQWAxisTicks XTicks(const _TAGPlotAxis &axis) const;
    CQWAxisTicks YTicks(const _TAGPlotAxis &axis) const;
    // The points of variable v against X variable x, in record order. Points above or below
    // the plot area are clamped to its edge; no line joins two clamped points.
    std::vector<_TAGPlotPoint> SeriesPoints(int v, int x, const CGraphDataArray &records, const double *seriesMin,
                                            const _TAGPlotAxis &xAxis, const _TAGPlotAxis &yAxis) const;

    static QString GetPlotAxisTitle(int variable, bool months);
    static Marker MarkerOf(int variable);

    // The dialog as OnProperties fills it, with the X variable's series range and the overall
    // range as the maximum ranges, and what OK takes back from it.
    CPlotSettingsState MakeSettingsState(double xSeriesMin, double xSeriesMax, double overallMin,
                                         double overallMax) const;
    void TakeSettings(const CPlotSettingsState &state);

    // Runs the dialog on the state and returns IDOK or IDCANCEL; tests answer it without a
    // window. By default the modal CPlotSettings under the owner.
    std::function<int(CPlotSettingsState &)> m_runSettingsDialog;

private:
    // What the owner answered for this drawing.
    struct Data
    {
        int xVariable = 1;
        std::uint32_t yMask = 0;
        const CGraphDataArray *records = nullptr;
        const double *seriesMin = nullptr;
        const double *seriesMax = nullptr;
        double overallMin = 0;
        double overallMax = 0;
    };
    CPlotDataSource *Source() const;
    Data AskOwner() const;
    CQWFont TextFont() const;

    void DrawFrame(CQWDraw &dc) const;
    void DrawXAxis(CQWDraw &dc, const _TAGPlotAxis &axis, int xVariable) const;
    // Returns the x at which the labels begin (see the legend).
    int DrawYAxis(CQWDraw &dc, const _TAGPlotAxis &axis, bool xDrawn) const;
    void DrawLegendEntry(CQWDraw &dc, int variable, int x) const;
    void DrawSeries(CQWDraw &dc, const std::vector<_TAGPlotPoint> &points, int variable) const;
    void DrawMarker(CQWDraw &dc, int variable, const QPoint &at) const;

    _TAGPlotSettings m_settings;
    int m_xVariable = 1;
};
