#pragma once
// "Convert database": brings another database file into the open records database, a file of
// the previous layout converted, one of the current layout copied (see CConverterDlgState).
// It ends with IDOK after a completed conversion; the caller then refreshes its record list.

#include "exchange/ConverterDlgState.h"
#include "shell/ProgressWndThead.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QRadioButton;
class QPushButton;

class CConverterDlg : public QDialog
{
    Q_OBJECT
public:
    CConverterDlg(CHybridDatabase &database, CMessageSink &sink, QWidget *parent = nullptr);
    ~CConverterDlg() override;

    CConverterDlgState &State() { return m_state; }
    QLineEdit *SourceEdit() const { return m_edit; }
    QRadioButton *PreviousLayoutRadio() const { return m_previous; }
    QRadioButton *CurrentLayoutRadio() const { return m_current; }
    QPushButton *ConvertButton() const { return m_convert; }
    CProgressWndThead &ProgressThread() { return m_progressThread; }

    // Replaces the open-file dialog of "Browse..." (tests answer it); returns the chosen path
    // or an empty text.
    std::function<QString()> m_askOpenFile;

    void StateToControls();
    void ControlsToState();
    // Where the progress window stands: under the source edit, in screen coordinates.
    QRect ProgressRect() const;

public slots:
    void OnBrowse();
    void OnConvert();

protected:
    void done(int result) override;

private:
    CConverterDlgState m_state;
    CProgressWndThead m_progressThread;
    QLineEdit *m_edit = nullptr;
    QRadioButton *m_previous = nullptr;
    QRadioButton *m_current = nullptr;
    QPushButton *m_convert = nullptr;
};
