#pragma once
// The "Search" dialog: first and last name to look for in the record list. After "Search"
// (accepted) the caller reads State(); both names may be empty.

#include "shell/SearchState.h"

#include <QDialog>

class QLineEdit;

class CSearchDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CSearchDlg(QWidget *parent = nullptr, const CSearchState &initial = CSearchState());

    const CSearchState &State() const { return m_state; }
    void StateToControls();
    void ControlsToState();

    void accept() override;

private:
    CSearchState m_state;
    QLineEdit *m_firstName;
    QLineEdit *m_lastName;
};
