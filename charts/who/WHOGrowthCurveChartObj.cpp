/*
 * Draws a complete growth chart from a description object: reference curves read from a text file,
 * value rows, one of several x axes, and the data points. Loading fills m_curves for the current
 * sex. Drawing prepares the layout, paints title, background and value rows, lets the axis painter
 * set the column width, and passes that width on to the curves. The rectangles used last are kept
 * in m_layout, where the hit test works with them. The label strip in the description has to agree
 * with the one built into each axis painter, or curves drift off the grid.
 */
#include "WHOGrowthCurveChartObj.h"

#include "QWScale.h"
#include "ReferenceFile.h"
#include "WHOAxisParts.h"

#include <QDir>

#include <algorithm>

namespace {

constexpr int kFileValues = 7; // percentiles 0.1, 3, 15, 50, 85, 97, 99.9

// Folds any value other than 1 into 2, so the result is never 0; DrawCurveData treats an
// m_curveSex of 0 as no curves loaded.
long SexCode(long sex)
{
    return sex == 1 ? 1 : 2;
}

} // namespace

// Both road descriptions are built once, for sex 1 and sex 2.
CWHOGrowthCurveChartObj::CWHOGrowthCurveChartObj(const CWHOChartDescription& description)
    : m_desc(description), m_roads{description.RoadFor(1), description.RoadFor(2)}
{
}

CWHOGrowthCurveChartObj::~CWHOGrowthCurveChartObj()
{
    RemoveAllData();
}

// ------------------------------------------------------------------ curve file

QString CWHOGrowthCurveChartObj::CurveFilePath(long sex) const
{
    // the data folder may already end in a separator
    return QDir::cleanPath(m_dataPath + QLatin1Char('/') + m_desc.file.FileFor(sex));
}

// Appends to rows without clearing them, so the caller empties the list first. False means the
// file could not be opened; a file without usable lines still returns true.
bool CWHOGrowthCurveChartObj::ReadCurveFile(const QString& path, const CWHOCurveFile& file, CBMIDataList& rows)
{
    qwc::CReferenceLineReader reader(path);
    if (!reader.IsOpen())
        return false;
    QStringView view;
    while (reader.NextLine(view)) {
        // Successive GetValueFromStr calls on the same string yield successive numbers, so the
        // string itself is used up and has to be a separate copy of the reader's view.
        QString line = view.toString();
        // x and the seven values pass through one working value: a line that ends early repeats
        // its last value in the slots that follow.
        double value = 0;
        CGrowthChartObj::GetValueFromStr(line, value);
        // Reading stops at the first x above the limit, which relies on the file being sorted by
        // rising x. A row exactly at loadTo is kept.
        if (value > file.loadTo)
            break;
        _TAGqwbmidata row{};
        row.data[0] = value;
        for (int column = 1; column <= kFileValues; ++column) {
            CGrowthChartObj::GetValueFromStr(line, value);
            // Slot 0 holds x; the description decides which slot each percentile goes to, and
            // slots it does not name stay zero.
            row.data[file.SlotOf(column)] = value;
        }
        rows.Add(&row);
    }
    return true;
}

void CWHOGrowthCurveChartObj::LoadStandarCurveData()
{
    RemoveAllData();
    // Set before the file is read and whatever the outcome, so a failed read is not repeated on
    // each redraw for the same sex.
    m_curveSex = SexCode(m_sex);
    ReadCurveFile(CurveFilePath(m_sex), m_desc.file, m_curves);
}

void CWHOGrowthCurveChartObj::RemoveAllData()
{
    m_curves.RemoveAll();
}

// There is one table for the chart, so the first argument makes no difference.
const double* CWHOGrowthCurveChartObj::CurveRow(int, int i) const
{
    return QWCurveRowOf(m_curves, i);
}

// ------------------------------------------------------------------ mapping

void CWHOGrowthCurveChartObj::GetCoordinator(QPoint& point, double x, double value, const CQWRect& data, int) const
{
    point = MapPoint(RoadDesc(), 0, x, value, data);
}

CQWRect CWHOGrowthCurveChartObj::DataRectOf(const CQWRect& plot, double unit) const
{
    CQWRect data = plot;
    // Takes the label strip off the right so that the data span ends at the last x value. With a
    // strip of 2 and a unit of 11.7 pixels, 23 pixels go. The unit has to be the one the axis was
    // drawn with.
    data.right -= QWTrunc(m_desc.xRange.labelStrip * unit);
    return data;
}

void CWHOGrowthCurveChartObj::GetRealGRect(CQWRect& plot, const CQWRect& page) const
{
    CWHOGrowthChartObj::GetRealGRect(plot, page);
    // A tall plot grows downward by the height of its top margin: margins of 32 above and 96 below
    // become 32 and 64.
    if (m_desc.tallPlot)
        plot.bottom += plot.top - page.top;
}

void CWHOGrowthCurveChartObj::CompleteLayout(const CQWChartDesc&, CQWChartLayout& layout) const
{
    // Needs plot and columnWidth to be set in the layout already.
    layout.panels = {DataRectOf(layout.plot, layout.columnWidth)};
}

// ------------------------------------------------------------------ drawing

void CWHOGrowthCurveChartObj::DrawGrowthChart(CQWDraw& dc, const CQWRect& r)
{
    const CQWChartDesc& road = RoadDesc();
    // This fills m_layout, from which page and plot are taken. The background has to come before
    // rows and axis, since its fills would cover them.
    PrepareDrawing(r, road);
    const CQWRect page = m_layout.page;
    const CQWRect plot = m_layout.plot;
    const CQWChartStyle style = Style();
    dc.SetTextColor(style.lineColor);
    DrawRoadTitle(dc, road, m_layout);
    DrawBackGround(dc, style, page, plot);
    double rowHeight = 0;
    DrawHoriLabel(dc, style, page, plot, rowHeight);
    double unit = 0;
    // Three painters are called directly; other values go through this class's DrawVertLabel,
    // which chooses again. Whichever runs must set unit, because the curves are scaled with it.
    switch (m_desc.xRange.painter) {
    case CWHOXAxis::BirthTo2Years:
        DrawVertLabel02(dc, style, page, plot, unit, rowHeight);
        break;
    case CWHOXAxis::BirthTo6Months:
        DrawVertLabel06(dc, style, page, plot, unit, rowHeight);
        break;
    case CWHOXAxis::BirthTo13Weeks:
        DrawVertLabel13(dc, style, page, plot, unit, rowHeight);
        break;
    default:
        DrawVertLabel(dc, style, page, plot, unit, rowHeight);
        break;
    }
    DrawCurveData(dc, style, page, plot, unit);
}

void CWHOGrowthCurveChartObj::DrawCurveData(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page,
                                            const CQWRect& plot, double unit)
{
    // The sex may have changed since loading, so the curves are reloaded when the codes differ. A
    // chart whose curves were not loaded at all is left without them.
    if (m_curveSex != 0 && m_curveSex != SexCode(m_sex))
        LoadStandarCurveData();
    // A tile draws with its own rectangles: the hit test must find its points where it drew them.
    m_layout.page = page;
    m_layout.plot = plot;
    m_layout.columnWidth = unit;
    m_layout.pointSize = GetDataSize(page);
    m_layout.panels = {DataRectOf(plot, unit)};
    m_dataRect = m_layout.panels[0];
    const CQWChartDesc& road = RoadDesc();
    DrawRoadCurves(dc, style, road, m_layout, 0);
    // Points come after the curves so that they lie on top.
    DrawRoadPoints(dc, style, road, m_layout, 0);
}

int CWHOGrowthCurveChartObj::IsADataPosition(int x, int y)
{
    // Depends on the layout saved by the latest DrawCurveData call, so the answer refers to the
    // chart as last drawn.
    return HitDescribedPoint(RoadDesc(), x, y);
}

// ------------------------------------------------------------------ axes

void CWHOGrowthCurveChartObj::DrawHoriLabel(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page,
                                            const CQWRect& plot, double& rowHeight) const
{
    const CWHOValueAxis& axis = m_desc.valueAxis;
    const CQWChartDesc& road = RoadDesc();
    rowHeight = double(plot.Height()) / road.pitchDivisor;
    CQWChartLayout grid;
    grid.plot = plot;
    // Ticks count from 1 while the axis description counts rows from 0, hence t.index - 1 below.
    grid.rows = QWRowTicks(road.rows, plot.top, rowHeight);
    const int rows = axis.Rows(m_sex);
    for (CQWTick& t : grid.rows) {
        int value = 0;
        const int i = t.index - 1;
        // With LineFirst the last row coincides with the frame and is marked as an edge; this test
        // comes first, so such a row is not shortened even if it has no label.
        if (axis.order == CWHORowOrder::LineFirst && i == rows - 1)
            t.kind = CQWTick::Edge;
        else if (axis.shortUnlabelled && !axis.Label(m_sex, i, value))
            t.kind = CQWTick::Short;
    }
    // The frame and every row line are light: the road's grid in the light pen only.
    CQWChartStyle light = style;
    light.lineColor = style.lightLineColor;
    DrawRoadRows(dc, light, grid);

    CQWStateGuard guard(dc);
    dc.SelectPen(CQWPen::SolidPen(style.lightLineColor));
    // Short lines stop a twenty-fifth of the plot width before the right edge, 29 pixels for a
    // plot 727 wide.
    const int shortEnd = plot.right - QWTrunc(plot.Width() / 25.0);
    for (const CQWTick& t : grid.rows)
        if (t.kind == CQWTick::Short)
            dc.Line(QPoint(plot.left, t.position), QPoint(shortEnd, t.position));
    CQWFont font;
    GetBigLabelFont(page, font, 1, 1.0, 0, 10);
    dc.SelectFont(font);
    dc.SetTextColor(QW_WHITE);
    dc.SetBkMode(QW_TRANSPARENT);
    int w = -1;       // the label width that places all labels
    int measured = 0; // labels measured so far
    const auto label = [&](int i, int y) {
        int value = 0;
        if (!axis.Label(m_sex, i, value))
            return;
        const QString text = QString::number(value);
        // The width is taken from the first widthLabels labels, at least one, and then kept, so
        // later labels line up in the same column whatever their length. Rows without a label do
        // not count.
        if (measured < std::max(axis.widthLabels, 1)) {
            w = dc.GetTextExtent(text).width();
            ++measured;
        }
        const int cy = dc.GetTextExtent(text).height();
        // Each label starts two label widths left of the plot, with its twin one width to the
        // right of it: for w = 20 and a plot from 96 to 823, at 56 and 843.
        dc.DrawText(text, CQWRect(plot.left - 2 * w, y - cy / 2, plot.left - w, y + cy / 2), QW_DT_NOCLIP);
        dc.DrawText(text, CQWRect(plot.right + w, y - cy / 2, plot.right + 2 * w, y + cy / 2), QW_DT_NOCLIP);
    };
    // Index -1 stands for the top edge of the plot, which has no tick of its own. Being first, it
    // also takes part in setting the width.
    label(-1, plot.top);
    const int captionRow = axis.CaptionLine(m_sex);
    for (const CQWTick& t : grid.rows) {
        const int i = t.index - 1;
        const int y = t.position;
        label(i, y);
        if (i != captionRow)
            continue;
        // The inner guard brings the label font back, since the rows that follow are measured and
        // drawn with it.
        CQWStateGuard caption(dc);
        CQWFont turned;
        GetBigLabelFont(page, turned, 1, 2.0, 1, 10);
        dc.SelectFont(turned);
        const QSize e = dc.GetTextExtent(axis.caption);
        // Centres the turned caption between page edge and labels; w is still -1 if no label has
        // been drawn, hence the max. Page edge 0, plot 96, w = 20 and text height 24 give 28 - 12
        // = 16. The text runs upward, so it starts half its length below the row.
        const int x = page.left + (plot.left - 2 * std::max(w, 0) - page.left) / 2 - e.height() / 2;
        dc.TextOut(x, y + e.width() / 2, axis.caption);
    }
}

void CWHOGrowthCurveChartObj::DrawVertLabel(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page,
                                            const CQWRect& plot, double& unit, double rowHeight) const
{
    switch (m_desc.xRange.painter) {
    case CWHOXAxis::ThreeMonthsTo5Years:
        DrawThreeMonthAxis(dc, style, page, plot, unit);
        break;
    case CWHOXAxis::Size:
        DrawSizeAxis(dc, style, page, plot, unit);
        break;
    case CWHOXAxis::FiveToTenYears:
    case CWHOXAxis::FiveToNineteenYears:
        DrawSchoolAgeAxis(dc, style, page, plot, unit);
        break;
    // The plain five-year month axis of the base class serves the remaining painters.
    default:
        CWHOGrowthChartObj::DrawVertLabel(dc, style, page, plot, unit, rowHeight);
        break;
    }
}

void CWHOGrowthCurveChartObj::DrawThreeMonthAxis(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page,
                                                 const CQWRect& plot, double& unit) const
{
    {
        CQWStateGuard guard(dc);
        const qwwho::AxisFrame frame(dc, style, true);
        const CQWFont a = AxisFont(page, 1.0), b = AxisFont(page, 1.5), c = AxisFont(page, 2.0);
        // 57 months from 3 to 60 and a strip of 3 for the curve labels
        unit = plot.Width() / 60.0;
        const CQWSteps columns(plot.left, unit, 57);
        dc.SelectFont(a);
        DrawAxisLabel(dc, page, plot, plot.left, AxisRow::First, PaddedNumber(3));
        DrawLeftBandLabel(dc, page, plot, AxisRow::First, QStringLiteral("month"));
        // The left edge already shows 3, so the next number is 6. Each year line sets it back to
        // 3: months 15, 18 and 21 show 3, 6 and 9.
        int quarter = 6;
        for (int m = 4; m <= 60; ++m) {
            // Month 3 lies on the left edge, so positions are offset by three.
            const int x = columns.At(m - 3);
            if (m % 12 == 0) {
                qwwho::GridLine(dc, frame.heavy, x, plot);
                dc.SelectFont(b);
                DrawAxisLabel(dc, page, plot, x, AxisRow::Second,
                              YearText(m / 12));
                quarter = 3;
                continue;
            }
            qwwho::GridLine(dc, frame.light, x, plot);
            if (m % 3 == 0) {
                dc.SelectFont(a);
                DrawAxisLabel(dc, page, plot, x, AxisRow::First, PaddedNumber(quarter));
                quarter += 3;
            }
            if (m == 33) {
                dc.SelectFont(c);
                DrawAxisLabel(dc, page, plot, x, AxisRow::Caption, QStringLiteral("Age (completed months and years)"));
            }
        }
    }
    DrawSourceLine(dc, page);
}

void CWHOGrowthCurveChartObj::DrawSizeAxis(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page,
                                           const CQWRect& plot, double& unit) const
{
    const CWHOSizeAxis& size = m_desc.xRange.size;
    {
        CQWStateGuard guard(dc);
        const CQWPen heavy = CQWPen::SolidPen(style.lineColor);
        const CQWPen light = CQWPen::SolidPen(style.lightLineColor);
        dc.SetBkMode(QW_TRANSPARENT);
        dc.SetTextColor(QW_WHITE);
        const CQWFont a = AxisFont(page, 1.0), c = AxisFont(page, 2.0);
        // The description supplies both the number of columns and the free strip, so this pitch
        // matches DataRectOf.
        unit = plot.Width() / (size.count + m_desc.xRange.labelStrip);
        const CQWSteps columns(plot.left, unit, size.count);
        dc.SelectFont(a);
        DrawAxisLabel(dc, page, plot, plot.left, AxisRow::Second, QString::number(size.first));
        for (int m = 1; m <= size.count; ++m) {
            const int x = columns.At(m);
            // Fifth lines are counted from size.first, not from zero: a start of 45 gives labels
            // 45, 50, 55. Round numbers therefore need a start that is a multiple of five.
            dc.SelectPen(m % 5 == 0 ? heavy : light);
            dc.Line(QPoint(x, plot.top), QPoint(x, plot.bottom));
            if (m % 5 == 0) {
                dc.SelectFont(a);
                DrawAxisLabel(dc, page, plot, x, AxisRow::Second, PaddedNumber(size.first + m));
            }
            if (m == size.captionAt) {
                dc.SelectFont(c);
                DrawAxisLabel(dc, page, plot, x, AxisRow::Caption, size.caption);
            }
        }
    }
    // Called after the block so that the guard has already undone the white text colour; this line
    // stands below the coloured page.
    DrawSourceLine(dc, page);
}

void CWHOGrowthCurveChartObj::DrawSchoolAgeAxis(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page,
                                                const CQWRect& plot, double& unit) const
{
    const bool monthly = m_desc.xRange.painter == CWHOXAxis::FiveToTenYears;
    const int monthsPerColumn = monthly ? 1 : 3;
    const int lines = monthly ? 62 : 56; // the last line: 122 months, or the year line of 19 years
    // 12 columns to a year in the monthly form, 4 in the quarterly one. Starting at 5 years, 56
    // quarters reach 19, while 62 months pass 10 years by two.
    const int yearEvery = 12 / monthsPerColumn;
    const int captionAt = monthly ? 31 : 27;
    {
        CQWStateGuard guard(dc);
        const qwwho::AxisFrame frame(dc, style, true);
        const CQWFont a = AxisFont(page, 1.0), b = AxisFont(page, 1.5), c = AxisFont(page, 2.0);
        unit = plot.Width() / double(m_desc.xRange.Columns());
        const CQWSteps columns(plot.left, unit, lines);
        dc.SelectFont(b);
        DrawLeftBandLabel(dc, page, plot, AxisRow::Second, QStringLiteral("Years"));
        dc.SelectFont(a);
        DrawLeftBandLabel(dc, page, plot, AxisRow::First, QStringLiteral("month"));
        int year = 5;
        int month = 3; // within the year: 3, 6, 9
        // Starts at 0, so the left edge gets its own heavy line and the label 5.
        for (int i = 0; i <= lines; ++i) {
            const int x = columns.At(i);
            if (i % yearEvery == 0) {
                qwwho::GridLine(dc, frame.heavy, x, plot);
                dc.SelectFont(b);
                DrawAxisLabel(dc, page, plot, x, AxisRow::Second, QString::number(year++));
            } else {
                qwwho::GridLine(dc, frame.light, x, plot);
                // In the quarterly form this holds for each light line; in the monthly form for
                // every third column.
                if (i * monthsPerColumn % 3 == 0) {
                    dc.SelectFont(a);
                    DrawAxisLabel(dc, page, plot, x, AxisRow::First, PaddedNumber(month));
                    // The cycle needs no reset at a year line, because exactly three numbers fall
                    // between two of them in both forms.
                    month = month == 9 ? 3 : month + 3;
                }
            }
            if (i == captionAt) {
                dc.SelectFont(c);
                DrawAxisLabel(dc, page, plot, x, AxisRow::Caption, QStringLiteral("Age (completed months and years)"));
            }
        }
    }
    DrawSourceLine(dc, page);
}
