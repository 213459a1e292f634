/*
 * Tells which kind of database file the converter was given, hands it to the matching source, and
 * turns the loosely typed values of its rows into text, numbers and dates. OpenConverterSource
 * looks at the file's first bytes and calls Open of the SQLite or the Access source. The name
 * lookups rest on the virtual TableNames and ColumnNames, so both kinds share them. The value
 * readers all go through SourceIsNull first, so the -1 that CConverterTable::Column gives for an
 * unknown name reads like a NULL.
 */
#include "exchange/ConverterSource.h"

#include "exchange/ConverterMdbSource.h"
#include "exchange/ConverterSqliteSource.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <charconv>
#include <cmath>
#include <string>

int CConverterTable::Column(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString CConverterSource::TableName(const QString &table) const
{
    for (const QString &name : TableNames())
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return name;
    return QString();
}

bool CConverterSource::HasTable(const QString &table) const
{
    return !TableName(table).isEmpty();
}

bool CConverterSource::HasColumn(const QString &table, const QString &column) const
{
    return ColumnNames(table).contains(column, Qt::CaseInsensitive);
}

std::unique_ptr<CConverterSource> OpenConverterSource(const QString &path, QString &error)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile()) {
        error = QStringLiteral("Could not find file '%1'.").arg(path);
        return nullptr;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Could not read the file '%1': %2").arg(path, file.errorString());
        return nullptr;
    }
    // A shorter file just gives a shorter head; an empty one matches neither signature and ends in
    // the last error below.
    const QByteArray head = file.read(32);
    file.close();
    // The literal keeps its written zero byte, so sixteen bytes are compared, not fifteen.
    if (head.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return CConverterSqliteSource::Open(info.absoluteFilePath(), error);
    // The Access signature starts after four bytes, and both of its spellings are 15 characters
    // long.
    const QByteArray jet = head.mid(4, 15);
    if (jet == QByteArrayLiteral("Standard Jet DB") || jet == QByteArrayLiteral("Standard ACE DB"))
        return CConverterMdbSource::Open(info.absoluteFilePath(), error);
    error = QStringLiteral("The file '%1' is not a database.").arg(path);
    return nullptr;
}

bool SourceIsNull(const QVariantList &row, int position)
{
    return position < 0 || position >= row.size() || row[position].isNull();
}

QString SourceText(const QVariantList &row, int position)
{
    if (SourceIsNull(row, position))
        return QString(QLatin1String(""));
    const QVariant &v = row[position];
    // Fifteen significant digits hide binary rounding: a stored 0.1 + 0.2 gives "0.3", not
    // "0.30000000000000004".
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    // Exactly midnight counts as no time of day: 4 March 2005 0:00 becomes "3/4/2005", 14:05 on
    // that day "3/4/2005 14:05:00".
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().time() == QTime(0, 0) ? v.toDateTime().date().toString(QStringLiteral("M/d/yyyy"))
                                                     : v.toDateTime().toString(QStringLiteral("M/d/yyyy H:mm:ss"));
    return v.toString();
}

double LeadingNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n'))
        ++i;
    std::string digits;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        digits += char(text[i++].unicode());
    const qsizetype start = i;
    bool mantissa = false;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
        digits += char(text[i++].unicode());
        mantissa = true;
    }
    if (i < text.size() && text[i] == u'.') {
        digits += '.';
        ++i;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
            digits += char(text[i++].unicode());
            mantissa = true;
        }
    }
    // A sign or a point alone is no number: "-" and "." read 0, while ".5" and "5." go on.
    if (!mantissa || i == start)
        return 0.0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        // The exponent is collected apart and joined only once it has a digit, so "12eggs" reads
        // 12 and "12e2x" reads 1200.
        std::string exponent = "e";
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            exponent += char(text[j++].unicode());
        bool any = false;
        while (j < text.size() && text[j] >= u'0' && text[j] <= u'9') {
            exponent += char(text[j++].unicode());
            any = true;
        }
        if (any)
            digits += exponent;
    }
    const char *first = digits.data();
    // std::from_chars accepts a leading minus but no plus.
    if (*first == '+')
        ++first;
    double value = 0.0;
    const auto result = std::from_chars(first, digits.data() + digits.size(), value);
    // A number outside the range of a double, such as "1e999", reads 0 as well.
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return value;
}

double SourceDouble(const QVariantList &row, int position, double missing)
{
    if (SourceIsNull(row, position))
        return missing;
    const QVariant &v = row[position];
    // A text without a number gives 0 here, not `missing`; a date has no numeric reading and gives
    // `missing`.
    switch (v.typeId()) {
    case QMetaType::QString: return LeadingNumber(v.toString());
    case QMetaType::QDateTime:
    case QMetaType::QDate: return missing;
    default: return v.toDouble();
    }
}

qint64 SourceInteger(const QVariantList &row, int position, qint64 missing)
{
    if (SourceIsNull(row, position))
        return missing;
    const QVariant &v = row[position];
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::ULongLong
        || v.typeId() == QMetaType::UInt)
        return v.toLongLong();
    const double d = SourceDouble(row, position, double(missing));
    // The bound stays below 2^63 (about 9.22e18), so the cast below cannot overflow. The cast
    // drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    if (!std::isfinite(d) || std::fabs(d) > 9.0e18)
        return missing;
    return qint64(d);
}

QDate ParseSourceDate(const QString &raw)
{
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return QDate();
    // The user's own short form first (the old program read its texts in the user's locale),
    // with four-digit years, then the forms the program and the engines write.
    const QLocale locale = QLocale::system();
    QString localForm = locale.dateFormat(QLocale::ShortFormat);
    if (!localForm.contains(QLatin1String("yyyy")))
        localForm.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    const QString dayPart = text.section(QLatin1Char(' '), 0, 0);
    // The whole text goes first, because a locale's short form may itself contain blanks; the part
    // before the first blank then drops a time of day. With a day-first locale "3/4/2005" is 3
    // April, while "4/25/2005" fails there and is read as 25 April by the M/d/yyyy form.
    for (const QString &candidate : {text, dayPart}) {
        QDate date = locale.toDate(candidate, localForm);
        if (date.isValid())
            return date;
        for (const char *form : {"M/d/yyyy", "yyyy-MM-dd"}) {
            date = QDate::fromString(candidate, QLatin1String(form));
            if (date.isValid())
                return date;
        }
    }
    // Catches ISO texts with a "T" before the time, which have no blank to cut at.
    const QDateTime iso = QDateTime::fromString(text, Qt::ISODate);
    return iso.isValid() ? iso.date() : QDate();
}

QDate SourceDate(const QVariantList &row, int position)
{
    if (SourceIsNull(row, position))
        return QDate();
    const QVariant &v = row[position];
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QString)
        return ParseSourceDate(v.toString());
    return QDate();
}
