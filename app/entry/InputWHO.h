#pragma once
// The motor-milestone section of the entry pane: the six ages in months over a
// CInputWHOState (owned by the pane's state).

#include "entry/InputWHOState.h"

#include <QWidget>

#include <array>

class QLineEdit;

class CInputWHO : public QWidget
{
    Q_OBJECT
public:
    explicit CInputWHO(CInputWHOState &state, QWidget *parent = nullptr);

    CInputWHOState &State() { return m_state; }
    QLineEdit *Edit(int index) const { return m_edits[size_t(index)]; }
    QString GetText(int index) const;
    void SetText(int index, const QString &text);
    void SetPaneColor(quint32 colorRef);

    void StateToControls();
    void ControlsToState();

private:
    CInputWHOState &m_state;
    std::array<QLineEdit *, CInputWHOState::kCount> m_edits{};
};
