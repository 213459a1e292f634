/*
 * Checks how numbers are read out of text: tables of cases for one floating-point or one whole
 * number at the front of a string, the same reads under a decimal-comma locale, the splitting of a
 * file into data lines, and the taking of comma-separated fields off a line. The Lines helper
 * writes bytes to a file and drains the line reader into strings, so the line tests compare whole
 * vectors.
 */
#include "NumberReader.h"
#include "ReferenceFile.h"
#include "ReferenceFixtures.h"

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <vector>

namespace {

struct DoubleCase
{
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // characters that gtest accepts there.
    const char *name;
    const char *text;
    double expected;
};

class ReadDoubleTest : public ::testing::TestWithParam<DoubleCase>
{
};

TEST_P(ReadDoubleTest, ReadsTheLeadingNumber)
{
    const DoubleCase &c = GetParam();
    EXPECT_DOUBLE_EQ(qwc::ReadDouble(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// Reading stops at the first character that cannot extend the number: "24,1,12.7" gives 24, and
// "2e" gives 2 because an exponent without digits is not taken. Text without a number gives 0, and
// so does 1e999, which is beyond a double, instead of infinity.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReadDoubleTest,
    ::testing::Values(DoubleCase{"plain", "12.7", 12.7}, DoubleCase{"negative", "-0.216", -0.216},
                      DoubleCase{"plusSign", "+3.5", 3.5},
                      DoubleCase{"leadingBlanks", " \t 0.081", 0.081},
                      DoubleCase{"trailingComma", "24,1,12.7", 24},
                      DoubleCase{"trailingLineBreak", "0.0359\r\n", 0.0359},
                      DoubleCase{"decimalCommaIsNotAPoint", "12,7", 12},
                      DoubleCase{"exponent", "1.5e-3", 0.0015},
                      DoubleCase{"incompleteExponent", "2e", 2},
                      DoubleCase{"pointFirst", ".5", 0.5}, DoubleCase{"pointLast", "7.", 7},
                      DoubleCase{"empty", "", 0}, DoubleCase{"word", "Sex", 0},
                      DoubleCase{"signOnly", "-", 0}, DoubleCase{"pointOnly", ".", 0},
                      DoubleCase{"infinityIsNotANumber", "inf", 0},
                      DoubleCase{"nanIsNotANumber", "nan", 0},
                      DoubleCase{"outOfRange", "1e999", 0}),
    [](const auto &info) { return std::string(info.param.name); });

struct IntCase
{
    const char *name;
    const char *text;
    int expected;
};

class ReadIntTest : public ::testing::TestWithParam<IntCase>
{
};

TEST_P(ReadIntTest, ReadsTheLeadingWholeNumber)
{
    const IntCase &c = GetParam();
    EXPECT_EQ(qwc::ReadInt(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// Values beyond an int are clamped here, where ReadDouble gives 0 for its own overflow. A fraction
// is cut, not rounded, so 2.9 gives 2. The lowest int is written as a subtraction because
// 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReadIntTest,
    ::testing::Values(IntCase{"plain", "2", 2}, IntCase{"blanksAndSign", "  -17", -17},
                      IntCase{"fractionDropped", "2.9", 2}, IntCase{"trailingText", "1,12.7", 1},
                      IntCase{"notANumber", "x1", 0}, IntCase{"empty", "", 0},
                      IntCase{"clampedHigh", "99999999999", 2147483647},
                      IntCase{"clampedLow", "-99999999999", -2147483647 - 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(NumberReaderLocale, DecimalCommaLocaleChangesNothing)
{
    reftest::DecimalCommaLocale locale;
    if (!locale.Active())
        GTEST_SKIP() << "no decimal-comma locale installed";
    EXPECT_DOUBLE_EQ(qwc::ReadDouble(u"12.7"), 12.7);
    // A reader that followed the locale would return 12.7 here and stop at the point in "12.7".
    EXPECT_DOUBLE_EQ(qwc::ReadDouble(u"12,7"), 12);
    EXPECT_EQ(qwc::ReadInt(u"1.5"), 1);
}

// Every data line of a file as text, through the shared line reader.
std::vector<QString> Lines(const QByteArray &bytes)
{
    reftest::DataFolder folder;
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns a vector.
    EXPECT_TRUE(folder.Write("t.txt", bytes));
    qwc::CReferenceLineReader reader(folder.File("t.txt"));
    EXPECT_TRUE(reader.IsOpen());
    std::vector<QString> lines;
    // The view owns no characters, so each line is copied into a QString before the next call.
    QStringView line;
    while (reader.NextLine(line))
        lines.push_back(line.toString());
    return lines;
}

TEST(ReferenceLineReader, LineEndsOfEveryKindReadAlike)
{
    const std::vector<QString> expected{"24,1,12.7", "25,2,13.1"};
    EXPECT_EQ(Lines("24,1,12.7\n25,2,13.1\n"), expected);
    EXPECT_EQ(Lines("24,1,12.7\r\n25,2,13.1\r\n"), expected);
    EXPECT_EQ(Lines("24,1,12.7\r25,2,13.1\r"), expected);
    EXPECT_EQ(Lines("24,1,12.7\n25,2,13.1"), expected); // no break after the last line
    // The byte order mark is a literal of its own because the escape \xBF would otherwise swallow
    // the digits 24 that follow it.
    EXPECT_EQ(Lines("\xEF\xBB\xBF" "24,1,12.7\n25,2,13.1\n"), expected);
}

TEST(ReferenceLineReader, LinesOfFiveCharactersOrFewerWithTheBreakAreSkipped)
{
    // "abcd\n" and "abcd\r\n" are 5 characters with the break counted once; "abcde\n" is 6.
    EXPECT_EQ(Lines("abcd\nabcde\n"), std::vector<QString>{"abcde"});
    EXPECT_EQ(Lines("abcd\r\nabcde\r\n"), std::vector<QString>{"abcde"});
    // The three blanks and their break are 4 characters and are skipped; "1,2,3" and its break are
    // 6, just enough.
    EXPECT_EQ(Lines("\n\r\n   \n1,2,3\n"), std::vector<QString>{"1,2,3"});
    // Without a break a last line needs 6 characters of its own.
    EXPECT_EQ(Lines("x\nabcde"), std::vector<QString>{});
    EXPECT_EQ(Lines("x\nabcdef"), std::vector<QString>{"abcdef"});
}

TEST(ReferenceLineReader, LongLinesAreCutAtTheBufferSize)
{
    const QByteArray fits(1022, 'a');   // 1022 + break = 1023
    const QByteArray full(1023, 'b');   // the break starts a piece of its own (skipped)
    const QByteArray longer(1030, 'c'); // 1023, then the 7 others with the break
    EXPECT_EQ(Lines(fits + "\n"), std::vector<QString>{QString(fits)});
    EXPECT_EQ(Lines(full + "\r\nnext line\r\n"),
              (std::vector<QString>{QString(full), "next line"}));
    // The 7 left over make 8 with the break and so are kept as a line; a rest of four or fewer
    // would be skipped.
    EXPECT_EQ(Lines(longer + "\n"),
              (std::vector<QString>{QString(QByteArray(1023, 'c')), QString(QByteArray(7, 'c'))}));
}

TEST(ReferenceLineReader, MissingFileIsNotOpen)
{
    reftest::DataFolder folder;
    qwc::CReferenceLineReader reader(folder.File("absent.txt"));
    EXPECT_FALSE(reader.IsOpen());
    QStringView line;
    // A reader that is not open ends at once, so a reading loop needs no check of its own.
    EXPECT_FALSE(reader.NextLine(line));
    EXPECT_FALSE(qwc::CReferenceLineReader(QString()).IsOpen());
}

TEST(FieldCursor, TakesCommaSeparatedFieldsOffTheFront)
{
    qwc::CFieldCursor fields(u"24, 1,12.7,junk,");
    EXPECT_DOUBLE_EQ(fields.NextDouble(), 24);
    EXPECT_EQ(fields.NextInt(), 1);
    EXPECT_DOUBLE_EQ(fields.NextDouble(), 12.7);
    EXPECT_DOUBLE_EQ(fields.NextDouble(), 0); // junk reads 0
    // The last comma is already consumed, but an empty field still follows it; the cursor is at
    // its end only after that field is taken.
    EXPECT_FALSE(fields.AtEnd());
    EXPECT_TRUE(fields.Next().isEmpty()); // the empty text after the last comma
    EXPECT_TRUE(fields.AtEnd());
    // Past the end reads 0 just as junk does, so AtEnd is what tells the two apart.
    EXPECT_DOUBLE_EQ(fields.NextDouble(), 0);

    qwc::CFieldCursor single(u"3.5");
    EXPECT_EQ(single.Next(), u"3.5");
    EXPECT_TRUE(single.AtEnd());
}

} // namespace
