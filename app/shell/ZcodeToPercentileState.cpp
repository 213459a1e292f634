#include "shell/ZcodeToPercentileState.h"

#include "shell/MessageSink.h"

#include "ZPCalculatorBase.h"

#include <cmath>

CZcodeToPercentileState::CZcodeToPercentileState(PercentileFromZ percentileFromZ)
    : m_percentileFromZ(std::move(percentileFromZ))
{
}

CZcodeToPercentileState::CZcodeToPercentileState(const CZPCalculatorBase &calculator)
    : m_percentileFromZ([&calculator](double z) { return calculator.GetPercentileFromZ(z); })
{
}

bool CZcodeToPercentileState::ParseNumber(const QString &text, double &value)
{
    bool ok = false;
    // Locale-free: the same text gives the same number whatever the user's locale.
    const double parsed = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool CZcodeToPercentileState::Calculate(const QString &zText, CMessageSink &sink)
{
    double z = 0.0;
    if (!ParseNumber(zText, z)) {
        sink.MessageBox(QStringLiteral("Please enter a number."), MB_OK | MB_ICONWARNING);
        return false;
    }
    m_dZScore = z;
    const double percentile = m_percentileFromZ ? m_percentileFromZ(z) : -1.0;
    // No result (no usable normal table) shows nothing rather than a number.
    m_strPercentile = percentile < 0 ? QString() : QString::number(percentile, 'f', 2);
    return true;
}
