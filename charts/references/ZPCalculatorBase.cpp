#include "ZPCalculatorBase.h"

#include "NumberReader.h"
#include "ReferenceFile.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <cmath>

CZPCalculatorBase::CZPCalculatorBase()
{
    for (double &entry : m_dZPTable)
        entry = 0.0;
}

CZPCalculatorBase::~CZPCalculatorBase() = default;

void CZPCalculatorBase::SetDataPath(const QString &path)
{
    m_strDataPath = path;
}

QString CZPCalculatorBase::DataFilePath(const QString &stem) const
{
    if (m_strDataPath.isEmpty())
        return {};
    // Every table query asks for its file name: keep the names made for the last data folder
    // (per thread, so no lock), since the same few are asked for again and again.
    struct Names
    {
        QString dataPath;
        QHash<QString, QString> byStem;
    };
    thread_local Names names;
    if (names.dataPath != m_strDataPath) {
        names.dataPath = m_strDataPath;
        names.byStem.clear();
    }
    const auto known = names.byStem.constFind(stem);
    if (known != names.byStem.cend())
        return *known;
    QString folder = m_strDataPath;
    folder.replace(u'\\', u'/');
    QString path = QDir::cleanPath(folder + u'/' + stem + QStringLiteral(".txt"));
    names.byStem.insert(stem, path);
    return path;
}

void CZPCalculatorBase::LoadZPData() const
{
    if (m_nZPEntries > 0)
        return;
    qwc::CReferenceLineReader reader(DataFilePath(QStringLiteral("ndtable")));
    if (!reader.IsOpen())
        return;
    int count = 0;
    QStringView line;
    while (count < kZPTableSize && reader.NextLine(line)) {
        qwc::CFieldCursor fields(line);
        fields.Next(); // the row label
        while (count < kZPTableSize && !fields.AtEnd()) {
            const QStringView field = fields.Next();
            // The text after the last comma counts only when there is some.
            if (fields.AtEnd() && field.isEmpty())
                break;
            m_dZPTable[count++] = qwc::ReadDouble(field);
        }
    }
    m_nZPEntries = count;
}

double CZPCalculatorBase::GetPercentileFromZ(double z) const
{
    if (std::isnan(z))
        return -1;
    const double a = std::fabs(z);
    if (a > 3.49)
        return z > 0 ? 99.99 : 100 - 99.99;
    LoadZPData();
    if (m_nZPEntries == 0)
        return z > 0 ? 0 : 100;
    const double d = a * 100;
    int i = int(d);
    if (d - i > 0.5)
        ++i;
    // A short table must not be read past its last entry.
    if (i > m_nZPEntries - 1)
        i = m_nZPEntries - 1;
    const double c = m_dZPTable[i] + 0.5;
    return z > 0 ? 100 * c : 100 - 100 * c;
}

double CZPCalculatorBase::GetZscorFromPercentile(double p) const
{
    if (std::isnan(p))
        return 0;
    const double b = std::fabs(p - 50) / 100;
    LoadZPData();
    const int n = m_nZPEntries;
    if (n == 0)
        return 0;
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
    const double result = (L == 0) ? std::log(value / M) / S
                                   : (std::pow(value / M, L) - 1) / (L * S);
    if (!std::isfinite(result))
        return false;
    z = result;
    return true;
}
