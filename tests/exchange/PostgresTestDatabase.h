#pragma once
// An empty records database on the PostgreSQL test server over ODBC, the server the records
// tests' fixture starts (tools/pgtest). Every exchange test on that backend opens it so.

#include "records/HybridDatabase.h"
#include "records/RecordsSchema.h"

#include <QFileInfo>
#include <QString>

// Opens `db` on the server, drops the records tables and recreates them from `schema`;
// false with `why` set (also when the server was not set up).
inline bool OpenFreshPostgresDatabase(CHybridDatabase &db, const QString &schema, QString &why)
{
    const auto env = [](const char *name) { return qEnvironmentVariable(name); };
    if (env("NG_PGTEST_DSN").isEmpty() || !QFileInfo::exists(env("ODBCINI"))) {
        why = QStringLiteral("the PostgreSQL test server was not set up: run these tests through ctest, whose "
                             "fixture records_pgtest_start starts it (tools/pgtest/start.sh)");
        return false;
    }
    QString connect;
    if (!CHybridDatabase::ComposeOdbcConnectString(env("NG_PGTEST_DSN"), env("NG_PGTEST_USER"),
                                                   env("NG_PGTEST_PASSWORD"), connect, &why))
        return false;
    db.m_bUseDao = 0;
    if (!db.Open(connect)) {
        why = db.LastError();
        return false;
    }
    try {
        for (const char *table : {"persons", "records", "contactinfo", "motor_milestones", "chart_data", "FieldDes"})
            db.ExecuteSQL(QStringLiteral("drop table if exists %1").arg(QLatin1String(table)));
    } catch (const CDBException &e) {
        why = e.Message();
        return false;
    }
    return RunSchemaScript(db, schema, &why);
}
