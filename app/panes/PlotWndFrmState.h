#pragma once
// The data of the Plot pane without its widgets: the person shown in the header, the X
// variable and Y mask, one plot record per entry of the person, the value range of every plot
// variable and the overall range of the selected series, and the settings PLOTGMF, PLOTGBX and
// PLOTGBY.

#include "panes/PlotVariables.h"

#include <QString>

#include <array>
#include <cstdint>

class CPersonItemData;

class CPlotWndFrmState
{
public:
    CPlotWndFrmState();

    // The settings as stored: female in the high and male in the low word; the X variable
    // in the high word; the Y mask.
    static std::uint32_t PackGenderSetting(int female, int male);
    static std::uint32_t PackXSetting(int xVariable);
    // Reads whichever of the three settings are present.
    void ReadSettings();
    // Writes them with the X variable the pane's list shows (-1 for none) and the Y mask of
    // its check list.
    void WriteSettings(int xVariable, std::uint32_t yMask) const;

    void FreeRecords() { m_records.clear(); }
    // Every series range empty (minimum 1e11, maximum -1), the overall range 1e9 to -1.
    void ResetRanges();
    // Values below 0 (missing) are ignored.
    void UpdateRange(int variable, double value);

    // Clears the records and ranges; with a person, takes its name, birthday and sex and
    // builds one record per entry in the person's order, sorted by age when the X variable
    // is the age. False without a person (the header keeps its texts).
    bool LoadPerson(const CPersonItemData *person, int xVariable, const CPercentileFromZ &percentileFromZ);
    // Widens the overall range by the series of the mask's variables; it never narrows until
    // the next load.
    void WidenOverallRange(std::uint32_t yMask);

    // The header.
    QString m_firstName;
    QString m_lastName;
    QString m_birthday;
    int m_male = 1;
    int m_female = 0;

    int m_xVariable = PLOT_AGE; // as read from the settings; the pane's list may not hold it
    std::uint32_t m_yMask = 1;

    CGraphDataArray m_records;
    std::array<double, kPlotRangeCount> m_seriesMin{};
    std::array<double, kPlotRangeCount> m_seriesMax{};
    double m_overallMax = -1;
    double m_overallMin = 1e9;
};
