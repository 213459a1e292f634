// The record lists of the chart library: percentile-curve rows, LMS rows of the CDC and WHO
// tables, the measurements of the person shown in a chart and the points of plot-engine charts.
//
// Every list owns heap copies of the records it is given: Add copies the caller's record,
// GetAt hands out a pointer to the stored copy that stays valid until that element is removed
// (adding further elements never moves it). Indexes count from 0; a bad index gives null from
// GetAt and does nothing in RemoveAt.
#pragma once

#include "qwcharts_export.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

// One percentile-curve row of a weight chart: data[0] is x (age in months, or length/stature
// in cm), data[1] .. data[7] the curve values at x in ascending percentile order.
struct _TAGqwwapdata
{
    double data[8];
};

// Same layout as _TAGqwwapdata, for the length (stature) curves.
struct _TAGQWLAPDATA
{
    double data[8];
};

// One percentile-curve row of a BMI chart: data[0] is x, data[1] .. data[9] the curve values.
struct _TAGqwbmidata
{
    double data[10];
};

// One LMS row of a WHO table: key is the age in whole months or the length/height in cm.
struct _TAGWHOLMSdata
{
    double L;
    double M;
    double S;
    double key;
};

// One LMS row of a CDC table: x is the age in months or the length/stature in cm;
// sex 1 male, 2 female.
struct _TAGAGLMSdata
{
    double L;
    double M;
    double S;
    double x;
    int sex;
};

// One plotted point of a plot-engine chart: kind 1 is the chart's first or only measure,
// 2 the weight on a two-measure chart; percentile -1 means none; x and y in axis units.
struct _TAGDataPointdata
{
    int kind;
    double percentile;
    double x;
    double y;
};

// One measurement of the person shown in a chart. -1 means "not set" for the measures and
// for the cached percentile. Some charts keep other measures in these fields (the
// blood-pressure chart keeps the pressure in dWeight, the arm-circumference and skinfold
// charts their measure in dHeight).
struct _TAGQWCommentdata
{
    double dAge = -1;        // months
    double dHC = -1;         // head circumference, cm
    double dHeight = -1;     // height or length, cm
    double dWeight = -1;     // kg
    double dPercentile = -1; // cache of the first measure's percentile
    double dTestDate = 0;    // OLE automation date (days since 1899-12-30), 0 when not set
    int nDateStatus = 0;     // always 0 (valid)
    QString strComments;
    QString strAgeText;      // shown instead of the numeric age by charts that use it
};

// Owning list of record copies with stable record addresses; the common body of every list.
template <typename T>
class CQWRecordList
{
public:
    CQWRecordList() = default;
    CQWRecordList(const CQWRecordList &other) { CopyFrom(other); }
    CQWRecordList &operator=(const CQWRecordList &other)
    {
        if (this != &other) {
            RemoveAll();
            CopyFrom(other);
        }
        return *this;
    }
    CQWRecordList(CQWRecordList &&) noexcept = default;
    CQWRecordList &operator=(CQWRecordList &&) noexcept = default;
    ~CQWRecordList() = default;

    int GetSize() const { return int(m_items.size()); }

    // Appends a copy of *record and returns its index (the count before the append);
    // a null record adds nothing and gives -1.
    int Add(const T *record)
    {
        if (!record)
            return -1;
        m_items.push_back(std::make_unique<T>(*record));
        return int(m_items.size()) - 1;
    }

    T *GetAt(int i) const
    {
        return (i < 0 || i >= GetSize()) ? nullptr : m_items[std::size_t(i)].get();
    }

    void RemoveAt(int i)
    {
        if (i >= 0 && i < GetSize())
            m_items.erase(m_items.begin() + i);
    }

    void RemoveAll() { m_items.clear(); }

protected:
    void CopyFrom(const CQWRecordList &other)
    {
        m_items.reserve(other.m_items.size());
        for (const auto &item : other.m_items)
            m_items.push_back(std::make_unique<T>(*item));
    }

    std::vector<std::unique_ptr<T>> m_items;
};

// Percentile-curve rows of a weight chart (filled from the chart graph files).
class QWCHARTS_EXPORT CWeightDataList : public CQWRecordList<_TAGqwwapdata>
{
};

// Percentile-curve rows of a length or stature chart.
class QWCHARTS_EXPORT CLengthDataList : public CQWRecordList<_TAGQWLAPDATA>
{
};

// Percentile-curve rows of a BMI chart.
class QWCHARTS_EXPORT CBMIDataList : public CQWRecordList<_TAGqwbmidata>
{
};

// The measurements of the person shown in a chart.
class QWCHARTS_EXPORT CCOMMENTDataList : public CQWRecordList<_TAGQWCommentdata>
{
public:
    // Reorders the measurements by age, ascending when ascending is non-zero. Of equal ages the
    // one that stood later in the list comes first. Records keep their addresses.
    void SortByAge(int ascending);
};

// The rows of one WHO LMS table ("key,L,M,S" lines).
class QWCHARTS_EXPORT CWHOLMSDataList : public CQWRecordList<_TAGWHOLMSdata>
{
public:
    // First row whose key equals key exactly; null when none.
    _TAGWHOLMSdata *FindLMSData(double key) const;
    // Empties the list, then appends one row per data line of the file. Returns false (and
    // leaves the list empty) when the file cannot be opened.
    bool LoadDataFromFile(const QString &path);
    // Why the rows read last cannot serve a calculator, or empty when they can: every field
    // is a number, L is finite, M and S are above 0 and the keys increase.
    QString CheckLMSRows() const;

private:
    int m_nFirstBadRow = 0; // the first row read with a field that is no number (1-based)
};

// The rows of one CDC LMS table ("x,sex,M,L,S" lines).
class QWCHARTS_EXPORT CAGLMSDataList : public CQWRecordList<_TAGAGLMSdata>
{
public:
    // First row whose x equals x exactly and whose sex equals sex; null when none.
    _TAGAGLMSdata *FindLMSData(double x, int sex) const;
    // Empties the list, then appends one row per data line of the file. Returns false (and
    // leaves the list empty) when the file cannot be opened.
    bool LoadDataFromFile(const QString &path);
    // Why the rows read last cannot serve a calculator, or empty when they can: every field
    // is a number, L is finite, M and S are above 0 and the keys increase within each sex.
    QString CheckLMSRows() const;

private:
    int m_nFirstBadRow = 0; // the first row read with a field that is no number (1-based)
};

// The plotted points of a plot-engine chart (used inside the chart library only).
class CDataPointList : public CQWRecordList<_TAGDataPointdata>
{
};
