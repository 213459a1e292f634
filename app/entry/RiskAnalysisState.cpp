/*
 * Turns a ticked list of risk factors and a ten-year score into a factor count and a category. The
 * caller sets the score and mask, Open loads them into the exchanged fields, and Calculate reads
 * the edited fields back, so the two must run in that order.
 */
#include "entry/RiskAnalysisState.h"

const QStringList &CRiskAnalysisState::RowTexts()
{
    static const QStringList texts = {
        QStringLiteral("Cigarette smoking"),
        QStringLiteral("High Blood Pressure (140/90 mmHg or higher or on blood pressure medication)"),
        QStringLiteral("Low HDL cholesterol (less than 40 mg/dL)"),
        QStringLiteral("HDL cholesterol is 60 mg/dL or higher*"),
        QStringLiteral("Family history of early heart disease (heart disease in father or brother before age 55; "
                       "heart disease in mother or sister before age 65)"),
        QStringLiteral("Age (men 45 years or older; women 55 years or older)"),
        QStringLiteral("Heart disease, diabetes"),
    };
    return texts;
}

void CRiskAnalysisState::Open()
{
    m_scoreText = QString::number(m_riskScore);
    // Every row is rewritten, so ticks from an earlier opening are lost. A mask of 9 ticks rows 0
    // and 3.
    for (int row = 0; row < kRowCount; ++row)
        m_checked[row] = RowBit(row) != 0 && (m_factorMask & RowBit(row)) != 0;
    m_countText.clear();
    m_categoryText.clear();
}

int CRiskAnalysisState::CountFactors(const std::array<bool, kRowCount> &checked)
{
    int count = 0;
    // The loop stops before the heart disease row, which acts through Category instead. Rows 0, 1
    // and 3 give 1 + 1 - 1 = 1; row 3 alone gives -1.
    for (int row = 0; row < kHeartDiseaseRow; ++row) {
        if (checked[row])
            count += row == kHighHDLRow ? -1 : 1;
    }
    return count;
}

QString CRiskAnalysisState::Category(const std::array<bool, kRowCount> &checked, int riskScore, int count)
{
    if (checked[kHeartDiseaseRow] || riskScore > 20)
        return QStringLiteral("I. Highest Risk");
    if (count < 2)
        return QStringLiteral("IV. Low-to-Moderate Risk");
    if (riskScore < 10)
        return QStringLiteral("III. Moderate Risk");
    return QStringLiteral("II. Next Highest Risk");
}

void CRiskAnalysisState::Calculate()
{
    const QString score = m_scoreText.trimmed();
    if (!score.isEmpty()) {
        bool ok = false;
        const int value = score.toInt(&ok);
        // Text that is no whole number leaves the earlier score in force.
        if (ok)
            m_riskScore = value;
    }
    const int count = CountFactors(m_checked);
    m_countText = QString::number(count);
    m_categoryText = Category(m_checked, m_riskScore, count);
}
