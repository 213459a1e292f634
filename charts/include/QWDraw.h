// The chart library's drawing layer over QPainter. Charts and tiles draw only through it, in
// the terms their geometry is written in: rectangles whose right and bottom edges are
// exclusive, COLORREF colours (0x00BBGGRR), pens, brushes and fonts selected for one step,
// a text colour and background mode kept apart from the pen (opaque white by default), fonts
// sized by their cell height in pixels, text turned by 90 degrees, and isotropic mapping.
#pragma once

#include "qwcharts_export.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTransform>

#include <cstdint>

class QFont;
class QPainter;
class QPaintDevice;

// ---------------------------------------------------------------- colours

using COLORREF = std::uint32_t;

constexpr COLORREF QWRgb(int r, int g, int b)
{
    return COLORREF(r & 0xFF) | (COLORREF(g & 0xFF) << 8) | (COLORREF(b & 0xFF) << 16);
}
constexpr int QWRedOf(COLORREF c) { return int(c & 0xFF); }
constexpr int QWGreenOf(COLORREF c) { return int((c >> 8) & 0xFF); }
constexpr int QWBlueOf(COLORREF c) { return int((c >> 16) & 0xFF); }

constexpr COLORREF QW_BLACK = QWRgb(0, 0, 0);
constexpr COLORREF QW_WHITE = QWRgb(255, 255, 255);

// The one conversion between COLORREF and Qt's colours.
inline QColor QWToQColor(COLORREF c) { return QColor(QWRedOf(c), QWGreenOf(c), QWBlueOf(c)); }
inline COLORREF QWFromQColor(const QColor& c) { return QWRgb(c.red(), c.green(), c.blue()); }

// ---------------------------------------------------------------- pixel rules

// Fractions of chart geometry are dropped toward zero.
constexpr int QWTrunc(double v) { return static_cast<int>(v); }

// A mapped value moves to the next pixel only when its dropped fraction exceeds 0.5: an exact
// half stays on the lower pixel, negative values simply truncate.
constexpr int QWRoundPixel(double v)
{
    const int t = static_cast<int>(v);
    return (v - t > 0.5) ? t + 1 : t;
}

// Advances a pixel position by a fractional step: the whole step at once, the fractions
// gathered in carry and paid out one pixel at a time.
constexpr void QWNextLabel(int& position, double step, int wholeStep, double& carry)
{
    position += static_cast<int>(step);
    carry += step - wholeStep;
    if (carry >= 1) {
        carry -= 1;
        position += 1;
    }
}

// ---------------------------------------------------------------- rectangle

// A rectangle whose right and bottom edges lie outside it, as all chart geometry is written.
struct CQWRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr CQWRect() = default;
    constexpr CQWRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    // Left and top edges inside, right and bottom edges outside.
    constexpr bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    constexpr bool Contains(const QPoint& p) const { return Contains(p.x(), p.y()); }
    constexpr CQWRect Deflated(int dx, int dy) const { return {left + dx, top + dy, right - dx, bottom - dy}; }
    constexpr void Deflate(int dx, int dy) { *this = Deflated(dx, dy); }
    constexpr CQWRect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    constexpr bool operator==(const CQWRect&) const = default;

    QRect ToQRect() const { return QRect(left, top, Width(), Height()); }
    static CQWRect FromQRect(const QRect& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }
};

// ---------------------------------------------------------------- style values

struct CQWPen
{
    enum Style { Solid, Dash, Dot, Null };
    COLORREF color = QW_BLACK;
    int width = 1; // in logical units: scales with the mapping, as a GDI pen does
    Style style = Solid;

    static CQWPen SolidPen(COLORREF c, int w = 1) { return CQWPen{c, w, Solid}; }
    static CQWPen NullPen() { return CQWPen{QW_BLACK, 1, Null}; }
    bool operator==(const CQWPen&) const = default;
};

struct CQWBrush
{
    COLORREF color = QW_WHITE;
    bool hollow = false;

    static CQWBrush SolidBrush(COLORREF c) { return CQWBrush{c, false}; }
    static CQWBrush HollowBrush() { return CQWBrush{QW_WHITE, true}; }
    bool operator==(const CQWBrush&) const = default;
};

// A font given as GDI gives it: the height is the text cell's height in pixels (not the em
// height), the weight 100..900 (400 regular, 700 bold) and the escapement in tenths of a degree
// (900: turned by 90 degrees, reading upward). "Arial" is served by Liberation Sans where it
// is not installed.
struct CQWFont
{
    QString face = QStringLiteral("Arial");
    int height = 16;
    int weight = 400;
    int escapement = 0;
    bool italic = false;

    bool operator==(const CQWFont&) const = default;
};

// The Qt font of a CQWFont: pixel size chosen so that ascent + descent equals the cell height.
QWCHARTS_EXPORT QFont QWToQFont(const CQWFont& font);

// GDI's isotropic mapping: window extents scaled uniformly by the smaller of the two
// viewport/window ratios (signs kept per axis), the window origin moved to the viewport origin.
QWCHARTS_EXPORT QTransform QWIsotropicTransform(QSize windowExtent, QSize viewportExtent,
                                                QPoint viewportOrigin, QPoint windowOrigin = QPoint());

// ---------------------------------------------------------------- the drawing layer

// Text drawing formats, with GDI's values.
enum : unsigned {
    QW_DT_LEFT = 0x0000,
    QW_DT_TOP = 0x0000,
    QW_DT_CENTER = 0x0001,
    QW_DT_RIGHT = 0x0002,
    QW_DT_VCENTER = 0x0004,
    QW_DT_BOTTOM = 0x0008,
    QW_DT_WORDBREAK = 0x0010,
    QW_DT_SINGLELINE = 0x0020,
    QW_DT_NOCLIP = 0x0100,
};

// Background modes, with GDI's values.
enum : int { QW_TRANSPARENT = 1, QW_OPAQUE = 2 };

// Draws on one QPainter with GDI's state model: one selected pen, brush and font, a current
// position, a text colour, a background mode and colour (defaults: black 1-pixel pen, white
// brush, 16-pixel Arial, black text on opaque white). Select* return the previous value; open a
// CQWStateGuard around every step that changes state.
class QWCHARTS_EXPORT CQWDraw
{
public:
    explicit CQWDraw(QPainter& painter);
    CQWDraw(const CQWDraw&) = delete;
    CQWDraw& operator=(const CQWDraw&) = delete;

    QPaintDevice* Device() const;

    CQWPen SelectPen(const CQWPen& pen);
    CQWBrush SelectBrush(const CQWBrush& brush);
    CQWFont SelectFont(const CQWFont& font);
    const CQWPen& GetPen() const { return m_pen; }
    const CQWBrush& GetBrush() const { return m_brush; }
    const CQWFont& GetFont() const { return m_font; }

    COLORREF SetTextColor(COLORREF c);
    COLORREF GetTextColor() const { return m_textColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }
    COLORREF SetBkColor(COLORREF c);
    COLORREF GetBkColor() const { return m_bkColor; }

    // Lines with the selected pen; the end pixel may be drawn (GDI omits it).
    void MoveTo(int x, int y) { m_position = QPoint(x, y); }
    void MoveTo(const QPoint& p) { m_position = p; }
    void LineTo(int x, int y);
    void LineTo(const QPoint& p) { LineTo(p.x(), p.y()); }
    void Line(const QPoint& from, const QPoint& to);
    QPoint GetCurrentPosition() const { return m_position; }

    // Joined line segments with the pen; a closed shape outlined with the pen and filled with
    // the brush.
    void Polyline(const QPoint* points, int count);
    void Polygon(const QPoint* points, int count);

    // Limits drawing to the rectangle (right and bottom outside) until the enclosing
    // CQWStateGuard ends.
    void SetClipRect(const CQWRect& r);

    // Outlined with the pen and filled with the brush, covering left..right-1, top..bottom-1.
    void Rectangle(const CQWRect& r);
    void Ellipse(const CQWRect& r);
    // Fills left..right-1, top..bottom-1 without the pen.
    void FillRect(const CQWRect& r, COLORREF c);
    // A one-pixel frame inside the rectangle.
    void FrameRect(const CQWRect& r, COLORREF c);

    // Extent of a single line of text in the selected font (width, cell height).
    QSize GetTextExtent(const QString& text) const;
    int GetTextHeight() const;
    // The text cell's top-left corner at (x, y); with an escapement of 900 the text reads
    // upward from there.
    void TextOut(int x, int y, const QString& text);
    // Text laid out in a rectangle with QW_DT_* formats; returns the height of the text.
    int DrawText(const QString& text, const CQWRect& r, unsigned format);
    // The rectangle the text would take when laid out in r with the formats (nothing drawn).
    CQWRect MeasureText(const QString& text, const CQWRect& r, unsigned format) const;

    // Isotropic mapping of a window of the given extent onto the viewport.
    void SetIsotropicMapping(QSize windowExtent, QSize viewportExtent, QPoint viewportOrigin);
    // Logical to device coordinates as they stand.
    QTransform GetTransform() const;

private:
    friend class CQWStateGuard;
    void ApplyPen() const;
    void ApplyBrush() const;
    void ApplyFont() const;
    void DrawTextAt(const QRect& box, int qtFlags, const QString& text);

    QPainter& m_painter;
    CQWPen m_pen;
    CQWBrush m_brush;
    CQWFont m_font;
    COLORREF m_textColor = QW_BLACK;
    COLORREF m_bkColor = QW_WHITE;
    int m_bkMode = QW_OPAQUE;
    QPoint m_position;
};

// Restores the drawing layer's pen, brush, font, text colour, background and the painter's
// transform and clip when it goes out of scope.
class QWCHARTS_EXPORT CQWStateGuard
{
public:
    explicit CQWStateGuard(CQWDraw& dc);
    ~CQWStateGuard();
    CQWStateGuard(const CQWStateGuard&) = delete;
    CQWStateGuard& operator=(const CQWStateGuard&) = delete;

private:
    CQWDraw& m_dc;
    CQWPen m_pen;
    CQWBrush m_brush;
    CQWFont m_font;
    COLORREF m_textColor;
    COLORREF m_bkColor;
    int m_bkMode;
    QPoint m_position;
};
