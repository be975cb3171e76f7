// The 74 fixed stars (objects 42..115): positions from the built-in
// catalogue or the ephemeris library, the order the star lists show them
// in, their polar angles, and the rules that list only the stars meeting a
// chart object.
#pragma once

#include <array>

#include "core/records.h"

// Equatorial coordinates of one catalogue star.  A negative declination
// carries its sign on the degrees, or on the minutes when the degrees are 0.
struct StarCoordinates {
    double ra_hours;
    double ra_minutes;
    double ra_seconds;
    double dec_degrees;
    double dec_minutes;
    double dec_seconds;
};

// Stars 1..74 (star s is object 41 + s) at index s - 1.
extern const std::array<StarCoordinates, STAR_COUNT> star_catalogue;

// Subtracted from every catalogue ecliptic longitude (degrees).
constexpr double STAR_CATALOGUE_OFFSET = 24.736467;
// Longitude speed of every star, radians per day (about 49.85" a year).
constexpr double STAR_VELOCITY = 6.616316861137879e-07;

// Right ascension and declination (degrees) of a catalogue entry.
double catalogue_right_ascension(const StarCoordinates& star);
double catalogue_declination(const StarCoordinates& star);

struct CastOptions;
struct Cast;

// Computes the star positions of the cast (longitude, latitude, velocity,
// latitude velocity of objects 42..115), the star order and, when asked
// for, the polar angles.  offset is added to every catalogue longitude:
// 0 for sidereal charts, otherwise minus the sidereal offset of the cast.
void compute_fixed_stars(const CastOptions& options, Cast& cast, double offset);

// Rewrites the cast's restriction flags of the stars by the star
// restriction options: only stars meeting a chart object stay listed.
// Nothing changes when neither option is set.
void restrict_fixed_stars(const CastOptions& options, Cast& cast);
