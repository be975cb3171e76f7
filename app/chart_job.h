// A request's chart as values: once a request's switches have set the
// records, everything its cast, aspects and chart JSON need is copied out,
// and the chart is cast and written from the copy alone.  Many threads may
// cast and write jobs at once while another sets the records for the next.
#pragma once

#include <string>
#include <vector>

#include "astro/cast.h"
#include "astro/grid_engine.h"
#include "astro/powers.h"
#include "charts/grid_lists.h"
#include "charts/json_chart.h"

struct ChartJob {
    ChartInfo chart;
    CastOptions cast;
    AspectOptions aspects;
    PowerOptions powers;
    double parallel_power = 1.0;
    ChartJsonNames names;
    ZoneNameCheck zone;
    int house_system = 0, sidereal = 0, sidereal_mode = -1, use_ephemeris = 1;
    int center_object = 0, aspects_parallel = 0;
};

// The job of the records after a request's start-up: runs the JSON run's
// steps before its cast (prepare_single_json_chart) and copies the chart
// out.  False when the chart needs the records (see there).
bool chart_job_from_records(ChartJob* job);

// A cast job: the chart as cast, its cast, the filled aspect grid and the
// aspects strongest first.
struct CastJob {
    ChartInfo chart;
    Cast cast;
    AspectGrid grid{};
    std::vector<AspectPick> aspects;
    // Whether the casts raised no message: a warning or a data file's
    // trouble is shown through the records, so such a chart is made again
    // there.
    bool clean = true;
};
CastJob cast_job(const ChartJob& job);

// The chart JSON of a cast job, as chart_json() writes the same chart.
std::string job_json(const ChartJob& job, const CastJob& cast);
// The members of that JSON's object, into an object the caller opened.
void write_job_members(const ChartJob& job, const CastJob& cast, JsonSink& sink);
