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

// The grid of the current run: null until the first fill of the run, and
// again after release_aspect_grid().
extern AspectGrid* aspect_grid;

// Allocates the grid when the run has none yet.  Returns 1, or 0 after the
// allocation warning.
int allocate_aspect_grid();
// Releases the aspect grid storage of the run and clears its reference.
void release_aspect_grid();

// Whether aspect (1..18) between objects p and q is allowed at all.
bool aspect_allowed(int p, int aspect, int q);
// Orb in degrees allowed for aspect between objects p and q.
double allowed_orb(int p, int q, int aspect);

// Tests object p of x against object q of y and writes grid cell (p, q).
// The grid must be allocated.
void test_aspect(const ChartPositions& x, const ChartPositions& y, int p, int q);
// The same with declinations: code 1 parallel, 2 contraparallel.
void test_parallel(const ChartPositions& x, const ChartPositions& y, int p, int q);

// Declination in degrees of a longitude and latitude (degrees), with the
// fixed obliquity.
double declination_of(double longitude, double latitude);

// Fills the single-chart grid from chart_positions (aspects above the
// diagonal, midpoints below; swapped with reverse).  Returns 0 when the grid
// cannot be allocated.
int fill_aspect_grid(int reverse);
// Fills the comparison grid from chart2_positions (rows) and
// chart1_positions (columns), with midpoints or aspects.
int fill_comparison_grid(int midpoints);

// Power of an aspect: orb is the cell value in minutes, wp and wq the powers
// of the two objects.  Kept in 32 bits: strong aspects pass 32767.
long aspect_power(int p, int q, int aspect, int orb, double wp, double wq);

// The character before an orb's degrees: '-' closer than exact, '+' wider,
// or with applying orbs 'a' applying and 's' separating.
char orb_sign_char(long orb);

void reset_aspect_grid();
