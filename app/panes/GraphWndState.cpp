/*
 * Runs the chart tab as a state machine: a growth standard yields a list of entries, the selected
 * entry yields one chart object, and a person's entries are plotted on it. The position in the
 * list drives the rest: its id picks the chart, page orientation and measures, and its parity
 * gives the sex. LoadChart builds a chart without a person and PlotPerson fills it, so the
 * selection must be set before the first and a chart must exist before the second. Zoom and client
 * size feed the scroll bars, whose positions ChartRect then uses to place the page.
 */
#include "panes/GraphWndState.h"

#include "GeneralCalculateObj.h"
#include "GrowthChartObj.h"
#include "panes/GraphChartSource.h"
#include "records/EntryItemData.h"
#include "records/HybridDatabase.h"
#include "records/HybridRecordset.h"
#include "records/PersonItemData.h"
#include "shell/SharedRoutines.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// One chart of a standard: its boys' and girls' texts (the motor-milestone chart has no
// girls' entry).
struct ChartPair
{
    // Both texts of a pair share this id; SetPerson relies on that to recognise the entry for the
    // other sex.
    long id;
    const char *boys;
    const char *girls;
};

constexpr ChartPair kCDCCharts[] = {
    {1, "Birth to 36 months (Boys): Length-for-age and Weight-for-age percentiles",
     "Birth to 36 months (Girls): Length-for-age and Weight-for-age percentiles"},
    {2, "Birth to 36 months (Boys): Head circumference-for-age and Weight-for-length",
     "Birth to 36 months (Girls): Head circumference-for-age and Weight-for-length"},
    {3, "2 to 20 years (Boys): BMI-for-age", "2 to 20 years (Girls): BMI-for-age"},
    {4, "2 to 20 years (Boys): Stature-for-age and Weight-for-age",
     "2 to 20 years (Girls): Stature-for-age and Weight-for-age"},
    {5, "2 to 5 years (Boys): Weight-for-stature", "2 to 5 years (Girls): Weight-for-stature"},
    {31, "Birth to 18 years (Boys): BP-for-stature", "Birth to 18 years (Girls): BP-for-stature"},
};

// The unpaired chart 15 has to stay last. The twelve pairs before it fill positions 0 to 23 and it
// lands on 24; a pair added after it would start at an odd position and have its sexes swapped.
constexpr ChartPair kWHOCharts[] = {
    {6, "WHO - Weight-for-age BOYS, Birth to 5 years (percentiles)",
     "WHO - Weight-for-age GIRLS, Birth to 5 years (percentiles)"},
    {16, "WHO - Weight-for-age BOYS, 5 to 10 years (percentiles)",
     "WHO - Weight-for-age GIRLS, 5 to 10 years (percentiles)"},
    {7, "WHO - Length/height-for-age BOYS, Birth to 5 years (percentiles)",
     "WHO - Length/height-for-age GIRLS, Birth to 5 years (percentiles)"},
    {17, "WHO - Height-for-age BOYS, 5 to 19 years (percentiles)",
     "WHO - Height-for-age GIRLS, 5 to 19 years (percentiles)"},
    {8, "WHO - BMI-for-age BOYS, Birth to 5 years (percentiles)",
     "WHO - BMI-for-age GIRLS, Birth to 5 years (percentiles)"},
    {18, "WHO - BMI-for-age BOYS, 5 to 19 years (percentiles)",
     "WHO - BMI-for-age GIRLS, 5 to 19 years (percentiles)"},
    {9, "WHO - Arm circumference-for-age BOYS, 3 months to 5 years (percentiles)",
     "WHO - Arm circumference-for-age GIRLS, 3 months to 5 years (percentiles)"},
    {10, "WHO - Head circumference-for-age BOYS, Birth to 5 years (percentiles)",
     "WHO - Head circumference-for-age GIRLS, Birth to 5 years (percentiles)"},
    {11, "WHO - Weight-for-length BOYS, Birth to 2 years (percentiles)",
     "WHO - Weight-for-length GIRLS, Birth to 2 years (percentiles)"},
    {12, "WHO - Weight-for-height BOYS, 2 to 5 years (percentiles)",
     "WHO - Weight-for-height GIRLS, 2 to 5 years (percentiles)"},
    {13, "WHO - Subscapular skinfold-for-age BOYS, 3 months to 5 years (percentiles)",
     "WHO - Subscapular skinfold-for-age GIRLS, 3 months to 5 years (percentiles)"},
    {14, "WHO - Triceps skinfold-for-age BOYS, 3 months to 5 years (percentiles)",
     "WHO - Triceps skinfold-for-age GIRLS, 3 months to 5 years (percentiles)"},
    {15, "WHO - Windows of achievement for six gross motor milestones Reference", nullptr},
};

// Standard 3, and also the list ChartsOf falls back to for an unknown standard.
constexpr ChartPair kCanadaCharts[] = {
    {19, "2 to 19 years (BOYS) Canada: BMI-for-age", "2 to 19 years (Girls) Canada: BMI-for-age"},
    {20, "Birth to 24 months (Boys) Canada: Length-for-age and Weight-for-age percentiles",
     "Birth to 24 months (Girls) Canada: Length-for-age and Weight-for-age percentiles"},
    {21, "Birth to 24 months (Boys) Canada: Head circumference-for-age and Weight-for-length percentiles",
     "Birth to 24 months (Girls) Canada: Head circumference-for-age and Weight-for-length percentiles"},
    {22, "2 to 19 years (Boys) Canada: Height-for-age and Weight-for-age percentiles",
     "2 to 19 years (Girls) Canada: Height-for-age and Weight-for-age percentiles"},
};

constexpr ChartPair kDownCharts[] = {
    {33, "1 to 36 months (Boys): Length-for-age and Weight-for-age percentiles",
     "1 to 36 months (Girls): Length-for-age and Weight-for-age percentiles"},
    {35, "Birth to 36 months (Boys): Head circumference-for-age",
     "Birth to 36 months (Girls): Head circumference-for-age"},
    {34, "2 to 18 years (Boys): Stature-for-age and Weight-for-age",
     "2 to 18 years (Girls): Stature-for-age and Weight-for-age"},
};

constexpr ChartPair kAchonCharts[] = {
    {36, "Birth to 18 years (Boys): Height-for-age", "Birth to 18 years (Girls): Height-for-age"},
    {37, "Birth to 18 years (Boys): Head circumference-for-age",
     "Birth to 18 years (Girls): Head circumference-for-age"},
    {38, "Birth to 16 years (Boys): BMI-for-age", "Birth to 16 years (Girls): BMI-for-age"},
    {39, "Birth to 16 years (Boys): Weight-for-age", "Birth to 16 years (Girls): Weight-for-age"},
};

// The span refers to constant tables that live as long as the program, so callers may keep it.
std::span<const ChartPair> ChartsOf(int standard)
{
    switch (standard) {
    case 1: return kCDCCharts;
    case 2: return kWHOCharts;
    case 4: return kDownCharts;
    case 5: return kAchonCharts;
    default: return kCanadaCharts;
    }
}

// The WHO page charts drawn across the page: the birth-to-5-year and 5-to-19-year charts,
// the motor milestones, the short-range infant charts and the blood-pressure charts.
constexpr std::pair<long, long> kLandscapeIds[] = {{6, 18}, {23, 32}};

// Used for each chart that has no row in kChartMeasures.
constexpr unsigned kGrowthMeasures = CGraphWndState::MeasureHeadCir | CGraphWndState::MeasureHeight |
                                     CGraphWndState::MeasureWeight;

// The charts that draw more than weight, height and head circumference. The blood-pressure
// charts keep the pressure in the weight field and the percentile they compute in the head
// circumference field, so those two are not filled there.
constexpr std::pair<long, unsigned> kChartMeasures[] = {
    {9, kGrowthMeasures | CGraphWndState::MeasureArmCir},
    {13, kGrowthMeasures | CGraphWndState::MeasureSubscapular},
    {14, kGrowthMeasures | CGraphWndState::MeasureTriceps},
    {15, kGrowthMeasures | CGraphWndState::MeasureMilestones},
    {31, CGraphWndState::MeasureHeight | CGraphWndState::MeasureSystolic},
    {32, CGraphWndState::MeasureHeight | CGraphWndState::MeasureDiastolic},
};

bool IsValidDate(const QDate &date)
{
    // 31 December 1900 is refused and 1 January 1901 is the first date accepted.
    return date.isValid() && date.year() > 1900;
}

// The zoom lands on its steps (1.0, 1.2, ... 2.0) exactly: added up in binary fractions the
// steps drift (1.0 + 5 x 0.2 falls short of 2.0 and would take a sixth press), and a page a
// pixel off its size. Both limits are exact too.
double StepZoom(double zoom)
{
    // Has to change together with kZoomStep. From 1.2 a press asks for about 1.4, which rounds to
    // 7 fifths, exactly the double nearest 1.4; from 2.0 it asks for 2.2 and the clamp returns
    // 2.0.
    constexpr double kStepsPerUnit = 5; // 1 / kZoomStep
    const double stepped = std::round(zoom * kStepsPerUnit) / kStepsPerUnit;
    return std::clamp(stepped, CGraphWndState::kMinZoom, CGraphWndState::kMaxZoom);
}

} // namespace

// Keeps a pointer to the source, which must outlive this object or be replaced through SetSource.
// The chart list starts empty although the standard is already 1, so SetStandard(1) on a fresh
// object does nothing; the first list comes from FillChartList or ChooseStandard.
CGraphWndState::CGraphWndState(const CGraphChartSource &source) : m_source(&source) {}

// Defined here because the header only declares CGrowthChartObj, and deleting the owned chart
// needs the complete type.
CGraphWndState::~CGraphWndState() = default;

// ------------------------------------------------------------------ lists

std::vector<std::pair<QString, int>> CGraphWndState::StandardEntries()
{
    std::vector<std::pair<QString, int>> list{{QStringLiteral("CDC Standard"), 1},
                                              {QStringLiteral("WHO Standard"), 2},
                                              {QStringLiteral("WHO Standard(CANADA)"), 3},
                                              {QStringLiteral("Charts for Down Syndrome"), 4},
                                              {QStringLiteral("Charts for Achondroplasia"), 5}};
    // The sorted rows carry the numbers 1, 5, 4, 2, 3, so a row index is not a standard number;
    // take the number from the pair.
    std::sort(list.begin(), list.end(), [](const auto &a, const auto &b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    return list;
}

std::vector<CGraphChartEntry> CGraphWndState::ChartEntries(int standard)
{
    std::vector<CGraphChartEntry> list;
    for (const ChartPair &c : ChartsOf(standard)) {
        // Boys first and girls directly after: IsBoysPosition and the partner search in SetPerson
        // depend on this order.
        list.push_back({c.id, QString::fromLatin1(c.boys)});
        if (c.girls)
            list.push_back({c.id, QString::fromLatin1(c.girls)});
    }
    return list;
}

long CGraphWndState::FirstChartId(int standard)
{
    // Each id returned for 1 to 5 must be present in that standard's table, otherwise
    // FillChartList ends with nothing selected.
    switch (standard) {
    case 2: return 6;
    case 3: return 19;
    case 4: return 33;
    case 5: return 36;
    default: return 1;
    }
}

unsigned CGraphWndState::MeasuresOf(long id)
{
    for (const auto &[chart, measures] : kChartMeasures)
        if (chart == id)
            return measures;
    return kGrowthMeasures;
}

// ------------------------------------------------------------------ page

bool CGraphWndState::IsLandscape(long id)
{
    // Both ends of a range count. Ids 19 to 22 and 33 to 39 fall outside and are portrait, as is
    // id 0, which stands for no selection.
    return std::any_of(std::begin(kLandscapeIds), std::end(kLandscapeIds),
                       [id](const auto &range) { return id >= range.first && id <= range.second; });
}

CQWRect CGraphWndState::PageRect(long id, double zoom)
{
    // At zoom 1.2 a portrait page is 840 x 1207 pixels (1207.5 truncated) and a landscape page
    // 1207 x 840.
    const double across = IsLandscape(id) ? kPageHeight : kPageWidth;
    const double down = IsLandscape(id) ? kPageWidth : kPageHeight;
    return CQWRect(0, 0, QWTrunc(zoom * across), QWTrunc(zoom * down));
}

CQWRect CGraphWndState::ViewArea(const CQWRect &client)
{
    // A client of 1000 x 800 gives an area from (20, 30) to (980, 780), that is 960 x 750.
    return CQWRect(client.left + kMargin, client.top + kBandHeight, client.right - kMargin, client.bottom - kMargin);
}

CQWRect CGraphWndState::PlacePage(const CQWRect &area, const CQWRect &page, int scrollX, int scrollY)
{
    // Works on one axis at a time. In an area starting at 20 and 960 wide, an 840 wide page starts
    // at 20 + 120 / 2 = 80; a page that is as large or larger starts at 20, and scrolling moves it
    // further left.
    const auto start = [](int areaStart, int areaExtent, int pageExtent) {
        return areaExtent > pageExtent ? areaStart + (areaExtent - pageExtent) / 2 : areaStart;
    };
    const int left = start(area.left, area.Width(), page.Width()) - scrollX;
    const int top = start(area.top, area.Height(), page.Height()) - scrollY;
    return CQWRect(left, top, left + page.Width(), top + page.Height());
}

CQWRect CGraphWndState::ChartRect(const CQWRect &client) const
{
    // Uses the stored scroll positions as they are. After a change of client size, or of chart
    // between portrait and landscape, UpdateScrollBars has to run first, since selecting a chart
    // does not touch the bars.
    return PlacePage(ViewArea(client), PageRect(), m_bars[Horizontal].position, m_bars[Vertical].position);
}

// ------------------------------------------------------------------ points

std::optional<double> CGraphWndState::PointDate(const CEntryItemData &entry, const CPersonItemData &person)
{
    // The test date wins even when it disagrees with the age; the birthday is the fallback, and a
    // negative age then gives no date.
    if (IsValidDate(entry.m_testDate))
        return OleDateFromDate(entry.m_testDate);
    if (IsValidDate(person.m_birthday) && entry.m_age >= 0)
        return OleDateFromDate(person.m_birthday.addDays(qint64(entry.m_age)));
    return std::nullopt;
}

CGraphWndState::Milestones CGraphWndState::ReadMilestones(CHybridDatabase &db, int personId)
{
    Milestones ages{};
    try {
        CHybridRecordset rs(&db);
        // The column order is the milestone numbering: column i becomes ages[i] and later marker i
        // on the chart. Only the first row is read, and a person without a row keeps the zeros.
        if (rs.Open(QStringLiteral("Select Sitting_without_support, Standing_with_assistance, Hands_knees_crawling, "
                                   "Walking_with_assistance, Standing_alone, Walking_alone from motor_milestones "
                                   "where personid = ?"),
                    {personId}) &&
            !rs.IsEOF())
            for (int i = 0; i < kMilestoneCount; ++i)
                ages[std::size_t(i)] = rs.GetDouble(i);
    } catch (const CDBException &) {
        // The chart then shows no markers; the record list reports database failures.
        ages.fill(0);
    }
    return ages;
}

QString CGraphWndState::DataPath() const
{
    // An explicit path takes precedence over the calculator's; with neither, the result is empty.
    if (!m_dataPath.isEmpty() || !m_calculator)
        return m_dataPath;
    return m_calculator->GetCDCCalObj()->GetDataPath();
}

// ------------------------------------------------------------------ operations

void CGraphWndState::SetUnits(int lengthUnit, int weightUnit)
{
    m_lengthUnit = lengthUnit;
    m_weightUnit = weightUnit;
    // Without a chart the units are just stored, and LoadChart hands them to the next one.
    if (m_chart)
        m_chart->SetUnit(m_lengthUnit, m_weightUnit);
}

bool CGraphWndState::SetStandard(int standard)
{
    if (standard == m_standard)
        return false;
    m_standard = standard;
    FillChartList(standard);
    return true;
}

void CGraphWndState::ChooseStandard(int standard)
{
    // Refills even when the standard is already current, which takes the selection back to the
    // first chart. The stored person stays but is not plotted here.
    FillChartList(standard);
    m_standard = standard;
}

void CGraphWndState::SetPerson(CPersonItemData *person)
{
    m_person = person;
    // Taken before the selection moves; it remains right afterwards because both entries of a pair
    // have the same id.
    const long id = SelectedId();
    if (m_selection < 0)
        return;
    // The loaded chart already has the right sex, so it is reused; PlotPerson removes the previous
    // person's points.
    if (GenderMatches()) {
        PlotPerson(id);
        return;
    }
    if (m_person) {
        // The same chart for the person's sex: its other entry, just before or after.
        const int other = IsBoysPosition(m_selection) ? m_selection + 1 : m_selection - 1;
        // In the CDC list a boy given at position 3 moves to position 2, which also has id 2. For
        // a girl on the WHO milestone chart at 24, position 25 is past the end, so the selection
        // stays. The id check keeps the move within one pair.
        if (other >= 0 && other < int(m_entries.size()) && m_entries[std::size_t(other)].id == id) {
            m_selection = other;
            LoadChart(id);
            PlotPerson(id);
            return;
        }
    }
    // Reached with no person or no partner entry: a new chart drops the points of whoever was
    // plotted before.
    LoadChart(id);
}

void CGraphWndState::SelectChart(int position)
{
    // A negative position, such as a list without a selection gives, clears the chart too, so no
    // old chart remains on show.
    if (position < 0 || position >= int(m_entries.size())) {
        m_selection = -1;
        m_chart.reset();
        return;
    }
    m_selection = position;
    const long id = SelectedId();
    // The new chart carries no person, so when the sexes differ it is left without points.
    LoadChart(id);
    if (GenderMatches())
        PlotPerson(id);
}

void CGraphWndState::SetShowPercentile(int show)
{
    m_showPercentile = show ? 1 : 0;
    if (m_selection < 0)
        return;
    // The flag reaches a chart through PlotPerson alone, hence the replot; without a matching
    // person the chart is rebuilt with no points.
    const long id = SelectedId();
    if (GenderMatches())
        PlotPerson(id);
    else
        LoadChart(id);
}

void CGraphWndState::FillChartList(int standard)
{
    m_entries = ChartEntries(standard);
    // Cleared before the search because the old index belongs to the old list. If the first chart
    // is not found, the state is consistently no selection and no chart.
    m_selection = -1;
    m_chart.reset();
    const long first = FirstChartId(standard);
    // Finds the first of the two entries with this id, the boys' one, so the position is even.
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [first](const CGraphChartEntry &e) { return e.id == first; });
    if (found == m_entries.end())
        return;
    // Set before LoadChart, which reads the chart's sex from it.
    m_selection = int(found - m_entries.begin());
    LoadChart(first);
}

bool CGraphWndState::GenderMatches() const
{
    if (!m_person || m_selection < 0)
        return false;
    // Any gender value other than 1 counts as a girl; PlotPerson applies the same rule and the two
    // must agree.
    return IsBoysPosition(m_selection) ? m_person->m_gender == 1 : m_person->m_gender != 1;
}

long CGraphWndState::SelectedId() const
{
    return m_selection >= 0 && m_selection < int(m_entries.size()) ? m_entries[std::size_t(m_selection)].id : 0;
}

QString CGraphWndState::MissingChartText() const
{
    // Past this check the selection is not negative, and SelectChart and FillChartList keep it
    // inside the list, so the index below is valid.
    if (!IsChartMissing())
        return {};
    return QStringLiteral("The chart \"%1\" is not available.").arg(m_entries[std::size_t(m_selection)].text);
}

void CGraphWndState::LoadChart(long id)
{
    // The sex comes from the list position, not from the person, because a chart can be shown with
    // no person at all.
    const long sex = IsBoysPosition(m_selection) ? 1 : 2;
    m_chart.reset();
    // A null result is kept as it is: together with the selection it makes IsChartMissing true.
    m_chart = m_source->CreateChart(id);
    if (!m_chart)
        return;
    // Unit, sex and data folder are given ahead of LoadStandarCurveData so that they are in place
    // when the curves are loaded.
    m_chart->SetUnit(m_lengthUnit, m_weightUnit);
    m_chart->SetGender(sex);
    m_chart->SetDataPath(DataPath());
    m_chart->LoadStandarCurveData();
    if (m_calculator) {
        m_chart->SetCalculateObj(m_calculator->GetCDCCalObj());
        m_chart->SetWHOCalculateObj(m_calculator->GetWHOCalObj());
    }
}

void CGraphWndState::PlotPerson(long id)
{
    // Does not compare the sexes; callers do that through GenderMatches or by switching the entry
    // first.
    if (!m_chart || !m_person)
        return;
    CGrowthChartObj &chart = *m_chart;
    const CPersonItemData &person = *m_person;
    // Points are appended one by one below, so without this a second plot on the same chart would
    // add to the earlier points.
    chart.RemoveAllCommData();
    chart.SetGender(person.m_gender == 1 ? 1 : 2);
    chart.SetRecordID(person.m_id);
    chart.SetFirstName(person.GetFirstName());
    chart.SetLastName(person.GetLastName());
    chart.SetFatherStature(float(person.m_fatherHeight));
    chart.SetMotherStature(float(person.m_motherHeight));
    // Cuts the fraction off rather than rounding: 39.7 becomes 39.
    chart.SetGest(long(std::trunc(person.m_gestationalAge)));
    chart.SetShowPercentileFlag(m_showPercentile);
    const unsigned measures = MeasuresOf(id);
    // The walk ends at a null link and not at another person, so every entry that can be reached
    // from here is plotted as this person's.
    for (const CItemData *item = person.m_next; item; item = item->m_next)
        if (item->IsEntry())
            AddEntryPoint(static_cast<const CEntryItemData &>(*item), id, measures);
    // Milestones belong to the person and not to an entry, so they are added once, after the
    // points.
    if (measures & MeasureMilestones)
        AddMilestones();
}

void CGraphWndState::AddEntryPoint(const CEntryItemData &entry, long id, unsigned measures)
{
    CGrowthChartObj &chart = *m_chart;
    // The index names the new point; all values set below go to it.
    const long index = chart.AddNewData();
    // Days to months by the mean month, 365.25 / 12 = 30.4375: an age of 487 days is plotted at 16
    // months.
    chart.SetAge(index, float(entry.m_age / 30.4375));
    if (const auto date = PointDate(entry, *m_person))
        chart.SetTestDate(index, *date);
    // A measure not entered (0 or -1) leaves the point's field empty (-1).
    const auto set = [&](unsigned measure, double value, void (CGrowthChartObj::*setter)(long, float)) {
        // The mask is tested as well as the value. Chart 31 has 2 + 64 = 66, so a weight (4) is
        // skipped even when entered and leaves that field free for the chart.
        if ((measures & measure) && value > 0)
            (chart.*setter)(index, float(value));
    };
    set(MeasureHeadCir, entry.m_headCircumference, &CGrowthChartObj::SetHeadCir);
    set(MeasureHeight, entry.m_height, &CGrowthChartObj::SetHeigt);
    set(MeasureWeight, entry.m_weight, &CGrowthChartObj::SetWeight);
    set(MeasureArmCir, entry.m_armCircumference, &CGrowthChartObj::SetArmCir);
    set(MeasureSubscapular, entry.m_subscapular, &CGrowthChartObj::SetSubscapularSkinfold);
    set(MeasureTriceps, entry.m_triceps, &CGrowthChartObj::SetTricepsSkinfold);
    set(MeasureSystolic, entry.m_systolic, &CGrowthChartObj::SetSystolicBP);
    set(MeasureDiastolic, entry.m_diastolic, &CGrowthChartObj::SetDiastolicBP);
    // Comments are looked up by chart id, so one entry can have a different comment on each chart.
    if (const _TAGChartComment *comment = entry.FindChartComment(int(id)))
        chart.SetComments(index, comment->comment);
}

void CGraphWndState::AddMilestones()
{
    // The reader is optional; without it the chart has no milestone markers.
    if (!m_readMilestones)
        return;
    // Read anew at each plot, so changed milestones appear the next time the chart is plotted.
    const Milestones ages = m_readMilestones(m_person->m_id);
    for (int i = 0; i < kMilestoneCount; ++i)
        if (ages[std::size_t(i)] > 0)
            m_chart->SetMatorMilestone(i, float(ages[std::size_t(i)]));
}

// ------------------------------------------------------------------ zoom and scrolling

void CGraphWndState::ZoomIn(const CQWRect &client)
{
    Zoom(m_zoom + kZoomStep, client);
}

void CGraphWndState::ZoomOut(const CQWRect &client)
{
    Zoom(m_zoom - kZoomStep, client);
}

void CGraphWndState::Zoom(double zoom, const CQWRect &client)
{
    // Stored first because UpdateScrollBars measures the page through m_zoom.
    m_zoom = StepZoom(zoom);
    UpdateScrollBars(client);
}

void CGraphWndState::SetScrollPosition(Axis axis, int position)
{
    CGraphScrollBar &bar = m_bars[axis];
    // MaxPosition is never below the minimum, as clamp requires. With a page of 1207 in a view of
    // 750 the limit is 457, so a request for 500 gives 457.
    bar.position = std::clamp(position, bar.minimum, bar.MaxPosition());
}

void CGraphWndState::InitScrollBars()
{
    // With nothing selected this is the portrait page: at the starting zoom the ranges end at 840
    // and 1207 and the page sizes are 84 and 120.
    const CQWRect page = PageRect();
    m_bars[Horizontal] = {0, page.Width(), page.Width() / 10, 0, false};
    m_bars[Vertical] = {0, page.Height(), page.Height() / 10, 0, false};
}

void CGraphWndState::UpdateScrollBars(const CQWRect &client)
{
    const CQWRect area = ViewArea(client);
    const CQWRect page = PageRect();
    // Both arrays follow the order of the Axis values, which index them below.
    const int pageExtent[2] = {page.Width(), page.Height()};
    const int viewExtent[2] = {area.Width(), area.Height()};
    for (int axis : {Horizontal, Vertical}) {
        CGraphScrollBar &bar = m_bars[axis];
        // A page exactly as large as the view still shows its bar, with 0 as the only position.
        if (pageExtent[axis] < viewExtent[axis]) {
            // The whole page is in view: nothing is scrolled away.
            bar.shown = false;
            // Also makes the page start from its near edge when a later zoom brings the bar back.
            bar.position = 0;
            continue;
        }
        // Must be worked out before the range is overwritten. At zoom 1.2 position 300 of 1207 is
        // about 0.2486; at 1.4 the page is 1408 high and the position becomes 350. The clamp
        // matters when the view grows or the page shrinks, as the old share may then lie past the
        // last position.
        const double kept = bar.maximum > bar.minimum
                                ? double(bar.position - bar.minimum) / double(bar.maximum - bar.minimum)
                                : 0.0;
        bar.shown = true;
        bar.minimum = 0;
        bar.maximum = pageExtent[axis];
        bar.page = viewExtent[axis];
        bar.position = std::clamp(int(std::lround(kept * bar.maximum)), bar.minimum, bar.MaxPosition());
    }
}
