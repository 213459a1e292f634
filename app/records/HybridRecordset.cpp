#include "records/HybridRecordset.h"

#include "records/HybridDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>

#include <cmath>

namespace {
// "yyyy-MM-dd" in ASCII digits with a year from 1, as the ISO reading takes it; false for any
// other text (read the general way).
bool ReadPlainIsoDate(const QString &text, QDate &date)
{
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return false;
    int fields[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int f = 0; f < 3; ++f) {
        for (int i = starts[f]; i < starts[f] + lengths[f]; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            fields[f] = fields[f] * 10 + (c - u'0');
        }
    }
    if (fields[0] < 1)
        return false;
    date = QDate(fields[0], fields[1], fields[2]);
    return true;
}

// The values as the engine takes them, in order (bound keeps its room for the next run).
void BindValues(const CHybridDatabase &database, const QVariantList &values, QVariantList &bound)
{
    bound.clear();
    for (const QVariant &v : values)
        bound.append(database.BindValue(v));
}

QString EngineMessage(const QSqlError &error)
{
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.driverText().trimmed() : text;
}
} // namespace

CHybridRecordset::CHybridRecordset(CHybridDatabase *database) : m_database(database)
{
}

CHybridRecordset::~CHybridRecordset()
{
    Close();
}

int CHybridRecordset::Open(const QString &sql)
{
    Close();
    m_prepared.reset();
    if (!m_database || !m_database->IsOpen())
        return 0;
    // Statement text without placeholders goes to the engine as it stands (a '?' or ':' inside
    // a quoted literal stays text).
    m_prepared = std::make_unique<QSqlQuery>(m_database->Connection());
    m_prepared->setForwardOnly(true);
    m_sql.clear(); // nothing prepared to reuse
    m_sqlDirect = sql;
    m_connection = m_database->Connection().connectionName();
    m_bound = false;
    m_values.clear();
    m_query = m_prepared.get();
    Run();
    return 1;
}

int CHybridRecordset::Open(const QString &sql, const QVariantList &values)
{
    const bool samePrepared = m_bound && m_prepared && m_sql == sql && m_database && m_database->IsOpen()
                              && m_connection == m_database->Connection().connectionName();
    Close();
    if (!m_database || !m_database->IsOpen()) {
        m_prepared.reset();
        return 0;
    }
    // A cursor opened again on the same statement keeps it prepared.
    if (!samePrepared) {
        m_prepared.reset();
        m_sql.clear();
        auto query = std::make_unique<QSqlQuery>(m_database->Connection());
        query->setForwardOnly(true);
        if (!query->prepare(sql))
            throw CDBException(EngineMessage(query->lastError()));
        m_prepared = std::move(query);
        m_sql = sql;
        m_connection = m_database->Connection().connectionName();
    }
    m_bound = true;
    m_query = m_prepared.get();
    BindValues(*m_database, values, m_values);
    Run();
    return 1;
}

int CHybridRecordset::Requery(const QVariantList &values)
{
    const bool live = m_database && m_database->IsOpen()
                      && m_connection == m_database->Connection().connectionName();
    if (live) {
        Close();
    } else {
        // The statement's connection is gone: its handle must not be asked any more.
        m_query = nullptr;
        m_eof = true;
    }
    if (!live || !m_bound || !m_prepared)
        return 0;
    m_query = m_prepared.get();
    BindValues(*m_database, values, m_values);
    Run();
    return 1;
}

void CHybridRecordset::Run()
{
    for (int i = 0; i < m_values.size(); ++i)
        m_query->bindValue(i, m_values[i]);
    const bool ran = m_bound ? m_query->exec() : m_query->exec(m_sqlDirect);
    if (!ran) {
        const QString message = EngineMessage(m_query->lastError());
        m_query->finish();
        m_query = nullptr;
        m_eof = true;
        throw CDBException(message);
    }
    m_row = 0;
    Step();
}

void CHybridRecordset::Step()
{
    m_eof = !m_query->next();
    // A finished statement releases its read lock on the file at once.
    if (m_eof)
        m_query->finish();
}

void CHybridRecordset::Close()
{
    if (m_query)
        m_query->finish();
    m_query = nullptr;
    m_eof = true;
}

bool CHybridRecordset::IsOpen() const
{
    return m_query != nullptr;
}

bool CHybridRecordset::IsEOF() const
{
    return !m_query || m_eof;
}

void CHybridRecordset::MoveNext()
{
    if (m_query && !m_eof) {
        ++m_row;
        Step();
    }
}

long CHybridRecordset::GetRecordCount()
{
    if (!m_query)
        return 0;
    long count = m_row;
    while (!m_eof) {
        ++count;
        Step();
    }
    // A forward cursor cannot go back: run the statement again to stand on the first row.
    m_query->finish();
    Run();
    return count;
}

QVariant CHybridRecordset::Value(int column) const
{
    if (!m_query || m_eof || column < 0)
        return QVariant();
    return m_query->value(column);
}

QString CHybridRecordset::GetString(int column) const
{
    const QVariant v = Value(column);
    return v.isNull() ? QString(QLatin1String("")) : v.toString();
}

long CHybridRecordset::GetLong(int column) const
{
    const QVariant v = Value(column);
    if (v.isNull())
        return -1;
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (ok)
        return long(qint32(n));
    const double d = v.toDouble(&ok);
    return ok && std::isfinite(d) ? long(qint32(qint64(d))) : -1;
}

double CHybridRecordset::GetDouble(int column) const
{
    const QVariant v = Value(column);
    if (v.isNull())
        return -1.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : -1.0;
}

QDate CHybridRecordset::GetDate(int column) const
{
    const QDate missing(1900, 1, 1);
    const QVariant v = Value(column);
    if (v.isNull())
        return missing;
    QDate date;
    switch (v.typeId()) {
    case QMetaType::QDate: date = v.toDate(); break;
    case QMetaType::QDateTime: date = v.toDateTime().date(); break;
    default: {
        // The file keeps dates as ISO text ("2024-03-05", perhaps with a time after it). The
        // plain form, as the file's own dates are written, is read directly.
        if (v.typeId() == QMetaType::QString && ReadPlainIsoDate(*static_cast<const QString *>(v.constData()), date))
            break;
        const QString text = v.toString().trimmed();
        date = QDate::fromString(text.left(10), Qt::ISODate);
        break;
    }
    }
    return date.isValid() ? date : missing;
}
