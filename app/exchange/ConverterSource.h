#pragma once
// A database file the converter reads from: its tables, their columns in physical order and
// their rows, values by position. Two kinds stand behind it: an Access file (read through
// libmdb, read-only) and an SQLite file (the program's own older databases). Sources are
// never written to.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <vector>

// One table as read: column names in physical order, and its rows in file order. A value is
// a null QVariant for NULL, a qlonglong or double for numbers, a QString for texts and a
// QDateTime for dates.
struct CConverterTable
{
    QString m_name;
    QStringList m_columns;
    std::vector<QVariantList> m_rows;

    // Position of a column (names compared without case), -1 when there is none.
    int Column(const QString &name) const;
};

class CConverterSource
{
public:
    virtual ~CConverterSource() = default;

    // The user tables of the file.
    virtual QStringList TableNames() const = 0;
    // The columns of `table` in physical order; empty when there is no such table.
    virtual QStringList ColumnNames(const QString &table) const = 0;
    // Reads every row of `table` into `out`; false with `error` set when it cannot.
    virtual bool ReadTable(const QString &table, CConverterTable &out, QString &error) = 0;

    // Names are compared without case, as Access does.
    bool HasTable(const QString &table) const;
    bool HasColumn(const QString &table, const QString &column) const;
    // The table's name as the file spells it (empty when there is none).
    QString TableName(const QString &table) const;
};

// Opens the file at `path` read-only as whichever kind it is (told by its first bytes). Null
// with `error` set (the reason, as the user reads it) when the file is missing, unreadable or
// no database of either kind.
std::unique_ptr<CConverterSource> OpenConverterSource(const QString &path, QString &error);

// Values of a source row, read the way the converter needs them. A missing position or a NULL
// gives `missing`; numbers stored as text are read locale-free by their leading number.
QString SourceText(const QVariantList &row, int position);
double SourceDouble(const QVariantList &row, int position, double missing);
qint64 SourceInteger(const QVariantList &row, int position, qint64 missing);
bool SourceIsNull(const QVariantList &row, int position);
// A date value, or a text in the user's locale's short form, "m/d/yyyy" or ISO form (a time
// of day after it is allowed). An invalid date when it is none of these.
QDate SourceDate(const QVariantList &row, int position);
QDate ParseSourceDate(const QString &text);
// The leading number of a text, locale-free: blanks, an optional sign, digits with an optional
// decimal point and exponent; trailing text is ignored and no number reads 0.
double LeadingNumber(QStringView text);
