// The record filter with a computed condition (BMI-for-age percentile of 85 or above) over a
// records database of 20,000 entries: the statement, every entry's percentiles in the growth
// standard in force, the test and the result rows.
#include "BenchRecords.h"
#include "GeneralCalculateObj.h"
#include "records/FilterDef.h"
#include "records/FilterDlgState.h"
#include "shell/MessageSink.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

// Rows 0 .. 4 set nothing; row 5 asks for a BMI-for-age percentile of 85 or more.
QString BmiAbove85()
{
    QList<FilterCondition> rows;
    for (int row = 0; row < 5; ++row)
        rows.append({row, CFilterDef::kNoCondition, QString()});
    rows.append({CFilterDef::kBmiForAge, CFilterDef::kGreaterEqual, QStringLiteral("85")});
    for (int row = 6; row < CFilterDef::kMaxConditions; ++row)
        rows.append({CFilterDef::kHeight, CFilterDef::kNoCondition, QString()});
    return CFilterDef::EncodeFilterString(true, 3, 0, 0, rows);
}

// range(0) is the growth standard.
void BM_FilterBmiPercentileAbove85(benchmark::State &state)
{
    bench::CBenchDatabase &database = bench::SharedDatabase();
    if (!database.ready) {
        state.SkipWithError("no database");
        return;
    }
    CGeneralCalculateObj calculator;
    calculator.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
    calculator.SetChartType((unsigned long)state.range(0));
    CFilterDef filter(BmiAbove85());
    CRecordingMessageSink sink;
    std::size_t rows = 0;
    for (auto _ : state) {
        CFilterResultArray results;
        if (!CFilterDlgState::ApplyFilter(database.db, calculator, filter, results, sink)) {
            state.SkipWithError("the filter failed");
            return;
        }
        rows = results.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_FilterBmiPercentileAbove85)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
