// The curve calculators of the achondroplasia reference: BMI, height, head circumference and
// weight for age. Their coefficient files lie in the "achon" folder beside the standard tables;
// without those files every query gives no result.
#pragma once

#include "ChartCalObj.h"

// BMI-for-age, birth to 16 years: 5th, 50th and 95th percentile curves.
class CAChCalBMI016 : public CChartCalObj
{
public:
    void LoadCurveFile(const QString &dataPath) override;
    double EvalCurve(int curve, double t) override;
    double GetCurvePercentile(int curve) override;
};

// Height-for-age, birth to 18 years: a first fit for the early years joined to a second fit
// over 2 to 18 years; curves 0 to 2 are the -2 SD, median and +2 SD curves.
class CAChCalH018 : public CChartCalObjSecondFit
{
public:
    void LoadCurveFile(const QString &dataPath) override;
    double EvalCurve(int curve, double t) override;
    double GetCurvePercentile(int curve) override;
    bool IsCurveDefined(int curve, double t) override;
    int GetCurveCount() override;
    int GetMedianCurve() override { return 1; }
};

// Head circumference-for-age, birth to 18 years on a three-piece age axis; curves 3 to 5 are
// the -2 SD, median and +2 SD curves.
class CAChCalHC018 : public CChartCalObj
{
public:
    void LoadCurveFile(const QString &dataPath) override;
    double EvalCurve(int curve, double t) override;
    double GetCurvePercentile(int curve) override;
    int GetCurveCount() override;
    int GetMedianCurve() override { return 4; }
    int GetFirstCurve() override { return 3; }

    // The normalised age 0 .. 1 mapped onto the polynomials' axis.
    static double MapAge(double t);
};

// Weight-for-age, birth to 16 years: the first 3 years on the main fit, 2 to 16 years on a
// second fit, blended between 2 and 3 years.
class CAChCalWFA016 : public CChartCalObjSecondFit
{
public:
    void LoadCurveFile(const QString &dataPath) override;
    double EvalCurve(int curve, double t) override;
    double GetCurvePercentile(int curve) override;
    bool IsCurveDefined(int curve, double t) override;

protected:
    double T(int curve, double t) const;
    bool Blends(int curve) const;
};
