// The batch mode's cost per chart next to the in-process cast of the same
// charts, measured in the same run: a request from its JSON text to its
// result line (the reset, the request's switches, the cast and the chart
// JSON) against cast_of alone, and against a cast through the records with
// its chart JSON, both with the default settings' objects.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/batch.h"
#include "app/reset.h"
#include "bench/bench_library.h"
#include "astro/cast.h"
#include "astro/records_adapter.h"
#include "charts/json_chart.h"
#include "core/json_reader.h"
#include "core/records.h"

namespace {

constexpr int DAYS = 28;

// The default chart's moment and place on each of 28 days.
std::vector<JsonValue> requests() {
    std::vector<JsonValue> out;
    for (int d = 1; d <= DAYS; d++) {
        JsonValue v;
        std::string error;
        parse_json("{\"id\": " + std::to_string(d) + ", \"date\": \"1971-11-" + (d < 10 ? "0" : "") +
                       std::to_string(d) +
                       "\", \"time\": \"11:01\", \"zone\": \"-08:00\", \"longitude\": -122.3333, \"latitude\": 47.6}",
                   &v, &error);
        out.push_back(v);
    }
    return out;
}

void BM_BatchRequest(benchmark::State& state) {
    const std::vector<JsonValue> all = requests();
    int day = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(batch_result(all[day], day + 1));
        day = (day + 1) % DAYS;
    }
}
BENCHMARK(BM_BatchRequest);

// The pure cast of the same charts.
void BM_CastOfRequestChart(benchmark::State& state) {
    reset_to_default_objects();
    const CastOptions options = cast_options_from_records();
    ChartInfo chart = chart_current;
    chart.month = 11;
    chart.year = 1971;
    chart.time = 11.01;
    chart.zone = 8.0;
    chart.daylight = 0.0;
    chart.longitude = 122.19998;
    chart.latitude = 47.36;
    int day = 0;
    for (auto _ : state) {
        chart.day = 1 + day;
        day = (day + 1) % DAYS;
        benchmark::DoNotOptimize(cast_of(chart, options).state.centuries);
    }
}
BENCHMARK(BM_CastOfRequestChart);

// The cast through the program's records and its chart JSON, without the
// request's reset and switches.
void BM_CastAndChartJson(benchmark::State& state) {
    reset_to_default_objects();
    int day = 0;
    for (auto _ : state) {
        chart_current.day = 1 + day;
        day = (day + 1) % DAYS;
        cast_chart();
        benchmark::DoNotOptimize(chart_json());
    }
}
BENCHMARK(BM_CastAndChartJson);

}  // namespace
