/*
 * Builds the scrolling form for one person and one dated entry and keeps its controls in step with
 * a CInputWndState, which does the checking, converting and saving. A change follows one path:
 * ControlsToState copies what was typed, the state changes itself, and StateToControls shows the
 * result. Leaving out the first copy would let the refill overwrite fresh typing with older state.
 * While m_filling is set, list signals come from a refill and the handlers ignore them. Colour
 * runs beside this path: RefreshGenderColor tints the pane and its sections and tells the main
 * view.
 */
#include "entry/InputWnd.h"

#include "entry/Input10YearsWnd.h"
#include "entry/InputCDC.h"
#include "entry/InputWHO.h"
#include "records/EntermoreDlg.h"
#include "records/HybridDatabase.h"
#include "shell/MessageSink.h"
#include "shell/ProgramMessages.h"
#include "shell/SettingsStore.h"
#include "shell/SharedRoutines.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Selects by code, not by position. A code without an item leaves the selection as it was: gender
// 2, for example, is not in the gender list, so the list keeps what it showed.
void SelectData(QComboBox *combo, int data)
{
    const int index = combo->findData(data);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

// A COLORREF holds red in its lowest byte, while QRgb holds blue there, so handing the number
// straight to QColor would swap red and blue.
QColor ToColor(quint32 c)
{
    return QColor(ColorRefRed(c), ColorRefGreen(c), ColorRefBlue(c));
}

} // namespace

CInputWnd::CInputWnd(CHybridDatabase &database, CInputCalculator &calculator, CMessageSink &sink,
                     const QString &programFolder, QWidget *parent)
    : QWidget(parent), m_database(database), m_calculator(calculator), m_sink(sink), m_programFolder(programFolder)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    // The content has to follow the pane's width and change its height as sections open and close;
    // without this it would keep its own size.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(m_scroll);
    auto *content = new QWidget(m_scroll);
    // RefreshGenderColor tints the pane through this widget's Window palette colour, which shows
    // only where the widget fills its own background.
    content->setAutoFillBackground(true);
    m_scroll->setWidget(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(7, 7, 7, 7);

    // Personal information.
    auto *person = new QGroupBox(QStringLiteral("Personal information (*Date format: mm/dd/yyyy)"), content);
    auto *grid = new QGridLayout(person);
    // One logical column takes two grid columns, label then field: col 1 puts the label in grid
    // column 2 and the field in 3.
    auto addRow = [&](int row, int col, const QString &label, QWidget *field) {
        grid->addWidget(new QLabel(label, person), row, col * 2);
        grid->addWidget(field, row, col * 2 + 1);
    };
    m_firstName = new QLineEdit(person);
    m_lastName = new QLineEdit(person);
    m_genderList = new QComboBox(person);
    m_raceList = new QComboBox(person);
    // A race that is not in the list may be typed. NoInsert keeps Enter from adding it as an item.
    m_raceList->setEditable(true);
    m_raceList->setInsertPolicy(QComboBox::NoInsert);
    m_identifier = new QLineEdit(person);
    m_birthday = new QLineEdit(person);
    m_testDate = new QLineEdit(person);
    m_ageUnitList = new QComboBox(person);
    m_age = new QLineEdit(person);
    m_father = new QLineEdit(person);
    m_mother = new QLineEdit(person);
    m_gestation = new QLineEdit(person);
    addRow(0, 0, QStringLiteral("First name:"), m_firstName);
    addRow(0, 1, QStringLiteral("Last name:"), m_lastName);
    addRow(1, 0, QStringLiteral("Gender:"), m_genderList);
    addRow(1, 1, QStringLiteral("Race:"), m_raceList);
    addRow(2, 0, QStringLiteral("ID:"), m_identifier);
    addRow(2, 1, QStringLiteral("*Birthday:"), m_birthday);
    addRow(3, 0, QStringLiteral("*Test Date:"), m_testDate);
    // The unit list takes grid column 2, where addRow would put a label, so the unit itself labels
    // the age field.
    grid->addWidget(m_ageUnitList, 3, 2);
    grid->addWidget(m_age, 3, 3);
    addRow(4, 0, QStringLiteral("Father's Stature:"), m_father);
    addRow(4, 1, QStringLiteral("Mother's Stature:"), m_mother);
    addRow(5, 0, QStringLiteral("Gestational age:"), m_gestation);
    grid->addWidget(new QLabel(QStringLiteral("weeks"), person), 5, 2);
    column->addWidget(person);

    // Chart comments.
    auto *comments = new QGroupBox(QStringLiteral("Comments showing on CDC charts"), content);
    auto *commentGrid = new QGridLayout(comments);
    m_commentChartList = new QComboBox(comments);
    m_comment = new QLineEdit(comments);
    commentGrid->addWidget(new QLabel(QStringLiteral("Chart Type:"), comments), 0, 0);
    commentGrid->addWidget(m_commentChartList, 0, 1);
    commentGrid->addWidget(new QLabel(QStringLiteral("Comments:"), comments), 1, 0);
    commentGrid->addWidget(m_comment, 1, 1);
    column->addWidget(comments);

    // The collapsible sections.
    auto *sections = new QGroupBox(QStringLiteral("Click '+' button to enter data for calculations"), content);
    auto *stack = new QVBoxLayout(sections);
    stack->setSpacing(4);
    // The button comes in as a reference to the member pointer, so the call fills the member. Each
    // section widget is added to the stack right after its row and therefore opens beneath its own
    // button.
    auto addToggle = [&](QPushButton *&button, const QString &label) {
        auto *row = new QHBoxLayout;
        button = new QPushButton(QStringLiteral("+"), sections);
        button->setFixedWidth(24);
        row->addWidget(button);
        row->addWidget(new QLabel(label, sections));
        row->addStretch(1);
        stack->addLayout(row);
    };
    addToggle(m_growthButton, QStringLiteral("Growth data"));
    // Each section is given its own part of m_state; that is how values typed there reach the
    // checks and the save.
    m_growth = new CInputCDC(m_state.m_cdc, sections);
    stack->addWidget(m_growth);
    addToggle(m_bloodButton, QStringLiteral("Blood data"));
    m_blood = new CInput10YearsWnd(m_state.m_blood, m_sink, sections);
    stack->addWidget(m_blood);
    addToggle(m_milestoneButton, QStringLiteral("Motor milestones"));
    m_milestones = new CInputWHO(m_state.m_who, sections);
    stack->addWidget(m_milestones);
    // No section follows this row. Its button opens a dialog, so LayoutSections leaves its "+"
    // alone.
    addToggle(m_contactButton, QStringLiteral("Contact information and others"));
    column->addWidget(sections);
    column->addStretch(1);

    // Lists: inserted in the order they are shown (sorted), codes in item data.
    for (const char *race : {"African-American", "Asian/Pacific Islander", "Caucasian", "Hispanic", "Multi-racial",
                             "Native-American", "Unknown"})
        m_raceList->addItem(QString::fromLatin1(race));
    // The selections made here are only starting points. StateToControls at the end of the
    // constructor applies the state's values; in the code lists a selection survives only if the
    // state's code has no item.
    m_raceList->setCurrentIndex(2);
    m_ageUnitList->addItem(QStringLiteral("Age (day)"), 1);
    m_ageUnitList->addItem(QStringLiteral("Age (month)"), 2);
    m_ageUnitList->addItem(QStringLiteral("Age (years)"), 3);
    m_ageUnitList->setCurrentIndex(2);
    m_genderList->addItem(QStringLiteral("Female"), 0);
    m_genderList->addItem(QStringLiteral("Male"), 1);
    // Code and position differ here: index 2 carries code 3. Readers of these lists must therefore
    // use currentData, not currentIndex; the chart list has the same gap, with id 5 at index 3.
    m_genderList->addItem(QStringLiteral("Unknown"), 3);
    m_genderList->setCurrentIndex(1);
    m_commentChartList->addItem(QStringLiteral("Length and Weight For Age"), 1);
    m_commentChartList->addItem(QStringLiteral("HC and Weight For Length"), 2);
    m_commentChartList->addItem(QStringLiteral("BMI for Age"), 3);
    m_commentChartList->addItem(QStringLiteral("Weight for Stature"), 5);
    m_commentChartList->setCurrentIndex(0);

    // Connected only after the lists are filled, because adding the first item or setting an index
    // would otherwise already run the handlers.
    connect(m_growthButton, &QPushButton::clicked, this, [this] { ToggleSection(ButtonGrowth); });
    connect(m_bloodButton, &QPushButton::clicked, this, [this] { ToggleSection(ButtonBlood); });
    connect(m_milestoneButton, &QPushButton::clicked, this, [this] { ToggleSection(ButtonMilestones); });
    connect(m_contactButton, &QPushButton::clicked, this, [this] { OnContactInfo(); });
    connect(m_genderList, &QComboBox::currentIndexChanged, this, [this] { OnGenderChanged(); });
    connect(m_ageUnitList, &QComboBox::currentIndexChanged, this, [this] { OnAgeUnitChanged(); });
    connect(m_commentChartList, &QComboBox::currentIndexChanged, this, [this] { OnCommentChartChanged(); });
    // textEdited fires for typing but not for setText, so a refill by StateToControls does not
    // mark the age as typed.
    connect(m_age, &QLineEdit::textEdited, this, [this] { m_state.m_ageTyped = 1; });

    // Must come before StateToControls, which shows or hides the sections according to the state.
    m_state.SetSectionVisible(CInputWndState::SectionGrowth, true);
    StateToControls();
    RefreshGenderColor();
}

CInputWnd::~CInputWnd() = default;

// Gives nullptr for an id that is not one of the four buttons.
QPushButton *CInputWnd::ToggleButton(int buttonId) const
{
    switch (buttonId) {
    case ButtonGrowth: return m_growthButton;
    case ButtonBlood: return m_bloodButton;
    case ButtonMilestones: return m_milestoneButton;
    case ButtonContact: return m_contactButton;
    default: return nullptr;
    }
}

// ---------------------------------------------------------------- exchange

void CInputWnd::ControlsToState()
{
    // The age unit and the comment chart are deliberately not copied here. Their handlers need the
    // state to hold the old choice while the typed texts are read, and then pass the new one
    // themselves.
    m_state.m_firstName = m_firstName->text();
    m_state.m_lastName = m_lastName->text();
    m_state.m_identifier = m_identifier->text();
    m_state.m_birthday = m_birthday->text();
    m_state.m_testDate = m_testDate->text();
    m_state.m_age = m_age->text();
    m_state.m_fatherStature = m_father->text();
    m_state.m_motherStature = m_mother->text();
    m_state.m_gestationalAge = m_gestation->text();
    m_state.m_comment = m_comment->text();
    // The text is taken rather than an index, since a typed race has no item.
    m_state.m_race = m_raceList->currentText();
    // With nothing selected currentData would convert to 0, which is the code for Female, so the
    // state keeps its gender instead.
    if (m_genderList->currentIndex() >= 0)
        m_state.m_gender = m_genderList->currentData().toInt();
    m_growth->ControlsToState();
    m_blood->ControlsToState();
    m_milestones->ControlsToState();
}

void CInputWnd::StateToControls()
{
    // Setting a list's index emits its signal at once. Without the flag the handlers would run
    // ControlsToState in the middle of the refill and read half-filled controls back into the
    // state.
    m_filling = true;
    m_firstName->setText(m_state.m_firstName);
    m_lastName->setText(m_state.m_lastName);
    m_identifier->setText(m_state.m_identifier);
    m_birthday->setText(m_state.m_birthday);
    m_testDate->setText(m_state.m_testDate);
    m_age->setText(m_state.m_age);
    m_father->setText(m_state.m_fatherStature);
    m_mother->setText(m_state.m_motherStature);
    m_gestation->setText(m_state.m_gestationalAge);
    m_comment->setText(m_state.m_comment);
    // Only an exact match selects an item. A stored "caucasian" is shown as it stands in the edit
    // field instead of turning into "Caucasian", so the next save writes back the same text.
    const int race = m_raceList->findText(m_state.m_race, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (race >= 0)
        m_raceList->setCurrentIndex(race);
    else
        m_raceList->setEditText(m_state.m_race);
    SelectData(m_genderList, m_state.m_gender);
    SelectData(m_ageUnitList, m_state.m_ageUnit);
    SelectData(m_commentChartList, m_state.m_commentChart);
    m_growth->StateToControls();
    m_blood->StateToControls();
    m_milestones->StateToControls();
    m_growth->setVisible(m_state.IsSectionVisible(CInputWndState::SectionGrowth));
    m_blood->setVisible(m_state.IsSectionVisible(CInputWndState::SectionBlood));
    m_milestones->setVisible(m_state.IsSectionVisible(CInputWndState::SectionMilestones));
    LayoutSections();
    m_filling = false;
}

// ---------------------------------------------------------------- modes

void CInputWnd::AddEntry()
{
    // The typed texts are copied first because StateToControls rewrites every field, including
    // those AddEntry leaves alone.
    ControlsToState();
    m_state.AddEntry();
    StateToControls();
    update();
}

void CInputWnd::AddRecord()
{
    ControlsToState();
    m_state.AddRecord();
    StateToControls();
}

int CInputWnd::LoadRecord(CEntryItemData *entry, CPersonItemData *person)
{
    ControlsToState();
    // Stays 0 if a database error ends the load early; the controls are then not refilled and keep
    // what was typed.
    int loaded = 0;
    CatchDatabaseErrors(m_sink, [&] { loaded = m_state.LoadRecord(entry, person, m_database); });
    if (loaded) {
        StateToControls();
        // The loaded person may have another gender, which affects the pane's colour as well as
        // the list.
        RefreshGenderColor();
    }
    return loaded;
}

int CInputWnd::CalculateAndSave()
{
    // Asked before anything is copied. The state repeats the check for callers that go to it
    // directly.
    if (!m_database.IsOpen()) {
        m_sink.MessageBox(QStringLiteral("Please connect to a database!"), MB_OK);
        return 0;
    }
    ControlsToState();
    // UWM_ENTRYSAVED goes to the main view, or to the parent widget if none was set, the same
    // choice as in ColorReceiver.
    const int saved = m_state.CalculateAndSave(m_database, m_calculator, m_sink, m_mainView ? m_mainView : parent());
    // The checks may have changed nothing the user typed; the save leaves ids and mode.
    if (saved)
        StateToControls();
    return saved;
}

// ---------------------------------------------------------------- settings, units, age

void CInputWnd::LoadUnitSettings()
{
    quint32 value = 0;
    // The present units are the defaults, so a missing setting changes nothing. The length unit is
    // in the high word and the weight unit in the low word: 0x00010000 gives length 1 and weight
    // 0.
    int length = m_state.m_lengthUnit, weight = m_state.m_weightUnit;
    if (ReadSettingDword(QString::fromLatin1(SettingName::Units), value)) {
        length = SettingHighWord(value);
        weight = SettingLowWord(value);
    }
    // Typed values must be in the state before the units change, or the refill below would bring
    // back older texts.
    ControlsToState();
    m_state.SetUnits(length, weight);
    // Here the low word is the colouring option and the high word the z-score option. Both keep
    // their values when the setting is missing.
    if (ReadSettingDword(QString::fromLatin1(SettingName::OPT1), value)) {
        m_state.m_colorByGender = SettingLowWord(value);
        m_state.m_showZ = SettingHighWord(value);
    }
    StateToControls();
    RefreshGenderColor();
}

void CInputWnd::GetUnits(int &lengthUnit, int &weightUnit) const
{
    lengthUnit = m_state.m_lengthUnit;
    weightUnit = m_state.m_weightUnit;
}

QString CInputWnd::GetHDLText() const
{
    // Reads the blood section's own text, so it needs no ControlsToState and can be const.
    return m_blood->GetText(CInput10YearsWnd::HDL);
}

int CInputWnd::HasHypertension()
{
    // Copies the controls first so that the answer fits what is on screen, saved or not. The
    // queries below, down to GetAgeText, do the same, which is why they are not const.
    ControlsToState();
    return m_state.HasHypertension();
}

int CInputWnd::IsAgeRiskFactor()
{
    ControlsToState();
    return m_state.IsAgeRiskFactor();
}

int CInputWnd::GetAnalyzerRisk(int &risk)
{
    ControlsToState();
    return m_state.GetAnalyzerRisk(risk);
}

int CInputWnd::GetAgeInMonths(double &months)
{
    ControlsToState();
    return m_state.GetAgeInMonths(months);
}

int CInputWnd::GetAgeInYears(double &years)
{
    ControlsToState();
    return m_state.GetAgeInYears(years);
}

QString CInputWnd::GetAgeText()
{
    ControlsToState();
    return m_state.GetAgeText();
}

void CInputWnd::OnAgeUnitChanged()
{
    if (m_filling)
        return;
    // Reads the age text while the state still holds the old unit; ChangeAgeUnit then gets the new
    // one.
    ControlsToState();
    m_state.ChangeAgeUnit(m_ageUnitList->currentData().toInt());
    StateToControls();
}

// ---------------------------------------------------------------- comments, sections, colour

int CInputWnd::ExchangeChartComment(int chartId, bool save)
{
    // When saving, the typed comment has to reach the state before it is filed under chartId.
    // Otherwise the state changes first and the controls follow. The result is 1 either way.
    if (save) {
        ControlsToState();
        m_state.ExchangeChartComment(chartId, true);
    } else {
        m_state.ExchangeChartComment(chartId, false);
        StateToControls();
    }
    return 1;
}

void CInputWnd::OnCommentChartChanged()
{
    if (m_filling)
        return;
    // The comment is read while the state still holds the previous chart's id, before
    // SelectCommentChart moves on.
    ControlsToState();
    m_state.SelectCommentChart(m_commentChartList->currentData().toInt());
    StateToControls();
}

void CInputWnd::ApplySectionMask(int mask)
{
    for (auto [bit, button] : {std::pair{CInputWndState::SectionGrowth, ButtonGrowth},
                               std::pair{CInputWndState::SectionMilestones, ButtonMilestones},
                               std::pair{CInputWndState::SectionBlood, ButtonBlood}}) {
        // ToggleSection flips, so it may be called only where the wanted and the present
        // visibility differ. A mask with just the growth bit opens growth if closed and closes the
        // other two if open; applying it again does nothing.
        if (bool(mask & bit) != m_state.IsSectionVisible(bit))
            ToggleSection(button);
    }
}

void CInputWnd::ToggleSection(int buttonId)
{
    // The state is flipped first and all three widgets are then set from it, so state and screen
    // cannot drift apart. The contact button's id and unknown ids change nothing.
    int bit = 0;
    switch (buttonId) {
    case ButtonGrowth: bit = CInputWndState::SectionGrowth; break;
    case ButtonBlood: bit = CInputWndState::SectionBlood; break;
    case ButtonMilestones: bit = CInputWndState::SectionMilestones; break;
    default: return;
    }
    m_state.SetSectionVisible(bit, !m_state.IsSectionVisible(bit));
    m_growth->setVisible(m_state.IsSectionVisible(CInputWndState::SectionGrowth));
    m_blood->setVisible(m_state.IsSectionVisible(CInputWndState::SectionBlood));
    m_milestones->setVisible(m_state.IsSectionVisible(CInputWndState::SectionMilestones));
    LayoutSections();
}

void CInputWnd::LayoutSections()
{
    // The layout stacks the visible sections; the buttons tell which are open.
    m_growthButton->setText(m_state.IsSectionVisible(CInputWndState::SectionGrowth) ? QStringLiteral("-")
                                                                                     : QStringLiteral("+"));
    m_bloodButton->setText(m_state.IsSectionVisible(CInputWndState::SectionBlood) ? QStringLiteral("-")
                                                                                   : QStringLiteral("+"));
    m_milestoneButton->setText(m_state.IsSectionVisible(CInputWndState::SectionMilestones) ? QStringLiteral("-")
                                                                                            : QStringLiteral("+"));
    update();
}

QObject *CInputWnd::ColorReceiver() const
{
    // The constructor already sends a colour message, before SetMainView can have been called, so
    // that first one goes to the parent.
    return m_mainView ? m_mainView : parent();
}

void CInputWnd::RefreshGenderColor()
{
    // The flag is a plain bool that is cleared below, so this must not be called from within
    // StateToControls: it would end that refill's protection early.
    m_filling = true;
    SelectData(m_genderList, m_state.m_gender);
    m_filling = false;
    m_paneColor = m_state.GenderColor();
    QPalette p = m_scroll->widget()->palette();
    p.setColor(QPalette::Window, ToColor(m_paneColor));
    m_scroll->widget()->setPalette(p);
    SendProgramMessage(ColorReceiver(), UWM_GENDERCOLOR, 0, LPARAM(m_state.GenderColorParam()));
    m_growth->SetPaneColor(m_paneColor);
    m_blood->SetPaneColor(m_paneColor);
    m_milestones->SetPaneColor(m_paneColor);
}

void CInputWnd::OnGenderChanged()
{
    if (m_filling)
        return;
    // Only the gender is copied and nothing is refilled, so typing in the other fields is not at
    // risk.
    m_state.m_gender = m_genderList->currentData().toInt();
    RefreshGenderColor();
    update();
}

void CInputWnd::OnContactInfo()
{
    // The dialog finds its person by id, so a person has to be selected first. exec blocks until
    // it closes, which lets the dialog live on the stack.
    if (!m_state.m_person) {
        m_sink.MessageBox(QStringLiteral("Please select a record."), MB_OK);
        return;
    }
    CEntermoreDlg dialog(m_database, m_sink, this);
    dialog.SetPersonId(m_state.m_personId);
    dialog.exec();
}

bool CInputWnd::event(QEvent *event)
{
    const int message = CProgramMessageEvent::MessageOf(event);
    // These six messages are answered with 0 and go no further. The cast relies on MessageOf
    // giving a number in this range only for a CProgramMessageEvent.
    if (message >= WM_USER + 21 && message <= WM_USER + 26) {
        static_cast<CProgramMessageEvent *>(event)->SetResult(0);
        return true;
    }
    return QWidget::event(event);
}
