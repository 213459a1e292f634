/*
 * Runs a press as one blocking call: the left mouse button or space enters SetPushedState, which
 * paints the button pushed, lets OnBeforeMenu act, emits clicked() if asked to, and paints it
 * normal again. A menu goes through ShowMenu, which waits for TrackMenu and turns a non-zero
 * result into MenuCommand. Painting runs frame, content, then arrow, and m_bPressed carries the
 * pushed look from the press to paintEvent.
 */
#include "shell/ButtonMenu.h"

#include "shell/DCObjectSaver.h"
#include "shell/OdMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

CButtonMenu::CButtonMenu(QWidget *parent)
    : QPushButton(parent)
{
    Init();
}

CButtonMenu::CButtonMenu(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    Init();
}

void CButtonMenu::Init()
{
    // Qt no longer clears the background with this attribute, so a paint has to cover the whole
    // button; DrawFrame does so by filling its full rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(qApp, &QApplication::focusChanged, this, &CButtonMenu::OnFocusChanged);
}

void CButtonMenu::OnFocusChanged(QWidget *old, QWidget *now)
{
    // Only a move of the focus onto this button is recorded. `old` is null when no widget had the
    // focus before, and ShowMenu then leaves the focus alone.
    if (now == this)
        m_previousFocus = old;
}

void CButtonMenu::SetArrow(bool arrow)
{
    m_bArrow = arrow;
    update();
}

bool CButtonMenu::SetPushedState(bool pushed)
{
    if (!pushed)
        return false;
    m_bPressed = true;
    // repaint() draws before the next line runs, whereas update() would only queue the pushed look
    // while OnBeforeMenu has control.
    repaint();
    bool show = true;
    OnBeforeMenu(show);
    if (show)
        emit clicked(false);
    m_bPressed = false;
    repaint();
    return true;
}

int CButtonMenu::ShowMenu(QMenu *menu)
{
    const int command = TrackMenu(menu, this);
    // 0 stands for "nothing chosen", so a menu command with the id 0 could never be reported.
    if (command)
        emit MenuCommand(command);
    // The focus goes back after the MenuCommand slots have run, and also when the menu was
    // dismissed. The QPointer is null if the widget has been deleted meanwhile.
    if (m_bRestoreFocus && m_previousFocus)
        m_previousFocus->setFocus();
    return command;
}

QPoint CButtonMenu::GetMenuPosition() const
{
    return mapToGlobal(QPoint(0, height()));
}

void CButtonMenu::OnBeforeMenu(bool &show)
{
    show = true;
}

int CButtonMenu::TrackMenu(QMenu *menu, QWidget *)
{
    if (!menu)
        return 0;
    if (auto *drawn = qobject_cast<COdMenu *>(menu))
        return drawn->Track(GetMenuPosition());
    // For a plain QMenu the command id is read from the action's data; an action without a number
    // there counts as 0, the same as no choice.
    const QAction *chosen = menu->exec(GetMenuPosition());
    return chosen ? chosen->data().toInt() : 0;
}

bool CButtonMenu::HitTest(const QPoint &point) const
{
    return rect().contains(point);
}

void CButtonMenu::Draw3dRect(QPainter &painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    // The second colour owns the top-right and bottom-left corners. For a 10 x 6 rectangle at 0,0
    // the top line covers x 0 to 8 and the left line y 0 to 4, while the right line at x 9 and the
    // bottom line at y 5 run their full length.
    const int x = r.x(), y = r.y(), cx = r.width(), cy = r.height();
    painter.fillRect(QRect(x, y, cx - 1, 1), topLeft);
    painter.fillRect(QRect(x, y, 1, cy - 1), topLeft);
    painter.fillRect(QRect(x + cx - 1, y, 1, cy), bottomRight);
    painter.fillRect(QRect(x, y + cy - 1, cx, 1), bottomRight);
}

void CButtonMenu::DrawFocus(QPainter &painter, const QRect &rect)
{
    CDCObjectSaver saver(painter);
    QPen pen(palette().color(QPalette::ButtonText), 1, Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // drawRect() with a one-pixel pen reaches one pixel beyond the rectangle's width and height,
    // so -4 against 3 leaves three free pixels on each side: a width of 20 gives dots from x 3 to
    // x 16.
    painter.drawRect(rect.adjusted(3, 3, -4, -4));
}

void CButtonMenu::DrawFrame(QPainter &painter, bool pressed, bool focused, const QRect &rect)
{
    const QPalette &p = palette();
    painter.fillRect(rect, p.color(QPalette::Button));
    if (pressed) {
        Draw3dRect(painter, rect, p.color(QPalette::Shadow), p.color(QPalette::Light));
        Draw3dRect(painter, rect.adjusted(1, 1, -1, -1), p.color(QPalette::Dark), p.color(QPalette::Midlight));
    } else {
        Draw3dRect(painter, rect, p.color(QPalette::Light), p.color(QPalette::Shadow));
        Draw3dRect(painter, rect.adjusted(1, 1, -1, -1), p.color(QPalette::Midlight), p.color(QPalette::Dark));
    }
    if (focused)
        DrawFocus(painter, rect);
}

void CButtonMenu::DrawContent(QPainter &painter, bool pressed, bool, const QRect &rect)
{
    CDCObjectSaver saver(painter);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(pressed ? rect.translated(1, 1) : rect, Qt::AlignCenter | Qt::TextSingleLine, text());
}

void CButtonMenu::DrawArrow(QPainter &painter, bool, bool, const QRect &rect)
{
    const int r = rect.x() + rect.width();
    const int t = rect.y();
    const int b = rect.y() + rect.height();
    // Centres the two-pixel drop of the triangle: at a height of 22 it starts 10 pixels below the
    // top.
    const int y0 = t + (rect.height() - 2) / 2;
    {
        CDCObjectSaver saver(painter);
        saver.SetPen(Qt::SolidLine, 1, 0x000000);
        saver.SetBrush(0x000000);
        const QPoint triangle[] = {{r - 11, y0}, {r - 7, y0}, {r - 9, y0 + 2}};
        painter.drawPolygon(triangle, 3);
    }
    if (m_bSeparator) {
        // Lines from t + 1 to b - 1, the last pixel left out.
        painter.fillRect(QRect(r - 17, t + 1, 1, b - t - 2), palette().color(QPalette::Dark));
        painter.fillRect(QRect(r - 16, t + 1, 1, b - t - 2), palette().color(QPalette::Midlight));
    }
}

void CButtonMenu::paintEvent(QPaintEvent *)
{
    // The text is looked at once, on the first paint: a button without text then loses its
    // separator, and text set later does not bring it back.
    if (!m_bFirstPaintDone) {
        m_bFirstPaintDone = true;
        if (text().isEmpty())
            m_bSeparator = false;
    }
    QPainter painter(this);
    painter.setFont(font());
    const QRect item = rect();
    const bool pressed = m_bPressed || isDown();
    const bool focused = hasFocus();
    DrawFrame(painter, pressed, focused, item);
    DrawContent(painter, pressed, focused, m_bArrow ? item.adjusted(0, 0, -kArrowWidth, 0) : item);
    if (m_bArrow)
        DrawArrow(painter, pressed, focused, item);
}

void CButtonMenu::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && HitTest(event->position().toPoint())) {
        // The focus has to move before the press runs, so that OnFocusChanged has noted the
        // earlier widget by the time ShowMenu wants to restore it.
        setFocus(Qt::MouseFocusReason);
        SetPushedState(true);
        event->accept();
        return;
    }
    QPushButton::mousePressEvent(event);
}

void CButtonMenu::mouseReleaseEvent(QMouseEvent *event)
{
    // The press did the work; the button's own pushed state is never set.
    event->accept();
}

void CButtonMenu::keyPressEvent(QKeyEvent *event)
{
    // Auto-repeat is left out so that holding the key down does not start one press after another.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        SetPushedState(true);
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CButtonMenu::keyReleaseEvent(QKeyEvent *event)
{
    // The key press already did the work, so the release is kept from QPushButton.
    if (event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

void CButtonMenu::focusOutEvent(QFocusEvent *event)
{
    QPushButton::focusOutEvent(event);
    update();
}
