/*
 * Draws a row of overlapping tabs on a gradient band and reports when the user picks another one.
 * AddTab and paintEvent lay the tabs out through RecalcLayout, and HitTest and the drawing both
 * use the resulting rectangles. A click goes through HitTest to SetCurSel, which notifies the
 * parent and listeners and then repaints. Colours come from the gender flag for the first tab and
 * from a counter shared by all bars for the rest.
 */
#include "shell/KpTaskbar.h"

#include "shell/ProgramMessages.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cstdlib>

int CKpTaskbar::s_nColorCounter = 0;

namespace {
// COLORREF values hold blue in the high byte and red in the low one: 0xE4A88A is red 8A, green A8,
// blue E4, a light blue.
constexpr COLORREF kBoyTabColor = 0xE4A88A;
constexpr COLORREF kGirlTabColor = 0x8AA8E4;
constexpr COLORREF kNoTabColor = 0xDCDCDC;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kPalette[8] = {0xE4A88A, 0x75DBFF, 0x9FCDBD, 0x9F9EF0, 0xE1A6BA, 0xB4BF9A, 0x83B6F7, 0xC0ABD8};
constexpr int kRightEnd = 49;

QColor ToQColor(COLORREF c)
{
    return QColor::fromRgb(ColorRefToRgb(c));
}

COLORREF FromQColor(const QColor &c)
{
    return MakeColorRef(c.red(), c.green(), c.blue());
}

// The pixels of a one-pixel line from `from` towards `to`, the end point left out.
void AppendLinePixels(QVector<QPoint> &pixels, QPoint from, QPoint to)
{
    // Bresenham's line with whole numbers only. From (0,0) to (4,2) it gives (0,0), (1,1), (2,1)
    // and (3,2), and stops on reaching (4,2) without adding it.
    const int dx = std::abs(to.x() - from.x()), sx = from.x() < to.x() ? 1 : -1;
    const int dy = -std::abs(to.y() - from.y()), sy = from.y() < to.y() ? 1 : -1;
    int error = dx + dy;
    QPoint p = from;
    while (p != to) {
        pixels.append(p);
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            p.rx() += sx;
        }
        if (e2 <= dx) {
            error += dx;
            p.ry() += sy;
        }
    }
}

void DrawPath(QPainter &painter, const QVector<QPoint> &vertices, COLORREF colour)
{
    QVector<QPoint> pixels;
    // Each segment leaves out its end point and the next one starts there, so inner corners are
    // drawn once and the last vertex of the path is not drawn at all.
    for (int i = 0; i + 1 < vertices.size(); ++i)
        AppendLinePixels(pixels, vertices[i], vertices[i + 1]);
    painter.setPen(QPen(ToQColor(colour), 1));
    painter.drawPoints(pixels.constData(), int(pixels.size()));
}

QRect ToQRect(const CKpTaskbar::TabRect &r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}
} // namespace

CKpTaskbar::CKpTaskbar(QWidget *parent)
    : QWidget(parent)
{
    const QPalette &system = palette();
    m_crBandBottom = kBoyTabColor;
    m_crBandTop = FromQColor(system.color(QPalette::Button));
    m_crBaseline = FromQColor(system.color(QPalette::Dark));
    m_crOutline = FromQColor(system.color(QPalette::Dark));
    m_crHighlight = FromQColor(system.color(QPalette::Button));
    // Without tracking, Qt sends move events only while a button is held, and the cursor change in
    // mouseMoveEvent would not work on hovering.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool CKpTaskbar::AddTab(const QString &caption, quint32 value)
{
    TabItem tab;
    tab.caption = caption;
    tab.value = value;
    // The number is taken once and stays with the tab. The first tab uses one up too, although
    // GetTabColor colours it by the gender flag.
    tab.colorIndex = s_nColorCounter++;
    m_tabs.append(tab);
    // A new tab becomes current without UWM_TABCHANGED or TabChanged; only SetCurSel sends them.
    m_nCurrent = int(m_tabs.size()) - 1;
    RecalcLayout();
    update();
    return true;
}

void CKpTaskbar::SetCurSel(int index)
{
    if (index == -1 || index == m_nCurrent || index < 0 || index >= GetTabCount())
        return;
    const int previous = m_nCurrent;
    // Both notifications go out while m_nCurrent still holds the old index, so a handler should
    // take the new one from the arguments.
    SendProgramMessage(parentWidget(), UWM_TABCHANGED, WPARAM(previous), LPARAM(index));
    emit TabChanged(previous, index);
    m_nCurrent = index;
    update();
}

COLORREF CKpTaskbar::GetTabColor(int index) const
{
    if (index < 0 || index >= GetTabCount())
        return kNoTabColor;
    if (index == 0)
        return m_nGenderFlag > 0 ? kBoyTabColor : kGirlTabColor;
    return PaletteColor(m_tabs.at(index).colorIndex);
}

int CKpTaskbar::HitTest(const QPoint &point) const
{
    // Only the rectangles count. The slanted foot of a later tab reaches left beyond its own
    // rectangle, and a click there belongs to the tab before it.
    for (int i = 0; i < GetTabCount(); ++i)
        if (m_tabs.at(i).rect.Contains(point))
            return i;
    return -1;
}

void CKpTaskbar::SetGenderFlag(int flag)
{
    m_nGenderFlag = flag;
    update();
}

int CKpTaskbar::BarHeight() const
{
    return std::max(25, fontMetrics().height() + 5);
}

void CKpTaskbar::RecalcLayout()
{
    const QFontMetrics metrics = fontMetrics();
    const int height = BarHeight();
    int x = m_nLeftMargin;
    for (TabItem &tab : m_tabs) {
        const int textWidth = metrics.horizontalAdvance(ShortenCaption(tab.caption));
        // The 36 extra pixels are room around the caption: a 40-pixel text starting at x 10 gives
        // a tab from 10 to 86, and the next one starts at 86.
        tab.rect = TabRect{x, 4, x + textWidth + 36, height};
        x = tab.rect.right;
    }
}

QString CKpTaskbar::ShortenCaption(const QString &caption)
{
    if (caption.isEmpty())
        return QStringLiteral("   ");
    // A caption of 34 characters becomes 15 + 3 + 15 = 33. Layout and drawing both use this short
    // form, so the width fits what is drawn.
    if (caption.size() > 33)
        return caption.left(15) + QStringLiteral("...") + caption.right(15);
    return caption;
}

COLORREF CKpTaskbar::PaletteColor(int colorIndex)
{
    // The remainder of a negative number is negative in C++, so 8 is added before the second one:
    // -1 gives 7, not an index before the table.
    return kPalette[((colorIndex % 8) + 8) % 8];
}

int CKpTaskbar::ColorCounter()
{
    return s_nColorCounter;
}

void CKpTaskbar::ResetColorCounter(int value)
{
    s_nColorCounter = value;
}

QPolygon CKpTaskbar::TabFillPolygon(const TabRect &r, bool firstTab)
{
    const int l = r.left, t = r.top, rt = r.right, b = r.bottom, h = b - t;
    QPolygon polygon;
    polygon << QPoint(rt + 1, b + 1) << QPoint(rt, t + 1) << QPoint(l + 4, t + 1) << QPoint(l, t + 5);
    // Later tabs slant out to the left at the foot. With left 100, top 4 and bottom 25 the height
    // is 21 and the foot starts at x 81, under the previous tab; the first tab has a straight
    // side.
    polygon << (firstTab ? QPoint(l, b + 1) : QPoint(l - h + 2, b + 1));
    return polygon;
}

QVector<QPoint> CKpTaskbar::TabOutline(const TabRect &r, bool firstTab)
{
    const int l = r.left, t = r.top, rt = r.right, b = r.bottom, h = b - t;
    QVector<QPoint> path{{rt, b - 1}, {rt, t + 2}, {rt - 2, t}, {l + 7, t}, {l + 2, t + 2}};
    if (firstTab)
        path << QPoint(l, t + 5) << QPoint(l, b + 1);
    else
        path << QPoint(l - h + 5, b - 1) << QPoint(l - h + 1, b);
    return path;
}

QVector<QPoint> CKpTaskbar::TabHighlight(const TabRect &r, bool firstTab)
{
    // Drawn as two paths and a pixel (see DrawTab); this is the second path.
    const int l = r.left, t = r.top, b = r.bottom, h = b - t;
    QVector<QPoint> path{{r.right - 3, t + 1}, {l + 6, t + 1}, {l + 1, t + 4}};
    if (!firstTab)
        path << QPoint(l - h + 5, b);
    return path;
}

void CKpTaskbar::DrawTab(QPainter &painter, int index, COLORREF fill, COLORREF outline, COLORREF highlight) const
{
    const TabRect &r = m_tabs.at(index).rect;
    const bool first = index == 0;

    const QRegion region(TabFillPolygon(r, first));
    // The gradient fills a whole rectangle, so the clip gives it the tab's shape. It must be off
    // again before the outline, whose top row lies one pixel above the polygon.
    painter.setClipRegion(region);
    FillGradientRect(painter, region.boundingRect(), BlendColor(fill, kWhite, 240), fill);
    painter.setClipping(false);

    DrawPath(painter, TabOutline(r, first), outline);

    DrawPath(painter, {{r.right - 1, r.bottom - 1}, {r.right - 1, r.top + 1}}, highlight);
    QVector<QPoint> pixels{{r.right - 2, r.top + 1}};
    if (first)
        pixels << QPoint(r.left + 1, r.top + 5);
    painter.setPen(QPen(ToQColor(highlight), 1));
    painter.drawPoints(pixels.constData(), int(pixels.size()));
    DrawPath(painter, TabHighlight(r, first), highlight);

    painter.setPen(Qt::black);
    painter.drawText(ToQRect(r), Qt::AlignCenter | Qt::TextSingleLine, ShortenCaption(m_tabs.at(index).caption));
}

void CKpTaskbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    const int w = width();
    const int h = BarHeight();
    const TabRect client{0, 0, w, height()};

    FillGradientRect(painter, QRect(0, 0, w, h), m_crBandTop, m_crBandBottom);
    // Measures again on each paint, so the rectangles fit the current font before they are used
    // below.
    RecalcLayout();

    // Going from right to left lets each tab cover the slanted foot of the one to its right.
    for (int i = GetTabCount() - 1; i >= 0; --i)
        if (m_tabs.at(i).rect.Meets(client))
            DrawTab(painter, i, GetTabColor(i), m_crOutline, m_crHighlight);

    DrawPath(painter, {{0, h}, {w - 1, h}}, m_crBaseline);

    COLORREF lowerFill = kNoTabColor;
    if (m_nCurrent >= 0 && m_nCurrent < GetTabCount()) {
        lowerFill = GetTabColor(m_nCurrent);
        // The current tab comes after the others and the baseline, so it lies on top and its fill
        // breaks the line at its foot, joining it to the area below in the same colour.
        DrawTab(painter, m_nCurrent, lowerFill, m_crBaseline, kWhite);
    }

    // Repaints the band over the last 49 pixels, cutting off tabs that run that far, and then
    // restores the baseline there.
    FillGradientRect(painter, QRect(w - kRightEnd, 0, kRightEnd, h), m_crBandTop, m_crBandBottom);
    DrawPath(painter, {{w - kRightEnd, h}, {w, h}}, m_crBaseline);

    // Row h is the baseline, so the fill starts one below: with a height of 42 and h of 25 it
    // covers the 16 rows from 26 to 41.
    if (height() > h + 1)
        painter.fillRect(QRect(0, h + 1, w, height() - h - 1), ToQColor(lowerFill));
}

void CKpTaskbar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const int index = HitTest(event->position().toPoint());
        // Clicks on the current tab or beside the tabs go on to QWidget.
        if (index != -1 && index != m_nCurrent) {
            SetCurSel(index);
            event->accept();
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void CKpTaskbar::mouseMoveEvent(QMouseEvent *event)
{
    if (HitTest(event->position().toPoint()) != -1)
        setCursor(Qt::SizeAllCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

QSize CKpTaskbar::sizeHint() const
{
    return QSize(360, std::max(42, BarHeight() + 8));
}
