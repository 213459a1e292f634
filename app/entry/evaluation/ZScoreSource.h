#pragma once
// What the nutrition-status evaluator needs of the calculator facade: the five growth
// z-scores in the facade's current chart type and the normal-table percentile of a z.
// The members have the facade's own names and signatures, so the facade is adapted by
// forwarding (CCalculatorZScoreSource) and tests can supply a fake.

class CZScoreSource
{
public:
    virtual ~CZScoreSource() = default;

    // Each returns 1 with the z-score in `z`, or 0 for no result.
    virtual int GetWeightZcodeForAge(double &z, double weight, double ageMonths, int sex) = 0;
    virtual int GetHeightZcodeForAge(double &z, double height, double ageMonths, int sex) = 0;
    virtual int GetHCZcodeForAge(double &z, double headCircumference, double ageMonths, int sex) = 0;
    virtual int GetBMIZcodeForAge(double &z, double bmi, double ageMonths, int sex) = 0;
    virtual int GetWeightZcodeForHeight(double &z, double weight, double length, double ageMonths, int sex) = 0;
    // Percentile 0 to 100 of z.
    virtual double GetPercentileFromZ(double z) = 0;
};

// Forwards to any calculator with those members (the facade CGeneralCalculateObj); holds a
// reference, so it is cheap to make on the stack around one evaluation. `Base` lets a wider
// calculator interface (CScoreCalculator and those built on it) reuse these forwards.
template <class Calculator, class Base = CZScoreSource>
class CCalculatorZScoreSource : public Base
{
public:
    explicit CCalculatorZScoreSource(Calculator &calculator) : m_calculator(calculator) {}

    int GetWeightZcodeForAge(double &z, double weight, double ageMonths, int sex) override
    {
        return m_calculator.GetWeightZcodeForAge(z, weight, ageMonths, sex);
    }
    int GetHeightZcodeForAge(double &z, double height, double ageMonths, int sex) override
    {
        return m_calculator.GetHeightZcodeForAge(z, height, ageMonths, sex);
    }
    int GetHCZcodeForAge(double &z, double headCircumference, double ageMonths, int sex) override
    {
        return m_calculator.GetHCZcodeForAge(z, headCircumference, ageMonths, sex);
    }
    int GetBMIZcodeForAge(double &z, double bmi, double ageMonths, int sex) override
    {
        return m_calculator.GetBMIZcodeForAge(z, bmi, ageMonths, sex);
    }
    int GetWeightZcodeForHeight(double &z, double weight, double length, double ageMonths, int sex) override
    {
        return m_calculator.GetWeightZcodeForHeight(z, weight, length, ageMonths, sex);
    }
    double GetPercentileFromZ(double z) override { return m_calculator.GetPercentileFromZ(z); }

protected:
    Calculator &m_calculator;
};
