#include "ValueRows.h"

#include <cmath>

namespace {

// Row values are computed as first - k x step, so they never drift; a value within this share
// of a step above the limit counts as on it.
constexpr double kOnLimit = 1e-7;
// No axis has anywhere near this many rows; it only bounds a walk on absurd settings.
constexpr int kMaxRows = 100000;

} // namespace

QString QWRowLabel(double v, bool whole)
{
    return whole ? QString::number(QWTrunc(v)) : QString::number(v, 'f', 2);
}

CQWAxisTicks QWWalkValueRows(const CQWValueWalk& w)
{
    CQWAxisTicks rows;
    if (!(w.step > 0) || !(w.pitch > 0))
        return rows;
    const int whole = QWTrunc(w.pitch);
    int y = w.start;
    double carry = w.carry;
    for (int k = 0; k < w.stepsBefore && k < kMaxRows; ++k)
        QWNextLabel(y, w.pitch, whole, carry);
    double label = w.firstLabel;
    for (int k = 0; k < kMaxRows; ++k) {
        const double v = w.first - k * w.step;
        if (!(v > w.limit + kOnLimit * w.step) || !(y < w.pixelLimit))
            break;
        CQWTick t{w.firstIndex + k, y, CQWTick::Minor, QString()};
        if (std::abs(v - label) < 0.1 * w.step) {
            t.kind = CQWTick::Major;
            t.label = QWRowLabel(label, w.wholeLabels);
            label -= w.labelDelta;
        }
        rows.push_back(t);
        QWNextLabel(y, w.pitch, whole, carry);
    }
    return rows;
}
