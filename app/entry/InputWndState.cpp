/*
 * Moves person and entry records into the texts of the entry pane and turns those texts back into
 * ages, unit conversions and risk inputs. LoadRecord() sets m_entry and m_person and then fills
 * the texts from them; AddEntry() and AddRecord() blank them instead. The age functions share
 * m_ageTyped, which tells whether the age text stands for itself or for m_storedAgeDays, and the
 * risk functions build on GetAgeInYears(). Chart comments live in m_chartComments, with m_comment
 * as the edit buffer of the chart in m_commentChart.
 */
#include "entry/InputWndState.h"

#include "entry/evaluation/HeartRisk.h"
#include "entry/InputWndCommon.h"
#include "records/EntryItemData.h"
#include "records/HybridDatabase.h"
#include "records/PersonItemData.h"
#include "records/RecordsSchema.h"
#include "shell/MessageSink.h"
#include "shell/ProgramMessages.h"
#include "shell/SharedRoutines.h"

#include <cmath>

namespace {

QString FloatFixed(double value)
{
    // The age texts show the quotient rounded to single precision first.
    return InputText::Fixed(double(float(value)), 2);
}

} // namespace

CInputWndState::CInputWndState()
{
    // Chart ids start at 1, so the comment of chart id n sits in slot n - 1; the comment functions
    // below rely on this.
    for (int k = 0; k < kCommentCount; ++k)
        m_chartComments[size_t(k)].chartId = k + 1;
}

// ---------------------------------------------------------------- modes

void CInputWndState::AddEntry()
{
    m_mode = ModeAddEntry;
    // With m_entry null, a later LoadRecord() of the entry shown before is not taken for a repeat
    // and fills the texts again.
    m_entry = nullptr;
    m_blood.ClearValues();
    m_cdc.ClearTexts();
    m_age.clear();
    m_testDate.clear();
    m_notes.clear();
    // From here the age is read from the text; m_storedAgeDays still holds the previous entry's
    // days.
    m_ageTyped = 1;
    ClearChartComments();
    // Reloads m_comment from the cleared slots. Without it the previous entry's text would stay in
    // the buffer and be stored by the next change of chart.
    ExchangeChartComment(m_commentChart, false);
}

void CInputWndState::AddRecord()
{
    m_person = nullptr;
    m_firstName.clear();
    m_lastName.clear();
    m_birthday.clear();
    m_identifier.clear();
    m_who.Clear();
    AddEntry();
    // AddEntry() sets ModeAddEntry, so the mode of a new person has to be set after that call.
    m_mode = ModeNewPerson;
}

int CInputWndState::LoadRecord(CEntryItemData *entry, CPersonItemData *person, CHybridDatabase &db)
{
    // Compares pointers, not contents: a record changed in place under the same two pointers is
    // not loaded again.
    if (entry == m_entry && person == m_person)
        return 0;
    m_entry = entry;
    m_person = person;
    // Needs m_entry and m_person already assigned, because it derives the age from the entry and
    // sets m_personId, which the milestones below are loaded by.
    LoadPersonFields();

    // An entry may hold comments for some charts only, so the slots are emptied first; otherwise
    // the others would keep the previous entry's text.
    ClearChartComments();
    if (m_entry) {
        m_entryId = m_entry->m_entryId;
        m_notes = m_entry->GetNotes();
        m_testDate = DateText(m_entry->m_testDate);

        m_cdc.m_height = FormatLengthText(m_entry->GetHeight());
        m_cdc.m_head = FormatLengthText(m_entry->m_headCircumference);
        m_cdc.m_waist = FormatLengthText(m_entry->m_waist);
        m_cdc.m_weight = FormatWeightText(m_entry->GetWeight());
        m_cdc.m_arm = FormatNonNegative(m_entry->m_armCircumference);
        m_cdc.m_subscapular = FormatNonNegative(m_entry->m_subscapular);
        m_cdc.m_triceps = FormatNonNegative(m_entry->m_triceps);

        // Keeps the three section bits and drops whatever else the stored mask holds.
        m_visibleSections = m_entry->m_sectionMask & (SectionGrowth | SectionMilestones | SectionBlood);

        m_blood.SetLabUnitMask(m_entry->m_labUnitMask);
        // A pressure below 1 counts as not measured and gives an empty text, which
        // HasHypertension() takes as no reading.
        m_blood.m_systolicText = m_entry->m_systolic < 1 ? QString() : QString::number(m_entry->m_systolic);
        m_blood.m_diastolicText = m_entry->m_diastolic < 1 ? QString() : QString::number(m_entry->m_diastolic);
        m_blood.m_triglyceridesText = FormatNonNegative(m_entry->m_triglycerides);
        m_blood.m_hdlText = FormatNonNegative(m_entry->m_hdl);
        m_blood.m_glucoseText = FormatNonNegative(m_entry->m_glucose);
        m_blood.m_cholesterolText = FormatNonNegative(m_entry->m_totalCholesterol);
        m_smoker = m_entry->m_smoker;
        m_treatment = m_entry->m_hypertension;
        m_blood.SetSmokerCode(m_smoker);
        m_blood.SetTreatmentCode(m_treatment);

        for (int i = 0; i < m_entry->GetChartCommentCount(); ++i) {
            const _TAGChartComment *c = m_entry->GetChartCommentAt(i);
            if (c && c->chartId >= 1 && c->chartId <= kCommentCount)
                SetChartComment(c->chartId, c->comment);
        }
    }
    m_who.LoadMilestones(db, m_personId);
    // Loads without saving first, because m_comment still holds the text of the record shown
    // before.
    ExchangeChartComment(m_commentChart, false);
    m_mode = ModeUpdate;
    return 1;
}

void CInputWndState::LoadPersonFields()
{
    if (m_person) {
        m_personId = m_person->m_id;
        // A person without an identifier is shown under the numeric id.
        m_identifier = m_person->GetIdentifier().isEmpty() ? QString::number(m_personId) : m_person->GetIdentifier();
        m_firstName = m_person->GetFirstName();
        m_lastName = m_person->GetLastName();
        m_birthday = DateText(m_person->m_birthday);
        m_gender = m_person->m_gender;
        m_race = m_person->GetRace();
        m_fatherStature = FormatLengthText(m_person->m_fatherHeight);
        m_motherStature = FormatLengthText(m_person->m_motherHeight);
        m_gestationalAge = FormatNonNegative(m_person->m_gestationalAge);
    }
    m_storedAgeDays = m_entry ? int(m_entry->GetAge()) : 0;
    // Marks the age text as derived, so that TypedAgeDays() returns the stored whole days instead
    // of reading the rounded text back.
    m_ageTyped = 0;
    // A negative stored age means there is none. The empty text makes TypedAgeDays() return false
    // before it looks at m_storedAgeDays.
    if (m_entry && m_entry->GetAge() < 0) {
        m_age.clear();
    } else if (m_ageUnit == AgeDays) {
        m_age = QString::number(m_storedAgeDays);
    } else {
        // For 1000 stored days this shows 1000 / 30.4375 = 32.85 months or 1000 / 365.25 = 2.74
        // years.
        m_age = FloatFixed(m_storedAgeDays / (m_ageUnit == AgeMonths ? kDaysPerMonth : kDaysPerYear));
    }
}

// ---------------------------------------------------------------- age

bool CInputWndState::TypedAgeDays(double &days) const
{
    if (m_age.trimmed().isEmpty())
        return false;
    if (m_ageTyped == 0) {
        // The loaded entry's whole days, not the rounded text.
        days = m_storedAgeDays;
        return true;
    }
    double v = 0;
    if (!InputText::ReadNumber(m_age, v))
        return false;
    // A typed 2.5 years gives 2.5 * 365.25 = 913.125 days; the fraction is kept here and cut by
    // the callers that show whole days.
    days = m_ageUnit == AgeYears ? v * kDaysPerYear : m_ageUnit == AgeMonths ? v * kDaysPerMonth : v;
    return true;
}

int CInputWndState::GetAgeInMonths(double &months) const
{
    const QDate test = InputText::ReadDate(m_testDate);
    const QDate birth = InputText::ReadDate(m_birthday);
    // Two valid dates take precedence over the age text. The difference is signed, so a test date
    // before the birthday gives a negative age; 366 days give 12.02 months.
    if (test.isValid() && birth.isValid()) {
        months = double(birth.daysTo(test)) / kDaysPerMonth;
        return 1;
    }
    double days = 0;
    if (!TypedAgeDays(days)) {
        months = 0;
        return 0;
    }
    if (m_ageTyped == 0) {
        months = days / kDaysPerMonth;
        return 1;
    }
    // A typed age is converted straight from its own unit, so 2 years are 2 * 12 = 24 months
    // without a detour through days. TypedAgeDays() has already read the same text successfully,
    // so the result of this read needs no check.
    double v = 0;
    InputText::ReadNumber(m_age, v);
    months = m_ageUnit == AgeDays ? v / kDaysPerMonth : m_ageUnit == AgeYears ? v * 12 : v;
    return 1;
}

int CInputWndState::GetAgeInYears(double &years) const
{
    const QDate test = InputText::ReadDate(m_testDate);
    const QDate birth = InputText::ReadDate(m_birthday);
    // Same precedence as in GetAgeInMonths(): dates first, then the stored days, then the typed
    // number, where 18 months become 18 / 12 = 1.5 years.
    if (test.isValid() && birth.isValid()) {
        years = double(birth.daysTo(test)) / kDaysPerYear;
        return 1;
    }
    double days = 0;
    if (!TypedAgeDays(days)) {
        years = 0;
        return 0;
    }
    if (m_ageTyped == 0) {
        years = days / kDaysPerYear;
        return 1;
    }
    double v = 0;
    InputText::ReadNumber(m_age, v);
    years = m_ageUnit == AgeDays ? v / kDaysPerYear : m_ageUnit == AgeMonths ? v / 12 : v;
    return 1;
}

QString CInputWndState::GetAgeText() const
{
    // Works from the age text or the stored days and does not look at the dates. Days are cut to
    // whole days: 913.125 becomes "913 days".
    double days = 0;
    if (!TypedAgeDays(days))
        return QString();
    if (m_ageUnit == AgeDays)
        return QStringLiteral("%1 days").arg(qint64(days));
    if (m_ageUnit == AgeMonths)
        return FloatFixed(days / kDaysPerMonth) + QStringLiteral(" months");
    return FloatFixed(days / kDaysPerYear) + QStringLiteral(" years");
}

void CInputWndState::ChangeAgeUnit(int newUnit)
{
    double days = 0;
    // The days are worked out under the old unit, so m_ageUnit may change only after this block. A
    // typed 2 years is 730.5 days and becomes 730 when the unit changes to days. A loaded age
    // starts from m_storedAgeDays again, so repeated changes do not add up rounding. Text that is
    // no number stays as it is.
    if (!m_age.isEmpty() && TypedAgeDays(days)) {
        if (newUnit == AgeDays)
            m_age = QString::number(qint64(days));
        else
            m_age = FloatFixed(days / (newUnit == AgeMonths ? kDaysPerMonth : kDaysPerYear));
    }
    m_ageUnit = newUnit;
}

// ---------------------------------------------------------------- comments

void CInputWndState::SetChartComment(int chartId, const QString &text)
{
    if (chartId < 1 || chartId > kCommentCount)
        return;
    m_chartComments[size_t(chartId - 1)] = {chartId, text};
}

QString CInputWndState::GetChartComment(int chartId) const
{
    if (chartId < 1 || chartId > kCommentCount)
        return QString();
    return m_chartComments[size_t(chartId - 1)].comment;
}

int CInputWndState::ExchangeChartComment(int chartId, bool save)
{
    if (save)
        SetChartComment(chartId, m_comment);
    else
        m_comment = GetChartComment(chartId);
    return 1;
}

void CInputWndState::SelectCommentChart(int chartId)
{
    // The buffer belongs to the old chart until m_commentChart changes, so it has to be stored
    // before the new chart's text overwrites it.
    if (chartId != m_commentChart)
        ExchangeChartComment(m_commentChart, true);
    m_commentChart = chartId;
    ExchangeChartComment(chartId, false);
}

void CInputWndState::ClearChartComments()
{
    for (int k = 0; k < kCommentCount; ++k)
        m_chartComments[size_t(k)] = {k + 1, QString()};
}

// ---------------------------------------------------------------- sections, colour, units

int CInputWndState::GetSectionMask() const
{
    return m_visibleSections;
}

void CInputWndState::SetSectionVisible(int bit, bool visible)
{
    if (visible)
        m_visibleSections |= bit;
    else
        m_visibleSections &= ~bit;
}

std::uint32_t CInputWndState::GenderColor() const
{
    // Pink needs both the option and gender 0; male, unknown and the option switched off all give
    // blue.
    return (m_colorByGender && m_gender == 0) ? kPinkColor : kBlueColor;
}

void CInputWndState::SetUnits(int lengthUnit, int weightUnit)
{
    // The parents' statures are typed in the pane's length unit: convert them with it, so
    // that a typed value keeps its meaning.
    const bool toInch = lengthUnit == 1 && m_lengthUnit != 1;
    // Unit 1 is inch and other values are taken as centimetres, so the texts are converted only
    // when the change crosses between the two. Setting the same unit again leaves them alone,
    // without another rounding to two decimals. Both flags compare with the old m_lengthUnit,
    // which is why it is assigned after the loop.
    const bool toCm = lengthUnit != 1 && m_lengthUnit == 1;
    if (toInch || toCm) {
        for (QString *t : {&m_fatherStature, &m_motherStature}) {
            double v = 0;
            if (!t->isEmpty() && InputText::ReadNumber(*t, v))
                *t = InputText::Fixed(toInch ? v / CInputCDCState::kInch : v * CInputCDCState::kInch, 2);
        }
    }
    m_lengthUnit = lengthUnit;
    m_weightUnit = weightUnit;
    m_cdc.SetUnits(lengthUnit, weightUnit);
}

QString CInputWndState::FormatWeightText(double kg) const
{
    // Negative means no stored value; 0 is still shown as a number.
    if (kg < 0)
        return QString();
    return InputText::Fixed(m_weightUnit == 1 ? kg / CInputCDCState::kPound : kg, 2);
}

QString CInputWndState::FormatLengthText(double cm) const
{
    if (cm < 0)
        return QString();
    return InputText::Fixed(m_lengthUnit == 1 ? cm / CInputCDCState::kInch : cm, 2);
}

// ---------------------------------------------------------------- analyzer

int CInputWndState::HasHypertension() const
{
    // A yes to treatment settles the question without the pressures, which may then be empty.
    if (m_blood.GetTreatmentCode() == 1)
        return 1;
    double s = 0, d = 0;
    if (m_blood.m_systolicText.isEmpty() || m_blood.m_diastolicText.isEmpty())
        return 0;
    if (!InputText::ReadNumber(m_blood.m_systolicText, s) || !InputText::ReadNumber(m_blood.m_diastolicText, d))
        return 0;
    return (s >= 140 && d >= 90) ? 1 : 0;
}

int CInputWndState::IsAgeRiskFactor() const
{
    double years = 0;
    // Without a usable age the factor counts as absent. The fraction of the year is kept in the
    // comparison, and gender 3 meets neither limit below.
    if (!GetAgeInYears(years))
        return 0;
    if (m_gender == 1 && years >= 45)
        return 1;
    if (m_gender == 0 && years >= 55)
        return 1;
    return 0;
}

int CInputWndState::GetAnalyzerRisk(int &risk) const
{
    double years = 0;
    if (!GetAgeInYears(years))
        return 0;
    // Cut to whole years before the limit is tested: 19.9 becomes 19 and is refused. On both early
    // returns `risk` is left untouched, so callers have to check the result first.
    const int age = int(years);
    if (age < 20)
        return 0;
    _TAGHeartRiskdata data;
    data.age = age;
    // Readings that are missing or cannot be read are replaced by fixed values, so a score comes
    // out even when just the age is known.
    if (!m_blood.ValueInMgdl(m_blood.m_cholesterolText, CInput10YearsWndState::TCHL, data.totalCholesterol))
        data.totalCholesterol = 159;
    if (!m_blood.ValueInMgdl(m_blood.m_hdlText, CInput10YearsWndState::HDL, data.hdl))
        data.hdl = 60;
    // Code 3, unknown, is scored as 0: no smoker, no treatment, and for the gender the same as
    // female.
    data.smoker = m_blood.GetSmokerCode() == 3 ? 0 : m_blood.GetSmokerCode();
    data.treated = m_blood.GetTreatmentCode() == 3 ? 0 : m_blood.GetTreatmentCode();
    data.male = m_gender == 3 ? 0 : m_gender;
    int systolic = 120;
    // Set again after a failed read, so that the score does not depend on what that read left in
    // the variable.
    if (!InputText::ReadWholeNumber(m_blood.m_systolicText, systolic))
        systolic = 120;
    data.systolic = systolic;
    HeartRiskPercent(data, risk);
    return 1;
}

std::uint32_t CInputWndState::GetRiskFlags()
{
    // Copies the current answers into the members as well, which is why this getter is not const.
    m_smoker = m_blood.GetSmokerCode();
    m_treatment = m_blood.GetTreatmentCode();
    return RiskAnswerFlags(m_smoker, m_treatment);
}
