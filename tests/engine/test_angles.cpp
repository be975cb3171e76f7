#include <gtest/gtest.h>

#include <cmath>

#include "astro/angles.h"
#include "astro/positions.h"
#include "core/records.h"

namespace {

constexpr double EPS = 1e-9;

TEST(Angles, CircleArithmeticEdgeCases) {
    // angle_of: the axes and a diagonal.
    EXPECT_NEAR(angle_of(0, 0), HALF_PI, EPS);
    EXPECT_NEAR(angle_of(-1, 0), PI, EPS);
    EXPECT_NEAR(angle_of(0, -1), 3 * HALF_PI, EPS);
    EXPECT_NEAR(angle_of(1, -1), 7 * PI / 4, EPS);
    EXPECT_NEAR(angle_of(-1, 1), 3 * PI / 4, EPS);
    EXPECT_NEAR(angle_of(-1, -1), 5 * PI / 4, EPS);

    struct {
        double a, b, difference, midpoint, distance;
    } arcs[] = {
        {0, 180, -180, 270, 180},  // opposite points: the midpoint beyond (a + b) / 2
        {180, 0, 180, 270, 180},
        {350, 10, 20, 0, 20},
        {10, 350, -20, 0, 20},
        {30, 60, 30, 45, 30},
        {100, 279, 179, 189.5, 179},
    };
    for (const auto& c : arcs) {
        EXPECT_NEAR(arc_difference(c.a, c.b), c.difference, EPS) << c.a << " " << c.b;
        EXPECT_NEAR(arc_midpoint(c.a, c.b), c.midpoint, EPS) << c.a << " " << c.b;
        EXPECT_NEAR(arc_distance(c.a, c.b), c.distance, EPS) << c.a << " " << c.b;
    }

    struct {
        double in, out;
    } degrees[] = {{-720.5, 359.5}, {360, 0}, {720, 0}, {-0.25, 359.75}, {359.75, 359.75},
                   {1e10, std::fmod(1e10, 360.0)}, {-360.0 - 1e-13, 0}};
    for (const auto& c : degrees) {
        double n = normalize_degrees(c.in);
        EXPECT_GE(n, 0.0) << c.in;
        EXPECT_LT(n, 360.0) << c.in;
        EXPECT_NEAR(arc_distance(n, c.out), 0.0, 1e-6) << c.in;
    }
    EXPECT_NEAR(normalize_radians(-0.5), TWO_PI - 0.5, EPS);
    EXPECT_NEAR(normalize_radians(5 * TWO_PI + 1), 1, 1e-9);
    double far = normalize_radians(1e12);
    EXPECT_GE(far, 0.0);
    EXPECT_LT(far, TWO_PI);

    EXPECT_EQ(normalize_twelve(0), 12);
    EXPECT_EQ(normalize_twelve(13), 1);
    EXPECT_EQ(normalize_twelve(-1), 11);
    EXPECT_EQ(normalize_twelve(12), 12);
    EXPECT_EQ(normalize_twelve(-24), 12);
}

TEST(Angles, PackedValues) {
    EXPECT_NEAR(packed_to_decimal(10.30), 10.5, EPS);
    EXPECT_NEAR(packed_to_decimal(-1.30), -1.5, EPS);
    EXPECT_NEAR(packed_to_decimal(-0.30), -0.5, EPS);
    EXPECT_NEAR(packed_to_decimal(122.20), 122.0 + 1.0 / 3.0, EPS);
    EXPECT_NEAR(decimal_to_packed(10.5), 10.30, EPS);
    EXPECT_NEAR(decimal_to_packed(8.1555556), 8.0933333, 1e-6);
    EXPECT_NEAR(decimal_to_packed(-0.5), -0.30, EPS);
    EXPECT_EQ(signum(0.0), 0.0);
    EXPECT_EQ(signum(-3.0), -1.0);
}

TEST(Angles, RectangularAndRotations) {
    double x, y, a, r;
    polar_to_rect(0.0, 2.0, &x, &y);  // an exact zero angle is nudged
    EXPECT_NEAR(x, 2.0, EPS);
    EXPECT_GT(y, 0.0);
    EXPECT_NEAR(y, 2.0 * TINY_ANGLE, 1e-15);
    rect_to_polar(-3.0, 4.0, &a, &r);
    EXPECT_NEAR(r, 5.0, EPS);
    EXPECT_NEAR(a, std::atan2(4.0, -3.0), EPS);

    // Orbital plane to ecliptic: the node turns the line of nodes, the
    // inclination lifts the orbit, the perihelion argument turns within it.
    struct {
        double w, node, incl, x, y, ex, ey, ez;
    } orbits[] = {
        {0, 0, 0, 1, 0, 1, 0, 0},
        {0, HALF_PI, 0, 1, 0, 0, 1, 0},
        {0, 0, HALF_PI, 0, 1, 0, 0, 1},
        {HALF_PI, 0, HALF_PI, 1, 0, 0, 0, 1},
        {0, HALF_PI, HALF_PI, 1, 0, 0, 1, 0},
        {0, HALF_PI, HALF_PI, 0, 1, 0, 0, 1},
    };
    for (const auto& o : orbits) {
        double px = o.x, py = o.y, pz = 0;
        orbit_to_ecliptic(o.w, o.node, o.incl, &px, &py, &pz);
        EXPECT_NEAR(px, o.ex, 1e-8);
        EXPECT_NEAR(py, o.ey, 1e-8);
        EXPECT_NEAR(pz, o.ez, 1e-8);
    }

    double sx, sy, sz;
    spherical_to_rect(2.0, 90.0, 30.0, &sx, &sy, &sz);
    EXPECT_NEAR(sx, 0.0, EPS);
    EXPECT_NEAR(sy, std::sqrt(3.0), EPS);
    EXPECT_NEAR(sz, 1.0, EPS);

    // The Aries point stays put under a turn about the x axis; the
    // solstice point moves off only in latitude.
    EXPECT_NEAR(arc_distance(to_degrees(rotated_longitude(0, 0, 0.4)), 0.0), 0.0, 1e-6);
    EXPECT_NEAR(rotated_longitude(0, HALF_PI, 0.4), HALF_PI, 1e-8);

    double p = 1.0, q = 2.0;
    swap_values(p, q);
    EXPECT_EQ(p, 2.0);
    EXPECT_EQ(q, 1.0);
}

TEST(Angles, EclipticToEquatorialMatchesTheEphemeris) {
    // The Moon at 2000-01-01 12:00 UT: ecliptic 223.3276211, +5.1707406 and
    // equatorial 222.4556910, -10.9028559 with the mean obliquity
    // 23.4392794 (swetest -nonut).
    double lon = to_radians(223.3276211), lat = to_radians(5.1707406);
    double eps = to_radians(23.4392794);
    ecliptic_to_equatorial(&lon, &lat, eps);
    EXPECT_NEAR(to_degrees(lon), 222.4556910, 1e-6);
    EXPECT_NEAR(to_degrees(lat), -10.9028559, 1e-6);
    ecliptic_to_equatorial(&lon, &lat, -eps);  // and back
    EXPECT_NEAR(to_degrees(lon), 223.3276211, 1e-6);
    EXPECT_NEAR(to_degrees(lat), 5.1707406, 1e-6);

    // The solstice point has the obliquity as its declination.
    lon = HALF_PI;
    lat = 0;
    ecliptic_to_equatorial(&lon, &lat, FIXED_OBLIQUITY);
    EXPECT_NEAR(lon, HALF_PI, EPS);
    EXPECT_NEAR(to_degrees(lat), 23.44578889, 1e-7);
}

TEST(Angles, HorizonCoordinates) {
    double phi = to_radians(47.6);
    double az, alt;
    // The equinox point on the upper meridian: due south, 90 - phi high.
    horizon_coords(0.0, 0.0, phi, 0.0, &az, &alt);
    EXPECT_NEAR(az, 270.0, 1e-7);
    EXPECT_NEAR(alt, 90.0 - 47.6, 1e-7);
    // A quarter turn of right ascension east of the Midheaven: rising due east.
    horizon_coords(0.0, 0.0, phi, -HALF_PI, &az, &alt);
    EXPECT_NEAR(arc_distance(az, 0.0), 0.0, 1e-7);
    EXPECT_NEAR(alt, 0.0, 1e-7);
    // And west of it: setting due west.
    horizon_coords(0.0, 0.0, phi, HALF_PI, &az, &alt);
    EXPECT_NEAR(az, 180.0, 1e-7);
    EXPECT_NEAR(alt, 0.0, 1e-7);
    // The equinox point on the lower meridian: due north, below the horizon.
    horizon_coords(0.0, 0.0, phi, PI, &az, &alt);
    EXPECT_NEAR(az, 90.0, 1e-7);
    EXPECT_NEAR(alt, -(90.0 - 47.6), 1e-7);
}

TEST(Angles, ObliquityAndSiderealOffset) {
    EXPECT_NEAR(to_degrees(obliquity_of_date(0.0)), 23.452294, 1e-9);
    EXPECT_NEAR(to_degrees(obliquity_of_date(1.0)), 23.452294 - 0.0130125, 1e-9);
    EXPECT_NEAR(sidereal_offset(0.5), -24.042, 0.005);
    // It grows by about 1.396 degrees a century.
    EXPECT_NEAR(sidereal_offset(1.5) - sidereal_offset(0.5), -1.396, 0.01);

    EXPECT_NEAR(secular_angle(2.0, 10.0, 3.0, 0.5), to_radians(10.0 + 2.0 * (3.0 + 0.5 * 2.0)), EPS);
}

}  // namespace
