/*
 * Adds up points for age, cholesterol, HDL, smoking and systolic pressure and looks the sum up as
 * a percent. Small helpers turn each measure into a row or column that is sure to lie within its
 * table, so the lookups need no further checks. HeartRiskPercent ties the steps together; the
 * point functions can also be called alone.
 */
#include "entry/evaluation/HeartRisk.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// Every band is closed below and open above; ages beyond either end take the end band.

// Column of the cholesterol and smoking tables: below 40, 40s, 50s, 60s, 70 and above.
std::size_t DecadeColumn(int age)
{
    // The two end tests keep the formula below within 0 to 4. Without the first, age 29 would give
    // -1, a huge index once made unsigned.
    if (age < 40)
        return 0;
    if (age >= 70)
        return 4;
    // Age 47 gives 4 - 3 = 1, the column of the forties.
    return static_cast<std::size_t>(age / 10 - 3);
}

// Row of the cholesterol table: below 160, 160-199, 200-239, 240-279, 280 and above.
std::size_t CholesterolRow(double totalCholesterol)
{
    if (totalCholesterol < 160)
        return 0;
    if (totalCholesterol < 200)
        return 1;
    if (totalCholesterol < 240)
        return 2;
    if (totalCholesterol < 280)
        return 3;
    return 4;
}

// Row of the systolic table: below 120, 120-129, 130-139, 140-159, 160 and above.
std::size_t SystolicRow(int systolic)
{
    if (systolic < 120)
        return 0;
    if (systolic < 130)
        return 1;
    if (systolic < 140)
        return 2;
    if (systolic < 160)
        return 3;
    return 4;
}

using Row5 = std::array<int, 5>;

// Rows follow CholesterolRow and columns DecadeColumn; a change to either band function must be
// matched in the tables.
constexpr std::array<Row5, 5> kCholesterolMen{{
    {0, 0, 0, 0, 0},
    {4, 3, 2, 1, 0},
    {7, 5, 3, 1, 0},
    {9, 6, 4, 2, 1},
    {11, 8, 5, 3, 1},
}};
constexpr std::array<Row5, 5> kCholesterolWomen{{
    {0, 0, 0, 0, 0},
    {4, 3, 2, 1, 1},
    {8, 6, 4, 2, 1},
    {11, 8, 5, 3, 2},
    {13, 10, 7, 4, 2},
}};
constexpr Row5 kSmokerMen{8, 5, 3, 1, 1};
constexpr Row5 kSmokerWomen{9, 7, 4, 2, 1};

// Indexed by SystolicRow. Treatment costs points at the same pressure: a man at 125 gets 0
// untreated and 1 treated.
constexpr Row5 kSystolicMenUntreated{0, 0, 1, 1, 2};
constexpr Row5 kSystolicMenTreated{0, 1, 2, 2, 3};
constexpr Row5 kSystolicWomenUntreated{0, 1, 2, 3, 4};
constexpr Row5 kSystolicWomenTreated{0, 3, 4, 5, 6};

// Age points by five-year band: below 35, 35-39, ..., 70-74, 75 and above.
constexpr std::array<int, 10> kAgeMen{-9, -4, 0, 3, 6, 8, 10, 11, 12, 13};
constexpr std::array<int, 10> kAgeWomen{-7, -3, 0, 3, 6, 8, 10, 12, 14, 16};

// Percent for point sums from the first listed total up; lower sums give 0, higher the last.
constexpr int kMenFirstPoints = 0;
constexpr std::array<int, 18> kMenPercent{1, 1, 1, 1, 1, 2, 2, 3, 4, 5, 6, 8, 10, 12, 16, 20, 25, 30};
constexpr int kWomenFirstPoints = 9;
// The first entry belongs to 9 points: 8 gives 0 percent, 9 gives 1, 20 gives 11, and 25 or more
// gives 30.
constexpr std::array<int, 17> kWomenPercent{1, 1, 1, 1, 2, 2, 3, 4, 5, 6, 8, 11, 14, 17, 22, 27, 30};

template <std::size_t N>
int LookUpPercent(const std::array<int, N> &table, int first, int points)
{
    if (points < first)
        return 0;
    // The test above rules out a negative difference, so the cast is sound; the minimum holds high
    // sums at the last entry.
    const auto index = std::min(static_cast<std::size_t>(points - first), N - 1);
    return table[index];
}

} // namespace

int AgePoints(int male, int age)
{
    std::size_t band = 0;
    // Age 47 gives 12 / 5 + 1 = 3, the band 45-49. Age 80 would give 10 and is held at 9, the last
    // band.
    if (age >= 35)
        band = std::min<std::size_t>(static_cast<std::size_t>((age - 35) / 5 + 1), 9);
    return male ? kAgeMen[band] : kAgeWomen[band];
}

int TotalCholesterolPoints(int male, int age, double totalCholesterol)
{
    const auto &table = male ? kCholesterolMen : kCholesterolWomen;
    return table[CholesterolRow(totalCholesterol)][DecadeColumn(age)];
}

int HDLPoints(double hdl)
{
    if (hdl < 40)
        return 2;
    if (hdl < 50)
        return 1;
    if (hdl < 60)
        return 0;
    return -1;
}

int SmokerPoints(int male, int age)
{
    return (male ? kSmokerMen : kSmokerWomen)[DecadeColumn(age)];
}

int SystolicPointsUntreated(int male, int systolic)
{
    return (male ? kSystolicMenUntreated : kSystolicWomenUntreated)[SystolicRow(systolic)];
}

int SystolicPointsTreated(int male, int systolic)
{
    return (male ? kSystolicMenTreated : kSystolicWomenTreated)[SystolicRow(systolic)];
}

int PointsToRiskPercent(int male, int points)
{
    return male ? LookUpPercent(kMenPercent, kMenFirstPoints, points)
                : LookUpPercent(kWomenPercent, kWomenFirstPoints, points);
}

// A male smoker of 50 with cholesterol 210, HDL 45 and an untreated pressure of 135 gets 3 + 1 + 6
// + 3 + 1 = 14 points, which is 16 percent.
int HeartRiskPercent(const _TAGHeartRiskdata &data, int &percent)
{
    int points = TotalCholesterolPoints(data.male, data.age, data.totalCholesterol) + HDLPoints(data.hdl)
                 + AgePoints(data.male, data.age);
    if (data.smoker != 0)
        points += SmokerPoints(data.male, data.age);
    points += data.treated == 0 ? SystolicPointsUntreated(data.male, data.systolic)
                                : SystolicPointsTreated(data.male, data.systolic);
    percent = PointsToRiskPercent(data.male, points);
    return 1;
}
