/*
 * Asks for a first and a last name and hands them back as one CSearchState. The constructor copies
 * the initial names, builds the two line edits and then fills them through StateToControls; accept
 * takes the edited text back through ControlsToState. Cancel leads to reject, which copies
 * nothing, so the typed text is dropped.
 */
#include "shell/SearchDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CSearchDlg::CSearchDlg(QWidget *parent, const CSearchState &initial)
    : QDialog(parent), m_state(initial)
{
    setWindowTitle(QStringLiteral("Search"));
    m_firstName = new QLineEdit(this);
    m_firstName->setObjectName(QStringLiteral("firstName"));
    m_lastName = new QLineEdit(this);
    m_lastName->setObjectName(QStringLiteral("lastName"));
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *search = buttons->addButton(QStringLiteral("Search"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    search->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSearchDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSearchDlg::reject);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("First name:"), m_firstName);
    fields->addRow(QStringLiteral("Last name:"), m_lastName);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    StateToControls();
}

void CSearchDlg::StateToControls()
{
    m_firstName->setText(m_state.m_strFirstName);
    m_lastName->setText(m_state.m_strLastName);
}

void CSearchDlg::ControlsToState()
{
    m_state.m_strFirstName = m_firstName->text();
    m_state.m_strLastName = m_lastName->text();
}

void CSearchDlg::accept()
{
    // The copy precedes the base call because that call closes the dialog and emits accepted; a
    // slot on that signal already reads the new names.
    ControlsToState();
    QDialog::accept();
}
