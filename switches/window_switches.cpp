// The _W family: menu commands, the animation timer period, macro menu
// captions and the no-redraw flag of the window.
#include <string>

#include "core/platform.h"
#include "core/text_output.h"
#include "core/window_state.h"
#include "switches/macros.h"
#include "switches/obscure_switches.h"
#include "switches/value_readers.h"

int process_window_switch(int left, const std::string* items, int pos, int set, int clear,
                          int toggle) {
    const char* rest = items[0].c_str() + pos + 1;
    const std::string which = rest;
    if (which.empty() || which == "N") {
        const char* name = which.empty() ? "W" : "WN";
        if (left < 1) {
            report_too_few(name);
            return -1;
        }
        int value = read_int(items[1].c_str(), VALUE_PLAIN);
        if (which == "N") {
            if (value < 1 || value > 32000) {
                report_out_of_range(name, value);
                return -1;
            }
            // Only stored: a running timer keeps its period until restarted.
            window_state.timer_period = value;
            return 1;
        }
        if (!platform.post_command) {
            show_error("The switch /W runs a menu command of the window program orrerium-gui; "
                       "it is not available in the console program.");
            return -1;
        }
        platform.post_command(value);
        return 1;
    }
    if (which == "M") {
        if (left < 2) {
            report_too_few("WM");
            return -1;
        }
        int n = read_int(items[1].c_str(), VALUE_PLAIN);
        if (n < 1 || n > MACRO_COUNT) {
            report_out_of_range("WM", n);
            return -1;
        }
        macro_caption[n] = string_printf("%s\t%s", items[2].c_str(), macro_key_name(n).c_str());
        window_state.menu_update = 1;
        return 2;
    }
    if (which == "n") {
        int on = ((window_state.no_redraw != 0 || set) && !clear) ^ toggle;
        window_state.no_redraw = on;
        return 0;
    }
    report_unknown(items[0].c_str());
    return -1;
}
