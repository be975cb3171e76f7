/*
 * Writes the long chart and transit reports: coloured data lines for objects, houses and stars,
 * with prose from text files between them. The two report functions fill the influences and the
 * aspect grid first, because the printing code only reads them. print_text_record finds a passage
 * by two number codes, which the printing code derives from sign, house, object or aspect.
 * Settings and star restrictions are borrowed during a run, so each way out of a report passes
 * through put_back.
 */
#include "interpret/report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "astro/angles.h"
#include "astro/grid_engine.h"
#include "astro/positions.h"
#include "astro/powers.h"
#include "astro/stars.h"
#include "astro/records_adapter.h"
#include "core/file_search.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "interpret/pair_line.h"

namespace {

constexpr int DEFAULT_COLOUR = -1;
constexpr int HEADING_COLOUR = 15;
constexpr int POWER_COLOUR = 2;
// Aspects the reports list: 1..11 between objects, 1..5 to stars.
constexpr int REPORT_ASPECT_LAST = 11;
constexpr int STAR_ASPECT_LAST = 5;
// Report text files are small; anything far larger is not one.
constexpr size_t TEXT_FILE_LIMIT = size_t{16} << 20;

// ---------------------------------------------------------------------------
// Text records.

// A name the data-file search may look up: no directory part, no "..".
bool plain_file_name(const std::string& name) {
    // An empty name is refused too, and ".." is refused anywhere in the name, even between
    // letters.
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find("..") == std::string::npos;
}

// A code: two characters read as a number, blanks allowed before it;
// -1 when they hold no digit.
int read_code(const std::string& t, size_t& pos) {
    // " 5", "05" and "5 " all give 5, and "12" gives 12. Any other character ends the reading with
    // -1 and pos stays on it, so the caller's search goes on from there.
    int value = -1;
    bool ended = false;
    for (int k = 0; k < 2 && pos < t.size(); k++, pos++) {
        char c = t[pos];
        if (c >= '0' && c <= '9' && !ended)
            value = (value < 0 ? 0 : value * 10) + (c - '0');
        else if (c == ' ')
            ended = value >= 0;
        else
            return -1;
    }
    return value;
}

// Every byte up to 10 ends a line, which includes NUL and tab as well as the line feed. The '&'
// counts because it starts the next record.
bool ends_text_line(char c) { return static_cast<unsigned char>(c) <= 10 || c == '\r' || c == '&'; }

// Prints the text of the record that starts at pos, up to the next '&'.
void print_record_text(const std::string& t, size_t pos) {
    while (pos < t.size() && static_cast<unsigned char>(t[pos]) < 32) pos++;
    // A record without text prints nothing, not even an empty line.
    if (pos >= t.size() || t[pos] == '&') return;
    bool any = false;
    while (pos < t.size() && t[pos] != '&') {
        while (pos < t.size() && t[pos] != '&' && ends_text_line(t[pos])) pos++;
        size_t start = pos;
        while (pos < t.size() && !ends_text_line(t[pos])) pos++;
        // Line ends in a row were skipped above, so blank lines vanish and the source lines are
        // handed on one by one. Leading blanks are dropped, and a line of blanks only is left out.
        std::string line = t.substr(start, pos - start);
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        print_report_wrapped(line.c_str() + first);
        any = true;
    }
    // The closing null call is made only when a line was handed over.
    if (any) print_report_wrapped(nullptr);
}

// ---------------------------------------------------------------------------
// Data lines.

int object_sign(const ChartPositions& p, int object) { return sign_of_longitude(p.longitude[object]); }

// "Retrograde North Node in Aries" and the like.
std::string object_line(const ChartPositions& p, int object, bool with_sign = true) {
    // A velocity of exactly zero is not called retrograde. Headings about a house pass with_sign
    // as false to leave the sign out.
    std::string s = p.velocity[object] < 0.0 ? "Retrograde " : "";
    if (object == OBJ_NODE) s += "North ";
    if (object == OBJ_FORTUNE) s += "Part of ";
    s += object_name[object];
    if (object == OBJ_PALLAS) s += " Athena";
    if (with_sign) s += std::string(" in ") + sign_name[object_sign(p, object)];
    return s;
}

// Colours repeat every four houses: house 6 gives 5 % 4 = 1. Adding 12 keeps the index from going
// negative for house 0.
int house_colour(int house) { return element_colours[(house - 1 + 12) % 12 % 4]; }
// Entry 0 serves numbers outside 1..12, so the table is never read past its end.
const char* suffix(int n) { return ordinal_suffix[n >= 1 && n <= 12 ? n : 0]; }

// " - orb: a2:05'" after an aspect line.
void print_orb(int orb_minutes) {
    int a = std::abs(orb_minutes);
    // The sign of the orb becomes a letter or a plus or minus: -125 minutes prints as a2:05' with
    // applying marks and as -2:05' without them. Zero counts as 's' or '+'.
    char mark = settings.aspects_applying ? (orb_minutes < 0 ? 'a' : 's') : (orb_minutes < 0 ? '-' : '+');
    print_text(string_printf(" - orb: %c%d", mark, a / 60));
    print_text(settings.special_chars ? output_form(CHAR_DEGREE) : ":");
    print_text(string_printf("%02d'", a % 60));
}

// The aspect line of a pair, its orb and its power.
void print_aspect_power(const ChartPositions& p1, int o1, const ChartPositions& p2, int o2, int aspect,
                        int orb_minutes, double w1, double w2) {
    // Mode 'a' pads the second name to ten columns, which keeps the orbs of successive lines in
    // one column.
    print_aspect_line(o1, object_sign(p1, o1), direction_of(p1.velocity[o1]), aspect, o2,
                      object_sign(p2, o2), direction_of(p2.velocity[o2]), 'a');
    print_orb(orb_minutes);
    double allowed = allowed_orb(o1, o2, aspect);
    // Closeness falls from 1 for an exact aspect to 0 at the edge of the allowed orb. An allowed
    // orb of zero gives 0 instead of a division by zero.
    double closeness = allowed > 0.0 ? 1.0 - std::abs(orb_minutes) / 60.0 / allowed : 0.0;
    // The weights enter as their geometric mean. With weights 20 and 45, an orb of 120 minutes out
    // of 8 degrees and an influence of 0.4, this is 30 * 0.75 * 0.4 = 9. The absolute value keeps
    // the root real when the weights differ in sign.
    double power = std::sqrt(std::fabs(w1 * w2)) * closeness * aspect_influence[aspect];
    set_text_colour(POWER_COLOUR);
    print_text(string_printf(" - power:%6.2f\n", power));
}

void text_record(const std::string& file, int code1, int code2) {
    // Prose goes out in the default colour, whatever the heading before it used. The result is
    // ignored, so a missing file merely leaves the prose out.
    set_text_colour(DEFAULT_COLOUR);
    print_text_record(file.c_str(), code1, code2);
}

// The natal house a longitude falls in, by the cusps of `p`.
int house_in(const ChartPositions& p, double longitude) {
    // Both differences are taken round the circle, so a house across 0 degrees works: from 350 to
    // 20 the width is 30, and longitude 5 has offset 15. A longitude on a cusp has offset 0 and
    // belongs to the house that starts there. House 12 ends at cusp 1.
    for (int h = 1; h <= 12; h++) {
        double start = p.cusp[h], end = p.cusp[h % 12 + 1];
        double width = normalize_degrees(end - start), offset = normalize_degrees(longitude - start);
        if (offset < width) return h;
    }
    // Reached when no house has room for the longitude, for example when all cusps are equal.
    return 1;
}

// Restrictions and the star mode that the reports borrow and give back.
struct KeptStars {
    // The copies are taken when the object is made, so it has to exist before the first change to
    // the settings.
    std::array<int, OBJECT_COUNT> restrict_copy = restrict;
    int stars_mode = settings.stars_mode;
    void put_back() const {
        // Only the star entries go back; a change to the restriction of another object would
        // remain. There is no destructor that does this, so a new early return has to call
        // put_back itself.
        for (int i = OBJ_STAR_FIRST; i <= OBJ_STAR_LAST; i++) restrict[i] = restrict_copy[i];
        settings.stars_mode = stars_mode;
    }
};


// Lists each unrestricted object with its place, powers and aspects. Kind 1 prints the data lines
// alone; other kinds add the prose. An aspect appears twice, once under each of its objects.
void print_planets_section(int kind) {
    const ChartPositions& p = chart_positions;
    const std::array<double, CORE_OBJECT_COUNT>& power = influence_state.power;
    print_text("   ****** PLANETS AND ASPECTS ******");
    print_text("\n\n");
    for (int i = 1; i <= OBJ_URANIAN_LAST; i++) {
        if (restrict[i]) continue;
        const int sign = object_sign(p, i), house = p.house[i];
        set_text_colour(object_display_colour[i]);
        print_text(object_line(p, i));
        if (!is_cusp_object(i)) print_text(string_printf(" and %d%s House.", house, suffix(house)));
        print_char('\n');
        print_text(string_printf("Powers -   position:%6.2f   total:%6.2f\n", power[i], influence_state.total[i]));
        if (kind != 1) text_record(planet_text_file(i, false), 0, 0);
        for (int j = 1; j <= OBJ_URANIAN_LAST; j++) {
            if (restrict[j] || j == i) continue;
            // The grid keeps an aspect in the lower object's row and the higher one's column. The
            // text file follows the same order, so objects 7 and 3 read cell [3][7] and file
            // pl03a.dat with first code 7, whichever of them is being listed.
            int low = std::min(i, j), high = std::max(i, j);
            int aspect = aspect_grid->code[low][high];
            if (aspect < 1 || aspect > REPORT_ASPECT_LAST) continue;
            print_aspect_power(p, i, p, j, aspect, aspect_grid->value[low][high], power[i], power[j]);
            if (kind != 1) text_record(aspect_text_file(low, false), high, aspect);
        }
        if (kind != 1) {
            set_text_colour(element_colour_of_sign(sign));
            print_text(object_line(p, i) + ":\n");
            // In an object's file the codes 0 0 select the general text, 1 with a sign the text
            // for that sign, and 2 with a house the text for that house.
            text_record(planet_text_file(i, false), 1, sign);
            if (!is_cusp_object(i)) {
                set_text_colour(house_colour(house));
                print_text(string_printf("%s in %d%s House:\n", object_line(p, i, false).c_str(), house, suffix(house)));
                text_record(planet_text_file(i, false), 2, house);
            }
        }
        set_text_colour(DEFAULT_COLOUR);
        print_char('\n');
    }
    print_char('\n');
}

// "1st House dispositor in Aries:" and "1st House dispositor in 5th House:"
// for dispositor d of house v; the texts follow when `prose`.
void print_dispositor_place(int v, int d, bool prose, int sign_code1, int sign_code2, int house_code1,
                            int house_code2) {
    // The caller passes the record codes because they differ between the two dispositors of a
    // house.
    const ChartPositions& p = chart_positions;
    const int sign = object_sign(p, d), house = p.house[d];
    set_text_colour(element_colour_of_sign(sign));
    print_text(string_printf("%d%s House dispositor in %s:\n", v, suffix(v), sign_name[sign]));
    if (prose) text_record(house_text_file(v), sign_code1, sign_code2);
    set_text_colour(house_colour(house));
    print_text(string_printf("%d%s House dispositor in %d%s House:\n", v, suffix(v), house, suffix(house)));
    if (prose) text_record(house_text_file(v), house_code1, house_code2);
}

// Goes through the houses with their cusp sign, rulers and occupants. Kinds 1, 5 and 6 also tell
// where the rulers stand, and kind 1 does so without prose.
void print_houses_section(int kind) {
    const ChartPositions& p = chart_positions;
    const bool detail = kind == 1 || kind == 5 || kind == 6;
    set_text_colour(HEADING_COLOUR);
    print_text("   ****** HOUSES ******");
    print_text("\n\n");
    for (int v = 1; v <= 12; v++) {
        const int cusp_sign = sign_of_longitude(p.cusp[v]);
        // d rules the sign on the cusp, n the sign with the same number as the house. With sign 4
        // on the cusp of house 1, d is the ruler of sign 4 and n the ruler of sign 1. When both
        // are the same object, the second block is skipped.
        const int d = sign_ruler[cusp_sign], n = sign_ruler[v];
        set_text_colour(house_colour(v));
        print_text(string_printf("%d%s House:\n", v, suffix(v)));
        if (kind > 1) text_record(house_text_file(v), 0, 0);
        set_text_colour(element_colour_of_sign(cusp_sign));
        print_text(string_printf("House Cusp. in %s\n", sign_name[cusp_sign]));
        set_text_colour(object_display_colour[d]);
        print_text(string_printf(d == n ? "Natural and Situative Dispositor %s, total power %6.2f:\n"
                                        : "Situative Dispositor %s, total power %6.2f:\n",
                                 object_name[d].c_str(), influence_state.total[d]));
        if (kind > 1) text_record(house_text_file(v), 1, cusp_sign);
        if (detail)
            print_dispositor_place(v, d, kind != 1, 2, object_sign(p, d), 3, p.house[d]);
        if (d != n) {
            set_text_colour(object_display_colour[n]);
            print_text(string_printf("Natural Dispositor %s, total power %6.2f\n", object_name[n].c_str(),
                                     influence_state.total[n]));
            if (detail) {
                const bool same_sign = object_sign(p, n) == object_sign(p, d);
                const bool same_house = p.house[n] == p.house[d];
                // Where the natural dispositor shares the sign or house of the situative one,
                // record 0 1 replaces the passage that was just printed for it.
                print_dispositor_place(v, n, kind == 5 || kind == 6, same_sign ? 0 : 2,
                                       same_sign ? 1 : object_sign(p, n), same_house ? 0 : 3,
                                       same_house ? 1 : p.house[n]);
            }
        }
        for (int i = 1; i <= OBJ_URANIAN_LAST; i++) {
            if (restrict[i] || is_cusp_object(i) || p.house[i] != v) continue;
            set_text_colour(object_display_colour[i]);
            print_text(string_printf("In %d%s House %s, total power %6.2f:\n", v, suffix(v), object_name[i].c_str(),
                                     influence_state.total[i]));
            if (kind != 1 && kind != 3) text_record(planet_text_file(i, false), 2, v);
        }
        set_text_colour(DEFAULT_COLOUR);
        print_char('\n');
    }
    print_char('\n');
}

// Lists the stars in the sequence of star_order, each with its position, house and aspects to the
// objects. It reads the star restrictions, so they have to be restored before the call.
void print_stars_section(int kind) {
    const ChartPositions& p = chart_positions;
    set_text_colour(HEADING_COLOUR);
    print_text("   ****** FIXED STARS ******");
    print_text("\n\n");
    for (int k = 1; k <= STAR_COUNT; k++) {
        // star_order holds star numbers from 1, so entry 3 becomes object OBJ_STAR_FIRST + 2. The
        // range is tested before s indexes restrict.
        const int s = star_order[k] + OBJ_STAR_FIRST - 1;
        if (s < OBJ_STAR_FIRST || s > OBJ_STAR_LAST || restrict[s]) continue;
        const StarEntry& star = star_of_object(s);
        set_text_colour(object_display_colour[s]);
        print_text(string_printf("%-10.10s: ", object_name[s].c_str()));
        print_position(p.longitude[s]);
        print_text("  ");
        print_text(format_signed_angle(p.latitude[s]));
        set_text_colour(house_colour(p.house[s]));
        print_text(string_printf("  [%2d%s house]", p.house[s], suffix(p.house[s])));
        set_text_colour(DEFAULT_COLOUR);
        print_text(string_printf("  %s %7.7s  Star #%2d: %5.2f\n", settings.show_seconds ? " " : "", star.designation,
                                 k, star.magnitude));
        for (int j = 1; j <= OBJ_URANIAN_LAST; j++) {
            if (restrict[j]) continue;
            // The star is the column here although it is printed first, as the object has the
            // lower number.
            int aspect = aspect_grid->code[j][s];
            if (aspect < 1 || aspect > STAR_ASPECT_LAST) continue;
            print_aspect_line(s, object_sign(p, s), direction_of(p.velocity[s]), aspect, j, object_sign(p, j),
                              direction_of(p.velocity[j]), 'a');
            set_text_colour(DEFAULT_COLOUR);
            print_orb(aspect_grid->value[j][s]);
            print_char('\n');
        }
        if (kind > 1) {
            // The record goes by the star's own number, not by its rank k in the list.
            text_record("stars.dat", 0, s - OBJ_STAR_FIRST + 1);
            print_char('\n');
        }
    }
}

}  // namespace

std::string house_text_file(int house) { return string_printf("house%d.dat", house); }

// Object 5 gives pl05.dat, or pl05t.dat for a transit.
std::string planet_text_file(int object, bool transit) {
    return string_printf("pl%02d%s.dat", object, transit ? "t" : "");
}

// Object 5 gives pl05a.dat, or pl05ta.dat for a transit.
std::string aspect_text_file(int object, bool transit) {
    return string_printf("pl%02d%s.dat", object, transit ? "ta" : "a");
}

// Prints the first record whose two codes match. Returns 0 when the name is refused or the file
// cannot be opened or has the wrong form, and 1 otherwise, even if no record matched.
int print_text_record(const char* file, int code1, int code2) {
    if (!file || !plain_file_name(file)) return 0;
    FILE* f = open_data_file(file, 0);
    if (!f) return 0;
    std::string t;
    bool whole = read_whole_file(f, t, TEXT_FILE_LIMIT);
    fclose(f);
    // An empty file gives -1, which cannot equal '@'. The cast keeps bytes above 127 positive in
    // the warning.
    int first = t.empty() ? -1 : static_cast<unsigned char>(t[0]);
    if (!whole || first != '@') {
        show_warning(string_printf("The command file '%s' is not in any valid format (character %d).", file,
                                   whole ? first : '@')
                         .c_str());
        return 0;
    }
    size_t pos = 1;
    for (;;) {
        pos = t.find('&', pos);
        if (pos == std::string::npos) return 1;
        pos++;
        // The first code takes exactly two columns. In "& 2 11" it reads " 2", the blank is
        // stepped over, and "11" is the second code. On a mismatch the search goes on to the next
        // '&', so a text cannot contain that character.
        if (read_code(t, pos) != code1) continue;
        // Up to and including the blank between the codes.
        while (pos < t.size() && static_cast<unsigned char>(t[pos]) > 32 && t[pos] != '&') pos++;
        if (pos < t.size() && t[pos] != '&') pos++;
        if (read_code(t, pos) != code2) continue;
        print_record_text(t, pos);
        return 1;
    }
}

// Kinds 4 and 6 leave out the planets and kind 3 the houses. The stars follow whenever the star
// mode is on.
int print_chart_report() {
    const int kind = settings.interpret_kind;
    const KeptStars kept;
    InfluenceParts parts;
    if (!compute_influences(parts)) {
        kept.put_back();
        return 0;
    }
    // The caller's star mode is set again before the grid is filled, because the star section
    // later reads its aspects from this grid.
    settings.stars_mode = kept.stars_mode;
    // Has to precede the fill: print_orb takes a negative orb as applying, so the grid must be
    // computed with that meaning.
    settings.aspects_applying = 1;
    if (!fill_aspect_grid(0)) {
        kept.put_back();
        return 0;
    }
    settings.stars_mode = 0;
    if (kind != 4 && kind != 6) print_planets_section(kind);
    if (kind != 3) print_houses_section(kind);
    // Comes before the star section, which depends on both the restored mode and the restored
    // restrictions.
    kept.put_back();
    if (settings.stars_mode) {
        print_stars_section(kind);
    }
    set_text_colour(DEFAULT_COLOUR);
    return 1;
}

// Lists the objects of the second chart against the first. Aspects come from the comparison grid,
// and their power joins the transiting object's influence with the natal object's power.
int print_transit_report() {
    const int kind = settings.interpret_kind;
    const KeptStars kept;
    settings.aspects_applying = 1;
    settings.stars_mode = 0;
    if (!fill_comparison_grid(0)) {
        kept.put_back();
        return 0;
    }
    // The natal chart's object powers weigh the natal side of each aspect.
    const ChartPositions transiting = chart_positions;
    // compute_object_powers works on the global chart, so the natal positions are swapped in for
    // the call. natal_power has to be a copy, because influence_state gets its former values back
    // right after.
    const InfluenceState influences = influence_state;
    chart_positions = chart1_positions;
    compute_object_powers();
    const std::array<double, CORE_OBJECT_COUNT> natal_power = influence_state.power;
    chart_positions = transiting;
    influence_state = influences;

    const ChartPositions& t = chart2_positions;
    const ChartPositions& natal = chart1_positions;
    print_char('\n');
    print_text("   ****** TRANSITING PLANETS AND THEIR ASPECTS ******");
    print_text("\n\n");
    for (int i = 1; i <= OBJ_URANIAN_LAST; i++) {
        if (restrict_transit[i]) continue;
        // The house is found from the natal cusps, not taken from the transiting chart's own
        // houses.
        const int house = house_in(natal, t.longitude[i]);
        set_text_colour(object_display_colour[i]);
        print_text(object_line(t, i));
        if (!is_cusp_object(i)) print_text(string_printf(" and %d%s House.", house, suffix(house)));
        print_char('\n');
        if (kind != 1) {
            text_record(planet_text_file(i, true), 0, 0);
            // Unlike in the natal object files, code 1 goes with a house here.
            text_record(planet_text_file(i, true), 1, house);
        }
        for (int j = 1; j <= OBJ_URANIAN_LAST; j++) {
            if (restrict[j]) continue;
            // Rows are transiting and columns natal objects, so the pair is not sorted and i == j
            // is kept: an object can aspect its own natal place. restrict_transit filters the rows
            // and restrict the columns.
            int aspect = aspect_grid->code[i][j];
            if (aspect < 1 || aspect > REPORT_ASPECT_LAST) continue;
            print_aspect_power(t, i, natal, j, aspect, aspect_grid->value[i][j], transit_influence[i],
                               natal_power[j]);
            if (kind != 1) text_record(aspect_text_file(i, true), j, aspect);
        }
        set_text_colour(DEFAULT_COLOUR);
        print_char('\n');
    }
    kept.put_back();
    return 1;
}
