// What one switch handler sees: the item list, where the switch stands in
// it, the prefix flags and the letters after the switch letter, plus the
// small helpers every handler uses (flag rule, argument access, reports).
#pragma once

#include <string>
#include <vector>

// Handler results besides a count of consumed items.
constexpr int SWITCH_FAILED = -1;  // an error was shown; the line stops with 0
constexpr int SWITCH_DENIED = -2;  // refused by a deny flag; the line stops with -1

struct SwitchContext {
    const std::vector<std::string>* items = nullptr;
    int index = 0;          // the item holding the switch
    const char* text = "";  // that item (a lone prefix character reads as "--")
    int left = 0;           // items after it
    int pos = 0;            // position of the switch letter in the item
    int set = 0, clear = 0, toggle = 0;
    char letter = 0;
    char mod1 = 0, mod2 = 0;  // the one or two characters after the letter (0 = none)

    // Set by a handler that refused itself because the items come from a
    // chart file: the line goes on, and its result becomes -1.
    int refused = 0;
    // Set by the comment switch: the rest of the line is skipped.
    int end_line = 0;

    const char* item() const { return text; }
    // The text after the switch letter.
    const char* rest() const { return item() + pos + 1; }
    // Argument k (1 = the next item); the caller has checked `left`.
    const char* arg(int k) const { return (*items)[index + k].c_str(); }
};

// The prefix rule: ((old or set) and not clear) xor toggle.
inline int flag_op(const SwitchContext& c, int old) {
    return ((old != 0 || c.set) && !c.clear) ^ c.toggle;
}
inline void apply_flag(const SwitchContext& c, int& flag) {
    flag = flag_op(c, flag);
}

// Shows "Too few options" for `name` and returns SWITCH_FAILED when fewer than
// `needed` items follow; returns 0 otherwise.
int need_items(const SwitchContext& c, int needed, const char* name);
// Shows the range error for `name` with `value`; returns SWITCH_FAILED.
int out_of_range(const char* name, double value);
// The same with the item `n` after the switch as it was typed (12:60, not
// the 12.6 it was read as); returns SWITCH_FAILED.
int out_of_range_as_typed(const SwitchContext& c, const char* name, int n);
// Refuses a switch that is not allowed while the items come from a chart
// file: shows the message and records the refusal.  Returns `skip`, the
// items the refused switch would have consumed (at most those left).
int refuse_in_chart_file(SwitchContext& c, const char* name, int skip);
// Shows the unknown-switch error for the whole item; returns SWITCH_FAILED.
int unknown_switch(const SwitchContext& c);
// Sounds the terminal bell (when standard error is a terminal).
void beep();
