/*
 * Adapts the entry pane to the CEntryPaneLink interface the main view works with. Commands and
 * most queries pass straight to the pane, which keeps the working data; the rest are read from its
 * state object or its name fields, so the answers reflect the pane at the moment of the call. The
 * link itself holds only the calculator adapter and the pane pointer.
 */
#include "shell/frame/InputWndLink.h"

#include "entry/InputWnd.h"
#include "entry/ReportObj.h"

#include <QLineEdit>

// The pane is given the m_calculator member, not the constructor argument, so the adapter must be
// built first; the declaration order in the class ensures that.
CInputWndLink::CInputWndLink(CHybridDatabase &database, CGeneralCalculateObj &calculator, CMessageSink &sink,
                             const QString &programFolder, QWidget *view)
    : m_calculator(calculator), m_pane(new CInputWnd(database, m_calculator, sink, programFolder, view))
{
    m_pane->SetMainView(view);
}

// The pane is not deleted here, since its parent widget does that.
CInputWndLink::~CInputWndLink() = default;

QWidget *CInputWndLink::Widget() { return m_pane; }
void CInputWndLink::AddEntry() { m_pane->AddEntry(); }
void CInputWndLink::AddRecord() { m_pane->AddRecord(); }
int CInputWndLink::LoadRecord(CEntryItemData *entry, CPersonItemData *person) { return m_pane->LoadRecord(entry, person); }
int CInputWndLink::CalculateAndSave() { return m_pane->CalculateAndSave(); }
void CInputWndLink::FillReport(int standard) { m_pane->FillReport(standard); }
QString CInputWndLink::ReportPagePath() const { return CReportObj::DefaultPagePath(); }
void CInputWndLink::LoadUnitSettings() { m_pane->LoadUnitSettings(); }
void CInputWndLink::GetUnits(int &lengthUnit, int &weightUnit) const { m_pane->GetUnits(lengthUnit, weightUnit); }
int CInputWndLink::IsReportAvailable() const { return m_pane->IsReportAvailable(); }
int CInputWndLink::IsNewPersonMode() const { return m_pane->State().m_mode == CInputWndState::ModeNewPerson; }
QString CInputWndLink::GetFirstName() const { return m_pane->FirstNameEdit()->text(); }
QString CInputWndLink::GetLastName() const { return m_pane->LastNameEdit()->text(); }
int CInputWndLink::GetPersonId() const { return m_pane->State().m_personId; }
int CInputWndLink::GetEntryId() const { return m_pane->State().m_entryId; }
CPersonItemData *CInputWndLink::GetCurrentPerson() const { return m_pane->State().m_person; }
QString CInputWndLink::GetHDLText() const { return m_pane->GetHDLText(); }
// Tests one bit of the lab unit mask: a mask of 6 gives 1, a mask of 3 gives 0.
int CInputWndLink::IsHDLInMmol() const { return (m_pane->State().m_blood.GetLabUnitMask() & 4) ? 1 : 0; }
int CInputWndLink::GetSmokerCode() const { return m_pane->State().m_blood.GetSmokerCode(); }
int CInputWndLink::HasHypertension() { return m_pane->HasHypertension(); }
int CInputWndLink::IsAgeRiskFactor() { return m_pane->IsAgeRiskFactor(); }
int CInputWndLink::GetAnalyzerRisk(int &risk) { return m_pane->GetAnalyzerRisk(risk); }
