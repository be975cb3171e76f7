// The text wheel: twelve boxes of objects around the edge, one per house
// (or per sign in the Vedic form), the cusps on the frame and the chart's
// data in the middle.
#pragma once

#include <array>

constexpr int WHEEL_ROWS_MAX = 11;
constexpr int WHEEL_EMPTY = -1;

// Objects in each box 1..12 (index 0 unused), WHEEL_EMPTY where a slot is free.
using WheelSlots = std::array<std::array<int, WHEEL_ROWS_MAX>, 13>;

// Places the listed objects of the current chart into `rows` slots per box,
// in display order.
WheelSlots place_wheel_objects(int rows);

void print_wheel_chart();
