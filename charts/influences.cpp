#include "charts/influences.h"

#include <cmath>
#include <cstdio>

#include "astro/cast.h"
#include "astro/positions.h"
#include "charts/grid.h"
#include "astro/angles.h"
#include "charts/header.h"
#include "interpret/interpretation.h"
#include "core/text_output.h"
#include "core/vocabulary.h"

InfluenceState influence_state;

namespace {

constexpr int OBJ_LAST_CORE = OBJ_URANIAN_LAST;  // objects 0..41 have powers
constexpr double STAR_POWER = 2.5;
constexpr int HOUSE_SYSTEM_NULL = 14;

bool is_core(int object) { return object >= 0 && object <= OBJ_LAST_CORE; }
bool is_cusp(int object) { return object >= OBJ_ASCENDANT && object <= OBJ_CUSP_LAST; }
bool is_computed_point(int object) { return object >= OBJ_FORTUNE && object <= OBJ_CUSP_LAST; }

double base(int object) { return is_core(object) ? object_influence[object] : 0.0; }

// The square root of a product of two powers; negative products (possible
// only with negative user weights) count as no power.
double root_product(double a, double b) {
    double x = a * b;
    return x > 0.0 ? std::sqrt(x) : 0.0;
}

int house_number(const ChartPositions& c, int object) {
    int h = c.house[object];
    return h >= 1 && h <= SIGN_LAST ? h : wrap_sign(h);
}

int ruler_of(int sign) { return sign_ruler[wrap_sign(sign)]; }

bool is_ruling_object(int object) {
    for (int s = 1; s <= SIGN_LAST; s++)
        if (sign_ruler[s] == object) return true;
    return false;
}

// The three dispositor mappings of object k in chart c.
enum Disposition { BY_SIGN, BY_HOUSE, BY_CUSP };

int disposed_to(const ChartPositions& c, int k, Disposition kind) {
    switch (kind) {
        case BY_SIGN: return ruler_of(sign_of_longitude(c.longitude[k]));
        case BY_HOUSE: return ruler_of(house_number(c, k));
        default: return ruler_of(sign_of_longitude(c.cusp[house_number(c, k)]));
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
        alive[k] = ruling[k] && is_core(target[k]);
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
            if (!ruling[k] || level[k] || !is_core(target[k]) || !level[target[k]]) continue;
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
    if (is_core(object)) influence_state.power[object] += amount;
}

bool listed_in(const std::array<int, OBJECT_COUNT>& set, int object) {
    return !set[object] && object != settings.center_object;
}

const std::array<int, OBJECT_COUNT>& relation_restrictions() {
    if (settings.relationship == -5) return restrict_progression;
    if (settings.relationship == -4) return restrict_transit;
    return restrict;
}

double percent(double part, double whole) { return whole != 0.0 ? part / whole * 100.0 : 0.0; }

// Aspect power classes of the breakdown table.
struct Breakdown {
    std::array<double, CORE_OBJECT_COUNT> harmony{}, tension{}, sum{}, conjunct{}, total{};
    void add(int object, int aspect, double v) {
        if (!is_core(object)) return;
        if (aspect == 1)
            conjunct[object] += v;
        else if (aspect == 2 || aspect == 3 || aspect == 8 || aspect == 9)
            tension[object] -= v;
        else if (aspect >= 4 && aspect <= 7)
            harmony[object] += v;
        total[object] += v;
    }
};

void print_breakdown(Breakdown& b, const std::array<int, OBJECT_COUNT>& set) {
    double sums[5] = {0, 0, 0, 0, 0};
    for (int k = 0; k <= OBJ_LAST_CORE; k++) {
        b.sum[k] = b.harmony[k] + b.tension[k];
        if (!listed_in(set, k)) continue;
        sums[0] += b.harmony[k];
        sums[1] += b.tension[k];
        sums[2] += b.sum[k];
        sums[3] += b.conjunct[k];
        sums[4] += b.total[k];
    }
    int rank_sum[CORE_OBJECT_COUNT], rank_conjunct[CORE_OBJECT_COUNT], rank_total[CORE_OBJECT_COUNT];
    rank_values(b.sum.data(), rank_sum, OBJ_LAST_CORE);
    rank_values(b.conjunct.data(), rank_conjunct, OBJ_LAST_CORE);
    rank_values(b.total.data(), rank_total, OBJ_LAST_CORE);
    char text[160];
    print_text("  Planet:     Harm.     Tens.      Sum.           Conj.         Total\n");
    for (int k = 0; k <= OBJ_LAST_CORE; k++) {
        if (!listed_in(set, k)) continue;
        set_text_colour(object_display_colour[k]);
        snprintf(text, sizeof text, "%8.8s: ", object_name[k].c_str());
        print_text(text);
        snprintf(text, sizeof text, "  %6.1f    %6.1f    %6.1f (%2d)    %6.1f (%2d)    %6.1f (%2d)\n",
                 b.harmony[k], b.tension[k], b.sum[k], rank_sum[k], b.conjunct[k],
                 rank_conjunct[k], b.total[k], rank_total[k]);
        print_text(text);
    }
    set_text_colour(-1);
    snprintf(text, sizeof text, "   Total:   %6.1f    %6.1f    %6.1f         %6.1f         %6.1f\n",
             sums[0], sums[1], sums[2], sums[3], sums[4]);
    print_text(text);
}

// One table of twelve sign or house powers with its element and mode sums.
void print_twelve(const char* title, const double* power, double grand_total, bool houses) {
    int rank[SIGN_LAST + 1];
    rank_values(power, rank, SIGN_LAST);
    double element[4] = {0, 0, 0, 0}, mode[3] = {0, 0, 0};
    for (int s = 1; s <= SIGN_LAST; s++) {
        element[(s - 1) % 4] += power[s];
        mode[(s - 1) % 3] += power[s];
    }
    char text[128];
    print_text(title);
    for (int s = 1; s <= SIGN_LAST; s++) {
        set_text_colour(element_colours[(s - 1) % 4]);
        if (houses)
            snprintf(text, sizeof text, "%9d%s: ", s, ordinal_suffix[s]);
        else
            snprintf(text, sizeof text, "%11.11s: ", sign_name[s]);
        print_text(text);
        snprintf(text, sizeof text, "%6.1f (%2d) /%6.1f%%", power[s], rank[s],
                 percent(power[s], grand_total));
        print_text(text);
        if (s <= 4) {
            snprintf(text, sizeof text, "  -%9.7s:%7.1f /%6.1f%%", element_name[s - 1],
                     element[s - 1], percent(element[s - 1], grand_total));
            print_text(text);
        } else if (s == 6) {
            set_text_colour(-1);
            print_text("  -      Mode  Power  Percent");
        } else if (s >= 7 && s <= 9) {
            set_text_colour(element_colours[s - 7]);
            snprintf(text, sizeof text, "  -%9.8s:%7.1f /%6.1f%%", mode_name[s - 7], mode[s - 7],
                     percent(mode[s - 7], grand_total));
            print_text(text);
        }
        print_char('\n');
    }
    set_text_colour(-1);
    snprintf(text, sizeof text, "      Total:%7.1f      / 100.0%%\n", grand_total);
    print_text(text);
}

// Brings twelve raw powers to the scale of the grand total.
void scale_to(double* power, double grand_total) {
    double raw = 0.0;
    for (int s = 1; s <= SIGN_LAST; s++) raw += power[s];
    if (raw == 0.0) return;
    for (int s = 1; s <= SIGN_LAST; s++) power[s] *= grand_total / raw;
}

void print_comparison_influences() {
    print_chart_header();
    print_char('\n');
    if (!fill_comparison_grid(0)) return;
    const int mode = settings.relationship;
    auto second_weight = [mode](int object) {
        if (!is_core(object)) return STAR_POWER;
        if (mode == -1) return influence_state.second_power[object];
        if (mode == -4) return transit_influence[object];
        return influence_state.power[object];
    };
    const std::array<int, OBJECT_COUNT>& set = relation_restrictions();
    Breakdown b;
    for (int e = 0; e <= OBJECT_LAST; e++) {
        if (!listed_in(set, e)) continue;
        for (int j = 0; j <= OBJECT_LAST; j++) {
            if (!object_listed(j)) continue;
            int c = aspect_grid->code[e][j];
            if (c < 1 || c > ASPECT_LAST) continue;
            double v = root_product(second_weight(e), object_weight(j)) *
                       (1.0 - std::abs(aspect_grid->value[e][j]) / 60.0 / allowed_orb(e, j, c)) *
                       aspect_influence[c] * 2.0;
            if (settings.aspects_parallel) v *= 0.25;
            b.add(e, c, v);
        }
    }
    print_breakdown(b, set);
}

}  // namespace

double object_weight(int object) {
    return is_core(object) ? influence_state.power[object] : STAR_POWER;
}

void compute_object_powers() {
    InfluenceState& st = influence_state;
    const ChartPositions saved_positions = chart_positions;
    const CastState saved_cast = cast_state;
    const double saved_julian_day = run_state.julian_day;
    std::array<int, CORE_OBJECT_COUNT> saved_restrict{};
    for (int k = 0; k <= OBJ_LAST_CORE; k++) saved_restrict[k] = restrict[k];
    const int saved_uranians = settings.include_uranians;
    const int saved_stars = settings.stars_mode;

    // Every ruler needs a position of its own.
    for (int s = 1; s <= SIGN_LAST; s++)
        if (is_core(sign_ruler[s])) restrict[sign_ruler[s]] = 0;
    settings.include_uranians = 1;
    settings.stars_mode = 0;
    cast_chart();

    const double house_factor = settings.house_system == HOUSE_SYSTEM_NULL ? 0.0 : 1.0;
    for (int k = 0; k <= OBJ_LAST_CORE; k++)
        st.power[k] = restrict[k] || is_computed_point(k) ? base(k) : 0.0;
    compute_levels(chart_positions, BY_SIGN, st.level_sign);
    compute_levels(chart_positions, BY_HOUSE, st.level_house);
    compute_levels(chart_positions, BY_CUSP, st.level_cusp);

    for (int k = 0; k <= OBJ_LAST_CORE; k++) restrict[k] = saved_restrict[k];
    settings.include_uranians = saved_uranians;
    settings.stars_mode = saved_stars;
    chart_positions = saved_positions;
    cast_state = saved_cast;
    run_state.julian_day = saved_julian_day;

    const ChartPositions& c = chart_positions;
    for (int k = 0; k <= OBJ_LAST_CORE; k++) {
        if (restrict[k] || is_computed_point(k) || k == settings.center_object) continue;
        const int sign = sign_of_longitude(c.longitude[k]);
        const int house = house_number(c, k);
        const int cusp_sign = sign_of_longitude(c.cusp[house]);
        const double b = base(k);
        st.power[k] += b + house_influence[house];
        st.power[k] += dignity_bonus(k, sign, false) + dignity_bonus(k, house, true) +
                       dignity_bonus(k, cusp_sign, true);

        const bool ruling = is_ruling_object(k);
        int r = ruler_of(sign);
        if (r != k && is_core(r)) add_power(r, ruling ? level_share(st.level_sign[r], 5.0, b) : 0.2 * b);
        r = ruler_of(house);
        if (r != k && is_core(r))
            add_power(r, ruling ? level_share(st.level_house[r], 10.0, b) : 0.1 * b);
        r = ruler_of(cusp_sign);
        if (r != k && is_core(r))
            add_power(r, (ruling ? level_share(st.level_cusp[r], 10.0, b) : 0.1 * b) * house_factor);
    }
    for (int h = 1; h <= SIGN_LAST; h++)
        add_power(ruler_of(sign_of_longitude(c.cusp[h])), 0.5 * house_influence[h]);
    for (int k = 0; k <= OBJ_LAST_CORE; k++) {
        if (restrict[k] || is_cusp(k) || k == settings.center_object) continue;
        st.power[OBJ_ASCENDANT - 1 + house_number(c, k)] += 0.1 * st.power[k];
    }
}

void rank_values(const double* values, int* ranks, int count) {
    const bool objects = count >= OBJ_LAST_CORE;
    const std::array<int, OBJECT_COUNT>& set = relation_restrictions();
    bool takes_part[OBJECT_COUNT] = {};
    for (int i = 0; i <= count; i++) ranks[i] = 0;
    for (int i = 1; i <= count; i++) {
        if (!objects) {
            takes_part[i] = true;
            continue;
        }
        int index = i == settings.center_object ? 0 : i;
        takes_part[index] = !set[index];
    }
    for (int rank = 1;; rank++) {
        int best = -1;
        for (int i = 0; i <= count; i++) {
            if (!takes_part[i] || ranks[i] || !(values[i] > -1000.0)) continue;
            if (best < 0 || values[i] > values[best]) best = i;
        }
        if (best < 0) break;
        ranks[best] = rank;
    }
}

void print_influence_chart() {
    if (settings.relationship == -1 || settings.relationship == -4 || settings.relationship == -5) {
        if (!influence_state.compute_only) print_comparison_influences();
        return;
    }
    InfluenceState& st = influence_state;
    const bool printing = !st.compute_only;
    if (printing) {
        print_chart_header();
        print_char('\n');
    }
    const int saved_parallel = settings.aspects_parallel;
    settings.aspects_parallel = 0;

    compute_object_powers();
    const std::array<double, CORE_OBJECT_COUNT> position = st.power;
    const std::array<double, CORE_OBJECT_COUNT>& P = st.power;
    std::array<double, CORE_OBJECT_COUNT> aspects{}, parallels{};

    if (!fill_aspect_grid(0)) {
        settings.aspects_parallel = saved_parallel;
        return;
    }
    for (int j = 0; j <= OBJ_LAST_CORE; j++) {
        if (!object_listed(j)) continue;
        for (int i = 0; i <= OBJ_LAST_CORE; i++) {
            if (i == j || !object_listed(i) || (is_cusp(i) && is_cusp(j))) continue;
            int lo = i < j ? i : j, hi = i < j ? j : i;
            int cell = aspect_grid->code[lo][hi];
            if (cell < 1 || cell > ASPECT_LAST) continue;
            int orb = aspect_grid->value[lo][hi];
            aspects[j] += root_product(P[i], P[j]) * (1.0 - std::abs(orb) / 60.0 / allowed_orb(lo, hi, cell)) *
                          aspect_influence[cell] * 0.5;
            if (!settings.smart_cusps || !is_cusp(j)) continue;
            // Smart cusps hide the aspects of a cusp's opposite; credit them.
            const int opposite = j <= OBJ_ASCENDANT + 5 ? j + 6 : j - 6;
            settings.smart_cusps = 0;
            double separation =
                arc_distance(chart_positions.longitude[i], chart_positions.longitude[opposite]);
            for (int n = settings.aspect_count; n >= 1; n--) {
                if (!aspect_allowed(i, n, opposite)) continue;
                double orb_n = allowed_orb(i, opposite, n);
                if (!(std::fabs(separation - aspect_angle[n]) < orb_n)) continue;
                aspects[opposite] += root_product(P[i], P[opposite]) *
                                     (1.0 - std::abs(orb) / 60.0 / orb_n) * aspect_influence[n] * 0.5;
            }
            settings.smart_cusps = 1;
        }
    }

    settings.aspects_parallel = 1;
    int filled = fill_aspect_grid(0);
    if (filled) {
        for (int i = 0; i <= OBJ_LILITH; i++) {
            if (!object_listed(i)) continue;
            for (int j = 0; j <= OBJ_LILITH; j++) {
                if (j == i || !object_listed(j)) continue;
                int lo = i < j ? i : j, hi = i < j ? j : i;
                int cell = aspect_grid->code[lo][hi];
                if (cell != 1 && cell != 2) continue;
                parallels[i] += root_product(P[i], P[j]) *
                                (1.0 - std::abs(aspect_grid->value[lo][hi]) / 60.0 / allowed_orb(j, i, cell)) *
                                aspect_influence[cell] * 0.05;
            }
        }
    }
    settings.aspects_parallel = 0;

    double sums[4] = {0, 0, 0, 0};
    for (int k = 0; k <= OBJ_LAST_CORE; k++) {
        st.total[k] = position[k] + aspects[k] + parallels[k];
        if (restrict[k]) continue;
        sums[0] += position[k];
        sums[1] += aspects[k];
        sums[2] += parallels[k];
        sums[3] += st.total[k];
    }
    const double grand_total = sums[3];
    if (!printing || !filled) {
        settings.aspects_parallel = saved_parallel;
        return;
    }

    int rank_position[CORE_OBJECT_COUNT], rank_aspects[CORE_OBJECT_COUNT];
    int rank_parallels[CORE_OBJECT_COUNT], rank_total[CORE_OBJECT_COUNT];
    rank_values(position.data(), rank_position, OBJ_LAST_CORE);
    rank_values(aspects.data(), rank_aspects, OBJ_LAST_CORE);
    rank_values(parallels.data(), rank_parallels, OBJ_LAST_CORE);
    rank_values(st.total.data(), rank_total, OBJ_LAST_CORE);
    char text[160];
    print_text("  Planet:    Position      Aspects     Parallel    Total Rank   Percent\n");
    for (int k = 0; k <= OBJ_LAST_CORE; k++) {
        if (!object_listed(k)) continue;
        set_text_colour(object_display_colour[k]);
        snprintf(text, sizeof text, "%8.8s: ", object_name[k].c_str());
        print_text(text);
        snprintf(text, sizeof text, "%6.1f (%2d) +%6.1f (%2d) +%6.1f (%2d) =%7.1f (%2d) /%6.1f%%\n",
                 position[k], rank_position[k], aspects[k], rank_aspects[k], parallels[k],
                 rank_parallels[k], st.total[k], rank_total[k], percent(st.total[k], grand_total));
        print_text(text);
    }
    set_text_colour(-1);
    snprintf(text, sizeof text, "   Total: %6.1f      +%6.1f      +%6.1f      =%7.1f      / 100.0%%\n",
             sums[0], sums[1], sums[2], sums[3]);
    print_text(text);

    if (settings.influences_signs) {
        const ChartPositions& c = chart_positions;
        const bool node_rule = settings.use_ephemeris && settings.center_object == 0 && !restrict[OBJ_NODE];
        const int node_sign = sign_of_longitude(c.longitude[OBJ_NODE]);
        const int node_house = house_number(c, OBJ_NODE);
        const double node_total = st.total[OBJ_NODE];

        double sign_power[SIGN_LAST + 1] = {};
        for (int k = 1; k <= OBJ_LAST_CORE; k++) {
            if (restrict[k]) continue;
            sign_power[sign_of_longitude(c.longitude[k])] +=
                is_computed_point(k) ? st.total[k] / 3.0 : st.total[k];
        }
        if (node_rule) {
            sign_power[wrap_sign(node_sign + 6)] += node_total / 6.0;
            sign_power[wrap_sign(node_house + 6)] += node_total / 8.0;
        }
        scale_to(sign_power, grand_total);
        print_twelve("\n       Sign:  Power Rank  Percent  -   Element  Power  Percent\n", sign_power,
                     grand_total, false);

        double house_power[SIGN_LAST + 1] = {};
        for (int h = 1; h <= SIGN_LAST; h++) {
            house_power[h] = house_influence[h] + st.total[OBJ_ASCENDANT - 1 + h];
            int r = ruler_of(h);
            if (is_core(r)) house_power[h] += 0.5 * st.total[r];
            r = ruler_of(sign_of_longitude(c.cusp[h]));
            if (is_core(r)) house_power[h] += 0.5 * st.total[r];
        }
        for (int k = 1; k <= OBJ_LAST_CORE; k++) {
            if (!object_listed(k) || is_cusp(k)) continue;
            house_power[house_number(c, k)] += st.total[k];
        }
        if (node_rule) {
            house_power[wrap_sign(node_house + 6)] += node_total / 6.0;
            house_power[wrap_sign(node_sign + 6)] += node_total / 8.0;
        }
        scale_to(house_power, grand_total);
        print_twelve("\n      House:  Power Rank  Percent  -   Element  Power  Percent\n", house_power,
                     grand_total, true);
        print_char('\n');

        // Aspect breakdown over every listed pair, stars included.
        Breakdown b;
        const int smart = settings.smart_cusps;
        for (int i = 0; i <= OBJECT_LAST; i++) {
            if (!object_listed(i)) continue;
            settings.smart_cusps = is_cusp(i) ? 0 : smart;
            for (int j = 0; j <= OBJECT_LAST; j++) {
                if (j == i || !object_listed(j) || (is_cusp(i) && is_cusp(j))) continue;
                double separation = arc_distance(c.longitude[i], c.longitude[j]);
                for (int k = 1; k <= settings.aspect_count; k++) {
                    double orb = allowed_orb(i, j, k);
                    double d = std::fabs(separation - aspect_angle[k]);
                    if (!(d < orb) || !aspect_allowed(i, k, j)) continue;
                    b.add(i, k, root_product(object_weight(j), object_weight(i)) * (1.0 - d / orb) *
                                    aspect_influence[k]);
                }
            }
        }
        settings.smart_cusps = smart;
        print_breakdown(b, restrict);
    }
    settings.aspects_parallel = saved_parallel;
}

void reset_influences() { influence_state = InfluenceState{}; }
