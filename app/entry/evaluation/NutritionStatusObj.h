#pragma once
// Classifies the nutritional status of one measurement by the rules of a growth standard
// and an age band ("Underweight", "Wasting", "Stunted", "Obese (Class 1)" ...), giving the
// status, indicator and cut-off texts, a one-line summary, an overweight flag and, on
// request, explanatory HTML paragraphs for the report.
//
// Set up, evaluated once and read: the caller assigns the inputs directly, calls
// Evaluate() and reads the texts. Use a fresh object per evaluation; Evaluate() empties
// only the status. Z-scores whose bit in m_validMask is clear are asked of the calculator
// (in whatever chart type it has) when the measures allow; the computed ones stay here
// with their bits set.

#include "entry/evaluation/ZScoreSource.h"

#include <QString>
#include <cstdint>
#include <memory>

class CGeneralCalculateObj;

class CNutritionStatusObj
{
public:
    // Validity bits of the z-scores; the same bits as the results record's flags.
    enum : std::uint32_t { WFA = 0x1, HFA = 0x2, BMI = 0x4, HC = 0x8, WFH = 0x10 };

    // Asks the program's calculator facade (in its current chart type).
    explicit CNutritionStatusObj(CGeneralCalculateObj &calculator);
    // Asks any z-score source (tests, or a caller that adapts another calculator).
    explicit CNutritionStatusObj(CZScoreSource &calculator) : m_calculator(&calculator) {}
    ~CNutritionStatusObj();
    CNutritionStatusObj(const CNutritionStatusObj &) = delete;
    CNutritionStatusObj &operator=(const CNutritionStatusObj &) = delete;

    // Clears the status and classifies: standards 1, 4 and 5 by the CDC rules, 2 by the
    // WHO rules, every other value by the WHO-for-Canada rules.
    void Evaluate();

    QString GetStatus() const { return m_status; }
    QString GetIndicator() const { return m_indicator; }
    QString GetCutoff() const { return m_cutoff; }
    QString GetHtml() const { return m_html; }
    // "Status: ...; Indicator: ...; Cutoff point: ..."
    QString GetSummary() const;

    // Inputs (missing measures are 0 or less).
    double m_age = 0;                 // days
    double m_weight = -1;             // kg
    double m_height = -1;             // cm, length or height
    double m_headCircumference = -1;  // cm
    double m_bmiZ = -1;
    double m_wfaZ = -1;
    double m_hfaZ = -1;
    double m_hcZ = -1;
    double m_wfhZ = -1;
    std::uint32_t m_validMask = 0;    // WFA | HFA | BMI | HC | WFH; other bits ignored
    // Results: class names, indicator and cut-off items, separated by "|".
    QString m_status = QStringLiteral("Normal");
    QString m_indicator;
    QString m_cutoff;
    int m_sex = 1;                    // handed to the calculator unchanged (1 male)
    int m_standard = 1;               // growth standard 1-5
    int m_htmlFlag = 0;               // non-zero: build m_html while evaluating
    QString m_html;
    int m_overweight = 0;             // set to 1 on finding overweight; never cleared here

private:
    enum RuleSet { CDC = 1, WHO = 2, WHOCanada = 3 };
    enum AgeGroup { TwoToFive, FiveToNineteen };

    void EvaluateCDC();
    void EvaluateWHO();
    void EvaluateWHOCanada();

    void ClassifyAdultBMI();
    void ClassifyBMIForAge(RuleSet rules, AgeGroup group);
    void ClassifyWeightForHeight(RuleSet rules);
    void ClassifyHeightForAge(RuleSet rules);
    void ClassifyWeightForAge(RuleSet rules);
    void ClassifyHeadCircumference();
    void Finish();

    // The percentile of the z-score under `bit`, computing the z when it is missing and
    // the measures allow; false when there is none.
    bool GetPercentile(std::uint32_t bit, double &percentile);
    void AddClass(const char *status, const char *cutoff);
    // A finding of a message-paragraph classifier: its indicator and, in HTML, its paragraph;
    // nothing without a message.
    void AddFinding(const char *indicator, const char *message, double percentile);

    std::unique_ptr<CZScoreSource> m_facadeSource;   // set by the facade constructor
    CZScoreSource *m_calculator;
};
