#include "app/chart_job.h"

#include "app/driver.h"
#include "astro/records_adapter.h"
#include "core/records.h"
#include "core/vocabulary.h"

bool chart_job_from_records(ChartJob* job) {
    if (!prepare_single_json_chart()) return false;
    ChartJob& j = *job;
    j.chart = chart_current;
    j.cast = cast_options_from_records();
    j.aspects = aspect_options_from_records();
    j.powers = power_options_from_records();
    j.parallel_power = settings.parallel_power;
    j.names = chart_json_names();
    j.zone = zone_name_check(chart_current);
    j.house_system = settings.house_system;
    j.sidereal = settings.sidereal;
    j.sidereal_mode = settings.sidereal_mode;
    j.use_ephemeris = settings.use_ephemeris;
    j.center_object = settings.center_object;
    j.aspects_parallel = settings.aspects_parallel;
    return true;
}

CastJob cast_job(const ChartJob& job) {
    CastJob out;
    out.cast = cast_of(job.chart, job.cast);
    const Cast& c = out.cast;
    out.chart = job.chart;
    out.chart.zone = c.chart.zone;

    // The grid and the powers list the objects the cast left listed.
    AspectOptions a = job.aspects;
    a.restrict = c.restrict;
    fill_aspect_grid(a, out.grid, c.positions, 0);

    // The dispositors come from a cast of their own, with every ruler and
    // the uranians in it and no stars.  When the chart has no stars and
    // lists every ruler already, that cast is the chart's own: the uranians
    // it adds stay restricted (the options restrict them) and the stars'
    // rules restrict nothing.
    CastOptions r = job.cast;
    r.restrict = c.restrict;
    r.ephemeris_error = c.ephemeris_error;
    r.ephemeris_damage = c.ephemeris_damage;
    r.include_uranians = 1;
    r.stars_mode = 0;
    bool rulers_listed = job.cast.stars_mode == 0;
    for (int s = 1; s <= SIGN_LAST; s++) {
        const int ruler = job.powers.sign_ruler[s];
        if (!is_core_object(ruler)) continue;
        if (r.restrict[ruler]) rulers_listed = false;
        r.restrict[ruler] = 0;
    }
    Cast own_rulers;
    if (!rulers_listed) {
        own_rulers = cast_of(out.chart, r, c);
        out.chart.zone = own_rulers.chart.zone;
    }
    const Cast& rulers = rulers_listed ? c : own_rulers;
    out.clean = c.messages.empty() && rulers.messages.empty();

    PowerOptions w = job.powers;
    w.restrict = c.restrict;
    const ObjectPowers powers = object_powers(w, c.positions, rulers);
    out.aspects = strongest_aspects(a, out.grid, powers.power, job.parallel_power);
    return out;
}

namespace {

SingleChartValues job_values(const ChartJob& job, const CastJob& cast) {
    SingleChartValues v;
    v.chart = &cast.chart;
    v.positions = &cast.cast.positions;
    v.state = &cast.cast.state;
    v.grid = &cast.grid;
    v.aspects = &cast.aspects;
    v.restrict = &cast.cast.restrict;
    v.names = &job.names;
    v.zone = &job.zone;
    v.house_system = job.house_system;
    v.sidereal = job.sidereal;
    v.sidereal_mode = job.sidereal_mode;
    v.use_ephemeris = job.use_ephemeris;
    v.center_object = job.center_object;
    v.aspects_parallel = job.aspects_parallel;
    return v;
}

}  // namespace

std::string job_json(const ChartJob& job, const CastJob& cast) { return single_chart_json(job_values(job, cast)); }

void write_job_members(const ChartJob& job, const CastJob& cast, JsonSink& sink) {
    write_single_chart_members(job_values(job, cast), sink);
}
