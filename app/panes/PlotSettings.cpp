/*
 * Builds a fixed-size dialog that edits its own copy of the plot settings. The constructor creates
 * the controls and then fills them from the state. After that, check boxes and range texts reach
 * the state through ControlsToState() and come back through StateToControls(), while colours are
 * written to the state at once and shown by the swatches. A click on a full-range box makes the
 * whole round trip, because the state decides the texts and which edits are enabled. Read State()
 * only after OK, since Cancel does not undo colour changes.
 */
#include "panes/PlotSettings.h"

#include "shell/ButtonColor.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <functional>
#include <utility>

namespace {

// A row is 4 pixels taller than a button, which keeps neighbouring buttons and swatches apart.
constexpr int kRowHeight = 26;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 22;
constexpr int kCaptionWidth = 160;
constexpr int kSwatchGap = 10;
constexpr int kSwatchWidth = 40;

// Where each colour slot sits: the plot colours in one column, the curve colours in two.
QPoint SlotPosition(int slot)
{
    // Background, border, text and grid-line colour one under the other.
    const int plotRow = slot == 0 ? 0 : slot == 17 ? 1 : slot == CPlotSettingsState::kTextColorSlot ? 2 : slot == 18 ? 3 : -1;
    if (plotRow >= 0)
        return QPoint(20, 176 + plotRow * kRowHeight);
    const int i = slot - 1; // 0..15
    // Slots 1 to 16 fill two columns of eight from top to bottom: slot 1 lands at (20, 310), slot
    // 8 at (20, 492) and slot 9 at (310, 310).
    return QPoint(20 + (i / 8) * 290, 310 + (i % 8) * kRowHeight);
}

// The swatches lie above the group boxes (which would wash them out) and below the controls.
class SwatchLayer : public QWidget
{
public:
    SwatchLayer(QWidget *parent, std::function<void(QPainter &)> paint) : QWidget(parent), m_paint(std::move(paint))
    {
        // The layer covers the whole dialog, so mouse events have to pass through it to whatever
        // lies below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_paint(painter);
    }

private:
    std::function<void(QPainter &)> m_paint;
};

} // namespace

// Creation order matters here: siblings made later are stacked on top, so the group boxes come
// first, then the swatch layer, then the controls. The control pointers have no initial value, so
// all of them must be created before StateToControls() runs.
CPlotSettings::CPlotSettings(const CPlotSettingsState &state, QWidget *parent) : QDialog(parent), m_state(state)
{
    setWindowTitle(QStringLiteral("Plot Settings"));
    setFixedSize(600, 568);

    auto *range = new QGroupBox(QStringLiteral("Data range"), this);
    range->setGeometry(10, 8, 580, 90);
    auto *plotColors = new QGroupBox(QStringLiteral("Plot colors"), this);
    plotColors->setGeometry(10, 152, 580, 126);
    auto *curveColors = new QGroupBox(QStringLiteral("Curve colors"), this);
    curveColors->setGeometry(10, 286, 580, 236);
    // The callback uses every entry of m_buttons, which is still empty at this point. That works
    // because painting happens later, from the event loop, when the loop below has filled the
    // array.
    m_swatches = new SwatchLayer(this, [this](QPainter &painter) { PaintSwatches(painter); });
    m_swatches->setGeometry(rect());

    // The edits and the check box are passed as references to pointers, so one call creates a row
    // and stores its widgets in the dialog's members.
    auto rangeRow = [this](int y, const char *axis, QLineEdit *&from, QLineEdit *&to, QCheckBox *&useMax) {
        (new QLabel(QLatin1String(axis), this))->setGeometry(20, y, 60, 22);
        from = new QLineEdit(this);
        from->setGeometry(84, y, 100, 22);
        (new QLabel(QStringLiteral("to"), this))->setGeometry(192, y, 20, 22);
        to = new QLineEdit(this);
        to->setGeometry(216, y, 100, 22);
        useMax = new QCheckBox(QStringLiteral("Use maximun range"), this);
        useMax->setGeometry(336, y, 200, 22);
    };
    rangeRow(32, "X - axis:", m_xFrom, m_xTo, m_useMaxX);
    rangeRow(62, "Y - axis:", m_yFrom, m_yTo, m_useMaxY);

    m_showGrid = new QCheckBox(QStringLiteral("Show grid"), this);
    m_showGrid->setGeometry(20, 112, 120, 22);
    m_showLines = new QCheckBox(QStringLiteral("Show lines"), this);
    m_showLines->setGeometry(160, 112, 120, 22);
    m_showSymbols = new QCheckBox(QStringLiteral("Show symbols"), this);
    m_showSymbols->setGeometry(300, 112, 120, 22);

    for (const auto &c : CPlotSettingsState::ColorControls()) {
        const QPoint at = SlotPosition(c.slot);
        (new QLabel(QLatin1String(c.caption), this))->setGeometry(at.x(), at.y(), kCaptionWidth, kButtonHeight);
        auto *button = new CButtonColor(this);
        button->setObjectName(QString::number(c.control));
        button->setGeometry(at.x() + kCaptionWidth, at.y(), kButtonWidth, kButtonHeight);
        // Buttons are stored by slot, not by their place in the table, so the index also fits
        // m_colors. The table names each slot from 0 to 19 once, which leaves no null entry.
        m_buttons[std::size_t(c.slot)] = button;
        const int slot = c.slot;
        connect(button, &QPushButton::clicked, this, [this, slot] { OnColorClicked(slot); });
    }

    m_defaults = new QPushButton(QStringLiteral("Default colors"), this);
    m_defaults->setGeometry(20, 532, 120, 26);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(400, 532, 90, 26);
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setGeometry(500, 532, 90, 26);
    connect(m_defaults, &QPushButton::clicked, this, &CPlotSettings::OnDefaultColors);
    connect(ok, &QPushButton::clicked, this, &CPlotSettings::accept);
    connect(cancel, &QPushButton::clicked, this, &CPlotSettings::reject);
    connect(m_useMaxX, &QCheckBox::clicked, this, &CPlotSettings::OnUseMaxX);
    connect(m_useMaxY, &QCheckBox::clicked, this, &CPlotSettings::OnUseMaxY);

    // The controls must be filled before the two calls below, which first read the controls back
    // into the state and would otherwise wipe the texts and flags with empty ones.
    StateToControls();
    // The buttons get their colours from the state only here; later changes to the state show in
    // the swatches alone.
    for (int slot = 0; slot < CPlotSettingsState::kColorSlots; ++slot)
        m_buttons[std::size_t(slot)]->SetColor(m_state.m_colors[std::size_t(slot)]);
    // Applies the full-range rule to the initial state, so that a box that starts checked shows
    // the current limits instead of the texts passed in.
    OnUseMaxX();
    OnUseMaxY();
}

// Setting a check box from here does not emit clicked(), only a user's click does, so the handlers
// that call this method are not entered again.
void CPlotSettings::StateToControls()
{
    m_showSymbols->setChecked(m_state.m_showSymbols);
    m_showLines->setChecked(m_state.m_showLines);
    m_showGrid->setChecked(m_state.m_showGrid);
    m_useMaxX->setChecked(m_state.m_useMaxX);
    m_useMaxY->setChecked(m_state.m_useMaxY);
    m_xFrom->setText(m_state.m_xFrom);
    m_xTo->setText(m_state.m_xTo);
    m_yFrom->setText(m_state.m_yFrom);
    m_yTo->setText(m_state.m_yTo);
    m_xFrom->setEnabled(m_state.XEditsEnabled());
    m_xTo->setEnabled(m_state.XEditsEnabled());
    m_yFrom->setEnabled(m_state.YEditsEnabled());
    m_yTo->setEnabled(m_state.YEditsEnabled());
}

// Colours are left out because m_state.m_colors is already up to date. The range texts are taken
// as typed, without a check.
void CPlotSettings::ControlsToState()
{
    m_state.m_showSymbols = m_showSymbols->isChecked() ? 1 : 0;
    m_state.m_showLines = m_showLines->isChecked() ? 1 : 0;
    m_state.m_showGrid = m_showGrid->isChecked() ? 1 : 0;
    m_state.m_useMaxX = m_useMaxX->isChecked() ? 1 : 0;
    m_state.m_useMaxY = m_useMaxY->isChecked() ? 1 : 0;
    m_state.m_xFrom = m_xFrom->text();
    m_state.m_xTo = m_xTo->text();
    m_state.m_yFrom = m_yFrom->text();
    m_state.m_yTo = m_yTo->text();
}

// Reads all controls first, so that edits made in other fields survive when StateToControls()
// rewrites everything. Clearing the box keeps the texts and enables the edits, so the full range
// becomes the starting point for typing.
void CPlotSettings::OnUseMaxX()
{
    ControlsToState();
    m_state.OnUseMaxX(m_state.m_useMaxX);
    StateToControls();
}

void CPlotSettings::OnUseMaxY()
{
    ControlsToState();
    m_state.OnUseMaxY(m_state.m_useMaxY);
    StateToControls();
}

void CPlotSettings::OnColorClicked(int slot)
{
    m_state.m_colors[std::size_t(slot)] = m_buttons[std::size_t(slot)]->GetColor();
    RepaintSwatches();
}

void CPlotSettings::RepaintSwatches()
{
    m_swatches->update();
}

// OK hands over the state's colours, not the buttons', so the defaults count even though the
// buttons look unchanged.
void CPlotSettings::OnDefaultColors()
{
    // The swatches show the defaults; the buttons keep the colours they show.
    m_state.DefaultColors();
    RepaintSwatches();
}

// The controls must be copied before the base call, which ends the modal loop and lets the caller
// read State().
void CPlotSettings::accept()
{
    ControlsToState();
    QDialog::accept();
}

void CPlotSettings::PaintSwatches(QPainter &painter) const
{
    CQWDraw dc(painter);
    for (int slot = 0; slot < CPlotSettingsState::kColorSlots; ++slot) {
        // The swatch layer starts at the dialog's origin, so a button's geometry can be used
        // directly as painter coordinates. For a button at x = 180 and 50 wide, the swatch runs
        // from 240 to 280.
        const QRect b = m_buttons[std::size_t(slot)]->geometry();
        const CQWRect swatch(b.x() + b.width() + kSwatchGap, b.y(), b.x() + b.width() + kSwatchGap + kSwatchWidth,
                             b.y() + b.height());
        dc.FillRect(swatch, QW_WHITE);
        dc.FillRect(swatch.Deflated(2, 2), m_state.m_colors[std::size_t(slot)]);
    }
}
