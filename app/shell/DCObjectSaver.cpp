/*
 * Copies pen, brush and font on construction and puts them back on destruction; clipping and other
 * painter state are not covered.
 */
#include "shell/DCObjectSaver.h"

#include <QPainter>

CDCObjectSaver::CDCObjectSaver(QPainter &painter)
    : m_painter(painter), m_pen(painter.pen()), m_brush(painter.brush()), m_font(painter.font())
{
}

CDCObjectSaver::~CDCObjectSaver()
{
    m_painter.setPen(m_pen);
    m_painter.setBrush(m_brush);
    m_painter.setFont(m_font);
}

void CDCObjectSaver::SetPen(Qt::PenStyle style, int width, COLORREF colour)
{
    QPen pen(QColor::fromRgb(ColorRefToRgb(colour)), width, style);
    // Qt's default bevel join would cut the corners of small shapes.
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
}

void CDCObjectSaver::SetBrush(COLORREF colour)
{
    m_painter.setBrush(QColor::fromRgb(ColorRefToRgb(colour)));
}
