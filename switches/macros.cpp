#include "switches/macros.h"

#include "switches/command_line.h"

std::array<std::string, MACRO_COUNT + 1> macro_text;

int run_macro(int n) {
    if (n < 1 || n > MACRO_COUNT) return 0;
    // A copy: the macro may redefine itself while it runs.
    std::string text = macro_text[n];
    return run_command_line(text.c_str());
}

void reset_macros() {
    for (std::string& m : macro_text) m.clear();
}
