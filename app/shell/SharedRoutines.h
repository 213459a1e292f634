#pragma once
// Small free functions many windows of the program share: colour mixing and gradient
// fills, percentile bands, race codes, number and date texts, the printer mapping of
// chart printing, the program's own BMP writer and starting the help program.
// None keeps state between calls.

#include "QWDraw.h"

#include <QDate>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

class QImage;
class QPainter;
class QPaintDevice;
class CMessageSink;

// Colours are the chart library's COLORREF (0x00BBGGRR, red in the low byte); these are the
// program's names for its helpers.
constexpr COLORREF MakeColorRef(int red, int green, int blue) { return QWRgb(red, green, blue); }
constexpr int ColorRefRed(COLORREF c) { return QWRedOf(c); }
constexpr int ColorRefGreen(COLORREF c) { return QWGreenOf(c); }
constexpr int ColorRefBlue(COLORREF c) { return QWBlueOf(c); }
// The 0xAARRGGBB value Qt uses, fully opaque.
constexpr quint32 ColorRefToRgb(COLORREF c)
{
    return 0xFF000000u | (quint32(ColorRefRed(c)) << 16) | (quint32(ColorRefGreen(c)) << 8) | quint32(ColorRefBlue(c));
}

// Mixes a and b: ratio 0-99 is per cent of a, 100-1000 per mille of a (100 means 10 %).
COLORREF BlendColor(COLORREF a, COLORREF b, qint32 ratio);

// Fills `rect` (left, top, width, height) with a vertical gradient from `top` to `bottom`.
void FillGradientRect(QPainter &painter, const QRect &rect, COLORREF top, COLORREF bottom);

// The band a percentile falls in: 5, 10, 25, 50, 75, 90 or 95 (95 also for not-a-number).
int PercentileBand(double percentile);

// The ethnic code 1-5 of a race text (1 Caucasian, 2 African-American, 3 Hispanic,
// 4 Asian, 5 other or empty).
int RaceCode(const QString &race);

// Replaces a recognised race text by its canonical name; leaves others unchanged.
void NormalizeRace(QString &race);

// True when every character is a digit or a decimal point (an empty text included).
bool IsNumericText(const QString &text);

// "%.2f" of a value that is not negative; the empty text for the missing value or NaN.
QString FormatNonNegative(double value);

// OLE automation dates: days since 1899-12-30 (a double; the fraction is the time of day).
QDate DateFromOleDate(double days);
double OleDateFromDate(const QDate &date);

// "m/d/yyyy" without leading zeros; empty for a null or invalid date or a year before 1901
// (so the missing date 01/01/1900 shows empty).
QString DateText(const QDate &date);
QString DateText(double oleDate);

// Maps `painter` for chart printing on `device` (a printer): a 1000 x 1000 logical window
// scaled uniformly into the device with the chart page's margins.
void SetupPrintDC(QPainter &painter, const QPaintDevice &device);
// The uniform scale and origin SetupPrintDC uses, for a device of the given pixel size.
struct _TAGPrintMapping
{
    double scale = 1.0;
    int originX = 0;
    int originY = 0;
};
_TAGPrintMapping PrintMappingFor(int horzRes, int vertRes);

// The logical page chart printing draws in: left 0, top 0, right 812, bottom 1138
// (right and bottom exclusive, so the QRect is 812 x 1138).
QRect &GetChartPageRect(QRect &rect);

// The BITMAPINFO block of the program's BMP writer: the 40-byte header and, below 24 bits,
// a colour table of 2^bits entries (0x00RRGGBB each, stored B, G, R, 0).
struct _TAGDibInfo
{
    quint32 biSize = 40;
    qint32 biWidth = 0;
    qint32 biHeight = 0;
    quint16 biPlanes = 1;
    quint16 biBitCount = 0;
    quint32 biCompression = 0; // BI_RGB
    quint32 biSizeImage = 0;
    qint32 biXPelsPerMeter = 0;
    qint32 biYPelsPerMeter = 0;
    quint32 biClrUsed = 0;
    quint32 biClrImportant = 0;
    std::vector<quint32> colours;
};

// The bit count a DIB stores for a bitmap of `bits` bits per pixel: 1, 4, 8, 16, 24 or 32.
int RaiseDibBitCount(int bits);

// The DIB description of `bitmap`, or null for a null image.
std::unique_ptr<_TAGDibInfo> DibInfoFromBitmap(const QImage &bitmap);

// Writes `bitmap` as a BMP file described by `info` (from DibInfoFromBitmap); the colour
// table of `info` is filled from the image. Returns false when the file could not be written
// (nothing is shown; callers decide).
bool SaveDibFile(const QString &path, _TAGDibInfo &info, const QImage &bitmap);

// Copies the file `source` to `target`, replacing a file already there only once the copy is
// complete (it is written beside the target first), so a failed copy leaves the target as it
// was. False with `error` set when the source cannot be read or the target not written.
bool CopyFileReplacing(const QString &source, const QString &target, QString *error = nullptr);

// Starts the help program "NGHelp" of the program folder with `topic` ("-2", "-6", "-81").
// A help program that cannot be started is reported through `sink`. An empty folder means
// the folder of the running program.
bool StartHelp(const QString &topic, CMessageSink &sink, const QString &programFolder = QString());
