// Pieces the CDC chart descriptions share: the seven-curve sets of the CDC graph files, a
// two-unit side band and the table columns of the person's measurements.
#pragma once

#include "QWChartDesc.h"

// Curves 3, 10, 25, 50, 75, 90, 97 (record slots 1..7) of one graph file.
CQWCurveSetDesc QWCdcCurves(const QString& file, int list, int axis, double labelAt, double cutoff);

// A side band of two scales parted by a middle line, with its vertical caption.
CQWBandDesc QWTwoUnitBand(const CQWBandRect& rect, std::vector<CQWScaleDesc> scales, const QString& caption,
                          const QString& captionWithData, bool captionLeft);

// A table column in column widths (inColumns) or as a fraction of the table's width.
CQWTableColumn QWColumn(CQWTableColumn::Cell cell, const QString& header, double width, bool inColumns = false);
