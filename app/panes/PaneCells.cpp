/*
 * Turns an entry's measures and stored results into the texts of one table row. The column lists
 * and the fill functions work in pairs: cells are addressed by fixed numbers that must match the
 * order of the lists, so moving a column means changing both. Cells 0 and 1, the age and the test
 * date, are not written here.
 */
#include "panes/PaneCells.h"

#include "GeneralCalculateObj.h"
#include "records/EntryItemData.h"
#include "shell/ZovTableListCtrl.h"

namespace PaneCells {

Columns GrowthColumns(bool withBmi)
{
    Columns c{{QStringLiteral("Age (Years)"), 80},   {QStringLiteral("Test date"), 80},
              {QStringLiteral("Weight"), 50},        {QStringLiteral("WT Z-score"), 80},
              {QStringLiteral("WT percentile"), 80}, {QStringLiteral("Height"), 60},
              {QStringLiteral("HT Z-score"), 80},    {QStringLiteral("HT percentile"), 80}};
    if (withBmi)
        c.insert(c.end(), {{QStringLiteral("BMI"), 60},
                           {QStringLiteral("BMI Z-score"), 80},
                           {QStringLiteral("BMI percentile"), 80}});
    return c;
}

Columns HeadColumns()
{
    return {{QStringLiteral("Age (Years)"), 80},      {QStringLiteral("Test date"), 80},
            {QStringLiteral("Waist"), 50},            {QStringLiteral("Waist percentile"), 80},
            {QStringLiteral("Head Cir."), 60},        {QStringLiteral("Head Cir. Z-score"), 80},
            {QStringLiteral("Head Cir. percentile"), 80}};
}

QString ZText(double z)
{
    return QString::number(z, 'f', 2);
}

QString PercentileText(CGeneralCalculateObj *calculator, double z)
{
    if (!calculator)
        return {};
    const double p = calculator->GetPercentileFromZ(z);
    // A negative answer means that there is no percentile; a true 0 still shows as "0.00".
    return p < 0 ? QString() : QString::number(p, 'f', 2);
}

QString MeasureText(double value, const QString &text)
{
    return value > 0 ? text : QString();
}

double Bmi(double weightKg, double heightCm)
{
    if (weightKg <= 0 || heightCm <= 0)
        return -1;
    // Centimetres become metres first: 70 kg at 175 cm gives 70 / (1.75 * 1.75), shown as "22.86".
    const double m = heightCm / 100.0;
    return weightKg / (m * m);
}

namespace {
// Writes the z-score at the given column and its percentile in the next one. When the result is
// absent both cells are left untouched rather than cleared, so the row must start out empty.
void ZCells(CZovTableListCtrl &table, int row, int column, bool present, double z, CGeneralCalculateObj *calculator)
{
    if (!present)
        return;
    table.SetItemText(row, column, ZText(z));
    table.SetItemText(row, column + 1, PercentileText(calculator, z));
}
} // namespace

void FillGrowthCells(CZovTableListCtrl &table, int row, const CEntryItemData &entry, int weightFlag, int lengthFlag,
                     CGeneralCalculateObj *calculator, bool withBmi)
{
    const _TAGResultdata &r = entry.m_results;
    table.SetItemText(row, 2, MeasureText(entry.m_weight, entry.GetWeightText(weightFlag)));
    ZCells(table, row, 3, r.Has(RESULT_WFA_Z), r.wfaZ, calculator);
    table.SetItemText(row, 5, MeasureText(entry.m_height, entry.GetHeightText(lengthFlag)));
    ZCells(table, row, 6, r.Has(RESULT_HFA_Z), r.hfaZ, calculator);
    if (!withBmi)
        return;
    const double bmi = Bmi(entry.m_weight, entry.m_height);
    // Leaves before the z-score pair too, so a stored BMI z-score never appears beside an empty
    // BMI.
    if (bmi < 0)
        return;
    table.SetItemText(row, 8, QString::number(bmi, 'f', 2));
    ZCells(table, row, 9, r.Has(RESULT_BMI_Z), r.bmiZ, calculator);
}

void FillHeadCells(CZovTableListCtrl &table, int row, const CEntryItemData &entry, int lengthFlag,
                   CGeneralCalculateObj *calculator, bool withWaistPercentile)
{
    const _TAGResultdata &r = entry.m_results;
    table.SetItemText(row, 2, MeasureText(entry.m_waist, entry.GetWaistText(lengthFlag)));
    // This percentile is taken ready-made from the results, so unlike the others it needs neither
    // a z-score nor the calculator.
    if (withWaistPercentile && r.Has(RESULT_WAIST) && r.waistPercentile > 0)
        table.SetItemText(row, 3, QString::number(r.waistPercentile));
    table.SetItemText(row, 4, MeasureText(entry.m_headCircumference, entry.GetHeadCircumferenceText(lengthFlag)));
    // Starts at cell 5, which puts the percentile in cell 6, the last of the head columns.
    ZCells(table, row, 5, r.Has(RESULT_HC_Z), r.hcZ, calculator);
}

} // namespace PaneCells
