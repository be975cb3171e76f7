#include "switches/obscure_switches.h"

#include "core/text_output.h"

// Placeholder: the _Y family is not built yet; every form is unknown.
int process_obscure_switch(int, const std::string* items, int, int, int, int) {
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
