#include "shell/WProgressDlg.h"

#include <QCoreApplication>
#include <QPainter>

#include <cmath>

CWProgressDlg::CWProgressDlg(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // About 186 x 24 dialog units.
    resize(280, 39);
}

double CWProgressDlg::Fraction(int position, int maximum)
{
    return maximum > 0 ? double(position) / double(maximum) : 0.0;
}

QString CWProgressDlg::ProgressText(int position, int maximum)
{
    return QString::number(int(std::trunc(Fraction(position, maximum) * 100.0))) + QLatin1Char('%');
}

int CWProgressDlg::BarWidth(int width, int position, int maximum)
{
    return int(std::trunc(width * Fraction(position, maximum)));
}

void CWProgressDlg::SetProgress(int position, int maximum)
{
    m_nPosition = position;
    m_nMaximum = maximum;
    if (!isVisible())
        return;
    // Paint only when the picture changes: the owner may report every row of a long job.
    if (ProgressText(position, maximum) == m_paintedText && BarWidth(width(), position, maximum) == m_paintedBar)
        return;
    repaint();
    // The owner does not return to the event loop while it works: let the window reach the
    // screen, but keep the user's input for later so the work is not re-entered.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CWProgressDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect client = rect();
    m_paintedText = ProgressText(m_nPosition, m_nMaximum);
    m_paintedBar = BarWidth(client.width(), m_nPosition, m_nMaximum);
    painter.fillRect(client, palette().color(QPalette::Base));
    painter.fillRect(QRect(client.left(), client.top(), m_paintedBar, client.height()),
                     palette().color(QPalette::Highlight));
    painter.setPen(QColor(0xA5, 0xA5, 0xA5));
    painter.setFont(font());
    painter.drawText(client, Qt::AlignCenter | Qt::TextSingleLine, m_paintedText);
}
