// CPlotObj: a plain XY plot engine that a chart embeds by value. The chart gives it the axis
// numbers (CPlotAxes), a font and two pens, fills one or two tables of curves sampled at
// common x values, and asks it to draw the frame, grid, axis labels and curves into a plot
// rectangle. The person's points are drawn through it from a CDataPointList, and its mapping
// and hit test serve the chart's own extras (legends, bands, captions).
//
// Ticks, mapping and drawing are apart: LeftTicks, RightTicks and BottomTicks give the rows
// and columns as numbers, GetCoordinator maps a value pair with the charts' rounding rule, and
// the Draw* steps only walk them. After Draw, GetRowHeight and GetColumnWidth hold the pitch
// in pixels of that draw, which charts hand on to their scale strips and captions.
#pragma once

#include "qwcharts_export.h"

#include "QWDraw.h"
#include "QWScale.h"
#include "ReferenceLists.h"

#include <QString>

#include <span>
#include <vector>

// The numbers of a plot's axes and grid (defaults as a new engine has them).
struct CPlotAxes
{
    int labelFlags = 0x81; // CPlotObj::Label* bits
    int gridFlags = 5;     // CPlotObj::Grid* bits
    int majorTick = 4;     // tick lengths in pixels
    int minorTick = 3;
    double xMin = 0, xMax = 10;
    double yMax = 10, yMin = 0;
    double firstYLabel = 9; // highest left-axis label
    double yLabelStep = 1;
    double firstRightLabel = 5; // highest label of the converted right axis
    double rightLabelStep = 1;
    double rowsPerUnit = 1; // left-axis rows per y unit
    double firstXLabel = 9;
    double xLabelStep = 1;
    double columnsPerUnit = 1;
};

class QWCHARTS_EXPORT CPlotObj
{
public:
    // Label flags.
    enum : int {
        LabelLeft = 0x1,       // labels on the left axis
        LabelMirror = 0x2,     // left-axis ticks and labels mirrored on the right edge
        LabelRightLb = 0x4,    // right axis in lb from kg values
        LabelRightKg = 0x8,    // right axis in kg from lb values
        LabelRightInch = 0x10, // right axis in inch from cm values
        LabelRightCm = 0x20,   // right axis in cm from inch values
        LabelXAbove = 0x40,    // x labels above the plot
        LabelXBelow = 0x80,    // x labels below the plot
        LabelWhole = 0x100,    // labels as whole numbers (else two decimals)
    };
    // Grid flags.
    enum : int {
        GridLabelledRows = 0x1,    // labelled rows as full lines (else major ticks)
        GridRows = 0x2,            // unlabelled rows as full light lines
        GridLabelledColumns = 0x4, // labelled columns as full lines (else major ticks)
        GridColumns = 0x8,         // unlabelled columns as full light lines (else minor ticks)
        GridMinorTicks = 0x10,     // minor ticks on unlabelled rows
    };
    // Marker shapes of DrawMarker and DrawDataPoints; any other value draws a cross.
    enum : int { MarkerCircle = 1, MarkerSquare = 2 };

    CPlotObj();
    ~CPlotObj();

    // ---- settings
    void SetAxes(const CPlotAxes& axes) { m_axes = axes; }
    const CPlotAxes& GetAxes() const { return m_axes; }
    void SetFont(const CQWFont& font) { m_font = font; }
    // heavy: frame, labelled rows and columns, ticks; light: unlabelled grid lines.
    void SetPens(const CQWPen& heavy, const CQWPen& light)
    {
        m_heavyPen = heavy;
        m_lightPen = light;
    }
    // The label written at the left edge of the x axis ("Birth", "2", ...).
    void SetXLabelText(const QString& text) { m_xLabelText = text; }
    QString GetXLabelText() const { return m_xLabelText; }
    void SetJoinPoints(bool join) { m_joinPoints = join; }
    void SetShowPercentile(bool show) { m_showPercentile = show; }
    // Colour of the curves and their labels.
    void SetCurveColor(COLORREF colour) { m_curveColor = colour; }
    COLORREF GetCurveColor() const { return m_curveColor; }

    // Pixels per row and per column of the last DrawLeftAxis and DrawBottomAxis (-1 before).
    double GetRowHeight() const { return m_rowHeight; }
    double GetColumnWidth() const { return m_columnWidth; }
    // The pitches a plot rectangle gives.
    double RowHeightFor(const CQWRect& plot) const;
    double ColumnWidthFor(const CQWRect& plot) const;

    // ---- curve tables (1: CreateCurves..., 2: CreateCurves2...)
    // A table of `curves` curves of `points` samples, each -1 (no value) until set; an earlier
    // table is dropped.
    void CreateCurves(int curves, int points) { CreateTable(m_table1, curves, points); }
    void CreateCurves2(int curves, int points) { CreateTable(m_table2, curves, points); }
    // Stores one sample: values[c] of curve c at x. Columns outside 0 .. points - 1 are
    // ignored; values beyond the curve count are ignored, missing ones keep what they had.
    void SetCurvePoint(int column, std::span<const double> values, double x) { SetPoint(m_table1, column, values, x); }
    void SetCurvePoint2(int column, std::span<const double> values, double x) { SetPoint(m_table2, column, values, x); }
    // ';'-separated curve labels and the sample index where they are drawn (0: none).
    void SetCurveLabels(const QString& labels, int point);
    void SetCurveLabels2(const QString& labels, int point);
    // The n-th label (from 0), empty when there is none.
    QString GetCurveLabel(int n) const { return LabelOf(m_table1, n); }
    QString GetCurveLabel2(int n) const { return LabelOf(m_table2, n); }
    // table 1 or 2: counts, a stored value (-1 outside the table) and a sample's x.
    int GetCurveCount(int table = 1) const { return Table(table).curves; }
    int GetPointCount(int table = 1) const { return Table(table).points; }
    double GetCurveValue(int curve, int point, int table = 1) const;
    double GetCurveX(int point, int table = 1) const;

    // ---- mapping and ticks
    // The pixel of (x, y): x beyond x max at the right edge; each offset moves to the next pixel
    // only when its fraction exceeds one half; below x min and outside the y range unclamped.
    void GetCoordinator(QPoint& out, double x, double y, const CQWRect& plot) const;
    // Left-axis rows (Major: labelled, with its label), right-axis rows of the converted unit
    // (empty without a right-axis flag) and bottom-axis columns (an Edge tick at the right
    // edge when the last label falls there).
    CQWAxisTicks LeftTicks(const CQWRect& plot) const;
    CQWAxisTicks RightTicks(const CQWRect& plot) const;
    CQWAxisTicks BottomTicks(const CQWRect& plot) const;

    // ---- drawing
    // Draws frame and grid with left labels, the right axis, the bottom axis and every curve,
    // with the engine's font; stores the row height and column width.
    void Draw(CQWDraw& dc, const CQWRect& plot);
    void DrawLeftAxis(CQWDraw& dc, const CQWRect& plot);
    void DrawRightAxis(CQWDraw& dc, const CQWRect& plot) const;
    void DrawBottomAxis(CQWDraw& dc, const CQWRect& plot);
    // Every curve of both tables in a solid 1-pixel pen of the curve colour.
    void DrawCurves(CQWDraw& dc, const CQWRect& plot) const;
    // One curve of table 1 or 2 with pen (null: 1 pixel in the curve colour), up to its first
    // negative value, then its label centred on the label sample when the curve reaches it.
    void DrawCurve(CQWDraw& dc, int curve, const CQWRect& plot, const CQWPen* pen = nullptr) const;
    void DrawCurve2(CQWDraw& dc, int curve, const CQWRect& plot, const CQWPen* pen = nullptr) const;
    // Fills between curves a and b of table 1 sample by sample, light blue for sex 1 and light
    // red otherwise; it stops where either curve ends.
    void FillCurveBand(CQWDraw& dc, const CQWRect& plot, int curveA, int curveB, int sex) const;
    static COLORREF BandColor(int sex) { return sex == 1 ? QWRgb(200, 200, 255) : QWRgb(255, 200, 200); }
    // The points of one kind whose x lies in x min .. x max: markers of half-size s in the
    // colour, joined when asked, each percentile above 0 printed above its point when asked.
    void DrawDataPoints(const CDataPointList& points, CQWDraw& dc, const CQWRect& plot, int kind, int shape,
                        int halfSize, COLORREF colour) const;
    void DrawMarker(CQWDraw& dc, const QPoint& p, int s, int shape) const;
    // text centred on x, above and/or below the plot as the label flags say.
    void DrawXLabel(CQWDraw& dc, const CQWRect& plot, int x, const QString& text) const;
    // text in the curve colour centred on p.
    void DrawCurveLabel(CQWDraw& dc, const QPoint& p, const QString& text) const;

    // Whether p lies in the square of half-size s around any point of the list (every kind,
    // every x), mapped on the plot.
    bool IsADataPosition(const CDataPointList& points, int s, const QPoint& p, const CQWRect& plot) const;

private:
    struct CurveTable
    {
        int curves = 0;
        int points = 0;
        std::vector<double> values; // (curves + 1) rows of points; the last row holds x
        QString labels;
        int labelPoint = 0;
        double At(int row, int point) const { return values[std::size_t(row) * points + point]; }
    };

    static void CreateTable(CurveTable& table, int curves, int points);
    static void SetPoint(CurveTable& table, int column, std::span<const double> values, double x);
    static QString LabelOf(const CurveTable& table, int n);
    const CurveTable& Table(int table) const { return table == 2 ? m_table2 : m_table1; }
    void DrawTableCurve(CQWDraw& dc, const CurveTable& table, int curve, const CQWRect& plot, const CQWPen* pen) const;
    void DrawLabelLeftOf(CQWDraw& dc, int x, int y, const QString& text) const;
    void DrawLabelRightOf(CQWDraw& dc, int x, int y, const QString& text) const;

    CPlotAxes m_axes;
    CQWFont m_font;
    CQWPen m_heavyPen;
    CQWPen m_lightPen;
    double m_rowHeight = -1;
    double m_columnWidth = -1;
    QString m_xLabelText;
    CurveTable m_table1;
    CurveTable m_table2;
    bool m_joinPoints = true;
    bool m_showPercentile = true;
    COLORREF m_curveColor = QW_BLACK;
};
