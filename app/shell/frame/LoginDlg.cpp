/*
 * Builds the connection dialog and keeps its widgets and the caller's CLoginDlgState in step.
 * StateToControls fills the widgets, ControlsToState copies them back, and UpdateControls derives
 * the radio buttons and enabled groups from the state. The radio buttons write their choice to the
 * state at once, whereas the text fields are copied back only before browsing, on OK and when the
 * dialog finishes.
 */
#include "shell/frame/LoginDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The state is held by reference and must outlive the dialog. Without a caller's sink, messages go
// to the dialog's own m_boxSink.
CLoginDlg::CLoginDlg(CLoginDlgState &state, QWidget *parent, CMessageSink *sink)
    : QDialog(parent), m_state(state), m_sink(sink ? sink : &m_boxSink)
{
    setWindowTitle(QStringLiteral("Connect to a database"));
    m_browse = [](QWidget *owner, const QString &start) {
        return QFileDialog::getOpenFileName(owner, QStringLiteral("Open"), start,
                                            QStringLiteral("Database Files (*.db);;All Files (*)"));
    };

    // The file backend stands where the Access file was; its texts name what it is now.
    m_fileRadio = new QRadioButton(QStringLiteral("Use a local database file."), this);
    m_odbcRadio = new QRadioButton(QStringLiteral("Connect to a remote database via ODBC data source."), this);

    m_fileGroup = new QGroupBox(QStringLiteral("Database File"), this);
    m_fileEdit = new QLineEdit(m_fileGroup);
    m_browseButton = new QPushButton(QStringLiteral("Browse..."), m_fileGroup);
    auto *fileRow = new QHBoxLayout(m_fileGroup);
    fileRow->addWidget(m_fileEdit, 1);
    fileRow->addWidget(m_browseButton);

    m_odbcGroup = new QGroupBox(QStringLiteral("ODBC Data Source"), this);
    m_loginEdit = new QLineEdit(m_odbcGroup);
    m_passwordEdit = new QLineEdit(m_odbcGroup);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_dataSourceEdit = new QLineEdit(m_odbcGroup);
    auto *odbcForm = new QFormLayout(m_odbcGroup);
    odbcForm->addRow(QStringLiteral("Login ID:"), m_loginEdit);
    odbcForm->addRow(QStringLiteral("Password:"), m_passwordEdit);
    odbcForm->addRow(QStringLiteral("Data Source:"), m_dataSourceEdit);

    m_reconnect = new QCheckBox(QStringLiteral("Reconnect on start up"), this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fileRadio);
    layout->addWidget(m_fileGroup);
    layout->addWidget(m_odbcRadio);
    layout->addWidget(m_odbcGroup);
    layout->addWidget(m_reconnect);
    layout->addWidget(buttons);

    // clicked, unlike toggled, is not emitted by setChecked, so UpdateControls can set the radio
    // buttons without coming back here.
    connect(m_fileRadio, &QRadioButton::clicked, this, [this] {
        m_state.m_nAccessChosen = 1;
        UpdateControls();
    });
    connect(m_odbcRadio, &QRadioButton::clicked, this, [this] {
        m_state.m_nAccessChosen = 0;
        UpdateControls();
    });
    connect(m_reconnect, &QCheckBox::toggled, this, [this](bool on) { m_state.m_bReconnect = on ? 1 : 0; });
    connect(m_browseButton, &QPushButton::clicked, this, &CLoginDlg::OnBrowse);
    connect(buttons, &QDialogButtonBox::accepted, this, &CLoginDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CLoginDlg::reject);
    // finished follows OK and Cancel alike, so the caller's state holds the last field texts even
    // after a cancelled dialog.
    connect(this, &QDialog::finished, this, [this] { ControlsToState(); });

    StateToControls();
}

void CLoginDlg::StateToControls()
{
    m_fileEdit->setText(m_state.m_strFile);
    m_loginEdit->setText(m_state.m_strLogin);
    m_passwordEdit->setText(m_state.m_strPassword);
    m_dataSourceEdit->setText(m_state.m_strDataSource);
    m_reconnect->setChecked(m_state.m_bReconnect != 0);
    UpdateControls();
}

void CLoginDlg::ControlsToState()
{
    // m_nAccessChosen is not copied here, because the radio button handlers already keep it
    // current.
    m_state.m_strFile = m_fileEdit->text();
    m_state.m_strLogin = m_loginEdit->text();
    m_state.m_strPassword = m_passwordEdit->text();
    m_state.m_strDataSource = m_dataSourceEdit->text();
    m_state.m_bReconnect = m_reconnect->isChecked() ? 1 : 0;
}

void CLoginDlg::UpdateControls()
{
    const bool file = m_state.FileControlsEnabled();
    // The two radio buttons share a parent and so exclude each other. Qt ignores unchecking the
    // checked one; checking the other is what moves the mark, so the pair ends right in both
    // directions.
    m_fileRadio->setChecked(file);
    m_odbcRadio->setChecked(!file);
    m_fileGroup->setEnabled(file);
    m_odbcGroup->setEnabled(!file);
}

void CLoginDlg::OnBrowse()
{
    // Saves what has been typed so far, because StateToControls below rewrites every field from
    // the state and would otherwise discard an unsaved login or password.
    ControlsToState();
    const QString chosen = m_browse ? m_browse(this, m_state.m_strFile) : QString();
    if (chosen.isEmpty())
        return;
    m_state.m_strFile = chosen;
    StateToControls();
}

void CLoginDlg::accept()
{
    // Validate looks at the state, not the widgets, so the fields are copied first.
    ControlsToState();
    QString error;
    if (!m_state.Validate(error)) {
        m_sink->MessageBox(error, MB_OK | MB_ICONWARNING);
        return;
    }
    QDialog::accept();
}
