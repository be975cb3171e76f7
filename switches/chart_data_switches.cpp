// The switches that give chart data, read chart files and name output files.
#include <cmath>
#include <cstring>

#include "astro/calendar.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"
#include "charts/json_chart.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/utf8.h"
#include "search/relationship.h"
#include "switches/chart_files.h"
#include "switches/chart_values.h"
#include "switches/command_line.h"
#include "switches/general_switches.h"
#include "switches/place_switches.h"
#include "switches/settings_file.h"
#include "switches/value_readers.h"

namespace {

// Loads a chart file (or one of the names "nul", "set" and "now") into slot
// 1 (chart_current) or 2..4.  With `trusted`, a command file keeps the full
// power of the command line.
int load_chart(const char* name, int slot, int trusted = 0) {
    if (!read_chart_file_as(name, slot, trusted)) return 0;
    run_state.have_chart = 1;
    return 1;
}

// Reads a chart file into chart slot 2 as the second chart of a
// relationship.  A positions file keeps its positions for that chart, and
// leaves the current chart's positions as they were.
int load_second_chart(const char* name) {
    const ChartPositions positions = chart_positions;
    const CastState cast = cast_state;
    if (!load_chart(name, 2)) return 0;
    if (chart_is_empty(chart_slot2)) keep_stored_positions(2);
    chart_positions = positions;
    cast_state = cast;
    return 1;
}

// Reads a chart file into the current chart as the first chart of a
// relationship; a positions file keeps its positions for that chart.
int load_first_chart(const char* name, int trusted = 0) {
    if (!load_chart(name, 1, trusted)) return 0;
    if (chart_is_empty(chart_current)) keep_stored_positions(1);
    return 1;
}

// _n, _nd, _nm, _ny: the present moment at the default place.
int now_switch(SwitchContext& c) {
    const char* rest = c.rest();
    if (rest[0] && (rest[1] || !std::strchr("dmy", rest[0]))) return unknown_switch(c);
    ChartInfo now = now_chart();
    if (rest[0]) now.time = 0.0;
    if (rest[0] == 'm' || rest[0] == 'y') now.day = 1;
    if (rest[0] == 'y') now.month = 1;
    chart_current = now;
    run_state.have_chart = 1;
    return 0;
}

// True when argument `index` reads whole as a value of the kind; otherwise
// an error naming the value as written, the switch and the field.
bool whole_value(const SwitchContext& c, int index, int kind, const char* name, const char* noun) {
    if (reads_whole(c.arg(index), kind)) return true;
    show_error(string_printf("Value %s passed to switch %c%s is not a %s.", c.arg(index), '/', name, noun).c_str());
    return false;
}

// Whether an hour offset (a zone or daylight value) follows the switch.
bool offset_given(const SwitchContext& c) {
    return c.left > 0 && reads_as_number(c.arg(1), VALUE_ZONE);
}

// The hour offset after the switch, checked and set as the default and on
// the current chart.
int set_offset(const SwitchContext& c, const char* name, double& default_value,
               double& chart_value) {
    if (!whole_value(c, 1, VALUE_ZONE, name, "time offset")) return SWITCH_FAILED;
    double v = read_real(c.arg(1), VALUE_ZONE);
    if (!valid_offset(v)) return out_of_range_as_typed(c, name, 1);
    default_value = chart_value = v;
    return 1;
}

// _z [zone]: the default zone, or one hour east.
int zone(SwitchContext& c) {
    if (offset_given(c)) return set_offset(c, "z", settings.default_zone, chart_current.zone);
    chart_current.zone -= 1.0;
    return 0;
}

// _z0 [offset]: the default daylight offset, or daylight on or off.
int daylight(SwitchContext& c) {
    if (offset_given(c))
        return set_offset(c, "z0", settings.default_daylight, chart_current.daylight);
    double d = flag_op(c, settings.default_daylight != 0.0) ? 1.0 : 0.0;
    settings.default_daylight = chart_current.daylight = d;
    return 0;
}

// One whole-number date field of the current chart, read and checked.
int date_field(const SwitchContext& c, const char* name, int kind, int& field, bool (*valid)(int)) {
    if (need_items(c, 1, name)) return SWITCH_FAILED;
    if (!whole_value(c, 1, kind, name, kind == VALUE_DAY ? "day" : kind == VALUE_MONTH ? "month" : "year"))
        return SWITCH_FAILED;
    int value = read_int(c.arg(1), kind);
    if (!valid(value)) return out_of_range_as_typed(c, name, 1);
    field = value;
    return 1;
}

// _zl, _zt, _zd, _zm, _zy, _zi: one field of the current chart; _zL and
// _zZ give the place and zone by name.
int chart_field(SwitchContext& c) {
    char field = c.mod1;
    if (c.mod2) return unknown_switch(c);
    switch (field) {
        case 'l': {
            if (need_items(c, 2, "zl")) return SWITCH_FAILED;
            if (!whole_value(c, 1, VALUE_LONGITUDE, "zl", "longitude") ||
                !whole_value(c, 2, VALUE_LATITUDE, "zl", "latitude"))
                return SWITCH_FAILED;
            double lon = read_real(c.arg(1), VALUE_LONGITUDE);
            double lat = read_real(c.arg(2), VALUE_LATITUDE);
            if (!valid_longitude(lon)) return out_of_range_as_typed(c, "zl", 1);
            if (!valid_latitude(lat)) return out_of_range_as_typed(c, "zl", 2);
            settings.default_longitude = chart_current.longitude = lon;
            settings.default_latitude = chart_current.latitude = lat;
            return 2;
        }
        case 't': {
            if (need_items(c, 1, "zt")) return SWITCH_FAILED;
            if (!whole_value(c, 1, VALUE_TIME, "zt", "time")) return SWITCH_FAILED;
            double t = read_real(c.arg(1), VALUE_TIME);
            if (!valid_time(t)) return out_of_range_as_typed(c, "zt", 1);
            chart_current.time = t;
            return 1;
        }
        case 'd':
            return date_field(c, "zd", VALUE_DAY, chart_current.day, [](int d) {
                return valid_day(chart_current.month, d, chart_current.year);
            });
        case 'm':
            return date_field(c, "zm", VALUE_MONTH, chart_current.month, valid_month);
        case 'y':
            return date_field(c, "zy", VALUE_YEAR, chart_current.year, valid_year);
        case 'i':
            if (need_items(c, 2, "zi")) return SWITCH_FAILED;
            // Names and places are UTF-8 text; invalid bytes and control
            // characters are not kept.
            chart_current.name = clean_user_text(c.arg(1));
            chart_current.location = clean_user_text(c.arg(2));
            return 2;
        case 'L':
        case 'Z':
            return place_switch(c);
        default:
            return unknown_switch(c);
    }
}

int zone_family(SwitchContext& c) {
    if (c.mod1 == 0) return zone(c);
    if (c.mod1 == '0' && c.mod2 == 0) return daylight(c);
    return chart_field(c);
}

// The moment of a Julian day in Greenwich time at the default place.
int julian_day_chart(SwitchContext& c) {
    if (need_items(c, 1, "qj")) return SWITCH_FAILED;
    double jd = read_real(c.arg(1), VALUE_PLAIN);
    double first = julian_day_number(1, 1, -YEAR_LIMIT) - 0.5;
    double last = julian_day_number(12, 31, YEAR_LIMIT) + 0.5;
    if (!(jd >= first && jd < last)) return out_of_range_as_typed(c, "q", 1);
    ChartInfo chart;
    julian_day_to_chart(jd, settings.default_longitude, settings.default_latitude, &chart);
    chart_current = chart;
    run_state.julian_day = jd;
    run_state.have_chart = 1;
    return 1;
}

// _q, _qd, _qm, _qy, _qa, _qb: a chart from its date, time and place.
int chart_from_values(SwitchContext& c) {
    char form = c.mod1;
    if (form == 'j' && c.mod2 == 0) return julian_day_chart(c);
    int needed;
    switch (form) {
        case 0:
            needed = 4;
            break;
        case 'd':
            needed = 3;
            break;
        case 'm':
            needed = 2;
            break;
        case 'y':
            needed = 1;
            break;
        case 'a':
            needed = 7;
            break;
        case 'b':
            needed = 8;
            break;
        default:
            return unknown_switch(c);
    }
    if (c.mod2) return unknown_switch(c);
    char name[3] = {'q', form, 0};
    if (need_items(c, needed, name)) return SWITCH_FAILED;

    ChartInfo chart;
    chart.month = 1;
    chart.day = 1;
    chart.time = 0.0;
    set_default_place(chart);
    // Where each field is among the arguments (0: not given), then each is
    // read whole: a field with anything after its number is an error naming
    // the field, the switch as typed and the value as written.
    struct Field {
        int kind;
        const char* noun;
        int at;
    } fields[] = {{VALUE_MONTH, "month", 0},          {VALUE_DAY, "day", 0},
                  {VALUE_YEAR, "year", 0},            {VALUE_TIME, "time", 0},
                  {VALUE_DAYLIGHT, "daylight setting", 0}, {VALUE_ZONE, "time zone", 0},
                  {VALUE_LONGITUDE, "longitude", 0},  {VALUE_LATITUDE, "latitude", 0}};
    enum { MONTH, DAY, YEAR, TIME, DAYLIGHT, ZONE, LONGITUDE, LATITUDE };
    int k = 1;
    if (form != 'y') fields[MONTH].at = k++;
    if (form != 'y' && form != 'm') fields[DAY].at = k++;
    fields[YEAR].at = k++;
    if (form == 0 || form == 'a' || form == 'b') fields[TIME].at = k++;
    if (form == 'b') fields[DAYLIGHT].at = k++;
    if (form == 'a' || form == 'b') {
        fields[ZONE].at = k++;
        fields[LONGITUDE].at = k++;
        fields[LATITUDE].at = k++;
    }
    for (const Field& f : fields) {
        if (f.at && !reads_whole(c.arg(f.at), f.kind)) {
            show_error(string_printf("Value %s passed to switch %c%s is not a %s.", c.arg(f.at), '/', name, f.noun)
                           .c_str());
            return SWITCH_FAILED;
        }
    }
    if (fields[MONTH].at) chart.month = read_int(c.arg(fields[MONTH].at), VALUE_MONTH);
    if (fields[DAY].at) chart.day = read_int(c.arg(fields[DAY].at), VALUE_DAY);
    chart.year = read_int(c.arg(fields[YEAR].at), VALUE_YEAR);
    if (form == 'd') chart.time = 12.0;
    if (fields[TIME].at) chart.time = read_real(c.arg(fields[TIME].at), VALUE_TIME);
    if (form == 'a') chart.daylight = 0.0;
    if (fields[DAYLIGHT].at) chart.daylight = read_real(c.arg(fields[DAYLIGHT].at), VALUE_DAYLIGHT);
    if (fields[ZONE].at) {
        chart.zone = read_real(c.arg(fields[ZONE].at), VALUE_ZONE);
        chart.longitude = read_real(c.arg(fields[LONGITUDE].at), VALUE_LONGITUDE);
        chart.latitude = read_real(c.arg(fields[LATITUDE].at), VALUE_LATITUDE);
    }

    auto out_of_range_as_typed = [&](int field) {
        report_out_of_range_text(name, c.arg(fields[field].at));
        return SWITCH_FAILED;
    };
    if (!valid_month(chart.month)) return out_of_range_as_typed(MONTH);
    if (!valid_year(chart.year)) return out_of_range_as_typed(YEAR);
    if (!valid_day(chart.month, chart.day, chart.year)) return out_of_range_as_typed(DAY);
    if (!valid_time(chart.time)) return out_of_range_as_typed(TIME);
    if (!valid_offset(chart.daylight)) return out_of_range_as_typed(DAYLIGHT);
    if (!valid_offset(chart.zone)) return out_of_range_as_typed(ZONE);
    if (!valid_longitude(chart.longitude)) return out_of_range_as_typed(LONGITUDE);
    if (!valid_latitude(chart.latitude)) return out_of_range_as_typed(LATITUDE);

    // A chart given by its values is a new chart: it has no name or place
    // name until _zi gives them.
    chart_current = chart;
    run_state.have_chart = 1;
    return needed;
}

// _i, _i2, _i3, _i4: a chart file into the current chart or a slot.  _ic:
// a trusted command file, whose switches have the power of the command line
// (refused inside a file, which cannot vouch for another).
int input_file(SwitchContext& c) {
    int slot = 1;
    const bool trusted = c.mod1 == 'c' && c.mod2 == 0;
    if (c.mod1 && !trusted) {
        if (c.mod2 || c.mod1 < '2' || c.mod1 > '4') return unknown_switch(c);
        slot = c.mod1 - '0';
    }
    const char* name = trusted ? "ic" : "i";
    if (settings.deny_file_input) {
        report_not_allowed(name);
        return SWITCH_DENIED;
    }
    if (trusted && chart_file_mode) return refuse_in_chart_file(c, name, 1);
    if (need_items(c, 1, name)) return SWITCH_FAILED;
    if (slot == 1) return load_first_chart(c.arg(1), trusted) ? 1 : SWITCH_FAILED;
    // _i2.._i4 read the file as the current chart, file the result in the
    // slot and give the current chart back, so that a file which sets only
    // some fields completes the current chart, not the slot's old one.  The
    // current chart's positions stay too: a positions file read for slot 2
    // keeps its own for the relationship charts.
    const ChartInfo kept = chart_current;
    const ChartPositions positions = chart_positions;
    const CastState cast = cast_state;
    if (!load_chart(c.arg(1), 1)) return SWITCH_FAILED;
    (slot == 2 ? chart_slot2 : slot == 3 ? chart_slot3 : chart_slot4) = chart_current;
    if (slot == 2 && chart_is_empty(chart_slot2)) keep_stored_positions(2);
    chart_current = kept;
    chart_positions = positions;
    cast_state = cast;
    return 1;
}

// _o, _o0, _os, _oj and '>': files written after the run (_oj: the chart
// as JSON, "-" for standard output).
int output_file(SwitchContext& c, const char* name) {
    if (settings.deny_file_output) {
        report_not_allowed(name);
        return SWITCH_DENIED;
    }
    if (chart_file_mode) return refuse_in_chart_file(c, name, 1);
    if (need_items(c, 1, name)) return SWITCH_FAILED;
    if (!*c.arg(1)) {
        show_error(string_printf("The switch %c%s needs a file name.", '/', name).c_str());
        return SWITCH_FAILED;
    }
    if (name[0] == '>' || name[1] == 's') {
        run_state.output_file_name = c.arg(1);
    } else if (name[1] == 'j') {
        apply_flag(c, json_output.on);
        json_output.file_name = c.arg(1);
    } else if (name[1] == 'd') {
        // The settings as the switches before this one left them.
        if (!write_settings_file(c.arg(1))) return SWITCH_FAILED;
    } else {
        apply_flag(c, settings.write_chart_file);
        if (name[1] == '0') apply_flag(c, settings.write_positions_file);
        run_state.chart_file_name = c.arg(1);
    }
    return 1;
}

int output_switch(SwitchContext& c) {
    if (c.mod2) return unknown_switch(c);
    switch (c.mod1) {
        case 0:
            return output_file(c, "o");
        case '0':
            return output_file(c, "o0");
        case 's':
            return output_file(c, "os");
        case 'j':
            return output_file(c, "oj");
        case 'd':
            return output_file(c, "od");
        default:
            return unknown_switch(c);
    }
}

// Reads the second chart into slot 2 (starting from what the slot holds)
// and the first into chart_current.
int read_chart_pair(const char* first, const char* second) {
    return load_second_chart(second) && load_first_chart(first);
}

// _r family: relationship charts of two chart files.
int relationship_switch(SwitchContext& c) {
    const char* rest = c.rest();
    if (rest[0] >= '1' && rest[0] <= '4' && rest[1] == 0) {
        settings.relationship = 1 - (rest[0] - '0');
        return 0;
    }
    struct Form {
        const char* letters;
        int relationship;
        bool ratios;
    };
    static const Form FORMS[] = {
        {"", 1, false},   {"c", 2, false},  {"m", 3, false},   {"c0", 2, true},
        {"m0", 3, true},  {"d", 4, false},  {"b", 5, false},   {"0", -1, false},
        {"t", -4, false}, {"p", -5, false}, {"p0", -5, false},
    };
    const Form* form = nullptr;
    for (const Form& f : FORMS)
        if (std::strcmp(f.letters, rest) == 0) form = &f;
    if (!form) return unknown_switch(c);
    if (c.clear) {
        settings.relationship = 0;
        return 0;
    }
    if (settings.deny_file_input) {
        report_not_allowed("r");
        return SWITCH_DENIED;
    }
    int needed = form->ratios ? 4 : 2;
    if (need_items(c, needed, "r")) return SWITCH_FAILED;
    int ratio1 = 1, ratio2 = 1;
    if (form->ratios) {
        ratio1 = read_int(c.arg(3), VALUE_PLAIN);
        ratio2 = read_int(c.arg(4), VALUE_PLAIN);
        // Weights must be usable: neither negative, not both zero.
        if (!(ratio1 >= 0 && ratio1 <= COUNT_LIMIT)) return out_of_range("r", ratio1);
        if (!(ratio2 >= 0 && ratio2 <= COUNT_LIMIT)) return out_of_range("r", ratio2);
        if (ratio1 == 0 && ratio2 == 0) return out_of_range("r", 0);
        if (ratio1 == ratio2) ratio1 = ratio2 = 1;
    }
    if (!read_chart_pair(c.arg(1), c.arg(2))) return SWITCH_FAILED;
    settings.relationship = form->relationship;
    if (form->ratios) {
        settings.ratio1 = ratio1;
        settings.ratio2 = ratio2;
    }
    if (form->relationship == -5) settings.solar_arc = rest[1] == '0' ? 1 : 0;
    return needed;
}

// _y family: a chart file against the present moment.
int now_relationship_switch(SwitchContext& c) {
    const char* rest = c.rest();
    int relationship;
    if (rest[0] == 0)
        relationship = -1;
    else if (std::strcmp(rest, "d") == 0)
        relationship = 4;
    else if (std::strcmp(rest, "b") == 0)
        relationship = 5;
    else if (std::strcmp(rest, "t") == 0)
        relationship = -4;
    else if (std::strcmp(rest, "p") == 0 || std::strcmp(rest, "p0") == 0)
        relationship = -5;
    else
        return unknown_switch(c);
    if (settings.deny_file_input) {
        report_not_allowed("y");
        return SWITCH_DENIED;
    }
    if (need_items(c, 1, "y")) return SWITCH_FAILED;
    ChartInfo kept = chart_slot2;
    chart_slot2 = now_chart();
    if (!load_first_chart(c.arg(1))) {
        chart_slot2 = kept;
        return SWITCH_FAILED;
    }
    settings.relationship = relationship;
    if (relationship == -5) settings.solar_arc = rest[1] == '0' ? 1 : 0;
    return 1;
}

}  // namespace

int chart_data_switch(SwitchContext& c) {
    switch (c.letter) {
        case 'n':
            return now_switch(c);
        case 'z':
            return zone_family(c);
        case 'q':
            return chart_from_values(c);
        case 'i':
            return input_file(c);
        case 'o':
            return output_switch(c);
        case '>':
            return output_file(c, ">");
        case 'r':
            return relationship_switch(c);
        case 'y':
            return now_relationship_switch(c);
        default:
            return unknown_switch(c);
    }
}
