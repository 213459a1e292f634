/*
 * Brings the rows of another database file into the open records database under new person ids.
 * Convert opens the file, recognises its layout and hands over to ConvertDatabase, which picks a
 * shift for the person ids and takes one of two routes. The previous layout is read by column
 * position and rebuilt person by person; the current layout is copied by column name, table by
 * table. Both routes load whole tables and check them before writing bound inserts in one
 * transaction. m_source and m_nMode carry the state between steps, so the source must be set and
 * its layout detected before ConvertDatabase runs.
 */
#include "exchange/ConverterDlgState.h"

#include "records/HybridDatabase.h"
#include "records/RecordsSchema.h"
#include "shell/MessageSink.h"
#include "shell/ProgressShown.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace {
// Stands in for a missing date in the written rows. GetRowAgeDays accepts birthdays only from 1901
// on, so this date can never be mistaken there for a real birthday.
const QDate kNoDate(1900, 1, 1);

// The variant is null but still carries the int type, so a missing integer and a missing number
// stay distinguishable when they are bound.
QVariant NullInt()
{
    return QVariant(QMetaType(QMetaType::Int));
}
QVariant NullDouble()
{
    return QVariant(QMetaType(QMetaType::Double));
}

// Gives one mark per bound value, with the comma before each mark except the first: 3 gives "?, ?,
// ?" and 0 gives an empty text.
QString Placeholders(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return text;
}

// The table and column names go into the statement text itself and only the values are bound, so
// the names have to be constants of this file. The caller must pass its values in the order of
// `columns`. For kChartColumns the result ends in "values (?, ?, ?, ?)".
QString InsertStatement(const QString &table, const QStringList &columns)
{
    return QStringLiteral("insert into ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
           + QStringLiteral(") values (") + Placeholders(int(columns.size())) + QLatin1Char(')');
}

// The order and the count of 16 matter: ConvertContactRow fills these columns from positions 1 to
// 16 of an old contact row, so street takes position 1 and field10 position 16. IsTextColumn also
// uses the list to recognise texts.
const QStringList kContactTexts = {
    QStringLiteral("street"), QStringLiteral("city"),   QStringLiteral("state"),  QStringLiteral("zip"),
    QStringLiteral("email"),  QStringLiteral("phone"),  QStringLiteral("field1"), QStringLiteral("field2"),
    QStringLiteral("field3"), QStringLiteral("field4"), QStringLiteral("field5"), QStringLiteral("field6"),
    QStringLiteral("field7"), QStringLiteral("field8"), QStringLiteral("field9"), QStringLiteral("field10"),
};
// None of these names is listed as an integer, text or date, so CopiedValue writes them as doubles
// and keeps their NULLs.
const QStringList kMilestoneColumns = {
    QStringLiteral("Sitting_without_support"), QStringLiteral("Standing_with_assistance"),
    QStringLiteral("Hands_knees_crawling"),    QStringLiteral("Walking_with_assistance"),
    QStringLiteral("Standing_alone"),          QStringLiteral("Walking_alone"),
};
// ConvertPersonRow takes the first seven names, personid to race, and supplies its values in that
// order. New columns therefore belong at the end; one inserted earlier would shift the old-layout
// values into the wrong columns.
const QStringList kPersonColumns = {
    QStringLiteral("personid"),        QStringLiteral("ssn_or_other_id"), QStringLiteral("fname"),
    QStringLiteral("lname"),           QStringLiteral("birthday"),        QStringLiteral("gender"),
    QStringLiteral("race"),            QStringLiteral("gestational_age"), QStringLiteral("father_height"),
    QStringLiteral("mother_height"),
};
// The records columns every current-layout file has, and those a file may lack.
const QStringList kRecordColumns = {
    QStringLiteral("personid"), QStringLiteral("entryid"), QStringLiteral("test_date"), QStringLiteral("update_date"),
    QStringLiteral("age"),      QStringLiteral("height"),  QStringLiteral("weight"),    QStringLiteral("sbp"),
    QStringLiteral("dbp"),      QStringLiteral("head_cir"), QStringLiteral("fbt"),      QStringLiteral("bhc"),
    QStringLiteral("fg"),       QStringLiteral("tchl"),    QStringLiteral("waist"),     QStringLiteral("smoker"),
    QStringLiteral("hyper"),    QStringLiteral("unitmask"),
};
// CopyRecords adds those of these columns that the file has, while RequireColumns is never asked
// for them. A file without them still converts, and the insert then leaves them out.
const QStringList kOptionalRecordColumns = {
    QStringLiteral("ac"), QStringLiteral("ss"),    QStringLiteral("ts"),
    QStringLiteral("status"), QStringLiteral("notes"), QStringLiteral("uimask"),
};
// The entry number is spelled entry_id here but entryid in the records columns, so code that
// handles both tables has to choose the name.
const QStringList kChartColumns = {QStringLiteral("personid"), QStringLiteral("entry_id"), QStringLiteral("chart_id"),
                                   QStringLiteral("comment")};

// Integer columns of the current layout; the rest of the copied columns are numbers unless
// named as texts or dates.
bool IsIntegerColumn(const QString &name)
{
    static const QStringList names = {QStringLiteral("personid"), QStringLiteral("entryid"), QStringLiteral("entry_id"),
                                      QStringLiteral("chart_id"), QStringLiteral("gender"),  QStringLiteral("sbp"),
                                      QStringLiteral("dbp"),      QStringLiteral("status"),  QStringLiteral("smoker"),
                                      QStringLiteral("hyper"),    QStringLiteral("uimask"),  QStringLiteral("unitmask")};
    return names.contains(name, Qt::CaseInsensitive);
}
// A text column missing from this list would be taken for a number by CopiedValue, so a new text
// column has to be added here as well as to its column list.
bool IsTextColumn(const QString &name)
{
    static const QStringList names = {QStringLiteral("ssn_or_other_id"), QStringLiteral("fname"),
                                      QStringLiteral("lname"),           QStringLiteral("race"),
                                      QStringLiteral("notes"),           QStringLiteral("comment"),
                                      QStringLiteral("country")};
    return names.contains(name, Qt::CaseInsensitive) || kContactTexts.contains(name, Qt::CaseInsensitive);
}
bool IsDateColumn(const QString &name)
{
    return name == QLatin1String("birthday") || name == QLatin1String("test_date")
           || name == QLatin1String("update_date");
}

// One current-layout value as it is written: ids as they are (the person id shifted), dates
// with NULL or no date as 1900-01-01, texts with NULL as empty, numbers with NULL kept NULL.
QVariant CopiedValue(const QVariantList &row, int position, const QString &name, long shift)
{
    // The id checks have already passed this id with this shift, so the sum fits an int. With a
    // shift of 200, source id 7 is written as 207.
    if (name == QLatin1String("personid"))
        return int(SourceInteger(row, position, 0) + shift);
    if (IsDateColumn(name)) {
        const QDate date = SourceDate(row, position);
        return date.isValid() ? date : kNoDate;
    }
    if (IsTextColumn(name))
        return SourceText(row, position);
    // The test has to come before the numeric reads below; otherwise a missing measurement would
    // be stored as their fallback number instead of NULL.
    if (SourceIsNull(row, position))
        return IsIntegerColumn(name) ? NullInt() : NullDouble();
    // A value outside the int range is held at the nearest limit, so 3000000000 is written as
    // 2147483647 and not as the unrelated number a plain cast would give.
    if (IsIntegerColumn(name))
        return int(std::clamp<qint64>(SourceInteger(row, position, 0), std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()));
    return SourceDouble(row, position, -1.0);
}

// The sort is stable, so rows of one person keep the order they had in the file.
// ConvertPreviousLayout numbers the entries by that order and also needs each person's rows side
// by side.
void SortByColumn(CConverterTable &table, int column)
{
    std::stable_sort(table.m_rows.begin(), table.m_rows.end(), [column](const QVariantList &a, const QVariantList &b) {
        return SourceInteger(a, column, -1) < SourceInteger(b, column, -1);
    });
}
} // namespace

std::vector<double> ParseValueList(const QString &text)
{
    std::vector<double> values;
    QStringView rest(text);
    while (values.size() < 6) {
        const qsizetype amp = rest.indexOf(u'&');
        // An item counts only once its "&" is found. "12&3.5&7" gives 12 and 3.5 and drops the 7,
        // and "12&&5&" gives only 12, because the second item is empty.
        if (amp <= 0) // no "&" follows, or an empty item
            break;
        values.push_back(LeadingNumber(rest.left(amp)));
        rest = rest.mid(amp + 1);
    }
    return values;
}

CConverterDlgState::CConverterDlgState(CHybridDatabase &database, CMessageSink &sink)
    : m_database(database), m_sink(sink)
{
}

CConverterDlgState::~CConverterDlgState() = default;

// Returns false in every case, so a check can report its message and stop with a single return
// statement.
bool CConverterDlgState::Fail(const QString &message)
{
    // The message is not to sit under the progress window.
    if (m_progressShown)
        m_progressShown(false);
    m_sink.MessageBox(message, MB_OK | MB_ICONERROR);
    return false;
}

void CConverterDlgState::Progress(int done, int total)
{
    if (m_progress)
        m_progress(done, total);
}

bool CConverterDlgState::Convert()
{
    if (!OpenSource())
        return false;
    if (!DetectSourceLayout()) {
        // The message goes straight to the sink because the progress window is not up yet;
        // ConvertDatabase is the step that shows it.
        m_sink.MessageBox(QStringLiteral("Invalid database!"), MB_OK | MB_ICONERROR);
        return false;
    }
    return ConvertDatabase();
}

bool CConverterDlgState::OpenSource()
{
    // The earlier source is let go before the new one is opened, so after a failed open no old
    // source remains that ConvertDatabase could convert by mistake.
    ReleaseSource();
    QString error;
    m_source = OpenConverterSource(m_strSourcePath, error);
    if (!m_source)
        return Fail(QStringLiteral("Couldn't open database--Exception: ") + error);
    return true;
}

// Takes ownership and drops any source held before. The mode is not touched, so DetectSourceLayout
// has to run before ConvertDatabase if the layout may differ.
void CConverterDlgState::SetSource(std::unique_ptr<CConverterSource> source)
{
    m_source = std::move(source);
}

void CConverterDlgState::ReleaseSource()
{
    m_source.reset();
}

bool CConverterDlgState::DetectSourceLayout()
{
    if (!m_source)
        return false;
    // A datatable decides the matter alone: without the column zhcage the file is refused, even if
    // it also has a records table with head_cir. The mode is set only when a layout is recognised
    // and keeps its former value otherwise.
    if (m_source->HasTable(QStringLiteral("datatable"))) {
        if (!m_source->HasColumn(QStringLiteral("datatable"), QStringLiteral("zhcage")))
            return false;
        m_nMode = PreviousLayout;
        return true;
    }
    if (m_source->HasColumn(QStringLiteral("records"), QStringLiteral("head_cir"))) {
        m_nMode = CurrentLayout;
        return true;
    }
    return false;
}

// Needs an open source, which ConvertDatabase has made sure of. Looking for the table first lets
// the user be told that it is absent, which is a different message from a failed read.
bool CConverterDlgState::ReadSourceTable(const QString &name, CConverterTable &table)
{
    QString error;
    if (!m_source->HasTable(name))
        return Fail(QStringLiteral("The source database has no table '%1'. Nothing was converted.").arg(name));
    if (!m_source->ReadTable(name, table, error))
        return Fail(QStringLiteral("The table '%1' of the source database could not be read: %2 Nothing was converted.")
                        .arg(name, error));
    return true;
}

// Once this has passed, Column gives a valid position for each of these names, which CopyColumns
// relies on when it looks them up.
bool CConverterDlgState::RequireColumns(const CConverterTable &table, const QStringList &columns)
{
    for (const QString &column : columns)
        if (table.Column(column) < 0)
            return Fail(QStringLiteral("The table '%1' of the source database has no column '%2'. Nothing was converted.")
                            .arg(table.m_name, column));
    return true;
}

// The previous layout is read by position, so `count` has to be the highest position read plus
// one. Reading position 23 of datatable, for example, needs 24 columns.
bool CConverterDlgState::RequirePositions(const CConverterTable &table, int count)
{
    if (table.m_columns.size() < count)
        return Fail(QStringLiteral("The table '%1' of the source database has %2 columns; %3 are needed. "
                                   "Nothing was converted.")
                        .arg(table.m_name)
                        .arg(table.m_columns.size())
                        .arg(count));
    return true;
}

bool CConverterDlgState::CheckIdRange(qint64 lowest, qint64 highest, qint64 shift)
{
    // The callers start with lowest at the largest number and highest at the smallest. Without any
    // rows these stay crossed, and adding the shift to them would overflow.
    if (lowest > highest) // nothing to write
        return true;
    // Checking the two ends is enough for all ids between them. Ids 1 to 40 with a shift of 200
    // become 201 to 240 and pass; an id of 65400 would become 65600 and is refused.
    if (lowest + shift < 0 || highest + shift > kMaxId)
        return Fail(QStringLiteral("The person ids of the source database (%1 to %2) would become %3 to %4 here; "
                                   "ids must stay between 0 and %5. Nothing was converted.")
                        .arg(lowest)
                        .arg(highest)
                        .arg(lowest + shift)
                        .arg(highest + shift)
                        .arg(kMaxId));
    return true;
}

bool CConverterDlgState::ConvertDatabase()
{
    if (!m_source)
        return false;
    if (!m_database.IsOpen())
        return Fail(QStringLiteral("Please connect to a database."));
    const QString nothing = QStringLiteral("\n\nNothing was converted.");
    const CProgressShown progressShown(m_progressShown);
    try {
        // Another workstation may take the first new id while this runs: then the insert fails
        // on the key, everything is rolled back, and the conversion runs again past that id.
        long shift = 0;
        // A failed check reports itself and returns false without throwing, so its result has to
        // be carried out of the callback in this variable.
        bool converted = false;
        RunWithNewIds(
            [&] {
                // The shift is determined anew on each attempt, because a repeated run has to
                // start past ids that were taken in the meantime. The check below sees the same
                // variable by reference.
                shift = NextPersonId(m_database);
                converted = m_nMode == CurrentLayout ? CopyCurrentLayout(shift) : ConvertPreviousLayout(shift);
            },
            [&] { return PersonIdExists(m_database, shift); });
        return converted;
    } catch (const CDBException &e) {
        // Exceptions end here, so callers see only true or false. The database's own exception
        // type is caught first because its text comes from Message.
        return Fail(e.Message() + nothing);
    } catch (const std::exception &e) {
        return Fail(QString::fromLocal8Bit(e.what()) + nothing);
    } catch (...) {
        return Fail(QStringLiteral("An unexpected error occurred.") + nothing);
    }
}

// Masking to 32 bits restores the bits of a negative number: -2061500416 becomes 0x85200000, which
// has FlagAgeInYears set and 0x85 in the top byte.
std::uint32_t CConverterDlgState::FlagWord(const QVariantList &row)
{
    // A long integer column: the top byte may read as a negative number.
    return std::uint32_t(quint64(SourceInteger(row, 17, 0)) & 0xFFFFFFFFu);
}

CConverterDlgState::PersonValues CConverterDlgState::ReadPersonRow(const QVariantList &personRow, std::uint32_t flags)
{
    PersonValues values;
    // With no date text the birthday stays invalid, which makes GetRowAgeDays use its other
    // sources and ConvertPersonRow write kNoDate.
    if (!SourceText(personRow, 3).isEmpty())
        values.birthday = SourceDate(personRow, 3);
    values.gender = int(SourceInteger(personRow, 4, 3));
    values.age = SourceDouble(personRow, 9, 0.0);
    values.smoker = int(SourceInteger(personRow, 6, 3));
    // The flags of the entry override the code in the person row, and that code stands only when
    // none of the three bits is set. If several are set, unknown wins over no and no wins over
    // yes. Hypertension follows the same order below.
    if (flags & FlagSmokerUnknown)
        values.smoker = 3;
    else if (flags & FlagSmokerNo)
        values.smoker = 0;
    else if (flags & FlagSmokerYes)
        values.smoker = 1;
    values.hypertension = int(SourceInteger(personRow, 7, 3));
    if (flags & FlagHypertensionUnknown)
        values.hypertension = 3;
    else if (flags & FlagHypertensionNo)
        values.hypertension = 0;
    else if (flags & FlagHypertensionYes)
        values.hypertension = 1;
    return values;
}

// Tries the sources of an age in a fixed order: the two dates, the value list, the years in the
// flag word, and finally 0. The result may be negative when the test date lies before the
// birthday; ConvertRecordRow treats that like 0.
long CConverterDlgState::GetRowAgeDays(const QVariantList &row, std::uint32_t flags, const QDate &birthday)
{
    const QDate testDate = SourceDate(row, 1);
    if (birthday.isValid() && birthday.year() >= 1901 && testDate.isValid())
        return long(birthday.daysTo(testDate));
    if (flags & FlagAgeInValueList) {
        const std::vector<double> values = ParseValueList(SourceText(row, 23));
        // With fewer than five values the function does not stop here but goes on to the age in
        // years, if that flag is set too.
        if (values.size() >= 5)
            return long(std::trunc(values[4]));
    }
    if (flags & FlagAgeInYears) {
        // Only the low seven bits of the top byte count. 0x85 is reduced to 5, and 5 * 365.25 =
        // 1826.25 gives 1826 days.
        std::uint32_t years = flags >> 24;
        if (years & 0x80)
            years &= 0x7F;
        return long(std::trunc(double(years) * 365.25));
    }
    return 0;
}

// The mask is the sixth value of the list, so it is found only when all six items are there and
// each is closed by "&". Any shorter list gives 0.
int CConverterDlgState::GetRowUnitMask(const QVariantList &row)
{
    const std::vector<double> values = ParseValueList(SourceText(row, 23));
    return values.size() >= 6 ? int(std::trunc(values[5])) : 0;
}

bool CConverterDlgState::ConvertPreviousLayout(long shift)
{
    CConverterTable data, persons, contacts;
    if (!ReadSourceTable(QStringLiteral("datatable"), data) || !ReadSourceTable(QStringLiteral("person"), persons)
        || !ReadSourceTable(QStringLiteral("contactinfo"), contacts))
        return false;
    // The counts follow from the highest positions read later: 23 in datatable, 9 in person and 16
    // in contactinfo.
    if (!RequireColumns(data, {QStringLiteral("person_id")}) || !RequirePositions(data, 24)
        || !RequirePositions(persons, 10) || !RequirePositions(contacts, 17))
        return false;
    // Brings each person's entries together. The loop below starts a new person whenever the id
    // changes, so scattered rows would insert the same person twice.
    SortByColumn(data, data.Column(QStringLiteral("person_id")));

    // Check every id before the first write.
    qint64 lowest = std::numeric_limits<qint64>::max(), highest = std::numeric_limits<qint64>::min();
    std::unordered_map<qint64, qint64> entries;
    for (size_t i = 0; i < data.m_rows.size(); ++i) {
        if (SourceIsNull(data.m_rows[i], 0))
            return Fail(QStringLiteral("A row of the table 'datatable' has no person id. Nothing was converted."));
        const qint64 id = SourceInteger(data.m_rows[i], 0, -1);
        lowest = std::min(lowest, id);
        highest = std::max(highest, id);
        // Entry ids run from 0 to kMaxId, so one person can hold 65536 entries; the 65537th would
        // need the id 65536 and is refused.
        if (++entries[id] > kMaxId + 1)
            return Fail(QStringLiteral("The person %1 of the source database has more than %2 entries. "
                                       "Nothing was converted.").arg(id).arg(kMaxId + 1));
    }
    if (!CheckIdRange(lowest, highest, shift))
        return false;

    // The old tables are searched by person id (the first row of an id counts).
    std::unordered_map<qint64, size_t> personRows, contactRows;
    for (size_t i = 0; i < persons.m_rows.size(); ++i)
        if (!SourceIsNull(persons.m_rows[i], 0))
            personRows.emplace(SourceInteger(persons.m_rows[i], 0, -1), i);
    for (size_t i = 0; i < contacts.m_rows.size(); ++i)
        if (!SourceIsNull(contacts.m_rows[i], 0))
            contactRows.emplace(SourceInteger(contacts.m_rows[i], 0, -1), i);

    // The rows of datatable drive the conversion. A person or contact row whose id has no entry
    // there is therefore not carried over.
    const int total = int(data.m_rows.size());
    CHybridTransaction transaction(m_database);
    qint64 lastId = -1;
    long entryId = 0;
    bool first = true;
    PersonValues person;
    for (int done = 0; done < total; ++done) {
        const QVariantList &row = data.m_rows[size_t(done)];
        const qint64 oldId = SourceInteger(row, 0, -1);
        const long newId = long(oldId + shift);
        // At the first entry of a person the person and contact rows are written, and the entry
        // count starts again at 0. Three entries of one person get the ids 0, 1 and 2.
        if (first || newId != lastId) {
            first = false;
            const auto found = personRows.find(oldId);
            const QVariantList *personRow = found == personRows.end() ? nullptr : &persons.m_rows[found->second];
            // A person without an old row keeps the unknown codes and no age.
            person = personRow ? ReadPersonRow(*personRow, FlagWord(row)) : PersonValues();
            ConvertPersonRow(newId, personRow, person);
            const auto contact = contactRows.find(oldId);
            ConvertContactRow(newId, contact == contactRows.end() ? nullptr : &contacts.m_rows[contact->second]);
            entryId = 0;
            lastId = newId;
        }
        ConvertRecordRow(row, newId, entryId, person);
        ++entryId;
        Progress(done + 1, total);
    }
    // Reached only when every insert has gone through; an exception from one of them leaves the
    // function before this line.
    transaction.Commit();
    return true;
}

void CConverterDlgState::ConvertPersonRow(long newId, const QVariantList *personRow, const PersonValues &values)
{
    // Only the first seven person columns are named, so gestational age and the parents' heights
    // are left to the database.
    static const QString sql = InsertStatement(QStringLiteral("persons"), kPersonColumns.mid(0, 7));
    // A person whose old row is missing still gets a row of its own (unknown gender, no
    // birthday), so that the entries stay visible and the id is never handed out again.
    const QVariantList empty;
    const QVariantList &row = personRow ? *personRow : empty;
    // The values follow kPersonColumns, not the old row: position 8 supplies ssn_or_other_id, 1
    // and 2 the names and 5 the race. A missing old row is passed as an empty list, so SourceText
    // has to accept positions past its end.
    m_database.ExecuteSQL(sql, {int(newId), SourceText(row, 8), SourceText(row, 1), SourceText(row, 2),
                                values.birthday.isValid() ? values.birthday : kNoDate, values.gender,
                                SourceText(row, 5)});
}

void CConverterDlgState::ConvertContactRow(long newId, const QVariantList *contactRow)
{
    static const QString sql = InsertStatement(QStringLiteral("contactinfo"), QStringList{QStringLiteral("personid")} + kContactTexts);
    QVariantList values{int(newId)};
    // Position 0 of the old row is its person id, so the texts start at 1. The insert runs even
    // without an old row, which gives each converted person a contactinfo row.
    for (int i = 1; i <= 16; ++i)
        values.append(contactRow ? SourceText(*contactRow, i) : QString(QLatin1String("")));
    m_database.ExecuteSQL(sql, values);
}

void CConverterDlgState::ConvertRecordRow(const QVariantList &row, long personId, long entryId,
                                          const PersonValues &person)
{
    static const QString sql = InsertStatement(QStringLiteral("records"), kRecordColumns);
    const QDate testDate = SourceDate(row, 1);
    double age = double(GetRowAgeDays(row, FlagWord(row), person.birthday));
    // An age of 0 or less means the entry gave no usable one, so the age from the person row is
    // used. A birthday one day after the test date gives -1 and ends up here.
    if (!(age > 0))
        age = person.age;
    // These 18 values must match kRecordColumns one by one. The old positions are not continuous:
    // tchl and waist come from 19 and 20, after fg from 9. The update date is the day of the
    // conversion.
    m_database.ExecuteSQL(sql, {int(personId), int(entryId), testDate.isValid() ? testDate : kNoDate,
                                QDate::currentDate(), age, SourceDouble(row, 2, -1), SourceDouble(row, 3, -1),
                                int(SourceInteger(row, 4, 0)), int(SourceInteger(row, 5, 0)),
                                SourceDouble(row, 6, -1), SourceDouble(row, 7, -1), SourceDouble(row, 8, -1),
                                SourceDouble(row, 9, -1), SourceDouble(row, 19, -1), SourceDouble(row, 20, -1),
                                person.smoker, person.hypertension, GetRowUnitMask(row)});
}

bool CConverterDlgState::CopyCurrentLayout(long shift)
{
    CConverterTable persons, records, contacts, milestones, charts;
    if (!ReadSourceTable(QStringLiteral("persons"), persons) || !ReadSourceTable(QStringLiteral("records"), records)
        || !ReadSourceTable(QStringLiteral("contactinfo"), contacts)
        || !ReadSourceTable(QStringLiteral("motor_milestones"), milestones)
        || !ReadSourceTable(QStringLiteral("chart_data"), charts))
        return false;
    if (!RequireColumns(persons, kPersonColumns) || !RequireColumns(records, kRecordColumns)
        || !RequireColumns(contacts, QStringList{QStringLiteral("personid")} + kContactTexts)
        || !RequireColumns(milestones, QStringList{QStringLiteral("personid")} + kMilestoneColumns)
        || !RequireColumns(charts, kChartColumns))
        return false;

    // One range is gathered over all five tables, because the same shift is applied to each. That
    // keeps a person's records, contacts, milestones and charts under the same new id.
    qint64 lowest = std::numeric_limits<qint64>::max(), highest = std::numeric_limits<qint64>::min();
    for (const CConverterTable *table : {&persons, &records, &contacts, &milestones, &charts}) {
        const int column = table->Column(QStringLiteral("personid"));
        for (const QVariantList &row : table->m_rows) {
            if (SourceIsNull(row, column))
                return Fail(QStringLiteral("A row of the table '%1' has no person id. Nothing was converted.")
                                .arg(table->m_name));
            const qint64 id = SourceInteger(row, column, -1);
            lowest = std::min(lowest, id);
            highest = std::max(highest, id);
        }
    }
    if (!CheckIdRange(lowest, highest, shift))
        return false;
    // Entry ids are copied without a shift, so they have to lie within the limits already. An id
    // that falls back to -1 is refused as well.
    for (const CConverterTable *table : {&records, &charts}) {
        const int column = table->Column(table == &records ? QStringLiteral("entryid") : QStringLiteral("entry_id"));
        for (const QVariantList &row : table->m_rows) {
            const qint64 id = SourceInteger(row, column, -1);
            if (id < 0 || id > kMaxId)
                return Fail(QStringLiteral("The table '%1' of the source database holds the entry id %2; ids must stay "
                                           "between 0 and %3. Nothing was converted.")
                                .arg(table->m_name)
                                .arg(SourceText(row, column))
                                .arg(kMaxId));
        }
    }
    for (CConverterTable *table : {&persons, &records, &contacts, &milestones, &charts})
        SortByColumn(*table, table->Column(QStringLiteral("personid")));

    CHybridTransaction transaction(m_database);
    // Persons are written first, so the rows of the other tables always follow the person they
    // belong to.
    CopyPersons(persons, shift);
    CopyRecords(records, shift);
    CopyContactInfo(contacts, shift);
    CopyMotorMilestones(milestones, shift);
    CopyChartData(charts, shift);
    transaction.Commit();
    return true;
}

namespace {
// Copies every row of `table` into `target`, the named columns by name.
void CopyColumns(CHybridDatabase &database, const CConverterTable &table, const QString &target,
                 const QStringList &columns, long shift, const std::function<void(int, int)> &progress)
{
    // The positions are looked up once and run parallel to `columns`. Each of them is valid, since
    // required columns were checked before and optional ones pass through Present.
    std::vector<int> positions;
    for (const QString &column : columns)
        positions.push_back(table.Column(column));
    const QString sql = InsertStatement(target, columns);
    // The total is that of this table alone, so the progress starts again from 1 for each table
    // copied.
    const int total = int(table.m_rows.size());
    for (int done = 0; done < total; ++done) {
        const QVariantList &row = table.m_rows[size_t(done)];
        QVariantList values;
        for (int i = 0; i < columns.size(); ++i)
            values.append(CopiedValue(row, positions[size_t(i)], columns[i], shift));
        database.ExecuteSQL(sql, values);
        if (progress)
            progress(done + 1, total);
    }
}

// The columns of `wanted` that `table` has, in that order.
QStringList Present(const CConverterTable &table, const QStringList &wanted)
{
    // Leaving an absent column out of the insert is what keeps a position of -1 from reaching
    // CopiedValue.
    QStringList present;
    for (const QString &column : wanted)
        if (table.Column(column) >= 0)
            present.append(column);
    return present;
}
} // namespace

void CConverterDlgState::CopyPersons(const CConverterTable &table, long shift)
{
    CopyColumns(m_database, table, QStringLiteral("persons"), kPersonColumns, shift, m_progress);
}

void CConverterDlgState::CopyRecords(const CConverterTable &table, long shift)
{
    // The measurements, notes and sections of the newer columns come along where the file has them.
    CopyColumns(m_database, table, QStringLiteral("records"), kRecordColumns + Present(table, kOptionalRecordColumns),
                shift, m_progress);
}

void CConverterDlgState::CopyContactInfo(const CConverterTable &table, long shift)
{
    // By name: the physical place of country differs between files of this layout.
    QStringList columns = QStringList{QStringLiteral("personid")} + kContactTexts;
    // Country is not among the required columns, so it is added only when the file has it;
    // IsTextColumn knows it as a text.
    columns += Present(table, {QStringLiteral("country")});
    CopyColumns(m_database, table, QStringLiteral("contactinfo"), columns, shift, m_progress);
}

void CConverterDlgState::CopyMotorMilestones(const CConverterTable &table, long shift)
{
    CopyColumns(m_database, table, QStringLiteral("motor_milestones"),
                QStringList{QStringLiteral("personid")} + kMilestoneColumns, shift, m_progress);
}

void CConverterDlgState::CopyChartData(const CConverterTable &table, long shift)
{
    CopyColumns(m_database, table, QStringLiteral("chart_data"), kChartColumns, shift, m_progress);
}
