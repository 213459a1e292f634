// The shared routines: colour mixing, bands, race codes, texts, print mapping, BMP writer, help.
#include "shell/MessageSink.h"
#include "shell/SharedRoutines.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
// Exercises the shared helper routines through their results: mixed colours, classified numbers
// and texts, converted dates, and files on disk. The BMP tests write an image through the DIB info
// and the file writer, then pick the bytes apart with two small readers that join little-endian
// fields. The help tests look for the program in a temporary folder, one of them running a real
// shell script from there. The copy tests compare the target's content before and after. Files are
// made in temporary folders that vanish with their test.
quint32 U32(const QByteArray &b, int at)
{
    return quint32(uchar(b[at])) | quint32(uchar(b[at + 1])) << 8 | quint32(uchar(b[at + 2])) << 16
           | quint32(uchar(b[at + 3])) << 24;
}
// The uchar casts stop a byte of 0x80 or more from being sign-extended over the other half.
quint16 U16(const QByteArray &b, int at) { return quint16(uchar(b[at]) | uchar(b[at + 1]) << 8); }
} // namespace

TEST(BlendColor, TabColourMixesPerMilleWithWhite)
{
    // A COLORREF holds red in its lowest byte: 0xE4A88A is blue E4, green A8, red 8A. The ratio
    // 240 is per mille of the first colour.
    const COLORREF mixed = BlendColor(0xE4A88A, 0xFFFFFF, 240);
    // Adding 500 before the division rounds to nearest. Red: 138 * 240 + 255 * 760 + 500 = 227420,
    // which gives 227.
    auto channel = [](int c) { return (c * 240 + 255 * 760 + 500) / 1000; };
    EXPECT_EQ(ColorRefRed(mixed), channel(0x8A));
    EXPECT_EQ(ColorRefGreen(mixed), channel(0xA8));
    EXPECT_EQ(ColorRefBlue(mixed), channel(0xE4));
}

// Small ratios count as per cent and larger ones as per mille, with 100 already on the per mille
// side. Halves round up: 10 and 21 average 15.5 and give 16, 255 and 0 average 127.5 and give 128.
TEST(BlendColor, RatioScales)
{
    // 50 is per cent: the rounded average.
    EXPECT_EQ(BlendColor(MakeColorRef(10, 0, 255), MakeColorRef(21, 1, 0), 50), MakeColorRef(16, 1, 128));
    // 100 is per mille: 10 % of a.
    EXPECT_EQ(BlendColor(MakeColorRef(200, 100, 0), 0, 100), MakeColorRef(20, 10, 0));
    EXPECT_EQ(BlendColor(0x123456, 0xABCDEF, 1000), 0x123456u);
}

TEST(ColorRef, ConvertsToQtOrder)
{
    // The bytes swap ends: the low byte CF is red 207, D8 is green 216, and F3 is blue 243.
    EXPECT_EQ(ColorRefToRgb(0xF3D8CF), qRgb(207, 216, 243));
}

TEST(FillGradientRect, RunsFromTopColourToBottomColour)
{
    QImage image(20, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        FillGradientRect(painter, QRect(0, 0, 20, 100), MakeColorRef(255, 0, 0), MakeColorRef(0, 0, 255));
    }
    EXPECT_GT(qRed(image.pixel(5, 0)), 240);
    EXPECT_LT(qBlue(image.pixel(5, 0)), 15);
    EXPECT_GT(qBlue(image.pixel(5, 99)), 240);
    // Row 50 of 100 is halfway down, so about half of the red is left; the margin of 8 allows for
    // the way the gradient is stepped.
    EXPECT_NEAR(qRed(image.pixel(5, 50)), 128, 8);
}

struct BandCase { const char *name; double p; int band; };
class PercentileBandTest : public testing::TestWithParam<BandCase> {};
TEST_P(PercentileBandTest, Band) { EXPECT_EQ(PercentileBand(GetParam().p), GetParam().band); }
// A band is named after its upper bound, which belongs to it: 5 stays in band 5 and 5.01 moves to
// 10. Values below zero join the lowest band. 95 has no upper limit and also takes NaN, which
// compares false with every bound.
INSTANTIATE_TEST_SUITE_P(Bands, PercentileBandTest,
    testing::Values(BandCase{"five", 5, 5}, BandCase{"justAboveFive", 5.01, 10}, BandCase{"negative", -3, 5},
                    BandCase{"twentyFive", 25, 25}, BandCase{"fifty", 50, 50}, BandCase{"seventyFive", 75, 75},
                    BandCase{"ninety", 90, 90}, BandCase{"ninetyAndHalf", 90.5, 95}, BandCase{"top", 99.9, 95},
                    BandCase{"notANumber", std::numeric_limits<double>::quiet_NaN(), 95}),
    [](const auto &info) { return std::string(info.param.name); });

struct RaceCase { const char *name; const char *text; int code; const char *normalised; };
class RaceTest : public testing::TestWithParam<RaceCase> {};
TEST_P(RaceTest, CodeAndNormalisation)
{
    const RaceCase &c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(RaceCode(text), c.code);
    QString normalised = text;
    // Works in place, so the code is taken from the untouched text first and the normalised form
    // is built in a copy.
    NormalizeRace(normalised);
    EXPECT_EQ(normalised, QString::fromUtf8(c.normalised));
}
// Several rows pin the precedence. "black and white" contains both words and counts as white.
// Black, Mexican and Hispanic contain a c but keep their own codes, while Chinese and cuban get
// code 1, so a change to the c rule must not reach the former. Codes 4 and 5 leave the text as it
// is, so "East Asian" is not shortened, and an empty text stays empty with code 5.
INSTANTIATE_TEST_SUITE_P(Races, RaceTest,
    testing::Values(RaceCase{"empty", "", 5, ""}, RaceCase{"white", "White", 1, "Caucasian"},
                    RaceCase{"black", "Black or other", 2, "African-American"},
                    RaceCase{"african", "AFRICAN descent", 2, "African-American"},
                    RaceCase{"mexican", "Mexican-American", 3, "Hispanic"},
                    RaceCase{"doubleA", "aa", 2, "African-American"},
                    RaceCase{"anyCUpper", "Chinese", 1, "Caucasian"}, RaceCase{"anyCLower", "cuban", 1, "Caucasian"},
                    RaceCase{"hispanic", "Hispanic", 3, "Hispanic"}, RaceCase{"asian", "Asian", 4, "Asian"},
                    RaceCase{"eastAsian", "East Asian", 4, "East Asian"}, RaceCase{"other", "Other", 5, "Other"},
                    RaceCase{"whiteBeforeBlack", "black and white", 1, "Caucasian"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(IsNumericText, DigitsAndPointsOnly)
{
    // Only the characters are checked, not the form: an empty text and one with several points
    // pass too. A caller still has to handle a failed conversion.
    EXPECT_TRUE(IsNumericText(QString()));
    EXPECT_TRUE(IsNumericText(QStringLiteral("12.5")));
    EXPECT_TRUE(IsNumericText(QStringLiteral("1.2.3..")));
    EXPECT_FALSE(IsNumericText(QStringLiteral("-1")));
    EXPECT_FALSE(IsNumericText(QStringLiteral("12,5")));
    EXPECT_FALSE(IsNumericText(QStringLiteral("1 2")));
    EXPECT_FALSE(IsNumericText(QStringLiteral("\u0661"))); // a digit of another script
}

TEST(FormatNonNegative, TwoDecimalsOrEmpty)
{
    EXPECT_EQ(FormatNonNegative(0), QStringLiteral("0.00"));
    EXPECT_EQ(FormatNonNegative(12.345), QStringLiteral("12.35"));
    EXPECT_EQ(FormatNonNegative(-1), QString());
    // NaN is not less than zero, so a plain test for negative values would let it through.
    EXPECT_EQ(FormatNonNegative(std::nan("")), QString());
}

TEST(DateText, MonthFirstWithoutZerosAndEmptyBefore1901)
{
    EXPECT_EQ(DateText(QDate(2012, 3, 7)), QStringLiteral("3/7/2012"));
    EXPECT_EQ(DateText(QDate(2023, 12, 25)), QStringLiteral("12/25/2023"));
    // The whole of 1900 gives an empty text; the first date shown is 1 January 1901.
    EXPECT_EQ(DateText(QDate(1900, 1, 1)), QString());
    EXPECT_EQ(DateText(QDate(1901, 1, 1)), QStringLiteral("1/1/1901"));
    EXPECT_EQ(DateText(QDate()), QString());
    // The overload for OLE day numbers: NaN has to be caught before the conversion, because it has
    // no day number.
    EXPECT_EQ(DateText(std::nan("")), QString());
}

TEST(OleDate, DaysSince18991230)
{
    // Day 0 is 30 December 1899, so the 31st is day 1 and 1 January 1900 is day 2.
    EXPECT_EQ(DateFromOleDate(0), QDate(1899, 12, 30));
    EXPECT_EQ(DateFromOleDate(2), QDate(1900, 1, 1));
    EXPECT_EQ(DateFromOleDate(45356), QDate(2024, 3, 5));
    EXPECT_EQ(DateFromOleDate(45356.75), QDate(2024, 3, 5)); // the time of day is dropped
    EXPECT_EQ(OleDateFromDate(QDate(2024, 3, 5)), 45356.0);
    EXPECT_EQ(DateText(45356.0), QStringLiteral("3/5/2024"));
}

TEST(PrintMapping, IsotropicWithMargins)
{
    const _TAGPrintMapping m = PrintMappingFor(4800, 6600);
    // 4800 / 1000 = 4.8.
    EXPECT_DOUBLE_EQ(m.scale, 4.8);
    // The product is cut to an integer before it is halved: 4800 * 0.1176 = 564.48 becomes 564,
    // then 282. The top margin is not halved: 6600 * 0.0568 = 374.88 becomes 374.
    EXPECT_EQ(m.originX, int(4800 * 0.1176) / 2);
    EXPECT_EQ(m.originY, int(6600 * 0.0568));
    QRect page;
    EXPECT_EQ(GetChartPageRect(page), QRect(0, 0, 812, 1138));
}

TEST(RaiseDibBitCount, NextStoredCount)
{
    // The counts that occur as results are 1, 4, 8, 16, 24 and 32. A count in between goes up to
    // the next one, and anything above 32 is held at 32.
    EXPECT_EQ(RaiseDibBitCount(1), 1);
    EXPECT_EQ(RaiseDibBitCount(2), 4);
    EXPECT_EQ(RaiseDibBitCount(5), 8);
    EXPECT_EQ(RaiseDibBitCount(15), 16);
    EXPECT_EQ(RaiseDibBitCount(24), 24);
    EXPECT_EQ(RaiseDibBitCount(25), 32);
    EXPECT_EQ(RaiseDibBitCount(64), 32);
}

class BmpWriter : public testing::Test
{
protected:
    // Returns the written file's bytes for the tests to inspect. The checks are EXPECT because the
    // ASSERT macros return without a value and do not compile in a function that returns one.
    QByteArray Write(const QImage &image)
    {
        auto info = DibInfoFromBitmap(image);
        EXPECT_TRUE(info);
        const QString path = m_dir.filePath(QStringLiteral("out.bmp"));
        EXPECT_TRUE(SaveDibFile(path, *info, image));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    // Removed with its content after each test; a second Write in the same test replaces out.bmp.
    QTemporaryDir m_dir;
};

TEST_F(BmpWriter, TwentyFourBitHeaderIsByteExact)
{
    QImage image(10, 3, QImage::Format_RGB888);
    image.fill(QColor(1, 2, 3));
    image.setPixel(0, 0, qRgb(200, 100, 50)); // top-left: lands in the last row of the file
    const QByteArray bmp = Write(image);
    // A row of 10 pixels takes 30 bytes and is padded to 32, the next multiple of 4. 54 header
    // bytes + 3 * 32 = 150.
    ASSERT_EQ(bmp.size(), 150);
    EXPECT_EQ(bmp.left(2), QByteArray("BM"));
    EXPECT_EQ(U32(bmp, 2), 150u);
    // The two reserved words of the file header.
    EXPECT_EQ(U16(bmp, 6), 0);
    EXPECT_EQ(U16(bmp, 8), 0);
    // Pixel data starts after the 14-byte file header and the 40-byte info header.
    EXPECT_EQ(U32(bmp, 10), 54u);
    EXPECT_EQ(U32(bmp, 14), 40u);
    EXPECT_EQ(U32(bmp, 18), 10u);
    // A positive height means that the rows are stored bottom up; a negative one would tell
    // readers to expect the top row first.
    EXPECT_EQ(U32(bmp, 22), 3u);
    EXPECT_EQ(U16(bmp, 26), 1);
    EXPECT_EQ(U16(bmp, 28), 24);
    EXPECT_EQ(U32(bmp, 30), 0u);
    // The padded size, 3 * 32, not the 90 bytes of pure pixel data.
    EXPECT_EQ(U32(bmp, 34), 96u);
    EXPECT_EQ(U32(bmp, 38), 0u);
    EXPECT_EQ(U32(bmp, 42), 0u);
    EXPECT_EQ(U32(bmp, 46), 0u);
    EXPECT_EQ(U32(bmp, 50), 0u);
    // Bottom row first: the image's top row is the file's third row, stored B, G, R.
    const int topRow = 54 + 2 * 32;
    EXPECT_EQ(uchar(bmp[topRow]), 50);
    EXPECT_EQ(uchar(bmp[topRow + 1]), 100);
    EXPECT_EQ(uchar(bmp[topRow + 2]), 200);
    // First pixel of the bottom row: blue comes first, and the fill colour's blue is 3.
    EXPECT_EQ(uchar(bmp[54]), 3);
    EXPECT_EQ(uchar(bmp[54 + 30]), 0); // row padding
}

TEST_F(BmpWriter, ThirtyTwoBitAndIndexedImages)
{
    QImage rgb(3, 2, QImage::Format_RGB32);
    // Four bytes per pixel make rows of 12 bytes, which need no padding: 2 * 12 = 24.
    rgb.fill(qRgb(9, 8, 7));
    QByteArray bmp = Write(rgb);
    EXPECT_EQ(U16(bmp, 28), 32);
    EXPECT_EQ(U32(bmp, 34), 24u);
    EXPECT_EQ(U32(bmp, 10), 54u);
    EXPECT_EQ(bmp.size(), 54 + 24);

    QImage indexed(5, 2, QImage::Format_Indexed8);
    // Only two colours are given, but the file must carry a full table of 256 entries.
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(10, 20, 30)});
    indexed.fill(1);
    bmp = Write(indexed);
    EXPECT_EQ(U16(bmp, 28), 8);
    EXPECT_EQ(U32(bmp, 46), 256u);              // colours used
    EXPECT_EQ(U32(bmp, 10), 54u + 4 * 256);     // pixels after the colour table
    EXPECT_EQ(U32(bmp, 54 + 4), 0x000A141Eu);   // entry 1: B 30, G 20, R 10
    EXPECT_EQ(U32(bmp, 34), 16u);               // two rows of 8 bytes
    EXPECT_EQ(bmp.size(), 54 + 1024 + 16);
    EXPECT_EQ(uchar(bmp[54 + 1024]), 1);
}

TEST_F(BmpWriter, FailedWriteLeavesNoFileAndSaysSo)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::black);
    auto info = DibInfoFromBitmap(image);
    // The parent folders do not exist and are not created on the way, so the file cannot be
    // opened.
    EXPECT_FALSE(SaveDibFile(m_dir.filePath(QStringLiteral("missing/folder/out.bmp")), *info, image));
    // A null image has no header to describe, so callers must test the pointer before using it.
    EXPECT_EQ(DibInfoFromBitmap(QImage()), nullptr);
}

TEST(StartHelp, MissingHelpProgramIsReported)
{
    QTemporaryDir empty;
    CRecordingMessageSink sink;
    // The last argument is the folder searched for the help program; an empty one makes the start
    // fail with exactly one message.
    EXPECT_FALSE(StartHelp(QStringLiteral("-2"), sink, empty.path()));
    ASSERT_EQ(sink.Texts().size(), 1);
    EXPECT_TRUE(sink.Last().contains(QStringLiteral("NGHelp")));
}

TEST(StartHelp, StartsTheProgramWithTheTopic)
{
    QTemporaryDir folder;
    const QString marker = folder.filePath(QStringLiteral("topic.txt"));
    QFile script(folder.filePath(QStringLiteral("NGHelp")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes its argument to topic.tmp and then renames it. The loop below waits for
    // topic.txt to exist, so it must appear only when its content is complete.
    script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/topic.tmp\" && mv \"$(dirname \"$0\")/topic.tmp\" \"$(dirname \"$0\")/topic.txt\"\n");
    // Closing flushes the text to disk before the script is run.
    script.close();
    // Without the execute permission the script could not be started.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    CRecordingMessageSink sink;
    EXPECT_TRUE(StartHelp(QStringLiteral("-81"), sink, folder.path()));
    EXPECT_TRUE(sink.Texts().isEmpty());
    // The script runs as its own process, so its output may come after StartHelp has returned. The
    // wait is at most about 200 * 10 ms = 2 seconds.
    for (int i = 0; i < 200 && !QFile::exists(marker); ++i)
        QThread::msleep(10);
    QFile result(marker);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(result.readAll(), QByteArray("-81"));
}

// The report's Save: a target is replaced only by a complete copy.
struct CopyCase
{
    const char *name;
    bool sourceExists;
    // The target path names an existing folder, which a file cannot replace.
    bool targetIsFolder;
    bool copied;
};

class CopyFileReplacingTest : public ::testing::TestWithParam<CopyCase>
{
};

TEST_P(CopyFileReplacingTest, ReplacesOnlyWithACompleteCopy)
{
    const CopyCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("report.htm"));
    const QString folder = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = c.targetIsFolder ? folder : dir.filePath(QStringLiteral("out/mine.htm"));
    if (c.sourceExists) {
        QFile s(source);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write("<html>new report</html>");
    }
    if (!c.targetIsFolder) {
        // The old content lets a failed copy be told from one that emptied or removed the target.
        QFile t(target);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("the user's old file");
    }
    QString error;
    EXPECT_EQ(CopyFileReplacing(source, target, &error), c.copied);
    // The error text is filled exactly when the copy fails.
    EXPECT_EQ(error.isEmpty(), c.copied);
    if (!c.targetIsFolder) {
        QFile t(target);
        ASSERT_TRUE(t.open(QIODevice::ReadOnly));
        EXPECT_EQ(t.readAll(), c.copied ? QByteArray("<html>new report</html>") : QByteArray("the user's old file"));
    }
    // No temporary file stays behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), c.targetIsFolder ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyFileReplacingTest,
                         ::testing::Values(CopyCase{"replacesTheOldFile", true, false, true},
                                           CopyCase{"missingSourceKeepsTheOldFile", false, false, false},
                                           CopyCase{"folderTargetFails", true, true, false}),
                         [](const auto &info) { return std::string(info.param.name); });
