/*
 * Shows arm circumference and two skinfolds as three charts and as table rows with z-scores and
 * percentiles. ChooseCharts stores the person's gender and renews the tiles that do not fit it.
 * AddEntry relies on that gender for its scores, so a person has to be chosen before the entries
 * are added. The order of the kinds fixes the slots, and the order of the measures fixes the table
 * columns.
 */
#include "panes/WHODataDlgII.h"

#include "GeneralCalculateObj.h"
#include "GrowthChartObj.h"
#include "panes/ChartWrapper.h"
#include "panes/PaneChartKinds.h"
#include "records/EntryItemData.h"
#include "records/PersonItemData.h"
#include "shell/SharedRoutines.h"
#include "shell/ZovTableListCtrl.h"

namespace {
constexpr int kKinds[3] = {kKindWHOArmCir, kKindWHOSubscapular, kKindWHOTriceps};

using ZcodeOf = int (CGeneralCalculateObj::*)(double &z, double value, double ageMonths, int sex);
} // namespace

CGrowthChartObj *CWHODataDlgII::Tile(int slot) const
{
    // Null covers two cases, a slot without a wrapper and a wrapper without a chart, so callers
    // need a single test.
    CChartWrapper *held = GetChart(slot);
    return held ? held->Chart() : nullptr;
}

void CWHODataDlgII::OnInitDialog()
{
    SetColumns({{QStringLiteral("Age (Years)"), 80},
                {QStringLiteral("Test date"), 80},
                {QStringLiteral("Arm Circ."), 60},
                {QStringLiteral("AC Z-score"), 80},
                {QStringLiteral("AC percentile"), 80},
                {QStringLiteral("Subscapular skinfold"), 80},
                {QStringLiteral("SS Z-score"), 80},
                {QStringLiteral("SS percentile"), 80},
                {QStringLiteral("Triceps skinfold"), 80},
                {QStringLiteral("TS Z-score"), 80},
                {QStringLiteral("TS percentile"), 80}});
    SetupTiles(1);
}

void CWHODataDlgII::SetupTiles(int gender)
{
    const QString folder = DataPath();
    for (int slot = 0; slot < 3; ++slot) {
        // A tile of the same gender stays as it is, which spares loading its curves again. An
        // empty slot or a change of gender leads to a new tile.
        if (CGrowthChartObj *tile = Tile(slot); tile && tile->GetGender() == gender)
            continue;
        auto held = std::make_unique<CChartWrapper>(kKinds[slot], CreateWHODrawingObj(kKinds[slot]));
        if (CGrowthChartObj *tile = held->Chart()) {
            // The folder and the gender go in before the load, which takes no arguments and has to
            // find both in the tile.
            tile->SetDataPath(folder);
            tile->SetGender(gender);
            tile->LoadStandarCurveData();
            tile->SetWHOCalculateObj(m_calculator ? m_calculator->GetWHOCalObj() : nullptr);
            tile->SetShowPercentileFlag(m_showPercentiles);
        }
        // The slot takes over the wrapper, and `held` is empty from here on.
        SetChart(slot, std::move(held));
    }
    SetChartCount(3);
}

void CWHODataDlgII::ChooseCharts(CPersonItemData &person, CEntryItemData &)
{
    // Kept because AddEntry receives the entry but not the person.
    m_gender = person.m_gender;
    SetupTiles(person.m_gender);
}

void CWHODataDlgII::AddEntry(const CEntryItemData &entry, int, int)
{
    const float months = float(AgeMonths(entry.m_age));
    for (int slot = 0; slot < m_chartCount; ++slot) {
        CGrowthChartObj *tile = Tile(slot);
        if (!tile)
            continue;
        const long index = tile->AddNewData();
        tile->SetAge(index, months);
        // An entry without a valid test date still becomes a point, only its date is left unset.
        if (IsValidTestDate(entry.m_testDate))
            tile->SetTestDate(index, OleDateFromDate(entry.m_testDate));
        // Each tile keeps the one measure it plots.
        tile->SetHeadCir(index, float(entry.m_headCircumference));
        tile->SetArmCir(index, float(entry.m_armCircumference));
        tile->SetSubscapularSkinfold(index, float(entry.m_subscapular));
        tile->SetTricepsSkinfold(index, float(entry.m_triceps));
    }
    const int row = AppendRow(entry);
    // The gender goes to the calculator as stored: 1 is male, every other code female.
    const struct
    {
        double value;
        ZcodeOf zcode;
    } measures[3] = {{entry.m_armCircumference, &CGeneralCalculateObj::GetACZcodeForAge},
                     {entry.m_subscapular, &CGeneralCalculateObj::GetSSZcodeForAge},
                     {entry.m_triceps, &CGeneralCalculateObj::GetTSZcodeForAge}};
    for (int m = 0; m < 3; ++m) {
        const double value = measures[m].value;
        // A measure of zero or less counts as not taken: its three cells stay blank, though the
        // row and the points exist already.
        if (value <= 0)
            continue;
        // Columns 0 and 1 hold age and date, then come three per measure: triceps, m = 2, starts
        // at 8, with its z-score in 9 and its percentile in 10.
        const int column = 2 + 3 * m;
        m_list->SetItemText(row, column, QString::number(value, 'f', 2));
        double z = 0;
        // Without a calculator, or when the score function returns 0, the measured value stays in
        // the row and its z-score and percentile remain blank.
        if (!m_calculator || !(m_calculator->*measures[m].zcode)(z, value, AgeMonths(entry.m_age), m_gender))
            continue;
        m_list->SetItemText(row, column + 1, QString::number(z, 'f', 2));
        const double p = m_calculator->GetPercentileFromZ(z);
        // A negative result stands for no percentile and is not written.
        if (p >= 0)
            m_list->SetItemText(row, column + 2, QString::number(p, 'f', 2));
    }
}
