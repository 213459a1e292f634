/*
 * Builds the export dialog and moves values between its controls and m_state, which does the
 * export itself. The constructor lays out and connects the controls and gives m_state hooks for
 * progress and for opening the workbook. The first show runs OnInitDialog, which starts the
 * progress thread, prepares the export table and fills the controls. Browse, Check All and Export
 * each call ControlsToState before they act, so that m_state holds what the user sees, and they
 * run inside Guarded so that errors end up at the message sink.
 */
#include "exchange/ExportDlg.h"

#include "records/HybridDatabase.h"
#include "shell/MessageSink.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Both arrays are indexed by the lab list number and must keep the same order: list 0 pairs 1284
// with "Fasting glucose:". If kLabLists grows, a forgotten entry compiles as 0 here and as a null
// label below.
constexpr int kLabListId[CExportDlgState::kLabLists] = {1284, 1285, 1286, 1287};
constexpr const char *kLabLabel[CExportDlgState::kLabLists] = {"Fasting glucose:", "Total cholesterol:",
                                                              "HDL cholesterol:", "Fasting triglycerides:"};

// The id is kept as a dynamic property, so a control can be found by number whatever its text or
// place.
void Tag(QWidget *widget, int id)
{
    widget->setProperty("controlId", id);
}

// Each entry carries its code as item data. Select and ControlsToState go by that code, so the
// order of the entries is free to differ from the codes.
void Fill(QComboBox *combo, const QList<CExportComboItem> &items)
{
    for (const CExportComboItem &item : items)
        combo->addItem(item.text, item.data);
}

// A code that the list does not have falls back to the first entry, and the next ControlsToState
// then writes that entry's code into the state.
void Select(QComboBox *combo, int data)
{
    const int index = combo->findData(data);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

// The group makes its buttons exclude one another by membership, not by parent widget. Filter and
// All Records need this, since they sit directly on the dialog and not in a group box of their
// own.
QRadioButton *Radio(const char *text, int id, QButtonGroup *group)
{
    auto *radio = new QRadioButton(QString::fromLatin1(text));
    Tag(radio, id);
    group->addButton(radio);
    return radio;
}
} // namespace

QString CExportDlg::WorkbookFilter()
{
    return QStringLiteral("Excel Files (*.xlsx)");
}

// Without a dot: OnBrowse puts "*." before it and also passes it as the default suffix. It has to
// agree with WorkbookFilter.
QString CExportDlg::WorkbookExtension()
{
    return QStringLiteral("xlsx");
}

// The widgets are created without a parent; they get one when their layouts are joined to the
// dialog's main layout. The controls hold no values from m_state until StateToControls has run.
CExportDlg::CExportDlg(CHybridDatabase &db, CGeneralCalculateObj &calculator, CMessageSink &sink, QWidget *parent)
    : QDialog(parent), m_state(db, calculator, sink), m_sink(sink)
{
    setWindowTitle(QStringLiteral("Export data"));

    m_path = new QLineEdit;
    Tag(m_path, 1069);
    auto *browse = new QPushButton;
    Tag(browse, 1016);
    browse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    browse->setIconSize(QSize(16, 16));
    // Push buttons in a QDialog are auto-default and would take over the Enter key when focused.
    // Browse, Check All and Close give this up so that Enter keeps meaning Export.
    browse->setAutoDefault(false);
    auto *targetRow = new QHBoxLayout;
    targetRow->addWidget(new QLabel(QStringLiteral("Target file:")));
    targetRow->addWidget(m_path, 1);
    targetRow->addWidget(browse);

    auto *fields = new QGroupBox(QStringLiteral("Check fields for exporting"));
    m_checkList = new QTreeWidget;
    Tag(m_checkList, 1138);
    m_checkList->setColumnCount(1);
    m_checkList->setHeaderLabels({QStringLiteral("Field Name")});
    m_checkList->header()->resizeSection(0, 250);
    m_checkList->setRootIsDecorated(false);
    auto *fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->addWidget(m_checkList);

    auto *sources = new QButtonGroup(this);
    m_filter = Radio("Filter", 1325, sources);
    m_allRecords = Radio("All Records", 1326, sources);
    auto *sourceRow = new QHBoxLayout;
    sourceRow->addWidget(new QLabel(QStringLiteral("Data Source:")));
    sourceRow->addWidget(m_filter);
    sourceRow->addWidget(m_allRecords);
    sourceRow->addStretch(1);

    auto *methods = new QLabel(QStringLiteral("Methods of Calculation:"));
    Tag(methods, 1259);
    m_standard = new QComboBox;
    Tag(m_standard, 1213);
    Fill(m_standard, CExportDlgState::StandardItems());
    auto *standardRow = new QHBoxLayout;
    standardRow->addWidget(methods);
    standardRow->addWidget(m_standard, 1);

    auto *length = new QGroupBox(QStringLiteral("Select \"length unit\" for targeted data"));
    auto *lengths = new QButtonGroup(this);
    m_inch = Radio("Inch", 1017, lengths);
    m_centimeter = Radio("Centimeter", 1018, lengths);
    auto *lengthLayout = new QHBoxLayout(length);
    lengthLayout->addWidget(m_inch);
    lengthLayout->addWidget(m_centimeter);
    auto *weight = new QGroupBox(QStringLiteral("Select \"weight unit\" for targeted data"));
    auto *weights = new QButtonGroup(this);
    m_pound = Radio("Pound", 1019, weights);
    m_kilogram = Radio("Kilogram", 1020, weights);
    auto *weightLayout = new QHBoxLayout(weight);
    weightLayout->addWidget(m_pound);
    weightLayout->addWidget(m_kilogram);

    auto *others = new QGroupBox(QStringLiteral("Select other units for targeted data"));
    Tag(others, 1288);
    auto *othersGrid = new QGridLayout(others);
    auto *ageLabel = new QLabel(QStringLiteral("Age Unit:"));
    Tag(ageLabel, 1253);
    m_ageUnit = new QComboBox;
    Tag(m_ageUnit, 1212);
    Fill(m_ageUnit, CExportDlgState::AgeUnitItems());
    othersGrid->addWidget(ageLabel, 0, 0);
    othersGrid->addWidget(m_ageUnit, 0, 1);
    // Row 0 of the grid belongs to the age unit, so lab list 0 goes into row 1.
    for (int list = 0; list < CExportDlgState::kLabLists; ++list) {
        m_labUnits[size_t(list)] = new QComboBox;
        Tag(m_labUnits[size_t(list)], kLabListId[list]);
        Fill(m_labUnits[size_t(list)], CExportDlgState::LabUnitItems(list));
        othersGrid->addWidget(new QLabel(QString::fromLatin1(kLabLabel[list])), 1 + list, 0);
        othersGrid->addWidget(m_labUnits[size_t(list)], 1 + list, 1);
    }

    auto *options = new QVBoxLayout;
    options->addLayout(sourceRow);
    options->addLayout(standardRow);
    options->addWidget(length);
    options->addWidget(weight);
    options->addWidget(others);
    options->addStretch(1);
    auto *body = new QHBoxLayout;
    body->addWidget(fields, 1);
    body->addLayout(options);

    m_checkAll = new QPushButton(QStringLiteral("Check All"));
    Tag(m_checkAll, 1139);
    m_checkAll->setAutoDefault(false);
    // Shown as the dialog has always had it; nothing enables it.
    m_exportDelete = new QPushButton(QStringLiteral("Export/Delete"));
    Tag(m_exportDelete, 1142);
    m_exportDelete->setEnabled(false);
    m_export = new QPushButton(QStringLiteral("Export"));
    Tag(m_export, 1099);
    m_export->setDefault(true);
    m_close = new QPushButton(QStringLiteral("Close"));
    m_close->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_checkAll);
    buttons->addWidget(m_exportDelete);
    buttons->addStretch(1);
    buttons->addWidget(m_export);
    buttons->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(targetRow);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(720, 470);

    connect(browse, &QPushButton::clicked, this, [this] { Guarded([this] { OnBrowse(); }); });
    // The radio handlers only store a number and so need no Guarded. The signal is clicked, not
    // toggled: it comes from the user and not from setChecked, so StateToControls does not set
    // them off. The codes 1 and 0 must match those in StateToControls and ControlsToState.
    connect(m_filter, &QRadioButton::clicked, this, [this] { m_state.m_nDataSource = 1; });
    connect(m_allRecords, &QRadioButton::clicked, this, [this] { m_state.m_nDataSource = 0; });
    connect(m_inch, &QRadioButton::clicked, this, [this] { m_state.m_nLengthUnit = 1; });
    connect(m_centimeter, &QRadioButton::clicked, this, [this] { m_state.m_nLengthUnit = 0; });
    connect(m_pound, &QRadioButton::clicked, this, [this] { m_state.m_nWeightUnit = 1; });
    connect(m_kilogram, &QRadioButton::clicked, this, [this] { m_state.m_nWeightUnit = 0; });
    connect(m_checkAll, &QPushButton::clicked, this, [this] { Guarded([this] { OnCheckAll(); }); });
    connect(m_export, &QPushButton::clicked, this, [this] { Guarded([this] { OnExport(); }); });
    connect(m_close, &QPushButton::clicked, this, &CExportDlg::reject);

    // The hooks capture `this` and are stored in m_state, a member of this dialog. The rectangle
    // is worked out each time the window is shown, so it follows a dialog that was moved or
    // resized.
    m_state.m_progressShown = [this](bool shown) {
        if (shown)
            m_progress.ShowAt(ProgressRect());
        else
            m_progress.Hide();
    };
    m_state.m_progress = [this](int staged, int total) { m_progress.SetProgress(staged, total); };
    // A false from openUrl concerns the opening and not the export, hence a plain information box
    // that names the file.
    m_state.m_openWorkbook = [this](const QString &path) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            m_sink.MessageBox(QStringLiteral("The workbook %1 was written but could not be opened.")
                                  .arg(QDir::toNativeSeparators(path)),
                              MB_OK | MB_ICONINFORMATION);
    };
}

// Covers a dialog that is destroyed without passing through done. After a normal close this is the
// second call, and without a first show the thread was never created, so PostQuitAndWait has to
// bear both.
CExportDlg::~CExportDlg()
{
    m_progress.PostQuitAndWait();
}

// Accept, reject, Escape and the window's close button all end here in QDialog, so the progress
// thread is stopped before the dialog reports its result.
void CExportDlg::done(int result)
{
    m_progress.PostQuitAndWait();
    QDialog::done(result);
}

void CExportDlg::Guarded(const std::function<void()> &work)
{
    CatchDatabaseErrors(m_sink, work);
}

// Show events can come again, for instance after the window was minimised; the flag keeps the
// setup, and with it the user's choices, from being redone.
void CExportDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_bInitialised)
        Guarded([this] { OnInitDialog(); });
}

void CExportDlg::OnInitDialog()
{
    if (m_bInitialised)
        return;
    // The owner is set before the thread starts, so the thread can rely on it from the beginning.
    m_progress.m_pOwner = this;
    m_progress.CreateThread();
    // Comes before StateToControls, which builds the check list from the state's column names.
    m_state.PrepareExportTable();
    StateToControls();
    // Set last: if the preparation throws, the flag stays false and the next show runs the setup
    // again.
    m_bInitialised = true;
}

void CExportDlg::StateToControls()
{
    m_path->setText(m_state.m_strPath);
    const QStringList &names = m_state.ColumnNames();
    // The items are rebuilt only when their number differs from the number of columns. The first
    // call goes from 0 items to one for each column; later calls, such as after Check All, reuse
    // them and so keep the scroll position and the current item.
    if (m_checkList->topLevelItemCount() != names.size()) {
        m_checkList->clear();
        for (const QString &name : names) {
            auto *item = new QTreeWidgetItem(m_checkList, QStringList{name});
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        }
    }
    for (int column = 0; column < names.size(); ++column) {
        QTreeWidgetItem *item = m_checkList->topLevelItem(column);
        item->setText(0, names[column]);
        item->setCheckState(0, m_state.IsChecked(column) ? Qt::Checked : Qt::Unchecked);
    }
    (m_state.m_nDataSource == 1 ? m_filter : m_allRecords)->setChecked(true);
    (m_state.m_nLengthUnit == 1 ? m_inch : m_centimeter)->setChecked(true);
    (m_state.m_nWeightUnit == 1 ? m_pound : m_kilogram)->setChecked(true);
    Select(m_standard, m_state.m_nStandard);
    Select(m_ageUnit, m_state.m_nAgeUnit);
    for (int list = 0; list < CExportDlgState::kLabLists; ++list)
        Select(m_labUnits[size_t(list)], m_state.m_labUnits[size_t(list)]);
}

// The reverse of StateToControls, which must have run before. With no radio button checked yet,
// each pair would be read as 0, that is all records, centimeter and kilogram.
void CExportDlg::ControlsToState()
{
    m_state.m_strPath = m_path->text();
    // Goes by the items in the list, not by the state's columns, so a list not yet filled leaves
    // the checks in the state alone.
    for (int column = 0; column < m_checkList->topLevelItemCount(); ++column)
        m_state.SetChecked(column, m_checkList->topLevelItem(column)->checkState(0) == Qt::Checked);
    m_state.m_nDataSource = m_filter->isChecked() ? 1 : 0;
    m_state.m_nLengthUnit = m_inch->isChecked() ? 1 : 0;
    m_state.m_nWeightUnit = m_pound->isChecked() ? 1 : 0;
    // currentData gives the code put in by Fill; a list without entries would give 0.
    m_state.m_nStandard = m_standard->currentData().toInt();
    m_state.m_nAgeUnit = m_ageUnit->currentData().toInt();
    for (int list = 0; list < CExportDlgState::kLabLists; ++list)
        m_state.m_labUnits[size_t(list)] = m_labUnits[size_t(list)]->currentData().toInt();
}

void CExportDlg::OnBrowse()
{
    QString path;
    if (m_askSaveFile) {
        path = m_askSaveFile(WorkbookFilter(), WorkbookExtension());
    } else {
        QFileDialog dialog(this, QString(), QStringLiteral("*.") + WorkbookExtension(), WorkbookFilter());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without an extension gets one: "report" becomes "report.xlsx".
        dialog.setDefaultSuffix(WorkbookExtension());
        // The export asks itself before it replaces a file.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().constFirst();
    }
    // An empty path means the user cancelled; the state and the controls stay as they were.
    if (path.isEmpty())
        return;
    // Must come before the new path is stored, because it copies the old text of the edit into
    // m_strPath. The path then goes into the edit too, or the next ControlsToState would bring the
    // old one back.
    ControlsToState();
    m_state.m_strPath = path;
    m_path->setText(path);
}

void CExportDlg::OnCheckAll()
{
    // Saves what the user has changed so far; without it StateToControls would put the old path,
    // units and lists back on the screen.
    ControlsToState();
    m_state.CheckAll();
    StateToControls();
}

// In screen coordinates, since the progress window is placed on its own. With the button at (600,
// 450) and 80 wide, and the edit at (90, 40) and 22 high, the result starts at (600, 40) and
// measures 80 by 22.
QRect CExportDlg::ProgressRect() const
{
    // At the left edge of the Export button and the top of the target edit, as wide as the
    // button and as high as the edit.
    const QPoint button = m_export->mapToGlobal(QPoint(0, 0));
    const QPoint edit = m_path->mapToGlobal(QPoint(0, 0));
    return QRect(button.x(), edit.y(), m_export->width(), m_path->height());
}

void CExportDlg::OnExport()
{
    ControlsToState();
    // One export at a time: the button comes back whatever the run ended with.
    m_export->setEnabled(false);
    try {
        m_state.OnExport();
    } catch (...) {
        // Enabled again before the exception goes on to Guarded, so the user can correct the input
        // and retry once the message is closed.
        m_export->setEnabled(true);
        throw;
    }
    m_export->setEnabled(true);
}
