/*
 * Holds the edited field labels beside the texts they opened with and writes the difference to the
 * database. Open fills both lists, SetLabel changes only the current one, and Accept compares the
 * two and passes each differing label to StoreLabel. Without an earlier Open, the opening texts
 * count as empty.
 */
#include "records/FieldLabelState.h"

#include "records/HybridDatabase.h"
#include "shell/MessageSink.h"

CFieldLabelState::CFieldLabelState(CHybridDatabase &database, CMessageSink &sink)
    : m_database(database), m_sink(sink)
{
}

void CFieldLabelState::Open(const QStringList &labels)
{
    m_openingLabels.clear();
    // A short list is padded with empty labels and extra ones are ignored, so both lists end with
    // LabelCount items.
    for (int i = 0; i < LabelCount; ++i) {
        m_labels[size_t(i)] = i < labels.size() ? labels[i] : QString();
        m_openingLabels.append(m_labels[size_t(i)]);
    }
    // Showing the labels counts as a change; the comparison decides what is written.
    m_modified = 1;
}

QString CFieldLabelState::Label(int index) const
{
    return index >= 0 && index < LabelCount ? m_labels[size_t(index)] : QString();
}

void CFieldLabelState::SetLabel(int index, const QString &text)
{
    if (index < 0 || index >= LabelCount)
        return;
    m_labels[size_t(index)] = text;
    m_modified = 1;
}

bool CFieldLabelState::Accept()
{
    if (!m_database.IsOpen())
        return false;
    if (!m_modified)
        return true;
    // Each label has its own transaction: if one fails, those before it stay written and a second
    // Accept writes them again.
    for (int i = 0; i < LabelCount; ++i) {
        const QString opening = i < m_openingLabels.size() ? m_openingLabels[i] : QString();
        if (m_labels[size_t(i)].compare(opening, Qt::CaseSensitive) != 0) {
            if (!StoreLabel(i, m_labels[size_t(i)]))
                return false;
        }
    }
    return true;
}

bool CFieldLabelState::StoreLabel(int index, QString &label)
{
    if (index < 0 || index >= LabelCount)
        return false;
    // The caller's string is changed too: clearing label 2 stores and keeps "Field3".
    if (label.isEmpty())
        label = QStringLiteral("Field%1").arg(index + 1);
    const QString text = label;
    return CatchDatabaseErrors(m_sink, [&] {
        CHybridTransaction transaction(m_database);
        m_database.ExecuteSQL(QStringLiteral("delete from FieldDes where field_id = ?"), {index});
        m_database.ExecuteSQL(QStringLiteral("insert into FieldDes (field_id, des) values (?, ?)"), {index, text});
        transaction.Commit();
    });
}
