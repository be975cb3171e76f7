// The astro-graph: where each object stands on an angle across the world.
#pragma once

#include <array>

#include "core/records.h"

// The lines of every object at one latitude row and the row before, in
// degrees of geographic longitude (west positive); 10000 marks a missing
// line (the object neither rises nor sets at that latitude).
struct AstroGraphLines {
    std::array<double, OBJECT_COUNT> midheaven{};
    std::array<double, OBJECT_COUNT> nadir{};
    std::array<double, OBJECT_COUNT> ascendant{};
    std::array<double, OBJECT_COUNT> descendant{};
    std::array<double, OBJECT_COUNT> previous_ascendant{};
    std::array<double, OBJECT_COUNT> previous_descendant{};
};

// Right ascension and declination (radians, fixed obliquity) of objects
// 1..115 of the current chart; the Midheaven's from the cast's Midheaven.
void astro_graph_equatorial(std::array<double, OBJECT_COUNT>& ra,
                            std::array<double, OBJECT_COUNT>& dec);

// Radians brought into -pi..pi.
double signed_radians(double x);

// The chart's geographic longitude in degrees west, 0..360.
double astro_graph_place_longitude();

// Longitude (degrees west, -180..180) where an object of right ascension ra
// culminates, for the Midheaven's right ascension at the chart's place.
double midheaven_line(double ra, double midheaven_ra, double place_longitude);

// Longitudes (degrees west, -180..180) where an object rises and sets at a
// geographic latitude (degrees); greenwich_ra is the right ascension on
// the Greenwich meridian (radians).  Returns 0 when the object never rises
// or sets there.
int rising_line(double ra, double dec, double latitude, double greenwich_ra, double* ascendant,
                double* descendant);

void print_astro_graph();
