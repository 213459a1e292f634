/*
 * Reads the tables of an Access database file through libmdb and hands them over as Qt values.
 * Open sets the text formats, loads the catalog and keeps the names of the user tables;
 * ColumnNames and ReadTable then look up a table in that open file for each call. libmdb delivers
 * every field as text, which ColumnValue turns back into a number, date or string by the type of
 * its column. The handle stays open as long as the source object lives.
 */
#include "exchange/ConverterMdbSource.h"

#include <QByteArray>
#include <QDateTime>

#include <mdbtools.h>

#include <vector>

namespace {
// Memo texts longer than this are cut by libmdb's bound buffers.
constexpr size_t kBindSize = 65536;

// Text columns are handled before the test for an empty field, so an empty text stays a text and
// does not become a null value.
QVariant ColumnValue(const MdbColumn &column, const char *text, int length)
{
    const QByteArray bytes(text, length);
    switch (column.col_type) {
    case MDB_TEXT:
    case MDB_MEMO: return QString::fromUtf8(bytes);
    default: break;
    }
    // libmdb leaves a NULL field empty.
    if (length == 0)
        return QVariant();
    switch (column.col_type) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT: {
        bool ok = false;
        const qlonglong v = bytes.trimmed().toLongLong(&ok);
        // Digits that do not parse are passed on as text, so the content is not lost.
        return ok ? QVariant(v) : QVariant(QString::fromUtf8(bytes));
    }
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_MONEY:
    case MDB_NUMERIC: {
        bool ok = false;
        const double v = bytes.trimmed().toDouble(&ok);
        return ok ? QVariant(v) : QVariant(QString::fromUtf8(bytes));
    }
    case MDB_DATETIME: {
        // The pattern has to match the format set with mdb_set_date_fmt in Open; if only one of
        // them changes, every date turns into a null value.
        const QDateTime v = QDateTime::fromString(QString::fromLatin1(bytes), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return v.isValid() ? QVariant(v) : QVariant();
    }
    default: return QString::fromUtf8(bytes);
    }
}
} // namespace

// Defined here so that the header needs no mdbtools types.
struct CConverterMdbSource::Handle
{
    MdbHandle *mdb = nullptr;
};

CConverterMdbSource::~CConverterMdbSource()
{
    // Also runs when Open gives up halfway, in which case mdb may still be null.
    if (m_handle) {
        if (m_handle->mdb)
            mdb_close(m_handle->mdb);
        delete m_handle;
    }
}

std::unique_ptr<CConverterSource> CConverterMdbSource::Open(const QString &path, QString &error)
{
    std::unique_ptr<CConverterMdbSource> source(new CConverterMdbSource);
    source->m_handle = new Handle;
    const QByteArray name = path.toLocal8Bit();
    source->m_handle->mdb = mdb_open(name.constData(), MDB_NOFLAGS);
    MdbHandle *mdb = source->m_handle->mdb;
    if (!mdb) {
        error = QStringLiteral("The file '%1' could not be read as an Access database.").arg(path);
        return nullptr;
    }
    // These settings belong to the handle and must be made before any row is read. Booleans as
    // numbers are what lets ColumnValue parse them as integers.
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_boolean_fmt_numbers(mdb);
    mdb_set_bind_size(mdb, kBindSize);
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        error = QStringLiteral("The table list of the Access file '%1' could not be read.").arg(path);
        return nullptr;
    }
    for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
            source->m_tables.append(QString::fromUtf8(entry->object_name));
    }
    return source;
}

QStringList CConverterMdbSource::TableNames() const
{
    return m_tables;
}

QStringList CConverterMdbSource::ColumnNames(const QString &table) const
{
    QStringList columns;
    const QString name = TableName(table);
    if (name.isEmpty())
        return columns;
    // libmdb takes the name as a writable char pointer, hence the local copy that is not const.
    QByteArray bytes = name.toUtf8();
    MdbTableDef *def = mdb_read_table_by_name(m_handle->mdb, bytes.data(), MDB_TABLE);
    if (!def)
        return columns;
    if (mdb_read_columns(def)) {
        for (unsigned int i = 0; i < def->num_cols; ++i)
            columns.append(QString::fromUtf8(static_cast<MdbColumn *>(g_ptr_array_index(def->columns, i))->name));
    }
    // The definition belongs to this function and is freed whether or not the columns could be
    // read.
    mdb_free_tabledef(def);
    return columns;
}

bool CConverterMdbSource::ReadTable(const QString &table, CConverterTable &out, QString &error)
{
    // Clearing the result first keeps rows of an earlier read from surviving a failure.
    out = CConverterTable();
    const QString name = TableName(table);
    if (name.isEmpty()) {
        error = QStringLiteral("The source database has no table '%1'.").arg(table);
        return false;
    }
    QByteArray bytes = name.toUtf8();
    MdbTableDef *def = mdb_read_table_by_name(m_handle->mdb, bytes.data(), MDB_TABLE);
    if (!def || !mdb_read_columns(def) || mdb_rewind_table(def) != 0) {
        if (def)
            mdb_free_tabledef(def);
        error = QStringLiteral("The table '%1' of the Access file could not be read.").arg(name);
        return false;
    }
    out.m_name = name;
    const unsigned int count = def->num_cols;
    // The copies share one block until data() is called on each below, which gives every column
    // its own memory. The extra byte leaves room for an end mark.
    std::vector<QByteArray> buffers(count, QByteArray(int(kBindSize) + 1, '\0'));
    std::vector<int> lengths(count, 0);
    for (unsigned int i = 0; i < count; ++i) {
        auto *column = static_cast<MdbColumn *>(g_ptr_array_index(def->columns, i));
        out.m_columns.append(QString::fromUtf8(column->name));
        // libmdb counts columns from 1 and keeps both pointers, so neither vector may be resized
        // while rows are fetched.
        mdb_bind_column(def, int(i) + 1, buffers[i].data(), &lengths[i]);
    }
    while (mdb_fetch_row(def)) {
        QVariantList row;
        row.reserve(int(count));
        for (unsigned int i = 0; i < count; ++i) {
            const auto *column = static_cast<MdbColumn *>(g_ptr_array_index(def->columns, i));
            // Each fetch overwrites the same buffers, so the values have to be copied out before
            // the next one; ColumnValue does that.
            row.append(ColumnValue(*column, buffers[i].constData(), lengths[i]));
        }
        out.m_rows.push_back(std::move(row));
    }
    mdb_free_tabledef(def);
    return true;
}
