#pragma once
// The "Filter Options" dialog's values and work, without widgets: its nine rows (field,
// operator, value), the on flag and the three units; decoding them from and encoding them
// into the filter text, the items of its combos, and applying the filter: running the
// statement, computing BMI and percentiles of every row with the calculator passed in,
// testing the computed conditions and filling the result array.

#include "records/FilterDef.h"

#include <QList>
#include <QString>

#include <functional>

class CGeneralCalculateObj;
class CHybridDatabase;
class CMessageSink;

// One combo item: its text and item data.
struct CFilterComboItem
{
    QString text;
    int data = 0;
};

class CFilterDlgState
{
public:
    static constexpr int kRows = CFilterDef::kMaxConditions;
    // Longest value of a row, so that the whole text fits into a text setting.
    static constexpr int kMaxNameLength = 50;
    static constexpr int kMaxNumberLength = 20;

    struct Row
    {
        int field = 0;
        int op = CFilterDef::kNoCondition;
        QString value;
    };

    CFilterDlgState();

    // Rows 0-4 have a fixed field; rows 5-8 a choice of fields.
    static int FixedField(int row) { return row < 5 ? row : -1; }
    static bool HasFieldChoice(int row) { return row >= 5 && row < kRows; }
    static bool IsDateRow(int row) { return row == 2 || row == 4; }
    static bool HasValue(int row) { return row != 3; }
    static int MaxValueLength(int row);

    static QList<CFilterComboItem> OperatorItems(int row);
    static QList<CFilterComboItem> FieldItems();
    static QList<CFilterComboItem> AgeUnitItems();
    static QList<CFilterComboItem> LengthUnitItems();
    static QList<CFilterComboItem> WeightUnitItems();

    // The dialog's opening: the text (the default filter when empty) decoded into the rows.
    // Fields and operators the rows do not offer become the row's first field and "no
    // defined"; values are cut to the row's length.
    void Load(const QString &filterString);
    // The text the dialog writes on OK.
    QString Encode() const;
    QString SwitchCaption() const;

    // Applies `filter` (already holding the text of Encode): empties `results`, and with the
    // filter on runs its statement and appends every entry that meets all conditions.
    // `progress`(row, rows) is called after each row. A database that is not open or a
    // failing statement is shown through `sink`, leaves `results` empty and switches the
    // filter off; the result is then false.
    static bool ApplyFilter(CHybridDatabase &db, CGeneralCalculateObj &calculator, CFilterDef &filter,
                            CFilterResultArray &results, CMessageSink &sink,
                            const std::function<void(int, int)> &progress = {});

    // Whether a computed value meets the computed conditions of its field (fields 10-15;
    // the first condition of a field decides, a missing value -1 meets none).
    static bool PassesComputed(const QList<FilterCondition> &conditions, int field, double value);
    // The percentiles (CEntryScorer::Wanted bits) that PassesComputed compares for these
    // conditions.
    static unsigned TestedPercentiles(const QList<FilterCondition> &conditions);

    Row m_rows[kRows];
    bool m_bOn = false;
    int m_nAgeUnit = 3;
    int m_nLengthUnit = 1;
    int m_nWeightUnit = 1;
};
