// The report road of the entry pane: one writer per showing of the report tab, filled from
// the current entry and the pane's fields, and written through the page.

#include "entry/InputWnd.h"

#include "entry/InputWndCommon.h"
#include "entry/ReportWHOObj.h"
#include "records/EntryItemData.h"

#include <memory>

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
    // The pane's calculator is itself a z-score source, and it outlives every report.
    CReportObj *report = NewReportObj(standard, m_calculator);
    report->SetTemplateFolder(m_programFolder + QStringLiteral("data/"));
    report->SetMessageSink(&m_sink);
    return report;
}
