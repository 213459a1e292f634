/*
 * Builds the import dialog and carries values between its controls and m_state, which lists
 * sheets, fills the preview and runs the import. Handlers first call ControlsToState so that typed
 * text is kept, then let m_state work, and those that change it end with StateToControls. The
 * import runs inside the button's own handler, and its progress callback processes events so that
 * Cancel can be pressed. While m_bRunning is set, reject only records the request, which the
 * callback passes to the run as its return value.
 */
#include "exchange/ImportExcDlg.h"

#include "records/FieldLabels.h"
#include "records/HybridDatabase.h"
#include "shell/MessageSink.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The lists of the laboratory units sit beside the edits of their fields.
constexpr int kLabField[CImportExcState::kLabLists] = {ImportField::Glucose, ImportField::TotalCholesterol,
                                                       ImportField::Hdl, ImportField::Triglycerides};
// Runs parallel to kLabField: the entry at one index belongs to the same laboratory list in both.
constexpr int kLabListId[CImportExcState::kLabLists] = {1284, 1285, 1286, 1287};
// Fields fill the grid downwards, twelve to a block; each block is three columns wide for label,
// edit and unit list.
constexpr int kFieldRows = 12;

void Tag(QWidget *widget, int id)
{
    // A QWidget has no numeric id of its own, so the id is kept as a dynamic property.
    widget->setProperty("controlId", id);
}

// Each item carries its code as user data, so ControlsToState reads the code and does not depend
// on the item's position.
void Fill(QComboBox *combo, const QList<CImportComboItem> &items)
{
    for (const CImportComboItem &item : items)
        combo->addItem(item.text, item.data);
}

void Select(QComboBox *combo, int data)
{
    // A code that is not in the list selects the first item.
    const int index = combo->findData(data);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}
} // namespace

QString CImportExcDlg::WorkbookFilter()
{
    return QStringLiteral("Excel Files (*.xlsx *.xls);;All Files (*.*)");
}

QString CImportExcDlg::DefinitionFilter()
{
    return QStringLiteral("Definition Files (*.def);;All Files (*.*)");
}

CImportExcDlg::CImportExcDlg(CHybridDatabase &db, CMessageSink &sink, QWidget *parent)
    : QDialog(parent), m_db(db), m_sink(sink)
{
    setWindowTitle(QStringLiteral("Import excel data"));
    setSizeGripEnabled(true);
    // Holds everything except the button row, so SetRunning can disable it in one call while the
    // Cancel button stays usable.
    m_body = new QWidget;

    m_path = new QLineEdit;
    Tag(m_path, 1069);
    auto *browse = new QPushButton;
    Tag(browse, 1016);
    browse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    browse->setIconSize(QSize(16, 16));
    m_sheet = new QComboBox;
    Tag(m_sheet, 1093);
    auto *loadDefinitions = new QPushButton(QStringLiteral("Import definitions"));
    Tag(loadDefinitions, 1140);
    auto *saveDefinitions = new QPushButton(QStringLiteral("Save definitions"));
    Tag(saveDefinitions, 1141);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("File name:")));
    fileRow->addWidget(m_path, 1);
    fileRow->addWidget(browse);
    auto *sheetRow = new QHBoxLayout;
    sheetRow->addWidget(new QLabel(QStringLiteral("Data source:")));
    sheetRow->addWidget(m_sheet, 1);
    sheetRow->addWidget(loadDefinitions);
    sheetRow->addWidget(saveDefinitions);

    m_preview = new QTableWidget;
    Tag(m_preview, 1087);
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_preview->verticalHeader()->hide();
    m_preview->horizontalHeader()->setDefaultSectionSize(80);

    m_startRow = new QLineEdit;
    Tag(m_startRow, 1043);
    m_male = new QLineEdit;
    Tag(m_male, 1044);
    auto *optionsRow = new QHBoxLayout;
    optionsRow->addWidget(new QLabel(QStringLiteral("Start import at row:")));
    optionsRow->addWidget(m_startRow);
    optionsRow->addWidget(new QLabel(QStringLiteral("Characters stand for male in the \"gender\" field:")));
    optionsRow->addWidget(m_male);

    auto *length = new QGroupBox(QStringLiteral("Length unit"));
    m_inch = new QRadioButton(QStringLiteral("Inch"));
    m_centimeter = new QRadioButton(QStringLiteral("Centimeter"));
    Tag(m_inch, 1017);
    Tag(m_centimeter, 1018);
    auto *lengthLayout = new QHBoxLayout(length);
    lengthLayout->addWidget(m_inch);
    lengthLayout->addWidget(m_centimeter);
    auto *weight = new QGroupBox(QStringLiteral("Weight unit"));
    m_pound = new QRadioButton(QStringLiteral("Pound"));
    m_kilogram = new QRadioButton(QStringLiteral("Kilogram"));
    Tag(m_pound, 1019);
    Tag(m_kilogram, 1020);
    auto *weightLayout = new QHBoxLayout(weight);
    weightLayout->addWidget(m_pound);
    weightLayout->addWidget(m_kilogram);
    m_ageUnit = new QComboBox;
    Tag(m_ageUnit, 1212);
    Fill(m_ageUnit, CImportExcState::AgeUnitItems());
    auto *unitsRow = new QHBoxLayout;
    unitsRow->addWidget(length);
    unitsRow->addWidget(weight);
    unitsRow->addWidget(new QLabel(QStringLiteral("Age Unit:")));
    unitsRow->addWidget(m_ageUnit);
    unitsRow->addStretch(1);

    auto *fields = new QGroupBox(QStringLiteral("Field indexs"));
    auto *fieldGrid = new QGridLayout(fields);
    auto *note = new QLabel(QStringLiteral("Assign field indexs (beginning with 1), leave fields empty if there are not "
                                           "corresponding data."));
    note->setWordWrap(true);
    fieldGrid->addWidget(note, 0, 0, 1, 9);
    for (int field = 0; field < CImportExcState::kFields; ++field) {
        const CImportFieldInfo &info = CImportExcState::Field(field);
        m_labels[size_t(field)] = new QLabel(QString::fromLatin1(info.label));
        // Custom labels get consecutive ids: the label n places after Custom1 gets
        // FieldLabelControlBase + n.
        if (field >= ImportField::Custom1 && field <= ImportField::Custom10)
            Tag(m_labels[size_t(field)], FieldLabelControlBase + field - ImportField::Custom1);
        m_fields[size_t(field)] = new QLineEdit;
        m_fields[size_t(field)]->setMaximumWidth(60);
        Tag(m_fields[size_t(field)], info.editId);
        // Field 14, for example, lands in row 3 with its label in column 3 and its edit in column
        // 4; column 5 stays free for a unit list.
        const int row = 1 + field % kFieldRows;
        const int column = 3 * (field / kFieldRows);
        fieldGrid->addWidget(m_labels[size_t(field)], row, column);
        fieldGrid->addWidget(m_fields[size_t(field)], row, column + 1);
    }
    for (int list = 0; list < CImportExcState::kLabLists; ++list) {
        m_labUnits[size_t(list)] = new QComboBox;
        Tag(m_labUnits[size_t(list)], kLabListId[list]);
        Fill(m_labUnits[size_t(list)], CImportExcState::LabUnitItems(list));
        const int field = kLabField[list];
        // Uses the same row and block as the field's edit, one column further right.
        fieldGrid->addWidget(m_labUnits[size_t(list)], 1 + field % kFieldRows, 3 * (field / kFieldRows) + 2);
    }
    fieldGrid->addWidget(new QLabel(QStringLiteral("*Input data for these fields: Yes/No or 1/0")), kFieldRows + 1, 0, 1, 9);

    auto *bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addLayout(fileRow);
    bodyLayout->addLayout(sheetRow);
    bodyLayout->addWidget(m_preview, 1);
    bodyLayout->addLayout(optionsRow);
    bodyLayout->addLayout(unitsRow);
    bodyLayout->addWidget(fields);

    m_import = new QPushButton(QStringLiteral("Import"));
    Tag(m_import, 1071);
    m_import->setDefault(true);
    m_help = new QPushButton(QStringLiteral("Help"));
    Tag(m_help, 1073);
    m_close = new QPushButton(QStringLiteral("Close"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_import);
    buttons->addWidget(m_help);
    buttons->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_body, 1);
    layout->addLayout(buttons);

    connect(browse, &QPushButton::clicked, this, [this] { Guarded([this] { OnBrowse(); }); });
    // This signal also fires when code changes the selection, so StateToControls has to block it
    // while it refills the list.
    connect(m_sheet, &QComboBox::currentIndexChanged, this, [this] { Guarded([this] { OnSheetChanged(); }); });
    // clicked comes from the user and not from setChecked, so StateToControls can set the radio
    // buttons without writing to the state.
    connect(m_inch, &QRadioButton::clicked, this, [this] { m_state.m_nLengthUnit = 1; });
    connect(m_centimeter, &QRadioButton::clicked, this, [this] { m_state.m_nLengthUnit = 0; });
    connect(m_pound, &QRadioButton::clicked, this, [this] { m_state.m_nWeightUnit = 1; });
    connect(m_kilogram, &QRadioButton::clicked, this, [this] { m_state.m_nWeightUnit = 0; });
    connect(loadDefinitions, &QPushButton::clicked, this, [this] { Guarded([this] { OnImportDefinitions(); }); });
    connect(saveDefinitions, &QPushButton::clicked, this, [this] { Guarded([this] { OnSaveDefinitions(); }); });
    connect(m_import, &QPushButton::clicked, this, [this] { Guarded([this] { OnImport(); }); });
    // Calls the overridden reject, so this one button closes the dialog when idle and cancels a
    // running import.
    connect(m_close, &QPushButton::clicked, this, &CImportExcDlg::reject);
}

CImportExcDlg::~CImportExcDlg()
{
    // Runs in the destructor body, while m_progress and the dialog it points to through m_pOwner
    // still exist.
    m_progress.PostQuitAndWait();
}

void CImportExcDlg::Guarded(const std::function<void()> &work)
{
    // Qt does not support exceptions that leave a slot or an event handler.
    CatchDatabaseErrors(m_sink, work);
}

void CImportExcDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once; the flag keeps a later show from resetting what the
    // user has entered.
    if (!m_bInitialised)
        Guarded([this] { OnInitDialog(); });
}

void CImportExcDlg::OnInitDialog()
{
    if (m_bInitialised)
        return;
    if (m_state.ListSheets(m_sink))
        m_state.ShowPreview(m_sink);
    // The owner is set before the thread is created, so the thread never starts without it.
    m_progress.m_pOwner = this;
    m_progress.CreateThread();
    StateToControls();
    LoadFieldLabels(m_db, this);
    m_bInitialised = true;
}

void CImportExcDlg::BuildPreview()
{
    m_preview->clear();
    // Labels are applied only to columns that exist, and items only to existing cells, so the
    // counts must be set before each of them.
    m_preview->setColumnCount(int(m_state.m_previewHeaders.size()));
    m_preview->setHorizontalHeaderLabels(m_state.m_previewHeaders);
    m_preview->setRowCount(int(m_state.m_previewRows.size()));
    for (int row = 0; row < m_state.m_previewRows.size(); ++row) {
        const QStringList &texts = m_state.m_previewRows[row];
        // The table takes ownership of the item, and clear() deletes it on the next rebuild.
        for (int column = 0; column < texts.size(); ++column)
            m_preview->setItem(row, column, new QTableWidgetItem(texts[column]));
    }
}

void CImportExcDlg::StateToControls()
{
    m_path->setText(m_state.m_strPath);
    {
        // Without the blocker, clearing and filling the list would call OnSheetChanged, whose
        // ControlsToState would copy half-updated controls back into the state.
        const QSignalBlocker blocker(m_sheet);
        m_sheet->clear();
        m_sheet->addItems(m_state.m_sheetNames);
        // A sheet name that is not in the list gives index -1: nothing is selected, and
        // ControlsToState then reads an empty name.
        m_sheet->setCurrentIndex(int(m_state.m_sheetNames.indexOf(m_state.m_strSheet)));
    }
    BuildPreview();
    m_startRow->setText(m_state.m_strStartRow);
    m_male->setText(m_state.m_strMale);
    for (int field = 0; field < CImportExcState::kFields; ++field)
        m_fields[size_t(field)]->setText(m_state.m_fieldTexts[size_t(field)]);
    (m_state.m_nLengthUnit == 1 ? m_inch : m_centimeter)->setChecked(true);
    (m_state.m_nWeightUnit == 1 ? m_pound : m_kilogram)->setChecked(true);
    Select(m_ageUnit, m_state.m_nAgeUnit);
    for (int list = 0; list < CImportExcState::kLabLists; ++list)
        Select(m_labUnits[size_t(list)], m_state.m_labUnits[size_t(list)]);
}

// The length and weight units are not read here, because the radio buttons write them to the state
// as soon as they are clicked.
void CImportExcDlg::ControlsToState()
{
    m_state.m_strPath = m_path->text();
    m_state.m_strSheet = m_sheet->currentText();
    m_state.m_strStartRow = m_startRow->text();
    m_state.m_strMale = m_male->text();
    for (int field = 0; field < CImportExcState::kFields; ++field)
        m_state.m_fieldTexts[size_t(field)] = m_fields[size_t(field)]->text();
    m_state.m_nAgeUnit = m_ageUnit->currentData().toInt();
    for (int list = 0; list < CImportExcState::kLabLists; ++list)
        m_state.m_labUnits[size_t(list)] = m_labUnits[size_t(list)]->currentData().toInt();
}

QString CImportExcDlg::AskOpen(const QString &filter, const QString &extension)
{
    // A replacement function, when set, answers instead of the dialog, so no window opens.
    if (m_askOpenFile)
        return m_askOpenFile(filter, extension);
    QFileDialog dialog(this, QString(), QStringLiteral("*.") + extension, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(extension);
    // Cancelling gives an empty path, on which the calling handlers return before they change
    // anything.
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
}

QString CImportExcDlg::AskSave(const QString &filter, const QString &extension)
{
    if (m_askSaveFile)
        return m_askSaveFile(filter, extension);
    QFileDialog dialog(this, QString(), QStringLiteral("*.") + extension, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Completes a name typed without an extension: "clinic" becomes "clinic.def".
    dialog.setDefaultSuffix(extension);
    // Replacing a definition file is what saving one means.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
}

void CImportExcDlg::OnBrowse()
{
    const QString path = AskOpen(WorkbookFilter(), QStringLiteral("xls"));
    if (path.isEmpty())
        return;
    // Must come before the new path is stored, since it copies the old text of the path edit into
    // m_strPath.
    ControlsToState();
    m_state.m_strPath = path;
    // If the sheets cannot be listed, the preview is cleared so that the previous workbook's rows
    // do not remain under the new path.
    if (m_state.ListSheets(m_sink))
        m_state.ShowPreview(m_sink);
    else
        m_state.ClearPreview();
    StateToControls();
}

void CImportExcDlg::OnSheetChanged()
{
    // Brings the newly chosen sheet name into the state, from which ShowPreview works.
    ControlsToState();
    m_state.ShowPreview(m_sink);
    StateToControls();
}

void CImportExcDlg::OnImportDefinitions()
{
    const QString path = AskOpen(DefinitionFilter(), QStringLiteral("def"));
    if (path.isEmpty())
        return;
    // A definition file holds no path, sheet, age unit or laboratory units, so these keep what the
    // controls show. A file without the marker line changes nothing.
    ControlsToState();
    m_state.LoadDefinitions(path);
    StateToControls();
}

void CImportExcDlg::OnSaveDefinitions()
{
    const QString path = AskSave(DefinitionFilter(), QStringLiteral("def"));
    if (path.isEmpty())
        return;
    // Takes over edits that are so far only in the controls, so the file gets what the user sees.
    ControlsToState();
    m_state.SaveDefinitions(path);
}

QRect CImportExcDlg::ProgressRect() const
{
    // From 20 pixels in to 20 pixels left of the Import button, as high as the button.
    const QPoint button = m_import->mapTo(this, QPoint(0, 0));
    // With the button at x = 200 the strip covers 20 to 179, which is 160 pixels. The lower bound
    // of 21 keeps it at least one pixel wide when the button lies far to the left.
    const QRect client(QPoint(20, button.y()), QPoint(std::max(21, button.x() - 20) - 1, button.y() + m_import->height() - 1));
    // Converted to screen coordinates for the progress window.
    return QRect(mapToGlobal(client.topLeft()), client.size());
}

void CImportExcDlg::SetRunning(bool running)
{
    m_bRunning = running;
    // Cleared at the start and at the end, so a request from one run cannot stop the next.
    m_bCancelRequested = false;
    m_body->setEnabled(!running);
    m_import->setEnabled(!running);
    m_help->setEnabled(!running);
    m_close->setText(running ? QStringLiteral("Cancel") : QStringLiteral("Close"));
}

void CImportExcDlg::OnImport()
{
    // Events are processed during a run, so this handler could otherwise be entered a second time.
    if (m_bRunning)
        return;
    ControlsToState();
    // If RunImport throws, Guarded swallows the exception and this value remains, so the dialog
    // stays open.
    ImportOutcome outcome = ImportOutcome::NothingToImport;
    SetRunning(true);
    m_progress.ShowAt(ProgressRect());
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    auto progress = [&](int done, int total) {
        m_progress.SetProgress(done, total);
        // Called before the cancel flag is read, so a cancel requested from it takes effect at
        // this same row.
        if (m_onProgress)
            m_onProgress(done, total);
        // Let the Cancel button be pressed now and then; the rest of the dialog is disabled.
        if (sinceEvents.elapsed() > 50) {
            // Delivers a waiting click on Cancel to reject. Doing so at most about every 50 ms
            // keeps event handling from slowing the rows down.
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
        // False makes RunImport give up and roll back after the current row.
        return !m_bCancelRequested;
    };
    Guarded([&] { outcome = m_state.RunImport(m_db, m_sink, progress); });
    // Guarded has returned whether or not the work threw, so the progress window goes and the
    // controls come back in either case.
    m_progress.Hide();
    SetRunning(false);
    if (outcome == ImportOutcome::Imported)
        accept();
}

void CImportExcDlg::reject()
{
    if (m_bRunning) {
        // The import is still on the call stack below this call, so the dialog must not end yet.
        // The flag stops the run at its next progress call, and the dialog stays open afterwards.
        m_bCancelRequested = true;
        return;
    }
    QDialog::reject();
}
