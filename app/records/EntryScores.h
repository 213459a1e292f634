#pragma once
// What is computed for a measurement entry from its stored values: the growth z-scores,
// the blood-pressure and waist percentiles and the ten-year heart-attack risk. Every score
// comes from the calculator facade handed in (the application object's one facade).

#include <QString>

class CGeneralCalculateObj;
class CEntryItemData;

// The scores of the facade's current chart type (the selected standard).
void ComputeEntryScores(CGeneralCalculateObj &calculator, CEntryItemData *entry, int gender, const QString &race);
// The CDC scores whatever the chart type; the facade's chart type is restored afterwards.
void ComputeEntryScoresCDC(CGeneralCalculateObj &calculator, CEntryItemData *entry, int gender, const QString &race);
// ComputeEntryScoresCDC for standard 1, else ComputeEntryScores.
void ComputeEntryScoresForStandard(CGeneralCalculateObj &calculator, CEntryItemData *entry, int gender,
                                   const QString &race, int standard);

// The last two steps of both computations.
void ComputeBloodPressurePercentiles(CGeneralCalculateObj &calculator, CEntryItemData *entry, int gender);
void ComputeWaistAndRisk(CGeneralCalculateObj &calculator, CEntryItemData *entry, int gender, const QString &race);

// A waist percentile as a whole number: the fraction rounds up only above one half.
int RoundWaistPercentile(double percentile);
