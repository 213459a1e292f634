/*
 * Gives calculators their common base: data file paths, the last table error, conversion between
 * z-scores and percentiles, and the LMS formula. Both conversions first call LoadZPData, which
 * reads 350 areas from ndtable.txt into m_dZPTable, where entry i is the area between z = 0 and z
 * = i / 100. m_nZPEntries stays 0 until a whole table has passed its checks, and 0 means that no
 * conversion is possible.
 */
#include "ZPCalculatorBase.h"

#include "NumberReader.h"
#include "ReferenceFile.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <limits>

CZPCalculatorBase::CZPCalculatorBase()
{
    for (double &entry : m_dZPTable)
        entry = 0.0;
}

CZPCalculatorBase::~CZPCalculatorBase() = default;

void CZPCalculatorBase::SetDataPath(const QString &path)
{
    if (path == m_strDataPath)
        return;
    m_strDataPath = path;
    // The hook runs after the new path is stored, so an override can already build file names from
    // it.
    DataPathChanged();
}

QString CZPCalculatorBase::DataFilePath(const QString &stem) const
{
    if (m_strDataPath.isEmpty())
        return {};
    QString folder = m_strDataPath;
    folder.replace(u'\\', u'/');
    return QDir::cleanPath(folder + u'/' + stem + QStringLiteral(".txt"));
}

void CZPCalculatorBase::ClearTableError() const
{
    m_strTableErrorFile.clear();
    m_strTableError.clear();
}

void CZPCalculatorBase::NoteTableError(const QString &path, const QString &reason) const
{
    // DataFilePath gives an empty path when no folder is set, and that is not recorded as an
    // error.
    if (path.isEmpty())
        return;
    m_strTableErrorFile = path;
    m_strTableError = reason;
}

void CZPCalculatorBase::LoadZPData() const
{
    // A complete table is not read again, while a failed load leaves the count at 0 and the next
    // call tries the file anew.
    if (m_nZPEntries > 0)
        return;
    const QString path = DataFilePath(QStringLiteral("ndtable"));
    qwc::CReferenceLineReader reader(path);
    if (!reader.IsOpen()) {
        NoteTableError(path, QStringLiteral("the file is missing or cannot be read"));
        return;
    }
    int count = 0;
    bool numbers = true;
    QStringView line;
    while (count < kZPTableSize && reader.NextLine(line)) {
        qwc::CFieldCursor fields(line);
        fields.Next(); // the row label
        while (count < kZPTableSize && !fields.AtEnd()) {
            const QStringView field = fields.Next();
            // The text after the last comma counts only when there is some.
            if (fields.AtEnd() && field.isEmpty())
                break;
            double area = 0;
            numbers = qwc::ReadFieldNumber(field, area) && numbers;
            m_dZPTable[count++] = area;
        }
    }
    // A damaged table would give confident wrong percentiles: it counts as missing.
    QString problem;
    if (!numbers)
        problem = QStringLiteral("a field is no number");
    else if (count < kZPTableSize)
        problem = QStringLiteral("it holds fewer than 350 areas");
    for (int i = 0; problem.isEmpty() && i < count; ++i) {
        const double area = m_dZPTable[i];
        // The negated range test also catches NaN; equal neighbours are allowed.
        if (!(area >= 0 && area <= 0.5) || (i > 0 && area < m_dZPTable[i - 1]))
            problem = QStringLiteral("its areas are not increasing from 0 to 0.5");
    }
    if (!problem.isEmpty()) {
        NoteTableError(path, problem);
        return;
    }
    m_nZPEntries = count;
}

double CZPCalculatorBase::GetPercentileFromZ(double z) const
{
    if (std::isnan(z))
        return -1;
    // Without a usable table no percentile is given at all, not even beyond the table.
    LoadZPData();
    if (m_nZPEntries == 0)
        return -1;
    const double a = std::fabs(z);
    if (a > 3.49)
        return z > 0 ? 99.99 : 100 - 99.99;
    const double d = a * 100;
    // Rounds to the nearest hundredth, a tie going down. z = 1.96 reads entry 196; an area of
    // 0.475 there gives 97.5, and -1.96 gives 2.5.
    int i = int(d);
    if (d - i > 0.5)
        ++i;
    if (i > m_nZPEntries - 1)
        i = m_nZPEntries - 1;
    const double c = m_dZPTable[i] + 0.5;
    return z > 0 ? 100 * c : 100 - 100 * c;
}

double CZPCalculatorBase::GetZscorFromPercentile(double p) const
{
    if (std::isnan(p))
        return 0;
    // The distance from the middle is looked up and the sign restored at the end: 97.5 and 2.5
    // both look for 0.475.
    const double b = std::fabs(p - 50) / 100;
    LoadZPData();
    const int n = m_nZPEntries;
    if (n == 0)
        return std::numeric_limits<double>::quiet_NaN();
    double z;
    if (b < m_dZPTable[0]) {
        z = 0;
    } else if (b > m_dZPTable[n - 1]) {
        z = 3.49;
    } else {
        // The table's own bisection: it stops where it lands, not on the nearest entry.
        int lo = 0;
        int hi = n;
        int mid = n / 2;
        do {
            if (b == m_dZPTable[mid])
                break;
            if (b < m_dZPTable[mid])
                hi = mid - 1;
            else
                lo = mid + 1;
            mid = lo + (hi - lo) / 2;
        } while (hi > lo);
        z = std::min(mid, n - 1) / 100.0;
    }
    return p < 50 ? -z : z;
}

bool CZPCalculatorBase::ZscoreFromLMS(double &z, double value, double L, double M, double S)
{
    if (S == 0 || !(value > 0) || !(M > 0))
        return false;
    // With L 1, M 10 and S 0.1, a value of 12 gives (1.2 - 1) / 0.1 = 2. The logarithm is the
    // limit of the power form as L nears 0, where the division would fail.
    const double result = (L == 0) ? std::log(value / M) / S
                                   : (std::pow(value / M, L) - 1) / (L * S);
    if (!std::isfinite(result))
        return false;
    z = result;
    return true;
}
