// Chart angles, house cusps of the fifteen house systems, and the house of
// a longitude.
//
// Inputs come from the cast in progress: cast_state.ramc (radians),
// cast_state.obliquity (radians), cast_state.zodiac_offset_total (degrees),
// the geographic latitude chart_current.latitude (radians, as left by
// cast_time_step), settings.circumpolar_flip.  All longitudes returned or
// stored are degrees in 0..360 with the total zodiac offset included.
//
// Order within a cast: cast_state.midheaven = compute_midheaven(),
// cast_state.ascendant = compute_ascendant(), cast_state.polar_state =
// detect_polar_state(), then compute_houses(settings.house_system).
#pragma once

// House system numbers (settings.house_system).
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

double compute_midheaven();
double compute_ascendant();
double compute_east_point();

// The Vertex.  Evaluate it from the astronomical RAMC, before a geodetic
// chart replaces cast_state.ramc.
double compute_vertex();

// 1 when the chart is circumpolar: the latitude exceeds POLAR_LATITUDE and
// the Ascendant lies more than 180 degrees past the Midheaven; 0 otherwise.
// Reads cast_state.midheaven and cast_state.ascendant.
int detect_polar_state();

// Fills chart_positions.cusp[1..12] in the given system (numbers outside
// 1..14 compute Placidus).  May turn cast_state.ascendant and
// cast_state.midheaven by 180 degrees and set cast_state.polar_state to 2
// (circumpolar rule applied).  Placidus and Koch beyond the polar circles
// show a warning and clamp chart_current.latitude to the polar circle for
// the rest of the cast.  Returns 1.
int compute_houses(int system);

// House 1..12 of a longitude (degrees) under the current cusps; a point
// exactly on a cusp is in the house that begins there.  Counts backwards
// when polar_state is 2 and circumpolar_flip is on.
int house_of(double longitude);

// chart_positions.house[k] = house_of(chart_positions.longitude[k]) for
// every object.
void place_all_in_houses();
