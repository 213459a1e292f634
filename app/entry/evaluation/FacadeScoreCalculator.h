#pragma once
// The program's calculator facade (CGeneralCalculateObj) as the entry scorer's calculator:
// every member forwards. Holds a reference, so it is cheap to make on the stack around one
// scoring.

#include "entry/evaluation/ScoreCalculator.h"

#include "GeneralCalculateObj.h"

using CFacadeScoreCalculator = CFacadeScoreForwarder<CGeneralCalculateObj>;
