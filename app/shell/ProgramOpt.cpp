/*
 * Builds the options dialog in code and moves values between its controls and a CProgramOptState.
 * The constructor creates the controls, loads the state and shows it; OK reads the controls back,
 * stores the state and closes. Cancel goes straight to reject, leaving both the state and the
 * settings untouched.
 */
#include "shell/ProgramOpt.h"

#include "shell/SharedRoutines.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Puts two radio buttons in a titled box with a button group of their own, so that choosing a
// length unit never clears the weight unit. The layout moves the buttons from the dialog to the
// box as their parent.
QGroupBox *UnitGroup(const QString &title, QRadioButton *first, QRadioButton *second, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(first);
    layout->addWidget(second);
    auto *buttons = new QButtonGroup(group);
    buttons->addButton(first);
    buttons->addButton(second);
    return group;
}
} // namespace

// Without a sink the dialog uses its own m_boxSink, which lives as long as it does. A sink passed
// in is not owned and must outlive the dialog.
CProgramOpt::CProgramOpt(QWidget *parent, CMessageSink *sink)
    : QDialog(parent), m_sink(sink ? sink : &m_boxSink)
{
    setWindowTitle(QStringLiteral("Program Options"));
    m_inch = new QRadioButton(QStringLiteral("Inch"), this);
    m_centimeter = new QRadioButton(QStringLiteral("Centimeter"), this);
    m_pound = new QRadioButton(QStringLiteral("Pound"), this);
    m_kilogram = new QRadioButton(QStringLiteral("Kilogram"), this);
    m_inch->setObjectName(QStringLiteral("inch"));
    m_centimeter->setObjectName(QStringLiteral("centimeter"));
    m_pound->setObjectName(QStringLiteral("pound"));
    m_kilogram->setObjectName(QStringLiteral("kilogram"));
    m_colorByGender = new QCheckBox(QStringLiteral("Change background color based on gender"), this);
    m_colorByGender->setObjectName(QStringLiteral("colorByGender"));
    m_showZScores = new QCheckBox(QStringLiteral("Show z scores"), this);
    m_showZScores->setObjectName(QStringLiteral("showZScores"));

    auto *help = new QPushButton(QStringLiteral("Help"), this);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    // Makes Enter act as OK.
    ok->setDefault(true);
    connect(help, &QPushButton::clicked, this, &CProgramOpt::OnHelp);
    connect(ok, &QPushButton::clicked, this, &CProgramOpt::accept);
    connect(cancel, &QPushButton::clicked, this, &CProgramOpt::reject);

    auto *units = new QHBoxLayout;
    units->addWidget(UnitGroup(QStringLiteral("Length unit"), m_inch, m_centimeter, this));
    units->addWidget(UnitGroup(QStringLiteral("Weight unit"), m_pound, m_kilogram, this));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(units);
    layout->addWidget(m_colorByGender);
    layout->addWidget(m_showZScores);
    layout->addLayout(buttons);

    // This must follow the creation of the controls, which StateToControls dereferences. Settings
    // that do not exist leave the defaults: inch, pound and both boxes ticked.
    m_state.Load();
    StateToControls();
}

// Checking one button of a pair clears the other, so one call per unit is enough. A unit value
// other than 1 selects the second button: a stored length unit of 2 shows as centimeter, and OK
// then writes it back as 0.
void CProgramOpt::StateToControls()
{
    (m_state.m_nLengthUnit == 1 ? m_inch : m_centimeter)->setChecked(true);
    (m_state.m_nWeightUnit == 1 ? m_pound : m_kilogram)->setChecked(true);
    m_colorByGender->setChecked(m_state.m_bColorByGender != 0);
    m_showZScores->setChecked(m_state.m_bShowZScores != 0);
}

// Reading the first button of each pair is enough, since the other is its opposite.
void CProgramOpt::ControlsToState()
{
    m_state.m_nLengthUnit = m_inch->isChecked() ? 1 : 0;
    m_state.m_nWeightUnit = m_pound->isChecked() ? 1 : 0;
    m_state.m_bColorByGender = m_colorByGender->isChecked() ? 1 : 0;
    m_state.m_bShowZScores = m_showZScores->isChecked() ? 1 : 0;
}

void CProgramOpt::accept()
{
    ControlsToState();
    // A failed store is reported but does not keep the dialog open; State() still gives the values
    // just chosen.
    if (!m_state.Store())
        m_sink->MessageBox(QStringLiteral("The options could not be saved."), MB_OK | MB_ICONERROR);
    QDialog::accept();
}

void CProgramOpt::OnHelp()
{
    StartHelp(QStringLiteral("-2"), *m_sink);
}
