/*
 * Shows the ten labels in edits and keeps the working copy in a CFieldLabelState. Typing reaches
 * the state through textChanged, and StateToControls writes the other way with m_filling set. OnOK
 * brings both together and lets the state's Accept decide whether the dialog closes.
 */
#include "records/EditLabelDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// In label order, which is not ascending: label 4 has 1121 and label 6 has 1119.
constexpr int kLabelEditIds[10] = {1116, 1117, 1118, 1121, 1120, 1119, 1122, 1123, 1145, 1146};
} // namespace

CEditLabelDlg::CEditLabelDlg(CHybridDatabase &database, CMessageSink &sink, QWidget *parent)
    : QDialog(parent), m_state(database, sink)
{
    setWindowTitle(QStringLiteral("Edit Field Labels"));
    auto *group = new QGroupBox(QStringLiteral("Field Labels"), this);
    auto *grid = new QGridLayout(group);
    for (int i = 0; i < CFieldLabelState::LabelCount; ++i) {
        auto *edit = new QLineEdit(group);
        edit->setProperty("controlId", kLabelEditIds[i]);
        // The index is captured by value because the handler outlives the loop. The m_filling test
        // keeps texts set by StateToControls from being taken for the user's edits.
        connect(edit, &QLineEdit::textChanged, this, [this, i](const QString &text) {
            if (!m_filling)
                m_state.SetLabel(i, text);
        });
        m_edits[size_t(i)] = edit;
        grid->addWidget(new QLabel(QStringLiteral("%1.").arg(i + 1), group), i, 0);
        grid->addWidget(edit, i, 1);
    }
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &CEditLabelDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

// The state must take the labels first, since the edits are filled from it.
void CEditLabelDlg::SetLabels(const QStringList &labels)
{
    m_state.Open(labels);
    StateToControls();
}

void CEditLabelDlg::StateToControls()
{
    m_filling = true;
    for (int i = 0; i < CFieldLabelState::LabelCount; ++i)
        m_edits[size_t(i)]->setText(m_state.Label(i));
    m_filling = false;
}

// Passes on only texts that differ, so an untouched label never reaches SetLabel from here.
void CEditLabelDlg::ControlsToState()
{
    for (int i = 0; i < CFieldLabelState::LabelCount; ++i) {
        if (m_edits[size_t(i)]->text() != m_state.Label(i))
            m_state.SetLabel(i, m_edits[size_t(i)]->text());
    }
}

void CEditLabelDlg::OnOK()
{
    ControlsToState();
    // When Accept returns false the dialog stays open with the typed texts in place.
    if (m_state.Accept()) {
        // StoreLabel may have replaced an empty label by its default name.
        StateToControls();
        accept();
    }
}
