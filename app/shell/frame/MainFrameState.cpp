#include "shell/frame/MainFrameState.h"

#include "shell/SettingsStore.h"

#include <algorithm>

QRect CMainFrameState::Placement(bool hasPos, quint32 pos, bool hasSize, quint32 size, int maxWidth, int maxHeight)
{
    // Values not stored keep the "use the default" marker, which is negative.
    int x = -1, y = -1, w = -1, h = -1;
    if (hasPos) {
        x = SettingLowWord(pos);
        y = SettingHighWord(pos);
    }
    if (hasSize) {
        w = SettingLowWord(size);
        h = SettingHighWord(size);
    }
    if (w < 0)
        w = maxWidth * 9 / 10;
    if (h < 0)
        h = maxHeight * 8 / 9;
    if (y < 0)
        y = 0;
    if (x < 0)
        x = 0;
    // A damaged setting must not give a window larger than the screen or too small to use;
    // stored values that fit are kept as they are.
    w = std::clamp(w, std::min(kMinWidth, maxWidth), std::max(maxWidth, 1));
    h = std::clamp(h, std::min(kMinHeight, maxHeight), std::max(maxHeight, 1));
    if (x + w > maxWidth)
        x = 50;
    if (h + y + 20 > maxHeight)
        y = 50;
    // Still past an edge (a window as large as the screen): against that edge.
    x = std::max(0, std::min(x, maxWidth - w));
    y = std::max(0, std::min(y, maxHeight - h));
    return QRect(x, y, w, h);
}

quint32 CMainFrameState::PackPosition(const QRect &r)
{
    return PackSettingWords(r.top(), r.left());
}

quint32 CMainFrameState::PackSize(const QRect &r)
{
    return PackSettingWords(r.height(), r.width());
}
