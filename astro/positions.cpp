#include "astro/positions.h"

#include "astro/angles.h"

ChartPositions chart_positions;
CastState cast_state;
ChartPositions chart1_positions;
ChartPositions chart2_positions;

void reset_positions() {
    chart_positions = ChartPositions{};
    cast_state = CastState{};
    chart1_positions = ChartPositions{};
    chart2_positions = ChartPositions{};
}

void equatorial_of_stored(double longitude, double latitude, double* ra, double* dec) {
    double lon = to_radians(longitude - cast_state.zodiac_offset_total);
    double lat = to_radians(latitude);
    ecliptic_to_equatorial(&lon, &lat, FIXED_OBLIQUITY);
    *ra = lon;
    *dec = lat;
}

void sky_of_stored(double longitude, double latitude, double* ra, double* dec) {
    if (settings.equator_positions) {
        *ra = to_radians(longitude);
        *dec = to_radians(latitude);
        return;
    }
    equatorial_of_stored(longitude, latitude, ra, dec);
}

double midheaven_right_ascension() {
    double lon = to_radians(chart_positions.longitude[OBJ_MIDHEAVEN]);
    double lat = to_radians(chart_positions.latitude[OBJ_MIDHEAVEN]);
    ecliptic_to_equatorial(&lon, &lat, FIXED_OBLIQUITY);
    return lon;
}

void copy_object_position(int from, int to) {
    ChartPositions& p = chart_positions;
    p.longitude[to] = p.longitude[from];
    p.latitude[to] = p.latitude[from];
    p.velocity[to] = p.velocity[from];
    p.latitude_velocity[to] = p.latitude_velocity[from];
    p.space_x[to] = p.space_x[from];
    p.space_y[to] = p.space_y[from];
    p.space_z[to] = p.space_z[from];
}
