// Help screens, prompts, macros, the deny flags and text output switches.
#include <cstring>

#include "core/records.h"
#include "switches/command_line.h"
#include "switches/general_switches.h"
#include "switches/macros.h"
#include "switches/value_readers.h"

namespace {

// _H and _Hc, _HC, _HO, _HA, _HF, _HS, _HI, _HX, _HY, _He.
int help_switch(SwitchContext& c) {
    static const char LETTERS[] = "cCOAFSIXY";
    int UserSettings::*screens[] = {
        &UserSettings::help_credits,        &UserSettings::help_signs,
        &UserSettings::help_objects,        &UserSettings::help_aspects,
        &UserSettings::help_constellations, &UserSettings::help_planets,
        &UserSettings::help_meanings,       &UserSettings::help_keys,
        &UserSettings::help_obscure,
    };
    const char* p = c.rest();
    if (*p == 0) {
        apply_flag(c, settings.help_switches);
        return 0;
    }
    if (p[1]) return unknown_switch(c);
    if (*p == 'e') {
        apply_flag(c, settings.help_switches);
        for (auto screen : screens) apply_flag(c, settings.*screen);
        return 0;
    }
    const char* found = std::strchr(LETTERS, *p);
    if (!found) return unknown_switch(c);
    apply_flag(c, settings.*screens[found - LETTERS]);
    return 0;
}

int prompt_switch(SwitchContext& c) {
    if (!modifiers_in(c, "0") || c.mod2) return unknown_switch(c);
    apply_flag(c, settings.prompt_after);
    if (c.mod1 == '0') apply_flag(c, settings.prompt_at_start);
    return 0;
}

// _M n runs a macro; _M0 n text stores one.
int macro_switch(SwitchContext& c) {
    const char* p = c.rest();
    if (*p && std::strcmp(p, "0") != 0) return unknown_switch(c);
    bool store = *p == '0';
    if (need_items(c, store ? 2 : 1, "M")) return SWITCH_FAILED;
    int n = read_int(c.arg(1), VALUE_PLAIN);
    if (!(n >= 1 && n <= MACRO_COUNT)) return out_of_range("M", n);
    if (store) {
        // A chart is data: it may not plant a macro that would later run
        // with the user's full power.
        if (chart_file_mode) return refuse_in_chart_file(c, "M0", 2);
        macro_text[n] = c.arg(2);
        return 2;
    }
    int result = run_macro(n);
    if (result == 0) return SWITCH_FAILED;  // the macro showed its error
    if (result < 0) c.refused = 1;
    return 1;
}

// _0 with o, i, q, X: one-way denials of file output, file input, exit and
// graphics.  A file cannot deny the user's own later switches.
int deny_switch(SwitchContext& c) {
    if (chart_file_mode) return refuse_in_chart_file(c, c.text + c.pos, 0);
    for (const char* p = c.rest(); *p; p++) {
        switch (*p) {
            case 'o':
                settings.deny_file_output = 1;
                break;
            case 'i':
                settings.deny_file_input = 1;
                break;
            case 'q':
                settings.deny_exit = 1;
                break;
            case 'X':
                settings.deny_graphics = 1;
                break;
            default:
                break;
        }
    }
    return 0;
}

// _k, _k0, _k1: ANSI colour and the degree sign.
int ansi_switch(SwitchContext& c) {
    if (c.mod2) return unknown_switch(c);
    switch (c.mod1) {
        case 0:
            settings.ansi_level = flag_op(c, settings.ansi_level);
            apply_flag(c, settings.special_chars);
            return 0;
        case '0':
            apply_flag(c, settings.special_chars);
            return 0;
        case '1':
            settings.ansi_level = 2;
            settings.special_chars = 1;
            return 0;
        default:
            return unknown_switch(c);
    }
}

}  // namespace

int control_switch(SwitchContext& c) {
    switch (c.letter) {
        case 'H':
            return help_switch(c);
        case 'Q':
            return prompt_switch(c);
        case 'M':
            return macro_switch(c);
        case '0':
            return deny_switch(c);
        case 'k':
            return ansi_switch(c);
        default:
            return unknown_switch(c);
    }
}
