/*
 * Turns field text into numbers one character at a time, without asking the locale. ReadLeading
 * scans the number, copies the accepted characters into a narrow string and lets std::from_chars
 * convert them. ReadDouble takes that result as it is, while ReadFieldNumber also looks at what
 * follows the number. ReadInt has a digit loop of its own, which clamps.
 */
#include "NumberReader.h"

#include <charconv>
#include <cmath>
#include <climits>
#include <string>
#include <system_error>

namespace qwc {
namespace {

bool IsBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\v' || u == '\f';
}

bool IsDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Index of the first character after the leading blanks.
qsizetype SkipBlanks(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return i;
}

// The leading number of text as ReadDouble reads it; end is where it stops. False when text
// does not start with a number.
bool ReadLeading(QStringView text, double &value, qsizetype &end)
{
    value = 0.0;
    qsizetype i = SkipBlanks(text);
    std::string digits;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        // A plus sign is passed over but not copied, because std::from_chars accepts only a minus
        // sign.
        if (text[i] == u'-')
            digits.push_back('-');
        ++i;
    }
    // Mantissa: digits, optionally a point and more digits; at least one digit in all.
    bool anyDigit = false;
    while (i < text.size() && IsDigit(text[i])) {
        digits.push_back(char(text[i].unicode()));
        anyDigit = true;
        ++i;
    }
    if (i < text.size() && text[i] == u'.') {
        digits.push_back('.');
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            digits.push_back(char(text[i].unicode()));
            anyDigit = true;
            ++i;
        }
    }
    // Input such as "-" or "." ends here, with end left as the caller set it.
    if (!anyDigit)
        return false;
    // Exponent only when complete ("1e" reads 1, as the runtime does).
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        // The exponent is collected apart and joined only once a digit is found. For "1e+" i stays
        // on the "e", so ReadDouble gives 1 while ReadFieldNumber finds text left over and refuses
        // the field.
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) {
            exponent.push_back(char(text[j].unicode()));
            ++j;
        }
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) {
                exponent.push_back(char(text[j].unicode()));
                ++j;
            }
            digits += exponent;
            i = j;
        }
    }
    end = i;
    double parsed = 0.0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), parsed,
                                        std::chars_format::general);
    // For "1e999" value keeps the 0.0 set at the top, although end already lies past the number.
    if (result.ec != std::errc())
        return false;
    value = parsed;
    return true;
}

} // namespace

double ReadDouble(QStringView text)
{
    double value = 0.0;
    qsizetype end = 0;
    return ReadLeading(text, value, end) ? value : 0.0;
}

bool ReadFieldNumber(QStringView text, double &value)
{
    qsizetype end = 0;
    const bool number = ReadLeading(text, value, end);
    if (!number)
        value = 0.0;
    while (end < text.size() && IsBlank(text[end]))
        ++end;
    // In an empty field end equals the size too, so only number rejects it.
    return number && end == text.size() && std::isfinite(value);
}

int ReadInt(QStringView text)
{
    qsizetype i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long value = 0;
    while (i < text.size() && IsDigit(text[i])) {
        value = value * 10 + (text[i].unicode() - '0');
        // The cap is one above INT_MAX so that "-2147483648" still gives exactly INT_MIN; without
        // the minus sign the same 2147483648 comes down to INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1; // keeps clamping without overflow
        ++i;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

} // namespace qwc
