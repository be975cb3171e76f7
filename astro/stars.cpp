#include "astro/stars.h"

#include <cmath>
#include <cstring>

#include "astro/angles.h"
#include "astro/grid_engine.h"
#include "astro/calendar.h"
#include "astro/ephemeris.h"
#include "astro/positions.h"
#include "core/text_output.h"
#include "core/vocabulary.h"

std::array<int, STAR_COUNT + 1> star_order;
std::array<double, STAR_COUNT + 1> star_polar_angle;
std::array<double, CORE_OBJECT_COUNT> object_polar_angle;

namespace {

bool polar_angles_wanted() {
    return settings.stars_mode == 'p' || settings.star_mode > 0;
}

// The angle (degrees) of a body in the polar frame, from the Midheaven's
// right ascension midheaven_ra (radians).
double polar_angle_of(double longitude, double latitude, double midheaven_ra) {
    double ra, dec;
    equatorial_of_stored(longitude, latitude, &ra, &dec);
    double h = normalize_degrees(to_degrees(midheaven_ra - ra));
    h = to_radians(normalize_degrees(90.0 + h));
    if (!settings.horizon_extra) ecliptic_to_equatorial(&h, &dec, HALF_PI);
    double a = to_radians(360.0 - to_degrees(h));
    double b = dec;
    ecliptic_to_equatorial(&a, &b, HALF_PI);
    return to_degrees(a);
}

// Whether star s goes before star t in the order of the current mode.
bool star_before(int s, int t) {
    const ChartPositions& p = chart_positions;
    int ks = OBJ_STAR_FIRST - 1 + s, kt = OBJ_STAR_FIRST - 1 + t;
    switch (settings.stars_mode) {
        case 'n':
            return std::strcmp(object_name[ks].c_str(), object_name[kt].c_str()) < 0;
        case 'b':
            return star_table[s - 1].magnitude < star_table[t - 1].magnitude;
        case 'z':
            return p.longitude[ks] < p.longitude[kt];
        case 'l':
            return p.latitude[ks] > p.latitude[kt];
        case 'p':
            return star_polar_angle[s] > star_polar_angle[t];
        default:
            return false;
    }
}

void sort_star_order() {
    for (int i = 2; i <= STAR_COUNT; i++) {
        int s = star_order[i];
        int j = i - 1;
        while (j >= 1 && star_before(s, star_order[j])) {
            star_order[j + 1] = star_order[j];
            j--;
        }
        star_order[j + 1] = s;
    }
}

double declination_of_stored(int object) {
    const ChartPositions& p = chart_positions;
    // Right-ascension charts already hold declinations as latitudes.
    double ra, dec;
    sky_of_stored(p.longitude[object], p.latitude[object], &ra, &dec);
    return to_degrees(dec);
}

// Whether star object k meets some listed object by aspect or parallel.
bool star_meets_object(int k) {
    const ChartPositions& p = chart_positions;
    for (int o = OBJ_SUN; o <= OBJ_URANIAN_LAST; o++) {
        if (restrict[o]) continue;
        if (!settings.aspects_parallel) {
            for (int n = 1; n <= settings.star_aspects && n <= ASPECT_LAST; n++) {
                double d = arc_distance(p.longitude[k], p.longitude[o]) - aspect_angle[n];
                if (std::fabs(d) < allowed_orb(k, o, n)) return true;
            }
        } else {
            if (is_computed_point(o)) continue;
            double ds = declination_of_stored(k), dob = declination_of_stored(o);
            double orb = allowed_orb(k, o, 1);
            if (std::fabs(dob - ds) < orb) return true;
            if (settings.star_aspects > 1 && std::fabs(std::fabs(ds) - std::fabs(dob)) < orb)
                return true;
        }
    }
    return false;
}

bool star_meets_polar(int s) {
    if (settings.star_mode != 2) {
        for (int o = OBJ_SUN; o <= OBJ_URANIAN_LAST; o++) {
            if (restrict[o] || is_computed_point(o)) continue;
            if (std::fabs(star_polar_angle[s] - object_polar_angle[o]) < settings.star_orb_extra1)
                return true;
        }
    }
    if (settings.star_mode > 1) {
        // The multiples run to 360 so that a quarter point near 0 is met
        // from both sides.
        for (int k = 0; k <= 8; k++)
            if (std::fabs(star_polar_angle[s] - 45.0 * k) < settings.star_orb_extra2) return true;
    }
    return false;
}

}  // namespace

double catalogue_right_ascension(const StarCoordinates& star) {
    return star.ra_hours * 15.0 + star.ra_minutes * 0.25 + star.ra_seconds / 240.0;
}

double catalogue_declination(const StarCoordinates& star) {
    double d = star.dec_degrees, m = star.dec_minutes, s = star.dec_seconds;
    if (d < 0.0 || (d == 0.0 && m < 0.0))
        return -(std::fabs(d) + std::fabs(m) / 60.0 + std::fabs(s) / 3600.0);
    return d + m / 60.0 + s / 3600.0;
}

void compute_fixed_stars(double offset) {
    ChartPositions& p = chart_positions;
    const double jd = julian_day_of_centuries(cast_state.centuries);

    bool from_library = false;
    if (settings.use_ephemeris) {
        from_library = !find_star_file().empty();
        if (!from_library && settings.show_seconds) {
            note_missing_ephemeris_file(star_file_name());
            report_ephemeris_file(star_file_name(), -1);
        }
    }

    const bool polar = polar_angles_wanted();
    double midheaven_ra = 0.0;
    if (polar) {
        double dec;
        equatorial_of_stored(p.longitude[OBJ_MIDHEAVEN], p.latitude[OBJ_MIDHEAVEN], &midheaven_ra,
                             &dec);
        if (settings.circumpolar_flip && cast_state.polar_state != 0) midheaven_ra += PI;
    }

    for (int s = 1; s <= STAR_COUNT; s++) {
        const int k = OBJ_STAR_FIRST - 1 + s;
        const StarCoordinates& star = star_catalogue[s - 1];
        double lon = to_radians(catalogue_right_ascension(star));
        double lat = to_radians(catalogue_declination(star));
        ecliptic_to_equatorial(&lon, &lat, -FIXED_OBLIQUITY);
        // The user's zodiac offset moves the stars with the planets.
        p.longitude[k] = normalize_degrees(to_degrees(lon) - STAR_CATALOGUE_OFFSET + offset +
                                           settings.zodiac_offset);
        p.latitude[k] = to_degrees(lat);
        double library_lon, library_lat;
        if (from_library && ephemeris_star(s, jd, &library_lon, &library_lat)) {
            p.longitude[k] = normalize_degrees(cast_state.zodiac_offset_total + library_lon);
            p.latitude[k] = library_lat;
        }
        p.velocity[k] = STAR_VELOCITY;
        p.latitude_velocity[k] = 0.0;
        star_order[s] = s;
        if (polar)
            star_polar_angle[s] = polar_angle_of(p.longitude[k], p.latitude[k], midheaven_ra);
    }

    if (settings.star_mode > 0) {
        for (int o = OBJ_SUN; o <= OBJ_URANIAN_LAST; o++)
            object_polar_angle[o] = polar_angle_of(p.longitude[o], p.latitude[o], midheaven_ra);
    }

    switch (settings.stars_mode) {
        case 'n':
        case 'b':
        case 'z':
        case 'l':
        case 'p':
            sort_star_order();
            break;
        default:
            break;
    }
}

void restrict_fixed_stars() {
    if (settings.stars_mode == 0) return;
    if (settings.star_restrict_alternate && settings.star_mode == 0) {
        for (int k = OBJ_STAR_FIRST; k <= OBJ_STAR_LAST; k++) restrict[k] = !star_meets_object(k);
    }
    if (settings.star_mode > 0) {
        for (int s = 1; s <= STAR_COUNT; s++)
            restrict[OBJ_STAR_FIRST - 1 + s] = !star_meets_polar(s);
    }
}

void reset_stars() {
    for (int s = 0; s <= STAR_COUNT; s++) star_order[s] = s;
    star_polar_angle.fill(0.0);
    object_polar_angle.fill(0.0);
}
