#pragma once
// CCDCChartsDrawingObj: the base of the program's CDC-style chart tiles, the small charts the
// result panes put side by side. It holds what every tile plots and how it is coloured (the
// drawing rectangle, the gender and its two colours, the measurements, the CDC calculator and
// the percentile-label switch) and the drawing routines all tiles share: the label font and
// pens, the plot rectangle, the fractional tick stepper, point size and tick length, the
// percentile label beside a point, the title, the curve label and the framed drawing road.
//
// A tile never owns a window: it draws on the chart library's drawing layer into the
// rectangle its pane hands it, and every font, pen and brush is chosen for one drawing step
// (inside a CQWStateGuard) from sizes computed from that rectangle.
//
// How a tile kind is written: derive from this class, give it its curve list and its
// description (ranges, steps, files), override DrawChart to call DrawFramed with the title and
// the kind's steps, and LoadCurveData to read its percentile graph file from GetGraphFolder().
// Then enter the class in the kind table of PaneChartKinds.cpp.

#include "QWDraw.h"
#include "ReferenceLists.h"

#include <QPoint>
#include <QString>

#include <functional>

class CalculateObj;

class CCDCChartsDrawingObj
{
public:
    // What DrawPercentLabel writes beside a point: a percentile computed by the CDC calculator
    // (1 to 16), the value itself with two decimals (32) or as a whole number (8192).
    enum PercentLabelKind : int {
        kLabelWeightForAge = 1,
        kLabelHeightForAge = 2,
        kLabelBMIForAge = 4,
        kLabelHCForAge = 8,
        kLabelWeightForHeight = 16,
        kLabelValue = 32,
        kLabelWholeValue = 8192,
    };

    // The colour pairs by gender: line (curves, title, axis text) and light line (frame,
    // grid, ticks). Gender 1 is drawn as male, any other value as female.
    static constexpr COLORREF kMaleLineColor = QWRgb(0, 0, 255);
    static constexpr COLORREF kMaleLightLineColor = QWRgb(207, 216, 243);
    static constexpr COLORREF kFemaleLineColor = QWRgb(255, 0, 0);
    static constexpr COLORREF kFemaleLightLineColor = QWRgb(243, 216, 207);

    CCDCChartsDrawingObj();
    virtual ~CCDCChartsDrawingObj();
    CCDCChartsDrawingObj(const CCDCChartsDrawingObj &) = delete;
    CCDCChartsDrawingObj &operator=(const CCDCChartsDrawingObj &) = delete;

    // ---- what each kind provides
    // Draws the whole tile into r (device units) from the stored data; r becomes the drawing
    // rectangle.
    virtual void DrawChart(CQWDraw &dc, const CQWRect &r) = 0;
    // Reads the kind's percentile graph file into its curve list (base: nothing to read).
    virtual void LoadCurveData();
    // The title, bold, at the top left of r in the current text colour; returns half the
    // text height plus 2 (the frame moves the plot top down by twice that).
    virtual int DrawTitle(CQWDraw &dc, const CQWRect &r, const QString &text) const;
    // A curve label in the selected font: its right edge at pt, centred on pt vertically;
    // returns the drawn text's height.
    virtual int DrawLabel(CQWDraw &dc, const QPoint &pt, const QString &text) const;
    // The age range in years of the adult tiles (base: none kept, both answered as -1).
    virtual void SetAgeRange(int minYears, int maxYears);
    virtual bool GetAgeRange(int *minYears, int *maxYears) const;
    // Options of the waist tile, forwarded by the chart holder for that kind only (base:
    // ignored).
    virtual void SetRaceGroup(int group);
    virtual void SetChildMode(int child);

    // ---- measurements: ages in months, lengths in cm, weights in kg (or what the kind keeps
    // in the field). Setters with an index outside 0 .. count - 1 do nothing.
    // Appends a record with every measure and the percentile cache -1, test date 0 (valid),
    // empty texts; returns its index.
    int AddNewData();
    void SetAge(int i, float months);
    void SetHeadCir(int i, float value);
    void SetHeight(int i, float value);
    void SetWeight(int i, float value);
    // An OLE automation date (days since 1899-12-30), marked valid.
    void SetTestDate(int i, double date);
    void RemoveAllCommData();
    int GetDataCount() const { return m_data.GetSize(); }
    // Record i, or null outside the list.
    const _TAGQWCommentdata *GetData(int i) const { return m_data.GetAt(i); }
    const CCOMMENTDataList &Measurements() const { return m_data; }

    // ---- state
    // Also sets both colours.
    void SetGender(int gender);
    int GetGender() const { return m_gender; }
    COLORREF GetLineColor() const { return m_lineColor; }
    COLORREF GetLightLineColor() const { return m_lightLineColor; }
    // The CDC calculator of the percentile labels (not owned; null: value labels only).
    void SetCalculateObj(CalculateObj *calculator) { m_calculator = calculator; }
    CalculateObj *GetCalculateObj() const { return m_calculator; }
    void SetShowPercentileFlag(int show) { m_showPercentile = show ? 1 : 0; }
    int GetShowPercentileFlag() const { return m_showPercentile; }
    // The folder of the percentile graph files (the program's "data/standard/"), handed down
    // by the pane because tiles read their own files.
    void SetGraphFolder(const QString &folder) { m_graphFolder = folder; }
    QString GetGraphFolder() const { return m_graphFolder; }
    // The rectangle of the latest draw.
    const CQWRect &GetDrawingRect() const { return m_drawRect; }

    // ---- drawing routines of the tiles
    // Arial, height = width (height when vertical) x scale / 50 truncated, at least
    // minHeight, then at most 18; weight 700 when bold; turned by 90 degrees when vertical.
    static CQWFont GetLabelFont(const CQWRect &r, bool bold, double scale, bool vertical, int minHeight);
    // A solid 1-pixel pen: the light line colour for kind 2, the line colour for any other.
    CQWPen GetPen(int kind) const;
    // A line from last to next with the selected pen when draw is set; last becomes next.
    static void DrawP2P(QPoint &last, const QPoint &next, CQWDraw &dc, bool draw);
    // The plot rectangle inside a drawing rectangle: margins m = W / 20 and v = H / 20, each
    // kept within 30 .. 50; left and right move in by 5m/4, top by v/3, bottom by v.
    static CQWRect PlotRectOf(const CQWRect &drawing);
    CQWRect GetPlotRect() const { return PlotRectOf(m_drawRect); }
    // Point half-size: 4 when the plot is more than 400 pixels wide, else 2.
    static int GetPointRadius(const CQWRect &plot);
    // Tick length: 1 below 150 pixels of plot height, 2 below 250, else 3.
    static int GetTickLength(const CQWRect &plot);
    // Advances pos by the whole step, the fractions gathered in carry (no drift over k steps).
    static void GetNextLabel(int &pos, double step, int wholeStep, double &carry)
    {
        QWNextLabel(pos, step, wholeStep, carry);
    }
    // The comma-field reader of the graph files: the next field off the front of line; false
    // (value untouched) once the line is empty.
    static bool GetValueFromStr(QString &line, double &value);

    // The text DrawPercentLabel writes for a point, or an empty text for none: nothing while
    // the label switch is off, for an unknown kind, for a computed kind without a calculator,
    // and for a result of exactly -1 (no percentile, or the missing-value marker).
    QString PercentLabelText(double value, double length, double ageMonths, int kind) const;
    // The label beside a plotted point, black: its left edge at pt, its bottom half a text
    // height above pt.
    void DrawPercentLabel(CQWDraw &dc, const QPoint &pt, double value, double length, double ageMonths,
                          int kind) const;

    // The drawing road of every kind: stores r, takes the plot rectangle, draws the title in
    // the line colour (moving the plot top down), the frame in the light pen, then the kind's
    // steps with the plot rectangle, and restores the drawing state.
    using PlotSteps = std::function<void(CQWDraw &dc, const CQWRect &plot)>;
    void DrawFramed(CQWDraw &dc, const CQWRect &r, const QString &title, const PlotSteps &steps);
    // A measurement's black dot of half-size radius at pt (kept inside the plot) with its
    // percentile label.
    void DrawMeasurementPoint(CQWDraw &dc, const CQWRect &plot, QPoint pt, int radius, double value,
                              double length, double ageMonths, int labelKind) const;

protected:
    _TAGQWCommentdata *Data(int i) const { return m_data.GetAt(i); }

    CQWRect m_drawRect;
    int m_gender = 1;
    COLORREF m_lineColor = kMaleLineColor;
    COLORREF m_lightLineColor = kMaleLightLineColor;
    CCOMMENTDataList m_data;
    CalculateObj *m_calculator = nullptr;
    int m_showPercentile = 0;
    QString m_graphFolder;
};
