// A small cast chart filled in by hand for the text chart tests.
#pragma once

#include <string>

#include "astro/positions.h"
#include "astro/records_adapter.h"
#include "core/records.h"
#include "core/vocabulary.h"

constexpr double RADIANS_PER_DEGREE_TEST = 1.0 / 57.29577951308232;

inline void set_object(int k, double longitude, double latitude, double degrees_per_day, int house) {
    restrict[k] = 0;
    chart_positions.longitude[k] = longitude;
    chart_positions.latitude[k] = latitude;
    chart_positions.velocity[k] = degrees_per_day * RADIANS_PER_DEGREE_TEST;
    chart_positions.house[k] = house;
}

// The default chart's moment and place with a name and a place; cusps
// 1Aqu15, 1Pis15, ... 1Cap15 (thirty degrees apart); five planets listed:
//   Sun      26Sco30  house 10  lat +0.0002  1.0138 deg/day
//   Moon     10Ari15  house  3  lat -4.5    13.2
//   Mercury  25Vir00  house  8  lat +2.0    -0.5 (retrograde)
//   Venus    20Pis00  house  2  lat +1.25    0 (stationary)
//   Mars     10Can00  house  6  lat +0.75   10 (exactly)
inline void load_small_chart() {
    chart_main = chart_current;
    chart_main.name = "Test Person";
    chart_main.location = "Seattle";
    chart_current = chart_main;
    restrict.fill(1);
    for (int i = 1; i <= 12; i++) {
        double cusp = 301.25 + 30.0 * (i - 1);
        if (cusp >= 360.0) cusp -= 360.0;
        chart_positions.cusp[i] = cusp;
        chart_positions.longitude[20 + i] = cusp;
        chart_positions.house[20 + i] = i;
    }
    set_object(1, 236.5, 0.0002, 1.0138, 10);
    set_object(2, 10.25, -4.5, 13.2, 3);
    set_object(3, 175.0, 2.0, -0.5, 8);
    set_object(4, 350.0, 1.25, 0.0, 2);
    set_object(5, 100.0, 0.75, 10.0, 6);
    cast_state.ramc = 337.5 / 57.29577951308232;  // 22:30 sidereal time
    cast_state.centuries = (2441275.29236 - 2415020.0) / 36525.0;
    derive_object_colours();
}

inline const char* SMALL_CHART_HEADER =
    "Orrerium 5.41F chart for Test Person\n"
    "Fri Nov 19, 1971 11:01am (ST -8:00 GMT) Seattle 122:20W 47:36N\n";

// The position list of the small chart, worked out by hand from the layout.
inline std::string small_chart_position_list() {
    const std::string blank(52, ' ');
    return std::string(SMALL_CHART_HEADER) +
           "Body        Locat. Ret. Lati. Rul. House  Rul. Veloc.    Placidus Houses.\n"
           "Sun       : 26Sco30   + 0:00' (-) [10th] [--] +1.014  -  House cusp  1:  1Aqu15\n"
           "Moon      : 10Ari15   - 4:30' (-) [ 3rd] [--] +13.20  -  House cusp  2:  1Pis15\n"
           "Mercury   : 25Vir00 R + 2:00' (R) [ 8th] [-R] -0.500  -  House cusp  3:  1Ari15\n"
           "Venus     : 20Pis00   + 1:15' (e) [ 2nd] [Re] +0.000  -  House cusp  4:  1Tau15\n"
           "Mars      : 10Can00   + 0:45' (d) [ 6th] [-d] +10.00  -  House cusp  5:  1Gem15\n" +
           blank + "  -  House cusp  6:  1Can15\n" +
           blank + "  -  House cusp  7:  1Leo15\n" +
           blank + "  -  House cusp  8:  1Vir15\n" +
           blank + "  -  House cusp  9:  1Lib15\n" +
           blank + "  -  House cusp 10:  1Sco15\n" +
           blank + "  -  House cusp 11:  1Sag15\n" +
           blank + "  -  House cusp 12:  1Cap15\n" +
           blank + "\n" +
           blank + "     Car Fix Mut TOT   +: 1\n" +
           blank + "  Fir  1   0   0   1   -: 4\n" +
           blank + "  Ear  0   0   1   1   M: 2\n" +
           blank + "  Air  0   0   0   0   N: 3\n" +
           blank + "  Wat  1   1   1   3   A: 3\n" +
           blank + "  TOT  2   1   2   5   D: 2\n" +
           blank + "                       <: 3\n";
}
