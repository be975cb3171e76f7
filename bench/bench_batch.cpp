// The batch mode's cost per chart next to the in-process cast of the same
// charts, measured in the same run: a request from its JSON text to its
// result line as the batch runs it (options seen before: the fields read
// without the records, the cast and the chart JSON) and the same request
// read through the records (the reset and the request's switches) against
// cast_of alone of the request's own chart and options (the ratio the
// batch mode is measured by), the two steps of the records' path (the
// records set by the request's switches; the cast and JSON from values),
// cast_of with the default settings' objects and a cast through the
// records with its chart JSON.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/batch.h"
#include "app/request_jobs.h"
#include "astro/ephemeris.h"
#include "orrerium/orrerium.h"
#include "app/reset.h"
#include "bench/bench_library.h"
#include "astro/cast.h"
#include "astro/records_adapter.h"
#include "charts/json_chart.h"
#include "core/file_search.h"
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
    DataFileMemo memo;  // as run_batch keeps it
    RequestJobs jobs;   // the same
    int day = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(batch_result(all[day], day + 1, nullptr, &jobs));
        day = (day + 1) % DAYS;
    }
}
BENCHMARK(BM_BatchRequest);

// The same requests each read through the records, as a request whose
// options were not seen before is.
void BM_BatchRequestThroughRecords(benchmark::State& state) {
    const std::vector<JsonValue> all = requests();
    DataFileMemo memo;
    int day = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(batch_result(all[day], day + 1));
        day = (day + 1) % DAYS;
    }
}
BENCHMARK(BM_BatchRequestThroughRecords);

// The requests' jobs: their charts and options as the batch casts them.
std::vector<ChartJob> jobs() {
    std::vector<ChartJob> out;
    for (const JsonValue& request : requests()) {
        RequestItems items;
        std::string error;
        request_items(request, &items, &error);
        PreparedRequest p;
        prepare_request(items, nullptr, 1, true, &p);
        if (!p.has_job) std::abort();
        out.push_back(p.job);
    }
    return out;
}

// cast_of alone, of each request's chart with its options.
void BM_CastOfRequestJob(benchmark::State& state) {
    const std::vector<ChartJob> all = jobs();
    int day = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cast_of(all[day].chart, all[day].cast).state.centuries);
        day = (day + 1) % DAYS;
    }
}
BENCHMARK(BM_CastOfRequestJob);

// The first step: the reset and the request's switches into the records,
// and its job copied out.
void BM_PrepareRequest(benchmark::State& state) {
    std::vector<RequestItems> all;
    for (const JsonValue& request : requests()) {
        all.emplace_back();
        std::string error;
        request_items(request, &all.back(), &error);
    }
    DataFileMemo memo;  // as run_batch keeps it
    int day = 0;
    PreparedRequest p;
    for (auto _ : state) {
        prepare_request(all[day], nullptr, day + 1, true, &p);
        benchmark::DoNotOptimize(p.has_job);
        day = (day + 1) % DAYS;
    }
}
BENCHMARK(BM_PrepareRequest);

// The second step: the job's cast, aspects and result line.
void BM_FinishRequest(benchmark::State& state) {
    std::vector<PreparedRequest> all(DAYS);
    int day = 0;
    for (const JsonValue& request : requests()) {
        RequestItems items;
        std::string error;
        request_items(request, &items, &error);
        prepare_request(items, nullptr, day + 1, true, &all[day]);
        day++;
    }
    day = 0;
    std::string line;
    bool ok;
    for (auto _ : state) {
        finish_request(all[day], &line, &ok);
        benchmark::DoNotOptimize(line.data());
        day = (day + 1) % DAYS;
    }
}
BENCHMARK(BM_FinishRequest);

// The chart JSON text of cast jobs alone (the writing, without the casts).
void BM_JobJsonText(benchmark::State& state) {
    std::vector<ChartJob> all = jobs();
    std::vector<CastJob> casts;
    for (const ChartJob& job : all) casts.push_back(cast_job(job));
    int day = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(job_json(all[day], casts[day]).size());
        day = (day + 1) % DAYS;
    }
}
BENCHMARK(BM_JobJsonText);

// The library's requests from 1, 2, 4 and 8 threads at once: the time is
// the wall time of all threads' requests, so the items per second grow
// with the threads as far as the casts run in parallel (the requests share
// their options, so after the first each is read with no lock).
void BM_LibraryThreads(benchmark::State& state) {
    std::vector<std::string> all;
    for (int d = 1; d <= DAYS; d++)
        all.push_back("{\"id\": " + std::to_string(d) + ", \"date\": \"1971-11-" + (d < 10 ? "0" : "") +
                      std::to_string(d) +
                      "\", \"time\": \"11:01\", \"zone\": \"-08:00\", \"longitude\": -122.3333, \"latitude\": 47.6}");
    int day = state.thread_index();
    for (auto _ : state) {
        benchmark::DoNotOptimize(orrerium::batch_line(all[day], day + 1).size());
        day = (day + 1) % DAYS;
    }
    state.SetItemsProcessed(state.iterations());
    end_thread_ephemeris();
}
BENCHMARK(BM_LibraryThreads)->Threads(1)->Threads(2)->Threads(4)->Threads(8)->UseRealTime();

// cast_of alone of the same charts from as many threads: how far this
// machine runs casts in parallel at all, beside the library's figures.
void BM_CastThreads(benchmark::State& state) {
    static const std::vector<ChartJob> all = jobs();  // made once, before the threads cast
    int day = state.thread_index();
    for (auto _ : state) {
        benchmark::DoNotOptimize(cast_of(all[day].chart, all[day].cast).state.centuries);
        day = (day + 1) % DAYS;
    }
    state.SetItemsProcessed(state.iterations());
    end_thread_ephemeris();
}
BENCHMARK(BM_CastThreads)->Threads(1)->Threads(2)->Threads(4)->Threads(8)->UseRealTime();

// The pure cast of the same charts with the default settings' objects.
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
