/*
 * Works out which aspect, parallel or midpoint belongs to each pair of objects and stores it as a
 * code and a signed number in a shared grid. The two fill functions walk the object pairs and send
 * each one either to the midpoint writer or, through test_pair, to the longitude or declination
 * test. Both tests ask the same rules whether an aspect may occur and how wide its orb may be, and
 * aspect_power later scales by that same orb. Fills write only the cells of participating objects,
 * so other cells keep what they held before.
 */
#include "astro/grid_engine.h"

#include <cmath>
#include <cstdlib>

#include "astro/angles.h"
#include "astro/positions.h"
#include "core/vocabulary.h"

namespace {

// The opposition, sextile, semisextile and sesquiquadrate: aspects that the
// smart-cusp and south-node rules take away.
bool is_side_aspect(int aspect) { return aspect == 2 || aspect == 5 || aspect == 7 || aspect == 9; }

double object_orb_limit(const AspectOptions& o, int object) {
    return object > OBJ_URANIAN_LAST ? o.star_orb : o.object_max_orb[object];
}

// A whole number of minutes as stored in a cell.  Values that cannot occur
// with orbs and angles in their switch ranges are held at the cell's limit.
std::int16_t cell_minutes(double degrees) {
    // Truncation goes toward zero, so -1.51 degrees (-90.6 minutes) is stored as -90, and an orb
    // under one minute becomes 0 and loses its sign.
    double m = std::trunc(60.0 * degrees);
    if (!std::isfinite(m)) return 0;
    if (m > 32767.0) return 32767;
    if (m < -32767.0) return -32767;
    return static_cast<std::int16_t>(m);
}

double plus_minus(bool positive) { return positive ? 1.0 : -1.0; }

// std::fmin without the call (it is not inlined): the smaller of two
// numbers, the other one when one is not a number, and b when they are
// equal (so fmin(0, -0) keeps its sign), bit for bit as the library's.
double smaller(double a, double b) {
    // Comparisons with NaN are false, so without this test a NaN in a would return b correctly but
    // a NaN in b would be returned itself.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(b) ? a : b;
    return a < b ? a : b;
}

// Rate of change of an object's declination, for the applying test of
// parallels.
double declination_rate(const ChartPositions& c, int object, double declination) {
    // Adds a longitude part and a latitude part, each weighted by its speed. test_parallel uses
    // only the sign of the difference between two such rates, so a scale common to both has no
    // effect.
    double lon = c.longitude[object] * RADIANS_PER_DEGREE;
    double beta = c.latitude[object];
    double tilt_degrees = FIXED_OBLIQUITY * DEGREES_PER_RADIAN;
    return std::sin(FIXED_OBLIQUITY) * std::cos(lon) * c.velocity[object] +
           std::cos((tilt_degrees - std::fabs(beta - declination)) * RADIANS_PER_DEGREE) *
               c.latitude_velocity[object];
}

// For longitudes 10 and 80 the midpoint is 45, which gives code 2 and 15 degrees into the sign,
// stored as 900 minutes.
void write_midpoint(AspectGrid& grid, int row, int column, double a, double b) {
    double mid = normalize_degrees(arc_midpoint(a, b));
    int code = sign_of_longitude(mid);
    grid.code[row][column] = static_cast<std::uint8_t>(code);
    grid.value[row][column] = cell_minutes(mid - 30.0 * (code - 1));
}

void test_pair(const AspectOptions& o, AspectGrid& grid, const ChartPositions& x,
               const ChartPositions& y, int p, int q) {
    if (o.aspects_parallel)
        test_parallel(o, grid, x, y, p, q);
    else
        test_aspect(o, grid, x, y, p, q);
}

bool listed(const AspectOptions& o, int object) {
    // The range check comes first because it guards the index into restrict.
    return object >= 0 && object <= OBJECT_LAST && !o.restrict[object] && object != o.center_object;
}

}  // namespace

char orb_sign_char(const AspectOptions& o, long orb) {
    // The sign is the one the tests stored in the cell; an orb of exactly 0 takes the positive
    // character.
    if (o.aspects_applying) return orb < 0 ? 'a' : 's';
    return orb < 0 ? '-' : '+';
}

namespace {

// The bodies of aspect_allowed and allowed_orb, inlined into the tests of
// every pair.
[[gnu::always_inline]] inline bool allowed_here(const AspectOptions& o, int p, int aspect, int q) {
    // Checks the range before indexing aspect_orb. An orb of zero or less switches the aspect off
    // altogether.
    if (aspect < 1 || aspect > ASPECT_LAST || o.aspect_orb[aspect] <= 0.0) return false;
    if (o.relationship >= 0 && is_cusp_object(p) && is_cusp_object(q)) return false;
    if (is_star(p) && is_star(q)) return false;
    if (!o.smart_cusps) return true;
    // Under smart cusps, a cusp that is not an angle accepts only aspect 1, while angles lose just
    // the side aspects. test_parallel passes through here too, so its code 2 is dropped wherever
    // aspect 2 is.
    if (((is_cusp_object(p) && !is_angle_object(p)) || (is_cusp_object(q) && !is_angle_object(q))) && aspect != 1) return false;
    if ((is_angle_object(p) || is_angle_object(q)) && is_side_aspect(aspect)) return false;
    if (aspect == 3 && (p == OBJ_NADIR || q == OBJ_NADIR || p == OBJ_DESCENDANT || q == OBJ_DESCENDANT))
        return false;
    if (!o.use_ephemeris || o.center_object != 0) {
        if ((p == OBJ_NODE || q == OBJ_NODE) && is_side_aspect(aspect)) return false;
        if ((p == OBJ_LILITH || q == OBJ_LILITH) && (aspect == 3 || is_side_aspect(aspect)))
            return false;
    }
    return true;
}

[[gnu::always_inline]] inline double orb_here(const AspectOptions& o, int p, int q, int aspect) {
    if (aspect < 1 || aspect > ASPECT_LAST) return 0.0;
    double orb = o.aspect_orb[aspect];
    // The limits are applied before the additions, so the result can exceed an object's own
    // maximum. With an aspect orb of 7, limits of 10 and 5 and additions of 1 and 0, the orb is 5
    // + 1 = 6; a comparison divisor of 2.5 makes it 2.4.
    orb = smaller(orb, object_orb_limit(o, p));
    orb = smaller(orb, object_orb_limit(o, q));
    // Pairs with a star skip both additions and divisors; the additions table has no entries for
    // stars.
    if (p <= OBJ_URANIAN_LAST && q <= OBJ_URANIAN_LAST) {
        orb += o.object_orb_add[p] + o.object_orb_add[q];
        if (o.aspects_parallel) {
            if (o.parallel_orb_divisor > 0.0) orb /= o.parallel_orb_divisor;
        } else if (o.relationship < 0 || o.show_transit_influence) {
            if (o.comparison_orb_divisor > 0.0) orb /= o.comparison_orb_divisor;
        }
    }
    return orb;
}

}  // namespace

bool aspect_allowed(const AspectOptions& o, int p, int aspect, int q) { return allowed_here(o, p, aspect, q); }

double allowed_orb(const AspectOptions& o, int p, int q, int aspect) { return orb_here(o, p, q, aspect); }

void test_aspect(const AspectOptions& o, AspectGrid& grid, const ChartPositions& x,
                 const ChartPositions& y, int p, int q) {
    grid.code[p][q] = 0;
    grid.value[p][q] = 0;
    double separation = arc_distance(x.longitude[p], y.longitude[q]);
    // Counts down without stopping, so a later match overwrites an earlier one and the
    // lowest-numbered matching aspect wins, even if a higher one is closer to exact.
    for (int n = o.aspect_count; n >= 1; n--) {
        if (!allowed_here(o, p, n, q)) continue;
        double d = separation - o.aspect_angle[n];
        // The limit is exclusive: a separation exactly at the allowed orb is no aspect.
        if (std::fabs(d) >= orb_here(o, p, q, n)) continue;
        double shown = d;
        // Keeps the size of the orb but replaces its sign with the product of relative motion,
        // side and inside or outside exact. With d = 2 and signs -1, 1 and 1 the cell gets -120,
        // shown as applying. Within this block o is a sign, not the options.
        if (o.aspects_applying) {
            double l = plus_minus(y.velocity[q] - x.velocity[p] >= 0.0);
            double m = plus_minus(arc_difference(x.longitude[p], y.longitude[q]) >= 0.0);
            double o = plus_minus(d >= 0.0);
            shown = std::fabs(d) * l * m * o;
        }
        grid.code[p][q] = static_cast<std::uint8_t>(n);
        grid.value[p][q] = cell_minutes(shown);
    }
}

double declination_of(double longitude, double latitude) {
    double lon = longitude * RADIANS_PER_DEGREE;
    double lat = latitude * RADIANS_PER_DEGREE;
    double s = std::sin(FIXED_OBLIQUITY) * std::sin(lon) * std::cos(lat) +
               std::cos(FIXED_OBLIQUITY) * std::sin(lat);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    s = std::fmax(-1.0, std::fmin(1.0, s));
    return std::asin(s) * DEGREES_PER_RADIAN;
}

void test_parallel(const AspectOptions& o, AspectGrid& grid, const ChartPositions& x,
                   const ChartPositions& y, int p, int q) {
    double dp = declination_of(x.longitude[p], x.latitude[p]);
    double dq = declination_of(y.longitude[q], y.latitude[q]);
    grid.code[p][q] = 0;
    grid.value[p][q] = 0;
    // Only codes 1 and 2 exist for declinations, however many aspects are switched on.
    int first = o.aspect_count < 2 ? o.aspect_count : 2;
    for (int n = first; n >= 1; n--) {
        if (!aspect_allowed(o, p, n, q)) continue;
        // Declinations 20 and -19 differ by 39 for code 1 but by 1 in absolute value for code 2.
        // Declinations 20 and 19 fit both, and code 1 then wins because it is tested last.
        double t = n == 1 ? std::fabs(dq - dp) : std::fabs(dp) - std::fabs(dq);
        // Written as a negated comparison so that a NaN on either side also counts as no match.
        if (!(allowed_orb(o, p, q, n) > std::fabs(t))) continue;
        double shown = t;
        if (o.aspects_applying && o.use_ephemeris) {
            double r = plus_minus(declination_rate(y, q, dq) - declination_rate(x, p, dp) >= 0.0);
            double s = plus_minus(dq - dp >= 0.0);
            double u = plus_minus(t >= 0.0);
            shown = std::fabs(t) * r * s * u;
        }
        grid.code[p][q] = static_cast<std::uint8_t>(n);
        grid.value[p][q] = cell_minutes(shown);
    }
}

void fill_aspect_grid(const AspectOptions& o, AspectGrid& grid, const ChartPositions& c,
                      int reverse) {
    for (int i = 0; i <= OBJECT_LAST; i++) {
        if (!listed(o, i)) continue;
        for (int j = 0; j <= OBJECT_LAST; j++) {
            if (!listed(o, j)) continue;
            if (i == j) {
                // The diagonal holds whole degrees, not minutes: longitude 47.8 gives code 2 and
                // value 17.
                int code = sign_of_longitude(c.longitude[i]);
                grid.code[i][i] = static_cast<std::uint8_t>(code);
                grid.value[i][i] = static_cast<std::int16_t>(
                    std::trunc(normalize_degrees(c.longitude[i]) - 30.0 * (code - 1)));
            } else if (reverse ? i < j : j < i) {
                // Row j and column i stay in this order in both modes; reverse only changes which
                // half receives aspects.
                test_pair(o, grid, c, c, j, i);
            } else {
                write_midpoint(grid, j, i, c.longitude[j], c.longitude[i]);
            }
        }
    }
}

void fill_comparison_grid(const AspectOptions& o, AspectGrid& grid, const ChartPositions& rows,
                          const ChartPositions& columns, int midpoints) {
    auto takes_part = [&o](int object) {
        return object != o.center_object && (!o.restrict[object] || !o.restrict_transit[object] ||
                                             !o.restrict_progression[object]);
    };
    // Unlike the single chart, every ordered pair is computed, including an object against itself,
    // since the two positions come from different charts.
    for (int i = 0; i <= OBJECT_LAST; i++) {
        if (!takes_part(i)) continue;
        for (int j = 0; j <= OBJECT_LAST; j++) {
            if (!takes_part(j)) continue;
            if (midpoints)
                write_midpoint(grid, j, i, rows.longitude[j], columns.longitude[i]);
            else
                test_pair(o, grid, rows, columns, j, i);
        }
    }
}

long aspect_power(const AspectOptions& o, int p, int q, int aspect, int orb, double wp, double wq) {
    if (aspect < 1 || aspect > ASPECT_LAST) return 0;
    double allowed = allowed_orb(o, p, q, aspect);
    // Rejects zero, negative and NaN orbs before the division below.
    if (!(allowed > 0.0)) return 0;
    double weight = wp * wq;
    // The sign of orb is ignored. Weights 4 and 9, influence 1, an orb of 60 minutes and 4 degrees
    // allowed give 500 * 6 * 0.75 = 2250.
    double power = 500.0 * std::sqrt(weight > 0.0 ? weight : 0.0) * o.aspect_influence[aspect] *
                   (1.0 - std::abs(orb) / 60.0 / allowed);
    // Must precede the clamp, because fmin and fmax drop a NaN and would return a bound instead.
    if (std::isnan(power)) return 0;
    // Held within a long whatever the user's weights.
    power = std::fmax(-1e15, std::fmin(1e15, power));
    return static_cast<long>(std::trunc(power));
}
