/*
 * Finds where a function of the position within a step crosses zero, working on fractions from 0
 * to 1 with the values at both ends already known. The value-only forms of refine_fraction wrap
 * their function and end in the slope-aware form, which does the iteration. hermite_root evaluates
 * nothing and estimates the root from end values and slopes alone. options_for_objects trims the
 * cast options, so that the repeated casts behind those evaluations compute little beyond the
 * objects asked for.
 */
#include "search/refine.h"

#include <cmath>

#include "astro/cast.h"
#include "core/records.h"

// A step of 360 minutes gives 1 / 21600. A step of no length gives the whole step as tolerance,
// which avoids the division by zero.
double step_tolerance(double step_minutes) {
    return step_minutes > 0.0 ? EVENT_TOLERANCE_SECONDS / (step_minutes * 60.0) : 1.0;
}

double refine_fraction(const std::function<double(double)>& value, double v0, double v1,
                       double guess, double tolerance, int limit) {
    return refine_fraction(run_state.exact_events != 0, value, v0, v1, guess, tolerance, limit);
}

double refine_fraction(bool exact, const std::function<double(double)>& value, double v0,
                       double v1, double guess, double tolerance, int limit) {
    // The NAN slope makes the agreement test fail on every pass, so this form uses steps through
    // values alone.
    return refine_fraction(
        exact, [&](double x) { return RefineValue{value(x), NAN}; }, v0, v1, guess, tolerance,
        limit);
}

double hermite_root(const RefineValue& start, const RefineValue& end) {
    const double v0 = start.value, v1 = end.value, s0 = start.slope, s1 = end.slope;
    if (!std::isfinite(v0) || !std::isfinite(v1) || !std::isfinite(s0) || !std::isfinite(s1))
        return NAN;
    // An end that is exactly zero gives NAN here, whereas refine_fraction returns that end as the
    // root.
    if ((v0 < 0.0) == (v1 < 0.0) || v0 == 0.0 || v1 == 0.0) return NAN;
    auto cubic = [&](double t) {
        const double t2 = t * t, t3 = t2 * t;
        return (2.0 * t3 - 3.0 * t2 + 1.0) * v0 + (t3 - 2.0 * t2 + t) * s0 +
               (3.0 * t2 - 2.0 * t3) * v1 + (t3 - t2) * s1;
    };
    auto slope = [&](double t) {
        const double t2 = t * t;
        return (6.0 * t2 - 6.0 * t) * v0 + (3.0 * t2 - 4.0 * t + 1.0) * s0 +
               (6.0 * t - 6.0 * t2) * v1 + (3.0 * t2 - 2.0 * t) * s1;
    };
    // Newton steps on the cubic from the straight-line root, a halving of
    // the bracket wherever a step would leave it.
    double low = 0.0, high = 1.0, x = v0 / (v0 - v1);
    for (int i = 0; i < 60; i++) {
        const double y = cubic(x);
        if (y == 0.0) return x;
        // low keeps the sign of v0 and high that of v1, so the root stays between them.
        if ((y < 0.0) == (v0 < 0.0))
            low = x;
        else
            high = x;
        const double d = slope(x);
        double next = d != 0.0 ? x - y / d : NAN;
        // Written as a negation so that the NAN of a zero slope also leads to the halving.
        if (!(next > low && next < high)) next = 0.5 * (low + high);
        if (std::fabs(next - x) < 1e-12 || high - low < 1e-12) return next;
        x = next;
    }
    return x;
}

double refine_fraction(bool exact, const std::function<RefineValue(double)>& at, double v0,
                       double v1, double guess, double tolerance, int limit) {
    if (!exact) return guess;
    if (!std::isfinite(v0) || !std::isfinite(v1) || !std::isfinite(guess)) return guess;
    // Zero ends must be settled before the sign test, which counts zero as positive: v0 = 0 with
    // v1 = 5 would look unbracketed and return the guess.
    if (v0 == 0.0) return 0.0;
    if (v1 == 0.0) return 1.0;
    if ((v0 < 0.0) == (v1 < 0.0)) return guess;
    double a = 0.0, fa = v0, b = 1.0, fb = v1;  // the bracket
    double x = std::fmin(1.0, std::fmax(0.0, guess));
    // The two points evaluated before x (at first the step's ends), for an
    // inverse quadratic step through three points.
    double x1 = 0.0, f1 = v0, x2 = 1.0, f2 = v1;
    int side = 0;  // which end was kept last time (Illinois)
    for (int n = 0; n < limit; n++) {
        const RefineValue r = at(x);
        const double fx = r.value;
        if (!std::isfinite(fx)) return x;
        if (fx == 0.0) return x;
        if ((fx < 0.0) == (fa < 0.0)) {
            a = x;
            fa = fx;
            // When the same end moves twice running, the value at the other end is halved to pull
            // the next regula falsi step towards it. With fa = -1 and fb = 4 that step goes 1/5 of
            // the way from a to b; with fb = 2 it goes 1/3.
            if (side == -1) fb *= 0.5;
            side = -1;
        } else {
            b = x;
            fb = fx;
            if (side == 1) fa *= 0.5;
            side = 1;
        }
        // The slope is trusted where it agrees within a quarter with the
        // secant to the nearer point evaluated before (a speed that is
        // not the rate of the value, as a fixed star's or a formula's,
        // falls back on the steps through the values alone).
        const double xn = std::fabs(x - x1) < std::fabs(x - x2) ? x1 : x2;
        const double fn = xn == x1 ? f1 : f2;
        const double secant = xn != x ? (fx - fn) / (x - xn) : NAN;
        const double agreement = r.slope / secant;
        double next = x;
        if (std::isfinite(agreement) && agreement >= 0.8 && agreement <= 1.25) {
            next = x - fx / r.slope;
        } else if (fx != f1 && fx != f2 && f1 != f2) {
            // The parabola giving x as a function of the value, read at value zero; its divisors
            // need three different values.
            next = x * f1 * f2 / ((fx - f1) * (fx - f2)) + x1 * fx * f2 / ((f1 - fx) * (f1 - f2)) +
                   x2 * fx * f1 / ((f2 - fx) * (f2 - f1));
        } else if (fx != f1) {
            next = x - fx * (x - x1) / (fx - f1);
        }
        const double low = std::fmin(a, b), high = std::fmax(a, b);
        // x is now an end of the bracket, so a step that found no new point (next still x) is
        // replaced here too, as is NAN.
        if (!(next > low && next < high)) next = a - fa * (b - a) / (fb - fa);
        // The point farther from the root makes room for x.
        if (std::fabs(f1) > std::fabs(f2)) {
            x1 = x;
            f1 = fx;
        } else {
            x2 = x;
            f2 = fx;
        }
        // The point returned has not itself been evaluated.
        if (std::fabs(next - x) < 0.5 * tolerance || high - low < tolerance) return next;
        x = next;
    }
    return x;
}

CastOptions options_for_objects(const CastOptions& options, int a, int b, bool bodies_alone) {
    CastOptions o = options;
    const bool star = a >= CORE_OBJECT_COUNT || b >= CORE_OBJECT_COUNT;
    auto computed = [](int k) { return k >= OBJ_FORTUNE && k <= OBJ_CUSP_LAST; };
    // The Sun is dropped only when all of these hold; otherwise it is kept below.
    const bool alone = bodies_alone && !star && !computed(a) && !computed(b) &&
                       o.center_object == 0 && o.use_ephemeris && !o.solar_arc;
    for (int k = 0; k < CORE_OBJECT_COUNT; k++) o.restrict[k] = 1;
    auto keep = [&](int k) {
        // The range check lets callers pass -1 for an object they do not have.
        if (k >= 0 && k < OBJECT_COUNT) o.restrict[k] = 0;
    };
    keep(a);
    keep(b);
    if (!alone) keep(OBJ_SUN);
    keep(o.center_object);
    if (a == OBJ_FORTUNE || b == OBJ_FORTUNE) keep(OBJ_MOON);
    if (a == OBJ_LILITH || b == OBJ_LILITH) keep(OBJ_NODE);
    if (!star) o.stars_mode = 0;
    o.bodies_alone = alone ? 1 : 0;
    // Houses are never turned on if the caller had them off; horizon_at sets them afterwards
    // because it reads the Midheaven.
    o.houses = options.houses && (computed(a) || computed(b) || o.flip_houses);
    return o;
}
