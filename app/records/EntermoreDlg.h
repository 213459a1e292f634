#pragma once
// "Enter Contact Information and  Other Data": shows and saves a person's contact row and
// the ten free fields under their stored captions; "Edit Label..." renames the captions.

#include "records/ContactInfoState.h"

#include <QDialog>

#include <array>

class CHybridDatabase;
class CMessageSink;
class QLabel;
class QLineEdit;

class CEntermoreDlg : public QDialog
{
    Q_OBJECT
public:
    CEntermoreDlg(CHybridDatabase &database, CMessageSink &sink, QWidget *parent = nullptr);

    // The person shown and saved; set before the dialog opens.
    void SetPersonId(int personId) { m_state.m_personId = personId; }
    CContactInfoState &State() { return m_state; }

    // Control id of each field's edit.
    static int EditId(int field);
    QLineEdit *Edit(int field) const { return m_edits[size_t(field)]; }
    QLabel *FieldLabel(int index) const { return m_labels[size_t(index)]; }

    // Opening: stored captions, then the person's row.
    void Initialise();
    void StateToControls();
    void ControlsToState();

public slots:
    void OnSave();
    void OnEditLabel();

protected:
    void showEvent(QShowEvent *event) override;

private:
    CHybridDatabase &m_database;
    CMessageSink &m_sink;
    CContactInfoState m_state;
    std::array<QLineEdit *, CContactInfoState::FieldCount> m_edits{};
    std::array<QLabel *, 10> m_labels{};
    bool m_initialised = false;
    bool m_filling = false;
};
