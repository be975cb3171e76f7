// Held charts for the aspect tests: positions written straight into the
// chart arrays, as a chart without time or place (month -1) keeps them
// through a cast.
#pragma once

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "app/reset.h"
#include "astro/positions.h"
#include "astro/grid_engine.h"
#include "astro/records_adapter.h"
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

// Sun at 0 Aries and Mars at 3:30 Cancer, the only listed objects; the Moon
// (unlisted) in Cancer.  Worked by hand from the power rules with equal
// houses from 0 Aries:
//   Sun:  base 30 + 1st house 20 + exalted in Aries 10 + exalted in the
//         1st house and in the sign on its cusp 2 x 2.5            = 65
//   Mars: base 10 + 4th house 10 - debilitated in Cancer 10/4 - in the
//         4th house and the sign on its cusp 2 x 10/8               = 15
//         + ruler of the 1st cusp's sign 20 / 2                     = 10
//         + disposes the Sun by sign, house and cusp sign, Mars at
//           level 2 (Mars -> Moon -> Moon):  30/(5 r2) + 2 x 30/(10 r2)
//   square 3:30 wide of an orb of 8:
//   trunc(500 x sqrt(65 x 33.4852814) x 0.8 x (1 - 3.5/8)) = 10497
// For the influences:
// Powers 65 and 25 + 12/sqrt(2); each receives half the square's weight
// sqrt(65 x 33.49) x (1 - 3.5/8) x 0.8 x 0.5 = 10.497 as aspect power.
inline void hold_sun_mars_square() {
    hold(1, 0.0);
    hold(5, 93.5);
    hold(2, 100.0, false);
    place_held_houses();
}
