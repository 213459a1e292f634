#pragma once
// What the entry scorer needs of a calculator: the growth z-scores in the current chart
// type (from CZScoreSource), the chart type itself, the waist and blood-pressure
// percentiles and the percentiles-for-age the record filter compares. The program's facade
// is adapted by CFacadeScoreForwarder (CFacadeScoreCalculator); the entry pane's calculator
// derives from this, so tests may supply a fake.

#include "entry/evaluation/ZScoreSource.h"

class CScoreCalculator : public CZScoreSource
{
public:
    // The growth standard the z-scores are computed in (1 CDC, 2 WHO, 3 WHO for Canada,
    // 4 Down syndrome, 5 achondroplasia).
    virtual unsigned long GetChartType() const = 0;
    virtual void SetChartType(unsigned long type) = 0;

    // 0 to 100, or -1 for no result.
    virtual double GetWaistPercentile(double waist, double ageMonths, int ethnic, int sex) = 0;
    // Blood-pressure percentiles from the WHO member (`who`) or the CDC member; 0 to 100 or -1.
    virtual double GetSBPPercentile(bool who, double ageYears, double systolic, double height, int sex) = 0;
    virtual double GetDBPPercentile(bool who, double ageYears, double diastolic, double height, int sex) = 0;

    // Percentiles-for-age in the current chart type, 0 to 100 or -1. These bodies take the
    // percentile of the z-score; the facade answers from its own tables.
    virtual double GetWeightPercentileForAge(double weight, double ageMonths, int sex);
    virtual double GetHeightPercentileForAge(double height, double ageMonths, int sex);
    virtual double GetHCPercentileForAge(double headCircumference, double ageMonths, int sex);
    virtual double GetBMIPercentileForAge(double bmi, double ageMonths, int sex);
};

// Forwards every member to the facade (CGeneralCalculateObj); blood pressure goes to the
// facade's WHO or CDC member. A template so that headers needing it for a wider interface
// (`Base`, derived from CScoreCalculator) need not include the facade's header.
template <class Facade, class Base = CScoreCalculator>
class CFacadeScoreForwarder : public CCalculatorZScoreSource<Facade, Base>
{
public:
    using CCalculatorZScoreSource<Facade, Base>::CCalculatorZScoreSource;

    unsigned long GetChartType() const override { return this->m_calculator.GetChartType(); }
    void SetChartType(unsigned long type) override { this->m_calculator.SetChartType(type); }
    double GetWaistPercentile(double waist, double ageMonths, int ethnic, int sex) override
    {
        return this->m_calculator.GetWaistPercentile(waist, ageMonths, ethnic, sex);
    }
    double GetSBPPercentile(bool who, double ageYears, double systolic, double height, int sex) override
    {
        return who ? this->m_calculator.GetWHOCalObj()->GetSBPPercentile(ageYears, systolic, height, sex)
                   : this->m_calculator.GetCDCCalObj()->GetSBPPercentile(ageYears, systolic, height, sex);
    }
    double GetDBPPercentile(bool who, double ageYears, double diastolic, double height, int sex) override
    {
        return who ? this->m_calculator.GetWHOCalObj()->GetDBPPercentile(ageYears, diastolic, height, sex)
                   : this->m_calculator.GetCDCCalObj()->GetDBPPercentile(ageYears, diastolic, height, sex);
    }
    double GetWeightPercentileForAge(double weight, double ageMonths, int sex) override
    {
        return this->m_calculator.GetWeightPercentileForAge(weight, ageMonths, sex);
    }
    double GetHeightPercentileForAge(double height, double ageMonths, int sex) override
    {
        return this->m_calculator.GetHeightPercentileForAge(height, ageMonths, sex);
    }
    double GetHCPercentileForAge(double headCircumference, double ageMonths, int sex) override
    {
        return this->m_calculator.GetHCPercentileForAge(headCircumference, ageMonths, sex);
    }
    double GetBMIPercentileForAge(double bmi, double ageMonths, int sex) override
    {
        return this->m_calculator.GetBMIPercentileForAge(bmi, ageMonths, sex);
    }
};
