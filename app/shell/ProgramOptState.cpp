/*
 * Loads and saves the program options as two packed settings of two values each. Load and the Pack
 * functions must agree on which value sits in which half.
 */
#include "shell/ProgramOptState.h"

#include "shell/SettingsStore.h"

void CProgramOptState::Load()
{
    quint32 value = 0;
    // Each setting is read on its own, so a missing one leaves just its own pair unchanged.
    if (ReadSettingDword(QString::fromLatin1(SettingName::Units), value)) {
        m_nLengthUnit = SettingHighWord(value);
        m_nWeightUnit = SettingLowWord(value);
    }
    if (ReadSettingDword(QString::fromLatin1(SettingName::OPT1), value)) {
        m_bColorByGender = SettingLowWord(value);
        m_bShowZScores = SettingHighWord(value);
    }
}

bool CProgramOptState::Store() const
{
    // Both writes are tried even if the first fails, so a false result can still mean that one was
    // stored. A result of 0 counts as success.
    const long opt = WriteSettingDword(QString::fromLatin1(SettingName::OPT1), PackOPT1(m_bShowZScores, m_bColorByGender));
    const long units = WriteSettingDword(QString::fromLatin1(SettingName::Units), PackUnits(m_nLengthUnit, m_nWeightUnit));
    return opt == 0 && units == 0;
}

quint32 CProgramOptState::PackUnits(int lengthUnit, int weightUnit)
{
    // Inch with kilogram packs to 0x00010000, which Load splits into 1 and 0 again.
    return PackSettingWords(lengthUnit, weightUnit);
}

quint32 CProgramOptState::PackOPT1(int showZScores, int colorByGender)
{
    return PackSettingWords(showZScores, colorByGender);
}
