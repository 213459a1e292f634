// The import's cases over ODBC on the PostgreSQL test server that the records tests' fixture
// starts (tools/pgtest); .xlsx workbooks only, the reader being the same.
#include "import_case_runner.h"

#include "records/RecordsSchema.h"

#include <QTemporaryDir>

namespace {

QString Env(const char *name)
{
    return qEnvironmentVariable(name);
}

// Drops and recreates the records tables, so that each case starts empty.
bool OpenFresh(CHybridDatabase &db, QString &why)
{
    if (Env("NG_PGTEST_DSN").isEmpty() || !QFileInfo::exists(Env("ODBCINI"))) {
        why = QStringLiteral("the PostgreSQL test server was not set up: run this test through ctest, whose fixture "
                             "records_pgtest_start starts it");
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
    return RunSchemaScript(db, QStringLiteral(NG_TEST_DATA_DIR "schema.sql"), &why);
}

class ImportCaseOverOdbc : public testing::TestWithParam<QString>
{
};

TEST_P(ImportCaseOverOdbc, ImportsAsOnTheFile)
{
    CHybridDatabase db;
    QString why;
    ASSERT_TRUE(OpenFresh(db, why)) << why.toStdString();
    QTemporaryDir dir;
    RunImportCase(GetParam(), QStringLiteral("xlsx"), db, dir.path());
}

std::vector<QString> XlsxCases()
{
    std::vector<QString> names;
    for (const QString &name : ImportCaseNames())
        if (ImportCaseKinds(name).contains(QStringLiteral("xlsx")))
            names.push_back(name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportCaseOverOdbc, testing::ValuesIn(XlsxCases()),
                         [](const testing::TestParamInfo<QString> &info) { return info.param.toStdString(); });

} // namespace
