/*
 * Turns a child's weight, height, BMI or head circumference into a z-score or percentile from LMS
 * tables kept per file. A query checks its ranges, picks a table, gets it through Tables::Usable,
 * brackets the age or length between two rows, interpolates M, L and S, and ends in ZscoreFromLMS.
 * The percentile methods hand the matching z-score method to PercentileOfZcode. The kept tables
 * belong to one object and are not shared with its copies.
 */
#include "CalculateObj.h"

#include "LMSRows.h"
#include "LMSTableSlots.h"

#include <atomic>
#include <cmath>

namespace {

// The values index both kCdcStems and the table slots, so the two lists must keep the same order;
// kCdcTables is their count and stays last.
enum CdcTable { kWtAgeInf, kWtAge, kLenAgeInf, kStatAge, kBmiAge, kHcAgeInf, kWtLenInf, kWtStat, kCdcTables };

constexpr const char *kCdcStems[kCdcTables] = {
    "wtageinf", "wtage", "lenageinf", "statage", "bmiage", "hcageinf", "wtleninf", "wtstat",
};

// What the bracketing of an age-keyed table depends on: the BMI table starts at 24 months,
// the head-circumference table ends at 36, the 2-to-20-year family at 240.
struct AgeRules
{
    bool bmi;
    bool head;
    bool endsAt240;
};

AgeRules RulesOf(CdcTable table)
{
    return {table == kBmiAge, table == kHcAgeInf,
            table == kWtAge || table == kStatAge || table == kBmiAge};
}

// The same rules for callers that know a table only by its file stem; a change here must be made
// in the overload above too.
AgeRules RulesOf(const QString &stem)
{
    return {stem == u"bmiage", stem == u"hcageinf",
            stem == u"wtage" || stem == u"statage" || stem == u"bmiage"};
}

// M, L, S at age from the bracketing rows; exact(x, M, L, S) reads one row.
template <typename Exact>
int AdjustedForAge(Exact exact, const AgeRules &rules, double age, double &M, double &L, double &S)
{
    // Rows lie at the half months (0.5, 1.5, ...) plus a first row at 0, or at 24 for BMI, and an
    // end row at 36 or 240 where the rules say so.
    const double firstRow = rules.bmi ? 24 : 0;
    const double n = std::trunc(age);
    const double h = n + 0.5;
    double x0 = age, x1 = age;
    const bool isRow = age == firstRow || age == h || (age == 240 && rules.endsAt240)
                       || (age == 36 && rules.head);
    // An age that is itself a row keeps x0 = x1 = age. Otherwise the age lies between two rows:
    // 10.7 gives 10.5 and 11.5, and 10.2 gives 9.5 and 10.5.
    if (!isRow) {
        if (age > h) {
            x0 = h;
            x1 = h + 1;
            // The last interval is only half a month long: 239.7 lies between 239.5 and 240, and a
            // head circumference at 35.8 between 35.5 and 36. A full step would ask for a row past
            // the end.
            if (n == 239 || (rules.head && n == 35))
                x1 = h + 0.5; // the end row
        } else {
            x1 = h;
            x0 = h - 1;
            // The first interval is short as well: 0.3 lies between 0 and 0.5, and a BMI age of
            // 24.2 between 24 and 24.5.
            if (n == 0)
                x0 = 0;
            else if (rules.bmi && n == 24)
                x0 = 24;
        }
    }
    return qwc::InterpolateMLS(exact, age, x0, x1, M, L, S);
}

// The same for the length- and stature-keyed tables (first row 45 or 77 cm).
template <typename Exact>
int AdjustedForLength(Exact exact, double firstRow, double length, double &M, double &L, double &S)
{
    const double h = std::trunc(length) + 0.5;
    double x0 = length, x1 = length;
    if (!(length == firstRow || length == h)) {
        if (length > h) {
            x0 = h;
            x1 = h + 1;
        } else {
            x1 = h;
            // Near the start the lower row is the first one, not a half: with firstRow 45, a
            // length of 45.3 lies between 45 and 45.5 instead of 44.5 and 45.5.
            x0 = std::max(h - 1, firstRow);
        }
    }
    return qwc::InterpolateMLS(exact, length, x0, x1, M, L, S);
}

// Reads rows through a checked table's index.
auto IndexedRows(const qwc::CLMSIndex &index, int sex)
{
    // The index is captured by reference, so the caller must hold the kept table for as long as it
    // uses this reader.
    return [&index, sex](double x, double &m, double &l, double &s) {
        return qwc::CopyMLS(index.Find(x, sex), m, l, s);
    };
}

} // namespace

// The kept tables and, per table, the cache slot of its file in the current data folder (found
// once, so that a query builds no file name).
class CalculateObj::Tables : public qwc::CLMSTableSlots<CAGLMSDataList, kCdcTables>
{
public:
    std::shared_ptr<const Kept> Usable(const CalculateObj &calc, CdcTable table)
    {
        return CLMSTableSlots::Usable(
            int(table), kCdcStems,
            [&calc](const QString &stem) { return calc.DataFilePath(stem); },
            [&calc](const QString &path, const QString &reason) { calc.NoteTableError(path, reason); });
    }
};

CalculateObj::CalculateObj() : m_tables(std::make_unique<Tables>()) {}

CalculateObj::~CalculateObj() = default;

// The copy takes over the data folder but starts with no kept tables and no slots, so it finds its
// files by itself.
CalculateObj::CalculateObj(const CalculateObj &other)
    : CZPCalculatorBase(other), m_tables(std::make_unique<Tables>())
{
}

CalculateObj &CalculateObj::operator=(const CalculateObj &other)
{
    // The base assignment copies the folder without going through SetDataPath, so DataPathChanged
    // is not called and the slots found in the old folder must be forgotten here. Self-assignment
    // keeps its tables.
    if (this != &other) {
        CZPCalculatorBase::operator=(other);
        m_tables->Forget();
        m_tables->cache.Clear();
    }
    return *this;
}

void CalculateObj::DataPathChanged()
{
    // Only the slots are tied to the folder; the cache itself is not cleared here.
    m_tables->Forget();
}

// Finds the table by its full file name rather than by slot, so it takes any stem and not just
// those of kCdcStems.
std::shared_ptr<const CAGLMSDataList> CalculateObj::LoadCalData(const QString &stem) const
{
    return m_tables->RowsAt(DataFilePath(stem),
                            [this](const QString &path, const QString &reason) { NoteTableError(path, reason); });
}

int CalculateObj::GetMLSForAge(const CAGLMSDataList &table, double x, int sex, double &M,
                               double &L, double &S)
{
    return qwc::CopyMLS(table.FindLMSData(x, sex), M, L, S);
}

int CalculateObj::GetMLSForLength(const CAGLMSDataList &table, double x, int sex, double &M,
                                  double &L, double &S)
{
    return GetMLSForAge(table, x, sex, M, L, S);
}

// Works on a table the caller already holds. The sex is passed on as given, without TableSex,
// unlike in the z-score queries below.
int CalculateObj::GetAdjMLSForAge(const CAGLMSDataList &table, const QString &stem, double age,
                                  int sex, double &M, double &L, double &S)
{
    auto exact = [&](double x, double &m, double &l, double &s) {
        return GetMLSForAge(table, x, sex, m, l, s);
    };
    return AdjustedForAge(exact, RulesOf(stem), age, M, L, S);
}

int CalculateObj::GetAdjMLSForLength(const CAGLMSDataList &table, double firstRow, double length,
                                     int sex, double &M, double &L, double &S)
{
    auto exact = [&](double x, double &m, double &l, double &s) {
        return GetMLSForLength(table, x, sex, m, l, s);
    };
    return AdjustedForLength(exact, firstRow, length, M, L, S);
}

int CalculateObj::ZscoreForAge(double &z, int table, double value, double ageMonths,
                               int sex) const
{
    // Holding this pointer to the end of the method keeps the rows alive while IndexedRows refers
    // to their index.
    const auto kept = m_tables->Usable(*this, CdcTable(table));
    if (!kept)
        return 0;
    double M, L, S;
    if (!AdjustedForAge(IndexedRows(kept->index, TableSex(sex)), RulesOf(CdcTable(table)),
                        ageMonths, M, L, S))
        return 0;
    return ZscoreFromLMS(z, value, L, M, S) ? 1 : 0;
}

// Ages below 0 (the program's missing age) and values that are not positive give no result.
int CalculateObj::GetWeightZcodeForAge(double &z, double weightKg, double ageMonths, int sex) const
{
    if (!(weightKg > 0) || !(ageMonths >= 0 && ageMonths <= 240))
        return 0;
    // The infant table serves up to its row at 24.5, since an age of 24.2 is bracketed by 23.5 and
    // 24.5. From 24.5 on the other table is asked for no row below 24.5.
    return ZscoreForAge(z, ageMonths < 24.5 ? kWtAgeInf : kWtAge, weightKg, ageMonths, sex);
}

int CalculateObj::GetHeightZcodeForAge(double &z, double heightCm, double ageMonths, int sex) const
{
    if (!(heightCm > 0) || !(ageMonths >= 0 && ageMonths <= 240))
        return 0;
    return ZscoreForAge(z, ageMonths < 24.5 ? kLenAgeInf : kStatAge, heightCm, ageMonths, sex);
}

int CalculateObj::GetBMIZcodeForAge(double &z, double bmi, double ageMonths, int sex) const
{
    if (!(bmi > 0) || !(ageMonths >= 24 && ageMonths <= 240))
        return 0;
    return ZscoreForAge(z, kBmiAge, bmi, ageMonths, sex);
}

int CalculateObj::GetHCZcodeForAge(double &z, double headCm, double ageMonths, int sex) const
{
    if (!(headCm > 0) || !(ageMonths >= 0 && ageMonths <= 36))
        return 0;
    return ZscoreForAge(z, kHcAgeInf, headCm, ageMonths, sex);
}

int CalculateObj::GetWeightZcodeForHeight(double &z, double weightKg, double heightCm,
                                          double ageMonths, int sex) const
{
    if (!(weightKg > 0) || !(ageMonths >= 0 && ageMonths <= 240))
        return 0;
    // Here the switch comes right after 24 months, not at 24.5 as in the queries by age.
    const bool infant = ageMonths <= 24;
    const double first = infant ? 45 : 77;
    const double last = infant ? 103.5 : 121.5;
    // Both upper limits are half-centimetre rows, so a length at the limit is read as a row and no
    // bracket reaches past it.
    if (!(heightCm >= first && heightCm <= last))
        return 0;
    const auto kept = m_tables->Usable(*this, infant ? kWtLenInf : kWtStat);
    if (!kept)
        return 0;
    double M, L, S;
    if (!AdjustedForLength(IndexedRows(kept->index, TableSex(sex)), first, heightCm, M, L, S))
        return 0;
    return ZscoreFromLMS(z, weightKg, L, M, S) ? 1 : 0;
}

double CalculateObj::GetWeightPercentileForAge(double weightKg, double ageMonths, int sex) const
{
    return qwc::PercentileOfZcode(
        *this, &CalculateObj::GetWeightZcodeForAge, weightKg, ageMonths, sex);
}

double CalculateObj::GetHeightPercentileForAge(double heightCm, double ageMonths, int sex) const
{
    return qwc::PercentileOfZcode(
        *this, &CalculateObj::GetHeightZcodeForAge, heightCm, ageMonths, sex);
}

double CalculateObj::GetBMIPercentileForAge(double bmi, double ageMonths, int sex) const
{
    return qwc::PercentileOfZcode(*this, &CalculateObj::GetBMIZcodeForAge, bmi, ageMonths, sex);
}

double CalculateObj::GetHCPercentileForAge(double headCm, double ageMonths, int sex) const
{
    return qwc::PercentileOfZcode(*this, &CalculateObj::GetHCZcodeForAge, headCm, ageMonths, sex);
}

double CalculateObj::GetWeightPercentileForHeight(double weightKg, double heightCm,
                                                  double ageMonths, int sex) const
{
    return qwc::PercentileOfZcode(
        *this, &CalculateObj::GetWeightZcodeForHeight, weightKg, heightCm, ageMonths, sex);
}

// The table follows the age as in any height query: a child of 2 years (24 months) is judged by
// the infant length table, one of 3 years by the stature table.
int CalculateObj::GetHeightZscoreForBP(double &z, double heightCm, double ageMonths,
                                       int sex) const
{
    return GetHeightZcodeForAge(z, heightCm, ageMonths, sex);
}
