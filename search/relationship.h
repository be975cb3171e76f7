#pragma once

#include "astro/positions.h"

// Casts the combined chart chosen by settings.relationship.  Returns 1 on success.
int cast_relationship();

// The first and second chart of the last relationship cast, kept for the
// comparison displays and searches.
extern ChartPositions chart1_positions;
extern ChartPositions chart2_positions;
