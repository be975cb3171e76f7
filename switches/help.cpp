/*
 * Prints the information screens that the settings flags ask for and extracts switch names from
 * the help lists. show_help_screens walks a table that pairs a flag with a print function, and
 * run_state.chart_printed carries from screen to screen whether a gap is needed. The switch and
 * key lists go line by line through print_help_line, which tells titles, continuations and entries
 * apart by their first characters. listed_switches reads the same switch lines and has
 * expand_choices turn the bracketed names into plain ones, so the layout of those lines matters to
 * both.
 */
#include "switches/help.h"

#include <cstring>
#include <string>

#include "astro/cast.h"
#include "astro/sidereal_modes.h"
#include "astro/stars.h"
#include "astro/records_adapter.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "interpret/interpretation.h"
#include "switches/help_texts.h"

namespace {

// Colour numbers for set_text_colour. print_help_line gives KEY_COLOUR to one-letter switches and
// key lines, and SWITCH_COLOUR to longer switch names.
constexpr int TITLE_COLOUR = 9;
constexpr int KEY_COLOUR = 10;
constexpr int SWITCH_COLOUR = 2;

// Prints text with every '_' shown as '/'.
void print_slashed(const std::string& text) {
    // The lists are stored with '_' as the switch prefix, which listed_switches relies on; only
    // this copy is changed. No underscore can reach the screen through here, so help text can't
    // show a literal one.
    std::string s = text;
    for (char& c : s)
        if (c == '_') c = '/';
    print_text(s);
}

// A template because the line lists are std::arrays of different lengths and so of different
// types. print_switch_list has its own loop, since it must insert lines in the middle.
template <typename Lines>
void print_help_list(const char* title, const Lines& lines) {
    print_help_line(title);
    for (const char* line : lines) print_help_line(line);
}

// ---------------------------------------------------------------------------
// Credits.

constexpr int BOX_INSIDE = 74;

// Draws a rule of BOX_INSIDE characters between two end pieces, 76 columns in all, to match
// print_box_line. Without special characters both ends become '+', so the arguments matter only in
// the special case.
void print_box_border(unsigned char left, unsigned char right) {
    const bool special = settings.special_chars != 0;
    set_text_colour(TITLE_COLOUR);
    print_text(output_form(special ? left : '+'));
    for (int i = 0; i < BOX_INSIDE; i++) print_text(output_form(special ? CHAR_HLINE : '-'));
    print_text(output_form(special ? right : '+'));
    print_char('\n');
}

// One centred line of the credits box in `colour`.
void print_box_line(const std::string& text, int colour) {
    const char* side = settings.special_chars ? output_form(CHAR_VLINE) : "|";
    int n = static_cast<int>(text.size());
    // Longer text is cut to the box width; otherwise the blank counts below would go negative and
    // the right side would be pushed out.
    if (n > BOX_INSIDE) n = BOX_INSIDE;
    set_text_colour(TITLE_COLOUR);
    print_text(side);
    set_text_colour(colour);
    // An odd length leaves an odd number of blanks, and the extra one goes on the left. For 5
    // characters that is 34 + 1 blanks, the text and 34 blanks, together 74; for 10 it is 32, 10
    // and 32. The sum only works out while BOX_INSIDE is even.
    print_repeat(' ', (BOX_INSIDE - n) / 2 + n % 2);
    print_text(text.substr(0, static_cast<size_t>(n)));
    print_repeat(' ', (BOX_INSIDE - n) / 2);
    set_text_colour(TITLE_COLOUR);
    print_text(side);
    print_char('\n');
}

void print_credits() {
    struct Line {
        const char* text;
        int colour;
    };
    // Paragraphs of the box; an empty entry draws a separator.
    static const Line LINES[] = {
        {"", 7},  // the title, filled in below
        {"Release 5.41F of the Orrerium charting program", 7},
        {"Questions and reports go to the project's issue tracker", 14},
        {nullptr, 0},
        {"The built-in planet formulas are mean orbital elements with secular", 10},
        {"terms and perturbation series from published tables of planetary", 10},
        {"theory, reworked for this program.", 10},
        {"The PostScript output is written by routines of this program.", 11},
        {"Precise positions come from the Swiss Ephemeris library,", 13},
        {"used under the terms of the GNU Affero General Public License.", 13},
        {"The atlas contains data from GeoNames (www.geonames.org),", 9},
        {"licensed CC BY 4.0 (creativecommons.org/licenses/by/4.0).", 9},
        {"Coastlines: Natural Earth 1:10m land (public domain).", 9},
        {"Constellation boundaries: N. G. Roman 1987, PASP 99, 695.", 9},
        {"Details: NOTICES.md in share/doc/orrerium.", 9},
        {"This program is free software: you can redistribute it and/or", 7},
        {"modify it under the terms of the GNU Affero General Public License", 7},
        {"as published by the Free Software Foundation, either version 3 of", 7},
        {"the License, or (at your option) any later version.", 7},
        {"It is distributed in the hope that it will be useful, but WITHOUT", 7},
        {"ANY WARRANTY; without even the implied warranty of MERCHANTABILITY", 7},
        {"or FITNESS FOR A PARTICULAR PURPOSE.  See the license for details.", 7},
        {"Charts are computed, not foretold: use them with judgement.", 7},
        {nullptr, 0},
        {"Thanks to everyone who reported faults and tried the charts,", 12},
        {"and to the authors of the libraries this program builds on.", 12},
    };
    print_box_border(CHAR_DOWN_RIGHT, CHAR_DOWN_LEFT);
    print_box_line(string_printf("** %s version %s **", PROGRAM_NAME, PROGRAM_VERSION), 15);
    // Starts at 1 because entry 0 merely holds the place of the title, which is built at run time
    // and printed above. A separator is marked by a null pointer, not by an empty string, which
    // would give a blank line inside the box.
    for (size_t i = 1; i < sizeof LINES / sizeof LINES[0]; i++) {
        if (!LINES[i].text)
            print_box_border(CHAR_VLINE_RIGHT, CHAR_VLINE_LEFT);
        else
            print_box_line(LINES[i].text, LINES[i].colour);
    }
    print_box_border(CHAR_UP_RIGHT, CHAR_UP_LEFT);
    // Borders and box lines leave the title colour set, so the default has to be restored here.
    set_text_colour(-1);
}

// ---------------------------------------------------------------------------
// Tables.

void print_signs() {
    print_text(string_printf("%s signs and houses:\n", PROGRAM_NAME));
    print_text("Sign        English name      House Traditional name");
    // The heading so far is 52 characters, and 19 blanks put "Ruler" at column 71. The row format
    // below reaches the same column: 12 + 18 + 4 + 35 + 2, counting a two-letter ordinal suffix.
    // Change the widths together.
    print_repeat(' ', 19);
    print_text("Ruler\n\n");
    for (int s = 1; s <= SIGN_LAST; s++) {
        set_text_colour(element_colours[sign_element(s)]);
        print_text(string_printf("%-12sthe %-14s%2d%s  House of %-24s  %s\n", sign_name[s],
                                 sign_english_name[s], s, ordinal_suffix[s], house_traditional_name[s],
                                 object_name[sign_ruler[s]].c_str()));
    }
    set_text_colour(-1);
}

// The three-letter form of sign s, or three blanks for no sign.
std::string short_sign(int s) {
    // Sign 0 stands for no sign; three blanks keep the columns of the object table in line.
    if (s < 1 || s > SIGN_LAST) return "   ";
    return std::string(sign_name[s]).substr(0, 3);
}
// Sign 3 gives 9, and 10 gives 16, which wraps to 4. No sign stays 0, so short_sign prints blanks
// for the opposite too.
int opposite_sign(int s) { return s < 1 || s > SIGN_LAST ? 0 : wrap_sign(s + 6); }

// Lists the unrestricted objects and, in stars mode, the stars. The cusps and Uranians that are
// not included are marked in the shared restrict table itself, and those marks remain after the
// screen is done.
void print_objects() {
    if (!settings.include_cusps)
        for (int i = OBJ_ASCENDANT; i <= OBJ_CUSP_LAST; i++) restrict[i] = 1;
    if (!settings.include_uranians)
        for (int i = OBJ_URANIAN_FIRST; i <= OBJ_URANIAN_LAST; i++) restrict[i] = 1;
    // Brings object_display_colour up to date before the rows read it, as switches such as _Yq
    // write to object_colour instead.
    derive_object_colours();
    print_text(string_printf("%s planets and objects:\n", PROGRAM_NAME));
    print_text("No. Name       Rule Co-Rule Fall Co-Fall Exalt Debilitate\n\n");
    for (int i = 1; i <= OBJ_URANIAN_LAST; i++) {
        if (restrict[i]) continue;
        set_text_colour(object_display_colour[i]);
        // Only three signs are stored for an object. Fall, co-fall and debilitation are the signs
        // opposite its rulership, co-rulership and exaltation, so an object ruling sign 5 shows
        // sign 11 as its fall.
        int rules = object_rules[i], corules = object_corules[i], exalted = object_exalted[i];
        std::string line = string_printf("%2d %-12s", i, object_name[i].c_str());
        line += short_sign(rules) + "  " + short_sign(corules) + "     " + short_sign(opposite_sign(rules)) +
                "  " + short_sign(opposite_sign(corules)) + "     " + short_sign(exalted) + "   " +
                short_sign(opposite_sign(exalted));
        if (i >= OBJ_ASCENDANT && i <= OBJ_CUSP_LAST)
            line += string_printf("  House Cusp #%d", i - OBJ_ASCENDANT + 1);
        // Needs no upper test because the loop ends at OBJ_URANIAN_LAST; the cusp test above needs
        // both ends.
        if (i >= OBJ_URANIAN_FIRST)
            line += string_printf("  Uranian #%d", i - OBJ_URANIAN_FIRST + 1);
        print_text(line + "\n");
    }
    if (settings.stars_mode) {
        // The stars for the current chart, unless it has no time and place.
        if (!chart_is_empty(chart_current) && chart_current.month >= 1) {
            // The cast comes first because the offset for the stars is read from cast_state. When
            // the chart is empty or has no month, both calls are skipped and the rows below show
            // whatever chart_positions already holds.
            cast_chart();
            compute_fixed_stars(settings.sidereal ? 0.0 : -cast_state.zodiac_offset_total);
        }
        for (int k = 1; k <= STAR_COUNT; k++) {
            // k is the place in the listing and star the star's own number, which is what gets
            // printed. Star 1 is object OBJ_STAR_FIRST.
            int star = star_order[k];
            int i = OBJ_STAR_FIRST - 1 + star;
            // The range tests must stand before restrict[i]: an order entry outside 1 to
            // STAR_COUNT is skipped without its index being used.
            if (star < 1 || star > STAR_COUNT || restrict[i]) continue;
            set_text_colour(object_display_colour[i]);
            print_text(string_printf("%2d %-12sStar #%2d   ", i, object_name[i].c_str(), star));
            print_position(chart_positions.longitude[i]);
            print_text("    ");
            print_text(format_signed_angle(chart_positions.latitude[i]));
            // Set again so that the magnitude has the star's colour whatever the position output
            // left behind.
            set_text_colour(object_display_colour[i]);
            print_text(string_printf(" %5.2f\n", star_of_object(i).magnitude));
        }
    }
    set_text_colour(-1);
}

void print_aspects() {
    print_text(string_printf("%s aspects:\nNo. Name         Abbrev. ", PROGRAM_NAME));
    print_text("Angle    Orb          Description of glyph\n\n");
    for (int a = 1; a <= ASPECT_LAST; a++) {
        set_text_colour(aspect_colours[a]);
        // Name, angle and orb come from the live tables, so changes made with _YAa and _YAo show
        // here. The orb is rounded to whole degrees: 6.7 prints as 7.
        print_text(string_printf("%2d %-15s(%s) %6.2f +/- %1.0f degrees - %s\n", a, aspect_name[a].c_str(),
                                 aspect_abbrev[a].c_str(), aspect_angle[a], aspect_orb[a],
                                 aspect_glyph_description[a]));
    }
    set_text_colour(-1);
}

void print_constellations() {
    print_text(string_printf("%s constellations:\n", PROGRAM_NAME));
    print_text("No. Name                Abbrev.   ");
    print_text("Meaning            Genitive form\n\n");
    // With -1 here and a letter of 0 that no name starts with, the first row moves on to element
    // 0.
    int element = -1;
    char last_letter = 0;
    for (int i = 1; i <= CONSTELLATION_COUNT; i++) {
        const ConstellationEntry& c = constellation_table[i];
        // The colour changes when the initial letter does, cycling through the four element
        // colours. A letter keeps one colour only while the table has its names next to each
        // other.
        if (c.name[0] != last_letter) {
            element = (element + 1) % 4;
            last_letter = c.name[0];
        }
        set_text_colour(element_colours[element]);
        std::string line = string_printf("%2d: %-19s (%s) ", i, c.name, c.abbrev);
        // A leading blank in the meaning says that it takes no "the". The blank is skipped and the
        // field is 22 wide, as much as "the " and 18, so the genitive column stays in line.
        if (c.meaning[0] == ' ')
            line += string_printf("%-22s", c.meaning + 1);
        else
            line += string_printf("the %-18s", c.meaning);
        line += string_printf(" (%s)\n", constellation_genitive(i).c_str());
        print_text(line);
    }
    set_text_colour(-1);
}

void print_planets() {
    print_text(string_printf("%s planets:\n", PROGRAM_NAME));
    print_text("   Name: Distance   Year Diameter     Day       Mass Density  ");
    print_text("Axis Satellites\n\n");
    derive_object_colours();
    // Distance and diameter are printed as multiples of Earth's, so Earth's own row shows 1.000
    // for both. The year is printed as stored.
    const PlanetData& earth = planet_data[OBJ_EARTH];
    for (int i = 0; i <= OBJ_VESTA; i++) {
        const PlanetData& p = planet_data[i];
        set_text_colour(object_display_colour[i]);
        std::string line = string_printf("%7s:%9.3f%7.2f%9.3f", object_name[i].c_str(), p.distance / earth.distance,
                                         p.year, p.diameter / earth.diameter);
        // Rows after Pluto, up to Vesta, end after the diameter and leave the remaining columns
        // empty.
        if (i <= OBJ_PLUTO)
            line += string_printf("%8.2f%11.3f%8.2f%6.2f%11d", p.day, p.mass, planet_density(i), p.axis,
                                  p.satellites);
        print_text(line + "\n");
    }
    set_text_colour(-1);
}

// "  (0 = Fagan/Bradley, 1 = Lahiri, ...)": the library's sidereal zodiacs,
// in lines of at most 72 characters.
void print_sidereal_mode_names() {
    // The lines begin with two blanks, so print_help_line treats them as continuations and prints
    // them in the default colour.
    std::string line = "  (";
    for (int n = 0; n < sidereal_mode_count(); n++) {
        std::string item = string_printf("%d = %s", n, sidereal_mode_name(n).c_str());
        item += n + 1 < sidereal_mode_count() ? "," : ".)";
        // A size of 3 means that the line holds only its opening, so no blank or break is due yet.
        // The 1 counts the blank between items: 60 characters and an item of 11 make 72 and fit,
        // while an item of 12 starts a new line.
        if (line.size() > 3 && line.size() + 1 + item.size() > 72) {
            print_help_line(line.c_str());
            line = "  ";
        } else if (line.size() > 3) {
            line += ' ';
        }
        line += item;
    }
    print_help_line(line.c_str());
}

void print_switch_list() {
    print_help_line(
        string_printf("%s (version %s) command switches:", PROGRAM_NAME, PROGRAM_VERSION).c_str());
    for (const char* line : HELP_SWITCH_LINES) {
        print_help_line(line);
        // The zodiac names belong right after this entry. It is found by its first nine
        // characters, so rewording that part of the list would drop the names from the screen.
        if (std::strncmp(line, " _s m<n>:", 9) == 0) print_sidereal_mode_names();
    }
}
void print_obscure_list() {
    // The formatted title is a temporary that lives until the whole call is over, so its c_str can
    // be passed down.
    print_help_list(
        string_printf("%s (version %s) obscure command switches:", PROGRAM_NAME, PROGRAM_VERSION).c_str(),
        HELP_OBSCURE_LINES);
}
void print_key_list() {
    print_help_list(
        string_printf("%s graphics screen key press options (version %s):", PROGRAM_NAME, PROGRAM_VERSION).c_str(),
        HELP_KEY_LINES);
    print_char('\n');
}

// Expands the first bracketed choice of a switch name: "_a[0]p" gives
// "_ap" and "_a0p"; "_Xb[n,c]" gives "_Xb", "_Xbn" and "_Xbc".
void expand_choices(const std::string& name, std::vector<std::string>& out) {
    size_t open = name.find('[');
    size_t close = open == std::string::npos ? open : name.find(']', open);
    // Ends the recursion: a name without a bracket, or with one that isn't closed, is added as it
    // stands.
    if (close == std::string::npos) {
        out.push_back(name);
        return;
    }
    std::string head = name.substr(0, open), tail = name.substr(close + 1);
    std::string inside = name.substr(open + 1, close - open - 1);
    // The form without the choice comes first. Later brackets are still in tail, and the recursive
    // call expands them.
    expand_choices(head + tail, out);
    if (inside.find(',') == std::string::npos) {
        // Letters that may all stand together ("_t[py]n": "_tpn", "_tyn", "_tpyn").
        for (size_t mask = 1; mask < (1u << inside.size()); mask++) {
            // Bit k of mask selects letter k, which keeps the letters in their written order. For
            // "[py]" the masks 1, 2 and 3 give "p", "y" and "py".
            std::string part;
            for (size_t k = 0; k < inside.size(); k++)
                if (mask & (1u << k)) part += inside[k];
            expand_choices(head + part + tail, out);
        }
        return;
    }
    size_t start = 0;
    // Takes the pieces between commas one at a time. In "n,c" the first piece ends at 1 and the
    // next starts at 2; the last one ends at the size, 3, so start becomes 4 and the loop stops.
    while (start <= inside.size()) {
        size_t comma = inside.find(',', start);
        if (comma == std::string::npos) comma = inside.size();
        expand_choices(head + inside.substr(start, comma - start) + tail, out);
        start = comma + 1;
    }
}

}  // namespace

void print_help_line(const char* text) {
    std::string line = text;
    int colour;
    size_t split;
    // A line that doesn't start with a blank is a title and gets one colour throughout. An empty
    // line also comes this way and prints just the line end.
    if (line.empty() || line[0] != ' ') {
        set_text_colour(TITLE_COLOUR);
        print_slashed(line);
        set_text_colour(-1);
        print_char('\n');
        return;
    }
    // Two leading blanks mark the continuation of an entry, printed without any colour change.
    if (line.size() > 1 && line[1] == ' ') {
        print_slashed(line);
        print_char('\n');
        return;
    }
    const bool key_line = line.size() > 1 && line[1] == 'P';
    // Position 3 follows a blank, the prefix and one letter, so " _H:" gets KEY_COLOUR and " _Xb:"
    // gets SWITCH_COLOUR. Lines starting with " P" get KEY_COLOUR whatever their length.
    colour = key_line || (line.size() > 3 && (line[3] == ' ' || line[3] == ':')) ? KEY_COLOUR : SWITCH_COLOUR;
    if (key_line) {
        // Key lines are divided before " to ", other entries just after the first colon. If the
        // mark is missing, split is the line's size: all of it is coloured and the remainder is an
        // empty string.
        size_t to = line.find(" to ");
        split = to == std::string::npos ? line.size() : to;
    } else {
        size_t colon = line.find(':');
        split = colon == std::string::npos ? line.size() : colon + 1;
    }
    set_text_colour(colour);
    print_slashed(line.substr(0, split));
    set_text_colour(-1);
    print_slashed(line.substr(split));
    print_char('\n');
}

std::vector<std::string> listed_switches() {
    std::vector<std::string> names;
    // The two arrays differ in type, so the loop runs over pointers to their first elements and
    // finds the matching size by comparing the pointer.
    for (const auto* list : {&HELP_SWITCH_LINES[0], &HELP_OBSCURE_LINES[0]}) {
        size_t count = list == &HELP_SWITCH_LINES[0] ? HELP_SWITCH_LINES.size() : HELP_OBSCURE_LINES.size();
        for (size_t i = 0; i < count; i++) {
            std::string line = list[i];
            // Only lines starting with " _" name a switch; titles and continuations are passed
            // over.
            if (line.size() < 2 || line[0] != ' ' || line[1] != '_') continue;
            size_t end = line.find_first_of(" :", 1);
            // The name stops at the first blank or colon, so " _s m<n>:" gives "_s". Entries that
            // differ only after the blank therefore add the same name again; duplicates are kept.
            std::string name = line.substr(1, end == std::string::npos ? std::string::npos : end - 1);
            expand_choices(name, names);
        }
    }
    return names;
}

int show_help_screens() {
    // Returns 0 here without looking at chart_printed, which may already be set.
    if (settings.graphics) return 0;
    struct Screen {
        int UserSettings::*flag;
        void (*print)();
    };
    // The order of this table is the order of the screens on output.
    static const Screen SCREENS[] = {
        {&UserSettings::help_credits, print_credits},
        {&UserSettings::help_switches, print_switch_list},
        {&UserSettings::help_obscure, print_obscure_list},
        {&UserSettings::help_keys, print_key_list},
        {&UserSettings::help_signs, print_signs},
        {&UserSettings::help_objects, print_objects},
        {&UserSettings::help_aspects, print_aspects},
        {&UserSettings::help_constellations, print_constellations},
        {&UserSettings::help_planets, print_planets},
        {&UserSettings::help_meanings, print_meanings},
    };
    for (const Screen& s : SCREENS) {
        if (!(settings.*s.flag)) continue;
        // The flag may have been set by earlier output as well, in which case the first screen is
        // also set off by the gap.
        if (run_state.chart_printed) print_text("\n\n");
        s.print();
        set_text_colour(-1);
        run_state.chart_printed = 1;
    }
    return run_state.chart_printed;
}
