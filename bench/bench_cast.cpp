// The cost of casting the default chart next to the cost of the library
// calls that cast makes, measured in the same run.  Both step through the
// same 28 days so that neither is served from the library's cache of the
// last position.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "astro/cast.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"
#include "bench/bench_library.h"
#include "core/records.h"

namespace {

constexpr int DAYS = 28;

void BM_CastDefaultChart(benchmark::State& state) {
    reset_to_default_objects();
    int day = 0;
    for (auto _ : state) {
        chart_current.day = 1 + day;
        day = (day + 1) % DAYS;
        benchmark::DoNotOptimize(cast_chart());
    }
}
BENCHMARK(BM_CastDefaultChart);

// The same casts as values, without the program's records.
void BM_CastValueOfDefaultChart(benchmark::State& state) {
    reset_to_default_objects();
    const CastOptions options = cast_options_from_records();
    ChartInfo chart = chart_current;
    int day = 0;
    for (auto _ : state) {
        chart.day = 1 + day;
        day = (day + 1) % DAYS;
        benchmark::DoNotOptimize(cast_of(chart, options).state.centuries);
    }
}
BENCHMARK(BM_CastValueOfDefaultChart);

// The same days, the same bodies and flags: Delta T and one position
// request per body, as the cast asks for them.
void BM_LibraryCallsOfCast(benchmark::State& state) {
    reset_to_default_objects();
    std::array<double, DAYS> days{};
    for (int d = 0; d < DAYS; d++) {
        chart_current.day = 1 + d;
        days[d] = 36525.0 * cast_chart() + 2415020.0;
    }
    const std::vector<int> bodies = library_bodies(restrict);
    int day = 0;
    for (auto _ : state) {
        call_library(days[day], bodies);
        day = (day + 1) % DAYS;
    }
    state.counters["bodies"] = static_cast<double>(bodies.size());
}
BENCHMARK(BM_LibraryCallsOfCast);

}  // namespace
