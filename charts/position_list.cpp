/*
 * Prints the current chart's positions as text, reading chart_positions, the settings and the run
 * state, which must be filled first. After the chart header, print_position_list takes one of
 * three ways: interpretation text, one plain row per object when seconds are shown, or a
 * two-column layout with objects on the left and cusps and counts on the right. Both lists build
 * their rows with print_object_row, and the counts come from one pass of position_statistics.
 * Alignment rests on fixed widths, so changing a column means changing the blanks and underscores
 * that stand in for it.
 */
#include "charts/position_list.h"

#include <cmath>
#include <string>
#include <vector>

#include "astro/angles.h"
#include "astro/positions.h"
#include "astro/stars.h"
#include "astro/records_adapter.h"
#include "charts/header.h"
#include "core/records.h"
#include "core/scoped_setting.h"
#include "core/text_output.h"
#include "core/utf8.h"
#include "core/vocabulary.h"
#include "interpret/interpretation.h"
#include "interpret/report.h"

namespace {

// Rows of the layout without seconds: the left part of rows 1..21 holds the
// listed objects among 1..30 in order; rows 32..41 hold objects 32..41.
constexpr int LAST_LISTED_ROW = 21;
constexpr int LAST_ROW = 41;
// Width of the left part of a row (object, position, latitude, dignities,
// house and velocity).
constexpr int LEFT_WIDTH = 52;

// The cycle of four gives houses 1, 5 and 9 the first element's colour, just as for signs 1, 5 and
// 9.
int element_colour_of_house(int house) { return element_colours[(safe_house(house) - 1) % 4]; }

// Star number (1..74) shown at position p of the star list.
int star_at(int position) { return star_order[position]; }

// Stretches each ten-degree third of a sign over a whole sign: the first third maps to the sign
// itself, the next two to the signs four and eight further on. Longitude 45 is 15 degrees into
// sign 2, so third is 1, the decan sign is 6 and the result is 150 + 3 * 5 = 165.
double decan_longitude(double longitude) {
    int sign = sign_of_longitude(longitude);
    double degree = std::fmod(longitude, 360.0);
    // fmod keeps the sign of its argument, so -10 stays -10 and becomes 350 here.
    if (degree < 0) degree += 360.0;
    degree -= 30.0 * (sign - 1);
    int third = static_cast<int>(std::floor(degree / 10.0));
    // Rounding can leave degree at a full 30, which would count as a fourth third; the cap keeps
    // it in the last one.
    if (third > 2) third = 2;
    int decan_sign = normalize_twelve(sign + 4 * third);
    return (decan_sign - 1) * 30.0 + 3.0 * (degree - 10.0 * third);
}

}  // namespace

bool velocity_known(int k, int use_ephemeris) {
    const bool ephemeris = use_ephemeris != 0;
    // The two exclusions depend on the source of the positions: the Moon is left out without the
    // ephemeris, the points after Lilith up to the last cusp with it. Objects beyond the cusps are
    // known either way.
    return !((k == OBJ_MOON && !ephemeris) || (ephemeris && k > OBJ_LILITH && k <= OBJ_CUSP_LAST));
}

bool velocity_known(int k) { return velocity_known(k, settings.use_ephemeris); }

namespace {

// Velocity text: sign and degrees per day, or underscores for the points
// whose motion is not known well enough to show.
void print_velocity(int k) {
    const bool seconds = run_state.seconds != 0;
    if (!velocity_known(k)) {
        // The same widths as velocity_text gives: a sign plus decimals + 2 columns, so 10 for 7
        // decimals and 6 for 3.
        print_repeat('_', seconds ? 10 : 6);
        return;
    }
    print_text(velocity_text(chart_positions.velocity[k], seconds ? 7 : 3));
}

// Prints the left part of a row without a newline, so that the caller can add the decan or the
// right column. Without seconds it must fill LEFT_WIDTH columns, the width print_rows leaves blank
// where no object stands.
void print_object_row(int k) {
    const bool seconds = run_state.seconds != 0;
    const double longitude = chart_positions.longitude[k];
    const int house = safe_house(chart_positions.house[k]);

    set_text_colour(object_display_colour[k]);
    print_text(fit_width(printable_text(object_name[k]), 10) + ": ");
    print_position(longitude);
    print_text(string_printf(" %c ", chart_positions.velocity[k] < 0.0 ? 'R' : ' '));
    if (is_computed_point(k))
        print_repeat('_', seconds ? 10 : 7);
    else
        print_text(format_signed_angle(chart_positions.latitude[k]));
    // Cusp objects have no dignities. Four blanks here and five after the house take the place of
    // the letters, so the columns behind them stay aligned.
    if (is_cusp_object(k))
        print_text("    ");
    else
        print_text(string_printf(" (%c)", dignity_letter(k, sign_of_longitude(longitude))));
    set_text_colour(element_colour_of_house(house));
    print_text(string_printf(" [%2d%s] ", house, ordinal_suffix[house]));
    set_text_colour(-1);
    if (is_cusp_object(k)) {
        print_text("    ");
        print_text(" ");
    } else {
        // Two dignities by house: the first treats the house number as a sign number (house 1 as
        // sign 1), the second takes the sign on that house's cusp.
        print_text(string_printf("[%c", dignity_letter(k, house)));
        print_text(string_printf("%c] ", dignity_letter(k, sign_of_longitude(chart_positions.cusp[house]))));
    }
    print_velocity(k);
}

void print_decan_part(int k) {
    print_text(" Decan: ");
    // print_position follows run_state.seconds, so the decan comes out without seconds; the old
    // value returns when this scope ends.
    ScopedSetting<int> minutes(run_state.seconds, 0);
    print_position(decan_longitude(chart_positions.longitude[k]));
}

// The column beside the objects: cusps, then the counts.
void print_right_part(int row, const PositionStatistics& s) {
    // Rows 13, 21 and 32 match no branch and get nothing on the right.
    if (row >= 1 && row <= 12) {
        print_text("  -  ");
        set_text_colour(element_colour_of_house(row));
        print_text(string_printf("House cusp %2d: ", row));
        print_position(chart_positions.cusp[row]);
    } else if (row == 14) {
        print_text("     Car Fix Mut TOT");
        print_text(string_printf("   +:%2d", s.positive));
    } else if (row >= 15 && row <= 18) {
        // One index picks both the element's line and the count after it: row 16 gives e = 1, the
        // second element's counts followed by M, the bodies in the upper houses.
        const int e = row - 15;
        const char* name = element_name[e];
        set_text_colour(element_colours[e]);
        print_text(string_printf("  %c%c%c%3d %3d %3d %3d", name[0], name[1], name[2],
                                 s.element_mode[e][0], s.element_mode[e][1], s.element_mode[e][2],
                                 s.element[e]));
        set_text_colour(-1);
        const char* labels[] = {"   -:%2d", "   M:%2d", "   N:%2d", "   A:%2d"};
        const int values[] = {s.negative, s.upper, s.lower, s.eastern};
        print_text(string_printf(labels[e], values[e]));
    } else if (row == 19) {
        print_text(string_printf("  TOT %2d %3d %3d %3d", s.mode[0], s.mode[1], s.mode[2], s.total));
        print_text(string_printf("   D:%2d", s.western));
    } else if (row == 20) {
        print_repeat(' ', 23);
        print_text(string_printf("<:%2d", s.early));
    } else if (row >= 33 && row <= 41) {
        print_text(string_printf("  Uranian #%d", row - 32));
    }
}

void print_rows_with_seconds() {
    for (int k = 0; k < CORE_OBJECT_COUNT; k++) {
        if (!object_listed(k)) continue;
        print_object_row(k);
        print_decan_part(k);
        print_text("\n");
    }
}

void print_rows(const PositionStatistics& s) {
    std::vector<int> left;
    // Packs the listed objects together, so an unlisted one leaves no gap; from here on a row
    // number is a place in this vector, not an object number.
    for (int k = OBJ_SUN; k <= OBJ_MIDHEAVEN; k++)
        if (object_listed(k)) left.push_back(k);
    for (int row = 1; row <= LAST_ROW; row++) {
        if (row > LAST_LISTED_ROW && row < OBJ_CUSP_LAST) continue;
        if (row <= LAST_LISTED_ROW) {
            const size_t index = static_cast<size_t>(row - 1);
            // Rows past the last object still need blanks on the left, because cusps and counts go
            // on to row 20. With 15 listed objects rows 16 to 20 are padded, and row 21, which has
            // no right part, is dropped.
            if (index < left.size())
                print_object_row(left[index]);
            else if (row < LAST_LISTED_ROW)
                print_repeat(' ', LEFT_WIDTH);
            else
                continue;
        } else {
            // Down here the row number is the object number itself, and an unlisted object loses
            // its whole row.
            if (!object_listed(row)) continue;
            print_object_row(row);
        }
        print_right_part(row, s);
        print_text("\n");
    }
}

void print_star_list() {
    const bool seconds = run_state.seconds != 0;
    for (int position = 1; position <= STAR_COUNT; position++) {
        // star_at turns a place in the sorted list into a star number, and the offset turns that
        // into an object number. The "Star #" printed below is the place in the list, not the
        // star's own number.
        const int k = star_at(position) + OBJ_STAR_FIRST - 1;
        if (!is_star(k) || restrict[k]) continue;
        const int house = safe_house(chart_positions.house[k]);
        const StarEntry& star = star_of_object(k);
        set_text_colour(object_display_colour[k]);
        print_text(fit_width(printable_text(object_name[k]), 10) + ": ");
        print_position(chart_positions.longitude[k]);
        print_text("   ");
        print_text(format_signed_angle(chart_positions.latitude[k]));
        set_text_colour(element_colour_of_house(house));
        print_text(string_printf("     [%2d%s]", house, ordinal_suffix[house]));
        set_text_colour(-1);
        print_text(string_printf("   %s %8.8s  Star #%2d: %5.2f\n", seconds ? "   " : "",
                                 star.designation, position, star.magnitude));
    }
}

// Interpretation mode prints prose or a report in place of the list.
void print_interpretation() {
    // The order of the tests matters: relationship 1 gets the synastry text whatever
    // interpret_kind says, and the reports need a kind from 1 to 6 together with relationship 0 or
    // -4. Other combinations fall through to interpret_positions.
    const int mode = settings.relationship;
    if (mode == 1) {
        interpret_synastry_positions();
        return;
    }
    if (settings.interpret_kind >= 1 && settings.interpret_kind <= 6 && (mode == 0 || mode == -4)) {
        if (run_state.chart_printed) print_text("\n\n");
        if (mode == 0)
            print_chart_report();
        else
            print_transit_report();
        // Makes a later report in the same run start after the blank lines printed above.
        run_state.chart_printed = 1;
        return;
    }
    interpret_positions();
}

}  // namespace

std::string velocity_text(double velocity, int decimals) {
    // An infinite or undefined velocity is shown as +0, since "inf" or "nan" would pass for a
    // reading.
    const double v = std::isfinite(velocity) ? velocity : 0.0;
    const double degrees = std::fabs(v) * DEGREES_PER_RADIAN;
    // Values that would round up to 10 take one decimal less, so that the
    // column keeps its width.
    const bool below_ten = degrees < 10.0 - 0.5 * std::pow(10.0, -decimals);
    // With 3 decimals the limit is 9.9995: 9.9996 would print as 10.000, one column too wide, and
    // so becomes 10.00.
    const int shown = below_ten ? decimals : decimals - 1;
    return string_printf("%c%*.*f", v >= 0.0 ? '+' : '-', decimals + 2, shown, degrees);
}

PositionStatistics position_statistics() {
    PositionStatistics s;
    for (int k = 0; k <= OBJECT_LAST; k++) {
        if (!object_listed(k)) continue;
        const int sign = sign_of_longitude(chart_positions.longitude[k]);
        // Signs run 1 to 12 and the remainders by 4 and 3 give each sign its own pair: sign 8 has
        // 7 % 4 = 3 and 7 % 3 = 1, water and fixed.
        const int element = (sign - 1) % 4;
        const int mode = (sign - 1) % 3;
        s.total++;
        s.sign[sign]++;
        s.element_mode[element][mode]++;
        s.element[element]++;
        s.mode[mode]++;
        if (sign % 2 == 1) s.positive++;
        if (sign <= 6) s.early++;
        // Cusp objects count towards signs, elements and modes but not towards houses, so total
        // and bodies differ by their number.
        if (is_cusp_object(k)) continue;
        const int house = safe_house(chart_positions.house[k]);
        s.bodies++;
        s.house[house]++;
        s.house_mode[(house - 1) % 3]++;
        if (house >= 7) s.upper++;
        if (house >= 10 || house <= 3) s.eastern++;
    }
    s.negative = s.total - s.positive;
    // The house halves are taken from bodies, not total, because cusp objects never reached the
    // house counts.
    s.lower = s.bodies - s.upper;
    s.western = s.bodies - s.eastern;
    return s;
}

void print_position_list() {
    const PositionStatistics stats = position_statistics();
    print_chart_header();

    if (settings.interpret) {
        print_interpretation();
        return;
    }

    const bool seconds = run_state.seconds != 0;
    set_text_colour(-1);
    if (seconds)
        print_text(string_printf("Body         Location  Ret. %s Rul. House Rul.  Velocity\n",
                                 settings.equator_positions ? "Declin. " : "Latitude"));
    else
        print_text(string_printf("Body        Locat. Ret. %s. Rul. House  Rul. Veloc.    %s Houses.\n",
                                 settings.equator_positions ? "Decl" : "Lati",
                                 house_system_text()));
    if (chart_main.name.empty() && chart_main.location.empty()) print_text("\n");

    if (seconds)
        print_rows_with_seconds();
    else
        print_rows(stats);

    // The stars follow either layout, but not the interpretation, which has returned by now.
    if (settings.stars_mode != 0) print_star_list();
}
