#include "search/horizon_events.h"

#include <array>
#include <cmath>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/cast.h"
#include "astro/ephemeris.h"
#include "astro/houses.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "astro/positions.h"
#include "search/event_json.h"
#include "search/refine.h"
#include "astro/records_adapter.h"
#include "search/search_common.h"

namespace {

struct HorizonEvents {
    int count = 0;
    std::array<int, SEARCH_EVENT_LIMIT> object{};
    std::array<int, SEARCH_EVENT_LIMIT> kind{};
    std::array<double, SEARCH_EVENT_LIMIT> time{};  // minutes after 0:00
    std::array<int, SEARCH_EVENT_LIMIT> sign{};
    std::array<int, SEARCH_EVENT_LIMIT> direction{};
    std::array<double, SEARCH_EVENT_LIMIT> value{};  // azimuth or altitude, degrees
    std::array<int, SEARCH_EVENT_LIMIT> twilight{};  // kinds 5 and 6: 1 civil, 2 nautical, 3 astronomical
    std::array<double, SEARCH_EVENT_LIMIT> longitude{};  // tropical, at the event
};

// Kinds of the Sun's twilights, after the four of the horizon and meridian.
constexpr int KIND_DAWN = 5, KIND_DUSK = 6;
const char* const TWILIGHT_WORD[4] = {"", "civil", "nautical", "astronomical"};

// The altitude of the centre of object j (degrees) at which it rises and
// sets: the horizon itself, or with the almanac's definition the upper limb
// on the horizon under the standard refraction of 34': the Sun's centre at
// -50', the Moon's (seen from the place, not the Earth's centre) at -34'
// less its semidiameter plus its parallax, every other body at -34'.
double rise_altitude(int j, const ChartPositions& p, bool almanac) {
    if (!almanac) return 0.0;
    constexpr double REFRACTION = 34.0 / 60.0;
    if (j == OBJ_SUN) return -REFRACTION - 16.0 / 60.0;
    if (j == OBJ_MOON) {
        const double au = std::sqrt(p.space_x[j] * p.space_x[j] + p.space_y[j] * p.space_y[j] +
                                    p.space_z[j] * p.space_z[j]);
        const double ratio = au > 0.0 ? 6378.14 / (au * 149597870.7) : 0.0;
        const double parallax =
            ratio > 0.0 && ratio < 1.0 ? to_degrees(std::asin(ratio)) : 57.0 / 60.0;
        return 0.7275 * parallax - REFRACTION;
    }
    return -REFRACTION;
}

HorizonEvents horizon_events;

void set_chart_set(double minutes) {
    chart_set = chart_main;
    chart_set.time = decimal_to_packed(minutes / 60.0);
}

const char* const KIND_WORD[5] = {"", "rises  ", "zeniths", "sets   ", "nadirs "};

// " (1.00n 0.27e)": the direction of an azimuth with its larger part as 1.
void print_direction_vector(double azimuth) {
    const double s = std::sin(to_radians(azimuth)), c = std::cos(to_radians(azimuth));
    const double larger = std::fmax(std::fabs(s), std::fabs(c));
    print_text(string_printf(" (%.2f%c %.2f%c)", std::fabs(s) / larger, s >= 0.0 ? 'n' : 's',
                             std::fabs(c) / larger, c > 0.0 ? 'e' : 'w'));
}

const char* const KIND_KEY[7] = {"", "rise", "upper_culmination", "set", "lower_culmination",
                                 "dawn", "dusk"};

void print_event(int i, SearchEventLog* log) {
    const HorizonEvents& e = horizon_events;
    set_chart_set(e.time[i]);
    EventRecord record(log, KIND_KEY[e.kind[i]], chart_main,
                       event_julian_day(chart_main, chart_main.month, chart_main.day,
                                        chart_main.year, e.time[i]));
    if (record.on()) {
        record.add("objects", json_inline_list({record.object(e.object[i], e.sign[i], e.longitude[i])}));
        const bool azimuth = e.kind[i] != 2 && e.kind[i] != 4;
        record.add(azimuth ? "azimuth" : "altitude", json_number(e.value[i]));
        if (e.kind[i] >= KIND_DAWN) record.add("twilight", json_quoted(TWILIGHT_WORD[e.twilight[i]]));
        record.add("almanac", json_boolean(settings.horizon_almanac != 0));
    }
    print_weekday(chart_main.month, chart_main.day, chart_main.year);
    print_event_moment(chart_main.month, chart_main.day, chart_main.year, e.time[i]);
    const int k = e.object[i];
    set_text_colour(object_display_colour[k]);
    print_text(string_printf("%7.7s ", object_name[k].c_str()));
    const int sign = e.sign[i];
    set_text_colour(element_colours[(sign - 1) % 4]);
    const char* name = sign_name[wrap_sign(sign)];
    const int d = e.direction[i];
    print_text(string_printf("%c%c%c%c%c ", d > 0 ? '(' : (d < 0 ? '[' : '<'), name[0], name[1],
                             name[2], d > 0 ? ')' : (d < 0 ? ']' : '>')));
    if (e.kind[i] >= KIND_DAWN) {
        set_text_colour(e.kind[i] == KIND_DAWN ? 14 : 12);
        print_text(string_printf("%s %s", TWILIGHT_WORD[e.twilight[i]],
                                 e.kind[i] == KIND_DAWN ? "dawn" : "dusk"));
        set_text_colour(-1);
        print_text(" at ");
        const double a = e.value[i];
        const int whole = static_cast<int>(a);
        print_text(string_printf("%3d", whole));
        print_char(settings.special_chars ? static_cast<char>(CHAR_DEGREE) : ':');
        print_text(string_printf("%02d'", static_cast<int>(60.0 * (a - whole))));
        print_direction_vector(a);
        print_char('\n');
        record.finish();
        return;
    }
    set_text_colour(element_colours[e.kind[i] - 1]);
    print_text(KIND_WORD[e.kind[i]]);
    set_text_colour(-1);
    print_text(" at ");
    if (e.kind[i] == 1 || e.kind[i] == 3) {
        const double a = e.value[i];
        const int whole = static_cast<int>(a);
        print_text(string_printf("%3d", whole));
        print_char(settings.special_chars ? static_cast<char>(CHAR_DEGREE) : ':');
        print_text(string_printf("%02d'", static_cast<int>(60.0 * (a - whole))));
        print_direction_vector(a);
    } else {
        print_text(format_signed_angle(e.value[i]));
    }
    print_char('\n');
    record.finish();
}

// The inputs of the search, fixed at its entry, and its last cast's polar
// state.
struct HorizonSearch {
    ChartInfo natal;
    CastOptions options;
    double phi = 0.0;  // the place's latitude (radians)
    int steps = 4;
    bool almanac = false;
    bool exact = true;  // events refined to the second within their step
    bool inside_files = false;  // the day inside the ephemeris files' years
    int polar_state = 0;  // of the last cast
};

// A cast of the moment (hours of the local day) with the options; its
// messages are shown as it is made.
Cast horizon_cast(HorizonSearch& q, const CastOptions& o, double hours) {
    ChartInfo chart = q.natal;
    chart.time = decimal_to_packed(hours);
    Cast c = cast_of(chart, o);
    q.options.ephemeris_error = c.ephemeris_error;
    q.options.ephemeris_damage = c.ephemeris_damage;
    q.polar_state = c.state.polar_state;
    show_cast_messages(c);
    return c;
}

// Azimuth and altitude (degrees) of object j at the minute of the local
// day, cast with that object alone; the rise altitude of its cast.
void horizon_at(HorizonSearch& q, double minutes, int j, double* azimuth, double* altitude,
                double* rise) {
    CastOptions o = options_for_objects(q.options, j, -1, q.inside_files);
    o.houses = 1;  // the Midheaven gives the sky's turn
    const Cast c = horizon_cast(q, o, minutes / 60.0);
    horizon_coords(c.positions.longitude[j], c.positions.latitude[j], q.phi,
                   midheaven_right_ascension(c.positions), azimuth, altitude);
    *rise = rise_altitude(j, c.positions, q.almanac);
}

// The exact fraction of step k at which object j crosses the meridian at
// azimuth `meridian`, or (meridian < 0) the altitude `level` (NAN: its
// rise_altitude).
double exact_fraction(HorizonSearch& q, int k, int j, double meridian, double v0, double v1,
                      double f, double level = NAN) {
    auto value = [&](double x) {
        double a, h, rise;
        horizon_at(q, (k - 1 + x) / q.steps * 1440.0, j, &a, &h, &rise);
        if (meridian >= 0.0) return arc_difference(a, meridian);
        return h - (std::isnan(level) ? rise : level);
    };
    return refine_fraction(q.exact, value, v0, v1, f, step_tolerance(1440.0 / q.steps));
}

// The Sun's centre crossing 6, 12 or 18 degrees below the horizon in step
// k, between altitudes h1 and h2 (azimuths a1 and a2).
void add_twilights(HorizonSearch& q, const ChartPositions& p1, const ChartPositions& p2, int k,
                   double h1, double h2, double a1, double a2) {
    HorizonEvents& ev = horizon_events;
    for (int n = 1; n <= 3; n++) {
        const double level = -6.0 * n;
        if ((h1 > level) == (h2 > level) || ev.count >= SEARCH_EVENT_LIMIT) continue;
        double f = std::fabs(h1 - level) / (std::fabs(h1 - level) + std::fabs(h2 - level));
        f = exact_fraction(q, k, OBJ_SUN, -1.0, h1 - level, h2 - level, f, level);
        const int i = ev.count++;
        ev.object[i] = OBJ_SUN;
        ev.kind[i] = h2 > h1 ? KIND_DAWN : KIND_DUSK;
        ev.twilight[i] = n;
        ev.time[i] = (k - 1 + f) / q.steps * 1440.0;
        const double p = p1.longitude[OBJ_SUN];
        ev.longitude[i] = normalize_degrees(p + f * arc_difference(p, p2.longitude[OBJ_SUN]));
        ev.sign[i] = sign_index(ev.longitude[i]) + 1;
        ev.direction[i] = step_direction(p1, p2, OBJ_SUN);
        ev.value[i] = normalize_degrees(a1 + f * arc_difference(a1, a2));
    }
}

}  // namespace

void search_horizon_events(SearchEventLog* log) {
    if (chart_is_empty(chart_main)) {
        show_error("The horizon events need a chart with a date, a time and a place.");
        return;
    }
    begin_warnings_once();
    HorizonSearch q;
    q.natal = chart_main;
    q.options = cast_options_from_records();
    // Risings and settings happen on the sky, which no zodiac offset moves.
    q.options.sidereal = q.options.equator_positions = q.options.circumpolar_flip = 0;
    q.options.zodiac_offset = 0.0;
    // No house is used (the Midheaven is): no house system's warning about
    // the latitude.
    q.options.house_system = HOUSES_EQUAL;
    q.options.object_houses = 0;  // no object's house is read
    q.phi = to_radians(packed_to_decimal(chart_main.latitude));
    q.steps = 4 * std::max(1, settings.day_divisions);
    q.almanac = settings.horizon_almanac != 0;
    q.exact = run_state.exact_events != 0;
    q.inside_files = years_in_planet_files(chart_main.year - 1, chart_main.year + 1);
    const int flip = settings.circumpolar_flip;
    const std::array<int, 5> restricted_kind = settings.horizon_event_restrict;
    const int steps = q.steps;
    HorizonEvents& ev = horizon_events;
    ev.count = 0;
    long dropped = 0;

    Cast after = horizon_cast(q, q.options, 0.0);
    q.options.restrict = after.restrict;
    double ra = midheaven_right_ascension(after.positions);
    for (int k = 1; k <= steps; k++) {
        const Cast before = std::move(after);
        after = horizon_cast(q, q.options, 24.0 * k / steps);
        q.options.restrict = after.restrict;
        const double previous_ra = ra;
        ra = midheaven_right_ascension(after.positions);
        const ChartPositions& p1 = before.positions;
        const ChartPositions& p2 = after.positions;
        for (int j = 1; j <= OBJECT_LAST; j++) {
            if (after.restrict[j] || (j >= OBJ_FORTUNE && j <= OBJ_CUSP_LAST)) continue;
            const double p = p1.longitude[j], c = p2.longitude[j];
            double a1, h1, a2, h2;
            horizon_coords(p, p1.latitude[j], q.phi, previous_ra, &a1, &h1);
            horizon_coords(c, p2.latitude[j], q.phi, ra, &a2, &h2);
            if (j == OBJ_SUN && q.almanac) add_twilights(q, p1, p2, k, h1, h2, a1, a2);
            int kind = 0;
            double f = 0.0, value = 0.0;
            const double r1 = h1 - rise_altitude(j, p1, q.almanac);
            const double r2 = h2 - rise_altitude(j, p2, q.almanac);
            if ((r1 > 0.0) != (r2 > 0.0)) {
                f = std::fabs(r1) / (std::fabs(r1) + std::fabs(r2));
                f = exact_fraction(q, k, j, -1.0, r1, r2, f);
                value = normalize_degrees(a1 + f * arc_difference(a1, a2));
                kind = arc_distance(value, 180.0) < 90.0 ? 3 : 1;
            } else if (signum(arc_difference(a1, 90.0)) != signum(arc_difference(a2, 90.0))) {
                kind = arc_distance(a1, 90.0) < 90.0 ? 4 : 2;
                const double X = kind == 4 ? 90.0 : 270.0;
                const double moved = arc_distance(a1, a2);
                f = moved > 0.0 ? std::fabs(a1 - X) / moved : 0.0;
                f = exact_fraction(q, k, j, X, arc_difference(a1, X), arc_difference(a2, X), f);
                value = h1 + f * (h2 - h1);
                if (flip && q.polar_state != 0) kind = arc_distance(a1, 90.0) > 90.0 ? 4 : 2;
            }
            if (!kind || restricted_kind[kind]) continue;
            if (ev.count >= SEARCH_EVENT_LIMIT) {
                dropped++;
                continue;
            }
            const int i = ev.count++;
            ev.object[i] = j;
            ev.kind[i] = kind;
            ev.time[i] = (k - 1 + f) / steps * 1440.0;
            ev.longitude[i] = normalize_degrees(p + f * arc_difference(p, c));
            ev.sign[i] = sign_index(ev.longitude[i]) + 1;
            ev.direction[i] = step_direction(p1, p2, j);
            ev.value[i] = value;
        }
    }

    std::array<int, SEARCH_EVENT_LIMIT> order{};
    order_by_time(ev.time.data(), ev.count, order.data());
    for (int n = 0; n < ev.count; n++) print_event(order[n], log);
    if (ev.count == 0) print_text("No horizon events found.\n");
    report_dropped_events(dropped, "a day", "/R");
    end_warnings_once();
}
