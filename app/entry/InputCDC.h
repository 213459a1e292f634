#pragma once
// The growth-data section of the entry pane: seven measurement edits over a
// CInputCDCState (owned by the pane's state), relabelled when the units change.

#include "entry/InputCDCState.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;

class CInputCDC : public QWidget
{
    Q_OBJECT
public:
    enum Field { Height, Weight, Head, Waist, Arm, Subscapular, Triceps, FieldCount };

    explicit CInputCDC(CInputCDCState &state, QWidget *parent = nullptr);

    CInputCDCState &State() { return m_state; }
    QLineEdit *Edit(int field) const { return m_edits[size_t(field)]; }
    QLabel *Label(int field) const { return m_labels[size_t(field)]; }

    QString GetText(int field) const;
    void SetText(int field, const QString &text);

    // Converts the typed values and relabels (1 inch / pound).
    void SetUnits(int lengthUnit, int weightUnit);
    void SetPaneColor(quint32 colorRef);

    void StateToControls();
    void ControlsToState();

private:
    QString *Text(int field);

    CInputCDCState &m_state;
    std::array<QLineEdit *, FieldCount> m_edits{};
    std::array<QLabel *, FieldCount> m_labels{};
};
