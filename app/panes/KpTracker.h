#pragma once
// Movable, resizable rectangles drawn inside an owner window. CKpTracker is the interface the
// owner drives (hit test, tracking, drawing, double-click, properties, saving and loading);
// CKpMFCTracker is the working rectangle tracker: eight handles and the inside, a dotted
// border while selected, moving and resizing by press, move and release, and the rule that
// the rectangle never leaves the owner's client area. Qt has no such tracker, so this is it.

#include "QWDraw.h"

#include <QDataStream>
#include <QPoint>

#include <cstdint>

class QIODevice;
class QWidget;

// The archive trackers save themselves through: values one after another with no header,
// 32-bit words and doubles little-endian. A read past the end leaves the value 0 and makes
// Ok() false from then on.
class CKpArchive
{
public:
    CKpArchive(QIODevice *device, bool storing);

    bool IsStoring() const { return m_storing; }
    bool IsLoading() const { return !m_storing; }
    bool Ok() const { return m_stream.status() == QDataStream::Ok; }

    // Each writes the value when storing and reads it when loading.
    void Transfer(std::uint32_t &value);
    void Transfer(std::int32_t &value);
    void Transfer(double &value);
    void Transfer(CQWRect &rect);
    // An int kept as a signed 32-bit word.
    void TransferInt(int &value);

private:
    QDataStream m_stream;
    bool m_storing;
};

class CKpTracker
{
public:
    // Hit codes: the four corners, the four edges, the inside; -1 outside.
    enum HitCode {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    CKpTracker() = default;
    virtual ~CKpTracker() = default;
    CKpTracker(const CKpTracker &) = delete;
    CKpTracker &operator=(const CKpTracker &) = delete;

    // Copies id, selected, owner, previous rectangle, reserved word, at-back flag and mode.
    virtual void Assign(const CKpTracker &other);
    virtual void SetMode(int mode) { m_mode = mode; }
    virtual int GetMode() const { return m_mode; }
    virtual void SetRect(const CQWRect &rect) { m_previousRect = rect; }
    virtual CQWRect GetRect() const { return m_previousRect; }
    virtual void SetSelected(int selected) { m_selected = selected; }
    int IsSelected() const { return m_selected; }
    virtual void Draw(CQWDraw &dc);
    // Starts moving or resizing from the point (the press); the base keeps the point only.
    virtual int Track(QWidget *window, const QPoint &point);
    virtual void Serialize(CKpArchive &ar);
    virtual int HitTest(const QPoint &point) const;
    virtual void DrawTrackerRect(CQWDraw &dc);
    // Returns 1 when the settings changed, 2 when cancelled, 0 when there are none.
    virtual int OnProperties() { return 0; }
    virtual int OnDoubleClick(const QPoint &point);
    // Called by the owner just before Track.
    virtual int BeforeTrack(const QPoint &point);
    int GetLastHit() const { return m_lastHit; }
    void SetLastHit(int hit) { m_lastHit = hit; }

    void SetOwner(QWidget *owner) { m_owner = owner; }
    QWidget *GetOwner() const { return m_owner; }
    std::uint32_t GetId() const { return m_id; }
    CQWRect GetPreviousRect() const { return m_previousRect; }

protected:
    std::uint32_t m_id = 0;
    int m_selected = 0;
    QWidget *m_owner = nullptr;
    CQWRect m_previousRect{50, 50, 100, 100};
    std::uint32_t m_reserved = 0;
    std::uint32_t m_atBack = 0;
    int m_mode = 1;
    int m_lastHit = hitNothing;
    QPoint m_lastPoint;
};

class CKpMFCTracker : public CKpTracker
{
public:
    // The handles' side in pixels, inside the rectangle.
    static constexpr int kHandleSize = 7;
    // A resize never makes the rectangle smaller than this.
    static constexpr int kMinimumSize = 2 * kHandleSize + 2;

    CKpMFCTracker();

    void Assign(const CKpTracker &other) override;
    // Takes the rectangle only when it lies inside the owner's client rectangle.
    void SetRect(const CQWRect &rect) override;
    CQWRect GetRect() const override { return m_rect; }
    // Selected trackers show the dotted border and the handles.
    void SetSelected(int selected) override;
    void Draw(CQWDraw &dc) override;
    void Serialize(CKpArchive &ar) override;
    int HitTest(const QPoint &point) const override;
    // The border and handles for the selection, and the moving outline while tracking.
    void DrawTrackerRect(CQWDraw &dc) override;

    // Tracking runs from the press (Track) through the moves (TrackMove) to the release
    // (EndTrack); the owner window forwards its mouse events. Track remembers the rectangle,
    // EndTrack keeps the new one only when it lies inside the owner's client area and returns
    // 1 when the rectangle was kept and changed, else 0 (the old one restored).
    int Track(QWidget *window, const QPoint &point) override;
    void TrackMove(const QPoint &point);
    int EndTrack(const QPoint &point);
    // Escape: the rectangle stays where it was.
    void CancelTrack();
    bool IsTracking() const { return m_tracking; }
    // The outline shown while tracking.
    CQWRect GetTrackingRect() const { return m_trackRect; }

    // The rectangle of a handle (hit code 0 to 7) of a rectangle.
    static CQWRect HandleRect(const CQWRect &rect, int hit);
    // True when the rectangle lies inside the owner's client rectangle (always false without
    // an owner).
    bool InsideOwner(const CQWRect &rect) const;

protected:
    CQWRect m_rect{50, 50, 200, 200};
    int m_style = 0; // 0 plain; dotted border with handles while selected

private:
    CQWRect Dragged(const QPoint &point) const;

    bool m_tracking = false;
    int m_trackHit = hitNothing;
    QPoint m_trackStart;
    CQWRect m_trackRect;
};
