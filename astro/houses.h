// Chart angles, house cusps of the fifteen house systems, and the house of
// a longitude.  Every input is an argument; all longitudes returned are
// degrees in 0..360 with the total zodiac offset included.
//
// A cast takes the Midheaven and Ascendant from its frame, the polar state
// from them, then the houses (which may turn the angles, see
// compute_houses).
#pragma once

#include <array>
#include <string>

#include "astro/positions.h"

// House system numbers (CastOptions::house_system).
enum HouseSystem {
    HOUSES_PLACIDUS = 0,
    HOUSES_KOCH = 1,
    HOUSES_EQUAL = 2,
    HOUSES_CAMPANUS = 3,
    HOUSES_MERIDIAN = 4,
    HOUSES_REGIOMONTANUS = 5,
    HOUSES_PORPHYRY = 6,
    HOUSES_MORINUS = 7,
    HOUSES_TOPOCENTRIC = 8,
    HOUSES_ALCABITIUS = 9,
    HOUSES_EQUAL_MC = 10,
    HOUSES_NEO_PORPHYRY = 11,
    HOUSES_WHOLE = 12,
    HOUSES_VEDIC = 13,
    HOUSES_NONE = 14,
};

// The sky of a chart as the angles and houses see it.
struct HouseFrame {
    double ramc = 0.0;       // radians
    double obliquity = 0.0;  // radians
    double latitude = 0.0;   // geographic, radians
    double offset = 0.0;     // total zodiac offset, degrees
    int circumpolar_flip = 0;
};

double compute_midheaven(const HouseFrame& frame);
double compute_ascendant(const HouseFrame& frame);
double compute_east_point(const HouseFrame& frame);

// The Vertex.  Evaluate it from the astronomical RAMC, before a geodetic
// chart replaces the RAMC.
double compute_vertex(const HouseFrame& frame);

// 1 when the chart is circumpolar: the latitude exceeds POLAR_LATITUDE and
// the Ascendant lies more than 180 degrees past the Midheaven; 0 otherwise.
int detect_polar_state(const HouseFrame& frame, double ascendant, double midheaven);

// The houses of a chart, and the angles and polar state as the house
// system leaves them.
struct Houses {
    std::array<double, 13> cusp{};  // houses 1..12
    double ascendant = 0.0;
    double midheaven = 0.0;
    int polar_state = 0;
    // The latitude the system worked with: Placidus and Koch beyond the
    // polar circles clamp it to the circle (and set the warning); the rest
    // of the cast uses it.
    double latitude = 0.0;
    std::string warning;
};

// The cusps in the given system (numbers outside 0..14 compute Placidus)
// from the angles and polar state found before.  The system may turn the
// Ascendant and Midheaven by 180 degrees and set the polar state to 2
// (circumpolar rule applied).
// The warning of a house system not defined at the latitude (radians), or
// "" where it is; compute_houses raises it and computes such a system at
// the polar circle's latitude instead.
std::string house_latitude_warning(int system, double latitude);

Houses compute_houses(int system, const HouseFrame& frame, double ascendant, double midheaven,
                      int polar_state);

// House 1..12 of a longitude (degrees) under the cusps; a point exactly on
// a cusp is in the house that begins there.  Counts backwards when asked
// (a circumpolar chart with the rule applied and circumpolar_flip on).
int house_of(const std::array<double, 13>& cusp, double longitude, bool backwards);

// p.house[k] = house_of(p.cusp, p.longitude[k], backwards) for every object.
void place_all_in_houses(ChartPositions& p, bool backwards);
