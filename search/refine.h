// Exact instants of the events the searches find: a root finder on a
// function of the position within a step, started from the straight-line
// estimate, and the one-second tolerance the searches ask of it.
#pragma once

#include <cmath>
#include <functional>

// Seconds to which every search event is found.
constexpr double EVENT_TOLERANCE_SECONDS = 1.0;

// The root of `value` within the step [0, 1] (a fraction of it), where
// value(0) = v0 and value(1) = v1 lie on opposite sides of zero (or one of
// them is zero), to within `tolerance` (a fraction of the step).  `guess`
// is tried first (the straight-line estimate); inverse quadratic steps
// through the last three points follow, kept inside the bracket by
// regula falsi with the Illinois rule.  A value that is not finite,
// or ends that do not bracket a root, return the guess unchanged.  At most
// `limit` evaluations are made; none when run_state.exact_events is 0.
double refine_fraction(const std::function<double(double)>& value, double v0, double v1,
                       double guess, double tolerance, int limit = 12);
// The same with the choice as an argument: with exact false the guess is
// returned without an evaluation.
double refine_fraction(bool exact, const std::function<double(double)>& value, double v0,
                       double v1, double guess, double tolerance, int limit = 12);

// A value of an event's function at a point of the step and its rate of
// change there per whole step (NAN where the cast does not give it).
struct RefineValue {
    double value = NAN;
    double slope = NAN;
};

// The root in [0, 1] of the cubic that takes the values and slopes of
// `start` at 0 and of `end` at 1 (their values on opposite sides of zero):
// an estimate of where the event function crosses zero that follows the
// bodies' speeds at both ends of the step, far closer than a straight line
// for the Moon in a day.  NAN when a slope is missing or the values do not
// bracket a root.
double hermite_root(const RefineValue& start, const RefineValue& end);

// refine_fraction for a function whose evaluations also give its slope:
// from the guess, Newton steps on the slope of each evaluation, kept in the
// bracket, where that slope agrees within a quarter with the secant to the
// nearer point evaluated before (else the inverse quadratic and Illinois
// steps), to the same stopping rule, so that a guess already within the
// tolerance costs one evaluation.
double refine_fraction(bool exact, const std::function<RefineValue(double)>& at, double v0,
                       double v1, double guess, double tolerance, int limit = 12);

// The event-tolerance as a fraction of a step of `step_minutes` minutes.
double step_tolerance(double step_minutes);

// The options of a refinement's cast, which casts many moments of one or
// two objects and so leaves the rest of the chart alone: only objects a and
// b (either may be -1) and what they are computed from (the Sun, the
// chart's centre, the Moon for the Part of Fortune, the node for Lilith),
// the stars left out unless a or b is one, and the houses only for a point
// computed from them.  With bodies_alone (a geocentric
// cast inside the ephemeris files' years, where the library then warns of
// nothing) the library is asked for a and b alone when both are bodies.
struct CastOptions;
CastOptions options_for_objects(const CastOptions& options, int a, int b,
                                bool bodies_alone = false);
