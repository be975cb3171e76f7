// The local horizon, space and sector charts.
#pragma once

// Where an object of the current chart stands on the local horizon: azimuth
// counted from the east point through north (0 east, 90 north, 180 west,
// 270 south) and altitude, in degrees; equatorial values under _Ze and
// polar (prime vertical) values under _Z0.
struct HorizonPlace {
    double azimuth = 0.0;
    double altitude = 0.0;
};

// The right ascension (degrees) the horizon chart measures from: the
// Midheaven's, turned by 180 degrees when the circumpolar flip took effect.
double horizon_midheaven_ra();

// The horizon place of object k for that right ascension and the
// geographic latitude phi (radians).
HorizonPlace horizon_place(int k, double midheaven_ra, double phi);

// Gauquelin sector 1..36 of a sector position (degrees, 0..360); a position
// of exactly 0 lies on the last boundary and is sector 36.
int sector_of_position(double position);

// Whether the chart has sectors to show: its moment and place, a place off
// the poles (where the diurnal circles lie flat and nothing rises or sets)
// and at least one object that rises and sets around the moment.  Reports
// why not; the chart's positions are left as they were.
bool sector_chart_possible();

void print_horizon_chart();
void print_space_chart();
void print_sector_chart();
