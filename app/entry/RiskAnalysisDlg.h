#pragma once
// "Find out risk of having a heart attack": the ATP III risk factors as a check list, the
// ten-year risk score and, on Calculate, the factor count and the risk category. The caller
// sets the risk score and the factor mask in State() and runs the dialog modally.

#include "entry/RiskAnalysisState.h"

#include <QDialog>

class QLineEdit;
class QTreeWidget;

class CRiskAnalysisDlg : public QDialog
{
    // No Q_OBJECT: plain function-pointer connections need no meta-object here.
public:
    enum { IDD = 146, IDC_LIST = 1082, IDC_SCORE = 1083, IDC_CATEGORY = 1084, IDC_COUNT = 1085,
           IDC_CALCULATE = 1086, IDC_HELP = 1073 };

    // `programFolder` holds the help program (empty: the running program's folder).
    explicit CRiskAnalysisDlg(QWidget *parent = nullptr, const QString &programFolder = QString());
    ~CRiskAnalysisDlg() override;

    CRiskAnalysisState &State() { return m_state; }

    QTreeWidget *FactorList() const { return m_list; }
    QLineEdit *ScoreEdit() const { return m_score; }
    QLineEdit *CategoryEdit() const { return m_category; }
    QLineEdit *CountEdit() const { return m_count; }

    void StateToControls();
    void ControlsToState();

public:
    void OnCalculate();
    // Starts the help program on the analyser's topic; returns false when it cannot start
    // (nothing is shown then).
    bool OnHelp();

protected:
    void showEvent(QShowEvent *event) override;

private:
    CRiskAnalysisState m_state;
    QString m_programFolder;
    bool m_opened = false;
    QTreeWidget *m_list;
    QLineEdit *m_score;
    QLineEdit *m_category;
    QLineEdit *m_count;
};
