/*
 * Computes the Arabic parts of the cast chart from a table of formulas and prints them as a list,
 * with optional aspect lines under each row. Each formula is read term by term from the
 * longitudes, cusps and houses in chart_positions, and a part with a term that cannot be used
 * keeps a negative marker value that the printing skips. Sorting moves row indices and leaves the
 * table alone. The global settings, restrict and chart_positions steer all of it, so the chart
 * must be cast first. Row order in the table matters: Fortune and Spirit must stay in rows 0 and
 * 1, because later formulas and the printing find them by index.
 */
#include "charts/arabic_parts.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "astro/angles.h"
#include "astro/houses.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"
#include "charts/header.h"
#include "core/numbers.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/vocabulary.h"

// The 177 parts.  The C++ table is the source.  Each formula is three terms
// of three characters (an operator and a two-character number), then the
// night flag ('F': reverses by night) and the kind ('C' commodity, 'E' event,
// 'H' horary; anything else shows no kind).  A part is A + (B - C).
const std::array<ArabicPart, ARABIC_PART_COUNT> arabic_part_table = {{
    {"    02 01F ", "Fortune"},  // 0
    {"    01 02F ", "Spirit"},  // 1
    {"    06 S F ", "Victory"},  // 2
    {"    F  05F ", "Valor & Bravery"},  // 3
    {"    05 03Fh", "Mind & Administrators"},  // 4
    {"   h02r02Fh", "Property & Goods"},  // 5
    {"    06 07 h", "Siblings"},  // 6
    {"   j03 01Fh", "Death of Siblings"},  // 7
    {"    06 07Fh", "Death of Parents"},  // 8
    {"    07h02Fh", "Grandparents"},  // 9
    {"    06 03Fh", "Real Estate"},  // 10
    {"    07 06Fh", "Children & Life"},  // 11
    {"   R02 02 h", "Expected Birth"},  // 12
    {"    05 03 h", "Disease & Defects (1)"},  // 13
    {"    05 07 h", "Disease & Defects (2)"},  // 14
    {"   R07 07 h", "Captivity"},  // 15
    {"    02 03 h", "Servants"},  // 16
    {"   h07 04 h", "Partners"},  // 17
    {"   h08 02 h", "Death"},  // 18
    {"    05 07Fh", "Sickness & Murder"},  // 19
    {"    03 07Fh", "Danger, Violence & Debt"},  // 20
    {"   h09r09 h", "Journeys"},  // 21
    {"   105 07Fh", "Travel by Water"},  // 22
    {"    03 02Fh", "Faith, Trust & Belief"},  // 23
    {"    02 07Fh", "Deep Reflection"},  // 24
    {"    01 07Fh", "Understanding & Wisdom"},  // 25
    {"    06 01Fh", "Fame & Recognition"},  // 26
    {"    02 05Fh", "Rulers & Disassociation"},  // 27
    {"    07 01Fh", "Father, Fate & Karma"},  // 28
    {"    F  07Fh", "Sudden Advancement"},  // 29
    {"    01 07 h", "Celebrity of Rank"},  // 30
    {"    07 05Fh", "Surgery & Accident"},  // 31
    {"    04 03Fh", "Merchants & Their Work"},  // 32
    {"    F  S Fh", "Merchandise (Exchange)"},  // 33
    {"    02 04Fh", "Mother"},  // 34
    {"    S  F Fh", "Glory & Constancy"},  // 35
    {"    01 F Fh", "Honorable Acquaintances"},  // 36
    {"    06 F Fh", "Success"},  // 37
    {"    04 F Fh", "Worldliness"},  // 38
    {"    03 02 h", "Acquaintances"},  // 39
    {"    03 S  h", "Violence"},  // 40
    {"    01 03Fh", "Liberty of Person"},  // 41
    {"    04 06Fh", "Praise & Acceptance"},  // 42
    {"   h12r12 h", "Enmity"},  // 43
    {"    F  S  h", "Bad Luck"},  // 44
    {"    05 F F ", "Debilitated Bodies"},  // 45
    {"    02D  F ", "Boldness & Violence"},  // 46
    {"    S  03F ", "Trickery & Deceit"},  // 47
    {"   h03 05  ", "Necessities"},  // 48
    {"    03 F   ", "Realization of Needs"},  // 49
    {"    01 05F ", "Retribution"},  // 50
    {"    06 02  ", "Children (Male)"},  // 51
    {"    04 02  ", "Children (Female)"},  // 52
    {"    05 04  ", "Play & Variety"},  // 53
    {"    07 03 h", "Stability"},  // 54
    {"   h05 06Fh", "Speculation"},  // 55
    {"    03 04Fh", "Art"},  // 56
    {"   h05r05 h", "Sexual Attraction"},  // 57
    {"    10 04 h", "Sex Drive & Stimulation"},  // 58
    {"    05 01 h", "Passion"},  // 59
    {"    05 04 h", "Emotion & Affection"},  // 60
    {"   r08 07 h", "Most Perilous Year"},  // 61
    {"   h08 07 h", "Peril"},  // 62
    {"    09 08 h", "Occultism"},  // 63
    {"    03 01 h", "Commerce"},  // 64
    {"h09h03 04 h", "Marriage Contracts"},  // 65
    {"   h09r09 h", "Travel by Land"},  // 66
    {"    08H08 h", "Travel by Air"},  // 67
    {" 30 01 02Fh", "Destiny"},  // 68
    {" 30 02 01Fh", "Vocation & Status"},  // 69
    {"   019 01 h", "Honor, Nobility (Day)"},  // 70
    {"   033 02 h", "Honor, Nobility (Night)"},  // 71
    {"    10 01 h", "Organization"},  // 72
    {"    04h07 h", "Divorce"},  // 73
    {"    08 01 h", "Ostracism & Loss"},  // 74
    {"    02 08Fh", "Friends"},  // 75
    {"    07 01 h", "Tragedy & Brethren"},  // 76
    {"    02 10Fh", "Race (Consciousness)"},  // 77
    {"    02D02Fh", "Bondage & Slavery"},  // 78
    {"    F  09 h", "Imprisonment & Sorrow"},  // 79
    {"    04 08 h", "Perversion"},  // 80
    {"   h12 09 h", "Self-Undoing"},  // 81
    {"    09 01 h", "Treachery & Entrapment"},  // 82
    {"h12r12 09 h", "Bereavement"},  // 83
    {"    06h12 h", "Suicide (Yang)"},  // 84
    {"   h08 09 h", "Suicide (Yin)"},  // 85
    {"    06 09 h", "Depression"},  // 86
    {" 05 09 08 h", "Assassination (Yang)"},  // 87
    {"   r12 09 h", "Assassination (Yin)"},  // 88
    {"    09 06  ", "Cancer (Disease)"},  // 89
    {"    08 07  ", "Catastrophe"},  // 90
    {"    07 08  ", "Foolhardiness"},  // 91
    {"    03 05  ", "Release & Luck"},  // 92
    {"    06 03  ", "Benevolence & Assurance"},  // 93
    {"    03 06  ", "Hope & Sensitivity"},  // 94
    {"    03 07  ", "Aptness & Aloofness"},  // 95
    {"    08 09  ", "Charm & Personality"},  // 96
    {"    02 03F ", "Faith & Good Manners"},  // 97
    {"    01 03  ", "Temperament"},  // 98
    {"    04 03  ", "Security & Treasure"},  // 99
    {"    08 03  ", "Originality"},  // 100
    {"    03 08  ", "Eccentricity, Astrology"},  // 101
    {"    09 03  ", "Divination"},  // 102
    {"    03 09  ", "Intrusion"},  // 103
    {"    05 06  ", "Negotiation"},  // 104
    {"    06 05  ", "Discord & Controversy"},  // 105
    {"    05 08  ", "Coincidence"},  // 106
    {"    08 05  ", "Unpreparedness"},  // 107
    {"    05 09  ", "Popularity"},  // 108
    {"    09 05  ", "Misunderstanding"},  // 109
    {"    04 06  ", "Sentiment & Marriage"},  // 110
    {"    06 04  ", "Loneliness"},  // 111
    {"    04 07  ", "Success in Investment"},  // 112
    {"    07 04  ", "Frugality & Labor"},  // 113
    {"    08 04  ", "Wastefulness"},  // 114
    {"    04 09  ", "Vanity"},  // 115
    {"    09 04  ", "Corruptness"},  // 116
    {"    01 05  ", "Initiative"},  // 117
    {"    05 02F ", "Memory"},  // 118
    {"    04 01  ", "Love, Beauty & Peace"},  // 119
    {"    01 04  ", "Disinterest & Boredom"},  // 120
    {"    01 06  ", "Accomplishment"},  // 121
    {"    07 02F ", "Influence"},  // 122
    {"    06 01  ", "Increase & Impression"},  // 123
    {"    09 07  ", "Caution"},  // 124
    {"    07 09  ", "Timidity"},  // 125
    {"    08 06  ", "Entertainment"},  // 126
    {"    06 08  ", "Bequest"},  // 127
    {"    01 09  ", "Genius"},  // 128
    {"    02 09F ", "Revelation"},  // 129
    {"    09 02F ", "Delusion"},  // 130
    {"    08 02F ", "Misinterpretation"},  // 131
    {"    01 08  ", "Intellectuality"},  // 132
    {"    06 07 E", "Earth"},  // 133
    {"    04 02 E", "Water"},  // 134
    {"   r04 03 E", "Air & Wind"},  // 135
    {"    05 01 E", "Fire"},  // 136
    {"    07 05FE", "Clouds"},  // 137
    {"    04 02FE", "Rains"},  // 138
    {"    07 03FE", "Cold"},  // 139
    {"    06 01FC", "Wheat"},  // 140
    {"    06 02FC", "Barley & Meats"},  // 141
    {"    04 06FC", "Rice & Millet"},  // 142
    {"    07 06FC", "Corn"},  // 143
    {"    07 05FC", "Lentils, Iron, Pungents"},  // 144
    {"    05 07FC", "Beans & Onions"},  // 145
    {"    01 03FC", "Chick Peas"},  // 146
    {"    04 07FC", "Sesame & Grapes"},  // 147
    {"    03 04FC", "Sugar & Legumes"},  // 148
    {"    01 02FC", "Honey"},  // 149
    {"    02 05FC", "Oils"},  // 150
    {"    04 05FC", "Nuts & Flax"},  // 151
    {"    02 03FC", "Olives"},  // 152
    {"    05 07FC", "Apricots & Peaches"},  // 153
    {"    03 06FC", "Melons"},  // 154
    {"    05 02FC", "Salt"},  // 155
    {"    03 01FC", "Sweets"},  // 156
    {"    07 03FC", "Astrigents & Purgatives"},  // 157
    {"    04 03FC", "Silk & Cotton"},  // 158
    {"    05 07FC", "Purgatives (Bitter)"},  // 159
    {"    06 07FC", "Purgatives (Acid)"},  // 160
    {"    30D   H", "Secrets"},  // 161
    {"    02 03FH", "Information True/False"},  // 162
    {"    F D  FH", "Injury to Business"},  // 163
    {" 03 07 06 H", "Freedmen & Servants"},  // 164
    {" 02 07 06 H", "Employers"},  // 165
    {"   h07 04 H", "Marriage"},  // 166
    {"    06 01 H", "Time for Action/Success"},  // 167
    {"    07 01 H", "Time Occupied in Action"},  // 168
    {" 07 06 01 H", "Dismissal & Resignation"},  // 169
    {"    05 02 H", "Life/Death of Absentee"},  // 170
    {"    05 01 H", "Lost Animal (Light)"},  // 171
    {"    05 07 H", "Lost Animal (Dark)"},  // 172
    {"    03 05 H", "Lawsuit"},  // 173
    {"h08 05 02 H", "Decapitation"},  // 174
    {" 30 07 02 H", "Torture"},  // 175
    {" 02h04D   H", "Lost Objects"},  // 176
}};

namespace {

// Computed parts are normalized to the circle, so a negative number cannot be mistaken for one.
// The tests elsewhere ask for a value below zero and do not compare with this constant, so a
// replacement must stay negative.
constexpr double UNCOMPUTED = -360.0;

// The number of a term: 21 (the Ascendant) for a blank field, 0 for a
// reference to Fortune, -1 for Spirit, otherwise two decimal digits.
int term_number(const char* term) {
    const char c = term[1];
    // The test looks at the first character after the operator. A term of D and two blanks
    // therefore means the ruler of the Ascendant's sign, as in row 46.
    if (c == ' ') return OBJ_ASCENDANT;
    if (c == 'F') return 0;
    if (c == 'S') return -1;
    const int tens = c >= '0' && c <= '9' ? c - '0' : 0;
    const int units = term[2] >= '0' && term[2] <= '9' ? term[2] - '0' : 0;
    return 10 * tens + units;
}

// A number outside 1 to SIGN_LAST falls back to the first cusp, which keeps the array index in
// range. A blank field after h would arrive as 21 and so read cusp 1.
int house_cusp_index(int n) { return n >= 1 && n <= SIGN_LAST ? n : 1; }

// Goes from the longitude to its sign, from the sign to the object that rules it, and returns
// where that object stands now.
double ruler_longitude(double longitude) {
    return chart_positions.longitude[sign_ruler[sign_of_longitude(longitude)]];
}

// The cusp that begins the house in which object n stands, not the cusp of house number n.
double cusp_of_object_house(int n) {
    return chart_positions.cusp[safe_house(chart_positions.house[n])];
}

// Whether object term n may be used: a listed object, or a restricted house
// cusp object while the cusps are not included in the chart.
bool object_usable(int n) {
    // This test must come first, because a two-digit term can name a number up to 99 and restrict
    // is indexed with it next.
    if (n > OBJECT_LAST) return false;
    if (!restrict[n]) return true;
    // The blank first term of many formulas is the Ascendant. This exception keeps it usable when
    // the cusp objects are restricted only because cusps are left out of the chart; without it
    // those parts would drop out of the list.
    return is_cusp_object(n) && !settings.include_cusps;
}

// Value of one term, or 0 when it cannot be computed.
int term_value(const char* term, const std::array<double, ARABIC_PART_COUNT>& value,
               double* result) {
    const char op = term[0];
    const int n = term_number(term);
    // A digit as operator makes the term a fixed longitude, with the digit as hundreds. Row 22 has
    // 105, which gives 1 * 100 + 5 = 105 degrees, and row 71 has 033, which gives 33.
    if (op >= '0' && op <= '3') {
        *result = (op - '0') * 100 + n;
        return 1;
    }
    // For h, r and j the number is a house; for H, R and D it is an object. None of the six looks
    // at restrict, so a restricted object can still supply its house or its ruler.
    if (op == 'h' || op == 'r' || op == 'j' || op == 'H' || op == 'R' || op == 'D') {
        // Rejects the -1 of a Spirit reference, which is no index into the position arrays.
        if (n < 0 || n > OBJECT_LAST) return 0;
        switch (op) {
            case 'h': *result = chart_positions.cusp[house_cusp_index(n)]; break;
            case 'r': *result = ruler_longitude(chart_positions.cusp[house_cusp_index(n)]); break;
            // The sum may pass 360 degrees. That does no harm, since the finished part is
            // normalized once at the end.
            case 'j': *result = chart_positions.cusp[house_cusp_index(n)] + 10.0; break;
            case 'H': *result = cusp_of_object_house(n); break;
            case 'R': *result = ruler_longitude(cusp_of_object_house(n)); break;
            default: *result = ruler_longitude(chart_positions.longitude[n]); break;
        }
        return 1;
    }
    // Negating the number gives the table row: 0 stays 0 for Fortune and -1 becomes 1 for Spirit.
    // The value read is the one already computed in this pass, with any night reversal included.
    if (n < 1) {
        const double v = value[-n];
        // The referenced part could not be computed, so the part that uses it fails too.
        if (v < 0.0) return 0;
        *result = v;
        return 1;
    }
    if (!object_usable(n)) return 0;
    *result = chart_positions.longitude[n];
    return 1;
}

// A negative night_parts reverses each part, even those without the F flag, and a positive one
// reverses none. At zero a flagged part is reversed while the Sun is in houses 1 to 6, below the
// horizon: Sun in house 3 reverses, Sun in house 10 does not.
bool night_reversal(const ArabicPart& part) {
    if (settings.night_parts < 0) return true;
    return settings.night_parts == 0 && part.formula[9] == 'F' &&
           chart_positions.house[OBJ_SUN] < 7;
}

// Whether the part stands within the orb of one of the first `aspects`
// aspects to a listed object 1..114.
bool part_aspected(double part) {
    for (int k = 1; k < OBJECT_LAST; k++) {
        if (restrict[k]) continue;
        const double dist = arc_distance(chart_positions.longitude[k], part);
        // Aspects are tried in the order of their numbers, so the setting admits the first so many
        // of them. The orb test is strict, and an orb of 0 therefore matches nothing.
        for (int a = 1; a <= settings.parts_aspects && a <= ASPECT_LAST; a++)
            if (std::fabs(dist - aspect_angle[a]) < settings.parts_orb) return true;
    }
    return false;
}

// Uses parts_aspects_shown, a separate setting from the parts_aspects that filters the rows, so a
// part that passed the filter may still list no aspects here. An object gets one line for each
// aspect within the orb, which can be several when the orb is wide.
void print_aspect_lines(int p, double part) {
    for (int k = 1; k < OBJECT_LAST; k++) {
        if (restrict[k]) continue;
        const double dist = arc_distance(chart_positions.longitude[k], part);
        for (int a = 1; a <= settings.parts_aspects_shown && a <= ASPECT_LAST; a++) {
            // The part of Fortune and the Fortune object are the same point, so their first aspect
            // would only report the part meeting itself.
            if (k == OBJ_FORTUNE && p == 0 && a == 1) continue;
            const double e = dist - aspect_angle[a];
            if (!(std::fabs(e) < settings.parts_orb)) continue;
            // The orb is held as unsigned minutes and its sign is printed from e. For e = -0.25
            // this gives m = 15 and the text -0:15; the degrees alone, 15 / 60 = 0, could not
            // carry the minus.
            const int m = std::abs(whole(60.0 * e));
            // With the blank that opens the next text this makes 29 columns, the width of the
            // number and name in a part row, so the aspect starts under the position.
            print_repeat(' ', 28);
            print_text(string_printf(" %s  %-4.4s", printable_text(aspect_abbrev[a]).c_str(),
                                     printable_text(object_name[k]).c_str()));
            print_text(string_printf("   orb: %c%d%c%02d'\n", e < 0.0 ? '-' : '+', m / 60,
                                     settings.special_chars ? static_cast<char>(CHAR_DEGREE) : ':',
                                     m % 60));
        }
    }
}

// One term of the formula column.
void print_term(const char* term) {
    const char op = term[0];
    const int n = term_number(term);
    bool short_form = true;
    // Must precede the operator tests: these references carry a blank operator and would otherwise
    // index the object arrays with 0 or -1.
    if (n < 1) {
        set_text_colour(object_display_colour[OBJ_FORTUNE]);
        print_text(string_printf("%3.3s", arabic_part_table[-n].name));
    } else if (op == ' ' || op == 'H' || op == 'R' || op == 'D') {
        // The colour is that of the element of the sign the object rules; an object that rules
        // none gets the default colour.
        const int ruled = n < CORE_OBJECT_COUNT ? object_rules[n] : 0;
        set_text_colour(ruled >= 1 && ruled <= SIGN_LAST ? element_colours[sign_element(ruled)] : -1);
        // The three added blanks let the next line read three characters even from a shorter name.
        const std::string name = printable_text(object_name[n < OBJECT_COUNT ? n : 0]) + "   ";
        print_text(string_printf("%c%c%c", name[0], name[1], name[2]));
    } else if (op >= '0' && op <= '3') {
        // For 105 the sign index is 105 / 30 % 12 + 1 = 4 and the degree 105 % 30 = 15, printed as
        // 15 and three letters of the fourth sign's name.
        const int v = (op - '0') * 100 + n;
        set_text_colour(element_colours[(v / 30) % 4]);
        const char* sign = sign_name[v / 30 % 12 + 1];
        print_text(string_printf("%2d%c%c%c", v % 30, sign[0], sign[1], sign[2]));
        // A fixed degree already fills five columns. The other forms fill three and get a blank
        // and a marker below, so each term is five wide and the columns line up.
        short_form = false;
    } else {
        set_text_colour(element_colours[((n - 1) % 4 + 4) % 4]);
        print_text(string_printf("%3d", n));
    }
    set_text_colour(-1);
    if (!short_form) return;
    // A house ruler and an object's ruler both show R, and are told apart by the number or name
    // before it. Thus r09 prints a 9 with R, h09 a 9 with a blank, and j03 a 3 with an ampersand.
    char marker = op;
    if (op == 'r') marker = 'R';
    else if (op == 'h') marker = ' ';
    else if (op == 'j') marker = '&';
    print_char(' ');
    print_char(marker);
}

// r is the running number in the printed list and p the row in the table; they differ once the
// list is sorted or filtered.
void print_part_row(int r, int p, double part) {
    const ArabicPart& entry = arabic_part_table[p];
    print_text(string_printf("%3d: %23.23s ", r, entry.name));
    print_position(part);
    const int h = safe_house(house_of(part));
    set_text_colour(element_colours[(h - 1) % 4]);
    print_text(string_printf(" [%2d%s] ", h, ordinal_suffix[h]));
    set_text_colour(-1);
    print_text("(");
    const bool reversed = settings.parts_reversed != 0;
    const char* f = entry.formula;
    // The formula is shown as A - C + B, or as A + B - C when parts_reversed is set. Both are the
    // same sum, and the setting has no effect on the value. The signs chosen in the loop depend on
    // this order, so the two must change together.
    const char* terms[3] = {f, reversed ? f + 3 : f + 6, reversed ? f + 6 : f + 3};
    for (int t = 0; t < 3; t++) {
        print_term(terms[t]);
        if (t < 2) print_text(string_printf(" %c ", (t == 0) == reversed ? '+' : '-'));
    }
    print_char(' ');
    // Shows the flag of the table, not whether this chart reversed the part. The formula printed
    // before it is likewise the day form, also when the value was computed by night.
    if (f[9] == 'F') {
        print_text("Y");
    } else {
        set_text_colour(15);
        print_text("N");
        set_text_colour(-1);
    }
    print_text(") ");
    // The match is case-sensitive: the lowercase h in many rows falls to the default and shows no
    // kind.
    switch (f[10]) {
        case 'C': set_text_colour(element_colours[3]); print_text("Comm."); break;
        case 'E': set_text_colour(element_colours[0]); print_text("Event"); break;
        case 'H': set_text_colour(element_colours[1]); print_text("Hora."); break;
        default: break;
    }
    set_text_colour(-1);
    print_text("\n");
}

// The comparisons are strict, so equal entries are never swapped and keep their table order. Any
// other mode answers false, which leaves the list as it stands.
bool sorts_after(int p, int q, const std::array<double, ARABIC_PART_COUNT>& value) {
    switch (settings.parts_mode) {
        case 'z': return value[p] > value[q];
        case 'n': return std::strcmp(arabic_part_table[p].name, arabic_part_table[q].name) > 0;
        case 'f': return compare_part_formulas(p, q) > 0;
        default: return false;
    }
}

}  // namespace

// Returns one value per table row, in table order. Rows from parts_count on, and rows with an
// unusable term, keep the negative marker they are filled with here.
std::array<double, ARABIC_PART_COUNT> compute_arabic_parts() {
    std::array<double, ARABIC_PART_COUNT> value;
    value.fill(UNCOMPUTED);
    // The loop must run upwards, since formulas in later rows read the results of rows 0 and 1.
    for (int p = 0; p < ARABIC_PART_COUNT && p < settings.parts_count; p++) {
        const char* f = arabic_part_table[p].formula;
        double a, b, c;
        if (!term_value(f, value, &a) || !term_value(f + 3, value, &b) ||
            !term_value(f + 6, value, &c))
            continue;
        double d = b - c;
        // Negating the difference swaps B and C. With A = 100, B = 30 and C = 200 the day value is
        // 100 - 170 = -70, normalized to 290; reversed it is 100 + 170 = 270.
        if (night_reversal(arabic_part_table[p])) d = -d;
        value[p] = normalize_degrees(a + d);
    }
    return value;
}

// Returns a negative, zero or positive number as strcmp does. Bytes are compared unsigned, so a
// blank sorts before digits and digits before letters, which puts formulas that start from the
// Ascendant first. Rows 145, 153 and 159 have the same formula and compare as 0.
int compare_part_formulas(int p, int q) {
    // Takes the bytes of term C before those of term B, so that sorting follows the formula as it
    // is printed when parts_reversed is off. The night flag and the kind come last and only break
    // ties.
    static constexpr int plain_order[11] = {0, 1, 2, 6, 7, 8, 3, 4, 5, 9, 10};
    const unsigned char* a = reinterpret_cast<const unsigned char*>(arabic_part_table[p].formula);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(arabic_part_table[q].formula);
    for (int i = 0; i < 11; i++) {
        const int pos = settings.parts_reversed ? i : plain_order[i];
        if (a[pos] != b[pos]) return a[pos] - b[pos];
    }
    return 0;
}

void print_arabic_parts() {
    const std::array<double, ARABIC_PART_COUNT> value = compute_arabic_parts();
    std::array<int, ARABIC_PART_COUNT> order;
    for (int i = 0; i < ARABIC_PART_COUNT; i++) order[i] = i;
    // The sort letters all have character codes above 1; smaller values leave the table order.
    if (settings.parts_mode > 1) {
        // Insertion sort over all 177 rows, at most 177 * 176 / 2 = 15576 comparisons. Uncomputed
        // rows are sorted along with the rest and dropped when printing.
        for (int i = 1; i < ARABIC_PART_COUNT; i++)
            for (int j = i; j > 0 && sorts_after(order[j - 1], order[j], value); j--)
                std::swap(order[j - 1], order[j]);
    }

    const int s = run_state.seconds ? 1 : 0;
    set_text_colour(-1);
    print_text("Num.");
    print_repeat(' ', 20);
    print_text("Name Position");
    // Widens the heading by four columns when positions are printed with seconds, to keep House
    // above its column.
    print_repeat(' ', 4 * s + 1);
    print_text("House Formula              Flip Type\n");
    int r = 0;
    for (int p : order) {
        const double part = value[p];
        // Skipped before r is raised, as are the parts the aspect filter rejects, so the printed
        // numbers have no gaps.
        if (part < 0.0) continue;
        if (settings.parts_aspects > 0 && !part_aspected(part)) continue;
        print_part_row(++r, p, part);
        if (settings.parts_aspects_shown > 0) print_aspect_lines(p, part);
    }
}
