/*
 * Lays out and paints the fixed parts of a growth chart: title strip, coloured page, white plot,
 * age axis and source line, at full size or as a compact tile. The drawing rectangle is fitted to
 * a landscape shape and split into title and page, and the plot is then inset from the page. Axis
 * painters take these rectangles and hand back in unit the pixel width of one time step, which
 * places curves on the same grid. Labels are measured with the font selected at that moment, so
 * select the font before each label call. Image saving runs the same drawing on an off-screen
 * picture.
 */
#include "WHOGrowthChartObj.h"

#include "QWScale.h"
#include "QWThumb.h"
#include "WHOAxisParts.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

// Height over width of title and page together; GetGraphRect fits the caller's rectangle to this
// ratio.
constexpr double kLandscape = 0.7132867132867133; // 102 / 143
constexpr double kTitleShare = 0.07692307692307693; // 1 / 13
constexpr double kSideBand = 0.10493827160493828;  // 17 / 162

const unsigned kAxisText = QW_DT_CENTER | QW_DT_SINGLELINE | QW_DT_NOCLIP;

} // namespace

using qwwho::AxisFrame;
using qwwho::GridLine;

CWHOGrowthChartObj::CWHOGrowthChartObj() = default;
CWHOGrowthChartObj::~CWHOGrowthChartObj() = default;

// ------------------------------------------------------------------ page layout

void CWHOGrowthChartObj::GetGraphRect(CQWRect& page, CQWRect& title) const
{
    CQWRect r = m_drawRect;
    // The margin is 5% of the width, capped at 40 pixels: an area of 1000 by 800 gets 40 and keeps
    // 920 by 720.
    const int d = QWTrunc(std::min(0.05 * r.Width(), 40.0));
    r.Deflate(d, d);
    const int w = r.Width();
    const int h = r.Height();
    // Just the surplus dimension is cut, half on each side. For 920 by 720 wanted is 656, so top
    // moves down by 360 - 328 = 32 and the width stays; a flatter area takes the first branch and
    // loses width instead.
    const int wanted = QWTrunc(w * kLandscape);
    if (h < wanted) {
        const int width = QWTrunc(h / kLandscape);
        r.left += w / 2 - width / 2;
        r.right = r.left + width;
    } else if (h > wanted) {
        r.top += h / 2 - wanted / 2;
        r.bottom = r.top + wanted;
    }
    // The strip is taken out of the fitted rectangle, so title and page share their side edges:
    // 920 by 656 gives a title 70 high above a page 586 high.
    const int g = QWTrunc(r.Width() * kTitleShare);
    title = CQWRect(r.left, r.top, r.right, r.top + g);
    page = CQWRect(r.left, r.top + g, r.right, r.bottom);
}

void CWHOGrowthChartObj::GetRealGRect(CQWRect& plot, const CQWRect& page) const
{
    // The vertical margins derive from the side bands: about one band below, where the axis text
    // goes, and a third of a band above. A page from 0 to 920 gives a plot from 96 to 823, so
    // sides is 193, with 96 left at the bottom and 32 at the top.
    const double band = page.Width() * kSideBand;
    plot.right = QWTrunc(page.right - band);
    plot.left = QWTrunc(page.left + band);
    const int sides = (page.right - plot.right) + (plot.left - page.left);
    plot.bottom = page.bottom - sides / 2;
    plot.top = page.top + sides / 6;
}

void CWHOGrowthChartObj::DrawBackGround(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page,
                                        const CQWRect& plot) const
{
    // The order matters: the white plot is painted over the coloured page, and the bands left
    // around it carry the axis labels.
    dc.FillRect(page, style.lineColor);
    dc.FillRect(plot, QW_WHITE);
}

// The blanks widen the measured extent evenly, so the digits stay centred on their grid line.
QString CWHOGrowthChartObj::PaddedNumber(int n)
{
    return QLatin1Char(' ') + QString::number(n) + QLatin1Char(' ');
}

QString CWHOGrowthChartObj::YearText(int years)
{
    return years == 1 ? QStringLiteral("1 year") : QString::number(years) + QStringLiteral(" years");
}

CQWFont CWHOGrowthChartObj::AxisFont(const CQWRect& page, double scale) const
{
    CQWFont font;
    GetBigLabelFont(page, font, 1, scale, 0, 10);
    return font;
}

// ------------------------------------------------------------------ title and labels

void CWHOGrowthChartObj::DrawTopLabel(CQWDraw& dc, const CQWRect& page, CQWRect title, const QString& text) const
{
    DrawTitleBlock(dc, page, title, text, 2.0, 2.0);
}

void CWHOGrowthChartObj::DrawPercentLabel(CQWDraw& dc, const QPoint& point, const QString& text) const
{
    // The rectangle is centred on the point. Halving an odd height drops a pixel (15 becomes 7 +
    // 7), which QW_DT_NOCLIP keeps from cutting the text.
    const QSize e = dc.GetTextExtent(text);
    const int left = point.x() - e.width() / 2;
    dc.DrawText(text, CQWRect(left, point.y() - e.height() / 2, left + e.width(), point.y() + e.height() / 2),
                QW_DT_VCENTER | QW_DT_SINGLELINE | QW_DT_NOCLIP);
}

// Centres text on x in one of three rows below the plot. The second row starts one line height
// down, measured in the current font, so a larger font also pushes its own row lower.
void CWHOGrowthChartObj::DrawAxisLabel(CQWDraw& dc, const CQWRect& page, const CQWRect& plot, int x, AxisRow row,
                                       const QString& text)
{
    const QSize e = dc.GetTextExtent(text);
    const int cy = e.height();
    int top = plot.bottom + 1;
    if (row == AxisRow::Second)
        top = plot.bottom + cy;
    else if (row == AxisRow::Caption)
        top = plot.bottom + (page.bottom - plot.bottom) / 2;
    const int left = x - e.width() / 2;
    dc.DrawText(text, CQWRect(left, top, left + e.width(), top + cy), kAxisText);
}

// Names the unit of a row in the band left of the plot. It uses the same top as DrawAxisLabel, so
// the name sits level with the numbers when both are drawn in the same font.
void CWHOGrowthChartObj::DrawLeftBandLabel(CQWDraw& dc, const CQWRect& page, const CQWRect& plot, AxisRow row,
                                           const QString& text)
{
    const int cy = dc.GetTextExtent(text).height();
    const int top = row == AxisRow::Second ? plot.bottom + cy : plot.bottom + 1;
    dc.DrawText(text, CQWRect(page.left, top, plot.left, top + cy), kAxisText);
}

void CWHOGrowthChartObj::DrawSourceLine(CQWDraw& dc, const CQWRect& page) const
{
    CQWStateGuard guard(dc);
    dc.SelectFont(AxisFont(page, 2.0));
    const QString text = QStringLiteral("WHO Child Growth Standards");
    const QSize e = dc.GetTextExtent(text);
    // The line hangs a quarter of its height below the page and ends at the page's right edge,
    // outside the coloured area.
    const int top = page.bottom + e.height() / 4;
    dc.DrawText(text, CQWRect(page.right - e.width(), top, page.right, top + e.height()), kAxisText);
}

// ------------------------------------------------------------------ age axes

void CWHOGrowthChartObj::DrawVertLabel(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page,
                                       const CQWRect& plot, double& unit, double) const
{
    // 60 months and a strip of 2 for the curve labels
    DrawMonthAxis(dc, style, page, plot, 62, 60, 30);
    // This must repeat the pitch DrawMonthAxis used, strip included: a plot 727 wide gives about
    // 11.7 pixels a month and puts month 60 near 703.
    unit = plot.Width() / 62.0;
}

void CWHOGrowthChartObj::DrawVertLabel02(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page,
                                         const CQWRect& plot, double& unit, double) const
{
    // the line of month 25 lies on the plot's right edge
    DrawMonthAxis(dc, style, page, plot, 25, 25, 13);
    unit = plot.Width() / 25.0;
}

// Draws one line per month over a width of units months. Units may exceed months, which leaves a
// free strip on the right. The caption is skipped if captionAt is a multiple of 12, because year
// lines leave the loop body early.
void CWHOGrowthChartObj::DrawMonthAxis(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page,
                                       const CQWRect& plot, int units, int months, int captionAt) const
{
    {
        CQWStateGuard guard(dc);
        const AxisFrame frame(dc, style, true);
        const CQWFont a = AxisFont(page, 1.0), b = AxisFont(page, 1.5), c = AxisFont(page, 2.0);
        const CQWSteps columns(plot.left, double(plot.Width()) / units, months);
        dc.SelectFont(b);
        DrawAxisLabel(dc, page, plot, plot.left, AxisRow::Second, QStringLiteral("Birth"));
        dc.SelectFont(a);
        DrawLeftBandLabel(dc, page, plot, AxisRow::First, QStringLiteral("month"));
        for (int m = 1; m <= months; ++m) {
            const int x = columns.At(m);
            if (m % 12 == 0) {
                GridLine(dc, frame.heavy, x, plot);
                dc.SelectFont(b);
                DrawAxisLabel(dc, page, plot, x, AxisRow::Second, YearText(m / 12));
                continue;
            }
            GridLine(dc, frame.light, x, plot);
            if (m % 2 == 0) {
                dc.SelectFont(a);
                // Numbers restart after each year line: month 14 shows 2, to be read together with
                // "1 year". Odd months get a line without a number.
                DrawAxisLabel(dc, page, plot, x, AxisRow::First, PaddedNumber(m % 12));
            }
            if (m == captionAt) {
                dc.SelectFont(c);
                DrawAxisLabel(dc, page, plot, x, AxisRow::Caption, QStringLiteral("Age (completed months and years)"));
            }
        }
    }
    DrawSourceLine(dc, page);
}

CQWChartStyle CWHOGrowthChartObj::OpenPage(CQWDraw& dc, const CQWRect& r, const QString& title)
{
    // GetGraphRect reads m_drawRect, so it is stored first, and the plot needs the finished page,
    // so it comes last. Column width and panels keep their defaults here.
    m_drawRect = r;
    m_layout = CQWChartLayout();
    m_layout.drawing = r;
    GetGraphRect(m_layout.page, m_layout.title);
    CQWChartStyle style = Style();
    dc.SetTextColor(style.lineColor);
    DrawTopLabel(dc, m_layout.page, m_layout.title, title);
    GetRealGRect(m_layout.plot, m_layout.page);
    return style;
}

void CWHOGrowthChartObj::DrawVertLabel06(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page,
                                         const CQWRect& plot, double& unit, double) const
{
    {
        CQWStateGuard guard(dc);
        const AxisFrame frame(dc, style, false);
        const CQWFont a = AxisFont(page, 1.0), b = AxisFont(page, 1.5), c = AxisFont(page, 2.0);
        // One unit is a day. The axis ends at day 190, seven days past the last month line.
        unit = plot.Width() / 190.0;
        const CQWSteps columns(plot.left, unit, 189);
        dc.SelectFont(b);
        DrawLeftBandLabel(dc, page, plot, AxisRow::Second, QStringLiteral("Months"));
        dc.SelectFont(a);
        DrawLeftBandLabel(dc, page, plot, AxisRow::First, QStringLiteral("Weeks"));
        int week = 0;
        int month = 3;
        for (int d = 0; d < 190; ++d) {
            const int x = columns.At(d);
            // Weeks 0 to 12 fall on days 0 to 84. From day 91 on the axis counts months: 3, 4, 5
            // and 6 average months of 30.4375 days round to 91, 122, 152 and 183.
            if (d < 91 && d % 7 == 0) {
                GridLine(dc, frame.light, x, plot);
                dc.SelectFont(a);
                DrawAxisLabel(dc, page, plot, x, AxisRow::First, PaddedNumber(week++));
            } else if (d == 91 || d == 122 || d == 152 || d == 183) {
                GridLine(dc, frame.light, x, plot);
                dc.SelectFont(b);
                DrawAxisLabel(dc, page, plot, x, AxisRow::Second, QString::number(month++));
                // Day 91 is both week 13 and month 3, so it carries a label in each row; week has
                // reached 13 by then.
                if (d == 91) {
                    dc.SelectFont(a);
                    DrawAxisLabel(dc, page, plot, x, AxisRow::First, PaddedNumber(week));
                    dc.SelectFont(c);
                    DrawAxisLabel(dc, page, plot, x, AxisRow::Caption, QStringLiteral("Age (completed weeks and months)"));
                }
            }
        }
    }
    DrawSourceLine(dc, page);
}

void CWHOGrowthChartObj::DrawVertLabel13(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page,
                                         const CQWRect& plot, double& unit, double) const
{
    {
        CQWStateGuard guard(dc);
        const AxisFrame frame(dc, style, true);
        const CQWFont a = AxisFont(page, 1.0), c = AxisFont(page, 2.0);
        // One unit is a day: 91 days make 13 weeks, and four more days remain free at the right.
        unit = plot.Width() / 95.0;
        const CQWSteps columns(plot.left, unit, 91);
        dc.SelectFont(a);
        DrawAxisLabel(dc, page, plot, plot.left, AxisRow::Second, QStringLiteral("Birth"));
        int week = 1;
        for (int m = 1; m <= 91; ++m) {
            const int x = columns.At(m);
            // Each seventh day gets the heavy line and the next week number, so day 91 shows 13.
            if (m % 7 == 0) {
                GridLine(dc, frame.heavy, x, plot);
                dc.SelectFont(a);
                DrawAxisLabel(dc, page, plot, x, AxisRow::Second, PaddedNumber(week++));
            } else {
                GridLine(dc, frame.light, x, plot);
            }
            if (m == 48) {
                dc.SelectFont(c);
                DrawAxisLabel(dc, page, plot, x, AxisRow::Caption, QStringLiteral("Age (weeks)"));
            }
        }
    }
    DrawSourceLine(dc, page);
}

// ------------------------------------------------------------------ compact tiles

CQWRect CWHOGrowthChartObj::GetDrawingRect(const CQWRect& tile) const
{
    // Margins are a twentieth of the tile, held between 30 and 50 pixels; the top gets a third. A
    // tile of 800 by 500 loses 40 at each side, 10 at the top and 30 at the bottom.
    const int mx = std::clamp(tile.Width() / 20, 30, 50);
    const int my = std::clamp(tile.Height() / 20, 30, 50);
    return CQWRect(tile.left + mx, tile.top + my / 3, tile.right - mx, tile.bottom - my);
}

void CWHOGrowthChartObj::GetSmallLabelFont(const CQWRect& r, CQWFont& font, int bold, double scale,
                                           int vertical) const
{
    // The size follows the side the text runs along and stays within 10 to 28: width 600 at scale
    // 1.2 gives 14. Escapement counts tenths of a degree, so 900 turns the text upright.
    const int height = QWTrunc((vertical ? r.Height() : r.Width()) * scale / 50);
    font = CQWFont();
    font.face = QStringLiteral("Arial");
    font.height = height < 10 ? 10 : std::min(height, 28);
    font.weight = bold ? 700 : 400;
    font.escapement = vertical ? 900 : 0;
}

// The tile stands in for the page, so the caption lands halfway between plot and tile bottom. The
// pitch is that of the full five-year axis, with two spare months at the right.
void CWHOGrowthChartObj::DrawVertLabelSmall(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& tile,
                                            const CQWRect& plot, double& unit, double) const
{
    CQWStateGuard guard(dc);
    const CQWPen light = CQWPen::SolidPen(style.lightLineColor);
    dc.SelectPen(CQWPen::SolidPen(style.lineColor));
    CQWFont a, b;
    GetSmallLabelFont(tile, a, 1, 1.0, 0);
    GetSmallLabelFont(tile, b, 1, 1.2, 0);
    unit = plot.Width() / 62.0;
    const CQWSteps columns(plot.left, unit, 60);
    dc.SelectFont(b);
    DrawAxisLabel(dc, tile, plot, plot.left, AxisRow::Second, QStringLiteral("Birth"));
    dc.SelectFont(a);
    DrawLeftBandLabel(dc, tile, plot, AxisRow::First, QStringLiteral("month"));
    for (int m = 1; m <= 60; ++m) {
        const int x = columns.At(m);
        if (m % 4 == 0)
            GridLine(dc, light, x, plot);
        // Numbers here are total months (8, 16 up to 56), not months within a year, and every
        // second line has one.
        if (m % 8 == 0) {
            dc.SelectFont(a);
            DrawAxisLabel(dc, tile, plot, x, AxisRow::First, PaddedNumber(m));
        }
        if (m == 30) {
            dc.SelectFont(b);
            DrawAxisLabel(dc, tile, plot, x, AxisRow::Caption, QStringLiteral("Age (Months)"));
        }
    }
}

int CWHOGrowthChartObj::DrawSmallTopLabel(CQWDraw& dc, const CQWRect& tile, const QString& title) const
{
    CQWStateGuard guard(dc);
    // Same side margin as GetDrawingRect, so the title starts flush with the drawing below it.
    const int m = std::clamp(tile.Width() / 20, 30, 50);
    const CQWRect r(tile.left + m, tile.top, tile.right - m, tile.bottom);
    CQWFont font;
    GetSmallLabelFont(r, font, 1, 1.7, 0);
    dc.SelectFont(font);
    const int cy = dc.GetTextExtent(title).height();
    dc.DrawText(title, CQWRect(r.left, tile.top + cy, r.right, tile.top + 2 * cy), QW_DT_LEFT | QW_DT_TOP);
    // Returns half a line plus two, not the title's lower edge: a line of 20 is drawn from 20 to
    // 40 below the tile top and gives 12.
    return cy / 2 + 2;
}

// ------------------------------------------------------------------ images

QImage CWHOGrowthChartObj::RenderLandscapeImage()
{
    const int w = m_imageWidth;
    // The same ratio as kLandscape, so a width of 1430 gives a height of 1020.
    const int h = QWTrunc(w * 6.375 / 8.9375);
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // A new QImage holds undefined pixels, and the area outside the page is not painted by the
    // page fill.
    image.fill(Qt::white);
    Render(image, CQWRect(0, 0, w, h).Deflated(QWTrunc(w * 0.02), QWTrunc(h * 0.04)));
    return image;
}

void CWHOGrowthChartObj::SaveToBMP(QPaintDevice* reference, const QString& path)
{
    // The file takes the colour depth of the reference device, or 32 bits without one or when it
    // reports no positive depth. No file is created if the image could not be allocated.
    const int depth = reference ? reference->depth() : 32;
    const QImage image = RenderLandscapeImage();
    if (!image.isNull())
        CreateBMPFile(path, image, depth > 0 ? depth : 32);
}

void CWHOGrowthChartObj::SaveToJpeg(QPaintDevice*, const QString& path)
{
    const QImage image = RenderLandscapeImage();
    CQWThumb thumb;
    thumb.SaveDCToJPEGFile(path, image);
}
