// The records database at clinic scale: 10,000 persons with 10 entries each, created,
// opened and listed in full (every person, then every person's entries) through the wrapper
// on the embedded database file.
#include "records/HybridDatabase.h"
#include "records/HybridRecordset.h"
#include "records/RecordsSchema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
constexpr int kPersons = 10000;
constexpr int kEntries = 10;
// The macro is a string literal joined to the file name at compile time, so it has to end with a
// path separator.
const QString kSchema = QStringLiteral(NG_TEST_DATA_DIR "schema.sql");

// Needs an open database that already has the schema. All 110,000 rows go into one transaction, so
// the cost measured is not that of a commit per row.
void Fill(CHybridDatabase &db)
{
    CHybridTransaction transaction(db);
    for (int p = 0; p < kPersons; ++p) {
        db.ExecuteSQL(QStringLiteral("insert into persons (personid, ssn_or_other_id, fname, lname, birthday, gender, race, "
                                     "gestational_age, father_height, mother_height) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {p, QStringLiteral("MRN-%1").arg(p), QStringLiteral("First%1").arg(p), QStringLiteral("O'Last%1").arg(p),
                       QDate(2010, 1, 1).addDays(p % 3000), p % 2, QStringLiteral("White"), 39.0, 178.5, 165.25});
        // Test date and age both advance by 30 days per entry. Nineteen values are bound; status,
        // smoker, hyper and the two masks are literals in the statement, so a change to the
        // columns must keep both in step.
        for (int e = 0; e < kEntries; ++e)
            db.ExecuteSQL(QStringLiteral("insert into records (personid, entryid, test_date, update_date, age, height, weight, "
                                         "sbp, dbp, head_cir, fbt, bhc, fg, tchl, waist, ac, ss, ts, status, notes, smoker, "
                                         "hyper, uimask, unitmask) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                         "?, 1, ?, 3, 3, 256, 0)"),
                          {p, e, QDate(2020, 1, 1).addDays(30 * e), QDate(2024, 1, 1), 1000.0 + 30 * e, 100.0 + e, 20.0 + e,
                           100, 60, 50.0, -1.0, -1.0, -1.0, -1.0, 55.0, 18.0, 7.0, 9.0, QStringLiteral("note %1").arg(e)});
    }
    transaction.Commit();
}

// Reads every column the record list reads; returns the number of entries seen. `bound`
// runs the entries' statement as "personid = ?" on one reused cursor instead of composing
// the id into a new statement per person.
long ListAll(CHybridDatabase &db, bool bound = false)
{
    long entries = 0;
    double checksum = 0;
    const QString entrySql = QLatin1String(RecordStatements::kEntryColumnsWhere) + QStringLiteral("personid = ?");
    // Two recordsets are needed because the persons cursor stays open while the entries are read
    // for each person.
    CHybridRecordset persons(&db);
    CHybridRecordset rs(&db);
    persons.Open(QLatin1String(RecordStatements::kAllPersons));
    for (; !persons.IsEOF(); persons.MoveNext()) {
        const long id = persons.GetLong(0);
        benchmark::DoNotOptimize(persons.GetString(2));
        benchmark::DoNotOptimize(persons.GetDate(4));
        checksum += persons.GetDouble(8);
        // Both branches open the same entry query on `rs`; they differ in whether the statement
        // text stays the same or changes with each id.
        if (bound)
            rs.Open(entrySql, {int(id)});
        else
            rs.Open(QLatin1String(RecordStatements::kEntryColumnsWhere) + QStringLiteral("personid = %1").arg(id));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            ++entries;
            benchmark::DoNotOptimize(rs.GetDate(2));
            // Reads the fourteen columns 4 to 17 as numbers. The indexes follow the column order
            // of kEntryColumnsWhere and must change with it.
            for (int c = 4; c < 18; ++c)
                checksum += rs.GetDouble(c);
            benchmark::DoNotOptimize(rs.GetString(19));
            checksum += rs.GetLong(23);
        }
    }
    // Using the sum keeps the compiler from dropping the additions that feed it.
    benchmark::DoNotOptimize(checksum);
    return entries;
}

// Times the whole cycle, including making and removing the temporary folder. `db` is declared
// after `dir`, so it is destroyed before the folder is deleted in each iteration.
void BM_CreateDatabase(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bench.db"));
        CreateDatabaseFile(path, kSchema);
        CHybridDatabase db;
        db.m_bUseDao = 1;
        db.Open(path);
        Fill(db);
    }
    // Each person counts as one row plus ten entries: 10,000 * 11 = 110,000.
    state.counters["rows"] = kPersons * (1 + kEntries);
}
BENCHMARK(BM_CreateDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);

// Keeps a filled database file on disk for the benchmarks that only read. The database object is
// local to the constructor, so each benchmark opens the file by its path.
class CFilledDatabase
{
public:
    CFilledDatabase()
    {
        m_path = m_dir.filePath(QStringLiteral("bench.db"));
        CreateDatabaseFile(m_path, kSchema);
        CHybridDatabase db;
        db.m_bUseDao = 1;
        db.Open(m_path);
        Fill(db);
    }
    QString m_path;

private:
    // Must live as long as the path is used, since its destructor deletes the folder with the
    // database in it.
    QTemporaryDir m_dir;
};

// Filled once, on the first call, and shared from then on. The benchmarks call it ahead of their
// loops, so the filling is not timed.
CFilledDatabase &Filled()
{
    static CFilledDatabase filled;
    return filled;
}

// Each iteration uses a new database object, so its construction and destruction are timed along
// with Open.
void BM_OpenDatabase(benchmark::State &state)
{
    const QString path = Filled().m_path;
    for (auto _ : state) {
        CHybridDatabase db;
        db.m_bUseDao = 1;
        benchmark::DoNotOptimize(db.Open(path));
    }
}
BENCHMARK(BM_OpenDatabase)->Unit(benchmark::kMillisecond);

// Opens the database once outside the loop, so only the listing is timed. The counter should show
// 100,000 entries; another number means that rows were missed.
void BM_ListAllPersonsAndEntries(benchmark::State &state)
{
    CHybridDatabase db;
    db.m_bUseDao = 1;
    db.Open(Filled().m_path);
    long entries = 0;
    for (auto _ : state)
        entries = ListAll(db);
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_ListAllPersonsAndEntries)->Unit(benchmark::kMillisecond)->Iterations(5);

// Unlike the listing above, this opens the database anew in each iteration, so the time includes
// the opening and anything a fresh connection has to read again.
void BM_OpenAndListAll(benchmark::State &state)
{
    const QString path = Filled().m_path;
    for (auto _ : state) {
        CHybridDatabase db;
        db.m_bUseDao = 1;
        db.Open(path);
        benchmark::DoNotOptimize(ListAll(db));
    }
}
BENCHMARK(BM_OpenAndListAll)->Unit(benchmark::kMillisecond)->Iterations(5);

// Matches BM_ListAllPersonsAndEntries except for the bound id, so the difference between the two
// times is the cost of composing a new statement per person.
void BM_ListAllBoundEntries(benchmark::State &state)
{
    CHybridDatabase db;
    db.m_bUseDao = 1;
    db.Open(Filled().m_path);
    long entries = 0;
    for (auto _ : state)
        entries = ListAll(db, true);
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_ListAllBoundEntries)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

BENCHMARK_MAIN();
