#include "GrowthChart2TO20BMIObj.h"

#include "CalculateObj.h"
#include "PercentileGraphFile.h"

#include <algorithm>

namespace {

constexpr double kBand = 13.0 / 173.0;
constexpr int kRows = 135;    // 0.2 BMI per row, 37 down to 10
constexpr int kColumns = 72;  // a quarter year per column, 2 to 20 years
constexpr int kTableRows = 14;
constexpr int kTableEntries = 13;

bool InTableRange(double ageMonths)
{
    return ageMonths >= 23.5 && ageMonths <= 240;
}

double BmiOf(double kg, double cm)
{
    return kg / (cm * cm / 10000);
}

// Text centred across a band on the row line at y.
void CentredOnLine(CQWDraw& dc, const CQWRect& band, int y, const QString& text)
{
    const int h = dc.GetTextHeight();
    dc.DrawText(text, CQWRect(band.left, y - h / 2, band.right, y + h / 2), QW_DT_CENTER | QW_DT_NOCLIP);
}

// Text centred below a grid line at x.
void CentredBelow(CQWDraw& dc, int x, int bottom, const QString& text)
{
    const QSize e = dc.GetTextExtent(text);
    dc.DrawText(text, CQWRect(x - e.width() / 2, bottom + 2, x + e.width() / 2, bottom + e.height() + 4),
                QW_DT_CENTER | QW_DT_NOCLIP);
}

} // namespace

CGrowthChart2TO20BMIObj::CGrowthChart2TO20BMIObj() = default;

CGrowthChart2TO20BMIObj::~CGrowthChart2TO20BMIObj()
{
    RemoveAllData();
}

void CGrowthChart2TO20BMIObj::LoadStandarCurveData()
{
    CQWPercentileGraphFile::Load(m_dataPath, QStringLiteral("Bmiage_Graph.txt"), m_sex, m_bmiData);
}

// ------------------------------------------------------------------ geometry

void CGrowthChart2TO20BMIObj::GetRealGRect(CQWRect& plot, const CQWRect& page) const
{
    plot = page;
    plot.left = QWTrunc(page.left + page.Width() * kBand);
    plot.right = QWTrunc(page.right - page.Width() * kBand);
}

void CGrowthChart2TO20BMIObj::GetLeftTopRect(CQWRect& band, const CQWRect& page) const
{
    band = page;
    band.right = QWTrunc(page.left + page.Width() * kBand);
}

void CGrowthChart2TO20BMIObj::GetRightTopRect(CQWRect& band, const CQWRect& page) const
{
    band = page;
    band.left = QWTrunc(page.right - page.Width() * kBand);
}

CQWLinearMap CGrowthChart2TO20BMIObj::AgeMap(const CQWRect& plot)
{
    return CQWLinearMap(24, 240, plot.left, plot.Width());
}

CQWLinearMap CGrowthChart2TO20BMIObj::ValueMap(const CQWRect& plot, int axis)
{
    return axis ? CQWLinearMap(37, 10, plot.top, plot.Height()) : CQWLinearMap(197, 41, plot.top, plot.Height());
}

void CGrowthChart2TO20BMIObj::GetCoordinator(QPoint& point, double ageMonths, double value, const CQWRect& plot,
                                             int axis) const
{
    const int x = ageMonths > 240 ? plot.Width() : AgeMap(plot).PixelOffset(ageMonths);
    const int y = ValueMap(plot, axis).PixelOffset(value);
    point = QPoint(plot.left + x, plot.top + y);
}

CQWAxisTicks CGrowthChart2TO20BMIObj::AgeTicks(const CQWRect& plot)
{
    const CQWSteps columns(plot.left, double(plot.Width()) / kColumns, kColumns);
    CQWAxisTicks ticks;
    for (int c = 1; c <= kColumns; ++c) {
        CQWTick t;
        t.index = c;
        t.position = columns.At(c);
        if (c % 4 == 0) {
            t.kind = c == kColumns ? CQWTick::Edge : CQWTick::Major;
            t.label = QString::number(c / 4 + 2);
        } else {
            t.kind = c % 4 == 2 ? CQWTick::Short : CQWTick::Minor;
        }
        ticks.push_back(t);
    }
    return ticks;
}

CQWAxisTicks CGrowthChart2TO20BMIObj::RowTicks(int top, double rowHeight)
{
    const CQWSteps rows(top, rowHeight, kRows - 1);
    CQWAxisTicks ticks;
    for (int r = 1; r < kRows; ++r)
        ticks.push_back(CQWTick{r, rows.At(r), r % 5 == 0 ? CQWTick::Major : CQWTick::Minor, QString()});
    return ticks;
}

CQWAxisTicks CGrowthChart2TO20BMIObj::BandTicks(int top, double rowHeight, bool left)
{
    CQWAxisTicks ticks = RowTicks(top, rowHeight);
    for (CQWTick& t : ticks) {
        if (t.kind == CQWTick::Minor)
            t.kind = CQWTick::Short;
        if (t.index % 5 == 0 && t.index >= (left ? 50 : 10) && t.index <= 125)
            t.label = QString::number(37 - t.index / 5);
    }
    return ticks;
}

bool CGrowthChart2TO20BMIObj::PlottedPoint(int n, const CQWRect& plot, QPoint& point, double& bmi) const
{
    const _TAGQWCommentdata* d = m_data.GetAt(n);
    if (!d || d->dHeight <= 0 || d->dWeight <= 0)
        return false;
    bmi = BmiOf(d->dWeight, d->dHeight);
    if (!InTableRange(d->dAge))
        return false;
    GetCoordinator(point, d->dAge, bmi, plot, 1);
    point.setY(std::clamp(point.y(), plot.top, plot.bottom));
    return true;
}

std::vector<int> CGrowthChart2TO20BMIObj::TableEntries() const
{
    std::vector<int> entries;
    for (int n = 0; n < m_data.GetSize() && int(entries.size()) < kTableEntries; ++n) {
        if (InTableRange(m_data.GetAt(n)->dAge))
            entries.push_back(n);
    }
    return entries;
}

// ------------------------------------------------------------------ drawing

void CGrowthChart2TO20BMIObj::DrawGrowthChart(CQWDraw& dc, const CQWRect& r)
{
    m_drawRect = r;
    CQWRect page, title;
    GetGraphRect(page, title);
    const CQWChartStyle style = Style();
    dc.SetTextColor(style.lineColor);

    DrawTopLabel(dc, page, title,
                 m_sex == 1 ? QStringLiteral("2 to 20 years: Boys\nBody mass index-for-age")
                            : QStringLiteral("2 to 20 years: Girls\nBody mass index-for-age"));

    CQWRect plot;
    GetRealGRect(plot, page);
    double rowHeight = 0;
    DrawHoriLabel(dc, style, page, plot, rowHeight);
    double columnWidth = 0;
    DrawVertLabel(dc, style, page, plot, columnWidth, rowHeight);

    CQWRect band;
    GetLeftTopRect(band, page);
    DrawLeftTopLabel(dc, style, page, band, rowHeight);
    GetRightTopRect(band, page);
    DrawRightTopLabel(dc, style, page, band, rowHeight);

    // The table is filled white over the grid and the left band; curves and points come last.
    DrawCommentsTable(dc, style, page, rowHeight, columnWidth);
    GetRealGRect(plot, page);
    DrawWeightData(dc, style, page, plot);
    DrawFootNote(dc, page);
}

void CGrowthChart2TO20BMIObj::DrawHoriLabel(CQWDraw& dc, const CQWChartStyle& style, const CQWRect&,
                                            const CQWRect& plot, double& rowHeight) const
{
    CQWStateGuard guard(dc);
    const CQWPen linePen = CQWPen::SolidPen(style.lineColor);
    const CQWPen lightPen = CQWPen::SolidPen(style.lightLineColor);
    dc.SelectPen(linePen);
    dc.MoveTo(plot.left, plot.bottom);
    dc.LineTo(plot.right, plot.bottom);
    dc.LineTo(plot.right, plot.top);
    dc.LineTo(plot.left, plot.top);
    dc.LineTo(plot.left, plot.bottom);

    rowHeight = double(plot.Height()) / kRows;
    for (const CQWTick& t : RowTicks(plot.top, rowHeight)) {
        dc.SelectPen(t.kind == CQWTick::Major ? linePen : lightPen);
        dc.Line(QPoint(plot.left, t.position), QPoint(plot.right, t.position));
    }
}

void CGrowthChart2TO20BMIObj::DrawVertLabel(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page,
                                            const CQWRect& plot, double& columnWidth, double rowHeight) const
{
    CQWStateGuard guard(dc);
    const CQWPen linePen = CQWPen::SolidPen(style.lineColor);
    const CQWPen lightPen = CQWPen::SolidPen(style.lightLineColor);
    columnWidth = double(plot.Width()) / kColumns;

    CQWFont labelFont;
    GetBigLabelFont(page, labelFont, 0, 0.75, 0, 10);
    CQWFont captionFont;
    GetBigLabelFont(page, captionFont, 1, 1.0, 0, 10);
    dc.SelectFont(labelFont);
    CentredBelow(dc, plot.left, plot.bottom, QStringLiteral("2"));

    for (const CQWTick& t : AgeTicks(plot)) {
        const int x = t.position;
        switch (t.kind) {
        case CQWTick::Major:
            dc.SelectPen(linePen);
            dc.Line(QPoint(x, plot.top), QPoint(x, plot.bottom));
            break;
        case CQWTick::Short:
            dc.SelectPen(linePen);
            dc.Line(QPoint(x, plot.bottom), QPoint(x, plot.bottom - 4));
            break;
        case CQWTick::Minor:
            dc.SelectPen(lightPen);
            dc.Line(QPoint(x, plot.top), QPoint(x, plot.bottom));
            break;
        case CQWTick::Edge:
            break;
        }
        if (!t.label.isEmpty())
            CentredBelow(dc, x, plot.bottom, t.label);
        if (t.index == 43) {
            dc.SelectFont(captionFont);
            const QString caption = QStringLiteral("AGE (YEARS)");
            const QSize e = dc.GetTextExtent(caption);
            const int bottom = QWTrunc(plot.bottom - 3 * rowHeight + e.height() / 2);
            dc.DrawText(caption, CQWRect(x - e.width(), bottom - e.height(), x, bottom), QW_DT_NOCLIP);
            dc.SelectFont(labelFont);
        }
    }
}

void CGrowthChart2TO20BMIObj::DrawBand(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page,
                                       const CQWRect& band, double rowHeight, bool left) const
{
    CQWStateGuard guard(dc);
    dc.SelectPen(CQWPen::SolidPen(style.lineColor));
    dc.MoveTo(band.left, band.bottom);
    dc.LineTo(band.right, band.bottom);
    dc.LineTo(band.right, band.top);
    dc.LineTo(band.left, band.top);
    dc.LineTo(band.left, band.bottom);

    const CQWAxisTicks ticks = BandTicks(band.top, rowHeight, left);
    for (const CQWTick& t : ticks) {
        if (t.kind == CQWTick::Major)
            dc.Line(QPoint(band.left, t.position), QPoint(band.right, t.position));
        else
            dc.Line(QPoint(band.right, t.position), QPoint(band.right - 4, t.position));
    }

    CQWFont labelFont;
    GetBigLabelFont(page, labelFont, 0, 0.75, 0, 10);
    CQWFont captionFont;
    GetBigLabelFont(page, captionFont, 1, 0.75, 0, 10);
    dc.SelectFont(labelFont);
    for (const CQWTick& t : ticks)
        if (!t.label.isEmpty())
            CentredOnLine(dc, band, t.position, t.label);
    // ticks[r - 1] is row r
    dc.SelectFont(captionFont);
    CentredOnLine(dc, band, ticks[left ? 44 : 4].position, QStringLiteral("BMI"));
    CentredOnLine(dc, band, ticks[132].position, QStringLiteral("kg/m^2"));
}

void CGrowthChart2TO20BMIObj::DrawLeftTopLabel(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page,
                                               const CQWRect& band, double rowHeight) const
{
    DrawBand(dc, style, page, band, rowHeight, true);
}

void CGrowthChart2TO20BMIObj::DrawRightTopLabel(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page,
                                                const CQWRect& band, double rowHeight) const
{
    DrawBand(dc, style, page, band, rowHeight, false);
}

void CGrowthChart2TO20BMIObj::DrawCommentsTable(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page,
                                                double rowHeight, double columnWidth) const
{
    CQWStateGuard guard(dc);
    const CQWRect table(page.left, page.top,
                        QWTrunc(page.left + QWTrunc(page.Width() * kBand) + 48 * columnWidth),
                        page.top + QWTrunc(37 * rowHeight));
    dc.FillRect(table, QW_WHITE);
    dc.SelectPen(CQWPen::SolidPen(style.lineColor));
    dc.SelectBrush(CQWBrush::HollowBrush());
    dc.Rectangle(table);

    const int entryBottom = QWTrunc(page.top + 31 * rowHeight);
    const CQWSteps rows(table.top, double(entryBottom - table.top) / kTableRows, kTableRows);
    for (int k = 0; k <= kTableRows; ++k)
        dc.Line(QPoint(table.left, rows.At(k)), QPoint(table.right, rows.At(k)));

    CQWFont font;
    GetBigLabelFont(page, font, 0, 0.7, 0, 10);
    dc.SelectFont(font);

    // Date 8 columns, Age 7, weight 8, stature 8, BMI 8, Comments the rest.
    int edges[7];
    edges[0] = table.left;
    const int widths[5] = {8, 7, 8, 8, 8};
    for (int i = 0; i < 5; ++i) {
        edges[i + 1] = edges[i] + QWTrunc(widths[i] * columnWidth);
        dc.Line(QPoint(edges[i + 1], table.top), QPoint(edges[i + 1], entryBottom));
    }
    edges[6] = table.right;

    const auto cell = [&](int row, int column, const QString& text) {
        dc.DrawText(text, CQWRect(edges[column], rows.At(row), edges[column + 1], rows.At(row + 1)),
                    QW_DT_SINGLELINE | QW_DT_CENTER | QW_DT_VCENTER);
    };
    cell(0, 0, QStringLiteral("Date"));
    cell(0, 1, QStringLiteral("Age"));
    cell(0, 2, GetWeightColLabel());
    cell(0, 3, GetLengthColLabel(QStringLiteral("Stature")));
    cell(0, 4, QStringLiteral("BMI*"));
    cell(0, 5, QStringLiteral("Comments"));

    int row = 1;
    for (int n : TableEntries()) {
        const _TAGQWCommentdata* d = m_data.GetAt(n);
        cell(row, 0, FormatTestDate(d->dTestDate));
        cell(row, 1, !d->strAgeText.isEmpty() ? d->strAgeText : QString::number(d->dAge / 12, 'f', 2));
        if (d->dWeight >= 0)
            cell(row, 2, GetWeightLabel(d->dWeight));
        if (d->dHeight >= 0)
            cell(row, 3, GetLengthLabel(d->dHeight));
        if (d->dHeight > 0 && d->dWeight >= 0)
            cell(row, 4, QString::number(BmiOf(d->dWeight, d->dHeight), 'f', 2));
        if (!d->strComments.isEmpty())
            cell(row, 5, d->strComments);
        ++row;
    }

    dc.DrawText(QStringLiteral("*To Calculate BMI: Weight (kg) / Stature (cm) / Stature (cm) x 10,000"
                               "\nor Weight (lb) / Stature (in) / Stature (in) x 703"),
                CQWRect(table.left + 4, entryBottom + 4, table.right, table.bottom), QW_DT_WORDBREAK);
}

void CGrowthChart2TO20BMIObj::DrawWeightData(CQWDraw& dc, const CQWChartStyle& style, const CQWRect& page,
                                             const CQWRect& plot) const
{
    CQWFont labelFont;
    GetBigLabelFont(page, labelFont, 0, 0.75, 0, 10);
    {
        CQWStateGuard guard(dc);
        dc.SelectPen(CQWPen::SolidPen(style.standardLineColor, 1));
        static const char* const kLabels[9] = {"3", "10", "25", "50", "75", "85", "90", "95", "97"};
        QPoint previous[9];
        bool started = false;
        for (int i = 0; i < m_bmiData.GetSize(); ++i) {
            const _TAGqwbmidata* row = m_bmiData.GetAt(i);
            if (row->data[0] >= 241)
                continue;
            for (int k = 1; k <= 9; ++k) {
                QPoint p;
                GetCoordinator(p, row->data[0], row->data[k], plot, 1);
                DrawP2P(previous[k - 1], p, dc, started ? 1 : 0);
            }
            started = true;
            if (row->data[0] == 225.5) {
                CQWStateGuard labels(dc);
                dc.SelectFont(labelFont);
                for (int k = 0; k < 9; ++k)
                    DrawPercentLabel(dc, previous[k], QString::fromLatin1(kLabels[k]));
            }
        }
    }

    if (m_data.GetSize() == 0)
        return;
    CQWStateGuard guard(dc);
    const int s = GetDataSize(page);
    dc.SelectPen(CQWPen::SolidPen(style.topColor));
    dc.SelectBrush(CQWBrush::SolidBrush(style.topColor));
    QPoint last;
    bool havePrevious = false;
    for (int n = 0; n < m_data.GetSize(); ++n) {
        QPoint p;
        double bmi = 0;
        if (!PlottedPoint(n, plot, p, bmi))
            continue;
        dc.Ellipse(CQWRect(p.x() - s, p.y() - s, p.x() + s, p.y() + s));
        if (m_joinPoints) {
            if (havePrevious)
                dc.Line(last, p);
            last = p;
            havePrevious = true;
        }
        if (m_showPercentile && m_calc) {
            CQWStateGuard text(dc);
            dc.SelectFont(labelFont);
            dc.SetTextColor(QW_BLACK);
            const double percentile = m_calc->GetBMIPercentileForAge(bmi, m_data.GetAt(n)->dAge, int(m_sex));
            if (percentile > 0) {
                const QString label = QString::number(percentile, 'f', 2);
                const QSize e = dc.GetTextExtent(label);
                const int top = p.y() - QWTrunc(3 * e.height() / 2.0);
                dc.DrawText(label, CQWRect(p.x(), top, p.x() + e.width(), top + e.height()),
                            QW_DT_CENTER | QW_DT_NOCLIP);
            }
        }
    }
}

int CGrowthChart2TO20BMIObj::IsADataPosition(int x, int y)
{
    if (m_data.GetSize() == 0 || !m_calc)
        return 0;
    CQWRect page, title;
    GetGraphRect(page, title);
    CQWRect plot;
    GetRealGRect(plot, page);
    const int s = GetDataSize(page);
    for (int n = 0; n < m_data.GetSize(); ++n) {
        QPoint p;
        double bmi = 0;
        if (PlottedPoint(n, plot, p, bmi) && CQWRect(p.x() - s, p.y() - s, p.x() + s, p.y() + s).Contains(x, y))
            return 1;
    }
    return 0;
}
