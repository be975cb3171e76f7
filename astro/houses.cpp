#include "astro/houses.h"

#include <cmath>
#include <array>
#include <string>
#include <utility>

#include "astro/angles.h"
#include "astro/positions.h"
#include "core/records.h"
#include "core/text_output.h"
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

// Everything a house system needs, read once from the cast.
struct HouseInput {
    double ramc;      // radians
    double eps;       // obliquity, radians
    double phi;       // geographic latitude, radians
    double offset;    // total zodiac offset, degrees
    bool polar;       // polar_state nonzero
    bool flip;        // circumpolar_flip on
    bool flipped;     // polar and flip
};

HouseInput read_input() {
    HouseInput in;
    in.ramc = cast_state.ramc;
    in.eps = cast_state.obliquity;
    in.phi = chart_current.latitude;
    in.offset = cast_state.zodiac_offset_total;
    in.polar = cast_state.polar_state != 0;
    in.flip = settings.circumpolar_flip != 0;
    in.flipped = in.polar && in.flip;
    return in;
}

std::array<double, 13>& cusp = chart_positions.cusp;

void asc_flip() { cast_state.ascendant = normalize_degrees(cast_state.ascendant - 180.0); }
void mc_flip() { cast_state.midheaven = normalize_degrees(cast_state.midheaven - 180.0); }

void all_cusps_minus_180() {
    for (int i = 1; i <= 12; i++) cusp[i] = normalize_degrees(cusp[i] - 180.0);
}

// Cusps 7..12 opposite cusps 1..6.
void opposite_lower_to_upper() {
    for (int i = 1; i <= 6; i++) cusp[i + 6] = normalize_degrees(cusp[i] + 180.0);
}

// Cusps 1..6 opposite cusps 7..12.
void opposite_upper_to_lower() {
    for (int i = 1; i <= 6; i++) cusp[i] = normalize_degrees(cusp[i + 6] - 180.0);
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

void placidus(const HouseInput& in) {
    cusp[1] = cast_state.ascendant;
    cusp[4] = normalize_degrees(cast_state.midheaven + 180.0);
    cusp[5] = placidus_cusp(in, 30.0, 3.0, false) + 180.0;
    cusp[6] = placidus_cusp(in, 60.0, 1.5, false) + 180.0;
    cusp[2] = placidus_cusp(in, 120.0, 1.5, true);
    cusp[3] = placidus_cusp(in, 150.0, 3.0, true);
    for (int i : {2, 3, 5, 6}) cusp[i] = normalize_degrees(cusp[i] + in.offset);
    opposite_lower_to_upper();
}

void koch(const HouseInput& in) {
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
        cusp[i] = ecliptic_cut(in, x, k);
    }
}

void equal(const HouseInput& in) {
    if (in.polar) {
        cast_state.polar_state = 2;
        asc_flip();
        if (in.flip) mc_flip();
    }
    double step = in.flipped ? -30.0 : 30.0;
    for (int i = 1; i <= 12; i++) cusp[i] = normalize_degrees(cast_state.ascendant + step * (i - 1));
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
void unflip(const HouseInput& in) {
    if (in.flipped) {
        mc_flip();
        all_cusps_minus_180();
    }
}

void campanus(const HouseInput& in) {
    if (in.polar) {
        cast_state.polar_state = 2;
        asc_flip();
    }
    for (int i = 1; i <= 12; i++) {
        // The millionth of a degree keeps tangents off exact right angles.
        double d = to_radians(in.polar && !in.flip ? 300.000001 - 30.0 * i : 60.000001 + 30.0 * i);
        double a = std::atan(std::tan(d) * std::cos(in.phi));
        if (a < 0.0) a += PI;
        if (std::sin(d) < 0.0) a += PI;
        cusp[i] = equator_circle_cusp(in, a);
    }
    unflip(in);
}

void meridian(const HouseInput& in) {
    if (in.polar) {
        asc_flip();
        if (in.flip) {
            mc_flip();
            cast_state.polar_state = 2;
        }
    }
    for (int i = 1; i <= 12; i++) {
        double d = in.flipped ? 300.0 - 30.0 * i : 60.0 + 30.0 * i;
        double x = in.ramc + to_radians(d);
        double l = angle_of(std::cos(x) * std::cos(in.eps), std::sin(x));
        cusp[i] = normalize_degrees(to_degrees(l) + in.offset - (in.flipped ? 180.0 : 0.0));
    }
}

void regiomontanus(const HouseInput& in) {
    if (in.polar) {
        cast_state.polar_state = 2;
        asc_flip();
    }
    for (int i = 1; i <= 12; i++)
        cusp[i] = equator_circle_cusp(in, to_radians(in.polar && !in.flip ? 300.0 - 30.0 * i : 60.0 + 30.0 * i));
    unflip(in);
}

void porphyry(const HouseInput& in) {
    if (in.polar) {
        cast_state.polar_state = 2;
        asc_flip();
        if (in.flip) mc_flip();
    }
    double asc = cast_state.ascendant, mc = cast_state.midheaven;
    double dir = in.flipped ? -1.0 : 1.0;
    double q = dir * (asc - mc);
    if (q < 0.0) q += 360.0;
    for (int i = 1; i <= 2; i++) cusp[4 + i] = normalize_degrees(mc + 180.0 + dir * i * q / 3.0);
    double r = dir * (normalize_degrees(mc + 180.0) - asc);
    if (r < 0.0) r += 360.0;
    cusp[1] = asc;
    for (int i = 1; i <= 3; i++) cusp[1 + i] = normalize_degrees(asc + dir * i * r / 3.0);
    opposite_lower_to_upper();
}

void morinus(const HouseInput& in) {
    if (in.polar) {
        cast_state.polar_state = 2;
        asc_flip();
        if (in.flip) mc_flip();
    }
    for (int i = 1; i <= 12; i++) {
        double d = in.flipped ? 120.0 - 30.0 * i : 60.0 + 30.0 * i;
        double x = in.ramc + to_radians(d);
        double l = angle_of(std::cos(x), std::sin(x) * std::cos(in.eps));
        cusp[i] = normalize_degrees(to_degrees(l) + in.offset);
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

void topocentric(const HouseInput& in) {
    double p1 = std::atan(std::tan(in.phi) / 3.0);
    double p2 = std::atan(2.0 * std::tan(in.phi) / 3.0);
    cusp[4] = normalize_radians(to_radians(cast_state.midheaven - in.offset + 180.0));
    if (!in.polar || in.flip) {
        cusp[5] = topocentric_cusp(in, 30.0, p1) + PI;
        cusp[6] = topocentric_cusp(in, 60.0, p2) + PI;
        cusp[1] = topocentric_cusp(in, 90.0, in.phi);
        cusp[2] = topocentric_cusp(in, 120.0, p2);
        cusp[3] = topocentric_cusp(in, 150.0, p1);
    } else {
        cast_state.polar_state = 2;
        asc_flip();
        cusp[3] = topocentric_cusp(in, 30.0, p1) + PI;
        cusp[2] = topocentric_cusp(in, 60.0, p2) + PI;
        cusp[1] = topocentric_cusp(in, 90.0, in.phi) + PI;
        cusp[6] = topocentric_cusp(in, 120.0, p2);
        cusp[5] = topocentric_cusp(in, 150.0, p1);
    }
    for (int i = 1; i <= 6; i++) cusp[i] = normalize_degrees(to_degrees(cusp[i]) + in.offset);
    opposite_lower_to_upper();
    if (in.flipped) {
        cast_state.polar_state = 2;
        asc_flip();
        mc_flip();
        all_cusps_minus_180();
    }
}

void alcabitius(const HouseInput& in) {
    if (in.polar) {
        asc_flip();
        cast_state.polar_state = 2;
    }
    // The semi-arcs belong to the Ascendant's true (tropical) place, so a
    // sidereal chart is the tropical one shifted by the offset.
    double asc = to_radians(cast_state.ascendant - in.offset);
    double decl = safe_asin(std::sin(asc) * std::sin(in.eps));
    double a = to_degrees(safe_acos(-std::tan(decl) * std::tan(in.phi)));
    double n = 180.0 - a;
    double r = to_degrees(in.ramc);
    const double right_ascension[6] = {r - n, r - 2.0 * n / 3.0, r - n / 3.0,
                                       r,     r + a / 3.0,       r + 2.0 * a / 3.0};
    for (int i = 0; i < 6; i++) {
        double l = longitude_of_right_ascension(to_radians(right_ascension[i]), in.eps);
        cusp[7 + i] = normalize_degrees(to_degrees(l) + in.offset);
    }
    opposite_upper_to_lower();
    if (in.flipped) {
        mc_flip();
        for (int i = 2; i <= 6; i++) std::swap(cusp[i], cusp[14 - i]);
    }
}

void equal_midheaven(const HouseInput& in) {
    if (in.polar) {
        asc_flip();
        if (in.flip) {
            cast_state.polar_state = 2;
            mc_flip();
        }
    }
    double mc = cast_state.midheaven;
    for (int i = 1; i <= 12; i++)
        cusp[i] = normalize_degrees(in.flipped ? mc - 30.0 * (i - 1) - 90.0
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

void neo_porphyry(const HouseInput& in) {
    if (in.polar) {
        asc_flip();
        cast_state.polar_state = 2;
    }
    if (in.flipped) mc_flip();
    double asc = cast_state.ascendant, mc = cast_state.midheaven;
    double span = arc_distance(mc, asc);  // quadrant of houses 10..12
    double east_outer, east_middle, west_outer, west_middle;
    neo_porphyry_widths(span, &east_outer, &east_middle);
    neo_porphyry_widths(180.0 - span, &west_outer, &west_middle);
    // Normally the houses run forward from the Midheaven to the Ascendant;
    // in a flipped chart they run backwards.
    double dir = in.flipped ? -1.0 : 1.0;
    cusp[7] = normalize_degrees(asc + 180.0);
    cusp[10] = mc;
    cusp[11] = normalize_degrees(cusp[10] + dir * east_outer);
    cusp[12] = normalize_degrees(cusp[11] + dir * east_middle);
    cusp[9] = normalize_degrees(cusp[10] - dir * west_outer);
    cusp[8] = normalize_degrees(cusp[9] - dir * west_middle);
    opposite_upper_to_lower();
}

void whole(const HouseInput& in) {
    if (in.polar) {
        asc_flip();
        if (in.flip) mc_flip();
    }
    double start = 30.0 * std::floor(cast_state.ascendant / 30.0);
    for (int i = 1; i <= 12; i++) cusp[i] = normalize_degrees(start + 30.0 * (i - 1));
}

void vedic() {
    for (int i = 1; i <= 12; i++)
        cusp[i] = normalize_degrees(cast_state.ascendant - 15.0 + 30.0 * (i - 1));
}

void no_houses(const HouseInput& in) {
    if (in.polar) {
        asc_flip();
        mc_flip();
    }
    for (int i = 1; i <= 12; i++) cusp[i] = 30.0 * (i - 1);
}

}  // namespace

double compute_midheaven() {
    double ramc = cast_state.ramc;
    double m = std::atan(std::tan(ramc) / std::cos(cast_state.obliquity));
    if (m < 0.0) m += PI;
    if (ramc > PI) m += PI;
    return normalize_degrees(to_degrees(m) + cast_state.zodiac_offset_total);
}

double compute_ascendant() {
    double ramc = cast_state.ramc, eps = cast_state.obliquity, phi = chart_current.latitude;
    double a = angle_of(-(std::sin(ramc) * std::cos(eps) + std::tan(phi) * std::sin(eps)),
                        std::cos(ramc));
    return normalize_degrees(to_degrees(a) + cast_state.zodiac_offset_total);
}

double compute_east_point() {
    double ramc = cast_state.ramc;
    double a = angle_of(-std::sin(ramc) * std::cos(cast_state.obliquity), std::cos(ramc));
    return normalize_degrees(to_degrees(a) + cast_state.zodiac_offset_total);
}

double compute_vertex() {
    double phi = chart_current.latitude;
    double c = HALF_PI - std::fabs(phi);
    if (phi < 0.0) c = -c;
    double v = rotated_longitude(c, cast_state.ramc + PI, -cast_state.obliquity);
    return normalize_degrees(to_degrees(HALF_PI + v) + cast_state.zodiac_offset_total);
}

int detect_polar_state() {
    return std::fabs(chart_current.latitude) > POLAR_LATITUDE &&
                   normalize_degrees(cast_state.ascendant - cast_state.midheaven) > 180.0
               ? 1
               : 0;
}

int compute_houses(int system) {
    if (system < 0 || system > HOUSES_NONE) system = HOUSES_PLACIDUS;
    if (std::fabs(chart_current.latitude) > POLAR_LATITUDE && system < HOUSES_EQUAL) {
        std::string text = std::string("The ") + house_system_name[system] +
                           " system of houses is not defined at extreme latitudes.";
        show_warning(text.c_str());
        chart_current.latitude = chart_current.latitude >= 0.0 ? POLAR_LATITUDE : -POLAR_LATITUDE;
    }
    if (system == HOUSES_VEDIC && arc_difference(cast_state.midheaven, cast_state.ascendant) < 0.0)
        cast_state.ascendant = normalize_degrees(cast_state.ascendant + 180.0);

    HouseInput in = read_input();
    switch (system) {
        case HOUSES_KOCH: koch(in); break;
        case HOUSES_EQUAL: equal(in); break;
        case HOUSES_CAMPANUS: campanus(in); break;
        case HOUSES_MERIDIAN: meridian(in); break;
        case HOUSES_REGIOMONTANUS: regiomontanus(in); break;
        case HOUSES_PORPHYRY: porphyry(in); break;
        case HOUSES_MORINUS: morinus(in); break;
        case HOUSES_TOPOCENTRIC: topocentric(in); break;
        case HOUSES_ALCABITIUS: alcabitius(in); break;
        case HOUSES_EQUAL_MC: equal_midheaven(in); break;
        case HOUSES_NEO_PORPHYRY: neo_porphyry(in); break;
        case HOUSES_WHOLE: whole(in); break;
        case HOUSES_VEDIC: vedic(); break;
        case HOUSES_NONE: no_houses(in); break;
        default: placidus(in); break;
    }
    return 1;
}

int house_of(double longitude) {
    // Houses run backwards in a flipped circumpolar chart; the margin then
    // goes the other way too, so that a point on a cusp (the Ascendant
    // itself) still lands in the house that begins there.
    bool backwards = cast_state.polar_state == 2 && settings.circumpolar_flip;
    double x = normalize_degrees(longitude + (backwards ? -CUSP_MARGIN : CUSP_MARGIN));
    for (int i = 1; i <= 11; i++) {
        double c = cusp[i], n = cusp[normalize_twelve(i + 1)];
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

void place_all_in_houses() {
    for (int k = 0; k < OBJECT_COUNT; k++)
        chart_positions.house[k] = house_of(chart_positions.longitude[k]);
}
