/*
 * Scores how strong each core object of a chart is, then how much each gains from aspects and
 * parallels. object_powers takes dispositor levels from a separate rulers cast, for which
 * rulers_cast_options prepares the options, and adds up base weights, houses, dignities and shares
 * passed to rulers. influences_of needs those finished powers, because it weights each contact by
 * the powers of both objects.
 */
#include "astro/powers.h"

#include <cmath>
#include <cstdlib>

#include "astro/angles.h"
#include "astro/cast.h"
#include "astro/grid_engine.h"
#include "core/vocabulary.h"

// Geometric mean, so 4 and 9 give 6. Dignity penalties can push a power below zero; a product that
// is not positive gives 0 instead of a NaN.
double root_of_product(double a, double b) {
    double x = a * b;
    return x > 0.0 ? std::sqrt(x) : 0.0;
}

// A house outside 1..12, such as the 0 of an unfilled array, goes through wrap_sign before it
// serves as a cusp or sign index.
int object_house(const ChartPositions& c, int object) {
    int h = c.house[object];
    return h >= 1 && h <= SIGN_LAST ? h : wrap_sign(h);
}

namespace {

constexpr int OBJ_LAST_CORE = OBJ_URANIAN_LAST;  // objects 0..41 have powers
constexpr int HOUSE_SYSTEM_NULL = 14;

double base(const PowerOptions& w, int object) {
    return is_core_object(object) ? w.object_influence[object] : 0.0;
}

int ruler_in(const PowerOptions& w, int sign) { return w.sign_ruler[wrap_sign(sign)]; }

bool is_ruling_object(const PowerOptions& w, int object) {
    for (int s = 1; s <= SIGN_LAST; s++)
        if (w.sign_ruler[s] == object) return true;
    return false;
}

// The dignity of object k in sign s under the options' rulerships (see
// dignity_letter).
char dignity_in(const PowerOptions& w, int object, int sign) {
    // The first match wins: an object that both rules a sign and is exalted there gets 'R', never
    // 'e'. This test also guards the table lookups below.
    if (!is_core_object(object)) return ' ';
    const int s = wrap_sign(sign);
    const int opposite = wrap_sign(s + 6);
    const int rules = w.object_rules[object], corules = w.object_corules[object];
    const int exalted = w.object_exalted[object];
    if (s == rules || s == corules) return 'R';
    if (opposite == rules || opposite == corules) return 'F';
    if (s == exalted) return 'e';
    if (opposite == exalted) return 'd';
    return '-';
}

// The three dispositor mappings of object k in chart c.
enum Disposition { BY_SIGN, BY_HOUSE, BY_CUSP };

// BY_HOUSE reads the house number as a sign number, so an object in house 5 is disposed to the
// ruler of sign 5. BY_CUSP uses the sign on that house's cusp instead.
int disposed_to(const PowerOptions& w, const ChartPositions& c, int k, Disposition kind) {
    switch (kind) {
        case BY_SIGN: return ruler_in(w, sign_of_longitude(c.longitude[k]));
        case BY_HOUSE: return ruler_in(w, object_house(c, k));
        default: return ruler_in(w, sign_of_longitude(c.cusp[object_house(c, k)]));
    }
}

// Dispositor levels: members of rulership cycles have level 1, and every
// other ruling object one more than the object it is disposed to.
void compute_levels(const PowerOptions& w, const ChartPositions& c, Disposition kind, std::array<int, CORE_OBJECT_COUNT>& level) {
    std::array<int, CORE_OBJECT_COUNT> target{};
    std::array<bool, CORE_OBJECT_COUNT> ruling{}, alive{};
    for (int k = 0; k <= OBJ_LAST_CORE; k++) {
        ruling[k] = is_ruling_object(w, k);
        target[k] = disposed_to(w, c, k, kind);
        alive[k] = ruling[k] && is_core_object(target[k]);
    }
    bool changed = true;
    // Each pass drops the objects that no remaining object is disposed to. What survives lies on a
    // cycle, including an object disposed to itself. Every repeated pass has removed at least one
    // object, so the loop ends.
    while (changed) {
        changed = false;
        std::array<bool, CORE_OBJECT_COUNT> disposed{};
        for (int k = 0; k <= OBJ_LAST_CORE; k++)
            if (alive[k]) disposed[target[k]] = true;
        for (int k = 0; k <= OBJ_LAST_CORE; k++) {
            if (alive[k] && !disposed[k]) {
                alive[k] = false;
                changed = true;
            }
        }
    }
    for (int k = 0; k <= OBJ_LAST_CORE; k++) level[k] = alive[k] ? 1 : 0;
    changed = true;
    // Levels spread outward from the cycles: if A is disposed to B, B to C and C to itself, they
    // get 3, 2 and 1. A chain that ends at a ruler outside the core objects keeps level 0.
    while (changed) {
        changed = false;
        for (int k = 0; k <= OBJ_LAST_CORE; k++) {
            if (!ruling[k] || level[k] || !is_core_object(target[k]) || !level[target[k]]) continue;
            level[k] = level[target[k]] + 1;
            changed = true;
        }
    }
}

// Dignity bonus of object k standing in sign s: full weights for its sign,
// half weights (and smaller penalties) for its house and house cusp sign.
double dignity_bonus(const PowerOptions& w, int k, int sign, bool house_weights) {
    // Bonuses are fixed weights, but penalties scale with the object's own base: with a base of
    // 24, 'F' costs 8 by sign and 4 by house.
    const std::array<double, 4>& weight = w.dignity_influence;
    char letter = dignity_in(w, k, sign);
    double b = base(w, k);
    if (!house_weights) {
        switch (letter) {
            case 'R': return weight[0];
            case 'e': return weight[1];
            case 'F': return -b / 3.0;
            case 'd': return -b / 4.0;
            default: return 0.0;
        }
    }
    switch (letter) {
        case 'R': return 0.5 * weight[2];
        case 'e': return 0.5 * weight[3];
        case 'F': return -b / 6.0;
        case 'd': return -b / 8.0;
        default: return 0.0;
    }
}

// A higher level weakens the share: b = 30 with divisor 5 gives 6 at level 1 and 3 at level 4.
// Level 0 counts as 1, which avoids dividing by zero.
double level_share(int level, double divisor, double b) {
    return b / (divisor * std::sqrt(static_cast<double>(level > 0 ? level : 1)));
}

void add_power(ObjectPowers& st, int object, double amount) {
    if (is_core_object(object)) st.power[object] += amount;
}

}  // namespace

CastOptions rulers_cast_options(const CastOptions& options, const PowerOptions& weights) {
    // Works on a copy, so the caller's options stay as they are. Restrictions are lifted for core
    // sign rulers because the levels depend on where those rulers stand.
    CastOptions o = options;
    o.include_uranians = 1;
    o.stars_mode = 0;
    for (int s = 1; s <= SIGN_LAST; s++)
        if (is_core_object(weights.sign_ruler[s])) o.restrict[weights.sign_ruler[s]] = 0;
    return o;
}

ObjectPowers object_powers(const PowerOptions& w, const ChartPositions& c, const Cast& rulers) {
    ObjectPowers st;
    for (int k = 0; k <= OBJ_LAST_CORE; k++)
        st.power[k] = rulers.restrict[k] || is_computed_point(k) ? base(w, k) : 0.0;
    compute_levels(w, rulers.positions, BY_SIGN, st.level_sign);
    compute_levels(w, rulers.positions, BY_HOUSE, st.level_house);
    compute_levels(w, rulers.positions, BY_CUSP, st.level_cusp);

    // System 14 is HOUSES_NONE, whose cusps are fixed at multiples of 30 degrees, so the share for
    // the cusp sign's ruler is dropped.
    const double house_factor = w.house_system == HOUSE_SYSTEM_NULL ? 0.0 : 1.0;

    for (int k = 0; k <= OBJ_LAST_CORE; k++) {
        if (w.restrict[k] || is_computed_point(k) || k == w.center_object) continue;
        const int sign = sign_of_longitude(c.longitude[k]);
        const int house = object_house(c, k);
        const int cusp_sign = sign_of_longitude(c.cusp[house]);
        const double b = base(w, k);
        // Added, not assigned: objects handled earlier in this loop may already have passed shares
        // to k as their ruler.
        st.power[k] += b + w.house_influence[house];
        st.power[k] += dignity_bonus(w, k, sign, false) + dignity_bonus(w, k, house, true) +
                       dignity_bonus(w, k, cusp_sign, true);

        const bool ruling = is_ruling_object(w, k);
        int r = ruler_in(w, sign);
        // The level used is that of the receiving ruler r, not of k. An object that rules no sign
        // gives a flat fifth of its base, and one in its own sign passes nothing on.
        if (r != k && is_core_object(r)) add_power(st, r, ruling ? level_share(st.level_sign[r], 5.0, b) : 0.2 * b);
        r = ruler_in(w, house);
        if (r != k && is_core_object(r))
            add_power(st, r, ruling ? level_share(st.level_house[r], 10.0, b) : 0.1 * b);
        r = ruler_in(w, cusp_sign);
        if (r != k && is_core_object(r))
            add_power(st, r, (ruling ? level_share(st.level_cusp[r], 10.0, b) : 0.1 * b) * house_factor);
    }
    for (int h = 1; h <= SIGN_LAST; h++)
        add_power(st, ruler_in(w, sign_of_longitude(c.cusp[h])), 0.5 * w.house_influence[h]);
    // Runs last, since it hands on a tenth of each finished total to the object of the house's
    // cusp. Cusp objects give nothing themselves, so the visiting order does not change the
    // result.
    for (int k = 0; k <= OBJ_LAST_CORE; k++) {
        if (w.restrict[k] || is_cusp_object(k) || k == w.center_object) continue;
        st.power[OBJ_ASCENDANT - 1 + object_house(c, k)] += 0.1 * st.power[k];
    }
    return st;
}

int influences_of(const PowerOptions& w, const AspectOptions& aspects, const ChartPositions& c,
                  const ObjectPowers& powers, AspectGrid& grid, InfluenceParts& parts) {
    AspectOptions a = aspects;
    a.aspects_parallel = 0;
    auto listed = [&w](int k) { return !w.restrict[k] && k != w.center_object; };
    parts = InfluenceParts{};
    parts.position = powers.power;
    const std::array<double, CORE_OBJECT_COUNT>& P = powers.power;

    // The caller's grid is filled twice, first with aspects and later with parallels, so the
    // aspect loop must finish before the refill. On return it holds the parallels.
    fill_aspect_grid(a, grid, c, 0);
    // Smart cusps hide the aspects of a cusp's opposite; those are tested
    // without them.
    AspectOptions all_cusps = a;
    all_cusps.smart_cusps = 0;
    for (int j = 0; j <= OBJ_LAST_CORE; j++) {
        if (!listed(j)) continue;
        for (int i = 0; i <= OBJ_LAST_CORE; i++) {
            if (i == j || !listed(i) || (is_cusp_object(i) && is_cusp_object(j))) continue;
            int lo = i < j ? i : j, hi = i < j ? j : i;
            int cell = grid.code[lo][hi];
            if (cell < 1 || cell > ASPECT_LAST) continue;
            int orb = grid.value[lo][hi];
            // Each pair is met once from either side, so the 0.5 splits its strength equally. Grid
            // orbs are divided by 60 to match allowed_orb: powers 4 and 9, a stored orb of 120, an
            // allowed orb of 8 and a weight of 10 give 6 * 0.75 * 10 * 0.5 = 22.5.
            parts.aspects[j] += root_of_product(P[i], P[j]) *
                                (1.0 - std::abs(orb) / 60.0 / allowed_orb(a, lo, hi, cell)) *
                                w.aspect_influence[cell] * 0.5;
            if (!a.smart_cusps || !is_cusp_object(j)) continue;
            // Credit the aspects hidden from the cusp's opposite.
            const int opposite = j <= OBJ_ASCENDANT + 5 ? j + 6 : j - 6;
            // With cusps exactly opposite, an object 123 degrees from one is 57 from the other, so
            // 3 degrees past 120 becomes 3 degrees short of 60.
            double separation = arc_distance(c.longitude[i], c.longitude[opposite]);
            for (int n = a.aspect_count; n >= 1; n--) {
                if (!aspect_allowed(all_cusps, i, n, opposite)) continue;
                double orb_n = allowed_orb(all_cusps, i, opposite, n);
                // The strict test also rejects an allowed orb of 0 before it is used as a divisor.
                if (!(std::fabs(separation - a.aspect_angle[n]) < orb_n)) continue;
                parts.aspects[opposite] += root_of_product(P[i], P[opposite]) *
                                           (1.0 - std::abs(orb) / 60.0 / orb_n) *
                                           w.aspect_influence[n] * 0.5;
            }
        }
    }

    AspectOptions parallels = a;
    parallels.aspects_parallel = 1;
    fill_aspect_grid(parallels, grid, c, 0);
    for (int i = 0; i <= OBJ_LILITH; i++) {
        if (!listed(i)) continue;
        for (int j = 0; j <= OBJ_LILITH; j++) {
            if (j == i || !listed(j)) continue;
            int lo = i < j ? i : j, hi = i < j ? j : i;
            int cell = grid.code[lo][hi];
            if (cell != 1 && cell != 2) continue;
            // Parallels credit the outer object i, at a tenth of the factor used for aspects.
            parts.parallels[i] +=
                root_of_product(P[i], P[j]) *
                (1.0 - std::abs(grid.value[lo][hi]) / 60.0 / allowed_orb(parallels, j, i, cell)) *
                w.aspect_influence[cell] * 0.05;
        }
    }
    return 1;
}

