/*
 * Converts lab texts between mg/dL and mmol/L, and turns the typed section into checked numbers
 * for scoring. A bit mask records the unit of each lab value, and the same bit picks its text and
 * its factor, so the methods taking a bit expect exactly one. ValidateAndCompute stops at the
 * first refused field with a message, and scoring starts once all six have passed.
 */
#include "entry/Input10YearsWndState.h"

#include "entry/InputWndCommon.h"
#include "entry/evaluation/EntryScorer.h"
#include "shell/MessageSink.h"

// The default covers both total cholesterol and HDL, which share one factor.
double CInput10YearsWndState::Factor(int bit)
{
    switch (bit) {
    case TG: return kTriglycerides;
    case GLUCOSE: return kGlucose;
    default: return kCholesterol;
    }
}

QString &CInput10YearsWndState::TextOf(int bit)
{
    switch (bit) {
    case TG: return m_triglyceridesText;
    case TCHL: return m_cholesterolText;
    case HDL: return m_hdlText;
    default: return m_glucoseText;
    }
}

void CInput10YearsWndState::SetValueUnit(int bit, bool mmol)
{
    const bool was = IsMmol(bit);
    if (mmol)
        m_labUnitMask |= bit;
    else
        m_labUnitMask &= ~bit;
    // The mask is already updated, but the number is converted just on a real change, since
    // choosing the same unit twice would otherwise divide or multiply again. HDL of 50 mg/dL
    // becomes 50 / 38.7, about 1.29 mmol/L.
    if (was == mmol)
        return;
    QString &text = TextOf(bit);
    double v = 0;
    if (text.isEmpty() || !InputText::ReadNumber(text, v))
        return;
    text = InputText::Fixed(mmol ? v / Factor(bit) : v * Factor(bit), 2);
}

// Empties the texts alone; the units, the two answers and the values of the last calculation stay.
void CInput10YearsWndState::ClearValues()
{
    for (QString *t : {&m_systolicText, &m_diastolicText, &m_glucoseText, &m_hdlText, &m_triglyceridesText,
                       &m_cholesterolText})
        t->clear();
}

// Leaves mgdl untouched on failure, and applies no range check.
bool CInput10YearsWndState::ValueInMgdl(const QString &text, int bit, double &mgdl) const
{
    double v = 0;
    if (!InputText::ReadNumber(text, v))
        return false;
    mgdl = IsMmol(bit) ? v * Factor(bit) : v;
    return true;
}

namespace {

// A pressure text: empty gives 0; a whole number in 20..250 is taken; anything else shows
// `message` and fails with the value 0.
bool ReadPressure(const QString &text, const char *message, CMessageSink &sink, int &value)
{
    value = 0;
    if (text.trimmed().isEmpty())
        return true;
    int v = 0;
    if (InputText::ReadWholeNumber(text, v) && v >= 20 && v <= 250) {
        value = v;
        return true;
    }
    sink.MessageBox(QString::fromLatin1(message), MB_OK);
    return false;
}

} // namespace

int CInput10YearsWndState::ValidateAndCompute(CInputCalculator &calculator, CMessageSink &sink, double months,
                                              double weightKg, double heightCm, double waistCm, int gender,
                                              _TAGResultdata &results)
{
    Q_UNUSED(weightKg);
    Q_UNUSED(waistCm);
    _TAGEntryMeasures measures;
    measures.months = months;
    measures.gender = gender;
    measures.height = heightCm;
    measures.smoker = m_smoker;
    measures.treated = m_treatment;

    // Each check stores its value as it goes, so after a refusal the fields before it hold new
    // values and those after it still hold the previous call's.
    if (!ReadPressure(m_systolicText, "Systolic BP is out of range (20 - 250 mmHg).", sink, m_systolic))
        return 0;
    if (!ReadPressure(m_diastolicText, "Diastolic BP is out of range (20 - 250 mmHg).", sink, m_diastolic))
        return 0;
    measures.systolic = m_systolic;
    measures.diastolic = m_diastolic;

    // One lab value: empty gives -1 (and the risk default); else a number whose mg/dL
    // value lies in 0..high; otherwise the message with the mg/dL value (or the text when
    // it is no number at all) and failure.
    auto readLab = [&](const QString &text, int bit, double high, const char *name, double &stored, double *mgdlOut) {
        stored = -1;
        if (text.trimmed().isEmpty())
            return true;
        double v = 0;
        if (!InputText::ReadNumber(text, v)) {
            sink.MessageBox(QStringLiteral("Invalid %1 value").arg(QString::fromLatin1(name)), MB_OK);
            return false;
        }
        // The limits are in mg/dL whatever unit was typed: cholesterol of 5.2 mmol/L is 201.24 and
        // passes, while 8 mmol/L is 309.6 and is refused.
        const double mgdl = IsMmol(bit) ? v * Factor(bit) : v;
        if (mgdl < 0 || mgdl > high) {
            sink.MessageBox(QStringLiteral("You enter %1 = %2 mg/dL, but it should be in the range of 0 - %3 mg/dL")
                                .arg(QString::fromLatin1(name), InputText::Fixed(mgdl, 2), QString::number(high)),
                            MB_OK);
            return false;
        }
        // The member keeps the number in the unit typed, while the scorer's measures receive
        // mg/dL.
        stored = v;
        if (mgdlOut)
            *mgdlOut = mgdl;
        return true;
    };
    if (!readLab(m_hdlText, HDL, 300, "HDL cholesterol", m_hdl, &measures.hdl))
        return 0;
    if (!readLab(m_cholesterolText, TCHL, 300, "Total cholesterol", m_totalCholesterol, &measures.totalCholesterol))
        return 0;
    // Triglycerides and glucose are checked and stored but not handed to the scorer, hence the
    // null output.
    if (!readLab(m_triglyceridesText, TG, 1000, "Fasting triglycerides", m_triglycerides, nullptr))
        return 0;
    if (!readLab(m_glucoseText, GLUCOSE, 300, "Fasting glucose", m_glucose, nullptr))
        return 0;

    // Scored like the growth section, by the CDC's rules.
    CEntryScorer(calculator).ScorePressures(measures, CEntryScorer::kCDC, results);
    CEntryScorer::ScoreHeartRisk(measures, results);
    return 1;
}
