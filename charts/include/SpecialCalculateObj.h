// CSpecialCalculateObj: percentiles against the Down syndrome and achondroplasia curves. It
// picks the curve calculator for the measure and age, keeps it while the same one is asked
// for again, and converts through the CDC calculator's normal table.
#pragma once

#include <QString>

class CChartCalObj;
class CalculateObj;

class CSpecialCalculateObj
{
public:
    // Chart type of the Down syndrome references; every other type means achondroplasia.
    static constexpr unsigned long kDownSyndrome = 4;

    CSpecialCalculateObj() = default;
    ~CSpecialCalculateObj();
    CSpecialCalculateObj(const CSpecialCalculateObj &) = delete;
    CSpecialCalculateObj &operator=(const CSpecialCalculateObj &) = delete;

    // The folder of the standard tables; trailing separators are dropped.
    void SetDataPath(const QString &path);
    void SetChartType(unsigned long type) { m_chartType = type; }
    unsigned long GetChartType() const { return m_chartType; }
    // The calculator whose normal table converts percentiles and z-scores (not owned).
    void SetCDCCalObj(void *calculator) { m_cdcCalculator = calculator; }

    // Percentiles 0 .. 100, or -1 for no result.
    double GetWeightPercentileForAge(double weight, double ageMonths, int sex);
    double GetHeightPercentileForAge(double height, double ageMonths, int sex);
    double GetHCPercentileForAge(double hc, double ageMonths, int sex);
    double GetBMIPercentileForAge(double bmi, double ageMonths, int sex);
    // No special-population reference has weight-for-length curves: always -1.
    double GetWeightPercentileForHeight(double weight, double length, double ageMonths, int sex);

    // The curve calculator in use (null before the first query); for tests and charts.
    const CChartCalObj *GetCurrentCalObj() const { return m_calculator; }

protected:
    // Makes a calculator of the id (1 .. 11) and sex ready; false for an unknown id.
    bool CreateCalObj(int id, int sex);

private:
    double Percentile(int id, double age, double value, int sex);

    CChartCalObj *m_calculator = nullptr;
    QString m_dataPath;
    unsigned long m_chartType = 0;
    void *m_cdcCalculator = nullptr;
};
