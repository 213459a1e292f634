#pragma once
// An SQLite file as a converter source: the program's own databases of either layout. The
// file is opened read-only and never created.

#include "exchange/ConverterSource.h"

#include <QSqlDatabase>

class CConverterSqliteSource : public CConverterSource
{
public:
    ~CConverterSqliteSource() override;
    CConverterSqliteSource(const CConverterSqliteSource &) = delete;
    CConverterSqliteSource &operator=(const CConverterSqliteSource &) = delete;

    // Null with `error` set when the file does not open as an SQLite database.
    static std::unique_ptr<CConverterSource> Open(const QString &path, QString &error);

    QStringList TableNames() const override;
    QStringList ColumnNames(const QString &table) const override;
    bool ReadTable(const QString &table, CConverterTable &out, QString &error) override;

private:
    CConverterSqliteSource() = default;

    QSqlDatabase m_db;
    QString m_connectionName;
};
