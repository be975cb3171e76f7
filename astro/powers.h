// Object powers ("influences"): every object's weight from its base
// influence, sign, house, dignities and dispositor chains, and the aspect
// and parallel influences that the influence chart lists.
#pragma once

#include <array>

#include "astro/positions.h"
#include "core/records.h"
#include "core/vocabulary.h"

struct Cast;
struct CastOptions;
struct AspectGrid;
struct AspectOptions;

// The weights of the powers and the objects that have one.
struct PowerOptions {
    std::array<double, CORE_OBJECT_COUNT> object_influence{};
    std::array<double, SIGN_LAST + 1> house_influence{};
    std::array<double, ASPECT_LAST + 1> aspect_influence{};
    std::array<double, 4> dignity_influence{};  // ruling sign, exalted sign, ruling house, exalted house
    std::array<int, OBJECT_COUNT> restrict{};
    int center_object = 0;
    int house_system = 0;
    // The rulerships the dispositors and dignities follow: the object ruling
    // each sign, and each object's ruling, co-ruling and exaltation signs.
    std::array<int, SIGN_LAST + 1> sign_ruler = INITIAL_SIGN_RULER;
    std::array<int, CORE_OBJECT_COUNT> object_rules = INITIAL_OBJECT_RULES;
    std::array<int, CORE_OBJECT_COUNT> object_corules = INITIAL_OBJECT_CORULES;
    std::array<int, CORE_OBJECT_COUNT> object_exalted = INITIAL_OBJECT_EXALTED;
};

// The power of every object of a chart and the dispositor levels.
struct ObjectPowers {
    // Entries 21..32 hold the powers of houses 1..12.
    std::array<double, CORE_OBJECT_COUNT> power{};
    // Dispositor levels of the ruling objects by sign, by house and by the
    // sign on the house cusp; 0 for objects that rule no sign.
    std::array<int, CORE_OBJECT_COUNT> level_sign{};
    std::array<int, CORE_OBJECT_COUNT> level_house{};
    std::array<int, CORE_OBJECT_COUNT> level_cusp{};
};

// The power every star counts with.
constexpr double STAR_POWER = 2.5;

// The powers of a chart from its base weights, signs, houses, dignities and
// dispositors.  `rulers` is the same chart cast with every sign ruler
// listed and the uranians included: the dispositor levels come from it, and
// the objects it leaves restricted start from their base weight.
ObjectPowers object_powers(const PowerOptions& weights, const ChartPositions& chart,
                           const Cast& rulers);
// The options of that `rulers` cast, from the chart's own: every sign ruler
// of the weights listed, the uranians included, no stars.
CastOptions rulers_cast_options(const CastOptions& options, const PowerOptions& weights);

// The three parts of each object's influence (objects 0..41).
struct InfluenceParts {
    std::array<double, CORE_OBJECT_COUNT> position{};   // the object power
    std::array<double, CORE_OBJECT_COUNT> aspects{};    // from the aspects it makes
    std::array<double, CORE_OBJECT_COUNT> parallels{};  // from its parallels
};

// The aspect and parallel influences of the listed objects of a chart with
// the given powers into parts.  Fills the grid with the chart's aspects and
// then its parallels, which stay in it.  Returns 1.
int influences_of(const PowerOptions& weights, const AspectOptions& aspects,
                  const ChartPositions& chart, const ObjectPowers& powers, AspectGrid& grid,
                  InfluenceParts& parts);

// The square root of a product of two powers; negative products (possible
// only with negative user weights) count as no power.
double root_of_product(double a, double b);
// House 1..12 of object k in chart c (an out-of-range house wrapped).
int object_house(const ChartPositions& c, int object);

