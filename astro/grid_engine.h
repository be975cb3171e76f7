// The aspect engine: which aspect two objects form, with what orb and
// whether it applies or separates; the shared 116 x 116 grid of aspects and
// midpoints; aspect powers.
#pragma once

#include <array>
#include <cstdint>

#include "astro/positions.h"
#include "core/records.h"

// One cell per ordered pair (row, column) of object numbers.
//   aspect cell:   code = aspect 1..18 or 0, value = signed orb in minutes
//   midpoint cell: code = sign 1..12, value = minutes within the sign
//   diagonal:      code = sign of the object, value = whole degrees in it
// For a single chart and objects p < q the aspect is in (p, q) and the
// midpoint in (q, p); the reverse fill swaps the halves.  A comparison grid
// holds in (p, q) object p of the second chart against q of the first.
struct AspectGrid {
    std::array<std::array<std::uint8_t, OBJECT_COUNT>, OBJECT_COUNT> code;
    std::array<std::array<std::int16_t, OBJECT_COUNT>, OBJECT_COUNT> value;
};
constexpr long ASPECT_GRID_BYTES = 40368;
static_assert(sizeof(AspectGrid) == ASPECT_GRID_BYTES);

// Everything the aspect tests read: which aspects and orbs, which objects
// take part, and the kind of chart.
struct AspectOptions {
    int aspect_count = 5;
    int aspects_applying = 0;
    int aspects_parallel = 0;
    int smart_cusps = 0;
    int use_ephemeris = 1;
    int center_object = 0;
    int relationship = 0;          // kind of combined chart; negative for comparisons
    int show_transit_influence = 0;  // transits by influence take comparison orbs
    double parallel_orb_divisor = 6.0;
    double comparison_orb_divisor = 2.5;
    double star_orb = 1.2;
    std::array<double, ASPECT_LAST + 1> aspect_angle{};
    std::array<double, ASPECT_LAST + 1> aspect_orb{};
    std::array<double, ASPECT_LAST + 1> aspect_influence{};
    std::array<double, CORE_OBJECT_COUNT> object_max_orb{};
    std::array<double, CORE_OBJECT_COUNT> object_orb_add{};
    // The objects listed in a single chart; a comparison grid takes every
    // object listed under any of the three.
    std::array<int, OBJECT_COUNT> restrict{};
    std::array<int, OBJECT_COUNT> restrict_transit{};
    std::array<int, OBJECT_COUNT> restrict_progression{};
};

// Whether aspect (1..18) between objects p and q is allowed at all.
bool aspect_allowed(const AspectOptions& options, int p, int aspect, int q);
// Orb in degrees allowed for aspect between objects p and q.
double allowed_orb(const AspectOptions& options, int p, int q, int aspect);

// Tests object p of x against object q of y and writes grid cell (p, q).
void test_aspect(const AspectOptions& options, AspectGrid& grid, const ChartPositions& x,
                 const ChartPositions& y, int p, int q);
// The same with declinations: code 1 parallel, 2 contraparallel.
void test_parallel(const AspectOptions& options, AspectGrid& grid, const ChartPositions& x,
                   const ChartPositions& y, int p, int q);

// Declination in degrees of a longitude and latitude (degrees), with the
// fixed obliquity.
double declination_of(double longitude, double latitude);

// Fills the single-chart grid of a chart (aspects above the diagonal,
// midpoints below; swapped with reverse) for the listed objects.
void fill_aspect_grid(const AspectOptions& options, AspectGrid& grid, const ChartPositions& chart,
                      int reverse);
// Fills the comparison grid of rows (the second chart) against columns (the
// first), with midpoints or aspects.
void fill_comparison_grid(const AspectOptions& options, AspectGrid& grid,
                          const ChartPositions& rows, const ChartPositions& columns,
                          int midpoints);

// Power of an aspect: orb is the cell value in minutes, wp and wq the powers
// of the two objects.  Kept in 32 bits: strong aspects pass 32767.
long aspect_power(const AspectOptions& options, int p, int q, int aspect, int orb, double wp,
                  double wq);

// The character before an orb's degrees: '-' closer than exact, '+' wider,
// or with applying orbs 'a' applying and 's' separating.
char orb_sign_char(const AspectOptions& options, long orb);
