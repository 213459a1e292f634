#include "shell/frame/MainFrameState.h"

#include "shell/SettingsStore.h"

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
    if (x + w > maxWidth)
        x = 50;
    if (h + y + 20 > maxHeight)
        y = 50;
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
