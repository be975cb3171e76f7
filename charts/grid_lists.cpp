/*
 * Prints the ranked list of aspects and the zodiac-ordered list of midpoints of one chart, with a
 * summary after each when asked. Both lists read the same filled grid: an aspect sits where the
 * first index is the lower object, a midpoint where it is the higher one. Each printer collects
 * picks from the grid, sorts them, prints them and feeds a tally that the summary reads
 * afterwards. Object powers have to be computed before the aspects are ranked. In interpretation
 * mode the pair's interpretation takes the place of its list line.
 */
#include "charts/grid_lists.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "astro/angles.h"
#include "astro/grid_engine.h"
#include "astro/positions.h"
#include "astro/powers.h"
#include "astro/records_adapter.h"
#include "charts/grid.h"
#include "charts/header.h"
#include "core/records.h"
#include "core/scoped_setting.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "interpret/pair_line.h"
#include "interpret/interpretation.h"

namespace {

int object_sign(int object) { return sign_of_longitude(chart_positions.longitude[object]); }
int object_direction(int object) { return direction_of(chart_positions.velocity[object]); }

// Prints the items of one summary row: "   " between items and a new line
// after every eight.
struct SummaryRow {
    int items = 0;
    void next() {
        // The separator goes before an item, so no row ends in blanks. Before the second item the
        // count is 1 and blanks are printed; before the ninth it is 8 and a new line is printed.
        if (items > 0) print_text(items % 8 == 0 ? "\n" : "   ");
        items++;
    }
};

// A pair p < q with its midpoint in minutes from the start of the zodiac, so that sorting by key
// gives zodiac order. 10 degrees 15 minutes into the third sign is 2 * 1800 + 615 = 4215.
struct MidpointPick {
    int key, p, q;
};

}  // namespace

char degree_separator() { return settings.special_chars ? static_cast<char>(CHAR_DEGREE) : ':'; }

void print_aspect_summary(const AspectTally& tally) {
    // Leaving here also keeps the average below from dividing by zero.
    if (tally.count == 0) {
        print_text("No aspects in list.\n");
        return;
    }
    char text[96];
    snprintf(text, sizeof text, "\nSum power: %.2f - Average power: %.2f\n", tally.power_sum,
             tally.power_sum / tally.count);
    print_text(text);
    int last = settings.aspect_count;
    // With parallels in use only aspect codes 1 and 2 are shown.
    if (settings.aspects_parallel && last > 2) last = 2;
    SummaryRow row;
    for (int n = 1; n <= last; n++) {
        // An aspect with a zero or negative orb gets no entry. Written as a negation, the test
        // drops a NaN orb as well.
        if (!(aspect_orb[n] > 0.0)) continue;
        row.next();
        set_text_colour(aspect_colours[n]);
        snprintf(text, sizeof text, "%s:%3d", aspect_abbrev[n].c_str(), tally.per_aspect[n]);
        print_text(text);
        set_text_colour(-1);
    }
    print_char('\n');
    // A fresh row restarts the count of eight and leaves the first object without a separator.
    row = SummaryRow{};
    for (int k = 0; k <= OBJECT_LAST; k++) {
        if (!object_listed(k)) continue;
        row.next();
        set_text_colour(object_display_colour[k]);
        snprintf(text, sizeof text, "%s:%3d", three_letters(object_name[k].c_str()),
                 tally.per_object[k]);
        print_text(text);
        set_text_colour(-1);
    }
    print_char('\n');
}

void print_midpoint_summary(const MidpointTally& tally) {
    if (tally.count == 0) {
        print_text("No midpoints in list.\n");
        return;
    }
    char text[64];
    // Whole minutes, the remainder dropped: a sum of 9051 over two midpoints gives 4525, shown as
    // 75 degrees 25 minutes.
    long average = tally.span_sum / tally.count;
    snprintf(text, sizeof text, "\nAverage span:%4ld%c%02ld'\n", average / 60, degree_separator(),
             average % 60);
    print_text(text);
    for (int s = 1; s <= SIGN_LAST; s++) {
        // Six signs to a row: the seventh starts the second one.
        if (s == 7)
            print_char('\n');
        else if (s > 1)
            print_text("   ");
        set_text_colour(element_colour_of_sign(s));
        snprintf(text, sizeof text, "%s:%3d", three_letters(sign_name[s]), tally.per_sign[s]);
        print_text(text);
        set_text_colour(-1);
    }
    print_char('\n');
}

std::vector<AspectPick> strongest_aspects() {
    // This has to run first, because influence_state.power is read right after it. The grid is
    // dereferenced without a test, so the caller must have filled it.
    compute_object_powers();
    return strongest_aspects(aspect_options_from_records(), *aspect_grid, influence_state.power,
                             settings.parallel_power);
}

std::vector<AspectPick> strongest_aspects(const AspectOptions& options, const AspectGrid& grid,
                                          const std::array<double, CORE_OBJECT_COUNT>& power,
                                          double parallel_power) {
    auto listed = [&options](int k) { return !options.restrict[k] && k != options.center_object; };
    // The power array covers the core objects only. A star's index would run past its end, so
    // stars take the fixed power.
    auto weight = [&power](int k) { return is_core_object(k) ? power[k] : STAR_POWER; };
    std::vector<AspectPick> picks;
    for (int q = 1; q <= OBJECT_LAST; q++) {
        if (!listed(q)) continue;
        // Keeping p below q visits each pair once and stays in the half of the grid that holds
        // aspects; the other half holds midpoints.
        for (int p = 0; p < q; p++) {
            if (!listed(p)) continue;
            int aspect = grid.code[p][q];
            // Besides skipping pairs without an aspect, this keeps the code within the per-aspect
            // counts that the tally later indexes with it.
            if (aspect < 1 || aspect > ASPECT_LAST) continue;
            long power_of = aspect_power(options, p, q, aspect, grid.value[p][q], weight(p), weight(q));
            // Truncated back to a whole number before sorting: 725 scaled by 0.5 becomes 362. Two
            // parallels that differ only in the lost fraction then rank as equal.
            if (options.aspects_parallel) power_of = static_cast<long>(std::trunc(power_of * parallel_power));
            // A power of exactly 0 stays in the list; only negative ones are dropped.
            if (power_of < 0) continue;
            picks.push_back({power_of, q, p});
        }
    }
    // Strongest first; equal powers by higher object, then lower object.
    std::stable_sort(picks.begin(), picks.end(), [](const AspectPick& a, const AspectPick& b) {
        if (a.power != b.power) return a.power > b.power;
        if (a.q != b.q) return a.q < b.q;
        return a.p < b.p;
    });
    return picks;
}

void print_aspect_list() {
    print_chart_header();
    // Fill a grid when this run has none yet; no grid outlives its run.
    if (!aspect_grid && !fill_aspect_grid(0)) return;
    // Must follow the fill above, since the ranking reads the grid through its pointer.
    const std::vector<AspectPick> picks = strongest_aspects();

    AspectTally tally;
    char text[96];
    for (const AspectPick& pick : picks) {
        // Counted before the interpretation branch, so the count covers interpreted pairs as well
        // as printed ones.
        tally.count++;
        int p = pick.p, q = pick.q;
        if (settings.interpret) {
            interpret_aspect(p, q);
            continue;
        }
        int aspect = aspect_grid->code[p][q];
        int orb = aspect_grid->value[p][q];
        // Undoes the factor of 500 in the stored power: 1234 becomes 2.468 and prints as 2.47. The
        // tally adds up the unrounded value.
        double shown = pick.power * 0.002;
        tally.add(aspect, p, q, shown);
        snprintf(text, sizeof text, "%3d: ", tally.count);
        print_text(text);
        print_aspect_line(p, object_sign(p), object_direction(p), aspect, q, object_sign(q),
                          object_direction(q), 'a');
        int colour = orb < 0 ? 15 : 7;
        set_text_colour(colour);
        // The sign is a character of its own because the division would lose it for small orbs:
        // -45 minutes has 0 whole degrees. Taking absolute values first also keeps the minutes
        // from printing as negative.
        snprintf(text, sizeof text, " - orb: %c%d%c%02d'", orb_sign_char(orb), std::abs(orb) / 60,
                 degree_separator(), std::abs(orb) % 60);
        print_text(text);
        set_text_colour(2);
        print_text(" - power:");
        set_text_colour(colour);
        snprintf(text, sizeof text, "%6.2f\n", shown);
        print_text(text);
        set_text_colour(-1);
    }

    if (settings.aspect_summary) {
        print_aspect_summary(tally);
        print_text("\n\n");
        find_configurations();
    }
}

void print_midpoint_entry(MidpointTally& tally, int key, int p, int p_sign, int p_direction, int q,
                          int q_sign, int q_direction, char kind, double span) {
    // A sign spans 30 * 60 = 1800 minutes, so key 4215 gives 2 + 1 = 3, the third sign.
    int sign = key / 1800 + 1;
    // A key outside the zodiac is still printed but not counted, which keeps the index inside the
    // array.
    if (sign >= 1 && sign <= SIGN_LAST) tally.per_sign[sign]++;
    char text[64];
    // The line number is the tally's count, so the caller has to raise it before each call.
    snprintf(text, sizeof text, "%4d: ", tally.count);
    print_text(text);
    print_position(key / 60.0);
    print_char(' ');
    print_aspect_line(p, p_sign, p_direction, 0, q, q_sign, q_direction, kind);
    set_text_colour(-1);
    // The same truncated minutes are printed and summed, so the average agrees with the lines
    // above it. A span of 75.5 degrees gives 4530 and prints as 75 degrees 30.
    int minutes = static_cast<int>(std::trunc(60.0 * span));
    tally.span_sum += minutes;
    snprintf(text, sizeof text, "-%4d%c%02d' degree span.\n", minutes / 60, degree_separator(),
             minutes % 60);
    print_text(text);
}

void print_midpoint_list() {
    // Fill a grid when this run has none yet; no grid outlives its run.
    if (!aspect_grid && !fill_aspect_grid(0)) return;
    // Midpoints are listed to the minute.
    ScopedSetting<int> minutes(run_state.seconds, 0);

    std::vector<MidpointPick> picks;
    for (int p = 0; p <= OBJECT_LAST; p++) {
        if (!object_listed(p)) continue;
        for (int q = p + 1; q <= OBJECT_LAST; q++) {
            if (!object_listed(q)) continue;
            // Higher object first selects the midpoint half of the grid, where the code is the
            // sign from 1 and the value the minutes within it.
            int key = (aspect_grid->code[q][p] - 1) * 1800 + aspect_grid->value[q][p];
            picks.push_back({key, p, q});
        }
    }
    // Zodiac order; equal positions by lower object, then higher object.
    std::stable_sort(picks.begin(), picks.end(), [](const MidpointPick& a, const MidpointPick& b) {
        if (a.key != b.key) return a.key < b.key;
        if (a.p != b.p) return a.p < b.p;
        return a.q < b.q;
    });

    MidpointTally tally;
    char text[96];
    const ChartPositions& c = chart_positions;
    const AspectOptions aspects = aspect_options_from_records();
    for (const MidpointPick& pick : picks) {
        tally.count++;
        int p = pick.p, q = pick.q;
        if (settings.interpret) {
            interpret_midpoint(p, q);
            continue;
        }
        double midpoint = pick.key / 60.0;
        print_midpoint_entry(tally, pick.key, p, object_sign(p), object_direction(p), q,
                             object_sign(q), object_direction(q), 'm',
                             arc_distance(c.longitude[p], c.longitude[q]));

        if (!settings.midpoint_aspects) continue;
        for (int r = 0; r <= OBJECT_LAST; r++) {
            if (!object_listed(r)) continue;
            // The loop does not stop at a hit, so one object can be listed with several aspects
            // when their orbs overlap.
            for (int n = settings.aspect_count; n >= 1; n--) {
                if (!aspect_allowed(aspects, r, n, p)) continue;
                // Signed distance from the exact aspect: a separation of 88.5 degrees against an
                // angle of 90 gives -1.5.
                double d = arc_distance(c.longitude[r], midpoint) - aspect_angle[n];
                if (!(std::fabs(d) < allowed_orb(aspects, r, p, n))) continue;
                if (settings.aspects_applying) {
                    // Three signs decide the sign of the orb: the midpoint's speed (the mean of
                    // its two objects) relative to r, the side of r the midpoint is on, and
                    // whether the separation is short of the exact angle. The size is unchanged: d
                    // = -0.5 with j = -1 and m = 1 becomes 0.5.
                    double j = (c.velocity[p] + c.velocity[q]) * 0.5 - c.velocity[r] >= 0.0 ? 1.0 : -1.0;
                    double m = arc_difference(c.longitude[r], midpoint) >= 0.0 ? 1.0 : -1.0;
                    double s = d < 0.0 ? -1.0 : 1.0;
                    d = std::fabs(d) * j * m * s;
                }
                long orb = static_cast<long>(std::trunc(60.0 * d));
                print_text("      Midpoint ");
                print_position(midpoint);
                print_text(" makes ");
                set_text_colour(aspect_colours[n]);
                print_text(aspect_abbrev[n]);
                set_text_colour(-1);
                print_text(" to ");
                set_text_colour(object_display_colour[r]);
                snprintf(text, sizeof text, "%-10.10s", object_name[r].c_str());
                print_text(text);
                set_text_colour(orb < 0 ? 15 : 7);
                snprintf(text, sizeof text, "- orb: %c%ld%c%02ld'\n", orb_sign_char(orb),
                         std::labs(orb) / 60, degree_separator(), std::labs(orb) % 60);
                print_text(text);
                set_text_colour(-1);
            }
        }
    }

    if (settings.midpoint_summary) print_midpoint_summary(tally);
}
