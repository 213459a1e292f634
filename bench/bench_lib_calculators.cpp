// Query speed of the growth calculators on the generated data folder: single z-score queries of
// each calculator, and one batch of 10,000 synthetic entries as "Calculate and Save" scores them.
#include "CalculateObj.h"
#include "WHOCalculateObj.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <cstdint>
#include <vector>

namespace {

QString DataPath()
{
    return QStringLiteral(NG_TEST_DATA_DIR "standard/");
}

// One synthetic child: sex is 1 or 2, ethnic runs from 1 to 5, the age is in months, and the
// height is in centimetres, as the BMI formula in ScoreEntry requires.
struct Entry
{
    int sex;
    int ethnic;
    double ageMonths;
    double weight, height, head, waist;
    double systolic, diastolic;
};

// Deterministic spread of children from birth to 18 years.
std::vector<Entry> SyntheticEntries(int count)
{
    std::vector<Entry> entries;
    entries.reserve(std::size_t(count));
    // The fixed seed makes the entries the same on each run. They also depend on the order of the
    // next() calls, so an added or moved call changes the values that follow it.
    std::uint32_t state = 12345;
    auto next = [&state]() {
        // A linear congruential step that relies on unsigned 32-bit wraparound. The low eight
        // bits, the least random ones of such a generator, are dropped, and the result stays below
        // 1.
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24); // 0 .. 1
    };
    for (int i = 0; i < count; ++i) {
        Entry e;
        e.sex = 1 + (i & 1);
        e.ethnic = 1 + i % 5;
        e.ageMonths = next() * 216;
        const double years = e.ageMonths / 12;
        // One factor between 0.85 and 1.15 scales both the weight and the growing part of the
        // waist, so a heavy child also tends to have a wide waist.
        const double spread = 0.85 + 0.3 * next();
        // Growth is doubled before the age of two, and a fixed 12 replaces the doubling
        // afterwards. The base runs up to 74.8 just before two years and goes on from 74.4,
        // without a large jump.
        e.height = (50 + 6.2 * years * (years < 2 ? 2.0 : 1.0) + (years < 2 ? 0 : 12)) * (0.95 + 0.1 * next());
        e.weight = (3.4 + 2.6 * years + (years < 1 ? 6 * years : 0)) * spread;
        e.head = 35 + 10 * (years < 3 ? years / 3 : 1) * (0.95 + 0.1 * next());
        e.waist = 45 + 3 * years * spread;
        e.systolic = 85 + 2 * years + 20 * next();
        e.diastolic = 50 + years + 15 * next();
        entries.push_back(e);
    }
    return entries;
}

// Built on the first call and then shared. The callers fetch the list before their timed loops, so
// its generation is not measured.
const std::vector<Entry> &Entries()
{
    static const std::vector<Entry> entries = SyntheticEntries(10000);
    return entries;
}

// One z-score query an iteration, over the entries in turn; query(calc, entry, z) returns 1
// when it found a result.
template <typename Calculator, typename Query>
void RunQueries(benchmark::State &state, Query query)
{
    Calculator calc;
    calc.SetDataPath(DataPath());
    const std::vector<Entry> &entries = Entries();
    std::size_t i = 0;
    int found = 0;
    for (auto _ : state) {
        // The index wraps, so the query after the last of the 10,000 entries starts again at the
        // first.
        const Entry &e = entries[i++ % entries.size()];
        double z = 0;
        found += query(calc, e, z);
        benchmark::DoNotOptimize(z);
    }
    state.SetItemsProcessed(state.iterations());
    // The share of queries that gave a result: 9,000 hits in 10,000 iterations show as 0.9. This
    // holds as long as the query returns 0 or 1.
    state.counters["found"] = double(found) / double(state.iterations());
}

void BM_CdcWeightForAge(benchmark::State &state)
{
    RunQueries<CalculateObj>(state, [](const CalculateObj &calc, const Entry &e, double &z) {
        return calc.GetWeightZcodeForAge(z, e.weight, e.ageMonths, e.sex);
    });
}
BENCHMARK(BM_CdcWeightForAge);

void BM_WhoWeightForAge(benchmark::State &state)
{
    RunQueries<CWHOCalculateObj>(state, [](const CWHOCalculateObj &calc, const Entry &e,
                                           double &z) {
        // WHO weight-for-age ends at 120 months: fold the ages into 0 .. 120.
        return calc.GetWeightZcodeForAge(z, e.weight, e.ageMonths * 120 / 216, e.sex);
    });
}
BENCHMARK(BM_WhoWeightForAge);

// Here the ages go in unscaled, up to 216 months, unlike the weight query above.
void BM_WhoHeightForAge(benchmark::State &state)
{
    RunQueries<CWHOCalculateObj>(state, [](const CWHOCalculateObj &calc, const Entry &e,
                                           double &z) {
        return calc.GetHeightZcodeForAge(z, e.height, e.ageMonths, e.sex);
    });
}
BENCHMARK(BM_WhoHeightForAge);

// Five z-scores, both blood-pressure percentiles and the waist percentile of each entry.
template <typename Calculator>
int ScoreEntry(const Calculator &calc, const CalculateObj &cdc, const Entry &e)
{
    double z = 0;
    int found = 0;
    // Dividing by 10,000 turns square centimetres into square metres: 20 kg at 110 cm gives 20 /
    // 1.21, about 16.5.
    const double bmi = e.weight / (e.height * e.height / 10000);
    found += calc.GetWeightZcodeForAge(z, e.weight, e.ageMonths, e.sex);
    found += calc.GetHeightZcodeForAge(z, e.height, e.ageMonths, e.sex);
    found += calc.GetBMIZcodeForAge(z, bmi, e.ageMonths, e.sex);
    found += calc.GetWeightZcodeForHeight(z, e.weight, e.height, e.ageMonths, e.sex);
    found += calc.GetHCZcodeForAge(z, e.head, e.ageMonths, e.sex);
    benchmark::DoNotOptimize(z);
    // The blood-pressure queries take the age in years, while the z-scores and the waist take
    // months. A negative percentile means no result and adds nothing.
    found += calc.GetSBPPercentile(e.ageMonths / 12, e.systolic, e.height, e.sex) >= 0;
    found += calc.GetDBPPercentile(e.ageMonths / 12, e.diastolic, e.height, e.sex) >= 0;
    // The waist percentile comes from the CDC calculator whichever calculator is being measured,
    // so an entry can add at most 8 to the count.
    found += cdc.GetWaistPercentile(e.waist, e.ageMonths, e.ethnic, e.sex) >= 0;
    return found;
}

// Scores every entry once an iteration.
template <typename Calculator>
void RunBatch(benchmark::State &state, const Calculator &calc, const CalculateObj &cdc)
{
    const std::vector<Entry> &entries = Entries();
    int found = 0;
    for (auto _ : state) {
        // Reset for each pass, so the reported counter is the number of results of one pass, at
        // most 80,000, and not a sum over the iterations.
        found = 0;
        for (const Entry &e : entries)
            found += ScoreEntry(calc, cdc, e);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(entries.size()));
    state.counters["results"] = found;
}

void BM_BatchCdc10000(benchmark::State &state)
{
    CalculateObj cdc;
    cdc.SetDataPath(DataPath());
    RunBatch(state, cdc, cdc);
}
BENCHMARK(BM_BatchCdc10000)->Unit(benchmark::kMillisecond);

void BM_BatchWho10000(benchmark::State &state)
{
    CWHOCalculateObj who;
    who.SetDataPath(DataPath());
    // The second calculator is there for the waist percentile alone; in the CDC batch one object
    // plays both parts.
    CalculateObj cdc;
    cdc.SetDataPath(DataPath());
    RunBatch(state, who, cdc);
}
BENCHMARK(BM_BatchWho10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
