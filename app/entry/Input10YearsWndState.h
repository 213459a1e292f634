#pragma once
// State and checks of the blood and lipid section: the six typed texts, the lab units
// (bit set = entered in mmol/L: 1 triglycerides, 2 total cholesterol, 4 HDL, 8 glucose),
// the smoker and treatment answers, and the values a calculation leaves behind.

#include "entry/evaluation/Resultdata.h"

#include <QString>

class CInputCalculator;
class CMessageSink;

class CInput10YearsWndState
{
public:
    enum : int { TG = 1, TCHL = 2, HDL = 4, GLUCOSE = 8 };
    // mmol/L to mg/dL.
    static constexpr double kTriglycerides = 88.6;
    static constexpr double kCholesterol = 38.7;
    static constexpr double kGlucose = 18.0;
    static double Factor(int bit);

    int GetLabUnitMask() const { return m_labUnitMask; }
    // Selects the units without converting the texts (loading a stored entry).
    void SetLabUnitMask(int mask) { m_labUnitMask = mask & 0xF; }
    // One unit list changed: its value's text is converted to the new unit.
    void SetValueUnit(int bit, bool mmol);
    bool IsMmol(int bit) const { return (m_labUnitMask & bit) != 0; }

    int GetSmokerCode() const { return m_smoker; }
    int GetTreatmentCode() const { return m_treatment; }
    void SetSmokerCode(int code) { m_smoker = code; }
    void SetTreatmentCode(int code) { m_treatment = code; }

    void ClearValues();

    // Checks the pressures and lab values, asks for the children's pressure percentiles
    // and scores the adult heart risk. 1, or 0 after a message.
    int ValidateAndCompute(CInputCalculator &calculator, CMessageSink &sink, double months, double weightKg,
                           double heightCm, double waistCm, int gender, _TAGResultdata &results);

    // The text's value in mg/dL; false when empty or not a number.
    bool ValueInMgdl(const QString &text, int bit, double &mgdl) const;
    QString &TextOf(int bit);

    // Typed texts.
    QString m_systolicText, m_diastolicText;
    QString m_triglyceridesText, m_cholesterolText, m_hdlText, m_glucoseText;

    // Values of the last ValidateAndCompute: lab values as entered (-1 not given),
    // pressures in mmHg (0 not given).
    double m_triglycerides = -1;
    double m_totalCholesterol = -1;
    double m_hdl = -1;
    double m_glucose = -1;
    int m_systolic = 0;
    int m_diastolic = 0;

private:
    int m_labUnitMask = 0;
    int m_smoker = 3;
    int m_treatment = 3;
};
