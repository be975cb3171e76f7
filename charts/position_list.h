// The position list: one row per object with its position, dignities,
// house and daily motion, beside the house cusps and the counts of objects
// by element, mode, polarity and hemisphere; the fixed stars after it.
#pragma once

#include <array>
#include <string>

// Counts of the listed objects of the current chart.
struct PositionStatistics {
    int total = 0;                        // every listed object 0..115
    std::array<int, 13> sign{};           // per sign 1..12
    std::array<std::array<int, 3>, 4> element_mode{};  // [element][mode]
    std::array<int, 4> element{};         // fire, earth, air, water
    std::array<int, 3> mode{};            // cardinal, fixed, mutable
    int positive = 0;                     // in odd-numbered signs
    int negative = 0;
    int early = 0;                        // in signs 1..6
    int bodies = 0;                       // listed objects other than cusps 21..32
    std::array<int, 13> house{};          // bodies per house 1..12
    std::array<int, 3> house_mode{};      // bodies by (house - 1) mod 3
    int upper = 0;                        // bodies in houses 7..12
    int lower = 0;
    int eastern = 0;                      // bodies in houses 10..12, 1..3
    int western = 0;
};

PositionStatistics position_statistics();

// A velocity (radians per day) as '+' or '-' and degrees per day with the
// given decimals, one fewer from 10 degrees on, in decimals + 2 columns.
std::string velocity_text(double velocity, int decimals);

void print_position_list();

// Whether object k's daily motion is known well enough to show: not the
// formula Moon's, nor, with the ephemeris, the points after Lilith.
bool velocity_known(int k);
bool velocity_known(int k, int use_ephemeris);
