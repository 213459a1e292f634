#pragma once
// A pop-up menu whose items the program draws itself. Each owner-drawn item is found by its
// command id and carries a data object that the menu owns; subclasses measure and draw the
// item's content (CMenuColor draws colour swatches). Plain items and separators may be mixed in.

#include <QMap>
#include <QMenu>
#include <QSize>

class COdMenu : public QMenu
{
    Q_OBJECT
public:
    // The data kept per item; deleted by the menu through the virtual destructor.
    class COdMenuData
    {
    public:
        virtual ~COdMenuData() = default;
        quint32 m_nValue = 0;
    };

    explicit COdMenu(QWidget *parent = nullptr);
    ~COdMenu() override;

    // Appends an owner-drawn item; the menu owns `data` from now on.
    QAction *AppendItem(int id, COdMenuData *data);
    // Appends a plain (text) item.
    QAction *AppendPlainItem(int id, const QString &text);
    QAction *AppendSeparator();

    QAction *FindItem(int id) const;
    COdMenuData *GetItemData(int id) const { return m_items.value(id, nullptr); }
    void CheckItem(int id, bool checked);

    // Shows the menu at the screen point and returns the chosen command (0 for none).
    int Track(const QPoint &globalPos);
    // The command of an action of this menu (0 for none).
    static int CommandOf(const QAction *action);

    // Drawing one item, in this order: background, check mark, content.
    void DrawItem(QPainter &painter, int id, const QRect &rect, bool selected, bool grayed, bool ticked);
    QSize MeasureItem(int id) const;

    virtual void MeasureContent(int id, const COdMenuData *data, int &width, int &height) const;
    virtual void DrawContent(int id, const COdMenuData *data, QPainter &painter, const QRect &rect, bool selected,
                             bool grayed, bool ticked);
    virtual void DrawBackground(int id, const COdMenuData *data, QPainter &painter, const QRect &rect, bool selected,
                                bool grayed, bool ticked);
    virtual void DrawCheckMark(int id, const COdMenuData *data, QPainter &painter, const QRect &rect, bool selected,
                               bool grayed, bool ticked);
    virtual int GetCheckMarkWidth() const;

private:
    QMap<int, COdMenuData *> m_items;
    int m_chosen = 0;
};
