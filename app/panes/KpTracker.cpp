/*
 * Saves trackers as a bare sequence of values and lets the user move or resize a rectangle inside
 * its owner window. The base tracker answers most calls with a neutral result; the rectangle
 * tracker does the work. A press fixes the start point and the grabbed part, moves recompute an
 * outline from that start, and the release either commits the result or puts the old rectangle
 * back.
 */
#include "panes/KpTracker.h"

#include <QWidget>

#include <algorithm>

// ---------------------------------------------------------------- archive

CKpArchive::CKpArchive(QIODevice *device, bool storing) : m_stream(device), m_storing(storing)
{
    // QDataStream is big-endian unless told otherwise. Both settings apply to reading and writing
    // alike, so changing either makes earlier saved data unreadable.
    m_stream.setByteOrder(QDataStream::LittleEndian);
    m_stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
}

void CKpArchive::Transfer(std::uint32_t &value)
{
    if (m_storing) {
        m_stream << quint32(value);
        return;
    }
    quint32 v = 0;
    m_stream >> v;
    value = Ok() ? v : 0;
}

void CKpArchive::Transfer(std::int32_t &value)
{
    if (m_storing) {
        m_stream << qint32(value);
        return;
    }
    qint32 v = 0;
    m_stream >> v;
    value = Ok() ? v : 0;
}

void CKpArchive::TransferInt(int &value)
{
    // The detour through a fixed-width local keeps the saved size at four bytes; when storing, the
    // copy back changes nothing.
    std::int32_t v = value;
    Transfer(v);
    value = v;
}

void CKpArchive::Transfer(double &value)
{
    if (m_storing) {
        m_stream << value;
        return;
    }
    double v = 0;
    m_stream >> v;
    value = Ok() ? v : 0;
}

void CKpArchive::Transfer(CQWRect &rect)
{
    TransferInt(rect.left);
    TransferInt(rect.top);
    TransferInt(rect.right);
    TransferInt(rect.bottom);
}

// ---------------------------------------------------------------- CKpTracker

void CKpTracker::Assign(const CKpTracker &other)
{
    m_id = other.m_id;
    m_selected = other.m_selected;
    // The widget is shared, not owned: both trackers then point at the same one.
    m_owner = other.m_owner;
    m_previousRect = other.m_previousRect;
    m_reserved = other.m_reserved;
    m_atBack = other.m_atBack;
    m_mode = other.m_mode;
}

void CKpTracker::Draw(CQWDraw &) {}

int CKpTracker::Track(QWidget *, const QPoint &point)
{
    m_lastPoint = point;
    return 0;
}

void CKpTracker::Serialize(CKpArchive &ar)
{
    // The order is the saved layout, 32 bytes in all. Owner and mode are not part of it, so they
    // keep their present values on loading.
    ar.Transfer(m_id);
    ar.TransferInt(m_selected);
    ar.Transfer(m_previousRect);
    ar.Transfer(m_reserved);
    ar.Transfer(m_atBack);
}

int CKpTracker::HitTest(const QPoint &) const
{
    return hitNothing;
}

void CKpTracker::DrawTrackerRect(CQWDraw &) {}

int CKpTracker::OnDoubleClick(const QPoint &)
{
    return 2;
}

int CKpTracker::BeforeTrack(const QPoint &)
{
    return 0;
}

// ---------------------------------------------------------------- CKpMFCTracker

CKpMFCTracker::CKpMFCTracker()
{
    SetSelected(0);
}

void CKpMFCTracker::Assign(const CKpTracker &other)
{
    // The rectangle comes through GetRect, so a plain base tracker supplies its previous
    // rectangle. A drag in progress is not carried over.
    CKpTracker::Assign(other);
    m_rect = other.GetRect();
    SetSelected(other.IsSelected());
}

bool CKpMFCTracker::InsideOwner(const CQWRect &r) const
{
    if (!m_owner)
        return false;
    const QRect client = m_owner->rect();
    // Right and bottom may reach the client's exclusive edges.
    return r.left >= 0 && r.top >= 0 && r.right <= client.width() && r.bottom <= client.height();
}

void CKpMFCTracker::SetRect(const CQWRect &rect)
{
    // A rectangle that does not fit is ignored without notice, and without an owner none fits, so
    // SetOwner has to come before SetRect.
    if (InsideOwner(rect))
        m_rect = rect;
}

void CKpMFCTracker::SetSelected(int selected)
{
    CKpTracker::SetSelected(selected);
    m_style = selected ? 1 : 0;
}

void CKpMFCTracker::Draw(CQWDraw &) {}

void CKpMFCTracker::Serialize(CKpArchive &ar)
{
    CKpTracker::Serialize(ar);
    ar.Transfer(m_rect);
    // The style is not saved; going through SetSelected derives it again from the loaded
    // selection.
    if (ar.IsLoading())
        SetSelected(m_selected);
}

CQWRect CKpMFCTracker::HandleRect(const CQWRect &r, int hit)
{
    const int s = kHandleSize;
    // Centres an edge handle: for a rectangle from 50 to 200 the left side is 50 + (150 - 7) / 2 =
    // 121, so the handle covers 121 to 128.
    const int cx = r.left + (r.Width() - s) / 2;
    const int cy = r.top + (r.Height() - s) / 2;
    int x = r.left;
    int y = r.top;
    switch (hit) {
    case hitTopLeft: break;
    case hitTopRight: x = r.right - s; break;
    case hitBottomRight: x = r.right - s; y = r.bottom - s; break;
    case hitBottomLeft: y = r.bottom - s; break;
    case hitTop: x = cx; break;
    case hitRight: x = r.right - s; y = cy; break;
    case hitBottom: x = cx; y = r.bottom - s; break;
    case hitLeft: y = cy; break;
    default: return CQWRect();
    }
    return CQWRect(x, y, x + s, y + s);
}

int CKpMFCTracker::HitTest(const QPoint &point) const
{
    const CQWRect r = m_rect;
    if (!r.Contains(point))
        return hitNothing;
    if (m_style) {
        // Corners have the lower codes and are tested first, so they win where handles overlap. At
        // the minimum side of 16 a corner covers 0 to 7 and the middle handle 4 to 11.
        for (int hit = hitTopLeft; hit <= hitLeft; ++hit)
            if (HandleRect(r, hit).Contains(point))
                return hit;
    }
    return hitMiddle;
}

void CKpMFCTracker::DrawTrackerRect(CQWDraw &dc)
{
    CQWStateGuard guard(dc);
    if (m_style) {
        dc.SelectPen(CQWPen{QW_BLACK, 1, CQWPen::Dot});
        dc.SelectBrush(CQWBrush::HollowBrush());
        dc.Rectangle(m_rect);
        for (int hit = hitTopLeft; hit <= hitLeft; ++hit)
            dc.FillRect(HandleRect(m_rect, hit), QW_BLACK);
    }
    // The outline appears once it differs from the rectangle; a press without movement shows
    // nothing extra.
    if (m_tracking && !(m_trackRect == m_rect)) {
        dc.SelectPen(CQWPen{QW_BLACK, 1, CQWPen::Dot});
        dc.SelectBrush(CQWBrush::HollowBrush());
        dc.Rectangle(m_trackRect);
    }
}

int CKpMFCTracker::Track(QWidget *, const QPoint &point)
{
    // Kept so that EndTrack and CancelTrack can restore it.
    m_previousRect = m_rect;
    m_trackHit = HitTest(point);
    if (m_trackHit == hitNothing)
        return 0;
    m_tracking = true;
    m_trackStart = point;
    m_trackRect = m_rect;
    return 1;
}

CQWRect CKpMFCTracker::Dragged(const QPoint &point) const
{
    const int dx = point.x() - m_trackStart.x();
    const int dy = point.y() - m_trackStart.y();
    // Works from the untouched rectangle and the press point, not from the last outline, so
    // rounding or skipped moves cannot add up. With edges at 50 and 200, dragging the left one by
    // 200 gives min(250, 200 - 16) = 184.
    CQWRect r = m_rect;
    if (m_trackHit == hitMiddle)
        return r.Offset(dx, dy);
    const bool left = m_trackHit == hitTopLeft || m_trackHit == hitBottomLeft || m_trackHit == hitLeft;
    const bool right = m_trackHit == hitTopRight || m_trackHit == hitBottomRight || m_trackHit == hitRight;
    const bool top = m_trackHit == hitTopLeft || m_trackHit == hitTopRight || m_trackHit == hitTop;
    const bool bottom = m_trackHit == hitBottomLeft || m_trackHit == hitBottomRight || m_trackHit == hitBottom;
    // An edge stops short of the opposite one: the rectangle never turns inside out.
    if (left)
        r.left = std::min(r.left + dx, r.right - kMinimumSize);
    if (right)
        r.right = std::max(r.right + dx, r.left + kMinimumSize);
    if (top)
        r.top = std::min(r.top + dy, r.bottom - kMinimumSize);
    if (bottom)
        r.bottom = std::max(r.bottom + dy, r.top + kMinimumSize);
    return r;
}

void CKpMFCTracker::TrackMove(const QPoint &point)
{
    if (m_tracking)
        m_trackRect = Dragged(point);
}

int CKpMFCTracker::EndTrack(const QPoint &point)
{
    if (!m_tracking)
        return 0;
    m_tracking = false;
    // Computed from the release point itself, so the result does not depend on a preceding
    // TrackMove. A rectangle reaching outside the owner is refused as a whole rather than pushed
    // back in.
    const CQWRect moved = Dragged(point);
    if (!InsideOwner(moved) || moved == m_rect) {
        m_rect = m_previousRect;
        return 0;
    }
    m_rect = moved;
    return 1;
}

void CKpMFCTracker::CancelTrack()
{
    if (!m_tracking)
        return;
    m_tracking = false;
    m_rect = m_previousRect;
}
