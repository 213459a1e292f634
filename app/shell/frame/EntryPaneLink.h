#pragma once
// What the main view asks of its data-entry pane, in the entry pane's own terms. The view
// holds the pane through this link, so the pane can be replaced by a stand-in in tests and
// while parts of it are still missing.

#include <QString>

class CEntryItemData;
class CPersonItemData;
class QWidget;

class CEntryPaneLink
{
public:
    virtual ~CEntryPaneLink() = default;
    virtual QWidget *Widget() = 0;
    virtual void AddEntry() = 0;
    virtual void AddRecord() = 0;
    // 1 when the entry was loaded into the pane.
    virtual int LoadRecord(CEntryItemData *entry, CPersonItemData *person) = 0;
    virtual int CalculateAndSave() = 0;
    // Writes the report page of the loaded entry for `standard` to ReportPagePath().
    virtual void FillReport(int standard) = 0;
    virtual QString ReportPagePath() const = 0;
    virtual void LoadUnitSettings() = 0;
    virtual void GetUnits(int &lengthUnit, int &weightUnit) const = 0;
    virtual int IsReportAvailable() const = 0;
    virtual int IsNewPersonMode() const = 0;
    virtual QString GetFirstName() const = 0;
    virtual QString GetLastName() const = 0;
    // Ids of the person and entry the pane holds (-1 when new).
    virtual int GetPersonId() const = 0;
    virtual int GetEntryId() const = 0;
    // The person item the pane shows (null for a new person).
    virtual CPersonItemData *GetCurrentPerson() const = 0;
    // For the risk analysis dialog.
    virtual QString GetHDLText() const = 0;
    virtual int IsHDLInMmol() const = 0;
    virtual int GetSmokerCode() const = 0;
    virtual int HasHypertension() = 0;
    virtual int IsAgeRiskFactor() = 0;
    virtual int GetAnalyzerRisk(int &risk) = 0;
};
