// The WHO growth calculator: z-scores and percentiles against the WHO Child Growth Standards
// (birth to 5 years) and the WHO growth reference 2007 (5 to 19 years) by the LMS method:
// weight, length or height, BMI, head and arm circumference, subscapular and triceps skinfolds
// for age, and weight for length or height. The first 13 weeks come from built-in weekly
// tables, later ages from the WHO LMS tables of the data folder; beyond 3 SD of the age-based
// measures the WHO restricted rule applies. Also the children's blood-pressure percentiles
// (height z-score from the WHO tables) and the WHO motor-milestone windows.
//
// z-score members return 1 with the z-score in their first argument, or 0 for no result (the
// argument is then left alone); percentile members return 0 .. 100, or -1 for no result.
// Ages are in months, lengths in cm, weights in kg; sex 1 is male, any other value female.
// A negative age (the program's missing age), a measure of 0 or less, a missing table or row,
// or a row with L or S of 0 give no result.
//
// Parsed tables are kept in memory; a table file that changes on disk is read again and a
// missing one is tried again on every query.
#pragma once

#include "ReferenceLists.h"
#include "ZPCalculatorBase.h"
#include "qwcharts_export.h"

#include <memory>

class QWCHARTS_EXPORT CWHOCalculateObj : public CZPCalculatorBase
{
public:
    CWHOCalculateObj();
    ~CWHOCalculateObj() override;
    CWHOCalculateObj(const CWHOCalculateObj &other);
    CWHOCalculateObj &operator=(const CWHOCalculateObj &other);

    int GetWeightZcodeForAge(double &z, double weightKg, double ageMonths, int sex) const;
    int GetHeightZcodeForAge(double &z, double heightCm, double ageMonths, int sex) const;
    int GetBMIZcodeForAge(double &z, double bmi, double ageMonths, int sex) const;
    int GetHCZcodeForAge(double &z, double headCm, double ageMonths, int sex) const;
    int GetACZcodeForAge(double &z, double armCm, double ageMonths, int sex) const;
    int GetSSZcodeForAge(double &z, double subscapularMm, double ageMonths, int sex) const;
    int GetTSZcodeForAge(double &z, double tricepsMm, double ageMonths, int sex) const;
    // Weight-for-length up to 24 months, weight-for-height above, to 240 months; no
    // restricted rule.
    int GetWeightZcodeForHeight(double &z, double weightKg, double heightCm, double ageMonths,
                                int sex) const;

    double GetWeightPercentileForAge(double weightKg, double ageMonths, int sex) const;
    double GetHeightPercentileForAge(double heightCm, double ageMonths, int sex) const;
    double GetBMIPercentileForAge(double bmi, double ageMonths, int sex) const;
    double GetHCPercentileForAge(double headCm, double ageMonths, int sex) const;
    double GetACPercentileForAge(double armCm, double ageMonths, int sex) const;
    double GetSSPercentileForAge(double subscapularMm, double ageMonths, int sex) const;
    double GetTSPercentileForAge(double tricepsMm, double ageMonths, int sex) const;
    double GetWeightPercentileForHeight(double weightKg, double heightCm, double ageMonths,
                                        int sex) const;

    // Motor milestones 0 sitting without support, 1 standing with assistance, 2 hands-and-knees
    // crawling, 3 walking with assistance, 4 standing alone, 5 walking alone.
    // The window (ages in months) at percentile 1, 3, 5, 10, 25, 50, 75, 90, 95, 97 or 99; any
    // other percentile gives the 50th window. A milestone out of range leaves the outputs alone.
    void GetBoxBoundaryForMM(int percentile, int milestone, double &lower, double &estimate,
                             double &upper) const;
    // The percentile whose window holds the age at which the milestone was reached, or
    // high x 65536 + low for the windows the age lies between (1 and 0: before the 1st window;
    // 99 and 99: after the 99th). 0 for no result: a milestone out of range or a negative age.
    unsigned long GetMMPercentileForAge(int milestone, double ageMonths) const;

protected:
    // Table ids 0 .. 27 (boys and girls alternating as the WHO file stems go).
    // The id's table, from memory or read again; null when the file is missing or unreadable.
    std::shared_ptr<const CWHOLMSDataList> LoadCalData(int id) const;

    // n0 = x truncated: 1 when x is that whole number, else 0 with n1 = n0 + 1.
    static int GetLookupRange(double x, int &n0, int &n1);
    // M, L, S of the row whose key is exactly this: 1, or 0 (values set to 0) when none.
    static int GetMLSForAge(const CWHOLMSDataList &table, int month, double &M, double &L,
                            double &S);
    static int GetMLSForLength(const CWHOLMSDataList &table, double cm, double &M, double &L,
                               double &S);
    // M, L, S at any age (whole-month rows) or length (0.5 cm rows), interpolated linearly
    // between the bracketing rows; 0 when one is missing.
    static int GetAdjMLSForAge(const CWHOLMSDataList &table, double ageMonths, double &M,
                               double &L, double &S);
    static int GetAdjMLSForLength(const CWHOLMSDataList &table, double cm, double &M, double &L,
                                  double &S);
    // The built-in weekly rows (weeks 0 .. 13) of the ids that have them; 0 for other ids or
    // weeks outside 0 .. 13.
    static int GetMLSByWeek(int id, int week, double &M, double &L, double &S);
    static int GetAdjMLSByWeek(int id, double weeks, double &M, double &L, double &S);
    // The weekly tables; the caller keeps the week within 0 .. 13.
    static void GetBoyWeightMLSByWeek(int week, double &M, double &L, double &S);
    static void GetGirlWeightMLSByWeek(int week, double &M, double &L, double &S);
    static void GetBoyHeightMLSByWeek(int week, double &M, double &L, double &S);
    static void GetGirlHeightMLSByWeek(int week, double &M, double &L, double &S);
    static void GetBoyBMIMLSByWeek(int week, double &M, double &L, double &S);
    static void GetGirlBMIMLSByWeek(int week, double &M, double &L, double &S);
    static void GetBoyHCMLSByWeek(int week, double &M, double &L, double &S);
    static void GetGirlHCMLSByWeek(int week, double &M, double &L, double &S);
    // The restricted rule: z beyond +3 SD (or -3 SD) in units of the distance between the
    // 2 SD and 3 SD values.
    static double GetZSD3pos(double x, double M, double L, double S);
    static double GetZSD3neg(double x, double M, double L, double S);
    // percentile when lower <= age <= upper of its window, percentile x 65536 + previous when
    // the age is below the window, 0 above it.
    static unsigned long TestMMPercentileForAge(int percentile, int previous, int milestone,
                                                double ageMonths);

    int GetHeightZscoreForBP(double &z, double heightCm, double ageMonths,
                             int sex) const override;
    void DataPathChanged() override;

private:
    enum Measure { Weight, Height, BMI, HeadCircumference, ArmCircumference, Subscapular, Triceps };
    int ZscoreForAge(Measure measure, double &z, double value, double ageMonths, int sex) const;

    class Tables;
    std::unique_ptr<Tables> m_tables;
};
