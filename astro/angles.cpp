/*
 * Does the circle and sphere arithmetic that charts are computed with. Rotations are built from
 * two steps, polar to rectangular and back, or written out directly as sines and cosines; both
 * ways end in the same quadrant-aware arctangent. Degree and radian routines stand side by side
 * without conversion between them, so a caller has to keep track of the unit. The routines share
 * only constants, and those with pointer results write them through the caller's variables.
 */
#include "astro/angles.h"

#include <cmath>
#include <utility>


double signum(double x) { return x < 0.0 ? -1.0 : (x > 0.0 ? 1.0 : 0.0); }

// The arctangent covers only a quarter turn either side of 0, so the signs pick the quadrant. For
// (1, -1) it gives -45 degrees; the first correction makes that 135 and the second, for negative
// y, 315.
double angle_of(double x, double y) {
    if (x == 0.0) return y >= 0.0 ? HALF_PI : 3.0 * HALF_PI;
    if (y == 0.0) return x > 0.0 ? 0.0 : PI;
    double a = std::atan(y / x);
    if (a < 0.0) a += PI;
    if (y < 0.0) a += PI;
    return a;
}

double normalize_degrees(double x) {
    // Most inputs lie within one turn of the range.
    if (x >= 360.0)
        x -= 360.0;
    else if (x < 0.0)
        x += 360.0;
    // Reached after the single turn above was not enough: 800 has become 440 and ends as 80. It
    // also catches a tiny negative input whose sum with 360 rounds to 360 itself. A NaN fails
    // these comparisons and is returned as it is.
    if (x < 0.0 || x >= 360.0) {
        x -= 360.0 * std::floor(x / 360.0);
        // Rounding can land a value just below 0 on 360 itself.
        if (x >= 360.0) x -= 360.0;
        if (x < 0.0) x = 0.0;
    }
    return x;
}

double normalize_radians(double x) {
    // A few turns are taken one by one; anything farther out (or not
    // finite) is reduced in one step so that no input loops for long.
    if (std::fabs(x) > 64.0 * TWO_PI) {
        x -= TWO_PI * std::floor(x / TWO_PI);
        if (x >= TWO_PI) x -= TWO_PI;
        if (x < 0.0) x = 0.0;
        return x;
    }
    while (x >= TWO_PI) x -= TWO_PI;
    while (x < 0.0) x += TWO_PI;
    return x;
}

// The C++ remainder takes the sign of the dividend, hence the added 12: n = 0 gives -1, then 11,
// then 12.
int normalize_twelve(int n) {
    int r = (n - 1) % 12;
    if (r < 0) r += 12;
    return r + 1;
}

// Splitting the absolute value keeps the minutes on the same side of zero as the whole part;
// flooring -1.30 directly would give -2.
double packed_to_decimal(double packed) {
    double a = std::fabs(packed);
    double whole = std::floor(a);
    return signum(packed) * (whole + (a - whole) * 100.0 / 60.0);
}

double decimal_to_packed(double decimal) {
    double a = std::fabs(decimal);
    double whole = std::floor(a);
    return signum(decimal) * (whole + (a - whole) * 0.6);
}

// Both longitudes must lie within one turn of each other: 350 and 10 differ by 340 and give 20,
// but a difference of 370 would give -10.
double arc_distance(double a, double b) {
    double d = std::fabs(a - b);
    return d >= 180.0 ? 360.0 - d : d;
}

// From 350 to 10 the plain difference is -340, which becomes 20, the short way forward.
double arc_difference(double a, double b) {
    double d = b - a;
    if (std::fabs(d) >= 180.0) return signum(d) * (std::fabs(d) - 360.0);
    return d;
}

// The plain mean can fall on the longer arc: 350 and 10 average to 180, which is 170 from 350, so
// the half turn brings it to 0.
double arc_midpoint(double a, double b) {
    double m = (a + b) / 2.0;
    if (arc_distance(a, m) >= 90.0) m = normalize_degrees(m + 180.0);
    return m;
}

void polar_to_rect(double angle, double radius, double* x, double* y) {
    if (angle == 0.0) angle = TINY_ANGLE;
    *x = radius * std::cos(angle);
    *y = radius * std::sin(angle);
}

void rect_to_polar(double x, double y, double* angle, double* radius) {
    // The tiny y also gives the origin a direction: (0, 0) comes back as pi / 2 with a radius of
    // TINY_ANGLE, not 0.
    if (y == 0.0) y = TINY_ANGLE;
    *radius = std::sqrt(x * x + y * y);
    *angle = angle_of(x, y);
}

double rotated_longitude(double latitude, double longitude, double tilt) {
    double x = std::cos(latitude) * std::cos(longitude);
    double y = std::cos(latitude) * std::sin(longitude);
    double z = std::sin(latitude);
    double phi, r;
    // A turn about the x axis leaves x alone, so only the (y, z) pair goes to polar form, where
    // adding the tilt is the whole rotation.
    rect_to_polar(y, z, &phi, &r);
    polar_to_rect(phi + tilt, r, &y, &z);
    double result, radius;
    rect_to_polar(x, y, &result, &radius);
    if (result < 0.0) result += TWO_PI;
    return result;
}

void ecliptic_to_equatorial(double* longitude, double* latitude, double tilt) {
    // Both inputs are copied first because the results overwrite them. Longitude 90, latitude 0
    // and a tilt of 23 degrees give right ascension 90 and declination 23.
    double lon = *longitude, lat = *latitude;
    double sin_tilt = std::sin(tilt), cos_tilt = std::cos(tilt);
    double x = std::cos(lon) * std::cos(lat);
    double y = cos_tilt * std::sin(lon) * std::cos(lat) - sin_tilt * std::sin(lat);
    double s = sin_tilt * std::sin(lon) * std::cos(lat) + cos_tilt * std::sin(lat);
    // Rounding can push the sine a hair beyond 1 at the poles.
    if (s > 1.0) s = 1.0;
    if (s < -1.0) s = -1.0;
    *longitude = angle_of(x, y);
    *latitude = std::asin(s);
}

double secular_angle(double t, double a, double b, double c) {
    return to_radians(a + t * (b + c * t));
}

void orbit_to_ecliptic(double perihelion, double node, double inclination, double* x, double* y,
                       double* z) {
    double a, r;
    // Turn within the orbital plane by the argument of perihelion.
    rect_to_polar(*x, *y, &a, &r);
    // x0 lies along the line of nodes, so the tilt leaves it as it is and splits only y0 into y1
    // and z.
    double x0, y0;
    polar_to_rect(a + perihelion, r, &x0, &y0);
    // Tilt the orbit about the line of nodes.
    rect_to_polar(y0, 0.0, &a, &r);
    double y1;
    polar_to_rect(a + inclination, r, &y1, z);
    // Turn the line of nodes to its longitude.
    rect_to_polar(x0, y1, &a, &r);
    a += node;
    if (a < 0.0) a += TWO_PI;
    polar_to_rect(a, r, x, y);
}

void spherical_to_rect(double radius, double longitude, double latitude, double* x, double* y,
                       double* z) {
    double lon = to_radians(longitude), lat = to_radians(latitude);
    *x = radius * std::cos(lat) * std::cos(lon);
    *y = radius * std::cos(lat) * std::sin(lon);
    *z = radius * std::sin(lat);
}

void swap_values(double& a, double& b) { std::swap(a, b); }

void horizon_coords(double longitude, double latitude, double phi, double midheaven_ra,
                    double* azimuth, double* altitude) {
    double alpha = to_radians(longitude), delta = to_radians(latitude);
    ecliptic_to_equatorial(&alpha, &delta, FIXED_OBLIQUITY);
    // A body on the Midheaven has equal right ascensions here and so gets 90.
    double hour = normalize_degrees(90.0 + normalize_degrees(to_degrees(midheaven_ra - alpha)));
    double h = to_radians(hour);
    // The same rotation serves again with the colatitude as tilt. At latitude 50, a body of
    // declination 10 on the Midheaven gets altitude 40 + 10 = 50 and azimuth 360 - 90 = 270,
    // south.
    ecliptic_to_equatorial(&h, &delta, HALF_PI - phi);
    *azimuth = normalize_degrees(360.0 - to_degrees(h));
    *altitude = to_degrees(delta);
}

double obliquity_of_date(double centuries) {
    return to_radians(23.452294 - 0.0130125 * centuries);
}

// The sum is in arc seconds until the division by 3600. At T = 0 the constant alone gives about
// -23.344 degrees, and the two sine terms add the nutation.
double sidereal_offset(double centuries) {
    double t = centuries;
    double node = to_radians(normalize_degrees(((7.5 * t - 6962911.0) * t + 933060.0) / 3600.0));
    double twice_sun = to_radians((259205536.0 * t + 2013816.0) / 3600.0);
    return (17.23 * std::sin(node) + 1.27 * std::sin(twice_sun) - (5025.64 * t + 1.11 * t * t) -
            84038.27) /
           3600.0;
}
