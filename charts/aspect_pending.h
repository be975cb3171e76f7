// Operations the aspect charts use from parts of the program that are
// still being written: the chart header of the text chart dispatcher, the
// interpretation paragraphs and the circle arithmetic of the angle library.
// charts/aspect_pending.cpp holds stand-ins for the first two; both files go
// once the real ones are in the tree.
#pragma once

#include <cmath>

// Prints the chart header once per run.
void print_chart_header();

// Interpretation paragraphs of the grid's aspects, of one aspect and of one
// midpoint.
void interpret_grid_aspects();
void interpret_aspect(int a, int b);
void interpret_midpoint(int a, int b);

namespace pending {

inline double normalize_degrees(double x) {
    if (x >= 360.0)
        x -= 360.0;
    else if (x < 0.0)
        x += 360.0;
    if (x < 0.0 || x >= 360.0) x -= 360.0 * std::floor(x / 360.0);
    return x;
}

inline double sign_of(double x) { return x < 0.0 ? -1.0 : (x > 0.0 ? 1.0 : 0.0); }

inline double arc_distance(double a, double b) {
    double d = std::fabs(a - b);
    return d >= 180.0 ? 360.0 - d : d;
}

inline double arc_difference(double a, double b) {
    double d = b - a;
    if (std::fabs(d) >= 180.0) return sign_of(d) * (std::fabs(d) - 360.0);
    return d;
}

inline double arc_midpoint(double a, double b) {
    double m = (a + b) / 2.0;
    if (arc_distance(a, m) >= 90.0) m = normalize_degrees(m + 180.0);
    return m;
}

constexpr double FIXED_OBLIQUITY = 0.4092062118580066;
constexpr double RADIANS_PER_DEGREE = 0.017453292519943295;
constexpr double DEGREES_PER_RADIAN = 57.29577951308232;

inline double angle_of(double x, double y) {
    constexpr double pi = 3.14159265358979323846;
    if (x == 0.0) return y >= 0.0 ? pi / 2.0 : 3.0 * pi / 2.0;
    if (y == 0.0) return x > 0.0 ? 0.0 : pi;
    double a = std::atan(y / x);
    if (a < 0.0) a += pi;
    if (y < 0.0) a += pi;
    return a;
}

inline void ecliptic_to_equatorial(double* longitude, double* latitude, double tilt) {
    double x = std::cos(*longitude) * std::cos(*latitude);
    double y = std::cos(tilt) * std::sin(*longitude) * std::cos(*latitude) -
               std::sin(tilt) * std::sin(*latitude);
    double declination = std::asin(std::sin(tilt) * std::sin(*longitude) * std::cos(*latitude) +
                                   std::cos(tilt) * std::sin(*latitude));
    *longitude = angle_of(x, y);
    *latitude = declination;
}

}  // namespace pending
