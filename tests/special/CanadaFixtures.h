// Fixtures of the WHO-for-Canada chart tests: table files written into a folder of the build
// tree, the WHO calculators (one on the generated tables, one without any), measurements and a
// recording of a drawing.
#pragma once

#include "GrowthChartObj.h"
#include "WHOCalculateObj.h"
#include "helper_recording.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace catest {

inline const QString kData = QStringLiteral(NG_TEST_DATA_DIR "standard/");
inline const CQWRect kDrawing(0, 0, 1000, 1400);

// A fresh folder of the build tree for one case's table files.
inline QString CaseFolder(const QString& name)
{
    QDir folder(QStringLiteral(NG_TEST_BINARY_DIR "canada_fixtures/") + name);
    folder.removeRecursively();
    QDir().mkpath(folder.path());
    return folder.path() + QLatin1Char('/');
}

// Writes the bytes as they stand (line ends included).
inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A table of `rows` rows: x = first + i x step, the seven values x + 1 .. x + 7.
inline QByteArray Table(int rows, double first, double step)
{
    QByteArray out;
    for (int i = 0; i < rows; ++i) {
        const double x = first + i * step;
        out += QByteArray::number(x);
        for (int k = 1; k <= 7; ++k)
            out += ',' + QByteArray::number(x + k);
        out += '\n';
    }
    return out;
}

// The WHO calculator on the generated tables, and one that has no tables (no percentiles).
inline CWHOCalculateObj& Who()
{
    static CWHOCalculateObj calc = [] {
        CWHOCalculateObj c;
        c.SetDataPath(kData);
        return c;
    }();
    return calc;
}
inline CWHOCalculateObj& WhoWithoutTables()
{
    static CWHOCalculateObj calc;
    return calc;
}

inline double OleDate(int y, int m, int d)
{
    return double(QDate(y, m, d).toJulianDay() - 2415019);
}

// A measurement with a comment naming it ("m0", "m1", ...), so that table rows can be counted.
inline void Add(CGrowthChartObj& chart, float months, float kg, float cm, float head = -1)
{
    const long n = chart.GetDataCount();
    chart.AddDataWithComments(months, kg, cm, head, OleDate(2015, 3, 1), QStringLiteral("m%1").arg(n));
}

// What a draw into the test rectangle recorded.
struct Recorded
{
    explicit Recorded(CGrowthChartObj& chart) : device(kDrawing.right, kDrawing.bottom)
    {
        chart.Render(device, kDrawing);
    }
    const RecordingEngine& e() const { return device.engine(); }
    std::size_t Count(const QString& text) const { return TextsNamed(e(), text).size(); }
    // Texts that read as a percentile that could not be given.
    std::size_t NoValueTexts() const
    {
        std::size_t n = 0;
        for (const RecordedText& t : e().texts)
            n += t.text.startsWith(QStringLiteral("-1.0"));
        return n;
    }
    RecordingDevice device;
};

} // namespace catest
