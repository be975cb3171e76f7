// A long transit search (_tY 2000 N against the default chart) on 1, 2, 4,
// 8 and all hardware threads, with its speed-up over one thread measured in
// the same run.  Wall-clock time: the work is spread over threads.
//
//   orrerium_bench --benchmark_filter=TransitSpanThreads
//
// Spans of 50 years, and 500 years on every thread (one iteration, its
// speed-up against one thread's 500 years, some 50 s, measured first).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>

#include "astro/records_adapter.h"
#include "bench/bench_library.h"
#include "core/platform.h"
#include "core/records.h"
#include "search/search_threads.h"
#include "search/transits.h"

namespace {

void no_message(const char*, const char*, MessageKind) {}

// _tY 2000 `years` against the default chart, cast first; text to `sink`,
// warnings (years beyond the library's files) to nowhere.
void prepare_transit_span(FILE* sink, int years) {
    reset_to_default_objects();
    platform.message_box = no_message;
    run_state.output = sink;
    chart_main = chart_current;
    cast_chart();
    settings.show_transit_search = 1;
    chart_transit = chart_main;
    chart_transit.month = -1;
    chart_transit.day = years;
    chart_transit.year = 2000;
}

// Seconds of one search of the span on `threads` threads.
double search_seconds_of(FILE* sink, int years, int threads) {
    prepare_transit_span(sink, years);
    const auto start = std::chrono::steady_clock::now();
    search_transits(0, nullptr, threads);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One thread's time of each span, measured once per run.
double one_thread_seconds(FILE* sink, int years) {
    static std::map<int, double> seconds;
    auto found = seconds.find(years);
    if (found != seconds.end()) return found->second;
    return seconds[years] = search_seconds_of(sink, years, 1);
}

void BM_TransitSpanThreads(benchmark::State& state) {
    const int years = static_cast<int>(state.range(0));
    const int threads = state.range(1) > 0 ? static_cast<int>(state.range(1)) : search_thread_count(0);
    FILE* sink = fopen("/dev/null", "w");
    const double one = one_thread_seconds(sink, years);
    double total = 0.0;
    long runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare_transit_span(sink, years);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        search_transits(0, nullptr, threads);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        runs++;
    }
    fclose(sink);
    run_state.output = nullptr;
    state.counters["threads"] = threads;
    state.counters["speed_up"] = runs > 0 ? one / (total / static_cast<double>(runs)) : 0.0;
}
// 0 stands for every hardware thread.
BENCHMARK(BM_TransitSpanThreads)
    ->ArgsProduct({{50}, {1, 2, 4, 8, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);
BENCHMARK(BM_TransitSpanThreads)
    ->Args({500, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
