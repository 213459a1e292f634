/*
 * Reads an SQLite file through a Qt SQL connection of its own and hands out its tables with values
 * brought to a few plain types. Open registers the connection under a unique name and proves it
 * with a query; the other methods work on that connection, and the destructor closes and
 * unregisters it. Table names are first mapped to the file's own spelling by TableName, so callers
 * may use any case.
 */
#include "exchange/ConverterSqliteSource.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

namespace {
QString EngineText(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    return text.isEmpty() ? QStringLiteral("Unknown database error.") : text;
}
} // namespace

CConverterSqliteSource::~CConverterSqliteSource()
{
    if (m_connectionName.isEmpty())
        return;
    if (m_db.isValid())
        m_db.close();
    // The member must let go of the connection before removeDatabase, or Qt warns that it is still
    // in use.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

std::unique_ptr<CConverterSource> CConverterSqliteSource::Open(const QString &path, QString &error)
{
    static QAtomicInt counter;
    std::unique_ptr<CConverterSqliteSource> source(new CConverterSqliteSource);
    // Qt finds connections by name, and adding a name again replaces the earlier connection; the
    // counter lets several sources be open at once.
    source->m_connectionName = QStringLiteral("NovaGauge-converter-source-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
    source->m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), source->m_connectionName);
    // Read-only, through a URI, so that the engine neither creates nor changes the file.
    source->m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
    // Full encoding turns a "?" or "#" in the path into %3F or %23, so the mode appended here is
    // the URI's only query.
    source->m_db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro"));
    if (!source->m_db.open()) {
        error = EngineText(source->m_db.lastError());
        return nullptr;
    }
    // Reading the catalogue proves the file is a database at all.
    QSqlQuery probe(source->m_db);
    // On failure the query is destroyed before `source`, being declared later, so the connection
    // is free when the destructor removes it.
    if (!probe.exec(QStringLiteral("select count(*) from sqlite_master"))) {
        error = EngineText(probe.lastError());
        return nullptr;
    }
    return source;
}

QStringList CConverterSqliteSource::TableNames() const
{
    return m_db.tables(QSql::Tables);
}

QStringList CConverterSqliteSource::ColumnNames(const QString &table) const
{
    const QString name = TableName(table);
    QStringList columns;
    if (name.isEmpty())
        return columns;
    const QSqlRecord record = m_db.record(name);
    for (int i = 0; i < record.count(); ++i)
        columns.append(record.fieldName(i));
    return columns;
}

bool CConverterSqliteSource::ReadTable(const QString &table, CConverterTable &out, QString &error)
{
    // Cleared first, so nothing of an earlier table remains. After a failure further down, `out`
    // may hold the names and part of the rows.
    out = CConverterTable();
    const QString name = TableName(table);
    if (name.isEmpty()) {
        error = QStringLiteral("The source database has no table '%1'.").arg(table);
        return false;
    }
    out.m_name = name;
    out.m_columns = ColumnNames(name);
    QSqlQuery query(m_db);
    // Must be set before exec; Qt then need not cache the rows already passed.
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select * from ")
                    + m_db.driver()->escapeIdentifier(name, QSqlDriver::TableName))) {
        error = EngineText(query.lastError());
        return false;
    }
    const int columns = int(out.m_columns.size());
    while (query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) {
            const QVariant v = query.value(i);
            if (v.isNull()) {
                // A NULL from the driver can still carry a type; the plain QVariant drops it.
                row.append(QVariant());
                continue;
            }
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::ULongLong: row.append(QVariant(v.toLongLong())); break;
            default: row.append(v);
            }
        }
        out.m_rows.push_back(std::move(row));
    }
    // next() returns false both at the end and on an error, and only lastError tells them apart.
    // An empty table succeeds with no rows.
    if (query.lastError().isValid()) {
        error = EngineText(query.lastError());
        return false;
    }
    return true;
}
