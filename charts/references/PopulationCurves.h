// Reading of the curve calculators' coefficient files (Down syndrome, achondroplasia).
#pragma once

#include "ChartCalObj.h"

#include <QString>

namespace qwc {

// Reads the coefficient file of the calculator's sex from the population folder beside the
// standard tables; whether the file opened.
inline bool ReadPopulationCurves(CChartCalObj &calc, const QString &dataPath,
                                 const QString &population, const QString &boysFile,
                                 const QString &girlsFile, int curves)
{
    return calc.ReadCoefficients(
        CChartCalObj::PopulationFile(dataPath, population, calc.IsBoy() ? boysFile : girlsFile),
        curves);
}

} // namespace qwc
