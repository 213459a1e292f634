/*
 * Draws each item of a colour menu as a black-framed swatch followed by the colour's name, and
 * supplies the sixteen named colours. COdMenu asks MeasureContent for the item's size and calls
 * DrawContent once background and check mark are painted. Both cast the item's data to CMenuData
 * unchecked, so a menu of this class must be filled with that type alone.
 */
#include "shell/MenuColor.h"

#include "shell/DCObjectSaver.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

const QList<CMenuColor::CMenuData> &StandardMenuColors()
{
    // Colours hold red in the low byte and blue in the high one, so "Maroon" is 0x000080 and
    // "Navy" 0x800000. The list is built at the first call, and the returned reference stays valid
    // afterwards.
    static const QList<CMenuColor::CMenuData> colours{
        {QStringLiteral("Black"), 0x000000},  {QStringLiteral("Maroon"), 0x000080}, {QStringLiteral("Green"), 0x008000},
        {QStringLiteral("Olive"), 0x008080},  {QStringLiteral("Navy"), 0x800000},   {QStringLiteral("Purple"), 0x800080},
        {QStringLiteral("Teal"), 0x808000},   {QStringLiteral("Gray"), 0x808080},   {QStringLiteral("Silver"), 0xC0C0C0},
        {QStringLiteral("Red"), 0x0000FF},    {QStringLiteral("Lime"), 0x00FF00},   {QStringLiteral("Yellow"), 0x00FFFF},
        {QStringLiteral("Blue"), 0xFF0000},   {QStringLiteral("Fuschia"), 0xFF00FF}, {QStringLiteral("Aqua"), 0xFFFF00},
        {QStringLiteral("White"), 0xFFFFFF},
    };
    return colours;
}

void CMenuColor::MeasureContent(int, const COdMenuData *data, int &width, int &height) const
{
    const auto *colour = static_cast<const CMenuData *>(data);
    // 35 is where the swatch ends and 5 the gap after it; together they match the text offset of
    // 40 in DrawContent, so change them together.
    width = QFontMetrics(QApplication::font()).horizontalAdvance(colour->m_strName) + 35 + 5;
    height = 16;
}

void CMenuColor::GetSwatchBounds(int &left, int &right) const
{
    // With the inherited check mark width of 9 the swatch runs from 13 to 35, 22 pixels wide,
    // measured from the item's left edge.
    left = GetCheckMarkWidth() + 4;
    right = 35;
}

void CMenuColor::DrawContent(int, const COdMenuData *data, QPainter &painter, const QRect &rect, bool selected, bool,
                             bool)
{
    const auto *colour = static_cast<const CMenuData *>(data);
    int left = 0, right = 0;
    GetSwatchBounds(left, right);
    CDCObjectSaver saver(painter);
    // The swatch: GDI-style rectangle from (left, top + 1) to (right, bottom - 1), edges exclusive.
    const int top = rect.top() + 1;
    const int bottom = rect.top() + rect.height() - 1;
    const QRect swatch(rect.left() + left, top, right - left, bottom - top);
    painter.fillRect(swatch, QColor::fromRgb(ColorRefToRgb(colour->m_crColor)));
    saver.SetPen(Qt::SolidLine, 1, 0x000000);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the rectangle's width and height, so
    // shrinking by one keeps the frame on the swatch's own edge.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));

    painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::ButtonText));
    const QRect text(rect.left() + 40, rect.top(), rect.width() - 40, rect.height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, colour->m_strName);
}
