/*
 * Reads typed numbers and dates in one fixed notation whatever the user's locale, formats numbers
 * the same way, and supplies a percentile for calculators without a normal table. The number
 * readers write their output only on success, so a caller's default survives bad input.
 */
#include "entry/InputWndCommon.h"

#include <QLocale>

#include <cmath>

double CInputCalculator::GetPercentileFromZ(double z)
{
    // The normal distribution function in percent, written with erfc: z = 0 gives 50, z = 1.96
    // about 97.5.
    return 50.0 * std::erfc(-z / std::sqrt(2.0));
}

namespace InputText {

bool ReadNumber(const QString &text, double &value)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    // Plain decimal notation only: no exponent, no "inf"/"nan", no group separators.
    for (QChar c : trimmed) {
        if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'+'))
            return false;
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool ReadWholeNumber(const QString &text, int &value)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    bool ok = false;
    const int v = QLocale::c().toInt(trimmed, &ok);
    if (!ok)
        return false;
    value = v;
    return true;
}

QDate ReadDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    QDate date = QDate::fromString(trimmed, QStringLiteral("M/d/yyyy"));
    return date;
}

QString Fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

double Round2(double value)
{
    return QString::number(value, 'f', 2).toDouble();
}

} // namespace InputText
