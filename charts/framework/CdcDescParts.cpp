#include "CdcDescParts.h"

CQWCurveSetDesc QWCdcCurves(const QString& file, int list, int axis, double labelAt, double cutoff)
{
    CQWCurveSetDesc c;
    c.file = file;
    c.list = list;
    c.axis = axis;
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
    if (cell == CQWTableColumn::Weight)
        c.caption = CQWTableColumn::WithWeightUnit;
    else if (cell == CQWTableColumn::Length || cell == CQWTableColumn::HeadCirc ||
             cell == CQWTableColumn::HeadCircPositive)
        c.caption = CQWTableColumn::WithLengthUnit;
    return c;
}
