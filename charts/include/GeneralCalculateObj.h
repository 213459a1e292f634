// CGeneralCalculateObj: the program's one calculator facade. It holds the WHO, CDC and
// special-condition calculators and sends each z-score and percentile query to the one that
// serves the selected growth standard (the chart type): 1 CDC, 2 WHO, 3 WHO for Canada
// (computed as WHO), 4 Down syndrome and 5 achondroplasia (the special-condition
// calculator; so is any other value). Conversions between z-scores and percentiles always use
// the CDC calculator's normal table.
//
// Call SetDataPath with the folder of the standard tables before the first query; until then
// every query gives no result. Percentile members return 0 .. 100 or -1, z-score members 1
// with the z-score in their first argument or 0 (the argument is then left alone).
#pragma once

#include "CalculateObj.h"
#include "SpecialCalculateObj.h"
#include "WHOCalculateObj.h"
#include "qwcharts_export.h"

#include <QString>

class QWCHARTS_EXPORT CGeneralCalculateObj
{
public:
    enum ChartType : unsigned long {
        kCDC = 1,
        kWHO = 2,
        kWHOCanada = 3,
        kDownSyndrome = 4,
        kAchondroplasia = 5,
    };

    CGeneralCalculateObj();
    ~CGeneralCalculateObj();
    CGeneralCalculateObj(const CGeneralCalculateObj &) = delete;
    CGeneralCalculateObj &operator=(const CGeneralCalculateObj &) = delete;

    // The folder of the standard tables (program folder + "data/standard/"; a trailing
    // separator is accepted), for every member.
    void SetDataPath(const QString &path);
    void SetChartType(unsigned long type);
    unsigned long GetChartType() const { return m_dwChartType; }

    // The members themselves, for blood pressure and the charts (owned by the facade).
    CWHOCalculateObj *GetWHOCalObj() { return &m_whoCalculator; }
    CalculateObj *GetCDCCalObj() { return &m_cdcCalculator; }
    CSpecialCalculateObj *GetSpecialCalObj() { return &m_specialCalculator; }

    // By chart type: 1 CDC, 2 and 3 WHO, any other the special-condition calculator.
    double GetWeightPercentileForAge(double weight, double ageMonths, int sex);
    double GetHeightPercentileForAge(double height, double ageMonths, int sex);
    double GetHCPercentileForAge(double hc, double ageMonths, int sex);
    double GetBMIPercentileForAge(double bmi, double ageMonths, int sex);
    // 1 CDC, 2 and 3 WHO; no result for the special populations.
    double GetWeightPercentileForHeight(double weight, double length, double ageMonths, int sex);

    // By chart type as the percentiles; for the special populations the z-score of the
    // special calculator's percentile through the CDC normal table.
    int GetWeightZcodeForAge(double &z, double weight, double ageMonths, int sex);
    int GetHeightZcodeForAge(double &z, double height, double ageMonths, int sex);
    int GetHCZcodeForAge(double &z, double hc, double ageMonths, int sex);
    int GetBMIZcodeForAge(double &z, double bmi, double ageMonths, int sex);
    int GetWeightZcodeForHeight(double &z, double weight, double length, double ageMonths,
                                int sex);

    // Always the CDC calculator's normal table.
    double GetPercentileFromZ(double z);
    double GetZscorFromPercentile(double p);

    // The last reference table a query of the CDC or WHO member could not use (full file
    // name) and why; empty when none failed since ClearTableError. See CZPCalculatorBase.
    QString GetTableErrorFile() const;
    QString GetTableErrorString() const;
    void ClearTableError();

    // Always CDC.
    double GetWaistPercentile(double waist, double ageMonths, int ethnic, int sex);
    double GetSBPPercentile(double ageYears, double systolic, double height, int sex);
    double GetDBPPercentile(double ageYears, double diastolic, double height, int sex);

    // Always WHO: arm circumference, subscapular and triceps skinfolds, motor milestones.
    double GetACPercentileForAge(double ac, double ageMonths, int sex);
    double GetSSPercentileForAge(double ss, double ageMonths, int sex);
    double GetTSPercentileForAge(double ts, double ageMonths, int sex);
    int GetACZcodeForAge(double &z, double ac, double ageMonths, int sex);
    int GetSSZcodeForAge(double &z, double ss, double ageMonths, int sex);
    int GetTSZcodeForAge(double &z, double ts, double ageMonths, int sex);
    void GetBoxBoundaryForMM(int percentile, int milestone, double &lower, double &estimate,
                             double &upper);
    unsigned long GetMMPercentileForAge(int milestone, double ageMonths);

    // The selected growth standard. The program may read and write it directly; a value
    // written here takes effect on the next query like one given to SetChartType.
    unsigned long m_dwChartType = kCDC;

private:
    enum class Route { CDC, WHO, Special };
    Route CurrentRoute();
    int SpecialZcode(double &z, double percentile);

    CWHOCalculateObj m_whoCalculator;
    CalculateObj m_cdcCalculator;
    CSpecialCalculateObj m_specialCalculator;
};
