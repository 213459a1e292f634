#include "ChartCalObj.h"

#include "CalculateObj.h"
#include "NumberReader.h"

#include <QFile>

#include <algorithm>
#include <cmath>

CChartCalObj::~CChartCalObj() = default;

void CChartCalObj::LoadCurveFile(const QString &)
{
}

QString CChartCalObj::PopulationFile(const QString &dataPath, const QString &population,
                                     const QString &fileName)
{
    QString folder = dataPath;
    while (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        folder.chop(1);
    if (folder.isEmpty())
        return {}; // no data folder set yet: no file, rather than one at the file system root
    // Only the last folder name names the standard; a "standard" higher up the path (a user's
    // or install folder) must stay as it is.
    const qsizetype cut = std::max(folder.lastIndexOf(u'/'), folder.lastIndexOf(u'\\')) + 1;
    QString last = folder.mid(cut);
    last.replace(QStringLiteral("standard"), population);
    return folder.left(cut) + last + u'/' + fileName;
}

QString CChartCalObj::SecondFitFile(const QString &file)
{
    if (file.endsWith(QStringLiteral(".txt")))
        return file.left(file.size() - 4) + QStringLiteral("_2.txt");
    return file + QStringLiteral("_2.txt");
}

bool CChartCalObj::ReadCurveFile(const QString &file, int curves, std::vector<double> &target,
                                 int &loaded)
{
    if (file.isEmpty())
        return false;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(in.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    std::vector<double> values;
    const std::size_t wanted = curves > 0 ? std::size_t(curves) * kCoefficientsPerCurve : 0;
    values.reserve(wanted);
    // Lines end in CR LF, LF or a lone CR alike.
    qsizetype pos = 0;
    while (values.size() < wanted && pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const QStringView line = QStringView(text).mid(pos, end - pos);
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n')
            ++end;
        pos = end + 1;
        // Only blank lines are skipped: a short coefficient such as "0" or "-1" is a
        // coefficient, and skipping it would shift every later one.
        if (line.trimmed().isEmpty())
            continue;
        values.push_back(qwc::ReadDouble(line));
    }
    loaded = int(values.size() / kCoefficientsPerCurve);
    values.resize(std::size_t(loaded) * kCoefficientsPerCurve);
    target = std::move(values);
    return true;
}

bool CChartCalObj::ReadCoefficients(const QString &file, int curves)
{
    return ReadCurveFile(file, curves, m_coefficients, m_curvesLoaded);
}

double CChartCalObj::Polynomial(const std::vector<double> &c, int curve, double t)
{
    const double *p = c.data() + std::size_t(curve) * kCoefficientsPerCurve;
    return p[0] + t * (p[1] + t * (p[2] + t * (p[3] + t * (p[4] + t * p[5]))));
}

double CChartCalObj::BaseEval(int curve, double t) const
{
    if (m_curvesLoaded <= 0 || curve < 0 || curve >= m_curvesLoaded)
        return -1;
    return Polynomial(m_coefficients, curve, t);
}

double CChartCalObj::EvalCurve(int curve, double t)
{
    return BaseEval(curve, t);
}

bool CChartCalObj::IsCurveDefined(int curve, double)
{
    return curve >= 0 && curve < m_curvesLoaded;
}

double CChartCalObj::GetCurveValue(int curve, double age)
{
    const double span = m_ageMax - m_ageMin;
    if (span == 0)
        return -1;
    const double t = (age - m_ageMin) / span;
    if (!IsCurveDefined(curve, t))
        return -1;
    return m_valueMin + EvalCurve(curve, t) * (m_valueMax - m_valueMin);
}

int CChartCalObj::GetCurveCount()
{
    return m_curvesLoaded;
}

int CChartCalObj::GetMedianCurve()
{
    return m_curvesLoaded / 2;
}

double CChartCalObj::GetCurvePercentile(int)
{
    return 0;
}

int CChartCalObj::GetFirstCurve()
{
    return 0;
}

void CChartCalObj::FindBoundingCurves(double age, double value, double &pAbove, double &pBelow,
                                      double &vAbove, double &vMedian, double &vBelow)
{
    bool haveAbove = false;
    bool haveBelow = false;
    // A class's fixed count is never taken beyond the curves actually loaded.
    const int count = std::min(GetCurveCount(), m_curvesLoaded);
    for (int i = GetFirstCurve(); i < count; ++i) {
        const double v = GetCurveValue(i, age);
        if (value == v) {
            pAbove = pBelow = GetCurvePercentile(i);
            vAbove = vBelow = v;
            break;
        }
        if (value > v) {
            if (!haveBelow || v > vBelow) {
                vBelow = v;
                pBelow = GetCurvePercentile(i);
                haveBelow = true;
            }
        } else if (!haveAbove || v < vAbove) {
            vAbove = v;
            pAbove = GetCurvePercentile(i);
            haveAbove = true;
        }
    }
    vMedian = GetCurveValue(GetMedianCurve(), age);
}

double CChartCalObj::GetValuePercentile(double age, double value, CalculateObj *calc)
{
    if (!calc || age < m_ageMin || age > m_ageMax || value < m_valueMin || value > m_valueMax)
        return -1;
    const double span = m_ageMax - m_ageMin;
    if (span == 0)
        return -1;
    const double t = (age - m_ageMin) / span;
    // Every curve taking part, the median included, must have a value at this age: a
    // percentile from a partial set of curves would be wrong without showing it.
    const int count = std::min(GetCurveCount(), m_curvesLoaded);
    const int first = GetFirstCurve();
    if (count <= first || !IsCurveDefined(GetMedianCurve(), t))
        return -1;
    for (int i = first; i < count; ++i) {
        if (!IsCurveDefined(i, t))
            return -1;
    }

    double pAbove = -1, pBelow = -1, vAbove = -1, vBelow = -1, vMedian = -1;
    FindBoundingCurves(age, value, pAbove, pBelow, vAbove, vMedian, vBelow);
    if (pAbove < 0 && pBelow < 0)
        return -1;
    if (pAbove == pBelow)
        return pAbove;
    if (pAbove >= 0 && pBelow >= 0) {
        const double za = calc->GetZscorFromPercentile(pAbove);
        const double zb = calc->GetZscorFromPercentile(pBelow);
        if (vAbove == vBelow)
            return -1;
        const double z = zb + (value - vBelow) * (za - zb) / (vAbove - vBelow);
        return calc->GetPercentileFromZ(z);
    }
    // Beyond the outermost curve: linear in z from the median curve (z = 0) through it.
    const double p = pAbove >= 0 ? pAbove : pBelow;
    const double v = pAbove >= 0 ? vAbove : vBelow;
    if (v == vMedian || !std::isfinite(v - vMedian))
        return -1;
    const double z = calc->GetZscorFromPercentile(p) * (value - vMedian) / (v - vMedian);
    return calc->GetPercentileFromZ(z);
}

// ---------------------------------------------------------------- second fits

bool CChartCalObjSecondFit::ReadCoefficients(const QString &file, int curves)
{
    std::vector<double> second;
    int secondCurves = 0;
    if (UsesSecondFit())
        ReadCurveFile(SecondFitFile(file), curves, second, secondCurves);
    if (!ReadCurveFile(file, curves, m_coefficients, m_curvesLoaded))
        return false;
    // The second fit always belongs to the main file just read: one left from another
    // file or sex would silently bend these curves.
    m_secondFit = std::move(second);
    m_secondCurves = secondCurves;
    return true;
}

double CChartCalObjSecondFit::SecondEval(int curve, double t) const
{
    if (!HasSecondFit(curve))
        return -1;
    return Polynomial(m_secondFit, curve, t);
}
