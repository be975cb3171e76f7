// Object powers ("influences"): every object's weight from its base
// influence, sign, house, dignities and dispositor chains, and the aspect
// and parallel influences that the influence chart lists.
#pragma once

#include <array>

#include "astro/positions.h"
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

// The power every star counts with.
constexpr double STAR_POWER = 2.5;

// Power of object k for ordering aspects: the object power for 0..41, 2.5
// for the stars.
double object_weight(int object);

// Fills the object powers and dispositor levels for the current chart.
void compute_object_powers();

// The three parts of each object's influence (objects 0..41).
struct InfluenceParts {
    std::array<double, CORE_OBJECT_COUNT> position{};   // the object power
    std::array<double, CORE_OBJECT_COUNT> aspects{};    // from the aspects it makes
    std::array<double, CORE_OBJECT_COUNT> parallels{};  // from its parallels
};

// Computes the object powers and the aspect and parallel influences of the
// listed objects into parts, and their sums into influence_state.total.
// Returns 0, with no totals, when the aspect grid cannot be filled.
int compute_influences(InfluenceParts& parts);

// The square root of a product of two powers; negative products (possible
// only with negative user weights) count as no power.
double root_of_product(double a, double b);
// House 1..12 of object k in chart c (an out-of-range house wrapped).
int object_house(const ChartPositions& c, int object);
// The object ruling sign s (brought into 1..12).
int ruler_of_sign(int sign);

void reset_influences();
