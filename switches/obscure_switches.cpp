#include "switches/obscure_switches.h"

#include "core/text_output.h"
#include "switches/position_switch.h"

// The _Y family: only _YF (forced positions, the lines of positions files)
// is built; the other forms are reported as unknown until they are.
int process_obscure_switch(int left, const std::string* items, int pos, int, int, int) {
    const char* rest = items[0].c_str() + pos + 1;
    if (rest[0] == 'F' && rest[1] == 0) return forced_position_switch(left, items);
    report_unknown(items[0].c_str());
    return -1;
}

// Placeholder: only the bare _X is known until the _X family is built.
int process_graphics_switch(int, const std::string* items, int pos, int, int, int) {
    if (items[0].c_str()[pos + 1] == 0) return 0;
    report_unknown(items[0].c_str());
    return -1;
}

// Placeholder: the _W family is not built yet; every form is unknown.
int process_window_switch(int, const std::string* items, int, int, int, int) {
    report_unknown(items[0].c_str());
    return -1;
}
