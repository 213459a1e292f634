#include "CalculateObj.h"

#include "LMSRows.h"
#include "TableCache.h"

#include <cmath>

class CalculateObj::Tables
{
public:
    qwc::CTableCache cache;
};

namespace {

// The age-keyed tables end at 240 months (the 2-to-20-year family) or 36 ("hcageinf").
bool EndsAt240(const QString &stem)
{
    return stem == u"wtage" || stem == u"statage" || stem == u"bmiage";
}

} // namespace

CalculateObj::CalculateObj() : m_tables(std::make_unique<Tables>()) {}

CalculateObj::~CalculateObj() = default;

CalculateObj::CalculateObj(const CalculateObj &other)
    : CZPCalculatorBase(other), m_tables(std::make_unique<Tables>())
{
}

CalculateObj &CalculateObj::operator=(const CalculateObj &other)
{
    if (this != &other) {
        CZPCalculatorBase::operator=(other);
        m_tables->cache.Clear();
    }
    return *this;
}

std::shared_ptr<const CAGLMSDataList> CalculateObj::LoadCalData(const QString &stem) const
{
    const QString path = DataFilePath(stem);
    QString problem;
    auto rows = qwc::UsableRows<CAGLMSDataList>(
        m_tables->cache.Get<qwc::CCheckedLMSTable<CAGLMSDataList>>(
            path, qwc::LoadCheckedLMSTable<CAGLMSDataList>),
        problem);
    if (!rows)
        NoteTableError(path, problem);
    return rows;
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

int CalculateObj::GetAdjMLSForAge(const CAGLMSDataList &table, const QString &stem, double age,
                                  int sex, double &M, double &L, double &S)
{
    const bool bmi = stem == u"bmiage";
    const bool head = stem == u"hcageinf";
    const double firstRow = bmi ? 24 : 0;
    const double n = std::trunc(age);
    const double h = n + 0.5;
    double x0 = age, x1 = age;
    const bool isRow = age == firstRow || age == h || (age == 240 && EndsAt240(stem))
                       || (age == 36 && head);
    if (!isRow) {
        if (age > h) {
            x0 = h;
            x1 = h + 1;
            if (n == 239 || (head && n == 35))
                x1 = h + 0.5; // the end row
        } else {
            x1 = h;
            x0 = h - 1;
            if (n == 0)
                x0 = 0;
            else if (bmi && n == 24)
                x0 = 24;
        }
    }
    auto exact = [&](double x, double &m, double &l, double &s) {
        return GetMLSForAge(table, x, sex, m, l, s);
    };
    return qwc::InterpolateMLS(exact, age, x0, x1, M, L, S);
}

int CalculateObj::GetAdjMLSForLength(const CAGLMSDataList &table, double firstRow, double length,
                                     int sex, double &M, double &L, double &S)
{
    const double h = std::trunc(length) + 0.5;
    double x0 = length, x1 = length;
    if (!(length == firstRow || length == h)) {
        if (length > h) {
            x0 = h;
            x1 = h + 1;
        } else {
            x1 = h;
            x0 = std::max(h - 1, firstRow);
        }
    }
    auto exact = [&](double x, double &m, double &l, double &s) {
        return GetMLSForLength(table, x, sex, m, l, s);
    };
    return qwc::InterpolateMLS(exact, length, x0, x1, M, L, S);
}

int CalculateObj::ZscoreForAge(double &z, const QString &stem, double value, double ageMonths,
                               int sex) const
{
    const auto table = LoadCalData(stem);
    if (!table)
        return 0;
    double M, L, S;
    if (!GetAdjMLSForAge(*table, stem, ageMonths, TableSex(sex), M, L, S))
        return 0;
    return ZscoreFromLMS(z, value, L, M, S) ? 1 : 0;
}

// Ages below 0 (the program's missing age) and values that are not positive give no result.
int CalculateObj::GetWeightZcodeForAge(double &z, double weightKg, double ageMonths, int sex) const
{
    if (!(weightKg > 0) || !(ageMonths >= 0 && ageMonths <= 240))
        return 0;
    return ZscoreForAge(z, ageMonths < 24.5 ? QStringLiteral("wtageinf") : QStringLiteral("wtage"),
                        weightKg, ageMonths, sex);
}

int CalculateObj::GetHeightZcodeForAge(double &z, double heightCm, double ageMonths, int sex) const
{
    if (!(heightCm > 0) || !(ageMonths >= 0 && ageMonths <= 240))
        return 0;
    return ZscoreForAge(z,
                        ageMonths < 24.5 ? QStringLiteral("lenageinf") : QStringLiteral("statage"),
                        heightCm, ageMonths, sex);
}

int CalculateObj::GetBMIZcodeForAge(double &z, double bmi, double ageMonths, int sex) const
{
    if (!(bmi > 0) || !(ageMonths >= 24 && ageMonths <= 240))
        return 0;
    return ZscoreForAge(z, QStringLiteral("bmiage"), bmi, ageMonths, sex);
}

int CalculateObj::GetHCZcodeForAge(double &z, double headCm, double ageMonths, int sex) const
{
    if (!(headCm > 0) || !(ageMonths >= 0 && ageMonths <= 36))
        return 0;
    return ZscoreForAge(z, QStringLiteral("hcageinf"), headCm, ageMonths, sex);
}

int CalculateObj::GetWeightZcodeForHeight(double &z, double weightKg, double heightCm,
                                          double ageMonths, int sex) const
{
    if (!(weightKg > 0) || !(ageMonths >= 0 && ageMonths <= 240))
        return 0;
    const bool infant = ageMonths <= 24;
    const double first = infant ? 45 : 77;
    const double last = infant ? 103.5 : 121.5;
    if (!(heightCm >= first && heightCm <= last))
        return 0;
    const auto table = LoadCalData(infant ? QStringLiteral("wtleninf") : QStringLiteral("wtstat"));
    if (!table)
        return 0;
    double M, L, S;
    if (!GetAdjMLSForLength(*table, first, heightCm, TableSex(sex), M, L, S))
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

int CalculateObj::GetHeightZscoreForBP(double &z, double heightCm, double ageMonths,
                                       int sex) const
{
    return GetHeightZcodeForAge(z, heightCm, ageMonths, sex);
}
