/*
 * Turns stored chart places in degrees into right ascension and declination in radians, and copies
 * one object's place onto another. sky_of_stored goes through equatorial_of_stored unless the
 * stored pair is equatorial already.
 */
#include "astro/positions.h"

#include "astro/angles.h"

void equatorial_of_stored(double offset_total, double longitude, double latitude, double* ra,
                          double* dec) {
    double lon = to_radians(longitude - offset_total);
    double lat = to_radians(latitude);
    // The conversion overwrites both arguments in place, hence the local copies.
    ecliptic_to_equatorial(&lon, &lat, FIXED_OBLIQUITY);
    *ra = lon;
    *dec = lat;
}

void sky_of_stored(int equator_positions, double offset_total, double longitude, double latitude,
                   double* ra, double* dec) {
    if (equator_positions) {
        *ra = to_radians(longitude);
        *dec = to_radians(latitude);
        return;
    }
    equatorial_of_stored(offset_total, longitude, latitude, ra, dec);
}

double midheaven_right_ascension(const ChartPositions& p) {
    double lon = to_radians(p.longitude[OBJ_MIDHEAVEN]);
    double lat = to_radians(p.latitude[OBJ_MIDHEAVEN]);
    ecliptic_to_equatorial(&lon, &lat, FIXED_OBLIQUITY);
    return lon;
}

void copy_object_position(ChartPositions& p, int from, int to) {
    p.longitude[to] = p.longitude[from];
    p.latitude[to] = p.latitude[from];
    p.velocity[to] = p.velocity[from];
    p.latitude_velocity[to] = p.latitude_velocity[from];
    // The space arrays are sized by CORE_OBJECT_COUNT, so both indices must be core objects.
    // house[to] is not touched and keeps its old value.
    p.space_x[to] = p.space_x[from];
    p.space_y[to] = p.space_y[from];
    p.space_z[to] = p.space_z[from];
}
