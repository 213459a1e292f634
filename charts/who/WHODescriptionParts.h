// Pieces the WHO curve charts' descriptions are written with (internal to charts/who).
#pragma once

#include "WHOChartDescription.h"

namespace qwwho {

constexpr double kDaysPerMonth = 30.4375;

// "Weight-for-age BOYS\nBirth to 5 years (percentiles)".
inline QString Title(const char* measure, const char* sex, const char* span)
{
    return QString::fromLatin1(measure) + QLatin1Char(' ') + QString::fromLatin1(sex) + QLatin1Char('\n') +
           QString::fromLatin1(span) + QStringLiteral(" (percentiles)");
}

// The person's points of a measure by age, taken from ageFrom to ageTo (both included) in the
// unit of ageScale: days (30.4375 per month) or months (1).
inline CQWMeasureDesc ByAge(CQWMeasureDesc::Value value, QWPercentile percentile, double ageFrom, double ageTo,
                            double ageScale = kDaysPerMonth)
{
    CQWMeasureDesc m;
    m.value = value;
    m.percentile = percentile;
    m.ageScale = ageScale;
    m.minAge = ageFrom;
    m.maxAge = ageTo;
    m.textScale = 1.2;
    return m;
}

// The curve file of each sex: stem + "_boys_" + tail and stem + "_girls_" + tail
// ("Wfa", "p_exp06.txt": "Wfa_boys_p_exp06.txt").
inline CWHOCurveFile CurveFile(const char* stem, const char* tail, CWHORowLayout layout)
{
    const QString s = QString::fromLatin1(stem);
    const QString t = QString::fromLatin1(tail);
    return CWHOCurveFile{s + QStringLiteral("_boys_") + t, s + QStringLiteral("_girls_") + t, layout};
}

} // namespace qwwho
