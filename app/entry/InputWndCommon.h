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
class CInputCalculatorAdapter : public CFacadeScoreForwarder<Facade, CInputCalculator>
{
public:
    explicit CInputCalculatorAdapter(Facade &facade) : CFacadeScoreForwarder<Facade, CInputCalculator>(facade) {}

    Facade &GetFacade() { return this->m_calculator; }
    void EvaluateNutritionStatus(CEntryItemData *entry, int gender, int standard) override
    {
        Entry::EvaluateNutritionStatus(this->m_calculator, static_cast<Entry *>(entry), gender, standard);
    }
    bool TakeTableError(QString &file, QString &reason) override
    {
        file = this->m_calculator.GetTableErrorFile();
        reason = this->m_calculator.GetTableErrorString();
        this->m_calculator.ClearTableError();
        return !file.isEmpty();
    }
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
