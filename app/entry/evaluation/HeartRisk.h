#pragma once
// Ten-year heart-attack risk by the ATP III (2001) point scoring: each risk factor gives
// points from a table by sex (cholesterol and smoking also by age band), the points are
// summed and the sum is turned into a percent. Pure functions, no state.

#include <cstdint>

// The input of one scoring. Values arrive in mg/dL and mmHg; the callers choose the
// defaults for missing values.
struct _TAGHeartRiskdata
{
    std::int32_t age = 0;           // whole years (the caller truncates)
    double totalCholesterol = 0;    // mg/dL
    double hdl = 0;                 // mg/dL
    std::int32_t smoker = 0;        // non-zero: smokes
    std::int32_t treated = 0;       // non-zero: treated for high blood pressure
    std::int32_t male = 0;          // non-zero: male; 0: female
    std::int32_t systolic = 0;      // mmHg
};

// Scores `data`, writes the percent (0 for "below 1", up to 30 for "30 or more") to
// `percent` and returns 1; every input falls into some band.
int HeartRiskPercent(const _TAGHeartRiskdata &data, int &percent);

int AgePoints(int male, int age);
int TotalCholesterolPoints(int male, int age, double totalCholesterol);
int HDLPoints(double hdl);
int SmokerPoints(int male, int age);
int SystolicPointsUntreated(int male, int systolic);
int SystolicPointsTreated(int male, int systolic);
int PointsToRiskPercent(int male, int points);
