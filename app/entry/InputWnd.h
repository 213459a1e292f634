#pragma once
// The data-entry pane of the main view: one person and one dated entry, the growth, blood
// and motor-milestone sections, five chart comments and the contact button. The main view
// creates it once and drives it (AddEntry, AddRecord, LoadRecord, CalculateAndSave,
// FillReport). Everything it holds and checks lives in CInputWndState; this widget moves
// texts between the state and its controls.

#include "entry/InputWndState.h"

#include <QWidget>

class CEntryItemData;
class CHybridDatabase;
class CInput10YearsWnd;
class CInputCalculator;
class CInputCDC;
class CInputWHO;
class CMessageSink;
class CPersonItemData;
class CReportObj;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

class CInputWnd : public QWidget
{
    Q_OBJECT
public:
    // Toggle-button ids of the sections and the contact button.
    enum Button { ButtonGrowth = 1244, ButtonBlood = 1238, ButtonMilestones = 1242, ButtonContact = 1248 };

    // The database, the calculator facade (through its adapter), the message sink and the
    // program folder (ending in '/') live as long as the pane.
    CInputWnd(CHybridDatabase &database, CInputCalculator &calculator, CMessageSink &sink,
              const QString &programFolder, QWidget *parent = nullptr);
    ~CInputWnd() override;

    // The receiver of UWM_ENTRYSAVED and UWM_GENDERCOLOR (the main view); the parent
    // widget when none is set.
    void SetMainView(QObject *view) { m_mainView = view; }

    CInputWndState &State() { return m_state; }
    const CInputWndState &State() const { return m_state; }

    void AddEntry();
    void AddRecord();
    int LoadRecord(CEntryItemData *entry, CPersonItemData *person);
    // Returns 1 when the entry was saved (the view also learns it by UWM_ENTRYSAVED).
    int CalculateAndSave();

    // The report page of the current entry for growth standard 1-5, and its parts.
    void FillReport(int standard);
    void WriteReport(CReportObj *report);
    CReportObj *CreateReportObj(int standard);

    void LoadUnitSettings();
    void GetUnits(int &lengthUnit, int &weightUnit) const;
    int IsReportAvailable() const { return m_state.IsReportAvailable(); }
    QString GetHDLText() const;
    int HasHypertension();
    int IsAgeRiskFactor();
    int GetAnalyzerRisk(int &risk);
    int GetAgeInMonths(double &months);
    int GetAgeInYears(double &years);
    QString GetAgeText();
    int GetSectionMask() const { return m_state.GetSectionMask(); }
    void ApplySectionMask(int mask);
    void SetChartComment(int chartId, const QString &text) { m_state.SetChartComment(chartId, text); }
    int ExchangeChartComment(int chartId, bool save);
    void ToggleSection(int buttonId);
    void RefreshGenderColor();
    quint32 PaneColor() const { return m_paneColor; }

    // UpdateData(TRUE) and UpdateData(FALSE).
    void ControlsToState();
    void StateToControls();

    // Controls, for the view and the tests.
    QLineEdit *FirstNameEdit() const { return m_firstName; }
    QLineEdit *LastNameEdit() const { return m_lastName; }
    QLineEdit *IdentifierEdit() const { return m_identifier; }
    QLineEdit *BirthdayEdit() const { return m_birthday; }
    QLineEdit *TestDateEdit() const { return m_testDate; }
    QLineEdit *AgeEdit() const { return m_age; }
    QLineEdit *FatherEdit() const { return m_father; }
    QLineEdit *MotherEdit() const { return m_mother; }
    QLineEdit *GestationEdit() const { return m_gestation; }
    QLineEdit *CommentEdit() const { return m_comment; }
    QComboBox *GenderList() const { return m_genderList; }
    QComboBox *RaceList() const { return m_raceList; }
    QComboBox *AgeUnitList() const { return m_ageUnitList; }
    QComboBox *CommentChartList() const { return m_commentChartList; }
    QPushButton *ToggleButton(int buttonId) const;
    CInputCDC *GrowthSection() const { return m_growth; }
    CInput10YearsWnd *BloodSection() const { return m_blood; }
    CInputWHO *MilestoneSection() const { return m_milestones; }

protected:
    bool event(QEvent *event) override;

private:
    void OnContactInfo();
    void OnGenderChanged();
    void OnAgeUnitChanged();
    void OnCommentChartChanged();
    QObject *ColorReceiver() const;
    void LayoutSections();

    CHybridDatabase &m_database;
    CInputCalculator &m_calculator;
    CMessageSink &m_sink;
    QString m_programFolder;
    QObject *m_mainView = nullptr;
    CInputWndState m_state;
    quint32 m_paneColor = CInputWndState::kBlueColor;
    bool m_filling = false;

    QScrollArea *m_scroll = nullptr;
    QLineEdit *m_firstName = nullptr, *m_lastName = nullptr, *m_identifier = nullptr;
    QLineEdit *m_birthday = nullptr, *m_testDate = nullptr, *m_age = nullptr;
    QLineEdit *m_father = nullptr, *m_mother = nullptr, *m_gestation = nullptr, *m_comment = nullptr;
    QComboBox *m_genderList = nullptr, *m_raceList = nullptr, *m_ageUnitList = nullptr;
    QComboBox *m_commentChartList = nullptr;
    QPushButton *m_growthButton = nullptr, *m_bloodButton = nullptr, *m_milestoneButton = nullptr;
    QPushButton *m_contactButton = nullptr;
    CInputCDC *m_growth = nullptr;
    CInput10YearsWnd *m_blood = nullptr;
    CInputWHO *m_milestones = nullptr;
};
