/*
 * Shows seven growth measurements as labelled edits over a state object that the widget refers to
 * but does not own. Texts travel both ways through StateToControls and ControlsToState, which walk
 * the fields in enum order. The state does the unit conversion and supplies the labels that depend
 * on units, so this class holds no unit of its own.
 */
#include "entry/InputCDC.h"

#include "shell/SharedRoutines.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

CInputCDC::CInputCDC(CInputCDCState &state, QWidget *parent) : QWidget(parent), m_state(state)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    // The first four labels stay blank here because their wording depends on the units;
    // StateToControls fills them in.
    const QString fixedLabels[FieldCount] = {QString(),
                                             QString(),
                                             QString(),
                                             QString(),
                                             QStringLiteral("Ar&m circumference (cm):"),
                                             QStringLiteral("S&ubscapular skinfold (mm):"),
                                             QStringLiteral("&Triceps skinfold (mm) :")};
    for (int f = 0; f < FieldCount; ++f) {
        m_labels[size_t(f)] = new QLabel(fixedLabels[f], this);
        m_edits[size_t(f)] = new QLineEdit(this);
        // The buddy makes the label's & shortcut move the focus to this edit.
        m_labels[size_t(f)]->setBuddy(m_edits[size_t(f)]);
        grid->addWidget(m_labels[size_t(f)], f, 0);
        grid->addWidget(m_edits[size_t(f)], f, 1);
    }
    setAutoFillBackground(true);
    SetPaneColor(0xF3D8CF);
    StateToControls();
}

QString *CInputCDC::Text(int field)
{
    switch (field) {
    case Height: return &m_state.m_height;
    case Weight: return &m_state.m_weight;
    case Head: return &m_state.m_head;
    case Waist: return &m_state.m_waist;
    case Arm: return &m_state.m_arm;
    case Subscapular: return &m_state.m_subscapular;
    case Triceps: return &m_state.m_triceps;
    default: return nullptr;
    }
}

QString CInputCDC::GetText(int field) const
{
    return (field >= 0 && field < FieldCount) ? m_edits[size_t(field)]->text() : QString();
}

void CInputCDC::SetText(int field, const QString &text)
{
    if (QString *t = Text(field)) {
        *t = text;
        m_edits[size_t(field)]->setText(text);
    }
}

void CInputCDC::SetUnits(int lengthUnit, int weightUnit)
{
    // The order matters: the typing is pulled in while the old units still hold, the state
    // converts it, and the refill shows the new numbers and labels. Without the first step the
    // refill would overwrite unsaved typing with older text.
    ControlsToState();
    m_state.SetUnits(lengthUnit, weightUnit);
    StateToControls();
}

void CInputCDC::SetPaneColor(quint32 colorRef)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(ColorRefRed(colorRef), ColorRefGreen(colorRef), ColorRefBlue(colorRef)));
    setPalette(p);
}

void CInputCDC::StateToControls()
{
    // Refills texts and labels together, so a number is not left beside the label of another unit.
    for (int f = 0; f < FieldCount; ++f)
        m_edits[size_t(f)]->setText(*Text(f));
    m_labels[Height]->setText(m_state.HeightLabel());
    m_labels[Weight]->setText(m_state.WeightLabel());
    m_labels[Head]->setText(m_state.HeadLabel());
    m_labels[Waist]->setText(m_state.WaistLabel());
}

void CInputCDC::ControlsToState()
{
    for (int f = 0; f < FieldCount; ++f)
        *Text(f) = m_edits[size_t(f)]->text();
}
