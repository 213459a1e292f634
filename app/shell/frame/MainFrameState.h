#pragma once
// Where the main window opens: the stored position and size, bounded by the largest size a
// window may take on the screen.

#include <QRect>

class CMainFrameState
{
public:
    // `pos` and `size` are the stored WinPos and WinSize words (high: y / height, low: x /
    // width), used when their flag is set; `maxWidth` and `maxHeight` the available screen.
    // The size is kept between kMinWidth x kMinHeight (or the screen, when smaller) and the
    // screen, and the window within the screen.
    static QRect Placement(bool hasPos, quint32 pos, bool hasSize, quint32 size, int maxWidth, int maxHeight);
    static constexpr int kMinWidth = 640;
    static constexpr int kMinHeight = 480;
    // The values stored at close: WinPos = (top << 16) | (left & 0xFFFF), WinSize =
    // (height << 16) | (width & 0xFFFF).
    static quint32 PackPosition(const QRect &r);
    static quint32 PackSize(const QRect &r);
};
