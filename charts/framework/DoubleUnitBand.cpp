#include "DoubleUnitBand.h"

#include "ValueRows.h"

namespace {

// No strip has anywhere near this many rows; it only bounds a loop on absurd settings.
constexpr int kMaxRows = 100000;

} // namespace

CDoubleUnitBand::CDoubleUnitBand() = default;
CDoubleUnitBand::~CDoubleUnitBand() = default;

// ------------------------------------------------------------------ rows as numbers

void CDoubleUnitBand::GetHalves(const CQWRect& r, CQWRect& metric, CQWRect& converted) const
{
    if (m_style & MetricOnly) {
        metric = r;
        converted = CQWRect(r.left, r.top, r.left, r.bottom);
        return;
    }
    const int middle = r.left + r.Width() / 2;
    const CQWRect left(r.left, r.top, middle, r.bottom);
    const CQWRect right(middle, r.top, r.right, r.bottom);
    metric = (m_style & MetricRight) ? right : left;
    converted = (m_style & MetricRight) ? left : right;
}

double CDoubleUnitBand::RowDistance(const CQWRect& half) const
{
    if (m_distancePerRow > 0)
        return m_distancePerRow;
    const double rows = (m_rangeTop - m_rangeBottom) * m_rowsPerMajor;
    return rows > 0 ? half.Height() / rows : 0;
}

double CDoubleUnitBand::MinorRowDistance(const CQWRect& half) const
{
    // Worked out from the metric pitch in use rather than cached from a first draw: a strip
    // redrawn at another size must not keep the old pitch, and two strips of one chart whose
    // heights differ by a truncated pixel still show the converted unit at one pitch.
    if (m_rowsPerMinor <= 0)
        return 0;
    return RowDistance(half) * m_rowsPerMajor * ConversionFactor() / m_rowsPerMinor;
}

CQWAxisTicks CDoubleUnitBand::MajorRows(const CQWRect& h) const
{
    if (m_rowsPerMajor <= 0)
        return {};
    CQWValueWalk walk;
    walk.step = 1 / m_rowsPerMajor;
    walk.first = m_rangeTop - walk.step;
    walk.limit = m_rangeBottom;
    walk.start = m_initialRows > 0 ? m_initialPosition : h.top;
    walk.stepsBefore = (m_initialRows > 0 ? m_initialRows : 0) + 1;
    walk.pitch = RowDistance(h);
    walk.pixelLimit = h.bottom - 1;
    walk.firstLabel = m_begLabel;
    walk.labelDelta = m_labelDelta;
    walk.wholeLabels = (m_style & WholeLabels) != 0;
    walk.firstIndex = 1;
    return QWWalkValueRows(walk);
}

CQWAxisTicks CDoubleUnitBand::MinorRows(const CQWRect& h) const
{
    if (m_rowsPerMinor <= 0)
        return {};
    const double f = ConversionFactor();
    const double top = m_rangeTop / f;
    CQWValueWalk walk;
    walk.step = 1 / m_rowsPerMinor;
    walk.limit = m_rangeBottom / f;
    // the highest row on the labels' lattice that is not above the strip's top value
    double e = m_minorBegLabel;
    for (int k = 0; k < kMaxRows && e + walk.step <= top; ++k)
        e += walk.step;
    walk.first = e;
    walk.pitch = MinorRowDistance(h);
    const double offset = (top - e) * m_rowsPerMinor * walk.pitch;
    walk.start = h.top + m_adjustValue + QWTrunc(offset);
    walk.carry = offset - QWTrunc(offset);
    walk.firstLabel = m_minorBegLabel;
    walk.labelDelta = m_minorLabelDelta;
    walk.wholeLabels = (m_style & WholeLabels) != 0;
    return QWWalkValueRows(walk);
}

int CDoubleUnitBand::CaptionY(const CQWRect& r) const
{
    const double range = m_rangeTop - m_rangeBottom;
    if (range == 0)
        return r.top;
    return r.top + QWTrunc((m_rangeTop - m_majorMarkValue) * r.Height() / range);
}

// ------------------------------------------------------------------ drawing

void CDoubleUnitBand::DrawRows(CQWDraw& dc, const CQWRect& h, const CQWAxisTicks& rows) const
{
    CQWStateGuard guard(dc);
    dc.SelectFont(m_labelFont);
    const int cy = dc.GetTextHeight();
    for (const CQWTick& t : rows) {
        const int y = t.position;
        if (t.kind == CQWTick::Major) {
            dc.SelectPen(m_mainPen);
            dc.Line(QPoint(h.left, y), QPoint(h.right, y));
            if (y + cy / 2 < h.bottom)
                dc.DrawText(t.label, CQWRect(h.left, y - cy / 2, h.right, y + cy / 2),
                            QW_DT_CENTER | QW_DT_VCENTER | QW_DT_SINGLELINE | QW_DT_NOCLIP);
        } else {
            dc.SelectPen(m_lightPen);
            const int end = (m_style & LightRows) ? h.left : h.right - m_tickLength;
            dc.Line(QPoint(h.right, y), QPoint(end, y));
        }
    }
}

void CDoubleUnitBand::DrawMajorBand(CQWDraw& dc, const CQWRect& h) const
{
    DrawRows(dc, h, MajorRows(h));
}

void CDoubleUnitBand::DrawMinorBand(CQWDraw& dc, const CQWRect& h) const
{
    DrawRows(dc, h, MinorRows(h));
}

void CDoubleUnitBand::DrawMajorLabel(CQWDraw& dc, const CQWRect& r) const
{
    CQWStateGuard guard(dc);
    dc.SelectFont(m_captionFont);
    const int cy = dc.GetTextHeight();
    CQWRect metric, converted;
    GetHalves(r, metric, converted);
    const unsigned format = QW_DT_CENTER | QW_DT_VCENTER | QW_DT_SINGLELINE | QW_DT_NOCLIP;
    const int y = CaptionY(r);
    dc.DrawText(m_majorCaption, CQWRect(metric.left, y - cy / 2, metric.right, y + cy / 2), format);
    if (m_style & MetricOnly) {
        const int mirrored = MirroredCaptionY(r);
        dc.DrawText(m_minorCaption, CQWRect(r.left, mirrored - cy / 2, r.right, mirrored + cy / 2), format);
    } else {
        dc.DrawText(m_minorCaption, CQWRect(converted.left, y - cy / 2, converted.right, y + cy / 2), format);
    }
}

void CDoubleUnitBand::DrawBand(CQWDraw& dc, const CQWRect& r) const
{
    CQWStateGuard guard(dc);
    // Rows that fall outside the strip (a converted row above its top, a caption near an edge)
    // stay inside it; the frame's right and bottom lines lie on the edges and are kept.
    dc.SetClipRect(CQWRect(r.left, r.top, r.right + 1, r.bottom + 1));

    CQWRect metric, converted;
    GetHalves(r, metric, converted);
    DrawMajorBand(dc, metric);
    if (!(m_style & MetricOnly))
        DrawMinorBand(dc, converted);
    DrawMajorLabel(dc, r);

    dc.SelectPen(m_mainPen);
    dc.MoveTo(r.left, r.bottom);
    dc.LineTo(r.right, r.bottom);
    dc.LineTo(r.right, r.top);
    dc.LineTo(r.left, r.top);
    dc.LineTo(r.left, r.bottom);
    if (!(m_style & MetricOnly)) {
        const int middle = r.left + r.Width() / 2;
        dc.Line(QPoint(middle, r.top), QPoint(middle, r.bottom));
    }
}
