#include "switches/macros.h"

#include "core/text_output.h"
#include "switches/command_line.h"

std::array<std::string, MACRO_COUNT + 1> macro_text;

namespace {
int macro_runs = 0;  // since the outermost command line began
}  // namespace

std::string macro_key_name(int n) {
    static const char* const set_prefix[4] = {"", "Shift+", "Ctrl+", "Alt+"};
    if (n < 1 || n > MACRO_COUNT) return "";
    return string_printf("%sF%d", set_prefix[(n - 1) / 12], (n - 1) % 12 + 1);
}

int run_macro(int n) {
    if (n < 1 || n > MACRO_COUNT) return 0;
    // Macros that run each other many times over would expand without end
    // in practice long before the nesting limit is reached.
    if (++macro_runs > MACRO_RUN_LIMIT) {
        if (macro_runs == MACRO_RUN_LIMIT + 1)
            show_error(string_printf("Macros ran more than %d times from one command line; the rest of it is "
                                     "not run.",
                                     MACRO_RUN_LIMIT)
                           .c_str());
        return 0;
    }
    // A copy: the macro may redefine itself while it runs.
    std::string text = macro_text[n];
    return run_command_line(text.c_str());
}

void begin_macro_count() { macro_runs = 0; }

void reset_macros() {
    macro_runs = 0;
    for (std::string& m : macro_text) m.clear();
}
