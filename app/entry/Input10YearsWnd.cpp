/*
 * Lays out six readings, their unit lists and two answer lists in a grid, and keeps them in step
 * with a state object that has to outlive the widget. StateToControls pushes the state into the
 * widgets and ControlsToState pulls the typed texts back. List choices reach the state at once
 * through signal handlers, but typing does not, so ControlsToState must run before the state's
 * texts are used. The m_filling flag separates a refill by the program from a choice by the user.
 */
#include "entry/Input10YearsWnd.h"

#include "shell/MessageSink.h"
#include "shell/SettingsStore.h"
#include "shell/SharedRoutines.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

// findData gives -1 for a value the list does not hold, and setCurrentIndex(-1) then leaves the
// list with nothing selected.
void SelectData(QComboBox *combo, int data)
{
    combo->setCurrentIndex(combo->findData(data));
}

} // namespace

CInput10YearsWnd::CInput10YearsWnd(CInput10YearsWndState &state, CMessageSink &sink, QWidget *parent)
    : QWidget(parent), m_state(state), m_sink(sink)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    const char *labels[FieldCount] = {"Systolic BP (mmHg):", "Diastolic BP (mmHg):", "Fasting triglycerides:",
                                      "Total cholesterol:",  "HDL cholesterol:",     "Fasting glucose:"};
    for (int f = 0; f < FieldCount; ++f) {
        auto *label = new QLabel(QString::fromLatin1(labels[f]), this);
        m_edits[size_t(f)] = new QLineEdit(this);
        grid->addWidget(label, f, 0);
        grid->addWidget(m_edits[size_t(f)], f, 1);
        // Relies on the enum order: fields from Triglycerides on have units, so HDL (4) uses slot
        // 4 - 2 = 2 of m_units.
        if (f >= Triglycerides) {
            auto *units = new QComboBox(this);
            units->addItem(QStringLiteral("mg/dL"), 0);
            // The item data is the field's own mask bit, so masking the state gives the data to
            // select. With mask 5, HDL yields 5 & 4 = 4, mmol/L, and cholesterol yields 5 & 2 = 0,
            // mg/dL.
            units->addItem(QStringLiteral("mmol/L"), BitOf(f));
            m_units[size_t(f - Triglycerides)] = units;
            grid->addWidget(units, f, 2);
            // Connected after the items are added, because the first addItem moves the index from
            // -1 to 0 and would run OnUnitChanged while later edits are still null.
            connect(units, &QComboBox::currentIndexChanged, this, [this, f] { OnUnitChanged(f); });
        } else {
            // Pressures are whole mmHg: the edits take digits only.
            m_edits[size_t(f)]->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_edits[size_t(f)]));
            // textEdited fires for typing but not for setText, so refilling the edits does not run
            // this check.
            connect(m_edits[size_t(f)], &QLineEdit::textEdited, this, [this, f] { OnPressureEdited(f); });
        }
    }
    // Shown sorted, as the lists always were.
    m_smoker = new QComboBox(this);
    m_smoker->addItem(QStringLiteral("N/A"), 3);
    m_smoker->addItem(QStringLiteral("No"), 0);
    m_smoker->addItem(QStringLiteral("Yes"), 1);
    m_treatment = new QComboBox(this);
    m_treatment->addItem(QStringLiteral("N/A"), 3);
    m_treatment->addItem(QStringLiteral("Treated"), 1);
    m_treatment->addItem(QStringLiteral("Untreated"), 0);
    grid->addWidget(new QLabel(QStringLiteral("Smoker:"), this), FieldCount, 0);
    grid->addWidget(m_smoker, FieldCount, 1);
    grid->addWidget(new QLabel(QStringLiteral("Hypertension:"), this), FieldCount + 1, 0);
    grid->addWidget(m_treatment, FieldCount + 1, 1);
    connect(m_smoker, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            m_state.SetSmokerCode(m_smoker->currentData().toInt());
    });
    connect(m_treatment, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            m_state.SetTreatmentCode(m_treatment->currentData().toInt());
    });

    quint32 mask = 0;
    // Must come before StateToControls so that the lists open on the saved units. If the read
    // fails, the state keeps the mask it came with.
    if (ReadSettingDword(QString::fromLatin1(SettingName::BDUNIT), mask))
        m_state.SetLabUnitMask(int(mask));
    setAutoFillBackground(true);
    SetPaneColor(0xF3D8CF);
    StateToControls();
}

CInput10YearsWnd::~CInput10YearsWnd()
{
    WriteSettingDword(QString::fromLatin1(SettingName::BDUNIT), quint32(m_state.GetLabUnitMask()));
}

int CInput10YearsWnd::BitOf(int field)
{
    switch (field) {
    case Triglycerides: return CInput10YearsWndState::TG;
    case Cholesterol: return CInput10YearsWndState::TCHL;
    case HDL: return CInput10YearsWndState::HDL;
    case Glucose: return CInput10YearsWndState::GLUCOSE;
    default: return 0;
    }
}

QComboBox *CInput10YearsWnd::UnitList(int field) const
{
    return (field >= Triglycerides && field < FieldCount) ? m_units[size_t(field - Triglycerides)] : nullptr;
}

QString *CInput10YearsWnd::Text(int field)
{
    switch (field) {
    case Systolic: return &m_state.m_systolicText;
    case Diastolic: return &m_state.m_diastolicText;
    case Triglycerides: return &m_state.m_triglyceridesText;
    case Cholesterol: return &m_state.m_cholesterolText;
    case HDL: return &m_state.m_hdlText;
    case Glucose: return &m_state.m_glucoseText;
    default: return nullptr;
    }
}

QString CInput10YearsWnd::GetText(int field) const
{
    return (field >= 0 && field < FieldCount) ? m_edits[size_t(field)]->text() : QString();
}

void CInput10YearsWnd::SetText(int field, const QString &text)
{
    // Text returns null for a number outside the fields, which also guards the m_edits index
    // below.
    if (QString *t = Text(field)) {
        *t = text;
        m_edits[size_t(field)]->setText(text);
    }
}

// Relabels the units without converting any number. The edits are refilled from the state, so
// typing not yet pulled in by ControlsToState is replaced.
void CInput10YearsWnd::SetLabUnitMask(int mask)
{
    m_state.SetLabUnitMask(mask);
    StateToControls();
}

void CInput10YearsWnd::SetSmokerCode(int code)
{
    m_state.SetSmokerCode(code);
    StateToControls();
}

void CInput10YearsWnd::SetTreatmentCode(int code)
{
    m_state.SetTreatmentCode(code);
    StateToControls();
}

void CInput10YearsWnd::SetPaneColor(quint32 colorRef)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(ColorRefRed(colorRef), ColorRefGreen(colorRef), ColorRefBlue(colorRef)));
    setPalette(p);
}

void CInput10YearsWnd::OnUnitChanged(int field)
{
    if (m_filling)
        return;
    // Pulls in the latest typing first, so that the conversion works on what the user sees.
    // Triglycerides of 150 mg/dL switched to mmol/L become 150 / 88.6, about 1.69.
    ControlsToState();
    const int bit = BitOf(field);
    m_state.SetValueUnit(bit, UnitList(field)->currentData().toInt() == bit);
    StateToControls();
}

void CInput10YearsWnd::OnPressureEdited(int field)
{
    const QString text = m_edits[size_t(field)]->text();
    if (!IsNumericText(text))
        m_sink.MessageBox(field == Systolic ? QStringLiteral("Invalid Systolic BP data")
                                            : QStringLiteral("Invalid Diastolic BP data"),
                          MB_OK);
}

void CInput10YearsWnd::StateToControls()
{
    // setCurrentIndex emits currentIndexChanged at once. Without the flag, a unit list moved here
    // would run OnUnitChanged and convert a value whose unit the user never changed.
    m_filling = true;
    for (int f = 0; f < FieldCount; ++f)
        m_edits[size_t(f)]->setText(*Text(f));
    for (int f = Triglycerides; f < FieldCount; ++f)
        SelectData(UnitList(f), m_state.GetLabUnitMask() & BitOf(f));
    SelectData(m_smoker, m_state.GetSmokerCode());
    SelectData(m_treatment, m_state.GetTreatmentCode());
    m_filling = false;
}

void CInput10YearsWnd::ControlsToState()
{
    // The lists are not read here because their handlers have already stored each choice.
    for (int f = 0; f < FieldCount; ++f)
        *Text(f) = m_edits[size_t(f)]->text();
}
