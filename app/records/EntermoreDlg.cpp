/*
 * Runs the contact dialog around a CContactInfoState that holds the texts. The first show loads
 * the captions and then the person's row, typing updates the state, and OnSave closes the dialog
 * once the state reports success. OnEditLabel opens the caption dialog and reloads the captions
 * after a change. The person id must be set before the first show, because the row is loaded only
 * then.
 */
#include "records/EntermoreDlg.h"

#include "records/EditLabelDlg.h"
#include "records/FieldLabels.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Edits of free fields 1 to 10, in field order.
constexpr int kFreeFieldEditIds[10] = {1116, 1117, 1118, 1121, 1120, 1119, 1122, 1123, 1124, 1125};
} // namespace

// Free fields are looked up by their distance from Field1: Field4 is index 3 and gives 1121. An
// unknown field gives -1.
int CEntermoreDlg::EditId(int field)
{
    switch (field) {
    case CContactInfoState::Street: return 1112;
    case CContactInfoState::City: return 1113;
    case CContactInfoState::State: return 1114;
    case CContactInfoState::Zip: return 1115;
    case CContactInfoState::Country: return 1139;
    case CContactInfoState::Email: return 1138;
    case CContactInfoState::Phone: return 1137;
    default:
        if (field >= CContactInfoState::Field1 && field <= CContactInfoState::Field10)
            return kFreeFieldEditIds[field - CContactInfoState::Field1];
        return -1;
    }
}

CEntermoreDlg::CEntermoreDlg(CHybridDatabase &database, CMessageSink &sink, QWidget *parent)
    : QDialog(parent), m_database(database), m_sink(sink), m_state(database, sink)
{
    setWindowTitle(QStringLiteral("Enter Contact Information and  Other Data"));

    // The edits are created in field order, so that m_edits can be indexed by Field, and placed in
    // the groups further down; adding them to a group's grid makes that group their parent.
    for (int field = 0; field < CContactInfoState::FieldCount; ++field) {
        auto *edit = new QLineEdit(this);
        // The limit holds for setText as well as typing: a longer stored text is cut when shown,
        // and ControlsToState then passes the shorter one to the state.
        edit->setMaxLength(CContactInfoState::MaxLength(field));
        edit->setProperty("controlId", EditId(field));
        connect(edit, &QLineEdit::textChanged, this, [this, field](const QString &text) {
            if (!m_filling)
                m_state.SetText(field, text);
        });
        m_edits[size_t(field)] = edit;
    }

    auto *contact = new QGroupBox(QStringLiteral("Contact Information"), this);
    auto *contactGrid = new QGridLayout(contact);
    // Display order, which differs from field order: Phone comes before Country and E-mail.
    const struct { const char *caption; int field; } contactRows[] = {
        {"Address:", CContactInfoState::Street}, {"City:", CContactInfoState::City},
        {"State:", CContactInfoState::State},    {"Zip code:", CContactInfoState::Zip},
        {"Phone:", CContactInfoState::Phone},    {"Country:", CContactInfoState::Country},
        {"E-mail:", CContactInfoState::Email},
    };
    int row = 0;
    for (const auto &entry : contactRows) {
        contactGrid->addWidget(new QLabel(QString::fromLatin1(entry.caption), contact), row, 0);
        contactGrid->addWidget(m_edits[size_t(entry.field)], row, 1);
        ++row;
    }

    auto *more = new QGroupBox(QStringLiteral("More data"), this);
    auto *moreGrid = new QGridLayout(more);
    for (int i = 0; i < 10; ++i) {
        auto *label = new QLabel(QStringLiteral("Field%1:").arg(i + 1), more);
        // Captions are the user's own words; as plain text, one such as "<b>" appears literally
        // instead of being read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setProperty("controlId", FieldLabelControlBase + i);
        m_labels[size_t(i)] = label;
        // Two columns of five: a caption above its edit.
        const int column = i / 5;
        // Each field takes two grid rows. For i = 7 the column is 1 and the line is 4, so the
        // caption sits in row 4 and its edit in row 5.
        const int line = (i % 5) * 2;
        moreGrid->addWidget(label, line, column);
        moreGrid->addWidget(m_edits[size_t(CContactInfoState::Field1 + i)], line + 1, column);
    }

    auto *editLabel = new QPushButton(QStringLiteral("Edit Label..."), this);
    editLabel->setProperty("controlId", 1126);
    editLabel->setAutoDefault(false);
    auto *save = new QPushButton(QStringLiteral("Save"), this);
    save->setProperty("controlId", 1);
    save->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setProperty("controlId", 2);
    cancel->setAutoDefault(false);
    connect(editLabel, &QPushButton::clicked, this, &CEntermoreDlg::OnEditLabel);
    connect(save, &QPushButton::clicked, this, &CEntermoreDlg::OnSave);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(editLabel);
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(contact);
    layout->addWidget(more);
    layout->addLayout(buttons);
}

// The dialog can be shown again after being hidden; the flag keeps a second load from overwriting
// what was typed meanwhile.
void CEntermoreDlg::showEvent(QShowEvent *event)
{
    if (!m_initialised)
        Initialise();
    QDialog::showEvent(event);
}

void CEntermoreDlg::Initialise()
{
    // Set before loading, so a show event that arrives during the load does not start another. A
    // direct call before the first show also makes showEvent skip its own.
    m_initialised = true;
    LoadFieldLabels(m_database, this);
    // Without a stored row the edits are left alone, which on a new dialog means empty.
    if (m_state.LoadContactInfo())
        StateToControls();
}

void CEntermoreDlg::StateToControls()
{
    // Without the flag each setText would come back through textChanged into SetText and mark the
    // state modified.
    m_filling = true;
    for (int field = 0; field < CContactInfoState::FieldCount; ++field)
        m_edits[size_t(field)]->setText(m_state.Text(field));
    m_filling = false;
}

// SetText marks the state modified even for an equal text, so only differing ones are passed;
// otherwise every save would write the row.
void CEntermoreDlg::ControlsToState()
{
    for (int field = 0; field < CContactInfoState::FieldCount; ++field) {
        if (m_edits[size_t(field)]->text() != m_state.Text(field))
            m_state.SetText(field, m_edits[size_t(field)]->text());
    }
}

// A failed save leaves the dialog open with the texts intact, so the user can correct them and try
// again.
void CEntermoreDlg::OnSave()
{
    ControlsToState();
    if (m_state.Save())
        accept();
}

void CEntermoreDlg::OnEditLabel()
{
    CEditLabelDlg dialog(m_database, m_sink, this);
    QStringList labels;
    // The captions on screen, in field order, become the opening labels of the edit dialog.
    for (QLabel *label : m_labels)
        labels.append(label->text());
    dialog.SetLabels(labels);
    // Cancelling, or accepting without a change, keeps the present captions. The reload touches no
    // contact text, so unsaved typing survives a rename.
    if (dialog.exec() == QDialog::Accepted && dialog.State().IsModified())
        LoadFieldLabels(m_database, this);
}
