/*
 * Turns the compact description of a WHO curve chart into the general chart description used for
 * drawing. The value axis derives its row count, line values and labels from a range per sex, and
 * the x range gives the column count. RoadFor combines these with the titles, one curve set and
 * one set of points. The curve set builders choose the file slots to draw and name them in the
 * same order.
 */
#include "WHOChartDescription.h"

#include <cmath>

int CWHOValueAxis::Rows(long sex) const
{
    const CWHOValueRange& r = For(sex);
    // Rounded because a quotient such as (21.4 - 9.6) / 0.2 may fall just short of 59, and
    // truncation would lose a row.
    return int(std::lround((r.hi - r.lo) / rowStep));
}

double CWHOValueAxis::LineValue(long sex, int i) const
{
    const CWHOValueRange& r = For(sex);
    // Divides by the row count instead of adding up rowStep, so the last line, i = Rows - 1, comes
    // out at lo.
    return r.hi - (i + 1) * (r.hi - r.lo) / Rows(sex);
}

bool CWHOValueAxis::Label(long sex, int i, int& label) const
{
    if (order == CWHORowOrder::LineFirst && i == Rows(sex) - 1)
        return false;
    const double multiples = LineValue(sex, i) / labelEvery;
    const double whole = std::round(multiples);
    // The tolerance absorbs rounding error: with labels at whole units, 21.4 - 2 * 0.2 counts as
    // 21, while 21.2 gets no label. On false, label is left unchanged.
    if (std::abs(multiples - whole) > 1e-6)
        return false;
    label = int(std::lround(whole * labelEvery));
    return true;
}

int CWHOValueAxis::CaptionLine(long sex) const
{
    return For(sex).captionRow - (order == CWHORowOrder::StepFirst ? 0 : 1);
}

int CWHOXRange::Columns() const
{
    switch (painter) {
    case CWHOXAxis::BirthTo5Years: return 62;
    case CWHOXAxis::BirthTo2Years: return 25;
    case CWHOXAxis::BirthTo6Months: return 190;
    case CWHOXAxis::BirthTo13Weeks: return 95;
    case CWHOXAxis::ThreeMonthsTo5Years: return 60;
    case CWHOXAxis::Size: return int(std::lround(size.count + labelStrip));
    case CWHOXAxis::FiveToTenYears: return 62;
    case CWHOXAxis::FiveToNineteenYears: return 58;
    }
    // A value outside the enumeration yields one column, so the divisor is not zero.
    return 1;
}

int CWHOCurveFile::SlotOf(int column) const
{
    // The ten-slot layout passes over slots 6 and 8, so column 6 is read from slot 7 and column 7
    // from slot 9.
    static const int kTen[8] = {0, 1, 2, 3, 4, 5, 7, 9};
    if (column < 0 || column > 7)
        return 0;
    return layout == CWHORowLayout::TenSlots ? kTen[column] : column;
}

CQWChartDesc CWHOChartDescription::RoadFor(long sex) const
{
    CQWChartDesc d;
    d.boysTitle = boysTitle;
    d.girlsTitle = girlsTitle;
    const CWHOValueRange& v = valueAxis.For(sex);
    const int rows = valueAxis.Rows(sex);
    d.axes = {{.x0 = xRange.x0,
               .xSpan = xRange.x1 - xRange.x0,
               .xClamp = xRange.x1,
               .yTop = v.hi,
               .ySpan = v.hi - v.lo,
               .holdValue = true}};
    d.pitchDivisor = rows;
    d.rows.count = rows;
    d.rows.otherMarks = CQWTick::Minor;
    d.columns.divisions = xRange.Columns();
    d.curves = {curves};
    // There is one axis and one curve list, so curves and points both refer to index 0.
    d.curves[0].axis = 0;
    d.curves[0].list = 0;
    d.measures = {points};
    d.measures[0].axis = 0;
    return d;
}

CQWCurveSetDesc QWWHOFiveCurves(CWHORowLayout layout, double from, double to)
{
    CWHOCurveFile file;
    file.layout = layout;
    CQWCurveSetDesc c;
    // Gives slots 2 to 6 with eight slots and 2, 3, 4, 5, 7 with ten, in the order of the labels
    // below.
    for (int column = 2; column <= 6; ++column)
        c.percentiles.push_back(file.SlotOf(column));
    c.labels = {QStringLiteral("3rd"), QStringLiteral("15th"), QStringLiteral("50th"), QStringLiteral("85th"),
                QStringLiteral("97th")};
    c.floor = from;
    c.cutoff = to;
    c.inclusive = true;
    c.labelAtEnd = true;
    c.labelShift = 1;
    c.labelScale = 1.0;
    c.labelBold = true;
    return c;
}

CQWCurveSetDesc QWWHOSevenCurves(CWHORowLayout layout, double from, double to)
{
    CQWCurveSetDesc c = QWWHOFiveCurves(layout, from, to);
    CWHOCurveFile file;
    file.layout = layout;
    // Slots and labels are replaced together, since they are paired by position.
    c.percentiles.clear();
    for (int column = 1; column <= 7; ++column)
        c.percentiles.push_back(file.SlotOf(column));
    c.labels = {QStringLiteral("0.1"), QStringLiteral("3"),  QStringLiteral("15"),  QStringLiteral("50"),
                QStringLiteral("85"),  QStringLiteral("97"), QStringLiteral("99.9")};
    return c;
}
