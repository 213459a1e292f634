#pragma once
// The program's own tab strip: coloured, sheet-like tabs with slanted left edges on a gradient
// band. It tells its parent of a tab change with UWM_TABCHANGED (previous, new index) before
// the change takes effect, and gives each tab's colour so the parent can frame the content
// below in it. Tabs are only added; the colour of each comes from a counter shared by every
// tab bar of the program, so that neighbouring bars do not repeat colours.

#include "shell/SharedRoutines.h"

#include <QList>
#include <QPolygon>
#include <QString>
#include <QVector>
#include <QWidget>

class CKpTaskbar : public QWidget
{
    Q_OBJECT
public:
    // A rectangle with exclusive right and bottom edges, as the tab shapes are worked out in.
    struct TabRect
    {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool Contains(const QPoint &p) const { return p.x() >= left && p.x() < right && p.y() >= top && p.y() < bottom; }
        bool Meets(const TabRect &o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
        bool operator==(const TabRect &) const = default;
    };

    struct TabItem
    {
        QString caption;
        quint32 value = 0;   // given by the owner with the tab; the bar does not use it
        TabRect rect;        // worked out at every layout
        quint32 reserved = 0;
        int colorIndex = 0;  // from the shared counter
    };

    explicit CKpTaskbar(QWidget *parent = nullptr);

    // Appends a tab with the next colour and makes it current without telling the parent.
    bool AddTab(const QString &caption, quint32 value = 0);
    int GetTabCount() const { return int(m_tabs.size()); }
    const TabItem &GetTab(int index) const { return m_tabs.at(index); }
    int GetCurSel() const { return m_nCurrent; }
    // Sends UWM_TABCHANGED(previous, index) to the parent, then makes `index` current; nothing
    // for -1, the current tab or an index that is no tab.
    void SetCurSel(int index);
    // The colour of a tab: tab 0 follows the gender flag, the others the palette.
    COLORREF GetTabColor(int index) const;
    // The first tab whose rectangle holds the client point, or -1.
    int HitTest(const QPoint &point) const;

    // Written by the owner: 1 (above 0) gives tab 0 the boys' colour, 0 the girls'.
    void SetGenderFlag(int flag);
    int GetGenderFlag() const { return m_nGenderFlag; }

    // Height of the band with the tabs (the rest of the bar is filled in the current colour).
    int BarHeight() const;
    // Works out every tab's rectangle for the current font (also done at each paint).
    void RecalcLayout();

    // A caption longer than 33 characters becomes its first 15, "..." and its last 15;
    // an empty one three blanks.
    static QString ShortenCaption(const QString &caption);
    static COLORREF PaletteColor(int colorIndex);
    // The shared colour counter: the next tab's colour index. Reset only by tests.
    static int ColorCounter();
    static void ResetColorCounter(int value = 0);

    // The tab shapes: the fill polygon, and the vertices of the outline and highlight paths
    // (each drawn as one-pixel lines whose last point is left out).
    static QPolygon TabFillPolygon(const TabRect &r, bool firstTab);
    static QVector<QPoint> TabOutline(const TabRect &r, bool firstTab);
    static QVector<QPoint> TabHighlight(const TabRect &r, bool firstTab);

    QSize sizeHint() const override;

    // Band and line colours, read from the system colours at construction.
    COLORREF m_crBandBottom;
    COLORREF m_crBandTop;
    COLORREF m_crBaseline;
    COLORREF m_crOutline;
    COLORREF m_crHighlight;
    int m_nLeftMargin = 6;

signals:
    // Emitted with UWM_TABCHANGED, before the current tab changes.
    void TabChanged(int previous, int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void DrawTab(QPainter &painter, int index, COLORREF fill, COLORREF outline, COLORREF highlight) const;

    int m_nGenderFlag = 1;
    QList<TabItem> m_tabs;
    int m_nCurrent = 0;

    static int s_nColorCounter;
};
