#pragma once
// The "Z score to percentile" converter dialog; it returns nothing to its caller.

#include "shell/MessageSink.h"
#include "shell/ZcodeToPercentileState.h"

#include <QDialog>

class QLineEdit;

class CZcodeToPercentileDlg : public QDialog
{
    Q_OBJECT
public:
    // `percentileFromZ` is the calculator's conversion (GetPercentileFromZ).
    explicit CZcodeToPercentileDlg(CZcodeToPercentileState::PercentileFromZ percentileFromZ,
                                   QWidget *parent = nullptr, CMessageSink *sink = nullptr);
    // Through the normal table of the program's calculator (which outlives the dialog).
    explicit CZcodeToPercentileDlg(const CZPCalculatorBase &calculator, QWidget *parent = nullptr,
                                   CMessageSink *sink = nullptr);

    const CZcodeToPercentileState &State() const { return m_state; }
    void StateToControls();

public slots:
    void OnCalculate();

protected:
    virtual void OnHelp();

private:
    void Build();

    CZcodeToPercentileState m_state;
    CQtMessageSink m_boxSink;
    CMessageSink *m_sink;
    QLineEdit *m_zScore;
    QLineEdit *m_percentile;
};
