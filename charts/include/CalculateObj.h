// The CDC 2000 growth-reference calculator: z-scores and percentiles of weight, length or
// stature, BMI and head circumference for age and of weight for length or stature by the LMS
// method on the CDC LMS tables of the data folder; also the children's blood-pressure
// percentiles (height z-score from the CDC tables) and the waist-circumference percentiles.
//
// z-score members return 1 with the z-score in their first argument, or 0 for no result (the
// argument is then left alone); percentile members return 0 .. 100, or -1 for no result.
// Ages are in months, lengths in cm, weights in kg; sex 1 is male, any other value female.
// A negative age, a measure of 0 or less, a missing table or row give no result.
//
// Parsed tables are kept in memory; a table file that changes on disk is read again and a
// missing one is tried again on every query.
#pragma once

#include "ReferenceLists.h"
#include "ZPCalculatorBase.h"
#include "qwcharts_export.h"

#include <QString>

#include <memory>

class QWCHARTS_EXPORT CalculateObj : public CZPCalculatorBase
{
public:
    CalculateObj();
    ~CalculateObj() override;
    CalculateObj(const CalculateObj &other);
    CalculateObj &operator=(const CalculateObj &other);

    int GetWeightZcodeForAge(double &z, double weightKg, double ageMonths, int sex) const;
    int GetHeightZcodeForAge(double &z, double heightCm, double ageMonths, int sex) const;
    int GetBMIZcodeForAge(double &z, double bmi, double ageMonths, int sex) const;
    int GetHCZcodeForAge(double &z, double headCm, double ageMonths, int sex) const;
    // Weight-for-length up to 24 months (45 .. 103.5 cm), weight-for-stature above
    // (77 .. 121.5 cm), to 240 months.
    int GetWeightZcodeForHeight(double &z, double weightKg, double heightCm, double ageMonths,
                                int sex) const;

    double GetWeightPercentileForAge(double weightKg, double ageMonths, int sex) const;
    double GetHeightPercentileForAge(double heightCm, double ageMonths, int sex) const;
    double GetBMIPercentileForAge(double bmi, double ageMonths, int sex) const;
    double GetHCPercentileForAge(double headCm, double ageMonths, int sex) const;
    double GetWeightPercentileForHeight(double weightKg, double heightCm, double ageMonths,
                                        int sex) const;

    // Waist-circumference percentile of a 2- to 18-year-old (age in months) by ethnic code
    // (1 Caucasian, 2 African-American, 3 Hispanic, 4 Asian, 5 other); -1 outside.
    double GetWaistPercentile(double waistCm, double ageMonths, int ethnic, int sex) const;

    // One waist percentile line: waist in cm = intercept + slope x age in years (2 to 18).
    struct WaistLine
    {
        double intercept;
        double slope;
    };
    // The 10th, 25th, 50th, 75th and 90th percentile lines behind GetWaistPercentile for an
    // ethnic code (1 or 5, 2, 3 or 4) and sex (1 male, any other female): five lines, or null
    // for any other code. Charts draw the same lines the percentiles are read from.
    static const WaistLine *GetWaistLines(int ethnic, int sex);

protected:
    // The stem's table ("wtageinf", "wtage", ...), from memory or read again; null when the
    // file is missing or unreadable.
    std::shared_ptr<const CAGLMSDataList> LoadCalData(const QString &stem) const;

    // M, L, S of the row with exactly this x and sex: 1, or 0 (values set to 0) when none.
    static int GetMLSForAge(const CAGLMSDataList &table, double x, int sex, double &M,
                            double &L, double &S);
    static int GetMLSForLength(const CAGLMSDataList &table, double x, int sex, double &M,
                               double &L, double &S);
    // M, L, S at any age of the stem's age-keyed table, interpolated between the bracketing
    // rows; 0 when a needed row is missing.
    static int GetAdjMLSForAge(const CAGLMSDataList &table, const QString &stem, double age,
                               int sex, double &M, double &L, double &S);
    // The same for the length- and stature-keyed tables (first row 45 or 77 cm).
    static int GetAdjMLSForLength(const CAGLMSDataList &table, double firstRow, double length,
                                  int sex, double &M, double &L, double &S);

    // One band of the waist percentile lines: low + (waist - previous) (high - low) /
    // (line - previous) when the waist lies at or below this band's line; otherwise the line
    // becomes previousLine and -1 says "try the next band".
    static double TestWaistPercentile(double ageYears, double waist, double &previousLine,
                                      double low, double high, double intercept, double slope);

    int GetHeightZscoreForBP(double &z, double heightCm, double ageMonths,
                             int sex) const override;
    void DataPathChanged() override;

private:
    // table: one of the age-keyed tables, by its place in the calculator's list of files.
    int ZscoreForAge(double &z, int table, double value, double ageMonths, int sex) const;

    class Tables;
    std::unique_ptr<Tables> m_tables;
};
