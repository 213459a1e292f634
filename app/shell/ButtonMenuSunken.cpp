/*
 * Replaces the frame and arrow steps of the base class's painting; presses, menus and content stay
 * as inherited. Both steps fit the same layout, a two-pixel edge and an arrow part at the right
 * that the content leaves free.
 */
#include "shell/ButtonMenuSunken.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

void CButtonMenuSunken::DrawFrame(QPainter &painter, bool pressed, bool focused, const QRect &rect)
{
    const QPalette &p = palette();
    painter.fillRect(rect, p.color(QPalette::Base));
    if (pressed) {
        Draw3dRect(painter, rect, p.color(QPalette::Shadow), p.color(QPalette::Light));
        Draw3dRect(painter, rect.adjusted(1, 1, -1, -1), p.color(QPalette::Dark), p.color(QPalette::Midlight));
    } else {
        // A sunken edge: outer shadow/highlight, inner dark shadow/light.
        Draw3dRect(painter, rect, p.color(QPalette::Dark), p.color(QPalette::Light));
        Draw3dRect(painter, rect.adjusted(1, 1, -1, -1), p.color(QPalette::Shadow), p.color(QPalette::Midlight));
    }
    if (focused)
        DrawFocus(painter, rect);
}

void CButtonMenuSunken::DrawArrow(QPainter &painter, bool pressed, bool, const QRect &rect)
{
    const int r = rect.x() + rect.width();
    // Keeps clear of the two-pixel edge: in a 60 x 22 button the drop part covers x 42 to 57 and y
    // 2 to 19.
    const QRect drop(r - 18, rect.y() + 2, 16, rect.height() - 4);
    QStyleOptionButton button;
    button.initFrom(this);
    button.rect = drop;
    button.state = QStyle::State_Enabled | (pressed ? QStyle::State_Sunken : QStyle::State_Raised);
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
    QStyleOption arrow;
    arrow.initFrom(this);
    // Both rectangles have the same size; the pressed one sits one pixel further right and down.
    arrow.rect = pressed ? drop.adjusted(4, 4, -3, -3) : drop.adjusted(3, 3, -4, -4);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
}
