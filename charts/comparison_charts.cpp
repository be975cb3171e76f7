/*
 * Prints two charts against each other, as a grid of cells, a list of aspects ranked by power, or
 * a list of midpoints in zodiac order. All three read the shared aspect_grid, where the first
 * index is an object of the second chart and the second index an object of the first. The caller
 * fills that grid beforehand, with aspects or with midpoints, and the cells carry no mark of
 * which, so the fill must suit the function called next. Signs, degrees and directions come from
 * chart1_positions and chart2_positions. Without a grid no rows are printed.
 */
#include "charts/comparison_charts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "astro/angles.h"
#include "astro/grid_engine.h"
#include "astro/positions.h"
#include "astro/powers.h"
#include "astro/records_adapter.h"
#include "charts/grid.h"
#include "charts/grid_lists.h"
#include "charts/header.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "interpret/pair_line.h"
#include "interpret/interpretation.h"

namespace {

// Objects of the first chart are listed by restrict, those of the second
// by the set of the relation mode; the central object by neither.
bool listed_first(int object) { return object_listed(object); }

bool listed_second(int object) {
    return !second_chart_restrictions()[object] && object != settings.center_object;
}

int sign_in(const ChartPositions& c, int object) { return sign_of_longitude(c.longitude[object]); }

// Signs count from 1, so the start of the sign is 30 * (sign - 1). Longitude 95.5 lies in sign 4
// and gives 95.5 - 90 = 5.5, cut to 5; cutting instead of rounding keeps 29.9 from showing as 30.
int degrees_in_sign(const ChartPositions& c, int object) {
    double x = normalize_degrees(c.longitude[object]);
    return static_cast<int>(x - 30.0 * (sign_in(c, object) - 1));
}

int direction_in(const ChartPositions& c, int object) { return direction_of(c.velocity[object]); }

// Power of an object of the second chart for ordering the aspects.
double second_weight(int object) {
    // Objects past OBJ_URANIAN_LAST get the same weight in every relation mode; only the lower
    // ones go through the switch, where the mode picks the table.
    if (object > OBJ_URANIAN_LAST) return object_weight(object);
    switch (settings.relationship) {
        case -1: return influence_state.second_power[object];
        case -4: return transit_influence[object];
        case -5: return influence_state.power[object];
        default: return object_influence[object];
    }
}

// One of the three lines that name, place and sign an object of a chart.
void print_object_label(const ChartPositions& c, int object, int line) {
    char text[16];
    // Each label line is three characters wide, like the cells and the rules between rows, so any
    // change of width here breaks the column alignment.
    if (line == 2) {
        set_text_colour(object_display_colour[object]);
        print_text(three_letters(object_name[object].c_str()));
    } else {
        set_text_colour(element_colour_of_sign(sign_in(c, object)));
        if (line == 3)
            snprintf(text, sizeof text, "%2d%c", degrees_in_sign(c, object),
                     code_page_char(' ', CHAR_DEGREE));
        else
            snprintf(text, sizeof text, "%s", three_letters(sign_name[sign_in(c, object)]));
        print_text(text);
    }
    set_text_colour(-1);
}

struct ComparisonMidpoint {
    // Minutes of arc from the start of the zodiac: (sign - 1) * 1800 plus the minutes within the
    // sign.
    int key;
    int a, i;  // a of the first chart, i of the second
};

}  // namespace

void print_comparison_grid() {
    print_chart_header();
    if (!aspect_grid) return;
    // The same setting decides what the grid is filled with, so it must not change between fill
    // and print: as midpoints a code is a sign, otherwise it is an aspect.
    const bool midpoints = settings.grid_configurations != 0;
    // Only aspects are interpreted here; a midpoint grid is drawn as cells even when
    // interpretation is on.
    if (settings.interpret && !midpoints) {
        interpret_comparison_grid();
        return;
    }
    std::vector<int> columns, rows;
    for (int k = 0; k <= OBJECT_LAST; k++) {
        if (listed_second(k)) columns.push_back(k);
        if (listed_first(k)) rows.push_back(k);
    }
    const char bar = code_page_char('|', CHAR_VLINE);

    // Heading: the second chart's objects, their degrees and signs.
    static const char* const heading[] = {" 2>", "\n1  ", "\nV  "};
    for (int line = 2; line <= 4; line++) {
        print_text(heading[line - 2]);
        for (int c : columns) {
            print_char(bar);
            print_object_label(chart2_positions, c, line);
        }
    }
    print_char('\n');

    for (int r : rows) {
        print_repeat(code_page_char('-', CHAR_HLINE), 3);
        // A cross stands before every column, the first included, because the row label takes up
        // the first three characters.
        for (size_t i = 0; i < columns.size(); i++) {
            print_char(code_page_char('|', CHAR_CROSS));
            print_repeat(code_page_char('-', CHAR_HLINE), 3);
        }
        print_char('\n');
        for (int line = 2; line <= 4; line++) {
            print_object_label(chart1_positions, r, line);
            for (int c : columns) {
                print_char(bar);
                // Cell (c, r): object c of the second chart against r of
                // the first; an object against itself in reverse video.
                const int code = aspect_grid->code[c][r], value = aspect_grid->value[c][r];
                if (midpoints)
                    print_midpoint_cell(code, value, line, c == r);
                else
                    print_aspect_cell(code, value, line, c == r);
            }
            print_char('\n');
        }
    }
}

std::vector<ComparisonAspect> comparison_aspect_picks() {
    std::vector<ComparisonAspect> picks;
    if (!aspect_grid) return picks;
    for (int p = 0; p <= OBJECT_LAST; p++) {
        if (!listed_second(p)) continue;
        for (int q = 0; q <= OBJECT_LAST; q++) {
            if (!listed_first(q)) continue;
            const int aspect = aspect_grid->code[p][q];
            // Code 0 means no aspect; the upper bound keeps the code within the known aspects
            // before it is used for the power.
            if (aspect < 1 || aspect > ASPECT_LAST) continue;
            // The two weights are not interchangeable: p is weighed by the relation mode, q by
            // object_weight.
            long power = aspect_power(p, q, aspect, aspect_grid->value[p][q], second_weight(p),
                                      object_weight(q));
            if (settings.aspects_parallel) power /= 4;
            // A negative power removes the aspect from the list, while zero keeps it.
            if (power < 0) continue;
            picks.push_back({power, p, q});
        }
    }
    // Strongest first; equal powers by lower second-chart object, then lower
    // first-chart object.
    std::stable_sort(picks.begin(), picks.end(), [](const ComparisonAspect& x, const ComparisonAspect& y) {
        // A pair p, q occurs at most once in the picks, so these three comparisons settle every
        // order.
        if (x.power != y.power) return x.power > y.power;
        if (x.p != y.p) return x.p < y.p;
        return x.q < y.q;
    });
    return picks;
}

bool listed_in_second_chart(int object) { return listed_second(object); }

void print_comparison_aspects() {
    print_chart_header();
    if (!aspect_grid) return;

    const std::vector<ComparisonAspect> picks = comparison_aspect_picks();

    AspectTally tally;
    char text[64];
    for (const ComparisonAspect& pick : picks) {
        // Counted before the interpretation branch, so interpreted aspects are included in the
        // count too.
        tally.count++;
        const int p = pick.p, q = pick.q;
        if (settings.interpret) {
            // The first chart's object goes first here, the reverse of the p, q order in the pick
            // and the grid.
            interpret_comparison_aspect(q, p);
            continue;
        }
        // The pick holds only power and objects, so aspect and orb are read again; the grid must
        // still be the one the picks were made from.
        const int aspect = aspect_grid->code[p][q];
        const int orb = aspect_grid->value[p][q];
        // Scaled for display only: a power of 5000 shows as 10.00. The sort used the unscaled
        // number.
        const double shown = pick.power * 0.002;
        tally.add(aspect, p, q, shown);
        snprintf(text, sizeof text, "%3d: ", tally.count);
        print_text(text);
        print_aspect_line(q, sign_in(chart1_positions, q), direction_in(chart1_positions, q),
                          aspect, p, sign_in(chart2_positions, p),
                          direction_in(chart2_positions, p), 'A');
        set_text_colour(orb < 0 ? 15 : 7);
        // The orb is in minutes of arc and its sign is printed apart, hence the absolute values:
        // -95 gives 1 degree and 35 minutes.
        snprintf(text, sizeof text, "- orb: %c%d,%02d'", orb_sign_char(orb), std::abs(orb) / 60,
                 std::abs(orb) % 60);
        print_text(text);
        set_text_colour(2);
        snprintf(text, sizeof text, " - power:%6.2f\n", shown);
        print_text(text);
        set_text_colour(-1);
    }
    if (settings.aspect_summary) print_aspect_summary(tally);
}

void print_comparison_midpoints() {
    if (!aspect_grid) return;
    std::vector<ComparisonMidpoint> picks;
    for (int a = 0; a <= OBJECT_LAST; a++) {
        if (!listed_first(a)) continue;
        for (int i = 0; i <= OBJECT_LAST; i++) {
            if (!listed_second(i)) continue;
            // The cell holds a sign counted from 1 and minutes within it. Sign 3 with 754 minutes
            // gives 2 * 1800 + 754 = 4354, which is 72 degrees 34 minutes from the start of the
            // zodiac.
            picks.push_back({(aspect_grid->code[i][a] - 1) * 1800 + aspect_grid->value[i][a], a, i});
        }
    }
    // Zodiac order; equal positions by lower first-chart object, then lower
    // second-chart object.
    std::stable_sort(picks.begin(), picks.end(),
                     [](const ComparisonMidpoint& x, const ComparisonMidpoint& y) {
                         if (x.key != y.key) return x.key < y.key;
                         if (x.a != y.a) return x.a < y.a;
                         return x.i < y.i;
                     });

    MidpointTally tally;
    for (const ComparisonMidpoint& pick : picks) {
        tally.count++;
        const int a = pick.a, i = pick.i;
        if (settings.interpret) {
            interpret_comparison_midpoint(a, i);
            continue;
        }
        // The grid keeps only the midpoint, so the distance between the two objects is worked out
        // from their longitudes.
        print_midpoint_entry(tally, pick.key, a, sign_in(chart1_positions, a),
                             direction_in(chart1_positions, a), i, sign_in(chart2_positions, i),
                             direction_in(chart2_positions, i), 'M',
                             arc_distance(chart1_positions.longitude[a], chart2_positions.longitude[i]));
    }
    if (settings.midpoint_summary) print_midpoint_summary(tally);
}
