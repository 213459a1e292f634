// Loading a records database of 2,000 persons with 10 entries each into the items and the
// record tree, every entry scored (z-scores, blood pressure, waist, risk, nutrition texts).
#include "BenchRecords.h"
#include "GeneralCalculateObj.h"
#include "records/RecordItemLoader.h"
#include "records/VxTreeListCtrl.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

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
    static bench::CBenchDatabase &database = bench::SharedDatabase();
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
