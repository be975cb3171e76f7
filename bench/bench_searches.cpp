// The searches as the program runs them, each beside exactly the library
// calls that run makes, measured in the same run.
//
// A search is run through the driver, from its command line (`orrerium =dy`
// and the others below): start-up with the default settings and their
// restrictions, then the per-run action, whose text goes to /dev/null.  The
// ephemeris library's entry points are wrapped at link time (see
// CMakeLists.txt), so one run records every call it makes, with its
// arguments and in its order; replaying that record calls the library just
// as the search did, its caches included.  Each iteration times one run
// (start-up excluded) and then one replay; the counters give the medians,
// the median ratio of run to replay, and the number of calls of each kind.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/driver.h"
#include "app/reset.h"
#include "core/platform.h"
#include "core/records.h"
#include "swephexp.h"

namespace {

struct LibraryCall {
    enum Kind { CALC, CALC_UT, DELTA_T, FIXED_STAR, EPHEMERIS_PATH } kind;
    double t;
    int32 body;
    int32 flags;
    std::string text;  // the star's name or the path
};

std::vector<LibraryCall>* recording = nullptr;

}  // namespace

extern "C" {
int32 __real_swe_calc(double tjd, int32 ipl, int32 iflag, double* xx, char* serr);
int32 __real_swe_calc_ut(double tjd_ut, int32 ipl, int32 iflag, double* xx, char* serr);
double __real_swe_deltat(double tjd);
int32 __real_swe_fixstar2(char* star, double tjd, int32 iflag, double* xx, char* serr);
void __real_swe_set_ephe_path(const char* path);

int32 __wrap_swe_calc(double tjd, int32 ipl, int32 iflag, double* xx, char* serr) {
    if (recording) recording->push_back({LibraryCall::CALC, tjd, ipl, iflag, {}});
    return __real_swe_calc(tjd, ipl, iflag, xx, serr);
}
int32 __wrap_swe_calc_ut(double tjd_ut, int32 ipl, int32 iflag, double* xx, char* serr) {
    if (recording) recording->push_back({LibraryCall::CALC_UT, tjd_ut, ipl, iflag, {}});
    return __real_swe_calc_ut(tjd_ut, ipl, iflag, xx, serr);
}
double __wrap_swe_deltat(double tjd) {
    if (recording) recording->push_back({LibraryCall::DELTA_T, tjd, 0, 0, {}});
    return __real_swe_deltat(tjd);
}
int32 __wrap_swe_fixstar2(char* star, double tjd, int32 iflag, double* xx, char* serr) {
    if (recording) recording->push_back({LibraryCall::FIXED_STAR, tjd, 0, iflag, star});
    return __real_swe_fixstar2(star, tjd, iflag, xx, serr);
}
void __wrap_swe_set_ephe_path(const char* path) {
    if (recording) recording->push_back({LibraryCall::EPHEMERIS_PATH, 0, 0, 0, path ? path : ""});
    __real_swe_set_ephe_path(path);
}
}

namespace {

FILE* sink = nullptr;
FILE* sink_stream() { return sink; }

// Start-up of the command line with the default settings (no settings
// file of the user's), its text to /dev/null.
void start(const std::vector<std::string>& items) {
    setenv("ORRERIUM_NO_USER_DIRS", "1", 1);
    // One thread: the recording is not shared between threads.
    setenv("ORRERIUM_THREADS", "1", 1);
    reset_all();
    install_console_platform();
    if (!sink) sink = std::fopen("/dev/null", "w");
    platform.window_stream = sink_stream;
    run_state.output = window_sentinel();
    start_up(items);
}

// The library calls of one run of the command line.
std::vector<LibraryCall> calls_of_run(const std::vector<std::string>& items) {
    std::vector<LibraryCall> calls;
    start(items);
    recording = &calls;
    run_chart();
    recording = nullptr;
    return calls;
}

void replay(const std::vector<LibraryCall>& calls) {
    double xx[6];
    char error[AS_MAXCH];
    char star[AS_MAXCH];
    for (const LibraryCall& c : calls) {
        switch (c.kind) {
            case LibraryCall::CALC:
                benchmark::DoNotOptimize(__real_swe_calc(c.t, c.body, c.flags, xx, error));
                break;
            case LibraryCall::CALC_UT:
                benchmark::DoNotOptimize(__real_swe_calc_ut(c.t, c.body, c.flags, xx, error));
                break;
            case LibraryCall::DELTA_T: benchmark::DoNotOptimize(__real_swe_deltat(c.t)); break;
            case LibraryCall::FIXED_STAR:
                std::snprintf(star, sizeof star, "%s", c.text.c_str());
                benchmark::DoNotOptimize(__real_swe_fixstar2(star, c.t, c.flags, xx, error));
                break;
            case LibraryCall::EPHEMERIS_PATH: __real_swe_set_ephe_path(c.text.c_str()); break;
        }
    }
    benchmark::ClobberMemory();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double seconds_since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

void search_at_its_calls(benchmark::State& state, std::vector<std::string> items) {
    items.insert(items.begin(), "orrerium");
    const std::vector<LibraryCall> calls = calls_of_run(items);
    std::vector<double> runs, replays, ratios;
    for (auto _ : state) {
        state.PauseTiming();
        start(items);
        state.ResumeTiming();
        auto t = std::chrono::steady_clock::now();
        run_chart();
        const double run = seconds_since(t);
        state.PauseTiming();
        t = std::chrono::steady_clock::now();
        replay(calls);
        const double calls_time = seconds_since(t);
        state.ResumeTiming();
        runs.push_back(run);
        replays.push_back(calls_time);
        ratios.push_back(run / calls_time);
    }
    std::array<double, 5> kinds{};
    for (const LibraryCall& c : calls) kinds[c.kind]++;
    state.counters["run_ms"] = 1000 * median(runs);
    state.counters["calls_ms"] = 1000 * median(replays);
    state.counters["ratio"] = median(ratios);
    state.counters["calc"] = kinds[LibraryCall::CALC];
    state.counters["calc_ut"] = kinds[LibraryCall::CALC_UT];
    state.counters["delta_t"] = kinds[LibraryCall::DELTA_T];
    state.counters["stars"] = kinds[LibraryCall::FIXED_STAR];
    state.counters["paths"] = kinds[LibraryCall::EPHEMERIS_PATH];
    reset_all();
    install_console_platform();
}

// The day search of the default chart's year, one step a day.
BENCHMARK_CAPTURE(search_at_its_calls, day_year, std::vector<std::string>{"=dy"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);
// Transits to the default chart in all of 2026, on one thread (the
// recording wrappers keep one list).
BENCHMARK_CAPTURE(search_at_its_calls, transit_year, std::vector<std::string>{"=YT", "1", "=ty", "2026"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);
// Risings, settings and culminations of the default chart's day.
BENCHMARK_CAPTURE(search_at_its_calls, horizon_day, std::vector<std::string>{"=Zd"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(101);

// The year's day search (one thread) with its events found to the second,
// and with them left at the straight-line estimate within their steps: the
// difference is the cost of the refinement.
void day_year_search(benchmark::State& state, int exact) {
    const std::vector<std::string> items{"orrerium", "=dy"};
    for (auto _ : state) {
        state.PauseTiming();
        start(items);
        run_state.exact_events = exact;
        state.ResumeTiming();
        run_chart();
    }
    reset_all();
    install_console_platform();
}
void BM_DayYearSearch(benchmark::State& state) { day_year_search(state, 1); }
void BM_DayYearSearchUnrefined(benchmark::State& state) { day_year_search(state, 0); }
BENCHMARK(BM_DayYearSearch)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_DayYearSearchUnrefined)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
