#pragma once
// The z-score-to-percentile converter: reads a z-score text and shows its percentile under the
// standard normal distribution (through the calculator's normal table) as "%.2f".

#include <QString>

#include <functional>

class CMessageSink;
class CZPCalculatorBase;

class CZcodeToPercentileState
{
public:
    // The conversion, normally the calculator's GetPercentileFromZ.
    using PercentileFromZ = std::function<double(double)>;

    explicit CZcodeToPercentileState(PercentileFromZ percentileFromZ);
    // Through the normal table of a calculator that outlives the state.
    explicit CZcodeToPercentileState(const CZPCalculatorBase &calculator);

    // "Calculate": the z-score text into m_dZScore, then m_strPercentile. A text that is not a
    // number shows the standard prompt and changes nothing; false then.
    bool Calculate(const QString &zText, CMessageSink &sink);

    // The number in `text` (blanks around it allowed); false when it is none.
    static bool ParseNumber(const QString &text, double &value);

    QString m_strPercentile;
    double m_dZScore = 0.0;

private:
    PercentileFromZ m_percentileFromZ;
};
