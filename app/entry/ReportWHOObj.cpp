/*
 * Ties the percentile rows and the notes to one nutrition result: the overrides run
 * PrepareNutritionStatus before they read m_nutrition or hand over to the base class. The factory
 * stores the standard in the new writer, and GetNotes reads it back to choose its heading.
 */
#include "entry/ReportWHOObj.h"

bool CReportWHOObj::ZScore(std::uint32_t bit, double &z)
{
    PrepareNutritionStatus();
    // On false z is left as it was, so the caller must test the result before using it.
    if (!(m_nutrition.m_validMask & bit))
        return false;
    switch (bit) {
    case RESULT_WFA_Z: z = m_nutrition.m_wfaZ; return true;
    case RESULT_HFA_Z: z = m_nutrition.m_hfaZ; return true;
    case RESULT_BMI_Z: z = m_nutrition.m_bmiZ; return true;
    case RESULT_HC_Z: z = m_nutrition.m_hcZ; return true;
    case RESULT_WFH_Z: z = m_nutrition.m_wfhZ; return true;
    default: return false;
    }
}

QString CReportWHOObj::GetWeightLine()
{
    PrepareNutritionStatus();
    return CReportCDCObj::GetWeightLine();
}

QString CReportWHOObj::GetNotes()
{
    QString notes = NotesHead();
    PrepareNutritionStatus();
    notes += m_standard == 2
                 ? QStringLiteral("The Estimates of Undernutrition and Overnutrition using <b>WHO standards</b>: ")
                 : QStringLiteral("The Estimates of Undernutrition and Overnutrition using <b>WHO standards(CANADA)</b>: ");
    notes += m_nutrition.GetHtml();
    notes += MetabolicTail();
    return notes;
}

CReportObj *NewReportObj(int standard, CZScoreSource &calculator)
{
    CReportObj *report = (standard == 2 || standard == 3) ? static_cast<CReportObj *>(new CReportWHOObj(calculator))
                                                          : new CReportCDCObj(calculator);
    // Stored unchanged: 7 gives a CDC writer whose m_standard is 7. The caller owns the returned
    // object.
    report->m_standard = standard;
    return report;
}
