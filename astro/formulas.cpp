#include "astro/formulas.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/cast.h"
#include "astro/positions.h"
#include "core/vocabulary.h"

namespace {

// Gaussian mean motion (radians per day for a = 1) and the light time of
// one astronomical unit (days).
constexpr double GAUSS_MEAN_MOTION = 0.01720209;
constexpr double LIGHT_DAYS_PER_AU = 0.0057756;

// Eccentricities are kept this far inside the unit circle so that every
// orbit stays an ellipse.
constexpr double MAX_ECCENTRICITY = 0.999999;

// c0 + c1 T + c2 T^2.
double polynomial(const std::array<double, 3>& c, double t) { return c[0] + t * (c[1] + c[2] * t); }

// A secular polynomial in degrees, as radians.
double secular_radians(const std::array<double, 3>& c, double t) {
    return polynomial(c, t) * RADIANS_PER_DEGREE;
}

// Turns a vector given in the orbital plane (x, y) into the ecliptic frame:
// by the argument of perihelion within the plane, by the inclination about
// the line of nodes, then by the longitude of the node.
void orbit_plane_to_ecliptic(double perihelion, double node, double inclination, double x,
                             double y, double* ex, double* ey, double* ez) {
    double cw = std::cos(perihelion), sw = std::sin(perihelion);
    double x0 = x * cw - y * sw;
    double y0 = x * sw + y * cw;
    double y1 = y0 * std::cos(inclination);
    *ez = y0 * std::sin(inclination);
    double cn = std::cos(node), sn = std::sin(node);
    *ex = x0 * cn - y1 * sn;
    *ey = x0 * sn + y1 * cn;
}

// Value of a perturbation series at T.
double perturbation(const PerturbationSeries& s, double t) {
    double sum = polynomial(s.base, t);
    for (int k = 0; k < s.term_count; k++) {
        const PeriodicTerm& term = PERIODIC_TERMS[s.first_term + k];
        sum += term.amplitude * std::cos((term.rate * t + term.phase) * RADIANS_PER_DEGREE);
    }
    return sum;
}

// Degrees reduced to one turn before taking a sine: the lunar arguments
// grow by hundreds of thousands of degrees per century.
double reduced_radians(double degrees) { return std::fmod(degrees, 360.0) * RADIANS_PER_DEGREE; }

template <std::size_t N>
double lunar_sum(const std::array<LunarTerm, N>& terms, double moon_anomaly, double sun_anomaly,
                 double latitude_argument, double elongation) {
    double sum = 0.0;
    for (const LunarTerm& t : terms) {
        double arg = t.moon_anomaly * moon_anomaly + t.sun_anomaly * sun_anomaly +
                     t.latitude_argument * latitude_argument + t.elongation * elongation;
        sum += t.coefficient * std::sin(arg);
    }
    return sum;
}

// Objects of the planet sequence: 1, 3..15 and, with uranians, 33..41.
// Returns the object after `object`, or -1 at the end.
int next_in_sequence(int object, int last) {
    int next = object + 1;
    if (next == OBJ_MOON) next = OBJ_MERCURY;
    if (next == OBJ_NODE) next = OBJ_URANIAN_FIRST;
    return next <= last ? next : -1;
}

}  // namespace

int orbital_element_row(int object) {
    if (object == OBJ_EARTH || object == OBJ_SUN) return 0;
    if (object >= OBJ_MERCURY && object <= OBJ_VESTA) return object - 2;
    if (object >= OBJ_URANIAN_FIRST && object <= OBJ_URANIAN_LAST) return object - 19;
    return -1;
}

int set_orbital_elements(OrbitTable& table, int object, const OrbitalElements& elements) {
    int row = orbital_element_row(object);
    if (row < 0) return 0;
    table[row] = elements;
    return 1;
}

double solve_kepler(double mean_anomaly, double eccentricity) {
    double e = eccentricity;
    if (e > MAX_ECCENTRICITY) e = MAX_ECCENTRICITY;
    if (e < -MAX_ECCENTRICITY) e = -MAX_ECCENTRICITY;
    double m = normalize_radians(mean_anomaly);
    if (m > PI) m -= TWO_PI;  // solve in -pi..pi, where E and M share a sign
    // Newton's method; starting from pi (times the sign of M) keeps it
    // monotone for highly eccentric orbits.
    double ea = std::fabs(e) < 0.8 ? m + e * std::sin(m) : (m < 0.0 ? -PI : PI);
    for (int i = 0; i < 50; i++) {
        double step = (ea - e * std::sin(ea) - m) / (1.0 - e * std::cos(ea));
        ea -= step;
        if (std::fabs(step) < 1e-15) break;
    }
    return ea;
}

int heliocentric_by_formula(const OrbitTable& table, int object, double centuries,
                            HeliocentricState* state) {
    int row = orbital_element_row(object);
    if (row < 0) return 0;
    const OrbitalElements& el = table[row];
    double t = centuries;

    double m = normalize_radians(secular_radians(el.mean_anomaly, t));
    double e = polynomial(el.eccentricity, t);
    if (e > MAX_ECCENTRICITY) e = MAX_ECCENTRICITY;
    if (e < -MAX_ECCENTRICITY) e = -MAX_ECCENTRICITY;
    double a = el.semi_major_axis;
    double ea = solve_kepler(m, e);
    double cos_e = std::cos(ea), sin_e = std::sin(ea);
    double root = std::sqrt(1.0 - e * e);

    // Rate of the eccentric anomaly, radians per day.
    double n = a > 0.0 ? GAUSS_MEAN_MOTION / (a * std::sqrt(a) * (1.0 - e * cos_e)) : 0.0;

    double w = secular_radians(el.perihelion, t);
    double node = secular_radians(el.node, t);
    double incl = secular_radians(el.inclination, t);

    HeliocentricState s;
    orbit_plane_to_ecliptic(w, node, incl, -a * n * sin_e, a * n * root * cos_e, &s.vx, &s.vy, &s.vz);
    orbit_plane_to_ecliptic(w, node, incl, a * (cos_e - e), a * root * sin_e, &s.x, &s.y, &s.z);

    int planet = object - 6;  // Jupiter..Pluto carry perturbation series
    if (planet >= 0 && planet < PERTURBED_PLANET_COUNT) {
        const auto& series = PERTURBATION_SERIES[planet];
        s.x += perturbation(series[0], t);
        s.y += perturbation(series[1], t);
        s.z += perturbation(series[2], t);
    }

    double r2 = s.x * s.x + s.y * s.y;
    s.velocity = r2 > 0.0 ? (s.vy * s.x - s.vx * s.y) / r2 : 0.0;
    *state = s;
    return 1;
}

void lunar_position_by_formula(double centuries, int true_node, LunarPosition* position) {
    double t = centuries;
    // Mean arguments, arc seconds.
    double mean_longitude = 973563.0 + 1732564379.0 * t - 4.0 * t * t;
    double mean_node = 933060.0 - 6962911.0 * t + 7.5 * t * t;
    double perigee = 1203586.0 + 14648523.0 * t - 37.0 * t * t;
    double mean_elongation = 1262655.0 + 1602961611.0 * t - 5.0 * t * t;

    double moon_anomaly = reduced_radians((mean_longitude - perigee) / 3600.0);
    double sun_anomaly =
        reduced_radians((mean_longitude - mean_elongation - 6189.0 * t - 1012395.0) / 3600.0);
    double latitude_argument = reduced_radians((mean_longitude - mean_node) / 3600.0);
    double elongation = reduced_radians(mean_elongation / 3600.0);

    double s = lunar_sum(LUNAR_LONGITUDE_TERMS, moon_anomaly, sun_anomaly, latitude_argument,
                         elongation);
    position->moon_longitude = normalize_degrees(std::fmod((mean_longitude + s) / 3600.0, 360.0));

    double b = lunar_sum(LUNAR_LATITUDE_TERMS, moon_anomaly, sun_anomaly, latitude_argument,
                         elongation);
    double lat = std::fmod(std::fabs(b) / 3600.0, 360.0);
    position->moon_latitude = b < 0.0 ? -lat : lat;

    double node = mean_node;
    if (true_node)
        node += lunar_sum(TRUE_NODE_TERMS, moon_anomaly, sun_anomaly, latitude_argument, elongation);
    position->node_longitude = normalize_degrees(std::fmod(node / 3600.0, 360.0));
}

void place_object(const CastOptions& o, Cast& cast, int object, double correction) {
    if (!is_core_object(object)) return;
    ChartPositions& p = cast.positions;
    double x = p.space_x[object], y = p.space_y[object], z = p.space_z[object];
    double along = angle_of(x, y == 0.0 ? TINY_ANGLE : y);
    p.longitude[object] = normalize_degrees(along * DEGREES_PER_RADIAN +
                                            cast.state.zodiac_offset_total - correction);
    double lat = std::atan2(z, std::sqrt(x * x + y * y)) * DEGREES_PER_RADIAN;
    if (o.center_object == OBJ_SUN && object == OBJ_SUN) lat = 0.0;
    p.latitude[object] = lat;
}

void compute_planets_by_formula(const CastOptions& o, Cast& cast) {
    ChartPositions& p = cast.positions;
    const auto& hidden = cast.restrict;
    const double t = cast.state.centuries;
    const int last = o.include_uranians ? OBJ_URANIAN_LAST : OBJ_VESTA;
    int center = o.center_object;
    if (!is_core_object(center)) center = OBJ_EARTH;

    // Heliocentric velocity vectors of this pass, and which objects it
    // computed.  Space coordinates of anything else are cleared so that the
    // centre translation never piles up over repeated casts.
    std::array<std::array<double, 3>, CORE_OBJECT_COUNT> speed{};
    std::array<bool, CORE_OBJECT_COUNT> computed{};
    for (int k = 0; k < CORE_OBJECT_COUNT; k++) {
        if (k == OBJ_MOON) continue;
        p.space_x[k] = p.space_y[k] = p.space_z[k] = 0.0;
    }

    for (int k = OBJ_SUN; k >= 0; k = next_in_sequence(k, last)) {
        if (hidden[k] && k != OBJ_SUN) continue;
        HeliocentricState s;
        if (!heliocentric_by_formula(o.orbital_elements, k, t, &s)) continue;
        p.space_x[k] = s.x;
        p.space_y[k] = s.y;
        p.space_z[k] = s.z;
        speed[k] = {s.vx, s.vy, s.vz};
        p.velocity[k] = s.velocity;
        computed[k] = true;
        place_object(o, cast, k, 0.0);
    }

    // The Sun's row describes the Earth's orbit: hand it to the Earth and
    // put the Sun at the centre of the solar system.  The Sun keeps the
    // Earth's heliocentric speed, which relative speeds divide by.
    copy_object_position(p, OBJ_SUN, OBJ_EARTH);
    speed[OBJ_EARTH] = speed[OBJ_SUN];
    computed[OBJ_EARTH] = true;
    p.space_x[OBJ_SUN] = p.space_y[OBJ_SUN] = p.space_z[OBJ_SUN] = 0.0;
    p.longitude[OBJ_SUN] = 0.0;
    p.latitude[OBJ_SUN] = 0.0;
    speed[OBJ_SUN] = {0.0, 0.0, 0.0};

    if (center == OBJ_SUN) {
        if (o.velocity_relative)
            for (int k = 0; k < CORE_OBJECT_COUNT; k++) p.velocity[k] = RADIANS_PER_DEGREE;
        return;
    }

    const double cx = p.space_x[center], cy = p.space_y[center], cz = p.space_z[center];
    const std::array<double, 3> cv = speed[center];
    for (int k = 0; k < CORE_OBJECT_COUNT; k++) {
        if (!computed[k] || k == center || k == OBJ_MOON) continue;
        p.space_x[k] -= cx;
        p.space_y[k] -= cy;
        p.space_z[k] -= cz;
    }

    for (int k = OBJ_EARTH; k >= 0; k = next_in_sequence(k, last)) {
        if (k == center || !computed[k]) continue;
        if (hidden[k] && k != OBJ_SUN) continue;
        double x = p.space_x[k], y = p.space_y[k], z = p.space_z[k];
        double r2 = x * x + y * y;
        double heliocentric = p.velocity[k];
        double v = r2 > 0.0
                       ? ((speed[k][1] - cv[1]) * x - (speed[k][0] - cv[0]) * y) / r2
                       : 0.0;
        p.velocity[k] = v;
        // Light time: the body is seen where it stood when the light left
        // it.  Only for the Earth's view; other centres are geometric.
        double correction = 0.0;
        if (center == OBJ_EARTH)
            correction = v * DEGREES_PER_RADIAN * std::sqrt(r2 + z * z) * LIGHT_DAYS_PER_AU;
        place_object(o, cast, k, correction);
        if (o.velocity_relative)
            p.velocity[k] = heliocentric != 0.0 ? v / heliocentric * RADIANS_PER_DEGREE : 0.0;
    }
    p.space_x[center] = p.space_y[center] = p.space_z[center] = 0.0;
}

void compute_moon_by_formula(const CastOptions& o, const Cast& cast, double* moon_longitude,
                             double* moon_latitude, double* node_longitude, double* node_latitude) {
    LunarPosition lunar;
    lunar_position_by_formula(cast.state.centuries, o.true_node, &lunar);
    const double offset = cast.state.zodiac_offset_total;
    *moon_longitude = normalize_degrees(lunar.moon_longitude + offset);
    *moon_latitude = lunar.moon_latitude;
    *node_longitude = normalize_degrees(lunar.node_longitude + offset);
    *node_latitude = 0.0;
}

void run_formula_pass(const CastOptions& o, Cast& cast) {
    compute_planets_by_formula(o, cast);
    const auto& hidden = cast.restrict;
    if (hidden[OBJ_MOON] && hidden[OBJ_NODE] && hidden[OBJ_LILITH] && hidden[OBJ_FORTUNE])
        return;
    ChartPositions& p = cast.positions;
    compute_moon_by_formula(o, cast, &p.longitude[OBJ_MOON], &p.latitude[OBJ_MOON], &p.longitude[OBJ_NODE],
                            &p.latitude[OBJ_NODE]);
    p.velocity[OBJ_NODE] = -1.0;
}
