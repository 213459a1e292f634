#pragma once
// The cells the result tables share: the growth cells (weight, height, BMI with their z-scores
// and percentiles) and the waist and head-circumference cells, written into a row the pane has
// appended. Percentiles come from the z-scores through the program's global calculator; a cell
// whose value is missing stays empty.

#include <QString>

#include <utility>
#include <vector>

class CEntryItemData;
class CGeneralCalculateObj;
class CZovTableListCtrl;

namespace PaneCells {

using Columns = std::vector<std::pair<QString, int>>;
// "Age (Years)" .. "HT percentile" (8 columns) and, with `withBmi`, "BMI" .. "BMI percentile".
Columns GrowthColumns(bool withBmi);
// "Age (Years)", "Test date", "Waist" .. "Head Cir. percentile" (7 columns).
Columns HeadColumns();

// "%.2f" of a z-score.
QString ZText(double z);
// "%.2f" of the z-score's percentile by the calculator; empty without a calculator or without
// a percentile.
QString PercentileText(CGeneralCalculateObj *calculator, double z);
// The entry's text of a measure, empty when the measure is not greater than 0.
QString MeasureText(double value, const QString &text);
// Weight / (height / 100)^2 from kg and cm, or -1 unless both are greater than 0.
double Bmi(double weightKg, double heightCm);

// Cells 2 .. 7 (weight, its z-score and percentile under flag 1, height, its pair under flag
// 2) and, with `withBmi`, cells 8 .. 10 (the BMI when weight and height are both given, its
// pair under flag 4 only with it).
void FillGrowthCells(CZovTableListCtrl &table, int row, const CEntryItemData &entry, int weightFlag, int lengthFlag,
                     CGeneralCalculateObj *calculator, bool withBmi);
// Cells 2 .. 6: waist, its percentile "%d" when `withWaistPercentile`, flag 0x2000 is set and
// it is greater than 0, head circumference, its pair under flag 8.
void FillHeadCells(CZovTableListCtrl &table, int row, const CEntryItemData &entry, int lengthFlag,
                   CGeneralCalculateObj *calculator, bool withWaistPercentile);

} // namespace PaneCells
