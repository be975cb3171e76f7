// The configuration finder: stelliums, grand trines, kites, T-squares,
// yods, grand crosses, cradles and mystic rectangles among the aspects of a
// single-chart grid filled without reverse.
#include <cstdio>

#include "astro/angles.h"
#include "astro/grid_engine.h"
#include "astro/records_adapter.h"
#include "charts/grid.h"
#include "charts/header.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "interpret/interpretation.h"

namespace {

// The values index configuration_name, so their order must match that table.
enum Configuration {
    STELLIUM = 0,
    GRAND_TRINE,
    T_SQUARE,
    YOD,
    GRAND_CROSS,
    CRADLE,
    MYSTIC_RECTANGLE,
    KITE,
};

// These must equal the aspect codes stored in the grid; they also index aspect_colours.
constexpr int CON = 1, OPP = 2, SQU = 3, TRI = 4, SEX = 5, INC = 6;

// The aspect of the pair a, b (its cell above the diagonal); an object has
// no aspect with itself.
int pair_aspect(int a, int b) {
    // The diagonal cell holds the object's sign, not an aspect, so without this test an object in
    // sign 1 would seem conjunct with itself.
    if (a == b) return 0;
    return a < b ? aspect_grid->code[a][b] : aspect_grid->code[b][a];
}

// Since a pair of equal objects yields 0, which is none of the aspects asked for, any test on it
// fails. The search relies on this where it does not compare the objects itself.
bool holds(int a, int aspect, int b) { return pair_aspect(a, b) == aspect; }

double distance(int a, int b) {
    return arc_distance(chart_positions.longitude[a], chart_positions.longitude[b]);
}

// Chooses the colour of the configuration's name only; cradles and mystic rectangles share the
// default.
int key_aspect(int kind) {
    switch (kind) {
        case STELLIUM: return CON;
        case GRAND_TRINE:
        case KITE: return TRI;
        case T_SQUARE: return OPP;
        case YOD: return INC;
        case GRAND_CROSS: return SQU;
        default: return SEX;
    }
}

void print_member(int object) {
    set_text_colour(object_display_colour[object]);
    print_text(three_letters(object_name[object].c_str()));
    print_text(": ");
    print_position(chart_positions.longitude[object]);
}

// A negative d means three members. The flags pick the joining words: a T_SQUARE reads "from a to
// b and c", a GRAND_CROSS "with a to b to c to d".
void print_configuration(int kind, int a, int b, int c, int d) {
    char text[32];
    set_text_colour(aspect_colours[key_aspect(kind)]);
    snprintf(text, sizeof text, "%-11s", configuration_name[kind]);
    print_text(text);
    set_text_colour(-1);
    bool with = kind == STELLIUM || kind == GRAND_TRINE || kind == GRAND_CROSS ||
                kind == MYSTIC_RECTANGLE || kind == KITE;
    bool and_first = kind == STELLIUM || kind == GRAND_TRINE || kind == KITE;
    bool to_second = kind == GRAND_CROSS || kind == CRADLE || kind == MYSTIC_RECTANGLE;
    bool four = d >= 0;
    print_text(with ? " with " : " from ");
    print_member(a);
    print_text(and_first ? " and " : " to  ");
    print_member(b);
    print_text(to_second ? " to  " : " and ");
    print_member(c);
    if (four) {
        print_text(" to ");
        print_member(d);
    }
    print_char('\n');
}

}  // namespace

void find_configurations() {
    // Fill a grid when this run has none yet; no grid outlives its run.
    if (!aspect_grid && !fill_aspect_grid(0)) return;
    int shown[OBJECT_COUNT];
    int count = 0;
    for (int i = 0; i <= OBJECT_LAST; i++)
        if (object_listed(i)) shown[count++] = i;
    int found = 0;
    // The loops visit every ordered triple of distinct listed objects, so one figure comes up in
    // several orders. The less-than tests in each pattern let just one of them through; dropping
    // one would print and count duplicates.
    for (int ii = 0; ii < count; ii++) {
        int i = shown[ii];
        for (int li = 0; li < count; li++) {
            int l = shown[li];
            if (l == i) continue;
            for (int mi = 0; mi < count; mi++) {
                int m = shown[mi];
                if (m == i || m == l) continue;
                if (i < l && l < m && holds(i, CON, l) && holds(l, CON, m) && holds(i, CON, m)) {
                    print_configuration(STELLIUM, i, l, m, -1);
                    found++;
                } else if (i < l && l < m && holds(i, TRI, l) && holds(l, TRI, m) &&
                           holds(i, TRI, m)) {
                    print_configuration(GRAND_TRINE, i, l, m, -1);
                    found++;
                    // A kite is a grand trine plus an object sextile to two of its corners. The
                    // corners need no exclusion, as each is trine to the other two and has no
                    // aspect with itself.
                    for (int oi = 0; oi < count; oi++) {
                        int o = shown[oi];
                        const bool kites[3] = {
                            holds(o, SEX, i) && holds(o, SEX, l),
                            holds(o, SEX, l) && holds(o, SEX, m),
                            holds(o, SEX, i) && holds(o, SEX, m),
                        };
                        for (bool kite : kites) {
                            if (!kite) continue;
                            print_configuration(KITE, i, l, m, o);
                            found++;
                        }
                    }
                } else if (l < m && holds(l, OPP, m) && holds(i, SQU, l) && holds(i, SQU, m)) {
                    // The object i is the apex, square to both ends of the opposition. The ends
                    // are interchangeable, so only l and m are ordered.
                    print_configuration(T_SQUARE, i, l, m, -1);
                    found++;
                } else if (l < m && holds(l, SEX, m) && holds(i, INC, l) && holds(i, INC, m)) {
                    print_configuration(YOD, i, l, m, -1);
                    found++;
                }
                // This runs for every triple, whether or not a three-object figure was found
                // above.
                for (int ki = 0; ki < count; ki++) {
                    int k = shown[ki];
                    // The squares must close the ring i, l, m, k. Making i the lowest fixes the
                    // starting corner and l < k the direction. The distances rule out a ring
                    // folded back on itself: objects at 0, 90, 0 and 90 degrees have all four
                    // squares, but i and m are 0 apart.
                    if (i < l && i < m && i < k && l < k && holds(i, SQU, l) && holds(l, SQU, m) &&
                        holds(m, SQU, k) && holds(i, SQU, k) && distance(i, m) > 150.0 &&
                        distance(l, k) > 150.0) {
                        print_configuration(GRAND_CROSS, i, l, m, k);
                        found++;
                    } else if (i < k && holds(i, SEX, l) && holds(l, SEX, m) && holds(m, SEX, k) &&
                               distance(i, k) > 150.0) {
                        // Three sextiles in a row, with i < k choosing one of the two reading
                        // directions. At 0, 60, 120 and 180 degrees the ends are 180 apart and
                        // pass; at 0, 60, 0 and 60 they are only 60 apart and fail.
                        print_configuration(CRADLE, i, l, m, k);
                        found++;
                    } else if (i < l && i < m && i < k && holds(i, OPP, l) && holds(m, OPP, k) &&
                               holds(i, TRI, m) && holds(l, TRI, k)) {
                        // Two oppositions, i to l and m to k, joined by two trines. With i the
                        // lowest of the four, the other roles follow from their aspects to it.
                        print_configuration(MYSTIC_RECTANGLE, i, l, m, k);
                        found++;
                    }
                }
            }
        }
    }
    if (!found) print_text("No major configurations in aspect grid.\n");
}
