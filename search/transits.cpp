#include "search/transits.h"

#include <array>
#include <cmath>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/ephemeris.h"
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
#include "search/search_threads.h"

namespace {

struct TransitEvent {
    double time = 0.0;  // minutes from the month's start
    int natal = 0, aspect = 0, transiting = 0, sign = 0, direction = 0;
    double longitude = 0.0;  // of the transiting object
};

// Everything the search reads, taken once at its entry, so that the casts
// of its steps depend on nothing else and pieces of the span can be
// searched on several threads.
struct TransitSearch {
    int progressed = 0;
    ChartInfo clock;  // the transit chart: zone, daylight and place of the moments
    ChartInfo natal_chart;  // the chart progressed
    CastOptions options;  // of the transiting casts
    std::array<int, OBJECT_COUNT> refine_restrict{};  // the stars' part of a refinement's
    AspectOptions aspects;
    std::array<double, ASPECT_LAST + 1> aspect_angle{};
    int aspect_count = 5;
    int parallel = 0;
    int return_search = 0;
    int equator_positions = 0;
    double zodiac_offset = 0.0;
    int steps = 1;
    // The pairs that are tried: natal q against transiting e.
    std::array<bool, OBJECT_COUNT> natal_listed{};
    std::array<bool, CORE_OBJECT_COUNT> transit_listed{};
    // The natal values.
    std::array<double, OBJECT_COUNT> natal_longitude{};
    std::array<double, OBJECT_COUNT> natal_velocity{};
    std::array<double, OBJECT_COUNT> natal_declination{};
};

// The events of one step, at most SEARCH_EVENT_LIMIT, with the messages of
// the casts made for it, shown before its events.
struct TransitStepResult {
    int month = 1, year = 2000;
    double month_minutes = 0.0;
    std::vector<CastMessage> messages;
    std::vector<TransitEvent> events;
    long dropped = 0;
};

// Declination (degrees) of a longitude and latitude of a cast for the
// parallel tests, with the given obliquity (radians).
double declination_in(const TransitSearch& s, const Cast& c, double longitude, double latitude,
                      double obliquity) {
    if (s.equator_positions) return latitude;
    double lon = to_radians(longitude - c.state.zodiac_offset_total + s.zodiac_offset);
    double lat = to_radians(latitude);
    ecliptic_to_equatorial(&lon, &lat, obliquity);
    return to_degrees(lat);
}

double obliquity_of(const Cast& c) {
    return true_obliquity(julian_day_of_centuries(c.state.centuries));
}

// The casts of one piece of the search: the transiting chart at a moment
// of a month, and the refinement casts of one object.  The data-file
// trouble noted by one cast carries over to the next, as in a run.
class TransitCaster {
public:
    explicit TransitCaster(const TransitSearch& s) : s_(s), step_(s.options), refine_base_(s.options) {
        refine_base_.restrict = s.refine_restrict;
    }

    // The moment day_position days after the month's start, as a day number.
    double moment(int month, int year, double day_position, ChartInfo* chart) const {
        const int day = 1 + static_cast<int>(std::floor(day_position));
        const double hours = (day_position - std::floor(day_position)) * 24.0;
        *chart = chart_at(s_.clock, month, day, year, hours);
        return moment_day_number(month, day, year, chart->time, s_.clock.daylight, s_.clock.zone);
    }

    // The transiting chart; with `noted` 0 its messages are dropped, as of
    // a cast the search would not have made.
    Cast step_cast(int month, int year, double day_position, double* at, bool noted = true) {
        return cast(step_, month, year, day_position, at, noted);
    }

    // A refinement's cast of object e (see options_for_objects).
    Cast object_cast(int e, int month, int year, double day_position) {
        if (e != refine_object_) {
            refine_ = options_for_objects(refine_base_, e, -1);
            refine_object_ = e;
        }
        double at;
        return cast(refine_, month, year, day_position, &at, true);
    }

    // The messages of the casts since the last call.
    std::vector<CastMessage> take_messages() { return std::move(messages_); }

private:
    Cast cast(CastOptions& o, int month, int year, double day_position, double* at, bool noted) {
        ChartInfo chart;
        *at = moment(month, year, day_position, &chart);
        if (s_.progressed) {
            o.progression_day = *at;
            chart = s_.natal_chart;
        }
        o.ephemeris_error = error_;
        o.ephemeris_damage = damage_;
        Cast c = cast_of(chart, o);
        if (noted) {
            error_ = c.ephemeris_error;
            damage_ = c.ephemeris_damage;
            messages_.insert(messages_.end(), c.messages.begin(), c.messages.end());
        }
        return c;
    }

    const TransitSearch& s_;
    CastOptions step_;
    // The refinement casts' options before they choose their object, and
    // those of the object refine_object_.
    CastOptions refine_base_, refine_;
    int refine_object_ = -1;
    int error_ = s_.options.ephemeris_error;
    std::string damage_ = s_.options.ephemeris_damage;
    std::vector<CastMessage> messages_;
};

// A step of the search: its month, its place in the month and the casts
// at its ends.
struct TransitStep {
    int w = 1;
    double minutes = 0.0;  // step length
    int month = 1, year = 2000;
    const Cast* first = nullptr;
    const Cast* second = nullptr;
    double obliquity = 0.0;  // true obliquity of the step's end (radians)
    std::array<double, CORE_OBJECT_COUNT> previous_declination{};
    std::array<double, CORE_OBJECT_COUNT> declination{};
};

void add_event(TransitStepResult& r, const TransitEvent& e) {
    if (static_cast<int>(r.events.size()) >= SEARCH_EVENT_LIMIT) {
        r.dropped++;
        return;
    }
    r.events.push_back(e);
}

// The exact fraction of the step at which `value` of a cast of object e
// crosses zero, from its values at the step's ends and the straight-line
// estimate f.
double exact_fraction(TransitCaster& caster, const TransitStep& st, double f, int e, double v0,
                      double v1, const std::function<double(const Cast&)>& value) {
    auto at = [&](double x) {
        return value(caster.object_cast(e, st.month, st.year, (st.w - 1 + x) * st.minutes / 1440.0));
    };
    return refine_fraction(at, v0, v1, f, step_tolerance(st.minutes));
}

void longitude_aspects(const TransitSearch& s, TransitCaster& caster, const TransitStep& st,
                       TransitStepResult& r, int q, int e) {
    const double F = s.natal_longitude[q];
    const ChartPositions& p1 = st.first->positions;
    const ChartPositions& p2 = st.second->positions;
    const double G0 = p1.longitude[e], H0 = p2.longitude[e];
    const int direction = static_cast<int>(signum(p2.velocity[e]) + signum(p1.velocity[e]));
    // When the transiting object moves less than 60 degrees in the step, the
    // test below can only succeed for an aspect whose angle lies within that
    // motion of the starting distance (a crossing on the far side fails the
    // midpoint test), so the others are passed over without it.
    const double moved = arc_distance(G0, H0);
    const double distance = arc_distance(G0, F);
    const int aspects = s.return_search ? 1 : s.aspect_count;
    for (int n = 1; n <= aspects; n++) {
        const double a = s.aspect_angle[n];
        if (moved < 60.0 && std::fabs(distance - (a <= 180.0 ? a : 360.0 - a)) > moved + 1e-9)
            continue;
        if (!aspect_allowed(s.aspects, q, n, e)) continue;
        const bool minus = arc_distance(G0, normalize_degrees(F - a)) >=
                           arc_distance(H0, normalize_degrees(F + a));
        const double G = normalize_degrees(minus ? G0 - a : G0 + a);
        const double H = normalize_degrees(minus ? H0 - a : H0 + a);
        const double I = within_half_turn(G - F), K = within_half_turn(H - F);
        if (!(arc_distance(F, arc_midpoint(G, H)) < 90.0) || signum(I) == signum(K)) continue;
        double f = std::fabs(I) / (std::fabs(I) + std::fabs(K));
        const double turn = minus ? -a : a;
        f = exact_fraction(caster, st, f, e, I, K, [&](const Cast& x) {
            return within_half_turn(normalize_degrees(x.positions.longitude[e] + turn) - F);
        });
        const double exact = normalize_degrees(minus ? F + a : F - a);
        add_event(r, {(f + st.w - 1) * st.minutes, q, n, e, sign_index(exact) + 1, direction, exact});
    }
}

// A parallel (1) or contraparallel (2) of declination F crossed between G
// and H.  A declination that did not change crosses nothing, whatever the
// natal value, so no division by a zero change is made.
void parallels(const TransitSearch& s, TransitCaster& caster, const TransitStep& st,
               TransitStepResult& r, int q, int e) {
    const double F = s.natal_declination[q];
    const double G = st.previous_declination[e], H = st.declination[e];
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
    f = exact_fraction(caster, st, f, e, G - target, H - target, [&](const Cast& x) {
        return declination_in(s, x, x.positions.longitude[e], x.positions.latitude[e],
                              obliquity_of(x)) -
               target;
    });
    const double p = st.first->positions.longitude[e];
    const double longitude =
        normalize_degrees(p + f * arc_difference(p, st.second->positions.longitude[e]));
    add_event(r, {(f + st.w - 1) * st.minutes, q, kind, e, sign_index(longitude) + 1, 1, longitude});
}

// The events of one step, between the casts at its ends.
void step_events(const TransitSearch& s, TransitCaster& caster, TransitStep& st,
                 TransitStepResult& r) {
    if (s.parallel) {
        st.obliquity = obliquity_of(*st.second);
        for (int e = 0; e < CORE_OBJECT_COUNT; e++) {
            if (!s.transit_listed[e]) continue;
            st.previous_declination[e] =
                declination_in(s, *st.second, st.first->positions.longitude[e],
                               st.first->positions.latitude[e], st.obliquity);
            st.declination[e] = declination_in(s, *st.second, st.second->positions.longitude[e],
                                               st.second->positions.latitude[e], st.obliquity);
        }
    }
    for (int q = 0; q <= OBJECT_LAST; q++) {
        if (!s.natal_listed[q]) continue;
        for (int e = 0; e < CORE_OBJECT_COUNT; e++) {
            if (!s.transit_listed[e] || (s.return_search && e != q)) continue;
            if (s.parallel)
                parallels(s, caster, st, r, q, e);
            else
                longitude_aspects(s, caster, st, r, q, e);
        }
    }
}

const char* return_name(int object) {
    if (object == OBJ_SUN) return "Solar";
    if (object == OBJ_MOON) return "Lunar";
    return object_name[object].c_str();
}

void add_transit_members(const TransitSearch& s, EventRecord& r, const TransitEvent& t) {
    const int q = t.natal, e = t.transiting;
    r.add("progressed", json_boolean(s.progressed != 0));
    r.add("aspect", std::to_string(t.aspect));
    r.add("aspect_name", json_quoted(s.parallel ? (t.aspect == 1 ? "Parallel" : "Contraparallel")
                                                : aspect_name[t.aspect]));
    r.add("objects", json_inline_list({r.object(e, t.sign, t.longitude)}));
    r.add("natal", r.object(q, sign_index(s.natal_longitude[q]) + 1, s.natal_longitude[q]));
    r.add("return", json_boolean(t.aspect == 1 && q == e && !s.parallel));
}

// Shows the step's messages and prints its events in time order.
void print_step(const TransitSearch& s, const TransitStepResult& r, SearchEventLog* log) {
    if (!r.messages.empty()) {
        Cast shown;
        shown.messages = r.messages;
        show_cast_messages(shown);
    }
    const int count = static_cast<int>(r.events.size());
    std::array<double, SEARCH_EVENT_LIMIT> time{};
    for (int i = 0; i < count; i++) time[i] = r.events[i].time;
    std::array<int, SEARCH_EVENT_LIMIT> order{};
    order_by_time(time.data(), count, order.data());
    const int month = r.month, year = r.year;
    for (int n = 0; n < count; n++) {
        const TransitEvent& t = r.events[order[n]];
        // An event at the very end of the month is shown in its last minute.
        const double exact = std::fmin(t.time, r.month_minutes - 1.0 / 60.0);
        const int minutes = static_cast<int>(exact);
        const int day = minutes / 1440 + 1;
        const int hour = minutes % 1440 / 60, minute = minutes % 60;
        chart_set = chart_at(s.clock, month, day, year, hour + minute / 60.0);
        EventRecord record(log, "transit", s.clock, event_julian_day(s.clock, month, 1, year, exact));
        if (record.on()) add_transit_members(s, record, t);
        print_event_moment(month, day, year, exact - (day - 1) * 1440.0);
        const int q = t.natal, e = t.transiting;
        print_aspect_line(e, t.sign, t.direction, t.aspect, q, sign_index(s.natal_longitude[q]) + 1,
                          static_cast<int>(signum(s.natal_velocity[q])), s.progressed ? 'u' : 't');
        if (t.aspect == 1 && q == e && !s.parallel) {
            set_text_colour(15);
            print_text(string_printf(" (%s Return)", return_name(e)));
        }
        print_char('\n');
        if (settings.interpret) interpret_transit(e, t.aspect, q);
        record.finish();
        set_text_colour(-1);
    }
}

// The months searched: from first to last as year * 12 + month - 1.
struct MonthSpan {
    long first = 0, last = 0;
};

MonthSpan searched_months(const ChartInfo& t) {
    const long base = static_cast<long>(t.year) * 12;
    if (t.month >= 1 && t.month <= 12) return {base + t.month - 1, base + t.month - 1};
    if (t.month == 0) return {base, base + 11};
    if (t.day > 0) return {base, base + 12L * t.day - 1};
    return {base + 12L * (t.day + 1), base + 11};
}

void month_of(long m, int* month, int* year) {
    *year = static_cast<int>(m >= 0 ? m / 12 : -((11 - m) / 12));
    *month = static_cast<int>(m - 12L * *year) + 1;
}

// Searches the months first..last (see MonthSpan), handing every step with
// events or messages to `deliver` and calling `month_done` after each
// month.  A piece that does not start the search casts its first moment
// afresh; when the month before ended at that moment, a single search
// would have taken that month's last cast, so the messages of this one
// are dropped.
//
// The library's Delta T depends on whether the thread has a data file
// open (it guesses the tidal acceleration from that), so a piece first
// casts the moment a single search cast before the one it starts with,
// and drops that cast: the thread's library state is then the one a
// single search has there.
void search_months(const TransitSearch& s, long first, long last, bool starts_search,
                   const std::function<void(TransitStepResult&&)>& deliver,
                   const std::function<void(long)>& month_done) {
    TransitCaster caster(s);
    Cast before, after;
    double last_moment = NAN;
    if (!starts_search) {
        int month, year;
        month_of(first - 1, &month, &year);
        const double days = days_in_month(month, year);
        double at;
        caster.step_cast(month, year, days * (s.steps - 1) / s.steps, &at, false);
        ChartInfo chart;
        last_moment = caster.moment(month, year, days * 1440.0 * s.steps / (s.steps * 1440.0), &chart);
    }
    bool cast_before = false;
    for (long m = first; m <= last; m++) {
        int month, year;
        month_of(m, &month, &year);
        const double month_minutes = days_in_month(month, year) * 1440.0;
        TransitStep st;
        st.minutes = month_minutes / s.steps;
        st.month = month;
        st.year = year;
        // A month that starts where the last one ended takes that cast
        // instead of casting it again.
        ChartInfo chart;
        const double start = caster.moment(month, year, 0.0, &chart);
        if (!cast_before || !(std::fabs(start - last_moment) < 1e-9)) {
            double at;
            const bool noted = cast_before || !(std::fabs(start - last_moment) < 1e-9);
            before = caster.step_cast(month, year, 0.0, &at, noted);
            cast_before = true;
        }
        for (st.w = 1; st.w <= s.steps; st.w++) {
            after = caster.step_cast(month, year, month_minutes * st.w / (s.steps * 1440.0),
                                     &last_moment);
            st.first = &before;
            st.second = &after;
            TransitStepResult r;
            step_events(s, caster, st, r);
            r.messages = caster.take_messages();
            if (!r.events.empty() || !r.messages.empty() || r.dropped) {
                r.month = month;
                r.year = year;
                r.month_minutes = month_minutes;
                deliver(std::move(r));
            }
            std::swap(before, after);
        }
        month_done(m);
    }
}

// The search's settings, natal values and options, from the records.
TransitSearch transit_search_of_records(int P, bool cusps_transit, int steps) {
    TransitSearch s;
    s.progressed = P;
    s.clock = chart_transit;
    s.natal_chart = chart_main;
    s.aspects = aspect_options_from_records();
    s.aspect_angle = aspect_angle;
    s.aspect_count = settings.aspect_count;
    s.parallel = settings.aspects_parallel;
    s.return_search = run_state.return_search;
    s.equator_positions = settings.equator_positions;
    s.zodiac_offset = settings.zodiac_offset;
    s.steps = steps;
    for (int q = 0; q <= OBJECT_LAST; q++) s.natal_listed[q] = object_listed(q);
    const int centre = settings.center_object;
    for (int e = 0; e < CORE_OBJECT_COUNT; e++)
        s.transit_listed[e] = !restrict_transit[e] && e != centre &&
                              (P || cusps_transit || e < OBJ_FORTUNE || e > OBJ_CUSP_LAST);

    // The natal chart as cast before the search.
    const Cast natal = cast_in_records();
    const double natal_obliquity = obliquity_of(natal);
    for (int k = 0; k <= OBJECT_LAST; k++) {
        s.natal_longitude[k] = natal.positions.longitude[k];
        s.natal_velocity[k] = natal.positions.velocity[k];
        if (s.parallel)
            s.natal_declination[k] = declination_in(s, natal, natal.positions.longitude[k],
                                                    natal.positions.latitude[k], natal_obliquity);
    }

    // The transiting casts: the listed objects and what they are computed
    // from, no stars.
    CastOptions& o = s.options;
    o = cast_options_from_records();
    o.stars_mode = 0;
    o.progressed = P;
    s.refine_restrict = o.restrict;
    for (int k = 0; k < CORE_OBJECT_COUNT; k++) o.restrict[k] = restrict_transit[k];
    auto needed = [&](int k) {
        if (s.transit_listed[k] || k == OBJ_SUN || k == centre) return true;
        if (k == OBJ_MOON && s.transit_listed[OBJ_FORTUNE]) return true;
        return k == OBJ_NODE && s.transit_listed[OBJ_LILITH];
    };
    for (int k = 0; k < CORE_OBJECT_COUNT; k++)
        if (!needed(k)) o.restrict[k] = 1;
    // The houses only where a listed object is read from them; a house
    // system undefined at the latitude warns without them too.
    bool points = false;
    for (int k = OBJ_FORTUNE; k <= OBJ_CUSP_LAST; k++) points = points || s.transit_listed[k];
    o.houses = o.houses && (points || o.flip_houses);
    return s;
}

// The pieces a span of months is split into on several threads: enough
// that the threads stay busy to the end.  Months beyond the ephemeris
// files cost two or three times those inside them, and a long span ends
// there, so the pieces are small enough (32 per thread) that the last ones
// still finish together.
int piece_count(long months, int threads) {
    if (threads <= 1 || months <= 1) return 1;
    return static_cast<int>(std::min<long>(months, 32L * threads));
}

// A run of months searched on the calling thread alone, or in pieces.
struct MonthRun {
    long first = 0, last = 0;
    bool pieces = false;
};

// The span as one run, in pieces when there is more than one thread: the
// library answers a cast alike on every thread, inside its data files and
// beyond them.
std::vector<MonthRun> month_runs(const TransitSearch&, const MonthSpan& span, int threads) {
    return {{span.first, span.last, threads > 1}};
}

// Searches months first..last (not the search's first) in pieces on up to
// `threads` threads.  Each piece keeps its steps; the calling thread
// prints the pieces in order as soon as those before them are done, and
// shows the progress (`progress` of the months done, 0..their count).
void search_in_pieces(const TransitSearch& s, long first, long last, int threads,
                      const std::function<void(const TransitStepResult&)>& print,
                      const std::function<void(double)>& progress) {
    const long months = last - first + 1;
    const int pieces = piece_count(months, threads);
    struct Piece {
        std::vector<TransitStepResult> steps;
        bool done = false;
    };
    std::vector<Piece> results(static_cast<size_t>(pieces));
    std::mutex lock;
    int printed = 0, finished = 0;
    const std::thread::id caller = std::this_thread::get_id();
    auto print_ready = [&] {
        for (;;) {
            std::vector<TransitStepResult> ready;
            {
                std::lock_guard<std::mutex> hold(lock);
                if (printed >= pieces || !results[static_cast<size_t>(printed)].done) break;
                ready = std::move(results[static_cast<size_t>(printed)].steps);
                printed++;
            }
            for (const TransitStepResult& r : ready) print(r);
        }
    };
    run_pieces(pieces, threads, [&](int i) {
        const long from = first + months * i / pieces;
        const long to = first + months * (i + 1) / pieces - 1;
        std::vector<TransitStepResult> steps_of_piece;
        search_months(
            s, from, to, false, [&](TransitStepResult&& r) { steps_of_piece.push_back(std::move(r)); },
            [](long) {});
        int finished_now;
        {
            std::lock_guard<std::mutex> hold(lock);
            results[static_cast<size_t>(i)].steps = std::move(steps_of_piece);
            results[static_cast<size_t>(i)].done = true;
            finished_now = ++finished;
        }
        if (std::this_thread::get_id() != caller) return;
        print_ready();
        progress(static_cast<double>(finished_now) * static_cast<double>(months) / pieces);
    });
    print_ready();
}

}  // namespace

void search_transits(int progress_flag) { search_transits(progress_flag, nullptr, 1); }

void search_transits(int progress_flag, SearchEventLog* log, int threads) {
    const int P = progress_flag ? 1 : 0;
    if (P && chart_is_empty(chart_main)) {
        show_error("Progressions need a chart with a date, a time and a place.");
        return;
    }
    const MonthSpan span = searched_months(chart_transit);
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

    const TransitSearch s = transit_search_of_records(P, cusps_transit, steps);
    begin_warnings_once();
    SearchProgress progress;
    progress_begin(progress);
    long total = 0, dropped = 0;
    auto print = [&](const TransitStepResult& r) {
        print_step(s, r, log);
        total += static_cast<long>(r.events.size());
        dropped += r.dropped;
    };
    const long months = span.last - span.first + 1;
    auto month_done = [&](long m) {
        progress_update(progress, static_cast<double>(m - span.first + 1) / static_cast<double>(months));
    };
    auto print_now = [&](TransitStepResult&& r) { print(r); };
    for (const MonthRun& run : month_runs(s, span, threads)) {
        long first = run.first;
        // The search's first month is searched on the calling thread, which
        // holds the library state the search starts from.
        if (first == span.first || !run.pieces) {
            const long last = run.pieces ? first : run.last;
            search_months(s, first, last, first == span.first, print_now, month_done);
            first = last + 1;
        }
        if (first > run.last) continue;
        search_in_pieces(s, first, run.last, threads, print, [&](double done) {
            progress_update(progress, (static_cast<double>(first - span.first) + done) /
                                          static_cast<double>(months));
        });
        // The calling thread's library state as a single search leaves it.
        int month, year;
        month_of(run.last, &month, &year);
        TransitCaster caster(s);
        double at;
        caster.step_cast(month, year, days_in_month(month, year), &at, false);
    }
    progress_end(progress);
    if (total == 0) print_text("No transits found.\n");
    report_dropped_events(dropped, "a step", "/R, /RT");
    end_warnings_once();
}
