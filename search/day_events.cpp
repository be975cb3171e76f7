#include "search/day_events.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/cast.h"
#include "astro/grid_engine.h"
#include "interpret/pair_line.h"
#include "core/scoped_setting.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "interpret/interpretation.h"
#include "astro/positions.h"
#include "search/eclipses.h"
#include "search/event_json.h"
#include "search/refine.h"
#include "astro/records_adapter.h"
#include "search/search_common.h"
#include "search/search_cost.h"

namespace {

// An event found at the fraction f of a step lies in that step.
double within_step(double f) { return std::clamp(f, 0.0, 1.0); }

// The events of one day, one array per field.
struct DayEvents {
    int count = 0;
    long dropped = 0;  // over the limit, in the whole search
    std::array<double, SEARCH_EVENT_LIMIT> time{};  // minutes after 0:00
    std::array<int, SEARCH_EVENT_LIMIT> object1{};
    std::array<int, SEARCH_EVENT_LIMIT> kind{};     // aspect, -1 sign change, -2 station
    std::array<int, SEARCH_EVENT_LIMIT> object2{};  // or the new sign, or 1 turning retrograde
    std::array<int, SEARCH_EVENT_LIMIT> sign1{};
    std::array<int, SEARCH_EVENT_LIMIT> sign2{};
    // Direction codes in the step of the event: the sum of the signs of the
    // velocities before and after it.
    std::array<int, SEARCH_EVENT_LIMIT> direction1{};
    std::array<int, SEARCH_EVENT_LIMIT> direction2{};
    // Longitudes at the event, from the step's two casts.
    std::array<double, SEARCH_EVENT_LIMIT> longitude1{};
    std::array<double, SEARCH_EVENT_LIMIT> longitude2{};
    double step_days = 0.0;  // the length of the step being examined; 0 when progressed
};

DayEvents day_events;

// Longitude of object k after the fraction f of the step, on the shorter
// arc between the step's two casts (the sign the listing shows).
double longitude_at(int k, double f) {
    const double p = chart1_positions.longitude[k], c = chart2_positions.longitude[k];
    double d = signum(c - p);
    if (std::fabs(c - p) > 180.0) d = -d;
    return normalize_degrees(p + d * std::fabs(f) * arc_distance(p, c));
}

// Longitude of object k after the fraction f of the step from the
// positions and speeds of the step's two casts (a cubic through both), for
// the event records: within a second of arc of a cast for the Moon in a
// day's step, where the straight line is minutes of arc off.
double event_longitude(int k, double f) {
    if (day_events.step_days <= 0.0) return longitude_at(k, f);
    const double p = chart1_positions.longitude[k];
    const double d = within_half_turn(chart2_positions.longitude[k] - p);
    const double scale = day_events.step_days * (180.0 / PI);
    const double m0 = chart1_positions.velocity[k] * scale, m1 = chart2_positions.velocity[k] * scale;
    const double t = f, t2 = t * t, t3 = t2 * t;
    return normalize_degrees(p + (t3 - 2.0 * t2 + t) * m0 + (-2.0 * t3 + 3.0 * t2) * d +
                             (t3 - t2) * m1);
}

// Sign of object k after the fraction f of the step.
int sign_at(int k, double f) { return static_cast<int>(longitude_at(k, f) * (1.0 / 30.0)) + 1; }

void add_event(double time, double f, int object1, int kind, int object2, int sign1, int sign2) {
    DayEvents& e = day_events;
    if (e.count >= SEARCH_EVENT_LIMIT) {
        e.dropped++;
        return;
    }
    const int i = e.count++;
    e.time[i] = time;
    e.object1[i] = object1;
    e.kind[i] = kind;
    e.object2[i] = object2;
    e.sign1[i] = sign1;
    e.sign2[i] = sign2;
    e.direction1[i] = step_direction(object1);
    e.direction2[i] = kind >= 1 ? step_direction(object2) : 0;
    e.longitude1[i] = event_longitude(object1, within_step(f));
    e.longitude2[i] = kind >= 1 ? event_longitude(object2, within_step(f)) : NAN;
}


void add_pair_event(double f, double step_start, double step, int kind, int a, int b) {
    f = within_step(f);
    add_event((f + step_start) * step, f, a, kind, b, sign_at(a, f), sign_at(b, f));
}

struct DayStep {
    double minutes = 30.0;  // step length
    int w = 1;              // step number from 1
    int month = 1, day = 1, year = 2000, progressed = 0;  // the day searched
    double obliquity = 0.0;  // true obliquity of the step's end (radians)
    // The objects examined, in increasing order.
    std::array<int, OBJECT_COUNT> listed{};
    int listed_count = 0;
    std::array<double, OBJECT_COUNT> previous_declination{};
    std::array<double, OBJECT_COUNT> declination{};
    // The moments of the step's two casts (Julian centuries).
    double previous_centuries = 0.0;
    double centuries = 0.0;
};

// chart_current for the moment of the search on the natal chart's zone
// and place (see set_search_moment).
double set_step_chart(int month, int day, int year, double hours, int progressed) {
    return set_search_moment(chart_main, month, day, year, hours, progressed);
}

// chart_positions at the fraction f of the step, with objects a and b.
const ChartPositions& cast_within_step(const DayStep& s, double f, int a, int b) {
    set_step_chart(s.month, s.day, s.year, (s.w - 1 + f) * s.minutes / 60.0, s.progressed);
    cast_objects_only(a, b);
    return chart_positions;
}

// The exact fraction of the step at which `value` of a cast crosses zero,
// from its values at the step's ends and the straight-line estimate f.
double exact_fraction(const DayStep& s, double f, int a, int b, double v0, double v1,
                      const std::function<double(const ChartPositions&)>& value) {
    return refine_fraction([&](double x) { return value(cast_within_step(s, x, a, b)); }, v0, v1,
                           f, step_tolerance(s.minutes));
}

// Distance of a separation (-180..180) from an aspect's angle, signed so
// that it changes sign where the aspect is exact.
double aspect_offset(double separation, double angle) {
    const double a = angle <= 180.0 ? angle : 360.0 - angle;
    if (a < 1e-9) return separation;
    if (a > 180.0 - 1e-9) return within_half_turn(separation - 180.0);
    return std::fabs(separation) - a;
}

// The fraction of a step at which a body that turns in it reaches the
// offset `target` from where it started: its path through the step is taken
// as the cubic that leaves and arrives at the cast positions with the cast
// speeds (a straight line between the two positions would put the body
// where it never was).  `moved` is the signed arc of the whole step, the
// speeds are in degrees per step; the path starts at 0 and ends at `moved`,
// so it meets any target between them.
double turning_fraction(double moved, double speed1, double speed2, double target) {
    auto path = [&](double t) {
        const double t2 = t * t, t3 = t2 * t;
        return (t3 - 2.0 * t2 + t) * speed1 + (3.0 * t2 - 2.0 * t3) * moved + (t3 - t2) * speed2;
    };
    const double direction = moved >= 0.0 ? 1.0 : -1.0;
    double low = 0.0, high = 1.0;
    for (int i = 0; i < 50; i++) {
        const double mid = 0.5 * (low + high);
        if (direction * (path(mid) - target) < 0.0)
            low = mid;
        else
            high = mid;
    }
    return 0.5 * (low + high);
}

void sign_change_and_station(const DayStep& s, int k) {
    const double p = chart1_positions.longitude[k], c = chart2_positions.longitude[k];
    const double pv = chart1_positions.velocity[k], cv = chart2_positions.velocity[k];
    const int old_sign = sign_index(p) + 1;
    if (sign_index(p) != sign_index(c) && !settings.restrict_sign_changes) {
        // The boundary crossed is the one between the two positions: the
        // start of the new sign going forwards, of the old one going back
        // (the speed at the step's start says nothing when the body turns
        // in the step).
        const double step_motion = within_half_turn(c - p);
        const double boundary = 30.0 * (step_motion >= 0.0 ? sign_index(c) : sign_index(p));
        const double moved = arc_distance(p, c);
        double f = moved > 0.0 ? arc_distance(p, boundary) / moved : 0.0;
        if ((pv < 0.0) != (cv < 0.0) && moved > 0.0) {
            const double per_step = 36525.0 * (s.centuries - s.previous_centuries) * (180.0 / PI);
            f = turning_fraction(step_motion, pv * per_step, cv * per_step,
                                 within_half_turn(boundary - p));
        }
        f = exact_fraction(s, within_step(f), k, -1, within_half_turn(p - boundary),
                           within_half_turn(c - boundary), [&](const ChartPositions& x) {
                               return within_half_turn(x.longitude[k] - boundary);
                           });
        add_event((within_step(f) + s.w - 1) * s.minutes, f, k, -1, sign_index(c) + 1, old_sign, old_sign);
    }
    if ((pv < 0.0) != (cv < 0.0) && !settings.restrict_direction_changes) {
        double f = std::fabs(pv) / (std::fabs(pv) + std::fabs(cv));
        f = exact_fraction(s, f, k, -1, pv, cv,
                           [&](const ChartPositions& x) { return x.velocity[k]; });
        add_event((f + s.w - 1) * s.minutes, f, k, -2, cv < 0.0 ? 1 : 0, old_sign, old_sign);
    }
}

void pair_aspects(const DayStep& s, int a, int b) {
    const double pa = chart1_positions.longitude[a], ca = chart2_positions.longitude[a];
    const double pb = chart1_positions.longitude[b], cb = chart2_positions.longitude[b];
    const double moved_a = arc_distance(pa, ca), moved_b = arc_distance(pb, cb);
    const bool a_faster = moved_a >= moved_b;
    const double L = a_faster ? pa : pb, M = a_faster ? ca : cb;
    // When both objects move less than 60 degrees in the step and their
    // separation changes by less than 30, the test below can only succeed
    // for an aspect whose angle lies within that change of the starting
    // separation (a crossing near the far side fails the midpoint test), so
    // the others are passed over without the full test.
    const double start = within_half_turn(pb - pa), end = within_half_turn(cb - ca);
    const double change = std::fabs(within_half_turn(end - start));
    const bool narrow = moved_a < 60.0 && moved_b < 60.0 && change < 30.0;
    const double separation = std::fabs(start);
    for (int n = 1; n <= settings.aspect_count; n++) {
        if (narrow) {
            const double angle = aspect_angle[n] <= 180.0 ? aspect_angle[n] : 360.0 - aspect_angle[n];
            if (std::fabs(separation - angle) > change + 1e-9) continue;
        }
        if (!aspect_allowed(a, n, b)) continue;
        double N = a_faster ? pb : pa, O = a_faster ? cb : ca;
        const double angle = aspect_angle[n];
        if (arc_distance(N, normalize_degrees(L - angle)) >=
            arc_distance(O, normalize_degrees(M + angle))) {
            N = normalize_degrees(N - angle);
            O = normalize_degrees(O - angle);
        } else {
            N = normalize_degrees(N + angle);
            O = normalize_degrees(O + angle);
        }
        const double X = within_half_turn(N - L), Z = within_half_turn(O - M);
        if (!(arc_distance(arc_midpoint(L, M), arc_midpoint(N, O)) < 90.0) ||
            signum(X) == signum(Z))
            continue;
        const double divisor = within_half_turn(O - N) - within_half_turn(M - L);
        if (divisor == 0.0) continue;
        double f = within_half_turn(L - N) / divisor;
        auto offset = [&](const ChartPositions& x) {
            return aspect_offset(within_half_turn(x.longitude[b] - x.longitude[a]), angle);
        };
        f = exact_fraction(s, f, a, b, offset(chart1_positions), offset(chart2_positions), offset);
        add_pair_event(f, s.w - 1, s.minutes, n, a, b);
    }
}

// Whether x lies between the ends (either order, ends included).
bool between(double x, double end1, double end2) {
    return (end1 <= x && x <= end2) || (end2 <= x && x <= end1);
}

void pair_parallels(const DayStep& s, int a, int b) {
    const double pa = s.previous_declination[a], ca = s.declination[a];
    const double pb = s.previous_declination[b], cb = s.declination[b];
    const bool a_faster = std::fabs(ca - pa) >= std::fabs(cb - pb);
    const double L = a_faster ? pa : pb, M = a_faster ? ca : cb;
    double N = a_faster ? pb : pa, O = a_faster ? cb : ca;
    const double low = (s.w - 1) * s.minutes, high = s.w * s.minutes;
    for (int kind = 1; kind <= 2; kind++) {
        if (kind == 2) N = -N, O = -O;
        if (M == L || !(between(N, L, M) || between(O, L, M)) || M - L == O - N) continue;
        double f = (N - L) / ((M - L) - (O - N));
        const double time = (f + s.w - 1) * s.minutes;
        if (time >= low && time <= high) {
            const double sign = kind == 1 ? -1.0 : 1.0;
            auto offset = [&](const ChartPositions& x) {
                const double eps = cast_true_obliquity();
                return search_declination(x.longitude[b], x.latitude[b], eps) +
                       sign * search_declination(x.longitude[a], x.latitude[a], eps);
            };
            f = exact_fraction(s, f, a, b, pb + sign * pa, cb + sign * ca, offset);
            add_pair_event(f, s.w - 1, s.minutes, kind, a, b);
        }
        return;
    }
}

void examine_step(DayStep& s) {
    // Progressed steps move too little to need more than the straight line
    // (and their speeds are not per step of the clock).
    day_events.step_days = s.progressed ? 0.0 : 36525.0 * (s.centuries - s.previous_centuries);
    const bool parallels = settings.aspects_parallel != 0;
    if (parallels) {
        for (int k = 0; k <= OBJECT_LAST; k++) {
            if (restrict[k]) continue;
            s.previous_declination[k] = search_declination(
                chart1_positions.longitude[k], chart1_positions.latitude[k], s.obliquity);
            s.declination[k] = search_declination(chart2_positions.longitude[k],
                                                  chart2_positions.latitude[k], s.obliquity);
        }
    }
    for (int i = 0; i < s.listed_count; i++) {
        const int a = s.listed[i];
        if (!parallels) sign_change_and_station(s, a);
        for (int k = i + 1; k < s.listed_count; k++) {
            const int b = s.listed[k];
            if (parallels)
                pair_parallels(s, a, b);
            else
                pair_aspects(s, a, b);
        }
    }
}

// The word for an event's kind in its JSON record.
const char* event_kind_word(int kind) {
    if (kind == -1) return "sign_change";
    if (kind == -2) return "station";
    if (settings.aspects_parallel) return kind == 1 ? "parallel" : "contraparallel";
    return "aspect";
}

void add_day_members(EventRecord& r, int i, int progressed) {
    const DayEvents& e = day_events;
    r.add("progressed", json_boolean(progressed != 0));
    std::vector<std::string> objects{r.object(e.object1[i], e.sign1[i], e.longitude1[i])};
    if (e.kind[i] >= 1) {
        objects.push_back(r.object(e.object2[i], e.sign2[i], e.longitude2[i]));
        r.add("aspect", std::to_string(e.kind[i]));
        r.add("aspect_name", json_quoted(settings.aspects_parallel
                                             ? (e.kind[i] == 1 ? "Parallel" : "Contraparallel")
                                             : aspect_name[e.kind[i]]));
    } else if (e.kind[i] == -1) {
        r.add("new_sign", std::to_string(e.object2[i]));
        r.add("new_sign_name", json_quoted(sign_name[wrap_sign(e.object2[i])]));
    } else {
        r.add("direction", json_quoted(e.object2[i] == 1 ? "retrograde" : "direct"));
    }
    r.add("objects", json_inline_list(objects));
}

// Prints the day's events in time order, with the eclipses of the day
// among them (each before the events of the same minute or later).
// Returns the number of eclipse lines.
int print_day(int month, int day, int year, int progressed, const std::vector<Eclipse>& eclipses,
              SearchEventLog* log) {
    DayEvents& e = day_events;
    std::array<int, SEARCH_EVENT_LIMIT> order{};
    order_by_time(e.time.data(), e.count, order.data());
    // The running day counts on from the first of the month.
    int m = month;
    int d = day;
    while (m <= 12 && d > days_in_month(m, year)) d -= days_in_month(m++, year);
    std::vector<std::pair<double, const Eclipse*>> today;
    const long day_number = julian_day_number(m, d, year);
    for (const Eclipse& x : eclipses) {
        long n = 0;
        const double minutes = eclipse_local_minutes(chart_main, x.greatest, &n);
        if (n == day_number) today.emplace_back(minutes, &x);
    }
    size_t next = 0;
    for (int n = 0; n <= e.count; n++) {
        while (next < today.size() && (n == e.count || today[next].first <= e.time[order[n]]))
            print_eclipse_line(chart_main, *today[next++].second, log);
        if (n == e.count) break;
        const int i = order[n];
        chart_set = chart_at(chart_main, m, d, year, e.time[i] / 60.0);
        EventRecord record(log, event_kind_word(e.kind[i]), chart_main,
                           event_julian_day(chart_main, m, d, year, e.time[i]));
        if (record.on()) add_day_members(record, i, progressed);
        print_weekday(m, d, year);
        print_event_moment(m, d, year, e.time[i]);
        print_aspect_line(e.object1[i], e.sign1[i], e.direction1[i], e.kind[i], e.object2[i],
                          e.sign2[i], e.direction2[i], progressed ? 'e' : 'd');
        print_event_note(e.object1[i], e.kind[i], e.object2[i]);
        record.finish();
    }
    return static_cast<int>(today.size());
}

}  // namespace

void search_day_events(int progress_flag) { search_day_events(progress_flag, nullptr); }

void search_day_events(int progress_flag, SearchEventLog* log) {
    if (chart_is_empty(chart_main)) {
        show_error("The daily search needs a chart with a date, a time and a place.");
        return;
    }
    const int P = progress_flag ? 1 : 0;
    const bool year_mode = settings.search_long_span && chart_transit.month == 0;
    const int steps = (year_mode || P) ? 1 : std::max(1, settings.day_divisions);
    const double step_minutes = 1440.0 / steps;
    const int first_year = P ? chart_transit.year : chart_main.year;
    const long years = year_mode ? std::max(1, settings.span_count) : 1;
    const int month = year_mode ? 1 : (P ? chart_transit.month : chart_main.month);
    if (month < 1 || month > 12) {
        show_error("The daily search needs a month from 1 to 12.");
        return;
    }
    SearchWork work;
    work.first_year = first_year;
    work.years = years;
    work.casts_per_year = (steps + 1.0) * (year_mode ? 366.0 : 31.0);
    count_cast_objects(restrict, settings.include_uranians, &work.bodies, &work.stars);
    work.comparisons = static_cast<double>(work.bodies + work.stars) * (work.bodies + work.stars) *
                       std::max(1, settings.aspect_count) / 2.0;
    // A progressed day moves as a year of the clock does in a day.
    work.events_per_year = work.comparisons * DAY_EVENTS_PER_COMPARISON * (year_mode ? 366.0 : 31.0) /
                           (P ? 365.25 : 1.0);
    if (!search_work_allowed(work)) return;
    CastSnapshot kept;
    begin_search(kept);

    DayStep s;
    s.minutes = step_minutes;
    for (int k = 0; k <= OBJECT_LAST; k++)
        if (object_listed(k) && (P || k < OBJ_FORTUNE || k > OBJ_CUSP_LAST))
            s.listed[s.listed_count++] = k;

    // With _Ee the month and year listings show the eclipses of their span.
    std::vector<Eclipse> eclipses;
    if (settings.search_long_span && !P && settings.show_eclipses) {
        const int last_month = year_mode ? 12 : month;
        const int last_year = static_cast<int>(first_year + years - 1);
        eclipses = chart_eclipses(chart_main, julian_day_number(month, 1, first_year),
                                  julian_day_number(last_month, days_in_month(last_month, last_year),
                                                    last_year));
    }

    SearchProgress progress;
    progress_begin(progress);
    long total = 0;
    double last_moment = NAN;
    day_events.dropped = 0;
    for (long y = 0; y < years; y++) {
        const int year = static_cast<int>(first_year + y);
        int first_day = 1, last_day = 1;
        if (settings.search_long_span && year_mode) {
            last_day = days_in_month(2, year) + 337;
        } else if (settings.search_long_span) {
            last_day = days_in_month(month, year);
        } else {
            first_day = last_day = chart_main.day;
        }
        for (int day = first_day; day <= last_day; day = add_days_gap(month, day, year, 1)) {
            chart_transit.month = month;
            chart_transit.day = day;
            settings.progressed = P;
            day_events.count = 0;
            // A day that starts where the last one ended takes that cast
            // (still in chart2_positions) instead of casting it again.
            const double start = set_step_chart(month, day, year, 0.0, P);
            if (!(std::fabs(start - last_moment) < 1e-9)) {
                s.centuries = cast_chart();
                chart2_positions = chart_positions;
            }
            for (s.w = 1; s.w <= steps; s.w++) {
                if (P)
                    last_moment = set_step_chart(month, day + 1, year, 0.0, P);
                else
                    last_moment = set_step_chart(month, day, year, 24.0 * s.w / steps, P);
                s.previous_centuries = s.centuries;
                s.centuries = cast_chart();
                chart1_positions = chart2_positions;
                chart2_positions = chart_positions;
                if (settings.aspects_parallel) s.obliquity = cast_true_obliquity();
                s.month = month;
                s.day = day;
                s.year = year;
                s.progressed = P;
                examine_step(s);
            }
            total += print_day(month, day, year, P, eclipses, log);
            total += day_events.count;
            progress_update(progress, (y + static_cast<double>(day) / last_day) / years);
        }
    }
    progress_end(progress);
    if (total == 0) print_text("No transit events found.\n");
    report_dropped_events(day_events.dropped, "a day", "/R");
    end_search(kept);
}

void print_event_note(int object1, int kind, int object2) {
    if (kind == -1 && object1 == OBJ_SUN) {
        const char* note = object2 == 1    ? " (Vernal Equinox)"
                           : object2 == 4  ? " (Summer Solstice)"
                           : object2 == 7  ? " (Autumnal Equinox)"
                           : object2 == 10 ? " (Winter Solstice)"
                                           : nullptr;
        if (note) {
            set_text_colour(15);
            print_text(note);
        }
    } else if (kind >= 1 && kind <= ASPECT_LAST && !settings.aspects_parallel &&
               object1 == OBJ_SUN && object2 == OBJ_MOON) {
        const char* note = kind == 1   ? " (New Moon)"
                           : kind == 2 ? " (Full Moon)"
                           : kind == 3 ? " (Half Moon)"
                                       : nullptr;
        if (note) {
            set_text_colour(15);
            print_text(note);
        }
    }
    print_char('\n');
    if (settings.interpret) interpret_event(object1, kind, object2);
    set_text_colour(-1);
}

int day_aspects_by_influence() { return day_aspects_by_influence(nullptr); }

int day_aspects_by_influence(SearchEventLog* log) {
    {
        const ScopedSetting<int> applying(settings.aspects_applying, 1);
        if (!fill_aspect_grid(0)) return 0;
    }

    struct Entry {
        int k, aspect, j, orb;
    };
    std::array<Entry, SEARCH_EVENT_LIMIT> entries{};
    std::array<double, SEARCH_EVENT_LIMIT> power{};
    int count = 0;
    auto weight = [](int k) { return k <= OBJ_URANIAN_LAST ? transit_influence[k] : 2.5; };
    long dropped = 0;
    for (int j = 1; j <= OBJECT_LAST; j++) {
        if (!object_listed(j)) continue;
        for (int k = 0; k < j; k++) {
            if (!object_listed(k)) continue;
            const int c = aspect_grid->code[k][j];
            if (c < 1 || c > ASPECT_LAST) continue;
            if (count >= SEARCH_EVENT_LIMIT) {
                dropped++;
                continue;
            }
            const int orb = aspect_grid->value[k][j];
            const double allowed = allowed_orb(k, j, c);
            entries[count] = {k, c, j, orb};
            power[count] = std::sqrt(weight(k) * weight(j)) *
                           (allowed > 0.0 ? 1.0 - std::abs(orb) / allowed / 60.0 : 0.0) *
                           aspect_influence[c];
            count++;
        }
    }
    if (count == 0) {
        print_text("Empty transit aspect list.\n");
        return 0;
    }
    std::array<int, SEARCH_EVENT_LIMIT> order{};
    order_by_value_descending(power.data(), count, order.data());
    const ChartPositions& p = chart_positions;
    for (int n = 0; n < count; n++) {
        const Entry& e = entries[order[n]];
        EventRecord record(log, "aspect_influence", chart_main, chart_julian_day(chart_main));
        add_influence_members(record, {n + 1, false, false, e.k, sign_index(p.longitude[e.k]) + 1, e.aspect, e.j,
                                       sign_index(p.longitude[e.j]) + 1, p.longitude[e.k], p.longitude[e.j],
                                       e.orb, power[order[n]]});
        char text[16];
        snprintf(text, sizeof text, "%3d: ", n + 1);
        print_text(text);
        print_aspect_line(e.k, sign_index(p.longitude[e.k]) + 1, direction_of(p.velocity[e.k]),
                          e.aspect, e.j, sign_index(p.longitude[e.j]) + 1,
                          direction_of(p.velocity[e.j]), 'D');
        print_orb_and_power(e.orb, power[order[n]]);
        print_event_note(e.k, e.aspect, e.j);
        record.finish();
    }
    report_dropped_events(dropped, "in one list", "/R");
    return count;
}
