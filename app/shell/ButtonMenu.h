#pragma once
// A push button the program draws itself, with an optional drop-arrow part on its right and a
// pop-up menu. Pressing it (mouse or space) shows it pushed while its action runs; subclasses
// decide in OnBeforeMenu what happens and whether the parent hears a click (clicked()).

#include <QPointer>
#include <QPushButton>

class QMenu;

class CButtonMenu : public QPushButton
{
    Q_OBJECT
public:
    explicit CButtonMenu(QWidget *parent = nullptr);
    explicit CButtonMenu(const QString &text, QWidget *parent = nullptr);

    // The request to show the button pushed: with true runs the press (drawn pressed,
    // OnBeforeMenu, clicked() when it says so) and answers true; false does nothing.
    bool SetPushedState(bool pushed);

    bool HasArrow() const { return m_bArrow; }
    void SetArrow(bool arrow);
    bool HasSeparator() const { return m_bSeparator; }
    bool IsPressed() const { return m_bPressed; }
    void SetRestoreFocus(bool restore) { m_bRestoreFocus = restore; }

    // Shows `menu` below the button; a chosen command is sent out as MenuCommand(id). The
    // focus then goes back where it was, when restoring is on. Returns the command (0 none).
    virtual int ShowMenu(QMenu *menu);

    // Drawing steps; `rect` is the whole button (the content's rectangle leaves out the arrow).
    virtual void DrawFrame(QPainter &painter, bool pressed, bool focused, const QRect &rect);
    virtual void DrawContent(QPainter &painter, bool pressed, bool focused, const QRect &rect);
    virtual void DrawArrow(QPainter &painter, bool pressed, bool focused, const QRect &rect);

    // The screen point menus open at: the button's left and bottom.
    virtual QPoint GetMenuPosition() const;
    // Decides whether the press notifies the parent; here always.
    virtual void OnBeforeMenu(bool &show);
    // Runs the menu and returns the chosen command (0 for none).
    virtual int TrackMenu(QMenu *menu, QWidget *owner);
    virtual bool HitTest(const QPoint &point) const;

    static constexpr int kArrowWidth = 18;

signals:
    void MenuCommand(int id);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    // Windows-style 3D rectangle (top-left and bottom-right colours) on rect's border pixels.
    static void Draw3dRect(QPainter &painter, const QRect &rect, const QColor &topLeft, const QColor &bottomRight);
    void DrawFocus(QPainter &painter, const QRect &rect);

private:
    void Init();
    void OnFocusChanged(QWidget *old, QWidget *now);

    bool m_bSeparator = true;
    bool m_bPressed = false;
    bool m_bFirstPaintDone = false;
    bool m_bArrow = true;
    bool m_bRestoreFocus = true;
    QPointer<QWidget> m_previousFocus;
};
