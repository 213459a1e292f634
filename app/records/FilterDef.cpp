/*
 * Translates between the stored filter text, its flags and condition rows, and the SQL query that
 * finds matching entries. SetFilterString reads the flags from the first character,
 * ParseConditions cuts the rest into rows, and EncodeFilterString writes the same format.
 * BuildFilterQuery turns the rows into select columns and where pieces, while the compared values
 * go into a separate list in the order of their placeholders. Values typed by the user are
 * converted with the units held in the flags, so those must be set before a query is built.
 */
#include "records/FilterDef.h"

#include "shell/SettingsStore.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
constexpr int kFieldCount = 16;

// The filter texts the program writes hold only these flag values: bits 0-2 and an age
// unit of 0 to 3.
constexpr int kMaxFlags = 31;

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A number as "%.2f" writes it, so that comparisons use the rounded value.
double RoundToCents(double value)
{
    // 70.1 inches are 178.054 cm and compare as 178.05.
    return QString::number(value, 'f', 2).toDouble();
}

// The name column, folded as NameValue folds the compared value. The server's own lower()
// would follow its locale (and the file engine folds only A-Z), so the server is asked for
// exactly A-Z too, in code point order like the file engine.
QString NameColumn(const char *column, bool server)
{
    if (server)
        return QStringLiteral("translate(%1, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz') collate \"C\"")
            .arg(QLatin1String(column));
    return QStringLiteral("lower(%1)").arg(QLatin1String(column));
}
} // namespace

CFilterDef::CFilterDef()
{
    SetFilterString(ReadSettingString(QLatin1String(SettingName::Filter)));
}

CFilterDef::CFilterDef(const QString &filterString)
{
    SetFilterString(filterString);
}

void CFilterDef::SetFilterString(const QString &filterString)
{
    // The text is kept even when its first character is unreadable; the flags then stay as they
    // were.
    m_strFilter = filterString;
    if (filterString.isEmpty())
        return;
    // The flags are one character counted up from '0', so values above 9 run on into ':' and the
    // letters. 'I' is 25 = 1 + 3 * 8: enabled, both unit bits clear, age unit 3.
    const int v = filterString.at(0).unicode() - '0';
    if (v < 0 || v > kMaxFlags)
        return;
    m_bEnabled = v & 1;
    m_nWeightUnit = (v >> 1) & 1;
    m_nLengthUnit = (v >> 2) & 1;
    m_nAgeUnit = v / 8;
}

// Returns the number of rows visited, not the number filled: for an enabled filter that is the
// smaller of size and kMaxConditions. Callers must pass rows that are already initialised, since
// skipped ones are not written.
int CFilterDef::ParseConditions(FilterCondition *out, int size) const
{
    if (m_strFilter.isEmpty() || !m_bEnabled || !out)
        return 0;
    const QString &s = m_strFilter;
    const qsizetype length = s.size();
    const int rows = std::min(kMaxConditions, size);
    qsizetype pos = 1;
    bool broken = false;
    int count = 0;
    for (; count < rows; ++count) {
        // Rows cut short, or after a row whose length is unreadable, stay as they were.
        if (broken || length - pos < 3)
            continue;
        FilterCondition row;
        // A row is a field letter, an operator letter, the count of length digits, the length and
        // the value. "AA15James" reads as field 0, operator 0, one length digit, length 5, value
        // "James". Letters out of range are not rejected here; the functions that use the row
        // ignore them.
        row.field = s.at(pos).unicode() - 'A';
        row.op = s.at(pos + 1).unicode() - 'A';
        const int digits = s.at(pos + 2).unicode() - '0';
        pos += 3;
        if (digits < 0 || digits > 9) {
            // Without a length the start of the next row is unknown, so nothing after this point
            // can be read.
            broken = true;
            continue;
        }
        // At most nine digits follow, so the sum cannot overflow.
        qint64 valueLength = 0;
        for (int d = 0; d < digits && pos < length; ++d, ++pos) {
            if (!IsDigit(s.at(pos))) {
                broken = true;
                break;
            }
            valueLength = valueLength * 10 + (s.at(pos).unicode() - '0');
        }
        if (broken)
            continue;
        // A text that ends early gives a shortened value instead of a read past its end.
        const qsizetype take = qsizetype(std::min<qint64>(valueLength, length - pos));
        row.value = s.mid(pos, take);
        pos += take;
        out[count] = row;
    }
    return count;
}

QList<FilterCondition> CFilterDef::Conditions() const
{
    FilterCondition rows[kMaxConditions];
    const int count = ParseConditions(rows, kMaxConditions);
    // Unfilled rows are included with their default contents, so a row keeps its position in the
    // filter.
    return QList<FilterCondition>(rows, rows + count);
}

QString CFilterDef::EncodeFilterString(bool enabled, int ageUnit, int lengthUnit, int weightUnit,
                                       const QList<FilterCondition> &conditions)
{
    // Must mirror SetFilterString. Enabled with length unit 1, weight unit 0 and age unit 3 gives
    // 1 + 4 + 24 = 29, written as 'M'.
    const int flags = (enabled ? 1 : 0) + 2 * (weightUnit == 1 ? 1 : 0) + 4 * (lengthUnit == 1 ? 1 : 0)
                      + 8 * std::clamp(ageUnit, 0, 3);
    QString text(QChar(u'0' + flags));
    for (qsizetype i = 0; i < conditions.size() && i < kMaxConditions; ++i) {
        const FilterCondition &row = conditions.at(i);
        const bool validField = row.field >= 0 && row.field < kFieldCount;
        // An invalid field is written as field 0 without a condition rather than left out, so
        // later rows keep their positions.
        const int field = validField ? row.field : 0;
        const int op = (validField && row.op >= 0 && row.op <= kNoCondition) ? row.op : int(kNoCondition);
        text += QChar(u'A' + field);
        text += QChar(u'A' + op);
        if (row.value.isEmpty()) {
            text += QLatin1Char('0');
        } else {
            // The length of the length comes first, so a value may itself contain digits: "Smith"
            // becomes "15Smith" and a value of twelve characters starts with "212".
            const QString lengthText = QString::number(row.value.size());
            text += QString::number(lengthText.size()) + lengthText + row.value;
        }
    }
    return text;
}

QString CFilterDef::GetFieldCaption(int field)
{
    switch (field) {
    case kFirstName: return QStringLiteral("First Name");
    case kLastName: return QStringLiteral("Last Name");
    case kAge: return QStringLiteral("Age");
    case kHeight: return QStringLiteral("Height");
    case kWeight: return QStringLiteral("Weight");
    case kHeadCir: return QStringLiteral("Head Cir.");
    case kHeightForAge: return QStringLiteral("Height for Age");
    case kWeightForAge: return QStringLiteral("Weight for Age");
    case kHeadCirForAge: return QStringLiteral("Head Cir. for Age");
    case kBmi: return QStringLiteral("BMI");
    case kBmiForAge: return QStringLiteral("BMI for Age");
    // The result list makes no column for a field with an empty caption.
    default: return QString();
    }
}

QString CFilterDef::GetOperatorSql(int op)
{
    switch (op) {
    case kEqual: return QStringLiteral(" = ");
    case kLessEqual: return QStringLiteral(" <= ");
    case kGreaterEqual: return QStringLiteral(" >= ");
    case kNotEqual: return QStringLiteral(" <> ");
    case kLike: return QStringLiteral(" like ");
    case kNotLike: return QStringLiteral(" not like ");
    // The gender operators carry their value in the SQL, so they need no placeholder.
    case kMale: return QStringLiteral(" = 1 ");
    case kNotMale: return QStringLiteral(" <> 1 ");
    default: return QString();
    }
}

// The range tests depend on the order of the operator enum; an operator inserted there can change
// what a field accepts.
bool CFilterDef::IsConditionOf(int field, int op)
{
    if (field < 0 || field >= kFieldCount)
        return false;
    if (field == kGender)
        return op == kMale || op == kNotMale;
    if (field == kFirstName || field == kLastName)
        return op >= kEqual && op <= kNotLike;
    // A date or a number: "like" would compare texts the two backends spell differently.
    return op >= kEqual && op <= kNotEqual;
}

QString CFilterDef::GetWhereCondition(int field, int op, const QString &value, QVariantList &values,
                                      bool server) const
{
    // An empty piece also adds nothing to values. Each piece with a placeholder appends exactly
    // one value, which keeps the two in step.
    if (field > kWaist || !IsConditionOf(field, op))
        return QString();
    const QString opSql = GetOperatorSql(op);
    const QString placeholder = QStringLiteral("?");
    const QString andText = QStringLiteral(" and");
    // A measure that was not taken (-1, or 0 in older entries) meets no condition on it.
    auto measure = [&](const char *column, const char *present, double number) {
        // With weight unit 1, "at least 12.5" gives " b.weight > 0 and b.weight >= ? and" with the
        // value 5.67.
        values.append(RoundToCents(number));
        return QLatin1Char(' ') + QLatin1String(column) + QLatin1String(present) + QStringLiteral(" and ")
               + QLatin1String(column) + opSql + placeholder + andText;
    };
    switch (field) {
    case kFirstName:
    case kLastName: {
        const bool like = op == kLike || op == kNotLike;
        values.append(NameValue(value, like));
        // NameValue marks literal wildcards with '!', which the database honours only with this
        // escape clause.
        return QLatin1Char(' ') + NameColumn(field == kFirstName ? "a.fname" : "a.lname", server) + opSql
               + placeholder + (like ? QStringLiteral(" escape '!'") : QString()) + andText;
    }
    case kBirthday:
        values.append(ReadDate(value));
        return QStringLiteral(" a.birthday") + opSql + placeholder + andText;
    case kGender:
        // The operator text already ends in a space, so "and" is added without one.
        return QStringLiteral(" a.gender") + opSql + QStringLiteral("and");
    case kTestDate:
        values.append(ReadDate(value));
        return QStringLiteral(" b.test_date") + opSql + placeholder + andText;
    // Age admits 0, the day of birth, where the other measures require more than 0.
    case kAge: return measure("b.age", " >= 0", ToDays(value));
    case kHeight: return measure("b.height", " > 0", ToCentimetres(value));
    case kWeight: return measure("b.weight", " > 0", ToKilograms(value));
    case kHeadCir: return measure("b.head_cir", " > 0", ToCentimetres(value));
    case kWaist: return measure("b.waist", " > 0", ToCentimetres(value));
    default: return QString();
    }
}

QString CFilterDef::GetSelectColumn(int field, int op)
{
    switch (field) {
    case kFirstName: return QStringLiteral("a.fname,");
    case kLastName: return QStringLiteral("a.lname,");
    case kAge: return QStringLiteral("b.age,");
    case kHeight: return QStringLiteral("b.height,");
    case kWeight: return QStringLiteral("b.weight,");
    default: break;
    }
    // The remaining columns are wanted only when the row has an operator.
    if (GetOperatorSql(op).isEmpty())
        return QString();
    switch (field) {
    case kBirthday: return QStringLiteral("a.birthday,");
    case kGender: return QStringLiteral("a.gender,");
    case kTestDate: return QStringLiteral("b.test_date,");
    case kHeadCir:
    case kHeadCirForAge: return QStringLiteral("b.head_cir,");
    case kWaist:
    case kWaistPercentile: return QStringLiteral("b.waist,");
    default: return QString();
    }
}

double CFilterDef::ToDays(const QString &value) const
{
    const double number = ReadNumber(value);
    // Age 2 becomes 730.5 days in unit 3 and 60.875 in unit 2; other units take the number as
    // days.
    if (m_nAgeUnit == 3)
        return number * 365.25;
    if (m_nAgeUnit == 2)
        return number * 30.4375;
    return number;
}

double CFilterDef::ToCentimetres(const QString &value) const
{
    const double number = ReadNumber(value);
    return m_nLengthUnit == 1 ? number * 2.54 : number;
}

double CFilterDef::ToKilograms(const QString &value) const
{
    const double number = ReadNumber(value);
    return m_nWeightUnit == 1 ? number * 0.453592 : number;
}

CFilterQuery CFilterDef::BuildFilterQuery(const FilterCondition *conditions, int count, bool server) const
{
    CFilterQuery query;
    // The reader takes the names from ordinals 9 and 10 whatever the rows hold.
    QString &sql = query.sql;
    // The order is fixed because rows are read by position. Columns added by conditions may only
    // follow these eleven.
    sql = QStringLiteral("select a.personid,b.entryid,a.gender,a.race,b.age,b.weight,b.height,b.head_cir, b.waist,"
                         "a.fname,a.lname,");
    for (int i = 0; i < count; ++i) {
        const QString piece = GetSelectColumn(conditions[i].field, conditions[i].op);
        // Most requested columns are in the list already; the trailing comma in the piece keeps
        // one name from matching the start of a longer one.
        if (!piece.isEmpty() && !sql.contains(piece))
            sql += piece;
    }
    while (sql.endsWith(QLatin1Char(',')))
        sql.chop(1);
    sql += QStringLiteral(" from persons as a, records as b where a.personid = b.personid and");
    // Must visit the conditions in one pass, since values are bound by position.
    for (int i = 0; i < count; ++i)
        sql += GetWhereCondition(conditions[i].field, conditions[i].op, conditions[i].value, query.values, server);
    // Each piece ends in "and", as does the join when there are no conditions. Only the word is
    // cut, and the space before it separates "order by".
    if (sql.endsWith(QLatin1String("and")))
        sql.chop(3);
    // One order on both backends, so the list starts the same.
    sql += QStringLiteral("order by a.personid, b.entryid");
    return query;
}

CFilterQuery CFilterDef::BuildFilterQuery(const QList<FilterCondition> &conditions, bool server) const
{
    return BuildFilterQuery(conditions.constData(), int(conditions.size()), server);
}

// Reads the number at the start of the text and ignores what follows: "12.5 kg" gives 12.5, "12,5"
// gives 12 and "kg" gives 0. The decimal sign is a point whatever the locale.
double CFilterDef::ReadNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;
    std::string number;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        if (text.at(i) == QLatin1Char('-'))
            number += '-';
        // A plus sign is skipped but not copied, because from_chars does not accept it in front.
        ++i;
    }
    int mantissaDigits = 0;
    auto takeDigits = [&](int &counter) {
        while (i < n && IsDigit(text.at(i))) {
            number += char(text.at(i).unicode());
            ++counter;
            ++i;
        }
    };
    takeDigits(mantissaDigits);
    if (i < n && text.at(i) == QLatin1Char('.')) {
        number += '.';
        ++i;
        // Digits on both sides of the point share one counter, so ".5" and "5." are numbers and
        // "." alone is not.
        takeDigits(mantissaDigits);
    }
    if (mantissaDigits == 0)
        return 0.0;
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        // Looks ahead with its own index, so an "e" without digits is dropped and "5e" reads as 5.
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < n && (text.at(j) == QLatin1Char('+') || text.at(j) == QLatin1Char('-')))
            exponent += char(text.at(j++).unicode());
        if (j < n && IsDigit(text.at(j))) {
            while (j < n && IsDigit(text.at(j)))
                exponent += char(text.at(j++).unicode());
            number += exponent;
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // A number too large for a double, such as 1e999, counts as 0.
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return value;
}

QDate CFilterDef::ReadDate(const QString &text)
{
    QDate date;
    // An unreadable date does not drop the condition; it is compared with 1 January 1900.
    return TryReadDate(text, date) ? date : QDate(1900, 1, 1);
}

bool CFilterDef::TryReadDate(const QString &text, QDate &date)
{
    // The order is month/day/year, and a short year is taken literally: 5/7/98 lies in the year
    // 98.
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return false;
    auto digits = [](const QString &s, int maxLength) {
        if (s.isEmpty() || s.size() > maxLength)
            return -1;
        // toInt alone would also accept signs and surrounding spaces.
        for (QChar c : s)
            if (!IsDigit(c))
                return -1;
        return s.toInt();
    };
    const int month = digits(parts[0], 2);
    const int day = digits(parts[1], 2);
    const int year = digits(parts[2], 4);
    if (month <= 0 || day <= 0 || year <= 0)
        return false;
    // 2/30/2020 passes the digit checks and fails only here, leaving an invalid date in the
    // caller's variable.
    date = QDate(year, month, day);
    return date.isValid();
}

void CFilterDef::SetEnabled(bool enabled)
{
    m_bEnabled = enabled ? 1 : 0;
    const int flags = m_bEnabled + 2 * (m_nWeightUnit & 1) + 4 * (m_nLengthUnit & 1) + 8 * std::clamp(m_nAgeUnit, 0, 3);
    // There must be a first character to replace; the conditions behind it are kept, so a filter
    // can be switched off and on again.
    if (m_strFilter.isEmpty())
        m_strFilter = QLatin1String(kDefaultFilterString);
    m_strFilter[0] = QChar(u'0' + flags);
}

QString CFilterDef::NameValue(const QString &value, bool like)
{
    QString out;
    out.reserve(value.size() + 4);
    for (QChar c : value) {
        // Folds A to Z only, exactly as NameColumn does; folding other letters here would make
        // stored names with capitals such as "Ä" unfindable.
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
        // For "like", * and ? are the wildcards and the SQL ones are literal: "O*_1" becomes
        // "o%!_1". Other operators compare all of these characters as typed.
        if (like) {
            if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_')) {
                out += QLatin1Char('!');
            } else if (c == QLatin1Char('*')) {
                c = QLatin1Char('%');
            } else if (c == QLatin1Char('?')) {
                c = QLatin1Char('_');
            }
        }
        out += c;
    }
    return out;
}
