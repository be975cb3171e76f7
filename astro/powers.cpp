#include "astro/powers.h"

#include <cmath>
#include <cstdlib>

#include "astro/angles.h"
#include "astro/grid_engine.h"
#include "astro/cast.h"
#include "astro/records_adapter.h"
#include "core/scoped_setting.h"
#include "core/vocabulary.h"

InfluenceState influence_state;

double root_of_product(double a, double b) {
    double x = a * b;
    return x > 0.0 ? std::sqrt(x) : 0.0;
}

int object_house(const ChartPositions& c, int object) {
    int h = c.house[object];
    return h >= 1 && h <= SIGN_LAST ? h : wrap_sign(h);
}

int ruler_of_sign(int sign) { return sign_ruler[wrap_sign(sign)]; }

namespace {

constexpr int OBJ_LAST_CORE = OBJ_URANIAN_LAST;  // objects 0..41 have powers
constexpr int HOUSE_SYSTEM_NULL = 14;

double base(int object) { return is_core_object(object) ? object_influence[object] : 0.0; }

bool is_ruling_object(int object) {
    for (int s = 1; s <= SIGN_LAST; s++)
        if (sign_ruler[s] == object) return true;
    return false;
}

// The three dispositor mappings of object k in chart c.
enum Disposition { BY_SIGN, BY_HOUSE, BY_CUSP };

int disposed_to(const ChartPositions& c, int k, Disposition kind) {
    switch (kind) {
        case BY_SIGN: return ruler_of_sign(sign_of_longitude(c.longitude[k]));
        case BY_HOUSE: return ruler_of_sign(object_house(c, k));
        default: return ruler_of_sign(sign_of_longitude(c.cusp[object_house(c, k)]));
    }
}

// Dispositor levels: members of rulership cycles have level 1, and every
// other ruling object one more than the object it is disposed to.
void compute_levels(const ChartPositions& c, Disposition kind, std::array<int, CORE_OBJECT_COUNT>& level) {
    std::array<int, CORE_OBJECT_COUNT> target{};
    std::array<bool, CORE_OBJECT_COUNT> ruling{}, alive{};
    for (int k = 0; k <= OBJ_LAST_CORE; k++) {
        ruling[k] = is_ruling_object(k);
        target[k] = disposed_to(c, k, kind);
        alive[k] = ruling[k] && is_core_object(target[k]);
    }
    bool changed = true;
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
double dignity_bonus(int k, int sign, bool house_weights) {
    char letter = dignity_letter(k, sign);
    double b = base(k);
    if (!house_weights) {
        switch (letter) {
            case 'R': return dignity_influence[0];
            case 'e': return dignity_influence[1];
            case 'F': return -b / 3.0;
            case 'd': return -b / 4.0;
            default: return 0.0;
        }
    }
    switch (letter) {
        case 'R': return 0.5 * dignity_influence[2];
        case 'e': return 0.5 * dignity_influence[3];
        case 'F': return -b / 6.0;
        case 'd': return -b / 8.0;
        default: return 0.0;
    }
}

double level_share(int level, double divisor, double b) {
    return b / (divisor * std::sqrt(static_cast<double>(level > 0 ? level : 1)));
}

void add_power(int object, double amount) {
    if (is_core_object(object)) influence_state.power[object] += amount;
}

}  // namespace

double object_weight(int object) {
    return is_core_object(object) ? influence_state.power[object] : STAR_POWER;
}

void compute_object_powers() {
    InfluenceState& st = influence_state;
    {
        // The dispositor levels come from a cast of its own, with every
        // ruler in it; the chart and the settings are put back afterwards.
        ScopedSetting<ChartPositions> positions(chart_positions);
        ScopedSetting<CastState> cast(cast_state);
        ScopedSetting<double> julian_day(run_state.julian_day);
        ScopedSetting<int> uranians(settings.include_uranians, 1);
        ScopedSetting<int> no_stars(settings.stars_mode, 0);
        std::array<int, CORE_OBJECT_COUNT> saved_restrict{};
        for (int k = 0; k <= OBJ_LAST_CORE; k++) saved_restrict[k] = restrict[k];

        for (int s = 1; s <= SIGN_LAST; s++)
            if (is_core_object(sign_ruler[s])) restrict[sign_ruler[s]] = 0;
        cast_chart();

        for (int k = 0; k <= OBJ_LAST_CORE; k++)
            st.power[k] = restrict[k] || is_computed_point(k) ? base(k) : 0.0;
        compute_levels(chart_positions, BY_SIGN, st.level_sign);
        compute_levels(chart_positions, BY_HOUSE, st.level_house);
        compute_levels(chart_positions, BY_CUSP, st.level_cusp);
        for (int k = 0; k <= OBJ_LAST_CORE; k++) restrict[k] = saved_restrict[k];
    }

    const double house_factor = settings.house_system == HOUSE_SYSTEM_NULL ? 0.0 : 1.0;

    const ChartPositions& c = chart_positions;
    for (int k = 0; k <= OBJ_LAST_CORE; k++) {
        if (restrict[k] || is_computed_point(k) || k == settings.center_object) continue;
        const int sign = sign_of_longitude(c.longitude[k]);
        const int house = object_house(c, k);
        const int cusp_sign = sign_of_longitude(c.cusp[house]);
        const double b = base(k);
        st.power[k] += b + house_influence[house];
        st.power[k] += dignity_bonus(k, sign, false) + dignity_bonus(k, house, true) +
                       dignity_bonus(k, cusp_sign, true);

        const bool ruling = is_ruling_object(k);
        int r = ruler_of_sign(sign);
        if (r != k && is_core_object(r)) add_power(r, ruling ? level_share(st.level_sign[r], 5.0, b) : 0.2 * b);
        r = ruler_of_sign(house);
        if (r != k && is_core_object(r))
            add_power(r, ruling ? level_share(st.level_house[r], 10.0, b) : 0.1 * b);
        r = ruler_of_sign(cusp_sign);
        if (r != k && is_core_object(r))
            add_power(r, (ruling ? level_share(st.level_cusp[r], 10.0, b) : 0.1 * b) * house_factor);
    }
    for (int h = 1; h <= SIGN_LAST; h++)
        add_power(ruler_of_sign(sign_of_longitude(c.cusp[h])), 0.5 * house_influence[h]);
    for (int k = 0; k <= OBJ_LAST_CORE; k++) {
        if (restrict[k] || is_cusp_object(k) || k == settings.center_object) continue;
        st.power[OBJ_ASCENDANT - 1 + object_house(c, k)] += 0.1 * st.power[k];
    }
}


int compute_influences(InfluenceParts& parts) {
    InfluenceState& st = influence_state;
    ScopedSetting<int> no_parallels(settings.aspects_parallel, 0);

    compute_object_powers();
    parts = InfluenceParts{};
    parts.position = st.power;
    const std::array<double, CORE_OBJECT_COUNT>& P = st.power;

    if (!fill_aspect_grid(0)) return 0;
    for (int j = 0; j <= OBJ_LAST_CORE; j++) {
        if (!object_listed(j)) continue;
        for (int i = 0; i <= OBJ_LAST_CORE; i++) {
            if (i == j || !object_listed(i) || (is_cusp_object(i) && is_cusp_object(j))) continue;
            int lo = i < j ? i : j, hi = i < j ? j : i;
            int cell = aspect_grid->code[lo][hi];
            if (cell < 1 || cell > ASPECT_LAST) continue;
            int orb = aspect_grid->value[lo][hi];
            parts.aspects[j] += root_of_product(P[i], P[j]) *
                                (1.0 - std::abs(orb) / 60.0 / allowed_orb(lo, hi, cell)) *
                                aspect_influence[cell] * 0.5;
            if (!settings.smart_cusps || !is_cusp_object(j)) continue;
            // Smart cusps hide the aspects of a cusp's opposite; credit them.
            const int opposite = j <= OBJ_ASCENDANT + 5 ? j + 6 : j - 6;
            ScopedSetting<int> all_cusps(settings.smart_cusps, 0);
            double separation =
                arc_distance(chart_positions.longitude[i], chart_positions.longitude[opposite]);
            for (int n = settings.aspect_count; n >= 1; n--) {
                if (!aspect_allowed(i, n, opposite)) continue;
                double orb_n = allowed_orb(i, opposite, n);
                if (!(std::fabs(separation - aspect_angle[n]) < orb_n)) continue;
                parts.aspects[opposite] += root_of_product(P[i], P[opposite]) *
                                           (1.0 - std::abs(orb) / 60.0 / orb_n) * aspect_influence[n] * 0.5;
            }
        }
    }

    settings.aspects_parallel = 1;
    const int filled = fill_aspect_grid(0);
    if (filled) {
        for (int i = 0; i <= OBJ_LILITH; i++) {
            if (!object_listed(i)) continue;
            for (int j = 0; j <= OBJ_LILITH; j++) {
                if (j == i || !object_listed(j)) continue;
                int lo = i < j ? i : j, hi = i < j ? j : i;
                int cell = aspect_grid->code[lo][hi];
                if (cell != 1 && cell != 2) continue;
                parts.parallels[i] += root_of_product(P[i], P[j]) *
                                      (1.0 - std::abs(aspect_grid->value[lo][hi]) / 60.0 / allowed_orb(j, i, cell)) *
                                      aspect_influence[cell] * 0.05;
            }
        }
    }
    for (int k = 0; k <= OBJ_LAST_CORE; k++)
        st.total[k] = parts.position[k] + parts.aspects[k] + parts.parallels[k];
    return filled;
}
void reset_influences() { influence_state = InfluenceState{}; }
