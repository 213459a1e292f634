// The output paths: saved images (size, drawing rectangle, BMP bytes, JPEG), printing to a PDF
// file with the isotropic page mapping, the image helpers, and one full sample chart as PNG.
#include "GrowthChart2TO20BMIObj.h"
#include "QWThumb.h"

#include "BitmapFile.h"
#include "CalculateObj.h"
#include "helper_recording.h"

#include <QDate>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// The BMI chart, noting the rectangle and mapping every drawing was given.
class NotingChart : public CGrowthChart2TO20BMIObj
{
public:
    // Records the rectangle and the painter's mapping before handing over to the real chart, so
    // both are what the caller passed in, whatever the base drawing changes later. The two vectors
    // grow together: entry k of each belongs to the k-th drawing.
    void DrawGrowthChart(CQWDraw& dc, const CQWRect& r) override
    {
        rects.push_back(r);
        transforms.push_back(dc.GetTransform());
        CGrowthChart2TO20BMIObj::DrawGrowthChart(dc, r);
    }
    std::vector<CQWRect> rects;
    std::vector<QTransform> transforms;
};

// Reads four bytes, lowest first, from any offset, aligned or not. There is no bounds check, so
// callers must have settled the length of the array first.
quint32 U32(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

quint16 U16(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// A file that can't be opened gives an empty array, so a test that checks the size first fails
// there and doesn't read past the end.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Day number counted from 30 December 1899 as day 0, the form the charts take their dates in. 1
// January 1900 has Julian day 2415021 and so gives 2.
double OleDate(int y, int m, int d)
{
    return double(QDate(y, m, d).toJulianDay() - 2415019);
}

TEST(SavedImage, SizeAndChartRectangle)
{
    NotingChart chart;
    const QImage image = chart.RenderImage();
    EXPECT_EQ(image.size(), QSize(780, 1093));
    ASSERT_EQ(chart.rects.size(), 1u);
    // The margins are equal on opposite sides: 31 pixels left and right (780 - 749), 21 above and
    // below (1093 - 1072). The pixel at (5, 5) lies in that margin, so it must still show the
    // page's white.
    EXPECT_EQ(chart.rects[0], CQWRect(31, 21, 749, 1072));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
}

// One depth to try: the format of the reference image handed to SaveToBMP, then the bit depth and
// the number of palette entries the written file must have.
struct BmpCase
{
    const char* name;
    QImage::Format reference;
    int bits;
    quint32 colours;
};

class BmpFile : public ::testing::TestWithParam<BmpCase>
{
};

TEST_P(BmpFile, HeaderBytesFollowTheReferenceDepth)
{
    const auto& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.bmp"));
    CGrowthChart2TO20BMIObj chart;
    chart.SetImageWidth(100); // 100 x 140
    // One pixel is enough, because only the depth of the reference reaches the file. The 100 x 140
    // size checked below comes from the image width set on the chart.
    QImage reference(1, 1, c.reference);
    // A new Indexed8 image starts with an empty colour table. This gives it 256 entries, the count
    // the indexed case expects in the header.
    if (c.reference == QImage::Format_Indexed8)
        reference.setColorCount(256);
    chart.SaveToBMP(&reference, path);
    const QByteArray b = ReadAll(path);
    // Rounds the row up to whole 32-bit words by integer division. At 24 bits, (2400 + 31) / 32 is
    // 75 words, or 300 bytes; at 8 bits, 831 / 32 is 25 words, or 100 bytes.
    const quint32 rowBytes = ((c.bits * 100 + 31) / 32) * 4;
    const quint32 imageSize = rowBytes * 140;
    // A 14-byte file header and a 40-byte info header make 54, followed by four bytes for each
    // palette entry. The indexed case starts its pixels at 54 + 1024 = 1078 and is 1078 + 14000 =
    // 15078 bytes long.
    const quint32 offset = 54 + 4 * c.colours;
    // Must stop the test on a mismatch: the fixed offsets read below would run past the end of a
    // short or empty array.
    ASSERT_EQ(quint32(b.size()), offset + imageSize);
    EXPECT_EQ(b.left(2), QByteArray("BM"));
    EXPECT_EQ(U32(b, 2), offset + imageSize);
    EXPECT_EQ(U16(b, 6), 0);
    EXPECT_EQ(U16(b, 8), 0);
    EXPECT_EQ(U32(b, 10), offset);
    EXPECT_EQ(U32(b, 14), 40u);
    EXPECT_EQ(U32(b, 18), 100u);
    EXPECT_EQ(U32(b, 22), 140u); // positive: bottom row first
    EXPECT_EQ(U16(b, 26), 1);
    EXPECT_EQ(U16(b, 28), c.bits);
    EXPECT_EQ(U32(b, 30), 0u);
    EXPECT_EQ(U32(b, 34), imageSize);
    EXPECT_EQ(U32(b, 46), c.colours);
    EXPECT_EQ(U32(b, 50), 0u);
    // Qt reads it back as the white page with the chart on it.
    const QImage back(path);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(100, 140));
    // Row 138 is the last but one, so this looks at the lower left margin. A file with its rows
    // cut short or shifted would be likely to show something else here.
    EXPECT_EQ(back.pixelColor(1, 138), QColor(Qt::white));
}

// The case name becomes the suffix of the test name, so it must be unique in the list and hold
// nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Depths, BmpFile,
                         ::testing::Values(BmpCase{"rgb32", QImage::Format_RGB32, 32, 0},
                                           BmpCase{"rgb24", QImage::Format_RGB888, 24, 0},
                                           BmpCase{"indexed8", QImage::Format_Indexed8, 8, 256}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BmpLayout, RowsPadToFourBytesAndDepthsRoundUp)
{
    // Three pixels at 24 bits take 9 bytes, padded to 12. The second row of the next line doubles
    // that to 24. At 24 bits there is no palette, so the pixels follow the headers directly at 54.
    EXPECT_EQ(QWCreateBitmapInfo(3, 1, 1, 24)->RowBytes(), 12u);
    EXPECT_EQ(QWCreateBitmapInfo(3, 2, 1, 24)->imageSize, 24u);
    EXPECT_EQ(QWCreateBitmapInfo(3, 1, 1, 24)->PixelOffset(), 54u);
    EXPECT_EQ(QWCreateBitmapInfo(10, 1, 1, 8)->PixelOffset(), 1078u);
    // Depths between the usual ones go up to the next: 2 becomes 4 and 15 becomes 16. The colour
    // count follows the rounded depth, 65536 for 16 bits and not 32768 for 15.
    EXPECT_EQ(QWCreateBitmapInfo(10, 1, 1, 2)->bitCount, 4);
    EXPECT_EQ(QWCreateBitmapInfo(10, 1, 1, 15)->bitCount, 16);
    EXPECT_EQ(QWCreateBitmapInfo(10, 1, 1, 15)->colorsUsed, 65536u);
    // A zero width gives no layout at all, so a caller with unchecked sizes has to test the result
    // before using it.
    EXPECT_FALSE(QWCreateBitmapInfo(0, 1, 1, 24).has_value());

    // A 3 x 2 picture at 24 bits: bottom row first, blue-green-red, padded.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Row 1 is the lower of the two rows, so this pixel must open the byte array. Its red 10,
    // green 20 and blue 30 come out reversed as 1e 14 0a.
    image.setPixelColor(0, 1, QColor(10, 20, 30)); // bottom-left
    QVector<QRgb> palette;
    const QByteArray px = QWBitmapPixelBytes(image, *QWCreateBitmapInfo(3, 2, 1, 24), palette);
    ASSERT_EQ(px.size(), 24);
    EXPECT_EQ(px.mid(0, 3), QByteArray("\x1e\x14\x0a", 3));
    // Bytes 9 to 11 are the padding after the first three pixels. The explicit length is needed
    // because a plain literal would end at its first zero byte.
    EXPECT_EQ(px.mid(9, 3), QByteArray("\0\0\0", 3));
}

TEST(BmpFileWriting, UncreatableFileIsSkipped)
{
    CGrowthChart2TO20BMIObj chart;
    chart.SetImageWidth(100);
    // Passes as long as the call returns and leaves no file behind. It relies on the folder not
    // existing on the machine that runs the test.
    chart.SaveToBMP(nullptr, QStringLiteral("/nonexistent-folder/x.bmp"));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/nonexistent-folder/x.bmp")));
}

TEST(JpegFile, SavedThroughTheImageWriter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.jpg"));
    CGrowthChart2TO20BMIObj chart;
    chart.SetImageWidth(200);
    chart.SaveToJpeg(nullptr, path);
    const QByteArray b = ReadAll(path);
    ASSERT_GT(b.size(), 100);
    // Every JPEG stream opens with these two marker bytes, so this proves the format from the
    // content and not from the file's extension.
    EXPECT_EQ(b.left(2), QByteArray("\xff\xd8", 2));
    EXPECT_EQ(QImage(path).size(), QSize(200, 280));
}

TEST(Printing, OnePageDocumentWithTheIsotropicMapping)
{
    // The macro and the name are joined as string literals with nothing between them, so the macro
    // has to end in a slash.
    const QString path = QStringLiteral(NG_TEST_BINARY_DIR "bmi_chart_print.pdf");
    // Clears the result of an earlier run, which could otherwise satisfy the PDF checks at the
    // end.
    QFile::remove(path);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    NotingChart chart;
    chart.AddData(100, 30, 130, -1, 40000);
    ASSERT_TRUE(chart.PrintOnPrinter(printer, CQWRect(0, 0, 600, 500)));
    EXPECT_EQ(printer.docName(), QStringLiteral("test"));
    EXPECT_EQ(printer.fromPage(), 1);
    EXPECT_EQ(printer.toPage(), 1);
    ASSERT_EQ(chart.rects.size(), 1u);
    // The drawing works in its own logical units: it gets 892 x 1198 here although the caller
    // passed a 600 x 500 rectangle.
    EXPECT_EQ(chart.rects[0], CQWRect(0, 0, 892, 1198));
    const double h = printer.width(), v = printer.height();
    const QTransform& t = chart.transforms[0];
    // One scale serves both directions, taken from the shorter page side. For a page of 4800 x
    // 6300 dots it is 4.8; the origin is int(564.48) / 2 = 282 across and int(357.84) = 357 down.
    // The far corner then lands near (4564, 6107), inside the page.
    EXPECT_DOUBLE_EQ(t.m11(), std::min(h, v) / 1000);
    EXPECT_DOUBLE_EQ(t.m22(), t.m11());
    // Two cuts to whole numbers happen here, first by the cast and then by the integer halving.
    // Writing this in floating point would miss the expected origin by up to a pixel.
    EXPECT_DOUBLE_EQ(t.dx(), int(h * 0.1176) / 2);
    EXPECT_DOUBLE_EQ(t.dy(), int(v * 0.0568));
    // The mapped chart fits the page.
    EXPECT_LE(t.map(QPointF(892, 1198)).x(), h);
    EXPECT_LE(t.map(QPointF(892, 1198)).y(), v);

    const QByteArray pdf = ReadAll(path);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The character after "Page" keeps the page tree's "/Type /Pages" entry out of the count.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);
}

TEST(Thumb, ImageKindsAndFitting)
{
    // The kind follows from the extension alone, in either case of letters. An unknown extension
    // and a name without one both give 0.
    const std::pair<const char*, int> kinds[] = {{"a.jpg", 1}, {"a.JPEG", 1}, {"b.jpe", 1}, {"c.gif", 2},
                                                 {"d.Png", 3}, {"e.bmp", 4}, {"f.tiff", 5}, {"f.ico", 5},
                                                 {"g.dib", 6}, {"h.wmf", 7}, {"i.txt", 0}, {"noext", 0}};
    for (const auto& [name, kind] : kinds)
        EXPECT_EQ(CQWThumb::GetImageType(QString::fromLatin1(name)), kind) << name;
    int w = 0, h = 0;
    // The box is an upper limit and the proportions are kept: 400 x 200 must shrink by 4 to fit
    // the width, giving 100 x 50. The 50 x 20 picture already fits and is not enlarged.
    CQWThumb::GetMaxMin(400, 200, 100, 100, w, h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 50);
    CQWThumb::GetMaxMin(50, 20, 100, 100, w, h);
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 20);
    EXPECT_GE(CQWThumb::GetEncoderClsid(QStringLiteral("image/jpeg")), 0);
    EXPECT_EQ(CQWThumb::GetEncoderClsid(QStringLiteral("image/none")), -1);

    QTemporaryDir dir;
    QImage big(400, 200, QImage::Format_RGB32);
    big.fill(Qt::red);
    const QString png = dir.filePath(QStringLiteral("big.png"));
    ASSERT_TRUE(big.save(png));
    CQWThumb thumb;
    const QString small = dir.filePath(QStringLiteral("small.jpg"));
    EXPECT_EQ(thumb.CreateThumbnail(png, small), 1);
    EXPECT_EQ(CQWThumb::GetImageWidthHeight(small, w, h), 1);
    EXPECT_EQ(QSize(w, h), QSize(100, 50));
    // Unlike the thumbnail, this call takes the size literally: the 2:1 picture comes out as 40 x
    // 30, so its proportions change.
    EXPECT_EQ(thumb.SaveToJPEGFile(dir.filePath(QStringLiteral("s.jpg")), png, 40, 30), 1);
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("s.jpg"))).size(), QSize(40, 30));
    EXPECT_EQ(thumb.CovertImageToJepg(png, dir.filePath(QStringLiteral("c.jpg"))), 1);
    EXPECT_EQ(CQWThumb::GetImageWidthHeight(dir.filePath(QStringLiteral("none.png")), w, h), 0);
    EXPECT_EQ(thumb.CovertImageToJepg(dir.filePath(QStringLiteral("none.png")), dir.filePath(QStringLiteral("n.jpg"))), 0);
}

// One full chart with a sample person, kept in the build folder to be looked at.
TEST(Sample, FullBmiChartWithAPerson)
{
    // Declared before the chart, which is given its address, so it is destroyed after the chart.
    CalculateObj calc;
    calc.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
    CGrowthChart2TO20BMIObj chart;
    chart.SetGender(1);
    chart.SetFirstName(QStringLiteral("Sam"));
    chart.SetLastName(QStringLiteral("Rivera"));
    chart.SetRecordID(1042);
    chart.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
    chart.SetCalculateObj(&calc);
    chart.SetShowPercentileFlag(1);
    chart.SetConnDataFlag(1);
    chart.LoadStandarCurveData();
    // Ages and dates agree: each date less its months leads back to September 2009, such as March
    // 2012 less 30 months. Change them together.
    const struct { int year, month; double months, kg, cm; const char* comment; } visits[] = {
        {2012, 3, 30, 13.8, 91.0, "first visit"}, {2013, 9, 48, 16.9, 103.5, ""},
        {2015, 3, 66, 21.5, 115.0, ""},          {2017, 3, 90, 29.5, 129.0, "sports"},
        {2019, 9, 120, 41.0, 142.0, "diet advice"}, {2022, 3, 150, 52.0, 158.0, ""},
        {2025, 3, 186, 68.0, 174.0, "follow-up"}};
    for (const auto& v : visits)
        chart.AddDataWithComments(float(v.months), float(v.kg), float(v.cm), -1, OleDate(v.year, v.month, 12),
                                  QString::fromLatin1(v.comment));
    const QImage image = chart.RenderImage();
    const QString path = QStringLiteral(NG_TEST_BINARY_DIR "bmi_chart_sample.png");
    ASSERT_TRUE(image.save(path));
    EXPECT_EQ(QImage(path).size(), QSize(780, 1093));
}

// A girl in metric units, with more visits than the table holds, an age text and a long comment.
TEST(Sample, GirlsChartInMetricUnits)
{
    CGrowthChart2TO20BMIObj chart;
    chart.SetGender(2);
    chart.SetUnit(0, 0);
    chart.SetLastName(QStringLiteral("Okafor"));
    chart.SetRecordIdStr(QStringLiteral("G-77"));
    chart.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
    chart.LoadStandarCurveData();
    // The ages run from 26 to 26 + 13.5 * 15 = 228.5 months, with weight and height rising at each
    // visit up to 63.5 and 172.
    for (int i = 0; i < 16; ++i)
        chart.AddData(float(26 + 13.5 * i), float(12.5 + 3.4 * i), float(88 + 5.6 * i), -1, OleDate(2010 + i, 4, 2));
    // Index 0 and 1 mean the first two visits, so these calls come after the loop that adds them.
    chart.SetAgeStr(0, QStringLiteral("2y 2m"));
    chart.SetComments(1, QStringLiteral("a long comment that does not fit into its cell"));
    // 90 / (1.5 * 1.5) is exactly 40, which tries the limit of the scale and not a point inside
    // it.
    chart.AddData(200, 90, 150, -1, OleDate(2027, 1, 1)); // BMI 40: on the top edge
    chart.SetImageWidth(600);
    const QImage image = chart.RenderImage();
    ASSERT_TRUE(image.save(QStringLiteral(NG_TEST_BINARY_DIR "bmi_chart_sample_girl.png")));
}

} // namespace
