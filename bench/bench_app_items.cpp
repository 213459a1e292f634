// Loading a records database of 2,000 persons with 10 entries each into the items and the
// record tree, every entry scored (z-scores, blood pressure, waist, risk, nutrition texts).
#include "GeneralCalculateObj.h"
#include "records/HybridDatabase.h"
#include "records/RecordItemLoader.h"
#include "records/RecordsSchema.h"
#include "records/VxTreeListCtrl.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kPersons = 2000;
constexpr int kEntriesPerPerson = 10;

// The database is made once; every run reads it anew.
struct CBenchDatabase
{
    CBenchDatabase()
    {
        path = folder.filePath(QStringLiteral("bench.db"));
        QString error;
        if (!CreateDatabaseFile(path, SchemaScriptPath(QStringLiteral(NG_TEST_DATA_DIR "..")), &error)) {
            std::fprintf(stderr, "cannot create the database: %s\n", qPrintable(error));
            return;
        }
        db.m_bUseDao = 1;
        if (!db.Open(path))
            return;
        CHybridTransaction transaction(db);
        for (int p = 0; p < kPersons; ++p) {
            const int gender = p % 2 ? 1 : 0;
            db.ExecuteSQL(QStringLiteral("insert into persons (personid, ssn_or_other_id, fname, lname, birthday, gender, "
                                         "race, gestational_age, father_height, mother_height) "
                                         "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {p, QString::number(100000 + p), QStringLiteral("First%1").arg(p),
                           QStringLiteral("O'Last%1").arg(p), QDate(2000, 1, 1).addDays(p), gender,
                           p % 3 ? QStringLiteral("Caucasian") : QStringLiteral("Hispanic"), 39.0, 178.0, 164.0});
            for (int e = 0; e < kEntriesPerPerson; ++e) {
                // Ages from 3 months to 40 years, so every calculator and the risk take part.
                const double years = 0.25 + (p % 7) * 0.5 + e * 3.7;
                const double days = years * 365.25;
                const double height = years < 18 ? 60 + years * 6.5 : 172;
                const double weight = years < 18 ? 6 + years * 3.1 : 74;
                db.ExecuteSQL(QStringLiteral("insert into records (personid, entryid, test_date, update_date, age, height, "
                                             "weight, sbp, dbp, head_cir, fbt, bhc, fg, tchl, waist, ac, ss, ts, status, "
                                             "notes, smoker, hyper, uimask, unitmask) values "
                                             "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              {p, e, QDate(2020, 1, 1).addDays(e), QDate(2020, 1, 2).addDays(e), days, height, weight,
                               105 + e, 65 + e % 5, years < 3 ? 45.0 + years : -1.0, 120.0, 50.0, 90.0, 180.0,
                               years >= 2 ? 50 + years * 2 : -1.0, 18.0, 8.0, 10.0, 1, QStringLiteral("note"), e % 2,
                               e % 3 ? 0 : 1, 0x900, 0});
            }
        }
        transaction.Commit();
        ready = true;
    }

    QTemporaryDir folder;
    QString path;
    CHybridDatabase db;
    bool ready = false;
};

CBenchDatabase &SharedDatabase()
{
    static CBenchDatabase database;
    return database;
}

void AddColumns(CVxTreeListCtrl &tree)
{
    tree.AddColumn(0, QStringLiteral("Name/Status"), 0, 200);
    for (int i = 1; i < 7; ++i)
        tree.AddColumn(i, QStringLiteral("c"), 1, 60);
}

// Runs one way of filling the record tree (load: loader, tree -> entries read) over the shared
// database; range(0) is the standard.
template <typename Load>
void RunLoad(benchmark::State &state, Load load)
{
    static CBenchDatabase &database = SharedDatabase();
    if (!database.ready) {
        state.SkipWithError("no database");
        return;
    }
    CGeneralCalculateObj calculator;
    calculator.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
    const int standard = int(state.range(0));
    int entries = 0;
    for (auto _ : state) {
        CVxTreeListCtrl tree;
        AddColumns(tree);
        CRecordItemLoader loader(database.db, calculator);
        entries = load(loader, tree, standard);
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = entries;
}

// Persons, then each person's entries as the record list reads them on selection.
void BM_LoadPersonsAndEntries(benchmark::State &state)
{
    RunLoad(state, [](CRecordItemLoader &loader, CVxTreeListCtrl &tree, int standard) {
        const int persons = loader.LoadPersons(tree);
        int entries = 0;
        for (int i = 0; i < persons; ++i)
            entries += loader.LoadEntries(tree, tree.topLevelItem(i), standard);
        return entries;
    });
}
BENCHMARK(BM_LoadPersonsAndEntries)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same with one query for every entry.
void BM_LoadAllEntriesAtOnce(benchmark::State &state)
{
    RunLoad(state, [](CRecordItemLoader &loader, CVxTreeListCtrl &tree, int standard) {
        loader.LoadPersons(tree);
        return loader.LoadAllEntries(tree, standard);
    });
}
BENCHMARK(BM_LoadAllEntriesAtOnce)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
