#pragma once
// What the entry pane and its sections need of the calculator facade (the entry scorer's
// calculator and the nutrition texts), and the strict readers of typed numbers and dates
// the pane's checks share.
//
// The pane talks to CInputCalculator only; CInputCalculatorAdapter forwards to the
// program's facade (CGeneralCalculateObj) and tests may supply a fake.

#include "entry/evaluation/ScoreCalculator.h"

#include <QDate>
#include <QString>

class CEntryItemData;

class CInputCalculator : public CScoreCalculator
{
public:
    // The nutrition texts of an entry by the rules of `standard`.
    virtual void EvaluateNutritionStatus(CEntryItemData *entry, int gender, int standard) = 0;
    // Percentile 0 to 100 of a z-score. The facade answers from its normal table; this
    // body (the exact normal distribution) serves calculators without one.
    double GetPercentileFromZ(double z) override;
    // The reference table that queries since the last call could not use (its file name) and
    // why; false when every table could be used. Each call starts afresh.
    virtual bool TakeTableError(QString &file, QString &reason)
    {
        Q_UNUSED(file);
        Q_UNUSED(reason);
        return false;
    }
};

// Forwards to the facade. A template so that this folder does not depend on the facade's
// header; instantiate it where the facade is known (the main view, the tests).
template <class Facade, class Entry = CEntryItemData>
class CInputCalculatorAdapter : public CInputCalculator
{
public:
    explicit CInputCalculatorAdapter(Facade &facade) : m_facade(facade) {}

    Facade &GetFacade() { return m_facade; }
    unsigned long GetChartType() const override { return m_facade.GetChartType(); }
    void SetChartType(unsigned long type) override { m_facade.SetChartType(type); }
    int GetWeightZcodeForAge(double &z, double weight, double ageMonths, int sex) override
    {
        return m_facade.GetWeightZcodeForAge(z, weight, ageMonths, sex);
    }
    int GetHeightZcodeForAge(double &z, double height, double ageMonths, int sex) override
    {
        return m_facade.GetHeightZcodeForAge(z, height, ageMonths, sex);
    }
    int GetHCZcodeForAge(double &z, double hc, double ageMonths, int sex) override
    {
        return m_facade.GetHCZcodeForAge(z, hc, ageMonths, sex);
    }
    int GetBMIZcodeForAge(double &z, double bmi, double ageMonths, int sex) override
    {
        return m_facade.GetBMIZcodeForAge(z, bmi, ageMonths, sex);
    }
    int GetWeightZcodeForHeight(double &z, double weight, double length, double ageMonths, int sex) override
    {
        return m_facade.GetWeightZcodeForHeight(z, weight, length, ageMonths, sex);
    }
    double GetWaistPercentile(double waist, double ageMonths, int ethnic, int sex) override
    {
        return m_facade.GetWaistPercentile(waist, ageMonths, ethnic, sex);
    }
    double GetSBPPercentile(bool who, double ageYears, double systolic, double height, int sex) override
    {
        return who ? m_facade.GetWHOCalObj()->GetSBPPercentile(ageYears, systolic, height, sex)
                   : m_facade.GetCDCCalObj()->GetSBPPercentile(ageYears, systolic, height, sex);
    }
    double GetDBPPercentile(bool who, double ageYears, double diastolic, double height, int sex) override
    {
        return who ? m_facade.GetWHOCalObj()->GetDBPPercentile(ageYears, diastolic, height, sex)
                   : m_facade.GetCDCCalObj()->GetDBPPercentile(ageYears, diastolic, height, sex);
    }
    void EvaluateNutritionStatus(CEntryItemData *entry, int gender, int standard) override
    {
        Entry::EvaluateNutritionStatus(m_facade, static_cast<Entry *>(entry), gender, standard);
    }
    double GetWeightPercentileForAge(double weight, double ageMonths, int sex) override
    {
        return m_facade.GetWeightPercentileForAge(weight, ageMonths, sex);
    }
    double GetHeightPercentileForAge(double height, double ageMonths, int sex) override
    {
        return m_facade.GetHeightPercentileForAge(height, ageMonths, sex);
    }
    double GetHCPercentileForAge(double hc, double ageMonths, int sex) override
    {
        return m_facade.GetHCPercentileForAge(hc, ageMonths, sex);
    }
    double GetBMIPercentileForAge(double bmi, double ageMonths, int sex) override
    {
        return m_facade.GetBMIPercentileForAge(bmi, ageMonths, sex);
    }
    double GetPercentileFromZ(double z) override { return m_facade.GetPercentileFromZ(z); }
    bool TakeTableError(QString &file, QString &reason) override
    {
        file = m_facade.GetTableErrorFile();
        reason = m_facade.GetTableErrorString();
        m_facade.ClearTableError();
        return !file.isEmpty();
    }

private:
    Facade &m_facade;
};

namespace InputText {
// The whole text (blanks around it allowed) as a finite decimal number, independent of the
// user's locale; false for anything else ("12abc", "1,5", "", "nan").
bool ReadNumber(const QString &text, double &value);
// The same for a whole number.
bool ReadWholeNumber(const QString &text, int &value);
// A date typed month/day/year ("1/15/2010", "01/15/2010"); an invalid QDate otherwise.
QDate ReadDate(const QString &text);
// "%.2f" / "%.3f" / "%d" without the user's locale.
QString Fixed(double value, int decimals);
// The value as "%.2f" would store it.
double Round2(double value);
} // namespace InputText
