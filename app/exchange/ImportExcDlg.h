#pragma once
// The modal "Import excel data" dialog: the workbook and its sheet, a preview of the sheet,
// the 36 import fields with the sheet columns they take, the units of the sheet's data, the
// ".def" definition files, and the Import button that runs the import with a progress
// window. The values and the work live in CImportExcState; this widget only moves them to
// and from its controls. After a completed import the dialog ends with Accepted; after a
// failure or a cancel it stays open.

#include "exchange/ImportExcState.h"
#include "shell/ProgressWndThead.h"

#include <QDialog>

#include <array>
#include <functional>

class CHybridDatabase;
class CMessageSink;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class CImportExcDlg : public QDialog
{
    Q_OBJECT
public:
    // `db` is the records database the import writes to; messages go to `sink`.
    CImportExcDlg(CHybridDatabase &db, CMessageSink &sink, QWidget *parent = nullptr);
    ~CImportExcDlg() override;

    CImportExcState &State() { return m_state; }
    // Lists the sheets of the workbook path set in State(), shows the first sheet's preview,
    // the units and the custom-field labels. Runs once, when the dialog is first shown.
    void OnInitDialog();
    bool IsInitialised() const { return m_bInitialised; }
    void StateToControls();
    void ControlsToState();

    void OnBrowse();
    void OnSheetChanged();
    void OnImportDefinitions();
    void OnSaveDefinitions();
    void OnImport();
    // The file filters of the workbook and definition file dialogs.
    static QString WorkbookFilter();
    static QString DefinitionFilter();

    void reject() override;

    // File dialogs (filter, default extension; the chosen path or empty), replaceable by tests.
    std::function<QString(const QString &, const QString &)> m_askOpenFile;
    std::function<QString(const QString &, const QString &)> m_askSaveFile;
    // Called with the rows done and the total while an import runs (tests cancel from it).
    std::function<void(int, int)> m_onProgress;

    // The controls, for tests.
    QLineEdit *PathEdit() const { return m_path; }
    QComboBox *SheetCombo() const { return m_sheet; }
    QTableWidget *Preview() const { return m_preview; }
    QLineEdit *FieldEdit(int field) const { return m_fields[size_t(field)]; }
    QLabel *FieldLabel(int field) const { return m_labels[size_t(field)]; }
    QLineEdit *MaleEdit() const { return m_male; }
    QRadioButton *InchRadio() const { return m_inch; }
    QRadioButton *CentimeterRadio() const { return m_centimeter; }
    QRadioButton *PoundRadio() const { return m_pound; }
    QRadioButton *KilogramRadio() const { return m_kilogram; }
    QComboBox *AgeUnitCombo() const { return m_ageUnit; }
    QComboBox *LabUnitCombo(int list) const { return m_labUnits[size_t(list)]; }
    QPushButton *ImportButton() const { return m_import; }
    QPushButton *CloseButton() const { return m_close; }
    QWidget *ProgressWindow() const { return m_progress.GetProgressWnd(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Runs a handler's work; whatever it throws is shown, never let out of the event handler.
    void Guarded(const std::function<void()> &work);
    void BuildPreview();
    void SetRunning(bool running);
    QRect ProgressRect() const;
    QString AskOpen(const QString &filter, const QString &extension);
    QString AskSave(const QString &filter, const QString &extension);

    CImportExcState m_state;
    CHybridDatabase &m_db;
    CMessageSink &m_sink;
    CProgressWndThead m_progress;
    bool m_bInitialised = false;
    bool m_bRunning = false;
    bool m_bCancelRequested = false;

    QWidget *m_body = nullptr;
    QLineEdit *m_path = nullptr;
    QComboBox *m_sheet = nullptr;
    QTableWidget *m_preview = nullptr;
    QLineEdit *m_startRow = nullptr;
    QLineEdit *m_male = nullptr;
    QRadioButton *m_inch = nullptr;
    QRadioButton *m_centimeter = nullptr;
    QRadioButton *m_pound = nullptr;
    QRadioButton *m_kilogram = nullptr;
    QComboBox *m_ageUnit = nullptr;
    std::array<QLineEdit *, CImportExcState::kFields> m_fields{};
    std::array<QLabel *, CImportExcState::kFields> m_labels{};
    std::array<QComboBox *, CImportExcState::kLabLists> m_labUnits{};
    QPushButton *m_import = nullptr;
    QPushButton *m_help = nullptr;
    QPushButton *m_close = nullptr;
};
