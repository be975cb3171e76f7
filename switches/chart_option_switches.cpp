// The switches that decide what a chart includes and how it is computed.
#include <cctype>
#include <cstring>
#include <vector>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/sidereal_modes.h"
#include "core/records.h"
#include "core/vocabulary.h"
#include "switches/chart_values.h"
#include "switches/general_switches.h"
#include "switches/value_readers.h"

namespace {

// The numbers listed after a switch: items are taken while they read as
// nonzero numbers of the kind.
std::vector<int> listed_values(const SwitchContext& c, int kind) {
    std::vector<int> values;
    // Stops at the first item that is not a nonzero number and leaves it for process_switches to
    // read as the next switch. A list that starts with 0 comes back empty, just like no list.
    for (int k = 1; k <= c.left; k++) {
        int v = read_int(c.arg(k), kind);
        if (v == 0) break;
        values.push_back(v);
    }
    return values;
}

// Both ends are included. The prefix acts on each flag by itself, so toggling a mixed group
// inverts it instead of making it uniform.
void flag_range(const SwitchContext& c, std::array<int, OBJECT_COUNT>& flags, int first, int last) {
    for (int i = first; i <= last; i++) apply_flag(c, flags[i]);
}

// _RA: listed aspects get an orb that can never match.
int restrict_aspects(SwitchContext& c) {
    std::vector<int> aspects = listed_values(c, VALUE_ASPECT);
    // Every number is checked before an orb changes, so one bad number leaves all orbs as they
    // were. The upper bound is the count set by _A, not ASPECT_LAST.
    for (int a : aspects)
        if (!(a >= 1 && a <= settings.aspect_count)) return out_of_range("RA", a);
    for (int a : aspects) aspect_orb[a] = -180.0;
    return static_cast<int>(aspects.size());
}

// _R, _R0, _R1, _RC, _Ru, _RU and their _RT forms.
int restrict_switch(SwitchContext& c) {
    const char* p = c.rest();
    if (std::strcmp(p, "A") == 0) return restrict_aspects(c);
    std::array<int, OBJECT_COUNT>* flags = & restrict;
    if (*p == 'T') {
        flags = &restrict_transit;
        p++;
    }
    char group = *p;
    // Group 0 is a plain _R and must pass first: nothing may be read after it, and strchr would
    // find the terminator as if it were a listed letter. Text after the group letter, as in _R01,
    // is refused.
    if (group && (p[1] || !std::strchr("01CuU", group))) return unknown_switch(c);

    std::vector<int> objects = listed_values(c, VALUE_OBJECT);
    // The whole list is checked before the group below changes any flag.
    for (int o : objects)
        if (!(o >= 0 && o <= OBJECT_LAST)) return out_of_range("R", o);

    switch (group) {
        case 0:
            if (objects.empty()) {
                flag_range(c, *flags, OBJ_CHIRON, OBJ_VESTA);
                flag_range(c, *flags, OBJ_LILITH, OBJ_EAST_POINT);
            }
            break;
        case '0':
            // Groups 0 and 1 store a fixed value whatever the prefix. Both start at object 1, so
            // object 0 keeps its flag.
            for (int i = 1; i <= OBJECT_LAST; i++) (*flags)[i] = 1;
            break;
        case '1':
            for (int i = 1; i <= OBJECT_LAST; i++) (*flags)[i] = 0;
            // These settings are not split between the two tables, so _RT1 turns them on as well.
            settings.stars_mode = 1;
            settings.include_uranians = 1;
            settings.include_cusps = 1;
            break;
        case 'C':
            flag_range(c, *flags, OBJ_ASCENDANT, OBJ_CUSP_LAST);
            break;
        case 'u':
            flag_range(c, *flags, OBJ_URANIAN_FIRST, OBJ_URANIAN_LAST);
            break;
        case 'U':
            flag_range(c, *flags, OBJ_STAR_FIRST, OBJ_STAR_LAST);
            break;
    }
    // Runs after the group so that the list makes exceptions to it: _R0 1 2 restricts everything
    // from object 1 up, then clears the flags of 1 and 2.
    for (int o : objects) apply_flag(c, (*flags)[o]);
    return static_cast<int>(objects.size());
}

// _U, _Uz, _Ul, _Un, _Ub, _Ur, _Up: fixed stars and their order.
int stars_switch(SwitchContext& c) {
    const char* p = c.rest();
    if (*p == 0) {
        apply_flag(c, settings.stars_mode);
        return 0;
    }
    if (p[1] || !std::strchr("zlnbrp", *p)) return unknown_switch(c);
    // The field is both flag and order: 0 is off, 1 is on, a letter selects an order. The letter
    // is stored whatever the prefix, so _Uz does not switch the stars off.
    settings.stars_mode = *p;
    return 0;
}

// _A and its forms: aspect count, orbs, angles and names.
int aspect_switch(SwitchContext& c) {
    char form = c.mod1;
    if (c.mod2) return unknown_switch(c);
    if (form == 0) {
        if (need_items(c, 1, "A")) return SWITCH_FAILED;
        int n = read_int(c.arg(1), VALUE_ASPECT);
        if (!(n >= 0 && n <= ASPECT_LAST)) return out_of_range("A", n);
        settings.aspect_count = n;
        return 1;
    }
    if (!std::strchr("oamdnA", form)) return unknown_switch(c);
    if (need_items(c, 2, "A")) return SWITCH_FAILED;
    // The m and d forms index objects, the others aspects. The kind and the upper bound must both
    // follow this choice, or a number valid for one table could be wrong for the other.
    bool by_object = form == 'm' || form == 'd';
    int index = read_int(c.arg(1), by_object ? VALUE_OBJECT : VALUE_ASPECT);
    int last = by_object ? OBJ_URANIAN_LAST : ASPECT_LAST;
    if (!(index >= 1 && index <= last)) return out_of_range("A", index);
    if (form == 'n' || form == 'A') {
        (form == 'n' ? aspect_name : aspect_abbrev)[index] = c.arg(2);
        return 2;
    }
    double value = read_real(c.arg(2), VALUE_PLAIN);
    // One range serves orbs and angles. Negative values pass, and a negative orb matches nothing,
    // as with _RA.
    if (!in_range(value, -360.0, 360.0)) return out_of_range("A", value);
    switch (form) {
        case 'o':
            aspect_orb[index] = value;
            break;
        case 'a':
            aspect_angle[index] = value;
            break;
        case 'm':
            object_max_orb[index] = value;
            break;
        case 'd':
            object_orb_add[index] = value;
            break;
    }
    return 2;
}

// _b, _b0, _ba: the ephemeris library, seconds, the alternate source.
int ephemeris_switch(SwitchContext& c) {
    // The letters are checked first because the loop below takes whatever is not '0' for 'a'. The
    // main flag changes in every form: =b0a sets all three flags.
    if (!modifiers_in(c, "0a")) return unknown_switch(c);
    apply_flag(c, settings.use_ephemeris);
    for (const char* p = c.rest(); *p; p++)
        apply_flag(c, *p == '0' ? settings.show_seconds : settings.ephemeris_alternate);
    run_state.seconds = settings.show_seconds;
    return 0;
}

int house_switch(SwitchContext& c) {
    if (c.mod1) return unknown_switch(c);
    if (need_items(c, 1, "c")) return SWITCH_FAILED;
    int system = read_int(c.arg(1), VALUE_HOUSE_SYSTEM);
    if (!(system >= 0 && system < HOUSE_SYSTEM_COUNT)) return out_of_range("c", system);
    settings.house_system = system;
    return 1;
}

// _s [offset|name|mN]: sidereal zodiac (a named one of the library); _sr equator positions; _sz, _sh, _sd format.
int sidereal_switch(SwitchContext& c) {
    const char* p = c.rest();
    if (*p && p[1]) return unknown_switch(c);
    switch (*p) {
        case 'r':
            apply_flag(c, settings.equator_positions);
            return 0;
        case 'z':
            settings.position_format = 0;
            return 0;
        case 'h':
            settings.position_format = 1;
            return 0;
        case 'd':
            settings.position_format = 2;
            return 0;
        case 0:
            break;
        default:
            return unknown_switch(c);
    }
    int taken = 0;
    if (c.left > 0 && reads_as_number(c.arg(1), VALUE_PLAIN)) {
        // split_line keeps blanks inside a quoted item, so they are skipped to let the digit test
        // see the first real character.
        const char* text = c.arg(1);
        while (*text == ' ' || *text == '\t') text++;
        double offset = read_real(c.arg(1), VALUE_PLAIN);
        // A zero is taken only when its text starts with a digit: 0 sets the offset to 0.0, while
        // a zero written with a sign stays on the line for the next switch.
        if (offset != 0.0 || std::isdigit(static_cast<unsigned char>(*text))) {
            if (!in_range(offset, -360.0, 360.0)) return out_of_range("s", offset);
            settings.zodiac_offset = offset;
            // Offset and named zodiac exclude each other: a number sets the mode to -1, a name
            // sets the offset to 0.0.
            settings.sidereal_mode = -1;
            taken = 1;
        }
    } else if (c.left > 0) {
        // A named zodiac of the ephemeris library, or its number as "m1".
        const int mode = find_sidereal_mode(c.arg(1), false);
        // An item that names no zodiac is not an error here: taken stays 0 and the item is read as
        // the next switch.
        if (mode >= 0) {
            settings.sidereal_mode = mode;
            settings.zodiac_offset = 0.0;
            taken = 1;
        }
    }
    apply_flag(c, settings.sidereal);
    return taken;
}

// _h [object]: the body at the centre of the chart.
int centre_switch(SwitchContext& c) {
    if (c.mod1) return unknown_switch(c);
    int object = 0;
    // A given object is stored whatever the prefix; set, clear and toggle count only when none is
    // given.
    if (optional_int(c, VALUE_OBJECT, &object)) {
        bool allowed = object >= 0 && object <= OBJ_URANIAN_LAST && object != OBJ_MOON &&
                       !(object >= OBJ_NODE && object <= OBJ_CUSP_LAST);
        if (!allowed) return out_of_range("h", object);
        settings.center_object = object;
        return 1;
    }
    // With the ':' prefix none of the three is set and the centre stays. A toggle turns any
    // nonzero centre into 0, and a second one gives 1, not the object chosen before.
    if (c.set)
        settings.center_object = 1;
    else if (c.clear)
        settings.center_object = 0;
    else if (c.toggle)
        settings.center_object = settings.center_object ? 0 : 1;
    return 0;
}

// _p, _p0, _pn, _p0n: a progressed chart; _pd: days per progressed day.
int progress_switch(SwitchContext& c) {
    const char* p = c.rest();
    if (std::strcmp(p, "d") == 0) {
        if (need_items(c, 1, "pd")) return SWITCH_FAILED;
        double days = read_real(c.arg(1), VALUE_PLAIN);
        if (!reads_as_number(c.arg(1), VALUE_PLAIN) || days == 0.0) return out_of_range_as_typed(c, "pd", 1);
        settings.progression_days = days;
        return 1;
    }
    bool zero = false, now = false;
    // The order is fixed: _p0n passes both tests, while _pn0 leaves a 0 over and is refused.
    if (*p == '0') zero = true, p++;
    if (*p == 'n') now = true, p++;
    if (*p) return unknown_switch(c);
    // Turning progression off needs no date, so this comes before the items are counted and takes
    // none.
    if (c.clear) {
        settings.progressed = 0;
        return 0;
    }
    ChartInfo target;
    int needed = 0;
    if (now) {
        target = now_chart();
    } else {
        needed = 3;
        if (need_items(c, needed, "p")) return SWITCH_FAILED;
        target.month = read_int(c.arg(1), VALUE_MONTH);
        target.day = read_int(c.arg(2), VALUE_DAY);
        target.year = read_int(c.arg(3), VALUE_YEAR);
        // Month and year are checked before the day, because valid_day needs both to find the
        // month's length: day 29 of February passes only in a leap year.
        if (!valid_month(target.month)) return out_of_range("p", target.month);
        if (!valid_year(target.year)) return out_of_range("p", target.year);
        if (!valid_day(target.month, target.day, target.year)) return out_of_range("p", target.day);
        target.time = 0.0;
        set_default_place(target);
    }
    // No setting changes until the date has passed every check. solar_arc is written each time, so
    // =p after =p0 puts it back to 0.
    settings.progressed = 1;
    settings.solar_arc = zero ? 1 : 0;
    run_state.progression_day = moment_day_number(target.month, target.day, target.year,
                                                  target.time, target.daylight, target.zone);
    // The runner copies the current chart into chart_main after the line,
    // and each run takes the progressed-to date from chart_transit into
    // chart_main; so the date goes into both.
    chart_main = target;
    chart_transit = target;
    return needed;
}

int harmonic_switch(SwitchContext& c) {
    if (c.mod1) return unknown_switch(c);
    if (need_items(c, 1, "x")) return SWITCH_FAILED;
    int h = read_int(c.arg(1), VALUE_PLAIN);
    if (!(h >= 1 && h <= 30000)) return out_of_range("x", h);
    settings.harmonic = h;
    return 1;
}

// _1 [object], _2 [object]: an object on the Ascendant or the Midheaven.
int angle_switch(SwitchContext& c) {
    if (c.mod1) return unknown_switch(c);
    if (c.clear) {
        settings.object_on_angle = 0;
        return 0;
    }
    const char name[2] = {c.letter, 0};
    int object = 1;
    bool given = optional_int(c, VALUE_OBJECT, &object);
    if (!(object >= 0 && object <= OBJECT_LAST)) return out_of_range(name, object);
    // The sign carries the angle and the size the object: object 5 is stored as 5 by _1 and as -5
    // by _2. Object 1 is used when none is given.
    settings.object_on_angle = c.letter == '1' ? object : -object;
    return given ? 1 : 0;
}

// _F object sign degrees: forces an object's longitude.
int force_switch(SwitchContext& c) {
    if (c.mod1) return unknown_switch(c);
    if (need_items(c, 3, "F")) return SWITCH_FAILED;
    int object = read_int(c.arg(1), VALUE_OBJECT);
    int sign = read_int(c.arg(2), VALUE_SIGN);
    double degrees = read_real(c.arg(3), VALUE_PLAIN);
    if (!(object >= 0 && object <= OBJECT_LAST)) return out_of_range("F", object);
    if (!(sign >= 1 && sign <= SIGN_LAST)) return out_of_range("F", sign);
    // Signs count from 1 and span 30 degrees each; the degrees are packed as degrees.minutes. Sign
    // 3 with 15.30 gives 60 + 15.5 = 75.5, while sign 12 with 30 gives 360 and is refused.
    double longitude = (sign - 1) * 30.0 + packed_to_decimal(degrees);
    if (!(longitude >= 0.0 && longitude < 360.0)) return out_of_range("F", longitude);
    // The added turn keeps stored values at 360 or more, so a forced longitude of 0 is still
    // nonzero; 75.5 is stored as 435.5.
    forced_position[object] = longitude + 360.0;
    return 3;
}

// _+ [count], _- [count] and their m and y forms: date shifts.
int day_shift_switch(SwitchContext& c) {
    // A unit is a fixed number of days, not a calendar step: _+m 2 shifts by 60 days and _+y 2 by
    // 730.
    int unit;
    switch (c.mod1) {
        case 0:
            unit = 1;
            break;
        case 'm':
            unit = 30;
            break;
        case 'y':
            unit = 365;
            break;
        default:
            return unknown_switch(c);
    }
    if (c.mod2) return unknown_switch(c);
    const char name[3] = {c.letter, c.mod1, 0};
    int count = 1;
    bool given = optional_int(c, VALUE_PLAIN, &count);
    // Widened before multiplying, since a large count times 365 would overflow an int. Shifts add
    // up: from 0, _+ 5 and then _- 2 leave 3.
    long long days = static_cast<long long>(count) * unit;
    long long offset = settings.day_offset + (c.letter == '+' ? days : -days);
    // No shift may carry a chart beyond the calendar years 20000 either way.
    const long long limit = 2LL * YEAR_LIMIT * 366;
    if (offset > limit || offset < -limit) return out_of_range(name, count);
    // The limit is 2 * 20000 * 366 = 14640000, which fits an int, so the cast loses nothing.
    settings.day_offset = static_cast<int>(offset);
    return given ? 1 : 0;
}

int plain_flag(SwitchContext& c, int& flag) {
    if (c.mod1) return unknown_switch(c);
    apply_flag(c, flag);
    return 0;
}

}  // namespace

// dispatch in command_line.cpp chooses the letters that arrive here, so a new option needs its
// letter in both places. The handler's result goes back unchanged as the number of items to step
// over.
int chart_option_switch(SwitchContext& c) {
    switch (c.letter) {
        case 'R':
            return restrict_switch(c);
        case 'C':
            return plain_flag(c, settings.include_cusps);
        case 'u':
            return plain_flag(c, settings.include_uranians);
        case 'U':
            return stars_switch(c);
        case 'A':
            return aspect_switch(c);
        case 'b':
            return ephemeris_switch(c);
        case 'c':
            return house_switch(c);
        case 's':
            return sidereal_switch(c);
        case 'h':
            return centre_switch(c);
        case 'p':
            return progress_switch(c);
        case 'x':
            return harmonic_switch(c);
        case '1':
        case '2':
            return angle_switch(c);
        case '3':
            return plain_flag(c, settings.decan);
        case 'f':
            return plain_flag(c, settings.flip_houses);
        case 'G':
            return plain_flag(c, settings.geodetic);
        case 'J':
            return plain_flag(c, settings.vedic_wheel);
        case '9':
            return plain_flag(c, settings.navamsa);
        case 'F':
            return force_switch(c);
        case '+':
        case '-':
            return day_shift_switch(c);
        default:
            return unknown_switch(c);
    }
}
