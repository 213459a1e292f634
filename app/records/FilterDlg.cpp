/*
 * Shows the filter text as nine rows of controls and, on OK, turns the controls back into text and
 * runs the filter. The constructor builds the widgets, loads m_state from the definition and
 * copies it out with StateToControls; ControlsToState is the way back and has to run before
 * m_state is used after an edit. OK encodes m_state into the definition and hands that to
 * ApplyFilter, which fills the caller's result array. The definition is not written before OK.
 */
#include "records/FilterDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
void Fill(QComboBox *combo, const QList<CFilterComboItem> &items)
{
    for (const CFilterComboItem &item : items)
        combo->addItem(item.text, item.data);
}

void Select(QComboBox *combo, int data)
{
    // findData gives -1 for a number the list lacks; the first item is shown then, so 99 in an
    // operator combo becomes "no defined".
    const int index = combo->findData(data);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

int Selected(const QComboBox *combo, int fallback)
{
    const QVariant data = combo->currentData();
    return data.isValid() ? data.toInt() : fallback;
}

// Indexed by row, so it needs an entry for each row where HasFieldChoice is false.
const char *const kRowLabels[] = {"First name:", "Last name:", "Birthday", "Gender", "Test date"};
} // namespace

CFilterDlg::CFilterDlg(CFilterDef *filterDef, CFilterResultArray *results, CHybridDatabase &db,
                       CGeneralCalculateObj &calculator, CMessageSink &sink, QWidget *parent)
    : QDialog(parent), m_pFilterDef(filterDef), m_pResults(results), m_db(db), m_calculator(calculator),
      m_sink(sink)
{
    setWindowTitle(QStringLiteral("Filter Options"));

    auto *personal = new QGroupBox(QStringLiteral("Personal data"));
    auto *test = new QGroupBox(QStringLiteral("Test data"));
    auto *personalGrid = new QGridLayout(personal);
    auto *testGrid = new QGridLayout(test);
    for (int row = 0; row < CFilterDlgState::kRows; ++row) {
        QGridLayout *grid = row < 4 ? personalGrid : testGrid;
        const int line = row < 4 ? row : row - 4;
        if (CFilterDlgState::HasFieldChoice(row)) {
            m_field[row] = new QComboBox;
            Fill(m_field[row], CFilterDlgState::FieldItems());
            grid->addWidget(m_field[row], line, 0);
        } else {
            grid->addWidget(new QLabel(QLatin1String(kRowLabels[row])), line, 0);
        }
        m_operator[row] = new QComboBox;
        Fill(m_operator[row], CFilterDlgState::OperatorItems(row));
        grid->addWidget(m_operator[row], line, 1);
        // A row gets a date control, a text control or neither; the pointers left null tell the
        // other methods which kind it is.
        if (CFilterDlgState::IsDateRow(row)) {
            m_date[row] = new QDateEdit(QDate::currentDate());
            m_date[row]->setCalendarPopup(true);
            m_date[row]->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
            m_date[row]->setMinimumDate(QDate(1900, 1, 1));
            grid->addWidget(m_date[row], line, 2);
        } else if (CFilterDlgState::HasValue(row)) {
            m_edit[row] = new QLineEdit;
            m_edit[row]->setMaxLength(CFilterDlgState::MaxValueLength(row));
            grid->addWidget(m_edit[row], line, 2);
        }
    }

    auto *units = new QGroupBox(QStringLiteral("Units"));
    auto *unitGrid = new QGridLayout(units);
    m_ageUnit = new QComboBox;
    m_lengthUnit = new QComboBox;
    m_weightUnit = new QComboBox;
    Fill(m_ageUnit, CFilterDlgState::AgeUnitItems());
    Fill(m_lengthUnit, CFilterDlgState::LengthUnitItems());
    Fill(m_weightUnit, CFilterDlgState::WeightUnitItems());
    unitGrid->addWidget(new QLabel(QStringLiteral("Age:")), 0, 0);
    unitGrid->addWidget(m_ageUnit, 0, 1);
    unitGrid->addWidget(new QLabel(QStringLiteral("Length:")), 0, 2);
    unitGrid->addWidget(m_lengthUnit, 0, 3);
    unitGrid->addWidget(new QLabel(QStringLiteral("Weigth:")), 0, 4);
    unitGrid->addWidget(m_weightUnit, 0, 5);

    m_switch = new QCheckBox;
    m_ok = new QPushButton(QStringLiteral("OK"));
    m_ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_switch);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(personal);
    layout->addWidget(test);
    layout->addWidget(units);
    layout->addLayout(buttons);

    // clicked is not emitted by setChecked, so StateToControls can set the box without
    // OnSwitchClicked reading the controls back in the middle of it.
    connect(m_switch, &QCheckBox::clicked, this, [this] { OnSwitchClicked(); });
    connect(m_ok, &QPushButton::clicked, this, &CFilterDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CFilterDlg::reject);

    m_state.Load(m_pFilterDef ? m_pFilterDef->GetFilterString() : QString());
    StateToControls();
    m_progress.m_pOwner = this;
    m_progress.CreateThread();
}

CFilterDlg::~CFilterDlg()
{
    // Ends what CreateThread began while m_progress and the other members still exist.
    m_progress.PostQuitAndWait();
}

void CFilterDlg::StateToControls()
{
    for (int row = 0; row < CFilterDlgState::kRows; ++row) {
        const CFilterDlgState::Row &r = m_state.m_rows[row];
        if (m_field[row])
            Select(m_field[row], r.field);
        Select(m_operator[row], r.op);
        QDate date;
        // A text that is no date leaves the control as it is, which is today's date when the
        // dialog opens.
        if (m_date[row] && CFilterDef::TryReadDate(r.value, date))
            m_date[row]->setDate(date);
        if (m_edit[row])
            m_edit[row]->setText(r.value);
    }
    Select(m_ageUnit, m_state.m_nAgeUnit);
    Select(m_lengthUnit, m_state.m_nLengthUnit);
    Select(m_weightUnit, m_state.m_nWeightUnit);
    m_switch->setChecked(m_state.m_bOn);
    m_switch->setText(m_state.SwitchCaption());
    EnableRows();
}

void CFilterDlg::ControlsToState()
{
    for (int row = 0; row < CFilterDlgState::kRows; ++row) {
        CFilterDlgState::Row &r = m_state.m_rows[row];
        r.field = m_field[row] ? Selected(m_field[row], row) : CFilterDlgState::FixedField(row);
        r.op = Selected(m_operator[row], CFilterDef::kNoCondition);
        if (m_date[row]) {
            const QDate d = m_date[row]->date();
            // Month first and unpadded, unlike the display format: 5 March 2010 becomes
            // "3/5/2010", a form TryReadDate accepts.
            r.value = QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year());
        } else if (m_edit[row]) {
            r.value = m_edit[row]->text();
        } else {
            r.value.clear();
        }
    }
    m_state.m_nAgeUnit = Selected(m_ageUnit, 3);
    m_state.m_nLengthUnit = Selected(m_lengthUnit, 1);
    m_state.m_nWeightUnit = Selected(m_weightUnit, 1);
    m_state.m_bOn = m_switch->isChecked();
}

void CFilterDlg::OnSwitchClicked()
{
    // The box has already changed when clicked arrives, so m_bOn must be refreshed from it before
    // the caption and EnableRows use it.
    ControlsToState();
    m_switch->setText(m_state.SwitchCaption());
    EnableRows();
}

// Disabled rows keep their contents and ControlsToState still reads them, so a filter that is
// switched off keeps its conditions in the text. The unit combos stay usable.
void CFilterDlg::EnableRows()
{
    for (int row = 0; row < CFilterDlgState::kRows; ++row) {
        for (QWidget *w : {static_cast<QWidget *>(m_operator[row]), static_cast<QWidget *>(m_field[row]),
                           static_cast<QWidget *>(m_edit[row]), static_cast<QWidget *>(m_date[row])})
            if (w)
                w->setEnabled(m_state.m_bOn);
    }
}

QRect CFilterDlg::ProgressRect() const
{
    const QPoint left = m_switch->mapToGlobal(QPoint(0, 0));
    const QPoint ok = m_ok->mapToGlobal(QPoint(0, 0));
    // Screen coordinates, from the switch's left edge to 5 pixels short of OK: with the switch at
    // x 100 and OK at 400 the width is 295, and it does not drop below 1.
    return QRect(left.x(), ok.y(), std::max(1, ok.x() - 5 - left.x()), m_ok->height());
}

void CFilterDlg::accept()
{
    if (!m_pFilterDef || !m_pResults) {
        QDialog::accept();
        return;
    }
    ControlsToState();
    // Must precede ApplyFilter, which takes the conditions, the units and the on flag from the
    // definition and not from m_state.
    m_pFilterDef->SetFilterString(m_state.Encode());
    if (m_pFilterDef->m_bEnabled)
        m_progress.ShowAt(ProgressRect());
    const bool applied = CFilterDlgState::ApplyFilter(m_db, m_calculator, *m_pFilterDef, *m_pResults, m_sink,
                                                      [this](int row, int rows) { m_progress.SetProgress(row, rows); });
    m_progress.Hide();
    if (!applied) {
        // The filter is off now; show it so.
        m_state.m_bOn = false;
        // The rows keep what the user entered; ticking the switch and pressing OK tries again.
        StateToControls();
        return;
    }
    QDialog::accept();
}
