// The influence chart (_j, with _j0 the sign, house and aspect breakdown
// tables) of the object powers that astro/powers.h computes.
#pragma once

// Ranks values[1..count] (1 = highest; on equal values the lower index
// wins; values of -1000 or less get rank 0).  With count 41 the values are
// objects: only listed ones take part, and object 0 stands in for the
// central object when that is not 0.
void rank_values(const double* values, int* ranks, int count);

// The influence chart (_j).
void print_influence_chart();
