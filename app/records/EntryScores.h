#pragma once
// A stored entry as the entry scorer sees it, and its scores into the entry item: the
// growth z-scores, the blood-pressure and waist percentiles and the ten-year heart-attack
// risk, from the calculator facade handed in (the application object's one facade).

#include "entry/evaluation/EntryScorer.h"

#include <QString>

class CGeneralCalculateObj;
class CEntryItemData;

// The entry's measures with the person's gender and race; stored lab values in mmol/L
// become mg/dL, and a stored 0 or less counts as not given.
_TAGEntryMeasures EntryMeasures(const CEntryItemData &entry, int gender, const QString &race);
// The same with the race already read as its RaceCode (once per person, not per entry).
_TAGEntryMeasures EntryMeasures(const CEntryItemData &entry, int gender, int raceCode);

// The entry's scores and nutrition texts in `standard` through `scorer` (one scorer serves
// every entry of a load), both from the one set of measures.
void ScoreEntryItem(CEntryScorer &scorer, CEntryItemData &entry, int gender, int raceCode, int standard);

// The entry's scores in `standard` (the facade's chart type is restored afterwards).
void ComputeEntryScores(CGeneralCalculateObj &calculator, CEntryItemData *entry, int gender, const QString &race,
                        int standard);
