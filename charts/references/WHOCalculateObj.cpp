/*
 * Turns a child's measurement, age and sex into a WHO z-score or percentile by finding M, L and S
 * for that age or length and applying the LMS formula. Scores for age run through ZscoreForAge,
 * which picks a table id, takes the values from built-in weekly rows up to 13 weeks or else from a
 * table file, and rescales results beyond 3. Weight for height has its own path, keyed by
 * centimetres. A table id is a position in kStems, so the stems, kAgeTables and the switches must
 * change together.
 */
#include "WHOCalculateObj.h"

#include "LMSRows.h"
#include "LMSTableSlots.h"
#include "WHOWeeklyTables.h"

#include <atomic>
#include <cmath>
#include <limits>

namespace {

constexpr double kDaysPerMonth = 30.4375;
// The last week with built-in rows. 13 weeks are 91 days, or about 2.99 months, so an age of
// exactly 3 months (13.04 weeks) already reads the monthly table.
constexpr int kLastWeek = 13;

// Table ids of the WHO LMS files; boys and girls alternate as the table lists them.
constexpr const char *kStems[] = {
    "acfa_boys_p_3_5",            "acfa_girls_p_3_5",
    "Bmi_boys_0_2_percentiles",   "Bmi_boys_2_5_percentiles",
    "Bmi_girls_0_2_percentiles",  "Bmi_girls_2_5_percentiles",
    "Bmi_boys_5_19_percentiles",  "Bmi_girls_5_19_percentiles",
    "hcfa_boys_p_0_5",            "hcfa_girls_p_0_5",
    "Lhfa_boys_0_2_percentiles",  "Lhfa_boys_2_5_percentiles",
    "Lhfa_girls_0_2_percentiles", "Lhfa_girls_2_5_percentiles",
    "hfa_boys_5_19_percentiles",  "hfa_girls_5_19_percentiles",
    "ssfa_boys_p_3_5",            "ssfa_girls_p_3_5",
    "tsfa_boys_p_3_5",            "tsfa_girls_p_3_5",
    "Wfa_boys_0_5_percentiles",   "Wfa_girls_0_5_percentiles",
    "Wfa_boys_5_10_percentiles",  "Wfa_girls_5_10_percentiles",
    "Wfh_boys_2_5_percentiles",   "Wfh_girls_2_5_percentiles",
    "Wfl_boys_0_2_percentiles",   "Wfl_girls_0_2_percentiles",
};
constexpr int kTableCount = int(sizeof kStems / sizeof kStems[0]);

// Per measure: the table id for [age span][boys, girls] and the oldest accepted age in months.
struct AgeTables
{
    // The second index is TableSex(sex) - 1. A boy's BMI reads id 2 at 24 months, id 3 at 24.5 and
    // id 6 at 61; a measure with one table for several spans repeats its ids.
    int ids[3][2]; // age <= 24, 24 < age <= 60, age > 60
    double ageLimit;
};
constexpr double kNoLimit = std::numeric_limits<double>::infinity();
// The rows are indexed by Measure without a check, so their order must match that enum.
constexpr AgeTables kAgeTables[] = {
    {{{20, 21}, {20, 21}, {22, 23}}, 120},     // weight
    {{{10, 12}, {11, 13}, {14, 15}}, 228},     // length/height
    {{{2, 4}, {3, 5}, {6, 7}}, 228},           // BMI
    {{{8, 9}, {8, 9}, {8, 9}}, kNoLimit},      // head circumference
    {{{0, 1}, {0, 1}, {0, 1}}, kNoLimit},      // arm circumference
    {{{16, 17}, {16, 17}, {16, 17}}, kNoLimit}, // subscapular skinfold
    {{{18, 19}, {18, 19}, {18, 19}}, kNoLimit}, // triceps skinfold
};

constexpr int kWeightForHeightIds[2] = {24, 25};
constexpr int kWeightForLengthIds[2] = {26, 27};

// Must name the same ids as the switch in GetMLSByWeek: an id listed only here would get no score
// up to week 13, and one listed only there would have its weekly rows skipped by ZscoreForAge.
bool HasWeeklyRows(int id)
{
    switch (id) {
    case 20: case 21: case 10: case 12: case 2: case 4: case 8: case 9:
        return true;
    default:
        return false;
    }
}

void ReadWeek(const ngwho::WeeklyLMS (&table)[ngwho::kWeeklyRows], int week, double &M, double &L,
              double &S)
{
    // There is no range check here; callers must keep week within the array, as GetMLSByWeek does.
    const ngwho::WeeklyLMS &row = table[week];
    M = row.M;
    L = row.L;
    S = row.S;
}

// Beyond any table's rows; keeps whole numbers of months and weeks within an int.
constexpr double kBeyondEveryTable = 100000;

// Reads rows through a checked table's index.
auto IndexedRows(const qwc::CLMSIndex &index)
{
    // The index is captured by reference, so the table that owns it must outlive the returned
    // reader; callers hold the shared_ptr from Usable during the whole lookup.
    return [&index](double x, double &m, double &l, double &s) {
        return qwc::CopyMLS(index.Find(x, 0), m, l, s);
    };
}

// M, L, S at any age (whole-month rows), interpolated between the bracketing rows; exact(x,
// M, L, S) reads one row.
template <typename Exact>
int AdjustedForAge(Exact exact, double ageMonths, double &M, double &L, double &S)
{
    // Written as a negation so that NaN is refused too; the upper bound keeps the cast to int
    // defined.
    if (!(ageMonths >= 0) || ageMonths > kBeyondEveryTable)
        return 0;
    const int n0 = static_cast<int>(ageMonths);
    // A whole month is read directly, so the last row of a table is usable without a row after it.
    // An age of 7.4 goes on to rows 7 and 8.
    if (ageMonths == n0)
        return exact(n0, M, L, S);
    auto month = [&exact](double x, double &m, double &l, double &s) {
        return exact(static_cast<int>(x), m, l, s);
    };
    return qwc::InterpolateMLS(month, ageMonths, n0, n0 + 1, M, L, S);
}

// The same at any length or height (0.5 cm rows).
template <typename Exact>
int AdjustedForLength(Exact exact, double cm, double &M, double &L, double &S)
{
    if (!(std::fabs(cm) <= kBeyondEveryTable))
        return 0;
    const double n = std::trunc(cm);
    // 87.3 lies between rows 87 and 87.5, and 87.8 between 87.5 and 88. Halves are exact in
    // binary, so the equality test below can recognise a length such as 87.5.
    const double half = n + 0.5;
    if (cm == n || cm == half)
        return exact(cm, M, L, S);
    if (cm < half)
        return qwc::InterpolateMLS(exact, cm, n, half, M, L, S);
    return qwc::InterpolateMLS(exact, cm, half, n + 1, M, L, S);
}

} // namespace

// The kept tables and, per table, the cache slot of its file in the current data folder (found
// once, so that a query builds no file name).
class CWHOCalculateObj::Tables : public qwc::CLMSTableSlots<CWHOLMSDataList, kTableCount>
{
public:
    // The calculator is passed in on each call to supply the file path and take the error note.
    // The shared_ptr keeps the table alive for the caller, and callers must test it for null.
    std::shared_ptr<const Kept> Usable(const CWHOCalculateObj &calc, int id)
    {
        return CLMSTableSlots::Usable(
            id, kStems,
            [&calc](const QString &stem) { return calc.DataFilePath(stem); },
            [&calc](const QString &path, const QString &reason) { calc.NoteTableError(path, reason); });
    }
};

CWHOCalculateObj::CWHOCalculateObj() : m_tables(std::make_unique<Tables>()) {}

CWHOCalculateObj::~CWHOCalculateObj() = default;

// A copy takes the base's state but starts with empty tables of its own, so the two objects share
// no cache and no slots.
CWHOCalculateObj::CWHOCalculateObj(const CWHOCalculateObj &other)
    : CZPCalculatorBase(other), m_tables(std::make_unique<Tables>())
{
}

CWHOCalculateObj &CWHOCalculateObj::operator=(const CWHOCalculateObj &other)
{
    if (this != &other) {
        CZPCalculatorBase::operator=(other);
        m_tables->Forget();
        m_tables->cache.Clear();
    }
    return *this;
}

void CWHOCalculateObj::DataPathChanged()
{
    // SetDataPath calls this after storing the new folder, so later lookups find their slots
    // there. The cache itself is left alone, unlike in assignment.
    m_tables->Forget();
}

std::shared_ptr<const CWHOLMSDataList> CWHOCalculateObj::LoadCalData(int id) const
{
    if (id < 0 || id >= kTableCount)
        return nullptr;
    return m_tables->RowsAt(DataFilePath(QString::fromLatin1(kStems[id])),
                            [this](const QString &path, const QString &reason) { NoteTableError(path, reason); });
}

// ---- rows ---------------------------------------------------------------------------------------

int CWHOCalculateObj::GetLookupRange(double x, int &n0, int &n1)
{
    // 6.4 gives 6 and 7 and returns 0; 6 gives 6 and 7 and returns 1, and then n0 alone is the row
    // to read. x must fit an int, which GetAdjMLSByWeek ensures first.
    n0 = static_cast<int>(x);
    n1 = n0 + 1;
    return x == n0 ? 1 : 0;
}

int CWHOCalculateObj::GetMLSForAge(const CWHOLMSDataList &table, int month, double &M, double &L,
                                   double &S)
{
    return GetMLSForLength(table, month, M, L, S);
}

int CWHOCalculateObj::GetMLSForLength(const CWHOLMSDataList &table, double cm, double &M,
                                      double &L, double &S)
{
    return qwc::CopyMLS(table.FindLMSData(cm), M, L, S);
}

int CWHOCalculateObj::GetAdjMLSForAge(const CWHOLMSDataList &table, double ageMonths, double &M,
                                      double &L, double &S)
{
    auto exact = [&table](int month, double &m, double &l, double &s) {
        return GetMLSForAge(table, month, m, l, s);
    };
    return AdjustedForAge(exact, ageMonths, M, L, S);
}

int CWHOCalculateObj::GetAdjMLSForLength(const CWHOLMSDataList &table, double cm, double &M,
                                         double &L, double &S)
{
    auto exact = [&table](double x, double &m, double &l, double &s) {
        return GetMLSForLength(table, x, m, l, s);
    };
    return AdjustedForLength(exact, cm, M, L, S);
}

// ---- weekly tables ----------------------------------------------------------------------------

void CWHOCalculateObj::GetBoyWeightMLSByWeek(int week, double &M, double &L, double &S)
{
    ReadWeek(ngwho::kBoyWeightByWeek, week, M, L, S);
}

void CWHOCalculateObj::GetGirlWeightMLSByWeek(int week, double &M, double &L, double &S)
{
    ReadWeek(ngwho::kGirlWeightByWeek, week, M, L, S);
}

void CWHOCalculateObj::GetBoyHeightMLSByWeek(int week, double &M, double &L, double &S)
{
    ReadWeek(ngwho::kBoyHeightByWeek, week, M, L, S);
}

void CWHOCalculateObj::GetGirlHeightMLSByWeek(int week, double &M, double &L, double &S)
{
    ReadWeek(ngwho::kGirlHeightByWeek, week, M, L, S);
}

void CWHOCalculateObj::GetBoyBMIMLSByWeek(int week, double &M, double &L, double &S)
{
    ReadWeek(ngwho::kBoyBMIByWeek, week, M, L, S);
}

void CWHOCalculateObj::GetGirlBMIMLSByWeek(int week, double &M, double &L, double &S)
{
    ReadWeek(ngwho::kGirlBMIByWeek, week, M, L, S);
}

void CWHOCalculateObj::GetBoyHCMLSByWeek(int week, double &M, double &L, double &S)
{
    ReadWeek(ngwho::kBoyHCByWeek, week, M, L, S);
}

void CWHOCalculateObj::GetGirlHCMLSByWeek(int week, double &M, double &L, double &S)
{
    ReadWeek(ngwho::kGirlHCByWeek, week, M, L, S);
}

// An id without weekly rows or a week out of range returns 0 and leaves M, L and S as they were.
int CWHOCalculateObj::GetMLSByWeek(int id, int week, double &M, double &L, double &S)
{
    // The weekly readers index their arrays directly: nothing outside weeks 0 .. 13 gets there.
    if (week < 0 || week > kLastWeek)
        return 0;
    switch (id) {
    case 20: GetBoyWeightMLSByWeek(week, M, L, S); return 1;
    case 21: GetGirlWeightMLSByWeek(week, M, L, S); return 1;
    case 10: GetBoyHeightMLSByWeek(week, M, L, S); return 1;
    case 12: GetGirlHeightMLSByWeek(week, M, L, S); return 1;
    case 2: GetBoyBMIMLSByWeek(week, M, L, S); return 1;
    case 4: GetGirlBMIMLSByWeek(week, M, L, S); return 1;
    case 8: GetBoyHCMLSByWeek(week, M, L, S); return 1;
    case 9: GetGirlHCMLSByWeek(week, M, L, S); return 1;
    default: return 0;
    }
}

int CWHOCalculateObj::GetAdjMLSByWeek(int id, double weeks, double &M, double &L, double &S)
{
    if (!(weeks >= 0) || weeks > kLastWeek)
        return 0;
    int w0 = 0, w1 = 0;
    // Week 13 is whole and returns here, so row 14 is never asked for; 12.5 interpolates rows 12
    // and 13.
    if (GetLookupRange(weeks, w0, w1))
        return GetMLSByWeek(id, w0, M, L, S);
    auto exact = [id](double x, double &m, double &l, double &s) {
        return GetMLSByWeek(id, static_cast<int>(x), m, l, s);
    };
    return qwc::InterpolateMLS(exact, weeks, w0, w1, M, L, S);
}

// ---- z-scores ---------------------------------------------------------------------------------

double CWHOCalculateObj::GetZSD3pos(double x, double M, double L, double S)
{
    // sd3 and sd2 are the measurements at z = 3 and z = 2, and their distance serves as one unit
    // beyond 3. With M 10, L 1 and S 0.1 they are 13 and 12, so x = 14 gives 4. L must not be 0,
    // because of 1 / L.
    const double sd3 = M * std::pow(1 + 3 * L * S, 1 / L);
    const double sd2 = M * std::pow(1 + 2 * L * S, 1 / L);
    return 3 + (x - sd3) / (sd3 - sd2);
}

double CWHOCalculateObj::GetZSD3neg(double x, double M, double L, double S)
{
    // The mirror image: the same M, L and S give 7 and 8, so x = 6 gives -3 + (6 - 7) / 1 = -4.
    const double sd3 = M * std::pow(1 - 3 * L * S, 1 / L);
    const double sd2 = M * std::pow(1 - 2 * L * S, 1 / L);
    return -3 + (x - sd3) / (sd2 - sd3);
}

// Returns 1 and sets z only on full success; on 0, z keeps its old value, since the work is done
// in a local result.
int CWHOCalculateObj::ZscoreForAge(Measure measure, double &z, double value, double ageMonths,
                                   int sex) const
{
    const AgeTables &tables = kAgeTables[measure];
    // A negative age is the program's missing age: no result, and no weekly row before week 0.
    if (!(value > 0) || !std::isfinite(value) || !(ageMonths >= 0)
        || ageMonths > kBeyondEveryTable || ageMonths > tables.ageLimit)
        return 0;
    const int span = ageMonths <= 24 ? 0 : ageMonths <= 60 ? 1 : 2;
    const int id = tables.ids[span][TableSex(sex) - 1];

    double M = 0, L = 0, S = 0;
    double weeks = ageMonths * kDaysPerMonth / 7;
    // An age of whole days that is a whole number of weeks must read as one, whatever the
    // rounding of days / 30.4375 x 30.4375.
    const double nearest = std::round(weeks);
    // 91 days are week 13, but the trip through months may give a hair more than 13, which would
    // send the age to the monthly table.
    if (std::fabs(weeks - nearest) < 1e-9)
        weeks = nearest;
    int found = 0;
    // The weekly rows are built in, so this branch needs no data folder. Arm circumference and
    // skinfolds have none and go to the files at any age.
    if (weeks <= kLastWeek && HasWeeklyRows(id)) {
        found = GetAdjMLSByWeek(id, weeks, M, L, S);
    } else if (const auto kept = m_tables->Usable(*this, id)) {
        found = AdjustedForAge(IndexedRows(kept->index), ageMonths, M, L, S);
    }
    // No logarithmic form in this calculator: L of 0 has no result.
    double result = 0;
    // Mind the argument order: ZscoreFromLMS takes L before M, while the row readers take M first.
    // L of 0 must stop here also because the tail formulas divide by L.
    if (!found || L == 0 || !ZscoreFromLMS(result, value, L, M, S))
        return 0;
    if (result > 3)
        result = GetZSD3pos(value, M, L, S);
    if (result < -3)
        result = GetZSD3neg(value, M, L, S);
    // The tail formulas can give NaN, for instance when 1 + 3 * L * S is negative and 1 / L is not
    // whole; such a result counts as none.
    if (!std::isfinite(result))
        return 0;
    z = result;
    return 1;
}

int CWHOCalculateObj::GetWeightZcodeForAge(double &z, double weightKg, double ageMonths,
                                           int sex) const
{
    return ZscoreForAge(Weight, z, weightKg, ageMonths, sex);
}

int CWHOCalculateObj::GetHeightZcodeForAge(double &z, double heightCm, double ageMonths,
                                           int sex) const
{
    return ZscoreForAge(Height, z, heightCm, ageMonths, sex);
}

int CWHOCalculateObj::GetBMIZcodeForAge(double &z, double bmi, double ageMonths, int sex) const
{
    return ZscoreForAge(BMI, z, bmi, ageMonths, sex);
}

int CWHOCalculateObj::GetHCZcodeForAge(double &z, double headCm, double ageMonths, int sex) const
{
    return ZscoreForAge(HeadCircumference, z, headCm, ageMonths, sex);
}

int CWHOCalculateObj::GetACZcodeForAge(double &z, double armCm, double ageMonths, int sex) const
{
    return ZscoreForAge(ArmCircumference, z, armCm, ageMonths, sex);
}

int CWHOCalculateObj::GetSSZcodeForAge(double &z, double subscapularMm, double ageMonths,
                                       int sex) const
{
    return ZscoreForAge(Subscapular, z, subscapularMm, ageMonths, sex);
}

int CWHOCalculateObj::GetTSZcodeForAge(double &z, double tricepsMm, double ageMonths,
                                       int sex) const
{
    return ZscoreForAge(Triceps, z, tricepsMm, ageMonths, sex);
}

int CWHOCalculateObj::GetWeightZcodeForHeight(double &z, double weightKg, double heightCm,
                                              double ageMonths, int sex) const
{
    // A weight of 0 or less has no z-score (the power form would give -inf or NaN), and a
    // negative age is the missing age.
    if (!(weightKg > 0) || !std::isfinite(weightKg) || !(ageMonths >= 0) || ageMonths > 240)
        return 0;
    // Age only picks the table, length up to and including 24 months and height after that; the
    // row is found by centimetres. The same height can therefore score differently at 24 and 24.1
    // months.
    const int *ids = ageMonths <= 24 ? kWeightForLengthIds : kWeightForHeightIds;
    const auto kept = m_tables->Usable(*this, ids[TableSex(sex) - 1]);
    double M = 0, L = 0, S = 0;
    // The tests run left to right, so kept is checked before its index is used. AdjustedForLength
    // refuses a NaN height, and a failed row lookup ends here as well.
    if (!kept || !AdjustedForLength(IndexedRows(kept->index), heightCm, M, L, S) || L == 0)
        return 0;
    return ZscoreFromLMS(z, weightKg, L, M, S) ? 1 : 0;
}

int CWHOCalculateObj::GetHeightZscoreForBP(double &z, double heightCm, double ageMonths,
                                           int sex) const
{
    return GetHeightZcodeForAge(z, heightCm, ageMonths, sex);
}

// ---- percentiles ------------------------------------------------------------------------------

double CWHOCalculateObj::GetWeightPercentileForAge(double weight, double ageMonths, int sex) const
{
    // The z-score method goes in as a member pointer, so a percentile rests on the same age limits
    // and tables as its z-score.
    return qwc::PercentileOfZcode(
        *this, &CWHOCalculateObj::GetWeightZcodeForAge, weight, ageMonths, sex);
}

double CWHOCalculateObj::GetHeightPercentileForAge(double height, double ageMonths, int sex) const
{
    return qwc::PercentileOfZcode(
        *this, &CWHOCalculateObj::GetHeightZcodeForAge, height, ageMonths, sex);
}

double CWHOCalculateObj::GetBMIPercentileForAge(double bmi, double ageMonths, int sex) const
{
    return qwc::PercentileOfZcode(*this, &CWHOCalculateObj::GetBMIZcodeForAge, bmi, ageMonths, sex);
}

double CWHOCalculateObj::GetHCPercentileForAge(double hc, double ageMonths, int sex) const
{
    return qwc::PercentileOfZcode(*this, &CWHOCalculateObj::GetHCZcodeForAge, hc, ageMonths, sex);
}

double CWHOCalculateObj::GetACPercentileForAge(double ac, double ageMonths, int sex) const
{
    return qwc::PercentileOfZcode(*this, &CWHOCalculateObj::GetACZcodeForAge, ac, ageMonths, sex);
}

double CWHOCalculateObj::GetSSPercentileForAge(double ss, double ageMonths, int sex) const
{
    return qwc::PercentileOfZcode(*this, &CWHOCalculateObj::GetSSZcodeForAge, ss, ageMonths, sex);
}

double CWHOCalculateObj::GetTSPercentileForAge(double ts, double ageMonths, int sex) const
{
    return qwc::PercentileOfZcode(*this, &CWHOCalculateObj::GetTSZcodeForAge, ts, ageMonths, sex);
}

double CWHOCalculateObj::GetWeightPercentileForHeight(double weight, double height,
                                                      double ageMonths, int sex) const
{
    return qwc::PercentileOfZcode(
        *this, &CWHOCalculateObj::GetWeightZcodeForHeight, weight, height, ageMonths, sex);
}
