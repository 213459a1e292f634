#pragma once
// The colour picker: a sunken menu button showing its colour, whose menu offers the 16
// standard colours and "Custom Color...". After a choice the parent hears clicked() and reads
// GetColor() (also when the custom colour dialog was cancelled).

#include "shell/ButtonMenuSunken.h"
#include "shell/SharedRoutines.h"

class CMenuColor;

// Commands of the colour menu: the custom colour, then the 16 standard colours in order.
enum : int { ID_COLOR_CUSTOM = 7024, ID_COLOR_FIRST = 7025, ID_COLOR_LAST = 7040 };

class CButtonColor : public CButtonMenuSunken
{
    Q_OBJECT
public:
    explicit CButtonColor(QWidget *parent = nullptr);

    COLORREF GetColor() const { return m_crColor; }
    // Stores the colour and redraws at once when shown; no notification.
    void SetColor(COLORREF colour);

    void DrawContent(QPainter &painter, bool pressed, bool focused, const QRect &rect) override;
    void OnBeforeMenu(bool &show) override;

    // The colour menu as it opens for the current colour (the caller owns it).
    CMenuColor *BuildColorMenu();

protected:
    // The system colour dialog, starting at `colour`; true with the chosen colour on OK.
    virtual bool ChooseCustomColor(COLORREF &colour);

private:
    COLORREF m_crColor = 0xFFFFFF;
};
