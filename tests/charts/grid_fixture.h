// Held charts for the aspect tests: positions written straight into the
// chart arrays, as a chart without time or place (month -1) keeps them
// through a cast.
#pragma once

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "astro/positions.h"
#include "charts/grid.h"
#include "core/records.h"
#include "core/vocabulary.h"

// Mean daily motions in degrees, used as the velocities of held planets.
inline double mean_motion(int object) {
    static const double motion[11] = {0, 0.9856, 13.176, 1.383, 1.2, 0.524, 0.083, 0.033,
                                      0.0117, 0.006, 0.004};
    return object >= 0 && object <= 10 ? motion[object] : 0.05;
}

inline double degrees_to_radians(double d) { return d * 0.017453292519943295; }

// House of a longitude with cusps c[1..12], as the chart casting places it.
inline int held_house(const ChartPositions& c, double x) {
    double y = std::fmod(x + 0.0001388888888888889, 360.0);
    if (y < 0) y += 360.0;
    for (int i = 1; i <= 11; i++) {
        double a = c.cusp[i], b = c.cusp[i % 12 + 1];
        if (a <= b ? (a <= y && y < b) : (y >= a || y < b)) return i;
    }
    return 12;
}

// Starts a held chart: every object restricted, cusps of equal houses from
// the given Ascendant, the planets 1..10 at the given default places (so
// that every sign ruler has a position) and moving at their mean motions.
inline void begin_held_chart(double ascendant = 0.0) {
    reset_all();
    // The chart bodies are checked here; the header has tests of its own.
    run_state.header_printed = 1;
    chart_current.month = -1;
    restrict.fill(1);
    restrict_transit.fill(1);
    restrict_progression.fill(1);
    for (int h = 1; h <= 12; h++) chart_positions.cusp[h] = std::fmod(ascendant + 30.0 * (h - 1), 360.0);
    for (int k = 0; k < OBJECT_COUNT; k++) {
        chart_positions.longitude[k] = 0.0;
        chart_positions.velocity[k] = degrees_to_radians(mean_motion(k));
    }
    chart_positions.velocity[0] = 0.0;
    for (int h = 1; h <= 12; h++) chart_positions.longitude[20 + h] = chart_positions.cusp[h];
    cast_state.ascendant = ascendant;
    cast_state.midheaven = chart_positions.cusp[10];
}

// Places object k and lists it (unless list is false).
inline void hold(int k, double longitude, bool list = true, double latitude = 0.0) {
    chart_positions.longitude[k] = longitude;
    chart_positions.latitude[k] = latitude;
    if (list) restrict[k] = 0;
}

// Recomputes the house of every object from the cusps.
inline void place_held_houses() {
    for (int k = 0; k < OBJECT_COUNT; k++)
        chart_positions.house[k] = held_house(chart_positions, chart_positions.longitude[k]);
}

inline void hold_all(std::initializer_list<std::pair<int, double>> places) {
    for (const auto& p : places) hold(p.first, p.second);
    place_held_houses();
}
