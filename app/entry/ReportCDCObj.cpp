/*
 * Adds percentile rows to the plain measurement rows of CReportObj and supplies the CDC notes. The
 * row functions take the base class text first and append a percentile when that text is not empty
 * and ZScore() finds a valid score. ZScore() is virtual, so a derived writer can take its scores
 * from elsewhere and keep the rows.
 */
#include "entry/ReportCDCObj.h"

bool CReportCDCObj::ZScore(std::uint32_t bit, double &z)
{
    // The flag bit says whether the matching field holds a score, so it is tested before the field
    // is read.
    if (!m_results || !(m_results->flags & bit))
        return false;
    switch (bit) {
    case RESULT_WFA_Z: z = m_results->wfaZ; return true;
    case RESULT_HFA_Z: z = m_results->hfaZ; return true;
    case RESULT_BMI_Z: z = m_results->bmiZ; return true;
    case RESULT_HC_Z: z = m_results->hcZ; return true;
    case RESULT_WFH_Z: z = m_results->wfhZ; return true;
    default: return false;
    }
}

QString CReportCDCObj::GetWeightLine()
{
    QString line = CReportObj::GetWeightLine();
    double z = 0;
    if (!line.isEmpty() && ZScore(RESULT_WFA_Z, z))
        line += PercentileRow("Weight-for-age percentile", z);
    return line;
}

QString CReportCDCObj::GetLengthHeightLine()
{
    QString line = CReportObj::GetLengthHeightLine();
    double z = 0;
    // Uses the same limit of 24 months as the base row, so both rows say either length or height.
    if (!line.isEmpty() && ZScore(RESULT_HFA_Z, z))
        line += PercentileRow(m_months <= 24 ? "Length-for-age percentile" : "Height-for-age percentile", z);
    return line;
}

QString CReportCDCObj::GetBMILine()
{
    QString line = CReportObj::GetBMILine();
    double z = 0;
    if (!line.isEmpty() && ZScore(RESULT_BMI_Z, z))
        line += PercentileRow("BMI-for-age percentile", z);
    return line;
}

QString CReportCDCObj::GetWeightForHeightLine()
{
    double z = 0;
    // The base class has no row for this, so both measurements are checked here.
    if (m_height >= 1 && m_weight >= 1 && ZScore(RESULT_WFH_Z, z))
        return PercentileRow("Weight-for-height percentile", z, false);
    return QString();
}

QString CReportCDCObj::GetHeadCircumferenceLine()
{
    QString line = CReportObj::GetHeadCircumferenceLine();
    double z = 0;
    if (!line.isEmpty() && ZScore(RESULT_HC_Z, z))
        line += PercentileRow("HC Percentile", z);
    return line;
}

QString CReportCDCObj::GetNotes()
{
    QString notes = NotesHead();
    // Has to run before GetHtml() and MetabolicTail(), which both read what the evaluation left in
    // m_nutrition.
    PrepareNutritionStatus();
    notes += QStringLiteral("The Estimates of Undernutrition and Overnutrition using <b>CDC standards</b>: ");
    notes += m_nutrition.GetHtml();
    notes += MetabolicTail();
    return notes;
}
