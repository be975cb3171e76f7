// Built-in planet and Moon formulas: a low-precision ephemeris that casts a
// chart with no data files at all.
//
// Planets, Chiron, the four asteroids and the uranian points come from a
// table of mean orbital elements with secular terms, solved by Kepler's
// equation, plus periodic perturbation series for Jupiter to Pluto.  The
// Moon and its node come from an abridged lunar theory.  Positions are
// tropical, referred to the mean equinox of date (no nutation); geocentric
// planet positions carry a light-time correction that also accounts for
// aberration.  Time is `centuries`: Julian centuries of 36525 days from
// Julian day 2415020.0.
//
// Casting uses run_formula_pass() on a cast whose centuries and total zodiac
// offset are set, then reads longitude, latitude, velocity and the space
// coordinates from its positions.  solve_kepler, heliocentric_by_formula
// and lunar_position_by_formula compute one body for any time.
#pragma once

#include <array>

constexpr int ORBIT_ROW_COUNT = 23;       // Earth, Mercury..Vesta, nine uranians
constexpr int PERTURBED_PLANET_COUNT = 5;  // Jupiter..Pluto
constexpr int PERIODIC_TERM_COUNT = 69;

// Mean orbital elements of one body.  Each polynomial is c0 + c1 T + c2 T^2
// with T in Julian centuries.  Angles are degrees.
struct OrbitalElements {
    std::array<double, 3> mean_anomaly{};
    std::array<double, 3> eccentricity{};
    double semi_major_axis = 0.0;  // astronomical units
    std::array<double, 3> perihelion{};   // argument of perihelion
    std::array<double, 3> node{};         // longitude of the ascending node
    std::array<double, 3> inclination{};
};

// One periodic term A cos(B T + P): A in astronomical units, B in degrees
// per century, P in degrees.
struct PeriodicTerm {
    double amplitude;
    double rate;
    double phase;
};

// A series added to one heliocentric rectangular coordinate: the base
// polynomial plus PERIODIC_TERMS[first_term .. first_term + term_count).
struct PerturbationSeries {
    std::array<double, 3> base;
    int first_term;
    int term_count;
};

// One lunar term: coefficient (arc seconds) times the sine of
// moon_anomaly M' + sun_anomaly M + latitude_argument F + elongation D,
// each multiplied by its integer factor.
struct LunarTerm {
    double coefficient;
    int moon_anomaly;
    int sun_anomaly;
    int latitude_argument;
    int elongation;
};

// The tables (astro/formula_tables.cpp).  PERTURBATION_SERIES is indexed by planet
// (0 Jupiter .. 4 Pluto) and coordinate (0 x, 1 y, 2 z).
extern const std::array<OrbitalElements, ORBIT_ROW_COUNT> DEFAULT_ORBITAL_ELEMENTS;
extern const std::array<PeriodicTerm, PERIODIC_TERM_COUNT> PERIODIC_TERMS;
extern const std::array<std::array<PerturbationSeries, 3>, PERTURBED_PLANET_COUNT>
    PERTURBATION_SERIES;
extern const std::array<LunarTerm, 16> LUNAR_LONGITUDE_TERMS;
extern const std::array<LunarTerm, 11> LUNAR_LATITUDE_TERMS;
extern const std::array<LunarTerm, 5> TRUE_NODE_TERMS;

// A table of elements, one row per body with elements (orbital_element_row).
using OrbitTable = std::array<OrbitalElements, ORBIT_ROW_COUNT>;

// Row of the element table for an object: 0 for the Earth and the Sun
// (objects 0, 1), object - 2 for Mercury..Vesta (3..15), object - 19 for
// the uranians (33..41); -1 for any other object.
int orbital_element_row(int object);

// Replaces the elements of an object's row of the table.  Returns 0 (and
// changes nothing) when the object has no row.
int set_orbital_elements(OrbitTable& table, int object, const OrbitalElements& elements);

// Eccentric anomaly E (radians) with E - e sin E = M, solved to full
// precision for any eccentricity 0 <= |e| < 1 (values outside are clamped
// just inside).
double solve_kepler(double mean_anomaly, double eccentricity);

// Heliocentric ecliptic state of one body from the element table.
struct HeliocentricState {
    double x = 0.0, y = 0.0, z = 0.0;     // astronomical units
    double vx = 0.0, vy = 0.0, vz = 0.0;  // astronomical units per day (unperturbed orbit)
    double velocity = 0.0;                // heliocentric longitude speed, radians per day
};

// Computes the heliocentric state of object (1 gives the Earth's orbit, as
// the Sun's row describes it; 3..15 and 33..41 their own) at T = centuries,
// perturbations included for Jupiter..Pluto.  Returns 0 for an object
// without a row.
int heliocentric_by_formula(const OrbitTable& table, int object, double centuries,
                            HeliocentricState* state);

// Geocentric Moon and lunar node from the lunar theory, degrees of the mean
// equinox of date, without any zodiac offset.
struct LunarPosition {
    double moon_longitude = 0.0;  // 0..360
    double moon_latitude = 0.0;
    double node_longitude = 0.0;  // 0..360; mean node, or true node when asked
};

void lunar_position_by_formula(double centuries, int true_node, LunarPosition* position);

struct CastOptions;
struct Cast;

// Sets the longitude (degrees, total zodiac offset added, correction
// subtracted) and latitude of an object 0..41 of the cast from its space
// coordinates.
void place_object(const CastOptions& options, Cast& cast, int object, double correction);

// Computes the Sun, the Earth, Mercury..Vesta and, with include_uranians,
// the uranians for the cast's centuries into its positions: longitude,
// latitude, velocity (radians per day) and space coordinates around
// center_object.  Honours the cast's restrictions (the Sun is always
// computed), center_object and velocity_relative.  Space coordinates of
// objects 0..41 not computed here (other than the Moon's) are set to 0.
void compute_planets_by_formula(const CastOptions& options, Cast& cast);

// The lunar theory for the cast: longitudes include the total zodiac
// offset; honours true_node.  The node's latitude is 0.
void compute_moon_by_formula(const CastOptions& options, const Cast& cast, double* moon_longitude,
                             double* moon_latitude, double* node_longitude, double* node_latitude);

// The formula step of a cast: compute_planets_by_formula, then, when any
// of the Moon, Node, Lilith or Part of Fortune is unrestricted, the Moon
// into object 2 and the node into object 16 (latitude 0, velocity -1.0 as
// a placeholder for the casting routine to replace).  The Moon's velocity
// is left as it was.
void run_formula_pass(const CastOptions& options, Cast& cast);
