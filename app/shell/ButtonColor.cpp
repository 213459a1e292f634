/*
 * A button that shows a colour swatch and lets the user change it from a menu. OnBeforeMenu builds
 * the menu, runs it and turns the returned command back into a colour, which SetColor stores and
 * DrawContent paints. Menu ids and positions in the standard colour list must stay in step.
 */
#include "shell/ButtonColor.h"

#include "shell/DCObjectSaver.h"
#include "shell/MenuColor.h"

#include <QColorDialog>
#include <QPainter>

#include <memory>

CButtonColor::CButtonColor(QWidget *parent)
    : CButtonMenuSunken(parent)
{
}

void CButtonColor::SetColor(COLORREF colour)
{
    m_crColor = colour;
    // A hidden button just keeps the new colour, which DrawContent reads when it next paints.
    if (isVisible())
        repaint();
}

void CButtonColor::DrawContent(QPainter &painter, bool, bool, const QRect &rect)
{
    // From (l + 5, t + 5) to (r - 5, b - 5), right and bottom exclusive, outlined in black.
    const QRect swatch = rect.adjusted(5, 5, -5, -5);
    if (swatch.width() <= 0 || swatch.height() <= 0)
        return;
    CDCObjectSaver saver(painter);
    painter.fillRect(swatch, QColor::fromRgb(ColorRefToRgb(m_crColor)));
    saver.SetPen(Qt::SolidLine, 1, 0x000000);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so a 10 x 10
    // swatch is outlined with 9 x 9.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

CMenuColor *CButtonColor::BuildColorMenu()
{
    auto *menu = new CMenuColor(this);
    const auto &colours = StandardMenuColors();
    bool ticked = false;
    for (int i = 0; i < colours.size(); ++i) {
        menu->AppendItem(ID_COLOR_FIRST + i, new CMenuColor::CMenuData(colours[i]));
        // Only the first match is ticked, even if a colour is listed twice. With no match, the
        // custom item gets the tick.
        if (!ticked && colours[i].m_crColor == m_crColor) {
            menu->CheckItem(ID_COLOR_FIRST + i, true);
            ticked = true;
        }
    }
    menu->AppendSeparator();
    menu->AppendPlainItem(ID_COLOR_CUSTOM, QStringLiteral("Custom Color..."));
    if (!ticked)
        menu->CheckItem(ID_COLOR_CUSTOM, true);
    return menu;
}

void CButtonColor::OnBeforeMenu(bool &show)
{
    // The menu is deleted on leaving this method, so the caller of BuildColorMenu owns it.
    std::unique_ptr<CMenuColor> menu(BuildColorMenu());
    const int command = TrackMenu(menu.get(), this);
    if (command == 0) {
        show = false;
        return;
    }
    if (command == ID_COLOR_CUSTOM) {
        COLORREF colour = m_crColor;
        if (ChooseCustomColor(colour))
            SetColor(colour);
    } else if (command >= ID_COLOR_FIRST && command <= ID_COLOR_LAST) {
        // Reverses the numbering from BuildColorMenu: ID_COLOR_FIRST + 3 is entry 3.
        SetColor(StandardMenuColors().at(command - ID_COLOR_FIRST).m_crColor);
    }
    // Also reached when the custom colour dialog was cancelled; only a dismissed menu gives false.
    show = true;
}

bool CButtonColor::ChooseCustomColor(COLORREF &colour)
{
    const QColor chosen = QColorDialog::getColor(QColor::fromRgb(ColorRefToRgb(colour)), this);
    // Cancelling yields an invalid colour, and the caller's value stays as it was.
    if (!chosen.isValid())
        return false;
    colour = MakeColorRef(chosen.red(), chosen.green(), chosen.blue());
    return true;
}
