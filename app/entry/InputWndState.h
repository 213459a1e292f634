#pragma once
// State of the entry pane: one person and one dated entry as typed, the five chart
// comments, the three sections, the age logic, and "Calculate and Save", which checks
// everything, scores it and writes the person, the entry, the milestones and the comments
// in one transaction. No widget here: the pane CInputWnd moves texts between this and its
// controls.

#include "entry/Input10YearsWndState.h"
#include "entry/InputCDCState.h"
#include "entry/InputWHOState.h"
#include "entry/evaluation/Resultdata.h"
#include "records/ItemData.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class CEntryItemData;
class CHybridDatabase;
class CInputCalculator;
class CMessageSink;
class CPersonItemData;
class QObject;

class CInputWndState
{
public:
    enum Mode { ModeUpdate = 1, ModeAddEntry = 2, ModeNewPerson = 3 };
    enum AgeUnit { AgeDays = 1, AgeMonths = 2, AgeYears = 3 };
    enum SectionBit { SectionGrowth = 0x100, SectionMilestones = 0x200, SectionBlood = 0x800 };
    static constexpr int kCommentCount = 5;
    static constexpr double kDaysPerMonth = 30.4375;
    static constexpr double kDaysPerYear = 365.25;
    static constexpr std::uint32_t kBlueColor = 0xF3D8CF; // COLORREF
    static constexpr std::uint32_t kPinkColor = 0xCFD8F3;

    CInputWndState();

    // --- modes ---
    void AddEntry();
    void AddRecord();
    // Shows the entry of the person (milestones read from `db`); 0 when both are shown already.
    int LoadRecord(CEntryItemData *entry, CPersonItemData *person, CHybridDatabase &db);
    void LoadPersonFields();

    // Checks, scores and saves; then sends UWM_ENTRYSAVED to `mainView` (wParam the entry
    // item, lParam the person item, either may be null). Returns 1 when saved, 0 after a
    // message. Nothing is written, and nothing in memory changes, unless every check passed
    // and every statement succeeded.
    int CalculateAndSave(CHybridDatabase &db, CInputCalculator &calculator, CMessageSink &sink, QObject *mainView);

    // --- age ---
    int GetAgeInMonths(double &months) const;
    int GetAgeInYears(double &years) const;
    QString GetAgeText() const;
    // The age text after a change of the age unit.
    void ChangeAgeUnit(int newUnit);

    // --- chart comments (chart id 1..5) ---
    void SetChartComment(int chartId, const QString &text);
    QString GetChartComment(int chartId) const;
    // Save: the comment text becomes that chart's comment; load: the reverse.
    int ExchangeChartComment(int chartId, bool save);
    // The comment-chart selection changed to `chartId`.
    void SelectCommentChart(int chartId);
    void ClearChartComments();

    // --- sections ---
    int GetSectionMask() const;
    bool IsSectionVisible(int bit) const { return (m_visibleSections & bit) != 0; }
    void SetSectionVisible(int bit, bool visible);

    // --- colour ---
    // The pane colour for the gender and the colouring option, and the lParam of
    // UWM_GENDERCOLOR.
    std::uint32_t GenderColor() const;
    int GenderColorParam() const { return m_colorByGender ? m_gender : 1; }

    // --- risk analyzer inputs ---
    int HasHypertension() const;
    int IsAgeRiskFactor() const;
    int GetAnalyzerRisk(int &risk) const;
    int IsReportAvailable() const { return (m_results.flags & RESULT_REPORT_AVAILABLE) ? 1 : 0; }
    std::uint32_t GetRiskFlags();

    // --- stored-value texts ---
    QString FormatWeightText(double kg) const;
    QString FormatLengthText(double cm) const;

    // Units (1 inch / pound) for the pane and the growth section.
    void SetUnits(int lengthUnit, int weightUnit);

    // Texts as typed.
    QString m_age, m_birthday, m_firstName, m_identifier, m_testDate, m_lastName, m_notes;
    QString m_fatherStature, m_motherStature, m_gestationalAge;
    QString m_comment;
    QString m_race = QStringLiteral("Caucasian");

    int m_gender = 1;  // 0 female, 1 male, 3 unknown
    int m_mode = ModeNewPerson;
    CEntryItemData *m_entry = nullptr;   // not owned
    CPersonItemData *m_person = nullptr; // not owned
    int m_personId = -1;
    int m_entryId = -1;
    int m_smoker = 3;
    int m_treatment = 3;
    _TAGResultdata m_results;
    std::array<_TAGChartComment, kCommentCount> m_chartComments;
    int m_lengthUnit = 1;
    int m_weightUnit = 1;
    int m_ageUnit = AgeYears;
    int m_showZ = 1;
    int m_colorByGender = 1;
    int m_storedAgeDays = 0;
    int m_ageTyped = 1;
    int m_commentChart = 1;
    QDate m_savedTestDate; // the test date of the last save

    CInputCDCState m_cdc;
    CInput10YearsWndState m_blood;
    CInputWHOState m_who;

private:
    int ValidateDatesAndAge(CMessageSink &sink) const;
    int ValidateParentsAndGestation(CMessageSink &sink) const;
    // The age text's value in days by the age unit; false when there is none.
    bool TypedAgeDays(double &days) const;
    // Tells the user, once per file, about a reference table the scores could not use.
    void TellTableError(CInputCalculator &calculator, CMessageSink &sink);
    int m_visibleSections = SectionGrowth;
    QStringList m_toldTables;
};
