#pragma once
// The small borderless progress window shown over a dialog while it works: a bar over the
// fraction done and its percentage. It lives on the main thread; its owner shows, moves and
// hides it, and each SetProgress repaints it at once so that it keeps up with the work.

#include <QString>
#include <QWidget>

class CWProgressDlg : public QWidget
{
    Q_OBJECT
public:
    // `owner` keeps the window above the owner's dialog; it may be null.
    explicit CWProgressDlg(QWidget *owner = nullptr);

    // Stores the two counts and repaints now (when shown), also while the owner is busy.
    void SetProgress(int position, int maximum);

    // position / maximum, 0 when the maximum is 0 or less.
    static double Fraction(int position, int maximum);
    // The whole part of the fraction times 100 and "%" ("66%" for 2 of 3).
    static QString ProgressText(int position, int maximum);
    // Width of the bar in a client area `width` pixels wide.
    static int BarWidth(int width, int position, int maximum);

    int m_nPosition = 0; // work done so far
    int m_nMaximum = 1;  // work to do

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_paintedText;
    int m_paintedBar = -1;
};
