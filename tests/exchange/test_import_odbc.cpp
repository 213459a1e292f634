// The import's cases over ODBC on the PostgreSQL test server that the records tests' fixture
// starts (tools/pgtest); .xlsx workbooks only, the reader being the same.
#include "import_case_runner.h"

#include "PostgresTestDatabase.h"

#include <QTemporaryDir>

namespace {

class ImportCaseOverOdbc : public testing::TestWithParam<QString>
{
};

TEST_P(ImportCaseOverOdbc, ImportsAsOnTheFile)
{
    CHybridDatabase db;
    QString why;
    // Each case starts on empty records tables.
    ASSERT_TRUE(OpenFreshPostgresDatabase(db, QStringLiteral(NG_TEST_DATA_DIR "schema.sql"), why)) << why.toStdString();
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
