#pragma once
// The "Connect to a database" dialog: a thin widget over CLoginDlgState. OK checks the
// choice (refusals shown through the sink, the dialog stays open); the caller stores the
// state when the dialog has closed (CLoginDlgState::Store).

#include "shell/frame/LoginDlgState.h"
#include "shell/MessageSink.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CLoginDlg : public QDialog
{
    Q_OBJECT
public:
    // `state` is the caller's, preset (m_nAccessChosen) and loaded; the dialog edits it.
    CLoginDlg(CLoginDlgState &state, QWidget *parent = nullptr, CMessageSink *sink = nullptr);

    void StateToControls();
    void ControlsToState();
    // Enables the controls of the current choice.
    void UpdateControls();

    // Chooses the database file for "Browse..."; replaceable for tests. Returns the chosen
    // path or an empty text.
    std::function<QString(QWidget *parent, const QString &start)> m_browse;

    void accept() override;

    QRadioButton *m_fileRadio;
    QRadioButton *m_odbcRadio;
    QGroupBox *m_fileGroup;
    QLineEdit *m_fileEdit;
    QPushButton *m_browseButton;
    QGroupBox *m_odbcGroup;
    QLineEdit *m_loginEdit;
    QLineEdit *m_passwordEdit;
    QLineEdit *m_dataSourceEdit;
    QCheckBox *m_reconnect;

private:
    void OnBrowse();

    CLoginDlgState &m_state;
    CQtMessageSink m_boxSink;
    CMessageSink *m_sink;
};
