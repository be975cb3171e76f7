// The arrays of a cast chart and the astronomical values of the cast.
#pragma once

#include <array>

#include "core/records.h"

struct ChartPositions {
    std::array<double, OBJECT_COUNT> longitude{};  // degrees, zodiac offset included
    std::array<double, OBJECT_COUNT> latitude{};   // degrees
    std::array<double, OBJECT_COUNT> velocity{};   // radians per day; negative = retrograde
    std::array<double, OBJECT_COUNT> latitude_velocity{};
    std::array<double, 13> cusp{};                 // houses 1..12, degrees
    std::array<int, OBJECT_COUNT> house{};         // 1..12
    std::array<double, CORE_OBJECT_COUNT> space_x{};
    std::array<double, CORE_OBJECT_COUNT> space_y{};
    std::array<double, CORE_OBJECT_COUNT> space_z{};
};

struct CastState {
    double centuries = 0.0;
    double obliquity = 0.0;            // radians
    double zodiac_offset_total = 0.0;  // degrees
    double ramc = 0.0;                 // radians
    double midheaven = 0.0;            // degrees
    double ascendant = 0.0;            // degrees
    int polar_state = 0;               // 0, 1, 2
};

// Object `to` of p takes the longitude, latitude, both speeds and the space
// coordinates of object `from` (both 0..41).
void copy_object_position(ChartPositions& p, int from, int to);

// Right ascension and declination (radians, fixed obliquity) of a longitude
// and latitude (degrees) on the zodiac of a chart whose total zodiac offset
// (sidereal and the user's own) is offset_total: the offset is taken off
// first, so the place on the sky is the same under every zodiac.
void equatorial_of_stored(double offset_total, double longitude, double latitude, double* ra,
                          double* dec);

// The same for a position as a cast left it: under equatorial positions
// (equator_positions set) the stored longitude and latitude already are the
// right ascension and declination.
void sky_of_stored(int equator_positions, double offset_total, double longitude, double latitude,
                   double* ra, double* dec);

// Right ascension (radians, fixed obliquity) of the Midheaven object of a
// chart, as the horizon computations take it.
double midheaven_right_ascension(const ChartPositions& p);
