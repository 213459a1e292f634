/*
 * Shows a person's entries as table rows and feeds the same entries to chart tiles when the pane
 * was given a chart plan. Each column carries a function that makes the cell text from an entry
 * and the weight and length flags, so the column lists at the end define different tables for one
 * class. The plan works alike: it maps an age in days to chart kinds. ChooseCharts must have set
 * up the tiles before AddEntry can put points on them, whereas the table columns exist from
 * construction on.
 */
#include "panes/ResultTablePane.h"

#include "panes/ChartWrapper.h"
#include "panes/PaneChartKinds.h"

#include "records/EntryItemData.h"
#include "records/PersonItemData.h"
#include "shell/SharedRoutines.h"
#include "shell/ZovTableListCtrl.h"

#include <QPainter>
#include <cmath>

CResultTablePane::CResultTablePane(int templateId, QWidget *parent, QList<Column> columns, ChartPlan plan)
    : CGenericDataDlg(templateId, parent), m_columns(std::move(columns)), m_plan(std::move(plan))
{
    // Reads the member, not the parameter, whose contents were moved away in the initialiser list.
    // The first column is aligned left, the others right.
    for (int i = 0; i < m_columns.size(); ++i)
        m_list->InsertColumn(i, m_columns[i].heading, i == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT, m_columns[i].width);
    m_list->m_nColumnCount = int(m_columns.size());
}

void CResultTablePane::LoadPerson(CPersonItemData *person, int weightFlag, int lengthFlag)
{
    // Without a person or a current entry the call changes nothing, so the pane keeps the person
    // it had.
    if (!person || !person->m_currentEntry)
        return;
    // Kept beyond this call because paintEvent reads the name from it.
    m_person = person;
    CGenericDataDlg::LoadPerson(person, weightFlag, lengthFlag);
}

int CResultTablePane::RowCount() const
{
    return m_list->GetItemCount();
}

bool CResultTablePane::HasDrawnCharts() const
{
    // A slot may hold no tile, hence the null test; one tile with content is enough for paintEvent
    // to leave out its notice.
    for (int i = 0; i < m_chartCount; ++i)
        if (CChartWrapper *chart = GetChart(i); chart && !chart->IsEmpty())
            return true;
    return false;
}

void CResultTablePane::ChooseCharts(CPersonItemData &person, CEntryItemData &current)
{
    if (!m_plan)
        return;
    // The current entry's age picks the chart set for the whole person, so older entries are
    // plotted on the same tiles.
    const int days = int(current.m_age);
    const std::vector<int> kinds = m_plan(days);
    SetChartCount(0);
    for (int slot = 0; slot < int(kinds.size()) && slot < kMaxCharts; ++slot) {
        CChartWrapper *chart = EnsureChart(slot, kinds[std::size_t(slot)], person.m_gender);
        chart->SetRaceGroup(RaceCode(person.GetRace()));
        // The limit is 18 times 365 days and is inclusive: day 6570 still gets child mode 1, day
        // 6571 gets 0.
        chart->SetChildMode(days <= 6570 ? 1 : 0);
    }
    SetChartCount(int(kinds.size()));
}

void CResultTablePane::AddEntry(const CEntryItemData &entry, int weightFlag, int lengthFlag)
{
    for (int slot = 0; slot < m_chartCount; ++slot) {
        CChartWrapper *chart = GetChart(slot);
        if (!chart)
            continue;
        // The point has to be added first, because the setters below address it by the index
        // returned here.
        const int index = AddEntryPoint(*chart, entry);
        if (chart->GetKind() == kKindWaist) {
            // The waist tile keeps the waist in the head-circumference field, its percentile
            // in the weight field.
            chart->SetHeadCir(index, float(entry.m_waist));
            // Without a waist result the percentile is passed as -1, so the point is still added
            // and keeps its waist value.
            chart->SetWeight(index, entry.m_results.Has(RESULT_WAIST) ? float(entry.m_results.waistPercentile) : -1.0f);
        } else {
            chart->SetHeadCir(index, float(entry.m_headCircumference));
            chart->SetHeight(index, float(entry.m_height));
            chart->SetWeight(index, float(entry.m_weight));
        }
    }
    const int row = m_list->GetItemCount();
    // Inserting the row already sets the text of column 0, which is why the loop below starts at
    // 1. A pane without columns gets a row with an empty text.
    m_list->InsertItem(row, m_columns.isEmpty() ? QString() : m_columns[0].text(entry, weightFlag, lengthFlag));
    for (int c = 1; c < m_columns.size(); ++c)
        m_list->SetItemText(row, c, m_columns[c].text(entry, weightFlag, lengthFlag));
    m_list->SetItemData(row, quintptr(row));
}

void CResultTablePane::paintEvent(QPaintEvent *event)
{
    CGenericDataDlg::paintEvent(event);
    // The notice is meant for a pane that would otherwise look blank, so the table or a single
    // filled chart suppresses it.
    if (m_table || HasDrawnCharts())
        return;
    QPainter painter(this);
    CQWDraw dc(painter);
    dc.SetBkMode(QW_TRANSPARENT);
    dc.SetTextColor(QWRgb(96, 96, 96));
    dc.SelectFont(CQWFont{QStringLiteral("Arial"), 14, 400, 0, false});
    QString text = QStringLiteral("The charts of this pane are not available yet; choose \"List View\" for the table.");
    // Before the first successful load there is no person, and the notice appears without the line
    // of name and entry count.
    if (m_person)
        text = m_person->GetFirstName() + QLatin1Char(' ') + m_person->GetLastName() + QStringLiteral(": ") +
               QString::number(RowCount()) + QStringLiteral(" entries.\n") + text;
    dc.DrawText(text, CQWRect(10, 10, width() - 10, height() - 10), QW_DT_CENTER | QW_DT_VCENTER | QW_DT_WORDBREAK);
}

QString CResultTablePane::AgeYearsText(const CEntryItemData &entry)
{
    // A negative age gives an empty cell. Dividing by 365.25 spreads the leap day over four years:
    // 1000 days show as 2.74.
    return entry.m_age < 0 ? QString() : QString::number(entry.m_age / 365.25, 'f', 2);
}

QString CResultTablePane::DateText(const CEntryItemData &entry)
{
    // The leading colons are needed: inside the class the plain name finds this member, which
    // takes an entry and hides the global function for dates.
    return ::DateText(entry.m_testDate);
}

QString CResultTablePane::PercentileText(double z, bool valid)
{
    if (!valid)
        return {};
    // The standard normal distribution function is half of erfc(-z / sqrt 2); the factor 50 also
    // turns it into percent. A z of 0 gives 50.0, a z of -1 gives 15.9.
    return QString::number(50.0 * std::erfc(-z / std::sqrt(2.0)), 'f', 1);
}

QString CResultTablePane::NumberText(double value, int decimals)
{
    // Zero counts as not measured here, so it gives an empty cell like a negative value.
    return value <= 0 ? QString() : QString::number(value, 'f', decimals);
}

namespace {
using Column = CResultTablePane::Column;

Column DateColumn()
{
    return {QStringLiteral("Date"), [](const CEntryItemData &e, int, int) { return CResultTablePane::DateText(e); }, 90};
}
Column AgeColumn()
{
    return {QStringLiteral("Age (Years)"),
            [](const CEntryItemData &e, int, int) { return CResultTablePane::AgeYearsText(e); }, 80};
}
} // namespace

// The percentile columns are worked out from the stored z-scores, and the matching result flag
// decides whether a cell is filled, so a z-score of 0 is shown as 50.0 and not taken for a missing
// one.
QList<Column> GrowthColumns()
{
    return {DateColumn(),
            AgeColumn(),
            {QStringLiteral("Weight"), [](const CEntryItemData &e, int w, int) { return e.GetWeightText(w); }, 70},
            {QStringLiteral("WFA"),
             [](const CEntryItemData &e, int, int) {
                 return CResultTablePane::PercentileText(e.m_results.wfaZ, e.m_results.Has(RESULT_WFA_Z));
             },
             60},
            {QStringLiteral("Height"), [](const CEntryItemData &e, int, int l) { return e.GetHeightText(l); }, 70},
            {QStringLiteral("HFA"),
             [](const CEntryItemData &e, int, int) {
                 return CResultTablePane::PercentileText(e.m_results.hfaZ, e.m_results.Has(RESULT_HFA_Z));
             },
             60},
            {QStringLiteral("BMI"),
             [](const CEntryItemData &e, int, int) {
                 // Height is divided by 100 twice to get the weight per squared metre: 20 and 110
                 // give 16.53. The test for both values also prevents a division by zero.
                 return (e.m_weight > 0 && e.m_height > 0)
                            ? QString::number(e.m_weight / (e.m_height / 100.0) / (e.m_height / 100.0), 'f', 2)
                            : QString();
             },
             60},
            {QStringLiteral("BFA"),
             [](const CEntryItemData &e, int, int) {
                 return CResultTablePane::PercentileText(e.m_results.bmiZ, e.m_results.Has(RESULT_BMI_Z));
             },
             60},
            {QStringLiteral("WFH"),
             [](const CEntryItemData &e, int, int) {
                 return CResultTablePane::PercentileText(e.m_results.wfhZ, e.m_results.Has(RESULT_WFH_Z));
             },
             60}};
}

QList<Column> HeadColumns()
{
    return {DateColumn(),
            AgeColumn(),
            {QStringLiteral("Waist"), [](const CEntryItemData &e, int, int l) { return e.m_waist > 0 ? e.GetWaistText(l) : QString(); }, 70},
            {QStringLiteral("Waist percentile"),
             [](const CEntryItemData &e, int, int) {
                 // This result is stored as a percentile already, so it must not go through
                 // PercentileText, as the z-score of the HCFA column does.
                 return e.m_results.Has(RESULT_WAIST) ? QString::number(e.m_results.waistPercentile) : QString();
             },
             100},
            {QStringLiteral("Head Cir."),
             [](const CEntryItemData &e, int, int l) {
                 return e.m_headCircumference > 0 ? e.GetHeadCircumferenceText(l) : QString();
             },
             70},
            {QStringLiteral("HCFA"),
             [](const CEntryItemData &e, int, int) {
                 return CResultTablePane::PercentileText(e.m_results.hcZ, e.m_results.Has(RESULT_HC_Z));
             },
             60}};
}

// These columns ignore the weight and length flags and print the stored numbers, which is why
// their headings name fixed units.
QList<Column> ArmColumns()
{
    return {DateColumn(),
            AgeColumn(),
            {QStringLiteral("Arm Cir. (cm)"),
             [](const CEntryItemData &e, int, int) { return CResultTablePane::NumberText(e.m_armCircumference); }, 90},
            {QStringLiteral("Subscapular (mm)"),
             [](const CEntryItemData &e, int, int) { return CResultTablePane::NumberText(e.m_subscapular); }, 110},
            {QStringLiteral("Triceps (mm)"),
             [](const CEntryItemData &e, int, int) { return CResultTablePane::NumberText(e.m_triceps); }, 90}};
}

QList<Column> BloodPressureColumns()
{
    return {DateColumn(),
            AgeColumn(),
            {QStringLiteral("Height"), [](const CEntryItemData &e, int, int l) { return e.GetHeightText(l); }, 70},
            {QStringLiteral("Systolic"),
             [](const CEntryItemData &e, int, int) { return e.m_systolic > 0 ? QString::number(e.m_systolic) : QString(); }, 70},
            {QStringLiteral("SBP percentile"),
             [](const CEntryItemData &e, int, int) {
                 // The pressure percentiles are printed as stored, with one decimal; the result
                 // flag, not the value, tells whether there is one.
                 return e.m_results.Has(RESULT_SBP) ? QString::number(e.m_results.sbpPercentile, 'f', 1) : QString();
             },
             100},
            {QStringLiteral("Diastolic"),
             [](const CEntryItemData &e, int, int) { return e.m_diastolic > 0 ? QString::number(e.m_diastolic) : QString(); }, 70},
            {QStringLiteral("DBP percentile"),
             [](const CEntryItemData &e, int, int) {
                 return e.m_results.Has(RESULT_DBP) ? QString::number(e.m_results.dbpPercentile, 'f', 1) : QString();
             },
             100}};
}

QList<Column> MilestoneColumns()
{
    return {DateColumn(),
            {QStringLiteral("Age (Months)"),
             [](const CEntryItemData &e, int, int) {
                 // A month is 365.25 / 12 = 30.4375 days, so 400 days show as 13.1; a negative age
                 // leaves the cell empty.
                 return e.m_age < 0 ? QString() : QString::number(e.m_age / 30.4375, 'f', 1);
             },
             90},
            {QStringLiteral("Status"), [](const CEntryItemData &e, int, int) { return e.GetStatusText(); }, 200}};
}

std::vector<int> CDCGrowthCharts(int ageDays)
{
    // Both limits belong to the older group. 24 months are 730.5 days, so day 730 still gets the
    // infant charts and day 731 the next set; 240 months are exactly 7305 days, the first day with
    // adult charts.
    const double months = ageDays / 30.4375;
    if (months < 24)
        return {kKindInfantWeightForAge, kKindInfantLengthForAge, kKindInfantWeightForLength};
    if (months < 240)
        return {kKindWeightForAge, kKindStatureForAge, kKindBMIForAge};
    return {kKindAdultWeight, kKindAdultHeight, kKindAdultBMI};
}

std::vector<int> CDCHeadCharts(int)
{
    // The age is ignored, but the parameter has to stay to fit the call in ChooseCharts. The waist
    // kind is the one AddEntry fills differently from the rest.
    return {kKindWaist, kKindInfantHCForAge};
}
