#pragma once
// The "Program Options" values and how they live in the settings: `Units` (high: length unit,
// 1 inch / 0 centimetre; low: weight unit, 1 pound / 0 kilogram) and `OPT1` (high: show
// z-scores; low: colour the panes by gender).

#include <QtGlobal>

class CProgramOptState
{
public:
    // Reads `Units` and `OPT1` where they exist; missing values keep the members as they are.
    void Load();
    // Writes both settings; true when both were stored.
    bool Store() const;

    static quint32 PackUnits(int lengthUnit, int weightUnit);
    static quint32 PackOPT1(int showZScores, int colorByGender);

    int m_bColorByGender = 1;
    int m_bShowZScores = 1;
    int m_nLengthUnit = 1; // 1 inch, 0 centimetre
    int m_nWeightUnit = 1; // 1 pound, 0 kilogram
};
