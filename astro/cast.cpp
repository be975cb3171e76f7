#include "astro/cast.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/ephemeris.h"
#include "astro/formulas.h"
#include "astro/houses.h"
#include "astro/positions.h"
#include "astro/stars.h"
#include "core/records.h"
#include "core/scoped_setting.h"
#include "core/vocabulary.h"

namespace {

// Longitude speeds set when no better value is known (radians per day).
constexpr double NODE_MEAN_VELOCITY = -0.0009250245035569946;  // about 0.053 degrees backwards
constexpr double MOON_MEAN_VELOCITY = 0.2181661564992912;      // 12.5 degrees
constexpr double POINT_VELOCITY = TWO_PI;                      // one turn a day

// The numeric fields of chart_current that a cast changes for its own use;
// the name and place are left alone, so saving them costs no allocation.
struct ChartMoment {
    int month, day, year;
    double time, daylight, zone, longitude, latitude;
};

ChartMoment save_moment(const ChartInfo& c) {
    return {c.month, c.day, c.year, c.time, c.daylight, c.zone, c.longitude, c.latitude};
}

void restore_moment(const ChartMoment& m, ChartInfo* c) {
    c->month = m.month;
    c->day = m.day;
    c->year = m.year;
    c->time = m.time;
    c->daylight = m.daylight;
    c->zone = m.zone;
    c->longitude = m.longitude;
    c->latitude = m.latitude;
}

// Part of Fortune from the Sun, Moon and Ascendant as they stand.
void compute_fortune(double ascendant) {
    ChartPositions& p = chart_positions;
    double d = p.longitude[OBJ_MOON] - p.longitude[OBJ_SUN];
    if (settings.night_parts < 0 ||
        (settings.night_parts == 0 && house_of(p.longitude[OBJ_SUN]) < 7))
        d = -d;
    p.longitude[OBJ_FORTUNE] = normalize_degrees(ascendant + d);
}

void set_computed_points(double vertex) {
    ChartPositions& p = chart_positions;
    compute_fortune(cast_state.ascendant);
    p.longitude[OBJ_VERTEX] = vertex;
    p.longitude[OBJ_EAST_POINT] = compute_east_point();
    for (int i = 1; i <= 12; i++) p.longitude[OBJ_EAST_POINT + i] = p.cusp[i];
    if (!settings.cusps_as_houses) {
        p.longitude[OBJ_ASCENDANT] = cast_state.ascendant;
        p.longitude[OBJ_MIDHEAVEN] = cast_state.midheaven;
        p.longitude[OBJ_DESCENDANT] = normalize_degrees(cast_state.ascendant + 180.0);
        p.longitude[OBJ_NADIR] = normalize_degrees(cast_state.midheaven + 180.0);
    }
    for (int k = OBJ_FORTUNE; k <= OBJ_CUSP_LAST; k++) p.velocity[k] = POINT_VELOCITY;
}

void to_right_ascension(double* longitude, double* latitude) {
    double ra, dec;
    equatorial_of_stored(*longitude, *latitude, &ra, &dec);
    *longitude = to_degrees(ra);
    *latitude = to_degrees(dec);
}

// Every object is converted, the restricted ones too: the horizon charts
// read the Midheaven object as a right ascension whether it is shown or not.
void convert_to_right_ascension() {
    ChartPositions& p = chart_positions;
    for (int k = 0; k < OBJECT_COUNT; k++) to_right_ascension(&p.longitude[k], &p.latitude[k]);
    for (int i = 1; i <= 12; i++) {
        double latitude = 0.0;
        to_right_ascension(&p.cusp[i], &latitude);
    }
    compute_fortune(p.longitude[OBJ_ASCENDANT]);
}

// Position of a longitude within the houses, as if every house were a sign.
double house_position(double longitude, int house) {
    const ChartPositions& p = chart_positions;
    double start = p.cusp[house];
    double width = arc_distance(start, p.cusp[normalize_twelve(house + 1)]);
    double part = width > 0.0 ? arc_distance(start, longitude) / width : 0.0;
    return (house - 1) * 30.0 + 30.0 * part;
}

void flip_houses_and_signs() {
    ChartPositions& p = chart_positions;
    for (int k = 0; k < OBJECT_COUNT; k++) {
        int h = p.house[k];
        if (h < 1 || h > 12) h = house_of(p.longitude[k]);
        p.house[k] = sign_of_longitude(p.longitude[k]);
        p.longitude[k] = house_position(p.longitude[k], h);
    }
    std::array<double, 13> flipped{};
    for (int i = 1; i <= 12; i++) {
        double s = 30.0 * (i - 1);
        flipped[i] = house_position(s, house_of(s));
    }
    for (int i = 1; i <= 12; i++) p.cusp[i] = flipped[i];
}

double decan_position(double longitude) {
    const double x = normalize_degrees(longitude);
    int s = sign_of_longitude(x);
    double d = x - 30.0 * (s - 1);
    int k = static_cast<int>(std::floor(d / 10.0));
    return (normalize_twelve(s + 4 * k) - 1) * 30.0 + 3.0 * (d - 10.0 * k);
}

double navamsa_position(double longitude) {
    int s = sign_of_longitude(longitude);
    double d = longitude - 30.0 * (s - 1);
    // Aries for fire signs, Capricorn for earth, Libra for air, Cancer for water.
    int first = (((s - 1) ^ (2 * (s - 1) + 4)) & 3) * 3;
    int n = static_cast<int>(0.3 * d);
    return (normalize_twelve(first + n + 1) - 1) * 30.0 + d;
}

}  // namespace

double cast_chart() {
    ChartPositions& p = chart_positions;
    const bool timed = !chart_is_empty(chart_current);

    if (timed) apply_local_mean_time();

    if (settings.progressed && settings.relationship == 0 && !settings.show_day_search &&
        !settings.show_transit_search && !settings.show_transit_influence &&
        !chart_is_empty(chart_main))
        run_state.progression_day =
            moment_day_number(chart_main.month, chart_main.day, chart_main.year, chart_main.time,
                              chart_main.daylight, chart_main.zone);

    const ChartMoment saved = save_moment(chart_current);
    double sidereal = 0.0;

    if (!timed) {
        // A chart of stored positions: no time or place to compute from.
        cast_state.midheaven = p.longitude[OBJ_MIDHEAVEN];
        cast_state.ascendant = p.longitude[OBJ_ASCENDANT];
    } else {
        p.longitude.fill(0.0);
        p.latitude.fill(0.0);
        p.velocity.fill(1.0);
        p.latitude_velocity.fill(0.0);
        p.space_x.fill(0.0);
        p.space_y.fill(0.0);
        p.space_z.fill(0.0);

        sidereal = cast_time_step();
        local_sidereal_time();
        const double vertex = compute_vertex();
        if (settings.geodetic) cast_state.ramc = geodetic_ramc();

        cast_state.midheaven = compute_midheaven();
        cast_state.ascendant = compute_ascendant();
        cast_state.polar_state = detect_polar_state();
        compute_houses(settings.house_system);

        // The library's answers replace the formula positions object by
        // object; when it answers for everything, the formulas are left out.
        const bool complete = settings.use_ephemeris && ephemeris_request(cast_state.centuries);
        if (!complete) run_formula_pass();
        if (settings.use_ephemeris) ephemeris_apply();
        if (!settings.use_ephemeris || settings.center_object != 0) {
            p.longitude[OBJ_LILITH] = normalize_degrees(p.longitude[OBJ_NODE] + 180.0);
            p.velocity[OBJ_NODE] = p.velocity[OBJ_LILITH] = NODE_MEAN_VELOCITY;
            p.velocity[OBJ_MOON] = MOON_MEAN_VELOCITY;
        } else {
            // Beyond the library's range the formula positions stand; the
            // lunar theory gives no speeds, so they get the mean ones, and
            // Lilith is taken as the south node, as without the library.
            if (!ephemeris_gave(OBJ_MOON)) p.velocity[OBJ_MOON] = MOON_MEAN_VELOCITY;
            if (!restrict[OBJ_NODE] && !ephemeris_gave(OBJ_NODE))
                p.velocity[OBJ_NODE] = NODE_MEAN_VELOCITY;
            if (!restrict[OBJ_LILITH] && !ephemeris_gave(OBJ_LILITH)) {
                p.longitude[OBJ_LILITH] = normalize_degrees(p.longitude[OBJ_NODE] + 180.0);
                p.velocity[OBJ_LILITH] = NODE_MEAN_VELOCITY;
            }
        }
        set_computed_points(vertex);
    }

    if (settings.stars_mode != 0) compute_fixed_stars(settings.sidereal ? 0.0 : -sidereal);
    if (timed) report_position_sources(cast_state.centuries);

    if (settings.equator_positions) convert_to_right_ascension();

    if (settings.stars_mode != 0 && (settings.star_restrict_alternate || settings.star_mode))
        restrict_fixed_stars();

    if (settings.progressed && settings.solar_arc) {
        const double arc = solar_arc_degrees();
        for (int k = 0; k < OBJECT_COUNT; k++)
            p.longitude[k] = normalize_degrees(p.longitude[k] + arc);
        for (int i = 1; i <= 12; i++) p.cusp[i] = normalize_degrees(p.cusp[i] + arc);
    }

    if (settings.harmonic > 1) {
        for (int k = 0; k < OBJECT_COUNT; k++)
            p.longitude[k] = normalize_degrees(p.longitude[k] * settings.harmonic);
    }

    const int on_angle = settings.object_on_angle;
    if (on_angle != 0 && std::abs(on_angle) <= OBJECT_LAST) {
        const double d = on_angle > 0 ? p.longitude[on_angle] - cast_state.ascendant
                                      : p.longitude[-on_angle] - cast_state.midheaven;
        for (int i = 1; i <= 12; i++) p.cusp[i] = normalize_degrees(p.cusp[i] + d);
    }

    for (int k = 0; k < OBJECT_COUNT; k++) {
        if (forced_position[k] == 0.0) continue;
        p.longitude[k] = normalize_degrees(forced_position[k] - 360.0);
        p.latitude[k] = 0.0;
        p.velocity[k] = 0.0;
    }

    place_all_in_houses();

    if (settings.flip_houses) flip_houses_and_signs();

    if (settings.decan) {
        for (int k = 0; k < OBJECT_COUNT; k++) p.longitude[k] = decan_position(p.longitude[k]);
        place_all_in_houses();
    }
    if (settings.navamsa) {
        for (int k = 0; k < OBJECT_COUNT; k++) p.longitude[k] = navamsa_position(p.longitude[k]);
        place_all_in_houses();
    }

    restore_moment(saved, &chart_current);
    return cast_state.centuries;
}

namespace {

constexpr int CROSSING_LIMIT = 150;
constexpr double WINDOW_MINUTES = 2160.0;  // 36 hours around the moment
constexpr double MOMENT_MINUTE = 1080.0;

struct Crossing {
    int object;
    int kind;  // 1 rising, 2 setting
    double minute;
};

// chart_main moved by hours (decimal), brought back into the day once.
void set_current_moved(double hours) {
    chart_current = chart_main;
    double t = packed_to_decimal(chart_main.time) + hours;
    if (t < 0.0) {
        t += 24.0;
        chart_current.day--;
    } else if (t >= 24.0) {
        t -= 24.0;
        chart_current.day++;
    }
    chart_current.time = decimal_to_packed(t);
}

bool sector_candidate(int object) {
    return !restrict[object] && !is_computed_point(object);
}

}  // namespace

void compute_sector_positions() {
    if (settings.sectors_placidus) {
        // House positions taken on the ecliptic, as without _sr.
        ScopedSetting<int> ecliptic(settings.equator_positions, 0);
        ScopedSetting<int> placidus(settings.house_system, HOUSES_PLACIDUS);
        ScopedSetting<int> flipped(settings.flip_houses, !settings.flip_houses);
        cast_chart();
        return;
    }

    // The crossings are found on the sky, which no zodiac moves.
    ScopedSetting<int> tropical(settings.sidereal, 0);
    ScopedSetting<double> no_offset(settings.zodiac_offset, 0.0);
    ScopedSetting<int> ecliptic(settings.equator_positions, 0);
    ScopedSetting<int> unflipped(settings.circumpolar_flip, 0);

    const double phi = to_radians(packed_to_decimal(chart_main.latitude));
    const int steps = 4 * (settings.day_divisions > 0 ? settings.day_divisions : 1);
    const int centre = settings.center_object;

    std::array<double, OBJECT_COUNT> previous_longitude, previous_latitude;
    std::array<Crossing, CROSSING_LIMIT> crossings;
    int count = 0;

    set_current_moved(-18.0);
    cast_chart();
    double previous_ra = midheaven_right_ascension();
    previous_longitude = chart_positions.longitude;
    previous_latitude = chart_positions.latitude;

    for (int k = 1; k <= steps; k++) {
        set_current_moved(36.0 * k / steps - 18.0);
        cast_chart();
        const double ra = midheaven_right_ascension();
        for (int j = 0; j < OBJECT_COUNT; j++) {
            if (!sector_candidate(j) || j == centre) continue;
            double a1, h1, a2, h2;
            horizon_coords(previous_longitude[j], previous_latitude[j], phi, previous_ra, &a1, &h1);
            horizon_coords(chart_positions.longitude[j], chart_positions.latitude[j], phi, ra, &a2,
                           &h2);
            if ((h1 > 0.0) == (h2 > 0.0)) continue;
            double f = std::fabs(h1) / (std::fabs(h1) + std::fabs(h2));
            double azimuth = normalize_degrees(a1 + f * arc_difference(a1, a2));
            if (count < CROSSING_LIMIT)
                crossings[count++] = {j, arc_distance(azimuth, 180.0) < 90.0 ? 2 : 1,
                                      (k - 1 + f) / steps * WINDOW_MINUTES};
        }
        previous_ra = ra;
        previous_longitude = chart_positions.longitude;
        previous_latitude = chart_positions.latitude;
    }

    for (int i = 1; i < count; i++) {
        Crossing c = crossings[i];
        int j = i - 1;
        while (j >= 0 && crossings[j].minute > c.minute) {
            crossings[j + 1] = crossings[j];
            j--;
        }
        crossings[j + 1] = c;
    }

    for (int g = 1; g < OBJECT_COUNT; g++) {
        if (!sector_candidate(g)) continue;
        chart_positions.longitude[g] = 0.0;
        const Crossing* last = nullptr;
        bool found = false;
        for (int i = 0; i < count && !found; i++) {
            if (crossings[i].object != g) continue;
            const Crossing* c = &crossings[i];
            if (last && last->kind != c->kind && last->minute <= MOMENT_MINUTE &&
                MOMENT_MINUTE <= c->minute && c->minute > last->minute) {
                double part = (MOMENT_MINUTE - last->minute) / (c->minute - last->minute) * 180.0;
                if (last->kind == 2) part += 180.0;
                chart_positions.longitude[g] = normalize_degrees(360.0 - part);
                found = true;
            }
            last = c;
        }
        if (!found) restrict[g] = 1;
    }

    chart2_positions = chart_positions;
    chart_current = chart_main;
}

double cast_chart_without_stars() {
    ScopedSetting<int> no_stars(settings.stars_mode, 0);
    return cast_chart();
}
