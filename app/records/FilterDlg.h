#pragma once
// The "Filter Options" dialog: nine condition rows (first and last name, birthday, gender,
// test date and four rows with a choice of measure or percentile), the units of the values
// and the switch that turns the filter on or off. OK encodes the rows into the filter
// definition, applies the filter with a progress window and closes; when applying fails the
// user is told, the filter is left off and the dialog stays open. Cancel changes nothing.

#include "records/FilterDlgState.h"
#include "shell/ProgressWndThead.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class CFilterDlg : public QDialog
{
    Q_OBJECT
public:
    // The definition and result array are the record pane's (its filter result list);
    // the database, calculator and sink are the application's.
    CFilterDlg(CFilterDef *filterDef, CFilterResultArray *results, CHybridDatabase &db,
               CGeneralCalculateObj &calculator, CMessageSink &sink, QWidget *parent = nullptr);
    ~CFilterDlg() override;

    const CFilterDlgState &State() const { return m_state; }
    void StateToControls();
    void ControlsToState();

    void accept() override;

    // The controls, for the owner's tests.
    QCheckBox *SwitchBox() const { return m_switch; }
    QComboBox *OperatorCombo(int row) const { return m_operator[row]; }
    QComboBox *FieldCombo(int row) const { return m_field[row]; }
    QLineEdit *ValueEdit(int row) const { return m_edit[row]; }
    QDateEdit *DateEdit(int row) const { return m_date[row]; }
    QComboBox *AgeUnitCombo() const { return m_ageUnit; }
    QComboBox *LengthUnitCombo() const { return m_lengthUnit; }
    QComboBox *WeightUnitCombo() const { return m_weightUnit; }

private:
    void OnSwitchClicked();
    void EnableRows();
    QRect ProgressRect() const;

    CFilterDlgState m_state;
    CFilterDef *m_pFilterDef;
    CFilterResultArray *m_pResults;
    CHybridDatabase &m_db;
    CGeneralCalculateObj &m_calculator;
    CMessageSink &m_sink;
    CProgressWndThead m_progress;

    QComboBox *m_operator[CFilterDlgState::kRows] = {};
    QComboBox *m_field[CFilterDlgState::kRows] = {};
    QLineEdit *m_edit[CFilterDlgState::kRows] = {};
    QDateEdit *m_date[CFilterDlgState::kRows] = {};
    QComboBox *m_ageUnit = nullptr;
    QComboBox *m_lengthUnit = nullptr;
    QComboBox *m_weightUnit = nullptr;
    QCheckBox *m_switch = nullptr;
    QPushButton *m_ok = nullptr;
};
