#pragma once
// The modal "Plot Settings" dialog: the X and Y data ranges or the full range of the data,
// grid, lines and symbols, and twenty colour pickers with a swatch beside each. It only
// moves values between its state and its controls; OK leaves the edited state in State().

#include "panes/PlotSettingsState.h"

#include <QDialog>

#include <array>

class CButtonColor;
class QCheckBox;
class QLineEdit;
class QPainter;
class QPushButton;

class CPlotSettings : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 162;

    explicit CPlotSettings(const CPlotSettingsState &state, QWidget *parent = nullptr);

    const CPlotSettingsState &State() const { return m_state; }
    // The colour button of a slot (0 to 19).
    CButtonColor *ColorButton(int slot) const { return m_buttons[std::size_t(slot)]; }
    QCheckBox *UseMaxXBox() const { return m_useMaxX; }
    QCheckBox *UseMaxYBox() const { return m_useMaxY; }
    QLineEdit *XFromEdit() const { return m_xFrom; }
    QLineEdit *XToEdit() const { return m_xTo; }
    QLineEdit *YFromEdit() const { return m_yFrom; }
    QLineEdit *YToEdit() const { return m_yTo; }
    QPushButton *DefaultColorsButton() const { return m_defaults; }

    // OK: the controls into the state, then close.
    void accept() override;

private:
    // Beside each colour button, a swatch of its slot's colour on a white rim.
    void PaintSwatches(QPainter &painter) const;
    void RepaintSwatches();
    void StateToControls();
    void ControlsToState();
    void OnUseMaxX();
    void OnUseMaxY();
    void OnColorClicked(int slot);
    void OnDefaultColors();

    CPlotSettingsState m_state;
    std::array<CButtonColor *, CPlotSettingsState::kColorSlots> m_buttons{};
    QCheckBox *m_showSymbols;
    QCheckBox *m_showLines;
    QCheckBox *m_showGrid;
    QCheckBox *m_useMaxX;
    QCheckBox *m_useMaxY;
    QLineEdit *m_xFrom;
    QLineEdit *m_xTo;
    QLineEdit *m_yFrom;
    QLineEdit *m_yTo;
    QPushButton *m_defaults;
    QWidget *m_swatches;
};
