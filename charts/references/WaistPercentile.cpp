// Waist-circumference percentiles of 2- to 18-year-olds from sex- and ethnic-group-specific
// linear percentile lines (intercept + slope x age in years).
#include "CalculateObj.h"

#include <cmath>

namespace {

using WaistLine = CalculateObj::WaistLine;

// Lines of the 10th, 25th, 50th, 75th and 90th percentiles; the top line of the last band has
// twice the 90th line's intercept and its slope. [set][boys 0 / girls 1]
constexpr WaistLine kWaistLines[3][2][5] = {
    {{{39.3, 1.8}, {43.18, 1.86}, {42.94, 2.08}, {43.3, 2.63}, {43.83, 3.39}},
     {{39.88, 1.6}, {41.76, 1.68}, {43.64, 1.89}, {45, 2.3}, {46.75, 2.87}}},
    {{{40.1, 1.55}, {41.23, 1.69}, {42.69, 1.86}, {44.1, 2.2}, {43.58, 3.21}},
     {{39.87, 1.56}, {41.18, 1.71}, {41.69, 2.13}, {42.1, 2.82}, {42.75, 3.68}}},
    {{{41.03, 1.7}, {41.8, 1.9}, {43.25, 2.18}, {44.33, 2.73}, {46.24, 3.48}},
     {{41.44, 1.51}, {42.11, 1.77}, {43.87, 2.07}, {44.8, 2.6}, {47.14, 3.18}}},
};

constexpr double kBandEdges[] = {0, 10, 25, 50, 75, 90, 99};

} // namespace

const CalculateObj::WaistLine *CalculateObj::GetWaistLines(int ethnic, int sex)
{
    int set;
    switch (ethnic) {
    case 1: case 5: set = 0; break;
    case 2: set = 1; break;
    case 3: case 4: set = 2; break;
    default: return nullptr;
    }
    return kWaistLines[set][sex == 1 ? 0 : 1];
}

double CalculateObj::TestWaistPercentile(double ageYears, double waist, double &previousLine,
                                         double low, double high, double intercept, double slope)
{
    const double line = intercept + slope * ageYears;
    if (waist <= line)
        return low + (waist - previousLine) * (high - low) / (line - previousLine);
    previousLine = line;
    return -1;
}

double CalculateObj::GetWaistPercentile(double waistCm, double ageMonths, int ethnic,
                                        int sex) const
{
    const double years = ageMonths / 12;
    if (!(years >= 2 && years <= 18) || !(waistCm >= 0))
        return -1;
    const WaistLine *lines = GetWaistLines(ethnic, sex);
    if (!lines)
        return -1;
    double previous = 0;
    for (int band = 0; band < 6; ++band) {
        const WaistLine line = band < 5 ? lines[band]
                                        : WaistLine{2 * lines[4].intercept, lines[4].slope};
        const double result = TestWaistPercentile(years, waistCm, previous, kBandEdges[band],
                                                  kBandEdges[band + 1], line.intercept,
                                                  line.slope);
        if (result >= 0)
            return result;
    }
    return 99;
}
