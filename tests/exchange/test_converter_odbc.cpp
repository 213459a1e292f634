// The converter writing into a records database on a PostgreSQL server over ODBC (the test
// server the records tests' fixture starts). Without that server these tests fail and say why.
#include "ConverterSuite.h"
#include "PostgresTestDatabase.h"

namespace {
class CPostgresTarget : public CConverterTarget
{
public:
    const char *Name() const override { return "PostgreSQL over ODBC"; }
    bool OpenFresh(CHybridDatabase &db, QString &why) override
    {
        return OpenFreshPostgresDatabase(db, kConverterSchema, why);
    }
};
} // namespace

CConverterTarget &TargetBackend()
{
    static CPostgresTarget target;
    return target;
}
