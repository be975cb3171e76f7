#include "switches/macros.h"

#include "core/text_output.h"
#include "switches/command_line.h"

std::array<std::string, MACRO_COUNT + 1> macro_text;

std::string macro_key_name(int n) {
    static const char* const set_prefix[4] = {"", "Shift+", "Ctrl+", "Alt+"};
    if (n < 1 || n > MACRO_COUNT) return "";
    return string_printf("%sF%d", set_prefix[(n - 1) / 12], (n - 1) % 12 + 1);
}

int run_macro(int n) {
    if (n < 1 || n > MACRO_COUNT) return 0;
    // A copy: the macro may redefine itself while it runs.
    std::string text = macro_text[n];
    return run_command_line(text.c_str());
}

void reset_macros() {
    for (std::string& m : macro_text) m.clear();
}
