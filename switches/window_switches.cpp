// The _W family: menu commands, the animation timer, macro menu texts and
// the no-redraw flag of the window shell.  The console stores them in the
// window record; the window shell acts on them.
#include <string>

#include "core/text_output.h"
#include "core/window_state.h"
#include "switches/obscure_switches.h"
#include "switches/switch_args.h"
#include "switches/value_readers.h"

namespace {

constexpr int MACRO_MENU_COUNT = 48;

// "F1".."F12" with Shift+, Ctrl+ or Alt+ for the second to fourth dozen.
std::string macro_menu_text(int n, const char* text) {
    static const char* const SHIFTS[] = {"", "Shift+", "Ctrl+", "Alt+"};
    return string_printf("%s\t%sF%d", text, SHIFTS[(n - 1) / 12], (n - 1) % 12 + 1);
}

}  // namespace

int process_window_switch(int left, const std::string* items, int pos, int set, int clear,
                          int toggle) {
    FamilyArgs a{left, items, set, clear, toggle};
    const std::string form = items[0].substr(pos + 1);
    if (form.empty()) {
        if (too_few(a, 1, "W")) return -1;
        window_state.posted_commands.push_back(a.int_arg(1, VALUE_PLAIN));
        return 1;
    }
    if (form == "N") {
        if (too_few(a, 1, "WN")) return -1;
        int period = a.int_arg(1, VALUE_PLAIN);
        if (period < 1 || period > 32000) return range_error("WN", period);
        window_state.timer_period = period;
        return 1;
    }
    if (form == "M") {
        if (too_few(a, 2, "WM")) return -1;
        int n = a.int_arg(1, VALUE_PLAIN);
        if (n < 1 || n > MACRO_MENU_COUNT) return range_error("WM", n);
        window_state.macro_menu_text[n] = macro_menu_text(n, a.arg(2));
        return 2;
    }
    if (form == "n") {
        window_state.no_redraw = a.flag(window_state.no_redraw);
        return 0;
    }
    report_unknown(items[0].c_str());
    return -1;
}
