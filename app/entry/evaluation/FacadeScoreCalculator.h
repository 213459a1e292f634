#pragma once
// The program's calculator facade (CGeneralCalculateObj) as the entry scorer's calculator:
// every member forwards; blood pressure goes to the facade's WHO or CDC member. Holds a
// reference, so it is cheap to make on the stack around one scoring.

#include "entry/evaluation/ScoreCalculator.h"

class CGeneralCalculateObj;

class CFacadeScoreCalculator : public CScoreCalculator
{
public:
    explicit CFacadeScoreCalculator(CGeneralCalculateObj &facade) : m_facade(facade) {}

    unsigned long GetChartType() const override;
    void SetChartType(unsigned long type) override;
    int GetWeightZcodeForAge(double &z, double weight, double ageMonths, int sex) override;
    int GetHeightZcodeForAge(double &z, double height, double ageMonths, int sex) override;
    int GetHCZcodeForAge(double &z, double headCircumference, double ageMonths, int sex) override;
    int GetBMIZcodeForAge(double &z, double bmi, double ageMonths, int sex) override;
    int GetWeightZcodeForHeight(double &z, double weight, double length, double ageMonths, int sex) override;
    double GetPercentileFromZ(double z) override;
    double GetWaistPercentile(double waist, double ageMonths, int ethnic, int sex) override;
    double GetSBPPercentile(bool who, double ageYears, double systolic, double height, int sex) override;
    double GetDBPPercentile(bool who, double ageYears, double diastolic, double height, int sex) override;
    double GetWeightPercentileForAge(double weight, double ageMonths, int sex) override;
    double GetHeightPercentileForAge(double height, double ageMonths, int sex) override;
    double GetHCPercentileForAge(double headCircumference, double ageMonths, int sex) override;
    double GetBMIPercentileForAge(double bmi, double ageMonths, int sex) override;

private:
    CGeneralCalculateObj &m_facade;
};
