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

// The entry's scores in `standard` (the facade's chart type is restored afterwards).
void ComputeEntryScores(CGeneralCalculateObj &calculator, CEntryItemData *entry, int gender, const QString &race,
                        int standard);
