/*
 * Answers the entry pane interface from a borrowed person, a borrowed entry and a mode, and gives
 * fixed values for the risk questions. LoadRecord, AddEntry and AddRecord change that state; the
 * other calls mostly read it.
 */
#pragma once
// A stand-in for the data-entry pane: shows the loaded person and entry read-only and
// answers the view's calls. Calculate and Save tells the user it is not available yet.

#include "shell/EntryPaneLink.h"

#include <QWidget>

class CMessageSink;
class QLabel;

class CEntryPanePlaceholder : public QWidget, public CEntryPaneLink
{
    Q_OBJECT
public:
    static constexpr int kWidth = 300;

    CEntryPanePlaceholder(CMessageSink &sink, const QString &reportPath, QWidget *parent = nullptr);

    QWidget *Widget() override { return this; }
    void AddEntry() override;
    void AddRecord() override;
    int LoadRecord(CEntryItemData *entry, CPersonItemData *person) override;
    int CalculateAndSave() override;
    void FillReport(int standard) override;
    QString ReportPagePath() const override { return m_reportPath; }
    void LoadUnitSettings() override;
    void GetUnits(int &lengthUnit, int &weightUnit) const override;
    int IsReportAvailable() const override { return m_entry != nullptr; }
    int IsNewPersonMode() const override { return m_mode == 3; }
    QString GetFirstName() const override;
    QString GetLastName() const override;
    CPersonItemData *GetCurrentPerson() const override { return m_person; }
    int GetPersonId() const override;
    int GetEntryId() const override;
    QString GetHDLText() const override { return {}; }
    int IsHDLInMmol() const override { return 0; }
    int GetSmokerCode() const override { return 3; }
    int HasHypertension() override { return 0; }
    int IsAgeRiskFactor() override { return 0; }
    // Sets `risk` to 0 even though it returns 0, so the caller's variable is never left unset.
    int GetAnalyzerRisk(int &risk) override
    {
        risk = 0;
        return 0;
    }

private:
    void ShowText();

    CMessageSink &m_sink;
    QString m_reportPath;
    QLabel *m_text;
    // Neither object is owned or deleted here. Both must outlive their use by the pane, until
    // LoadRecord or AddRecord replaces them; AddEntry drops only the entry.
    CPersonItemData *m_person = nullptr;
    CEntryItemData *m_entry = nullptr;
    // 1 is a loaded entry, 2 a new entry for the loaded person, 3 a new person, which is also the
    // starting state.
    int m_mode = 3;
    int m_lengthUnit = 1;
    int m_weightUnit = 1;
};
