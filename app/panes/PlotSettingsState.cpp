/*
 * Holds the slot table, the default colours and the range rules that the settings dialog applies.
 * Colours are addressed by slot number throughout, while ranges are kept as text: RangeText()
 * writes a number with two decimals and RangeNumber() reads one back, both with a decimal point
 * whatever the locale. The full-range handlers overwrite the texts from the stored limits, so
 * those limits must be set before a handler runs.
 */
#include "panes/PlotSettingsState.h"

#include <charconv>
#include <cmath>
#include <string>

// Rows are not in slot order, so a row's index must not be used as a slot: the first row belongs
// to slot 18. The array is static, so the reference stays valid after the call.
const std::array<CPlotSettingsState::ColorControl, CPlotSettingsState::kColorSlots> &CPlotSettingsState::ColorControls()
{
    static const std::array<ColorControl, kColorSlots> controls = {{
        {1187, "Grid line color", 18},
        {1186, "Border color", 17},
        {1189, "Weight percentile", 2},
        {1188, "Weight", 1},
        {1191, "Height percentile", 4},
        {1190, "Height", 3},
        {1193, "BMI percentile", 6},
        {1192, "BMI", 5},
        {1195, "Waist percentile", 8},
        {1194, "Waist", 7},
        {1203, "Total cholesterol", 16},
        {1198, "Systolic blood pressure", 11},
        {1197, "HC percentile:", 10},
        {1196, "Head circumference", 9},
        {1202, "Fasting glucose", 15},
        {1200, "Fasting blood trigly.", 13},
        {1199, "Diastolic blood pressure", 12},
        {1185, "Plot background color", 0},
        {1201, "Blood HDL cholesterol", 14},
        {1205, "Text color", 19},
    }};
    return controls;
}

COLORREF CPlotSettingsState::DefaultColor(int slot)
{
    static const std::array<COLORREF, kColorSlots> defaults = {
        0xFFFFFF, 0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
        0x808000, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF,
        0xFFFF00, 0xFF00FF, 0xFFFF00, 0x000000, 0x808080, 0x000000,
    };
    // The table is indexed by slot; a number outside 0 to 19 gives black instead of reading past
    // the array.
    return slot >= 0 && slot < kColorSlots ? defaults[std::size_t(slot)] : QW_BLACK;
}

void CPlotSettingsState::DefaultColors()
{
    for (int i = 0; i < kColorSlots; ++i)
        m_colors[std::size_t(i)] = DefaultColor(i);
}

QString CPlotSettingsState::RangeText(double value)
{
    return QString::number(value, 'f', 2);
}

// Any nonzero value counts as checked and is stored as 1. When the box is cleared the texts are
// left alone, so the last range stays available for editing.
void CPlotSettingsState::OnUseMaxX(int checked)
{
    m_useMaxX = checked ? 1 : 0;
    if (m_useMaxX) {
        m_xFrom = RangeText(m_maxXRangeMinimum);
        m_xTo = RangeText(m_maxXRangeMaximum);
    }
}

void CPlotSettingsState::OnUseMaxY(int checked)
{
    m_useMaxY = checked ? 1 : 0;
    if (m_useMaxY) {
        m_yFrom = RangeText(m_maxYRangeMinimum);
        m_yTo = RangeText(m_maxYRangeMaximum);
    }
}

double CPlotSettingsState::RangeNumber(const QString &text)
{
    const std::string s = text.toStdString();
    std::size_t i = s.find_first_not_of(" \t\r\n");
    if (i == std::string::npos)
        return 0;
    // from_chars takes no leading '+'.
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') {
        negative = s[i] == '-';
        ++i;
    }
    // from_chars would accept a minus sign of its own, so a second sign is refused here; "--5"
    // gives 0, not 5. A sign with nothing after it gives 0 too.
    if (i >= s.size() || s[i] == '+' || s[i] == '-')
        return 0;
    double value = 0;
    const auto [end, error] = std::from_chars(s.data() + i, s.data() + s.size(), value, std::chars_format::general);
    // Numbers out of range give an error, and "inf" or "nan" parse but are not finite; all of them
    // become 0.
    if (error != std::errc() || !std::isfinite(value))
        return 0;
    // Text after the number is ignored, so "12.5 kg" gives 12.5 and "1,5" gives 1.
    Q_UNUSED(end);
    return negative ? -value : value;
}
