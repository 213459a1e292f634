#pragma once
// The modal "Export data" dialog: the target workbook, the check list of the 52 export
// columns, the rows (the record list's filter or all records), the growth standard and the
// target units, and the Export button that runs the export with a progress window. The
// values and the work live in CExportDlgState; this widget only moves them to and from its
// controls. The dialog stays open after an export until the user closes it.

#include "exchange/ExportDlgState.h"
#include "shell/ProgressWndThead.h"

#include <QDialog>

#include <array>
#include <functional>

class CGeneralCalculateObj;
class CHybridDatabase;
class CMessageSink;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class CExportDlg : public QDialog
{
    Q_OBJECT
public:
    // `db` is the records database, `calculator` the application's calculator facade;
    // messages go to `sink`.
    CExportDlg(CHybridDatabase &db, CGeneralCalculateObj &calculator, CMessageSink &sink, QWidget *parent = nullptr);
    ~CExportDlg() override;

    CExportDlgState &State() { return m_state; }
    // The view that answers the filter messages.
    void SetOwnerView(QObject *view) { m_state.m_pOwnerView = view; }

    // The column names, the check list and the lists; runs once, when the dialog is first
    // shown (tests call it themselves).
    void OnInitDialog();
    bool IsInitialised() const { return m_bInitialised; }
    void StateToControls();
    void ControlsToState();

    void OnBrowse();
    void OnCheckAll();
    void OnExport();
    // The save dialog's filter and default extension.
    static QString WorkbookFilter();
    static QString WorkbookExtension();

    // The save-file dialog of the browse button (filter, default extension; the chosen path
    // or empty), replaceable by tests.
    std::function<QString(const QString &, const QString &)> m_askSaveFile;

    // The controls, for tests.
    QLineEdit *PathEdit() const { return m_path; }
    QTreeWidget *CheckList() const { return m_checkList; }
    QRadioButton *FilterRadio() const { return m_filter; }
    QRadioButton *AllRecordsRadio() const { return m_allRecords; }
    QRadioButton *InchRadio() const { return m_inch; }
    QRadioButton *CentimeterRadio() const { return m_centimeter; }
    QRadioButton *PoundRadio() const { return m_pound; }
    QRadioButton *KilogramRadio() const { return m_kilogram; }
    QComboBox *StandardCombo() const { return m_standard; }
    QComboBox *AgeUnitCombo() const { return m_ageUnit; }
    QComboBox *LabUnitCombo(int list) const { return m_labUnits[size_t(list)]; }
    QPushButton *CheckAllButton() const { return m_checkAll; }
    QPushButton *ExportDeleteButton() const { return m_exportDelete; }
    QPushButton *ExportButton() const { return m_export; }
    QPushButton *CloseButton() const { return m_close; }
    QWidget *ProgressWindow() const { return m_progress.GetProgressWnd(); }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    // Runs a handler's work; whatever it throws is shown, never let out of the event handler.
    void Guarded(const std::function<void()> &work);
    QRect ProgressRect() const;

    CExportDlgState m_state;
    CMessageSink &m_sink;
    CProgressWndThead m_progress;
    bool m_bInitialised = false;

    QLineEdit *m_path = nullptr;
    QTreeWidget *m_checkList = nullptr;
    QRadioButton *m_filter = nullptr;
    QRadioButton *m_allRecords = nullptr;
    QComboBox *m_standard = nullptr;
    QRadioButton *m_inch = nullptr;
    QRadioButton *m_centimeter = nullptr;
    QRadioButton *m_pound = nullptr;
    QRadioButton *m_kilogram = nullptr;
    QComboBox *m_ageUnit = nullptr;
    std::array<QComboBox *, CExportDlgState::kLabLists> m_labUnits{};
    QPushButton *m_checkAll = nullptr;
    QPushButton *m_exportDelete = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_close = nullptr;
};
