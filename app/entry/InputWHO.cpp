/*
 * Shows six milestone ages in months as labelled edits over a state object that the widget does
 * not own. One index ties together the label, the edit and the state's text, so the labels must
 * stay in the order the state uses for its names and columns. Typing stays in the edits until
 * ControlsToState copies it, and checking is left to the state.
 */
#include "entry/InputWHO.h"

#include "shell/SharedRoutines.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

CInputWHO::CInputWHO(CInputWHOState &state, QWidget *parent) : QWidget(parent), m_state(state)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    const char *labels[CInputWHOState::kCount] = {"Sitting without su&pport:", "Sta&nding with assistance:",
                                                  "Hands/&knees crawling:",    "Walkin&g with assistance:",
                                                  "&Standing alone:",          "Walking al&one:"};
    for (int i = 0; i < CInputWHOState::kCount; ++i) {
        auto *label = new QLabel(QString::fromLatin1(labels[i]), this);
        m_edits[size_t(i)] = new QLineEdit(this);
        label->setBuddy(m_edits[size_t(i)]);
        grid->addWidget(label, i, 0);
        grid->addWidget(m_edits[size_t(i)], i, 1);
        grid->addWidget(new QLabel(QStringLiteral("months"), this), i, 2);
    }
    setAutoFillBackground(true);
    SetPaneColor(0xF3D8CF);
    StateToControls();
}

QString CInputWHO::GetText(int index) const
{
    return (index >= 0 && index < CInputWHOState::kCount) ? m_edits[size_t(index)]->text() : QString();
}

void CInputWHO::SetText(int index, const QString &text)
{
    // An index outside 0..5 is ignored, which guards both arrays below.
    if (index < 0 || index >= CInputWHOState::kCount)
        return;
    // Writes state and edit together, so a later copy in either direction keeps the new text.
    m_state.m_texts[size_t(index)] = text;
    m_edits[size_t(index)]->setText(text);
}

void CInputWHO::SetPaneColor(quint32 colorRef)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(ColorRefRed(colorRef), ColorRefGreen(colorRef), ColorRefBlue(colorRef)));
    setPalette(p);
}

void CInputWHO::StateToControls()
{
    // Replaces whatever is in the edits, including typing not yet copied to the state.
    for (int i = 0; i < CInputWHOState::kCount; ++i)
        m_edits[size_t(i)]->setText(m_state.m_texts[size_t(i)]);
}

void CInputWHO::ControlsToState()
{
    for (int i = 0; i < CInputWHOState::kCount; ++i)
        m_state.m_texts[size_t(i)] = m_edits[size_t(i)]->text();
}
