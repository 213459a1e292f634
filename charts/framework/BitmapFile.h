// The BMP file layout the chart library writes: a 14-byte file header, a 40-byte info header,
// a zero-filled colour table of 2^bits entries below 24 bits, then bottom-up pixel rows padded
// to a multiple of 4 bytes.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

struct CQWBitmapInfo
{
    int width = 0;
    int height = 0;
    int planes = 1;
    int bitCount = 0;      // 1, 4, 8, 16, 24 or 32
    quint32 imageSize = 0; // ((bits x width + 31) / 32) x 4 x height
    quint32 colorsUsed = 0;

    quint32 RowBytes() const { return quint32((bitCount * width + 31) / 32) * 4; }
    quint32 PixelOffset() const { return 14 + 40 + 4 * colorsUsed; }
    quint32 FileSize() const { return PixelOffset() + imageSize; }
};

// The header values of a bitmap of the given size and depth; nothing for a bitmap that has no
// pixels or an unknown depth.
std::optional<CQWBitmapInfo> QWCreateBitmapInfo(int width, int height, int planes, int bitsPerPixel);

// File header, info header and colour table (palette entries first, then zeros).
QByteArray QWBitmapHeaderBytes(const CQWBitmapInfo& info, const QVector<QRgb>& palette = {});

// The pixel rows of the image at the info's depth, bottom row first, with the palette they
// index (for depths below 16 bits).
QByteArray QWBitmapPixelBytes(const QImage& image, const CQWBitmapInfo& info, QVector<QRgb>& palette);

// Writes the whole file; false when it could not be created or written.
bool QWWriteBitmapFile(const QString& path, const QImage& image, int bitsPerPixel);
