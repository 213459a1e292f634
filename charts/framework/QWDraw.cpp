/*
 * Keeps a GDI-style drawing state (pen, brush, font, text colours, background mode, current
 * position) beside a QPainter and translates each drawing call into Qt calls. Selecting or setting
 * part of that state only stores it; the painter receives pen, brush and font when something is
 * drawn, so whatever an earlier call left in the painter does not matter. Text output meets in
 * DrawTextAt, and measuring builds its fonts through the same QWToQFont, so measured and drawn
 * sizes agree. Clip and mapping live in the painter alone, which is why the state guard saves both
 * halves.
 */
#include "QWDraw.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

void EnsureArialSubstitute()
{
    // Liberation Sans has Arial's metrics; asked for once per process, harmless when Arial exists.
    static const bool done = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)done;
}

// Where bits conflict, the first one tested wins: centre over right, vertical centre over bottom,
// single line over word break. With no bits set the text sits at the top left.
int ToQtTextFlags(unsigned format)
{
    int flags = 0;
    if (format & QW_DT_CENTER)
        flags |= Qt::AlignHCenter;
    else if (format & QW_DT_RIGHT)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    if (format & QW_DT_VCENTER)
        flags |= Qt::AlignVCenter;
    else if (format & QW_DT_BOTTOM)
        flags |= Qt::AlignBottom;
    else
        flags |= Qt::AlignTop;
    if (format & QW_DT_SINGLELINE)
        flags |= Qt::TextSingleLine;
    else if (format & QW_DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    if (format & QW_DT_NOCLIP)
        flags |= Qt::TextDontClip;
    return flags;
}

} // namespace

// Turns a cell height into the em size Qt expects. If the face measures 1117 at 1000 pixels, the
// ratio is about 0.895, and a height of 20 gives 17.9, rounded to 18. Heights below 1 count as 1.
QFont QWToQFont(const CQWFont& font)
{
    // Repeated here because this free function can run before any CQWDraw exists.
    EnsureArialSubstitute();
    QFont f(font.face);
    f.setStyleHint(QFont::SansSerif);
    f.setWeight(QFont::Weight(std::clamp(font.weight, 100, 900)));
    f.setItalic(font.italic);
    // The cell height is ascent + descent; measure the face once at a large size to find the
    // em height that gives it.
    QFont probe = f;
    probe.setPixelSize(1000);
    const QFontMetricsF metrics(probe);
    const double cell = metrics.ascent() + metrics.descent();
    const double ratio = cell > 0 ? 1000.0 / cell : 0.895;
    f.setPixelSize(std::max(1, int(std::lround(std::max(1, font.height) * ratio))));
    return f;
}

// Both axes take the smaller of the two scales, so shapes keep their proportions, while each axis
// keeps its own sign. A 200 x 100 window on a 400 x -300 viewport gives scales 2 and -3, hence
// factors 2 and -2: y is flipped.
QTransform QWIsotropicTransform(QSize windowExtent, QSize viewportExtent, QPoint viewportOrigin, QPoint windowOrigin)
{
    // A zero extent would divide by zero, so only the shift to the viewport origin remains and the
    // window origin is ignored.
    if (windowExtent.width() == 0 || windowExtent.height() == 0)
        return QTransform::fromTranslate(viewportOrigin.x(), viewportOrigin.y());
    const double sx = double(viewportExtent.width()) / windowExtent.width();
    const double sy = double(viewportExtent.height()) / windowExtent.height();
    const double s = std::min(std::abs(sx), std::abs(sy));
    const double fx = sx < 0 ? -s : s;
    const double fy = sy < 0 ? -s : s;
    // device = (logical - window origin) x scale + viewport origin
    return QTransform(fx, 0, 0, fy, viewportOrigin.x() - windowOrigin.x() * fx, viewportOrigin.y() - windowOrigin.y() * fy);
}

CQWDraw::CQWDraw(QPainter& painter) : m_painter(painter)
{
    EnsureArialSubstitute();
}

QPaintDevice* CQWDraw::Device() const
{
    return m_painter.device();
}

CQWPen CQWDraw::SelectPen(const CQWPen& pen)
{
    CQWPen old = m_pen;
    m_pen = pen;
    return old;
}

CQWBrush CQWDraw::SelectBrush(const CQWBrush& brush)
{
    CQWBrush old = m_brush;
    m_brush = brush;
    return old;
}

CQWFont CQWDraw::SelectFont(const CQWFont& font)
{
    CQWFont old = m_font;
    m_font = font;
    return old;
}

COLORREF CQWDraw::SetTextColor(COLORREF c)
{
    return std::exchange(m_textColor, c);
}

int CQWDraw::SetBkMode(int mode)
{
    return std::exchange(m_bkMode, mode);
}

COLORREF CQWDraw::SetBkColor(COLORREF c)
{
    return std::exchange(m_bkColor, c);
}

void CQWDraw::ApplyPen() const
{
    if (m_pen.style == CQWPen::Null) {
        m_painter.setPen(Qt::NoPen);
        return;
    }
    QPen pen(QWToQColor(m_pen.color));
    // Qt treats width 0 as a cosmetic pen that ignores the transform; at least 1 keeps the width
    // subject to the mapping.
    pen.setWidth(std::max(1, m_pen.width));
    pen.setCosmetic(false);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (m_pen.style == CQWPen::Dash)
        pen.setStyle(Qt::DashLine);
    else if (m_pen.style == CQWPen::Dot)
        pen.setStyle(Qt::DotLine);
    m_painter.setPen(pen);
}

void CQWDraw::ApplyBrush() const
{
    if (m_brush.hollow)
        m_painter.setBrush(Qt::NoBrush);
    else
        m_painter.setBrush(QWToQColor(m_brush.color));
}

void CQWDraw::ApplyFont() const
{
    m_painter.setFont(QWToQFont(m_font));
}

// The position moves even with a null pen, where Line draws nothing, so a following LineTo still
// starts from the right point.
void CQWDraw::LineTo(int x, int y)
{
    Line(m_position, QPoint(x, y));
    m_position = QPoint(x, y);
}

void CQWDraw::Line(const QPoint& from, const QPoint& to)
{
    if (m_pen.style == CQWPen::Null)
        return;
    ApplyPen();
    m_painter.drawLine(from, to);
}

void CQWDraw::Polyline(const QPoint* points, int count)
{
    if (count < 2 || m_pen.style == CQWPen::Null)
        return;
    ApplyPen();
    m_painter.drawPolyline(points, count);
}

// Unlike Polyline, this does not stop at a null pen, because the fill must still appear. Qt joins
// the last point to the first.
void CQWDraw::Polygon(const QPoint* points, int count)
{
    if (count < 2)
        return;
    ApplyPen();
    ApplyBrush();
    m_painter.drawPolygon(points, count);
}

// Replaces the current clip rather than narrowing it; the rectangle is in logical coordinates.
void CQWDraw::SetClipRect(const CQWRect& r)
{
    m_painter.setClipRect(r.ToQRect());
}

void CQWDraw::Rectangle(const CQWRect& r)
{
    if (r.IsEmpty())
        return;
    if (!m_brush.hollow)
        m_painter.fillRect(r.ToQRect(), QWToQColor(m_brush.color));
    if (m_pen.style != CQWPen::Null) {
        ApplyPen();
        // The interior is already filled, or hollow, so drawRect must not fill it again with a
        // brush left by an earlier call.
        m_painter.setBrush(Qt::NoBrush);
        // A one-pixel outline on the outermost pixels: left..right-1, top..bottom-1.
        m_painter.drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
    }
}

void CQWDraw::Ellipse(const CQWRect& r)
{
    if (r.IsEmpty())
        return;
    ApplyPen();
    ApplyBrush();
    // Qt's outline reaches one pixel past the given size, hence the -1: left 10 and right 20 give
    // a width of 9 and an outline over pixels 10 to 19.
    m_painter.drawEllipse(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
}

void CQWDraw::FillRect(const CQWRect& r, COLORREF c)
{
    if (!r.IsEmpty())
        m_painter.fillRect(r.ToQRect(), QWToQColor(c));
}

// Draws the border as four filled strips inside the rectangle, so the selected pen and brush play
// no part.
void CQWDraw::FrameRect(const CQWRect& r, COLORREF c)
{
    if (r.IsEmpty())
        return;
    const QColor color = QWToQColor(c);
    m_painter.fillRect(QRect(r.left, r.top, r.Width(), 1), color);
    m_painter.fillRect(QRect(r.left, r.bottom - 1, r.Width(), 1), color);
    m_painter.fillRect(QRect(r.left, r.top, 1, r.Height()), color);
    m_painter.fillRect(QRect(r.right - 1, r.top, 1, r.Height()), color);
}

// Measures one line for the painter's own device without touching the painter's font. The height
// comes from the font alone, which lets GetTextHeight pass an empty string.
QSize CQWDraw::GetTextExtent(const QString& text) const
{
    const QFontMetrics fm(QWToQFont(m_font), m_painter.device());
    return QSize(fm.horizontalAdvance(text), fm.ascent() + fm.descent());
}

int CQWDraw::GetTextHeight() const
{
    return GetTextExtent(QString()).height();
}

void CQWDraw::DrawTextAt(const QRect& box, int qtFlags, const QString& text)
{
    // Must come before boundingRect, which measures with the painter's current font.
    ApplyFont();
    if (m_bkMode == QW_OPAQUE) {
        // GDI fills the cells of the text it draws, not the whole formatting rectangle.
        const QRect used = m_painter.boundingRect(box, qtFlags, text);
        m_painter.fillRect((qtFlags & Qt::TextDontClip) ? used : used.intersected(box), QWToQColor(m_bkColor));
    }
    m_painter.setPen(QWToQColor(m_textColor));
    m_painter.drawText(box, qtFlags, text);
}

void CQWDraw::TextOut(int x, int y, const QString& text)
{
    if (text.isEmpty())
        return;
    const QSize extent = GetTextExtent(text);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    if (m_font.escapement == 0) {
        DrawTextAt(QRect(x, y, extent.width() + 1, extent.height()), flags, text);
        return;
    }
    // The cell's top-left stays at (x, y); the text turns about it (counter-clockwise).
    const QTransform saved = m_painter.transform();
    // Moving the origin first makes the rotation turn about (x, y); in the other order the text
    // would swing around the old origin.
    m_painter.translate(x, y);
    // Escapement is in tenths of a degree, and Qt turns clockwise for positive angles while y
    // points down: 900 becomes -90, so the text runs upwards.
    m_painter.rotate(-m_font.escapement / 10.0);
    DrawTextAt(QRect(0, 0, extent.width() + 1, extent.height()), flags, text);
    m_painter.setTransform(saved);
}

// Returns the height of the laid-out text, or 0 for empty text. The font's escapement is not
// applied here, only in TextOut.
int CQWDraw::DrawText(const QString& text, const CQWRect& r, unsigned format)
{
    if (text.isEmpty())
        return 0;
    const int flags = ToQtTextFlags(format);
    QRect box = r.ToQRect();
    if (box.width() <= 0 || box.height() <= 0) {
        // An empty rectangle still places the text at its corner, as GDI does with no clipping.
        box.setWidth(std::max(1, box.width()));
        box.setHeight(std::max(1, box.height()));
    }
    ApplyFont();
    const QRect used = m_painter.boundingRect(box, flags, text);
    DrawTextAt(box, flags, text);
    return used.height();
}

// Lays the text out as DrawText does but through font metrics, leaving the painter unchanged.
// Empty text gives a zero-size rectangle at the corner.
CQWRect CQWDraw::MeasureText(const QString& text, const CQWRect& r, unsigned format) const
{
    if (text.isEmpty())
        return CQWRect(r.left, r.top, r.left, r.top);
    const QFontMetrics fm(QWToQFont(m_font), m_painter.device());
    QRect box = r.ToQRect();
    box.setWidth(std::max(1, box.width()));
    box.setHeight(std::max(1, box.height()));
    return CQWRect::FromQRect(fm.boundingRect(box, ToQtTextFlags(format), text));
}

void CQWDraw::SetIsotropicMapping(QSize windowExtent, QSize viewportExtent, QPoint viewportOrigin)
{
    // Replaces the painter's transform, so repeated calls do not compound.
    m_painter.setTransform(QWIsotropicTransform(windowExtent, viewportExtent, viewportOrigin));
}

QTransform CQWDraw::GetTransform() const
{
    return m_painter.worldTransform();
}

// The drawing object must outlive the guard, and guards on one object must end in reverse order,
// because the painter's saved states form a stack.
CQWStateGuard::CQWStateGuard(CQWDraw& dc)
    : m_dc(dc), m_pen(dc.m_pen), m_brush(dc.m_brush), m_font(dc.m_font), m_textColor(dc.m_textColor),
      m_bkColor(dc.m_bkColor), m_bkMode(dc.m_bkMode), m_position(dc.m_position)
{
    m_dc.m_painter.save();
}

CQWStateGuard::~CQWStateGuard()
{
    m_dc.m_painter.restore();
    m_dc.m_pen = m_pen;
    m_dc.m_brush = m_brush;
    m_dc.m_font = m_font;
    m_dc.m_textColor = m_textColor;
    m_dc.m_bkColor = m_bkColor;
    m_dc.m_bkMode = m_bkMode;
    m_dc.m_position = m_position;
}
