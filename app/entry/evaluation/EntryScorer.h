#pragma once
// The one scorer of a measurement entry: its growth z-scores in a growth standard, the
// blood-pressure and waist percentiles, the ten-year heart-attack risk, the nutrition texts
// and the percentiles the record filter compares. The save, the record items, the filter
// and the export score through it, so an entry has the same numbers on every road. It puts
// the calculator into the standard it scores in and back into the one it found.

#include "entry/evaluation/Resultdata.h"

#include <QString>

#include <cstdint>

class CScoreCalculator;

// What an entry is scored from. A measure of 0 or less was not taken.
struct _TAGEntryMeasures
{
    double months = 0;             // age
    int gender = 1;                // 1 male; anything else is scored as female
    int raceCode = 0;              // RaceCode of the person's race, for the waist
    double weight = -1;            // kg
    double height = -1;            // cm, length or height
    double headCircumference = -1; // cm
    double waist = -1;             // cm
    int systolic = 0;              // mmHg
    int diastolic = 0;             // mmHg
    double totalCholesterol = -1;  // mg/dL; below 0 not given (the risk takes 159)
    double hdl = -1;               // mg/dL; below 0 not given (the risk takes 60)
    int smoker = 3;                // 1 smokes; 0 no, 3 not answered
    int treated = 3;               // 1 treated for high blood pressure; 0 no, 3 not answered
};

// The percentiles of the record filter; -1 where there is none.
struct _TAGEntryPercentiles
{
    double heightForAge = -1;
    double weightForAge = -1;
    double headForAge = -1;
    double bmi = -1; // the value itself, when weight and height were taken
    double bmiForAge = -1;
    double waist = -1; // unrounded
};

// The nutrition-status evaluator's texts for one entry.
struct _TAGNutritionTexts
{
    QString status;
    QString indicator;
    QString cutoff;
    QString summary;
};

class CEntryScorer
{
public:
    // The growth standard whose rules the entry pane's save scores by, whatever is selected.
    static constexpr int kCDC = 1;

    explicit CEntryScorer(CScoreCalculator &calculator) : m_calculator(calculator) {}

    // Every score of the entry in `standard`, on top of `flags` (the blood section's answer
    // bits, or 0).
    _TAGResultdata Score(const _TAGEntryMeasures &measures, int standard, std::uint32_t flags = 0);

    // The parts of Score, for the entry pane's sections, which check their own fields first.
    // Every query of a part reaches the calculator in `standard`.
    // Growth z-scores (by the CDC rules BMI-for-age only from 24 months) and the waist
    // percentile; returns the BMI that was scored, or -1.
    double ScoreGrowth(const _TAGEntryMeasures &measures, int standard, _TAGResultdata &results);
    // Systolic and diastolic percentiles, whatever the standard from the WHO references up
    // to 2 years and the CDC's above, when the height is known.
    void ScorePressures(const _TAGEntryMeasures &measures, int standard, _TAGResultdata &results);
    // The ten-year risk from 20 years.
    static void ScoreHeartRisk(const _TAGEntryMeasures &measures, _TAGResultdata &results);

    // The filter's percentiles in `standard`; the waist only when asked for.
    _TAGEntryPercentiles Percentiles(const _TAGEntryMeasures &measures, int standard, bool withWaist);
    // Which of them PercentilesOf computes (the BMI itself always); the others stay -1.
    enum Wanted : unsigned {
        kHeightForAge = 1,
        kWeightForAge = 2,
        kHeadForAge = 4,
        kBmiForAge = 8,
        kWaist = 16,
        kForAge = kHeightForAge | kWeightForAge | kHeadForAge | kBmiForAge,
    };
    _TAGEntryPercentiles PercentilesOf(const _TAGEntryMeasures &measures, int standard, unsigned wanted);

    // The nutrition status by the rules of `standard`, from the entry's scores; a z-score
    // they lack is asked of the calculator in that standard.
    _TAGNutritionTexts Nutrition(const _TAGEntryMeasures &measures, double ageDays, const _TAGResultdata &results,
                                 int standard);

private:
    CScoreCalculator &m_calculator;
};

// A waist percentile as a whole number: the fraction rounds up only above one half.
int RoundWaistPercentile(double percentile);
