#include <gtest/gtest.h>

#include <cmath>

#include "search/refine.h"

namespace {

// The cubic through values and slopes at both ends is the function itself
// when that is a cubic: (t - 0.3)(t + 2)(t - 4) has its one root of [0, 1]
// at 0.3.
TEST(Refine, HermiteRootOfACubicIsExact) {
    auto g = [](double t) { return (t - 0.3) * (t + 2.0) * (t - 4.0); };
    auto slope = [](double t) { return 3.0 * t * t - 4.6 * t - 7.4; };
    EXPECT_NEAR(hermite_root({g(0.0), slope(0.0)}, {g(1.0), slope(1.0)}), 0.3, 1e-12);
    EXPECT_TRUE(std::isnan(hermite_root({g(0.0), NAN}, {g(1.0), slope(1.0)})));
    EXPECT_TRUE(std::isnan(hermite_root({1.0, 0.0}, {2.0, 0.0})));
}

// sin(2t) - 1/2 crosses zero in [0, 1] once, at asin(1/2) / 2.  From the
// cubic's estimate with the slopes of each evaluation the root is found to
// the tolerance in fewer evaluations than from the straight line with the
// values alone; a slope that is not the function's rate (ten times it, or
// none) is not trusted and the root is still found.
TEST(Refine, SlopesOfTheEvaluationsShortenTheSearch) {
    const double root = std::asin(0.5) / 2.0, tolerance = 1e-5;
    auto value = [](double t) { return std::sin(2.0 * t) - 0.5; };
    auto rate = [](double t) { return 2.0 * std::cos(2.0 * t); };
    const RefineValue start{value(0.0), rate(0.0)}, end{value(1.0), rate(1.0)};
    const double line = start.value / (start.value - end.value);

    int plain = 0;
    const double by_values = refine_fraction(
        true, [&](double t) { plain++; return value(t); }, start.value, end.value, line,
        tolerance);
    EXPECT_NEAR(by_values, root, tolerance);

    for (double wrong : {1.0, 10.0, 0.0}) {
        int evaluations = 0;
        const double found = refine_fraction(
            true,
            [&](double t) {
                evaluations++;
                return RefineValue{value(t), wrong * rate(t)};
            },
            start.value, end.value, hermite_root(start, end), tolerance);
        EXPECT_NEAR(found, root, tolerance) << wrong;
        if (wrong == 1.0) {
            EXPECT_LT(evaluations, plain);
        }
    }
}

}  // namespace
