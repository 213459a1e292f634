#pragma once
// The records database connection: the embedded database file (SQLite) or an ODBC data
// source, chosen before opening (`m_bUseDao`: 1 = file, 0 = ODBC; the name stays from the
// program's Access days). Every statement the program runs goes through here.
//
// Statements that take a value from a person or a file use the bound forms
// (ExecuteSQL(sql, values), CHybridRecordset::Open(sql, values)) with "?" placeholders;
// only numbers the program formats itself appear in statement text. A failing statement
// throws CDBException: catch it around the whole operation (see CatchDatabaseErrors) so it
// never leaves a Qt event handler. Statements of one save or delete run inside one
// CHybridTransaction.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <list>
#include <memory>
#include <stdexcept>

class CMessageSink;
class QSqlQuery;

// A statement or connection failure with the engine's message.
class CDBException : public std::runtime_error
{
public:
    explicit CDBException(const QString &message);
    // The engine's message as the user sees it.
    const QString &Message() const { return m_strError; }

    QString m_strError;
};

class CHybridDatabase
{
public:
    CHybridDatabase();
    ~CHybridDatabase();
    CHybridDatabase(const CHybridDatabase &) = delete;
    CHybridDatabase &operator=(const CHybridDatabase &) = delete;

    // 1 = the embedded database file, 0 = an ODBC data source; set before Open.
    int m_bUseDao = 0;

    // Opens the database file at `name` (file backend; an existing file only, never created
    // here, and it must hold the records tables) or the ODBC connection string `name` (see
    // ComposeOdbcConnectString). A connection still open is closed first. On failure the
    // connection stays closed and, when `sink` is given, the user sees
    // "Couldn't open database--Exception: " followed by the engine's message.
    bool Open(const QString &name, CMessageSink *sink = nullptr);
    // Opens an existing database file that does not hold the records tables yet (to run the
    // schema script on it).
    bool OpenForSchema(const QString &path);
    bool IsOpen() const;
    void Close();
    // The engine's message of the last failed open.
    QString LastError() const { return m_lastError; }

    // Runs a statement; throws CDBException when it fails. Without a connection: nothing.
    void ExecuteSQL(const QString &sql);
    // The bound form: each "?" of `sql` takes the next of `values` (QString, int, double,
    // QDate; a null QVariant is NULL).
    void ExecuteSQL(const QString &sql, const QVariantList &values);

    // Transactions of the connection; a failure to begin or commit throws CDBException.
    void BeginTrans();
    void CommitTrans();
    void Rollback();

    // The SQL date literal of the screen date "m/d/yyyy": '2024-03-05' on the file,
    // '20240305' over ODBC. Anything that is not two slashes between digits, or not a
    // calendar date, gives the literal of 1900-01-01.
    QString FormatDateLiteral(const QString &monthDayYear) const;
    // The literal of a date (an invalid date gives 1900-01-01).
    QString DateLiteral(const QDate &date) const;
    // Today's local date as a literal.
    QString TodayLiteral() const;

    // Whether the open database holds the table (names compared without case), and whether
    // that table has the column. False without a connection.
    bool TableExists(const QString &tableName) const;
    bool FieldExists(const QString &tableName, const QString &fieldName) const;

    // Composes "DSN=...;UID=...;PWD={...};": the password braced with "}" doubled. The data
    // source name and login go unbraced (the PostgreSQL driver reads braces there as part of
    // the name), so names holding ';', '{', '}', control characters or leading or trailing
    // blanks are refused with `error` set, as is ".dsn" anywhere (the ODBC layer would read the
    // whole text as a file data source). Returns false when refused.
    static bool ComposeOdbcConnectString(const QString &dsn, const QString &login, const QString &password,
                                         QString &connectString, QString *error = nullptr);

    // The connection itself, for the record classes of this folder.
    QSqlDatabase &Connection() { return m_db; }
    // The value as the backend stores it (dates as ISO text on the file, null texts as '').
    QVariant BindValue(const QVariant &value) const;

private:
    bool Fail(const QString &message, CMessageSink *sink);
    bool CheckRecordsTables();
    bool OpenFile(const QString &path, bool checkTables, CMessageSink *sink);

    // The statements of the bound form stay prepared for their next use (imports and saves
    // run the same statements many times); most recently used first.
    QSqlQuery &PreparedStatement(const QString &sql);
    std::list<std::pair<QString, std::unique_ptr<QSqlQuery>>> m_prepared;

    QSqlDatabase m_db;
    QString m_connectionName;
    QString m_lastError;
};

// Begins a transaction; rolls it back at scope exit unless Commit() ran. A failing statement
// inside (a CDBException) thus leaves the database as it was.
class CHybridTransaction
{
public:
    explicit CHybridTransaction(CHybridDatabase &db);
    ~CHybridTransaction();
    CHybridTransaction(const CHybridTransaction &) = delete;
    CHybridTransaction &operator=(const CHybridTransaction &) = delete;
    void Commit();

private:
    CHybridDatabase &m_db;
    bool m_open = false;
};

// Runs `work` and shows a database failure (or any other exception) through `sink` instead
// of letting it travel on. Returns false when `work` threw. Use it in every slot or event
// handler that touches the database.
bool CatchDatabaseErrors(CMessageSink &sink, const std::function<void()> &work);
