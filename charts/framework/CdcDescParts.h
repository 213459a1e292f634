// Pieces the CDC chart descriptions and their Canada twins share: the seven-curve sets of the
// CDC graph files, a two-unit side band, the table columns of the person's measurements and the
// centred labels of the length strips.
#pragma once

#include "QWChartDesc.h"
#include "QWDraw.h"

// Curves 3, 10, 25, 50, 75, 90, 97 (record slots 1..7) of one graph file.
CQWCurveSetDesc QWCdcCurves(const QString& file, int list, int axis, double labelAt, double cutoff);

// A side band of two scales parted by a middle line, with its vertical caption.
CQWBandDesc QWTwoUnitBand(const CQWBandRect& rect, std::vector<CQWScaleDesc> scales, const QString& caption,
                          const QString& captionWithData, bool captionLeft);

// A table column in column widths (inColumns) or as a fraction of the table's width.
CQWTableColumn QWColumn(CQWTableColumn::Cell cell, const QString& header, double width, bool inColumns = false);

// The columns of the BMI charts' measurement tables, dated with the given cell.
std::vector<CQWTableColumn> QWBmiTableColumns(CQWTableColumn::Cell date);

// A label centred on x in [top, bottom).
void QWCentredLabel(CQWDraw& dc, int x, int top, int bottom, const QString& text);
