#pragma once
// The blood and lipid section of the entry pane: pressures, lipids and glucose with their
// unit lists, the smoker and treatment lists, over a CInput10YearsWndState (owned by the
// pane's state). The unit choices are read from the BDUNIT setting at construction and
// written back at destruction.

#include "entry/Input10YearsWndState.h"

#include <QWidget>

#include <array>

class CMessageSink;
class QComboBox;
class QLineEdit;

class CInput10YearsWnd : public QWidget
{
    Q_OBJECT
public:
    enum Field { Systolic, Diastolic, Triglycerides, Cholesterol, HDL, Glucose, FieldCount };

    CInput10YearsWnd(CInput10YearsWndState &state, CMessageSink &sink, QWidget *parent = nullptr);
    ~CInput10YearsWnd() override;

    CInput10YearsWndState &State() { return m_state; }
    QLineEdit *Edit(int field) const { return m_edits[size_t(field)]; }
    // The unit list of Triglycerides, Cholesterol, HDL or Glucose.
    QComboBox *UnitList(int field) const;
    QComboBox *SmokerList() const { return m_smoker; }
    QComboBox *TreatmentList() const { return m_treatment; }

    QString GetText(int field) const;
    void SetText(int field, const QString &text);
    int GetLabUnitMask() const { return m_state.GetLabUnitMask(); }
    void SetLabUnitMask(int mask);
    int GetSmokerCode() const { return m_state.GetSmokerCode(); }
    int GetTreatmentCode() const { return m_state.GetTreatmentCode(); }
    void SetSmokerCode(int code);
    void SetTreatmentCode(int code);
    void SetPaneColor(quint32 colorRef);

    void StateToControls();
    void ControlsToState();

private:
    static int BitOf(int field);
    QString *Text(int field);
    void OnUnitChanged(int field);
    void OnPressureEdited(int field);

    CInput10YearsWndState &m_state;
    CMessageSink &m_sink;
    std::array<QLineEdit *, FieldCount> m_edits{};
    std::array<QComboBox *, 4> m_units{};
    QComboBox *m_smoker = nullptr;
    QComboBox *m_treatment = nullptr;
    bool m_filling = false;
};
