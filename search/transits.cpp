#include "search/transits.h"

#include <array>
#include <cmath>
#include <functional>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/cast.h"
#include "astro/grid_engine.h"
#include "interpret/pair_line.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "interpret/interpretation.h"
#include "astro/positions.h"
#include "search/event_json.h"
#include "search/refine.h"
#include "astro/records_adapter.h"
#include "search/search_common.h"
#include "search/search_cost.h"

namespace {

struct TransitEvents {
    int count = 0;
    long dropped = 0;  // over the limit, in the whole search
    std::array<double, SEARCH_EVENT_LIMIT> time{};  // minutes from the month's start
    std::array<int, SEARCH_EVENT_LIMIT> natal{};
    std::array<int, SEARCH_EVENT_LIMIT> aspect{};
    std::array<int, SEARCH_EVENT_LIMIT> transiting{};
    std::array<int, SEARCH_EVENT_LIMIT> sign{};
    std::array<int, SEARCH_EVENT_LIMIT> direction{};
    std::array<double, SEARCH_EVENT_LIMIT> longitude{};  // of the transiting object
};

TransitEvents step_events;

// The natal values, taken once before the search.
struct NatalValues {
    std::array<double, OBJECT_COUNT> longitude{};
    std::array<double, OBJECT_COUNT> velocity{};
    std::array<double, OBJECT_COUNT> declination{};
};

NatalValues natal;

void add_event(double time, int q, int aspect, int e, int sign, int direction, double longitude) {
    TransitEvents& t = step_events;
    if (t.count >= SEARCH_EVENT_LIMIT) {
        t.dropped++;
        return;
    }
    const int i = t.count++;
    t.time[i] = time;
    t.natal[i] = q;
    t.aspect[i] = aspect;
    t.transiting[i] = e;
    t.sign[i] = sign;
    t.direction[i] = direction;
    t.longitude[i] = longitude;
}

struct TransitStep {
    int w = 1;
    double minutes = 0.0;  // step length
    int month = 1, year = 2000, progressed = 0;  // the month searched
    double obliquity = 0.0;  // true obliquity of the step's end (radians)
    int aspects = 5;
    std::array<double, CORE_OBJECT_COUNT> previous_declination{};
    std::array<double, CORE_OBJECT_COUNT> declination{};
};

// chart_current for the moment of the month (days from its start) on the
// transit chart's zone and place (see set_search_moment).
double set_transit_moment(int month, int year, double day_position, int progressing) {
    const int day = 1 + static_cast<int>(std::floor(day_position));
    const double hours = (day_position - std::floor(day_position)) * 24.0;
    settings.progressed = progressing;
    return set_search_moment(chart_transit, month, day, year, hours, progressing);
}

// The exact fraction of the step at which `value` of a cast of object e
// crosses zero, from its values at the step's ends and the straight-line
// estimate f.
double exact_fraction(const TransitStep& s, double f, int e, double v0, double v1,
                      const std::function<double(const ChartPositions&)>& value) {
    auto at = [&](double x) {
        set_transit_moment(s.month, s.year, (s.w - 1 + x) * s.minutes / 1440.0, s.progressed);
        cast_objects_only(e, -1);
        return value(chart_positions);
    };
    return refine_fraction(at, v0, v1, f, step_tolerance(s.minutes));
}

void longitude_aspects(const TransitStep& s, int q, int e) {
    const double F = natal.longitude[q];
    const double G0 = chart1_positions.longitude[e], H0 = chart2_positions.longitude[e];
    const int direction = step_direction(e);
    // When the transiting object moves less than 60 degrees in the step, the
    // test below can only succeed for an aspect whose angle lies within that
    // motion of the starting distance (a crossing on the far side fails the
    // midpoint test), so the others are passed over without it.
    const double moved = arc_distance(G0, H0);
    const double distance = arc_distance(G0, F);
    for (int n = 1; n <= s.aspects; n++) {
        const double a = aspect_angle[n];
        if (moved < 60.0 && std::fabs(distance - (a <= 180.0 ? a : 360.0 - a)) > moved + 1e-9)
            continue;
        if (!aspect_allowed(q, n, e)) continue;
        const bool minus = arc_distance(G0, normalize_degrees(F - a)) >=
                           arc_distance(H0, normalize_degrees(F + a));
        const double G = normalize_degrees(minus ? G0 - a : G0 + a);
        const double H = normalize_degrees(minus ? H0 - a : H0 + a);
        const double I = within_half_turn(G - F), K = within_half_turn(H - F);
        if (!(arc_distance(F, arc_midpoint(G, H)) < 90.0) || signum(I) == signum(K)) continue;
        double f = std::fabs(I) / (std::fabs(I) + std::fabs(K));
        const double turn = minus ? -a : a;
        f = exact_fraction(s, f, e, I, K, [&](const ChartPositions& x) {
            return within_half_turn(normalize_degrees(x.longitude[e] + turn) - F);
        });
        const double exact = normalize_degrees(minus ? F + a : F - a);
        add_event((f + s.w - 1) * s.minutes, q, n, e, sign_index(exact) + 1, direction, exact);
    }
}

// A parallel (1) or contraparallel (2) of declination F crossed between G
// and H.  A declination that did not change crosses nothing, whatever the
// natal value, so no division by a zero change is made.
void parallels(const TransitStep& s, int q, int e) {
    const double F = natal.declination[q];
    const double G = s.previous_declination[e], H = s.declination[e];
    if (H == G) return;
    int kind = 0;
    double target = F;
    if ((G <= F && F <= H) || (H <= F && F <= G)) {
        kind = 1;
    } else if ((G <= -F && -F <= H) || (H <= -F && -F <= G)) {
        kind = 2;
        target = -F;
    }
    if (!kind) return;
    double f = std::fabs(target - G) / std::fabs(H - G);
    f = exact_fraction(s, f, e, G - target, H - target, [&](const ChartPositions& x) {
        return search_declination(x.longitude[e], x.latitude[e], cast_true_obliquity()) - target;
    });
    const double p = chart1_positions.longitude[e];
    const double longitude = normalize_degrees(p + f * arc_difference(p, chart2_positions.longitude[e]));
    add_event((f + s.w - 1) * s.minutes, q, kind, e, sign_index(longitude) + 1, 1, longitude);
}

const char* return_name(int object) {
    if (object == OBJ_SUN) return "Solar";
    if (object == OBJ_MOON) return "Lunar";
    return object_name[object].c_str();
}

void add_transit_members(EventRecord& r, int i, int progressing) {
    const TransitEvents& t = step_events;
    const int q = t.natal[i], e = t.transiting[i];
    r.add("progressed", json_boolean(progressing != 0));
    r.add("aspect", std::to_string(t.aspect[i]));
    r.add("aspect_name", json_quoted(settings.aspects_parallel
                                         ? (t.aspect[i] == 1 ? "Parallel" : "Contraparallel")
                                         : aspect_name[t.aspect[i]]));
    r.add("objects", json_inline_list({r.object(e, t.sign[i], t.longitude[i])}));
    r.add("natal", r.object(q, sign_index(natal.longitude[q]) + 1, natal.longitude[q]));
    r.add("return", json_boolean(t.aspect[i] == 1 && q == e && !settings.aspects_parallel));
}

void print_step(int month, int year, double month_minutes, int progressing, SearchEventLog* log) {
    TransitEvents& t = step_events;
    std::array<int, SEARCH_EVENT_LIMIT> order{};
    order_by_time(t.time.data(), t.count, order.data());
    for (int n = 0; n < t.count; n++) {
        const int i = order[n];
        // An event at the very end of the month is shown in its last minute.
        const double exact = std::fmin(t.time[i], month_minutes - 1.0 / 60.0);
        const int minutes = static_cast<int>(exact);
        const int day = minutes / 1440 + 1;
        const int hour = minutes % 1440 / 60, minute = minutes % 60;
        chart_set = chart_at(chart_transit, month, day, year, hour + minute / 60.0);
        EventRecord record(log, "transit", chart_transit,
                           event_julian_day(chart_transit, month, 1, year, exact));
        if (record.on()) add_transit_members(record, i, progressing);
        print_event_moment(month, day, year, exact - (day - 1) * 1440.0);
        const int q = t.natal[i], e = t.transiting[i];
        print_aspect_line(e, t.sign[i], t.direction[i], t.aspect[i], q,
                          sign_index(natal.longitude[q]) + 1,
                          static_cast<int>(signum(natal.velocity[q])), progressing ? 'u' : 't');
        if (t.aspect[i] == 1 && q == e && !settings.aspects_parallel) {
            set_text_colour(15);
            print_text(string_printf(" (%s Return)", return_name(e)));
        }
        print_char('\n');
        if (settings.interpret) interpret_transit(e, t.aspect[i], q);
        record.finish();
        set_text_colour(-1);
    }
}

// The months searched: from first to last as year * 12 + month - 1.
struct MonthSpan {
    long first = 0, last = 0;
};

MonthSpan searched_months() {
    const ChartInfo& t = chart_transit;
    const long base = static_cast<long>(t.year) * 12;
    if (t.month >= 1 && t.month <= 12) return {base + t.month - 1, base + t.month - 1};
    if (t.month == 0) return {base, base + 11};
    if (t.day > 0) return {base, base + 12L * t.day - 1};
    return {base + 12L * (t.day + 1), base + 11};
}


}  // namespace

void cast_transit_chart() {
    for (int k = 0; k < CORE_OBJECT_COUNT; k++) std::swap(restrict[k], restrict_transit[k]);
    cast_chart_without_stars();
    for (int k = 0; k < CORE_OBJECT_COUNT; k++) std::swap(restrict[k], restrict_transit[k]);
}

void search_transits(int progress_flag) { search_transits(progress_flag, nullptr); }

void search_transits(int progress_flag, SearchEventLog* log) {
    const int P = progress_flag ? 1 : 0;
    if (P && chart_is_empty(chart_main)) {
        show_error("Progressions need a chart with a date, a time and a place.");
        return;
    }
    const MonthSpan span = searched_months();
    bool cusps_transit = false;
    for (int k = OBJ_ASCENDANT; k <= OBJ_CUSP_LAST; k++)
        if (!restrict_transit[k]) cusps_transit = true;
    int steps = std::max(1, settings.day_divisions);
    if (!P && cusps_transit) steps = std::max(steps, 96);
    const long years = (span.last - span.first) / 12 + 1;
    SearchWork work;
    work.first_year = span.first >= 0 ? span.first / 12 : -((11 - span.first) / 12);
    work.years = years;
    work.casts_per_year = 12.0 * (steps + 1);
    count_cast_objects(restrict_transit, settings.include_uranians, &work.bodies, &work.stars);
    int natal_count = 0;
    for (int q = 0; q <= OBJECT_LAST; q++) natal_count += object_listed(q) ? 1 : 0;
    work.comparisons = static_cast<double>(natal_count) * (work.bodies + work.stars) * std::max(1, settings.aspect_count);
    work.events_per_year = transit_events_per_year(work, natal_count, run_state.return_search != 0, P != 0);
    if (!search_work_allowed(work)) return;

    CastSnapshot kept;
    begin_search(kept);
    const double natal_obliquity = cast_true_obliquity();
    for (int k = 0; k <= OBJECT_LAST; k++) {
        natal.longitude[k] = chart_positions.longitude[k];
        natal.velocity[k] = chart_positions.velocity[k];
        if (settings.aspects_parallel)
            natal.declination[k] = search_declination(
                chart_positions.longitude[k], chart_positions.latitude[k], natal_obliquity);
    }

    TransitStep s;
    s.aspects = run_state.return_search ? 1 : settings.aspect_count;
    // The pairs that are tried: natal q against transiting e.
    std::array<bool, OBJECT_COUNT> natal_listed{};
    std::array<bool, CORE_OBJECT_COUNT> transit_listed{};
    for (int q = 0; q <= OBJECT_LAST; q++)
        natal_listed[q] = object_listed(q);
    for (int e = 0; e < CORE_OBJECT_COUNT; e++)
        transit_listed[e] = !restrict_transit[e] && e != settings.center_object &&
                            (P || cusps_transit || e < OBJ_FORTUNE || e > OBJ_CUSP_LAST);

    SearchProgress progress;
    progress_begin(progress);
    step_events.dropped = 0;
    long total = 0;
    double last_moment = NAN;
    for (long m = span.first; m <= span.last; m++) {
        const int year = static_cast<int>(m >= 0 ? m / 12 : -((11 - m) / 12));
        const int month = static_cast<int>(m - 12L * year) + 1;
        const double month_minutes = days_in_month(month, year) * 1440.0;
        s.minutes = month_minutes / steps;
        // A month that starts where the last one ended takes that cast
        // (still in chart2_positions) instead of casting it again.
        const double start = set_transit_moment(month, year, 0.0, P);
        if (!(std::fabs(start - last_moment) < 1e-9)) {
            cast_transit_chart();
            chart2_positions = chart_positions;
        }
        for (s.w = 1; s.w <= steps; s.w++) {
            last_moment = set_transit_moment(month, year, month_minutes * s.w / (steps * 1440.0), P);
            cast_transit_chart();
            chart1_positions = chart2_positions;
            chart2_positions = chart_positions;
            s.month = month;
            s.year = year;
            s.progressed = P;
            if (settings.aspects_parallel) {
                s.obliquity = cast_true_obliquity();
                for (int e = 0; e < CORE_OBJECT_COUNT; e++) {
                    if (!transit_listed[e]) continue;
                    s.previous_declination[e] = search_declination(
                        chart1_positions.longitude[e], chart1_positions.latitude[e], s.obliquity);
                    s.declination[e] = search_declination(chart2_positions.longitude[e],
                                                          chart2_positions.latitude[e], s.obliquity);
                }
            }
            step_events.count = 0;
            for (int q = 0; q <= OBJECT_LAST; q++) {
                if (!natal_listed[q]) continue;
                for (int e = 0; e < CORE_OBJECT_COUNT; e++) {
                    if (!transit_listed[e] || (run_state.return_search && e != q)) continue;
                    if (settings.aspects_parallel)
                        parallels(s, q, e);
                    else
                        longitude_aspects(s, q, e);
                }
            }
            print_step(month, year, month_minutes, P, log);
            total += step_events.count;
        }
        progress_update(progress, static_cast<double>(m - span.first + 1) /
                                      static_cast<double>(span.last - span.first + 1));
    }
    progress_end(progress);
    if (total == 0) print_text("No transits found.\n");
    report_dropped_events(step_events.dropped, "a step", "/R, /RT");
    end_search(kept);
}
