// CDoubleUnitBand: a vertical scale strip beside a chart. One half is labelled in the metric
// unit (cm or kg), the other in the converted unit (inch or lb); each half has its rows, ticks
// and labels, the two unit captions stand at one height, and a frame and a middle line close
// it. A chart makes one on the stack per draw, sets it from its plot geometry and calls
// DrawBand once per strip (it may change a few settings between strips).
//
// Rows as numbers: MajorRows and MinorRows give the rows that DrawBand draws in a half, so
// tests and callers can check positions and labels without drawing.
#pragma once

#include "qwcharts_export.h"

#include "QWDraw.h"
#include "QWScale.h"

#include <QString>

class QWCHARTS_EXPORT CDoubleUnitBand
{
public:
    // Style bits (SetBandStyle).
    enum : int {
        MetricRight = 0x1, // metric half on the right, converted half on the left
        LightRows = 0x2,   // unlabelled rows across the half in the light pen (else short ticks)
        WholeLabels = 0x4, // labels as whole numbers (else two decimals)
        MetricOnly = 0x8,  // the metric half alone over the whole strip, no middle line
    };
    static constexpr double kPoundsPerKg = 0.453592; // kg per lb, the divisor of a kg value
    static constexpr double kCmPerInch = 2.54;

    CDoubleUnitBand();
    virtual ~CDoubleUnitBand();

    // Metric values at the strip's top and bottom edge.
    void SetRange(double top, double bottom)
    {
        m_rangeTop = top;
        m_rangeBottom = bottom;
    }
    // The first (highest) metric and converted labels.
    void SetBegLabel(double metric, double converted)
    {
        m_begLabel = metric;
        m_minorBegLabel = converted;
    }
    // main: frame, labelled rows and labels; light: unlabelled rows and ticks.
    void SetPens(const CQWPen& main, const CQWPen& light)
    {
        m_mainPen = main;
        m_lightPen = light;
    }
    void SetFonts(const CQWFont& label, const CQWFont& caption)
    {
        m_labelFont = label;
        m_captionFont = caption;
    }
    // Pixels per metric row; -1 (the default) computes it from the strip's height and range at
    // every draw. A plot chart passes its engine's row height so the rows meet the grid's.
    void SetDistancePerRow(double pixels) { m_distancePerRow = pixels; }
    void SetRowsPerMajor(double rows) { m_rowsPerMajor = rows; }
    void SetRowsPerMinor(double rows) { m_rowsPerMinor = rows; }
    void SetLabelDelta(double delta) { m_labelDelta = delta; }
    void SetMinorLabelDelta(double delta) { m_minorLabelDelta = delta; }
    // The metric value at whose height the two unit captions stand.
    void SetMajorMarkValue(double value) { m_majorMarkValue = value; }
    // Pixels added to the first row of the converted half.
    void SetAdjustValue(int pixels) { m_adjustValue = pixels; }
    void SetUnitLabel(const QString& majorCaption, const QString& minorCaption)
    {
        m_majorCaption = majorCaption;
        m_minorCaption = minorCaption;
    }
    // true: the converted unit is lb (kg / 0.453592); false: inch (cm / 2.54).
    void SetUnitFlag(bool pounds) { m_unitFlag = pounds; }
    void SetTickLength(int pixels) { m_tickLength = pixels; }
    // The metric half's first row is found by stepping `rows` rows from the pixel `position`
    // (a strip that starts below the top of the grid it stands beside); rows <= 0: none.
    void SetInitialRows(int rows, int position)
    {
        m_initialRows = rows;
        m_initialPosition = position;
    }
    void SetBandStyle(int style) { m_style = style; }

    int GetBandStyle() const { return m_style; }
    bool GetUnitFlag() const { return m_unitFlag; }

    // Draws the strip into r, clipped to r and its frame.
    void DrawBand(CQWDraw& dc, const CQWRect& r) const;

    // The metric and converted halves of r (the converted half is empty with MetricOnly).
    void GetHalves(const CQWRect& r, CQWRect& metric, CQWRect& converted) const;
    // Pixels per metric row and per converted row in a half of that height. The converted
    // pitch follows the metric one, so strips of one chart show the converted unit at one pitch.
    double RowDistance(const CQWRect& half) const;
    double MinorRowDistance(const CQWRect& half) const;
    // The rows of the metric half h and of the converted half h: a Major tick for a labelled
    // row (with its label), a Minor one for the others.
    CQWAxisTicks MajorRows(const CQWRect& h) const;
    CQWAxisTicks MinorRows(const CQWRect& h) const;
    // The height of the unit captions in r, and the mirrored height of the converted caption
    // with MetricOnly.
    int CaptionY(const CQWRect& r) const;
    int MirroredCaptionY(const CQWRect& r) const { return r.top + r.bottom - CaptionY(r); }

protected:
    void DrawMajorBand(CQWDraw& dc, const CQWRect& h) const;
    void DrawMinorBand(CQWDraw& dc, const CQWRect& h) const;
    void DrawMajorLabel(CQWDraw& dc, const CQWRect& r) const;
    static bool IsValueCloseToLabel(double v, double label, double rowStep)
    {
        return (v - label < 0 ? label - v : v - label) < 0.1 * rowStep;
    }
    static void GetNextLabel(int& position, double step, int wholeStep, double& carry)
    {
        QWNextLabel(position, step, wholeStep, carry);
    }

private:
    double ConversionFactor() const { return m_unitFlag ? kPoundsPerKg : kCmPerInch; }
    void DrawRows(CQWDraw& dc, const CQWRect& h, const CQWAxisTicks& rows) const;

    double m_distancePerRow = -1;
    double m_rowsPerMajor = 1;
    double m_rowsPerMinor = 0.5;
    double m_labelDelta = 5;
    double m_minorLabelDelta = 10;
    double m_rangeTop = 150;
    double m_rangeBottom = 50;
    double m_begLabel = 150;
    double m_minorBegLabel = 60;
    double m_majorMarkValue = 48;
    int m_style = MetricRight | LightRows | WholeLabels;
    CQWFont m_labelFont;
    CQWFont m_captionFont;
    CQWPen m_mainPen;
    CQWPen m_lightPen;
    bool m_unitFlag = false;
    int m_adjustValue = 0;
    QString m_majorCaption;
    QString m_minorCaption;
    int m_tickLength = 3;
    int m_initialRows = 0;
    int m_initialPosition = 0;
};
