/*
 * Turns a person's chain of items into plot records and value ranges, and moves the axis and sex
 * choices to and from the settings. A load empties the records and both kinds of range before it
 * fills them. WidenOverallRange has to follow it, since the load leaves the overall range empty
 * and widening draws on the series ranges the load has gathered.
 */
#include "panes/PlotWndFrmState.h"

#include "records/EntryItemData.h"
#include "records/PersonItemData.h"
#include "shell/SettingsStore.h"
#include "shell/SharedRoutines.h"

#include <algorithm>

namespace {
// An empty range has its minimum above its maximum, so the first value replaces both. Being larger
// than the overall start of 1e9, this minimum also lets a series without values leave the overall
// range unchanged.
constexpr double kEmptyMinimum = 1e11;
constexpr double kEmptyMaximum = -1;
} // namespace

CPlotWndFrmState::CPlotWndFrmState()
{
    ResetRanges();
}

std::uint32_t CPlotWndFrmState::PackGenderSetting(int female, int male)
{
    // Female 1 and male 0 give 0x00010000; the mask on male keeps it out of the high word.
    return (std::uint32_t(female) << 16) | (std::uint32_t(male) & 0xFFFF);
}

std::uint32_t CPlotWndFrmState::PackXSetting(int xVariable)
{
    return std::uint32_t(xVariable) << 16;
}

void CPlotWndFrmState::ReadSettings()
{
    quint32 value = 0;
    if (ReadSettingDword(QLatin1String(SettingName::PLOTGMF), value)) {
        m_female = SettingHighWord(value);
        m_male = SettingLowWord(value);
    }
    if (ReadSettingDword(QLatin1String(SettingName::PLOTGBY), value))
        m_yMask = value;
    if (ReadSettingDword(QLatin1String(SettingName::PLOTGBX), value))
        m_xVariable = SettingHighWord(value);
}

void CPlotWndFrmState::WriteSettings(int xVariable, std::uint32_t yMask) const
{
    WriteSettingDword(QLatin1String(SettingName::PLOTGMF), PackGenderSetting(m_female, m_male));
    WriteSettingDword(QLatin1String(SettingName::PLOTGBX), PackXSetting(xVariable));
    WriteSettingDword(QLatin1String(SettingName::PLOTGBY), yMask);
}

void CPlotWndFrmState::ResetRanges()
{
    m_overallMax = -1;
    m_overallMin = 1e9;
    m_seriesMin.fill(kEmptyMinimum);
    m_seriesMax.fill(kEmptyMaximum);
}

void CPlotWndFrmState::UpdateRange(int variable, double value)
{
    // Written as a negated comparison so that NaN is rejected too; a test for value < 0 would let
    // it through.
    if (variable < 0 || variable >= kPlotRangeCount || !(value >= 0))
        return;
    const auto v = std::size_t(variable);
    m_seriesMin[v] = std::min(m_seriesMin[v], value);
    m_seriesMax[v] = std::max(m_seriesMax[v], value);
}

bool CPlotWndFrmState::LoadPerson(const CPersonItemData *person, int xVariable, const CPercentileFromZ &percentileFromZ)
{
    FreeRecords();
    ResetRanges();
    if (!person)
        return false;
    m_firstName = person->GetFirstName();
    m_lastName = person->GetLastName();
    m_birthday = DateText(person->m_birthday);
    // Any gender code other than 1 is shown as female, so exactly one of the two flags is set
    // after a load.
    m_male = person->m_gender == 1 ? 1 : 0;
    m_female = 1 - m_male;
    for (const CItemData *item = person->m_next; item; item = item->m_next) {
        if (!item->IsEntry())
            continue;
        const _TAGGraphdata record = MakePlotRecord(static_cast<const CEntryItemData &>(*item), percentileFromZ);
        // Ranges are gathered for unchecked variables as well, so a later Refresh can add a series
        // without rebuilding the records.
        for (int v = 1; v <= kPlotVariableCount; ++v)
            UpdateRange(v, GetPlotValue(v, record));
        m_records.push_back(record);
    }
    // Stable and O(n log n): entries usually arrive in age order already.
    if (xVariable == PLOT_AGE)
        std::stable_sort(m_records.begin(), m_records.end(),
                         [](const _TAGGraphdata &a, const _TAGGraphdata &b) { return a.age < b.age; });
    return true;
}

void CPlotWndFrmState::WidenOverallRange(std::uint32_t yMask)
{
    m_yMask = yMask;
    for (int i = 0; i < kPlotSeriesCount; ++i) {
        if (!(yMask & (1u << i)))
            continue;
        // A first series running from 12 to 48 turns the empty overall range into 12 to 48; a
        // second from 5 to 30 makes it 5 to 48.
        m_overallMin = std::min(m_overallMin, m_seriesMin[std::size_t(i + 1)]);
        m_overallMax = std::max(m_overallMax, m_seriesMax[std::size_t(i + 1)]);
    }
}
