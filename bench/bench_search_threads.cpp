// A long day search (_dY 10 from 2000) on 1, 2, 4, 8 and every hardware
// thread, each with its speed-up over the one-thread run measured first in
// the same process.  Wall-clock time: the work is spread over the threads.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "bench/bench_library.h"
#include "core/records.h"
#include "search/day_events.h"

namespace {

constexpr int FIRST_YEAR = 2000;
constexpr int YEARS = 10;

double one_thread_seconds = 0.0;

void BM_DayYearsOnThreads(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    FILE* sink = fopen("/dev/null", "w");
    double seconds = 0.0;
    for (auto _ : state) {
        reset_to_default_objects();
        run_state.output = sink;
        chart_main = chart_current;
        chart_main.year = FIRST_YEAR;
        settings.show_day_search = settings.search_long_span = 1;
        settings.span_count = YEARS;
        settings.search_threads = threads;
        chart_transit.month = 0;
        const auto start = std::chrono::steady_clock::now();
        search_day_events(0);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
    }
    run_state.output = nullptr;
    fclose(sink);
    if (threads == 1) one_thread_seconds = seconds;
    state.counters["threads"] = threads > 0 ? threads : std::thread::hardware_concurrency();
    if (one_thread_seconds > 0.0 && seconds > 0.0)
        state.counters["speedup"] = one_thread_seconds / seconds;
}
// 0: every hardware thread.
BENCHMARK(BM_DayYearsOnThreads)
    ->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(0)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
