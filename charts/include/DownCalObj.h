// The curve calculators of the Down syndrome reference: weight, length/height and head
// circumference for age, from 1 to 36 months and from 2 to 18 years. Their coefficient files
// lie in the "downs" folder beside the standard tables.
#pragma once

#include "ChartCalObj.h"

// BMI-for-age, 0 to 18 years: no curves exist, every query gives no result.
class CDownCalBmi018 : public CChartCalObjSecondFit
{
public:
    bool UsesSecondFit() override { return false; }
};

// Head circumference, 0 to 18 years: no curves exist, every query gives no result.
class CDownCalHC018 : public CChartCalObj
{
public:
    double GetCurvePercentile(int curve) override;
};

// Head circumference-for-age, birth to 36 months: the -2 SD, median and +2 SD curves.
class CDownCalHC03 : public CChartCalObj
{
public:
    void LoadCurveFile(const QString &dataPath) override;
    double EvalCurve(int curve, double t) override;
    double GetCurvePercentile(int curve) override;
};

// Height-for-age, 2 to 18 years: five curves, 5th to 95th percentile.
class CDownCalHFA218 : public CChartCalObj
{
public:
    void LoadCurveFile(const QString &dataPath) override;
    double EvalCurve(int curve, double t) override;
    double GetCurvePercentile(int curve) override;
};

// Length-for-age, 1 to 36 months: five curves, 5th to 95th percentile.
class CDownCalLFA13 : public CChartCalObj
{
public:
    void LoadCurveFile(const QString &dataPath) override;
    double EvalCurve(int curve, double t) override;
    double GetCurvePercentile(int curve) override;
};

// Weight-for-age, 2 to 18 years; the girls' curves take a second fit after 8.4 years.
class CDownCalWFA218 : public CChartCalObjSecondFit
{
public:
    static constexpr double kSecondFitFrom = 0.4;

    void LoadCurveFile(const QString &dataPath) override;
    double EvalCurve(int curve, double t) override;
    double GetCurvePercentile(int curve) override;
    bool IsCurveDefined(int curve, double t) override;

protected:
    bool UsesSecondFit() override { return !IsBoy(); }
    double W(int curve, double t) const;
};

// Weight-for-age, 1 to 36 months: five curves, 5th to 95th percentile.
class CDownCalWFA13 : public CChartCalObj
{
public:
    void LoadCurveFile(const QString &dataPath) override;
    double GetCurvePercentile(int curve) override;
};
