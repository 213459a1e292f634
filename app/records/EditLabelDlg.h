#pragma once
// "Edit Field Labels": renames the captions of the ten free contact fields.

#include "records/FieldLabelState.h"

#include <QDialog>

#include <array>

class QLineEdit;

class CEditLabelDlg : public QDialog
{
    Q_OBJECT
public:
    CEditLabelDlg(CHybridDatabase &database, CMessageSink &sink, QWidget *parent = nullptr);

    // Labels 1 to 10 to show; they become the opening labels.
    void SetLabels(const QStringList &labels);
    CFieldLabelState &State() { return m_state; }
    QLineEdit *Edit(int index) const { return m_edits[size_t(index)]; }

    void StateToControls();
    void ControlsToState();

public slots:
    void OnOK();

private:
    CFieldLabelState m_state;
    std::array<QLineEdit *, CFieldLabelState::LabelCount> m_edits{};
    bool m_filling = false;
};
