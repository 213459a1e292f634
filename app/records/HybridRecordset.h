#pragma once
// A forward-reading query cursor on a CHybridDatabase with typed getters by column ordinal.
// NULL columns read as the program's missing values: empty text, -1, -1.0 and 1900-01-01.
// A cursor lives for one query on the caller's stack and must not outlive its connection.

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <memory>

class CHybridDatabase;

class CHybridRecordset
{
public:
    explicit CHybridRecordset(CHybridDatabase *database);
    ~CHybridRecordset();
    CHybridRecordset(const CHybridRecordset &) = delete;
    CHybridRecordset &operator=(const CHybridRecordset &) = delete;

    // Runs a select statement and stands on its first row. 1 when it ran; 0 without an open
    // connection; a failing statement throws CDBException.
    int Open(const QString &sql);
    // The bound form: each "?" takes the next of `values` (see CHybridDatabase::ExecuteSQL).
    int Open(const QString &sql, const QVariantList &values);
    // Runs the statement of the last Open(sql, values) again with new `values` (as many as
    // before), without preparing it again, and stands on its first row. 1 when it ran; 0
    // without an open connection or without such a statement on it; a failing statement
    // throws CDBException.
    int Requery(const QVariantList &values);
    void Close();
    bool IsOpen() const;

    bool IsEOF() const;
    void MoveNext();
    // The number of rows of the result; the cursor then stands on the first row again.
    long GetRecordCount();

    QString GetString(int column) const;
    long GetLong(int column) const;
    double GetDouble(int column) const;
    QDate GetDate(int column) const;

private:
    QVariant Value(int column) const;
    void Run();
    void Step();

    CHybridDatabase *m_database;
    std::unique_ptr<QSqlQuery> m_prepared; // kept prepared while the statement text stays
    QString m_sql;
    QString m_connection;
    QString m_sqlDirect; // the statement of an Open without values, for running it again
    bool m_bound = false;
    QSqlQuery *m_query = nullptr;          // the open cursor (m_prepared), null when closed
    QVariantList m_values;
    long m_row = 0; // rows passed since the first
    bool m_eof = true;
};
