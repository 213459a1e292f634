// CWHOCalculateObj: z-scores and percentiles against the WHO Child Growth Standards (birth to
// 5 years) and the WHO growth reference (5 to 19 years), child blood-pressure percentiles with
// the height z-score taken from the WHO tables, and the WHO motor-milestone windows.
#pragma once

#include "qwcharts_export.h"

#include <QString>

#include <memory>

class QWCHARTS_EXPORT CWHOCalculateObj
{
public:
    CWHOCalculateObj();
    virtual ~CWHOCalculateObj();
    CWHOCalculateObj(const CWHOCalculateObj &) = delete;
    CWHOCalculateObj &operator=(const CWHOCalculateObj &) = delete;

    // The folder of the reference tables (a trailing separator is accepted).
    void SetDataPath(const QString &path);
    double GetPercentileFromZ(double z);

    // Z-score members: 1 with the z-score in z, or 0 for no result (z then keeps its value).
    int GetWeightZcodeForAge(double &z, double weight, double ageMonths, int sex);
    int GetHeightZcodeForAge(double &z, double height, double ageMonths, int sex);
    int GetBMIZcodeForAge(double &z, double bmi, double ageMonths, int sex);
    int GetHCZcodeForAge(double &z, double hc, double ageMonths, int sex);
    int GetACZcodeForAge(double &z, double ac, double ageMonths, int sex);
    int GetSSZcodeForAge(double &z, double ss, double ageMonths, int sex);
    int GetTSZcodeForAge(double &z, double ts, double ageMonths, int sex);
    int GetWeightZcodeForHeight(double &z, double weight, double height, double ageMonths, int sex);

    // Percentile members: 0 to 100, or -1 for no result.
    double GetWeightPercentileForAge(double weight, double ageMonths, int sex);
    double GetHeightPercentileForAge(double height, double ageMonths, int sex);
    double GetBMIPercentileForAge(double bmi, double ageMonths, int sex);
    double GetHCPercentileForAge(double hc, double ageMonths, int sex);
    double GetACPercentileForAge(double ac, double ageMonths, int sex);
    double GetSSPercentileForAge(double ss, double ageMonths, int sex);
    double GetTSPercentileForAge(double ts, double ageMonths, int sex);
    double GetWeightPercentileForHeight(double weight, double height, double ageMonths, int sex);

    // Child blood-pressure percentiles (1 to 17 years), or -1.
    double GetSBPPercentile(double ageYears, double systolic, double height, int sex);
    double GetDBPPercentile(double ageYears, double diastolic, double height, int sex);

    // Motor-milestone windows (milestones 0 .. 5; percentiles 1, 3, 5, 10, 25, 50, 75, 90, 95,
    // 97, 99, any other percentile reads as 50). A milestone out of range leaves the outputs alone.
    void GetBoxBoundaryForMM(int percentile, int milestone, double &lower, double &estimate,
                             double &upper);
    // The percentile whose window holds the age, or (high << 16) + low for the two windows the age
    // lies between; 0 for no result (milestone out of range, negative age).
    unsigned long GetMMPercentileForAge(int milestone, double ageMonths);

protected:
    int LoadCalData(int id);
    int GetLookupRange(double x, int &n0, int &n1);
    int GetMLSForAge(int month, double &m, double &l, double &s);
    int GetMLSForLength(double cm, double &m, double &l, double &s);
    int GetAdjMLSForAge(double ageMonths, double &m, double &l, double &s);
    int GetAdjMLSForLength(double cm, double &m, double &l, double &s);
    int GetMLSByWeek(int id, int week, double &m, double &l, double &s);
    int GetAdjMLSByWeek(int id, double weeks, double &m, double &l, double &s);
    void GetBoyWeightMLSByWeek(int week, double &m, double &l, double &s);
    void GetGirlWeightMLSByWeek(int week, double &m, double &l, double &s);
    void GetBoyHeightMLSByWeek(int week, double &m, double &l, double &s);
    void GetGirlHeightMLSByWeek(int week, double &m, double &l, double &s);
    void GetBoyBMIMLSByWeek(int week, double &m, double &l, double &s);
    void GetGirlBMIMLSByWeek(int week, double &m, double &l, double &s);
    void GetBoyHCMLSByWeek(int week, double &m, double &l, double &s);
    void GetGirlHCMLSByWeek(int week, double &m, double &l, double &s);
    double GetZSD3pos(double x, double m, double l, double s);
    double GetZSD3neg(double x, double m, double l, double s);
    unsigned long TestMMPercentileForAge(int percentile, int previous, int milestone, double ageMonths);

private:
    enum Measure { Weight, Height, BMI, HeadCircumference, ArmCircumference, Subscapular, Triceps };
    int ZcodeForAge(Measure measure, double &z, double value, double ageMonths, int sex);
    double BloodPressurePercentile(bool systolic, double ageYears, double pressure, double height,
                                   int sex);

    struct Tables;
    std::unique_ptr<Tables> m_tables;
};
