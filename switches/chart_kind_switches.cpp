// The switches that choose which charts are shown.
#include <cstring>

#include "core/records.h"
#include "switches/chart_values.h"
#include "switches/general_switches.h"
#include "switches/value_readers.h"

namespace {

struct ModifierFlag {
    char modifier;
    int UserSettings::*flag;
};

// A chart flag with variant flags chosen by the letters after the switch
// letter ("_a0a" sets the aspect list, its summary and applying orbs).
struct ChartFlag {
    char letter;
    int UserSettings::*flag;
    ModifierFlag variants[4];
};

constexpr ChartFlag CHART_FLAGS[] = {
    {'v', &UserSettings::show_positions, {{'0', &UserSettings::velocity_relative}}},
    {'w', &UserSettings::show_wheel, {{'0', &UserSettings::wheel_reverse}}},
    {'g',
     &UserSettings::show_grid,
     {{'0', &UserSettings::grid_configurations},
      {'a', &UserSettings::aspects_applying},
      {'p', &UserSettings::aspects_parallel}}},
    {'a',
     &UserSettings::show_aspect_list,
     {{'0', &UserSettings::aspect_summary},
      {'a', &UserSettings::aspects_applying},
      {'p', &UserSettings::aspects_parallel}}},
    {'m',
     &UserSettings::show_midpoints,
     {{'0', &UserSettings::midpoint_summary}, {'a', &UserSettings::midpoint_aspects}}},
    {'Z',
     &UserSettings::show_horizon,
     {{'0', &UserSettings::horizon_polar},
      {'d', &UserSettings::horizon_rise_set},
      {'a', &UserSettings::horizon_almanac},
      {'e', &UserSettings::horizon_extra}}},
    {'S', &UserSettings::show_space, {}},
    {'l', &UserSettings::show_sectors, {{'0', &UserSettings::sectors_placidus}}},
    {'j', &UserSettings::show_influences, {{'0', &UserSettings::influences_signs}}},
    {'L', &UserSettings::show_astro_graph, {{'0', &UserSettings::astro_graph_crossings}}},
    {'K', &UserSettings::show_calendar, {{'y', &UserSettings::calendar_year}}},
    {'D', &UserSettings::show_day_influence, {}},
};

const ChartFlag* find_chart_flag(char letter) {
    for (const ChartFlag& f : CHART_FLAGS)
        if (f.letter == letter) return &f;
    return nullptr;
}

// Applies a chart flag and its variants; false when a letter after the
// switch letter is not one of its variants.
bool apply_chart_flag(const SwitchContext& c, const ChartFlag& f) {
    for (const char* p = c.rest(); *p; p++) {
        bool known = false;
        for (const ModifierFlag& m : f.variants) known = known || (m.flag && m.modifier == *p);
        if (!known) return false;
    }
    apply_flag(c, settings.*f.flag);
    for (const char* p = c.rest(); *p; p++)
        for (const ModifierFlag& m : f.variants)
            if (m.flag && m.modifier == *p) apply_flag(c, settings.*m.flag);
    return true;
}

// _w [rows], _L [step]: a chart flag with an optional number.
int flag_with_count(SwitchContext& c, const ChartFlag& f) {
    if (!modifiers_in(c, "0")) return unknown_switch(c);
    int value = 0;
    bool given = optional_int(c, VALUE_PLAIN, &value);
    if (given) {
        if (c.letter == 'w' && !(value >= 1 && value <= 11)) return out_of_range("w", value);
        if (c.letter == 'L' && !(value >= 1 && 160 % value == 0)) return out_of_range("L", value);
    }
    apply_chart_flag(c, f);
    if (given) (c.letter == 'w' ? settings.wheel_rows : settings.astro_graph_step) = value;
    return given ? 1 : 0;
}

struct SearchForm {
    bool progress = false, zero = false, returns = false;
    char span = 0;  // 'y', 'Y' or 0
    bool now = false;
    // The period given: month (0 with a span), year and count of years.
    int month = 0, year = 0, years = 1;
};

bool parse_search_form(const char* p, bool allow_returns, SearchForm* f) {
    if (*p == 'p') {
        f->progress = true;
        p++;
        if (*p == '0') {
            f->zero = true;
            p++;
        }
    } else if (allow_returns && *p == 'r') {
        f->returns = true;
        p++;
    }
    if (*p == 'y' || *p == 'Y') f->span = *p++;
    if (*p == 'n') {
        f->now = true;
        p++;
    }
    // The present moment gives no span of several years.
    return *p == 0 && !(f->now && f->span == 'Y');
}

// Reads month and year, a year, or a year and a count of years, as the
// span letter asks; false after showing the error.
bool read_month_year(const SwitchContext& c, const char* name, SearchForm* f) {
    int k = 1;
    if (f->span == 0) {
        f->month = read_int(c.arg(k++), VALUE_MONTH);
        if (!valid_month(f->month)) return out_of_range(name, f->month), false;
    }
    f->year = read_int(c.arg(k++), VALUE_YEAR);
    if (!valid_year(f->year)) return out_of_range(name, f->year), false;
    if (f->span == 'Y') {
        f->years = read_int(c.arg(k), VALUE_DAY);
        if (!(f->years >= 1 && f->years <= COUNT_LIMIT)) return out_of_range(name, f->years), false;
    }
    return true;
}

int search_arguments(const SearchForm& f) {
    if (f.now) return 0;
    if (f.span == 'y') return 1;
    return 2;
}

// Reads the letters after the switch letter of a _dp or _t switch and the
// arguments they ask for.  Returns the count of items taken, or
// SWITCH_FAILED after showing the error.
int read_search_switch(const SwitchContext& c, bool allow_returns, const char* name, SearchForm* f) {
    if (!parse_search_form(c.rest(), allow_returns, f)) return unknown_switch(c);
    int needed = search_arguments(*f);
    if (need_items(c, needed, name)) return SWITCH_FAILED;
    if (!f->now && !read_month_year(c, name, f)) return SWITCH_FAILED;
    return needed;
}

// The searched period into chart_transit: the present moment, or the month
// and year given, at the default place and zone.
void set_search_period(const SearchForm& f) {
    if (f.now) {
        chart_transit = now_chart();
        return;
    }
    set_default_place(chart_transit);
    chart_transit.month = f.month;
    chart_transit.year = f.year;
}

// The count of years of a Y form (1..COUNT_LIMIT), the item after the
// switch.  False after the error: too few items reported as items_name,
// a count out of range as range_name.
bool read_year_count(const SwitchContext& c, const char* items_name, const char* range_name, int* years) {
    if (need_items(c, 1, items_name)) return false;
    *years = read_int(c.arg(1), VALUE_PLAIN);
    if (!(*years >= 1 && *years <= COUNT_LIMIT)) return out_of_range(range_name, *years), false;
    return true;
}

// _dp family: progressed aspect search over a month or years.  The letters
// after the d are read as a search form, from the p on.
int progressed_day_search(SwitchContext& c) {
    SearchForm f;
    int needed = read_search_switch(c, false, "dp", &f);
    if (needed < 0) return SWITCH_FAILED;

    apply_flag(c, settings.show_day_search);
    settings.search_long_span = 1;
    run_state.progress_search = 1;
    settings.solar_arc = f.zero ? 1 : 0;
    set_search_period(f);
    if (f.span) {
        chart_transit.month = 0;
        settings.span_count = f.years;
    }
    return needed;
}

int day_search(SwitchContext& c) {
    const char* rest = c.rest();
    if (rest[0] == 'p') return progressed_day_search(c);
    if ((rest[0] == 'm' || rest[0] == 'y') && rest[1] == 0) {
        apply_flag(c, settings.search_long_span);
        apply_flag(c, settings.show_day_search);
        chart_transit.month = rest[0] == 'm' ? 1 : 0;
        if (rest[0] == 'y') settings.span_count = 1;
        return 0;
    }
    if (rest[0] == 'Y' && rest[1] == 0) {
        int years;
        if (!read_year_count(c, "dY", "dY", &years)) return SWITCH_FAILED;
        apply_flag(c, settings.search_long_span);
        apply_flag(c, settings.show_day_search);
        chart_transit.month = 0;
        settings.span_count = years;
        return 1;
    }
    if (rest[0] != 0) return unknown_switch(c);
    int step = 0;
    bool given = optional_int(c, VALUE_PLAIN, &step);
    if (given && !(step >= 1 && step <= 2880)) return out_of_range("d", step);
    apply_flag(c, settings.show_day_search);
    if (given) settings.day_divisions = step;
    return given ? 1 : 0;
}

int ephemeris(SwitchContext& c) {
    const char* rest = c.rest();
    if (rest[0] == 0) {
        apply_flag(c, settings.show_ephemeris);
        return 0;
    }
    if (rest[0] == 'y' && rest[1] == 0) {
        apply_flag(c, settings.show_ephemeris);
        settings.span_count = settings.show_ephemeris ? 1 : 0;
        return 0;
    }
    if (rest[0] == 'e' && rest[1] == 0) {
        int years = 1;
        const bool given = optional_int(c, VALUE_PLAIN, &years);
        if (given && !(years >= 1 && years <= 1000)) return out_of_range("Ee", years);
        apply_flag(c, settings.show_eclipses);
        settings.eclipse_years = years;
        return given ? 1 : 0;
    }
    if (rest[0] == 'Y' && rest[1] == 0) {
        int years;
        if (!read_year_count(c, "E", "EY", &years)) return SWITCH_FAILED;
        apply_flag(c, settings.show_ephemeris);
        settings.span_count = years;
        return 1;
    }
    return unknown_switch(c);
}

// _e: every chart kind but the transit ones.
int everything(SwitchContext& c) {
    if (c.rest()[0]) return unknown_switch(c);
    int UserSettings::*flags[] = {
        &UserSettings::show_positions,
        &UserSettings::show_wheel,
        &UserSettings::show_grid,
        &UserSettings::show_aspect_list,
        &UserSettings::show_midpoints,
        &UserSettings::show_horizon,
        &UserSettings::show_space,
        &UserSettings::show_sectors,
        &UserSettings::show_influences,
        &UserSettings::show_astro_graph,
        &UserSettings::show_calendar,
        &UserSettings::show_day_search,
        &UserSettings::show_day_influence,
        &UserSettings::show_ephemeris,
        &UserSettings::grid_configurations,
        &UserSettings::influences_signs,
        &UserSettings::astro_graph_crossings,
    };
    for (auto flag : flags) apply_flag(c, settings.*flag);
    return 0;
}

// _t family: transits (or progressions, returns) over a month or years.
int transit_search(SwitchContext& c) {
    SearchForm f;
    int needed = read_search_switch(c, true, "t", &f);
    if (needed < 0) return SWITCH_FAILED;

    apply_flag(c, settings.show_transit_search);
    if (f.progress) {
        run_state.progress_search = 1;
        settings.solar_arc = f.zero ? 1 : 0;
    }
    if (f.returns) run_state.return_search = 1;
    set_search_period(f);
    if (f.span == 'y') chart_transit.month = 0;
    if (f.span == 'Y') {
        chart_transit.month = -1;
        chart_transit.day = f.years;
    }
    return needed;
}

// _T family: transits of one day ordered by influence.
int transit_influence_search(SwitchContext& c) {
    const char* p = c.rest();
    bool progress = false, returns = false, now = false;
    if (*p == 'p')
        progress = true, p++;
    else if (*p == 'r')
        returns = true, p++;
    if (*p == 'n') now = true, p++;
    if (*p) return unknown_switch(c);
    int needed = now ? 0 : 3;
    if (need_items(c, needed, "T")) return SWITCH_FAILED;
    int month = 0, day = 0, year = 0;
    if (!now) {
        month = read_int(c.arg(1), VALUE_MONTH);
        day = read_int(c.arg(2), VALUE_DAY);
        year = read_int(c.arg(3), VALUE_YEAR);
        if (!valid_month(month)) return out_of_range("T", month);
        if (!valid_year(year)) return out_of_range("T", year);
        if (!valid_day(month, day, year)) return out_of_range("T", day);
    }
    apply_flag(c, settings.show_transit_influence);
    if (progress) run_state.progress_search = 1;
    if (returns) run_state.return_search = 1;
    if (now) {
        chart_transit = now_chart();
    } else {
        set_default_place(chart_transit);
        chart_transit.month = month;
        chart_transit.day = day;
        chart_transit.year = year;
    }
    return needed;
}

// _P family: Arabic parts.
int arabic_parts(SwitchContext& c) {
    const char* p = c.rest();
    char order = 0;
    if (*p == 'z' || *p == 'n' || *p == 'f') order = *p++;
    bool reversed = false;
    if (*p == '0') reversed = true, p++;
    if (*p) return unknown_switch(c);
    int count = 0;
    bool given = optional_int(c, VALUE_PLAIN, &count);
    if (given && !(count >= 1 && count <= 177)) return out_of_range("P", count);
    if (given) settings.parts_count = count;
    if (order)
        settings.parts_mode = order;
    else
        apply_flag(c, settings.parts_mode);
    if (reversed) apply_flag(c, settings.parts_reversed);
    return given ? 1 : 0;
}

// _I family: interpretations.
int interpretation(SwitchContext& c) {
    static const char KINDS[] = "abphod";  // interpret_kind 1..6
    const char* p = c.rest();
    int kind = 0;
    if (*p) {
        const char* found = std::strchr(KINDS, *p);
        if (!found || p[1]) return unknown_switch(c);
        kind = static_cast<int>(found - KINDS) + 1;
    }
    int columns = 0;
    bool given = optional_int(c, VALUE_PLAIN, &columns);
    if (given && !(columns >= 20 && columns <= 200)) return out_of_range("I", columns);
    if (given) settings.text_columns = columns;
    settings.interpret_kind = kind;
    if (kind)
        settings.interpret = 1;
    else
        apply_flag(c, settings.interpret);
    return given ? 1 : 0;
}

}  // namespace

bool optional_int(const SwitchContext& c, int kind, int* value) {
    if (c.left < 1) return false;
    int v = read_int(c.arg(1), kind);
    if (v == 0) return false;
    *value = v;
    return true;
}

bool modifiers_in(const SwitchContext& c, const char* allowed) {
    for (const char* p = c.rest(); *p; p++)
        if (!std::strchr(allowed, *p)) return false;
    return true;
}

int chart_kind_switch(SwitchContext& c) {
    switch (c.letter) {
        case 'd':
            return day_search(c);
        case 'E':
            return ephemeris(c);
        case 'e':
            return everything(c);
        case 't':
            return transit_search(c);
        case 'T':
            return transit_influence_search(c);
        case 'P':
            return arabic_parts(c);
        case 'I':
            return interpretation(c);
        default:
            break;
    }
    const ChartFlag* f = find_chart_flag(c.letter);
    if (!f) return unknown_switch(c);
    if (c.letter == 'w' || c.letter == 'L') return flag_with_count(c, *f);
    return apply_chart_flag(c, *f) ? 0 : unknown_switch(c);
}
