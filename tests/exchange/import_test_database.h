#pragma once
// An empty records database file made from the shipped schema, in a temporary folder that
// also takes the tests' workbooks.

#include "records/HybridDatabase.h"
#include "records/RecordsSchema.h"

#include <QTemporaryDir>

class CImportSqliteDatabase
{
public:
    CImportSqliteDatabase()
    {
        const QString path = m_dir.filePath(QStringLiteral("records.db"));
        QString error;
        m_ready = CreateDatabaseFile(path, SchemaScriptPath(QStringLiteral(NG_TEST_PROGRAM_DIR)), &error);
        m_db.m_bUseDao = 1;
        m_ready = m_ready && m_db.Open(path);
        m_error = m_ready ? QString() : error + m_db.LastError();
    }
    QTemporaryDir m_dir;
    CHybridDatabase m_db;
    bool m_ready = false;
    QString m_error;
};
