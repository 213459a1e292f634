/*
 * Formats workbook cells as text and reads dates, numbers and cell names for the import. The two
 * number readers scan by hand over ASCII digits and stop at the first character that does not fit.
 * LeadingNumber also reports whether anything was left over, so one reader serves both lenient and
 * strict callers. The short date of FormatCell is the one result that depends on the user's
 * locale.
 */
#include "exchange/ImportCells.h"

#include <QLocale>

#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace {
bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
} // namespace

QString FormatCell(const CWorkbookCell &cell)
{
    switch (cell.type) {
    case WorkbookCellType::Boolean:
        return cell.number != 0.0 ? QStringLiteral("-1") : QStringLiteral("0");
    case WorkbookCellType::Number: {
        const double whole = std::trunc(cell.number);
        if (cell.number - whole == 0.0) {
            // The qint64 range ends near 9.22e18, so larger whole numbers are printed from the
            // double instead of being cast.
            if (std::fabs(whole) < 9.2e18)
                return QString::number(qint64(whole));
            return QString::number(whole, 'f', 0);
        }
        // Rounds to three decimals, so 2.9996 becomes "3.000" although it is not whole.
        return QString::number(cell.number, 'f', 3);
    }
    case WorkbookCellType::Date:
        return QLocale().toString(cell.date, QLocale::ShortFormat);
    case WorkbookCellType::Text:
        return cell.text;
    case WorkbookCellType::Empty:
        break;
    }
    return QString();
}

bool IsDateText(const QString &text, QDate *date)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return false;
    // Gives -1 for a wrong length or a non-digit; a real part is never negative. The length limit
    // also keeps toInt from overflowing.
    auto digits = [](const QString &s, int minLength, int maxLength) {
        if (s.size() < minLength || s.size() > maxLength)
            return -1;
        for (QChar c : s)
            if (!IsDigit(c))
                return -1;
        return s.toInt();
    };
    const int month = digits(parts[0], 1, 2);
    const int day = digits(parts[1], 1, 2);
    const int year = digits(parts[2], 4, 4);
    if (month < 0 || day < 0 || year < 0 || !QDate::isValid(year, month, day))
        return false;
    if (date)
        *date = QDate(year, month, day);
    return true;
}

double LeadingNumber(const QString &text, bool *whole)
{
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    // Digits on both sides of the point count together: ".5" and "5." are numbers, a lone "." or
    // "-" is not.
    qsizetype digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0) {
        if (whole)
            *whole = false;
        return 0.0;
    }
    // An exponent counts only when digits follow it.
    if (i < text.size() && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        // j looks ahead while i stays at the "e", so "5e+" reads 5 and counts as not whole.
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            i = j;
        }
    }
    // from_chars accepts a minus sign but no plus, so a plus is cut off first.
    std::string number = text.mid(start, i - start).toStdString();
    if (!number.empty() && number.front() == '+')
        number.erase(0, 1);
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // A number outside the double range, such as "1e999", reads 0 and is not whole.
    if (result.ec != std::errc())
        value = 0.0;
    if (whole) {
        qsizetype rest = i;
        while (rest < text.size() && IsBlank(text[rest]))
            ++rest;
        *whole = rest == text.size() && result.ec == std::errc();
    }
    return value;
}

int LeadingInteger(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    qint64 value = 0;
    while (i < text.size() && IsDigit(text[i])) {
        value = value * 10 + (text[i].unicode() - '0');
        // Stopping one above INT_MAX keeps the product from overflowing and still lets
        // "-2147483648" come out exactly.
        if (value > qint64(INT_MAX) + 1)
            value = qint64(INT_MAX) + 1;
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

QString CellName(int row, int column)
{
    QString letters;
    // Letters count from 1 with no zero digit, hence the c - 1: column 27 gives c = 28, "B", then
    // c = 1, "A", so "AB".
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}
