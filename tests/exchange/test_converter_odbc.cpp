// The converter writing into a records database on a PostgreSQL server over ODBC (the test
// server the records tests' fixture starts). Without that server these tests fail and say why.
#include "ConverterSuite.h"

#include <QFile>

namespace {
QString Env(const char *name)
{
    return qEnvironmentVariable(name);
}

class CPostgresTarget : public CConverterTarget
{
public:
    const char *Name() const override { return "PostgreSQL over ODBC"; }
    bool OpenFresh(CHybridDatabase &db, QString &why) override
    {
        if (Env("NG_PGTEST_DSN").isEmpty() || Env("ODBCINI").isEmpty() || !QFile::exists(Env("ODBCINI"))) {
            why = QStringLiteral("the PostgreSQL test server was not set up: run these tests through ctest, whose "
                                 "fixture records_pgtest_start starts it (tools/pgtest/start.sh)");
            return false;
        }
        QString connect;
        if (!CHybridDatabase::ComposeOdbcConnectString(Env("NG_PGTEST_DSN"), Env("NG_PGTEST_USER"),
                                                       Env("NG_PGTEST_PASSWORD"), connect, &why))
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
        return RunSchemaScript(db, kConverterSchema, &why);
    }
};
} // namespace

CConverterTarget &TargetBackend()
{
    static CPostgresTarget target;
    return target;
}
