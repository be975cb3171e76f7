/*
 * Casts a chart in stages that each rework the positions the stage before has left. For a chart
 * with a moment, the sky is computed first: angles, houses, library or formula positions, then the
 * points derived from them. Stars, right ascension, solar arc, harmonic, a turn of the cusps and
 * forced positions follow in that order, and houses are assigned once the longitudes have settled.
 * An empty chart skips the sky and starts from the previous cast's positions. The sector routine
 * at the end runs a series of such casts and looks for horizon crossings between them.
 */
#include "astro/cast.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/ephemeris.h"
#include "astro/formulas.h"
#include "astro/houses.h"
#include "astro/positions.h"
#include "astro/stars.h"
#include "core/vocabulary.h"

namespace {

// Longitude speeds set when no better value is known (radians per day).
constexpr double NODE_MEAN_VELOCITY = -0.0009250245035569946;  // about 0.053 degrees backwards
constexpr double MOON_MEAN_VELOCITY = 0.2181661564992912;      // 12.5 degrees
constexpr double POINT_VELOCITY = TWO_PI;                      // one turn a day

// The working state of one cast: its options, the cast being built, the
// library's answers and the moment's UT and place.
struct Work {
    const CastOptions& o;
    Cast& c;
    EphemerisAnswers answers;
};

// Depends on the polar state that the house computation leaves behind, so ask only after the cusps
// are final.
bool houses_backwards(const CastOptions& o, const Cast& c) {
    return c.state.polar_state == 2 && o.circumpolar_flip;
}

int house_in(const CastOptions& o, const Cast& c, double longitude) {
    return house_of(c.positions.cusp, longitude, houses_backwards(o, c));
}

// Run again after each step that changes longitudes late in a cast, since the houses stored
// earlier no longer match. A flipped chart needs the placement even when object_houses is off.
void place_in_houses(const CastOptions& o, Cast& c) {
    if (!o.houses || (!o.object_houses && !o.flip_houses)) return;
    place_all_in_houses(c.positions, houses_backwards(o, c));
}

// Part of Fortune from the Sun, Moon and Ascendant as they stand.
void compute_fortune(const CastOptions& o, Cast& c, double ascendant) {
    ChartPositions& p = c.positions;
    double d = p.longitude[OBJ_MOON] - p.longitude[OBJ_SUN];
    // A negative night_parts forces the night formula and a positive one the day formula; zero
    // chooses by the Sun, houses 1 to 6 meaning night. With Ascendant 100, Sun 40 and Moon 70, day
    // gives 130 and night gives 70. The zero case reads the cusps, so they must be set before this
    // runs.
    if (o.night_parts < 0 || (o.night_parts == 0 && house_in(o, c, p.longitude[OBJ_SUN]) < 7))
        d = -d;
    p.longitude[OBJ_FORTUNE] = normalize_degrees(ascendant + d);
}

void set_computed_points(const CastOptions& o, Cast& c, const HouseFrame& frame, double vertex) {
    ChartPositions& p = c.positions;
    const CastState& st = c.state;
    compute_fortune(o, c, st.ascendant);
    p.longitude[OBJ_VERTEX] = vertex;
    p.longitude[OBJ_EAST_POINT] = compute_east_point(frame);
    for (int i = 1; i <= 12; i++) p.longitude[OBJ_EAST_POINT + i] = p.cusp[i];
    // The angles are written after the cusp copies, so they have the last word in any slot that
    // both use. Where a house system's cusps 1 and 10 differ from the true angles, this is what
    // keeps the true ones.
    if (!o.cusps_as_houses) {
        p.longitude[OBJ_ASCENDANT] = st.ascendant;
        p.longitude[OBJ_MIDHEAVEN] = st.midheaven;
        p.longitude[OBJ_DESCENDANT] = normalize_degrees(st.ascendant + 180.0);
        p.longitude[OBJ_NADIR] = normalize_degrees(st.midheaven + 180.0);
    }
    for (int k = OBJ_FORTUNE; k <= OBJ_CUSP_LAST; k++) p.velocity[k] = POINT_VELOCITY;
}

// Both values are read and then overwritten: longitude and latitude go in, right ascension and
// declination come out, in degrees. Calling it twice on the same values would convert them twice.
void to_right_ascension(const Cast& c, double* longitude, double* latitude) {
    double ra, dec;
    equatorial_of_stored(c.state.zodiac_offset_total, *longitude, *latitude, &ra, &dec);
    *longitude = to_degrees(ra);
    *latitude = to_degrees(dec);
}

// Every object is converted, the restricted ones too: the horizon charts
// read the Midheaven object as a right ascension whether it is shown or not.
void convert_to_right_ascension(const CastOptions& o, Cast& c) {
    ChartPositions& p = c.positions;
    for (int k = 0; k < OBJECT_COUNT; k++) to_right_ascension(c, &p.longitude[k], &p.latitude[k]);
    for (int i = 1; i <= 12; i++) {
        // A cusp lies on the ecliptic, so it goes in with latitude 0, and the declination that
        // comes back is dropped.
        double latitude = 0.0;
        to_right_ascension(c, &p.cusp[i], &latitude);
    }
    // Fortune is a sum of longitudes, so converting its old place would not give the same point.
    // It is formed anew, after the loops, from the converted Sun, Moon, Ascendant and cusps.
    compute_fortune(o, c, p.longitude[OBJ_ASCENDANT]);
}

// Position of a longitude within the houses, as if every house were a sign.
double house_position(const ChartPositions& p, double longitude, int house) {
    // If house 3 runs from 50 to 90 degrees, longitude 60 is a quarter of the way through it and
    // becomes 60 + 7.5 = 67.5. A house of zero width yields its start, which avoids a division by
    // zero.
    double start = p.cusp[house];
    double width = arc_distance(start, p.cusp[normalize_twelve(house + 1)]);
    double part = width > 0.0 ? arc_distance(start, longitude) / width : 0.0;
    return (house - 1) * 30.0 + 30.0 * part;
}

void flip_houses_and_signs(const CastOptions& o, Cast& c) {
    ChartPositions& p = c.positions;
    for (int k = 0; k < OBJECT_COUNT; k++) {
        // The old house must be read before the next lines replace it with the sign. An object
        // that was not placed, with a house outside 1 to 12, is placed here from its longitude.
        int h = p.house[k];
        if (h < 1 || h > 12) h = house_in(o, c, p.longitude[k]);
        p.house[k] = sign_of_longitude(p.longitude[k]);
        p.longitude[k] = house_position(p, p.longitude[k], h);
    }
    // The new cusps are gathered apart because each one is worked out from the old cusps; writing
    // them in place would spoil the later ones. If 30 degrees lies midway through house 4, the new
    // second cusp is 90 + 15 = 105.
    std::array<double, 13> flipped{};
    for (int i = 1; i <= 12; i++) {
        double s = 30.0 * (i - 1);
        flipped[i] = house_position(p, s, house_in(o, c, s));
    }
    for (int i = 1; i <= 12; i++) p.cusp[i] = flipped[i];
}

// Each ten-degree third of a sign is stretched over a whole sign: the sign itself, then the fifth
// and the ninth from it. For 45 degrees, s is 2, d is 15 and k is 1, so the sign is 6 and the
// result 150 + 3 * 5 = 165.
double decan_position(double longitude) {
    const double x = normalize_degrees(longitude);
    int s = sign_of_longitude(x);
    double d = x - 30.0 * (s - 1);
    int k = static_cast<int>(std::floor(d / 10.0));
    return (normalize_twelve(s + 4 * k) - 1) * 30.0 + 3.0 * (d - 10.0 * k);
}

// Moves a longitude to its ninth-part sign but keeps its degree within the sign unstretched,
// unlike the decan. For 52 degrees, d is 22, first is 9 and n is 6; 16 wraps to sign 4, giving 90
// + 22 = 112. The longitude must already be within the circle.
double navamsa_position(double longitude) {
    int s = sign_of_longitude(longitude);
    double d = longitude - 30.0 * (s - 1);
    // Aries for fire signs, Capricorn for earth, Libra for air, Cancer for water.
    int first = (((s - 1) ^ (2 * (s - 1) + 4)) & 3) * 3;
    // A ninth of a sign is 3 1/3 degrees, so 0.3 * d counts the ninths passed, 0 to 8.
    int n = static_cast<int>(0.3 * d);
    return (normalize_twelve(first + n + 1) - 1) * 30.0 + d;
}

// The sky of a chart with a moment: angles, houses, planets, computed points.
void cast_sky(Work& w, double* sidereal) {
    const CastOptions& o = w.o;
    Cast& c = w.c;
    ChartPositions& p = c.positions;
    CastState& st = c.state;

    p.longitude.fill(0.0);
    p.latitude.fill(0.0);
    // An object that no later step gives a speed keeps 1.0 and so counts as moving forwards.
    p.velocity.fill(1.0);
    p.latitude_velocity.fill(0.0);
    p.space_x.fill(0.0);
    p.space_y.fill(0.0);
    p.space_z.fill(0.0);

    // Solar arc leaves the moment alone here; its arc is added to the finished positions in
    // cast_of.
    const CastTime t = cast_time_step(c.chart, o.progressed && !o.solar_arc, o.progression_day,
                                      o.progression_days, o.zodiac_offset, o.sidereal != 0,
                                      o.sidereal_mode);
    c.julian_day = t.julian_day;
    st.centuries = t.centuries;
    st.obliquity = t.obliquity;
    st.zodiac_offset_total = t.zodiac_offset_total;
    *sidereal = t.sidereal_offset;

    HouseFrame frame{local_sidereal_time(t.centuries, t.ut, t.longitude), t.obliquity, t.latitude,
                     t.zodiac_offset_total, o.circumpolar_flip};
    // Taken before a geodetic chart replaces ramc, so the vertex follows the local sidereal time
    // while the other angles and the houses follow the geodetic value. Moving this line down would
    // change it.
    const double vertex = compute_vertex(frame);
    if (o.geodetic) frame.ramc = geodetic_ramc(t.longitude);
    st.ramc = frame.ramc;

    st.midheaven = compute_midheaven(frame);
    st.ascendant = compute_ascendant(frame);
    st.polar_state = detect_polar_state(frame, st.ascendant, st.midheaven);
    if (o.houses) {
        const Houses h =
            compute_houses(o.house_system, frame, st.ascendant, st.midheaven, st.polar_state);
        if (!h.warning.empty()) c.messages.push_back({CastMessage::WARNING, "", h.warning, 0});
        p.cusp = h.cusp;
        // The house computation may hand back other angles, polar state and latitude than it was
        // given. They are stored so that Fortune, the East Point and the house direction agree
        // with the cusps in use.
        st.ascendant = h.ascendant;
        st.midheaven = h.midheaven;
        st.polar_state = h.polar_state;
        frame.latitude = h.latitude;
    } else {
        const std::string warning = house_latitude_warning(o.house_system, frame.latitude);
        if (!warning.empty()) c.messages.push_back({CastMessage::WARNING, "", warning, 0});
    }

    // The library's answers replace the formula positions object by
    // object; when it answers for everything, the formulas are left out.
    const bool complete = o.use_ephemeris && ephemeris_request(o, c, w.answers);
    // The formulas must run before the library's answers are applied, since these overwrite them
    // object by object. The request comes earlier still, because its result decides whether the
    // formulas are needed.
    if (!complete) run_formula_pass(o, c);
    if (o.use_ephemeris) ephemeris_apply(o, w.answers, c);
    // Around the Sun or a planet the library is not asked for the node and Lilith, so they are
    // treated as in a cast without it.
    if (!o.use_ephemeris || o.center_object != 0) {
        p.longitude[OBJ_LILITH] = normalize_degrees(p.longitude[OBJ_NODE] + 180.0);
        p.velocity[OBJ_NODE] = p.velocity[OBJ_LILITH] = NODE_MEAN_VELOCITY;
        p.velocity[OBJ_MOON] = MOON_MEAN_VELOCITY;
    } else {
        // Beyond the library's range the formula positions stand; the
        // lunar theory gives no speeds, so they get the mean ones, and
        // Lilith is taken as the south node, as without the library.
        if (!ephemeris_gave(w.answers, OBJ_MOON)) p.velocity[OBJ_MOON] = MOON_MEAN_VELOCITY;
        // A restricted node or Lilith was not asked for, so a lacking answer is expected and its
        // values are left alone.
        if (!c.restrict[OBJ_NODE] && !ephemeris_gave(w.answers, OBJ_NODE))
            p.velocity[OBJ_NODE] = NODE_MEAN_VELOCITY;
        if (!c.restrict[OBJ_LILITH] && !ephemeris_gave(w.answers, OBJ_LILITH)) {
            p.longitude[OBJ_LILITH] = normalize_degrees(p.longitude[OBJ_NODE] + 180.0);
            p.velocity[OBJ_LILITH] = NODE_MEAN_VELOCITY;
        }
    }
    // Fortune reads the Sun and Moon, so this waits until their final positions are in.
    if (o.houses) set_computed_points(o, c, frame, vertex);
}

}  // namespace

void note_cast_message(Cast& c, CastMessage m) {
    switch (m.kind) {
        case CastMessage::MISSING_FILE:
            // The first trouble of a run clears any leftover words. A missing file leaves them
            // empty, so a damaged file met later can still supply them; once filled, they stay
            // with the first damaged file.
            if (!c.ephemeris_error) c.ephemeris_damage.clear();
            c.ephemeris_error = 1;
            break;
        case CastMessage::DAMAGED_FILE:
            if (!c.ephemeris_error) c.ephemeris_damage.clear();
            c.ephemeris_error = 1;
            if (c.ephemeris_damage.empty()) {
                // Trailing spaces and full stops go because the words are later quoted inside a
                // longer sentence.
                std::string text = m.key;
                while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.pop_back();
                c.ephemeris_damage = text;
            }
            break;
        case CastMessage::FILE_REPORT: c.ephemeris_error = 1; break;
        default: break;
    }
    c.messages.push_back(std::move(m));
}

Cast cast_of(const ChartInfo& chart, const CastOptions& o, const Cast& previous) {
    Cast c;
    c.chart = chart;
    c.restrict = o.restrict;
    c.ephemeris_error = o.ephemeris_error;
    c.ephemeris_damage = o.ephemeris_damage;
    c.star_order = previous.star_order;
    c.star_polar_angle = previous.star_polar_angle;
    c.object_polar_angle = previous.object_polar_angle;
    // Holds references to the options and to the local cast, so it must not outlive this call.
    Work w{o, c, {}};
    ChartPositions& p = c.positions;
    const bool timed = !chart_is_empty(chart);

    double sidereal = 0.0;
    if (timed) {
        // Works on the cast's own copy, so the returned chart carries the replaced zone while the
        // caller's chart stays unchanged.
        apply_local_mean_time(c.chart);
        cast_sky(w, &sidereal);
    } else {
        // A chart of stored positions: no time or place to compute from.
        p = previous.positions;
        c.state = previous.state;
        c.julian_day = previous.julian_day;
        // Stored positions carry their angles as objects, and the state is brought into line with
        // them because later steps read the angles from there.
        c.state.midheaven = p.longitude[OBJ_MIDHEAVEN];
        c.state.ascendant = p.longitude[OBJ_ASCENDANT];
    }
    const CastState& st = c.state;

    // Stars go in before the right-ascension step, which converts them with the other objects. An
    // untimed chart still has a sidereal offset of 0, so its stars get no shift.
    if (o.stars_mode != 0) compute_fixed_stars(o, c, o.sidereal ? 0.0 : -sidereal);
    if (timed) report_position_sources(o, w.answers, c);

    if (o.equator_positions) convert_to_right_ascension(o, c);

    if (o.stars_mode != 0 && (o.star_restrict_alternate || o.star_mode)) restrict_fixed_stars(o, c);

    // The day number is still that of the chart's own date, so the arc spans from it to the
    // progressed day. Objects and cusps move by the same amount.
    if (o.progressed && o.solar_arc) {
        const double arc = solar_arc_degrees(o.progression_day, c.julian_day, o.progression_days);
        for (int k = 0; k < OBJECT_COUNT; k++)
            p.longitude[k] = normalize_degrees(p.longitude[k] + arc);
        for (int i = 1; i <= 12; i++) p.cusp[i] = normalize_degrees(p.cusp[i] + arc);
    }

    // Only the objects are multiplied: in the fifth harmonic, 100 becomes 500 and wraps to 140.
    // The cusps stay put.
    if (o.harmonic > 1) {
        for (int k = 0; k < OBJECT_COUNT; k++)
            p.longitude[k] = normalize_degrees(p.longitude[k] * o.harmonic);
    }

    const int on_angle = o.object_on_angle;
    // A positive number puts that object on the Ascendant, a negative one on the Midheaven. The
    // cusps turn and the objects stay: with the object at 100 and the Ascendant at 80, each cusp
    // gains 20. The bound keeps the index inside the arrays.
    if (on_angle != 0 && std::abs(on_angle) <= OBJECT_LAST) {
        const double d = on_angle > 0 ? p.longitude[on_angle] - st.ascendant
                                      : p.longitude[-on_angle] - st.midheaven;
        for (int i = 1; i <= 12; i++) p.cusp[i] = normalize_degrees(p.cusp[i] + d);
    }

    for (int k = 0; k < OBJECT_COUNT; k++) {
        // The added 360 lets 0 mean "not forced" while a position of 0 degrees can still be
        // stored, as 360; 365 means 5 degrees. Coming after the arc and the harmonic, a forced
        // place is not shifted by them.
        if (o.forced_position[k] == 0.0) continue;
        p.longitude[k] = normalize_degrees(o.forced_position[k] - 360.0);
        p.latitude[k] = 0.0;
        p.velocity[k] = 0.0;
    }

    place_in_houses(o, c);

    if (o.flip_houses) flip_houses_and_signs(o, c);

    if (o.decan) {
        for (int k = 0; k < OBJECT_COUNT; k++) p.longitude[k] = decan_position(p.longitude[k]);
        place_in_houses(o, c);
    }
    // When both are asked for, this works on the longitudes the decan step has just produced.
    if (o.navamsa) {
        for (int k = 0; k < OBJECT_COUNT; k++) p.longitude[k] = navamsa_position(p.longitude[k]);
        place_in_houses(o, c);
    }
    return c;
}

Cast cast_of(const ChartInfo& chart, const CastOptions& options) {
    // The blank previous cast gives catalogue star order, and default positions if the chart has
    // no moment.
    return cast_of(chart, options, Cast{});
}

namespace {

// Shared by all objects; crossings found once the table is full are dropped.
constexpr int CROSSING_LIMIT = 150;
constexpr double WINDOW_MINUTES = 2160.0;  // 36 hours around the moment
// The window opens 18 hours before the moment, so the moment stands at minute 1080 of 2160.
constexpr double MOMENT_MINUTE = 1080.0;

struct Crossing {
    int object;
    int kind;  // 1 rising, 2 setting
    double minute;
};

// The chart moved by hours (decimal), brought back into the day once.
ChartInfo chart_moved(const ChartInfo& chart, double hours) {
    ChartInfo moved = chart;
    double t = packed_to_decimal(chart.time) + hours;
    // One correction is enough because the shifts here stay within 18 hours: 3:00 moved by -18
    // becomes 9:00 of the day before. The month is not adjusted, so the day may become 0 or pass
    // the month's end.
    if (t < 0.0) {
        t += 24.0;
        moved.day--;
    } else if (t >= 24.0) {
        t -= 24.0;
        moved.day++;
    }
    moved.time = decimal_to_packed(t);
    return moved;
}

bool sector_candidate(const Cast& c, int object) {
    return !c.restrict[object] && !is_computed_point(object);
}

// The next cast of a series: the restrictions and star lists of the one
// before carry over, and its messages are kept.
void cast_next(const ChartInfo& chart, CastOptions& o, Cast& c) {
    Cast next = cast_of(chart, o, c);
    // Earlier messages go in front, which keeps the whole series in the order it was cast.
    next.messages.insert(next.messages.begin(), c.messages.begin(), c.messages.end());
    c = std::move(next);
    o.restrict = c.restrict;
    o.ephemeris_error = c.ephemeris_error;
    o.ephemeris_damage = c.ephemeris_damage;
}

}  // namespace

Cast sector_positions_of(const ChartInfo& chart, const CastOptions& options, int placidus,
                         int day_divisions, const Cast& previous) {
    CastOptions o = options;
    if (placidus) {
        // House positions taken on the ecliptic, as without equatorial positions.
        o.equator_positions = 0;
        o.house_system = HOUSES_PLACIDUS;
        // A toggle, not a setting: options that already flip the houses come out unflipped.
        o.flip_houses = !o.flip_houses;
        return cast_of(chart, o, previous);
    }
    // The crossings are found on the sky, which no zodiac moves.
    o.sidereal = 0;
    o.zodiac_offset = 0.0;
    o.equator_positions = 0;
    o.circumpolar_flip = 0;

    const double phi = to_radians(packed_to_decimal(chart.latitude));
    // With 24 divisions there are 96 steps of 22.5 minutes. A zero or negative count falls back to
    // 4 steps of 9 hours.
    const int steps = 4 * (day_divisions > 0 ? day_divisions : 1);
    const int centre = o.center_object;

    std::array<double, OBJECT_COUNT> previous_longitude, previous_latitude;
    std::array<Crossing, CROSSING_LIMIT> crossings;
    int count = 0;

    Cast c = previous;
    // The series gathers its own messages, so those of the previous cast must not be returned
    // again.
    c.messages.clear();
    cast_next(chart_moved(chart, -18.0), o, c);
    double previous_ra = midheaven_right_ascension(c.positions);
    previous_longitude = c.positions.longitude;
    previous_latitude = c.positions.latitude;

    for (int k = 1; k <= steps; k++) {
        cast_next(chart_moved(chart, 36.0 * k / steps - 18.0), o, c);
        const ChartPositions& p = c.positions;
        const double ra = midheaven_right_ascension(p);
        for (int j = 0; j < OBJECT_COUNT; j++) {
            if (!sector_candidate(c, j) || j == centre) continue;
            double a1, h1, a2, h2;
            horizon_coords(previous_longitude[j], previous_latitude[j], phi, previous_ra, &a1, &h1);
            horizon_coords(p.longitude[j], p.latitude[j], phi, ra, &a2, &h2);
            // An altitude of exactly 0 counts as below the horizon. Past this test the two
            // altitudes cannot both be 0, so the division below is sound.
            if ((h1 > 0.0) == (h2 > 0.0)) continue;
            // The altitude is taken to change evenly between samples: from -2 to 6 the crossing is
            // at f = 0.25. The same fraction places the azimuth, whose side of the sky tells
            // setting from rising. With k = 3 and 96 steps, the minute is 2.25 / 96 * 2160 =
            // 50.625.
            double f = std::fabs(h1) / (std::fabs(h1) + std::fabs(h2));
            double azimuth = normalize_degrees(a1 + f * arc_difference(a1, a2));
            if (count < CROSSING_LIMIT)
                crossings[count++] = {j, arc_distance(azimuth, 180.0) < 90.0 ? 2 : 1,
                                      (k - 1 + f) / steps * WINDOW_MINUTES};
        }
        previous_ra = ra;
        previous_longitude = p.longitude;
        previous_latitude = p.latitude;
    }

    // An insertion sort by minute; crossings at the same minute keep the order in which they were
    // found.
    for (int i = 1; i < count; i++) {
        Crossing x = crossings[i];
        int j = i - 1;
        while (j >= 0 && crossings[j].minute > x.minute) {
            crossings[j + 1] = crossings[j];
            j--;
        }
        crossings[j + 1] = x;
    }

    for (int g = 1; g < OBJECT_COUNT; g++) {
        if (!sector_candidate(c, g)) continue;
        c.positions.longitude[g] = 0.0;
        const Crossing* last = nullptr;
        bool found = false;
        for (int i = 0; i < count && !found; i++) {
            if (crossings[i].object != g) continue;
            const Crossing* x = &crossings[i];
            // The moment must fall between neighbouring crossings of opposite kinds, and the later
            // must be strictly later, since their distance is the divisor below.
            if (last && last->kind != x->kind && last->minute <= MOMENT_MINUTE &&
                MOMENT_MINUTE <= x->minute && x->minute > last->minute) {
                // Rising to setting covers 0 to 180, setting to rising 180 to 360. With a rising
                // at 900 and a setting at 1620, the moment at 1080 gives 45 and a stored longitude
                // of 315; with the kinds swapped it gives 225 and 135.
                double part = (MOMENT_MINUTE - last->minute) / (x->minute - last->minute) * 180.0;
                if (last->kind == 2) part += 180.0;
                c.positions.longitude[g] = normalize_degrees(360.0 - part);
                found = true;
            }
            last = x;
        }
        // This also restricts a centre object, for which no crossings were recorded.
        if (!found) c.restrict[g] = 1;
    }
    return c;
}
