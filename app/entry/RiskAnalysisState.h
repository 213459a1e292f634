#pragma once
// The data and rules of the heart-attack risk analyser: the seven major risk factors of the
// ATP III guideline as a check list, the ten-year risk score, and on Calculate the count of
// checked factors and the risk category I to IV.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class CRiskAnalysisState
{
public:
    static constexpr int kRowCount = 7;
    static constexpr int kHighHDLRow = 3;     // subtracts 1 from the count
    static constexpr int kHeartDiseaseRow = 6; // highest risk whatever the count

    // The row texts, in list order.
    static const QStringList &RowTexts();
    // The mask bit that pre-checks a row (0 for the last row, never pre-checked).
    static std::uint32_t RowBit(int row) { return row >= 0 && row < kHeartDiseaseRow ? (1u << row) : 0u; }

    // Opening: the score text from the risk score, rows 0-5 checked by the factor mask;
    // count and category empty.
    void Open();
    // Calculate: a non-empty score text becomes the risk score, then count and category.
    void Calculate();

    static int CountFactors(const std::array<bool, kRowCount> &checked);
    static QString Category(const std::array<bool, kRowCount> &checked, int riskScore, int count);

    // Set by the caller before opening.
    int m_riskScore = 0;
    std::uint32_t m_factorMask = 0;

    // Exchanged with the dialog's controls.
    QString m_scoreText;
    QString m_categoryText;
    QString m_countText;
    std::array<bool, kRowCount> m_checked{};
};
