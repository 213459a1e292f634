#pragma once
// Restores a painter's pen, brush and font when it goes out of scope, and makes the pen and
// solid brush a drawing step asks for. Use one in every step that changes them.

#include "shell/SharedRoutines.h"

#include <QBrush>
#include <QFont>
#include <QPen>

class QPainter;

class CDCObjectSaver
{
public:
    explicit CDCObjectSaver(QPainter &painter);
    ~CDCObjectSaver();
    CDCObjectSaver(const CDCObjectSaver &) = delete;
    CDCObjectSaver &operator=(const CDCObjectSaver &) = delete;

    void SetPen(Qt::PenStyle style, int width, COLORREF colour);
    void SetBrush(COLORREF colour);

private:
    QPainter &m_painter;
    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
};
