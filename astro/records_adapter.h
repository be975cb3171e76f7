// The one bridge between the program-wide records (the chart slots, the
// settings, the per-object option arrays and the run state) and the chart
// engine.  The switch processor fills the records; the functions here turn
// them into a cast's inputs and store the cast where the charts read it.
// Nothing else in astro/ touches the records.
#pragma once

#include <array>
#include <string>

#include "astro/cast.h"
#include "astro/formulas.h"
#include "astro/grid_engine.h"
#include "astro/positions.h"
#include "astro/powers.h"
#include "core/records.h"

// The chart written by every cast of the records.
extern ChartPositions chart_positions;
extern CastState cast_state;

// The first and second chart of the last relationship cast, kept for the
// comparison displays and searches.
extern ChartPositions chart1_positions;
extern ChartPositions chart2_positions;

// The star lists of the last cast (see Cast).
extern std::array<int, STAR_COUNT + 1> star_order;
extern std::array<double, STAR_COUNT + 1> star_polar_angle;
extern std::array<double, CORE_OBJECT_COUNT> object_polar_angle;

// The element table the formulas use; starts as DEFAULT_ORBITAL_ELEMENTS
// and can be replaced row by row (the orbital element switch).
extern OrbitTable orbital_elements;
int set_orbital_elements(int object, const OrbitalElements& elements);

// The options of a cast as the settings and option arrays give them.
CastOptions cast_options_from_records();

// The last cast of the records, as the `previous` of the next one.
Cast cast_in_records();

// Stores a cast where the charts read it: chart_positions, cast_state, the
// chart's day number, the restrictions and star lists; a local-mean-time
// zone of chart_current is replaced as the cast replaced it; the cast's
// messages are shown and its missing files noted for the run.
void store_cast(const Cast& cast);

// Shows the cast's messages and notes its missing files for the run, as
// store_cast does.
void show_cast_messages(const Cast& cast);

// Casts chart_current with the settings into the records.  When progressed
// (outside relationship charts and searches) the moment progressed to is
// first set to the chart_main moment.  Returns the centuries of the cast.
double cast_chart();

// The sector positions of chart_main into chart_positions and
// chart2_positions (with sectors_placidus, of chart_current in Placidus
// houses flipped); chart_current is left as chart_main.
void compute_sector_positions();

// House of a longitude under the cusps of chart_positions.
int house_of(double longitude);

// Places every object of chart_positions in its house.
void place_all_in_houses();

// equatorial_of_stored and sky_of_stored with the offset of the last cast
// and the settings.
void equatorial_of_stored(double longitude, double latitude, double* ra, double* dec);
void sky_of_stored(double longitude, double latitude, double* ra, double* dec);

// midheaven_right_ascension of chart_positions.
double midheaven_right_ascension();

// The star positions of the records' chart with the given catalogue offset.
void compute_fixed_stars(double offset);

// Records that a data file was missing during this run.
void note_missing_ephemeris_file(const std::string& file_name);

// Records the library's words on a file it found but could not read
// (damaged, cut short); the first of the run is kept for its report.
void note_ephemeris_damage(const char* error_text);

// The aspect engine on the records.  The grid of the current run is null
// until the first fill of the run, and again after release_aspect_grid().
extern AspectGrid* aspect_grid;
AspectOptions aspect_options_from_records();
// Allocates the grid when the run has none yet.  Returns 1, or 0 after the
// allocation warning.
int allocate_aspect_grid();
// Releases the aspect grid storage of the run and clears its reference.
void release_aspect_grid();
void reset_aspect_grid();
bool aspect_allowed(int p, int aspect, int q);
double allowed_orb(int p, int q, int aspect);
// Write into aspect_grid, which must be allocated.
void test_aspect(const ChartPositions& x, const ChartPositions& y, int p, int q);
void test_parallel(const ChartPositions& x, const ChartPositions& y, int p, int q);
// The grid of chart_positions; of chart2_positions (rows) against
// chart1_positions (columns).  Return 0 when the grid cannot be allocated.
int fill_aspect_grid(int reverse);
int fill_comparison_grid(int midpoints);
long aspect_power(int p, int q, int aspect, int orb, double wp, double wq);
char orb_sign_char(long orb);

// The powers of the records' chart.
struct InfluenceState {
    // Object powers of the current chart.  Entries 21..32 hold the powers
    // of houses 1..12.
    std::array<double, CORE_OBJECT_COUNT> power{};
    // Object powers of the second chart of a comparison (relation mode -1),
    // stored by the relationship casting.
    std::array<double, CORE_OBJECT_COUNT> second_power{};
    // Position + aspect + parallel power of each object, kept after each
    // influence chart.
    std::array<double, CORE_OBJECT_COUNT> total{};
    // Dispositor levels (see ObjectPowers).
    std::array<int, CORE_OBJECT_COUNT> level_sign{};
    std::array<int, CORE_OBJECT_COUNT> level_house{};
    std::array<int, CORE_OBJECT_COUNT> level_cusp{};
    // When set, the influence chart computes the totals and prints nothing.
    int compute_only = 0;
};

extern InfluenceState influence_state;

PowerOptions power_options_from_records();
// The object ruling sign s (brought into 1..12) in the program's rulerships,
// which a switch may change.
int ruler_of_sign(int sign);

// Power of object k for ordering aspects: the object power for 0..41, 2.5
// for the stars.
double object_weight(int object);

// Fills the object powers and dispositor levels for chart_positions; the
// dispositor cast is of chart_current (its warnings are shown).
void compute_object_powers();

// Computes the object powers and the aspect and parallel influences of the
// listed objects into parts (aspect_grid is left holding the parallels),
// and their sums into influence_state.total.  Returns 0, with no totals,
// when the aspect grid cannot be allocated.
int compute_influences(InfluenceParts& parts);

void reset_influences();

// Clears chart_positions, cast_state, the two relationship charts, the star
// lists and the element table.
void reset_positions();
void reset_stars();
void reset_formulas();
