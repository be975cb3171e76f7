// Chart casting: turns chart_current into the positions of every object,
// the house cusps and the chart angles (chart_positions, cast_state),
// honouring every option that changes what a position means.
#pragma once

// Casts chart_current.  Reads settings, restrict, forced_position and
// run_state.progression_day; writes chart_positions, cast_state and
// run_state.julian_day.  chart_current is left as it was, except that a
// local-mean-time zone is replaced by the longitude's zone.  Returns the
// centuries of the cast.
double cast_chart();

// cast_chart with the fixed stars left out for this one cast, as the
// searches cast their moments; the star setting is kept.
double cast_chart_without_stars();

// Replaces the longitude of every listed object by its Gauquelin sector
// position (360 minus it grows clockwise from the rising point), found
// from the object's risings and settings in the 36 hours around the
// chart_main moment; objects without a bracketing rising and setting are
// restricted.  Leaves the result in chart_positions and chart2_positions
// and chart_main in chart_current; there is no final cast.
void compute_sector_positions();
