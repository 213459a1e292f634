/*
 * Answers percentile queries for special populations by picking a curve calculator from the chart
 * type and the age. Each supported query goes through Percentile to CreateCalObj, which keeps one
 * calculator and replaces it when the id or sex changes. Curve files are read when a calculator is
 * made, so the data folder has to be set before the first query. A result of -1 means that no
 * calculator covers the request.
 */
#include "SpecialCalculateObj.h"

#include "AChCalObj.h"
#include "CalculateObj.h"
#include "DownCalObj.h"

#include <memory>

namespace {

// The ids tie this list to the numbers the percentile methods below pass on, so both must change
// together.
std::unique_ptr<CChartCalObj> MakeCalObj(int id)
{
    switch (id) {
    case 1: return std::make_unique<CDownCalBmi018>();
    case 2: return std::make_unique<CDownCalHC018>();
    case 3: return std::make_unique<CDownCalHC03>();
    case 4: return std::make_unique<CDownCalHFA218>();
    case 5: return std::make_unique<CDownCalLFA13>();
    case 6: return std::make_unique<CDownCalWFA218>();
    case 7: return std::make_unique<CDownCalWFA13>();
    case 8: return std::make_unique<CAChCalBMI016>();
    case 9: return std::make_unique<CAChCalH018>();
    case 10: return std::make_unique<CAChCalHC018>();
    case 11: return std::make_unique<CAChCalWFA016>();
    default: return nullptr;
    }
}

} // namespace

CSpecialCalculateObj::~CSpecialCalculateObj()
{
    delete m_calculator;
}

void CSpecialCalculateObj::SetDataPath(const QString &path)
{
    QString folder = path;
    while (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        folder.chop(1);
    m_dataPath = folder;
}

bool CSpecialCalculateObj::CreateCalObj(int id, int sex)
{
    // Settled before the comparison, so that sex 0 and sex 2 share one kept calculator.
    sex = sex == 1 ? 1 : 2;
    if (m_calculator && m_calculator->GetCalculatorId() == id && m_calculator->GetSex() == sex) {
        // A file that was missing or unreadable is looked for again, so that curves put in
        // place later are found without a restart.
        if (m_calculator->GetCurvesLoaded() == 0)
            m_calculator->LoadCurveFile(m_dataPath);
        return true;
    }
    delete m_calculator;
    // Cleared at once because an unknown id returns below, and the destructor or the next call
    // would otherwise delete the old object again.
    m_calculator = nullptr;
    std::unique_ptr<CChartCalObj> made = MakeCalObj(id);
    if (!made)
        return false;
    // The sex comes before the loading because ReadPopulationCurves picks the boys' or girls' file
    // by it. A failed load still returns true; the next call with the same id and sex tries the
    // file again.
    made->SetSex(sex);
    made->SetCalculatorId(id);
    made->LoadCurveFile(m_dataPath);
    m_calculator = made.release();
    return true;
}

double CSpecialCalculateObj::Percentile(int id, double age, double value, int sex)
{
    if (!CreateCalObj(id, sex))
        return -1;
    return m_calculator->GetValuePercentile(age, value, static_cast<CalculateObj *>(m_cdcCalculator));
}

double CSpecialCalculateObj::GetWeightPercentileForAge(double weight, double months, int sex)
{
    // Calculator 7 takes its age in months and calculator 6 in years: 30 months is passed as 30,
    // but 48 months as 4. Exactly 36 months already belongs to calculator 6, as age 3.
    if (m_chartType == kDownSyndrome) {
        if (months >= 1 && months < 36)
            return Percentile(7, months, weight, sex);
        // Ages below 1 month reach the 2-to-18-year calculator, whose range rejects them.
        if (months <= 216)
            return Percentile(6, months / 12, weight, sex);
        return -1;
    }
    // Every other chart type is answered by the second calculator group, here up to 16 years (192
    // / 12).
    if (months <= 192)
        return Percentile(11, months / 12, weight, sex);
    return -1;
}

double CSpecialCalculateObj::GetHeightPercentileForAge(double height, double months, int sex)
{
    if (m_chartType == kDownSyndrome) {
        if (months >= 1 && months < 36)
            return Percentile(5, months, height, sex);
        if (months <= 216)
            return Percentile(4, months / 12, height, sex);
        return -1;
    }
    if (months <= 216)
        return Percentile(9, months / 12, height, sex);
    return -1;
}

double CSpecialCalculateObj::GetHCPercentileForAge(double hc, double months, int sex)
{
    // There is no lower age limit here: ages below 1 month go to calculator 3 as well, in months.
    if (m_chartType == kDownSyndrome) {
        if (months < 36)
            return Percentile(3, months, hc, sex);
        return -1;
    }
    if (months <= 216)
        return Percentile(10, months / 12, hc, sex);
    return -1;
}

double CSpecialCalculateObj::GetBMIPercentileForAge(double bmi, double months, int sex)
{
    if (m_chartType == kDownSyndrome)
        return -1;
    if (months <= 192)
        return Percentile(8, months / 12, bmi, sex);
    return -1;
}

double CSpecialCalculateObj::GetWeightPercentileForHeight(double, double, double, int)
{
    return -1;
}
