/*
 * Holds one person's contact texts and moves them between memory and the contactinfo table.
 * LoadContactInfo fills the texts, SetText changes them, and Save checks them before it updates or
 * inserts the row. One field index ties together the texts, the column names and the bound values.
 * m_personId must be set before a load or a save, as every statement here uses it.
 */
#include "records/ContactInfoState.h"

#include "records/HybridDatabase.h"
#include "records/HybridRecordset.h"
#include "records/RecordsSchema.h"
#include "shell/MessageSink.h"

namespace {
// Indexed by Field, so the order must follow the enum. LoadContactInfo reads by position with the
// same index, so the select's columns must keep this order too.
const char *const kColumns[CContactInfoState::FieldCount] = {
    "street", "city", "state", "zip", "country", "email", "phone", "field1", "field2",
    "field3", "field4", "field5", "field6", "field7", "field8", "field9", "field10",
};
} // namespace

CContactInfoState::CContactInfoState(CHybridDatabase &database, CMessageSink &sink)
    : m_database(database), m_sink(sink)
{
}

QString CContactInfoState::ColumnName(int field)
{
    return field >= 0 && field < FieldCount ? QString::fromLatin1(kColumns[field]) : QString();
}

// The default branch covers the ten free fields and also any index outside the enum.
int CContactInfoState::MaxLength(int field)
{
    switch (field) {
    case Street:
        return 255;
    case City:
    case State:
    case Zip:
    case Country:
    case Email:
    case Phone:
        return 50;
    default:
        return 255;
    }
}

// "it's" becomes "it''s". The statements in this class bind their values instead, so the texts are
// stored with single quotes as typed.
QString CContactInfoState::EscapeQuotes(const QString &text)
{
    QString copy = text;
    return copy.replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString CContactInfoState::Text(int field) const
{
    return field >= 0 && field < FieldCount ? m_texts[size_t(field)] : QString();
}

// An index out of range is ignored. The flag is set even when the text is the same, so callers
// that want to avoid a needless save compare first.
void CContactInfoState::SetText(int field, const QString &text)
{
    if (field < 0 || field >= FieldCount)
        return;
    m_texts[size_t(field)] = text;
    m_modified = 1;
}

// Stops at the first text that is too long, so the user sees one message per attempt. A text
// exactly at the limit passes.
bool CContactInfoState::CheckLengths() const
{
    for (int field = 0; field < FieldCount; ++field) {
        if (m_texts[size_t(field)].size() > MaxLength(field)) {
            m_sink.MessageBox(QStringLiteral("Enter no more than %1 characters.").arg(MaxLength(field)),
                              MB_OK | MB_ICONWARNING);
            return false;
        }
    }
    return true;
}

int CContactInfoState::ContactInfoExists() const
{
    if (!m_database.IsOpen())
        return 0;
    CHybridRecordset rs(&m_database);
    rs.Open(QStringLiteral("select personid from contactinfo where personid = ?"), {m_personId});
    return rs.IsEOF() ? 0 : 1;
}

// Without a row the texts and the modified flag stay as they were.
bool CContactInfoState::LoadContactInfo()
{
    if (!m_database.IsOpen())
        return false;
    bool found = false;
    CatchDatabaseErrors(m_sink, [&] {
        CHybridRecordset rs(&m_database);
        rs.Open(QString::fromLatin1(RecordStatements::kContactColumns) + QStringLiteral("?"), {m_personId});
        if (rs.IsEOF())
            return;
        for (int field = 0; field < FieldCount; ++field)
            m_texts[size_t(field)] = rs.GetString(field);
        found = true;
    });
    // Filling the edits from a stored row counts as a change: the row is saved again.
    if (found)
        m_modified = 1;
    return found;
}

bool CContactInfoState::Save()
{
    if (!m_database.IsOpen())
        return false;
    if (!CheckLengths())
        return false;
    // With nothing changed the save succeeds without running a statement.
    if (!m_modified)
        return true;
    return CatchDatabaseErrors(m_sink, [&] {
        QVariantList values;
        QStringList columns;
        for (int field = 0; field < FieldCount; ++field) {
            values.append(m_texts[size_t(field)]);
            columns.append(ColumnName(field));
        }
        if (ContactInfoExists()) {
            values.append(m_personId);
            // The join puts " = ?, " between the names and the tail completes the last one:
            // "street = ?, ... field10 = ? where personid = ?". The person id must therefore be
            // the last value bound.
            m_database.ExecuteSQL(QStringLiteral("update contactinfo set ") + columns.join(QStringLiteral(" = ?, "))
                                      + QStringLiteral(" = ? where personid = ?"),
                                  values);
        } else {
            // Here personid is the first column, so its value goes to the front: 18 marks for 18
            // values.
            values.prepend(m_personId);
            QString marks = QStringLiteral("?");
            for (int field = 0; field < FieldCount; ++field)
                marks += QStringLiteral(",?");
            m_database.ExecuteSQL(QStringLiteral("insert into contactinfo (personid, ") + columns.join(QStringLiteral(", "))
                                      + QStringLiteral(") values (") + marks + QStringLiteral(")"),
                                  values);
        }
        // Cleared only after the statement has run; an exception skips this line, so the texts
        // stay marked for the next save.
        m_modified = 0;
    });
}
