#pragma once
// An Access (.mdb) file as a converter source, read through libmdb: read-only, whole tables
// in file order. libmdb's types stay inside the source file.

#include "exchange/ConverterSource.h"

class CConverterMdbSource : public CConverterSource
{
public:
    ~CConverterMdbSource() override;
    CConverterMdbSource(const CConverterMdbSource &) = delete;
    CConverterMdbSource &operator=(const CConverterMdbSource &) = delete;

    // Null with `error` set when libmdb cannot open the file or read its catalogue.
    static std::unique_ptr<CConverterSource> Open(const QString &path, QString &error);

    QStringList TableNames() const override;
    QStringList ColumnNames(const QString &table) const override;
    bool ReadTable(const QString &table, CConverterTable &out, QString &error) override;

private:
    CConverterMdbSource() = default;

    struct Handle;
    Handle *m_handle = nullptr;
    QStringList m_tables;
};
