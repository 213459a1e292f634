// CQWThumb: JPEG writing and a few image-file helpers of the chart library (kind of an image
// file, fitting a size into a box, converting, scaling and thumbnails), over QImage.
#pragma once

#include "qwcharts_export.h"

#include <QString>

class QImage;
class QPaintDevice;

class QWCHARTS_EXPORT CQWThumb
{
public:
    CQWThumb();
    virtual ~CQWThumb();

    // Writes the image as a JPEG file with the encoder's default quality; 1 when written.
    int SaveDCToJPEGFile(const QString& path, const QImage& image);

    // Image kind by extension, case-insensitive: JPG/JPE/JPEG 1, GIF 2, PNG 3, BMP 4,
    // ICO/ICON/TIF/TIFF 5, DIB 6, WMF 7, anything else 0.
    static int GetImageType(const QString& path);
    // Fits w x h into maxW x maxH keeping the aspect ratio, never enlarging.
    static void GetMaxMin(int w, int h, int maxW, int maxH, int& outW, int& outH);
    // Index of the first image writer with this MIME type, -1 when none.
    static int GetEncoderClsid(const QString& mimeType);
    // Loads the source image and saves it as JPEG; 1 when written.
    int CovertImageToJepg(const QString& source, const QString& target);
    // Size of an image file; 1 when it could be read, else 0 with both 0.
    static int GetImageWidthHeight(const QString& path, int& w, int& h);
    // The source scaled to w x h (smooth) saved as JPEG; 1 when written.
    int SaveToJPEGFile(const QString& target, const QString& source, int w, int h, QPaintDevice* reference = nullptr);
    // A thumbnail of the source fitted into 100 x 100 saved as JPEG; 1 when written.
    int CreateThumbnail(const QString& source, const QString& target);
};
