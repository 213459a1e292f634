// The report road of the entry pane: one writer per showing of the report tab, filled from
// the current entry and the pane's fields, and written through the page.

#include "entry/InputWnd.h"

#include "entry/InputWndCommon.h"
#include "entry/ReportWHOObj.h"
#include "entry/evaluation/ZScoreSource.h"
#include "records/EntryItemData.h"

#include <memory>

namespace {

// The writer's calculator: the pane's z-score queries and its percentile conversion (the
// facade's normal table, as every other percentile the program shows).
class CPaneZScoreSource : public CZScoreSource
{
public:
    explicit CPaneZScoreSource(CInputCalculator &calculator) : m_calculator(calculator) {}

    int GetWeightZcodeForAge(double &z, double weight, double months, int sex) override
    {
        return m_calculator.GetWeightZcodeForAge(z, weight, months, sex);
    }
    int GetHeightZcodeForAge(double &z, double height, double months, int sex) override
    {
        return m_calculator.GetHeightZcodeForAge(z, height, months, sex);
    }
    int GetHCZcodeForAge(double &z, double hc, double months, int sex) override
    {
        return m_calculator.GetHCZcodeForAge(z, hc, months, sex);
    }
    int GetBMIZcodeForAge(double &z, double bmi, double months, int sex) override
    {
        return m_calculator.GetBMIZcodeForAge(z, bmi, months, sex);
    }
    int GetWeightZcodeForHeight(double &z, double weight, double length, double months, int sex) override
    {
        return m_calculator.GetWeightZcodeForHeight(z, weight, length, months, sex);
    }
    double GetPercentileFromZ(double z) override { return m_calculator.GetPercentileFromZ(z); }

private:
    CInputCalculator &m_calculator;
};

// A writer that owns the calculator adapter it was made with.
template <class Writer>
class CPaneReport : public Writer
{
public:
    explicit CPaneReport(std::unique_ptr<CPaneZScoreSource> source)
        : Writer(*source), m_source(std::move(source))
    {
    }

private:
    std::unique_ptr<CPaneZScoreSource> m_source;
};

} // namespace

void CInputWnd::FillReport(int standard)
{
    CEntryItemData *entry = m_state.m_entry;
    if (!entry)
        return; // the previous page stays
    std::unique_ptr<CReportObj> report(CreateReportObj(standard));
    report->SetLabValues(entry->m_triglycerides, entry->m_hdl, entry->m_glucose, entry->m_totalCholesterol,
                         entry->m_systolic, entry->m_diastolic);
    report->SetGrowthValues(entry->m_weight, entry->m_height, entry->m_headCircumference, entry->m_waist);
    report->m_labUnitMask = entry->m_labUnitMask;
    report->m_results = &entry->m_results;
    report->m_lengthUnit = m_state.m_lengthUnit;
    report->m_weightUnit = m_state.m_weightUnit;
    report->m_showZ = m_state.m_showZ;
    WriteReport(report.get());
    // Save and Print of the report tab act only on a page written for this entry.
    if (report->IsWritten())
        m_state.m_results.flags |= RESULT_REPORT_AVAILABLE;
    else
        m_state.m_results.flags &= ~std::uint32_t(RESULT_REPORT_AVAILABLE);
}

void CInputWnd::WriteReport(CReportObj *report)
{
    if (!report)
        return;
    ControlsToState();
    CReportPersonFields fields;
    fields.gender = m_state.m_gender;
    fields.identifier = m_state.m_identifier;
    fields.ageText = GetAgeText();
    fields.lastName = m_state.m_lastName;
    fields.firstName = m_state.m_firstName;
    fields.birthday = m_state.m_birthday;
    fields.testDate = m_state.m_testDate;
    fields.race = m_state.m_race;
    fields.smoker = m_state.m_blood.GetSmokerCode();
    fields.treatment = m_state.m_blood.GetTreatmentCode();
    double months = 0;
    if (!GetAgeInMonths(months))
        months = 0;
    fields.months = months;
    WriteReportPage(*report, fields);
}

CReportObj *CInputWnd::CreateReportObj(int standard)
{
    auto source = std::make_unique<CPaneZScoreSource>(m_calculator);
    CReportObj *report = (standard == 2 || standard == 3)
                             ? static_cast<CReportObj *>(new CPaneReport<CReportWHOObj>(std::move(source)))
                             : new CPaneReport<CReportCDCObj>(std::move(source));
    report->m_standard = standard;
    report->SetTemplateFolder(m_programFolder + QStringLiteral("data/"));
    report->SetMessageSink(&m_sink);
    return report;
}
