/*
 * Holds stateless helpers for colours, percentile and race classes, number and date texts, chart
 * printing, BMP output, file copying and starting the help program. RaceCode and NormalizeRace
 * classify through SharedRaceRule, so they agree on which texts they recognise. For a BMP,
 * DibInfoFromBitmap first describes the image; SaveDibFile then has DibPixels lay out the rows and
 * fill the colour table, and writes the headers, table and pixels. SaveDibFile and
 * CopyFileReplacing both write through QSaveFile, so the target changes only at commit.
 */
#include "shell/SharedRoutines.h"

#include "shell/MessageSink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QProcess>
#include <QSaveFile>

#include <cmath>
#include <cstdlib>

COLORREF BlendColor(COLORREF a, COLORREF b, qint32 ratio)
{
    // The ratio itself selects the unit: 99 means 99 %, but 100 means 100 of 1000, so full a needs
    // 1000.
    const qint32 scale = ratio < 100 ? 100 : 1000;
    auto mix = [&](int ca, int cb) {
        // Adding half the scale rounds to nearest. With ca 200, cb 100 and ratio 25: (5000 + 7500
        // + 50) / 100 gives 125.
        return (ca * ratio + cb * (scale - ratio) + scale / 2) / scale & 0xFF;
    };
    return MakeColorRef(mix(ColorRefRed(a), ColorRefRed(b)), mix(ColorRefGreen(a), ColorRefGreen(b)),
                        mix(ColorRefBlue(a), ColorRefBlue(b)));
}

void FillGradientRect(QPainter &painter, const QRect &rect, COLORREF top, COLORREF bottom)
{
    if (rect.isEmpty())
        return;
    // The end point lies one past the last row, so the gradient spans the full height.
    QLinearGradient gradient(QPointF(rect.left(), rect.top()), QPointF(rect.left(), rect.top() + rect.height()));
    gradient.setColorAt(0.0, QColor::fromRgb(ColorRefToRgb(top)));
    gradient.setColorAt(1.0, QColor::fromRgb(ColorRefToRgb(bottom)));
    gradient.setSpread(QGradient::RepeatSpread);
    painter.fillRect(rect, QBrush(gradient));
}

int PercentileBand(double p)
{
    // Comparisons with NaN are false, so a value that is not a number falls through to 95.
    for (int band : {5, 10, 25, 50, 75, 90})
        if (p <= band)
            return band;
    return 95;
}

namespace {
// The tests the race code and the race normalisation share, in their order; 0 when none holds.
int SharedRaceRule(const QString &lower)
{
    // Expects lower-case text. The order decides when several tests hold: "white hispanic" gives 1
    // and never reaches the test for a leading h.
    if (lower.contains(QLatin1String("white")))
        return 1;
    if (lower.contains(QLatin1String("black")))
        return 2;
    if (lower.contains(QLatin1String("african")))
        return 3;
    if (lower.contains(QLatin1String("mexi")))
        return 4;
    if (lower.contains(QLatin1String("aa")))
        return 5;
    if (lower.startsWith(QLatin1Char('c')))
        return 6;
    if (lower.startsWith(QLatin1Char('h')))
        return 7;
    return 0;
}
} // namespace

int RaceCode(const QString &race)
{
    if (race.isEmpty())
        return 5;
    const QString lower = race.toLower();
    switch (SharedRaceRule(lower)) {
    case 1: case 6: return 1;
    case 2: case 3: case 5: return 2;
    case 4: case 7: return 3;
    default: break;
    }
    // This test has to follow the shared rules: "caucasian" also contains "asi", but has already
    // returned 1 through its leading c.
    return lower.contains(QLatin1String("asi")) ? 4 : 5;
}

void NormalizeRace(QString &race)
{
    if (race.isEmpty())
        return;
    // The canonical names are recognised by the same rules and map to themselves, so normalising
    // twice changes nothing.
    switch (SharedRaceRule(race.toLower())) {
    case 1: case 6: race = QStringLiteral("Caucasian"); break;
    case 2: case 3: case 5: race = QStringLiteral("African-American"); break;
    case 4: case 7: race = QStringLiteral("Hispanic"); break;
    default: break;
    }
}

bool IsNumericText(const QString &text)
{
    // Only the characters are checked, not the form: "1.2.3" passes, while a sign, a space or an
    // exponent fails.
    for (QChar c : text)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('.'))
            return false;
    return true;
}

QString FormatNonNegative(double value)
{
    if (!(value >= 0)) // also NaN
        return QString();
    return QString::number(value, 'f', 2);
}

QDate DateFromOleDate(double days)
{
    // The limit is about 8200 years either way and keeps the conversion to qint64 below within
    // range.
    if (!std::isfinite(days) || std::fabs(days) > 3.0e6)
        return QDate();
    // 2415019 is the Julian day of 1899-12-30, the OLE day 0. For 2.75 the time of day is dropped
    // and 2415021 gives 1900-01-01.
    return QDate::fromJulianDay(2415019 + qint64(std::floor(days)));
}

double OleDateFromDate(const QDate &date)
{
    // An invalid date becomes 0, which reads back as 1899-12-30; DateText shows that as empty
    // because of its year limit.
    return date.isValid() ? double(date.toJulianDay() - 2415019) : 0.0;
}

QString DateText(const QDate &date)
{
    if (!date.isValid() || date.year() < 1901)
        return QString();
    return QString::number(date.month()) + QLatin1Char('/') + QString::number(date.day()) + QLatin1Char('/')
           + QString::number(date.year());
}

QString DateText(double oleDate)
{
    return DateText(DateFromOleDate(oleDate));
}

_TAGPrintMapping PrintMappingFor(int horzRes, int vertRes)
{
    // The device caps are 16-bit quantities in the printer mapping.
    const int h = qint16(horzRes);
    const int v = qint16(vertRes);
    _TAGPrintMapping m;
    // An isotropic 1000 x 1000 window shrinks the larger viewport axis to the smaller one.
    m.scale = std::min(std::abs(h), std::abs(v)) / 1000.0;
    // Truncation comes before the integer halving. A 4800 x 6400 device gives scale 4.8, originX
    // 564 / 2 = 282 and originY 363.
    m.originX = int(std::trunc(h * 0.1176)) / 2;
    m.originY = int(std::trunc(v * 0.0568));
    return m;
}

void SetupPrintDC(QPainter &painter, const QPaintDevice &device)
{
    const _TAGPrintMapping m = PrintMappingFor(device.width(), device.height());
    painter.setViewTransformEnabled(false);
    // Replaces any earlier world transform. Logical x lands at x * scale + originX, and y
    // likewise; the view transform is off so that a window or viewport set on the painter cannot
    // add to it.
    painter.setWorldTransform(QTransform(m.scale, 0, 0, m.scale, m.originX, m.originY));
}

QRect &GetChartPageRect(QRect &rect)
{
    rect = QRect(0, 0, 812, 1138);
    return rect;
}

int RaiseDibBitCount(int bits)
{
    bits &= 0xFFFF;
    if (bits <= 1)
        return 1;
    // Rounds up to the next listed depth, so 12 gives 16; anything above 24 ends at 32.
    for (int step : {4, 8, 16, 24})
        if (bits <= step)
            return step;
    return 32;
}

std::unique_ptr<_TAGDibInfo> DibInfoFromBitmap(const QImage &bitmap)
{
    if (bitmap.isNull())
        return nullptr;
    const int bits = RaiseDibBitCount(bitmap.depth());
    auto info = std::make_unique<_TAGDibInfo>();
    info->biWidth = bitmap.width();
    info->biHeight = bitmap.height();
    info->biPlanes = 1;
    // Keeps the image's own depth; SaveDibFile raises it again and so arrives at the same count as
    // the sizes here.
    info->biBitCount = quint16(bitmap.depth());
    // Rows are padded to 32 bits: 5 pixels of 24 bits are 120 bits, padded to 128, so 16 bytes a
    // row and 48 for 3 rows.
    info->biSizeImage = quint32((qint64(bitmap.width()) * bits + 31) & ~qint64(31)) / 8 * quint32(bitmap.height());
    info->biClrUsed = bits < 24 ? (1u << bits) : 0;
    info->colours.assign(info->biClrUsed, 0);
    return info;
}

namespace {
void PutU16(QByteArray &out, quint32 v)
{
    // Low byte first whatever the host's byte order, as BMP requires.
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}
void PutU32(QByteArray &out, quint32 v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// The image in the row layout of a DIB of `bits` bits: bottom row first, rows padded to 4 bytes.
// Fills the colour table for indexed images.
QByteArray DibPixels(const QImage &source, int bits, _TAGDibInfo &info)
{
    const int w = source.width();
    const int h = source.height();
    // Same padding rule as biSizeImage in DibInfoFromBitmap; SaveDibFile compares the two, so
    // change them together.
    const int stride = int(((qint64(w) * bits + 31) & ~qint64(31)) / 8);
    // The zero fill matters: the 1-bit and 4-bit cases OR into the bytes, and the row padding is
    // never written.
    QByteArray pixels(qsizetype(stride) * h, '\0');
    if (bits <= 8) {
        // Indexed: palette from the image (a grey ramp for grey images), indices per pixel.
        QImage indexed = source;
        if (bits == 1)
            indexed = source.convertToFormat(QImage::Format_Mono);
        else if (source.format() != QImage::Format_Indexed8)
            indexed = source.convertToFormat(QImage::Format_Indexed8);
        const QList<QRgb> table = indexed.colorTable();
        // Stops at the shorter table; entries the image does not supply stay 0. The mask drops
        // alpha, leaving the fourth byte of each entry 0.
        for (size_t i = 0; i < info.colours.size() && i < size_t(table.size()); ++i)
            info.colours[i] = table[qsizetype(i)] & 0xFFFFFF;
        for (int y = 0; y < h; ++y) {
            // Image row 0 goes to the last stored row, h - 1.
            char *row = pixels.data() + qsizetype(h - 1 - y) * stride;
            for (int x = 0; x < w; ++x) {
                const int index = indexed.pixelIndex(x, y);
                if (bits == 8) {
                    row[x] = char(index);
                } else if (bits == 4) {
                    // The left pixel of each pair takes the high four bits.
                    row[x / 2] = char(row[x / 2] | ((index & 0xF) << (x % 2 ? 0 : 4)));
                } else {
                    // The leftmost pixel takes the highest bit: x 0 goes to bit 7, x 7 to bit 0.
                    row[x / 8] = char(row[x / 8] | ((index & 1) << (7 - x % 8)));
                }
            }
        }
        return pixels;
    }
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *row = reinterpret_cast<uchar *>(pixels.data()) + qsizetype(h - 1 - y) * stride;
        for (int x = 0; x < w; ++x) {
            const QRgb c = in[x];
            if (bits == 16) {
                // Five bits per channel with red on top and the highest bit unused: pure red 255
                // becomes 31 << 10, or 0x7C00.
                const quint16 v = quint16(((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3));
                row[2 * x] = uchar(v & 0xFF);
                row[2 * x + 1] = uchar(v >> 8);
            } else {
                // Three or four bytes a pixel; at 32 bits the fourth byte stays 0 from the initial
                // fill.
                const int n = bits / 8;
                row[n * x] = uchar(qBlue(c));
                row[n * x + 1] = uchar(qGreen(c));
                row[n * x + 2] = uchar(qRed(c));
            }
        }
    }
    return pixels;
}
} // namespace

bool SaveDibFile(const QString &path, _TAGDibInfo &info, const QImage &bitmap)
{
    if (bitmap.isNull() || bitmap.width() != info.biWidth || bitmap.height() != info.biHeight)
        return false;
    const int bits = RaiseDibBitCount(info.biBitCount);
    const QByteArray pixels = DibPixels(bitmap, bits, info);
    // A size that disagrees with info would make the header false, so nothing is written.
    if (quint32(pixels.size()) != info.biSizeImage)
        return false;

    // File header, info header and colour table precede the pixels: with 256 colours, 14 + 40 +
    // 1024 = 1078.
    const quint32 offset = 14 + 40 + 4 * info.biClrUsed;
    QByteArray out;
    out.reserve(qsizetype(offset + info.biSizeImage));
    // Stored low byte first, this is the signature "BM".
    PutU16(out, 0x4D42);
    PutU32(out, offset + info.biSizeImage);
    PutU16(out, 0);
    PutU16(out, 0);
    PutU32(out, offset);
    PutU32(out, info.biSize);
    PutU32(out, quint32(info.biWidth));
    // A positive height tells readers that the rows run bottom up, as DibPixels stores them.
    PutU32(out, quint32(info.biHeight));
    PutU16(out, info.biPlanes);
    // The pixels are written at the raised bit count, so the header names that count.
    PutU16(out, quint16(bits));
    PutU32(out, info.biCompression);
    PutU32(out, info.biSizeImage);
    PutU32(out, quint32(info.biXPelsPerMeter));
    PutU32(out, quint32(info.biYPelsPerMeter));
    PutU32(out, info.biClrUsed);
    PutU32(out, info.biClrImportant);
    // Writes exactly biClrUsed entries, padding with 0, because the pixel offset above counts on
    // that length.
    for (quint32 i = 0; i < info.biClrUsed; ++i)
        PutU32(out, i < info.colours.size() ? info.colours[i] : 0);
    out.append(pixels);

    // Written whole or not at all: an existing file is replaced only by a complete image.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(out) != out.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool CopyFileReplacing(const QString &source, const QString &target, QString *error)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.errorString());
    const QByteArray bytes = in.readAll();
    // readAll has no failure result of its own, so the error state tells a failed read from an
    // empty file, which is copied normally.
    if (in.error() != QFileDevice::NoError)
        return fail(in.errorString());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    if (out.write(bytes) != bytes.size()) {
        // The text is taken before cancelWriting so that it describes the failed write.
        const QString text = out.errorString();
        out.cancelWriting();
        return fail(text);
    }
    // The target is replaced only here, so this step can still fail after every byte was written.
    if (!out.commit())
        return fail(out.errorString());
    return true;
}

bool StartHelp(const QString &topic, CMessageSink &sink, const QString &programFolder)
{
    const QString folder = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    const QString program = QDir(folder).filePath(QStringLiteral("NGHelp"));
    // Success means only that the process started; it runs on its own and its exit is not watched.
    if (QProcess::startDetached(program, {topic}))
        return true;
    sink.MessageBox(QStringLiteral("The help program could not be started: ") + QDir::toNativeSeparators(program),
                    MB_OK | MB_ICONWARNING);
    return false;
}
