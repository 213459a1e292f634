/*
 * Fills in the description values from which charts are put together, and draws one kind of label.
 * The builders read no graph file and draw nothing; they only set fields, and a field they do not
 * set keeps the default of its type. The drawing helper stands apart and works directly on the
 * given drawing context.
 */
#include "CdcDescParts.h"

CQWCurveSetDesc QWCdcCurves(const QString& file, int list, int axis, double labelAt, double cutoff)
{
    CQWCurveSetDesc c;
    c.file = file;
    c.list = list;
    c.axis = axis;
    // The two lists run in parallel: slot 1 is labelled 3 and slot 7 is labelled 97, so a change
    // to one needs the same change to the other.
    c.percentiles = {1, 2, 3, 4, 5, 6, 7};
    c.labels = QStringList{"3", "10", "25", "50", "75", "90", "97"};
    c.labelAt = labelAt;
    c.cutoff = cutoff;
    return c;
}

CQWBandDesc QWTwoUnitBand(const CQWBandRect& rect, std::vector<CQWScaleDesc> scales, const QString& caption,
                          const QString& captionWithData, bool captionLeft)
{
    CQWBandDesc b;
    b.rect = rect;
    b.scales = std::move(scales);
    b.caption = caption;
    b.captionWithData = captionWithData;
    b.captionLeft = captionLeft;
    return b;
}

CQWTableColumn QWColumn(CQWTableColumn::Cell cell, const QString& header, double width, bool inColumns)
{
    CQWTableColumn c;
    c.cell = cell;
    c.header = header;
    c.width = width;
    c.inColumns = inColumns;
    // The caption kind follows from the cell, so callers do not pass it; other cells keep the
    // default caption.
    if (cell == CQWTableColumn::Weight)
        c.caption = CQWTableColumn::WithWeightUnit;
    else if (cell == CQWTableColumn::Length || cell == CQWTableColumn::HeadCirc ||
             cell == CQWTableColumn::HeadCircPositive)
        c.caption = CQWTableColumn::WithLengthUnit;
    return c;
}

std::vector<CQWTableColumn> QWBmiTableColumns(CQWTableColumn::Cell date)
{
    using Col = CQWTableColumn;
    // The first five widths count in chart columns, 39 together. The comment column needs none, as
    // QWTableGeometry runs the last column to the table's right edge.
    return {{date, QStringLiteral("Date"), Col::Plain, 8, true},
            {Col::AgeYears, QStringLiteral("Age"), Col::Plain, 7, true},
            {Col::Weight, QString(), Col::WithWeightUnit, 8, true},
            {Col::Length, QStringLiteral("Stature"), Col::WithLengthUnit, 8, true},
            {Col::Bmi, QStringLiteral("BMI*"), Col::Plain, 8, true},
            {Col::Comment, QStringLiteral("Comments")}};
}

void QWCentredLabel(CQWDraw& dc, int x, int top, int bottom, const QString& text)
{
    const int w = dc.GetTextExtent(text).width();
    dc.DrawText(text, CQWRect(x - w / 2, top, x + w / 2, bottom), QW_DT_SINGLELINE | QW_DT_CENTER | QW_DT_VCENTER);
}
