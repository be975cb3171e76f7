// A year of the ephemeris (=Ey) in a year the ephemeris files cover and in
// one they do not, each with the search estimate of the same work as a
// counter: the estimate over the measured time shows how far the estimate
// errs long on this machine, and the two times give the ratio of the eras.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/bench_library.h"
#include "charts/calendar_charts.h"
#include "core/platform.h"
#include "core/records.h"
#include "search/search_cost.h"

namespace {

void quiet(const char*, const char*, MessageKind) {}

void ephemeris_year(benchmark::State& state, int year) {
    // The warning of a year beyond the files needs somewhere to go.
    install_console_platform();
    platform.message_box = quiet;
    FILE* sink = fopen("/dev/null", "w");
    SearchWork work;
    for (auto _ : state) {
        reset_to_default_objects();
        run_state.output = sink;
        chart_main = chart_current;
        chart_main.year = year;
        settings.show_ephemeris = 1;
        settings.span_count = 1;
        print_ephemeris();
    }
    work.first_year = year;
    work.years = 1;
    work.casts_per_year = 366;
    count_cast_objects(restrict, settings.include_uranians != 0, &work.bodies, &work.stars);
    fclose(sink);
    state.counters["estimate_s"] = search_seconds(work);
    state.counters["bodies"] = work.bodies;
}

BENCHMARK_CAPTURE(ephemeris_year, in_the_files_2026, 2026)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ephemeris_year, outside_them_2500, 2500)->Unit(benchmark::kMillisecond);

}  // namespace
