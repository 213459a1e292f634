/*
 * Keeps growth measurements as typed text, converts them when the units change, and checks them in
 * cm, kg and mm before scoring. Unit code 1 means inch or pound, and each other code counts as
 * metric. ValidateAndCompute reads the texts by the current units, so SetUnits has to see the
 * typed texts before it changes a unit. A refused field gives a message and ends the calculation
 * before anything is scored.
 */
#include "entry/InputCDCState.h"

#include "entry/InputWndCommon.h"
#include "entry/evaluation/EntryScorer.h"
#include "shell/MessageSink.h"

namespace {

void ConvertText(QString &text, double factor, bool multiply)
{
    double v = 0;
    if (text.isEmpty() || !InputText::ReadNumber(text, v))
        return; // a text that is not a number is left for the check to refuse
    // Dividing goes from metric to inch or pound, multiplying goes back: 150 lb times 0.453592 is
    // about 68.039 kg.
    text = InputText::Fixed(multiply ? v * factor : v / factor, 3);
}

// Reads one optional value: empty gives -1; otherwise it must be a number that, times
// `factor`, lies in [low, high]. False (value -1, message shown) when it does not.
bool ReadChecked(const QString &text, double factor, double low, double high, const char *message,
                 CMessageSink &sink, double &value)
{
    value = -1;
    if (text.trimmed().isEmpty())
        return true;
    double v = 0;
    if (InputText::ReadNumber(text, v)) {
        // The limits apply after conversion: with the pound factor 661 lb is about 299.8 kg and
        // passes a limit of 300, while 662 lb is about 300.3 and is refused.
        v *= factor;
        if (v >= low && v <= high) {
            value = v;
            return true;
        }
    }
    sink.MessageBox(QString::fromLatin1(message), MB_OK);
    return false;
}

} // namespace

void CInputCDCState::SetUnits(int lengthUnit, int weightUnit)
{
    // Converts just when the unit crosses between 1 and not 1, so repeating a call, or going from
    // one metric code to another, leaves the text alone. The old unit is compared before it is
    // overwritten below.
    if (weightUnit == 1 && m_weightUnit != 1)
        ConvertText(m_weight, kPound, false);
    else if (weightUnit != 1 && m_weightUnit == 1)
        ConvertText(m_weight, kPound, true);
    m_weightUnit = weightUnit;

    // Length is handled apart from weight, so either unit can change alone. Head, height and waist
    // convert together because they share the length unit.
    if (lengthUnit == 1 && m_lengthUnit != 1) {
        for (QString *t : {&m_head, &m_height, &m_waist})
            ConvertText(*t, kInch, false);
    } else if (lengthUnit != 1 && m_lengthUnit == 1) {
        for (QString *t : {&m_head, &m_height, &m_waist})
            ConvertText(*t, kInch, true);
    }
    m_lengthUnit = lengthUnit;
}

QString CInputCDCState::HeightLabel() const
{
    return m_lengthUnit == 1 ? QStringLiteral("&Height/Length (inch):") : QStringLiteral("&Height/Length (cm):");
}

QString CInputCDCState::WeightLabel() const
{
    return m_weightUnit == 1 ? QStringLiteral("&Weight (lb):") : QStringLiteral("&Weight (kg):");
}

QString CInputCDCState::HeadLabel() const
{
    return m_lengthUnit == 1 ? QStringLiteral("Head circumference (inch):") : QStringLiteral("Head circumference (cm):");
}

QString CInputCDCState::WaistLabel() const
{
    return m_lengthUnit == 1 ? QStringLiteral("W&aist (inch):") : QStringLiteral("W&aist (cm):");
}

void CInputCDCState::ClearTexts()
{
    for (QString *t : {&m_height, &m_weight, &m_head, &m_waist, &m_arm, &m_subscapular, &m_triceps})
        t->clear();
}

int CInputCDCState::ValidateAndCompute(CInputCalculator &calculator, CMessageSink &sink, double months, int gender,
                                       _TAGResultdata &results, int raceCode)
{
    const double lengthFactor = m_lengthUnit == 1 ? kInch : 1.0;
    // Cleared first, so a refused call does not leave the BMI of an earlier one.
    m_bmi = -1;
    // Each check stores its own member, so a refusal leaves the members after it with the values
    // of the previous call.
    if (!ReadChecked(m_weight, m_weightUnit == 1 ? kPound : 1.0, 1, 300, "Weight is out of range (1 - 300 kg).", sink,
                     m_weightKg))
        return 0;
    if (!ReadChecked(m_height, lengthFactor, 1, 300, "Height/Length is out of range (1 - 300 cm).", sink, m_heightCm))
        return 0;
    if (!ReadChecked(m_head, lengthFactor, 1, 100, "Head circumference is out of range (1 - 100 cm).", sink, m_headCm))
        return 0;
    if (!ReadChecked(m_waist, lengthFactor, 1, 600, "Waist is out of range (1 - 600 cm).", sink, m_waistCm))
        return 0;
    // Not scored, but checked like the other fields so that junk never reaches the records.
    if (!ReadChecked(m_arm, 1.0, 1, 100, "Arm circumference is out of range (1 - 100 cm).", sink, m_armCm))
        return 0;
    if (!ReadChecked(m_subscapular, 1.0, 1, 100, "Subscapular skinfold is out of range (1 - 100 mm).", sink,
                     m_subscapularMm))
        return 0;
    if (!ReadChecked(m_triceps, 1.0, 1, 100, "Triceps skinfold is out of range (1 - 100 mm).", sink, m_tricepsMm))
        return 0;

    // Built from the converted members rather than the texts, so the scorer gets kg and cm
    // whatever units are shown. A blank field arrives as -1.
    _TAGEntryMeasures measures;
    measures.months = months;
    measures.gender = gender;
    measures.raceCode = raceCode;
    measures.weight = m_weightKg;
    measures.height = m_heightCm;
    measures.headCircumference = m_headCm;
    measures.waist = m_waistCm;
    // ScoreGrowth fills the results and also returns the BMI kept here.
    m_bmi = CEntryScorer(calculator).ScoreGrowth(measures, CEntryScorer::kCDC, results);
    return 1;
}
