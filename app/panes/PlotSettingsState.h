#pragma once
// The data and rules of the "Plot Settings" dialog, without any widget: twenty colour slots,
// the show flags, the range texts and the "Use maximun range" rule. The plot tile fills it
// before the dialog runs and reads it back after OK; the dialog only moves values between it
// and its controls.

#include "QWDraw.h"

#include <QString>

#include <array>

class CPlotSettingsState
{
public:
    // Slots 0 to 18 are the plot tile's colours (0 background, 1-16 the plot variables,
    // 17 border, 18 grid lines), slot 19 the text colour.
    static constexpr int kColorSlots = 20;
    static constexpr int kTextColorSlot = 19;

    // One colour button of the dialog: its control, caption and slot, in the dialog's
    // member order.
    struct ColorControl
    {
        int control;
        const char *caption;
        int slot;
    };
    static const std::array<ColorControl, kColorSlots> &ColorControls();

    // The built-in colour of a slot (the plot tile's defaults, black text).
    static COLORREF DefaultColor(int slot);
    // "Default colors": every slot back to its default.
    void DefaultColors();

    // "Use maximun range" for X checked or cleared: when checked the X texts show the
    // maximum X range ("%.2f"), and the X edits are disabled.
    void OnUseMaxX(int checked);
    void OnUseMaxY(int checked);
    bool XEditsEnabled() const { return !m_useMaxX; }
    bool YEditsEnabled() const { return !m_useMaxY; }

    // A range text as the plot takes it: its leading number, independent of the user's
    // locale; text that does not start with a number gives 0.
    static double RangeNumber(const QString &text);
    static QString RangeText(double value);

    std::array<COLORREF, kColorSlots> m_colors{};
    int m_showSymbols = 1;
    int m_showLines = 1;
    int m_showGrid = 1;
    QString m_xFrom = QStringLiteral("0.0");
    QString m_xTo = QStringLiteral("0.0");
    QString m_yFrom = QStringLiteral("0.0");
    QString m_yTo = QStringLiteral("0.0");
    int m_useMaxX = 1;
    int m_useMaxY = 1;
    double m_maxYRangeMaximum = 0;
    double m_maxYRangeMinimum = 0;
    double m_maxXRangeMaximum = 0;
    double m_maxXRangeMinimum = 0;
};
