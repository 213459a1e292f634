#pragma once
// State and checks of the growth-data section: the seven typed texts, the pane's length
// and weight units, and the values in cm and kg that a calculation leaves behind.

#include "entry/evaluation/Resultdata.h"

#include <QString>

class CInputCalculator;
class CMessageSink;

class CInputCDCState
{
public:
    static constexpr double kPound = 0.453592; // kg
    static constexpr double kInch = 2.54;      // cm

    // Converts the typed weight, height, head circumference and waist when a unit changes
    // (1 = inch / pound, anything else = cm / kg). Arm circumference and skinfolds stay.
    void SetUnits(int lengthUnit, int weightUnit);
    int GetLengthUnit() const { return m_lengthUnit; }
    int GetWeightUnit() const { return m_weightUnit; }
    // The label texts of the four unit-bound fields for the current units.
    QString HeightLabel() const;
    QString WeightLabel() const;
    QString HeadLabel() const;
    QString WaistLabel() const;

    // Empties the seven texts.
    void ClearTexts();

    // Reads, converts and range-checks the texts, then has the entry scorer score them by the
    // CDC references (the facade's growth standard is put back on return). 1, or 0 after a
    // message, with nothing scored.
    int ValidateAndCompute(CInputCalculator &calculator, CMessageSink &sink, double months, int gender,
                           _TAGResultdata &results, int raceCode);

    // Typed texts, in the units shown.
    QString m_height, m_weight, m_head, m_waist;
    QString m_arm, m_subscapular, m_triceps; // cm, mm, mm, never converted

    // Values of the last ValidateAndCompute; -1 when not given.
    double m_weightKg = -1;
    double m_heightCm = -1;
    double m_bmi = -1;
    double m_headCm = -1;
    double m_waistCm = -1;
    double m_armCm = -1;
    double m_subscapularMm = -1;
    double m_tricepsMm = -1;

private:
    int m_lengthUnit = 1;
    int m_weightUnit = 1;
};
