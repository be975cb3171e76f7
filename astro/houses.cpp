#include "astro/houses.h"

#include <cmath>
#include <array>
#include <string>
#include <utility>

#include "astro/angles.h"
#include "astro/positions.h"
#include "core/vocabulary.h"

namespace {

// Half an arc second: a point exactly on a cusp belongs to the house that
// begins there.
constexpr double CUSP_MARGIN = 0.0001388888888888889;

// Placidus semi-arc iteration: at most this many rounds, ended early once a
// round moves the cusp by less than PLACIDUS_SETTLED radians.
constexpr int PLACIDUS_MAX_ROUNDS = 10000;
constexpr double PLACIDUS_SETTLED = 1e-12;

// In ordinary charts acos and asin stay within their domain; at the polar
// circles (and with the larger obliquity of remote epochs) an argument can
// pass 1, so arguments are held in range rather than giving NaN cusps.
double safe_acos(double x) { return std::acos(x > 1.0 ? 1.0 : (x < -1.0 ? -1.0 : x)); }
double safe_asin(double x) { return std::asin(x > 1.0 ? 1.0 : (x < -1.0 ? -1.0 : x)); }

// Everything a house system needs.
struct HouseInput {
    double ramc;      // radians
    double eps;       // obliquity, radians
    double phi;       // geographic latitude, radians
    double offset;    // total zodiac offset, degrees
    bool polar;       // polar_state nonzero
    bool flip;        // circumpolar_flip on
    bool flipped;     // polar and flip
};

HouseInput read_input(const HouseFrame& f, int polar_state) {
    HouseInput in;
    in.ramc = f.ramc;
    in.eps = f.obliquity;
    in.phi = f.latitude;
    in.offset = f.offset;
    in.polar = polar_state != 0;
    in.flip = f.circumpolar_flip != 0;
    in.flipped = in.polar && in.flip;
    return in;
}

void asc_flip(Houses& h) { h.ascendant = normalize_degrees(h.ascendant - 180.0); }
void mc_flip(Houses& h) { h.midheaven = normalize_degrees(h.midheaven - 180.0); }

void all_cusps_minus_180(Houses& h) {
    for (int i = 1; i <= 12; i++) h.cusp[i] = normalize_degrees(h.cusp[i] - 180.0);
}

// Cusps 7..12 opposite cusps 1..6.
void opposite_lower_to_upper(Houses& h) {
    for (int i = 1; i <= 6; i++) h.cusp[i + 6] = normalize_degrees(h.cusp[i] + 180.0);
}

// Cusps 1..6 opposite cusps 7..12.
void opposite_upper_to_lower(Houses& h) {
    for (int i = 1; i <= 6; i++) h.cusp[i] = normalize_degrees(h.cusp[i + 6] - 180.0);
}

// Longitude (radians, 0..2 pi) of the ecliptic point whose right ascension
// is x (radians).
double longitude_of_right_ascension(double x, double eps) {
    double l = std::atan(std::tan(x) / std::cos(eps));
    if (l < 0.0) l += PI;
    if (std::sin(x) < 0.0) l += PI;
    return l;
}

// Ecliptic point on the great circle through the horizon's north or south
// point (k = 1 or -1) at equatorial angle x (radians); degrees with offset.
double ecliptic_cut(const HouseInput& in, double x, double k) {
    double a = angle_of(std::cos(x) * std::cos(in.eps) - k * std::sin(in.eps) * std::tan(in.phi),
                        std::sin(x));
    return normalize_degrees(to_degrees(a) + in.offset);
}

// Placidus semi-arc iteration for the cusp at equatorial distance d
// (degrees) from the Midheaven, trisection factor f; "after" for cusps
// east of the lower meridian.  Degrees without offset.
double placidus_cusp(const HouseInput& in, double d, double f, bool after) {
    double phi = in.phi == 0.0 ? 0.0001 : in.phi;
    double tan_product = std::tan(in.eps) * std::tan(phi);
    double r = to_radians(d) + in.ramc;
    double s = after ? 1.0 : -1.0;
    // Ten rounds suffice in the tropics but leave the cusps arc minutes
    // short in the far north and south, where the iteration converges
    // slowly; it runs until the cusp stands still.
    for (int n = 0; n < PLACIDUS_MAX_ROUNDS; n++) {
        double a = safe_acos(s * std::sin(r) * tan_product);
        double next = (after ? PI - a / f : a / f) + in.ramc;
        bool settled = std::fabs(next - r) < PLACIDUS_SETTLED;
        r = next;
        if (n >= 9 && settled) break;
    }
    return to_degrees(longitude_of_right_ascension(r, in.eps));
}

void placidus(const HouseInput& in, Houses& h) {
    h.cusp[1] = h.ascendant;
    h.cusp[4] = normalize_degrees(h.midheaven + 180.0);
    h.cusp[5] = placidus_cusp(in, 30.0, 3.0, false) + 180.0;
    h.cusp[6] = placidus_cusp(in, 60.0, 1.5, false) + 180.0;
    h.cusp[2] = placidus_cusp(in, 120.0, 1.5, true);
    h.cusp[3] = placidus_cusp(in, 150.0, 3.0, true);
    for (int i : {2, 3, 5, 6}) h.cusp[i] = normalize_degrees(h.cusp[i] + in.offset);
    opposite_lower_to_upper(h);
}

void koch(const HouseInput& in, Houses& h) {
    double k_angle =
        to_degrees(safe_asin(std::sin(in.ramc) * std::tan(in.phi) * std::tan(in.eps)));
    double ramc = to_degrees(in.ramc);
    for (int i = 1; i <= 12; i++) {
        double d = normalize_degrees(60.0 + 30.0 * i);
        double k, f;
        if (d < 180.0) {
            k = 1.0;
            f = d / 90.0 - 1.0;
        } else {
            k = -1.0;
            f = d / 90.0 - 3.0;
        }
        double x = to_radians(normalize_degrees(ramc + d + k_angle * f));
        h.cusp[i] = ecliptic_cut(in, x, k);
    }
}

void equal(const HouseInput& in, Houses& h) {
    if (in.polar) {
        h.polar_state = 2;
        asc_flip(h);
        if (in.flip) mc_flip(h);
    }
    double step = in.flipped ? -30.0 : 30.0;
    for (int i = 1; i <= 12; i++) h.cusp[i] = normalize_degrees(h.ascendant + step * (i - 1));
}

// The cusp where the house circle through the equator at angle a (radians)
// east of the meridian meets the ecliptic.
double equator_circle_cusp(const HouseInput& in, double a) {
    double x = in.ramc + a;
    double l = angle_of(std::cos(x) * std::cos(in.eps) - std::sin(in.eps) * std::sin(a) * std::tan(in.phi),
                        std::sin(x));
    return normalize_degrees(to_degrees(l) + in.offset);
}

// A flipped polar chart turns the Midheaven and every cusp half a circle.
void unflip(const HouseInput& in, Houses& h) {
    if (in.flipped) {
        mc_flip(h);
        all_cusps_minus_180(h);
    }
}

void campanus(const HouseInput& in, Houses& h) {
    if (in.polar) {
        h.polar_state = 2;
        asc_flip(h);
    }
    for (int i = 1; i <= 12; i++) {
        // The millionth of a degree keeps tangents off exact right angles.
        double d = to_radians(in.polar && !in.flip ? 300.000001 - 30.0 * i : 60.000001 + 30.0 * i);
        double a = std::atan(std::tan(d) * std::cos(in.phi));
        if (a < 0.0) a += PI;
        if (std::sin(d) < 0.0) a += PI;
        h.cusp[i] = equator_circle_cusp(in, a);
    }
    unflip(in, h);
}

void meridian(const HouseInput& in, Houses& h) {
    if (in.polar) {
        asc_flip(h);
        if (in.flip) {
            mc_flip(h);
            h.polar_state = 2;
        }
    }
    for (int i = 1; i <= 12; i++) {
        double d = in.flipped ? 300.0 - 30.0 * i : 60.0 + 30.0 * i;
        double x = in.ramc + to_radians(d);
        double l = angle_of(std::cos(x) * std::cos(in.eps), std::sin(x));
        h.cusp[i] = normalize_degrees(to_degrees(l) + in.offset - (in.flipped ? 180.0 : 0.0));
    }
}

void regiomontanus(const HouseInput& in, Houses& h) {
    if (in.polar) {
        h.polar_state = 2;
        asc_flip(h);
    }
    for (int i = 1; i <= 12; i++)
        h.cusp[i] = equator_circle_cusp(in, to_radians(in.polar && !in.flip ? 300.0 - 30.0 * i : 60.0 + 30.0 * i));
    unflip(in, h);
}

void porphyry(const HouseInput& in, Houses& h) {
    if (in.polar) {
        h.polar_state = 2;
        asc_flip(h);
        if (in.flip) mc_flip(h);
    }
    double asc = h.ascendant, mc = h.midheaven;
    double dir = in.flipped ? -1.0 : 1.0;
    double q = dir * (asc - mc);
    if (q < 0.0) q += 360.0;
    for (int i = 1; i <= 2; i++) h.cusp[4 + i] = normalize_degrees(mc + 180.0 + dir * i * q / 3.0);
    double r = dir * (normalize_degrees(mc + 180.0) - asc);
    if (r < 0.0) r += 360.0;
    h.cusp[1] = asc;
    for (int i = 1; i <= 3; i++) h.cusp[1 + i] = normalize_degrees(asc + dir * i * r / 3.0);
    opposite_lower_to_upper(h);
}

void morinus(const HouseInput& in, Houses& h) {
    if (in.polar) {
        h.polar_state = 2;
        asc_flip(h);
        if (in.flip) mc_flip(h);
    }
    for (int i = 1; i <= 12; i++) {
        double d = in.flipped ? 120.0 - 30.0 * i : 60.0 + 30.0 * i;
        double x = in.ramc + to_radians(d);
        double l = angle_of(std::cos(x), std::sin(x) * std::cos(in.eps));
        h.cusp[i] = normalize_degrees(to_degrees(l) + in.offset);
    }
}

// Topocentric cusp at equatorial distance d (degrees) from the Midheaven
// with the given pole height; radians without offset.
double topocentric_cusp(const HouseInput& in, double d, double pole) {
    double x = normalize_radians(to_radians(d) + in.ramc);
    double y = std::atan(std::tan(pole) / std::cos(x));
    double l = std::atan(std::tan(x) * std::cos(y) / std::cos(y + in.eps));
    if (l < 0.0) l += PI;
    if (std::sin(x) < 0.0) l += PI;
    return l;
}

void topocentric(const HouseInput& in, Houses& h) {
    double p1 = std::atan(std::tan(in.phi) / 3.0);
    double p2 = std::atan(2.0 * std::tan(in.phi) / 3.0);
    h.cusp[4] = normalize_radians(to_radians(h.midheaven - in.offset + 180.0));
    if (!in.polar || in.flip) {
        h.cusp[5] = topocentric_cusp(in, 30.0, p1) + PI;
        h.cusp[6] = topocentric_cusp(in, 60.0, p2) + PI;
        h.cusp[1] = topocentric_cusp(in, 90.0, in.phi);
        h.cusp[2] = topocentric_cusp(in, 120.0, p2);
        h.cusp[3] = topocentric_cusp(in, 150.0, p1);
    } else {
        h.polar_state = 2;
        asc_flip(h);
        h.cusp[3] = topocentric_cusp(in, 30.0, p1) + PI;
        h.cusp[2] = topocentric_cusp(in, 60.0, p2) + PI;
        h.cusp[1] = topocentric_cusp(in, 90.0, in.phi) + PI;
        h.cusp[6] = topocentric_cusp(in, 120.0, p2);
        h.cusp[5] = topocentric_cusp(in, 150.0, p1);
    }
    for (int i = 1; i <= 6; i++) h.cusp[i] = normalize_degrees(to_degrees(h.cusp[i]) + in.offset);
    opposite_lower_to_upper(h);
    if (in.flipped) {
        h.polar_state = 2;
        asc_flip(h);
        mc_flip(h);
        all_cusps_minus_180(h);
    }
}

void alcabitius(const HouseInput& in, Houses& h) {
    if (in.polar) {
        asc_flip(h);
        h.polar_state = 2;
    }
    // The semi-arcs belong to the Ascendant's true (tropical) place, so a
    // sidereal chart is the tropical one shifted by the offset.
    double asc = to_radians(h.ascendant - in.offset);
    double decl = safe_asin(std::sin(asc) * std::sin(in.eps));
    double a = to_degrees(safe_acos(-std::tan(decl) * std::tan(in.phi)));
    double n = 180.0 - a;
    double r = to_degrees(in.ramc);
    const double right_ascension[6] = {r - n, r - 2.0 * n / 3.0, r - n / 3.0,
                                       r,     r + a / 3.0,       r + 2.0 * a / 3.0};
    for (int i = 0; i < 6; i++) {
        double l = longitude_of_right_ascension(to_radians(right_ascension[i]), in.eps);
        h.cusp[7 + i] = normalize_degrees(to_degrees(l) + in.offset);
    }
    opposite_upper_to_lower(h);
    if (in.flipped) {
        mc_flip(h);
        for (int i = 2; i <= 6; i++) std::swap(h.cusp[i], h.cusp[14 - i]);
    }
}

void equal_midheaven(const HouseInput& in, Houses& h) {
    if (in.polar) {
        asc_flip(h);
        if (in.flip) {
            h.polar_state = 2;
            mc_flip(h);
        }
    }
    double mc = h.midheaven;
    for (int i = 1; i <= 12; i++)
        h.cusp[i] = normalize_degrees(in.flipped ? mc - 30.0 * (i - 1) - 90.0
                                               : mc + 30.0 * (i - 1) - 270.0);
}

// Widths of the three houses of a quadrant spanning s degrees: the outer
// two share 30 + (s - 90) / 4 each and the middle one 30 + (s - 90) / 2.
// A quadrant under 30 degrees would give the middle house a negative width;
// it gets none and the outer houses share the quadrant.
void neo_porphyry_widths(double s, double* outer, double* middle) {
    double q = (s - 90.0) / 4.0;
    *outer = 30.0 + q;
    *middle = 30.0 + 2.0 * q;
    if (*middle < 0.0) {
        *middle = 0.0;
        *outer = s / 2.0;
    }
}

void neo_porphyry(const HouseInput& in, Houses& h) {
    if (in.polar) {
        asc_flip(h);
        h.polar_state = 2;
    }
    if (in.flipped) mc_flip(h);
    double asc = h.ascendant, mc = h.midheaven;
    double span = arc_distance(mc, asc);  // quadrant of houses 10..12
    double east_outer, east_middle, west_outer, west_middle;
    neo_porphyry_widths(span, &east_outer, &east_middle);
    neo_porphyry_widths(180.0 - span, &west_outer, &west_middle);
    // Normally the houses run forward from the Midheaven to the Ascendant;
    // in a flipped chart they run backwards.
    double dir = in.flipped ? -1.0 : 1.0;
    h.cusp[7] = normalize_degrees(asc + 180.0);
    h.cusp[10] = mc;
    h.cusp[11] = normalize_degrees(h.cusp[10] + dir * east_outer);
    h.cusp[12] = normalize_degrees(h.cusp[11] + dir * east_middle);
    h.cusp[9] = normalize_degrees(h.cusp[10] - dir * west_outer);
    h.cusp[8] = normalize_degrees(h.cusp[9] - dir * west_middle);
    opposite_upper_to_lower(h);
}

void whole(const HouseInput& in, Houses& h) {
    if (in.polar) {
        asc_flip(h);
        if (in.flip) mc_flip(h);
    }
    double start = 30.0 * std::floor(h.ascendant / 30.0);
    for (int i = 1; i <= 12; i++) h.cusp[i] = normalize_degrees(start + 30.0 * (i - 1));
}

void vedic(Houses& h) {
    for (int i = 1; i <= 12; i++)
        h.cusp[i] = normalize_degrees(h.ascendant - 15.0 + 30.0 * (i - 1));
}

void no_houses(const HouseInput& in, Houses& h) {
    if (in.polar) {
        asc_flip(h);
        mc_flip(h);
    }
    for (int i = 1; i <= 12; i++) h.cusp[i] = 30.0 * (i - 1);
}

}  // namespace

double compute_midheaven(const HouseFrame& f) {
    double ramc = f.ramc;
    double m = std::atan(std::tan(ramc) / std::cos(f.obliquity));
    if (m < 0.0) m += PI;
    if (ramc > PI) m += PI;
    return normalize_degrees(to_degrees(m) + f.offset);
}

double compute_ascendant(const HouseFrame& f) {
    double ramc = f.ramc, eps = f.obliquity, phi = f.latitude;
    double a = angle_of(-(std::sin(ramc) * std::cos(eps) + std::tan(phi) * std::sin(eps)),
                        std::cos(ramc));
    return normalize_degrees(to_degrees(a) + f.offset);
}

double compute_east_point(const HouseFrame& f) {
    double ramc = f.ramc;
    double a = angle_of(-std::sin(ramc) * std::cos(f.obliquity), std::cos(ramc));
    return normalize_degrees(to_degrees(a) + f.offset);
}

double compute_vertex(const HouseFrame& f) {
    double phi = f.latitude;
    double c = HALF_PI - std::fabs(phi);
    if (phi < 0.0) c = -c;
    double v = rotated_longitude(c, f.ramc + PI, -f.obliquity);
    return normalize_degrees(to_degrees(HALF_PI + v) + f.offset);
}

int detect_polar_state(const HouseFrame& f, double ascendant, double midheaven) {
    return std::fabs(f.latitude) > POLAR_LATITUDE && normalize_degrees(ascendant - midheaven) > 180.0
               ? 1
               : 0;
}

std::string house_latitude_warning(int system, double latitude) {
    if (system < 0 || system > HOUSES_NONE) system = HOUSES_PLACIDUS;
    if (std::fabs(latitude) > POLAR_LATITUDE && system < HOUSES_EQUAL)
        return std::string("The ") + house_system_name[system] +
               " system of houses is not defined at extreme latitudes.";
    return "";
}

Houses compute_houses(int system, const HouseFrame& frame, double ascendant, double midheaven,
                      int polar_state) {
    Houses h;
    h.ascendant = ascendant;
    h.midheaven = midheaven;
    h.polar_state = polar_state;
    HouseFrame f = frame;
    if (system < 0 || system > HOUSES_NONE) system = HOUSES_PLACIDUS;
    h.warning = house_latitude_warning(system, f.latitude);
    if (!h.warning.empty()) {
        f.latitude = f.latitude >= 0.0 ? POLAR_LATITUDE : -POLAR_LATITUDE;
    }
    h.latitude = f.latitude;
    if (system == HOUSES_VEDIC && arc_difference(h.midheaven, h.ascendant) < 0.0)
        h.ascendant = normalize_degrees(h.ascendant + 180.0);

    HouseInput in = read_input(f, h.polar_state);
    switch (system) {
        case HOUSES_KOCH: koch(in, h); break;
        case HOUSES_EQUAL: equal(in, h); break;
        case HOUSES_CAMPANUS: campanus(in, h); break;
        case HOUSES_MERIDIAN: meridian(in, h); break;
        case HOUSES_REGIOMONTANUS: regiomontanus(in, h); break;
        case HOUSES_PORPHYRY: porphyry(in, h); break;
        case HOUSES_MORINUS: morinus(in, h); break;
        case HOUSES_TOPOCENTRIC: topocentric(in, h); break;
        case HOUSES_ALCABITIUS: alcabitius(in, h); break;
        case HOUSES_EQUAL_MC: equal_midheaven(in, h); break;
        case HOUSES_NEO_PORPHYRY: neo_porphyry(in, h); break;
        case HOUSES_WHOLE: whole(in, h); break;
        case HOUSES_VEDIC: vedic(h); break;
        case HOUSES_NONE: no_houses(in, h); break;
        default: placidus(in, h); break;
    }
    return h;
}

int house_of(const std::array<double, 13>& cusp, double longitude, bool backwards) {
    // Houses run backwards in a flipped circumpolar chart; the margin then
    // goes the other way too, so that a point on a cusp (the Ascendant
    // itself) still lands in the house that begins there.
    double x = normalize_degrees(longitude + (backwards ? -CUSP_MARGIN : CUSP_MARGIN));
    for (int i = 1; i <= 11; i++) {
        double c = cusp[i], n = cusp[i + 1];
        if (!backwards) {
            if (c <= x && x < n) return i;
            if (n < c && (x >= c || x < n)) return i;
        } else {
            if (n < x && x <= c) return i;
            if (n > c && (x <= c || x > n)) return i;
        }
    }
    return 12;
}

void place_all_in_houses(ChartPositions& p, bool backwards) {
    for (int k = 0; k < OBJECT_COUNT; k++) p.house[k] = house_of(p.cusp, p.longitude[k], backwards);
}
