// The common base of the LMS calculators (CDC CalculateObj, WHO CWHOCalculateObj): the data
// folder, the normal table "ndtable.txt" with the conversions between z-scores and percentiles,
// the LMS z-score formula and the children's blood-pressure percentiles (2004 Fourth Report
// regression), whose height z-score each calculator takes from its own growth tables.
#pragma once

#include "qwcharts_export.h"

#include <QString>

class QWCHARTS_EXPORT CZPCalculatorBase
{
public:
    CZPCalculatorBase();
    virtual ~CZPCalculatorBase();
    CZPCalculatorBase(const CZPCalculatorBase &) = default;
    CZPCalculatorBase &operator=(const CZPCalculatorBase &) = default;

    // The folder of the reference files. A trailing separator (even a doubled one) and
    // backslashes are accepted. No file is read while the folder is empty.
    void SetDataPath(const QString &path);
    QString GetDataPath() const { return m_strDataPath; }

    // Percentile (0 .. 100) of a z-score through the normal table: 99.99 above z = 3.49,
    // 0.01 below -3.49; -1 (no result) while there is no usable table (file missing or
    // failing its check) and for a z that is not a number.
    double GetPercentileFromZ(double z) const;

    // z-score (a multiple of 0.01 between -3.49 and 3.49) of a percentile (0 .. 100) through
    // the normal table; 0 for a percentile that is not a number. NaN (no result) while there
    // is no usable table.
    double GetZscorFromPercentile(double p) const;

    // The last reference table a query could not use, as the full file name, and why (the
    // file is missing or unreadable, or its values failed the check made when it is read);
    // both empty when no table failed since the last ClearTableError. Nothing is shown to
    // the user here: the program decides what to tell.
    QString GetTableErrorFile() const { return m_strTableErrorFile; }
    QString GetTableErrorString() const { return m_strTableError; }
    void ClearTableError() const;

    // Systolic / diastolic blood-pressure percentile of a child of 1 to 17 years (age 0 is
    // taken as 1) with its height in cm; sex 1 boys, other girls. -1 for an age outside
    // 0 .. 17, a height with no height z-score, or a pressure that is not a number.
    double GetSBPPercentile(double ageYears, double systolic, double heightCm, int sex) const;
    double GetDBPPercentile(double ageYears, double diastolic, double heightCm, int sex) const;

    static constexpr int kZPTableSize = 350; // z = 0.00 .. 3.49

protected:
    // Reads "ndtable.txt" of the data folder when no entry is loaded yet; a missing file is
    // tried again on the next call. Once loaded the table stays for the object's life. A table
    // is taken only when it holds its 350 areas, each a finite number from 0 to 0.5, never
    // decreasing; otherwise it stays unloaded (as if missing) and the failure is noted.
    void LoadZPData() const;

    // Notes a table that could not be used (see GetTableErrorFile); nothing for an empty path
    // (no data folder set).
    void NoteTableError(const QString &path, const QString &reason) const;

    // Full name of the data folder's file stem + ".txt"; empty while the folder is empty.
    QString DataFilePath(const QString &stem) const;

    // Told by SetDataPath once the folder has changed, so that a calculator can forget the
    // table files it found in the old one.
    virtual void DataPathChanged() {}

    // The height z-score the blood-pressure model uses: 1 with z set, 0 for none.
    virtual int GetHeightZscoreForBP(double &z, double heightCm, double ageMonths,
                                     int sex) const = 0;

    // LMS z-score of value: ((value/M)^L - 1) / (L S), or ln(value/M) / S when L is 0.
    // False (z untouched) when S is 0, value or M is not positive, or the result is not finite.
    static bool ZscoreFromLMS(double &z, double value, double L, double M, double S);

    // 1 for male, 2 for every other code.
    static int TableSex(int sex) { return sex == 1 ? 1 : 2; }

    QString m_strDataPath;
    mutable double m_dZPTable[kZPTableSize];
    mutable int m_nZPEntries = 0;
    mutable QString m_strTableErrorFile;
    mutable QString m_strTableError;

private:
    double BPPercentile(bool systolic, double ageYears, double pressure, double heightCm,
                        int sex) const;
};
