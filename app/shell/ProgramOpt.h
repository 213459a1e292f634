#pragma once
// The "Program Options" dialog: length and weight units, z-scores and gender colours.
// OK stores the settings (`Units`, `OPT1`); Cancel stores nothing.

#include "shell/MessageSink.h"
#include "shell/ProgramOptState.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;

class CProgramOpt : public QDialog
{
    Q_OBJECT
public:
    // Reads the settings into the controls. `sink` shows the dialog's messages (boxes if null).
    explicit CProgramOpt(QWidget *parent = nullptr, CMessageSink *sink = nullptr);

    const CProgramOptState &State() const { return m_state; }

    void StateToControls();
    void ControlsToState();

    void accept() override;

protected:
    // "Help": the help program with its general topic.
    virtual void OnHelp();

private:
    CProgramOptState m_state;
    CQtMessageSink m_boxSink;
    CMessageSink *m_sink;
    QRadioButton *m_inch;
    QRadioButton *m_centimeter;
    QRadioButton *m_pound;
    QRadioButton *m_kilogram;
    QCheckBox *m_colorByGender;
    QCheckBox *m_showZScores;
};
