/*
 * Turns an image into the bytes of a BMP file at a chosen colour depth and writes them to disk.
 * The sizes are settled first in a CQWBitmapInfo, then the pixels are converted, which also yields
 * the palette, and the header comes last because it contains the colour table. Both byte builders
 * must be given the same info, since the offsets and row lengths derive from it. The target is
 * opened only once the pixels exist, so a failed conversion leaves an existing file untouched.
 */
#include "BitmapFile.h"

#include <QFile>
#include <QtEndian>

#include <cstring>

namespace {

// BMP fields are little-endian whatever the host's byte order: 0x0102 is stored as 02 01.
void Put16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void Put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

} // namespace

std::optional<CQWBitmapInfo> QWCreateBitmapInfo(int width, int height, int planes, int bitsPerPixel)
{
    if (width <= 0 || height <= 0 || planes <= 0 || bitsPerPixel <= 0)
        return std::nullopt;
    // The total depth is rounded up to the next depth in the list: 3 planes of 4 bits make 12 and
    // become 16. A total above 32 leaves the loop unchanged and is refused after it.
    int bits = planes * bitsPerPixel;
    for (int b : {1, 4, 8, 16, 24, 32}) {
        if (bits <= b) {
            bits = b;
            break;
        }
    }
    if (bits > 32)
        return std::nullopt;
    CQWBitmapInfo info;
    info.width = width;
    info.height = height;
    info.planes = planes;
    info.bitCount = bits;
    // RowBytes reads the width and bitCount set just above. A 5-pixel row at 24 bits needs 15
    // bytes and is padded to 16.
    info.imageSize = info.RowBytes() * quint32(height);
    info.colorsUsed = bits < 24 ? (1u << bits) : 0u;
    return info;
}

QByteArray QWBitmapHeaderBytes(const CQWBitmapInfo& info, const QVector<QRgb>& palette)
{
    QByteArray out;
    out.reserve(int(info.PixelOffset()));
    out.append("BM", 2);
    Put32(out, info.FileSize());
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, info.PixelOffset());
    Put32(out, 40);
    Put32(out, quint32(info.width));
    Put32(out, quint32(info.height)); // positive: bottom-up rows
    Put16(out, quint16(info.planes));
    Put16(out, quint16(info.bitCount));
    Put32(out, 0); // uncompressed RGB
    Put32(out, info.imageSize);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, info.colorsUsed);
    Put32(out, 0);
    // The table must hold exactly colorsUsed entries, because PixelOffset has already counted
    // them; a shorter palette is filled up with black. Entries are stored blue, green, red, zero.
    for (quint32 i = 0; i < info.colorsUsed; ++i) {
        const QRgb c = i < quint32(palette.size()) ? palette[int(i)] : 0;
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append(char(0));
    }
    return out;
}

// Converts the image to the Qt format nearest to the wanted depth, then repacks it row by row. The
// result is empty when the conversion fails or the image's size differs from the info's.
QByteArray QWBitmapPixelBytes(const QImage& source, const CQWBitmapInfo& info, QVector<QRgb>& palette)
{
    palette.clear();
    QImage image;
    switch (info.bitCount) {
    case 1:
        image = source.convertToFormat(QImage::Format_Mono);
        palette = image.colorTable();
        break;
    case 4: {
        QVector<QRgb> table;
        for (int i = 0; i < 16; ++i) // the sixteen colours of a 4-bit GDI palette
            table.push_back(qRgb((i & 1) ? ((i & 8) ? 255 : 128) : 0, (i & 2) ? ((i & 8) ? 255 : 128) : 0,
                                 (i & 4) ? ((i & 8) ? 255 : 128) : 0));
        // The loop takes bits 0 to 2 as red, green and blue and bit 3 as brightness, so entry 9 is
        // full red. That rule would make entry 7 the darker grey and entry 8 black, hence the two
        // replacements.
        table[7] = qRgb(192, 192, 192);
        table[8] = qRgb(128, 128, 128);
        // Qt has no 4-bit format, so the pixels become one-byte indexes into the sixteen colours
        // and are packed in pairs below.
        image = source.convertToFormat(QImage::Format_Indexed8, table);
        palette = table;
        break;
    }
    case 8:
        image = source.convertToFormat(QImage::Format_Indexed8);
        palette = image.colorTable();
        break;
    case 16:
        image = source.convertToFormat(QImage::Format_RGB555);
        break;
    case 24:
        image = source.convertToFormat(QImage::Format_RGB888);
        break;
    default:
        image = source.convertToFormat(QImage::Format_RGB32);
        break;
    }
    // The row loop reads as many pixels as the info states, so a differing size has to stop here.
    if (image.isNull() || image.width() != info.width || image.height() != info.height)
        return {};

    const int rowBytes = int(info.RowBytes());
    // The zero fill supplies the padding bytes at the row ends.
    QByteArray out(int(info.imageSize), '\0');
    for (int y = 0; y < info.height; ++y) {
        // Image row 0 goes to the end of the buffer: with a height of 3, rows 0, 1, 2 land in
        // places 2, 1, 0.
        char* row = out.data() + std::size_t(info.height - 1 - y) * rowBytes;
        const uchar* line = image.constScanLine(y);
        switch (info.bitCount) {
        case 1:
            memcpy(row, line, std::size_t((info.width + 7) / 8));
            break;
        case 4:
            for (int x = 0; x < info.width; ++x) {
                const uchar v = uchar(line[x] & 0x0F);
                // An even pixel sets the whole byte with its index in the high half, then the odd
                // one adds the low half: indexes 3 and 10 give 0x3A. The left pixel must therefore
                // come first.
                row[x / 2] = char((x % 2) ? (uchar(row[x / 2]) | v) : (v << 4));
            }
            break;
        case 8:
            memcpy(row, line, std::size_t(info.width));
            break;
        case 16:
            memcpy(row, line, std::size_t(info.width) * 2); // 5-5-5, little-endian as BMP has it
            break;
        case 24:
            for (int x = 0; x < info.width; ++x) {
                // RGB888 keeps red first and BMP wants blue first, so the outer two bytes change
                // places.
                row[3 * x] = char(line[3 * x + 2]);
                row[3 * x + 1] = char(line[3 * x + 1]);
                row[3 * x + 2] = char(line[3 * x]);
            }
            break;
        default: {
            const QRgb* px = reinterpret_cast<const QRgb*>(line);
            for (int x = 0; x < info.width; ++x) {
                row[4 * x] = char(qBlue(px[x]));
                row[4 * x + 1] = char(qGreen(px[x]));
                row[4 * x + 2] = char(qRed(px[x]));
                row[4 * x + 3] = 0;
            }
            break;
        }
        }
    }
    return out;
}

bool QWWriteBitmapFile(const QString& path, const QImage& image, int bitsPerPixel)
{
    const auto info = QWCreateBitmapInfo(image.width(), image.height(), 1, bitsPerPixel);
    if (!info)
        return false;
    QVector<QRgb> palette;
    const QByteArray pixels = QWBitmapPixelBytes(image, *info, palette);
    if (pixels.isEmpty())
        return false; // the pixels could not be read: no file at all
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray header = QWBitmapHeaderBytes(*info, palette);
    if (file.write(header) != header.size())
        return false;
    return file.write(pixels) == pixels.size();
}
