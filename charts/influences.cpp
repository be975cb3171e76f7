/*
 * Prints how much power each object, sign and house of a chart holds, with ranks and percentages.
 * For a single chart, compute_influences supplies the parts and totals of the first table; the
 * same totals are then spread over signs and houses, and the aspects are split by kind in a
 * Breakdown. The comparison kinds -1, -4 and -5 take another route and print just a breakdown,
 * built from the comparison grid. Both routes rank with rank_values, and compute_only in
 * influence_state decides whether anything is printed.
 */
#include "charts/influences.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "astro/angles.h"
#include "astro/grid_engine.h"
#include "astro/positions.h"
#include "astro/powers.h"
#include "astro/records_adapter.h"
#include "charts/header.h"
#include "core/scoped_setting.h"
#include "core/text_output.h"
#include "core/vocabulary.h"

namespace {

constexpr int OBJ_LAST_CORE = OBJ_URANIAN_LAST;  // objects 0..41 have powers

// A nonzero entry in set leaves an object out; the central object is left out whatever the set
// says.
bool listed_in(const std::array<int, OBJECT_COUNT>& set, int object) {
    return !set[object] && object != settings.center_object;
}

// A zero whole gives 0 instead of a division by zero.
double percent(double part, double whole) { return whole != 0.0 ? part / whole * 100.0 : 0.0; }

// Aspect power classes of the breakdown table.
struct Breakdown {
    // Tension is kept with its sign turned, so sum is a balance while total adds each power as it
    // came. With 10 from aspect 4 and 4 from aspect 2, harmony is 10, tension -4, sum 6 and total
    // 14. The sum stays 0 until print_breakdown fills it.
    std::array<double, CORE_OBJECT_COUNT> harmony{}, tension{}, sum{}, conjunct{}, total{};
    void add(int object, int aspect, double v) {
        // Callers loop up to OBJECT_LAST, but the arrays hold core objects only; without this test
        // a star would write past their end.
        if (!is_core_object(object)) return;
        if (aspect == 1)
            conjunct[object] += v;
        else if (aspect == 2 || aspect == 3 || aspect == 8 || aspect == 9)
            tension[object] -= v;
        else if (aspect >= 4 && aspect <= 7)
            harmony[object] += v;
        // An aspect above 9 matches no branch and is counted here alone, so the other columns need
        // not account for the whole total.
        total[object] += v;
    }
};

void print_breakdown(Breakdown& b, const std::array<int, OBJECT_COUNT>& set) {
    double sums[5] = {0, 0, 0, 0, 0};
    for (int k = 0; k <= OBJ_LAST_CORE; k++) {
        // Filled for unlisted objects too, since the printing and ranking below read the array by
        // object number; only the column sums leave them out.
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
    // Both sums must be complete before the printing loop, as row 1 already shows the first
    // element's total. Numbers 1, 5 and 9 share element 0; 1, 4, 7 and 10 share mode 0.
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
        // The small tables share the rows of the twelve: elements beside rows 1 to 4, the mode
        // heading beside 6 and the modes beside 7 to 9. That is why the line break waits until
        // after this block.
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

// The south node's share of twelve sign or house powers: a sixth of the
// node's total to the opposite of its own (sign or house), an eighth to the
// opposite of the other.
void add_south_node(double* power, int own, int other, double node_total) {
    // The opposite is brought back into 1..12: own 9 gives 15, hence 3. With a node total of 24
    // that slot gains 4 and the opposite of the other number gains 3.
    power[wrap_sign(own + 6)] += node_total / 6.0;
    power[wrap_sign(other + 6)] += node_total / 8.0;
}

// Brings twelve raw powers to the scale of the grand total.
void scale_to(double* power, double grand_total) {
    double raw = 0.0;
    for (int s = 1; s <= SIGN_LAST; s++) raw += power[s];
    // Without any raw power there is no factor to scale by, and the twelve stay as they are.
    // Otherwise a raw sum of 50 against a grand total of 200 multiplies each by 4, so the
    // percentages add up to 100.
    if (raw == 0.0) return;
    for (int s = 1; s <= SIGN_LAST; s++) power[s] *= grand_total / raw;
}

void print_comparison_influences() {
    print_chart_header();
    print_char('\n');
    if (!fill_comparison_grid(0)) return;
    const int mode = settings.relationship;
    // The weight of a second-chart object comes from a different table for each kind; -5 uses the
    // last one. Objects outside the core are tested first, because the tables have no entry for
    // them.
    auto second_weight = [mode](int object) {
        if (!is_core_object(object)) return STAR_POWER;
        if (mode == -1) return influence_state.second_power[object];
        if (mode == -4) return transit_influence[object];
        return influence_state.power[object];
    };
    const std::array<int, OBJECT_COUNT>& set = second_chart_restrictions();
    Breakdown b;
    // Here e runs over the second chart and j over the first, so e == j is a real pair and is not
    // skipped. Only e is credited, which makes this a table of the second chart's objects.
    for (int e = 0; e <= OBJECT_LAST; e++) {
        if (!listed_in(set, e)) continue;
        for (int j = 0; j <= OBJECT_LAST; j++) {
            if (!object_listed(j)) continue;
            int c = aspect_grid->code[e][j];
            if (c < 1 || c > ASPECT_LAST) continue;
            // The grid holds the orb in sixtieths of a degree. A value of 90 is 1.5 degrees;
            // against an allowed orb of 6 that leaves 0.75 of the strength, which the factor 2
            // makes 1.5.
            double v = root_of_product(second_weight(e), object_weight(j)) *
                       (1.0 - std::abs(aspect_grid->value[e][j]) / 60.0 / allowed_orb(e, j, c)) *
                       aspect_influence[c] * 2.0;
            if (settings.aspects_parallel) v *= 0.25;
            b.add(e, c, v);
        }
    }
    print_breakdown(b, set);
}

}  // namespace

// The caller's ranks need count + 1 slots, as slot 0 is cleared too. Each pass gives the next rank
// to the largest value still unranked: 5, 9, 5 in slots 1 to 3 become ranks 2, 1, 3.
void rank_values(const double* values, int* ranks, int count) {
    const bool objects = count >= OBJ_LAST_CORE;
    const std::array<int, OBJECT_COUNT>& set = second_chart_restrictions();
    bool takes_part[OBJECT_COUNT] = {};
    for (int i = 0; i <= count; i++) ranks[i] = 0;
    for (int i = 1; i <= count; i++) {
        if (!objects) {
            takes_part[i] = true;
            continue;
        }
        // Object 0 is tested against its own entry of the set, and the central object's slot stays
        // out. When object 0 is central, nothing maps to slot 0 and it gets no rank.
        int index = i == settings.center_object ? 0 : i;
        takes_part[index] = !set[index];
    }
    for (int rank = 1;; rank++) {
        int best = -1;
        for (int i = 0; i <= count; i++) {
            // The negated comparison also passes over a value that is not a number. A nonzero rank
            // marks a slot as done, which is why the ranks are cleared first.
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
    // The chart reads the single-chart aspects, never the parallels.
    ScopedSetting<int> no_parallels(settings.aspects_parallel, 0);
    InfluenceParts parts;
    // With compute_only set, this call is the whole job. It has to come before the tables, which
    // read the totals from influence_state.
    const int filled = compute_influences(parts);
    if (!printing || !filled) return;
    const std::array<double, CORE_OBJECT_COUNT>& position = parts.position;
    const std::array<double, CORE_OBJECT_COUNT>& aspects = parts.aspects;
    const std::array<double, CORE_OBJECT_COUNT>& parallels = parts.parallels;
    double sums[4] = {0, 0, 0, 0};
    for (int k = 0; k <= OBJ_LAST_CORE; k++) {
        if (restrict[k]) continue;
        sums[0] += position[k];
        sums[1] += aspects[k];
        sums[2] += parallels[k];
        sums[3] += st.total[k];
    }
    // Base of the percentages and the scale of the sign and house tables, so all three end in the
    // same total.
    const double grand_total = sums[3];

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
        const int node_house = object_house(c, OBJ_NODE);
        const double node_total = st.total[OBJ_NODE];

        double sign_power[SIGN_LAST + 1] = {};
        for (int k = 1; k <= OBJ_LAST_CORE; k++) {
            if (restrict[k]) continue;
            // A computed point gives its sign only a third of its power.
            sign_power[sign_of_longitude(c.longitude[k])] +=
                is_computed_point(k) ? st.total[k] / 3.0 : st.total[k];
        }
        if (node_rule) add_south_node(sign_power, node_sign, node_house, node_total);
        scale_to(sign_power, grand_total);
        print_twelve("\n       Sign:  Power Rank  Percent  -   Element  Power  Percent\n", sign_power,
                     grand_total, false);

        double house_power[SIGN_LAST + 1] = {};
        for (int h = 1; h <= SIGN_LAST; h++) {
            // The cusp objects follow one another from OBJ_ASCENDANT, so house 1 reads that object
            // and house 12 the one eleven places on.
            house_power[h] = house_influence[h] + st.total[OBJ_ASCENDANT - 1 + h];
            // Half the power of two rulers is added: that of the sign with the house's number and
            // that of the sign on the cusp. If one object rules both, it gives its full power.
            int r = ruler_of_sign(h);
            if (is_core_object(r)) house_power[h] += 0.5 * st.total[r];
            r = ruler_of_sign(sign_of_longitude(c.cusp[h]));
            if (is_core_object(r)) house_power[h] += 0.5 * st.total[r];
        }
        for (int k = 1; k <= OBJ_LAST_CORE; k++) {
            // Cusp objects already went in with their houses above and would count twice here.
            if (!object_listed(k) || is_cusp_object(k)) continue;
            house_power[object_house(c, k)] += st.total[k];
        }
        // The arguments trade places: for houses, the node's house is its own and the sign is the
        // other.
        if (node_rule) add_south_node(house_power, node_house, node_sign, node_total);
        scale_to(house_power, grand_total);
        print_twelve("\n      House:  Power Rank  Percent  -   Element  Power  Percent\n", house_power,
                     grand_total, true);
        print_char('\n');

        // Aspect breakdown over every listed pair, stars included.
        Breakdown b;
        ScopedSetting<int> smart(settings.smart_cusps);
        for (int i = 0; i <= OBJECT_LAST; i++) {
            if (!object_listed(i)) continue;
            // Set anew for each i, because a cusp object turns the setting off for its own row and
            // the next object needs the saved value back.
            settings.smart_cusps = is_cusp_object(i) ? 0 : smart.saved();
            for (int j = 0; j <= OBJECT_LAST; j++) {
                // Each pair is met in both orders and credited to i alone, so both partners
                // receive the power once.
                if (j == i || !object_listed(j) || (is_cusp_object(i) && is_cusp_object(j))) continue;
                double separation = arc_distance(c.longitude[i], c.longitude[j]);
                for (int k = 1; k <= settings.aspect_count; k++) {
                    double orb = allowed_orb(i, j, k);
                    double d = std::fabs(separation - aspect_angle[k]);
                    // As d is never negative, this also turns away an orb of zero, by which the
                    // next line would divide. With separation 117, angle 120 and orb 6, d is 3 and
                    // half the strength remains. A pair within orb of two aspects counts for both.
                    if (!(d < orb) || !aspect_allowed(i, k, j)) continue;
                    b.add(i, k, root_of_product(object_weight(j), object_weight(i)) * (1.0 - d / orb) *
                                    aspect_influence[k]);
                }
            }
        }
        print_breakdown(b, restrict);
    }
}

