/*
 * Declares the bridge between the main view and the concrete entry pane. Callers use the
 * CEntryPaneLink overrides for commands and queries, while Pane() opens the way to the pane's own
 * interface. The object owns the calculator adapter but not the pane.
 */
#pragma once
// The main view's link to the real data-entry pane CInputWnd, with the calculator adapter
// the pane computes through.

#include "GeneralCalculateObj.h"
#include "entry/InputWndCommon.h"
#include "records/EntryItemData.h"
#include "shell/frame/EntryPaneLink.h"

#include <memory>

class CHybridDatabase;
class CInputWnd;
class CMessageSink;

class CInputWndLink : public CEntryPaneLink
{
public:
    CInputWndLink(CHybridDatabase &database, CGeneralCalculateObj &calculator, CMessageSink &sink,
                  const QString &programFolder, QWidget *view);
    ~CInputWndLink() override;

    CInputWnd *Pane() const { return m_pane; }

    QWidget *Widget() override;
    void AddEntry() override;
    void AddRecord() override;
    int LoadRecord(CEntryItemData *entry, CPersonItemData *person) override;
    int CalculateAndSave() override;
    void FillReport(int standard) override;
    QString ReportPagePath() const override;
    void LoadUnitSettings() override;
    void GetUnits(int &lengthUnit, int &weightUnit) const override;
    int IsReportAvailable() const override;
    int IsNewPersonMode() const override;
    QString GetFirstName() const override;
    QString GetLastName() const override;
    int GetPersonId() const override;
    int GetEntryId() const override;
    CPersonItemData *GetCurrentPerson() const override;
    QString GetHDLText() const override;
    int IsHDLInMmol() const override;
    int GetSmokerCode() const override;
    int HasHypertension() override;
    int IsAgeRiskFactor() override;
    int GetAnalyzerRisk(int &risk) override;

private:
    // Must stay declared before m_pane: members are initialised in declaration order, and the
    // pane's constructor receives this adapter.
    CInputCalculatorAdapter<CGeneralCalculateObj> m_calculator;
    // Deleted by its Qt parent, so this pointer must not be used once the view has destroyed its
    // children.
    CInputWnd *m_pane; // a child of the view
};
