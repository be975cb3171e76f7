#include <algorithm>

#include "core/window_state.h"
#include "shell/menu_table.h"
#include "switches/macros.h"

namespace {

const CommandEntry* find_entry(int command) {
    auto it = std::lower_bound(command_entries.begin(), command_entries.end(), command,
                               [](const CommandEntry& e, int c) { return e.command < c; });
    return it != command_entries.end() && it->command == command ? &*it : nullptr;
}

int macro_number(int command) {
    int n = command - FIRST_MACRO_COMMAND + 1;
    return n >= 1 && n <= MACRO_COUNT ? n : 0;
}

}  // namespace

std::string command_caption(int command) {
    if (int n = macro_number(command)) {
        if (!window_state.macro_menu_text[n].empty()) {
            // A _WM caption carries its own key text after the tab.
            const std::string& c = window_state.macro_menu_text[n];
            return c.substr(0, c.find('\t'));
        }
        // Entries 1..10 of each set of twelve get a mnemonic before the
        // number's last digit; 11 and 12 have none.
        const std::string digits = std::to_string(n);
        std::string caption = "巨集 ";
        caption.append(digits, 0, digits.size() - 1);
        if ((n - 1) % 12 + 1 <= 10) caption += '&';
        caption += digits.back();
        return caption;
    }
    const CommandEntry* e = find_entry(command);
    return e ? e->caption : "";
}

std::string command_keys(int command) {
    if (int n = macro_number(command)) return macro_key_name(n);
    const CommandEntry* e = find_entry(command);
    return e ? e->keys : "";
}
