// Angles and coordinates: normalising, the packed degrees.minutes form,
// distances and midpoints on the circle, polar and rectangular coordinates,
// rotations of the sphere, ecliptic to equatorial and horizon coordinates,
// and the obliquity and sidereal offset of a date.
//
// Stored positions are degrees; everything marked "radians" works in
// radians.  All functions are pure, allocate nothing and keep no state.
#pragma once

constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 2.0 * PI;
constexpr double HALF_PI = PI / 2.0;
constexpr double DEGREES_PER_RADIAN = 57.29577951308232;
constexpr double RADIANS_PER_DEGREE = 0.017453292519943295;

// One ten-millionth of a degree in radians, used in place of an exact zero
// where a zero would leave an angle undefined.
constexpr double TINY_ANGLE = 1.7453e-9;

// Mean obliquity (radians, 23.44578889 degrees) used whenever displayed or
// compared positions are turned into equatorial or horizon coordinates.
constexpr double FIXED_OBLIQUITY = 0.4092062118580066;

// Latitude (radians, about 66.554 degrees) beyond which a chart can be
// circumpolar.
constexpr double POLAR_LATITUDE = 1.16159011493689;

inline double to_radians(double degrees) { return degrees * RADIANS_PER_DEGREE; }
inline double to_degrees(double radians) { return radians * DEGREES_PER_RADIAN; }

// -1, 0 or 1 (0 only for exactly 0).
double signum(double x);

// Direction of the vector (x, y), radians in 0 <= a < 2 pi; (0, 0) gives
// pi / 2.
double angle_of(double x, double y);

// x reduced to 0 <= x < 360.
double normalize_degrees(double x);

// x reduced to 0 <= x < 2 pi.
double normalize_radians(double x);

// n reduced to 1..12 in steps of 12 (sign and house numbers).
int normalize_twelve(int n);

// Packed degrees.minutes (or hours.minutes) to decimal: 10.30 -> 10.5,
// -1.30 -> -1.5.
double packed_to_decimal(double packed);

// Decimal degrees (or hours) to packed: 10.5 -> 10.30.
double decimal_to_packed(double decimal);

// Distance of two longitudes (degrees), 0 <= d <= 180.
double arc_distance(double a, double b);

// b - a (degrees) brought into -180..180; a half turn gives -180 when b > a
// and 180 when b < a.
double arc_difference(double a, double b);

// Midpoint of two longitudes (degrees) on the shorter arc; for opposite
// points the one beyond (a + b) / 2.
double arc_midpoint(double a, double b);

// x = r cos(angle), y = r sin(angle); angle in radians (exact 0 taken as
// TINY_ANGLE).
void polar_to_rect(double angle, double radius, double* x, double* y);

// angle = angle_of(x, y) in radians, radius = |(x, y)| (exact y = 0 taken
// as TINY_ANGLE).
void rect_to_polar(double x, double y, double* angle, double* radius);

// Longitude (radians, 0..2 pi) of the point (latitude, longitude) after
// turning the sphere by tilt about the x axis.  All angles in radians.
double rotated_longitude(double latitude, double longitude, double tilt);

// Replaces ecliptic longitude and latitude (radians) by right ascension
// (0..2 pi) and declination for the given tilt (the obliquity); a negative
// tilt converts back.
void ecliptic_to_equatorial(double* longitude, double* latitude, double tilt);

// (a + t (b + c t)) degrees in radians, t in centuries.
double secular_angle(double t, double a, double b, double c);

// Rotates a point (or velocity) given in the orbital plane (x, y on entry,
// z ignored) into ecliptic coordinates: argument of perihelion, ascending
// node and inclination in radians.
void orbit_to_ecliptic(double perihelion, double node, double inclination, double* x, double* y,
                       double* z);

// Rectangular coordinates of (radius, longitude, latitude in degrees).
void spherical_to_rect(double radius, double longitude, double latitude, double* x, double* y,
                       double* z);

void swap_values(double& a, double& b);

// Position of a body on the local horizon.  longitude, latitude: ecliptic,
// degrees (without sidereal offset); phi: geographic latitude, radians;
// midheaven_ra: right ascension of the Midheaven, radians.  Azimuth in
// degrees counted from the east point (0 east, 90 north, 180 west,
// 270 south); altitude in degrees.
void horizon_coords(double longitude, double latitude, double phi, double midheaven_ra,
                    double* azimuth, double* altitude);

// Obliquity of the ecliptic (radians) at T Julian centuries from 1900.
double obliquity_of_date(double centuries);

// Sidereal offset (degrees, about -24) at T Julian centuries from 1900: the
// negative of the ayanamsa with the nutation in longitude included.
double sidereal_offset(double centuries);
