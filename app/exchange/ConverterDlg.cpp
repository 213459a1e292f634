/*
 * Lets the user name a source database file and its layout and runs the conversion through
 * m_state, which holds the path and mode. The constructor builds the controls, ties the state's
 * progress callbacks to a separate progress thread and fills the controls from the state. Convert
 * copies the controls into the state, runs it and shows the state again, closing the dialog only
 * on success. The progress thread is stopped by done() or, at the latest, by the destructor.
 */
#include "exchange/ConverterDlg.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CConverterDlg::CConverterDlg(CHybridDatabase &database, CMessageSink &sink, QWidget *parent)
    : QDialog(parent), m_state(database, sink)
{
    setWindowTitle(QStringLiteral("Convert database"));
    auto *label = new QLabel(QStringLiteral("Source Database File:"), this);
    label->setProperty("controlId", 1279);
    m_edit = new QLineEdit(this);
    m_edit->setProperty("controlId", 1069);
    auto *browse = new QPushButton(QStringLiteral("Browse..."), this);
    browse->setProperty("controlId", 1289);
    // Push buttons in a dialog are auto-default, so without this Enter would press Browse instead
    // of Convert while Browse has the focus.
    browse->setAutoDefault(false);
    m_previous = new QRadioButton(QStringLiteral("Convert data from previous version"), this);
    m_previous->setProperty("controlId", 1324);
    m_current = new QRadioButton(QStringLiteral("Copy data from another database"), this);
    m_current->setProperty("controlId", 1325);
    m_convert = new QPushButton(QStringLiteral("Convert"), this);
    m_convert->setDefault(true);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setAutoDefault(false);

    connect(browse, &QPushButton::clicked, this, &CConverterDlg::OnBrowse);
    connect(m_convert, &QPushButton::clicked, this, &CConverterDlg::OnConvert);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_previous, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_state.m_nMode = CConverterDlgState::PreviousLayout;
    });
    connect(m_current, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_state.m_nMode = CConverterDlgState::CurrentLayout;
    });

    auto *grid = new QGridLayout;
    grid->addWidget(label, 0, 0, 1, 2);
    grid->addWidget(m_edit, 1, 0);
    grid->addWidget(browse, 1, 1);
    grid->addWidget(m_previous, 2, 0, 1, 2);
    grid->addWidget(m_current, 3, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_convert);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(460, 170);

    // The rectangle is worked out at each showing, so the progress window appears in the right
    // place after the dialog has been moved.
    m_state.m_progressShown = [this](bool shown) {
        if (shown)
            m_progressThread.ShowAt(ProgressRect());
        else
            m_progressThread.Hide();
    };
    m_state.m_progress = [this](int done, int total) { m_progressThread.SetProgress(done, total); };

    m_progressThread.m_pOwner = this;
    m_progressThread.CreateThread();
    StateToControls();
}

CConverterDlg::~CConverterDlg()
{
    // Covers a dialog destroyed without done(); after a normal close this is a second call.
    m_progressThread.PostQuitAndWait();
}

void CConverterDlg::done(int result)
{
    // accept() and reject() both come through here, so the thread is stopped before the dialog
    // closes.
    m_progressThread.PostQuitAndWait();
    QDialog::done(result);
}

// Checking a radio fires its toggled handler, which writes the same mode back, so the state does
// not change.
void CConverterDlg::StateToControls()
{
    m_edit->setText(m_state.m_strSourcePath);
    (m_state.m_nMode == CConverterDlgState::CurrentLayout ? m_current : m_previous)->setChecked(true);
}

void CConverterDlg::ControlsToState()
{
    m_state.m_strSourcePath = m_edit->text();
    m_state.m_nMode = m_current->isChecked() ? CConverterDlgState::CurrentLayout : CConverterDlgState::PreviousLayout;
}

QRect CConverterDlg::ProgressRect() const
{
    const QPoint topLeft = m_edit->mapToGlobal(QPoint(0, 0));
    // One edit height stays free below the edit: an edit at y 200 and 24 high puts the window at y
    // 248.
    return QRect(topLeft.x(), topLeft.y() + 2 * m_edit->height(), m_edit->width(), m_edit->height());
}

void CConverterDlg::OnBrowse()
{
    QString path;
    if (m_askOpenFile) {
        path = m_askOpenFile();
    } else {
        QFileDialog dialog(this, QString(), QStringLiteral("*.mdb"),
                           QStringLiteral("Access Files (*.mdb);;Database Files (*.db);;All Files (*.*)"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().constFirst();
    }
    // A cancelled choice keeps the earlier path.
    if (path.isEmpty())
        return;
    m_state.m_strSourcePath = path;
    m_edit->setText(path);
}

void CConverterDlg::OnConvert()
{
    ControlsToState();
    const bool converted = m_state.Convert();
    // The radios show the layout the file turned out to have.
    StateToControls();
    // After a failure the dialog stays open for another try.
    if (converted)
        accept();
}
