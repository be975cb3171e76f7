/*
 * Carries out the _Y switches, which change settings and the program's tables.
 * process_obscure_switch takes the text after the Y and looks it up first among the flags, then
 * the single values, then the runs of table entries, and last among the switches with code of
 * their own. The handlers here check that enough items follow before reading them, and return how
 * many they used, or -1 once an error has been reported. Forms starting with X are passed on to
 * graphics_option_switch.
 */
#include "switches/obscure_switches.h"

#include <climits>
#include <cstring>

#include "astro/formulas.h"
#include "astro/records_adapter.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "interpret/phrase_tables.h"
#include "switches/graphics_switches.h"
#include "switches/position_switch.h"
#include "switches/switch_args.h"
#include "switches/value_readers.h"

namespace {

// _Y flags: the letters after Y and the flag they work on.
struct FlagEntry {
    // Compared as a whole and by case, so "C" and "c" are different switches and "S" alone matches
    // nothing here.
    const char* code;
    int UserSettings::*field;
};
const FlagEntry FLAGS[] = {
    {"8", &UserSettings::clip_text},
    {"C", &UserSettings::smart_cusps},
    {"c", &UserSettings::cusps_as_houses},
    {"d", &UserSettings::european_date},
    {"t", &UserSettings::european_time},
    {"n", &UserSettings::true_node},
    {"o", &UserSettings::old_style_files},
    {"H", &UserSettings::circumpolar_flip},
    {"m", &UserSettings::month_alternate},
    {"U", &UserSettings::star_restrict_alternate},
    {"Sa", &UserSettings::aspects_applying},
    {"Sj", &UserSettings::influences_signs},
    {"Ss", &UserSettings::aspect_summary},
    {"Sp", &UserSettings::aspects_parallel},
};

// _Y switches taking one value.  Integer fields take whole numbers (or
// colours); real fields take reals.  `above_low` makes the low end
// exclusive.
struct ValueEntry {
    // An entry sets exactly one of int_field and real_field and leaves the other null;
    // value_switch tells the kind by that. A colour entry must have int_field. The code is what
    // gets matched, the name what error messages show.
    const char* code;
    const char* name;
    bool colour;
    double low, high;
    bool above_low;
    int UserSettings::*int_field;
    double UserSettings::*real_field;
};
// Stands for no upper end. It is used for the two orb divisors, whose above_low also keeps zero
// out.
constexpr double NO_LIMIT = 1e300;
const ValueEntry VALUES[] = {
    {"Q", "YQ", false, 0, INT_MAX, false, &UserSettings::scroll_limit, nullptr},
    {"b", "Yb", false, 1, 199, false, &UserSettings::biorhythm_days, nullptr},
    {"P", "YP", false, -1, 1, false, &UserSettings::night_parts, nullptr},
    {"Pa", "YPa", false, 0, 18, false, &UserSettings::parts_aspects, nullptr},
    {"Ps", "YPs", false, 0, 18, false, &UserSettings::parts_aspects_shown, nullptr},
    {"Pp", "YPp", false, 0.1, 100, false, nullptr, &UserSettings::parts_factor},
    {"Po", "YPo", false, 0, 15, false, nullptr, &UserSettings::parts_orb},
    {"Ua", "YUa", false, 0, 18, false, &UserSettings::star_aspects, nullptr},
    {"Uo", "YUo", false, 0, 15, false, nullptr, &UserSettings::star_orb},
    {"UP", "YUP", false, 0, 3, false, &UserSettings::star_mode, nullptr},
    {"Ub1", "YUb1", true, -2, 16, false, &UserSettings::star_colour_bright, nullptr},
    {"Ub2", "YUb2", true, -2, 16, false, &UserSettings::star_colour_medium, nullptr},
    {"Ub3", "YUb3", true, -2, 16, false, &UserSettings::star_colour_faint, nullptr},
    {"UO1", "YUO1", false, 0, 16, false, nullptr, &UserSettings::star_orb_extra1},
    {"UO2", "YUO2", false, 0, 16, false, nullptr, &UserSettings::star_orb_extra2},
    {"Oc", "YOc", false, 0, NO_LIMIT, true, nullptr, &UserSettings::comparison_orb_divisor},
    {"Op", "YOp", false, 0, NO_LIMIT, true, nullptr, &UserSettings::parallel_orb_divisor},
    {"OP", "YOP", false, 0, 100, false, nullptr, &UserSettings::parallel_power},
    {"T", "YT", false, 0, 4096, false, &UserSettings::search_threads, nullptr},
};

// The high end is always included. With low 0 and above_low set, 0 fails and 0.001 passes.
bool in_range(double x, double low, double high, bool above_low) {
    return (above_low ? x > low : x >= low) && x <= high;
}

int value_switch(const FamilyArgs& a, const ValueEntry& e) {
    if (too_few(a, 1, e.name)) return -1;
    if (e.colour) {
        // Read into a local first, so the setting keeps its old value when the colour is refused.
        int c = 0;
        if (colour_arg(a, 1, e.name, &c, static_cast<int>(e.low), static_cast<int>(e.high)) < 0) return -1;
        settings.*e.int_field = c;
        return 1;
    }
    if (e.int_field) {
        // Compared as a double, which holds an int exactly, so even the INT_MAX limit of _YQ works
        // as written.
        int v = a.int_arg(1, VALUE_PLAIN);
        if (!in_range(v, e.low, e.high, e.above_low)) return range_error(e.name, v);
        settings.*e.int_field = v;
    } else {
        // A word that is no number is out of range, even where there is no
        // upper limit.
        double v = reads_as_number(a.arg(1), VALUE_PLAIN) ? a.real_arg(1, VALUE_PLAIN) : NOT_A_NUMBER;
        if (v == NOT_A_NUMBER || !in_range(v, e.low, e.high, e.above_low)) return range_error(e.name, v);
        settings.*e.real_field = v;
    }
    return 1;
}

// The families that set a run of table entries: two indexes, then one value
// for each index from the first to the second.
enum ValueType { FLAG_VALUE, REAL_VALUE, COLOUR_VALUE };
// low and high limit the indexes, not the values. REAL_VALUE entries write through reals and the
// other two types through ints; the pointer that isn't used is null.
struct RunEntry {
    const char* code;
    const char* name;
    int index_kind;
    int low, high;
    ValueType type;
    int* ints;
    double* reals;
};

// Finds the run switch whose code matches as a whole, or returns null so that the caller goes on
// looking. The entries point at the live tables, so values are written straight into them; an
// entry's index limits must therefore stay within its table.
const RunEntry* find_run(const char* code) {
    static const RunEntry RUNS[] = {
        {"R", "YR", VALUE_OBJECT, 0, OBJECT_LAST, FLAG_VALUE, restrict.data(), nullptr},
        {"RT", "YR", VALUE_OBJECT, 0, OBJECT_LAST, FLAG_VALUE, restrict_transit.data(), nullptr},
        {"RP", "YR", VALUE_OBJECT, 0, OBJECT_LAST, FLAG_VALUE, restrict_progression.data(), nullptr},
        {"Ao", "YA", VALUE_ASPECT, 1, ASPECT_LAST, REAL_VALUE, nullptr, aspect_orb.data()},
        {"Aa", "YA", VALUE_ASPECT, 1, ASPECT_LAST, REAL_VALUE, nullptr, aspect_angle.data()},
        {"Am", "YA", VALUE_OBJECT, 1, OBJ_URANIAN_LAST, REAL_VALUE, nullptr, object_max_orb.data()},
        {"Ad", "YA", VALUE_OBJECT, 1, OBJ_URANIAN_LAST, REAL_VALUE, nullptr, object_orb_add.data()},
        {"j", "Yj", VALUE_OBJECT, 1, OBJ_URANIAN_LAST, REAL_VALUE, nullptr, object_influence.data()},
        {"jC", "Yj", VALUE_PLAIN, 1, SIGN_LAST, REAL_VALUE, nullptr, house_influence.data()},
        {"jA", "Yj", VALUE_ASPECT, 1, ASPECT_LAST, REAL_VALUE, nullptr, aspect_influence.data()},
        {"jT", "Yj", VALUE_OBJECT, 1, OBJ_URANIAN_LAST, REAL_VALUE, nullptr, transit_influence.data()},
        {"k", "Yk", VALUE_PLAIN, 0, 8, COLOUR_VALUE, main_colours.data(), nullptr},
        {"k0", "Yk", VALUE_PLAIN, 1, 7, COLOUR_VALUE, rainbow_colours.data(), nullptr},
        {"kA", "Yk", VALUE_ASPECT, 1, ASPECT_LAST, COLOUR_VALUE, aspect_colours.data(), nullptr},
    };
    for (const RunEntry& e : RUNS)
        if (std::strcmp(e.code, code) == 0) return &e;
    return nullptr;
}

// Reads one value of a run or of a fixed group into ints[i] or reals[i].
int store_value(const FamilyArgs& a, int k, const char* name, ValueType type, int* ints,
                double* reals, int i) {
    // Only a colour can be refused here. Flags and reals are stored as read, with no range check.
    switch (type) {
        case FLAG_VALUE:
            // Any nonzero number is stored as 1.
            ints[i] = a.int_arg(k, VALUE_PLAIN) != 0;
            return 0;
        case REAL_VALUE:
            reals[i] = a.real_arg(k, VALUE_PLAIN);
            return 0;
        case COLOUR_VALUE:
            return colour_arg(a, k, name, &ints[i]);
    }
    return 0;
}

// Handles two indexes followed by one value for each entry between them, both ends included.
// Indexes 3 and 5 give a count of 3: the values are items 3 to 5, they go to entries 3 to 5, and 5
// items are used.
int run_switch(const FamilyArgs& a, const RunEntry& e) {
    if (too_few(a, 2, e.name)) return -1;
    int first = a.int_arg(1, e.index_kind);
    int last = a.int_arg(2, e.index_kind);
    if (first < e.low || first > e.high) return range_error(e.name, first);
    // Refusing a last index below the first keeps count at 1 or more.
    if (last < first || last > e.high) return range_error(e.name, last);
    int count = last - first + 1;
    // A second check, because the number of values is known only after both indexes have been
    // read.
    if (too_few(a, 2 + count, e.name)) return -1;
    for (int i = 0; i < count; i++)
        if (store_value(a, 3 + i, e.name, e.type, e.ints, e.reals, first + i) < 0) return -1;
    return 2 + count;
}

// Fixed groups of values: _YR0, _YRZ, _Yj0 and _YkC.
int group_switch(const FamilyArgs& a, const char* name, ValueType type, int* ints, double* reals,
                 int count) {
    // Unlike a run, a group has no indexes: item 1 goes to element 0 of the array passed in, item
    // 2 to element 1, and so on up to count.
    if (too_few(a, count, name)) return -1;
    for (int i = 0; i < count; i++)
        if (store_value(a, 1 + i, name, type, ints, reals, i) < 0) return -1;
    return count;
}

int restrict_changes_switch(const FamilyArgs& a) {
    // The two flags are separate fields in settings, so they are collected here and copied once
    // both have been read.
    int flags[2] = {};
    if (group_switch(a, "YR", FLAG_VALUE, flags, nullptr, 2) < 0) return -1;
    settings.restrict_sign_changes = flags[0];
    settings.restrict_direction_changes = flags[1];
    return 2;
}

// _Yl n: flag op on one of the 36 sectors.
int sector_switch(const FamilyArgs& a) {
    if (too_few(a, 1, "Yl")) return -1;
    // Sectors are counted from 1, and the number is used directly as the index into sector_plus.
    int n = a.int_arg(1, VALUE_PLAIN);
    if (n < 1 || n > 36) return range_error("Yl", n);
    // The item picks the sector, while the switch's own set, clear or toggle form decides the new
    // state from the current one. One item is used, although this is a flag.
    settings.sector_plus[n] = a.flag(settings.sector_plus[n]);
    return 1;
}

int clock_offset_switch(const FamilyArgs& a) {
    if (too_few(a, 1, "Yz")) return -1;
    settings.clock_offset = a.int_arg(1, VALUE_PLAIN);
    return 1;
}

// Reads an index argument and checks it; -1 after the range error.
int index_arg(const FamilyArgs& a, int k, int kind, int low, int high, const char* name,
              int* out) {
    // The output is written only when the value is in range, so callers can check several items
    // and store nothing until all have passed.
    int v = a.int_arg(k, kind);
    if (v < low || v > high) return range_error(name, v);
    *out = v;
    return 0;
}

int object_colour_switch(const FamilyArgs& a) {
    int object = 0, colour = 0;
    if (too_few(a, 2, "Yq")) return -1;
    // Object 0 is accepted here, unlike in _YI, whose objects start at 1.
    if (index_arg(a, 1, VALUE_OBJECT, 0, OBJ_URANIAN_LAST, "Yq", &object) < 0) return -1;
    if (colour_arg(a, 2, "Yq", &colour, 0, PALETTE_SIZE) < 0) return -1;
    object_colour[object] = colour;
    return 2;
}

// _YJ obj sign cosign, _YJ0 obj sign: rulerships and exaltations.
int rulership_switch(const FamilyArgs& a, bool exaltation) {
    // The exaltation form has no co-ruling sign, so it needs one item less.
    const int needed = exaltation ? 2 : 3;
    int object = 0, sign = 0, cosign = 0;
    if (too_few(a, needed, "YJ")) return -1;
    if (index_arg(a, 1, VALUE_OBJECT, 0, OBJ_URANIAN_LAST, "YJ", &object) < 0) return -1;
    // Sign 0 is allowed and means no sign; the object list then shows blanks in that column.
    if (index_arg(a, 2, VALUE_SIGN, 0, SIGN_LAST, "YJ", &sign) < 0) return -1;
    if (exaltation) {
        object_exalted[object] = sign;
        return 2;
    }
    if (index_arg(a, 3, VALUE_SIGN, 0, SIGN_LAST, "YJ", &cosign) < 0) return -1;
    // Reached only after all three items have passed, so an error leaves both tables as they were.
    object_rules[object] = sign;
    object_corules[object] = cosign;
    // Keeps the opposite table in step: an object from the Sun to Pluto also becomes the ruler of
    // its sign. The test for 0 leaves sign_ruler alone when the rulership is being removed, and
    // the co-ruling sign has no effect on it.
    if (object >= OBJ_SUN && object <= OBJ_PLUTO && sign != 0) sign_ruler[sign] = object;
    return 3;
}

// Sets the same relation from the other side, with the sign first and then the object;
// set_sign_ruler does the storing.
int sign_ruler_switch(const FamilyArgs& a) {
    int sign = 0, object = 0;
    if (too_few(a, 2, "Yr")) return -1;
    if (index_arg(a, 1, VALUE_SIGN, 0, SIGN_LAST, "Yr", &sign) < 0) return -1;
    if (index_arg(a, 2, VALUE_OBJECT, 0, OBJ_URANIAN_LAST, "Yr", &object) < 0) return -1;
    set_sign_ruler(sign, object);
    return 2;
}

// _YI and its forms: replace one interpretation text.
int text_switch(const FamilyArgs& a, const char* form) {
    // Each form picks its table and index range, and target is set only after the index has
    // passed. The text itself is then stored in one place at the end.
    std::string* target = nullptr;
    int n = 0;
    if (too_few(a, 2, "YI")) return -1;
    if (form[0] == 0) {
        if (index_arg(a, 1, VALUE_OBJECT, 1, OBJ_URANIAN_LAST, "YI", &n) < 0) return -1;
        target = &object_meaning[n];
    } else if (std::strcmp(form, "a") == 0 || std::strcmp(form, "v") == 0) {
        if (index_arg(a, 1, VALUE_SIGN, 1, SIGN_LAST, "YI", &n) < 0) return -1;
        target = form[0] == 'a' ? &sign_adjectives[n] : &sign_desire[n];
    } else if (std::strcmp(form, "C") == 0) {
        if (index_arg(a, 1, VALUE_PLAIN, 1, SIGN_LAST, "YI", &n) < 0) return -1;
        target = &house_meaning[n];
    } else {
        // Takes the two forms left over, "A" and "A0", and so depends on the caller passing only
        // forms from its own list. For "A", form[1] is the closing zero character, which selects
        // aspect_phrase.
        if (index_arg(a, 1, VALUE_ASPECT, 1, ASPECT_LAST, "YI", &n) < 0) return -1;
        target = form[1] == '0' ? &aspect_statement[n] : &aspect_phrase[n];
    }
    *target = a.arg(2);
    return 2;
}

// _YE obj and 16 numbers: new orbital elements for a body of the formulas.
int elements_switch(const FamilyArgs& a) {
    // One object and 16 numbers; the return value at the end has to agree with this count.
    if (too_few(a, 17, "YE")) return -1;
    int object = a.int_arg(1, VALUE_OBJECT);
    // A negative row means that the object has no entry among the orbital elements, so there is
    // nothing to replace.
    if (orbital_element_row(object) < 0) return range_error("YE", object);
    OrbitalElements e;
    double v[16];
    // Item 1 is the object, so number i is item 2 + i and the last one is item 17.
    for (int i = 0; i < 16; i++) v[i] = a.real_arg(2 + i, VALUE_PLAIN);
    // The order of the help text: axis, eccentricity, inclination,
    // perihelion, node, time offset.
    e.semi_major_axis = v[0];
    // After the axis in v[0] come five groups of three, starting at 1, 4, 7, 10 and 13. The last
    // round reads v[3], v[6], v[9], v[12] and v[15]. The group the help text calls time offset
    // goes into mean_anomaly.
    for (int i = 0; i < 3; i++) {
        e.eccentricity[i] = v[1 + i];
        e.inclination[i] = v[4 + i];
        e.perihelion[i] = v[7 + i];
        e.node[i] = v[10 + i];
        e.mean_anomaly[i] = v[13 + i];
    }
    set_orbital_elements(object, e);
    return 17;
}

// Returns -1 itself, so a caller can report the switch and leave in one statement.
int unknown(const FamilyArgs& a) {
    report_unknown(a.arg(0));
    return -1;
}

}  // namespace

int process_obscure_switch(int left, const std::string* items, int pos, int set, int clear,
                           int toggle) {
    FamilyArgs a{left, items, set, clear, toggle};
    // pos is the place of the Y in the first item. If nothing follows it, rest is an empty string,
    // which matches no code below and ends in unknown. rest points into items[0], so that string
    // has to stay unchanged while the switch is processed.
    const char* rest = items[0].c_str() + pos + 1;
    for (const FlagEntry& e : FLAGS) {
        if (std::strcmp(e.code, rest) == 0) {
            // A flag takes no further items, hence the 0; its new state comes from the old one and
            // the form of the switch.
            settings.*e.field = a.flag(settings.*e.field);
            return 0;
        }
    }
    for (const ValueEntry& e : VALUES)
        if (std::strcmp(e.code, rest) == 0) return value_switch(a, e);
    // A null result means only that this is no run switch; the comparisons below still follow.
    if (const RunEntry* run = find_run(rest)) return run_switch(a, *run);

    if (std::strcmp(rest, "F") == 0) return forced_position_switch(left, items);
    if (std::strcmp(rest, "z") == 0) return clock_offset_switch(a);
    if (std::strcmp(rest, "l") == 0) return sector_switch(a);
    if (std::strcmp(rest, "R0") == 0) return restrict_changes_switch(a);
    // The four values go to elements 1 to 4, because group_switch counts from the address it is
    // given.
    if (std::strcmp(rest, "RZ") == 0)
        return group_switch(a, "YR", FLAG_VALUE, &settings.horizon_event_restrict[1], nullptr, 4);
    // This code and "kC" below aren't in the run table, as they take a fixed four values with no
    // indexes in front.
    if (std::strcmp(rest, "j0") == 0)
        return group_switch(a, "Yj", REAL_VALUE, nullptr, dignity_influence.data(), 4);
    if (std::strcmp(rest, "kC") == 0)
        return group_switch(a, "Yk", COLOUR_VALUE, element_colours.data(), nullptr, 4);
    if (std::strcmp(rest, "q") == 0) return object_colour_switch(a);
    if (std::strcmp(rest, "J") == 0) return rulership_switch(a, false);
    if (std::strcmp(rest, "J0") == 0) return rulership_switch(a, true);
    if (std::strcmp(rest, "r") == 0) return sign_ruler_switch(a);
    if (rest[0] == 'I') {
        static const char* const FORMS[] = {"", "a", "v", "C", "A", "A0"};
        for (const char* form : FORMS)
            if (std::strcmp(rest + 1, form) == 0) return text_switch(a, form);
        return unknown(a);
    }
    if (std::strcmp(rest, "E") == 0) return elements_switch(a);
    // Only the X is checked here; whatever follows it, even nothing, is left to the graphics
    // switches.
    if (rest[0] == 'X') return graphics_option_switch(a, rest + 1);
    return unknown(a);
}
