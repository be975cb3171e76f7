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

// The chart written by every cast.
extern ChartPositions chart_positions;
extern CastState cast_state;

// The first and second chart of the last relationship cast, kept for the
// comparison displays and searches.
extern ChartPositions chart1_positions;
extern ChartPositions chart2_positions;

// Clears chart_positions, cast_state and the two relationship charts.
void reset_positions();

// Object `to` takes the longitude, latitude, both speeds and the space
// coordinates of object `from` (both 0..41).
void copy_object_position(int from, int to);

// Right ascension and declination (radians, fixed obliquity) of a longitude
// and latitude (degrees) on the chart's zodiac: the whole zodiac offset of
// the cast (sidereal and the user's own) is taken off first, so the place on
// the sky is the same under every zodiac.
void equatorial_of_stored(double longitude, double latitude, double* ra, double* dec);

// The same for a position as the cast left it: under equatorial positions
// (_sr) the stored longitude and latitude already are the right ascension
// and declination.
void sky_of_stored(double longitude, double latitude, double* ra, double* dec);

// Right ascension (radians, fixed obliquity) of the Midheaven object of
// chart_positions, as the horizon computations take it.
double midheaven_right_ascension();
