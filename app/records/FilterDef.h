#pragma once
// The record filter: up to nine conditions on a person's names, birthday and gender, on an
// entry's test date, age and measures, and on values computed per entry (BMI, percentiles),
// kept as one compact text in the `Filter` setting. CFilterDef decodes that text and turns
// the conditions on stored columns into one bound query over persons and records; the
// computed conditions are tested per row afterwards (CFilterDlgState::ApplyFilter).
//
// The filter text: one flags character ('0' + enabled + 2 x weight unit + 4 x length unit +
// 8 x age unit) and up to nine rows, each 'A' + field, 'A' + operator, then "0" for an empty
// value or the number of digits of the value's length, the length and the value
// ("BE16Smith*": field 1, operator 4, value "Smith*"). The text may come from an edited
// settings file: nothing in it reaches the statement text, and no text can make decoding
// read out of bounds.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <memory>
#include <vector>

// One decoded row. The default sets no condition.
struct FilterCondition
{
    int field = 0;
    int op = 8;
    QString value;
};

// One row of the filter results (an entry that met every condition), in display units.
struct _TAGFILTERLISTDATA
{
    long personId = 0;
    long entryId = 0;
    QString firstName;
    QString lastName;
    double age = -1;      // in the age unit of the filter
    double height = -1;   // cm, or inches
    double weight = -1;   // kg, or pounds
    double headCir = -1;  // as height
    double weightForAge = -1;
    double heightForAge = -1;
    double headCirForAge = -1;
    double bmi = -1;      // -1 when weight or height is missing
    double bmiForAge = -1;
};
using CFilterResultArray = std::vector<std::unique_ptr<_TAGFILTERLISTDATA>>;

// A statement with the values its "?" placeholders take, in order.
struct CFilterQuery
{
    QString sql;
    QVariantList values;
};

class CFilterDef
{
public:
    // Field numbers of the conditions.
    enum Field : int {
        kFirstName = 0, kLastName = 1, kBirthday = 2, kGender = 3, kTestDate = 4, kAge = 5, kHeight = 6,
        kWeight = 7, kHeadCir = 8, kWaist = 9, kHeightForAge = 10, kWeightForAge = 11, kHeadCirForAge = 12,
        kBmi = 13, kBmiForAge = 14, kWaistPercentile = 15,
    };
    // Operator numbers; any other number sets no condition.
    enum Operator : int {
        kEqual = 0, kLessEqual = 1, kGreaterEqual = 2, kNotEqual = 3, kLike = 4, kNotLike = 5, kMale = 6,
        kNotMale = 7, kNoCondition = 8,
    };
    static constexpr int kMaxConditions = 9;
    static constexpr const char *kDefaultFilterString = "NAI0BI0CI0DI0EI0FI0GI0HI0II0";

    // Reads the `Filter` setting and decodes it.
    CFilterDef();
    // Decodes `filterString` without touching the settings.
    explicit CFilterDef(const QString &filterString);

    // Stores the text; when it is not empty, its flags character sets the on flag and units.
    // A flags character out of range (not '0' .. 'O') leaves the flags as they were.
    void SetFilterString(const QString &filterString);
    QString GetFilterString() const { return m_strFilter; }
    // Switches the filter on or off, in the flags and in the text alike.
    void SetEnabled(bool enabled);

    // Decodes up to `size` (and nine) rows into `out`; the number of rows taken. Rows cut
    // short keep the rest of their defaults; 0 when the text is empty or the filter is off.
    int ParseConditions(FilterCondition *out, int size) const;
    // The same as a list (counted rows included).
    QList<FilterCondition> Conditions() const;

    // The encoded text of a filter (the inverse of SetFilterString and ParseConditions).
    static QString EncodeFilterString(bool enabled, int ageUnit, int lengthUnit, int weightUnit,
                                      const QList<FilterCondition> &conditions);

    static QString GetFieldCaption(int field);
    static QString GetOperatorSql(int op);
    // Whether the row's operator sets a condition on that field (names take all six
    // comparisons, dates and numbers the first four, gender only Male and Female).
    static bool IsConditionOf(int field, int op);

    // The WHERE piece of one row with its "?" values appended to `values`; empty when the
    // row sets no condition on a stored column. `server` selects the ODBC backend's
    // spelling of the name comparisons (the same semantics on both backends).
    QString GetWhereCondition(int field, int op, const QString &value, QVariantList &values,
                              bool server = false) const;
    static QString GetSelectColumn(int field, int op);

    double ToDays(const QString &value) const;
    double ToCentimetres(const QString &value) const;
    double ToKilograms(const QString &value) const;

    // The whole statement for the conditions. Columns: 0 person id, 1 entry id, 2 gender,
    // 3 race, 4 age, 5 weight, 6 height, 7 head circumference, 8 waist, 9 first name,
    // 10 last name, then the other pieces of the rows.
    CFilterQuery BuildFilterQuery(const FilterCondition *conditions, int count, bool server = false) const;
    CFilterQuery BuildFilterQuery(const QList<FilterCondition> &conditions, bool server = false) const;

    // A number read as the standard conversion reads the start of a text (blanks skipped,
    // the longest valid prefix, 0 without one); never infinite or not-a-number.
    static double ReadNumber(const QString &text);
    // "m/d/yyyy" (1-2, 1-2 and 1-4 digits) as a date; 1900-01-01 for anything else.
    static QDate ReadDate(const QString &text);
    // The same; false (and `date` untouched) when the text is no such date.
    static bool TryReadDate(const QString &text, QDate &date);
    // A name value for the comparisons: letters A-Z folded to a-z; for like operators "*"
    // and "?" become "%" and "_", and "!", "%" and "_" are escaped with "!".
    static QString NameValue(const QString &value, bool like);

    QString m_strFilter;
    int m_bEnabled = 0;
    int m_nAgeUnit = 3;    // 1 days, 2 months, 3 years (others: days)
    int m_nLengthUnit = 1; // 1 inches, 0 centimetres
    int m_nWeightUnit = 1; // 1 pounds, 0 kilograms
};
