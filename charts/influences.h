// Object powers ("influences"): every object's weight from its base
// influence, sign, house, dignities and dispositor chains; the influence
// chart (_j, with _j0 the sign, house and aspect breakdown tables).
#pragma once

#include <array>

#include "core/records.h"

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
    // Dispositor levels of the ruling objects by sign, by house and by the
    // sign on the house cusp; 0 for objects that rule no sign.
    std::array<int, CORE_OBJECT_COUNT> level_sign{};
    std::array<int, CORE_OBJECT_COUNT> level_house{};
    std::array<int, CORE_OBJECT_COUNT> level_cusp{};
    // When set, the influence chart computes the totals and prints nothing.
    int compute_only = 0;
};

extern InfluenceState influence_state;

// Power of object k for ordering aspects: the object power for 0..41, 2.5
// for the stars.
double object_weight(int object);

// Fills the object powers and dispositor levels for the current chart.
void compute_object_powers();

// Ranks values[1..count] (1 = highest; on equal values the lower index
// wins; values of -1000 or less get rank 0).  With count 41 the values are
// objects: only listed ones take part, and object 0 stands in for the
// central object when that is not 0.
void rank_values(const double* values, int* ranks, int count);

// The influence chart (_j).
void print_influence_chart();

void reset_influences();
