#pragma once
// One `records` row in memory, with everything computed from it: z-scores, blood-pressure
// and waist percentiles, heart-attack risk, nutrition texts and the entry's chart comments.

#include "entry/evaluation/Resultdata.h"
#include "records/ItemData.h"

#include <QDate>
#include <QString>

#include <vector>

class CGeneralCalculateObj;

class CEntryItemData : public CItemData
{
public:
    // An entry keeps at most this many chart comments; further ones are refused.
    static constexpr int MaxChartComments = 7;

    CEntryItemData() : CItemData(KindEntry) {}

    void SetAge(double days) override { m_age = days; }
    double GetAge() const override { return m_age; }
    void SetWeight(double kg) override { m_weight = kg; }
    double GetWeight() const override { return m_weight; }
    void SetHeight(double cm) override { m_height = cm; }
    double GetHeight() const override { return m_height; }

    void SetStatusText(const QString &text) override { m_statusText = text; }
    QString GetStatusText() const override { return m_statusText; }
    void SetIndicatorText(const QString &text) override { m_indicatorText = text; }
    QString GetIndicatorText() const override { return m_indicatorText; }
    void SetCutoffText(const QString &text) override { m_cutoffText = text; }
    QString GetCutoffText() const override { return m_cutoffText; }
    void SetSummaryText(const QString &text) override { m_summaryText = text; }
    QString GetSummaryText() const override { return m_summaryText; }
    void SetExtraText(const QString &text) override { m_extraText = text; }
    QString GetExtraText() const override { return m_extraText; }

    QString GetWeightText(int unitFlag) const override;
    QString GetHeightText(int unitFlag) const override;
    QString GetWaistText(int unitFlag) const override;
    QString GetHeadCircumferenceText(int unitFlag) const override;

    // Stores a copy; refused once MaxChartComments are held.
    void AddChartComment(const _TAGChartComment *comment) override;
    int GetChartCommentCount() const override { return int(m_chartComments.size()); }
    const _TAGChartComment *GetChartCommentAt(int index) const override;
    const _TAGChartComment *FindChartComment(int chartId) const override;
    void ClearChartComments() { m_chartComments.clear(); }

    QString GetNotes() const { return m_notes; }

    // Fills the status, indicator, cut-off and summary texts of `entry` from its measures and
    // z-scores by the rules of `standard`; a z-score it lacks is asked of the calculator.
    static void EvaluateNutritionStatus(CGeneralCalculateObj &calculator, CEntryItemData *entry, int gender,
                                        int standard);

    // "%.2f" of a stored value, divided by `divisor` when the unit flag is 1; empty when the
    // value is negative (not entered).
    static QString ValueText(double value, int unitFlag, double divisor);

    int m_entryId = -1;
    QDate m_testDate = QDate(1899, 12, 30);   // the date value 0
    QDate m_updateDate = QDate(1899, 12, 30);
    double m_age = -1;          // days
    double m_weight = -1;       // kg
    double m_height = -1;       // cm
    int m_systolic = 0;         // mmHg
    int m_diastolic = 0;        // mmHg
    double m_headCircumference = 0; // cm
    double m_triglycerides = 0;
    double m_hdl = 0;
    double m_glucose = 0;
    double m_totalCholesterol = 0;
    double m_waist = 0;         // cm
    double m_armCircumference = 0; // cm
    double m_subscapular = 0;   // mm
    double m_triceps = 0;       // mm
    int m_smoker = 3;           // 1, 0, 3 = not available
    int m_hypertension = 3;     // treated: 1, 0, 3 = not available
    int m_status = 0;
    QString m_notes;
    int m_sectionMask = 0;      // uimask
    int m_labUnitMask = 0;      // unitmask
    QString m_statusText;
    QString m_indicatorText;
    QString m_cutoffText;
    QString m_extraText;
    QString m_summaryText;
    _TAGResultdata m_results;   // all zero until computed

private:
    std::vector<_TAGChartComment> m_chartComments;
};
