#include "WHOCalculateObj.h"

#include "WHOWeeklyTables.h"

#include <QFile>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kDaysPerMonth = 30.4375;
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
    int ids[3][2]; // age <= 24, 24 < age <= 60, age > 60
    double ageLimit;
};
constexpr double kNoLimit = std::numeric_limits<double>::infinity();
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

bool HasWeeklyRows(int id)
{
    switch (id) {
    case 20: case 21: case 10: case 12: case 2: case 4: case 8: case 9:
        return true;
    default:
        return false;
    }
}

void ReadWeek(const ngwho::WeeklyLMS (&table)[ngwho::kWeeklyRows], int week, double &m, double &l,
              double &s)
{
    const ngwho::WeeklyLMS &row = table[week];
    m = row.M;
    l = row.L;
    s = row.S;
}

double Interpolate(double x, double x0, double x1, double v0, double v1)
{
    return v0 + (x - x0) / (x1 - x0) * (v1 - v0);
}

// The Fourth Report's regression of blood pressure on age and height z-score.
struct BloodPressureModel
{
    double alpha, b[4], g[4], sigma;
};

} // namespace

// ---- tables ---------------------------------------------------------------------------------

struct CWHOCalculateObj::Tables
{
    QString dataPath;
    std::vector<std::array<double, 4>> rows; // L, M, S, key of the table read last
    double normal[350] = {};
    int normalCount = 0;
};

CWHOCalculateObj::CWHOCalculateObj() : m_tables(std::make_unique<Tables>()) {}

CWHOCalculateObj::~CWHOCalculateObj() = default;

void CWHOCalculateObj::SetDataPath(const QString &path)
{
    m_tables->dataPath = path;
}

namespace {
// INTERIM until the shared reader lands.
double InterimNumber(const char *&p, const char *end)
{
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    double v = 0;
    const char *q = p;
    if (q < end && *q == '+')
        ++q;
    auto r = std::from_chars(q, end, v);
    if (r.ec != std::errc())
        v = 0;
    while (p < end && *p != ',')
        ++p;
    if (p < end)
        ++p;
    return v;
}

std::vector<QByteArray> InterimLines(const QString &path)
{
    std::vector<QByteArray> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (QByteArray line : f.readAll().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.size() + 1 > 5)
            out.push_back(line);
    }
    return out;
}
} // namespace

int CWHOCalculateObj::LoadCalData(int id)
{
    m_tables->rows.clear();
    if (id < 0 || id >= kTableCount)
        return 0;
    QString path = m_tables->dataPath;
    if (!path.endsWith('/'))
        path += '/';
    for (const QByteArray &line : InterimLines(path + kStems[id] + ".txt")) {
        const char *p = line.constData();
        const char *end = p + line.size();
        std::array<double, 4> row;
        row[3] = InterimNumber(p, end);
        row[0] = InterimNumber(p, end);
        row[1] = InterimNumber(p, end);
        row[2] = InterimNumber(p, end);
        m_tables->rows.push_back(row);
    }
    return int(m_tables->rows.size());
}

double CWHOCalculateObj::GetPercentileFromZ(double z)
{
    const double a = std::fabs(z);
    if (a > 3.49)
        return z > 0 ? 99.99 : 100 - 99.99;
    if (m_tables->normalCount == 0) {
        QString path = m_tables->dataPath;
        if (!path.endsWith('/'))
            path += '/';
        for (const QByteArray &line : InterimLines(path + "ndtable.txt")) {
            const char *p = line.constData();
            const char *end = p + line.size();
            while (p < end && *p != ',')
                ++p;
            if (p < end)
                ++p;
            while (p < end && m_tables->normalCount < 350)
                m_tables->normal[m_tables->normalCount++] = InterimNumber(p, end);
        }
    }
    if (m_tables->normalCount == 0)
        return z > 0 ? 0 : 100;
    const double d = a * 100;
    int i = static_cast<int>(d);
    if (d - i > 0.5)
        ++i;
    if (i > 349)
        i = 349;
    if (i >= m_tables->normalCount)
        i = m_tables->normalCount - 1;
    const double c = m_tables->normal[i] + 0.5;
    return z > 0 ? 100 * c : 100 - 100 * c;
}

// ---- row lookup -------------------------------------------------------------------------------

int CWHOCalculateObj::GetLookupRange(double x, int &n0, int &n1)
{
    n0 = static_cast<int>(x);
    n1 = n0 + 1;
    return x == n0 ? 1 : 0;
}

int CWHOCalculateObj::GetMLSForAge(int month, double &m, double &l, double &s)
{
    return GetMLSForLength(month, m, l, s);
}

int CWHOCalculateObj::GetMLSForLength(double cm, double &m, double &l, double &s)
{
    for (const auto &row : m_tables->rows) {
        if (row[3] == cm) {
            l = row[0];
            m = row[1];
            s = row[2];
            return 1;
        }
    }
    return 0;
}

int CWHOCalculateObj::GetAdjMLSForAge(double ageMonths, double &m, double &l, double &s)
{
    // No table reaches this far; keeps the month number within an int.
    if (!(ageMonths >= 0) || ageMonths > 100000)
        return 0;
    int n0 = 0;
    int n1 = 0;
    if (GetLookupRange(ageMonths, n0, n1))
        return GetMLSForAge(n0, m, l, s);
    double m0, l0, s0, m1, l1, s1;
    if (!GetMLSForAge(n0, m0, l0, s0) || !GetMLSForAge(n1, m1, l1, s1))
        return 0;
    m = Interpolate(ageMonths, n0, n1, m0, m1);
    l = Interpolate(ageMonths, n0, n1, l0, l1);
    s = Interpolate(ageMonths, n0, n1, s0, s1);
    return 1;
}

int CWHOCalculateObj::GetAdjMLSForLength(double cm, double &m, double &l, double &s)
{
    if (!std::isfinite(cm) || std::fabs(cm) > 100000)
        return 0;
    const double n = std::trunc(cm);
    const double half = n + 0.5;
    if (cm == n || cm == half)
        return GetMLSForLength(cm, m, l, s);
    const double x0 = cm < half ? n : half;
    const double x1 = cm < half ? half : n + 1;
    double m0, l0, s0, m1, l1, s1;
    if (!GetMLSForLength(x0, m0, l0, s0) || !GetMLSForLength(x1, m1, l1, s1))
        return 0;
    m = Interpolate(cm, x0, x1, m0, m1);
    l = Interpolate(cm, x0, x1, l0, l1);
    s = Interpolate(cm, x0, x1, s0, s1);
    return 1;
}

// ---- weekly tables ----------------------------------------------------------------------------

void CWHOCalculateObj::GetBoyWeightMLSByWeek(int week, double &m, double &l, double &s)
{
    ReadWeek(ngwho::kBoyWeightByWeek, week, m, l, s);
}

void CWHOCalculateObj::GetGirlWeightMLSByWeek(int week, double &m, double &l, double &s)
{
    ReadWeek(ngwho::kGirlWeightByWeek, week, m, l, s);
}

void CWHOCalculateObj::GetBoyHeightMLSByWeek(int week, double &m, double &l, double &s)
{
    ReadWeek(ngwho::kBoyHeightByWeek, week, m, l, s);
}

void CWHOCalculateObj::GetGirlHeightMLSByWeek(int week, double &m, double &l, double &s)
{
    ReadWeek(ngwho::kGirlHeightByWeek, week, m, l, s);
}

void CWHOCalculateObj::GetBoyBMIMLSByWeek(int week, double &m, double &l, double &s)
{
    ReadWeek(ngwho::kBoyBMIByWeek, week, m, l, s);
}

void CWHOCalculateObj::GetGirlBMIMLSByWeek(int week, double &m, double &l, double &s)
{
    ReadWeek(ngwho::kGirlBMIByWeek, week, m, l, s);
}

void CWHOCalculateObj::GetBoyHCMLSByWeek(int week, double &m, double &l, double &s)
{
    ReadWeek(ngwho::kBoyHCByWeek, week, m, l, s);
}

void CWHOCalculateObj::GetGirlHCMLSByWeek(int week, double &m, double &l, double &s)
{
    ReadWeek(ngwho::kGirlHCByWeek, week, m, l, s);
}

int CWHOCalculateObj::GetMLSByWeek(int id, int week, double &m, double &l, double &s)
{
    // The weekly readers index their tables directly: nothing outside weeks 0 .. 13 gets there.
    if (week < 0 || week > kLastWeek)
        return 0;
    switch (id) {
    case 20: GetBoyWeightMLSByWeek(week, m, l, s); return 1;
    case 21: GetGirlWeightMLSByWeek(week, m, l, s); return 1;
    case 10: GetBoyHeightMLSByWeek(week, m, l, s); return 1;
    case 12: GetGirlHeightMLSByWeek(week, m, l, s); return 1;
    case 2: GetBoyBMIMLSByWeek(week, m, l, s); return 1;
    case 4: GetGirlBMIMLSByWeek(week, m, l, s); return 1;
    case 8: GetBoyHCMLSByWeek(week, m, l, s); return 1;
    case 9: GetGirlHCMLSByWeek(week, m, l, s); return 1;
    default: return 0;
    }
}

int CWHOCalculateObj::GetAdjMLSByWeek(int id, double weeks, double &m, double &l, double &s)
{
    if (!(weeks >= 0) || weeks > kLastWeek)
        return 0;
    const int w0 = static_cast<int>(weeks);
    if (weeks == w0)
        return GetMLSByWeek(id, w0, m, l, s);
    double m0, l0, s0, m1, l1, s1;
    if (!GetMLSByWeek(id, w0, m0, l0, s0) || !GetMLSByWeek(id, w0 + 1, m1, l1, s1))
        return 0;
    m = Interpolate(weeks, w0, w0 + 1, m0, m1);
    l = Interpolate(weeks, w0, w0 + 1, l0, l1);
    s = Interpolate(weeks, w0, w0 + 1, s0, s1);
    return 1;
}

// ---- z-scores ---------------------------------------------------------------------------------

double CWHOCalculateObj::GetZSD3pos(double x, double m, double l, double s)
{
    const double sd3 = m * std::pow(1 + 3 * l * s, 1 / l);
    const double sd2 = m * std::pow(1 + 2 * l * s, 1 / l);
    return 3 + (x - sd3) / (sd3 - sd2);
}

double CWHOCalculateObj::GetZSD3neg(double x, double m, double l, double s)
{
    const double sd3 = m * std::pow(1 - 3 * l * s, 1 / l);
    const double sd2 = m * std::pow(1 - 2 * l * s, 1 / l);
    return -3 + (x - sd3) / (sd2 - sd3);
}

int CWHOCalculateObj::ZcodeForAge(Measure measure, double &z, double value, double ageMonths,
                                  int sex)
{
    const AgeTables &tables = kAgeTables[measure];
    // A negative age is the program's missing age.
    if (!(value > 0) || !std::isfinite(value) || !(ageMonths >= 0) || !std::isfinite(ageMonths)
        || ageMonths > tables.ageLimit)
        return 0;
    const int span = ageMonths <= 24 ? 0 : ageMonths <= 60 ? 1 : 2;
    const int id = tables.ids[span][sex == 1 ? 0 : 1];

    double m = 0, l = 0, s = 0;
    double weeks = ageMonths * kDaysPerMonth / 7;
    // An age of whole days is a whole number of weeks up to the rounding of the month length.
    const double nearest = std::round(weeks);
    if (std::fabs(weeks - nearest) < 1e-9)
        weeks = nearest;
    int found = 0;
    if (weeks <= kLastWeek && HasWeeklyRows(id))
        found = GetAdjMLSByWeek(id, weeks, m, l, s);
    else if (LoadCalData(id))
        found = GetAdjMLSForAge(ageMonths, m, l, s);
    if (!found || l == 0 || s == 0)
        return 0;

    double result = (std::pow(value / m, l) - 1) / (l * s);
    if (result > 3)
        result = GetZSD3pos(value, m, l, s);
    if (result < -3)
        result = GetZSD3neg(value, m, l, s);
    if (!std::isfinite(result))
        return 0;
    z = result;
    return 1;
}

int CWHOCalculateObj::GetWeightZcodeForAge(double &z, double weight, double ageMonths, int sex)
{
    return ZcodeForAge(Weight, z, weight, ageMonths, sex);
}

int CWHOCalculateObj::GetHeightZcodeForAge(double &z, double height, double ageMonths, int sex)
{
    return ZcodeForAge(Height, z, height, ageMonths, sex);
}

int CWHOCalculateObj::GetBMIZcodeForAge(double &z, double bmi, double ageMonths, int sex)
{
    return ZcodeForAge(BMI, z, bmi, ageMonths, sex);
}

int CWHOCalculateObj::GetHCZcodeForAge(double &z, double hc, double ageMonths, int sex)
{
    return ZcodeForAge(HeadCircumference, z, hc, ageMonths, sex);
}

int CWHOCalculateObj::GetACZcodeForAge(double &z, double ac, double ageMonths, int sex)
{
    return ZcodeForAge(ArmCircumference, z, ac, ageMonths, sex);
}

int CWHOCalculateObj::GetSSZcodeForAge(double &z, double ss, double ageMonths, int sex)
{
    return ZcodeForAge(Subscapular, z, ss, ageMonths, sex);
}

int CWHOCalculateObj::GetTSZcodeForAge(double &z, double ts, double ageMonths, int sex)
{
    return ZcodeForAge(Triceps, z, ts, ageMonths, sex);
}

int CWHOCalculateObj::GetWeightZcodeForHeight(double &z, double weight, double height,
                                              double ageMonths, int sex)
{
    // A weight of 0 or less has no z-score (the power form would give -inf or NaN).
    if (!(weight > 0) || !std::isfinite(weight) || !(ageMonths >= 0) || ageMonths > 240)
        return 0;
    const int *ids = ageMonths <= 24 ? kWeightForLengthIds : kWeightForHeightIds;
    double m = 0, l = 0, s = 0;
    if (!LoadCalData(ids[sex == 1 ? 0 : 1]) || !GetAdjMLSForLength(height, m, l, s) || l == 0
        || s == 0)
        return 0;
    const double result = (std::pow(weight / m, l) - 1) / (l * s);
    if (!std::isfinite(result))
        return 0;
    z = result;
    return 1;
}

// ---- percentiles ------------------------------------------------------------------------------

double CWHOCalculateObj::GetWeightPercentileForAge(double weight, double ageMonths, int sex)
{
    double z = 0;
    return GetWeightZcodeForAge(z, weight, ageMonths, sex) ? GetPercentileFromZ(z) : -1;
}

double CWHOCalculateObj::GetHeightPercentileForAge(double height, double ageMonths, int sex)
{
    double z = 0;
    return GetHeightZcodeForAge(z, height, ageMonths, sex) ? GetPercentileFromZ(z) : -1;
}

double CWHOCalculateObj::GetBMIPercentileForAge(double bmi, double ageMonths, int sex)
{
    double z = 0;
    return GetBMIZcodeForAge(z, bmi, ageMonths, sex) ? GetPercentileFromZ(z) : -1;
}

double CWHOCalculateObj::GetHCPercentileForAge(double hc, double ageMonths, int sex)
{
    double z = 0;
    return GetHCZcodeForAge(z, hc, ageMonths, sex) ? GetPercentileFromZ(z) : -1;
}

double CWHOCalculateObj::GetACPercentileForAge(double ac, double ageMonths, int sex)
{
    double z = 0;
    return GetACZcodeForAge(z, ac, ageMonths, sex) ? GetPercentileFromZ(z) : -1;
}

double CWHOCalculateObj::GetSSPercentileForAge(double ss, double ageMonths, int sex)
{
    double z = 0;
    return GetSSZcodeForAge(z, ss, ageMonths, sex) ? GetPercentileFromZ(z) : -1;
}

double CWHOCalculateObj::GetTSPercentileForAge(double ts, double ageMonths, int sex)
{
    double z = 0;
    return GetTSZcodeForAge(z, ts, ageMonths, sex) ? GetPercentileFromZ(z) : -1;
}

double CWHOCalculateObj::GetWeightPercentileForHeight(double weight, double height,
                                                      double ageMonths, int sex)
{
    double z = 0;
    return GetWeightZcodeForHeight(z, weight, height, ageMonths, sex) ? GetPercentileFromZ(z) : -1;
}

// ---- blood pressure ---------------------------------------------------------------------------

double CWHOCalculateObj::GetSBPPercentile(double ageYears, double systolic, double height, int sex)
{
    return BloodPressurePercentile(true, ageYears, systolic, height, sex);
}

double CWHOCalculateObj::GetDBPPercentile(double ageYears, double diastolic, double height, int sex)
{
    return BloodPressurePercentile(false, ageYears, diastolic, height, sex);
}

double CWHOCalculateObj::BloodPressurePercentile(bool systolic, double ageYears, double pressure,
                                                 double height, int sex)
{
    (void)systolic; (void)ageYears; (void)pressure; (void)height; (void)sex;
    return -1; // INTERIM
}
