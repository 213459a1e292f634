/*
 * Opens one Qt SQL connection, to an SQLite file or through ODBC, and runs statements on it,
 * turning driver failures into CDBException. Opening registers the driver under a fresh connection
 * name, and a failure ends in Fail, which closes again. Bound statements pass through BindValue
 * and a small cache of prepared queries that Close must empty before the connection goes.
 * m_bUseDao has to be right before opening, since it picks the driver, the value conversion and
 * the date format alike.
 */
#include "records/HybridDatabase.h"

#include "shell/MessageSink.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QUrl>

namespace {
QString EngineMessage(const QSqlError &error)
{
    // The database's own text comes first, then the driver's, then a fixed sentence, so the user
    // is not shown an empty message box.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("Unknown database error.");
    return text;
}

QString NextConnectionName()
{
    // Qt registers connections by name for the whole process, and adding a name already in use
    // replaces the older connection. The counter returns its old value, so the first name ends in
    // 1.
    static QAtomicInt counter;
    return QStringLiteral("NovaGauge-records-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// The tables every records database holds.
const char *const kRecordsTables[] = {"persons", "records", "contactinfo", "motor_milestones", "chart_data", "FieldDes"};

// Qt's ODBC driver puts "DSN=" in front of a name unless it mentions DRIVER= or SERVER=
// (and reads a name holding ".dsn" as a file data source); hand it our composed string so
// that what reaches the driver manager is exactly that string.
QString OdbcDatabaseName(const QString &connectString)
{
    // A password holding "SERVER=" counts too, because the driver looks at the whole text.
    // Otherwise "DSN=a;UID=b;PWD={c};" is handed over as "a;UID=b;PWD={c};" and the driver puts
    // the prefix back.
    const bool passedAsIs = connectString.contains(QLatin1String("DRIVER="), Qt::CaseInsensitive)
                            || connectString.contains(QLatin1String("SERVER="), Qt::CaseInsensitive);
    if (!passedAsIs && connectString.startsWith(QLatin1String("DSN="), Qt::CaseInsensitive))
        return connectString.mid(4);
    return connectString;
}

// A semicolon would end the attribute and start another: the name "a;UID=b" would bring its own
// login. An empty value passes, so a login may be left empty, while the caller tests the source
// name for that itself.
bool RefusedOdbcName(const QString &value)
{
    if (value != value.trimmed())
        return true;
    for (QChar c : value)
        if (c == QLatin1Char(';') || c == QLatin1Char('{') || c == QLatin1Char('}') || c.category() == QChar::Other_Control)
            return true;
    return false;
}
} // namespace

CDBException::CDBException(const QString &message) : std::runtime_error(message.toStdString()), m_strError(message)
{
}

CHybridDatabase::CHybridDatabase() = default;

CHybridDatabase::~CHybridDatabase()
{
    Close();
}

// OpenFile may pass m_lastError itself as `message`, so Close must leave that string alone or the
// text would be gone before it is shown.
bool CHybridDatabase::Fail(const QString &message, CMessageSink *sink)
{
    m_lastError = message;
    Close();
    if (sink)
        sink->MessageBox(QStringLiteral("Couldn't open database--Exception: ") + message, MB_OK | MB_ICONERROR);
    return false;
}

bool CHybridDatabase::Open(const QString &name, CMessageSink *sink)
{
    // Must come before the new name is assigned: Close removes the old connection by the name
    // still held in m_connectionName.
    Close();
    m_lastError.clear();
    m_connectionName = NextConnectionName();
    if (m_bUseDao)
        return OpenFile(name, true, sink);
    if (name.contains(QLatin1String(".dsn"), Qt::CaseInsensitive))
        return Fail(QStringLiteral("The connection text must not contain \".dsn\"."), sink);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_connectionName);
    m_db.setDatabaseName(OdbcDatabaseName(name));
    if (!m_db.open())
        return Fail(EngineMessage(m_db.lastError()), sink);
    return true;
}

bool CHybridDatabase::OpenForSchema(const QString &path)
{
    Close();
    m_lastError.clear();
    // The file backend stays selected after this call, so later literals and bound values take the
    // SQLite form.
    m_bUseDao = 1;
    m_connectionName = NextConnectionName();
    return OpenFile(path, false, nullptr);
}

bool CHybridDatabase::OpenFile(const QString &path, bool checkTables, CMessageSink *sink)
{
    const QFileInfo file(path);
    // The file engine would create a missing file: a name that is not there is an error.
    if (path.isEmpty() || !file.isFile())
        return Fail(QStringLiteral("Could not find file '%1'.").arg(path), sink);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    // The URI form lets the name carry mode=rw, which opens for writing but does not create a
    // file, even if it vanished after the check above. Full encoding keeps special characters in
    // the path from being read as URI syntax: "a#1.db" becomes "a%231.db".
    m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    m_db.setDatabaseName(QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded)
                         + QStringLiteral("?mode=rw"));
    if (!m_db.open())
        return Fail(EngineMessage(m_db.lastError()), sink);
    if (checkTables && !CheckRecordsTables())
        return Fail(m_lastError, sink);
    return true;
}

bool CHybridDatabase::CheckRecordsTables()
{
    // Reading the catalogue proves the file is a database at all.
    QSqlQuery probe(m_db);
    // SQLite reads the file only on first access, so open() alone also succeeds on a file with
    // other content.
    if (!probe.exec(QStringLiteral("select count(*) from sqlite_master"))) {
        m_lastError = EngineMessage(probe.lastError());
        return false;
    }
    probe.finish();
    for (const char *table : kRecordsTables) {
        if (!TableExists(QLatin1String(table))) {
            m_lastError = QStringLiteral("The file is not a records database: the table '%1' is missing.")
                              .arg(QLatin1String(table));
            return false;
        }
    }
    return true;
}

bool CHybridDatabase::IsOpen() const
{
    return m_db.isValid() && m_db.isOpen();
}

void CHybridDatabase::Close()
{
    // The order matters: removeDatabase expects that no query or QSqlDatabase copy still uses the
    // connection. The cached queries go first, then m_db is replaced by an empty handle, and only
    // then is the name removed. An empty name means there is nothing to close, so repeated calls
    // do nothing.
    m_prepared.clear();
    if (m_connectionName.isEmpty())
        return;
    if (m_db.isValid())
        m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
}

QVariant CHybridDatabase::BindValue(const QVariant &value) const
{
    switch (value.typeId()) {
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        // An invalid date is bound as NULL with a type: text on the file, where dates are kept as
        // text, and date over ODBC.
        if (!date.isValid())
            return QVariant(m_bUseDao ? QMetaType(QMetaType::QString) : QMetaType(QMetaType::QDate));
        return m_bUseDao ? QVariant(date.toString(Qt::ISODate)) : QVariant(date);
    }
    // A null QVariant of string type also ends here and becomes ''. Only a QVariant without a type
    // reaches the default branch and is stored as NULL.
    case QMetaType::QString:
        // A text the user left empty is stored as an empty text, as a literal '' would be.
        return value.toString().isNull() ? QVariant(QString(QLatin1String(""))) : value;
    case QMetaType::Bool:
        return QVariant(value.toBool() ? 1 : 0);
    default:
        return value;
    }
}

void CHybridDatabase::ExecuteSQL(const QString &sql)
{
    if (!IsOpen())
        return;
    QSqlQuery query(m_db);
    if (!query.exec(sql))
        throw CDBException(EngineMessage(query.lastError()));
}

QSqlQuery &CHybridDatabase::PreparedStatement(const QString &sql)
{
    for (auto it = m_prepared.begin(); it != m_prepared.end(); ++it) {
        if (it->first == sql) {
            // Splicing relinks the list node without moving the query, so its address stays the
            // same.
            m_prepared.splice(m_prepared.begin(), m_prepared, it);
            return *m_prepared.front().second;
        }
    }
    auto query = std::make_unique<QSqlQuery>(m_db);
    if (!query->prepare(sql))
        throw CDBException(EngineMessage(query->lastError()));
    // Stored only after prepare succeeded, so a failing statement is not kept. The seventeenth
    // different text pushes out the one unused for longest; the returned reference holds until its
    // own statement is pushed out or Close runs.
    m_prepared.emplace_front(sql, std::move(query));
    constexpr size_t kKept = 16;
    if (m_prepared.size() > kKept)
        m_prepared.pop_back();
    return *m_prepared.front().second;
}

void CHybridDatabase::ExecuteSQL(const QString &sql, const QVariantList &values)
{
    if (!IsOpen())
        return;
    QSqlQuery &query = PreparedStatement(sql);
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, BindValue(values[i]));
    const bool ok = query.exec();
    // The message is read before finish(), which can reset the query's error. finish() runs on
    // success and failure alike, so a cached statement does not hold a lock on the file while it
    // waits for its next use.
    const QString message = ok ? QString() : EngineMessage(query.lastError());
    query.finish();
    if (!ok)
        throw CDBException(message);
}

void CHybridDatabase::BeginTrans()
{
    // Unlike ExecuteSQL, this throws without a connection, so a CHybridTransaction cannot exist
    // without a begun transaction.
    if (!IsOpen())
        throw CDBException(QStringLiteral("No database is open."));
    if (!m_db.transaction())
        throw CDBException(EngineMessage(m_db.lastError()));
}

void CHybridDatabase::CommitTrans()
{
    if (!IsOpen() || !m_db.commit()) {
        // Taken before the rollback, which could replace the connection's last error. The rollback
        // is needed because a failed commit can leave the transaction open.
        const QString message = IsOpen() ? EngineMessage(m_db.lastError()) : QStringLiteral("No database is open.");
        Rollback();
        throw CDBException(message);
    }
}

void CHybridDatabase::Rollback()
{
    if (IsOpen())
        m_db.rollback();
}

QString CHybridDatabase::DateLiteral(const QDate &date) const
{
    // CHybridRecordset::GetDate returns this same date for a missing value.
    const QDate d = date.isValid() ? date : QDate(1900, 1, 1);
    return QLatin1Char('\'') + d.toString(m_bUseDao ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyyMMdd"))
           + QLatin1Char('\'');
}

QString CHybridDatabase::FormatDateLiteral(const QString &text) const
{
    // The screen form month/day/year; anything else must not reach the statement text.
    const QStringList parts = text.split(QLatin1Char('/'));
    QDate date;
    if (parts.size() == 3) {
        // Gives -1 for an empty, overlong or non-digit part; the length limit also keeps toInt in
        // range. "3/5/2024" yields 3, 5 and 2024. "2/30/2024" passes here too, but makes an
        // invalid QDate, which DateLiteral turns into 1900-01-01.
        auto digits = [](const QString &s, int maxLength) {
            if (s.isEmpty() || s.size() > maxLength)
                return -1;
            for (QChar c : s)
                if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                    return -1;
            return s.toInt();
        };
        const int month = digits(parts[0], 2);
        const int day = digits(parts[1], 2);
        const int year = digits(parts[2], 4);
        if (month > 0 && day > 0 && year > 0)
            date = QDate(year, month, day);
    }
    return DateLiteral(date);
}

QString CHybridDatabase::TodayLiteral() const
{
    return DateLiteral(QDate::currentDate());
}

bool CHybridDatabase::TableExists(const QString &tableName) const
{
    if (!IsOpen())
        return false;
    const QStringList tables = m_db.tables(QSql::Tables);
    return tables.contains(tableName, Qt::CaseInsensitive);
}

bool CHybridDatabase::FieldExists(const QString &tableName, const QString &fieldName) const
{
    if (!TableExists(tableName))
        return false;
    // Servers that fold unquoted names keep them in lower case in their catalogue.
    QSqlRecord record = m_db.record(tableName);
    if (record.isEmpty())
        record = m_db.record(tableName.toLower());
    // QSqlRecord compares field names without case and gives -1 for a name it does not hold.
    return record.indexOf(fieldName) >= 0;
}

bool CHybridDatabase::ComposeOdbcConnectString(const QString &dsn, const QString &login, const QString &password,
                                               QString &connectString, QString *error)
{
    auto refuse = [&](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    if (dsn.isEmpty())
        return refuse(QStringLiteral("Please enter the name of the ODBC data source."));
    if (RefusedOdbcName(dsn))
        return refuse(QStringLiteral("The data source name must not contain ';', '{', '}' or control characters, "
                                     "nor begin or end with a blank."));
    if (RefusedOdbcName(login))
        return refuse(QStringLiteral("The login ID must not contain ';', '{', '}' or control characters, "
                                     "nor begin or end with a blank."));
    for (QChar c : password)
        if (c.unicode() == 0)
            return refuse(QStringLiteral("The password must not contain a null character."));
    if (dsn.contains(QLatin1String(".dsn"), Qt::CaseInsensitive)
        || login.contains(QLatin1String(".dsn"), Qt::CaseInsensitive)
        || password.contains(QLatin1String(".dsn"), Qt::CaseInsensitive))
        return refuse(QStringLiteral("The data source name, login ID and password must not contain \".dsn\"."));
    // Inside braces a single "}" would end the value, so the password "a}b" is written as
    // PWD={a}}b}.
    QString escaped = password;
    escaped.replace(QLatin1Char('}'), QLatin1String("}}"));
    connectString = QStringLiteral("DSN=") + dsn + QStringLiteral(";UID=") + login + QStringLiteral(";PWD={") + escaped
                    + QStringLiteral("};");
    if (error)
        error->clear();
    return true;
}

CHybridTransaction::CHybridTransaction(CHybridDatabase &db) : m_db(db)
{
    m_db.BeginTrans();
    // If BeginTrans throws, the object was never built and its destructor does not run, so nothing
    // is rolled back.
    m_open = true;
}

CHybridTransaction::~CHybridTransaction()
{
    if (m_open)
        m_db.Rollback();
}

void CHybridTransaction::Commit()
{
    // Cleared first because CommitTrans rolls back by itself when it fails; the destructor must
    // not do so a second time.
    m_open = false;
    m_db.CommitTrans();
}

bool CatchDatabaseErrors(CMessageSink &sink, const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const CDBException &e) {
        // This handler must stand before the std::exception one, which would also catch a
        // CDBException and read its UTF-8 what() as local 8-bit text.
        sink.MessageBox(e.Message(), MB_OK | MB_ICONERROR);
    } catch (const std::exception &e) {
        sink.MessageBox(QString::fromLocal8Bit(e.what()), MB_OK | MB_ICONERROR);
    } catch (...) {
        sink.MessageBox(QStringLiteral("An unexpected error occurred."), MB_OK | MB_ICONERROR);
    }
    return false;
}
