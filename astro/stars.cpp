/*
 * Places the catalogue stars in a cast, sorts them and decides which stay listed.
 * compute_fixed_stars writes a catalogue position for each star, replaces it with the library's
 * where there is one, derives the polar angles if wanted and then sorts star_order.
 * restrict_fixed_stars must run after it, since it compares those positions and angles with the
 * planets. Both rely on the cast's offset, and the first also on its centuries, being set already.
 */
#include "astro/stars.h"

#include <cmath>
#include <cstring>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/cast.h"
#include "astro/ephemeris.h"
#include "astro/positions.h"
#include "core/vocabulary.h"

namespace {

// Covers both readers of star_polar_angle, the 'p' order and star_meets_polar. A further reader
// needs its condition added here, or it would see angles of an earlier cast.
bool polar_angles_wanted(const CastOptions& o) { return o.stars_mode == 'p' || o.star_mode > 0; }

// The angle (degrees) of a body in the polar frame, from the Midheaven's
// right ascension midheaven_ra (radians).
double polar_angle_of(const CastOptions& o, const Cast& cast, double longitude, double latitude,
                      double midheaven_ra) {
    double ra, dec;
    equatorial_of_stored(cast.state.zodiac_offset_total, longitude, latitude, &ra, &dec);
    // Both steps wrap into one circle: a difference of 300 degrees becomes 390 after the quarter
    // turn and ends as 30.
    double h = normalize_degrees(to_degrees(midheaven_ra - ra));
    h = to_radians(normalize_degrees(90.0 + h));
    if (!o.horizon_extra) ecliptic_to_equatorial(&h, &dec, HALF_PI);
    double a = to_radians(360.0 - to_degrees(h));
    double b = dec;
    ecliptic_to_equatorial(&a, &b, HALF_PI);
    return to_degrees(a);
}

// Whether star s goes before star t in the order of the current mode.
bool star_before(const CastOptions& o, const Cast& cast, int s, int t) {
    const ChartPositions& p = cast.positions;
    int ks = OBJ_STAR_FIRST - 1 + s, kt = OBJ_STAR_FIRST - 1 + t;
    switch (o.stars_mode) {
        case 'n':
            return std::strcmp(INITIAL_OBJECT_NAME[ks], INITIAL_OBJECT_NAME[kt]) < 0;
        case 'b':
            // Smaller magnitudes are brighter, so the brightest star comes first.
            return star_table[s - 1].magnitude < star_table[t - 1].magnitude;
        case 'z':
            return p.longitude[ks] < p.longitude[kt];
        case 'l':
            return p.latitude[ks] > p.latitude[kt];
        case 'p':
            return cast.star_polar_angle[s] > cast.star_polar_angle[t];
        default:
            return false;
    }
}

// Insertion sort from index 1. The comparisons are strict, so equal stars keep their catalogue
// order: magnitudes 1.5, 0.3 and 1.5 for stars 1, 2 and 3 give the order 2, 1, 3.
void sort_star_order(const CastOptions& o, Cast& cast) {
    auto& order = cast.star_order;
    for (int i = 2; i <= STAR_COUNT; i++) {
        int s = order[i];
        int j = i - 1;
        while (j >= 1 && star_before(o, cast, s, order[j])) {
            order[j + 1] = order[j];
            j--;
        }
        order[j + 1] = s;
    }
}

double declination_of_stored(const CastOptions& o, const Cast& cast, int object) {
    const ChartPositions& p = cast.positions;
    // Right-ascension charts already hold declinations as latitudes.
    double ra, dec;
    sky_of_stored(o.equator_positions, cast.state.zodiac_offset_total, p.longitude[object],
                  p.latitude[object], &ra, &dec);
    return to_degrees(dec);
}

// Whether star object k meets some listed object by aspect or parallel.
// The orb of an aspect between a star and object `object` (1..41): the
// aspect's orb held to the star orb and the object's largest orb.
double star_aspect_orb(const CastOptions& o, int object, int aspect) {
    return std::fmin(std::fmin(o.aspect_orb[aspect], o.star_orb), o.object_max_orb[object]);
}

// Whether star object k meets some listed object by aspect or parallel.
bool star_meets_object(const CastOptions& opt, const Cast& cast, int k) {
    const ChartPositions& p = cast.positions;
    for (int o = OBJ_SUN; o <= OBJ_URANIAN_LAST; o++) {
        if (cast.restrict[o]) continue;
        if (!opt.aspects_parallel) {
            for (int n = 1; n <= opt.star_aspects && n <= ASPECT_LAST; n++) {
                // At a separation of 121 degrees and an aspect angle of 120, d is 1, which counts
                // with an orb of 2 but not with an orb of exactly 1.
                double d = arc_distance(p.longitude[k], p.longitude[o]) - opt.aspect_angle[n];
                if (std::fabs(d) < star_aspect_orb(opt, o, n)) return true;
            }
        } else {
            if (is_computed_point(o)) continue;
            double ds = declination_of_stored(opt, cast, k), dob = declination_of_stored(opt, cast, o);
            double orb = star_aspect_orb(opt, o, 1);
            if (std::fabs(dob - ds) < orb) return true;
            // Catches declinations on opposite sides of the equator: 20 and -19.5 differ by 39.5,
            // but their sizes differ by 0.5, within an orb of 1. It needs star_aspects of at least
            // 2.
            if (opt.star_aspects > 1 && std::fabs(std::fabs(ds) - std::fabs(dob)) < orb)
                return true;
        }
    }
    return false;
}

bool star_meets_polar(const CastOptions& opt, const Cast& cast, int s) {
    // Mode 1 tests the objects only, mode 2 the multiples of 45 degrees only, and higher modes
    // accept either.
    if (opt.star_mode != 2) {
        for (int o = OBJ_SUN; o <= OBJ_URANIAN_LAST; o++) {
            if (cast.restrict[o] || is_computed_point(o)) continue;
            if (std::fabs(cast.star_polar_angle[s] - cast.object_polar_angle[o]) < opt.star_orb_extra1)
                return true;
        }
    }
    if (opt.star_mode > 1) {
        // The multiples run to 360 so that a quarter point near 0 is met
        // from both sides.
        for (int k = 0; k <= 8; k++)
            if (std::fabs(cast.star_polar_angle[s] - 45.0 * k) < opt.star_orb_extra2) return true;
    }
    return false;
}

}  // namespace

// An hour is 15 degrees, so 6h 45m 9s gives 90 + 11.25 + 0.0375 = 101.2875.
double catalogue_right_ascension(const StarCoordinates& star) {
    return star.ra_hours * 15.0 + star.ra_minutes * 0.25 + star.ra_seconds / 240.0;
}

double catalogue_declination(const StarCoordinates& star) {
    // The sign sits on the first nonzero field and applies to the whole value: -16 degrees 42
    // minutes is -16.7, not -15.3, and 0 degrees -30 minutes is -0.5.
    double d = star.dec_degrees, m = star.dec_minutes, s = star.dec_seconds;
    if (d < 0.0 || (d == 0.0 && m < 0.0))
        return -(std::fabs(d) + std::fabs(m) / 60.0 + std::fabs(s) / 3600.0);
    return d + m / 60.0 + s / 3600.0;
}

void compute_fixed_stars(const CastOptions& o, Cast& cast, double offset) {
    ChartPositions& p = cast.positions;
    const double jd = julian_day_of_centuries(cast.state.centuries);

    bool from_library = false;
    if (o.use_ephemeris) {
        from_library = !find_star_file().empty();
        if (!from_library && o.show_seconds) {
            note_cast_message(cast, {CastMessage::MISSING_FILE, star_file_name(), "", 0});
            note_cast_message(cast, {CastMessage::FILE_REPORT, star_file_name(), "", -1});
        }
    }

    const bool polar = polar_angles_wanted(o);
    double midheaven_ra = 0.0;
    if (polar) {
        double dec;
        equatorial_of_stored(cast.state.zodiac_offset_total, p.longitude[OBJ_MIDHEAVEN],
                             p.latitude[OBJ_MIDHEAVEN], &midheaven_ra, &dec);
        // Half a turn, left unwrapped because polar_angle_of normalizes the difference. Any
        // nonzero polar_state counts here.
        if (o.circumpolar_flip && cast.state.polar_state != 0) midheaven_ra += PI;
    }

    for (int s = 1; s <= STAR_COUNT; s++) {
        const int k = OBJ_STAR_FIRST - 1 + s;
        const StarCoordinates& star = star_catalogue[s - 1];
        double lon = to_radians(catalogue_right_ascension(star));
        double lat = to_radians(catalogue_declination(star));
        // The negative angle reverses the rotation, from equatorial to ecliptic.
        ecliptic_to_equatorial(&lon, &lat, -FIXED_OBLIQUITY);
        // The user's zodiac offset moves the stars with the planets.
        p.longitude[k] = normalize_degrees(to_degrees(lon) - STAR_CATALOGUE_OFFSET + offset +
                                           o.zodiac_offset);
        p.latitude[k] = to_degrees(lat);
        double library_lon, library_lat;
        if (from_library) {
            // On failure the catalogue position written above stays, so a star is never left
            // without one.
            if (ephemeris_star(s, jd, &library_lon, &library_lat)) {
                p.longitude[k] = normalize_degrees(cast.state.zodiac_offset_total + library_lon);
                p.latitude[k] = library_lat;
            } else if (o.show_seconds) {
                note_cast_message(cast, {CastMessage::FILE_REPORT, star_file_name(), "", s});
            }
        }
        p.velocity[k] = STAR_VELOCITY;
        p.latitude_velocity[k] = 0.0;
        // Restores catalogue order before the sort, which also serves the modes that do not sort.
        cast.star_order[s] = s;
        if (polar)
            cast.star_polar_angle[s] =
                polar_angle_of(o, cast, p.longitude[k], p.latitude[k], midheaven_ra);
    }

    if (o.star_mode > 0) {
        for (int j = OBJ_SUN; j <= OBJ_URANIAN_LAST; j++)
            cast.object_polar_angle[j] =
                polar_angle_of(o, cast, p.longitude[j], p.latitude[j], midheaven_ra);
    }

    switch (o.stars_mode) {
        case 'n':
        case 'b':
        case 'z':
        case 'l':
        case 'p':
            sort_star_order(o, cast);
            break;
        default:
            break;
    }
}

// The result replaces each star's restriction instead of adding to it, so a star restricted before
// is listed again if it meets something. With star_mode 0 and no star_restrict_alternate, the
// restrictions stay as they are.
void restrict_fixed_stars(const CastOptions& o, Cast& cast) {
    if (o.stars_mode == 0) return;
    if (o.star_restrict_alternate && o.star_mode == 0) {
        for (int k = OBJ_STAR_FIRST; k <= OBJ_STAR_LAST; k++)
            cast.restrict[k] = !star_meets_object(o, cast, k);
    }
    if (o.star_mode > 0) {
        for (int s = 1; s <= STAR_COUNT; s++)
            cast.restrict[OBJ_STAR_FIRST - 1 + s] = !star_meets_polar(o, cast, s);
    }
}
