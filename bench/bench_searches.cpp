// The cost of a year of the daily search and of a year of transits, each
// beside the cost of the library calls that search makes, measured in the
// same run, with the number of library calls per simulated day.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "astro/calendar.h"
#include "astro/cast.h"
#include "astro/ephemeris.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"
#include "bench/bench_library.h"
#include "core/records.h"
#include "search/day_events.h"
#include "search/transits.h"

namespace {

constexpr int YEAR = 2026;
constexpr int DAYS = 365;

// The default chart with the restrictions the per-run action applies for
// the default settings (no cusp objects, uranians or stars); text goes to
// /dev/null.
void prepare(FILE* sink) {
    reset_to_default_objects();
    run_state.output = sink;
    chart_main = chart_current;
}

// _dY 1 of 2026: one step a day, one cast a day and the first day's start.
void prepare_day_year(FILE* sink) {
    prepare(sink);
    chart_main.year = YEAR;
    settings.show_day_search = settings.search_long_span = 1;
    settings.span_count = 1;
    chart_transit.month = 0;
}

// _ty 2026 against the default chart, cast first.
void prepare_transit_year(FILE* sink) {
    prepare(sink);
    cast_chart();
    settings.show_transit_search = 1;
    chart_transit = chart_main;
    chart_transit.month = 0;
    chart_transit.year = YEAR;
}

// The library calls of casts at the given UT moments for those bodies.
void library_calls(benchmark::State& state, const std::vector<double>& moments,
                   const std::vector<int>& bodies) {
    for (auto _ : state) {
        for (double jd : moments) call_library(jd, bodies);
    }
    state.counters["calls"] = static_cast<double>(moments.size() * bodies.size());
}

// One year's search an iteration, each after its preparation, with the
// library calls the search itself makes (not those of the preparation).
// With exact 0 the events stay at the straight-line estimate within their
// steps, the search as it was before they were found exactly.
void year_search(benchmark::State& state, void (*prepare)(FILE*), void (*search)(int),
                 int exact = 1) {
    FILE* sink = fopen("/dev/null", "w");
    long calls = 0;
    for (auto _ : state) {
        prepare(sink);
        run_state.exact_events = exact;
        const long before = ephemeris_calls;
        search(0);
        calls = ephemeris_calls - before;
    }
    fclose(sink);
    state.counters["calls"] = static_cast<double>(calls);
    state.counters["calls_per_day"] = static_cast<double>(calls) / DAYS;
}

// The preparation alone: its text to /dev/null, and no stream after it.
void prepare_silently(void (*prepare)(FILE*)) {
    FILE* sink = fopen("/dev/null", "w");
    prepare(sink);
    fclose(sink);
    run_state.output = nullptr;
}

void BM_DayYearSearch(benchmark::State& state) {
    year_search(state, prepare_day_year, search_day_events);
}
BENCHMARK(BM_DayYearSearch)->Unit(benchmark::kMillisecond);

// The same search with its events left at the straight-line estimate
// within their steps: the cost of finding them exactly is the difference.
void BM_DayYearSearchUnrefined(benchmark::State& state) {
    year_search(state, prepare_day_year, search_day_events, 0);
}
BENCHMARK(BM_DayYearSearchUnrefined)->Unit(benchmark::kMillisecond);

void BM_LibraryCallsOfDayYear(benchmark::State& state) {
    prepare_silently(prepare_day_year);
    const double start = moment_day_number(1, 1, YEAR, 0.0, chart_main.daylight, chart_main.zone) - 0.5;
    // Each day's end is the next day's start, cast once.
    std::vector<double> moments;
    for (int d = 0; d <= DAYS; d++) moments.push_back(start + d);
    library_calls(state, moments, library_bodies(restrict));
}
BENCHMARK(BM_LibraryCallsOfDayYear)->Unit(benchmark::kMillisecond);

void BM_TransitYearSearch(benchmark::State& state) {
    year_search(state, prepare_transit_year, search_transits);
}
BENCHMARK(BM_TransitYearSearch)->Unit(benchmark::kMillisecond);

void BM_TransitYearSearchUnrefined(benchmark::State& state) {
    year_search(state, prepare_transit_year, search_transits, 0);
}
BENCHMARK(BM_TransitYearSearchUnrefined)->Unit(benchmark::kMillisecond);

void BM_LibraryCallsOfTransitYear(benchmark::State& state) {
    prepare_silently(prepare_transit_year);
    // 48 steps a month, and the first month's first moment, as the search
    // casts (each month starts where the last one ended).
    const int steps = settings.day_divisions;
    std::vector<double> moments;
    for (int month = 1; month <= 12; month++) {
        const double start =
            moment_day_number(month, 1, YEAR, 0.0, chart_transit.daylight, chart_transit.zone) - 0.5;
        const double days = days_in_month(month, YEAR);
        for (int w = month == 1 ? 0 : 1; w <= steps; w++) moments.push_back(start + days * w / steps);
    }
    library_calls(state, moments, library_bodies(restrict_transit));
}
BENCHMARK(BM_LibraryCallsOfTransitYear)->Unit(benchmark::kMillisecond);

}  // namespace
