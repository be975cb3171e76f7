// The graphic wheels: geometry, rings, object rings, spreading of crowded
// glyphs, aspect lines and power totals.
#pragma once

#include <array>

#include "astro/positions.h"
#include "core/records.h"

using WheelAngles = std::array<double, OBJECT_COUNT>;

// The centre and radii of the wheel area and the longitude at its left edge.
struct WheelFrame {
    int cx = 0, cy = 0;
    double rx = 0.0, ry = 0.0;
    double base = 0.0;
};
extern WheelFrame wheel_frame;

// Sets the centre and radii from the drawing area and the orientation base
// from the chart's Ascendant, rotation object and flip state.
void set_wheel_frame(const ChartPositions& chart);

// Screen angle in degrees of a longitude (0 the right edge, 90 the bottom).
double wheel_angle(double longitude);
// House-proportional longitude in the house-based wheel (chart mode 2);
// the longitude itself otherwise.
double house_position(double longitude, const ChartPositions& chart);

// A point at screen angle theta and ring fraction f; `outer` chooses the
// outer form of the radius, the inner form otherwise.
int ring_x(double theta, double f, bool outer);
int ring_y(double theta, double f, bool outer);
void ring_line(double theta1, double f1, bool outer1, double theta2, double f2, bool outer2, int skip);
void ring_circle(double f);

// The angles of the signs, cusps and objects of a chart on the wheel.
struct WheelPlaces {
    std::array<double, 14> sign{};   // signs 1..12, 13 = sign 1
    std::array<double, 14> cusp{};   // cusps 1..12, 13 = cusp 1
    WheelAngles object{};
};
void wheel_places(const ChartPositions& chart, WheelPlaces& places);

// Axes, degree ticks, circles, sign and house divisions and glyphs, with
// ring fractions d < e < f < g < h.
void draw_wheel_rings(const WheelPlaces& places, const ChartPositions& chart, double d, double e,
                      double f, double g, double h);

// Points, connectors and glyphs of one chart's objects.
void draw_wheel_objects(const WheelAngles& spread, const WheelAngles& angles, const ChartPositions& chart,
                        const std::array<int, OBJECT_COUNT>& restrictions, double point, double from,
                        double to, double glyph);

// How far spreading moves a position whose nearest neighbours lie `below`
// (not positive) and `above` (positive) away, for a minimum gap d.
double spread_step(double below, double above, double d);

// Moves crowded angles apart in place (visible objects only).
void spread_objects(WheelAngles& angles, double factor, const std::array<int, OBJECT_COUNT>& restrictions);

// Object weights for the aspect lines: object powers or options for
// objects 0..41, 2.5 for the stars.
void wheel_weights(std::array<double, OBJECT_COUNT>& weight, const std::array<double, CORE_OBJECT_COUNT>& powers,
                   bool use_powers);

// The aspect lines of a single chart between objects at `at` on their true
// angles, and the power totals of those aspects.  The grid must be filled.
void draw_aspect_lines(const WheelAngles& angles, const std::array<double, OBJECT_COUNT>& weight, double at,
                       bool comparison, const WheelAngles* second, const std::array<double, OBJECT_COUNT>* second_weight);

// The influence curve in place of the aspect lines.
void draw_influence_curve(const ChartPositions& chart, bool biwheel, const ChartPositions* second);

// The single wheel, the bi-wheel and the three- and four-chart wheels.
void draw_wheel_chart();
void draw_biwheel_chart();
void draw_multiwheel_chart();

// Draws the chart's width back from the side bar, or nothing without one.
bool wheel_has_side_bar();
