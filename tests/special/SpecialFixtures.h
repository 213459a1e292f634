// Fixtures of the special-condition chart tests: coefficient files that hold constant curves
// (so every sampled value is known exactly), written into a data folder of the build tree; the
// CDC calculator of the generated data for the normal table; small drawing helpers.
#pragma once

#include "CalculateObj.h"
#include "GrowthChartObj.h"
#include "helper_recording.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QString>
#include <QTextStream>

#include <gtest/gtest.h>

#include <vector>

namespace spectest {

// The fixture data folder ("standard" beside the written "downs" and "achon" folders).
inline QString FixtureStandardPath()
{
    return QStringLiteral(NG_TEST_BINARY_DIR "fixture_data/standard/");
}

// Writes a coefficient file of constant curves: value v of a calculator whose value range is
// min .. max is the polynomial 0 + ... with constant term (v - min) / (max - min).
inline void WriteConstantCurves(const QString& population, const QString& name, double min, double max,
                                const std::vector<double>& values)
{
    const QString folder = QStringLiteral(NG_TEST_BINARY_DIR "fixture_data/") + population;
    QDir().mkpath(folder);
    QFile f(folder + QLatin1Char('/') + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QTextStream out(&f);
    for (double v : values) {
        out << QString::number((v - min) / (max - min), 'g', 17) << "\r\n";
        for (int k = 1; k < 6; ++k)
            out << "0\r\n";
    }
}

// A curve file and its second fit, for the calculators that join two fits.
inline void WriteConstantCurvesWithSecondFit(const QString& population, const QString& name, double min, double max,
                                             const std::vector<double>& values)
{
    WriteConstantCurves(population, name, min, max, values);
    WriteConstantCurves(population, name.left(name.size() - 4) + QStringLiteral("_2.txt"), min, max, values);
}

// The values every fixture file holds, so tests can name them.
struct Constants
{
    // chart 33 (boys): weight 2 .. 15 kg, length 40 .. 110 cm
    std::vector<double> weight13{5, 6, 7, 8, 9};
    std::vector<double> length13{60, 65, 70, 75, 80};
    // chart 35 (boys): -2 SD, mean, +2 SD, 25 .. 55 cm
    std::vector<double> head03{38, 40, 42};
    // chart 36 (both sexes): achondroplasia -2 SD, mean, +2 SD, then the normal ones, 30 .. 200 cm
    std::vector<double> height018{80, 90, 100, 110, 120, 130};
    // chart 37 (boys): normal -2 SD, mean, +2 SD, then achondroplasia's, 25 .. 70 cm
    std::vector<double> head018{42, 47, 52, 44, 48, 52};
};

inline void WriteFixtureFiles()
{
    const Constants c;
    WriteConstantCurves(QStringLiteral("downs"), QStringLiteral("para_w_for_a_boy13.txt"), 2, 15, c.weight13);
    WriteConstantCurves(QStringLiteral("downs"), QStringLiteral("para_l_for_a_boy_13.txt"), 40, 110, c.length13);
    WriteConstantCurves(QStringLiteral("downs"), QStringLiteral("para_head_cir_boy_0_3.txt"), 25, 55, c.head03);
    for (const char* name : {"Para_h_for_a_ach_boy_0_18.txt", "Para_h_for_a_ach_girl_0_18.txt"})
        WriteConstantCurvesWithSecondFit(QStringLiteral("achon"), QString::fromLatin1(name), 30, 200, c.height018);
    WriteConstantCurves(QStringLiteral("achon"), QStringLiteral("para_achon_boy_hc_0_18.txt"), 25, 70, c.head018);
}

// The CDC calculator of the generated data folder, for the normal table.
inline CalculateObj& NormalTable()
{
    static CalculateObj calc = [] {
        CalculateObj c;
        c.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
        return c;
    }();
    return calc;
}

// A chart of that style, sex and data folder with its curves loaded.
template <typename Chart>
void Prepare(Chart& chart, int style, int sex = 1, const QString& dataPath = FixtureStandardPath())
{
    chart.SetChartStyle(style);
    chart.SetDataPath(dataPath);
    chart.SetGender(sex);
    chart.LoadStandarCurveData();
}

// What a draw into r on a recording device of that size produced.
inline void Record(CGrowthChartObj& chart, RecordingDevice& device, const CQWRect& r)
{
    chart.Render(device, r);
}

} // namespace spectest
