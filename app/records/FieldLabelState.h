#pragma once
// The data of the "Edit Field Labels" dialog: the ten labels of the free contact fields,
// the labels it opened with, and the writes of the labels that changed to table FieldDes.

#include <QString>
#include <QStringList>

#include <array>

class CHybridDatabase;
class CMessageSink;

class CFieldLabelState
{
public:
    static constexpr int LabelCount = 10;

    CFieldLabelState(CHybridDatabase &database, CMessageSink &sink);

    // Opening: labels 1 to 10 are shown and kept as the opening labels; showing them counts
    // as a change.
    void Open(const QStringList &labels);
    QString Label(int index) const;
    void SetLabel(int index, const QString &text);
    QStringList OpeningLabels() const { return m_openingLabels; }
    bool IsModified() const { return m_modified != 0; }

    // The OK button: false keeps the dialog open (database closed, or a write the engine
    // refused, told through the sink); true closes it. Writes only the labels that differ
    // from their opening text (case-sensitive).
    bool Accept();

    // Writes label `index` (0-9) to FieldDes; an empty label becomes "Field<index + 1>" and
    // is kept so. The old row is replaced in one transaction, so a failed write keeps it.
    bool StoreLabel(int index, QString &label);

private:
    CHybridDatabase &m_database;
    CMessageSink &m_sink;
    std::array<QString, LabelCount> m_labels;
    QStringList m_openingLabels;
    int m_modified = 0;
};
