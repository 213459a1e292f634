// Fixtures of the curve-calculator tests: the test's own map of calculator ids to classes
// (kept apart from the library's, so that a wrong route there shows) and a CDC calculator on
// the generated data folder for its normal table; writing the coefficient files.
#pragma once

#include "AChCalObj.h"
#include "CalculateObj.h"
#include "ChartCalObj.h"
#include "DownCalObj.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <memory>

namespace reftest {

// Writes text to path, making its folder first.
inline void WriteText(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Ids 1 .. 7 the Down syndrome classes, 8 .. 11 the achondroplasia ones; null for any other.
inline std::unique_ptr<CChartCalObj> MakeCalObj(int id)
{
    switch (id) {
    case 1: return std::make_unique<CDownCalBmi018>();
    case 2: return std::make_unique<CDownCalHC018>();
    case 3: return std::make_unique<CDownCalHC03>();
    case 4: return std::make_unique<CDownCalHFA218>();
    case 5: return std::make_unique<CDownCalLFA13>();
    case 6: return std::make_unique<CDownCalWFA218>();
    case 7: return std::make_unique<CDownCalWFA13>();
    case 8: return std::make_unique<CAChCalBMI016>();
    case 9: return std::make_unique<CAChCalH018>();
    case 10: return std::make_unique<CAChCalHC018>();
    case 11: return std::make_unique<CAChCalWFA016>();
    }
    return nullptr;
}

// Calculator `id` of that sex with the curves of the standard folder's population files read.
inline std::unique_ptr<CChartCalObj> LoadedCalObj(int id, int sex, const QString &standardPath)
{
    auto calc = MakeCalObj(id);
    calc->SetSex(sex);
    calc->LoadCurveFile(standardPath);
    return calc;
}

// The normal table of the generated data folder.
inline CalculateObj &NormalTable()
{
    static CalculateObj calc = [] {
        CalculateObj c;
        c.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
        return c;
    }();
    return calc;
}

} // namespace reftest
