#pragma once
// The data and checks of the contact-information dialog: the seventeen texts of a person's
// `contactinfo` row (address, city, state, zip code, country, e-mail, phone and ten free
// fields), the modified flag, and the read and save of that row.

#include <QString>

#include <array>

class CHybridDatabase;
class CMessageSink;

class CContactInfoState
{
public:
    // In the order of the row's columns as the dialog reads them.
    enum Field {
        Street, City, State, Zip, Country, Email, Phone,
        Field1, Field2, Field3, Field4, Field5, Field6, Field7, Field8, Field9, Field10,
        FieldCount
    };

    CContactInfoState(CHybridDatabase &database, CMessageSink &sink);

    // The column of a field ("street" ... "field10") and its longest accepted text.
    static QString ColumnName(int field);
    static int MaxLength(int field);
    // A copy with every "'" doubled.
    static QString EscapeQuotes(const QString &text);

    QString Text(int field) const;
    // A change of any text marks the dialog modified.
    void SetText(int field, const QString &text);
    bool IsModified() const { return m_modified != 0; }

    // Reads the person's row into the texts; a stored row counts as a change, so it is saved
    // again. False when there is no row or the database is closed.
    bool LoadContactInfo();
    // 1 when the person has a contactinfo row, 0 otherwise (also with the database closed).
    int ContactInfoExists() const;

    // The Save button: false keeps the dialog open (database closed, a text too long, or a
    // statement the engine refused, each told through the sink); true closes it with IDOK.
    bool Save();

    int m_personId = -1;

private:
    bool CheckLengths() const;

    CHybridDatabase &m_database;
    CMessageSink &m_sink;
    std::array<QString, FieldCount> m_texts;
    int m_modified = 0;
};
