/*
 * Reads image files through Qt, works out reduced sizes and writes JPEG files. The methods that
 * produce a file load the source, scale it if needed and end in SaveDCToJPEGFile, which turns a
 * failed load, a missing encoder or a failed write into 0 and success into 1. No method keeps
 * state between calls, so their order is free.
 */
#include "QWThumb.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>

CQWThumb::CQWThumb() = default;
CQWThumb::~CQWThumb() = default;

int CQWThumb::SaveDCToJPEGFile(const QString& path, const QImage& image)
{
    if (image.isNull() || GetEncoderClsid(QStringLiteral("image/jpeg")) < 0)
        return 0;
    QImageWriter writer(path, "jpeg");
    // JPEG has no alpha channel, so the pixels are converted to an opaque format first.
    return writer.write(image.convertToFormat(QImage::Format_RGB32)) ? 1 : 0;
}

// Judges by the last suffix alone, in any letter case, without opening the file; 0 means an
// unknown suffix.
int CQWThumb::GetImageType(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toUpper();
    if (ext == u"JPG" || ext == u"JPE" || ext == u"JPEG")
        return 1;
    if (ext == u"GIF")
        return 2;
    if (ext == u"PNG")
        return 3;
    if (ext == u"BMP")
        return 4;
    if (ext == u"ICO" || ext == u"ICON" || ext == u"TIF" || ext == u"TIFF")
        return 5;
    if (ext == u"DIB")
        return 6;
    if (ext == u"WMF")
        return 7;
    return 0;
}

// The factor starts at 1, so images are never enlarged, and a limit of 0 or less is ignored. 400 x
// 300 within 100 x 100 gives factor 4, hence 100 x 75.
void CQWThumb::GetMaxMin(int w, int h, int maxW, int maxH, int& outW, int& outH)
{
    double f = 1;
    if (maxH > 0)
        f = std::max(f, double(h) / maxH);
    if (maxW > 0)
        f = std::max(f, double(w) / maxW);
    outW = int(w / f);
    outH = int(h / f);
}

int CQWThumb::GetEncoderClsid(const QString& mimeType)
{
    const auto types = QImageWriter::supportedMimeTypes();
    for (int i = 0; i < types.size(); ++i) {
        if (QString::fromLatin1(types[i]) == mimeType)
            return i;
    }
    return -1;
}

int CQWThumb::CovertImageToJepg(const QString& source, const QString& target)
{
    const QImage image(source);
    return SaveDCToJPEGFile(target, image);
}

int CQWThumb::GetImageWidthHeight(const QString& path, int& w, int& h)
{
    const QSize size = QImageReader(path).size();
    // An unreadable file gives the size -1 x -1, which callers receive as 0 x 0 along with the
    // result 0.
    w = std::max(0, size.width());
    h = std::max(0, size.height());
    return size.isValid() ? 1 : 0;
}

int CQWThumb::SaveToJPEGFile(const QString& target, const QString& source, int w, int h, QPaintDevice*)
{
    const QImage image(source);
    if (image.isNull() || w <= 0 || h <= 0)
        return 0;
    return SaveDCToJPEGFile(target, image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

int CQWThumb::CreateThumbnail(const QString& source, const QString& target)
{
    const QImage image(source);
    if (image.isNull())
        return 0;
    int w = 0, h = 0;
    GetMaxMin(image.width(), image.height(), 100, 100, w, h);
    // Truncation can bring a narrow side to 0: 1000 x 5 becomes 100 x 0. Raising it to 1 keeps the
    // scaled image from being null.
    return SaveDCToJPEGFile(target, image.scaled(std::max(1, w), std::max(1, h), Qt::IgnoreAspectRatio,
                                                 Qt::SmoothTransformation));
}
