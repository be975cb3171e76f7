#include "search/day_events.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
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
#include "search/search_threads.h"
#include "astro/ephemeris.h"

namespace {

// An event found at the fraction f of a step lies in that step.
double within_step(double f) { return std::clamp(f, 0.0, 1.0); }

// One event of a day.
struct DayEvent {
    double time = 0.0;  // minutes after 0:00
    int object1 = 0;
    int kind = 0;     // aspect, -1 sign change, -2 station
    int object2 = 0;  // or the new sign, or 1 turning retrograde
    int sign1 = 0, sign2 = 0;
    // Direction codes in the step of the event: the sum of the signs of the
    // velocities before and after it.
    int direction1 = 0, direction2 = 0;
    // Longitudes at the event, from the step's two casts.
    double longitude1 = 0.0, longitude2 = 0.0;
};

// The events of one day (at most SEARCH_EVENT_LIMIT, the rest counted) and
// the messages of the casts that found them, in the order they were cast.
struct DayResult {
    int day = 1;  // of the search's month; it runs on past the month's end in a year
    int year = 2000;
    std::vector<DayEvent> events;
    long dropped = 0;
    std::vector<CastMessage> messages;
};

// What a day search reads, fixed at its entry.
struct DaySearch {
    ChartInfo natal;
    CastOptions options;  // of the step casts
    AspectOptions aspects;
    int progressed = 0;
    int steps = 1;
    double minutes = 1440.0;  // step length
    int month = 1;            // the search's month; its days run on through a year
    std::vector<int> listed;  // the objects examined, in increasing order
    bool sign_changes = true, direction_changes = true;
    bool exact = true;  // events refined to the second within their step
    bool inside_files = false;  // every year of the span inside the ephemeris files
    std::array<double, ASPECT_LAST + 1> angle{};
};

// The moment of the search (hours on the clock of a day) on the natal
// chart's zone and place, or when progressing the natal chart progressed
// to that moment; returns the moment's day number.
double search_chart(const DaySearch& q, int month, int day, int year, double hours,
                    ChartInfo* chart, CastOptions* options) {
    *chart = chart_at(q.natal, month, day, year, hours);
    const double moment =
        moment_day_number(month, day, year, chart->time, q.natal.daylight, q.natal.zone);
    if (q.progressed) {
        options->progression_day = moment;
        *chart = q.natal;
    }
    return moment;
}

// The casts of one piece of the search, chained as the records chain them:
// the star restrictions and the data-file trouble of each carry to the next.
struct Caster {
    const DaySearch& q;
    CastOptions options;
    DayResult* out = nullptr;

    explicit Caster(const DaySearch& search) : q(search), options(search.options) {}

    Cast cast(int month, int day, int year, double hours, double* moment) {
        ChartInfo chart;
        const double m = search_chart(q, month, day, year, hours, &chart, &options);
        if (moment) *moment = m;
        Cast c = cast_of(chart, options);
        options.restrict = c.restrict;
        options.ephemeris_error = c.ephemeris_error;
        options.ephemeris_damage = c.ephemeris_damage;
        out->messages.insert(out->messages.end(), c.messages.begin(), c.messages.end());
        return c;
    }

    // A cast of objects a and b only (a or b may be -1) for a refinement.
    Cast cast_objects(int month, int day, int year, double hours, int a, int b) {
        CastOptions o = options_for_objects(options, a, b, q.inside_files);
        ChartInfo chart;
        search_chart(q, month, day, year, hours, &chart, &o);
        Cast c = cast_of(chart, o);
        options.ephemeris_error = c.ephemeris_error;
        options.ephemeris_damage = c.ephemeris_damage;
        out->messages.insert(out->messages.end(), c.messages.begin(), c.messages.end());
        return c;
    }
};

// One step of a day: its two casts and where it lies.
struct DayStep {
    Caster* caster = nullptr;
    const Cast* before = nullptr;
    const Cast* after = nullptr;
    int w = 1;  // step number from 1
    int day = 1, year = 2000;
    double obliquity = 0.0;  // true obliquity of the step's end (radians)
    std::array<double, OBJECT_COUNT> previous_declination{};
    std::array<double, OBJECT_COUNT> declination{};
    double step_days = 0.0;  // the length of the step; 0 when progressed
    const DaySearch& q() const { return caster->q; }
    const ChartPositions& p1() const { return before->positions; }
    const ChartPositions& p2() const { return after->positions; }
};

// Longitude of object k after the fraction f of the step, on the shorter
// arc between the step's two casts (the sign the listing shows).
double longitude_at(const DayStep& s, int k, double f) {
    const double p = s.p1().longitude[k], c = s.p2().longitude[k];
    double d = signum(c - p);
    if (std::fabs(c - p) > 180.0) d = -d;
    return normalize_degrees(p + d * std::fabs(f) * arc_distance(p, c));
}

// Longitude of object k after the fraction f of the step from the
// positions and speeds of the step's two casts (a cubic through both), for
// the event records: within a second of arc of a cast for the Moon in a
// day's step, where the straight line is minutes of arc off.
double event_longitude(const DayStep& s, int k, double f) {
    if (s.step_days <= 0.0) return longitude_at(s, k, f);
    const double p = s.p1().longitude[k];
    const double d = within_half_turn(s.p2().longitude[k] - p);
    const double scale = s.step_days * (180.0 / PI);
    const double m0 = s.p1().velocity[k] * scale, m1 = s.p2().velocity[k] * scale;
    const double t = f, t2 = t * t, t3 = t2 * t;
    return normalize_degrees(p + (t3 - 2.0 * t2 + t) * m0 + (-2.0 * t3 + 3.0 * t2) * d +
                             (t3 - t2) * m1);
}

// Sign of object k after the fraction f of the step.
int sign_at(const DayStep& s, int k, double f) {
    return static_cast<int>(longitude_at(s, k, f) * (1.0 / 30.0)) + 1;
}

void add_event(const DayStep& s, double time, double f, int object1, int kind, int object2,
               int sign1, int sign2) {
    DayResult& r = *s.caster->out;
    if (static_cast<int>(r.events.size()) >= SEARCH_EVENT_LIMIT) {
        r.dropped++;
        return;
    }
    DayEvent e;
    e.time = time;
    e.object1 = object1;
    e.kind = kind;
    e.object2 = object2;
    e.sign1 = sign1;
    e.sign2 = sign2;
    e.direction1 = step_direction(s.p1(), s.p2(), object1);
    e.direction2 = kind >= 1 ? step_direction(s.p1(), s.p2(), object2) : 0;
    e.longitude1 = event_longitude(s, object1, within_step(f));
    e.longitude2 = kind >= 1 ? event_longitude(s, object2, within_step(f)) : NAN;
    r.events.push_back(e);
}

void add_pair_event(const DayStep& s, double f, int kind, int a, int b) {
    f = within_step(f);
    add_event(s, (f + s.w - 1) * s.q().minutes, f, a, kind, b, sign_at(s, a, f), sign_at(s, b, f));
}

// The cast at the fraction f of the step, with objects a and b.
Cast cast_within_step(const DayStep& s, double f, int a, int b) {
    return s.caster->cast_objects(s.q().month, s.day, s.year, (s.w - 1 + f) * s.q().minutes / 60.0,
                                  a, b);
}

// The exact fraction of the step at which `value` of a cast crosses zero,
// from its values at the step's ends and the straight-line estimate f.
double exact_fraction(const DayStep& s, double f, int a, int b, double v0, double v1,
                      const std::function<double(const Cast&)>& value) {
    return refine_fraction(
        s.q().exact, [&](double x) { return value(cast_within_step(s, x, a, b)); }, v0, v1, f,
        step_tolerance(s.q().minutes));
}

// The same for a function whose casts also give its slope per step,
// started from `guess` (the estimate from the speeds at the step's ends
// where they give one, else the straight-line f).
double exact_fraction(const DayStep& s, double guess, int a, int b, double v0, double v1,
                      const std::function<RefineValue(const Cast&)>& value) {
    return refine_fraction(
        s.q().exact, [&](double x) { return value(cast_within_step(s, x, a, b)); }, v0, v1,
        guess, step_tolerance(s.q().minutes));
}

// Degrees per step of a speed of one radian a day: NAN when progressed,
// where the speeds are not per step of the clock, and without the
// ephemeris library, whose speeds alone are the rates of the positions.
double per_step(const DayStep& s) {
    return s.step_days > 0.0 && s.q().options.use_ephemeris ? s.step_days * (180.0 / PI) : NAN;
}

// The estimate of the speeds at the step's ends where it gives one, else
// the straight-line f.
double estimate_or(double f, const RefineValue& start, const RefineValue& end) {
    const double h = hermite_root(start, end);
    return std::isfinite(h) ? h : f;
}

// Distance of a separation (-180..180) from an aspect's angle, signed so
// that it changes sign where the aspect is exact.
double aspect_offset(double separation, double angle) {
    const double a = angle <= 180.0 ? angle : 360.0 - angle;
    if (a < 1e-9) return separation;
    if (a > 180.0 - 1e-9) return within_half_turn(separation - 180.0);
    return std::fabs(separation) - a;
}

// Rate of change of aspect_offset(separation, angle) when the separation
// changes at `rate`.
double aspect_offset_slope(double separation, double angle, double rate) {
    const double a = angle <= 180.0 ? angle : 360.0 - angle;
    if (a < 1e-9 || a > 180.0 - 1e-9) return rate;
    return separation < 0.0 ? -rate : rate;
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
    const double p = s.p1().longitude[k], c = s.p2().longitude[k];
    const double pv = s.p1().velocity[k], cv = s.p2().velocity[k];
    const int old_sign = sign_index(p) + 1;
    const double minutes = s.q().minutes;
    if (sign_index(p) != sign_index(c) && s.q().sign_changes) {
        // The boundary crossed is the one between the two positions: the
        // start of the new sign going forwards, of the old one going back
        // (the speed at the step's start says nothing when the body turns
        // in the step).
        const double step_motion = within_half_turn(c - p);
        const double boundary = 30.0 * (step_motion >= 0.0 ? sign_index(c) : sign_index(p));
        const double moved = arc_distance(p, c);
        double f = moved > 0.0 ? arc_distance(p, boundary) / moved : 0.0;
        if ((pv < 0.0) != (cv < 0.0) && moved > 0.0) {
            const double per_step =
                36525.0 * (s.after->state.centuries - s.before->state.centuries) * (180.0 / PI);
            f = turning_fraction(step_motion, pv * per_step, cv * per_step,
                                 within_half_turn(boundary - p));
        }
        const double scale = per_step(s);
        const RefineValue start{within_half_turn(p - boundary), pv * scale},
            end{within_half_turn(c - boundary), cv * scale};
        const bool turning = (pv < 0.0) != (cv < 0.0);
        f = exact_fraction(s, turning ? within_step(f) : estimate_or(within_step(f), start, end),
                           k, -1, start.value, end.value, [&](const Cast& x) {
                               return RefineValue{
                                   within_half_turn(x.positions.longitude[k] - boundary),
                                   x.positions.velocity[k] * scale};
                           });
        add_event(s, (within_step(f) + s.w - 1) * minutes, f, k, -1, sign_index(c) + 1, old_sign,
                  old_sign);
    }
    if ((pv < 0.0) != (cv < 0.0) && s.q().direction_changes) {
        double f = std::fabs(pv) / (std::fabs(pv) + std::fabs(cv));
        const double scale = per_step(s);
        if (std::isfinite(scale)) {
            // Where the speed of the cubic through the two casts'
            // positions and speeds turns: its derivative is a quadratic
            // that changes sign once in the step.
            const double m0 = pv * scale, m1 = cv * scale, d = within_half_turn(c - p);
            auto speed = [&](double t) {
                return m0 * (3.0 * t * t - 4.0 * t + 1.0) + d * (6.0 * t - 6.0 * t * t) +
                       m1 * (3.0 * t * t - 2.0 * t);
            };
            double low = 0.0, high = 1.0;
            for (int i = 0; i < 60; i++) {
                const double mid = 0.5 * (low + high);
                if ((speed(mid) < 0.0) == (m0 < 0.0))
                    low = mid;
                else
                    high = mid;
            }
            f = 0.5 * (low + high);
        }
        f = exact_fraction(s, f, k, -1, pv, cv,
                           [&](const Cast& x) { return x.positions.velocity[k]; });
        add_event(s, (f + s.w - 1) * minutes, f, k, -2, cv < 0.0 ? 1 : 0, old_sign, old_sign);
    }
}

void pair_aspects(const DayStep& s, int a, int b) {
    const DaySearch& q = s.q();
    const double pa = s.p1().longitude[a], ca = s.p2().longitude[a];
    const double pb = s.p1().longitude[b], cb = s.p2().longitude[b];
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
    for (int n = 1; n <= q.aspects.aspect_count; n++) {
        if (narrow) {
            const double angle = q.angle[n] <= 180.0 ? q.angle[n] : 360.0 - q.angle[n];
            if (std::fabs(separation - angle) > change + 1e-9) continue;
        }
        if (!aspect_allowed(q.aspects, a, n, b)) continue;
        double N = a_faster ? pb : pa, O = a_faster ? cb : ca;
        const double angle = q.angle[n];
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
        const double scale = per_step(s);
        auto offset = [&](const ChartPositions& x) {
            const double separation = within_half_turn(x.longitude[b] - x.longitude[a]);
            return RefineValue{aspect_offset(separation, angle),
                               aspect_offset_slope(separation, angle,
                                                   (x.velocity[b] - x.velocity[a]) * scale)};
        };
        const RefineValue start = offset(s.p1()), end = offset(s.p2());
        f = exact_fraction(s, estimate_or(f, start, end), a, b, start.value, end.value,
                           [&](const Cast& x) { return offset(x.positions); });
        add_pair_event(s, f, n, a, b);
    }
}

// Whether x lies between the ends (either order, ends included).
bool between(double x, double end1, double end2) {
    return (end1 <= x && x <= end2) || (end2 <= x && x <= end1);
}

// Declination of object k of a cast for the parallels, its longitude made
// tropical with the zodiac offset of the cast `frame` (the step's end for
// both ends of a step).
double cast_declination(const DaySearch& q, const Cast& c, int k, double obliquity,
                        const Cast& frame) {
    return search_declination(c.positions.longitude[k], c.positions.latitude[k], obliquity,
                              q.options.equator_positions,
                              frame.state.zodiac_offset_total, q.options.zodiac_offset);
}

void pair_parallels(const DayStep& s, int a, int b) {
    const double pa = s.previous_declination[a], ca = s.declination[a];
    const double pb = s.previous_declination[b], cb = s.declination[b];
    const bool a_faster = std::fabs(ca - pa) >= std::fabs(cb - pb);
    const double L = a_faster ? pa : pb, M = a_faster ? ca : cb;
    double N = a_faster ? pb : pa, O = a_faster ? cb : ca;
    const double minutes = s.q().minutes;
    const double low = (s.w - 1) * minutes, high = s.w * minutes;
    for (int kind = 1; kind <= 2; kind++) {
        if (kind == 2) N = -N, O = -O;
        if (M == L || !(between(N, L, M) || between(O, L, M)) || M - L == O - N) continue;
        double f = (N - L) / ((M - L) - (O - N));
        const double time = (f + s.w - 1) * minutes;
        if (time >= low && time <= high) {
            const double sign = kind == 1 ? -1.0 : 1.0;
            auto offset = [&](const Cast& x) {
                const double eps = cast_true_obliquity(x);
                return cast_declination(s.q(), x, b, eps, x) +
                       sign * cast_declination(s.q(), x, a, eps, x);
            };
            f = exact_fraction(s, f, a, b, pb + sign * pa, cb + sign * ca, offset);
            add_pair_event(s, f, kind, a, b);
        }
        return;
    }
}

void examine_step(DayStep& s) {
    const DaySearch& q = s.q();
    // Progressed steps move too little to need more than the straight line
    // (and their speeds are not per step of the clock).
    s.step_days =
        q.progressed ? 0.0 : 36525.0 * (s.after->state.centuries - s.before->state.centuries);
    const bool parallels = q.aspects.aspects_parallel != 0;
    if (parallels) {
        s.obliquity = cast_true_obliquity(*s.after);
        for (int k : q.listed) {
            s.previous_declination[k] = cast_declination(q, *s.before, k, s.obliquity, *s.after);
            s.declination[k] = cast_declination(q, *s.after, k, s.obliquity, *s.after);
        }
    }
    const int count = static_cast<int>(q.listed.size());
    for (int i = 0; i < count; i++) {
        const int a = q.listed[i];
        if (!parallels) sign_change_and_station(s, a);
        for (int k = i + 1; k < count; k++) {
            const int b = q.listed[k];
            if (parallels)
                pair_parallels(s, a, b);
            else
                pair_aspects(s, a, b);
        }
    }
}

// The days of a search, from the first: a day of the month (which runs on
// past the month's end through a year) and its year.
struct SearchDay {
    int day, year;
};

// Searches the days [first, last) of the list in order, handing each day's
// result to `done`; the first day's start is cast, each later day starts
// with the cast that ended the one before it when that is the same moment.
void search_days(const DaySearch& q, const std::vector<SearchDay>& days, size_t first,
                 size_t last, const std::function<void(DayResult&&)>& done) {
    Caster caster(q);
    Cast before, after;
    double last_moment = NAN;
    for (size_t n = first; n < last; n++) {
        DayResult r;
        r.day = days[n].day;
        r.year = days[n].year;
        caster.out = &r;
        DayStep s;
        s.caster = &caster;
        s.day = r.day;
        s.year = r.year;
        ChartInfo chart;
        CastOptions moment_options = q.options;
        const double start = search_chart(q, q.month, r.day, r.year, 0.0, &chart, &moment_options);
        if (!(std::fabs(start - last_moment) < 1e-9))
            after = caster.cast(q.month, r.day, r.year, 0.0, nullptr);
        for (s.w = 1; s.w <= q.steps; s.w++) {
            before = std::move(after);
            if (q.progressed)
                after = caster.cast(q.month, r.day + 1, r.year, 0.0, &last_moment);
            else
                after = caster.cast(q.month, r.day, r.year, 24.0 * s.w / q.steps, &last_moment);
            s.before = &before;
            s.after = &after;
            examine_step(s);
        }
        done(std::move(r));
    }
}

// The word for an event's kind in its JSON record.
const char* event_kind_word(int kind) {
    if (kind == -1) return "sign_change";
    if (kind == -2) return "station";
    if (settings.aspects_parallel) return kind == 1 ? "parallel" : "contraparallel";
    return "aspect";
}

void add_day_members(EventRecord& r, const DayEvent& e, int progressed) {
    r.add("progressed", json_boolean(progressed != 0));
    std::vector<std::string> objects{r.object(e.object1, e.sign1, e.longitude1)};
    if (e.kind >= 1) {
        objects.push_back(r.object(e.object2, e.sign2, e.longitude2));
        r.add("aspect", std::to_string(e.kind));
        r.add("aspect_name", json_quoted(settings.aspects_parallel
                                             ? (e.kind == 1 ? "Parallel" : "Contraparallel")
                                             : aspect_name[e.kind]));
    } else if (e.kind == -1) {
        r.add("new_sign", std::to_string(e.object2));
        r.add("new_sign_name", json_quoted(sign_name[wrap_sign(e.object2)]));
    } else {
        r.add("direction", json_quoted(e.object2 == 1 ? "retrograde" : "direct"));
    }
    r.add("objects", json_inline_list(objects));
}

// Prints the day's events in time order, with the eclipses of the day
// among them (each before the events of the same minute or later).
// Returns the number of eclipse lines.
int print_day(int month, const DayResult& r, int progressed, const std::vector<Eclipse>& eclipses,
              SearchEventLog* log) {
    const int count = static_cast<int>(r.events.size());
    std::array<double, SEARCH_EVENT_LIMIT> times{};
    for (int i = 0; i < count; i++) times[static_cast<size_t>(i)] = r.events[static_cast<size_t>(i)].time;
    std::array<int, SEARCH_EVENT_LIMIT> order{};
    order_by_time(times.data(), count, order.data());
    // The running day counts on from the first of the month.
    const int year = r.year;
    int m = month;
    int d = r.day;
    while (m <= 12 && d > days_in_month(m, year)) d -= days_in_month(m++, year);
    std::vector<std::pair<double, const Eclipse*>> today;
    const long day_number = julian_day_number(m, d, year);
    for (const Eclipse& x : eclipses) {
        long n = 0;
        const double minutes = eclipse_local_minutes(chart_main, x.greatest, &n);
        if (n == day_number) today.emplace_back(minutes, &x);
    }
    size_t next = 0;
    for (int n = 0; n <= count; n++) {
        while (next < today.size() && (n == count || today[next].first <= times[static_cast<size_t>(order[n])]))
            print_eclipse_line(chart_main, *today[next++].second, log);
        if (n == count) break;
        const DayEvent& e = r.events[static_cast<size_t>(order[n])];
        chart_set = chart_at(chart_main, m, d, year, e.time / 60.0);
        EventRecord record(log, event_kind_word(e.kind), chart_main,
                           event_julian_day(chart_main, m, d, year, e.time));
        if (record.on()) add_day_members(record, e, progressed);
        print_weekday(m, d, year);
        print_event_moment(m, d, year, e.time);
        print_aspect_line(e.object1, e.sign1, e.direction1, e.kind, e.object2, e.sign2,
                          e.direction2, progressed ? 'e' : 'd');
        print_event_note(e.object1, e.kind, e.object2);
        record.finish();
    }
    return static_cast<int>(today.size());
}

// Steps of a piece of a long search: a month of one step a day (a day of a
// search in finer steps), so that every core has pieces to take until the
// end.
constexpr int STEPS_PER_PIECE = 31;

// The pieces' results as they are done, taken in order by the printer.
struct PieceResults {
    std::mutex lock;
    std::condition_variable done;
    std::vector<std::vector<DayResult>> results;
    std::vector<char> ready;
    std::exception_ptr failure;
};

// Searches the days in pieces on the threads and prints them here in order
// as each is done, as one thread would print them.
void search_pieces(const DaySearch& q, const std::vector<SearchDay>& days, int threads,
                   const std::function<void(const DayResult&)>& print) {
    const size_t per_piece = static_cast<size_t>(std::max(1, STEPS_PER_PIECE / q.steps));
    const int pieces = static_cast<int>((days.size() + per_piece - 1) / per_piece);
    PieceResults done;
    done.results.resize(static_cast<size_t>(pieces));
    done.ready.assign(static_cast<size_t>(pieces), 0);
    auto piece = [&](int i) {
        const size_t first = static_cast<size_t>(i) * per_piece;
        std::vector<DayResult> r;
        search_days(q, days, first, std::min(days.size(), first + per_piece),
                    [&](DayResult&& day) { r.push_back(std::move(day)); });
        std::lock_guard<std::mutex> hold(done.lock);
        done.results[static_cast<size_t>(i)] = std::move(r);
        done.ready[static_cast<size_t>(i)] = 1;
        done.done.notify_all();
    };
    std::thread runner([&] {
        try {
            run_pieces(pieces, threads, piece);
        } catch (...) {
            std::lock_guard<std::mutex> hold(done.lock);
            done.failure = std::current_exception();
            done.done.notify_all();
        }
        end_thread_ephemeris();
    });
    for (int i = 0; i < pieces; i++) {
        std::vector<DayResult> results;
        {
            std::unique_lock<std::mutex> hold(done.lock);
            done.done.wait(hold, [&] { return done.ready[static_cast<size_t>(i)] || done.failure; });
            if (!done.ready[static_cast<size_t>(i)]) break;
            results = std::move(done.results[static_cast<size_t>(i)]);
        }
        for (const DayResult& r : results) print(r);
    }
    runner.join();
    if (done.failure) std::rethrow_exception(done.failure);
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

    // The search's inputs, from the records once.
    DaySearch q;
    q.natal = chart_main;
    q.progressed = P;
    q.steps = steps;
    q.minutes = step_minutes;
    q.month = month;
    q.options = cast_options_from_records();
    q.options.progressed = P;
    q.aspects = aspect_options_from_records();
    q.angle = aspect_angle;
    q.sign_changes = !settings.restrict_sign_changes;
    q.exact = run_state.exact_events != 0;
    q.direction_changes = !settings.restrict_direction_changes;
    for (int k = 0; k <= OBJECT_LAST; k++)
        if (object_listed(k) && (P || k < OBJ_FORTUNE || k > OBJ_CUSP_LAST)) q.listed.push_back(k);
    // Every object the step casts compute is listed, or the centre they are
    // computed around; the houses only where a listed object is read from
    // them (the progressed search lists the points computed from them).
    q.options.houses = P || q.options.flip_houses;
    q.inside_files = years_in_planet_files(chart_main.year, chart_main.year);
    for (int y = first_year - 1; q.inside_files && y <= first_year + years; y++)
        q.inside_files = years_in_planet_files(y, y);

    // With _Ee the month and year listings show the eclipses of their span.
    std::vector<Eclipse> eclipses;
    if (settings.search_long_span && !P && settings.show_eclipses) {
        const int last_month = year_mode ? 12 : month;
        const int last_year = static_cast<int>(first_year + years - 1);
        eclipses = chart_eclipses(chart_main, julian_day_number(month, 1, first_year),
                                  julian_day_number(last_month, days_in_month(last_month, last_year),
                                                    last_year));
    }

    std::vector<SearchDay> days;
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
        for (int day = first_day; day <= last_day; day = add_days_gap(month, day, year, 1))
            days.push_back({day, year});
    }

    begin_warnings_once();
    const ChartInfo transit = chart_transit;
    SearchProgress progress;
    progress_begin(progress);
    long total = 0, dropped = 0;
    size_t shown = 0;
    auto print = [&](const DayResult& r) {
        chart_transit.month = month;
        chart_transit.day = r.day;
        Cast messages;
        messages.messages = r.messages;
        show_cast_messages(messages);
        total += print_day(month, r, P, eclipses, log);
        total += static_cast<long>(r.events.size());
        dropped += r.dropped;
        shown++;
        progress_update(progress, static_cast<double>(shown) / static_cast<double>(days.size()));
    };
    // Every thread's casts are the same, inside the library's files and
    // beyond them, so the span goes to threads in pieces.
    const int threads = search_thread_count(settings.search_threads);
    if (threads == 1) {
        search_days(q, days, 0, days.size(), [&](DayResult&& r) { print(r); });
    } else {
        search_pieces(q, days, threads, print);
    }
    chart_transit = transit;
    progress_end(progress);
    if (total == 0) print_text("No transit events found.\n");
    report_dropped_events(dropped, "a day", "/R");
    end_warnings_once();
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
