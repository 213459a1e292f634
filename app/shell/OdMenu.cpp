/*
 * Builds a pop-up menu in which each owner-drawn item is a small widget that asks the menu to
 * measure and paint it by command id. The item data sits in a map under that id, and the action
 * carries the same id as a property. Choosing an item triggers its action, whose signal records
 * the command in m_chosen, and then closes the menu so that Track can return it. Since 0 means no
 * choice, commands need ids other than 0.
 */
#include "shell/OdMenu.h"

#include "shell/DCObjectSaver.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidgetAction>

namespace {
constexpr const char *kCommandProperty = "odCommand";

// The widget that stands for one owner-drawn item inside the menu.
class COdMenuItemWidget : public QWidget
{
public:
    COdMenuItemWidget(COdMenu *menu, QAction *action, int id)
        : m_menu(menu), m_action(action), m_id(id)
    {
        setMouseTracking(true);
        // Key presses reach the item only while it has focus, and paintEvent shows a focused item
        // as selected.
        setFocusPolicy(Qt::StrongFocus);
    }

    QSize sizeHint() const override { return m_menu->MeasureItem(m_id); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // A disabled item is never highlighted, even under the mouse.
        const bool selected = m_action->isEnabled() && (underMouse() || hasFocus());
        m_menu->DrawItem(painter, m_id, rect(), selected, !m_action->isEnabled(), m_action->isChecked());
    }
    // Selection is worked out from hover and focus at paint time, so each change of either has to
    // ask for a repaint.
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }
    void focusInEvent(QFocusEvent *) override { update(); }
    void focusOutEvent(QFocusEvent *) override { update(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Dragging off the item before letting go chooses nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            Choose();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
            Choose();
        else
            event->ignore();
    }

private:
    void Choose()
    {
        if (!m_action->isEnabled())
            return;
        // Triggering comes before closing so that the command is recorded while Track is still
        // waiting in exec. As the action is checkable, this also flips its tick.
        m_action->trigger();
        m_menu->close();
    }

    COdMenu *m_menu;
    QAction *m_action;
    int m_id;
};
} // namespace

COdMenu::COdMenu(QWidget *parent)
    : QMenu(parent)
{
    // This record matters because a choice made inside an item widget need not come back as the
    // result of exec.
    connect(this, &QMenu::triggered, this, [this](QAction *action) { m_chosen = CommandOf(action); });
}

COdMenu::~COdMenu()
{
    // The item widgets call back into this menu: let them go while it is still whole.
    clear();
    qDeleteAll(m_items);
    m_items.clear();
}

QAction *COdMenu::AppendItem(int id, COdMenuData *data)
{
    // Reusing an id frees the data kept under it before; for a new id this deletes null, which
    // does nothing.
    delete m_items.value(id, nullptr);
    m_items.insert(id, data);
    auto *action = new QWidgetAction(this);
    action->setProperty(kCommandProperty, id);
    action->setData(id);
    action->setCheckable(true);
    // The data is already in the map here, because the widget looks it up by id to measure and
    // paint itself. The action takes ownership of the widget.
    action->setDefaultWidget(new COdMenuItemWidget(this, action, id));
    addAction(action);
    return action;
}

QAction *COdMenu::AppendPlainItem(int id, const QString &text)
{
    QAction *action = addAction(text);
    action->setProperty(kCommandProperty, id);
    action->setData(id);
    return action;
}

QAction *COdMenu::AppendSeparator()
{
    return addSeparator();
}

QAction *COdMenu::FindItem(int id) const
{
    // The first match wins. Separators have no command property and count as 0, so searching for 0
    // can find one.
    for (QAction *action : actions())
        if (CommandOf(action) == id)
            return action;
    return nullptr;
}

void COdMenu::CheckItem(int id, bool checked)
{
    if (QAction *action = FindItem(id)) {
        // Plain items show a tick box only once they are ticked.
        if (checked)
            action->setCheckable(true);
        action->setChecked(checked);
        // An item widget paints its own tick and must be told to repaint.
        if (auto *widgetAction = qobject_cast<QWidgetAction *>(action))
            if (QWidget *widget = widgetAction->defaultWidget())
                widget->update();
    }
}

int COdMenu::Track(const QPoint &globalPos)
{
    // Clears the last choice, so that dismissing the menu returns 0 and not an earlier command.
    m_chosen = 0;
    const QAction *action = exec(globalPos);
    if (action && !m_chosen)
        m_chosen = CommandOf(action);
    return m_chosen;
}

int COdMenu::CommandOf(const QAction *action)
{
    // A missing property gives an invalid QVariant, which converts to 0.
    return action ? action->property(kCommandProperty).toInt() : 0;
}

void COdMenu::DrawItem(QPainter &painter, int id, const QRect &rect, bool selected, bool grayed, bool ticked)
{
    const COdMenuData *data = GetItemData(id);
    if (!data)
        return;
    CDCObjectSaver saver(painter);
    // The background fills the whole rectangle, so it must come first or it would cover the tick
    // and content.
    DrawBackground(id, data, painter, rect, selected, grayed, ticked);
    DrawCheckMark(id, data, painter, rect, selected, grayed, ticked);
    GetCheckMarkWidth();
    DrawContent(id, data, painter, rect, selected, grayed, ticked);
}

QSize COdMenu::MeasureItem(int id) const
{
    const COdMenuData *data = GetItemData(id);
    // An id without data, such as that of a plain item, gets an invalid size.
    if (!data)
        return QSize();
    int width = 0, height = 0;
    MeasureContent(id, data, width, height);
    return QSize(width, height);
}

void COdMenu::MeasureContent(int, const COdMenuData *, int &width, int &height) const
{
    width = 200;
    height = 20;
}

void COdMenu::DrawContent(int, const COdMenuData *, QPainter &, const QRect &, bool, bool, bool)
{
}

void COdMenu::DrawBackground(int, const COdMenuData *, QPainter &painter, const QRect &rect, bool selected, bool, bool)
{
    painter.fillRect(rect, palette().color(selected ? QPalette::Highlight : QPalette::Button));
}

void COdMenu::DrawCheckMark(int, const COdMenuData *, QPainter &painter, const QRect &rect, bool, bool, bool ticked)
{
    if (!ticked)
        return;
    const int l = rect.left();
    const int m = rect.top() + rect.height() / 2;
    // For an item at (0, 0) with height 16, m is 8 and the points are (2,8), (2,10), (4,12),
    // (8,8), (8,6), (4,10): a short stroke down, then a longer one up to the right.
    const QPoint tick[] = {{l + 2, m}, {l + 2, m + 2}, {l + 4, m + 4}, {l + 8, m}, {l + 8, m - 2}, {l + 4, m + 2}};
    CDCObjectSaver saver(painter);
    saver.SetPen(Qt::SolidLine, 1, 0x000000);
    saver.SetBrush(0x000000);
    painter.drawPolygon(tick, 6);
}

int COdMenu::GetCheckMarkWidth() const
{
    // The tick reaches x offset 8, so it takes nine columns; CMenuColor places its swatch from
    // this width.
    return 9;
}
